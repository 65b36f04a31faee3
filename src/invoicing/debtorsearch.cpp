#include "services.h"

#include <platform/messages.h>

namespace invoicing {

std::optional<DebtorChoice> ZoekenDebiteur(QWidget *parent, platform::Db &db, int company)
{
    Q_UNUSED(db);
    Q_UNUSED(company);
    // The search dialog comes with the debtors' own module.
    platform::serviceNotAvailable(parent, QStringLiteral("zoeken naar debiteur"));
    return std::nullopt;
}

} // namespace invoicing

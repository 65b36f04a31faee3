#include "shareddatasets.h"

#include "companyrules.h"

namespace shell {

QVariantMap newCompanyRow() { return {{"bdr_mailserver", 0}, {"bdr_vervaldagen", 30}}; }

std::optional<platform::StoreRefusal> checkCompanyRow(QVariantMap &row)
{
    const QString refusal = checkCompanyName(row.value(QStringLiteral("bdr_bedrijfsnaam")).toString());
    if (refusal.isEmpty())
        return std::nullopt;
    return platform::StoreRefusal{refusal, platform::MessageKind::Information, QStringLiteral("Informatie")};
}

} // namespace shell

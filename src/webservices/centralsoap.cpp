#include "services.h"

#include <platform/prompts.h>

namespace webservices {

SubcentralAccountAnswer RequestZorvanSubcentralAccount(QWidget *parent, const SubcentralAccountRequest &)
{
    platform::serviceNotAvailable(parent, QStringLiteral("Centrale server (account aanvragen)"));
    return {};
}

} // namespace webservices

#include "services.h"

#include <platform/messages.h>

namespace services {

SubcentralAccountAnswer RequestZorvanSubcentralAccount(QWidget *parent, const SubcentralAccountRequest &)
{
    platform::serviceNotAvailable(parent, QStringLiteral("Centrale server (account aanvragen)"));
    return {};
}

} // namespace services

// What messaging offers the shell's forms.
#include "services.h"

#include <shell/services.h>

namespace messaging {

void registerServices(shell::OwnerServices &o)
{
    o.emailTemplates = emailTemplates;
    o.reportEmailTemplates = [](platform::Db &db, int company) {
        return emailTemplatesOfKind(db, company, kReportTemplateKind);
    };
    o.purgeDeletedMessages = purgeDeletedMessages;
}

} // namespace messaging

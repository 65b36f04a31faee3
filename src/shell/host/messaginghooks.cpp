#include "messaginghooks.h"

namespace shell {

MessagingHooks &messagingHooks()
{
    static MessagingHooks hooks;
    return hooks;
}

} // namespace shell

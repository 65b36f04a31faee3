#pragma once

#include <platform/exceptions.h>

namespace timeregistration {

// The windows' handlers run guarded: a failure goes to the application's exception handler.
using platform::guarded;
using platform::guardedSlot;

} // namespace timeregistration

#pragma once

#include <platform/exceptions.h>

#include <utility>

namespace timeregistration {

// Runs a handler of a window; a failure goes to the application's exception handler with the
// window as its sender, and the window stays open.
template <typename F>
void guarded(const QObject *sender, F &&f)
{
    try {
        std::forward<F>(f)();
    } catch (...) {
        platform::handleException(sender);
    }
}

// The same as a slot.
template <typename F>
auto guardedSlot(const QObject *sender, F f)
{
    return [sender, f = std::move(f)]() mutable { guarded(sender, f); };
}

} // namespace timeregistration

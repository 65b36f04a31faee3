#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

class QObject;

namespace platform {

// The application's exception handling. Code that catches an exception it has no own
// handling for passes it on with handleException(this) inside its catch block; events that
// throw reach it through the application object. The shell installs its exception handler
// here; without one the exception is logged and shown in a plain error box, never dropped.
using ApplicationExceptionHandler = std::function<void(const QObject *sender, std::exception_ptr e)>;
ApplicationExceptionHandler setApplicationExceptionHandler(ApplicationExceptionHandler handler);
void handleException(const QObject *sender, std::exception_ptr e);
void handleException(const QObject *sender = nullptr);   // the exception being handled

// Runs a handler of a window; a failure goes to the application's exception handler with the
// window as its sender, and the window stays open.
template <typename F>
void guarded(const QObject *sender, F &&f)
{
    try {
        std::forward<F>(f)();
    } catch (...) {
        handleException(sender);
    }
}

// The same as a slot.
template <typename F>
auto guardedSlot(const QObject *sender, F f)
{
    return [sender, f = std::move(f)]() mutable { guarded(sender, f); };
}

// The text of an exception of any type: a database failure's message, a standard
// exception's what(), or a plain word for anything else.
QString exceptionText(std::exception_ptr e);

} // namespace platform

#pragma once

#include <QString>

#include <exception>
#include <functional>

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

// The text of an exception of any type: a database failure's message, a standard
// exception's what(), or a plain word for anything else.
QString exceptionText(std::exception_ptr e);

} // namespace platform

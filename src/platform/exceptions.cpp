#include "exceptions.h"

#include "dberror.h"
#include "log.h"
#include "prompts.h"

namespace platform {

namespace {
ApplicationExceptionHandler &applicationHandler()
{
    static ApplicationExceptionHandler handler;
    return handler;
}
} // namespace

ApplicationExceptionHandler setApplicationExceptionHandler(ApplicationExceptionHandler handler)
{
    ApplicationExceptionHandler previous = std::move(applicationHandler());
    applicationHandler() = std::move(handler);
    return previous;
}

QString exceptionText(std::exception_ptr e)
{
    try {
        if (e)
            std::rethrow_exception(e);
    } catch (const DbError &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Onbekende fout");
    }
    return QStringLiteral("Onbekende fout");
}

void handleException(const QObject *sender, std::exception_ptr e)
{
    if (applicationHandler()) {
        try {
            applicationHandler()(sender, e);
            return;
        } catch (...) {
            e = std::current_exception();
        }
    }
    const QString message = exceptionText(e);
    logLine(message);
    error(nullptr, QStringLiteral("Er is een onverwachte fout opgetreden:\n\n") + message,
          QStringLiteral("Kavri Zorvan® Business Suite"));
}

void handleException(const QObject *sender) { handleException(sender, std::current_exception()); }

} // namespace platform

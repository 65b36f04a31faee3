#pragma once

#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QList>
#include <QString>

#include <exception>
#include <functional>

class QObject;
class QWidget;

namespace shell {

// An exception as the handler sees it: who passed it on, the text that is logged and
// shown, and the text the known cases are tested against. For a database failure the
// latter is the provider's wording of the same failure kind, so a PostgreSQL or SQLite
// error reaches the case that was written for that failure.
struct CaughtException {
    QString senderClass;
    QString message;
    QString matchText;
    // What the daily log keeps: for a database failure Dutch with the engine's code, the
    // engine's own words going to the debug output (platform::failureText); else `message`.
    QString logText;
    QString logged() const { return logText.isNull() ? message : logText; }
};

// The class name of the object that passed an exception on, without namespace.
QString senderClassOf(const QObject *sender);
// Reads an exception of any type; `message` is the engine's own text for a DbError.
CaughtException describeException(std::exception_ptr e, const QString &senderClass = {});
// The text a database failure is matched by (see CaughtException).
QString matchTextOf(const CaughtException &e);

// The sender class name of the messenger socket: its errors never reach the user.
inline constexpr const char *kMessengerSocketClass = "TClientWinSocket";

// What the handler needs of the main window. Unset hooks do nothing (queries answer
// false or empty), except where said otherwise.
struct ExceptionHandlerHooks {
    std::function<bool(const QString &tekst)> Loggen;                               // daily log
    std::function<bool(const QString &kop, const QString &bericht)> ZorvanPOPUP;   // pop-up
    std::function<QWidget *()> dialogParent;

    // A broken connection: every other window closes (a modal one is cancelled), the
    // connection is closed, pending events are processed, the connection is opened
    // again (throws when that fails) and the user is logged out.
    std::function<void()> closeOtherForms;
    std::function<void()> closeConnection;
    std::function<void()> processEvents;     // unset: QCoreApplication::processEvents()
    std::function<void()> openConnection;
    std::function<void()> logOut;            // Zorvan.Ingelogd := false, then actUitloggen
    // How many seconds apart the main window tries to open a closed connection again; what
    // the user is told while the server stays away. Unset: no retry is promised.
    std::function<int()> retrySeconds;

    std::function<void(int status, int type, const QString &tekst)> Berichtmaken;
    std::function<QString()> userName;              // Gebruiker.Gebruikersnaam
    std::function<QString()> soapServiceAddress;    // the central SOAP service
    std::function<bool()> stuurEmail;               // setting StuurEmail
    // Offers the error report to the helpdesk. Unset: says the service is not available.
    std::function<bool(const QString &bericht, const QString &locatie)> StuurEmailToBugHelpdesk;
};

// "elke seconde", "elke 5 seconden": how often a closed connection is tried again, as the
// message of an outage and the daily log say it.
QString retryInterval(int seconds);

// The application's exception handler (the main window's apEventsException): about
// forty known error texts, each with its Dutch dialog, log line or pop-up; a broken
// connection is reopened once; anything else is counted, logged and shown.
class ExceptionHandler {
public:
    explicit ExceptionHandler(ExceptionHandlerHooks hooks);
    ~ExceptionHandler();
    ExceptionHandler(const ExceptionHandler &) = delete;
    ExceptionHandler &operator=(const ExceptionHandler &) = delete;

    // Makes this the application's exception handling (handleException, ZorvanApplication)
    // for as long as it lives.
    void installAsApplicationHandler();

    void apEventsException(const QObject *Sender, std::exception_ptr E);
    // Runs the cases over one exception; true when a case (or the messenger rule) took it.
    bool handle(const CaughtException &e);

    // Unrecognised exceptions since start.
    int FoutenTeller() const { return m_foutenTeller; }
    // The cases (by order number) that applied to the last exception handled.
    const QList<int> &appliedCases() const { return m_applied; }
    bool reconnecting() const { return m_reconnecting; }
    // The connection is open again: a next loss is told again.
    void connectionBack() { m_lossTold = false; }

    // The task dialogs of the main window, as shown.
    enum class Task { VerwijderenXP, Invoeren, Opslaan, Floating, Access, Update, Deadlock };
    static platform::TaskDialogRequest taskDialog(Task task);
    static platform::TaskDialogRequest TaskDialogFout(const QString &main, const QString &content,
                                                      const QString &expanded);

private:
    bool runCases(const CaughtException &e);
    void reconnect(const QString &message, bool logOut);
    void unrecognised(const CaughtException &e);
    void failedInsideHandler(std::exception_ptr inner, const CaughtException &outer);
    bool log(const QString &line);
    void popup(const QString &kop, const QString &bericht);
    QWidget *parent() const;

    ExceptionHandlerHooks m_hooks;
    int m_foutenTeller = 0;
    int m_depth = 0;
    bool m_reconnecting = false;
    bool m_lossTold = false;   // the user heard of the lost connection; again after it was back
    QList<int> m_applied;
    bool m_installed = false;
    std::function<void(const QObject *, std::exception_ptr)> m_previous;
};

// The application's exception handling (the platform's): handleException(this) in a catch
// block passes the exception being handled on to the installed handler.
using platform::ApplicationExceptionHandler;
using platform::handleException;
using platform::setApplicationExceptionHandler;

} // namespace shell

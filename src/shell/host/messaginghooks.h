#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace shell {

// What messaging does at moments the shell drives: the checks after a log-in, the clean-up
// at a log-out, an SMS of the shell's own alarms and the error report the application's
// error handler offers. Messaging fills the entries when the program starts; an empty entry
// means messaging is not there.
struct MessagingHooks {
    // The checks after a log-in; `periodic`: only the mailbox check of the rights timer.
    std::function<void(QWidget *parent, bool periodic)> afterLogIn;
    std::function<void()> afterLogOut;
    // One SMS through the active company's gateway (text already one line, lower case).
    std::function<bool(const QString &Bericht, const QString &Nummer)> VerzendenSMSViaGateway;
    std::function<bool(const QString &bericht, const QString &locatie)> StuurEmailToBugHelpdesk;
};

MessagingHooks &messagingHooks();

} // namespace shell

#pragma once

#include <QString>

#include <functional>
#include <optional>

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
    // The account data of a user (`account`, a portal user) or an external user by e-mail: the
    // preview with the account templates, then the account mail. `password` only when it was
    // just made. The address the mail went to (or into the mail queue for); nothing when it
    // was cancelled or not sent.
    struct AccountMail {
        int externalUser = 0;
        QString address, name, password;
        int account = 0;
    };
    std::function<std::optional<QString>(QWidget *parent, const AccountMail &mail)> sendAccountMail;
};

MessagingHooks &messagingHooks();

} // namespace shell

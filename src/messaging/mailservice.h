#pragma once

#include "mailqueue.h"
#include "smtp.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
namespace platform {
class Db;
}
namespace shell {
class Host;
}

namespace messaging {

// The disclaimer at the end of every mail: the standard block and the one of status reports.
QStringList standardDisclaimer();
QStringList statusReportDisclaimer();
// The footer of the document mails and the block of the helpdesk mails.
QStringList documentFooter();
QString helpdeskDisclaimer();

// A sender profile as an SMTP account: STARTTLS (or SMTPS on port 465) when its TLS flag is
// set, and its credentials only then.
SmtpAccount accountOf(const SenderProfile &profile, const QString &caFile = {});

// What the sending operations take from the session: the company's two sender profiles,
// its name and mail-service flag, the copy setting and the user.
struct MailSettings {
    platform::Db *db = nullptr;
    int company = 0;
    SenderProfile profile1, profile2;
    QString companyName;
    bool isMailserverdienst = false;
    bool postmasterKopie = false;
    bool memoMeezenden = false;
    QString userName;
    QString userEmail; // the user's own address (por_email)
    // A certificate bundle trusted for the company's mail servers besides the system's.
    QString caFile;
    // The helpdesk account and its mailboxes, from the workstation settings.
    SmtpAccount helpdesk;
    QString helpdeskSoftwareAddress, helpdeskAddress;
    QString installationCode;
};

// How often a mail is offered to a server that failed for the time being, and how long the
// longest send can take (every attempt at its time-out).
inline constexpr int kMailAttempts = 3;
inline constexpr int kLongestSendSeconds = 15 * 60;

// The operations that send one mail on behalf of the active company. A mail sent from here is
// written to the queue first as sending and then marked sent or failed: a failed one keeps its
// reason and goes to the on-screen log as failed; no dialog tells of it, and the success
// message is shown only after a success. A failure that may pass is tried again.
class MailService {
public:
    MailService(MailSettings settings, shell::Host &host, QWidget *parent = nullptr);

    bool StuurEmailTrip(const QString &Onderwerp, const QString &Bericht, const QString &ToEmail,
                        const QString &ToNaam, int FromTrip, int Server);
    bool StuurEmailMirelta(const QString &Bericht, const QString &Subject, const QString &ToEmail,
                           const QString &ToNaam, bool silent);
    bool StuurEmailNaMelding(const QString &bericht, const QString &locatie, const QString &adressen);
    bool StuurEmailAccountCustomer(const QString &Onderwerp, const QString &Bericht, const QString &ToEmail,
                                   const QString &ToNaam);
    bool StuurEmailBetaling(const QString &Onderwerp, const QString &Bericht, const QString &ToEmail,
                            const QString &ToNaam);
    bool StuurEmailGeenBerichten(const QString &Bericht, const QString &ToEmail, const QString &ToNaam);
    bool StuurEmailPlanning(const QString &Onderwerp, const QStringList &Bericht, const QString &ToEmail,
                            const QString &ToNaam, const QString &Bijlage, const QString &xBCC);
    bool StuurEmailCoupon(const QString &Onderwerp, const QString &Bericht, const QString &ToEmail,
                          const QString &ToNaam, const QString &Bijlage);

    // One HTML mail whose body is complete as it stands: queued for the mail service or sent at
    // once from the first profile, with the blind copy to the postmaster when the workstation
    // asks for it. True when it was queued or the server took it; a failure is logged.
    bool StuurEmailBericht(const QString &Onderwerp, const QString &Bericht, const QString &ToEmail,
                           const QString &ToNaam);

    // The helpdesk ticket and the automatic error report.
    bool StuurTicketToHelpdesk(const QString &bericht, const QString &email, const QString &onderwerp);
    bool StuurEmailToBugHelpdesk(const QString &bericht, const QString &locatie);

    // The document mail of the document dialog: the chosen profile, no queue.
    bool sendDocument(int profile, const QStringList &recipients, const QString &subject, const QString &body,
                      const QStringList &attachments);
    // What the user is told when a mail from the profile (0 the first, 1 the second) was not
    // sent, after `notSent`: where the profile's SMTP server is set when it has none, else that
    // the log holds the reason.
    QString notSentText(int profile, const QString &notSent) const;

    // Reports, in the on-screen and the daily log, the company's mails left sending by a
    // program that stopped; each is marked failed and reported once, and none is sent again.
    void reportInterruptedMails(const QDateTime &now = QDateTime::currentDateTime());

    // The placeholder pass of the sending operations.
    QString fillCommon(QString text, const QString &block) const;
    const MailSettings &settings() const { return m_settings; }

private:
    const SenderProfile &profile(int server) const;
    // Sends directly, recorded in the queue as sending, then as sent or failed; on failure
    // logs the line.
    bool send(const SenderProfile &profile, const MailMessage &message);
    QList<qint64> recordSending(const SenderProfile &profile, const MailMessage &message);
    bool queue(const SenderProfile &profile, QueueRow row, bool postmasterCopy = true);
    // One mail from the profile: queued (under the sender name given) or sent at once, with the
    // postmaster's copy when the workstation asks for it.
    bool deliver(const SenderProfile &profile, const QString &subject, const QString &body, const QString &toEmail,
                 const QString &toName, const QString &queuedFromName);
    void logFailure(const QString &error, const QString &detail = {});
    void sentMessage(const QString &toEmail);
    bool ask();

    MailSettings m_settings;
    shell::Host &m_host;
    QWidget *m_parent;
};

// The settings of the active company and the logged-in user, from the session.
MailSettings sessionMailSettings();
// The settings of a company read from the database, for work done without a session (the
// database side's jobs): its sender profiles, name and mail-service flag; no user, no
// workstation settings, no helpdesk.
MailSettings companyMailSettings(platform::Db &db, int company);

// The database version and the program's version for the helpdesk mails.
QString versionLines();

} // namespace messaging

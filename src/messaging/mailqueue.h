#pragma once

#include <shell/host/session.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class Db;
}

namespace messaging {

// One of the company's two sender profiles (bdr_postmaster, bdr_smtp_server, ...).
using SenderProfile = shell::MailAccount;

// zrx_SendStatus. The outside mail service takes only the rows waiting (0). A mail the
// program sends itself is written first as sending and then marked sent or failed, so a
// program that stops halfway leaves a row behind instead of losing the mail; those rows
// carry no credentials, the service never sends them.
inline constexpr int kQueueWaiting = 0;
inline constexpr int kQueueSending = -1;
inline constexpr int kQueueSent = -2;
inline constexpr int kQueueFailed = -3;

// One row of the mail queue `zrxemail`, read by the outside mail service. The row names the
// sender profile by its server, port and log-in name; the password never goes into a row
// (the table is shared by every company and readable by more than the program): the service
// takes it from the company's own mail settings.
struct QueueRow {
    QString zrx_smtp_host;
    int zrx_smtp_port = 0;
    QString zrx_smtp_username;
    QString zrx_From, zrx_FromName, zrx_To, zrx_ToName, zrx_Bcc, zrx_BccName, zrx_Attachment, zrx_Subject;
    QString zrx_Body;
    int zrx_Html = 1;
    QDateTime zrx_Creation, zrx_Send;
    int zrx_SendStatus = 0;
    QString zrx_fout; // why the program could not send it itself; empty for a queued mail
};

// A new row as every writer starts it: due now, HTML, waiting, from the first profile with
// its server and log-in name whatever its log-in flag says.
QueueRow queueDefaults(const SenderProfile &profile1, const QDateTime &now = QDateTime::currentDateTime());

// Appends the row; its key. Texts longer than their column are cut to it, so a long subject
// never costs the mail.
qint64 appendQueueRow(platform::Db &db, const QueueRow &row);

// Marks a row the program was sending as sent or failed (with the reason); a row no longer
// sending is left as it is.
void finishQueueRow(platform::Db &db, qint64 id, bool sent, const QString &reason);

// A mail the program was sending when it stopped: whether the server took it is unknown.
struct InterruptedMail {
    qint64 zrx_id = 0;
    QString zrx_To, zrx_Subject;
    QDateTime zrx_Send;
};
inline const QString kInterruptedReason =
    QStringLiteral("Verzenden werd onderbroken; onbekend of de e-mail werd afgeleverd");
// The rows still sending from one of `senders` that began before `before` (a send still
// running at another workstation is younger): each is marked failed with the reason above
// and returned once, for the report; none is sent again.
QList<InterruptedMail> takeInterruptedMails(platform::Db &db, const QStringList &senders, const QDateTime &before);

} // namespace messaging

#pragma once

#include <shell/host/session.h>

#include <QDateTime>
#include <QString>

namespace platform {
class Db;
}

namespace messaging {

// One of the company's two sender profiles (bdr_postmaster, bdr_smtp_server, ...).
using SenderProfile = shell::MailAccount;

// One row of the mail queue `zrxemail`, read by the outside mail service.
struct QueueRow {
    QString zrx_smtp_host;
    int zrx_smtp_port = 0;
    QString zrx_smtp_username, zrx_smtp_password;
    QString zrx_From, zrx_FromName, zrx_To, zrx_ToName, zrx_Bcc, zrx_BccName, zrx_Attachment, zrx_Subject;
    QString zrx_Body;
    int zrx_Html = 1;
    QDateTime zrx_Creation, zrx_Send;
    int zrx_SendStatus = 0;
    QString zrx_fout; // why the program could not send it itself; empty for a queued mail
};

// A new row as every writer starts it: due now, HTML, waiting, from the first profile with
// its SMTP data whatever its log-in flag says.
QueueRow queueDefaults(const SenderProfile &profile1, const QDateTime &now = QDateTime::currentDateTime());

// Appends the row; its key. Texts longer than their column are cut to it, so a long subject
// never costs the mail.
qint64 appendQueueRow(platform::Db &db, const QueueRow &row);

} // namespace messaging

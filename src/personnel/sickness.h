#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }
namespace messaging { class MailService; }

namespace personnel {

// Who reports, and when.
struct Reporter {
    int userId = 0;
    QString userName;
    QDateTime now;
};

// The company's choices about mailing sick and well reports (`constanten`).
struct ReportMailSettings {
    bool mailSick = false;
    QString sickRecipients;
    bool mailWell = false;
    QString wellRecipients;
};

// A mail to send about a report.
struct ReportMail {
    QString subject, body, recipients;
};

// "dd-mm-yyyy hh:nn - melding <user>": one line of a sick period's log.
QString reportLine(const Reporter &by);

// The values of a new sick period of a staff member.
QVariantMap newSickReportRow(int chfId, const Reporter &by);

// Reports a staff member of the company sick: a sick period, the sick marks on him and on his
// roster entries from now on, and the signal list rebuilt. Each step stays done when a later
// one fails. Gives the mail the company wants sent, if any; nothing is done (and nothing
// given) when the staff member is not the company's.
std::optional<ReportMail> reportSick(platform::Db &db, int company, int chfId, const Reporter &by,
                                     const ReportMailSettings &mail);
// Reports him well: his latest sick period is closed (when he has one), the marks cleared
// from now on, and the signal list rebuilt.
std::optional<ReportMail> reportWell(platform::Db &db, int company, int chfId, const Reporter &by,
                                     const ReportMailSettings &mail);

// Sends a report's mail as a status report to its recipients. The send's failure is
// messaging's to log and queue; the caller only learns whether it went.
bool sendReportMail(messaging::MailService &service, const ReportMail &mail);

// The end that marks a sick period as open-ended: 31-12-2099 00:00:59.023.
QDateTime openSickEnd();

// PROC_SIGNALEN: rebuilds the staff signals from current and coming holidays, interruptions
// in force and open sick periods.
void rebuildStaffSignals(platform::Db &db);
void registerProcedures();

} // namespace personnel

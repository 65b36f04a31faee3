#include "sickness.h"

#include <messaging/services.h>
#include <platform/db.h>
#include <platform/procedures.h>

#include <algorithm>
#include <mutex>

namespace personnel {

namespace {

struct StaffContact {
    QString zoeknaam, werktelefoon;
};

std::optional<StaffContact> staffContact(platform::Db &db, int company, int chfId)
{
    QSqlQuery q = db.exec(QStringLiteral("select chf_zoeknaam, chf_werktelefoon from chauffeurs"
                                         " where chf_id = :id and chf_bdr_id = :company"),
                          {{QStringLiteral(":id"), chfId}, {QStringLiteral(":company"), company}});
    if (!q.next())
        return std::nullopt;
    return StaffContact{q.value(0).toString(), q.value(1).toString()};
}

void markSick(platform::Db &db, int company, int chfId, int sick, const QDateTime &from)
{
    db.exec(QStringLiteral("update chauffeurs set chf_isziek = :sick where chf_id = :id and chf_bdr_id = :company"),
            {{QStringLiteral(":sick"), sick}, {QStringLiteral(":id"), chfId}, {QStringLiteral(":company"), company}});
    // Entries that began before the report keep the mark they had.
    db.exec(QStringLiteral("update uurroosters set uur_isziek = :sick where uur_chf_id = :id and uur_aanvang >= :from"),
            {{QStringLiteral(":sick"), sick}, {QStringLiteral(":id"), chfId}, {QStringLiteral(":from"), from}});
}

ReportMail mailAbout(const StaffContact &who, const Reporter &by, const QString &subject, const QString &to)
{
    return {subject + who.zoeknaam,
            QStringLiteral("Naam: ") + who.zoeknaam + QStringLiteral("<BR>Datum: ") + reportLine(by)
                + QStringLiteral("<BR>Telefoon: ") + who.werktelefoon + QStringLiteral("<BR><BR>"),
            to};
}

// Rebuilds the staff signals from the holidays, interruptions and sick reports. Past periods
// stay in the list: the day planning of an earlier month must keep hiding the duties that fell
// in a holiday or a sickness then. A sick report that was closed counts up to today at most,
// as its end date may still be the open end nobody corrected.
QVariant procSignalen(platform::Db &db, const QVariantMap &)
{
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    platform::Transaction tx(db);
    db.exec(QStringLiteral("delete from signaalonderbrekingen where sig_type = 0"));
    const QString insert = QStringLiteral(
        "insert into signaalonderbrekingen (sig_type, sig_sleutel, sig_code, sig_aanvang, sig_einde, sig_opmerking) ");
    db.exec(insert + QStringLiteral("select 0, vak_chf_id, 1, vak_start, vak_einde, 'Vakantie' from roostervakanties"));
    db.exec(insert + QStringLiteral("select 0, obw_chf_id, 2, obc_aanvang, obc_einde, substr(obc_reden, 1, 50)"
                                    " from onderbrekingenchauffeurs where obc_actief = 1"));
    db.exec(insert + QStringLiteral("select 0, zie_chf_id, 3, zie_startdatum, zie_einddatum, zie_opmerking"
                                    " from ziekmeldingen where zie_afmelding = 0"));
    QSqlQuery closed = db.exec(QStringLiteral("select zie_chf_id, zie_startdatum, zie_einddatum, zie_opmerking from ziekmeldingen"
                                              " where zie_afmelding <> 0 and zie_startdatum < :today"),
                               {{QStringLiteral(":today"), today}});
    struct Period {
        QVariant chf, from;
        QDateTime to;
        QVariant text;
    };
    QList<Period> periods;
    while (closed.next())
        periods.append({closed.value(0), closed.value(1), std::min(closed.value(2).toDateTime(), today), closed.value(3)});
    closed = QSqlQuery();
    for (const Period &p : periods)
        db.exec(insert + QStringLiteral("values (0, :chf, 3, :from, :to, :text)"),
                {{QStringLiteral(":chf"), p.chf}, {QStringLiteral(":from"), p.from}, {QStringLiteral(":to"), p.to},
                 {QStringLiteral(":text"), p.text}});
    tx.commit();
    return {};
}

} // namespace

QString reportLine(const Reporter &by)
{
    return by.now.toString(QStringLiteral("dd-MM-yyyy hh:mm")) + QStringLiteral(" - melding ") + by.userName;
}

QDateTime openSickEnd() { return QDateTime(QDate(2099, 12, 31), QTime(0, 0, 59, 23)); }

QVariantMap newSickReportRow(int chfId, const Reporter &by)
{
    return {{QStringLiteral("zie_chf_id"), chfId},
            {QStringLiteral("zie_registratie"), by.now},
            {QStringLiteral("zie_startdatum"), by.now},
            {QStringLiteral("zie_einddatum"), by.now.addDays(7)},
            {QStringLiteral("zie_status"), 0},
            {QStringLiteral("zie_opmerking"), QString()},
            {QStringLiteral("zie_toelichting"), QString()},
            {QStringLiteral("zie_aanmelder"), by.userId},
            {QStringLiteral("zie_afmelding"), 0}};
}

bool sendReportMail(messaging::MailService &service, const ReportMail &mail)
{
    return service.StuurEmailNaMelding(mail.body, mail.subject, mail.recipients);
}

std::optional<ReportMail> reportSick(platform::Db &db, int company, int chfId, const Reporter &by,
                                     const ReportMailSettings &mail)
{
    const std::optional<StaffContact> who = staffContact(db, company, chfId);
    if (!who)
        return std::nullopt;
    QVariantMap row = newSickReportRow(chfId, by);
    row.insert(QStringLiteral("zie_opmerking"), QStringLiteral("Ziekmelding"));
    row.insert(QStringLiteral("zie_toelichting"), reportLine(by));
    db.exec(QStringLiteral("insert into ziekmeldingen (zie_chf_id, zie_registratie, zie_startdatum, zie_einddatum,"
                           " zie_status, zie_opmerking, zie_toelichting, zie_aanmelder, zie_afmelding)"
                           " values (:zie_chf_id, :zie_registratie, :zie_startdatum, :zie_einddatum, :zie_status,"
                           " :zie_opmerking, :zie_toelichting, :zie_aanmelder, :zie_afmelding)"),
            [&row] {
                QVariantMap binds;
                for (auto it = row.cbegin(); it != row.cend(); ++it)
                    binds.insert(QLatin1Char(':') + it.key(), it.value());
                return binds;
            }());
    markSick(db, company, chfId, 1, by.now);
    registerProcedures();
    platform::callProcedure(db, QStringLiteral("PROC_SIGNALEN"));
    if (!mail.mailSick)
        return std::nullopt;
    return mailAbout(*who, by, QStringLiteral("Ziekmelding - "), mail.sickRecipients);
}

std::optional<ReportMail> reportWell(platform::Db &db, int company, int chfId, const Reporter &by,
                                     const ReportMailSettings &mail)
{
    const std::optional<StaffContact> who = staffContact(db, company, chfId);
    if (!who)
        return std::nullopt;
    QSqlQuery latest = db.exec(QStringLiteral("select zie_id, zie_toelichting from ziekmeldingen where zie_chf_id = :id"
                                              " order by zie_startdatum desc, zie_id desc"),
                               {{QStringLiteral(":id"), chfId}});
    if (latest.next()) {
        const QString log = latest.value(1).toString() + QStringLiteral("\r\n") + reportLine(by);
        db.exec(QStringLiteral("update ziekmeldingen set zie_toelichting = :log, zie_afmelding = :user, zie_status = 3"
                               " where zie_id = :zie"),
                {{QStringLiteral(":log"), log}, {QStringLiteral(":user"), by.userId},
                 {QStringLiteral(":zie"), latest.value(0)}});
    }
    markSick(db, company, chfId, 0, by.now);
    registerProcedures();
    platform::callProcedure(db, QStringLiteral("PROC_SIGNALEN"));
    if (!mail.mailWell)
        return std::nullopt;
    return mailAbout(*who, by, QStringLiteral("Beter melden - "), mail.wellRecipients);
}

void rebuildStaffSignals(platform::Db &db)
{
    registerProcedures();
    platform::callProcedure(db, QStringLiteral("PROC_SIGNALEN"));
}

void registerProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] { platform::registerProcedure(QStringLiteral("PROC_SIGNALEN"), procSignalen); });
}

} // namespace personnel

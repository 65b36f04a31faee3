// Sick and better reports of staff from the dispatch screen.
#include "services.h"

#include <platform/db.h>

namespace dispatch {

QString sickStamp(const QDateTime &now, const QString &userName)
{
    return now.toString(QStringLiteral("dd-MM-yyyy HH:mm")) + QStringLiteral(" - melding ") + userName;
}

SickReport registerSickness(platform::Db &db, int company, int user, const QString &userName, int chfId, bool sick,
                            const QDateTime &now)
{
    SickReport report;
    QSqlQuery staff = db.exec(QStringLiteral("select chf_zoeknaam, chf_werktelefoon from chauffeurs where chf_id = :id"
                                             " and chf_bdr_id = :c and chf_actief = 1"),
                              {{QStringLiteral(":id"), chfId}, {QStringLiteral(":c"), company}});
    if (!staff.next())
        return report;
    report.found = true;
    report.name = staff.value(0).toString();
    report.phone = staff.value(1).toString();
    // A result still open holds its read of the database on SQLite: the write lock taken further on
    // would then be refused at once, without waiting, once another workstation wrote meanwhile.
    staff.finish();
    report.stamp = sickStamp(now, userName);
    const QVariantMap who{{QStringLiteral(":id"), chfId}};

    platform::Transaction tx(db);
    QSqlQuery open = db.exec(QStringLiteral("select zie_id, zie_toelichting from ziekmeldingen where zie_chf_id = :id"
                                            " and zie_status = 0 order by zie_id"),
                             who);
    report.hadOpenReport = open.next();
    if (sick) {
        // The open report is looked for again in the insert itself, so two workstations
        // reporting at once still leave one open report.
        db.exec(QStringLiteral("insert into ziekmeldingen (zie_chf_id, zie_registratie, zie_startdatum, zie_einddatum,"
                               " zie_status, zie_opmerking, zie_toelichting, zie_aanmelder, zie_afmelding)"
                               " select :id, :now, :now, :end, 0, 'Ziekmelding via agenda', :stamp, :user, 0"
                               " where not exists (select 1 from ziekmeldingen where zie_chf_id = :id and zie_status = 0)"),
                {{QStringLiteral(":id"), chfId}, {QStringLiteral(":now"), now}, {QStringLiteral(":end"), now.addDays(7)},
                 {QStringLiteral(":stamp"), report.stamp}, {QStringLiteral(":user"), user}});
    } else if (report.hadOpenReport) {
        const QString remark = open.value(1).toString() + QStringLiteral("\r\n") + report.stamp;
        db.exec(QStringLiteral("update ziekmeldingen set zie_einddatum = :now, zie_status = 3, zie_toelichting = :t,"
                               " zie_afmelding = :user where zie_id = :z and zie_status = 0"),
                {{QStringLiteral(":now"), now}, {QStringLiteral(":t"), remark}, {QStringLiteral(":user"), user},
                 {QStringLiteral(":z"), open.value(0)}});
    }
    const QVariantMap mark{{QStringLiteral(":v"), sick ? 1 : 0}, {QStringLiteral(":id"), chfId},
                           {QStringLiteral(":c"), company}};
    db.exec(QStringLiteral("update chauffeurs set chf_isziek = :v where chf_id = :id and chf_bdr_id = :c"), mark);
    QVariantMap rosters = mark;
    rosters.insert(QStringLiteral(":now"), now);
    db.exec(QStringLiteral("update uurroosters set uur_isziek = :v where uur_chf_id = :id and uur_bdr_id = :c"
                           " and uur_aanvang >= :now"),
            rosters);
    tx.commit();
    return report;
}

QString sicknessMailBody(const SickReport &report)
{
    return QStringLiteral("Naam: ") + report.name + QStringLiteral("<BR>Datum: ") + report.stamp
           + QStringLiteral("<BR>Telefoon: ") + report.phone + QStringLiteral("<BR><BR>");
}

} // namespace dispatch

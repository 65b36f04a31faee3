#include "rosterlinks.h"

#include <platform/db.h>
#include <platform/utils/colorutils.h>

#include <QSqlQuery>

namespace personnel {

QVariantMap newRosterLink(int chfId)
{
    return {{QStringLiteral("bup_chf_id"), chfId},
            {QStringLiteral("bup_actief"), 1},
            {QStringLiteral("bup_methode"), MethodAltijd},
            {QStringLiteral("bup_wagen"), 0}};
}

bool vehicleLinkedToOther(platform::Db &db, int chfId, int wagId, int method, int basId)
{
    if (wagId <= 0)
        return false;
    return db.scalar(QStringLiteral("select count(*) from basisuurroostersperpersoon where bup_chf_id <> :chf"
                                    " and bup_wagen = :wag and bup_actief = 1 and bup_methode = :method"
                                    " and bup_bas_id = :bas"),
                     {{QStringLiteral(":chf"), chfId},
                      {QStringLiteral(":wag"), wagId},
                      {QStringLiteral(":method"), method},
                      {QStringLiteral(":bas"), basId}})
               .toInt() > 0;
}

QList<int> rosterWeeks(platform::Db &db, int chfId, int basId)
{
    QSqlQuery q = db.exec(QStringLiteral("select wee_id from weeknummersperrooster where wee_chf_id = :chf"
                                         " and wee_basisrooster = :bas order by wee_id"),
                          {{QStringLiteral(":chf"), chfId}, {QStringLiteral(":bas"), basId}});
    QList<int> weeks;
    while (q.next())
        weeks.append(q.value(0).toInt());
    return weeks;
}

void storeRosterWeeks(platform::Db &db, int chfId, int basId, const QList<int> &weeks)
{
    platform::Transaction tx(db);
    db.exec(QStringLiteral(
                "delete from weeknummersperrooster where wee_chf_id = :chf and wee_basisrooster = :bas"),
            {{QStringLiteral(":chf"), chfId}, {QStringLiteral(":bas"), basId}});
    for (const int week : weeks)
        db.exec(QStringLiteral("insert into weeknummersperrooster (wee_id, wee_chf_id, wee_basisrooster)"
                               " values (:week, :chf, :bas)"),
                {{QStringLiteral(":week"), week},
                 {QStringLiteral(":chf"), chfId},
                 {QStringLiteral(":bas"), basId}});
    tx.commit();
}

QStringList rosterHeaders(const QDate &firstDay, int columns)
{
    QStringList headers{QString()};
    for (int i = 1; i <= columns; ++i)
        headers << firstDay.addDays(i - 1).toString(QStringLiteral("dd/MM/yyyy"));
    return headers;
}

QColor rosterColour(int value)
{
    return platform::colourFromWindowsValue(value);
}

platform::RecordSet rosterEntries(platform::Db &db, int company, int chfId, const QDate &from,
                                  const QDate &to)
{
    return platform::readRecords(
        db,
        QStringLiteral(
            "select uur_id, uur_chf_id, uur_aanvang, uur_einde, uur_onderwerp, uur_informatie, uur_kleur, uur_afbeelding,"
            " uur_actief, uur_methode from uurroosters inner join chauffeurs on chf_id = uur_chf_id"
            " where uur_chf_id = :chf and chf_bdr_id = :company and uur_aanvang < :to and uur_einde >= :from"
            " order by uur_aanvang, uur_id"),
        {{QStringLiteral(":chf"), chfId},
         {QStringLiteral(":company"), company},
         {QStringLiteral(":from"), QDateTime(from, QTime(0, 0))},
         {QStringLiteral(":to"), QDateTime(to.addDays(1), QTime(0, 0))}});
}

} // namespace personnel

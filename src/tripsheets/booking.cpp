#include "booking.h"

#include "services.h"
#include "sheetactions.h"
#include "sheetstore.h"
#include "tripsheet.h"

#include <intake/services.h>
#include <shell/services.h>

#include <platform/db.h>

#include <QSet>

namespace tripsheets {

QList<SheetListRow> candidateSheets(platform::Db &db, int company, const RideToBook &ride)
{
    const platform::Dialect &d = db.dialect();
    return sheetList(db, company,
                     QStringLiteral("lsn_status < 2 and wag_kavri = :wagen and :day between %1 and %2")
                         .arg(d.addDays(QStringLiteral("lsn_aanvang"), QStringLiteral("-1")),
                              d.addDays(QStringLiteral("lsn_einde"), QStringLiteral("1"))),
                     {{QStringLiteral(":wagen"), ride.Wagen},
                      {QStringLiteral(":day"), QDateTime(ride.Aanvang.date(), QTime(0, 0))}},
                     QStringLiteral("lsn_aanvang desc"));
}

QString closeQuestion(const RideToBook &ride)
{
    return ride.Route > 0 ? QStringLiteral("Wenst u de route %1  te sluiten?").arg(ride.Route)
                          : QStringLiteral("Wenst u de rit %1  te sluiten?").arg(ride.Ritnummer);
}

int bookOnSheet(platform::Db &db, int company, const RideToBook &ride, int lsnId, int wagId, int chfId)
{
    platform::Transaction tx(db);
    // The sheet must still be a running or ended sheet of the company: the list it was chosen
    // from may be old. The statement holds the sheet until the booking is done.
    if (db.exec(QStringLiteral("update ritstaten set lsn_status = lsn_status where lsn_id = :l and lsn_bdr_id = :c"
                               " and lsn_status < 2"),
                {{QStringLiteral(":l"), lsnId}, {QStringLiteral(":c"), company}})
            .numRowsAffected()
        < 1)
        throw SheetRefused(sheetNotBookable(lsnId));
    const bool route = ride.Route > 0;
    QSqlQuery q = db.exec(QStringLiteral("select pla_id, pla_datumtijd, pla_lsn from planning where pla_bdr_id = :c and %1")
                              .arg(route ? QStringLiteral("pla_route = :key") : QStringLiteral("pla_id = :key")),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":key"), route ? ride.Route : ride.Ritnummer}});
    struct Booked { int id; QDateTime moment; };
    QList<Booked> rides;
    QSet<int> leftSheets;
    while (q.next()) {
        rides.append({q.value(0).toInt(), q.value(1).toDateTime()});
        if (const int previous = q.value(2).toInt(); previous > 0 && previous != lsnId)
            leftSheets.insert(previous);
    }
    for (const Booked &r : rides)
        intake::updateRide(db, r.id,
                           {{QStringLiteral("pla_tijdstip_toewijzen"), r.moment},
                            {QStringLiteral("pla_tijdstip_bestemmen"), r.moment},
                            {QStringLiteral("pla_tijdstip_vrijmelden"), r.moment},
                            {QStringLiteral("pla_lsn"), lsnId},
                            {QStringLiteral("pla_wagen"), wagId},
                            {QStringLiteral("pla_chauffeur"), chfId},
                            {QStringLiteral("pla_status"), QStringLiteral("V")}});
    recomputeSheet(db, lsnId, company);
    // A ride moved here from another sheet no longer counts there, and a vehicle that was
    // still busy with it (or its route) is free again: a ride is on one sheet only.
    for (int previous : leftSheets) {
        for (const Booked &r : rides)
            db.exec(QStringLiteral("update ritstaten set lsn_actie = 'B' where lsn_id = :l and lsn_status = 0"
                                   " and lsn_actie in ('T', 'K', 'I', 'R') and (lsn_rit = :r or (lsn_route > 0 and lsn_route = :route))"),
                    {{QStringLiteral(":l"), previous}, {QStringLiteral(":r"), r.id}, {QStringLiteral(":route"), ride.Route}});
        recomputeSheet(db, previous, company);
    }
    tx.commit();
    return int(rides.size());
}

QString sheetNotBookable(int lsnId)
{
    return QStringLiteral("Ritstaat %1 is intussen afgesloten of bestaat niet meer; de rit werd er niet op geboekt.").arg(lsnId);
}

int bookOnNewSheet(platform::Db &db, int company, const RideToBook &ride)
{
    const QVariant wagId = db.scalar(QStringLiteral("select wag_id from wagens where wag_kavri = :n and wag_bdr_id = :c"
                                                    " order by wag_actief desc, wag_id"),
                                     {{QStringLiteral(":n"), ride.Wagen}, {QStringLiteral(":c"), company}});
    const QVariant chfId = db.scalar(QStringLiteral("select chf_id from chauffeurs where chf_kavri = :n and chf_bdr_id = :c"
                                                    " order by chf_actief desc, chf_id"),
                                     {{QStringLiteral(":n"), ride.Chauffeur}, {QStringLiteral(":c"), company}});
    if (!wagId.isValid() || !chfId.isValid() || ride.Wagen <= 0 || ride.Chauffeur <= 0)
        return 0;
    platform::Transaction tx(db);
    const int lsnId = insertSheet(db, {{QStringLiteral("lsn_bdr_id"), company},
                                       {QStringLiteral("lsn_aanvang"), ride.Aanvang},
                                       {QStringLiteral("lsn_einde"), ride.Einde},
                                       {QStringLiteral("lsn_status"), kServiceEnded},
                                       {QStringLiteral("lsn_actie"), QString(QLatin1Char(kActionEnded))},
                                       {QStringLiteral("lsn_wag_id"), wagId},
                                       {QStringLiteral("lsn_chf_id"), chfId}});
    bookOnSheet(db, company, ride, lsnId, wagId.toInt(), chfId.toInt());
    tx.commit();
    return lsnId;
}

// The window lives in the form library, which registers it: a part that books rides links
// only this core.
bool openBookRide(QWidget *parent, const RideToBook &ride, int *lsnId)
{
    const QVariantList answer = shell::openWindow(shell::WindowIds::BoekenRit, QStringLiteral("overzicht ritstaten"), parent,
                                                  QVariant::fromValue(ride))
                                    .toList();
    if (lsnId)
        *lsnId = answer.value(1).toInt();
    return answer.value(0).toBool();
}

} // namespace tripsheets

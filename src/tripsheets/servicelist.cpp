#include "servicelist.h"
#include "services.h"

#include <platform/db.h>

#include <QStringList>

namespace tripsheets {

namespace {

const char *const kRideColumns =
    "pla_id, pla_status, pla_com_status, pla_soap_status, pla_datum, pla_tijdstip, pla_tijdstip_toewijzen,"
    " pla_tijdstip_bestemmen, pla_tijdstip_vrijmelden, pla_naam_reiziger, pla_telefoon, pla_ophstraat, pla_ophnummer,"
    " pla_ophpostcode, pla_ophstad, pla_besstraat, pla_bestnummer, pla_bestpostcode, pla_beststad, pla_bedrag, pla_km_sqr";

ServiceRide readRide(const QSqlQuery &q, int c)
{
    ServiceRide r;
    auto s = [&] { return q.value(c++).toString(); };
    auto t = [&] { return q.value(c++).toDateTime(); };
    r.pla_id = q.value(c++).toInt();
    r.pla_status = s();
    r.pla_com_status = q.value(c++).toInt();
    r.pla_soap_status = q.value(c++).toInt();
    r.pla_datum = t();
    r.pla_tijdstip = t();
    r.pla_tijdstip_toewijzen = t();
    r.pla_tijdstip_bestemmen = t();
    r.pla_tijdstip_vrijmelden = t();
    r.pla_naam_reiziger = s();
    r.pla_telefoon = s();
    r.pla_ophstraat = s();
    r.pla_ophnummer = s();
    r.pla_ophpostcode = s();
    r.pla_ophstad = s();
    r.pla_besstraat = s();
    r.pla_bestnummer = s();
    r.pla_bestpostcode = s();
    r.pla_beststad = s();
    r.pla_bedrag = q.value(c++).toDouble();
    r.pla_km_sqr = q.value(c++).toDouble();
    return r;
}

QString joined(const QStringList &parts)
{
    QStringList kept;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            kept << p.trimmed();
    return kept.join(QLatin1Char(' '));
}

} // namespace

QString ServiceRide::pickupAddress() const
{
    return joined({pla_ophstraat, pla_ophnummer, pla_ophpostcode, pla_ophstad});
}

QString ServiceRide::destinationAddress() const
{
    return joined({pla_besstraat, pla_bestnummer, pla_bestpostcode, pla_beststad});
}

ServiceMoments OpenService::moments() const
{
    return {lsn_actie, lsn_aanvang, ride.pla_tijdstip_toewijzen, ride.pla_tijdstip_bestemmen,
            ride.pla_tijdstip_vrijmelden};
}

QList<int> driversInService(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(QStringLiteral("select distinct chf_id from ritstaten inner join chauffeurs on chf_id = lsn_chf_id"
                                         " where lsn_bdr_id = :c and lsn_status = 0 and chf_bdr_id = :d"
                                         " and chf_actief = 1 and chf_mobiel > ' ' order by chf_id"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":d"), company}});
    QList<int> out;
    while (q.next())
        out.append(q.value(0).toInt());
    return out;
}

QList<OpenService> openServices(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select lsn_id, lsn_actie, lsn_aanvang, lsn_einde, lsn_gewerkt, lsn_pauze, lsn_ritten, lsn_loos, lsn_taxizone,"
        " lsn_taxizone_tijd, wag_kavri, wag_type, chf_kavri, chf_zoeknaam, %1"
        " from ritstaten left join planning on pla_id = lsn_rit and lsn_rit > 0"
        " inner join wagens on wag_id = lsn_wag_id inner join chauffeurs on chf_id = lsn_chf_id"
        " where lsn_bdr_id = :c and lsn_status = 0 order by wag_kavri")
                              .arg(QLatin1String(kRideColumns)),
                          {{QStringLiteral(":c"), company}});
    QList<OpenService> out;
    while (q.next()) {
        OpenService s;
        int c = 0;
        auto i = [&] { return q.value(c++).toInt(); };
        auto t = [&] { return q.value(c++).toDateTime(); };
        s.lsn_id = i();
        s.lsn_actie = q.value(c++).toString();
        s.lsn_aanvang = t();
        s.lsn_einde = t();
        s.lsn_gewerkt = t();
        s.lsn_pauze = i();
        s.lsn_ritten = i();
        s.lsn_loos = i();
        s.lsn_taxizone = i();
        s.lsn_taxizone_tijd = t();
        s.wag_kavri = i();
        s.wag_type = q.value(c++).toString();
        s.chf_kavri = i();
        s.chf_zoeknaam = q.value(c++).toString();
        s.ride = readRide(q, c);
        out.append(s);
    }
    return out;
}

QList<SheetDriver> driversOfVehicleOnDay(platform::Db &db, int company, int wagId, const QDate &day)
{
    // Compared as moments on both engines: started before the next day began, ended on or after
    // the day began.
    QSqlQuery q = db.exec(QStringLiteral("select chf_naam, chf_zoeknaam, lsn_aanvang, lsn_einde"
                                         " from ritstaten inner join chauffeurs on chf_id = lsn_chf_id"
                                         " where lsn_bdr_id = :c and lsn_wag_id = :w"
                                         " and lsn_aanvang < :next and lsn_einde >= :day"
                                         " order by chf_naam, lsn_aanvang"),
                          {{QStringLiteral(":c"), company},
                           {QStringLiteral(":w"), wagId},
                           {QStringLiteral(":day"), QDateTime(day, QTime(0, 0))},
                           {QStringLiteral(":next"), QDateTime(day.addDays(1), QTime(0, 0))}});
    QList<SheetDriver> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toDateTime(), q.value(3).toDateTime()});
    return out;
}

QList<ServiceRide> ridesOfSheet(platform::Db &db, int company, int lsnId)
{
    QSqlQuery q = db.exec(QStringLiteral("select %1 from planning where pla_lsn = :id and pla_bdr_id = :c"
                                         " order by pla_datumtijd desc")
                              .arg(QLatin1String(kRideColumns)),
                          {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), company}});
    QList<ServiceRide> out;
    while (q.next())
        out.append(readRide(q, 0));
    return out;
}

QList<SheetBreak> breaksOfSheet(platform::Db &db, int lsnId)
{
    QSqlQuery q = db.exec(QStringLiteral("select pau_id, pau_start, pau_einde, pau_tijd from pauzes where pau_lsn_id = :id"
                                         " order by pau_start desc"),
                          {{QStringLiteral(":id"), lsnId}});
    QList<SheetBreak> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toDateTime(), q.value(2).toDateTime(), q.value(3).toDateTime()});
    return out;
}

} // namespace tripsheets

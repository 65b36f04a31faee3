#include "ridetimes.h"

#include <tripsheets/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/utils/timeutils.h>

namespace timeregistration {

namespace {

const char *const kRideColumns =
    "pla_id, pla_status, pla_filter, pla_naam_reiziger, pla_ophstraat, pla_ophnummer, pla_ophstad, pla_besstraat,"
    " pla_bestnummer, pla_beststad, pla_distributie, pla_reiziger, pla_datum, pla_tijdstip, pla_tijdstip_toewijzen,"
    " pla_tijdstip_bestemmen, pla_tijdstip_vrijmelden, pla_tijdstip_locatie, pla_odo_start, pla_odo_stop,"
    " pla_wachttijd_minuten, pla_wachttijd_bedrag, pla_tarief_bedrijf, pla_bedrag, pla_km_sqr, pla_soortvervoer,"
    " pla_soortwagen, pla_combineren, pla_begeleiding, pla_rc, pla_rolstoel, pla_zone_begeleiding_aantal, pla_lopers,"
    " pla_rollers, pla_minuten, pla_beladen_minuten, pla_onbeladen_minuten, pla_beladen_km, pla_onbeladen_km,"
    " pla_bedrag_4, pla_bedrag_opd, pla_bedrag_onder, pla_btw_perc, pla_belbus";

RideTimes rideFrom(const QSqlQuery &q)
{
    int i = 0;
    const auto v = [&]() { return q.value(i++); };
    RideTimes r;
    r.pla_id = v().toInt();
    r.pla_status = v().toString();
    r.pla_filter = v().toString();
    r.pla_naam_reiziger = v().toString();
    r.pla_ophstraat = v().toString();
    r.pla_ophnummer = v().toString();
    r.pla_ophstad = v().toString();
    r.pla_besstraat = v().toString();
    r.pla_bestnummer = v().toString();
    r.pla_beststad = v().toString();
    r.pla_distributie = v().toInt();
    r.pla_reiziger = v().toInt();
    r.pla_datum = v().toDateTime();
    r.pla_tijdstip = v().toDateTime();
    r.pla_tijdstip_toewijzen = v().toDateTime();
    r.pla_tijdstip_bestemmen = v().toDateTime();
    r.pla_tijdstip_vrijmelden = v().toDateTime();
    r.pla_tijdstip_locatie = v().toDateTime();
    r.pla_odo_start = platform::Decimal::fromVariant(v());
    r.pla_odo_stop = platform::Decimal::fromVariant(v());
    r.pla_wachttijd_minuten = v().toInt();
    r.pla_wachttijd_bedrag = platform::Decimal::fromVariant(v());
    r.pla_tarief_bedrijf = v().toInt();
    r.pla_bedrag = platform::Decimal::fromVariant(v());
    r.pla_km_sqr = platform::Decimal::fromVariant(v());
    r.pla_soortvervoer = v().toString();
    r.pla_soortwagen = v().toString();
    r.pla_combineren = v().toInt();
    r.pla_begeleiding = v().toInt();
    r.pla_rc = v().toInt();
    r.pla_rolstoel = v().toInt();
    r.pla_zone_begeleiding_aantal = v().toInt();
    r.pla_lopers = v().toInt();
    r.pla_rollers = v().toInt();
    r.pla_minuten = v().toInt();
    r.pla_beladen_minuten = v().toInt();
    r.pla_onbeladen_minuten = v().toInt();
    r.pla_beladen_km = platform::Decimal::fromVariant(v());
    r.pla_onbeladen_km = platform::Decimal::fromVariant(v());
    r.pla_bedrag_4 = platform::Decimal::fromVariant(v());
    r.pla_bedrag_opd = platform::Decimal::fromVariant(v());
    r.pla_bedrag_onder = platform::Decimal::fromVariant(v());
    r.pla_btw_perc = platform::Decimal::fromVariant(v());
    r.pla_belbus = v().toInt();
    return r;
}

QVariant moment(const QDateTime &m) { return m.isValid() ? QVariant(m) : QVariant(QMetaType(QMetaType::QDateTime)); }

} // namespace

QString rideStatusText(const QString &s)
{
    static const QHash<QString, QString> texts = {
        {QStringLiteral("W"), QStringLiteral("Wachtend")},  {QStringLiteral("D"), QStringLiteral("Verwijderd")},
        {QStringLiteral("L"), QStringLiteral("Loos")},      {QStringLiteral("V"), QStringLiteral("Afgewerkt")},
        {QStringLiteral("T"), QStringLiteral("Toegewezen")}, {QStringLiteral("K"), QStringLiteral("Klant ingestapt")}};
    return texts.value(s);
}

QString rideRoute(const RideTimes &r)
{
    return QStringList{r.pla_ophstraat.toLower(), r.pla_ophnummer, r.pla_ophstad.toLower(), QStringLiteral(">"),
                       r.pla_besstraat.toLower(), r.pla_bestnummer, r.pla_beststad.toLower()}
        .join(QLatin1Char(' '));
}

QList<RideTimes> sheetRides(platform::Db &db, int company, int lsnId, const QStringList &statuses)
{
    QStringList marks;
    QVariantMap binds{{":lsn", lsnId}, {":c", company}};
    for (int i = 0; i < statuses.size(); ++i) {
        marks << QStringLiteral(":s%1").arg(i);
        binds.insert(marks.last(), statuses[i]);
    }
    QSqlQuery q = db.exec(QStringLiteral("select %1 from planning where pla_lsn = :lsn and pla_bdr_id = :c and pla_status in (%2)"
                                         " order by pla_datum desc, pla_tijdstip desc, pla_id")
                              .arg(QLatin1String(kRideColumns), marks.join(QStringLiteral(", "))),
                          binds);
    QList<RideTimes> rides;
    while (q.next())
        rides << rideFrom(q);
    return rides;
}

bool saveRide(platform::Db &db, int company, int lsnId, const RideTimes &r)
{
    QSqlQuery q = db.exec(
        QStringLiteral("update planning set pla_datum = :datum, pla_tijdstip = :tijdstip, pla_tijdstip_toewijzen = :tt,"
                       " pla_tijdstip_bestemmen = :tb, pla_tijdstip_vrijmelden = :tv, pla_tijdstip_locatie = :tl,"
                       " pla_odo_start = :odo1, pla_odo_stop = :odo2, pla_wachttijd_minuten = :wm, pla_wachttijd_bedrag = :wb,"
                       " pla_tarief_bedrijf = :tarief, pla_bedrag = :bedrag, pla_km_sqr = :km, pla_soortvervoer = :vorm,"
                       " pla_soortwagen = :wagen, pla_combineren = :comb, pla_begeleiding = :beg, pla_rc = :rc,"
                       " pla_lopers = :lopers, pla_zone_begeleiding_aantal = :zba, pla_bedrag_4 = :b4, pla_bedrag_opd = :opd,"
                       " pla_bedrag_onder = :onder, pla_btw_perc = :btw, pla_belbus = :belbus"
                       " where pla_id = :id and pla_lsn = :lsn and pla_bdr_id = :c"),
        {{":datum", moment(r.pla_datum)}, {":tijdstip", moment(r.pla_tijdstip)}, {":tt", moment(r.pla_tijdstip_toewijzen)},
         {":tb", moment(r.pla_tijdstip_bestemmen)}, {":tv", moment(r.pla_tijdstip_vrijmelden)},
         {":tl", moment(r.pla_tijdstip_locatie)}, {":odo1", r.pla_odo_start.toVariant()}, {":odo2", r.pla_odo_stop.toVariant()},
         {":wm", r.pla_wachttijd_minuten}, {":wb", r.pla_wachttijd_bedrag.toVariant()},
         {":tarief", r.pla_tarief_bedrijf}, {":bedrag", r.pla_bedrag.toVariant()}, {":km", r.pla_km_sqr.toVariant()},
         {":vorm", r.pla_soortvervoer}, {":wagen", r.pla_soortwagen}, {":comb", r.pla_combineren},
         {":beg", r.pla_begeleiding}, {":rc", r.pla_rc}, {":lopers", r.pla_lopers},
         {":zba", r.pla_zone_begeleiding_aantal}, {":b4", r.pla_bedrag_4.toVariant()},
         {":opd", r.pla_bedrag_opd.toVariant()}, {":onder", r.pla_bedrag_onder.toVariant()},
         {":btw", r.pla_btw_perc.toVariant()}, {":belbus", r.pla_belbus}, {":id", r.pla_id}, {":lsn", lsnId}, {":c", company}});
    return q.numRowsAffected() == 1;
}

void joinAskedTime(RideTimes &ride, const QDate &date, const QTime &time)
{
    ride.pla_datum = platform::localMoment(date, time);
    ride.pla_tijdstip = ride.pla_datum;
}

void updateTarief(RideTimes &r, const tripsheets::SheetTariff &t, bool inserting)
{
    tripsheets::TariffRide ride;
    ride.inserting = inserting;
    ride.pla_km_sqr = r.pla_km_sqr;
    ride.pla_lopers = r.pla_lopers;
    ride.pla_rollers = r.pla_rollers;
    ride.pla_minuten = r.pla_minuten;
    ride.pla_beladen_minuten = r.pla_beladen_minuten;
    ride.pla_onbeladen_minuten = r.pla_onbeladen_minuten;
    ride.pla_beladen_km = r.pla_beladen_km;
    ride.pla_onbeladen_km = r.pla_onbeladen_km;
    ride.pla_wachttijd_minuten = r.pla_wachttijd_minuten;
    ride.pla_wachttijd_bedrag = r.pla_wachttijd_bedrag;
    ride.pla_bedrag = r.pla_bedrag;
    ride.pla_bedrag_4 = r.pla_bedrag_4;
    ride.pla_bedrag_opd = r.pla_bedrag_opd;
    ride.pla_bedrag_onder = r.pla_bedrag_onder;
    ride.pla_belbus = r.pla_belbus;
    ride.pla_btw_perc = r.pla_btw_perc;
    tripsheets::updateTariff(ride, t, true);
    r.pla_km_sqr = ride.pla_km_sqr;
    r.pla_bedrag = ride.pla_bedrag;
    r.pla_bedrag_4 = ride.pla_bedrag_4;
    r.pla_bedrag_opd = ride.pla_bedrag_opd;
    r.pla_bedrag_onder = ride.pla_bedrag_onder;
    r.pla_belbus = ride.pla_belbus;
    r.pla_btw_perc = ride.pla_btw_perc;
    r.pla_wachttijd_bedrag = ride.pla_wachttijd_bedrag;
}

void applyTransportForm(RideTimes &r, const TransportForm &f)
{
    r.pla_soortvervoer = f.vpd_vor_id;
    r.pla_combineren = f.vpd_combineren;
    r.pla_begeleiding = f.vpd_begeleiding;
    r.pla_rc = f.vpd_oprekening;
    r.pla_tarief_bedrijf = f.vpd_tarief;
    r.pla_soortwagen = f.vpd_wso_id;
    if (r.pla_rolstoel == 1)
        r.pla_soortwagen = QStringLiteral("R");
    if (f.vpd_begeleiding == 1)
        r.pla_lopers = 2;
    if (r.pla_begeleiding == 1 && r.pla_soortvervoer == QLatin1String("C"))
        r.pla_zone_begeleiding_aantal = 1;
}

Outcome approveFromEditor(platform::Db &db, int company, int user, int lsnId)
{
    platform::Transaction tx(db);
    QSqlQuery k = db.exec(QStringLiteral("select lsn_chf_id, lsn_wag_id from ritstaten where lsn_id = :id and lsn_bdr_id = :c"),
                          {{":id", lsnId}, {":c", company}});
    const bool found = k.next();
    const int chf = found ? k.value(0).toInt() : 0, wag = found ? k.value(1).toInt() : 0;
    const int n = db.exec(QStringLiteral("update ritstaten set lsn_tijd_stempel = 0 where lsn_id = :id and lsn_bdr_id = :c"
                                         " and lsn_tijd_stempel = 1"),
                          {{":id", lsnId}, {":c", company}})
                      .numRowsAffected();
    if (!found || n != 1)
        return {QStringLiteral("De tijdsverantwoording van ritstaat %1 is al afgesloten.").arg(lsnId)};
    db.exec(QStringLiteral("insert into berichten (ber_bedrijf, ber_omschrijving, ber_tekst) values (:c, :o, :t)"),
            {{":c", company}, {":o", QStringLiteral("Afsluiten tijdsverantwoording")},
             {":t", QStringLiteral("Afsluiten tijdsverantwoording afgewerkt voor ") + QString::number(lsnId)}});
    tripsheets::recomputeSheet(db, lsnId, company);
    shell::LogTransactie(db, user, lsnId, 0, wag, chf, 30, {});
    tx.commit();
    return {};
}

} // namespace timeregistration

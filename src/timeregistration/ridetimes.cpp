#include "ridetimes.h"

#include <tripsheets/services.h>
#include <shell/services.h>

#include <platform/db.h>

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
    r.pla_odo_start = v().toDouble();
    r.pla_odo_stop = v().toDouble();
    r.pla_wachttijd_minuten = v().toInt();
    r.pla_wachttijd_bedrag = v().toDouble();
    r.pla_tarief_bedrijf = v().toInt();
    r.pla_bedrag = v().toDouble();
    r.pla_km_sqr = v().toDouble();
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
    r.pla_beladen_km = v().toDouble();
    r.pla_onbeladen_km = v().toDouble();
    r.pla_bedrag_4 = v().toDouble();
    r.pla_bedrag_opd = v().toDouble();
    r.pla_bedrag_onder = v().toDouble();
    r.pla_btw_perc = v().toDouble();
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
         {":tl", moment(r.pla_tijdstip_locatie)}, {":odo1", r.pla_odo_start}, {":odo2", r.pla_odo_stop},
         {":wm", r.pla_wachttijd_minuten}, {":wb", platform::roundMoney(r.pla_wachttijd_bedrag)},
         {":tarief", r.pla_tarief_bedrijf}, {":bedrag", platform::roundMoney(r.pla_bedrag)}, {":km", r.pla_km_sqr},
         {":vorm", r.pla_soortvervoer}, {":wagen", r.pla_soortwagen}, {":comb", r.pla_combineren},
         {":beg", r.pla_begeleiding}, {":rc", r.pla_rc}, {":lopers", r.pla_lopers},
         {":zba", r.pla_zone_begeleiding_aantal}, {":b4", platform::roundMoney(r.pla_bedrag_4)},
         {":opd", platform::roundMoney(r.pla_bedrag_opd)}, {":onder", platform::roundMoney(r.pla_bedrag_onder)},
         {":btw", r.pla_btw_perc}, {":belbus", r.pla_belbus}, {":id", r.pla_id}, {":lsn", lsnId}, {":c", company}});
    return q.numRowsAffected() == 1;
}

void joinAskedTime(RideTimes &ride, const QDate &date, const QTime &time)
{
    ride.pla_datum = QDateTime(date, time);
    ride.pla_tijdstip = ride.pla_datum;
}

std::optional<TariffValues> tariffValues(platform::Db &db, int company, int bta_id)
{
    QSqlQuery q = db.exec(QStringLiteral("select bta_soort, bta_extra, bta_bedrag, bta_km_grens, bta_wachttarief,"
                                         " bta_bedrag_opdracht, bta_extra_opdracht, bta_km_grens_opdracht, bta_bedrag_onder,"
                                         " bta_extra_onder, coalesce(btw_perc, 0) from bedrijfstarieven"
                                         " left join btw on btw_id = bta_btw_id where bta_id = :id and bta_bdr_id = :c"),
                          {{":id", bta_id}, {":c", company}});
    if (!q.next())
        return std::nullopt;
    TariffValues t;
    t.bta_soort = q.value(0).toInt();
    t.E = q.value(1).toDouble();
    t.B = q.value(2).toDouble();
    t.G = q.value(3).toDouble();
    t.WT = q.value(4).toDouble();
    t.bta_bedrag_opdracht = q.value(5).toDouble();
    t.bta_extra_opdracht = q.value(6).toDouble();
    t.bta_km_grens_opdracht = q.value(7).toDouble();
    t.bta_bedrag_onder = q.value(8).toDouble();
    t.bta_extra_onder = q.value(9).toDouble();
    t.btw_perc = q.value(10).toDouble();
    return t;
}

void updateTarief(RideTimes &r, const TariffValues &t, bool inserting)
{
    const double km = r.pla_km_sqr;
    double &a = r.pla_bedrag;
    r.pla_bedrag_4 = 0;
    switch (t.bta_soort) {
    case 0: a = km - 2 > 0 ? t.E + (km - 2) * t.B : t.E; break;
    case 1: a = (r.pla_lopers + r.pla_rollers) * t.B + t.E; break;
    case 3:
    case 12: a = t.B / 60 * r.pla_minuten + t.E; break;
    case 4: a = t.B + t.E; break;
    case 5: a = r.pla_lopers * t.B + r.pla_rollers * t.E; break;
    case 6:
        if (inserting)
            a = 0;
        break;
    case 8: a = km > t.G ? (km - t.G) * t.B + t.E : t.E; break;
    case 9: a = km > 0 ? km * t.B + t.E : t.E; break;
    case 10: a = km > t.G ? km * t.B : t.E; break;
    case 11:
        if (km > 0) {
            if (km < t.G)
                r.pla_km_sqr = t.G;
            a = r.pla_km_sqr * t.B + t.E;
        }
        break;
    case 13: a = t.B / 60 * r.pla_beladen_minuten + t.E * r.pla_beladen_km; break;
    case 14: a = t.B / 60 * r.pla_onbeladen_minuten + t.E * r.pla_onbeladen_km; break;
    case 15:
        a = t.B + t.E;
        r.pla_bedrag_opd = t.bta_bedrag_opdracht + t.bta_extra_opdracht;
        r.pla_bedrag_onder = t.bta_bedrag_onder + t.bta_extra_onder;
        break;
    case 16:
        a = km > t.G ? (km - t.G) * t.B : t.E;
        r.pla_bedrag_4 = km > t.bta_km_grens_opdracht ? t.bta_extra_opdracht + t.bta_km_grens_opdracht * t.bta_bedrag_opdracht
                                                      : km * t.bta_bedrag_opdracht + t.bta_extra_opdracht;
        break;
    case 19: a = t.WT / 60 * r.pla_minuten + r.pla_lopers * t.B + r.pla_rollers * t.G + t.E; break;
    default: break;   // 2, 7, and 17 and 18, which this editor leaves as they are
    }
    if (t.bta_soort != 12)
        r.pla_belbus = 0;
    r.pla_btw_perc = t.btw_perc;
    r.pla_wachttijd_bedrag = t.WT != 0 && r.pla_wachttijd_minuten != 0 ? t.WT / 60 * r.pla_wachttijd_minuten : 0;
    a += r.pla_wachttijd_bedrag;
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

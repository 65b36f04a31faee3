#include "sheetdetail.h"

#include "sheetchecks.h"

#include <platform/db.h>

#include <QSqlRecord>

namespace tripsheets {

using platform::Decimal;

Decimal SheetDetail::calcKilometers() const
{
    return odometerKilometers(cash.lsn_kilometerstand_aanvang, cash.lsn_kilometerstand_einde);
}

Decimal SheetDetail::amountsTotal() const
{
    return lsn_bedrag_rc + lsn_bedrag_contant + lsn_bedrag_2 + lsn_bedrag_3 + lsn_bedrag_4 + lsn_bedrag_5;
}

std::optional<SheetDetail> readSheetDetail(platform::Db &db, int company, int lsnId)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select lsn_id, lsn_status, lsn_actie, lsn_omschrijving, lsn_ana, lsn_aanvang, lsn_einde, lsn_gewerkt, lsn_pauze,"
        " lsn_ritten, lsn_loos, lsn_kilometers, lsn_km_loos, wag_kavri, wag_zoeker, chf_kavri, chf_zoeknaam,"
        " lsn_kilometerstand_aanvang, lsn_kilometerstand_einde, lsn_bedrag_afgedragen, lsn_kosten, lsn_afstortbedrag,"
        " lsn_afstortdatum, lsn_bedrag_contant, lsn_bedrag_rc, lsn_bedrag_totaal, lsn_bedrag_verschil,"
        " lsn_bedrag_verschil_kosten, lsn_bedrag_onder, lsn_bedrag_opd, lsn_bedrag_1, lsn_bedrag_2, lsn_bedrag_3,"
        " lsn_bedrag_4, lsn_bedrag_5, lsn_aanvang_rud, lsn_einde_rud, lsn_gewerkt_rud, lsn_aanvang_norm, lsn_einde_norm,"
        " lsn_opmerking, lsn_toelichting, lsn_toelichting_online, lsn_xml_km1, lsn_xml_km2, lsn_xml_km3, lsn_xml_tol1,"
        " lsn_xml_tol2, lsn_aanvang_verloning, lsn_einde_verloning, lsn_gewerkt_verloning, lsn_pauze_verloning"
        " from ritstaten left join wagens on wag_id = lsn_wag_id left join chauffeurs on chf_id = lsn_chf_id"
        " where lsn_id = :id and lsn_bdr_id = :c"),
        {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), company}});
    if (!q.next())
        return std::nullopt;
    SheetDetail s;
    int c = 0;
    auto i = [&] { return q.value(c++).toInt(); };
    auto d = [&] { return Decimal::fromVariant(q.value(c++)); };
    auto t = [&] { return q.value(c++).toString(); };
    auto m = [&] { return q.value(c++).toDateTime(); };
    s.lsn_id = i();
    s.lsn_status = i();
    s.lsn_actie = t();
    s.lsn_omschrijving = t();
    s.lsn_ana = i();
    s.lsn_aanvang = m();
    s.lsn_einde = m();
    s.lsn_gewerkt = m();
    s.lsn_pauze = i();
    s.lsn_ritten = i();
    s.lsn_loos = i();
    s.lsn_kilometers = d();
    s.lsn_km_loos = d();
    s.wag_kavri = i();
    s.wag_zoeker = t();
    s.chf_kavri = i();
    s.chf_zoeknaam = t();
    s.cash.lsn_kilometerstand_aanvang = d();
    s.cash.lsn_kilometerstand_einde = d();
    s.cash.lsn_bedrag_afgedragen = d();
    s.cash.lsn_kosten = d();
    s.cash.lsn_afstortbedrag = d();
    s.lsn_afstortdatum = m();
    for (Decimal *f : {&s.lsn_bedrag_contant, &s.lsn_bedrag_rc, &s.lsn_bedrag_totaal, &s.lsn_bedrag_verschil,
                       &s.lsn_bedrag_verschil_kosten, &s.lsn_bedrag_onder, &s.lsn_bedrag_opd, &s.lsn_bedrag_1,
                       &s.lsn_bedrag_2, &s.lsn_bedrag_3, &s.lsn_bedrag_4, &s.lsn_bedrag_5})
        *f = d();
    for (QDateTime *f : {&s.lsn_aanvang_rud, &s.lsn_einde_rud, &s.lsn_gewerkt_rud, &s.lsn_aanvang_norm, &s.lsn_einde_norm})
        *f = m();
    s.lsn_opmerking = t();
    s.lsn_toelichting = t();
    s.lsn_toelichting_online = t();
    s.lsn_xml_km1 = d();
    s.lsn_xml_km2 = d();
    s.lsn_xml_km3 = d();
    s.lsn_xml_tol1 = i();
    s.lsn_xml_tol2 = i();
    s.lsn_aanvang_verloning = m();
    s.lsn_einde_verloning = m();
    s.lsn_gewerkt_verloning = m();
    s.lsn_pauze_verloning = i();
    return s;
}

std::optional<NormRow> normRow(platform::Db &db, int company, int lsnId)
{
    const QVariant startValue = db.scalar(QStringLiteral("select lsn_aanvang from ritstaten where lsn_id = :id and lsn_bdr_id = :c"),
                                          {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), company}});
    if (!startValue.isValid())
        return std::nullopt;
    // The roster columns of the weekday of the sheet's start, Monday first.
    static const char *const kDays[] = {"ma", "di", "wo", "do", "vr", "za", "zo"};
    const QDateTime start = startValue.toDateTime();
    const QLatin1String day(kDays[qBound(1, start.date().dayOfWeek(), 7) - 1]);
    QSqlQuery q = db.exec(QStringLiteral("select lsn_id, lsn_aanvang, lsn_einde, roo_start_chauffeur_%1, roo_einde_chauffeur_%1, roo_id"
                                         " from ritstaten inner join planning on pla_lsn = lsn_id and pla_soortvervoer = 'S'"
                                         " inner join roosters on roo_id = pla_rooster"
                                         " where lsn_id = :id and lsn_bdr_id = :c order by pla_datumtijd %2")
                              .arg(day, db.dialect().limit(1)),
                          {{QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), company}});
    if (!q.next())
        return std::nullopt;
    return NormRow{q.value(0).toInt(), q.value(1).toDateTime(), q.value(2).toDateTime(),
                   q.value(3).toDateTime(), q.value(4).toDateTime(), q.value(5).toInt()};
}

std::optional<RideDetail> readRideDetail(platform::Db &db, int company, int plaId)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select pla_id, pla_naam_reiziger, pla_pasnummer, pla_telefoon, rei_kavri,"
        " pla_ophstraat, pla_ophnummer, pla_ophnummertoe, pla_ophpostcode, pla_ophstad, pla_oph_land,"
        " pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode, pla_beststad, pla_best_land,"
        " pla_bedrag, pla_bedrag_1, pla_bedrag_2, pla_bedrag_3, pla_bedrag_4, pla_bedrag_5, pla_bedrag_opd,"
        " pla_bedrag_onder, pla_btw, pla_btw_perc, pla_netto, pla_totaal,"
        " pla_vektis, pla_extern, pla_extern_ritnummer, pla_extern_projectnummer, pla_extern_kostenplaats,"
        " pla_tx_paid_amount, pla_tx_paid_extra, pla_tx_payment_type, pla_tx_arrival_stop, pla_tx_max_speed,"
        " pla_tx_beladen, pla_tx_stop_type, pla_tx_oph_latitude, pla_tx_oph_longitude, pla_tx_best_latitude,"
        " pla_tx_best_longitude, pla_tx_opmerking, pla_eta, pla_eta_latitude, pla_eta_longitude, pla_etd,"
        " pla_etd_latitude, pla_etd_longitude, pla_minuten_extra, pla_minuten_afwijking"
        " from planning left join reizigers on rei_id = pla_reiziger where pla_id = :p and pla_bdr_id = :c"),
        {{QStringLiteral(":p"), plaId}, {QStringLiteral(":c"), company}});
    if (!q.next())
        return std::nullopt;
    RideDetail r;
    int c = 0;
    auto i = [&] { return q.value(c++).toInt(); };
    auto d = [&] { return Decimal::fromVariant(q.value(c++)); };
    auto t = [&] { return q.value(c++).toString(); };
    auto m = [&] { return q.value(c++).toDateTime(); };
    r.pla_id = i();
    r.pla_naam_reiziger = t();
    r.pla_pasnummer = t();
    r.pla_telefoon = t();
    r.rei_kavri = i();
    for (QString *f : {&r.pla_ophstraat, &r.pla_ophnummer, &r.pla_ophnummertoe, &r.pla_ophpostcode, &r.pla_ophstad,
                       &r.pla_oph_land, &r.pla_besstraat, &r.pla_bestnummer, &r.pla_bestnummertoe, &r.pla_bestpostcode,
                       &r.pla_beststad, &r.pla_best_land})
        *f = t();
    for (Decimal *f : {&r.pla_bedrag, &r.pla_bedrag_1, &r.pla_bedrag_2, &r.pla_bedrag_3, &r.pla_bedrag_4, &r.pla_bedrag_5,
                       &r.pla_bedrag_opd, &r.pla_bedrag_onder, &r.pla_btw, &r.pla_btw_perc, &r.pla_netto, &r.pla_totaal})
        *f = d();
    r.pla_vektis = i();
    r.pla_extern = i();
    r.pla_extern_ritnummer = i();
    r.pla_extern_projectnummer = t();
    r.pla_extern_kostenplaats = t();
    r.pla_tx_paid_amount = d();
    r.pla_tx_paid_extra = d();
    for (int *f : {&r.pla_tx_payment_type, &r.pla_tx_arrival_stop, &r.pla_tx_max_speed, &r.pla_tx_beladen,
                   &r.pla_tx_stop_type})
        *f = i();
    for (Decimal *f : {&r.pla_tx_oph_latitude, &r.pla_tx_oph_longitude, &r.pla_tx_best_latitude, &r.pla_tx_best_longitude})
        *f = d();
    r.pla_tx_opmerking = t();
    r.pla_eta = m();
    r.pla_eta_latitude = d();
    r.pla_eta_longitude = d();
    r.pla_etd = m();
    r.pla_etd_latitude = d();
    r.pla_etd_longitude = d();
    r.pla_minuten_extra = i();
    r.pla_minuten_afwijking = i();

    // The ride's order line and its order. The order's dates are read where the order table
    // holds them.
    QStringList columns{QStringLiteral("opd_opdracht"), QStringLiteral("opd_factuur")};
    for (const char *dated : {"opd_datum", "opd_factuurdatum"})
        if (db.columnExists(QStringLiteral("opdrachten"), QLatin1String(dated)))
            columns << QLatin1String(dated);
    QSqlQuery order = db.exec(QStringLiteral("select %1 from opdrachtregels inner join opdrachten on opd_id = reg_opd_id"
                                             " where reg_rit = :p order by reg_id %2")
                                  .arg(columns.join(QStringLiteral(", ")), db.dialect().limit(1)),
                              {{QStringLiteral(":p"), plaId}});
    if (order.next()) {
        const QSqlRecord rec = order.record();
        r.onOrder = true;
        r.opd_opdracht = order.value(0).toInt();
        r.opd_factuur = order.value(1).toInt();
        if (const int at = rec.indexOf(QStringLiteral("opd_datum")); at >= 0)
            r.opd_datum = order.value(at).toDateTime();
        if (const int at = rec.indexOf(QStringLiteral("opd_factuurdatum")); at >= 0)
            r.opd_factuurdatum = order.value(at).toDateTime();
    }
    return r;
}

} // namespace tripsheets

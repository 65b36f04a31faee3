#include "sheetscreen.h"

#include <tripsheets/tripsheet.h>

#include <platform/db.h>

#include <QMap>
#include <QSet>

namespace tripsheets {

namespace {

const QStringList &sortColumns()
{
    static const QStringList columns = {
        QStringLiteral("lsn_status"), QStringLiteral("lsn_actie"), QStringLiteral("lsn_zorg"),
        QStringLiteral("lsn_kosten_stempel"), QStringLiteral("lsn_valys"), QStringLiteral("wag_kavri"),
        QStringLiteral("chf_zoeknaam"), QStringLiteral("lsn_aanvang"), QStringLiteral("lsn_einde"),
        QStringLiteral("lsn_gewerkt"), QStringLiteral("lsn_pauze"), QStringLiteral("lsn_ritten"),
        QStringLiteral("lsn_loos"), QStringLiteral("lsn_treintaxi"), QStringLiteral("lsn_kilometers"),
        QStringLiteral("lsn_km_loos"), QStringLiteral("lsn_bedrag_contant"), QStringLiteral("lsn_bedrag_rc"),
        QStringLiteral("lsn_bedrag_totaal"), QStringLiteral("lsn_bedrag_afgedragen"),
        QStringLiteral("lsn_bedrag_verschil"), QStringLiteral("lsn_kosten"),
        QStringLiteral("lsn_bedrag_verschil_kosten"), QStringLiteral("lsn_id"), QStringLiteral("chf_kavri"),
        QStringLiteral("lsn_ok"), QStringLiteral("lsn_bedrag_onder"), QStringLiteral("lsn_bedrag_opd"),
        QStringLiteral("chf_naam")};
    return columns;
}

} // namespace

bool sortableSheetColumn(const QString &column) { return sortColumns().contains(column); }

void sortBy(ScreenSelection &s, const QString &column)
{
    if (!sortableSheetColumn(column))
        return;
    if (s.orderBy != column) {
        s.orderBy = column;
        s.descending = false;
    } else {
        s.descending = !s.descending;
    }
}

QList<ScreenSheet> loadScreenSheets(platform::Db &db, int company, const ScreenSelection &s)
{
    QString sql = QStringLiteral(
        "select lsn_id, lsn_status, lsn_actie, lsn_zorg, lsn_kosten_stempel, lsn_valys, lsn_ana, lsn_online,"
        " lsn_tijd_stempel, case when length(coalesce(cast(lsn_toelichting_online as varchar(255)), '')) > 0 then 1 else 0 end,"
        " lsn_wag_id, lsn_chf_id, wag_kavri, chf_kavri, chf_zoeknaam, lsn_omschrijving, lsn_gewerkt, lsn_ritten, lsn_loos,"
        " lsn_treintaxi, lsn_ok, lsn_kilometers, lsn_km_loos, lsn_kilometerstand_aanvang, lsn_kilometerstand_einde,"
        " lsn_bedrag_contant, lsn_bedrag_rc, lsn_bedrag_afgedragen, lsn_bedrag_verschil, lsn_kosten,"
        " lsn_bedrag_verschil_kosten, lsn_bedrag_onder, lsn_bedrag_opd,"
        " lsn_aanvang, lsn_einde, lsn_aanvang_norm, lsn_einde_norm, lsn_aanvang_rud, lsn_einde_rud, lsn_pauze,"
        " lsn_bedrag_totaal, chf_loonkost, wag_kost_per_km, wag_uurkosten,"
        " (select max(pla_btw_perc) from planning where pla_lsn = lsn_id)"
        " from ritstaten inner join wagens on lsn_wag_id = wag_id inner join chauffeurs on lsn_chf_id = chf_id"
        " where lsn_bdr_id = :c");
    QVariantMap b{{QStringLiteral(":c"), company}};
    if (s.month > 0 && s.year > 0) {
        // A range keeps the start's index usable.
        const QDate first(s.year, s.month, 1);
        sql += QStringLiteral(" and lsn_aanvang >= :from and lsn_aanvang < :to");
        b.insert(QStringLiteral(":from"), QDateTime(first, QTime(0, 0)));
        b.insert(QStringLiteral(":to"), QDateTime(first.addMonths(1), QTime(0, 0)));
    } else if (s.year > 0) {
        sql += QStringLiteral(" and lsn_aanvang >= :from and lsn_aanvang < :to");
        b.insert(QStringLiteral(":from"), QDateTime(QDate(s.year, 1, 1), QTime(0, 0)));
        b.insert(QStringLiteral(":to"), QDateTime(QDate(s.year + 1, 1, 1), QTime(0, 0)));
    } else if (s.month > 0) {
        sql += QStringLiteral(" and %1 = :m").arg(db.dialect().datePart(platform::Dialect::Part::Month, QStringLiteral("lsn_aanvang")));
        b.insert(QStringLiteral(":m"), s.month);
    }
    switch (s.filter) {
    case SheetFilter::None: break;
    case SheetFilter::NotClosed: sql += QStringLiteral(" and lsn_status < 2"); break;
    case SheetFilter::Closed: sql += QStringLiteral(" and lsn_status = 2"); break;
    case SheetFilter::Running: sql += QStringLiteral(" and lsn_status = 0"); break;
    case SheetFilter::Ended: sql += QStringLiteral(" and lsn_status = 1"); break;
    case SheetFilter::EndedWithoutCare: sql += QStringLiteral(" and lsn_status = 1 and lsn_zorg = 0"); break;
    case SheetFilter::DriverRemarks:
        sql += QStringLiteral(" and length(coalesce(cast(lsn_toelichting_online as varchar(255)), '')) > 0");
        break;
    case SheetFilter::Day:
        sql += QStringLiteral(" and %1 = :day").arg(db.dialect().datePart(platform::Dialect::Part::Day, QStringLiteral("lsn_aanvang")));
        b.insert(QStringLiteral(":day"), s.day);
        break;
    }
    if (s.subcentral > 0) {
        sql += QStringLiteral(" and wag_subcentrale = :sub");
        b.insert(QStringLiteral(":sub"), s.subcentral);
    }
    if (s.vehicle > 0) {
        sql += QStringLiteral(" and lsn_wag_id = :wag");
        b.insert(QStringLiteral(":wag"), s.vehicle);
    }
    if (s.driver > 0) {
        sql += QStringLiteral(" and lsn_chf_id = :chf");
        b.insert(QStringLiteral(":chf"), s.driver);
    }
    const QString order = sortableSheetColumn(s.orderBy) ? s.orderBy : QStringLiteral("lsn_aanvang");
    const QString direction = s.descending ? QStringLiteral("desc") : QStringLiteral("asc");
    // Sheets alike in the sort column (those of one searched vehicle or driver) by their start.
    sql += order == QLatin1String("lsn_aanvang") ? QStringLiteral(" order by lsn_aanvang %1, lsn_id").arg(direction)
                                                 : QStringLiteral(" order by %1 %2, lsn_aanvang %2, lsn_id").arg(order, direction);

    QSqlQuery q = db.read(sql, b);
    QList<ScreenSheet> out;
    while (q.next()) {
        ScreenSheet r;
        int c = 0;
        auto i = [&] { return q.value(c++).toInt(); };
        auto d = [&] { return platform::Decimal::fromVariant(q.value(c++)); };
        auto t = [&] { return q.value(c++).toString(); };
        auto m = [&] { return q.value(c++).toDateTime(); };
        r.lsn_id = i();
        r.lsn_status = i();
        r.lsn_actie = t();
        r.lsn_zorg = i();
        r.lsn_kosten_stempel = i();
        r.lsn_valys = i();
        r.lsn_ana = i();
        r.lsn_online = i();
        r.lsn_tijd_stempel = i();
        r.driverExplained = i() == 1;
        r.lsn_wag_id = i();
        r.lsn_chf_id = i();
        r.wag_kavri = i();
        r.chf_kavri = i();
        r.chf_zoeknaam = t();
        r.lsn_omschrijving = t();
        r.lsn_gewerkt = m();
        r.lsn_ritten = i();
        r.lsn_loos = i();
        r.lsn_treintaxi = i();
        r.lsn_ok = i();
        r.lsn_kilometers = d();
        r.lsn_km_loos = d();
        r.lsn_kilometerstand_aanvang = d();
        r.lsn_kilometerstand_einde = d();
        r.lsn_bedrag_contant = d();
        r.lsn_bedrag_rc = d();
        r.lsn_bedrag_afgedragen = d();
        r.lsn_bedrag_verschil = d();
        r.lsn_kosten = d();
        r.lsn_bedrag_verschil_kosten = d();
        r.lsn_bedrag_onder = d();
        r.lsn_bedrag_opd = d();
        SheetCheck &k = r.check;
        k.lsn_aanvang = m();
        k.lsn_einde = m();
        k.lsn_aanvang_norm = m();
        k.lsn_einde_norm = m();
        k.lsn_aanvang_rud = m();
        k.lsn_einde_rud = m();
        k.lsn_pauze = i();
        k.lsn_bedrag_totaal = d();
        k.chf_loonkost = d();
        k.wag_kost_per_km = d();
        k.wag_uurkosten = d();
        k.btw_perc = d();
        k.calcKilometers = odometerKilometers(r.lsn_kilometerstand_aanvang, r.lsn_kilometerstand_einde);
        out.append(r);
    }
    return out;
}

bool sortableRideColumn(const QString &column)
{
    static const QStringList columns = {
        QStringLiteral("pla_mut"), QStringLiteral("pla_status"), QStringLiteral("pla_soortvervoer"),
        QStringLiteral("pla_retour_rbs"), QStringLiteral("pla_rc"), QStringLiteral("pla_naam_reiziger"),
        QStringLiteral("pla_tijdstip_locatie"), QStringLiteral("pla_tijdstip_toewijzen"), QStringLiteral("pla_tijdstip_bestemmen"),
        QStringLiteral("pla_tijdstip_vrijmelden"), QStringLiteral("pla_bedrag"), QStringLiteral("pla_bedrag_1"),
        QStringLiteral("pla_id"), QStringLiteral("pla_route"), QStringLiteral("pla_ophstraat"), QStringLiteral("pla_ophstad"),
        QStringLiteral("pla_besstraat"), QStringLiteral("pla_beststad"), QStringLiteral("pla_km_sqr"),
        QStringLiteral("pla_eigenaar"), QStringLiteral("pla_distributie"), QStringLiteral("pla_chf_niet_vandaag"),
        QStringLiteral("pla_chf_uit_route"), QStringLiteral("pla_filter"), QStringLiteral("pla_ophnummer"),
        QStringLiteral("pla_ophnummertoe"), QStringLiteral("pla_ophpostcode"), QStringLiteral("pla_bestnummer"),
        QStringLiteral("pla_bestnummertoe"), QStringLiteral("pla_bestpostcode")};
    return columns.contains(column);
}

QList<ScreenRide> loadScreenRides(platform::Db &db, int company, int lsnId, int debtor, const QString &orderBy)
{
    // The quality norm of the ride's ordering party and transport kind; the table does not
    // forbid two rows of one pair, so the first one counts and a ride is listed once.
    QString sql = QStringLiteral(
        "select pla_id, pla_route, pla_van, pla_reiziger, pla_retour_rbs, pla_distributie, pla_tussenstops,"
        " pla_naam_reiziger, pla_tx_opmerking, pla_ophstraat, pla_ophnummer, pla_ophnummertoe, pla_ophpostcode,"
        " pla_ophstad, pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode, pla_beststad,"
        " pla_chf_niet_vandaag, pla_chf_uit_route, pla_filter, pla_datum,"
        " pla_tijdstip, pla_bedrag_1, pla_status, pla_soortvervoer, pla_eigenaar, pla_rc, pla_bedrag, pla_zone_aantal,"
        " pla_zone_van, pla_zone_naar, pla_machtiging, pla_verwijzer, pla_reden, pla_km_sqr, pla_mut, pla_vektis,"
        " pla_extern, pla_tarief_bedrijf, pla_netto, pla_minuten, pla_datumtijd, pla_tijdstip_locatie,"
        " pla_tijdstip_bestemmen, pla_tijdstip_vrijmelden, pla_tijdstip_toewijzen,"
        " (select count(*) from pauzes where pau_lsn_id = pla_lsn and pla_datumtijd > pau_start"
        " and pla_datumtijd < pau_einde),"
        " ebk_tb_min, ebk_tb_plus, ebk_tv_extra, ebk_tv_extra_duur"
        " from planning left join externebronnenkwaliteit on ebk_id = (select min(ebk_id) from externebronnenkwaliteit"
        " where ebk_eigenaar = pla_eigenaar and ebk_vor_id = pla_soortvervoer)"
        " where pla_lsn = :l and pla_bdr_id = :c");
    QVariantMap b{{QStringLiteral(":l"), lsnId}, {QStringLiteral(":c"), company}};
    if (debtor > 0) {
        sql += QStringLiteral(" and pla_reiziger = :r");
        b.insert(QStringLiteral(":r"), debtor);
    }
    // The date and time columns sort by the ride's moment.
    sql += sortableRideColumn(orderBy) ? QStringLiteral(" order by %1, pla_datumtijd, pla_id").arg(orderBy)
                                       : QStringLiteral(" order by pla_datumtijd, pla_id");
    QSqlQuery q = db.read(sql, b);
    QList<ScreenRide> out;
    while (q.next()) {
        ScreenRide r;
        int c = 0;
        auto i = [&] { return q.value(c++).toInt(); };
        auto d = [&] { return platform::Decimal::fromVariant(q.value(c++)); };
        auto t = [&] { return q.value(c++).toString(); };
        auto m = [&] { return q.value(c++).toDateTime(); };
        auto minutes = [&]() -> std::optional<int> {
            const QVariant v = q.value(c++);
            return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
        };
        r.pla_id = i();
        r.pla_route = i();
        r.pla_van = i();
        r.pla_reiziger = i();
        r.pla_retour_rbs = i();
        r.pla_distributie = i();
        r.pla_tussenstops = i();
        r.pla_naam_reiziger = t();
        r.pla_tx_opmerking = t();
        for (QString *f : {&r.pla_ophstraat, &r.pla_ophnummer, &r.pla_ophnummertoe, &r.pla_ophpostcode, &r.pla_ophstad,
                           &r.pla_besstraat, &r.pla_bestnummer, &r.pla_bestnummertoe, &r.pla_bestpostcode, &r.pla_beststad,
                           &r.pla_chf_niet_vandaag, &r.pla_chf_uit_route, &r.pla_filter})
            *f = t();
        r.pla_datum = m();
        r.pla_tijdstip = m();
        r.pla_bedrag_1 = d();
        RideCheck &k = r.check;
        k.pla_status = t();
        k.pla_soortvervoer = t();
        k.pla_eigenaar = t();
        k.pla_rc = i();
        k.pla_bedrag = d();
        k.pla_zone_aantal = d();
        k.pla_zone_van = i();
        k.pla_zone_naar = i();
        k.pla_machtiging = t();
        k.pla_verwijzer = i();
        k.pla_reden = i();
        k.pla_km_sqr = d();
        k.pla_mut = i();
        k.pla_vektis = i();
        k.pla_extern = i();
        k.pla_tarief_bedrijf = i();
        k.pla_netto = d();
        k.pla_minuten = i();
        k.pla_datumtijd = m();
        k.pla_tijdstip_locatie = m();
        k.pla_tijdstip_bestemmen = m();
        k.pla_tijdstip_vrijmelden = m();
        k.pla_tijdstip_toewijzen = m();
        k.insideBreak = i() > 0;
        r.norm.tbMin = minutes();
        r.norm.tbPlus = minutes();
        r.norm.tvExtra = minutes();
        if (const QVariant v = q.value(c++); !v.isNull())
            r.norm.tvExtraDuur = platform::Decimal::fromVariant(v);
        out.append(r);
    }
    return out;
}

QList<int> sheetYears(platform::Db &db, int company, const QDate &today)
{
    const QVariant first = db.scalar(QStringLiteral("select min(lsn_aanvang) from ritstaten where lsn_bdr_id = :c"),
                                     {{QStringLiteral(":c"), company}});
    int from = today.year();
    const QDateTime start = first.toDateTime();
    if (start.isValid() && start.date().year() > 1900)
        from = std::min(from, start.date().year());
    QList<int> years;
    for (int y = from; y <= today.year(); ++y)
        years.append(y);
    return years;
}

std::optional<FoundRide> findRide(platform::Db &db, int company, int number, RideNumber kind)
{
    const QString where = kind == RideNumber::Internal ? QStringLiteral("pla_id = :n")
                          : kind == RideNumber::External ? QStringLiteral("pla_extern = :n")
                                                         : QStringLiteral("pla_eigenaar = '018' and pla_extern_ritnummer = :n");
    QSqlQuery q = db.exec(QStringLiteral("select pla_id, pla_lsn, lsn_aanvang from planning left join ritstaten"
                                         " on lsn_id = pla_lsn and lsn_bdr_id = pla_bdr_id where %1 and pla_bdr_id = :c"
                                         " order by pla_id").arg(where),
                          {{QStringLiteral(":n"), number},
                           {QStringLiteral(":c"), company}});
    if (!q.next())
        return std::nullopt;
    return FoundRide{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDateTime()};
}

QList<ChartBar> monthChart(platform::Db &db, int company, const QString &column, bool byVehicle, int key, int month, int year)
{
    bool known = false;
    for (const char *c : kChartColumns)
        known = known || column == QLatin1String(c);
    if (!known || month < 1 || month > 12)
        return {};
    const QDate first(year, month, 1);
    QSqlQuery q = db.exec(QStringLiteral("select lsn_aanvang, coalesce(%1, 0) from ritstaten where %2 = :k and lsn_bdr_id = :c"
                                         " and lsn_aanvang >= :from and lsn_aanvang < :to")
                              .arg(column, byVehicle ? QStringLiteral("lsn_wag_id") : QStringLiteral("lsn_chf_id")),
                          {{QStringLiteral(":k"), key}, {QStringLiteral(":c"), company},
                           {QStringLiteral(":from"), QDateTime(first, QTime(0, 0))},
                           {QStringLiteral(":to"), QDateTime(first.addMonths(1), QTime(0, 0))}});
    QMap<int, platform::Decimal> sums;
    while (q.next())
        sums[q.value(0).toDateTime().date().day()] += platform::Decimal::fromVariant(q.value(1));
    QList<ChartBar> bars;
    // The day's sum is cut to a whole number.
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        bars.append({it.key(), int(it.value().rounded(0, platform::Rounding::TowardZero).units() / platform::Decimal::kScale)});
    return bars;
}

QList<ChartBar> workedHoursChart(platform::Db &db, int company, int driver, int month, int year)
{
    if (month < 1 || month > 12)
        return {};
    const QDate first(year, month, 1);
    QSqlQuery q = db.exec(QStringLiteral("select lsn_aanvang, lsn_einde from ritstaten where lsn_chf_id = :k and lsn_bdr_id = :c"
                                         " and lsn_aanvang >= :from and lsn_aanvang < :to and lsn_einde is not null"),
                          {{QStringLiteral(":k"), driver}, {QStringLiteral(":c"), company},
                           {QStringLiteral(":from"), QDateTime(first, QTime(0, 0))},
                           {QStringLiteral(":to"), QDateTime(first.addMonths(1), QTime(0, 0))}});
    QMap<int, int> hours;
    while (q.next()) {
        const QDateTime start = q.value(0).toDateTime(), end = q.value(1).toDateTime();
        // Whole minutes between the two times, then whole hours, both cut towards zero.
        const qint64 minutes = (QDateTime(start.date(), QTime(start.time().hour(), start.time().minute())).secsTo(
                                   QDateTime(end.date(), QTime(end.time().hour(), end.time().minute())))) / 60;
        hours[start.date().day()] += int(minutes / 60);
    }
    QList<ChartBar> bars;
    for (auto it = hours.cbegin(); it != hours.cend(); ++it)
        bars.append({it.key(), it.value()});
    return bars;
}

SheetEnabling sheetEnabling(const ScreenSheet *sheet, bool periodOpen)
{
    SheetEnabling e;
    if (!sheet)
        return e;
    const int s = sheet->lsn_status;
    const QString &a = sheet->lsn_actie;
    e.sheetChosen = true;
    e.closeSheet = s == kServiceEnded;
    e.care = e.closeSheet && sheet->lsn_zorg == 0;
    e.costs = e.closeSheet && sheet->lsn_kosten_stempel == 0;
    e.valys = e.closeSheet && sheet->lsn_valys == 0;
    e.reopen = s == kSheetClosed && periodOpen;
    e.periodClosed = !periodOpen;
    e.cashPanel = s < kSheetClosed;
    e.newRide = s <= kServiceEnded;
    e.forceEnd = s == kServiceRunning;
    e.endOrBreak = e.forceEnd && a == QLatin1String("B");
    e.stopBreak = e.forceEnd && a == QLatin1String("P");
    e.release = a == QLatin1String("L") || a == QLatin1String("R") || a == QLatin1String("K") || a == QLatin1String("T");
    return e;
}

RideEnabling rideEnabling(int s, const ScreenRide *ride)
{
    RideEnabling e;
    if (!ride)
        return e;
    const RideCheck &k = ride->check;
    const QString &r = k.pla_status;
    const int m = k.pla_mut;
    const auto in = [&r](std::initializer_list<const char *> letters) {
        for (const char *l : letters)
            if (r == QLatin1String(l))
                return true;
        return false;
    };
    const bool open = s >= 0 && s <= kServiceEnded;   // running or ended
    e.rideChosen = true;
    e.change = open && m == 1;
    e.copy = r == QLatin1String("V") && open;
    // A ride closed for changes keeps its amount (the take-over refuses it).
    e.meterAmount = in({"D", "L", "V"}) && open && m == 1 && ride->pla_bedrag_1 > platform::Decimal();
    e.deleteRide = in({"M", "D", "L", "V"}) && m == 1;
    e.material = in({"D", "L", "V"}) && open;
    const bool movable = in({"M", "D", "L", "V"}) && s == kServiceEnded;
    e.moveRide = movable && ride->pla_van != 1;
    e.moveRoute = movable && ride->pla_van == 1;
    e.zones = m == 1 && k.pla_soortvervoer == QLatin1String("C");
    e.extraCosts = r == QLatin1String("V") && open && k.pla_rc == 1;
    e.reopenForChanges = m == 0 && in({"V", "M", "L", "D"});
    e.closeForChanges = m == 1 && in({"V", "M", "L"});
    e.passAmount = m == 1 && in({"V", "L"});
    e.vektis = e.reopenForChanges && k.pla_vektis > 0;
    e.distribution = ride->pla_distributie == 1 && m == 1;
    e.achmea = k.pla_eigenaar == QLatin1String("018") && k.pla_soortvervoer == QLatin1String("Z") && m == 1;
    return e;
}

} // namespace tripsheets

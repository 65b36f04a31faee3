#include "dayreports.h"

#include <platform/db.h>

namespace timeregistration {

namespace {

const QString kTravellerRange = QStringLiteral("((rei.rei_id between :BET1 and :BET2) or (rei.rei_betalende between :BET3 and :BET4))");

QString lowerRoute(const QString &between)
{
    return QStringLiteral("lower(trim(coalesce(p.pla_ophstraat, '') || ' ' || coalesce(p.pla_ophstad, '') || '%1'"
                          " || coalesce(p.pla_besstraat, '') || ' ' || coalesce(p.pla_beststad, '')))")
        .arg(between);
}

} // namespace

ListQuery dayReportSheetsQuery(const platform::Dialect &d)
{
    const QString m = d.elapsedMinutes(QStringLiteral("r.lsn_aanvang"), QStringLiteral("r.lsn_einde"));
    const QString pause = QStringLiteral("coalesce(r.lsn_pauze, 0)");
    const QString work = QStringLiteral("(%1 - %2)").arg(m, pause);
    const QString total = QStringLiteral("(coalesce(r.lsn_bedrag_contant, 0) + coalesce(r.lsn_bedrag_rc, 0))");
    const QString opd = QStringLiteral("coalesce((select sum(pla_bedrag_opd) from planning where pla_lsn = r.lsn_id and pla_status = 'V'), 0)");
    ListQuery q;
    q.sql = QStringLiteral(
                "select r.lsn_id as Ritstaat, coalesce(c.chf_zoeknaam, 'Onbekend') as Chauffeur, coalesce(w.wag_kavri, 0) as Wagen,"
                " r.lsn_aanvang as Start, r.lsn_einde as Einde, coalesce(r.lsn_kosten, 0) as Kosten, coalesce(c.chf_loonkost, 0) as LK,"
                " %1 as Werktijd, %2 as Pauze, %3 as Prestatie, coalesce(r.lsn_bedrag_contant, 0) as Contant,"
                " coalesce(r.lsn_bedrag_rc, 0) as Rekening, %4 as Totaal, %5 as OpdBedrag, %4 + %5 as TotaalOpd,"
                " coalesce(r.lsn_kilometerstand_einde, 0) - coalesce(r.lsn_kilometerstand_aanvang, 0) as KM,"
                " %6 as WHHNN, %7 as PauHHNN, %8 as PHHNN,"
                " case when %3 > 0 then (%4 + %5 + coalesce(r.lsn_kosten, 0)) / %3 * 60 else 0 end as GemPu,"
                " coalesce(c.chf_loonkost, 0) / 60.0 * %3 as Loonkost, %3 / 60.0 as PrestatieUren, %2 / 60.0 as PauzeUren,"
                " %1 / 60.0 as WerkUren, coalesce(c.chf_loonkost, 0) / 60.0 * %1 as LoonkostWerk"
                " from ritstaten r inner join chauffeurs c on c.chf_id = r.lsn_chf_id and c.chf_kavri >= :CHF1"
                " and c.chf_kavri <= :CHF2 and c.chf_actief = 1"
                " inner join wagens w on w.wag_id = r.lsn_wag_id and w.wag_kavri >= :WAG1 and w.wag_kavri <= :WAG2 and w.wag_actief = 1"
                " where r.lsn_bdr_id = :Bedrijf and r.lsn_status = :LS and %3 > 0 and r.lsn_aanvang >= :Start and r.lsn_einde < :Einde"
                " and r.lsn_id in (select p.pla_lsn from planning p inner join reizigers rei on rei.rei_id = p.pla_reiziger where %9)"
                " order by c.chf_zoeknaam, r.lsn_aanvang, r.lsn_id")
                .arg(m, pause, work, total, opd, clockExpression(m), clockExpression(pause), clockExpression(work),
                     kTravellerRange);
    return q;
}

ListQuery dayReportRidesQuery(const platform::Dialect &d)
{
    // Minutes from midnight of a moment, and the weekday (0 Sunday) counted from a known Sunday,
    // so both read the same on every engine.
    const auto timeOfDay = [&](const QString &m) { return d.minutesBetween(d.dateOf(m), m); };
    const QString weekday = QStringLiteral("((%1 / 1440) % 7)").arg(d.minutesBetween(QStringLiteral(":Zondag"), QStringLiteral("p.pla_datumtijd")));
    const auto norm = [&](const char *which) {
        static const char *const days[] = {"zo", "ma", "di", "wo", "do", "vr", "za"};
        QString c = QStringLiteral("case %1").arg(weekday);
        for (int i = 0; i < 7; ++i)
            c += QStringLiteral(" when %1 then %2").arg(i).arg(timeOfDay(QStringLiteral("roo.roo_%1_chauffeur_%2").arg(QLatin1String(which), QLatin1String(days[i]))));
        return c + QStringLiteral(" end");
    };
    const QString start = norm("start"), end = norm("einde");
    const QString diffStart = QStringLiteral("(%1 - %2)").arg(start, timeOfDay(QStringLiteral("p.pla_datumtijd")));
    const QString diffEnd = QStringLiteral("(%1 - %2)").arg(end, timeOfDay(QStringLiteral("p.pla_tijdstip_locatie")));
    const auto sign = [](const QString &v) {
        return QStringLiteral("case when %1 < 0 then '-' when %1 > 0 then '+' else '' end").arg(v);
    };
    const auto unsignedClock = [&](const QString &v) {
        return clockExpression(QStringLiteral("case when %1 < 0 then -(%1) else coalesce(%1, 0) end").arg(v));
    };
    const QString normColumns =
        QStringLiteral(", %1 as NTK, %2 as NTL, %3 as verschil_start, %4 as verschil_eind, %5 as AFWS, %6 as AFWE,"
                       " %7 as TekenStart, %8 as TekenEind, coalesce(%3, 0) + coalesce(%4, 0) as AFW, roo.roo_omschrijving as NaamRoute")
            .arg(QStringLiteral("case when roo.roo_id is null then null else %1 end").arg(clockExpression(start)),
                 QStringLiteral("case when roo.roo_id is null then null else %1 end").arg(clockExpression(end)), diffStart,
                 diffEnd, unsignedClock(diffStart), unsignedClock(diffEnd), sign(diffStart), sign(diffEnd));
    ListQuery q;
    q.sql = QStringLiteral("select p.pla_id as Rit, coalesce(p.pla_lopers, 0) as L, coalesce(p.pla_rollers, 0) as R,"
                           " case when p.pla_distributie = 1 then 'D' else 'R' end as Distributie, p.pla_filter as DF,"
                           " p.pla_naam_reiziger as Naam, p.pla_datumtijd as TK, p.pla_tijdstip_locatie as TL,"
                           " p.pla_tijdstip_bestemmen as TB, p.pla_tijdstip_vrijmelden as TV, p.pla_soortvervoer as Vorm,"
                           " p.pla_bedrag as Bedrag, p.pla_km_sqr as RitKM, p.pla_route as Route, rei.rei_kavri as Debiteur,"
                           " case when p.pla_rc = 1 then 'Ja' else '' end as RC, coalesce(p.pla_minuten, 0) as Minuten,"
                           " %1 as Traject%3"
                           " from planning p inner join reizigers rei on rei.rei_id = p.pla_reiziger"
                           // The base route is the part of the route key after its first @.
                           " left join roosters roo on p.pla_routesleutel like '%@' || cast(roo.roo_id as varchar(12))"
                           " and p.pla_routesleutel not like '%@%@%'"
                           " where p.pla_lsn = :Ritstaat and p.pla_status = 'V' and p.pla_soortvervoer <> 's' and %2"
                           " order by p.pla_datumtijd, p.pla_id")
                .arg(lowerRoute(QStringLiteral(" naar ")), kTravellerRange, normColumns);
    return q;
}

ListQuery dayReportRideTotalsQuery(const platform::Dialect &d)
{
    ListQuery q;
    q.sql = QStringLiteral("select coalesce(sum(R), 0) as Rolstoelen, coalesce(sum(L), 0) as Lopers, coalesce(sum(RitKM), 0) as TotaalKM,"
                           " coalesce(sum(AFW), 0) / 60.0 as Afwijking,"
                           " coalesce(sum(case when Distributie = 'R' then Minuten else 0 end), 0) / 60.0 as Onderdelen,"
                           " coalesce(sum(case when Distributie = 'D' and DF in ('a', 't') then Minuten else 0 end), 0) / 60.0 as Distributietijd,"
                           " coalesce(sum(case when Distributie = 'D' and DF = 'a' then Minuten else 0 end), 0) / 60.0 as Onbeladen,"
                           " coalesce(sum(case when Distributie = 'D' and DF = 't' then Minuten else 0 end), 0) / 60.0 as Wachttijd,"
                           " coalesce(sum(case when Distributie = 'R' or DF in ('a', 't') then Minuten else 0 end), 0) / 60.0 as Verloning"
                           " from (%1) ritten")
                .arg(dayReportRidesQuery(d).sql);
    return q;
}

ListQuery transportPerDayQuery(const platform::Dialect &d)
{
    using Part = platform::Dialect::Part;
    ListQuery q;
    q.sql = QStringLiteral("select p.pla_datumtijd as Datum, p.pla_naam_reiziger as Naam, rei.rei_bsn as BSN, %1 as Traject,"
                           " coalesce(p.pla_lopers, 0) as L, coalesce(p.pla_rollers, 0) as R, p.pla_tijdstip_bestemmen as TB,"
                           " p.pla_tijdstip_vrijmelden as TV, p.pla_route as Route, rei.rei_kavri as Debiteur,"
                           " %2 as Jaar, %3 as Maand, %4 as Dag"
                           " from planning p inner join reizigers rei on rei.rei_id = p.pla_reiziger"
                           " inner join ritstaten r on r.lsn_id = p.pla_lsn and r.lsn_status = :LS and r.lsn_bdr_id = :Bedrijf"
                           " inner join chauffeurs c on c.chf_id = r.lsn_chf_id and c.chf_kavri >= :CHF1 and c.chf_kavri <= :CHF2"
                           " inner join wagens w on w.wag_id = r.lsn_wag_id and w.wag_kavri >= :WAG1 and w.wag_kavri <= :WAG2"
                           " where p.pla_status = 'V' and coalesce(p.pla_distributie, 0) <> 1 and p.pla_soortvervoer <> 'S'"
                           " and p.pla_datumtijd >= :Start and p.pla_datumtijd < :Einde and %5"
                           " order by Jaar, Maand, Dag, p.pla_naam_reiziger, p.pla_datumtijd, p.pla_id")
                .arg(lowerRoute(QStringLiteral(" naar ")), d.datePart(Part::Year, QStringLiteral("p.pla_datumtijd")),
                     d.datePart(Part::Month, QStringLiteral("p.pla_datumtijd")),
                     d.datePart(Part::Day, QStringLiteral("p.pla_datumtijd")), kTravellerRange);
    return q;
}

QVariantMap dayReportParameters(const DayReportSelection &s, int company)
{
    return {{QStringLiteral("Bedrijf"), company},
            {QStringLiteral("CHF1"), s.chfFrom},
            {QStringLiteral("CHF2"), s.chfTo},
            {QStringLiteral("WAG1"), s.wagFrom},
            {QStringLiteral("WAG2"), s.wagTo},
            {QStringLiteral("LS"), s.openSheets ? 1 : 2},
            {QStringLiteral("Start"), QDateTime(s.from, QTime(0, 0))},
            {QStringLiteral("Einde"), QDateTime(s.to.addDays(1), QTime(0, 0))},
            {QStringLiteral("BET1"), s.travellerFrom},
            {QStringLiteral("BET2"), s.travellerTo},
            {QStringLiteral("BET3"), s.travellerFrom},
            {QStringLiteral("BET4"), s.travellerTo},
            {QStringLiteral("Zondag"), QDateTime(QDate(2000, 1, 2), QTime(0, 0))}};
}

} // namespace timeregistration

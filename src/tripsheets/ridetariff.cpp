#include "ridetariff.h"

#include <platform/db.h>

namespace tripsheets {

using platform::Decimal;

void updateTariff(TariffRide &r, const SheetTariff &t, bool timesEditor)
{
    const Decimal e = t.bta_extra, b = t.bta_bedrag, g = t.bta_km_grens, wt = t.bta_wachttarief;
    const Decimal zero, two = Decimal::fromInt(2);
    // A price per hour over whole minutes, rounded once.
    const auto perHour = [](Decimal hourly, int minutes) { return hourly.mulDiv(minutes, 60).value_or(Decimal()); };
    Decimal km = r.pla_km_sqr;
    const Decimal kept = r.pla_bedrag - r.pla_wachttijd_bedrag;
    Decimal amount = kept;
    r.pla_bedrag_4 = zero;
    bool split = false;
    switch (t.bta_soort) {
    case 0: amount = km - two > zero ? e + (km - two) * b : e; break;
    case 1: amount = b * (r.pla_lopers + r.pla_rollers) + e; break;
    case 3:
    case 12: amount = perHour(b, r.pla_minuten) + e; break;
    case 4: amount = b + e; break;
    case 5: amount = b * r.pla_lopers + e * r.pla_rollers; break;
    case 6: amount = r.inserting ? zero : kept; break;
    case 8: amount = km > g ? (km - g) * b + e : e; break;
    case 9: amount = km > zero ? km * b + e : e; break;
    case 10: amount = km > g ? km * b : e; break;
    case 11:
        if (km > zero) {
            if (km < g)
                km = r.pla_km_sqr = g;   // the minimum distance
            amount = km * b + e;
        }
        break;
    case 13: amount = perHour(b, r.pla_beladen_minuten) + e * r.pla_beladen_km; break;
    case 14: amount = perHour(b, r.pla_onbeladen_minuten) + e * r.pla_onbeladen_km; break;
    case 15:
        amount = b + e;
        r.pla_bedrag_opd = t.bta_bedrag_opdracht + t.bta_extra_opdracht;
        r.pla_bedrag_onder = t.bta_bedrag_onder + t.bta_extra_onder;
        break;
    case 16:
        amount = km > g ? (km - g) * b : e;
        split = true;
        break;
    case 17:
        if (!timesEditor)
            amount = km * b + e + perHour(wt, r.pla_minuten);
        break;
    case 18:
        if (!timesEditor) {
            amount = km > g ? e + g * b + (km - g) * wt : e + km * b;
            split = true;
        }
        break;
    case 19:
        if (timesEditor)
            amount = perHour(wt, r.pla_minuten) + b * r.pla_lopers + g * r.pla_rollers + e;
        break;
    default: break;   // 2, 7 and kinds without a formula keep the amount
    }
    if (t.bta_soort != 12)
        r.pla_belbus = 0;
    if (split)
        r.pla_bedrag_4 = km > t.bta_km_grens_opdracht ? t.bta_extra_opdracht + t.bta_km_grens_opdracht * t.bta_bedrag_opdracht
                                                      : km * t.bta_bedrag_opdracht + t.bta_extra_opdracht;
    r.pla_btw_perc = t.btw_perc;
    r.pla_wachttijd_bedrag = zero;
    if (!wt.isZero() && r.pla_wachttijd_minuten != 0)
        r.pla_wachttijd_bedrag = perHour(wt, r.pla_wachttijd_minuten);
    r.pla_bedrag = amount + r.pla_wachttijd_bedrag;
}

std::optional<SheetTariff> readSheetTariff(platform::Db &db, int company, int btaId)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select bta_soort, bta_omschrijving, bta_extra, bta_bedrag, bta_km_grens, bta_wachttarief, bta_bedrag_opdracht,"
        " bta_extra_opdracht, bta_km_grens_opdracht, bta_bedrag_onder, bta_extra_onder, coalesce(btw_perc, 0)"
        " from bedrijfstarieven left join btw on btw_id = bta_btw_id where bta_id = :id and bta_bdr_id = :c"),
        {{QStringLiteral(":id"), btaId}, {QStringLiteral(":c"), company}});
    if (!q.next())
        return std::nullopt;
    SheetTariff t;
    int c = 0;
    auto d = [&] { return Decimal::fromVariant(q.value(c++)); };
    t.bta_soort = q.value(c++).toInt();
    t.bta_omschrijving = q.value(c++).toString();
    for (Decimal *f : {&t.bta_extra, &t.bta_bedrag, &t.bta_km_grens, &t.bta_wachttarief, &t.bta_bedrag_opdracht,
                       &t.bta_extra_opdracht, &t.bta_km_grens_opdracht, &t.bta_bedrag_onder, &t.bta_extra_onder,
                       &t.btw_perc})
        *f = d();
    return t;
}

} // namespace tripsheets

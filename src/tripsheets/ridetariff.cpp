#include "ridetariff.h"

#include <platform/db.h>

#include <algorithm>

namespace tripsheets {

void updateTariff(TariffRide &r, const SheetTariff &t, bool timesEditor)
{
    const auto money = [](double v) { return platform::roundMoney(v); };
    const double e = t.bta_extra, b = t.bta_bedrag, g = t.bta_km_grens, wt = t.bta_wachttarief;
    double km = r.pla_km_sqr;
    const double kept = r.pla_bedrag - r.pla_wachttijd_bedrag;
    double amount = kept;
    r.pla_bedrag_4 = 0;
    bool split = false;
    switch (t.bta_soort) {
    case 0: amount = km - 2 > 0 ? e + (km - 2) * b : e; break;
    case 1: amount = (r.pla_lopers + r.pla_rollers) * b + e; break;
    case 3:
    case 12: amount = b / 60 * r.pla_minuten + e; break;
    case 4: amount = b + e; break;
    case 5: amount = r.pla_lopers * b + r.pla_rollers * e; break;
    case 6: amount = r.inserting ? 0 : kept; break;
    case 8: amount = km > g ? (km - g) * b + e : e; break;
    case 9: amount = km > 0 ? km * b + e : e; break;
    case 10: amount = km > g ? km * b : e; break;
    case 11:
        if (km > 0) {
            if (km < g)
                km = r.pla_km_sqr = money(g);
            amount = km * b + e;
        }
        break;
    case 13: amount = b / 60 * r.pla_beladen_minuten + e * r.pla_beladen_km; break;
    case 14: amount = b / 60 * r.pla_onbeladen_minuten + e * r.pla_onbeladen_km; break;
    case 15:
        amount = b + e;
        r.pla_bedrag_opd = money(t.bta_bedrag_opdracht + t.bta_extra_opdracht);
        r.pla_bedrag_onder = money(t.bta_bedrag_onder + t.bta_extra_onder);
        break;
    case 16:
        amount = km > g ? (km - g) * b : e;
        split = true;
        break;
    case 17:
        if (!timesEditor)
            amount = km * b + e + wt / 60 * r.pla_minuten;
        break;
    case 18:
        if (!timesEditor) {
            amount = km > g ? e + g * b + (km - g) * wt : e + km * b;
            split = true;
        }
        break;
    case 19:
        if (timesEditor)
            amount = wt / 60 * r.pla_minuten + r.pla_lopers * b + r.pla_rollers * g + e;
        break;
    default: break;   // 2, 7 and kinds without a formula keep the amount
    }
    if (t.bta_soort != 12)
        r.pla_belbus = 0;
    if (split)
        r.pla_bedrag_4 = money(km > t.bta_km_grens_opdracht
                                   ? t.bta_extra_opdracht + t.bta_km_grens_opdracht * t.bta_bedrag_opdracht
                                   : km * t.bta_bedrag_opdracht + t.bta_extra_opdracht);
    r.pla_btw_perc = money(t.btw_perc);
    r.pla_wachttijd_bedrag = 0;
    if (wt != 0 && r.pla_wachttijd_minuten != 0)
        r.pla_wachttijd_bedrag = money(wt / 60 * r.pla_wachttijd_minuten);
    r.pla_bedrag = money(money(amount) + r.pla_wachttijd_bedrag);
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
    auto d = [&] { return q.value(c++).toDouble(); };
    t.bta_soort = q.value(c++).toInt();
    t.bta_omschrijving = q.value(c++).toString();
    t.bta_extra = d();
    t.bta_bedrag = d();
    t.bta_km_grens = d();
    t.bta_wachttarief = d();
    t.bta_bedrag_opdracht = d();
    t.bta_extra_opdracht = d();
    t.bta_km_grens_opdracht = d();
    t.bta_bedrag_onder = d();
    t.bta_extra_onder = d();
    t.btw_perc = d();
    return t;
}

} // namespace tripsheets

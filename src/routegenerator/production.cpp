// The production and cost figures of a batch.
#include "production.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <map>

namespace routegenerator {

namespace {

// Per hour of `minutes`, at four decimals.
Decimal perHour(Decimal tariff, int minutes)
{
    return tariff.mulDiv(minutes, 60).value_or(Decimal());
}

Decimal hours(int minutes)
{
    return Decimal::fromInt(minutes).divided(Decimal::fromInt(60)).value_or(Decimal());
}

Decimal average(Decimal sum, int count)
{
    return count > 0 ? sum.divided(Decimal::fromInt(count)).value_or(Decimal()) : Decimal();
}

// The amounts are each brought to cents, so the total is the sum of what is printed.
void total(CostAmounts &a)
{
    for (Decimal *d : {&a.onbeladenKm, &a.beladenKm, &a.onbeladenTijd, &a.beladenTijd, &a.toeslagLopers, &a.toeslagRollers,
                       &a.toeslagWachturen, &a.toeslagWagen})
        *d = d->rounded(2);
    a.totaal = a.onbeladenKm + a.beladenKm + a.onbeladenTijd + a.beladenTijd + a.toeslagLopers + a.toeslagRollers
               + a.toeslagWachturen + a.toeslagWagen;
}

// Sums of the six distance and time columns, to average.
struct ColumnSums {
    Decimal afstandDirect, afstandTotaal, afstandVerschil;
    int reistijdDirect = 0, reistijdTotaal = 0, reistijdVerschil = 0;
    int count = 0;

    void add(const ProductionElement &e)
    {
        afstandDirect += e.afstand_direct;
        afstandTotaal += e.afstand_totaal;
        afstandVerschil += e.afstand_verschil;
        reistijdDirect += e.reistijd_direct;
        reistijdTotaal += e.reistijd_totaal;
        reistijdVerschil += e.reistijd_verschil;
        ++count;
    }
    template <typename T>
    void averagesInto(T &out) const
    {
        out.gemAfstandDirect = average(afstandDirect, count);
        out.gemAfstandTotaal = average(afstandTotaal, count);
        out.gemAfstandVerschil = average(afstandVerschil, count);
        out.gemReistijdDirect = average(Decimal::fromInt(reistijdDirect), count);
        out.gemReistijdTotaal = average(Decimal::fromInt(reistijdTotaal), count);
        out.gemReistijdVerschil = average(Decimal::fromInt(reistijdVerschil), count);
    }
};

} // namespace

std::vector<ProductionElement> readProductionElements(platform::Db &db, int company, int batch, int route)
{
    QVariantMap binds{{QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}};
    QString sql = QStringLiteral(
        "select iel_id, iel_routenummer, iel_pla_instap, iel_loper, iel_roller, iel_begeleiders, iel_volwassenen,"
        " iel_instap_minuten, iel_uitstap_minuten, iel_afstand_direct, iel_afstand_totaal, iel_afstand_verschil,"
        " iel_reistijd_direct, iel_reistijd_totaal, iel_reistijd_verschil, iel_aanrij_km, iel_afrij_km, iel_route_km,"
        " iel_aanrij_minuten, iel_afrij_minuten, iel_route_minuten from routeelementenimport"
        " where iel_bedrijf = :c and iel_gebruiker = :b");
    if (route >= 0) {
        sql += QStringLiteral(" and iel_routenummer = :r");
        binds.insert(QStringLiteral(":r"), route);
    }
    sql += QStringLiteral(" order by iel_routenummer, iel_wagen, iel_pla_instap, iel_pla_uitstap, iel_id");
    QSqlQuery q = db.exec(sql, binds);
    std::vector<ProductionElement> out;
    while (q.next()) {
        const auto i = [&](int c) { return q.value(c).toInt(); };
        const auto d = [&](int c) { return Decimal::fromVariant(q.value(c)); };
        ProductionElement e;
        e.iel_id = i(0);
        e.routenummer = i(1);
        e.pla_instap = i(2);
        e.loper = i(3);
        e.roller = i(4);
        e.begeleiders = i(5);
        e.volwassenen = i(6);
        e.instap_minuten = i(7);
        e.uitstap_minuten = i(8);
        e.afstand_direct = d(9);
        e.afstand_totaal = d(10);
        e.afstand_verschil = d(11);
        e.reistijd_direct = i(12);
        e.reistijd_totaal = i(13);
        e.reistijd_verschil = i(14);
        e.aanrij_km = d(15);
        e.afrij_km = d(16);
        e.route_km = d(17);
        e.aanrij_minuten = i(18);
        e.afrij_minuten = i(19);
        e.route_minuten = i(20);
        out.push_back(e);
    }
    return out;
}

Production computeProduction(const std::vector<ProductionElement> &elements, const ProductionTariffs &t)
{
    Production p;
    ProductionSummary &s = p.summary;

    std::map<int, std::vector<const ProductionElement *>> byRoute;
    ColumnSums all;
    for (const ProductionElement &e : elements) {
        byRoute[e.routenummer].push_back(&e);
        all.add(e);
        s.personen += e.persons();
        s.rolstoelen += qMax(0, e.roller);
        s.lopers += qMax(0, e.loper);
        s.volwassenen += qMax(0, e.volwassenen);
        s.begeleiders += qMax(0, e.begeleiders);
        if (e.volwassenen <= 0)
            s.kinderen += e.loper + e.roller;
        (e.routenummer > 0 ? s.ingepland : s.nietGepland) += e.persons();
        s.aantalRoutes = qMax(s.aantalRoutes, e.routenummer);
    }
    all.averagesInto(s);

    int wachtminuten = 0, aanrijMinuten = 0, afrijMinuten = 0, routeMinuten = 0, lopers = 0, rolstoelen = 0;
    Decimal costShares;
    int costShareCount = 0;
    for (const auto &[number, members] : byRoute) {
        RouteFigures r;
        r.routenummer = number;
        ColumnSums sums;
        for (const ProductionElement *e : members) {
            sums.add(*e);
            r.rolstoelen += qMax(0, e->roller);
            r.lopers += qMax(0, e->loper);
            r.wachtminuten += e->waitingMinutes();
            r.personen += e->persons();
            r.kmd += e->afstand_direct;
        }
        sums.averagesInto(r);
        // The route columns are the same on every element of a route; the last one's are shown.
        const ProductionElement &last = *members.back();
        r.aanrij_km = last.aanrij_km;
        r.afrij_km = last.afrij_km;
        r.route_km = last.route_km;
        r.aanrij_minuten = last.aanrij_minuten;
        r.afrij_minuten = last.afrij_minuten;
        r.route_minuten = last.route_minuten;
        r.rolstoelbus = r.rolstoelen > 0;

        if (number > 0) {
            CostAmounts &a = r.bedragen;
            a.onbeladenKm = (r.aanrij_km + r.afrij_km) * t.OnbeladenKM;
            a.beladenKm = r.route_km * t.BeladenKM;
            a.onbeladenTijd = perHour(t.OnbeladenTijd, r.aanrij_minuten + r.afrij_minuten);
            a.beladenTijd = perHour(t.BeladenTijd, r.route_minuten);
            a.toeslagLopers = t.pLopers * r.lopers;
            a.toeslagRollers = t.pRollers * r.rolstoelen;
            a.toeslagWachturen = perHour(t.pWachturen, r.wachtminuten);
            a.toeslagWagen = r.rolstoelbus ? t.pRolstoelbus : t.pBus;
            total(a);

            (r.rolstoelbus ? s.rolstoelbussen : s.bussen) += 1;
            s.kmAanrijden += r.aanrij_km;
            s.kmAfrijden += r.afrij_km;
            s.kmBeladen += r.route_km;
            aanrijMinuten += r.aanrij_minuten;
            afrijMinuten += r.afrij_minuten;
            routeMinuten += r.route_minuten;
            wachtminuten += r.wachtminuten;
            lopers += r.lopers;
            rolstoelen += r.rolstoelen;
        }

        for (const ProductionElement *e : members) {
            ElementShare share;
            share.percentage = (e->afstand_direct * 100).divided(r.kmd);
            if (number > 0)
                share.kosten = r.bedragen.totaal.multiplied(e->afstand_direct).divided(r.kmd);
            if (share.percentage)
                r.somAandelen += *share.percentage;
            if (share.kosten) {
                costShares += *share.kosten;
                ++costShareCount;
            }
            p.shares.insert(e->iel_id, share);
        }
        p.routes.append(r);
    }

    s.kmTotaal = s.kmAanrijden + s.kmAfrijden + s.kmBeladen;
    s.tijdAanrijden = hours(aanrijMinuten);
    s.tijdAfrijden = hours(afrijMinuten);
    s.tijdBeladen = hours(routeMinuten);
    s.tijdTotaal = hours(aanrijMinuten + afrijMinuten + routeMinuten);
    s.wachturen = hours(wachtminuten);
    if (costShareCount > 0)
        s.gemKostPerReiziger = average(costShares, costShareCount);

    CostAmounts &a = s.bedragen;
    a.beladenKm = s.kmBeladen * t.BeladenKM;
    a.onbeladenKm = (s.kmAanrijden + s.kmAfrijden) * t.OnbeladenKM;
    a.beladenTijd = perHour(t.BeladenTijd, routeMinuten);
    a.onbeladenTijd = perHour(t.OnbeladenTijd, aanrijMinuten + afrijMinuten);
    a.toeslagLopers = t.pLopers * lopers;
    a.toeslagRollers = t.pRollers * rolstoelen;
    a.toeslagWachturen = perHour(t.pWachturen, wachtminuten);
    a.toeslagWagen = t.pRolstoelbus * s.rolstoelbussen + t.pBus * s.bussen;
    total(a);
    return p;
}

void writeRouteCosts(platform::Db &db, int company, int batch, const Production &production)
{
    platform::Transaction tx(db);
    for (const RouteFigures &r : production.routes)
        if (r.routenummer > 0)
            db.exec(QStringLiteral("update routeelementenimport set iel_kosten = :k where iel_bedrijf = :c and iel_gebruiker = :b"
                                   " and iel_routenummer = :r"),
                    {{QStringLiteral(":k"), r.bedragen.totaal.rounded(2).toVariant()},
                     {QStringLiteral(":c"), company},
                     {QStringLiteral(":b"), batch},
                     {QStringLiteral(":r"), r.routenummer}});
    tx.commit();
}

} // namespace routegenerator

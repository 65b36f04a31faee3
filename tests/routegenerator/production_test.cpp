// The production and cost figures of a batch, the costs stored on its routes, and the printed
// production and vehicle reports run on both engines.
#include <routegenerator/printouts.h>
#include <routegenerator/production.h>
#include <routegenerator/services.h>

#include <platform/report/run.h>

#include <programfixture.h>

#include <gtest/gtest.h>

using namespace routegenerator;
using platform::Decimal;

namespace productiontest {

Decimal d(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

ProductionTariffs tariffs()
{
    return {.BeladenKM = d("1.00"), .OnbeladenKM = d("0.50"), .BeladenTijd = d("30.00"), .OnbeladenTijd = d("20.00"),
            .pLopers = d("2.00"), .pRollers = d("5.00"), .pBus = d("10.00"), .pRolstoelbus = d("25.00"), .pWachturen = d("20.00")};
}

ProductionElement element(int id, int route, int loper, int roller, int volwassenen, int begeleiders, int waiting, const char *direct)
{
    ProductionElement e;
    e.iel_id = id;
    e.routenummer = route;
    e.pla_instap = route > 0 ? id : 0;
    e.loper = loper;
    e.roller = roller;
    e.volwassenen = volwassenen;
    e.begeleiders = begeleiders;
    e.instap_minuten = waiting;
    e.afstand_direct = d(direct);
    return e;
}

void legs(ProductionElement &e, const char *aanrij, int aanrijMin, const char *afrij, int afrijMin, const char *route, int routeMin)
{
    e.aanrij_km = d(aanrij);
    e.aanrij_minuten = aanrijMin;
    e.afrij_km = d(afrij);
    e.afrij_minuten = afrijMin;
    e.route_km = d(route);
    e.route_minuten = routeMin;
}

// Route 1: walkers only, 90 waiting minutes; route 2: one wheelchair user without a direct
// distance; and a walker the distribution left without a route.
std::vector<ProductionElement> batch()
{
    std::vector<ProductionElement> v{element(1, 1, 1, 0, 1, 0, 60, "3.000"), element(2, 1, 2, 0, 0, 1, 30, "1.000"),
                                     element(3, 2, 0, 1, 0, 0, 0, "0"), element(4, 0, 1, 0, 0, 0, 15, "2.000")};
    for (int i : {0, 1})
        legs(v[size_t(i)], "4.000", 10, "6.000", 14, "12.500", 45);
    legs(v[2], "1", 3, "1", 3, "2", 7);
    return v;
}

TEST(ProductionFigures, EachRouteIsCostedFromItsLegsPassengersAndVehicle)
{
    const Production p = computeProduction(batch(), tariffs());
    ASSERT_EQ(p.routes.size(), 3); // the unplanned group is listed too
    const RouteFigures &walkers = p.routes[1];
    EXPECT_EQ(walkers.routenummer, 1);
    EXPECT_FALSE(walkers.rolstoelbus);
    const CostAmounts &a = walkers.bedragen;
    EXPECT_EQ(a.onbeladenKm, d("5.00"));
    EXPECT_EQ(a.beladenKm, d("12.50"));
    EXPECT_EQ(a.onbeladenTijd, d("8.00"));
    EXPECT_EQ(a.beladenTijd, d("22.50"));
    EXPECT_EQ(a.toeslagLopers, d("6.00"));
    EXPECT_EQ(a.toeslagRollers, d("0"));
    EXPECT_EQ(a.toeslagWachturen, d("30.00")); // 90 minutes at 20.00 an hour
    EXPECT_EQ(a.toeslagWagen, d("10.00"));     // walkers only: a bus
    EXPECT_EQ(a.totaal, d("94.00"));
    EXPECT_EQ(walkers.somAandelen, d("100"));

    const RouteFigures &wheelchair = p.routes[2];
    EXPECT_TRUE(wheelchair.rolstoelbus);
    EXPECT_EQ(wheelchair.bedragen.toeslagWagen, d("25.00"));
    EXPECT_EQ(wheelchair.bedragen.totaal, d("38.50"));

    // Each traveller's share of the route's direct distance and of its cost.
    EXPECT_EQ(p.shares.value(1).percentage, d("75"));
    EXPECT_EQ(p.shares.value(1).kosten, d("70.50"));
    EXPECT_EQ(p.shares.value(2).kosten, d("23.50"));
    EXPECT_FALSE(p.shares.value(3).percentage); // no direct distance in the route: no share
    EXPECT_FALSE(p.shares.value(4).kosten);     // not planned: no cost

    // The unplanned walker is no route: no bus, no cost, no waiting hours.
    EXPECT_EQ(p.routes[0].bedragen.totaal, d("0"));
    const ProductionSummary &s = p.summary;
    EXPECT_EQ(s.bussen, 1);
    EXPECT_EQ(s.rolstoelbussen, 1);
    EXPECT_EQ(s.ingepland, 5);
    EXPECT_EQ(s.nietGepland, 1);
    EXPECT_EQ(s.kinderen, 4);
    EXPECT_EQ(s.volwassenen, 1);
    EXPECT_EQ(s.aantalRoutes, 2);
    EXPECT_EQ(s.kmTotaal, d("26.5"));
    EXPECT_EQ(s.tijdTotaal, d("1.3667"));
    EXPECT_EQ(s.wachturen, d("1.5"));
    EXPECT_EQ(s.bedragen.toeslagWagen, d("35.00"));
    EXPECT_EQ(s.bedragen.totaal, walkers.bedragen.totaal + wheelchair.bedragen.totaal);
    EXPECT_EQ(s.gemKostPerReiziger, d("47.00"));
}

TEST(ProductionFigures, WithoutTariffsEveryAmountIsZeroButTheCountsStay)
{
    const Production p = computeProduction(batch(), {});
    for (const RouteFigures &r : p.routes)
        EXPECT_EQ(r.bedragen.totaal, d("0")) << r.routenummer;
    EXPECT_EQ(p.summary.bedragen.totaal, d("0"));
    EXPECT_EQ(p.summary.bussen + p.summary.rolstoelbussen, 2);
    EXPECT_EQ(p.summary.kmBeladen, d("14.5"));
}

class ProductionReport : public testsupport::ProgramTest {
protected:
    int company() const { return program.company(); }

    void addElement(int company, int route, int instap, const QString &name, int loper, int roller, const char *direct)
    {
        db().insert(QStringLiteral("insert into routeelementenimport (iel_bedrijf, iel_gebruiker, iel_routenummer, iel_wagen,"
                                   " iel_pla_instap, iel_pla_uitstap, iel_naam_reiziger, iel_ophstraat, iel_ophnummer, iel_ophstad,"
                                   " iel_loper, iel_roller, iel_afstand_direct, iel_aanrij_km, iel_afrij_km, iel_route_km,"
                                   " iel_route_minuten, iel_instap_minuten)"
                                   " values (:c, 5, :r, 10000, :i, :u, :n, 'Dorpsstraat', '1', 'Zeist', :l, :ro, :d, 4, 6, 12.5, 45, 45)"
                                   " returning iel_id"),
                    {{":c", company}, {":r", route}, {":i", instap}, {":u", instap + 2}, {":n", name}, {":l", loper},
                     {":ro", roller}, {":d", QString::fromLatin1(direct)}});
    }

    QStringList texts(platform::report::Layout layout)
    {
        platform::report::ReportRun run(std::move(layout), db());
        QStringList out;
        for (int i = 0; i < run.pageCount(); ++i)
            for (const platform::report::PageItem &item : run.page(i).items)
                out << item.text;
        return out;
    }
};

TEST_P(ProductionReport, TheCostOfEachRouteIsStoredOnItsElementsAndPrinted)
{
    const int other = program.addCompany(QStringLiteral("Ander"));
    addElement(company(), 1, 1, QStringLiteral("Anna"), 1, 0, "3");
    addElement(company(), 1, 2, QStringLiteral("Bert"), 1, 0, "1");
    addElement(company(), 0, 0, QStringLiteral("Carla"), 1, 0, "2");
    addElement(other, 1, 1, QStringLiteral("Elders"), 1, 0, "3");

    const Production p = computeProduction(readProductionElements(db(), company(), 5), tariffs());
    ASSERT_EQ(p.routes.size(), 2);
    // 10 km and 45 minutes loaded, 10 km empty, 90 waiting minutes, two walkers in a bus.
    EXPECT_EQ(p.routes[1].bedragen.totaal, d("5.00") + d("12.50") + d("22.50") + d("4.00") + d("30.00") + d("10.00"));
    writeRouteCosts(db(), company(), 5, p);
    writeRouteCosts(db(), company(), 5, p);
    EXPECT_EQ(Decimal::fromVariant(db().scalar("select iel_kosten from routeelementenimport where iel_naam_reiziger = 'Bert'")),
              d("84.00"));
    EXPECT_EQ(Decimal::fromVariant(db().scalar("select iel_kosten from routeelementenimport where iel_naam_reiziger = 'Carla'")),
              d("0"));
    EXPECT_EQ(Decimal::fromVariant(db().scalar("select iel_kosten from routeelementenimport where iel_naam_reiziger = 'Elders'")),
              d("0")); // the same batch of another company stays as it was

    const QStringList printed = texts(productionLayout({.company = company(), .batch = 5, .title = QStringLiteral("Scholen"), .production = p}));
    EXPECT_TRUE(printed.contains("Scholen"));
    EXPECT_TRUE(printed.contains("Dorpsstraat 1 ")) << qPrintable(printed.join(u'|'));
    EXPECT_TRUE(printed.contains("75,00%"));
    EXPECT_TRUE(printed.contains("€ 63,00"));
    EXPECT_TRUE(printed.contains("€ 84,00")); // the route total
    EXPECT_TRUE(printed.contains("€ 42,00")); // the average cost of a planned traveller
    EXPECT_TRUE(printed.contains("Totaal bedrag routes:"));
    EXPECT_FALSE(printed.contains("Elders"));
    EXPECT_EQ(printed.count("Route:"), 2); // the unplanned group and route 1

    const Production one = computeProduction(readProductionElements(db(), company(), 5, 1), tariffs());
    const QStringList route = texts(productionLayout({.company = company(), .batch = 5, .route = 1, .title = "R", .production = one}));
    EXPECT_TRUE(route.contains("Anna"));
    EXPECT_FALSE(route.contains("Carla"));
}

TEST_P(ProductionReport, TheVehicleReportListsTheBatchsLocatedVehicles)
{
    createVirtualVehicles(db(), company(), 5,
                          {.count = 2, .address = {"Weg van 't Veer", "1", "", "5211 AA", "'s-Hertogenbosch"}, .position = {51.7, 5.3}});
    createVirtualVehicles(db(), company(), 6, {.count = 1, .position = {}});
    const QStringList printed = texts(vehiclesLayout(company(), 5, QStringLiteral("Wagens batch 5")));
    EXPECT_TRUE(printed.contains("Wagens batch 5"));
    EXPECT_EQ(printed.count("weg van t veer 1 5211 aa s-hertogenbosch"), 2);
    EXPECT_TRUE(printed.contains("VIRT-002"));
    EXPECT_TRUE(printed.contains("51,70000"));
    EXPECT_TRUE(texts(vehiclesLayout(company(), 6, QStringLiteral("Leeg"))).filter("VIRT").isEmpty()); // without a position
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductionReport, testsupport::engines(), testsupport::engineName);

} // namespace productiontest


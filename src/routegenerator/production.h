#pragma once

// The production and cost figures of a batch: per route its legs, passengers and the cost of
// driving it at the generator's tariffs, per element its share of the route, and the batch's
// totals. The route cost can be stored on the route's elements (`iel_kosten`).

#include <platform/db.h>
#include <platform/money.h>

#include <QHash>
#include <QList>

#include <optional>
#include <vector>

namespace routegenerator {

using platform::Decimal;

// The tariffs of the generator's "Tarieven" tab: per km, per hour, per person, per route.
struct ProductionTariffs {
    Decimal BeladenKM, OnbeladenKM;       // per km
    Decimal BeladenTijd, OnbeladenTijd;   // per hour
    Decimal pLopers, pRollers;            // per walker, per wheelchair user
    Decimal pBus, pRolstoelbus;           // per route
    Decimal pWachturen;                   // per waiting hour
};

// What the figures need of one element; the route columns hold the whole route's legs.
struct ProductionElement {
    int iel_id = 0;
    int routenummer = 0;
    int pla_instap = 0;
    int loper = 0, roller = 0, begeleiders = 0, volwassenen = 0;
    int instap_minuten = 0, uitstap_minuten = 0;
    Decimal afstand_direct, afstand_totaal, afstand_verschil;
    int reistijd_direct = 0, reistijd_totaal = 0, reistijd_verschil = 0;
    Decimal aanrij_km, afrij_km, route_km;
    int aanrij_minuten = 0, afrij_minuten = 0, route_minuten = 0;

    int persons() const { return loper + roller + begeleiders; }
    int waitingMinutes() const { return instap_minuten + uitstap_minuten; }
};

// The amounts of driving one route, each rounded to cents; `totaal` is their sum.
struct CostAmounts {
    Decimal onbeladenKm, beladenKm, onbeladenTijd, beladenTijd;
    Decimal toeslagLopers, toeslagRollers, toeslagWachturen, toeslagWagen;
    Decimal totaal;
};

struct RouteFigures {
    int routenummer = 0;
    int rolstoelen = 0, lopers = 0;     // wheelchair users and walkers of the route
    int wachtminuten = 0;               // boarding and alighting minutes of its elements
    int personen = 0;
    bool rolstoelbus = false;           // one wheelchair user makes it a wheelchair bus
    Decimal aanrij_km, afrij_km, route_km;
    int aanrij_minuten = 0, afrij_minuten = 0, route_minuten = 0;
    Decimal kmd;                        // the direct distances of its elements together
    // Averages over the route's elements.
    Decimal gemAfstandDirect, gemReistijdDirect, gemAfstandTotaal, gemReistijdTotaal, gemAfstandVerschil,
        gemReistijdVerschil;
    Decimal somAandelen;                // the elements' shares of the route, in percent
    CostAmounts bedragen;
};

// An element's share of its route: its direct distance against the route's; none when the
// route has no direct distance.
struct ElementShare {
    std::optional<Decimal> percentage;
    std::optional<Decimal> kosten;
};

struct ProductionSummary {
    Decimal gemAfstandDirect, gemReistijdDirect, gemAfstandTotaal, gemReistijdTotaal, gemAfstandVerschil, gemReistijdVerschil;
    int personen = 0;
    int rolstoelen = 0, lopers = 0, volwassenen = 0, kinderen = 0, begeleiders = 0;
    int ingepland = 0, nietGepland = 0;  // persons with and without a route
    int aantalRoutes = 0;                // the highest route number
    Decimal kmAanrijden, kmAfrijden, kmBeladen, kmTotaal;
    Decimal tijdAanrijden, tijdAfrijden, tijdBeladen, tijdTotaal;  // hours
    Decimal wachturen;                                            // hours
    int rolstoelbussen = 0, bussen = 0;
    CostAmounts bedragen;
    std::optional<Decimal> gemKostPerReiziger;
};

struct Production {
    QList<RouteFigures> routes;             // by route number; elements without a route have none
    QHash<int, ElementShare> shares;        // by iel_id
    ProductionSummary summary;
};

// The batch's elements in report order (route, vehicle, boarding and alighting position).
std::vector<ProductionElement> readProductionElements(platform::Db &db, int company, int batch, int route = -1);

// The figures of the elements at the tariffs. Elements without a route (number 0) count as
// passengers not planned: they are no route, so no bus, no legs and no cost.
Production computeProduction(const std::vector<ProductionElement> &elements, const ProductionTariffs &tariffs);

// Stores each route's total on its elements of the company's batch. One transaction.
void writeRouteCosts(platform::Db &db, int company, int batch, const Production &production);

} // namespace routegenerator

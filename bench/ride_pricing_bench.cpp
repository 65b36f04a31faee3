// The price of a ride: the pure rules alone, and with the look-ups of tariff, period,
// band and position on the embedded database, as every place that prices a ride does.
#include "benchsize.h"

#include <intake/pricing.h>
#include <intake/ridestore.h>
#include <intake/services.h>
#include <intake/tariffstore.h>
#include <invoicing/services.h>

#include <platform/db.h>
#include <platform/schema.h>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

intake::RideRow rideOf(int i, int tariff)
{
    intake::RideRow r;
    r.pla_id = i;
    r.pla_bdr_id = 1;
    r.pla_tarief_bedrijf = tariff;
    r.pla_km_sqr = 1 + (i % 80) * 0.37;
    r.pla_minuten = 5 + i % 60;
    r.pla_lopers = 1 + i % 3;
    r.pla_rollers = i % 2;
    r.pla_beladen_minuten = 10 + i % 40;
    r.pla_beladen_km = 3 + (i % 20) * 0.5;
    r.pla_tussenstops = i % 3;
    r.pla_wachttijd_minuten = i % 4 == 0 ? 15 : 0;
    r.pla_datum = QDateTime(QDate(2026, 1 + i % 12, 1 + i % 28), QTime(0, 0));
    r.pla_tijdstip = QDateTime(QDate(1899, 12, 30), QTime(i % 24, i % 60));
    r.pla_ophpostcode = QStringLiteral("8011 AB");
    r.pla_ophnummer = QString::number(i % 50);
    r.pla_bestpostcode = QStringLiteral("8261 CD");
    r.pla_bestnummer = QStringLiteral("3");
    r.pla_bedrag = 20;
    return r;
}

void BM_PriceRideEngine(benchmark::State &state)
{
    std::vector<intake::RideRow> rides;
    std::vector<intake::PricingInputs> inputs;
    for (int i = 0; i < 1024; ++i) {
        rides.push_back(rideOf(i, 1));
        intake::PricingInputs in;
        intake::TariffRow t;
        t.bta_id = 1;
        t.bta_soort = i % 29;
        t.bta_bedrag = 2.1;
        t.bta_extra = 5;
        t.bta_km_grens = 12;
        t.bta_wachttarief = 30;
        t.btw_perc = 9;
        in.tariff = t;
        if (i % 3 == 0)
            in.period = intake::TariffPeriod{2.3, 5.5, 10, 32, 0, 0, 0, 0, 0};
        in.bandAmount = 15.0;
        in.positionAmount = 42.5;
        in.approach = {4.2, 7};
        in.returnLeg = {3.1, 6};
        inputs.push_back(in);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(intake::priceRide(rides[i & 1023], inputs[i & 1023]));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PriceRideEngine);

struct PricingDb {
    QTemporaryDir dir;
    platform::Db db;
    std::vector<int> tariffs;

    static platform::DbSettings settings(const QTemporaryDir &dir)
    {
        platform::DbSettings s;
        s.file = dir.filePath(QStringLiteral("pricing.sqlite"));
        return s;
    }

    PricingDb() : db(platform::Db::open(settings(dir)))
    {
        platform::applySchema(db, {invoicing::schema(), intake::schema()});
        db.exec(QStringLiteral("insert into btw (btw_id, btw_omschrijving, btw_perc) values ('L', 'Laag', 9)"));
        platform::Transaction tx(db);
        for (int c = 1; c <= 5; ++c) {
            for (int kind : {0, 8, 9, 17, 18, 20, 22}) {
                const int id = int(db.insert(QStringLiteral(
                    "insert into bedrijfstarieven (bta_bdr_id, bta_omschrijving, bta_soort, bta_bedrag, bta_extra,"
                    " bta_km_grens, bta_wachttarief, bta_btw_id) values (:c, 'Tarief', :k, 2.1, 5, 12, 30, 'L')"
                    " returning bta_id"),
                    {{QStringLiteral(":c"), c}, {QStringLiteral(":k"), kind}}));
                for (int m = 1; m <= 12; m += 3)
                    db.exec(QStringLiteral("insert into bedrijfstarievenperiodes (btp_bta_id, btp_startdatum,"
                                           " btp_einddatum, btp_bedrag, btp_extra) values (:t, :f, :e, 2.3, 5.5)"),
                            {{QStringLiteral(":t"), id}, {QStringLiteral(":f"), QDateTime(QDate(2026, m, 1), QTime())},
                             {QStringLiteral(":e"), QDateTime(QDate(2026, m, 20), QTime())}});
                for (int b = 0; b < 10; ++b)
                    db.exec(QStringLiteral("insert into staffels (sta_bta_id, sta_vanaf, sta_tm, sta_bedrag)"
                                           " values (:t, :f, :e, :a)"),
                            {{QStringLiteral(":t"), id}, {QStringLiteral(":f"), b * 10 + 0.01},
                             {QStringLiteral(":e"), b * 10 + 10}, {QStringLiteral(":a"), 10 + b * 7}});
                for (int n = 0; n < 50; ++n)
                    intake::saveLocationTariff(db, id, QStringLiteral("8011 AB"), QString::number(n),
                                               QStringLiteral("8261 CD"), QStringLiteral("3"), 30 + n);
                if (c == 1)
                    tariffs.push_back(id);
            }
        }
        tx.commit();
    }
};

void BM_PriceRideWithLookups(benchmark::State &state)
{
    PricingDb p;
    std::vector<intake::RideRow> rides;
    for (int i = 0; i < 1024; ++i)
        rides.push_back(rideOf(i, p.tariffs[i % p.tariffs.size()]));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(intake::priceRideWithLookups(p.db, rides[i & 1023]));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PriceRideWithLookups)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The same with one store kept over the run, as a run over many rides does.
void BM_PriceRidesWithOneStore(benchmark::State &state)
{
    PricingDb p;
    std::vector<intake::RideRow> rides;
    for (int i = 0; i < 1024; ++i)
        rides.push_back(rideOf(i, p.tariffs[i % p.tariffs.size()]));
    intake::TariffStore store(p.db);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(intake::priceRideWithLookups(store, rides[i & 1023]));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PriceRidesWithOneStore)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// A stored ride read, priced and written back, in its transaction.
void BM_RepriceStoredRide(benchmark::State &state)
{
    PricingDb p;
    std::vector<int> ids;
    {
        platform::Transaction tx(p.db);
        for (int i = 0; i < 256; ++i) {
            const intake::RideRow r = rideOf(i, p.tariffs[i % p.tariffs.size()]);
            ids.push_back(intake::insertRide(p.db, {{QStringLiteral("pla_bdr_id"), 1},
                                                    {QStringLiteral("pla_tarief_bedrijf"), r.pla_tarief_bedrijf},
                                                    {QStringLiteral("pla_km_sqr"), r.pla_km_sqr},
                                                    {QStringLiteral("pla_datum"), r.pla_datum},
                                                    {QStringLiteral("pla_tijdstip"), r.pla_tijdstip}}));
        }
        tx.commit();
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const int id = ids[i & 255];
        const intake::PriceResult r = intake::priceRideWithLookups(p.db, *intake::readRide(p.db, id));
        intake::writeRidePrice(p.db, id, r);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RepriceStoredRide)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace

// Importing a worksheet of 10,000 rides as new rows with their distances and times computed:
// positions from an address cache held in memory, road distances from the postcode-pair cache
// of the geo services. On the embedded database and on PostgreSQL (when ZORVAN_TEST_PG is set);
// the goal is under 5 s for the whole worksheet on both. Without the distances it measures the
// import's own work.
#include "benchdatabase.h"
#include "benchsize.h"
#include "programdatabase.h"

#include <intake/geo/services.h>
#include <rideadmin/excelimport.h>

#include <platform/db.h>

#include <QHash>

#include <benchmark/benchmark.h>

namespace {

const int kRides = bench::size(10000, 100);

rideadmin::Worksheet worksheet()
{
    rideadmin::Worksheet s;
    s.name = QStringLiteral("planning$");
    s.columns = {"pla_datum", "pla_tijdstip", "pla_naam_reiziger", "pla_ophstraat", "pla_ophnummer", "pla_ophpostcode",
                 "pla_ophstad", "pla_besstraat", "pla_bestnummer", "pla_bestpostcode", "pla_beststad", "pla_opmerking"};
    for (int i = 0; i < kRides; ++i)
        s.rows << QStringList{QStringLiteral("2024-05-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                              QStringLiteral("%1:%2").arg(6 + i % 14, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')),
                              QStringLiteral("Reiziger %1").arg(i),
                              QStringLiteral("Straat %1").arg(i % 300),
                              QString::number(1 + i % 120),
                              QStringLiteral("%1AB").arg(1000 + i % 9000),
                              QStringLiteral("Zwolle"),
                              QStringLiteral("Laan %1").arg(i % 200),
                              QString::number(1 + i % 80),
                              QStringLiteral("%1XY").arg(1000 + i / 9 % 9000),
                              QStringLiteral("Kampen"),
                              QStringLiteral("Import %1").arg(i)};
    return s;
}

void BM_ImportTenThousandRides(benchmark::State &state)
{
    const platform::Engine engine = bench::engines().value(int(state.range(0)));
    const rideadmin::Worksheet sheet = worksheet();
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchDatabase base(engine);
        platform::Db &db = *base.db;
        const int company = bench::installProgram(db);
        {
            platform::Transaction tx(db);
            QSqlQuery q = db.prepare(QStringLiteral("insert into vastekilometers (vki_postcode_van, vki_postcode_naar,"
                                                    " vki_kilometers, vki_minuten, vki_bdr_id) values (:v, :n, :k, :m, :b)"));
            for (int i = 0; i < kRides; ++i) {
                q.bindValue(QStringLiteral(":v"), QStringLiteral("%1AB").arg(1000 + i % 9000));
                q.bindValue(QStringLiteral(":n"), QStringLiteral("%1XY").arg(1000 + i / 9 % 9000));
                q.bindValue(QStringLiteral(":k"), 10.5 + i % 50);
                q.bindValue(QStringLiteral(":m"), 12 + i % 40);
                q.bindValue(QStringLiteral(":b"), company);
                db.exec(q);
            }
            tx.commit();
        }
        intake::GeoSettings settings;
        settings.StandaardBedrijf = company;
        intake::GeoServices geo(db, settings);
        QHash<QString, rideadmin::GeoPosition> positions;
        rideadmin::ImportGeo lookups;
        lookups.geocode = [&positions](const QString &street, const QString &number, const QString &postcode,
                                       const QString &) -> std::optional<rideadmin::GeoPosition> {
            const QString key = street + number + postcode;
            auto it = positions.find(key);
            if (it == positions.end())
                it = positions.insert(key, {52.5 + positions.size() * 1e-6, 6.1});
            return *it;
        };
        lookups.distance = [&geo](const QVariantMap &ride) {
            intake::ZorvanAfstandVia r;
            r.oph_postcode = ride.value(QStringLiteral("pla_ophpostcode")).toString();
            r.best_postcode = ride.value(QStringLiteral("pla_bestpostcode")).toString();
            const intake::ZorvanAfstandVia out = geo.AfstandsberekeningVia(r, false);
            return std::make_pair(out.Afstand, out.Minuten);
        };
        rideadmin::ImportOptions options;
        options.computeDistances = state.range(1) == 1;
        state.ResumeTiming();
        const rideadmin::ImportResult result =
            rideadmin::importWorksheet(db, rideadmin::importCompany(db, company), sheet, options, lookups);
        state.PauseTiming();
        if (!result.error.isEmpty() || result.written != kRides)
            state.SkipWithError(qPrintable(result.error));
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ImportTenThousandRides)
    ->ArgsProduct({benchmark::CreateDenseRange(0, int(bench::engines().size()) - 1, 1), {0, 1}})
    ->ArgNames({"engine", "distances"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

} // namespace

// A distance answered from the postcode-pair cache, as every ride's save asks it: the
// whole AfstandsberekeningVia path on the embedded database with 10,000 cached pairs.
#include "benchsize.h"

#include <intake/geo/services.h>
#include <webservices/services.h>

#include <platform/db.h>
#include <platform/schema.h>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kCachedPairs = 10000;

void BM_AfstandsberekeningViaCacheHit(benchmark::State &state)
{
    QTemporaryDir dir;
    platform::DbSettings s;
    s.file = dir.filePath(QStringLiteral("geo.sqlite"));
    platform::Db db = platform::Db::open(s);
    platform::applySchema(db, {webservices::schema(), intake::geoSchema()});
    {
        platform::Transaction tx(db);
        QSqlQuery q = db.prepare(
            QStringLiteral("insert into vastekilometers (vki_postcode_van, vki_postcode_naar,"
                           " vki_kilometers, vki_minuten, vki_bdr_id) values (:v, :n, :k, :m, 1)"));
        for (int i = 0; i < kCachedPairs; ++i) {
            q.bindValue(QStringLiteral(":v"), QStringLiteral("%1AB").arg(1000 + i % 9000));
            q.bindValue(QStringLiteral(":n"), QStringLiteral("%1XY").arg(1000 + i / 9 % 9000));
            q.bindValue(QStringLiteral(":k"), 10.5 + i % 50);
            q.bindValue(QStringLiteral(":m"), 12 + i % 40);
            db.exec(q);
        }
        tx.commit();
    }
    intake::GeoSettings settings;
    settings.StandaardBedrijf = 1;
    settings.cor_afstand = 10;
    settings.cor_tijd = 10;
    intake::GeoServices geo(db, settings);
    intake::ZorvanAfstandVia ride;
    ride.oph_postcode = QStringLiteral("5000 AB");
    ride.best_postcode = QStringLiteral("1444 XY");
    ride.Afronden = true;
    for (auto _ : state) {
        const intake::ZorvanAfstandVia out = geo.AfstandsberekeningVia(ride, false);
        if (!(out.Afstand > 0))
            state.SkipWithError("cache miss");
        benchmark::DoNotOptimize(out.Afstand);
    }
}

BENCHMARK(BM_AfstandsberekeningViaCacheHit)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

} // namespace

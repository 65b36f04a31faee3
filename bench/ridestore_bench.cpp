// The ride table at the sizes the dispatch lists and the runs meet, each figure measured in
// the same run beside raw prepared Qt SQL doing the same work on the same engine (the counter
// raw_ms or raw_us, and ratio = layer / raw):
//  - saving a ride as the ride request saves it (insertRide), against one raw insert;
//  - repricing 10,000 stored rides, ride by ride as a caller writes it and as the run
//    repriceRides, against one raw transaction of reads, look-ups and updates;
//  - the fixed-position price (kind 20) with 50 and with 100,000 positions of the tariff,
//    against the same look-up in raw Qt SQL;
//  - a day list of 10,000 rides among 200,000 through the form kit's list (table store and
//    record model, 15 columns), against a raw read of the same statement.
// SQLite always; PostgreSQL when ZORVAN_TEST_PG names a server.
#include "benchdatabase.h"
#include "benchsize.h"

#include <intake/pricing.h>
#include <intake/services.h>
#include <invoicing/services.h>

#include <platform/db.h>
#include <platform/schema.h>
#include <platform/tablestore.h>
#include <platform/ui/recordmodel.h>

#include <QElapsedTimer>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using platform::Engine;

constexpr int kCompany = 1;
const QDate kFirstDay(2026, 3, 1);

// The program's ride and tariff tables with a VAT code and one tariff of each priced kind.
struct RideDatabase : bench::BenchDatabase {
    std::vector<int> tariffs;   // kinds 0, 8, 9, 17, 18, 20, 22
    int positionTariff = 0;     // the kind 20 tariff

    explicit RideDatabase(Engine engine) : bench::BenchDatabase(engine)
    {
        platform::applySchema(*db, {invoicing::schema(), intake::schema()});
        db->exec(QStringLiteral("insert into btw (btw_id, btw_omschrijving, btw_perc) values ('L', 'Laag', 9)"));
        platform::Transaction tx(*db);
        for (int kind : {0, 8, 9, 17, 18, 20, 22}) {
            const int id = int(db->insert(QStringLiteral(
                "insert into bedrijfstarieven (bta_bdr_id, bta_omschrijving, bta_soort, bta_bedrag, bta_extra,"
                " bta_km_grens, bta_wachttarief, bta_btw_id) values (:c, 'Tarief', :k, 2.1, 5, 12, 30, 'L')"
                " returning bta_id"),
                {{QStringLiteral(":c"), kCompany}, {QStringLiteral(":k"), kind}}));
            tariffs.push_back(id);
            if (kind == 20)
                positionTariff = id;
            for (int b = 0; b < 10; ++b)
                db->exec(QStringLiteral("insert into staffels (sta_bta_id, sta_vanaf, sta_tm, sta_bedrag)"
                                        " values (:t, :f, :e, :a)"),
                         {{QStringLiteral(":t"), id}, {QStringLiteral(":f"), b * 10 + 0.01},
                          {QStringLiteral(":e"), b * 10 + 10}, {QStringLiteral(":a"), 10 + b * 7}});
        }
        tx.commit();
    }

    // Fixed positions of the kind 20 tariff: pickup "8011 AB" number n, destination "8261 CD" 3.
    void addPositions(int count)
    {
        platform::Transaction tx(*db);
        QSqlQuery q = db->prepare(QStringLiteral(
            "insert into tarieventussenposities (ttp_bta_id, ttp_postcode_van, ttp_huisnummer_van, ttp_postcode_naar,"
            " ttp_huisnummer_naar, ttp_bedrag, ttp_zoekwaarde) values (:t, '8011 AB', :n, '8261 CD', '3', :a, :z)"));
        for (int n = 0; n < count; ++n) {
            q.bindValue(QStringLiteral(":t"), positionTariff);
            q.bindValue(QStringLiteral(":n"), QString::number(n));
            q.bindValue(QStringLiteral(":a"), 30 + n % 100);
            q.bindValue(QStringLiteral(":z"), intake::positionSearchValue(QStringLiteral("8011 AB"), QString::number(n),
                                                                          QStringLiteral("8261 CD"), QStringLiteral("3")));
            db->exec(q);
        }
        tx.commit();
    }

    // `perDay` rides on each of `days` days from kFirstDay, written raw: the fill is no part of
    // any figure.
    void addRides(int days, int perDay)
    {
        platform::Transaction tx(*db);
        QSqlQuery q = db->prepare(QStringLiteral(
            "insert into planning (pla_bdr_id, pla_status, pla_soortvervoer, pla_tarief_bedrijf, pla_datum, pla_tijdstip,"
            " pla_naam_reiziger, pla_ophstraat, pla_ophnummer, pla_ophpostcode, pla_ophstad, pla_besstraat,"
            " pla_bestnummer, pla_bestpostcode, pla_beststad, pla_km_sqr, pla_minuten, pla_lopers, pla_rollers,"
            " pla_tussenstops, pla_wachttijd_minuten, pla_bedrag, pla_wagen)"
            " values (:bdr, 'W', 'P', :tarief, :datum, :tijd, :naam, 'Stationsplein', :nr, '8011 AB', 'Zwolle',"
            " 'Markt', '3', '8261 CD', 'Kampen', :km, :min, :lopers, :rollers, :stops, :wacht, 20, :wagen)"));
        int i = 0;
        for (int d = 0; d < days; ++d) {
            for (int r = 0; r < perDay; ++r, ++i) {
                q.bindValue(QStringLiteral(":bdr"), kCompany);
                q.bindValue(QStringLiteral(":tarief"), tariffs[size_t(i) % tariffs.size()]);
                q.bindValue(QStringLiteral(":datum"), QDateTime(kFirstDay.addDays(d), QTime(0, 0)));
                q.bindValue(QStringLiteral(":tijd"), QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addSecs(r * 8 % 86400));
                q.bindValue(QStringLiteral(":naam"), QStringLiteral("Reiziger %1").arg(i));
                q.bindValue(QStringLiteral(":nr"), QString::number(i % 50));
                q.bindValue(QStringLiteral(":km"), 1 + (i % 80) * 0.37);
                q.bindValue(QStringLiteral(":min"), 5 + i % 60);
                q.bindValue(QStringLiteral(":lopers"), 1 + i % 3);
                q.bindValue(QStringLiteral(":rollers"), i % 2);
                q.bindValue(QStringLiteral(":stops"), i % 3);
                q.bindValue(QStringLiteral(":wacht"), i % 4 == 0 ? 15 : 0);
                q.bindValue(QStringLiteral(":wagen"), i % 40);
                db->exec(q);
            }
        }
        tx.commit();
    }

    std::vector<int> rideIds()
    {
        std::vector<int> ids;
        QSqlQuery q = db->exec(QStringLiteral("select pla_id from planning order by pla_id"));
        while (q.next())
            ids.push_back(q.value(0).toInt());
        return ids;
    }
};

std::string named(const char *name, Engine engine) { return std::string(name) + "/" + platform::engineName(engine); }

void reportRaw(benchmark::State &state, double layerSeconds, double rawSeconds, double unit, const char *rawName)
{
    state.counters[rawName] = rawSeconds * unit;
    state.counters["ratio"] = rawSeconds > 0 ? layerSeconds / rawSeconds : 0;
}

// ---- saving a ride -------------------------------------------------------------------------

// What the ride request writes for a new ride.
QVariantMap newRide(int i)
{
    return {{QStringLiteral("pla_bdr_id"), kCompany},
            {QStringLiteral("pla_temp"), intake::makeTempKey(QStringLiteral("P"), QDateTime(kFirstDay, QTime(9, 0)), i % 1000)},
            {QStringLiteral("pla_status"), QStringLiteral("W")},
            {QStringLiteral("pla_soortrit"), QStringLiteral("S")},
            {QStringLiteral("pla_soortvervoer"), QStringLiteral("P")},
            {QStringLiteral("pla_tarief_bedrijf"), 1},
            {QStringLiteral("pla_datum"), QDateTime(kFirstDay, QTime(0, 0))},
            {QStringLiteral("pla_tijdstip"), QDateTime(QDate(1899, 12, 30), QTime(14, 30))},
            {QStringLiteral("pla_reiziger"), 12},
            {QStringLiteral("pla_naam_reiziger"), QStringLiteral("J. de Vries")},
            {QStringLiteral("pla_telefoon"), QStringLiteral("038-1234567")},
            {QStringLiteral("pla_ophstraat"), QStringLiteral("Stationsplein")},
            {QStringLiteral("pla_ophnummer"), QString::number(i % 50)},
            {QStringLiteral("pla_ophpostcode"), QStringLiteral("8011 AB")},
            {QStringLiteral("pla_ophstad"), QStringLiteral("Zwolle")},
            {QStringLiteral("pla_besstraat"), QStringLiteral("Markt")},
            {QStringLiteral("pla_bestnummer"), QStringLiteral("3")},
            {QStringLiteral("pla_bestpostcode"), QStringLiteral("8261 CD")},
            {QStringLiteral("pla_beststad"), QStringLiteral("Kampen")},
            {QStringLiteral("pla_km_sqr"), 14.2},
            {QStringLiteral("pla_minuten"), 22},
            {QStringLiteral("pla_lopers"), 1},
            {QStringLiteral("pla_rollers"), 0},
            {QStringLiteral("pla_bedrag"), 24.5},
            {QStringLiteral("pla_btw_perc"), 9},
            {QStringLiteral("pla_opmerking"), QStringLiteral("Bellen bij aankomst")}};
}

void rideSave(benchmark::State &state, Engine engine)
{
    RideDatabase b(engine);
    platform::Db &db = *b.db;
    // The raw statement writes the same columns in one insert.
    const QVariantMap sample = newRide(0);
    QStringList names, params;
    for (auto it = sample.cbegin(); it != sample.cend(); ++it) {
        names << it.key();
        params << QLatin1Char(':') + it.key();
    }
    QSqlQuery raw(db.handle());
    raw.setForwardOnly(true);
    raw.prepare(QStringLiteral("insert into planning (%1) values (%2) returning pla_id")
                    .arg(names.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
    QElapsedTimer timer;
    double layer = 0, rawTime = 0;
    int i = 0;
    for (auto _ : state) {
        ++i;
        timer.start();
        benchmark::DoNotOptimize(intake::insertRide(db, newRide(i)));
        layer += timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        const QVariantMap values = newRide(i);
        timer.start();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            raw.bindValue(QLatin1Char(':') + it.key(), it.value());
        if (!raw.exec() || !raw.next())
            state.SkipWithError("raw insert failed");
        raw.finish();
        rawTime += timer.nsecsElapsed() / 1e9;
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    reportRaw(state, layer / n, rawTime / n, 1e6, "raw_us");
    state.counters["layer_us"] = layer / n * 1e6;
}

// ---- repricing 10,000 stored rides ----------------------------------------------------------

const int kRepriced = bench::size(10000, 100);

// The raw floor of repricing: one transaction, one read of all rides, the tariff and the
// kind's look-up per ride and one update per ride, each statement prepared once.
double rawReprice(platform::Db &db)
{
    QElapsedTimer timer;
    timer.start();
    QSqlDatabase h = db.handle();
    h.transaction();
    QSqlQuery rides(h);
    rides.setForwardOnly(true);
    rides.exec(QStringLiteral(
        "select pla_id, pla_tarief_bedrijf, pla_datum, pla_tijdstip, pla_km_sqr, pla_minuten, pla_lopers, pla_rollers,"
        " pla_tussenstops, pla_wachttijd_minuten, pla_ophpostcode, pla_ophnummer, pla_bestpostcode, pla_bestnummer,"
        " pla_bedrag, pla_wachttijd_bedrag from planning where pla_bdr_id = 1"));
    std::vector<intake::RideRow> all;
    while (rides.next()) {
        intake::RideRow r;
        r.pla_id = rides.value(0).toInt();
        r.pla_bdr_id = kCompany;
        r.pla_tarief_bedrijf = rides.value(1).toInt();
        r.pla_datum = rides.value(2).toDateTime();
        r.pla_tijdstip = rides.value(3).toDateTime();
        r.pla_km_sqr = rides.value(4).toDouble();
        r.pla_minuten = rides.value(5).toInt();
        r.pla_lopers = rides.value(6).toInt();
        r.pla_rollers = rides.value(7).toInt();
        r.pla_tussenstops = rides.value(8).toInt();
        r.pla_wachttijd_minuten = rides.value(9).toInt();
        r.pla_ophpostcode = rides.value(10).toString();
        r.pla_ophnummer = rides.value(11).toString();
        r.pla_bestpostcode = rides.value(12).toString();
        r.pla_bestnummer = rides.value(13).toString();
        r.pla_bedrag = rides.value(14).toDouble();
        r.pla_wachttijd_bedrag = rides.value(15).toDouble();
        all.push_back(r);
    }
    QSqlQuery tariff(h), band(h), position(h), update(h);
    for (QSqlQuery *q : {&tariff, &band, &position})
        q->setForwardOnly(true);
    tariff.prepare(QStringLiteral("select bta_soort, bta_bedrag, bta_extra, bta_km_grens, bta_wachttarief, bta_marge,"
                                  " btw_perc from bedrijfstarieven inner join btw on bta_btw_id = btw_id"
                                  " where bta_id = :id and bta_bdr_id = 1"));
    band.prepare(QStringLiteral("select sta_bedrag from staffels where sta_bta_id = :id and :km between sta_vanaf"
                                " and sta_tm order by sta_vanaf limit 1"));
    position.prepare(QStringLiteral("select ttp_bedrag from tarieventussenposities where ttp_bta_id = :id"
                                    " and replace(ttp_zoekwaarde, ' ', '') = :v order by ttp_zoekwaarde, ttp_id limit 1"));
    update.prepare(QStringLiteral(
        "update planning set pla_cloud = 2, pla_bedrag = :bedrag, pla_bedrag_opd = :opd, pla_bedrag_onder = :onder,"
        " pla_bedrag_4 = :b4, pla_marge = :marge, pla_btw_perc = :btw, pla_wachttijd_bedrag = :wacht,"
        " pla_belbus = :belbus, pla_km_sqr = :km, pla_onbeladen_minuten = :obmin, pla_onbeladen_km = :obkm"
        " where pla_id = :id"));
    for (const intake::RideRow &r : all) {
        intake::PricingInputs in;
        tariff.bindValue(QStringLiteral(":id"), r.pla_tarief_bedrijf);
        tariff.exec();
        if (tariff.next()) {
            intake::TariffRow t;
            t.bta_id = r.pla_tarief_bedrijf;
            t.bta_soort = tariff.value(0).toInt();
            t.bta_bedrag = tariff.value(1).toDouble();
            t.bta_extra = tariff.value(2).toDouble();
            t.bta_km_grens = tariff.value(3).toDouble();
            t.bta_wachttarief = tariff.value(4).toDouble();
            t.bta_marge = tariff.value(5).toDouble();
            t.btw_perc = tariff.value(6).toDouble();
            in.tariff = t;
        }
        tariff.finish();
        if (in.tariff && in.tariff->bta_soort == 22) {
            band.bindValue(QStringLiteral(":id"), r.pla_tarief_bedrijf);
            band.bindValue(QStringLiteral(":km"), r.pla_km_sqr);
            band.exec();
            if (band.next())
                in.bandAmount = band.value(0).toDouble();
            band.finish();
        }
        if (in.tariff && in.tariff->bta_soort == 20) {
            position.bindValue(QStringLiteral(":id"), r.pla_tarief_bedrijf);
            position.bindValue(QStringLiteral(":v"), intake::positionSearchValue(r.pla_ophpostcode, r.pla_ophnummer,
                                                                                 r.pla_bestpostcode, r.pla_bestnummer)
                                                         .remove(QLatin1Char(' ')));
            position.exec();
            if (position.next())
                in.positionAmount = position.value(0).toDouble();
            position.finish();
        }
        const intake::PriceResult p = intake::priceRide(r, in);
        update.bindValue(QStringLiteral(":bedrag"), p.pla_bedrag);
        update.bindValue(QStringLiteral(":opd"), p.pla_bedrag_opd);
        update.bindValue(QStringLiteral(":onder"), p.pla_bedrag_onder);
        update.bindValue(QStringLiteral(":b4"), p.pla_bedrag_4);
        update.bindValue(QStringLiteral(":marge"), p.pla_marge);
        update.bindValue(QStringLiteral(":btw"), p.pla_btw_perc);
        update.bindValue(QStringLiteral(":wacht"), p.pla_wachttijd_bedrag);
        update.bindValue(QStringLiteral(":belbus"), p.pla_belbus);
        update.bindValue(QStringLiteral(":km"), p.pla_km_sqr);
        update.bindValue(QStringLiteral(":obmin"), p.pla_onbeladen_minuten);
        update.bindValue(QStringLiteral(":obkm"), p.pla_onbeladen_km);
        update.bindValue(QStringLiteral(":id"), r.pla_id);
        update.exec();
    }
    h.commit();
    return timer.nsecsElapsed() / 1e9;
}

// Each ride as a caller prices one today: read it, price it with its look-ups, write it.
void repricePerRide(benchmark::State &state, Engine engine)
{
    RideDatabase b(engine);
    b.addPositions(50);
    b.addRides(1, kRepriced);
    platform::Db &db = *b.db;
    const std::vector<int> ids = b.rideIds();
    QElapsedTimer timer;
    double layer = 0, raw = 0;
    for (auto _ : state) {
        timer.start();
        for (int id : ids) {
            const intake::PriceResult r = intake::priceRideWithLookups(db, *intake::readRide(db, id));
            intake::writeRidePrice(db, id, r);
        }
        layer += timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        raw += rawReprice(db);
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    reportRaw(state, layer / n, raw / n, 1e3, "raw_ms");
}

// The run as the layer offers it: one transaction, every statement prepared once.
void repriceRun(benchmark::State &state, Engine engine)
{
    RideDatabase b(engine);
    b.addPositions(50);
    b.addRides(1, kRepriced);
    platform::Db &db = *b.db;
    const std::vector<int> ids = b.rideIds();
    const QList<int> list(ids.cbegin(), ids.cend());
    QElapsedTimer timer;
    double layer = 0, raw = 0;
    for (auto _ : state) {
        timer.start();
        if (intake::repriceRides(db, kCompany, list) != kRepriced)
            state.SkipWithError("not every ride was priced");
        layer += timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        raw += rawReprice(db);
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    reportRaw(state, layer / n, raw / n, 1e3, "raw_ms");
}

// ---- the fixed-position price -----------------------------------------------------------------

constexpr int kLookups = 1000;

void fixedPosition(benchmark::State &state, Engine engine)
{
    const int positions = int(state.range(0));
    RideDatabase b(engine);
    b.addPositions(positions);
    platform::Db &db = *b.db;
    // Half the rides give the pickup postcode as stored, half without its space.
    std::vector<QString> values;
    for (int i = 0; i < kLookups; ++i) {
        const QString number = QString::number(i * 7919 % positions);
        values.push_back(intake::positionSearchValue(i % 2 ? QStringLiteral("8011AB") : QStringLiteral("8011 AB"), number,
                                                     QStringLiteral("8261 CD"), QStringLiteral("3")));
    }
    std::vector<QString> stored;
    for (int i = 0; i < kLookups; ++i)
        stored.push_back(intake::positionSearchValue(QStringLiteral("8011 AB"), QString::number(i * 7919 % positions),
                                                     QStringLiteral("8261 CD"), QStringLiteral("3")));
    intake::TariffStore store(db);
    QSqlQuery raw(db.handle());
    raw.setForwardOnly(true);
    raw.prepare(QStringLiteral("select ttp_bedrag from tarieventussenposities where ttp_bta_id = :id"
                               " and replace(ttp_zoekwaarde, ' ', '') = :v order by ttp_zoekwaarde, ttp_id")
                + db.dialect().limit(1));
    QElapsedTimer timer;
    double layer = 0, rawTime = 0;
    for (auto _ : state) {
        timer.start();
        for (const QString &v : values)
            if (!store.positionAmount(b.positionTariff, v))
                state.SkipWithError("a position was not found");
        layer += timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        timer.start();
        for (const QString &v : stored) {
            raw.bindValue(QStringLiteral(":id"), b.positionTariff);
            raw.bindValue(QStringLiteral(":v"), QString(v).remove(QLatin1Char(' ')));
            raw.exec();
            if (!raw.next())
                state.SkipWithError("a raw position was not found");
            raw.finish();
        }
        rawTime += timer.nsecsElapsed() / 1e9;
        state.ResumeTiming();
    }
    const double n = double(state.iterations()) * kLookups;
    reportRaw(state, layer / n, rawTime / n, 1e6, "raw_us");
    state.counters["layer_us"] = layer / n * 1e6;
}

// ---- a day list -------------------------------------------------------------------------------

const int kDays = bench::size(20, 2);
const int kPerDay = bench::size(10000, 100);

const QStringList kListFields{
    QStringLiteral("pla_status"), QStringLiteral("pla_datum"), QStringLiteral("pla_tijdstip"),
    QStringLiteral("pla_naam_reiziger"), QStringLiteral("pla_ophstraat"), QStringLiteral("pla_ophnummer"),
    QStringLiteral("pla_ophstad"), QStringLiteral("pla_besstraat"), QStringLiteral("pla_bestnummer"),
    QStringLiteral("pla_beststad"), QStringLiteral("pla_wagen"), QStringLiteral("pla_soortvervoer"),
    QStringLiteral("pla_lopers"), QStringLiteral("pla_bedrag")};   // with the key: 15 columns

const QString kDayFilter = QStringLiteral("pla_datum >= :from and pla_datum < :to");
const QString kDayOrder = QStringLiteral("pla_tijdstip, pla_id");

void dayList(benchmark::State &state, Engine engine)
{
    RideDatabase b(engine);
    b.addRides(kDays, kPerDay);
    platform::Db &db = *b.db;
    const QDate day = kFirstDay.addDays(kDays / 2);
    const QVariantMap binds{{QStringLiteral(":from"), QDateTime(day, QTime(0, 0))},
                            {QStringLiteral(":to"), QDateTime(day.addDays(1), QTime(0, 0))}};
    platform::TableStore store(db, {QStringLiteral("planning"), QStringLiteral("pla_id"), QStringLiteral("pla_bdr_id"),
                                    kDayOrder});
    store.setCompany(kCompany);
    store.setFilter(kDayFilter, binds);
    platform::RecordModel model;
    QList<platform::ListColumn> columns;
    for (const QString &f : kListFields)
        columns.append({f, f, {}});
    model.setColumns(columns);

    QSqlQuery raw(db.handle());
    raw.setForwardOnly(true);
    raw.prepare(QStringLiteral("select pla_id, %1 from planning where pla_bdr_id = :company and (%2) order by %3")
                    .arg(kListFields.join(QLatin1String(", ")), kDayFilter, kDayOrder));
    QElapsedTimer timer;
    double layer = 0, rawTime = 0;
    for (auto _ : state) {
        timer.start();
        model.setRecords(store.read(kListFields));
        layer += timer.nsecsElapsed() / 1e9;
        if (model.rowCount() != kPerDay)
            state.SkipWithError("the day list is not the day's rides");
        state.PauseTiming();
        timer.start();
        raw.bindValue(QStringLiteral(":company"), kCompany);
        platform::bindAll(raw, binds);
        raw.exec();
        QList<QVariantList> rows;
        const int count = int(kListFields.size()) + 1;
        while (raw.next()) {
            QVariantList row;
            row.reserve(count);
            for (int c = 0; c < count; ++c)
                row.append(raw.value(c));
            rows.append(std::move(row));
        }
        rawTime += timer.nsecsElapsed() / 1e9;
        benchmark::DoNotOptimize(rows);
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    reportRaw(state, layer / n, rawTime / n, 1e3, "raw_ms");
}

bool registerAll()
{
    for (const Engine engine : bench::engines()) {
        benchmark::RegisterBenchmark(named("BM_RideSave", engine).c_str(), rideSave, engine)
            ->Unit(benchmark::kMicrosecond)->Iterations(bench::iterations(engine == Engine::SQLite ? 2000 : 500));
        benchmark::RegisterBenchmark(named("BM_RepricePerRide", engine).c_str(), repricePerRide, engine)
            ->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark(named("BM_RepriceRun", engine).c_str(), repriceRun, engine)
            ->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark(named("BM_FixedPosition", engine).c_str(), fixedPosition, engine)
            ->Arg(50)->Arg(bench::size(100000, 500))->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
        benchmark::RegisterBenchmark(named("BM_DayList", engine).c_str(), dayList, engine)
            ->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));
    }
    return true;
}

const bool g_registered = registerAll();

} // namespace

// The database layer against raw Qt SQL on the same engine, so the layer's overhead is known:
//  - the ordinary call, db.exec(sql, binds) one row at a time (an insert, a select by key),
//    against a statement prepared once and executed many times;
//  - 100,000 rows of a wide table written through a prepared statement and read back.
// The ordinary calls run on SQLite and, when ZORVAN_TEST_PG names a server, on PostgreSQL.
#include "benchdatabase.h"
#include "benchsize.h"

#include <platform/db.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using platform::Engine;

// ---- the ordinary call, one row at a time ------------------------------------------------

const int kKeyedRows = bench::size(10000, 500);

const QString kInsert = QStringLiteral(
    "insert into bench_rows (r_name, r_amount, r_when) values (:name, :amount, :when)");
const QString kSelectByKey = QStringLiteral("select r_name, r_amount, r_when from bench_rows where r_id = :id");

// A fresh database holding one small table.
class BenchDatabase : public bench::BenchDatabase {
public:
    explicit BenchDatabase(Engine engine) : bench::BenchDatabase(engine)
    {
        db->execScript(QStringLiteral("create table bench_rows (r_id ${ID}, r_name varchar(40), r_amount ${MONEY},"
                                      " r_when ${DATETIME});\n"));
    }

    void fill()
    {
        platform::Transaction tx(*db);
        QSqlQuery q = db->prepare(kInsert);
        for (int r = 0; r < kKeyedRows; ++r) {
            q.bindValue(QStringLiteral(":name"), QStringLiteral("rit %1").arg(r));
            q.bindValue(QStringLiteral(":amount"), r * 1.25);
            q.bindValue(QStringLiteral(":when"), QDateTime(QDate(2026, 3, 31), QTime(8, 0)).addSecs(r));
            db->exec(q);
        }
        tx.commit();
    }
};

const QString kName = QStringLiteral("Stationsplein 1, Utrecht");
const QDateTime kWhen(QDate(2026, 3, 31), QTime(8, 30));

void layerInsert(benchmark::State &state, Engine engine)
{
    BenchDatabase b(engine);
    platform::Db &db = *b.db;
    platform::Transaction tx(db);
    int row = 0;
    for (auto _ : state) {
        ++row;
        db.exec(kInsert, {{QStringLiteral(":name"), kName},
                          {QStringLiteral(":amount"), row * 1.25},
                          {QStringLiteral(":when"), kWhen}});
    }
    tx.commit();
    state.SetItemsProcessed(state.iterations());
}

void rawInsert(benchmark::State &state, Engine engine)
{
    BenchDatabase b(engine);
    QSqlDatabase handle = b.db->handle();
    handle.transaction();
    QSqlQuery q(handle);
    q.setForwardOnly(engine == Engine::SQLite);
    q.prepare(kInsert);
    int row = 0;
    for (auto _ : state) {
        ++row;
        q.bindValue(QStringLiteral(":name"), kName);
        q.bindValue(QStringLiteral(":amount"), row * 1.25);
        q.bindValue(QStringLiteral(":when"), kWhen);
        if (!q.exec())
            state.SkipWithError("insert failed");
    }
    handle.commit();
    state.SetItemsProcessed(state.iterations());
}

// Runs `select` for the keys in turn and reads the row each one finds; `select` returns the
// executed query of one key.
template <typename Select>
void readRowsByKey(benchmark::State &state, Select select)
{
    int key = 0;
    qint64 found = 0;
    for (auto _ : state) {
        key = key % kKeyedRows + 1;
        QSqlQuery &q = select(key);
        if (q.next()) {
            benchmark::DoNotOptimize(q.value(0).toString());
            benchmark::DoNotOptimize(q.value(1).toDouble());
            benchmark::DoNotOptimize(q.value(2).toDateTime());
            ++found;
        }
    }
    if (found != qint64(state.iterations()))
        state.SkipWithError("a key found no row");
    state.SetItemsProcessed(state.iterations());
}

void layerSelectByKey(benchmark::State &state, Engine engine)
{
    BenchDatabase b(engine);
    b.fill();
    platform::Db &db = *b.db;
    QSqlQuery q;
    readRowsByKey(state, [&](int key) -> QSqlQuery & {
        q = db.exec(kSelectByKey, {{QStringLiteral(":id"), key}});
        return q;
    });
}

void rawSelectByKey(benchmark::State &state, Engine engine)
{
    BenchDatabase b(engine);
    b.fill();
    // Results read as the layer reads them: stepped through on SQLite, whole on PostgreSQL
    // (where that is also the faster way for one row).
    QSqlQuery q(b.db->handle());
    q.setForwardOnly(engine == Engine::SQLite);
    q.prepare(kSelectByKey);
    readRowsByKey(state, [&](int key) -> QSqlQuery & {
        q.bindValue(QStringLiteral(":id"), key);
        q.exec();
        return q;
    });
}

// The prepare-once path: the caller's own statement from db.prepare, bound and run through
// db.exec again and again.
void layerPreparedSelectByKey(benchmark::State &state, Engine engine)
{
    BenchDatabase b(engine);
    b.fill();
    platform::Db &db = *b.db;
    QSqlQuery q = db.prepare(kSelectByKey);
    readRowsByKey(state, [&](int key) -> QSqlQuery & {
        q.bindValue(QStringLiteral(":id"), key);
        db.exec(q);
        return q;
    });
}

bool registerOrdinaryCalls()
{
    for (const Engine engine : bench::engines()) {
        const std::string suffix = std::string("/") + platform::engineName(engine);
        benchmark::RegisterBenchmark(("BM_LayerInsert" + suffix).c_str(), layerInsert, engine)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_RawInsert" + suffix).c_str(), rawInsert, engine)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_LayerSelectByKey" + suffix).c_str(), layerSelectByKey, engine)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_RawSelectByKey" + suffix).c_str(), rawSelectByKey, engine)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_LayerPreparedSelectByKey" + suffix).c_str(), layerPreparedSelectByKey, engine)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}

const bool g_ordinaryCallsRegistered = registerOrdinaryCalls();

// ---- a wide table through a prepared statement -------------------------------------------

const int kRows = bench::size(100000, 2000);
constexpr int kColumns = 20;

QString createWideTable()
{
    QString sql = QStringLiteral("create table wide (w_id ${ID}");
    for (int c = 0; c < kColumns; ++c)
        sql += QStringLiteral(", c%1 %2").arg(c).arg(c % 2 ? QStringLiteral("varchar(40)") : QStringLiteral("${MONEY}"));
    return sql + QStringLiteral(");\n");
}

QString insertSql()
{
    QString cols, params;
    for (int c = 0; c < kColumns; ++c) {
        cols += QStringLiteral(",c%1").arg(c);
        params += QStringLiteral(",:c%1").arg(c);
    }
    return QStringLiteral("insert into wide (%1) values (%2)").arg(cols.mid(1), params.mid(1));
}

platform::Db freshDb(const QTemporaryDir &dir)
{
    platform::DbSettings s;
    s.file = dir.filePath(QStringLiteral("bench.sqlite"));
    QFile::remove(s.file);
    platform::Db db = platform::Db::open(s);
    db.execScript(createWideTable());
    return db;
}

void bindRow(QSqlQuery &q, int row)
{
    for (int c = 0; c < kColumns; ++c)
        q.bindValue(QStringLiteral(":c%1").arg(c), c % 2 ? QVariant(QStringLiteral("tekst %1").arg(row)) : QVariant(row * 1.25));
}

void BM_LayerInsertAndRead(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        platform::Db db = freshDb(dir);
        {
            platform::Transaction tx(db);
            QSqlQuery q = db.prepare(insertSql());
            for (int r = 0; r < kRows; ++r) {
                bindRow(q, r);
                db.exec(q);
            }
            tx.commit();
        }
        QSqlQuery read = db.exec(QStringLiteral("select * from wide"));
        double sum = 0;
        while (read.next())
            sum += read.value(1).toDouble();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawQtInsertAndRead(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        platform::Db db = freshDb(dir);
        QSqlDatabase handle = db.handle();
        handle.transaction();
        QSqlQuery q(handle);
        q.prepare(insertSql());
        for (int r = 0; r < kRows; ++r) {
            bindRow(q, r);
            q.exec();
        }
        handle.commit();
        QSqlQuery read(handle);
        read.setForwardOnly(true);
        read.exec(QStringLiteral("select * from wide"));
        double sum = 0;
        while (read.next())
            sum += read.value(1).toDouble();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_LayerInsertAndRead)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_RawQtInsertAndRead)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

// ---- 100,000 rows read, on both engines ----------------------------------------------------

// The wide table of kRows rows.
void fillWide(platform::Db &db)
{
    db.execScript(createWideTable());
    platform::Transaction tx(db);
    QSqlQuery q = db.prepare(insertSql());
    for (int r = 0; r < kRows; ++r) {
        bindRow(q, r);
        db.exec(q);
    }
    tx.commit();
}

// One wide table per engine, filled once and kept until the application ends (their
// connections must not outlive it), then removed with its files.
platform::Db &wideDb(Engine engine) { return *bench::kept<bench::FilledDatabase>(engine, false, engine, &fillWide).db; }

const QString kWideRead = QStringLiteral("select w_id, c0, c1, c2, c3 from wide order by w_id");

// Reads a result of the wide table to its end, as a list does.
void readToTheEnd(QSqlQuery &read)
{
    double sum = 0;
    while (read.next())
        sum += read.value(1).toDouble();
    benchmark::DoNotOptimize(sum);
}

void layerRead(benchmark::State &state, Engine engine)
{
    platform::Db &db = wideDb(engine);
    for (auto _ : state) {
        QSqlQuery read = db.exec(kWideRead);
        readToTheEnd(read);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// A list read to its end, as the lists read theirs.
void layerListRead(benchmark::State &state, Engine engine)
{
    platform::Db &db = wideDb(engine);
    for (auto _ : state) {
        QSqlQuery read = db.read(kWideRead);
        readToTheEnd(read);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void rawForwardRead(benchmark::State &state, Engine engine)
{
    platform::Db &db = wideDb(engine);
    for (auto _ : state) {
        QSqlQuery read(db.handle());
        read.setForwardOnly(true);
        read.exec(kWideRead);
        readToTheEnd(read);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The raw read through a statement prepared once, as the layer's statements are.
void rawPreparedForwardRead(benchmark::State &state, Engine engine)
{
    platform::Db &db = wideDb(engine);
    QSqlQuery read(db.handle());
    read.setForwardOnly(true);
    read.prepare(kWideRead);
    for (auto _ : state) {
        read.exec();
        readToTheEnd(read);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

const bool g_readsRegistered = [] {
    for (const Engine engine : bench::engines()) {
        const std::string suffix = std::string("/") + platform::engineName(engine);
        benchmark::RegisterBenchmark(("BM_LayerRead100k" + suffix).c_str(), layerRead, engine)
            ->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));
        benchmark::RegisterBenchmark(("BM_LayerListRead100k" + suffix).c_str(), layerListRead, engine)
            ->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));
        benchmark::RegisterBenchmark(("BM_RawForwardRead100k" + suffix).c_str(), rawForwardRead, engine)
            ->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));
        benchmark::RegisterBenchmark(("BM_RawPreparedForwardRead100k" + suffix).c_str(), rawPreparedForwardRead, engine)
            ->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));
    }
    return true;
}();

} // namespace

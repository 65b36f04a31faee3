// The database layer against raw Qt SQL on the same engine: 100,000 rows of a wide
// table written and read back, so the layer's overhead is known.
#include <platform/db.h>

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 100000;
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

BENCHMARK(BM_LayerInsertAndRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawQtInsertAndRead)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

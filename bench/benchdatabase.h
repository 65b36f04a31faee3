#pragma once
// A fresh database for one benchmark: an SQLite file in a temporary folder, or a private schema
// on the test server named by ZORVAN_TEST_PG, dropped again afterwards.
#include "benchsize.h"

#include <platform/db.h>

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUrl>

#include <map>
#include <memory>

#include <benchmark/benchmark.h>

namespace bench {

inline platform::DbSettings serverSettings()
{
    const QUrl url(qEnvironmentVariable("ZORVAN_TEST_PG"));
    platform::DbSettings s;
    s.engine = platform::Engine::PostgreSQL;
    s.host = url.host();
    s.port = url.port(5432);
    s.database = url.path().mid(1);
    s.user = url.userName();
    s.password = url.password();
    return s;
}

// The process's resident memory in MB, for what a screen's first opening adds.
inline double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 / (1024 * 1024) : 0;
}

// SQLite always; PostgreSQL when ZORVAN_TEST_PG names a server.
inline QList<platform::Engine> engines()
{
    QList<platform::Engine> list{platform::Engine::SQLite};
    if (!qEnvironmentVariableIsEmpty("ZORVAN_TEST_PG"))
        list.append(platform::Engine::PostgreSQL);
    return list;
}

// The arguments of a benchmark measured at three sizes (scale 1, 4 and 16) on every engine: four
// times the data may cost at most 4.5 times as much. The tiny run measures `tinyScale` alone.
inline void engineAndScales(benchmark::internal::Benchmark *b, int tinyScale)
{
    b->ArgNames({"engine", "scale"});
    for (int e = 0; e < int(engines().size()); ++e)
        for (int scale : tiny() ? QList<int>{tinyScale} : QList<int>{1, 4, 16})
            b->Args({e, scale});
}

class BenchDatabase {
public:
    explicit BenchDatabase(platform::Engine engine)
    {
        platform::DbSettings s;
        if (engine == platform::Engine::SQLite) {
            s.file = m_dir.filePath(QStringLiteral("bench.sqlite"));
        } else {
            s = serverSettings();
            static int serial = 0;
            m_schema = QStringLiteral("bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
            platform::Db admin = platform::Db::open(s);
            admin.execScript(QStringLiteral("drop schema if exists %1 cascade;\ncreate schema %1;").arg(m_schema));
            s.schema = m_schema;
        }
        db = std::make_unique<platform::Db>(platform::Db::open(s));
        if (m_schema.isEmpty())
            return;
        // Benchmarks keep their databases in statics, which outlive the application and with
        // it the database drivers: a schema still there when the application ends is dropped
        // then, or it would stay on the server.
        static bool routineAdded = false;
        if (!routineAdded) {
            qAddPostRoutine([] {
                while (!live().isEmpty())
                    live().takeLast()->dropSchema();
            });
            routineAdded = true;
        }
        live().append(this);
    }

    ~BenchDatabase()
    {
        live().removeOne(this);
        dropSchema();
    }

    BenchDatabase(const BenchDatabase &) = delete;
    BenchDatabase &operator=(const BenchDatabase &) = delete;

    std::unique_ptr<platform::Db> db;

    // A folder of this database's own for the files a benchmark writes, removed with it.
    QString folder() const { return m_dir.path(); }

private:
    // Never destroyed: the statics that hold databases may be destroyed after it would be.
    static QList<BenchDatabase *> &live()
    {
        static auto *list = new QList<BenchDatabase *>;
        return *list;
    }

    void dropSchema()
    {
        if (m_schema.isEmpty())
            return;
        platform::DbSettings s = db->settings();
        db.reset();
        s.schema.clear();
        platform::Db::open(s).execScript(QStringLiteral("drop schema if exists %1 cascade;").arg(m_schema));
        m_schema.clear();
    }

    QTemporaryDir m_dir;
    QString m_schema;
};

// A database filled once when it is made.
struct FilledDatabase : BenchDatabase {
    FilledDatabase(platform::Engine engine, void (*fill)(platform::Db &)) : BenchDatabase(engine) { fill(*db); }
};

// One T per key (an engine, or an engine and a size), made on first use and destroyed when the
// application ends, while Qt SQL can still close its connections: a static destroyed after Qt
// SQL's own globals crashes the benchmark on its way out. With `onlyLatest`, making one drops
// the others first, so large databases are not all kept at once.
template <class T, class Key, class... Args>
T &kept(const Key &key, bool onlyLatest, Args &&...args)
{
    static std::map<Key, std::unique_ptr<T>> *made = [] {
        auto *m = new std::map<Key, std::unique_ptr<T>>;
        qAddPostRoutine([] { made->clear(); });
        return m;
    }();
    auto &slot = (*made)[key];
    if (!slot) {
        if (onlyLatest)
            std::erase_if(*made, [&](const auto &entry) { return entry.first != key; });
        auto &fresh = (*made)[key];
        fresh = std::make_unique<T>(std::forward<Args>(args)...);
        return *fresh;
    }
    return *slot;
}

// The raw floor of a read: runs a prepared statement with its bound values and takes every value
// of every row once, as bare as Qt SQL allows; the number of rows.
inline qint64 readEveryValue(QSqlQuery &q)
{
    q.exec();
    const int columns = q.record().count();
    qint64 rows = 0;
    while (q.next()) {
        for (int i = 0; i < columns; ++i)
            benchmark::DoNotOptimize(q.value(i));
        ++rows;
    }
    return rows;
}

} // namespace bench

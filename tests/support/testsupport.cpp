#include "testsupport.h"

#include <QApplication>
#include <QPointer>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QMutex>
#include <QRandomGenerator>
#include <QUrl>

#include <gtest/gtest.h>

#include <ctime>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {
QMutex g_mutex;
QStringList g_schemas;
QStringList g_databases;
} // namespace

QList<Engine> testEngines()
{
    QList<Engine> engines{Engine::SQLite};
    if (!qEnvironmentVariableIsEmpty("ZORVAN_TEST_PG"))
        engines.append(Engine::PostgreSQL);
    return engines;
}

bool completeTestRun()
{
    return qEnvironmentVariable("ZORVAN_TEST_COMPLETE") == QLatin1String("1");
}

QString incompleteTestRun()
{
    if (completeTestRun() && qEnvironmentVariableIsEmpty("ZORVAN_TEST_PG"))
        return QStringLiteral("ZORVAN_TEST_PG names no PostgreSQL server, and a run through ctest tests both engines:"
                              " start one with scripts/test-postgres (scripts/run-tests does), or start the test"
                              " executable itself to test on SQLite alone");
    return {};
}

DbSettings testServerSettings()
{
    const QUrl url(qEnvironmentVariable("ZORVAN_TEST_PG"));
    DbSettings s;
    s.engine = Engine::PostgreSQL;
    s.host = url.host();
    s.port = url.port(5432);
    s.database = url.path().mid(1);
    s.user = url.userName();
    s.password = url.password();
    return s;
}

Db openTestDatabase(Engine engine, const QString &dir)
{
    if (engine == Engine::SQLite) {
        DbSettings s;
        s.engine = Engine::SQLite;
        s.file = QDir(dir).filePath(QStringLiteral("test-%1.sqlite").arg(QRandomGenerator::global()->generate()));
        return Db::open(s);
    }
    DbSettings s = testServerSettings();
    const QString schema = QStringLiteral("t_%1_%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QRandomGenerator::global()->generate64() & 0xffffffffffULL);
    {
        Db admin = Db::open(s);
        admin.execScript(QStringLiteral("create schema %1;").arg(schema));
    }
    {
        QMutexLocker lock(&g_mutex);
        g_schemas.append(schema);
    }
    s.schema = schema;
    return Db::open(s);
}

std::string engineTestName(Engine engine)
{
    return engine == Engine::SQLite ? "SQLite" : "PostgreSQL";
}

void dropTestDatabaseAtExit(const QString &database)
{
    QMutexLocker lock(&g_mutex);
    g_databases.append(database);
}

// Drops the private schemas and databases this test run made, so a shared test server stays clean.
void dropTestSchemas()
{
    QStringList schemas, databases;
    {
        QMutexLocker lock(&g_mutex);
        schemas.swap(g_schemas);
        databases.swap(g_databases);
    }
    if (schemas.isEmpty() && databases.isEmpty())
        return;
    try {
        Db admin = Db::open(testServerSettings());
        for (const QString &schema : schemas)
            admin.execScript(QStringLiteral("drop schema if exists %1 cascade;").arg(schema));
        for (const QString &database : databases)
            admin.execScript(QStringLiteral("drop database if exists %1 with (force);").arg(database));
    } catch (const DbError &) {
        // The server went away; its throwaway data goes with it.
    }
}

} // namespace platform

namespace platform {

ModalDialogCanceller::ModalDialogCanceller(const QString &objectName)
{
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this, objectName] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog && dialog->objectName() == objectName) {
            ++m_cancelled;
            dialog->reject();
        }
    });
    m_timer.start();
}

WhenModal::WhenModal(const char *className, std::function<void(QDialog &)> step)
{
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this, className, step = std::move(step)] {
        QPointer<QDialog> dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->inherits(className))
            return;
        m_timer.stop();
        m_ran = true;
        step(*dialog);
        if (dialog && dialog->isVisible())
            dialog->reject();
    });
    m_timer.start();
}

void expectColumns(Db &db, const QString &table, const QString &where, const QVariantMap &binds,
                   const QList<ColumnValue> &columns)
{
    for (const ColumnValue &c : columns) {
        SCOPED_TRACE(table.toStdString() + "." + c.column);
        QSqlQuery q = db.exec(QStringLiteral("select %1 from %2 where %3").arg(QLatin1String(c.column), table, where), binds);
        ASSERT_TRUE(q.next()) << "no row";
        const QVariant got = q.value(0);
        if (!c.expected.isValid()) {
            EXPECT_TRUE(got.isNull()) << got.toString().toStdString();
            continue;
        }
        ASSERT_FALSE(got.isNull());
        if (c.expected.typeId() == QMetaType::QString)
            EXPECT_EQ(got.toString(), c.expected.toString());
        else
            EXPECT_DOUBLE_EQ(got.toDouble(), c.expected.toDouble());
    }
}

} // namespace platform

namespace platform {

namespace {

std::optional<QByteArray> environmentValue(const char *name)
{
    return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
}

void setEnvironmentValue(const char *name, const std::optional<QByteArray> &value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

} // namespace

ScopedTimeZones::ScopedTimeZones(const char *program, const char *server)
    : m_tz(environmentValue("TZ")), m_pgtz(environmentValue("PGTZ"))
{
    qputenv("TZ", program);
    qputenv("PGTZ", server);
    ::tzset();
}

ScopedTimeZones::~ScopedTimeZones()
{
    setEnvironmentValue("TZ", m_tz);
    setEnvironmentValue("PGTZ", m_pgtz);
    ::tzset();
}

} // namespace platform
namespace testsupport {

void onThreadsAtOnce(int count, const std::function<void(int workstation)> &work)
{
    std::latch start(count);
    std::mutex lock;
    QStringList failures;
    std::vector<std::thread> threads;
    for (int w = 0; w < count; ++w)
        threads.emplace_back([&, w] {
            start.arrive_and_wait();
            QString failure;
            try {
                work(w);
                return;
            } catch (const std::exception &e) {
                failure = QString::fromLocal8Bit(e.what());
            } catch (...) {
                failure = QStringLiteral("an exception of unknown type");
            }
            const std::lock_guard held(lock);
            failures << QStringLiteral("workstation %1: %2").arg(w).arg(failure);
        });
    for (std::thread &t : threads)
        t.join();
    for (const QString &f : std::as_const(failures))
        ADD_FAILURE() << f.toStdString();
}

} // namespace testsupport

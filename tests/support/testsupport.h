#pragma once

#include <platform/db.h>

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace platform {

// The engines the database tests run on: SQLite always, PostgreSQL when the
// environment variable ZORVAN_TEST_PG names a server
// (postgresql://user:password@host:port/database).
QList<Engine> testEngines();

// Whether this run is the whole suite's, which leaves nothing out: ctest sets
// ZORVAN_TEST_COMPLETE=1 for every test it runs. Then PostgreSQL must be named (the test
// executable refuses to start without it), and what a test would otherwise skip for want of the
// machine (a small file system to fill, root) fails it instead. A test executable started by
// hand runs what the machine offers.
bool completeTestRun();
// Why a complete run cannot start here; empty when it can.
QString incompleteTestRun();

// A fresh, empty database for one test: an SQLite file in `dir`, or a private schema
// on the test server. Throws when ZORVAN_TEST_PG is set but the server cannot be used,
// so a broken server fails the run instead of being skipped.
Db openTestDatabase(Engine engine, const QString &dir);

// The settings of the test server, parsed from ZORVAN_TEST_PG.
DbSettings testServerSettings();

// A database made on the test server that the end of the run drops.
void dropTestDatabaseAtExit(const QString &database);

// Test name suffix for engine-parameterised tests.
std::string engineTestName(Engine engine);

// One column of a stored row and what it must hold: a text compares as text, a number as a
// number, and an invalid QVariant means the column is null.
struct ColumnValue {
    const char *column;
    QVariant expected;
};

// Checks the columns of the row that "select ... from <table> where <where>" finds.
void expectColumns(Db &db, const QString &table, const QString &where, const QVariantMap &binds,
                   const QList<ColumnValue> &columns);

} // namespace platform

#include <QDialog>
#include <QTimer>

#include <functional>

namespace platform {

// Rejects every modal dialog with the given object name as soon as it opens, so a test
// that reaches such a dialog (the log-in of the login library, say) never waits on it.
class ModalDialogCanceller {
public:
    explicit ModalDialogCanceller(const QString &objectName);
    int cancelled() const { return m_cancelled; }

private:
    QTimer m_timer;
    int m_cancelled = 0;
};

// Runs `step` once on the first dialog that runs modally and inherits `className`, within the
// dialog's own event loop, so whatever the step waits for (a page, a script's answer) arrives. A
// window that opens a web page may deliver events before its dialog runs: the step waits for the
// dialog to be modal. A dialog the step leaves open is rejected after it.
class WhenModal {
public:
    WhenModal(const char *className, std::function<void(QDialog &)> step);
    bool ran() const { return m_ran; }

private:
    QTimer m_timer;
    bool m_ran = false;
};

} // namespace platform

#include <platform/procedures.h>

namespace platform {

// A procedure that stands in for the program's own while the scope lives.
class ScopedProcedure {
public:
    ScopedProcedure(const QString &name, Procedure standIn) : m_name(name), m_previous(procedure(name))
    {
        registerProcedure(name, std::move(standIn));
    }
    ~ScopedProcedure() { registerProcedure(m_name, m_previous); }
    ScopedProcedure(const ScopedProcedure &) = delete;
    ScopedProcedure &operator=(const ScopedProcedure &) = delete;

private:
    QString m_name;
    Procedure m_previous;
};

} // namespace platform

namespace platform {

// The program in one time zone and the database server in another while the scope lives: TZ
// names the program's zone, PGTZ the zone a PostgreSQL session starts in (what a server set to
// that zone gives a session). Connections opened meanwhile meet both; the zones before the scope
// come back at its end.
class ScopedTimeZones {
public:
    ScopedTimeZones(const char *program, const char *server);
    ~ScopedTimeZones();
    ScopedTimeZones(const ScopedTimeZones &) = delete;
    ScopedTimeZones &operator=(const ScopedTimeZones &) = delete;

private:
    std::optional<QByteArray> m_tz, m_pgtz;
};

} // namespace platform

#include <functional>

namespace testsupport {

// Runs `work` for each of `count` workstations at once, each on a thread of its own, and waits
// for them all. Whatever a workstation throws (a database error on its connection) is caught on
// its thread and fails the test with its text, instead of ending the whole test process.
void onThreadsAtOnce(int count, const std::function<void(int workstation)> &work);

} // namespace testsupport

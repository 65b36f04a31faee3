// What in a statement reaches outside the database: each family once, on the engine that knows
// it, the names the server calls by however they are written, and what only looks like it.
#include <platform/db.h>
#include <platform/sqlreach.h>

#include <gtest/gtest.h>

namespace {

using platform::Engine;

struct ReachCase {
    const char *name;
    Engine engine;
    const char *statement;
    const char *reach;   // what the refusal begins with; nullptr: nothing reaches outside
};

const ReachCase kReach[] = {
    {"copy_to_a_program", Engine::PostgreSQL, "copy bedrijven to program 'nc host 80'", "COPY leest of schrijft"},
    {"copy_from_a_file", Engine::PostgreSQL, "COPY bedrijven FROM '/etc/passwd'", "COPY leest of schrijft"},
    {"file_function", Engine::PostgreSQL, "select pg_read_file('/etc/passwd')", "pg_read_file leest of schrijft"},
    {"file_function_quoted_and_qualified", Engine::PostgreSQL, "select pg_catalog.\"pg_read_binary_file\"('x')",
     "pg_read_binary_file leest"},
    {"directory_listing", Engine::PostgreSQL, "select * from pg_ls_dir('.')", "pg_ls_dir leest"},
    {"large_object_export", Engine::PostgreSQL, "select lo_export(1, '/tmp/x')", "lo_export leest"},
    {"another_server", Engine::PostgreSQL, "select * from dblink('host=x', 'select 1') as t(a int)", "dblink opent"},
    {"library", Engine::PostgreSQL, "load 'plugin'", "LOAD laadt programmacode"},
    {"extension", Engine::PostgreSQL, "create extension if not exists adminpack", "CREATE EXTENSION laadt"},
    {"hidden_code", Engine::PostgreSQL, "do $$ begin execute 'co' || 'py x to program ''id'''; end $$", "DO voert code uit"},
    {"function_with_a_body", Engine::PostgreSQL, "create or replace function f() returns int as $$ select 1 $$ language sql",
     "CREATE FUNCTION voert code uit"},
    {"role", Engine::PostgreSQL, "set role postgres", "SET ROLE neemt de rechten van een andere databasegebruiker aan"},
    {"session_user", Engine::PostgreSQL, "SET SESSION AUTHORIZATION postgres", "SET SESSION AUTHORIZATION neemt"},
    {"time_out", Engine::PostgreSQL, "set local statement_timeout = 0", "SET wijzigt de instellingen van de verbinding"},
    {"time_out_through_a_function", Engine::PostgreSQL, "select set_config('statement_timeout', '0', false)",
     "set_config wijzigt"},
    {"new_login", Engine::PostgreSQL, "create role inbreker superuser login", "CREATE ROLE wijzigt de databasegebruikers"},
    {"rights", Engine::PostgreSQL, "grant pg_read_server_files to zorvan", "GRANT wijzigt de databasegebruikers"},
    {"server_settings", Engine::PostgreSQL, "alter system set archive_command = 'id'", "ALTER SYSTEM leest of schrijft"},
    {"own_transaction", Engine::PostgreSQL, "commit", "COMMIT beëindigt of splitst"},
    {"attach", Engine::SQLite, "ATTACH DATABASE '/tmp/x.db' AS x", "ATTACH opent een andere database"},
    {"vacuum_into_a_file", Engine::SQLite, "vacuum into '/tmp/kopie.db'", "VACUUM INTO leest of schrijft"},
    {"sqlite_extension", Engine::SQLite, "select load_extension('/tmp/x.so')", "load_extension laadt"},
    {"pragma", Engine::SQLite, "pragma foreign_keys = off", "PRAGMA wijzigt"},
    {"savepoint", Engine::SQLite, "savepoint tussen", "SAVEPOINT beëindigt of splitst"},
    // Inside the database, and words that only look like it.
    {"update", Engine::PostgreSQL, "update bedrijven set bdr_kvk = 'copy to program' where bdr_id = 1", nullptr},
    {"word_in_a_text", Engine::PostgreSQL, "select 'pg_read_file' -- attach\n", nullptr},
    {"word_in_dollar_quotes", Engine::PostgreSQL, "select $x$ copy x to program 'id' $x$", nullptr},
    {"dropping_a_function", Engine::PostgreSQL, "drop function if exists oud()", nullptr},
    {"trigger", Engine::SQLite, "create trigger t after insert on a begin update b set n = n + 1; end", nullptr},
    {"insert_select", Engine::SQLite, "insert into archief select * from planning where pla_datum < '2020-01-01'", nullptr},
};

class ReachOutside : public testing::TestWithParam<ReachCase> {};

TEST_P(ReachOutside, NamesWhatReachesOutsideTheDatabase)
{
    const ReachCase &c = GetParam();
    const QString reach = platform::reachOutsideTheDatabase(QString::fromUtf8(c.statement), c.engine);
    if (c.reach) {
        EXPECT_TRUE(reach.startsWith(QString::fromUtf8(c.reach))) << reach.toStdString();
    } else {
        EXPECT_TRUE(reach.isEmpty()) << reach.toStdString();
    }
}
INSTANTIATE_TEST_SUITE_P(Statements, ReachOutside, testing::ValuesIn(kReach),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

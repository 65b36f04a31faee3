// The SQL data wizard reads and never writes, on both engines; its query files round-trip
// and its result goes to a text file or a workbook.
#include <shell/admin/datawizard.h>
#include <shell/admin/frmSQL.h>
#include <shell/schema.h>

#include <fullfilesystem.h>
#include <programfixture.h>

#include <platform/db.h>
#include <platform/dberror.h>
#include <platform/outside.h>
#include <platform/schema.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <unistd.h>

namespace {

using namespace shell::admin;

class DataWizard : public testsupport::ProgramTest {
protected:
    int count() { return db().scalar("select count(*) from berichten").toInt(); }
};

TEST_P(DataWizard, ReadsButRefusesEveryWrite)
{
    db().exec("insert into berichten (ber_bedrijf, ber_omschrijving) values (1, 'Eerste'), (1, 'Tweede')");
    const QueryResult r =
        runReadOnlyQuery(db(), "select ber_omschrijving from berichten order by ber_omschrijving");
    EXPECT_EQ(r.columns, QStringList{"ber_omschrijving"});
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[1][0].toString(), "Tweede");
    EXPECT_EQ(runReadOnlyQuery(db(), "select * from berichten", 1).rows.size(), 1);

    for (const char *write : {"delete from berichten", "update berichten set ber_omschrijving = 'x'",
                              "insert into berichten (ber_bedrijf) values (2)", "drop table berichten"})
        EXPECT_THROW(runReadOnlyQuery(db(), write), platform::DbError) << write;
    EXPECT_EQ(count(), 2);
    // The connection writes again for the rest of the program.
    db().exec("insert into berichten (ber_bedrijf) values (3)");
    EXPECT_EQ(count(), 3);
}

// What a read-only transaction on the program's own connection let through: a file attached
// (and made), a commit, a lock that stays, a server file read, another session ended.
TEST_P(DataWizard, RunsOnAConnectionThatCanOnlyRead)
{
    QTemporaryDir dir;
    const QString attached = dir.filePath("buiten.db");
    QStringList refused;
    if (db().engine() == platform::Engine::SQLite) {
        refused = {QStringLiteral("attach database '%1' as buiten").arg(attached), "commit", "begin immediate",
                   "pragma query_only = 0", "pragma journal_mode = delete", "select load_extension('x')"};
    } else {
        const QString mainPid = db().scalar("select pg_backend_pid()").toString();
        refused = {"select pg_read_file('postgresql.conf')", "select pg_terminate_backend(" + mainPid + ")",
                   "select * from pg_read_binary_file('pg_hba.conf')"};
        EXPECT_EQ(runReadOnlyQuery(db(), "show statement_timeout").rows.value(0).value(0).toString(), "1min");
        // A lock the statement takes goes with its connection.
        runReadOnlyQuery(db(), "select pg_advisory_lock(4711)");
        EXPECT_TRUE(db().scalar("select pg_try_advisory_lock(4711)").toBool()) << "the wizard's lock is still held";
        db().scalar("select pg_advisory_unlock(4711)");
        EXPECT_THROW(runReadOnlyQuery(db(), "select set_config('x.y', '1', false) from berichten for update"),
                     platform::DbError);
    }
    for (const QString &sql : refused)
        EXPECT_THROW(runReadOnlyQuery(db(), sql), platform::DbError) << sql.toStdString();
    EXPECT_FALSE(QFileInfo::exists(attached));
    EXPECT_EQ(db().scalar("select 1").toInt(), 1) << "the program's connection is untouched";

    if (db().engine() == platform::Engine::PostgreSQL) {
        // Without the read-only role the wizard says what to do and runs nothing.
        platform::DbSettings other = db().settings();
        other.user = "onbekend";
        try {
            runReadOnlyQuery(other, "select 1");
            FAIL() << "ran without the read-only role";
        } catch (const platform::DbError &e) {
            EXPECT_TRUE(e.message().startsWith(missingRoleText(other))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("onbekend_lezer"));
        }
    }
}

// A statement that runs long (or sleeps on purpose) holds nothing: the windows go on while it
// runs, and "Annuleren" in the wait window stops it on the database, not only on the screen.
TEST_P(DataWizard, ALongStatementLeavesTheWindowsGoingAndAnnulerenStopsIt)
{
    const bool server = db().engine() == platform::Engine::PostgreSQL;
    const QString sleeper = server ? QStringLiteral("select pg_sleep(60)")
                                   : QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n"
                                                    " where i < 2000000000) select count(*) from n");
    QTimer poll;
    int ticks = 0;
    bool clicked = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        ++ticks;
        QWidget *modal = QApplication::activeModalWidget();
        if (clicked || !modal || modal->objectName() != "FWachten")
            return;
        clicked = true;
        modal->findChild<QPushButton *>("Annuleren")->click();
    });
    poll.start(20);
    const QueryResult r = runReadOnlyQuery(db(), sleeper);
    poll.stop();
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(r.cancelled);
    EXPECT_TRUE(r.rows.isEmpty());
    EXPECT_GE(ticks, platform::kOutsideWaitDelayMs / 20 / 2) << "the event loop stood still";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the wait window is gone";
    if (server) {
        EXPECT_EQ(db().scalar("select count(*) from pg_stat_activity where query = :q and state = 'active'",
                              {{":q", sleeper}})
                      .toInt(),
                  0)
            << "the statement still runs on the server";
    }
    // The next statement runs as before.
    EXPECT_EQ(runReadOnlyQuery(db(), "select 7").rows.value(0).value(0).toInt(), 7);
}

// The wizard runs the one statement it is given, on both engines, and says what it refused
// and why: a second statement (PostgreSQL would run them all in one go, a COMMIT ending the
// read-only transaction), a statement that does not read, a function that reaches outside.
TEST_P(DataWizard, RunsOneReadingStatementAndSaysWhatItRefused)
{
    db().exec("insert into berichten (ber_bedrijf, ber_omschrijving) values (1, 'Eerste')");
    const bool server = db().engine() == platform::Engine::PostgreSQL;
    const auto statements = [](int n) {
        return QStringLiteral("De SQL Data Wizard voert één opdracht tegelijk uit; deze tekst bevat er %1"
                              " (gescheiden door een puntkomma)").arg(n);
    };
    const auto notRun = [](const char *what) {
        return QStringLiteral("De SQL Data Wizard voert alleen leesopdrachten uit (SELECT); niet uitgevoerd: ") + what;
    };
    const auto function = [](const char *name) {
        return QStringLiteral("De SQL Data Wizard leest alleen gegevens van de database; niet toegestaan: de functie ") + name;
    };
    QList<std::pair<QString, QString>> refused{
        {"select 1; delete from berichten", statements(2)},
        {"commit; delete from berichten", statements(2)},
        {"select ber_id from berichten;\n-- klaar\n; delete from berichten", statements(2)},
        {"delete from berichten", notRun("DELETE")},
        {"/* eerst */ attach database 'buiten.db' as buiten", notRun("ATTACH")},
        {"select load_extension('x')", function("load_extension")},
        {"select 'open", "De SQL Data Wizard kan de opdracht niet lezen: Een tekst tussen aanhalingstekens sluit niet"},
    };
    if (server) {
        refused << std::pair<QString, QString>{"commit; set default_transaction_read_only = off; create temp table t (a int)",
                                               statements(3)}
                << std::pair<QString, QString>{"select pg_read_file('postgresql.conf')", function("pg_read_file")}
                << std::pair<QString, QString>{"select * from \"pg_read_binary_file\" /* x */ ('pg_hba.conf')",
                                               function("pg_read_binary_file")}
                << std::pair<QString, QString>{"select lo_import('/etc/hostname')", function("lo_import")}
                << std::pair<QString, QString>{"copy berichten to stdout", notRun("COPY")}
                << std::pair<QString, QString>{"set role zorvan", notRun("SET ROLE")}
                // Refused by the role's rights: the function is named, not the secrets.
                << std::pair<QString, QString>{"select pg_stat_reset()",
                                               "De SQL Data Wizard mag de functie pg_stat_reset niet gebruiken"};
    } else {
        // E'...' is no text of SQLite's: the quote after the backslash ends the text.
        refused << std::pair<QString, QString>{"select E'a\\'; delete from berichten; --'", statements(2)};
    }
    for (const auto &[sql, refusal] : std::as_const(refused)) {
        try {
            runReadOnlyQuery(db(), sql);
            ADD_FAILURE() << "ran: " << sql.toStdString();
        } catch (const platform::DbError &e) {
            EXPECT_EQ(e.message(), refusal) << sql.toStdString();
        }
    }
    EXPECT_EQ(count(), 1);
    // One statement to the engine runs, whatever its texts and comments hold.
    EXPECT_EQ(runReadOnlyQuery(db(), "select ';' as a -- ; delete\n;").rows.value(0).value(0).toString(), ";");
    if (server)
        EXPECT_EQ(runReadOnlyQuery(db(), "select E'a\\'; delete from berichten; --' as t").rows.value(0).value(0).toString(),
                  "a'; delete from berichten; --");
}

// A refusal of the engine reaches the user in Dutch with the engine's code, as elsewhere.
TEST_P(DataWizard, TheEnginesRefusalIsToldInDutchWithItsCode)
{
    QTemporaryDir dir;
    TFSQL form(db(), dir.path(), dir.path());
    form.Query->setPlainText("select ber_bestaat_niet from berichten");
    form.Uitvoeren();
    EXPECT_EQ(program.prompts.lastText(),
              QStringLiteral("De query werd niet uitgevoerd (de SQL Data Wizard leest alleen):\n")
                  + (db().engine() == platform::Engine::PostgreSQL ? "Een kolom ontbreekt in de database (SQLSTATE 42703)"
                                                                   : "De database kon de opdracht niet uitvoeren (SQLite 1)"));
}

TEST_P(DataWizard, QueryFilesRoundTripAndTheResultIsExported)
{
    const QStringList queries{"select 1 as een", "select ber_id\nfrom berichten"};
    EXPECT_EQ(parseQueryFile(writeQueryFile(queries)), queries);

    QTemporaryDir dir;
    shell::admin::TFSQL form(db(), dir.path(), dir.path());
    form.Query->setPlainText(queries.join("\n--\n"));
    form.BewaarQuery(dir.filePath("mijn"));
    form.Query->clear();
    form.OpenenQuery(dir.filePath("mijn.qdf"));
    EXPECT_EQ(parseQueryFile(form.Query->toPlainText()), queries);

    QTextCursor start = form.Query->textCursor();
    start.setPosition(0);
    form.Query->setTextCursor(start);
    form.Uitvoeren();
    ASSERT_EQ(form.resultModel->rowCount(), 1);
    EXPECT_EQ(form.resultModel->item(0, 0)->text(), "1");
    form.Exporteren(dir.filePath("uit.xlsx"));
    EXPECT_GT(QFileInfo(dir.filePath("uit.xlsx")).size(), 0);
    // The export proposes a text file in the export folder; the text has the titles first.
    program.prompts.fileAnswers.push_back(dir.filePath("zrvSQLEXPORT.TXT"));
    form.Exporteren();
    ASSERT_FALSE(program.prompts.files.empty());
    EXPECT_EQ(program.prompts.files.back().folder, QDir(dir.path()).filePath("zrvSQLEXPORT.TXT"));
    QFile text(dir.filePath("zrvSQLEXPORT.TXT"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll(), QByteArray("een\r\n1\r\n"));

    form.Query->setPlainText("delete from berichten");
    form.Uitvoeren();
    EXPECT_TRUE(program.prompts.lastText().startsWith(
        "De query werd niet uitgevoerd (de SQL Data Wizard leest alleen)"));
}

// A query file goes onto a pipe (where an open for writing would wait for a reader) or a full
// disk not at all: the form says why and an earlier file stays as it was.
TEST_P(DataWizard, AQueryFileIsSavedWholeOrTheFormSaysWhyNot)
{
    QTemporaryDir dir;
    shell::admin::TFSQL form(db(), dir.path(), dir.path());
    form.Query->setPlainText("select 1 as een");
    const QString pipe = testsupport::makePipe(dir.path(), "pijp.qdf");
    ASSERT_FALSE(pipe.isEmpty());
    form.BewaarQuery(pipe);
    EXPECT_EQ(program.prompts.lastText(),
              "Het bestand " + pipe + " kon niet worden geschreven: het is een pijp (FIFO), geen gewoon bestand.");

    testsupport::FullFileSystem disk;
    SKIP_WITHOUT_SMALL_FILE_SYSTEM(disk);
    disk.put("mijn.qdf", writeQueryFile({"select 2"}).toUtf8());
    disk.fill();
    form.BewaarQuery(disk.path("mijn.qdf"));
    EXPECT_EQ(program.prompts.lastText(),
              "Het bestand " + disk.path("mijn.qdf") + " kon niet worden geschreven: er is geen ruimte meer op de schijf.");
    form.OpenenQuery(disk.path("mijn.qdf"));
    EXPECT_EQ(form.Query->toPlainText(), "select 2");
    EXPECT_EQ(disk.names(), QStringList{"mijn.qdf"});
}

// The builder makes a statement of the database's own names only, with what is typed as
// quoted text, and the form previews its first ten rows.
TEST_P(DataWizard, TheBuilderQuotesValuesAndKnowsOnlyTheDatabasesNames)
{
    for (int i = 0; i < 12; ++i)
        db().exec("insert into berichten (ber_bedrijf, ber_omschrijving) values (1, :o)",
                  {{":o", QStringLiteral("Bericht %1").arg(i, 2, 10, QLatin1Char('0'))}});
    db().exec("insert into berichten (ber_bedrijf, ber_omschrijving) values (2, 'O''Brien')");
    BuiltQuerySpec spec{"berichten", {"ber_omschrijving"}, {{"ber_omschrijving", "=", "O'Brien"}}, {}, false};
    QueryResult r = runReadOnlyQuery(db(), buildQuery(db(), spec));
    ASSERT_EQ(r.rows.size(), 1) << "a quote in a value is part of the value";

    spec.conditions = {{"ber_omschrijving", "begint met", "Bericht 1"}, {"ber_bedrijf", "=", "1"}};
    spec.orderBy = "ber_omschrijving";
    spec.descending = true;
    r = runReadOnlyQuery(db(), buildQuery(db(), spec));
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0][0].toString(), "Bericht 11");

    const BuiltQuerySpec refused[] = {{"berichten; drop table berichten", {}, {}, {}, false},
                                      {"berichten", {"ber_omschrijving from portaal --"}, {}, {}, false},
                                      {"berichten", {}, {{"ber_bedrijf", "or 1=1 --", "1"}}, {}, false},
                                      {"berichten", {}, {}, "ber_id; delete from berichten", false}};
    for (const BuiltQuerySpec &bad : refused)
        EXPECT_THROW(buildQuery(db(), bad), std::invalid_argument) << bad.table.toStdString();

    TFSQL form(db(), program.folder(), program.folder());
    form.Tabel->setCurrentText("berichten");
    form.Voorbeeld();
    EXPECT_EQ(form.resultModel->rowCount(), 10) << "the preview shows the first ten rows";
    ASSERT_TRUE(form.MaakSQL());
    EXPECT_TRUE(form.Query->toPlainText().startsWith("select * from berichten"));
}

// Passwords and keys stay where the program keeps them: the wizard reads every other column,
// and refuses a statement that wants one of them, however it is written.
TEST_P(DataWizard, SecretColumnsAreNeverRead)
{
    db().exec("update bedrijven set bdr_smtp_web_paswoord = 'geheim1'");
    db().exec("insert into zrxemail (zrx_to, zrx_smtp_password) values ('klant@example.nl', 'geheim2')");
    db().exec("insert into webservices (web_bdr_id, web_code, web_omschrijving, web_paswoord) values (1, 'P', 'Postcode', 'geheim3')");
    for (const char *sql : {"select zrx_smtp_password from zrxemail", "select * from zrxemail",
                            "select upper(bdr_smtp_web_paswoord) from bedrijven",
                            "select w.web_omschrijving from webservices w where w.web_paswoord like 'geheim%'",
                            "select x from (select web_paswoord as x from webservices) t",
                            "select con_map_api from constanten", "select c.con_flightaware_api from constanten c",
                            "select ege_pushcode from esvgebruikers"}) {
        try {
            const QueryResult r = runReadOnlyQuery(db(), sql);
            ADD_FAILURE() << sql << " read " << r.rows.size() << " rows";
        } catch (const platform::DbError &e) {
            EXPECT_TRUE(e.message().startsWith(secretColumnText("").left(30)) || e.message().startsWith(deniedText("").left(30)))
                << sql << ": " << e.message().toStdString();
        }
    }
    EXPECT_EQ(runReadOnlyQuery(db(), "select zrx_to from zrxemail").rows.value(0).value(0).toString(), "klant@example.nl");
    EXPECT_EQ(runReadOnlyQuery(db(), "select web_omschrijving from webservices").rows.size(), 1);

    // The builder's "all columns" are the readable ones; a secret one named is refused.
    const QString all = buildQuery(db(), {"zrxemail", {}, {}, {}, false});
    EXPECT_FALSE(all.contains("zrx_smtp_password")) << all.toStdString();
    EXPECT_EQ(runReadOnlyQuery(db(), all).rows.size(), 1);
    EXPECT_THROW(buildQuery(db(), {"zrxemail", {"zrx_smtp_password"}, {}, {}, false}), std::invalid_argument);
}

// An older database's reader may have been granted columns that are secrets now: the upgrade
// takes them away, before anyone opens the wizard.
TEST_P(DataWizard, AnUpgradeTakesAwayWhatTheReaderMayNoLongerRead)
{
    const bool server = db().engine() == platform::Engine::PostgreSQL;
    const QString role = readOnlyRole(db().settings());
    const auto mayRead = [&](const char *column) {
        return db().scalar("select has_column_privilege(:r, 'constanten', :c, 'select')", {{":r", role}, {":c", column}}).toBool();
    };
    if (server) {
        db().execScript(QStringLiteral("grant select (con_map_api, con_flightaware_api, con_map_center) on constanten to %1;").arg(role));
        ASSERT_TRUE(mayRead("con_map_api"));
    }
    db().exec("update zorvan_schema set version = 4 where component = 'shell'");
    platform::applySchema(db(), {shell::schema()});
    EXPECT_EQ(platform::schemaVersion(db(), "shell"), shell::schema().latestVersion());
    if (server) {
        EXPECT_FALSE(mayRead("con_map_api"));
        EXPECT_FALSE(mayRead("con_flightaware_api"));
        EXPECT_TRUE(mayRead("con_map_center"));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DataWizard, testsupport::engines(), testsupport::engineName);

// A PostgreSQL server of the test's own, run by the postgres account as the README's server
// is: initialised, started on loopback and a socket folder of its own, stopped and removed at
// the end.
class PrivateServer {
public:
    PrivateServer()
    {
        QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        std::sort(versions.begin(), versions.end(),
                  [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        if (versions.isEmpty() || !m_dir.isValid())
            return;
        m_bin = QStringLiteral("/usr/lib/postgresql/%1/bin/").arg(versions.last());
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        m_port = probe.serverPort();
        probe.close();
        if (!run(QStringLiteral("chown"), {QStringLiteral("postgres:"), m_dir.path()}))
            return;
        if (!asPostgres(m_bin + QStringLiteral("initdb"),
                        {QStringLiteral("-D"), data(), QStringLiteral("--auth-local=peer"),
                         QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                         QStringLiteral("--locale=C.UTF-8")}))
            return;
        m_started = asPostgres(m_bin + QStringLiteral("pg_ctl"),
                               {QStringLiteral("-D"), data(), QStringLiteral("-l"), m_dir.filePath(QStringLiteral("server.log")),
                                QStringLiteral("-w"), QStringLiteral("-o"),
                                QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off")
                                    .arg(m_port)
                                    .arg(m_dir.path()),
                                QStringLiteral("start")});
    }
    ~PrivateServer()
    {
        if (m_started)
            asPostgres(m_bin + QStringLiteral("pg_ctl"),
                       {QStringLiteral("-D"), data(), QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")});
    }
    bool started() const { return m_started; }
    int port() const { return m_port; }
    QString socketFolder() const { return m_dir.path(); }
    QString why() const { return m_why; }

    // Runs one command line as root's shell would, with the server's socket and port in the
    // environment the client programs read, `input` on its standard input, and no terminal, so
    // a password prompt reads that input. The output, or the reason it failed.
    std::optional<QString> shell(const QString &line, const QByteArray &input)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGHOST"), socketFolder());
        env.insert(QStringLiteral("PGPORT"), QString::number(m_port));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(QStringLiteral("/"));
        p.start(QStringLiteral("setsid"), {QStringLiteral("-w"), QStringLiteral("sh"), QStringLiteral("-c"), line});
        p.write(input);
        p.closeWriteChannel();
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            m_why = line + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError());
            return std::nullopt;
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

private:
    QString data() const { return m_dir.filePath(QStringLiteral("db")); }
    bool run(const QString &program, const QStringList &arguments)
    {
        QProcess p;
        p.setWorkingDirectory(QStringLiteral("/"));
        p.start(program, arguments);
        if (p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return true;
        m_why = program + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput());
        return false;
    }
    bool asPostgres(const QString &program, const QStringList &arguments)
    {
        return run(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                                                          program} + arguments);
    }

    QTemporaryDir m_dir{QStringLiteral("/tmp/zorvan-readme-pg.XXXXXX")};
    QString m_bin, m_why;
    int m_port = 0;
    bool m_started = false;
};

// The server commands of the README's section on PostgreSQL, as written there, in their order;
// the package installation is left out.
QStringList readmeServerCommands()
{
    QFile readme(QStringLiteral(ZORVAN_SOURCE_DIR "/README.md"));
    if (!readme.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'));
    qsizetype i = lines.indexOf(QStringLiteral("## Several workstations on one PostgreSQL server"));
    QStringList commands;
    for (++i; i > 0 && i < lines.size() && !lines[i].startsWith(QLatin1String("## ")); ++i)
        if (lines[i].startsWith(QLatin1String("    su postgres ")))
            commands << lines[i].trimmed();
    return commands;
}

// The README's set-up of a server, run as written against a server of the test's own (the
// shared test server has the office's login already): the office's login owns the database,
// and the wizard's role, made with nothing but a log-in and a read-only default, reads what the
// program grants it and no secret. A role an older README made a member of pg_read_all_data
// loses that with the README's revoke.
TEST(DataWizardServerSetUp, TheReadmesCommandsGiveTheWizardItsRole)
{
    if (!platform::testEngines().contains(platform::Engine::PostgreSQL))
        GTEST_SKIP() << "runs with the PostgreSQL tests";
    if (geteuid() != 0) {
        if (platform::completeTestRun())
            FAIL() << "the README's server commands run as root";
        GTEST_SKIP() << "the README's server commands run as root";
    }
    const QStringList commands = readmeServerCommands();
    ASSERT_EQ(commands.size(), 6) << commands.join(QLatin1Char('\n')).toStdString();
    const qsizetype revoke = commands.indexOf(QStringLiteral("su postgres -c \"psql -c 'revoke pg_read_all_data from zorvan_lezer'\""));
    ASSERT_EQ(revoke, 4) << "the set-up, then the mend of an older role";
    EXPECT_EQ(commands.filter(QStringLiteral("pg_read_all_data")).size(), 1) << "the set-up grants no more than a log-in";

    PrivateServer server;
    ASSERT_TRUE(server.started()) << server.why().toStdString();
    const QByteArray password = "Lezen-en-schrijven 42";
    const auto run = [&](const QString &command) {
        const QByteArray answers = command.contains(QLatin1String("--pwprompt")) ? password + '\n' + password + '\n'
                                                                                 : QByteArray();
        return server.shell(command, answers).has_value();
    };
    for (const QString &command : commands.mid(0, revoke))
        ASSERT_TRUE(run(command)) << server.why().toStdString();
    platform::DbSettings office;
    office.engine = platform::Engine::PostgreSQL;
    office.host = QStringLiteral("127.0.0.1");
    office.port = server.port();
    office.database = QStringLiteral("zorvan");
    office.user = QStringLiteral("zorvan");
    office.password = QString::fromUtf8(password);
    platform::Db db = platform::Db::open(office);
    const auto readsAll = [&db] {
        return db.scalar("select pg_has_role('zorvan_lezer', 'pg_read_all_data', 'MEMBER')").toBool();
    };
    EXPECT_FALSE(readsAll());
    platform::applySchema(db, {shell::schema()});
    db.exec("insert into bedrijven (bdr_bedrijfsnaam, bdr_smtp_web_paswoord) values ('Taxi Zuid', 'geheim')");
    EXPECT_EQ(runReadOnlyQuery(db, "select count(*) from bedrijven").rows.value(0).value(0).toInt(), 1);

    // The older role reads every column: the wizard refuses it, and the office's login cannot
    // take that away; the README's revoke does.
    ASSERT_TRUE(run(QStringLiteral("su postgres -c \"psql -c 'grant pg_read_all_data to zorvan_lezer'\"")))
        << server.why().toStdString();
    try {
        runReadOnlyQuery(db, "select bdr_bedrijfsnaam from bedrijven");
        ADD_FAILURE() << "the wizard read with a role that reads every secret";
    } catch (const platform::DbError &e) {
        EXPECT_EQ(e.message(), missingRoleText(office));
    }
    ASSERT_TRUE(readsAll());
    for (const QString &command : commands.mid(revoke))
        ASSERT_TRUE(run(command)) << server.why().toStdString();
    EXPECT_FALSE(readsAll());

    const QueryResult read = runReadOnlyQuery(db, "select bdr_bedrijfsnaam from bedrijven");
    ASSERT_EQ(read.rows.size(), 1);
    EXPECT_EQ(read.rows[0][0].toString(), "Taxi Zuid");
    EXPECT_EQ(runReadOnlyQuery(db, "show default_transaction_read_only").rows.value(0).value(0).toString(), "on");
    try {
        runReadOnlyQuery(db, "select bdr_smtp_web_paswoord from bedrijven");
        ADD_FAILURE() << "the wizard read a password";
    } catch (const platform::DbError &e) {
        EXPECT_EQ(e.message(), deniedText("bedrijven"));
    }
    EXPECT_THROW(runReadOnlyQuery(db, "delete from bedrijven"), platform::DbError);
    EXPECT_EQ(db.scalar("select count(*) from bedrijven").toInt(), 1);
}

} // namespace

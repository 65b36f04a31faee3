#include "programfixture.h"

#include <app/programschema.h>

#include <platform/dberror.h>
#include <platform/passwords.h>
#include <platform/schema.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

// ---- RecordingHost ---------------------------------------------------------------------------

bool RecordingHost::Loggen(const QString &tekst)
{
    logLines << tekst;
    return true;
}

void RecordingHost::InvoegenLogboek(const QString &Bericht) { logbook << Bericht; }

bool RecordingHost::ZorvanPOPUP(const QString &kop, const QString &bericht)
{
    popups.append({kop, bericht});
    return true;
}

bool RecordingHost::KavriPlay(const QString &SND)
{
    sounds << SND;
    return true;
}

void RecordingHost::showAlert(const QString &text) { alerts << text; }

bool RecordingHost::passModuleGuards(const shell::ModuleGuards &g)
{
    guards.append(g);
    return guardsPass && shell::Host::passModuleGuards(g);
}

void RecordingHost::dockForm(QWidget *form)
{
    docked.append(form);
    form->show();
}

std::optional<qint64> RecordingHost::chooseCompany(const QList<shell::CompanyRow> &) { return companyChoice; }

// ---- the program's database ------------------------------------------------------------------

// Installing the program's schema is the slow part of a test's set-up: it is installed once into
// a template and every test gets a copy of that (a file copy on SQLite, a database made from the
// template on PostgreSQL). A whole run (scripts/run-tests) names a folder in
// ZORVAN_TEST_TEMPLATES: its processes then share one template per engine, made by the first
// process that needs it, instead of each process making its own. The run's folder and server are
// its own and removed after it; the template's name carries a digest of the schema besides.
namespace {

QString schemaDigest()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const platform::SchemaComponent &c : app::programSchema()) {
        hash.addData(c.name.toUtf8());
        hash.addData(QByteArray::number(c.latestVersion()));
        for (const platform::SchemaFile &f : c.files)
            hash.addData((f.name + f.sql).toUtf8());
        for (const platform::Migration &m : c.migrations)
            hash.addData(QByteArray::number(m.version) + m.sql.toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

QString sharedTemplateFolder()
{
    return qEnvironmentVariable("ZORVAN_TEST_TEMPLATES");
}

void installProgramSchema(platform::DbSettings settings)
{
    platform::Db db = platform::Db::open(settings);
    platform::applySchema(db, app::programSchema());
}

QString sqliteTemplate()
{
    const QString shared = sharedTemplateFolder();
    if (shared.isEmpty()) {
        static QTemporaryDir templateDir;
        platform::DbSettings s;
        s.file = templateDir.filePath(QStringLiteral("program.sqlite"));
        installProgramSchema(s);
        return s.file;
    }
    const QString file = QDir(shared).filePath(QStringLiteral("program-%1.sqlite").arg(schemaDigest()));
    if (QFileInfo::exists(file))
        return file;
    // Built under a name of its own and renamed into place when complete: another process
    // sees either no template or a whole one. Two that build at once both succeed; the second
    // rename finds the name taken and its copy goes.
    platform::DbSettings s;
    s.file = QStringLiteral("%1.%2.new").arg(file).arg(QCoreApplication::applicationPid());
    QFile::remove(s.file);
    installProgramSchema(s);
    if (!QFile::rename(s.file, file)) {
        QFile::remove(s.file);
        if (!QFileInfo::exists(file))
            throw platform::DbError(platform::DbFailure::Other, QStringLiteral("Kan de testdatabase niet klaarzetten"));
    }
    return file;
}

bool databaseExists(platform::Db &admin, const QString &name)
{
    return admin.scalar(QStringLiteral("select count(*) from pg_database where datname = :n"), {{QStringLiteral(":n"), name}}).toInt() > 0;
}

QString postgresTemplate(platform::Db &admin, const QString &prefix)
{
    const bool shared = !sharedTemplateFolder().isEmpty();
    const QString name = shared ? QStringLiteral("zt_tpl_%1").arg(schemaDigest()) : prefix + QStringLiteral("_tpl");
    if (shared && databaseExists(admin, name))
        return name;
    // As on SQLite: the shared template is built under a name of its own and renamed when
    // complete, so no process copies a template half made.
    const QString building = shared ? prefix + QStringLiteral("_tplnew") : name;
    admin.execScript(QStringLiteral("create database %1;").arg(building));
    if (!shared)
        platform::dropTestDatabaseAtExit(name);
    platform::DbSettings s = platform::testServerSettings();
    s.database = building;
    installProgramSchema(s);
    if (!shared)
        return name;
    try {
        admin.execScript(QStringLiteral("alter database %1 rename to %2;").arg(building, name));
    } catch (const platform::DbError &) {
        if (!databaseExists(admin, name))
            throw;
        admin.execScript(QStringLiteral("drop database %1;").arg(building));
    }
    return name;
}

} // namespace

platform::Db openProgramDatabase(platform::Engine engine, const QString &dir)
{
    static int counter = 0;
    ++counter;
    if (engine == platform::Engine::SQLite) {
        static const QString templateFile = sqliteTemplate();
        platform::DbSettings s;
        s.file = QDir(dir).filePath(QStringLiteral("program-%1.sqlite").arg(counter));
        QFile::remove(s.file);
        if (!QFile::copy(templateFile, s.file))
            throw platform::DbError(platform::DbFailure::Other, QStringLiteral("Kan de testdatabase niet kopiëren"));
        return platform::Db::open(s);
    }
    const QString prefix = QStringLiteral("zt_%1_%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QRandomGenerator::global()->generate() & 0xffffff);
    // One connection for every copy, kept to the end of the process (a static connection would
    // be closed after the SQL drivers are gone). From version 15 the server copies a database
    // through its write-ahead log page by page unless told to copy the files; the files are two
    // to three times faster for a template of the program's size, and a test database needs no
    // crash safety.
    static platform::Db &admin = *new platform::Db(platform::Db::open(platform::testServerSettings()));
    static const QString templateDb = postgresTemplate(admin, prefix);
    static const QString strategy =
        admin.scalar(QStringLiteral("select current_setting('server_version_num')")).toInt() >= 150000 ? QStringLiteral(" strategy file_copy") : QString();
    const QString name = prefix + QStringLiteral("_%1").arg(counter);
    admin.execScript(QStringLiteral("create database %1 template %2%3;").arg(name, templateDb, strategy));
    platform::dropTestDatabaseAtExit(name);
    platform::DbSettings s = platform::testServerSettings();
    s.database = name;
    return platform::Db::open(s);
}

namespace {

// One hash for every fixture: making an Argon2id hash per test would cost more than the test.
const QString &fixturePasswordHash()
{
    static const QString hash = platform::hashPassword(QStringLiteral("Geheim-123"));
    return hash;
}

} // namespace

ProgramFixture::ProgramFixture(platform::Engine engine) : m_db(openProgramDatabase(engine, m_dir.path()))
{
    shell::Session &s = shell::session();
    s.reset();
    s.setProgramFolder(m_dir.path());
    m_company = int(shell::storeFirstCompany(m_db, {QStringLiteral("Taxi Centrale"), QStringLiteral("beheer"),
                                                    QStringLiteral("Geheim-123"), QStringLiteral("Geheim-123")},
                                             fixturePasswordHash(), QStringLiteral("YOS1"), QStringLiteral("1234")));
    shell::ensureConstantsRow(m_db, m_company);
    m_user = m_db.scalar(QStringLiteral("select por_id from portaal where por_bedrijf = :b"), {{":b", m_company}}).toInt();
    s.setConnection(&m_db);
    switchCompany(m_company);
    s.Zorvan.Online = true;
    s.Zorvan.Ingelogd = true;
    s.Gebruiker.Gebruiker = m_user;
    s.Gebruiker.Gebruikersnaam = QStringLiteral("beheer");
    s.Gebruiker.Groep = 501;
    s.Gebruiker.Actief = true;
    m_previousHost = shell::setHost(&host);
    registerTestedParts();
}

ProgramFixture::~ProgramFixture()
{
    // The host owns the forms it docked, as the main window's docking station does: they go
    // with it, before the database they read, so no timer of theirs runs against a closed
    // connection in the next test.
    for (const QPointer<QWidget> &form : std::as_const(host.docked))
        delete form.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shell::setHost(m_previousHost);
    shell::session().reset();
}

int ProgramFixture::addCompany(const QString &name)
{
    const int id = int(m_db.insert(QStringLiteral("insert into bedrijven (bdr_bedrijfsnaam, bdr_actief, bdr_mailserver,"
                                                  " bdr_vervaldagen) values (:n, 1, 0, 30) returning bdr_id"),
                                   {{":n", name}}));
    shell::ensureConstantsRow(m_db, id);
    return id;
}

void ProgramFixture::switchCompany(int company)
{
    shell::Session &s = shell::session();
    s.Zorvan.Bedrijf = company;
    s.setCompany(shell::companyById(m_db, company).value_or(shell::CompanyRow{}));
    s.setCompanyId(company);
}

QWidget *ProgramFixture::openDocked(const QString &command)
{
    const shell::Command *c = shell::commandRegistry().find(command);
    EXPECT_TRUE(c && c->open) << command.toStdString();
    if (!c || !c->open)
        return nullptr;
    shell::ModuleContext context{nullptr, host, shell::session()};
    QWidget *form = c->open(context);
    if (!form || (c->show != shell::Show::Docked && c->show != shell::Show::DockedReuse))
        return form;
    form->show();
    auto *dock = form->findChild<QPushButton *>(QStringLiteral("BtnDock"));
    if (dock && dock->isEnabled())
        dock->click();
    else
        host.dockForm(form);
    EXPECT_TRUE(host.docked.contains(form)) << command.toStdString();
    return form;
}

void ProgramFixture::stubWindow(shell::WindowId id, std::function<QVariant(const QVariant &)> answer)
{
    ASSERT_FALSE(shell::commandRegistry().findWindow(id)) << id.name() << " is the program's own here";
    shell::commandRegistry().addWindow({.id = id,
                                        .open = [this, id, answer](QWidget *, const QVariant &value) {
                                            openedWindows.append({QString::fromLatin1(id.name()), value});
                                            return answer ? answer(value) : QVariant(true);
                                        },
                                        .noRight = shell::NoRight::Detail});
}

// ---- comparing schemas -------------------------------------------------------------------------

QStringList schemaDescription(platform::Db &db)
{
    QStringList lines;
    if (db.engine() == platform::Engine::SQLite) {
        QStringList tables;
        QSqlQuery t = db.exec(QStringLiteral("select name from sqlite_master where type = 'table'"
                                             " and name not like 'sqlite_%'"));
        while (t.next())
            tables << t.value(0).toString();
        for (const QString &table : tables) {
            // hidden: 2 and 3 are generated columns.
            QSqlQuery c = db.exec(QStringLiteral("select name, type, \"notnull\", dflt_value, hidden"
                                                 " from pragma_table_xinfo(:t)"),
                                  {{":t", table}});
            while (c.next())
                lines << QStringLiteral("%1.%2 %3 %4 %5 %6")
                             .arg(table.toLower(), c.value(0).toString().toLower(), c.value(1).toString().toLower(),
                                  c.value(2).toString(), c.value(3).toString(), c.value(4).toString());
        }
        QSqlQuery i = db.exec(QStringLiteral("select name, tbl_name from sqlite_master where type = 'index'"
                                             " and name not like 'sqlite_%'"));
        while (i.next())
            lines << QStringLiteral("index %1 on %2").arg(i.value(0).toString().toLower(), i.value(1).toString().toLower());
    } else {
        QSqlQuery c = db.exec(QStringLiteral(
            "select table_name, column_name, data_type, is_nullable, coalesce(column_default, ''), is_generated"
            " from information_schema.columns where table_schema = current_schema()"));
        while (c.next())
            lines << QStringLiteral("%1.%2 %3 %4 %5 %6")
                         .arg(c.value(0).toString(), c.value(1).toString(), c.value(2).toString(),
                              c.value(3).toString(), c.value(4).toString(), c.value(5).toString());
        QSqlQuery i = db.exec(QStringLiteral("select indexname, tablename from pg_indexes where schemaname = current_schema()"));
        while (i.next())
            lines << QStringLiteral("index %1 on %2").arg(i.value(0).toString(), i.value(1).toString());
    }
    lines.sort();
    return lines;
}

void expectUpgradedEqualsFresh(platform::Db &upgraded, platform::Engine engine)
{
    QTemporaryDir dir;
    platform::Db fresh = openProgramDatabase(engine, dir.path());
    const QStringList want = schemaDescription(fresh);
    const QStringList got = schemaDescription(upgraded);
    QStringList missing, extra;
    for (const QString &line : want)
        if (!got.contains(line))
            missing << line;
    for (const QString &line : got)
        if (!want.contains(line) && !line.startsWith(QLatin1String("zorvan_schema")))
            extra << line;
    EXPECT_TRUE(missing.isEmpty()) << "missing after the upgrade:\n" << missing.join('\n').toStdString();
    EXPECT_TRUE(extra.isEmpty()) << "only in the upgraded database:\n" << extra.join('\n').toStdString();
}

} // namespace testsupport

#include "datamodule.h"

#include <shell/diagnostics/errorhandler.h>
#include <shell/host/host.h>
#include <shell/host/session.h>
#include <shell/schema.h>

#include <shell/diagnostics/activitylog.h>
#include <shell/start/programfolder.h>
#include <shell/company/periods.h>

#include <platform/failuretext.h>
#include <platform/dberror.h>
#include <platform/procedures.h>
#include <platform/log.h>
#include <platform/prompts.h>

#include <QDebug>
#include <QDir>
#include <QFileInfo>

shell::TDM *DM = nullptr;

namespace shell {

TDM::TDM(QObject *parent) : QObject(parent), m_components{shell::schema()}
{
    DM = this;
    setObjectName(QStringLiteral("DM"));
}

TDM::~TDM()
{
    if (m_db)
        session().setConnection(nullptr);
    m_db.reset();
    if (DM == this)
        DM = nullptr;
}

bool TDM::connected() const { return m_db && m_db->isOpen(); }

platform::Db &TDM::ADO()
{
    if (!connected())
        throw platform::DbError(platform::DbFailure::ConnectionBroken, QStringLiteral("Geen databaseverbinding"));
    return *m_db;
}

std::optional<platform::DbSettings> TDM::ADOBeforeConnect() const
{
    if (session().settings().definitions().isEmpty())
        return std::nullopt;
    return connectionSettings(session().settings());
}

namespace {
// Whether two connections reach the same database.
bool sameDatabase(const platform::DbSettings &a, const platform::DbSettings &b)
{
    if (a.engine != b.engine)
        return false;
    if (a.engine == platform::Engine::SQLite)
        return QFileInfo(a.file).absoluteFilePath() == QFileInfo(b.file).absoluteFilePath();
    return a.host == b.host && a.port == b.port && a.database == b.database && a.schema == b.schema;
}

// The log-out of the user logged in on this workstation, written into the database the log-in
// was written into; the session is over then. Ids of users belong to their database: another
// database's user 1 is somebody else.
void logOutOfDatabase(platform::Db &db)
{
    Session &s = session();
    if (!s.Zorvan.Ingelogd)
        return;
    try {
        platform::callProcedure(db, QStringLiteral("PortaalInloggenComputer"),
                                {{QStringLiteral("gebruiker"), s.Gebruiker.Gebruiker},
                                 {QStringLiteral("status"), 0},
                                 {QStringLiteral("computer"), computerName()}});
        Berichtmaken(db, s.Zorvan.Bedrijf, status::LoggedOut, 1, status::loggedOut(s.Gebruiker.Gebruikersnaam));
    } catch (const platform::DbError &e) {
        host().Loggen(QStringLiteral("Afmelden in de vorige database mislukt: ") + platform::failureText(e));
    }
    s.Zorvan.Ingelogd = false;
    s.Gebruiker.Actief = false;
}

// A session this workstation left marked "logged in" (the program was killed, the connection
// was lost) is marked logged out when the workstation connects while nobody is logged in.
void endStaleSessions(platform::Db &db)
{
    if (session().Zorvan.Ingelogd)
        return;
    db.exec(QStringLiteral("update ingelogd set ing_status = 0, ing_einde = %1 where ing_status = 1 and ing_computer = :c")
                .arg(db.dialect().now()),
            {{QStringLiteral(":c"), computerName()}});
}
} // namespace

namespace {
// A connection that cannot be made says why in Dutch, naming the server, database, user or
// file: that text reaches the user's window and daily log. The engine's own words go to the
// program's debug output only.
platform::Db openOrSayWhy(const platform::DbSettings &settings)
{
    try {
        return platform::Db::open(settings);
    } catch (const platform::DbError &e) {
        if (e.kind() != platform::DbFailure::ConnectionBroken)
            throw;
        qWarning().noquote() << "database connection failed:" << e.message();
        throw platform::DbError(e.kind(), platform::connectionFailureText(settings, e.message()), e.nativeCode());
    }
}
} // namespace

void TDM::connectDatabase()
{
    const std::optional<platform::DbSettings> settings = ADOBeforeConnect();
    if (m_db) {
        if (!settings || !sameDatabase(m_db->settings(), *settings))
            logOutOfDatabase(*m_db);
        closeDatabase();
    }
    if (!settings)
        return;   // nothing to connect to: silently stays closed
    platform::Db db = openOrSayWhy(*settings);
    // The marker file is looked for once per connection: statements echo only while it is there.
    if (QFileInfo::exists(QDir(session().programFolder()).filePath(QStringLiteral("sqldebug.txt"))))
        db.setStatementEcho([this](const QString &statement) { ADOWillExecute(statement); });
    platform::applySchema(db, m_components);
    m_db.emplace(std::move(db));
    session().setConnection(&*m_db);
    emit connectionChanged(true);
    ADOAfterConnect();
}

void TDM::closeDatabase()
{
    if (!m_db)
        return;
    session().setConnection(nullptr);
    m_db.reset();
    ADOAfterDisconnect();
    emit connectionChanged(false);
}

void TDM::ADOWillExecute(const QString &statement) { host().InvoegenLogboek(statement); }

void TDM::ADOAfterDisconnect()
{
    host().showAlert(QStringLiteral("Verbinding met de database werd verbroken"));
}

namespace {
// Offered on either engine while the database has no company or nobody to log in: a new
// office's empty server database is set up from here as an embedded one is.
bool needsFirstStart(platform::Db &db)
{
    return companyCount(db) == 0 || db.scalar(QStringLiteral("select count(*) from portaal")).toInt() == 0;
}
} // namespace

void TDM::firstStartWhenEmpty()
{
    if (!needsFirstStart(*m_db))
        return;
    std::optional<FirstStartInput> input = host().askFirstStart();
    if (!input)
        return;   // asked again at the next connect
    const QString refusal = checkFirstStartInput(*input);
    if (!refusal.isEmpty()) {
        platform::checkFailed(host().mainWidget(), refusal);
        return;
    }
    const WorkstationSettings &s = session().settings();
    input->country = session().ISOland;
    try {
        createFirstCompany(*m_db, *input, s.text(QStringLiteral("P_YOSID")), s.text(QStringLiteral("P_PINCODE")));
    } catch (...) {
        shell::handleException(this);
    }
}

// A superuser login lets the office's own SQL reach the server's files and programs: the daily log
// says so at every connect, the user once per run of the program and login.
void TDM::warnOfSuperuser()
{
    const QString warning = platform::superuserWarning(*m_db);
    if (warning.isEmpty())
        return;
    host().Loggen(warning);
    const platform::DbSettings &s = m_db->settings();
    const QString login = QStringLiteral("%1:%2/%3 %4").arg(s.host).arg(s.port).arg(s.database, warning);
    if (!m_superusersTold.contains(login)) {
        m_superusersTold.insert(login);
        platform::warning(host().mainWidget(), warning, QStringLiteral("Databaseverbinding"));
    }
}

void TDM::ADOAfterConnect()
{
    Host &h = host();
    h.showAlert(QStringLiteral("Verbinding met de database werd opgebouwd"));
    try {
        endStaleSessions(*m_db);
        warnOfSuperuser();
    } catch (const platform::DbError &e) {
        h.Loggen(platform::failureText(e));
    }
    firstStartWhenEmpty();
    try {
        const WorkstationSettings &s = session().settings();
        const QList<CompanyRow> matching =
            installationCompanies(*m_db, s.text(QStringLiteral("P_YOSID")), s.text(QStringLiteral("P_PINCODE")));
        if (ADOBedrijfOpen)
            return;   // the company form is open: it keeps its company
        const std::optional<CompanyRow> chosen =
            chooseCompanyAtConnect(matching, [&h](const QList<CompanyRow> &rows) { return h.chooseCompany(rows); });
        if (chosen) {
            Session &ss = session();
            ss.Zorvan.Bedrijf = int(chosen->bdr_id);
            ss.Zorvan.YOSID = chosen->bdr_yosid;
            ss.setCompany(*chosen);
            // A new year finds its booking months ready.
            ensureOpenYears(*m_db, int(chosen->bdr_id), QDate::currentDate());
            h.RapportenMenu();
        }
    } catch (const std::exception &e) {
        h.Loggen(platform::failureText(e));
    }
}

} // namespace shell

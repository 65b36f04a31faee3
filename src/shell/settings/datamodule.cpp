#include "datamodule.h"

#include <shell/diagnostics/errorhandler.h>
#include <shell/host/host.h>
#include <shell/host/session.h>
#include <shell/schema.h>

#include <platform/dberror.h>
#include <platform/log.h>
#include <platform/prompts.h>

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

void TDM::connectDatabase()
{
    if (m_db)
        closeDatabase();
    const std::optional<platform::DbSettings> settings = ADOBeforeConnect();
    if (!settings)
        return;   // nothing to connect to: silently stays closed
    platform::Db db = platform::Db::open(*settings);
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

void TDM::firstStartWhenEmpty()
{
    if (m_db->engine() != platform::Engine::SQLite || companyCount(*m_db) > 0)
        return;
    const std::optional<FirstStartInput> input = host().askFirstStart();
    if (!input)
        return;   // asked again at the next connect
    const QString refusal = checkFirstStartInput(*input);
    if (!refusal.isEmpty()) {
        platform::checkFailed(host().mainWidget(), refusal);
        return;
    }
    const WorkstationSettings &s = session().settings();
    try {
        createFirstCompany(*m_db, *input, s.text(QStringLiteral("P_YOSID")), s.text(QStringLiteral("P_PINCODE")));
    } catch (...) {
        shell::handleException(this);
    }
}

void TDM::ADOAfterConnect()
{
    Host &h = host();
    h.showAlert(QStringLiteral("Verbinding met de database werd opgebouwd"));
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
            h.RapportenMenu();
        }
    } catch (const std::exception &e) {
        h.Loggen(QString::fromUtf8(e.what()));
    }
}

} // namespace shell

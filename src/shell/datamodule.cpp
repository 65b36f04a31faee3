#include "datamodule.h"

#include "errorhandler.h"
#include "frmHoofdscherm.h"
#include "frmInstellingen.h"
#include "services.h"

#include <platform/dberror.h>
#include <platform/log.h>
#include <platform/messages.h>

#include <QDir>
#include <QFileInfo>

shell::TDM *DM = nullptr;

namespace shell {

TDM::TDM(QObject *parent) : QObject(parent), m_components{shell::schema()}
{
    DM = this;
    setObjectName(QStringLiteral("DM"));
    if (Hoofdscherm)
        Hoofdscherm->SplashUpdate(QStringLiteral("Laden database configuratie"));
}

TDM::~TDM()
{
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
    if (!FInstellingen)
        return std::nullopt;
    return connectionSettings(FInstellingen->settings());
}

void TDM::connectDatabase()
{
    if (m_db)
        closeDatabase();
    const std::optional<platform::DbSettings> settings = ADOBeforeConnect();
    if (!settings)
        return;   // nothing to connect to: silently stays closed
    platform::Db db = platform::Db::open(*settings);
    db.setStatementEcho([this](const QString &statement) { ADOWillExecute(statement); });
    platform::applySchema(db, m_components);
    m_db.emplace(std::move(db));
    emit connectionChanged(true);
    ADOAfterConnect();
}

void TDM::closeDatabase()
{
    if (!m_db)
        return;
    m_db.reset();
    ADOAfterDisconnect();
    emit connectionChanged(false);
}

void TDM::ADOWillExecute(const QString &statement)
{
    if (Hoofdscherm && QFileInfo::exists(QDir(Hoofdscherm->programFolder()).filePath(QStringLiteral("sqldebug.txt"))))
        Hoofdscherm->InvoegenLogboek(statement);
}

void TDM::ADOAfterDisconnect()
{
    if (Hoofdscherm)
        Hoofdscherm->showAlert(QStringLiteral("Verbinding met de database werd verbroken"));
}

void TDM::firstStartWhenEmpty()
{
    if (m_db->engine() != platform::Engine::SQLite || companyCount(*m_db) > 0 || !Hoofdscherm)
        return;
    const auto prompt = Hoofdscherm->firstStartPrompt ? Hoofdscherm->firstStartPrompt
                                                      : std::function<std::optional<FirstStartInput>()>();
    if (!prompt)
        return;
    const std::optional<FirstStartInput> input = prompt();
    if (!input)
        return;   // asked again at the next connect
    const QString refusal = checkFirstStartInput(*input);
    if (!refusal.isEmpty()) {
        platform::checkFailed(Hoofdscherm, refusal);
        return;
    }
    const WorkstationSettings &s = FInstellingen->settings();
    try {
        createFirstCompany(*m_db, *input, s.text(QStringLiteral("P_YOSID")), s.text(QStringLiteral("P_PINCODE")));
    } catch (...) {
        shell::handleException(this);
    }
}

void TDM::ADOAfterConnect()
{
    if (!Hoofdscherm || !FInstellingen)
        return;
    Hoofdscherm->showAlert(QStringLiteral("Verbinding met de database werd opgebouwd"));
    firstStartWhenEmpty();
    try {
        const WorkstationSettings &s = FInstellingen->settings();
        const QList<CompanyRow> matching =
            installationCompanies(*m_db, s.text(QStringLiteral("P_YOSID")), s.text(QStringLiteral("P_PINCODE")));
        if (ADOBedrijfOpen)
            return;   // the company form is open: it keeps its company
        const std::optional<CompanyRow> chosen = chooseCompanyAtConnect(
            matching, [](const QList<CompanyRow> &rows) { return Hoofdscherm->selectCompany(rows); });
        if (chosen)
            Hoofdscherm->setConnectedCompany(*chosen);
    } catch (const std::exception &e) {
        Hoofdscherm->Loggen(QString::fromUtf8(e.what()));
    }
}

} // namespace shell

#include "session.h"

#include <shell/company/constants.h>

#include <platform/db.h>
#include <platform/dberror.h>

#include <QDate>

namespace shell {

ZorvanSecurity ZorvanInit(const ZorvanSecurity &)
{
    return ZorvanSecurity{};
}

ZorvanUser GebruikerInit(const ZorvanUser &record)
{
    ZorvanUser r = record;
    r.Inlognaam.clear();
    r.Paswoord.clear();
    r.Gebruikersnaam.clear();
    r.Groep = 0;
    r.Actief = false;
    return r;
}

Session::Session() { setObjectName(QStringLiteral("Session")); }

Session::~Session() = default;

void Session::reset()
{
    m_programFolder.clear();
    m_arguments.clear();
    m_settings = WorkstationSettings();
    m_db = nullptr;
    ++m_connectionNumber;
    m_company = 0;
    m_companyRow = CompanyRow{};
    m_constants = {};
    m_constantsLoaded = false;
    Zorvan = ZorvanSecurity{};
    Gebruiker = ZorvanUser{};
    MijnEmailadres.clear();
    emaladres_gebruiker.clear();
    por_con_wag_apk = por_con_wag_vergunning = por_con_wag_taxameter = por_con_wag_onderhoud = false;
    por_con_per_vergunning = por_con_per_opleiding = por_con_per_contract = por_con_klachten = false;
    por_con_per_documenten = por_con_personeelsdossier = por_con_rouwvervoer = por_con_rouwvervoer_alarm = false;
    ISOland = QStringLiteral("NL");
    licCompany.clear();
    AantalVervaldagen = 7;
    facVervaldagen = 0;
    softphoneAccount = SipAccountSettings{};
    PhoneNumber.clear();
    SipLocalPort = 5075;
    handOver = HandOver{};
    startQueryFile.clear();
}

void Session::setProgramFolder(const QString &folder, const QStringList &arguments)
{
    m_programFolder = folder;
    m_arguments = arguments;
    m_settings = WorkstationSettings(folder, QDate::currentDate());
}

bool Session::connected() const { return m_db && m_db->isOpen(); }

platform::Db &Session::db() const
{
    if (!connected())
        throw platform::DbError(platform::DbFailure::ConnectionBroken, QStringLiteral("Geen databaseverbinding"));
    return *m_db;
}

void Session::setConnection(platform::Db *db)
{
    const bool was = connected();
    // A connection that went away is a change even when it was found dead before.
    const bool dropped = m_db && !db;
    m_db = db;
    ++m_connectionNumber;
    m_constantsLoaded = false;
    m_constants = {};
    if (was != connected() || db || dropped)
        emit connectionChanged(connected());
}

void Session::setCompany(const CompanyRow &row)
{
    m_companyRow = row;
    setCompanyId(int(row.bdr_id));
}

void Session::setCompanyId(int company)
{
    if (m_companyRow.bdr_id != company)
        m_companyRow = CompanyRow{};
    m_companyRow.bdr_id = company;
    const bool changed = m_company != company;
    m_company = company;
    m_constantsLoaded = false;
    m_constants = {};
    if (changed)
        emit companyChanged(company);
}

const ConstantsRow &Session::constants()
{
    if (!m_constantsLoaded && connected() && m_company != 0) {
        m_constants = ConstantsRow(constantsRow(*m_db, m_company));
        m_constantsLoaded = true;
    }
    return m_constants;
}

void Session::reloadConstants()
{
    m_constantsLoaded = false;
    m_constants = {};
    emit constantsChanged();
}

MailAccount mailAccountOf(const CompanyRow &r, int which)
{
    MailAccount a;
    if (which == 2) {
        a.postmaster = r.bdr_postmaster1;
        a.postnaam = r.bdr_bedrijfsnaam1;
        a.smtpServer = r.bdr_smtp_server1;
        a.smtpInlognaam = r.bdr_smtp_web_inlognaam1;
        a.smtpWachtwoord = r.bdr_smtp_web_paswoord1;
        a.smtpPoort = r.bdr_smtp_web_poort1;
        a.tls = r.bdr_tls1 == 1;
        a.smtpInloggen = r.bdr_smtp_inloggen1 != 0;
    } else {
        a.postmaster = r.bdr_postmaster;
        a.postnaam = r.bdr_bedrijfsnaam;
        a.smtpServer = r.bdr_smtp_server;
        a.smtpInlognaam = r.bdr_smtp_web_inlognaam;
        a.smtpWachtwoord = r.bdr_smtp_web_paswoord;
        a.smtpPoort = r.bdr_smtp_web_poort;
        a.tls = r.bdr_tls == 1;
        a.smtpInloggen = r.bdr_smtp_inloggen != 0;
    }
    return a;
}

MailAccount Session::mailAccount(int which) const { return mailAccountOf(m_companyRow, which); }

Session &session()
{
    static Session s;
    return s;
}

} // namespace shell

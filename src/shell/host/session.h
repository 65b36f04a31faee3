#pragma once

#include <shell/company/companies.h>
#include <shell/host/handover.h>
#include <shell/settings/softphonesettings.h>
#include <shell/settings/workstationsettings.h>

#include <login/services.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace platform { class Db; }

namespace shell {

// The log-in state of the workstation (the main window's field Zorvan).
struct ZorvanSecurity {
    bool Ingelogd = false;
    bool Online = false;
    QString PubliekIP;
    QString YOSID;          // installation id of the chosen company; "FFFFFFFFFF" until then
    int Bedrijf = 0;        // bdr_id the connection chose; 0 until then
};

// The cleared record.
ZorvanSecurity ZorvanInit(const ZorvanSecurity &record);

// The logged-in user (the main window's field Gebruiker) is the record the log-in library
// fills; the four connection fields come from the workstation settings.
using ::ZorvanUser;

// Clears the user's own fields; the id and the connection fields stay.
ZorvanUser GebruikerInit(const ZorvanUser &record);

// The active company's row of `constanten`, read once and read again when the company
// changes or the row is saved. Column names are lower case.
class ConstantsRow {
public:
    ConstantsRow() = default;
    explicit ConstantsRow(QVariantMap values) : m_values(std::move(values)) {}
    bool isEmpty() const { return m_values.isEmpty(); }
    QVariant value(const QString &column) const { return m_values.value(column); }
    double number(const QString &column) const { return m_values.value(column).toDouble(); }
    int integer(const QString &column) const { return m_values.value(column).toInt(); }
    QString text(const QString &column) const { return m_values.value(column).toString(); }
    const QVariantMap &values() const { return m_values; }

private:
    QVariantMap m_values;
};

// One of the company's two sender accounts for e-mail.
struct MailAccount {
    QString postmaster, postnaam, smtpServer, smtpInlognaam, smtpWachtwoord;
    int smtpPoort = 0;
    bool tls = false, smtpInloggen = false;
};

// One of a company's two sender accounts (1 or 2) from its row.
MailAccount mailAccountOf(const CompanyRow &row, int which);

// What the workstation is doing: its settings, the connection, who is logged in, the active
// company with its constants, the softphone account and the hand-over values between forms.
// There is one session for the whole run (session()); the main window, the data module and
// the settings form keep it up to date, everything else reads it.
class Session final : public QObject {
    Q_OBJECT
public:
    Session();
    ~Session() override;

    // Back to the state before the start: no folder, connection, user or company (tests).
    void reset();

    // ---- the installation ------------------------------------------------------------------
    const QString &programFolder() const { return m_programFolder; }
    const QStringList &arguments() const { return m_arguments; }
    void setProgramFolder(const QString &folder, const QStringList &arguments = {});

    WorkstationSettings &settings() { return m_settings; }

    // ---- the connection (owned by the data module) -----------------------------------------
    bool connected() const;
    // The open connection; throws the db layer's error when there is none.
    platform::Db &db() const;
    platform::Db *dbOrNull() const { return m_db; }
    void setConnection(platform::Db *db);
    // Changes whenever the connection is replaced, so holders of statements can tell.
    quint64 connectionNumber() const { return m_connectionNumber; }

    // ---- who is logged in -----------------------------------------------------------------------
    ZorvanSecurity Zorvan;
    ZorvanUser Gebruiker;
    bool loggedIn() const { return Zorvan.Ingelogd; }
    int userId() const { return Gebruiker.Gebruiker; }
    // What the log-in read of the user's own `portaal` row: his addresses, the checks run
    // after the log-in and his section switches.
    QString MijnEmailadres, emaladres_gebruiker;
    bool por_con_wag_apk = false, por_con_wag_vergunning = false, por_con_wag_taxameter = false,
         por_con_wag_onderhoud = false, por_con_per_vergunning = false, por_con_per_opleiding = false,
         por_con_per_contract = false, por_con_klachten = false, por_con_per_documenten = false,
         por_con_personeelsdossier = false, por_con_rouwvervoer = false, por_con_rouwvervoer_alarm = false;

    // ---- the active company ----------------------------------------------------------------------
    int company() const { return m_company; }
    const CompanyRow &companyRow() const { return m_companyRow; }
    // Makes a company the active one; its constants are read when next asked for.
    void setCompany(const CompanyRow &row);
    // The company id alone (a company the database does not hold yet, or a test).
    void setCompanyId(int company);
    // The active company's constants; an empty row without a connection or company.
    const ConstantsRow &constants();
    // Reads the constants again (after the row was saved).
    void reloadConstants();
    MailAccount mailAccount(int which) const;   // 1 or 2
    QString ISOland = QStringLiteral("NL");
    QString licCompany;
    int AantalVervaldagen = 7;
    int facVervaldagen = 0;

    // ---- the softphone account in use -------------------------------------------------------------
    SipAccountSettings softphoneAccount;
    // The dial panel's number, kept in [CALL] Phone of the softphone settings file.
    QString PhoneNumber;
    // The SIP client's local port, from [SIP] LocalPort.
    int SipLocalPort = 5075;
    // The microphone, speaker and ring device chosen in the settings' device lists, by name
    // ("Default" or empty: the system's default device).
    QString SipAudioIn, SipAudioOut, SipAudioRing;

    // ---- hand-over between forms ---------------------------------------------------------------------
    HandOver handOver;
    // A query file named on the command line, for the SQL window to load once it opened.
    QString startQueryFile;

signals:
    void connectionChanged(bool connected);
    void companyChanged(int company);
    void constantsChanged();
    // A part of the program saved, deleted or moved a ride (0: several rides). Emitted by the
    // part that changed it; lists that show rides (the dispatch screen) refresh.
    void ridesChanged(int rideId);
    // A trip sheet or its service started, paused, ended or changed (0: several sheets).
    void sheetChanged(int sheetId);
    // The dispatcher chose a vehicle in service (its open trip sheet) on the dispatch screen;
    // an open list of the services follows it.
    void serviceChosen(int sheetId);

private:
    QString m_programFolder;
    QStringList m_arguments;
    WorkstationSettings m_settings;
    platform::Db *m_db = nullptr;
    quint64 m_connectionNumber = 0;
    int m_company = 0;
    CompanyRow m_companyRow;
    ConstantsRow m_constants;
    bool m_constantsLoaded = false;
};

// The session of the running program.
Session &session();

} // namespace shell

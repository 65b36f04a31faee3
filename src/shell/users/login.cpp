#include "login.h"

#include <shell/diagnostics/activitylog.h>
#include <shell/start/frmDatabaseVersie.h>
#include <shell/host/messaginghooks.h>
#include <shell/host/ownerservices.h>
#include <shell/host/session.h>
#include <shell/mainwindow/frmHoofdscherm.h>
#include <shell/settings/frmInstellingen.h>
#include <shell/start/programfolder.h>
#include <shell/start/programupdate.h>
#include "rights.h"
#include <shell/company/sharedchecks.h>
#include <shell/mainwindow/switches.h>

#include <platform/serveraddress.h>
#include <platform/db.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/procedures.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>

#include <utility>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTextToSpeech>
#include <QToolBar>

namespace shell {

namespace {

const QString kProcedure = QStringLiteral("PortaalInloggenComputer");

void registerSession(platform::Db &db, int status)
{
    platform::callProcedure(db, kProcedure,
                            {{QStringLiteral("gebruiker"), session().Gebruiker.Gebruiker},
                             {QStringLiteral("status"), status},
                             {QStringLiteral("computer"), computerName()}});
}

void setItemVisible(THoofdscherm &w, const QString &name, bool visible)
{
    if (auto *a = w.findChild<QAction *>(name))
        a->setVisible(visible);
    else if (auto *m = w.findChild<QMenu *>(name))
        m->menuAction()->setVisible(visible);
    else if (auto *widget = w.findChild<QWidget *>(name))
        widget->setVisible(visible);
}

// The four log-in menu items: only "Inloggen" while logged out, the other three while in.
void showLogInItems(THoofdscherm &w, bool loggedIn)
{
    setItemVisible(w, QStringLiteral("actInloggen"), !loggedIn);
    setItemVisible(w, QStringLiteral("actUitloggen"), loggedIn);
    setItemVisible(w, QStringLiteral("actGebruikers"), loggedIn);
    setItemVisible(w, QStringLiteral("AdviZorvan1"), loggedIn);
}

void showDatabaseCheck(THoofdscherm &w, bool versionNotice, bool backupNotice)
{
    if (w.showDatabaseCheck) {
        w.showDatabaseCheck(versionNotice, backupNotice);
        return;
    }
    if (!FDatabaseVersie)
        return;
    FDatabaseVersie->VersieMelding->setVisible(versionNotice);
    FDatabaseVersie->BackupMelding->setVisible(backupNotice);
    FDatabaseVersie->exec();
}

// The newest recorded database version; the window when it is older or unknown.
void checkDatabaseVersion(THoofdscherm &w, platform::Db &db, bool noticeWhenUnknown)
{
    const std::optional<QString> version = recordedDatabaseVersion(db);
    w.setDatabaseVersion(version.value_or(QString()));
    if (version && !databaseVersionIsCurrent(*version))
        showDatabaseCheck(w, true, false);
    else if (!version)
        showDatabaseCheck(w, noticeWhenUnknown, false);
}

// The user's company becomes the active company, with its mail and map settings.
void loadUserCompany(THoofdscherm &w, platform::Db &db)
{
    QSqlQuery q = db.exec(QStringLiteral("select por_bedrijf, por_email from portaal where por_id = :gebruiker"),
                          {{QStringLiteral(":gebruiker"), session().Gebruiker.Gebruiker}});
    const bool found = q.next();
    const qint64 company = found ? q.value(0).toLongLong() : 0;
    session().MijnEmailadres = found ? q.value(1).toString() : QString();
    // The user's company with its payment term and mail accounts; none when it is gone.
    w.applySelectedCompany(companyById(db, company).value_or(CompanyRow{}));

    // The map settings and the rest of the company's constants are read again for it.
    session().reloadConstants();
}

void writeStatus(THoofdscherm &w, platform::Db &db, int code, const QString &text)
{
    Berichtmaken(db, session().Zorvan.Bedrijf, code, 1, text, &w);
}

void speak(const QString &text)
{
    static QTextToSpeech *speech = nullptr;
    if (!speech)
        speech = new QTextToSpeech(qApp);
    speech->say(text);
}

bool settingOn(const char *name) { return session().settings().isOn(QString::fromLatin1(name)); }

// A query file named on the command line is offered for the SQL window.
void offerQueryFile(THoofdscherm &w)
{
    const QString argument = queryFileArgument(w.arguments());
    if (argument.isEmpty())
        return;
    const QString name = QFileInfo(argument).fileName().toLower();
    if (!platform::askYesNo(&w, QStringLiteral("Wenst u de query ") + name + QStringLiteral(" uit te voeren?")))
        return;
    // The user asked: a SQL window that is not part of this program is said so.
    if (!commandRegistry().find(QStringLiteral("actSQL"))) {
        platform::serviceNotAvailable(&w, QStringLiteral("SQL Data Wizard"));
        return;
    }
    session().startQueryFile = QFileInfo(argument).absoluteFilePath();
    w.runCommand(QStringLiteral("actSQL"));
}

// A newer program left in the workstation's update folder is offered once the user is in. The
// program copies the folder's files itself and then closes, so the user starts the new
// version. False when the log-in goes no further: the program closes, or the copy failed.
bool offerProgramUpdate(THoofdscherm &w)
{
    const QString folder = session().settings().text(QStringLiteral("UpdateLocatie"));
    const QFileInfo program(w.programFile());
    const std::optional<OfferedUpdate> update =
        offeredUpdate(folder, program.fileName(), QCoreApplication::applicationVersion());
    if (!update)
        return true;
    const QString caption = QStringLiteral("Controle updates");
    if (!platform::askYesNo(&w, QStringLiteral("Er is een update beschikbaar van uw software, installeren?"), caption))
        return true;
    const QString failure = installUpdate(folder, *update, program.absolutePath());
    if (!failure.isEmpty()) {
        platform::error(&w, failure, caption);
        return false;
    }
    platform::logLine(QStringLiteral("Update ") + update->version + QStringLiteral(" geplaatst vanuit ") + folder);
    platform::information(&w, QStringLiteral("Kavri Zorvan update werd geplaatst, herstart de software"), caption);
    w.close();
    return false;
}

// The tablet mode the workstation is set to after every log-in; the program's own call, so a
// dashboard that is not there yet is only noted.
void startTabletMode(THoofdscherm &w)
{
    if (!commandRegistry().find(QStringLiteral("actiZorvan"))) {
        platform::noteServiceNotAvailable(QStringLiteral("Tablet app (iZorvan)"));
        return;
    }
    w.runCommand(QStringLiteral("actiZorvan"));
}

// What a log-in does once the library let the user in: module menus, status message and rights.
void afterLogIn(THoofdscherm &w, platform::Db &db, bool fullLogIn)
{
    registerSession(db, 1);
    QDir().mkpath(userTempFolder(w.programFolder(), session().Gebruiker.Gebruiker));
    loadUserCompany(w, db);
    switchModuleMenus(w, true);
    showLogInItems(w, true);
    writeStatus(w, db, status::LoggedIn, status::loggedIn(session().Gebruiker.Gebruikersnaam));
    if (fullLogIn && settingOn("P_SPRAAK"))
        speak(QStringLiteral("U bent met succes ingelogd in de software."));
    const bool rights = applyUserRights(w, db);
    // The report menus follow the user's company.
    w.RapportenMenu();
    if (!rights)
        return;
    // The tool bar shows once it offers a command.
    for (QToolBar *bar : w.findChildren<QToolBar *>(QStringLiteral("Hoofdschermknoppenbalk")))
        bar->setVisible(!bar->actions().isEmpty());
    if (messagingHooks().afterLogIn)
        messagingHooks().afterLogIn(&w, false);
    w.restoreUserLayout();
    if (fullLogIn) {
        offerQueryFile(w);
        if (!offerProgramUpdate(w))
            return;
    }
    if (settingOn("iZorvan"))
        startTabletMode(w);
}

// Log-out step: the back-up age check of the user's company.
void checkBackup(THoofdscherm &w, platform::Db &db)
{
    QSqlQuery q = db.exec(QStringLiteral("select con_backup, con_alarm_sms from constanten where con_bdr_id = :bedrijf"),
                          {{QStringLiteral(":bedrijf"), session().company()}});
    if (!q.next())
        return;
    const QDate backup = q.value(0).toDate();
    if (!backupIsOverdue(backup, w.today()))
        return;
    const QString number = q.value(1).toString().trimmed();
    if (settingOn("AlarmBerichten") && !number.isEmpty()) {
        const QString text = QStringLiteral("Backup database moet dringend worden gemaakt - laatste datum ")
            + backup.toString(QStringLiteral("dd-MM-yyyy"));
        if (messagingHooks().VerzendenSMSViaGateway)
            messagingHooks().VerzendenSMSViaGateway(text.toLower(), number);
        else
            platform::logLine(platform::serviceNotAvailableText(QStringLiteral("SMS")) + QStringLiteral(": ") + text);
    }
    showDatabaseCheck(w, false, true);
}

} // namespace

QString queryFileArgument(const QStringList &arguments)
{
    if (arguments.isEmpty() || !arguments.first().toUpper().contains(QStringLiteral(".QDF")))
        return {};
    return arguments.first();
}

bool databaseVersionIsCurrent(const QString &recorded)
{
    return compareVersions(recorded, ZorvanDatabaseVersie) >= 0;
}

bool backupIsOverdue(const QDate &lastBackup, const QDate &today)
{
    return lastBackup.isValid() && today.addDays(-7) > lastBackup;
}

ZorvanUser loginRecord(const ZorvanUser &user, const platform::Db &db, const QString &programFolder)
{
    ZorvanUser r = user;
    const platform::DbSettings &s = db.settings();
    r.ProgramFolder = programFolder;
    if (s.engine == platform::Engine::SQLite) {
        r.DatabaseEngine = ZorvanUser::kEngineSQLite;
        r.DatabaseVerbinding = s.file;
    } else {
        r.DatabaseEngine = ZorvanUser::kEnginePostgreSQL;
        r.DatabaseVerbinding = platform::serverAddressText({s.host, s.port});
        r.Database = s.database;
        r.DatabaseInlognaam = s.user;
        r.DatabaseWachtwoord = s.password;
    }
    return r;
}

void callLoginLibrary(THoofdscherm &w, platform::Db &db)
{
    const ZorvanUser result = ShowLoginFormModal(loginRecord(session().Gebruiker, db, w.programFolder()));
    session().Gebruiker.Gebruiker = result.Gebruiker;
    session().Gebruiker.Gebruikersnaam = result.Gebruikersnaam;
    session().Gebruiker.Groep = result.Groep;
    session().Gebruiker.Actief = result.Actief;
    session().Gebruiker.DatabaseEngine = result.DatabaseEngine;
    session().Gebruiker.ProgramFolder = result.ProgramFolder;
    session().Zorvan.Ingelogd = session().Gebruiker.Actief;
}

void switchModuleMenus(THoofdscherm &w, bool on)
{
    // What a previous user's rights changed goes back first: the switch works on the plain menus.
    resetRights(&w);
    if (on) {
        Inschakelen(mainWindowSwitches(w), session().Zorvan.Ingelogd);
        w.switchLogInCommands(session().Zorvan.Ingelogd);
    } else {
        Uitschakelen(mainWindowSwitches(w));
        w.switchLogInCommands(false);
        w.forgetCommandRights();
    }
}

bool applyUserRights(THoofdscherm &w, platform::Db &db)
{
    resetRights(&w);
    const QVariantMap row = portaalRow(db, session().Gebruiker.Gebruiker);
    if (row.isEmpty()) {
        platform::warning(&w, QStringLiteral("Er is een probleem met uw gebruikersrechten, raadpleeg uw systeembeheerder"
                                             " voor meer informatie."));
        // Rights that cannot be read leave nothing that needs them.
        w.switchLogInCommands(false);
        w.rememberCommandRights();
        return false;
    }
    for (const char *name : {"BerichtenV2", "WaarschuwingenV2", "TelefoonPanel"})
        setItemVisible(w, QString::fromLatin1(name), true);
    const auto on = [&](const char *column) { return row.value(QString::fromLatin1(column)).toInt() == 1; };
    session().por_con_wag_apk = on("por_con_wag_apk");
    session().por_con_wag_vergunning = on("por_con_wag_vergunning");
    session().por_con_wag_taxameter = on("por_con_wag_taxameter");
    session().por_con_wag_onderhoud = on("por_con_wag_onderhoud");
    session().por_con_per_vergunning = on("por_con_per_vergunning");
    session().por_con_per_opleiding = on("por_con_per_opleiding");
    session().por_con_per_contract = on("por_con_per_contract");
    session().por_con_klachten = on("por_con_klachten");
    session().por_con_per_documenten = on("por_con_per_documenten");
    session().por_con_personeelsdossier = on("por_personeelsdossier");
    session().por_con_rouwvervoer = on("por_rouwvervoer");
    session().por_con_rouwvervoer_alarm = on("por_rouwvervoer_alarm");
    session().handOver.Dagplanningverwijderen = on("por_uurroosters");
    session().emaladres_gebruiker = row.value(QStringLiteral("por_email")).toString();
    const int group = row.value(QStringLiteral("por_groep")).toInt();
    session().handOver.isSubCentrale = group == 900 || group == 901;
    session().handOver.isSubCentraleMutatie = group == 901;
    applySectionRights(&w, row);
    Beveiliging(w.ActMenus, session().Gebruiker.Gebruiker, db);
    OfflineRechten(&w, session().Zorvan.Online);
    // The workstation settings follow the right to manage the software.
    if (FInstellingen)
        FInstellingen->setSettingsRight(on("por_beheersoftware") && session().Gebruiker.Groep != 100);
    w.rememberCommandRights();
    return true;
}

void logIn(THoofdscherm &w, platform::Db &db)
{
    session().Zorvan.Ingelogd = false;
    callLoginLibrary(w, db);
    if (!session().Zorvan.Ingelogd) {
        switchModuleMenus(w, false);
        showLogInItems(w, false);
        if (FInstellingen)
            FInstellingen->setSettingsRight(false);
        return;
    }
    checkDatabaseVersion(w, db, true);
    afterLogIn(w, db, true);
}

void endSession(THoofdscherm &w, const std::function<void()> &closeForms)
{
    w.saveUserLayout();
    if (closeForms)
        closeForms();
    if (messagingHooks().afterLogOut)
        messagingHooks().afterLogOut();
    if (const auto softphoneLogOut = owners().softphoneLogOut)
        softphoneLogOut();
    if (const auto closeMessenger = owners().closeMessenger)
        closeMessenger(false);
    for (const char *name : {"BerichtenV2", "WaarschuwingenV2", "TelefoonPanel"})
        setItemVisible(w, QString::fromLatin1(name), false);
    session().handOver.isSubCentrale = false;
    session().handOver.isSubCentraleMutatie = false;
    session().handOver.isSubCentraleNummer = 0;
    session().Gebruiker.Actief = false;
    session().Zorvan.Ingelogd = false;
    switchModuleMenus(w, false);
    showLogInItems(w, false);
    if (FInstellingen)
        FInstellingen->setSettingsRight(false);
}

void logOut(THoofdscherm &w, platform::Db &db, const std::function<void()> &closeForms)
{
    try {
        registerSession(db, 0);
        writeStatus(w, db, status::LoggedOut, status::loggedOut(session().Gebruiker.Gebruikersnaam));
    } catch (const std::exception &e) {
        platform::error(&w, QString::fromUtf8(e.what()));
    }
    endSession(w, closeForms);

    callLoginLibrary(w, db);
    if (!session().Zorvan.Ingelogd) {
        switchModuleMenus(w, false);
        showLogInItems(w, false);
        w.RapportenMenu();
        return;
    }
    // The next user works with his own company and rights, never with those of the one before.
    afterLogIn(w, db, false);
    checkDatabaseVersion(w, db, false);
    checkBackup(w, db);
}

} // namespace shell

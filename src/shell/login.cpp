#include "login.h"

#include "activitylog.h"
#include "frmDatabaseVersie.h"
#include "frmHoofdscherm.h"
#include "frmInstellingen.h"
#include "programfolder.h"
#include "rights.h"
#include "sharedchecks.h"

#include <platform/db.h>
#include <platform/log.h>
#include <platform/messages.h>
#include <platform/procedures.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTextToSpeech>
#include <QToolBar>

namespace shell {

namespace {

const QString kProcedure = QStringLiteral("PortaalInloggenComputer");

void registerSession(THoofdscherm &w, platform::Db &db, int status)
{
    platform::callProcedure(db, kProcedure,
                            {{QStringLiteral("gebruiker"), w.Gebruiker.Gebruiker},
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
    w.actInloggen->setVisible(!loggedIn);
    w.actUitloggen->setVisible(loggedIn);
    w.actGebruikers->setVisible(loggedIn);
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
    QString version;
    bool known = false;
    if (db.tableExists(QStringLiteral("databaseinstellingen"))) {
        QSqlQuery q = db.exec(QStringLiteral("select dat_versie from databaseinstellingen order by dat_datum desc"));
        if (q.next()) {
            version = q.value(0).toString();
            known = true;
        }
    }
    w.myZorvanDatabaseVersie = version;
    if (known && !databaseVersionIsCurrent(version))
        showDatabaseCheck(w, true, false);
    else if (!known)
        showDatabaseCheck(w, noticeWhenUnknown, false);
}

// The user's company becomes the active company, with its mail and map settings.
void loadUserCompany(THoofdscherm &w, platform::Db &db)
{
    QSqlQuery q = db.exec(QStringLiteral("select por_bedrijf, por_email from portaal where por_id = :gebruiker"),
                          {{QStringLiteral(":gebruiker"), w.Gebruiker.Gebruiker}});
    const bool found = q.next();
    const qint64 company = found ? q.value(0).toLongLong() : 0;
    w.MijnEmailadres = found ? q.value(1).toString() : QString();
    // The user's company with its payment term and mail accounts; none when it is gone.
    w.applySelectedCompany(companyById(db, company).value_or(CompanyRow{}));

    w.isBing = false;
    w.isZeruRurere = false;
    w.bingmapsKey.clear();
    w.googleKey.clear();
    w.cor_afstand = 0;
    w.cor_tijd = 0;
    w.xafb.clear();
    w.xafb_thumb.clear();
    if (db.tableExists(QStringLiteral("constanten"))) {
        QSqlQuery c = db.exec(QStringLiteral("select con_google_bing, con_bing_key, con_google_key, con_cor_perc_km,"
                                             " con_cor_perc_minuten, con_images_thumbnail from constanten"
                                             " where con_bdr_id = :bedrijf"),
                              {{QStringLiteral(":bedrijf"), w.StandaardBedrijf}});
        if (c.next()) {
            w.isBing = c.value(0).toInt() == 1;
            w.isZeruRurere = c.value(0).toInt() == 2;
            w.bingmapsKey = c.value(1).toString();
            w.googleKey = c.value(2).toString();
            w.cor_afstand = c.value(3).toDouble();
            w.cor_tijd = c.value(4).toDouble();
            w.xafb = c.value(5).toString();
            w.xafb_thumb = c.value(5).toString();
        }
    }
}

void writeStatus(THoofdscherm &w, platform::Db &db, int code, const QString &text)
{
    Berichtmaken(db, w.Zorvan.Bedrijf, code, 1, text, &w);
}

void speak(const QString &text)
{
    static QTextToSpeech *speech = nullptr;
    if (!speech)
        speech = new QTextToSpeech(qApp);
    speech->say(text);
}

bool settingOn(const char *name)
{
    return FInstellingen && FInstellingen->settings().isOn(QString::fromLatin1(name));
}

// What a log-in does once the library let the user in: module menus, status message and rights.
void afterLogIn(THoofdscherm &w, platform::Db &db, bool fullLogIn)
{
    registerSession(w, db, 1);
    QDir(w.programFolder()).mkpath(QStringLiteral("temp/%1").arg(w.Gebruiker.Gebruiker));
    loadUserCompany(w, db);
    switchModuleMenus(w, true);
    showLogInItems(w, true);
    writeStatus(w, db, status::LoggedIn, status::loggedIn(w.Gebruiker.Gebruikersnaam));
    if (fullLogIn && settingOn("P_SPRAAK"))
        speak(QStringLiteral("U bent met succes ingelogd in de software."));
    const bool rights = applyUserRights(w, db);
    // The report menus follow the user's company.
    w.RapportenMenu();
    if (!rights)
        return;
    for (QToolBar *bar : w.findChildren<QToolBar *>(QStringLiteral("Hoofdschermknoppenbalk")))
        bar->setVisible(true);
}

// Log-out step: the back-up age check of the user's company.
void checkBackup(THoofdscherm &w, platform::Db &db)
{
    if (!db.tableExists(QStringLiteral("constanten")))
        return;
    QSqlQuery q = db.exec(QStringLiteral("select con_backup, con_alarm_sms from constanten where con_bdr_id = :bedrijf"),
                          {{QStringLiteral(":bedrijf"), w.StandaardBedrijf}});
    if (!q.next())
        return;
    const QDate backup = q.value(0).toDate();
    if (!backupIsOverdue(backup, w.today()))
        return;
    const QString number = q.value(1).toString().trimmed();
    if (settingOn("AlarmBerichten") && !number.isEmpty())
        platform::logLine(platform::serviceNotAvailableText(QStringLiteral("SMS"))
                          + QStringLiteral(": Backup database moet dringend worden gemaakt - laatste datum ")
                          + backup.toString(QStringLiteral("dd-MM-yyyy")));
    showDatabaseCheck(w, false, true);
}

} // namespace

bool databaseVersionIsCurrent(const QString &recorded)
{
    return QString::compare(recorded, ZorvanDatabaseVersie, Qt::CaseSensitive) >= 0;
}

bool backupIsOverdue(const QDate &lastBackup, const QDate &today)
{
    return !lastBackup.isValid() || today.addDays(-7) > lastBackup;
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
        r.DatabaseVerbinding = s.host.contains(QLatin1Char(':'))
            ? QStringLiteral("[%1]:%2").arg(s.host).arg(s.port)
            : QStringLiteral("%1:%2").arg(s.host).arg(s.port);
        r.Database = s.database;
        r.DatabaseInlognaam = s.user;
        r.DatabaseWachtwoord = s.password;
    }
    return r;
}

void callLoginLibrary(THoofdscherm &w, platform::Db &db)
{
    const ZorvanUser result = ShowLoginFormModal(loginRecord(w.Gebruiker, db, w.programFolder()));
    w.Gebruiker.Gebruiker = result.Gebruiker;
    w.Gebruiker.Gebruikersnaam = result.Gebruikersnaam;
    w.Gebruiker.Groep = result.Groep;
    w.Gebruiker.Actief = result.Actief;
    w.Gebruiker.DatabaseEngine = result.DatabaseEngine;
    w.Gebruiker.ProgramFolder = result.ProgramFolder;
    w.Zorvan.Ingelogd = w.Gebruiker.Actief;
}

void switchModuleMenus(THoofdscherm &w, bool on)
{
    // What a previous user's rights changed goes back first: the switch works on the plain menus.
    resetRights(&w);
    if (on)
        Inschakelen(mainWindowSwitches(w), w.Zorvan.Ingelogd);
    else
        Uitschakelen(mainWindowSwitches(w));
}

bool applyUserRights(THoofdscherm &w, platform::Db &db)
{
    resetRights(&w);
    const QVariantMap row = portaalRow(db, w.Gebruiker.Gebruiker);
    if (row.isEmpty()) {
        platform::warning(&w, QStringLiteral("Er is een probleem met uw gebruikersrechten, raadpleeg uw systeembeheerder"
                                             " voor meer informatie."));
        return false;
    }
    for (const char *name : {"BerichtenV2", "WaarschuwingenV2", "TelefoonPanel"})
        setItemVisible(w, QString::fromLatin1(name), true);
    const auto on = [&](const char *column) { return row.value(QString::fromLatin1(column)).toInt() == 1; };
    w.por_con_wag_apk = on("por_con_wag_apk");
    w.por_con_wag_vergunning = on("por_con_wag_vergunning");
    w.por_con_wag_taxameter = on("por_con_wag_taxameter");
    w.por_con_wag_onderhoud = on("por_con_wag_onderhoud");
    w.por_con_per_vergunning = on("por_con_per_vergunning");
    w.por_con_per_opleiding = on("por_con_per_opleiding");
    w.por_con_per_contract = on("por_con_per_contract");
    w.por_con_klachten = on("por_con_klachten");
    w.por_con_per_documenten = on("por_con_per_documenten");
    w.por_con_personeelsdossier = on("por_personeelsdossier");
    w.por_con_rouwvervoer = on("por_rouwvervoer");
    w.por_con_rouwvervoer_alarm = on("por_rouwvervoer_alarm");
    w.Dagplanningverwijderen = on("por_uurroosters");
    w.emaladres_gebruiker = row.value(QStringLiteral("por_email")).toString();
    const int group = row.value(QStringLiteral("por_groep")).toInt();
    w.isSubCentrale = group == 900 || group == 901;
    w.isSubCentraleMutatie = group == 901;
    applySectionRights(&w, row);
    Beveiliging(w.ActMenus, w.Gebruiker.Gebruiker, db);
    OfflineRechten(&w, w.Zorvan.Online);
    // The workstation settings follow the right to manage the software.
    if (FInstellingen)
        FInstellingen->setSettingsRight(on("por_beheersoftware") && w.Gebruiker.Groep != 100);
    return true;
}

void logIn(THoofdscherm &w, platform::Db &db)
{
    w.Zorvan.Ingelogd = false;
    callLoginLibrary(w, db);
    if (!w.Zorvan.Ingelogd) {
        switchModuleMenus(w, false);
        showLogInItems(w, false);
        if (FInstellingen)
            FInstellingen->setSettingsRight(false);
        return;
    }
    checkDatabaseVersion(w, db, true);
    afterLogIn(w, db, true);
}

void logOut(THoofdscherm &w, platform::Db &db, const std::function<void()> &closeForms)
{
    try {
        registerSession(w, db, 0);
        writeStatus(w, db, status::LoggedOut, status::loggedOut(w.Gebruiker.Gebruikersnaam));
    } catch (const std::exception &e) {
        platform::error(&w, QString::fromUtf8(e.what()));
    }
    if (closeForms)
        closeForms();
    for (const char *name : {"BerichtenV2", "WaarschuwingenV2", "TelefoonPanel"})
        setItemVisible(w, QString::fromLatin1(name), false);
    w.isSubCentrale = false;
    w.isSubCentraleMutatie = false;
    w.isSubCentraleNummer = 0;
    w.Gebruiker.Actief = false;
    w.Zorvan.Ingelogd = false;
    switchModuleMenus(w, false);
    showLogInItems(w, false);
    if (FInstellingen)
        FInstellingen->setSettingsRight(false);

    callLoginLibrary(w, db);
    if (!w.Zorvan.Ingelogd) {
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

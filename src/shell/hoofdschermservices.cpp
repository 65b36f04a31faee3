// The main window's module actions for companies and constants, the guards every module
// action runs, and the small shared checks other modules call on the main window.
#include "frmHoofdscherm.h"

#include "datamodule.h"
#include "errorhandler.h"
#include "frmBedrijf.h"
#include "frmConstanten.h"
#include "frmInstellingen.h"
#include "login.h"
#include "rights.h"
#include "sharedchecks.h"

#include <dispatch/services.h>
#include <invoicing/services.h>

#include <platform/dberror.h>
#include <platform/messages.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QWebEngineView>

namespace shell {

namespace {

QAction *namedAction(QObject *parent, const QString &name, const QString &caption, const QKeySequence &keys = {})
{
    auto *a = new QAction(caption, parent);
    a->setObjectName(name);
    if (!keys.isEmpty())
        a->setShortcut(keys);
    return a;
}

// The program's connection; the db layer's error when there is none.
platform::Db &programDb()
{
    if (!DM)
        throw platform::DbError(platform::DbFailure::ConnectionBroken, QStringLiteral("Geen databaseverbinding"));
    return DM->ADO();
}

} // namespace

void THoofdscherm::buildCompanyActions(QMenu *systeem)
{
    AdvStamgegevens1 = new QMenu(QStringLiteral("&Stamgegevens"), this);
    AdvStamgegevens1->setObjectName(QStringLiteral("AdvStamgegevens1"));
    menuBar()->insertMenu(Beheer->menuAction(), AdvStamgegevens1);
    ActBedrijven = namedAction(this, QStringLiteral("ActBedrijven"), QStringLiteral("Bedrijfsinstellingen"),
                               QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B));
    AdvStamgegevens1->addAction(ActBedrijven);

    AdvBeheerSoftware1 = new QMenu(QStringLiteral("Systeemtaken"), this);
    AdvBeheerSoftware1->setObjectName(QStringLiteral("AdvBeheerSoftware1"));
    systeem->insertMenu(actSluiten, AdvBeheerSoftware1);
    actConstanten = namedAction(this, QStringLiteral("actConstanten"), QStringLiteral("Constanten"),
                                QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    AdvBeheerSoftware1->addAction(actConstanten);

    // The company choice has no menu item; Ctrl+Alt+B reaches "Bedrijfsinstellingen".
    actBedrijf = namedAction(this, QStringLiteral("actBedrijf"), QStringLiteral("Bedrijf"));
    actBedrijf->setVisible(false);
    addAction(actBedrijf);

    for (QAction *a : {ActBedrijven, actConstanten, actBedrijf})
        addToActMenus(ActMenus, a, QStringLiteral("Basisbestanden"));
    connect(ActBedrijven, &QAction::triggered, this, &THoofdscherm::ActBedrijvenExecute);
    connect(actConstanten, &QAction::triggered, this, &THoofdscherm::actConstantenExecute);
    connect(actBedrijf, &QAction::triggered, this, &THoofdscherm::actBedrijfExecute);
}

bool THoofdscherm::passModuleGuards(const ModuleGuards &guards)
{
    if (guards.logIn && !InloggenModule())
        return false;
    if (guards.company && Zorvan.Bedrijf == 0)
        MaakDatabaseKoppeling();
    // Without a connection no module can open, whatever the guards.
    if (!DM || !DM->connected()) {
        platform::showMessage(this, {platform::MessageKind::Warning, QStringLiteral("Waarschuwing"),
                                     QStringLiteral("Niet toegestaan: controleer vooraf de instellingen, geen bedrijf actief"),
                                     QMessageBox::Ok, QMessageBox::Ok});
        return false;
    }
    if (!guards.right.isEmpty()) {
        bool allowed = false;
        if (auto *a = findChild<QAction *>(guards.right))
            allowed = guards.rightVisible ? a->isVisible() : a->isEnabled();
        else if (auto *m = findChild<QMenu *>(guards.right))
            allowed = guards.rightVisible ? m->menuAction()->isVisible() : m->menuAction()->isEnabled();
        if (!allowed) {
            platform::error(this, QStringLiteral("U heeft onvoldoende toegangsrechten voor deze functie"),
                            QStringLiteral("Controle gebruikersrechten"));
            return false;
        }
    }
    return true;
}

void THoofdscherm::dockForm(QWidget *form)
{
    if (Docking->indexOf(form) < 0)
        Docking->addTab(form, form->windowTitle());
    Docking->setCurrentWidget(form);
}

void THoofdscherm::ActBedrijvenExecute()
{
    if (!passModuleGuards({}))
        return;
    BedrijfContext c;
    c.db = &DM->ADO();
    c.StandaardBedrijf = StandaardBedrijf;
    c.ISOland = ISOland;
    c.programFolder = m_programFolder;
    c.Online = Zorvan.Online;
    c.mapAddress = geoSettings().googleMapsAdres;
    c.dock = [this](QWidget *form) { dockForm(form); };
    c.setWikinummer = [this](int n) { Wikinummer = n; };
    showBedrijf(c, this);
}

void THoofdscherm::actConstantenExecute()
{
    if (!passModuleGuards({true, true, QStringLiteral("AdvBeheerSoftware1"), false}))
        return;
    ConstantenContext c;
    c.db = &DM->ADO();
    c.StandaardBedrijf = StandaardBedrijf;
    c.Online = Zorvan.Online;
    c.programFolder = m_programFolder;
    c.installationCode = Zorvan.YOSID;
    c.OpvragenLatLong = [this](const QString &address) { return OpvragenLatLong(address); };
    c.openAnywhere = [this] { platform::serviceNotAvailable(this, QStringLiteral("internationaal adresbestand")); };
    c.dock = [this](QWidget *form) { dockForm(form); };
    if (TFConstanten *form = showConstanten(c, this))
        form->BtnDockClick();
}

void THoofdscherm::actBedrijfExecute()
{
    if (!passModuleGuards({true, true, {}, false}))
        return;
    StandaardBedrijf = SelecteerStandaardBedrijf();
}

// ---- the shared checks -----------------------------------------------------------------------

bool THoofdscherm::ToonRitopdracht(int rit)
{
    try {
        dispatch::showRideDetails(this, rit);
    } catch (...) {
        handleException(this);
    }
    return false;
}

bool THoofdscherm::PuntenSaldo(int rit, int punten, int chauffeur, const QString &omschrijving)
{
    try {
        return shell::PuntenSaldo(programDb(), rit, punten, chauffeur, omschrijving);
    } catch (...) {
        handleException(this);
        return false;
    }
}

bool THoofdscherm::CheckPeriode(const QDateTime &Datum)
{
    return shell::CheckPeriode(programDb(), StandaardBedrijf, Datum.date());
}

bool THoofdscherm::MupperControle(int Nummer) { return shell::MupperControle(programDb(), Nummer); }

QString THoofdscherm::CheckKenmerkenPerReiziger(int reiziger)
{
    return shell::CheckKenmerkenPerReiziger(programDb(), reiziger);
}

void THoofdscherm::SignalenPersoneel()
{
    shell::SignalenPersoneel(programDb(), [this](const QString &kop, const QString &bericht) { ZorvanPOPUP(kop, bericht); });
}

QString THoofdscherm::ZoekWagen(const QString &y) { return shell::ZoekWagen(programDb(), y); }

int THoofdscherm::Zoeknaardebiteur(int waarde)
{
    ZoekDebiteurResultaat = waarde;
    if (!DM || !DM->connected())
        return ZoekDebiteurResultaat;
    if (const std::optional<invoicing::DebtorChoice> chosen = invoicing::ZoekenDebiteur(this, DM->ADO(), StandaardBedrijf)) {
        ZoekDebiteurResultaat = chosen->rei_id;
        ZoekDebiteurAdresResultaat = chosen->rei_primair;
        ZoekDebiteurNaamResultaat = chosen->rei_zoeknaam;
    }
    return ZoekDebiteurResultaat;
}

bool THoofdscherm::StatusXMLPZN(const QString &trip, const QString &code, const QString &wagen, const QString &lat,
                                const QString &lon)
{
    PznSettings s;
    if (FInstellingen) {
        const WorkstationSettings &w = FInstellingen->settings();
        s.PZNXML = w.isOn(QStringLiteral("PZNXML"));
        s.PZNFolder = w.text(QStringLiteral("PZNFolder"));
        s.PZNBackup = w.isOn(QStringLiteral("PZNBackup"));
    }
    s.programFolder = m_programFolder;
    return shell::StatusXMLPZN(s, trip, code, wagen, lat, lon);
}

void THoofdscherm::loadStringHtml(QWebEngineView *WebBrowser, const QString &HTMLCode)
{
    shell::loadStringHtml(WebBrowser, HTMLCode);
}

void THoofdscherm::Inschakelen() { switchModuleMenus(*this, true); }

MainWindowSwitches mainWindowSwitches(THoofdscherm &w)
{
    MainWindowSwitches s;
    s.LaatsteBericht = w.findChild<QLabel *>(QStringLiteral("LaatsteBericht"));
    s.Startbrowser = w.findChild<QWebEngineView *>(QStringLiteral("Startbrowser"));
    s.Hoofdschermknoppenbalk = w.findChild<QToolBar *>(QStringLiteral("Hoofdschermknoppenbalk"));
    s.myLog = w.myLog;
    for (const char *name : {"actConstanten", "actKwaliteitsnormen", "actBedrijf"})
        if (auto *a = w.findChild<QAction *>(QString::fromLatin1(name)))
            s.beheerActions.append(a);
    if (auto *portal = w.findChild<QAction *>(QStringLiteral("Portaalinstellingen1")))
        s.beheerActions.append(portal);
    s.actSysteemscripts = w.findChild<QAction *>(QStringLiteral("actSysteemscripts"));
    s.Beheer = w.Beheer;
    for (const char *name : {"AdvStamgegevens1", "AdvTabellen1", "AdvPlanning1", "AdvDiensten1", "AdvAdministratie1",
                             "advGrafieken1", "AdvRapporten1", "AdvCommunicatie1", "advGroepsvervoer2",
                             "AdvRouwVervoer1", "AdvWerkplaats1", "AdvVerhuur1"})
        if (auto *m = w.findChild<QMenu *>(QString::fromLatin1(name)))
            s.mainMenus.append(m);
    s.Datacommunicatie = w.findChild<QMenu *>(QStringLiteral("AdvDatacom1"));
    return s;
}

} // namespace shell

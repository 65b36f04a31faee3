// Every command of the main window's table, walked offscreen: its caption, shortcut and menu;
// with nobody logged in it asks for the log-in; without its right it shows the rights message;
// with it, it opens its form or says plainly which module is not available yet.
#include <shell/mainwindow/frmHoofdscherm.h>
#include <shell/services.h>

#include <programfixture.h>

#include <platform/prompts.h>
#include <platform/ui/screenfit.h>
#include <platform/ui/wraprow.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractItemView>
#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMenu>
#include <QTabWidget>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using testsupport::ProgramTest;

namespace {

// What choosing a command does for a logged-in user with the right.
// Tells: it says why it cannot open here (a device the machine lacks) and opens nothing.
enum class Opens { Form, NotYet, Nothing, Tells };

struct Row {
    const char *name;
    const char *caption;       // the action's caption
    const char *shortcut;
    const char *menu;          // "" when only the shortcut reaches it
    const char *right;         // the action or menu item whose state is the right; "" for none
    Opens opens;
    const char *menuCaption = "";   // the menu item's own caption
};

constexpr Opens F = Opens::Form, N = Opens::NotYet, X = Opens::Nothing, T = Opens::Tells;

// The command table as the main window offers it.
const Row kRows[] = {
    // Administration
    {"actArtikelen", "Artikelen", "Ctrl+L", "&Tabellen > Administratie orders / facturen", "AdvAdministratie1", F},
    {"actBetalingen", "Betalingen", "", "&Administratie", "AdvAdministratie1", F},
    {"actBTW", "BTW", "Ctrl+K", "&Tabellen > Administratie orders / facturen", "AdvAdministratie1", F},
    {"actfacturen", "Facturen", "Ctrl+N", "&Administratie", "AdvAdministratie1", F},
    {"actJournaalposten", "Journaalposten", "Ctrl+J", "&Administratie", "AdvAdministratie1", F},
    {"actKwaliteitsnormen", "Kwaliteitsnorm", "", "Bestand > Systeemtaken", "", F},
    {"actOffertes", "Offertes", "", "&Administratie", "AdvAdministratie1", F},
    {"Actorders", "Orders", "Ctrl+O", "&Administratie", "AdvAdministratie1", F},
    {"actRealiteitVerzenden", "Afsluiten bij opdrachtgever", "", "&Diensten", "", F},
    {"ActVektisDeclaraties", "Declaraties", "Ctrl+D", "&Administratie", "AdvVektisParameters1", F},
    {"actVerzamelen", "Verzamelen", "Ctrl+M", "&Administratie", "AdvAdministratie1", F},
    // Agenda
    {"actDynamisch", "Verzamelen", "", "&Groepsvervoer > Route generator", "", F},
    {"actNoteerritten", "Noteerritten", "Ctrl+Alt+N", "&Planning", "actNoteerritten", F},
    {"actOverzichtPerUur", "Ritten per uur", "F9", "", "actRitaanvraag", F},
    {"actTotaalAgenda", "Dagplanning", "", "&Planning", "", F, "Dagplanning agenda"},
    {"Overzichtrittenperdebiteurperperiode1", "Overzicht ritten per debiteur per periode", "", "&Planning", "", F},
    {"actVerkeersinfo", "Verkeersinfo", "F8", "&Planning", "", F},
    {"actVisueel", "Visuele planning", "", "&Planning", "", F},
    {"actZonescherm", "Zonescherm", "", "&Planning", "", F},
    // Basic files
    {"ActBedrijven", "Bedrijfsinstellingen", "Ctrl+Alt+B", "&Stamgegevens", "", F},
    {"actBrandstof", "Brandstof", "", "&Stamgegevens", "", F},
    {"actConstanten", "Constanten", "Ctrl+Alt+C", "Bestand > Systeemtaken", "AdvBeheerSoftware1", F},
    {"actGPSLocaties", "GPS Locaties", "F7", "&Planning", "", F},
    {"actGrootboeken", "Grootboeken", "Ctrl+Alt+G", "&Tabellen > Administratie orders / facturen", "AdvStamgegevens1", F},
    {"actLeveranciers", "Leveranciers", "Ctrl+Alt+L", "&Stamgegevens", "actLeveranciers", F},
    {"actMagazijnen", "Magazijnen", "", "&Tabellen > Administratie orders / facturen", "actMagazijnen", F},
    {"actStamDebiteuren", "Klanten", "Ctrl+Alt+D", "&Stamgegevens", "AdvStamgegevens1", F},
    {"actStamPersoneel", "Personeel", "Ctrl+Alt+P", "&Stamgegevens", "actStamPersoneel", F},
    {"actVasteAdressen", "Vaste adressen", "Ctrl+Alt+K", "", "", F},
    {"ActVektisBasis", "Vektis", "", "&Tabellen > Declaraties zorgverzekeringen", "ActVektisDeclaraties", F},
    {"actVektisRetourCodes", "Retourcodes", "Ctrl+Alt+E", "&Tabellen > Declaraties zorgverzekeringen",
     "ActVektisDeclaraties", F},
    {"actWagens", "Wagenpark", "Ctrl+Alt+W", "&Stamgegevens", "", F},
    {"ActZorgverzekeraars", "Zorgverzekeraars", "Ctrl+Alt+Z", "&Tabellen > Declaraties zorgverzekeringen",
     "AdvBeheerSoftware1", F},
    // Bookkeeping links
    {"actAfas", "Afas", "", "&Koppelingen > Boekhouding", "", F},
    {"actBDO", "BDO", "", "&Koppelingen > Boekhouding", "", F},
    {"actExact", "Exact", "", "&Koppelingen > Boekhouding", "", F},
    {"actKing", "King", "", "&Koppelingen > Boekhouding", "", F},
    {"actTrip", "Trip", "", "&Koppelingen > Boekhouding", "", F},
    // Communication
    {"actAssistentEmail", "Rit assistent", "", "&Communicatie", "", F},
    {"actChatbox", "Chatbericht wagen", "", "&Communicatie", "", F},
    {"actKlachten", "Klachten", "Ctrl+H", "&Communicatie", "", F},
    {"actLogboek", "Logboek", "Ctrl+Q", "&Communicatie", "", F},
    {"actTaakplanner", "Taakplanner", "", "Bestand > Systeemtaken > Beheer", "", F},
    {"actTelefoonboek", "Telefoonboek", "Ctrl+F", "&Communicatie", "", F},
    {"actGOBOX", "GoBOX", "", "&Koppelingen > Datacommunicatie", "", F},
    {"actQIM", "QIM", "", "&Koppelingen > Datacommunicatie", "", F},
    // Services and rosters
    {"actAfdrukkenRoosters", "Afdrukken", "Ctrl+X", "&Roosters", "", F},
    {"actDagplanning", "Werktijden", "", "&Planning", "", F},
    {"actDienstgegevens", "Dienstgegevens", "F5", "&Diensten", "", F},
    {"actGroepsroosters", "Basisroosters", "Ctrl+Alt+M", "&Roosters", "AdvRoosterplanning1", F},
    {"actHistorie", "Historie", "Ctrl+I", "&Diensten", "", F},
    {"actRitstaten", "Ritstaatverwerking", "Ctrl+W", "&Diensten", "actRitstaten", F},
    {"actRoosterActiviteiten", "Activiteiten verloning", "Ctrl+Alt+R", "&Tabellen > Rooster tabellen",
     "AdvRoosterplanning1", F},
    {"actRoostersVerwerken", "Inroosteren", "", "&Roosters", "AdvRoosterplanning1", F},
    {"actTijdsverantwoording", "Verloning", "Ctrl+T", "&Diensten", "actTijdsverantwoording", F},
    {"actUurroostergroepen", "Groepen", "", "&Tabellen > Rooster tabellen", "AdvRoosterplanning1", F,
     "Basisgroepen roosters"},
    {"actUurroosters", "Uurroosters", "Ctrl+Alt+O", "&Roosters", "AdvRoosterplanning1", F},
    {"actVoorplanningWagens", "Voorplanning wagens", "", "&Planning", "", F},
    // Group transport
    {"actBasisroosters", "Basisroutes", "", "&Groepsvervoer", "", F},
    {"actInplannen", "Inplannen reizigers", "", "&Groepsvervoer", "", F},
    {"actOpdrachtgevers", "Opdrachtgevers", "", "&Groepsvervoer", "", F},
    {"actOpnemenRoute", "Reizigers bewerken", "", "&Groepsvervoer", "", F},
    {"actSamenstellen", "Samenstellen", "", "&Groepsvervoer > Route generator", "", F},
    {"actScholen", "Locaties / scholen", "", "&Groepsvervoer", "", F},
    {"actVakanties", "Vakanties", "", "&Groepsvervoer", "", F, "Beheer vakanties per locatie"},
    // Help, collection, settings, other
    {"actHelpdeskTicket", "Helpdesk ticket", "", "&Help", "", F},
    {"actAfstorten", "Afstortkluis", "", "&Koppelingen", "", F},
    {"actNetwerk", "Soap", "", "Bestand > Systeemtaken", "", F},
    {"actStartpagina", "Startpagina", "", "Bestand", "", F},
    {"actiZorvan", "Dashboard", "", "Bestand", "", F},
    {"actDymo", "Etiketten", "", "Rapporte&n", "", T},
    {"actInternationaal", "Adressen", "", "&Communicatie > Webdiensten", "", F},
    {"actWebdienstKenteken", "Kenteken zoeken", "", "&Communicatie > Webdiensten", "", F},
    {"actWebdienstKVK", "KvK gegevens", "", "&Communicatie > Webdiensten", "", F},
    {"actWebdienstPostcode", "Postcode check ", "", "&Communicatie > Webdiensten", "", F},
    {"actWebservices", "Instellingen", "", "&Communicatie > Webdiensten", "", F},
    {"actFTPRapporten", "Online", "", "Rapporte&n", "", F},
    {"actOpmaken", "Instellingen", "", "Rapporte&n", "", F},
    {"actPrestatieUren", "Prestatierapport", "", "&Diensten", "", F},
    // Funeral transport
    {"actHandelingen", "Handelingen", "", "Rouwvervoer", "", F, "Handelingen / werkzaamheden"},
    {"actRouwformulieren", "Formulieren", "", "Rouwvervoer", "", F, "Standaard formulieren"},
    {"actRouwIntake", "Aanvraag", "", "Rouwvervoer", "", F, "Aanvraag nieuwe opdracht"},
    {"actRouwOverzicht", "Opdrachten", "", "Rouwvervoer", "", F, "Onderhoud opdrachten"},
    // Links
    {"actExportgegevens", "Exporteren", "", "&Koppelingen > Exporteren", "", F},
    {"actImportLuchthavenRitten", "Excel bestanden", "", "&Koppelingen > Importeren", "actImportLuchthavenRitten", F},
    {"actImportXMLRistaten", "XML ritstaten", "", "&Koppelingen > Importeren", "", F},
    {"actMailPlus", "Mailplus", "", "&Koppelingen", "", F},
    {"actSQL", "SQL Data Wizard", "Ctrl+Y", "&Koppelingen > Exporteren", "", F},
    // Rental and workshop
    {"actBoekingen", "Boekingen", "", "&Verhuur", "", F},
    {"actGroepen", "Groepen", "", "&Tabellen > Administratie orders / facturen", "", F},
    {"actPlanbord", "Planbord", "", "&Verhuur", "", F},
    {"actReserveringWagen", "Verhuurbon", "", "&Verhuur", "", F},
    {"actOnderdelen", "Onderdelen", "", "&Werkplaatsen", "", F},
    {"actSchema", "Schema", "", "&Werkplaatsen", "", F},
    {"actStoringen", "Storingen", "", "&Werkplaatsen", "", F},
    {"actWerkplaatsen", "Werkplaatsen", "", "&Werkplaatsen", "", F},
    {"actWPAfdrukken", "Lijsten", "", "&Werkplaatsen", "", X},
    {"actWPOnderhoud", "Werkzaamheden", "", "&Werkplaatsen", "", F},
    {"actWPplanning", "Planning", "", "&Werkplaatsen", "", F},
    {"actWPSchades", "Schades", "", "&Werkplaatsen", "", F},
    {"actAgenda", "Diensttijden", "F10", "&Planning", "actRitaanvraag", F},
    // Menu commands that open forms
    {"Ritfiltersinstellen1", "Ritfilters instellen", "", "&Tabellen > Vervoersinstellingen", "", F},
    {"Vrachtsoortenkoerierdienst1", "Vrachtsoorten koerierdienst", "", "&Tabellen > Vervoersinstellingen", "", F},
    {"Datacommunicatieleveranciers1", "Datacommunicatie leveranciers", "", "&Tabellen > Vervoersinstellingen", "", F},
    {"Taxibedrijvenonderaannemers1", "Taxibedrijven / onderaannemers", "", "&Tabellen > Vervoersinstellingen", "", F},
    {"KavrinetOnline1", "Kavrinet Online (landelijk portaal)", "", "&Tabellen > Communicatie instellingen", "", F},
    {"KavriZorvanOnline1", "Kavri Zorvan Online (boekingsportaal)", "", "&Tabellen > Communicatie instellingen", "", F},
    {"StandaardHTML1", "Standaard HTML", "", "&Tabellen > Communicatie instellingen", "", F},
    {"Standaardopmerkingen1", "Standaard opmerkingen", "", "&Tabellen > Communicatie instellingen", "", F},
    {"Standaardemailberichten1", "Standaard email berichten", "", "&Tabellen > Communicatie instellingen", "", F},
    {"Terminals1", "Terminals / iPhone / iPad / Android", "", "&Tabellen > Communicatie instellingen", "", F},
    {"Landen1", "Landen", "", "&Tabellen > Locaties / Straten / Adressen", "", F},
    {"Steden1", "Steden", "", "&Tabellen > Locaties / Straten / Adressen", "", F},
    {"Straten1", "Straten", "", "&Tabellen > Locaties / Straten / Adressen", "", F},
    {"Vasteadressen1", "Vaste adressen", "", "&Tabellen > Locaties / Straten / Adressen", "", F},
    {"Kilometers1", "Kilometers", "", "&Tabellen > Locaties / Straten / Adressen", "", F},
    {"Accomodaties1", "Accomodaties", "", "&Tabellen > Locaties / Straten / Adressen", "", F},
    {"Onderhoudopleidingen1", "Onderhoud opleidingen", "", "&Tabellen > Overige tabellen", "", F},
    {"Onderhoudwerkboekjes1", "Onderhoud werkboekjes", "", "&Tabellen > Overige tabellen", "", F},
    {"Instellenperiodes2", "Instellen boekingsperiodes", "", "&Tabellen > Overige tabellen", "", F},
    {"Redenafwijkingen1", "Reden afwijkingen", "", "&Tabellen > Rooster tabellen", "", F},
    {"Tarieflijsten1", "Tarieflijsten", "", "&Tabellen > Administratie orders / facturen", "AdvAdministratie1", F},
    {"Kostenplaatsen1", "Kostenplaatsen", "", "&Tabellen > Administratie orders / facturen", "", F},
    {"Portaalinstellingen1", "Portaal instellingen", "", "Bestand > Systeemtaken", "", F},
    {"actSysteemscripts", "Systeemscripts", "", "Bestand > Systeemtaken > Beheer", "", F},
    {"Analyseafstandsberekening1", "Analyse en afstandsberekening vervoersbewegingen (van A naar B)", "",
     "&Diensten > Analyses", "", F},
    {"Exportvervoersbewegingen1", "Export van vervoersbewegingen per route / per betalende instantie", "",
     "&Diensten > Analyses", "", F},
    {"Exportvervoersanalysegroepsvervoer1", "Export vervoersanalyse groepsvervoer per betalende instantie", "",
     "&Diensten > Analyses", "", F},
    {"RUDRitstaatanalyses1", "RUD / RITSTAAT analyses", "", "&Diensten > Analyses", "", F},
    {"Overzichttijdsverantwoording1", "Overzicht tijdsverantwoording / norm analyse per ritstaat", "",
     "&Diensten > Analyses", "", F},
    {"Overzichtvervoersbewegingen1", "Overzicht vervoersbewegingen reizigers per dag", "", "&Diensten > Analyses", "",
     F},
    {"Vervoersanalyse1", "Vervoersanalyse", "", "&Koppelingen > Exporteren", "", F},
    {"CSVformaat1", "CSV formaat", "", "&Koppelingen > Boekhouding", "", F},
    {"Visualisatiegroepsvervoer1", "Visualisatie groepsvervoer per dag", "", "&Groepsvervoer > Visualisatie", "", F},
    {"Visualisatiegroepsvervoersimulatie1", "Visualisatie groepsvervoer (simulatie)", "",
     "&Groepsvervoer > Visualisatie", "", F},
    {"InstellingenGroepsvervoer1", "Instellingen", "", "&Groepsvervoer", "", F},
    {"ILTPauzesAfgewerkt1", "Controle pauzes per dienst (afgewerkte ritstaten)", "", "Rapporte&n > ILT", "", F},
    {"ILTPauzesNietAfgewerkt1", "Controle pauzes per dienst (niet afgewerkte ritstaten)", "", "Rapporte&n > ILT", "",
     F},
    {"ILTPauzesDetailsAfgewerkt1", "Controle pauzes per dienst met details (afgewerkte ritstaten)", "",
     "Rapporte&n > ILT", "", F},
    {"ILTPauzesDetailsNietAfgewerkt1", "Controle pauzes per dienst met details (niet afgewerkte ritstaten)", "",
     "Rapporte&n > ILT", "", F},
    {"ILTRijRust9", "Controle rij- en rusttijden per periode (9 uur)", "", "Rapporte&n > ILT", "", F},
    {"ILTRijRust11", "Controle rij- en rusttijden per periode (11 uur)", "", "Rapporte&n > ILT", "", F},
    {"ILTRoosterplanning1", "Controle roosterplanning", "", "Rapporte&n > ILT", "", F},
    {"Grafiekgeweigerderitten1", "Grafiek geweigerde ritten per maand / dag", "", "Gra&fieken", "", F},
    {"KavriZorvanLink1", "Kavri Zorvan Link", "", "&Communicatie", "", F},
    {"Bevestigenritopdrachtenchauffeurs1", "Bevestigen ritopdrachten chauffeurs", "", "&Communicatie", "", F},
    {"Bevestigenritopdrachtenklanten1", "Bevestigen ritopdrachten klanten", "", "&Communicatie", "", F},
    {"Onlineboekingen1", "Online boekingen", "", "&Verhuur", "", F},
    {"Begrafenisondernemers1", "Begrafenisondernemers", "", "Rouwvervoer", "", F},
    {"Planbordwerkzaamheden1", "Planbord werkzaamheden", "", "Rouwvervoer", "", F},
    {"Opdrachtenpersubcentrale1", "Opdrachten per subcentrale", "", "Rouwvervoer", "", F},
    {"Omzetpersubcentrale1", "Omzet per subcentrale", "", "Rouwvervoer", "", F},
    {"Grafischeplanningwagens1", "Grafische planning wagens per dag", "", "Knoppenbalk > Planning", "", F},
    {"Grafischeplanningchauffeurs1", "Grafische planning chauffeurs per dag", "", "Knoppenbalk > Planning", "", F},
    {"Grafischesignaalplanningchauffeurs1", "Grafische signaalplanning chauffeurs (zieken / vakanties)", "",
     "Knoppenbalk > Planning", "", F},
    {"Grafischesignaalplanningrittenscherm1",
     "Grafische signaalplanning rittenscherm (spoed / verwijderd / losgekoppeld)", "", "Knoppenbalk > Planning", "", F},
    {"Visueleplanningactueleritten1", "Visuele planning actuele ritten per dag", "", "Knoppenbalk > Planning", "", F},
    {"Ongeplanderitten1", "Ongeplande ritten (bak)", "", "Knoppenbalk > Planning", "", F},
    {"Routesmuteren1", "Routes muteren - reizigers verplaatsen", "", "Knoppenbalk > Planning", "", F},
    {"Overzichtstatusonderaannemers1", "Overzicht status onderaannemers / subcentrales", "", "Knoppenbalk > Planning",
     "actRittenscherm", F},
};

class MainCommandsTest : public ProgramTest {
protected:
    std::unique_ptr<shell::THoofdscherm> window;
    int logInsAsked = 0;
    QStringList modalsSeen;
    QTimer modalCloser;
    std::function<void(QWidget *)> inspectModal;   // sees each modal form before it is closed

    void SetUp() override
    {
        window = std::make_unique<shell::THoofdscherm>(shell::StartOptions{program.folder(), {}});
        shell::Session &s = shell::session();
        s.setConnection(&db());
        program.switchCompany(program.company());
        s.Zorvan.Ingelogd = true;
        s.Gebruiker.Gebruiker = program.user();
        s.Gebruiker.Actief = true;
        window->moduleLogIn = [this] {
            ++logInsAsked;
            return false;
        };
        // A modal form is noted and closed, so the walk goes on.
        modalCloser.setInterval(20);
        QObject::connect(&modalCloser, &QTimer::timeout, [this] {
            if (QWidget *m = QApplication::activeModalWidget()) {
                modalsSeen << m->objectName();
                if (inspectModal)
                    inspectModal(m);
                if (auto *d = qobject_cast<QDialog *>(m))
                    d->reject();
                else
                    m->close();
            }
        });
        modalCloser.start();
    }

    void TearDown() override
    {
        modalCloser.stop();
        window.reset();
    }

    int openWindows() const
    {
        int n = window->Docking->count();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != window.get() && w->isVisible() && !qobject_cast<QMenu *>(w))
                ++n;
        return n;
    }

    static QStringList menuPaths(QAction *action)
    {
        QStringList paths;
        for (QObject *o : action->associatedObjects())
            if (auto *menu = qobject_cast<QMenu *>(o)) {
                QStringList path{menu->title()};
                for (QObject *p = menu->parent(); p; p = p->parent())
                    if (auto *up = qobject_cast<QMenu *>(p))
                        path.prepend(up->title());
                paths << path.join(QStringLiteral(" > "));
            }
        return paths;
    }

    // The right of a row taken away: its action disabled, or its menu hidden and disabled.
    void takeRight(const QString &right)
    {
        if (QAction *a = window->findChild<QAction *>(right)) {
            a->setEnabled(false);
            a->setVisible(false);
        }
        if (auto *m = window->findChild<QMenu *>(right)) {
            m->menuAction()->setEnabled(false);
            m->menuAction()->setVisible(false);
        }
    }
};

const QString kRightsText = QStringLiteral("U heeft onvoldoende toegangsrechten voor deze functie");
const QString kNotYet = QStringLiteral("Deze functie is nog niet beschikbaar: ");

} // namespace

TEST_P(MainCommandsTest, EveryCommandHasThePartsCaptionShortcutAndMenu)
{
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.name);
        QAction *a = window->action(QString::fromLatin1(row.name));
        ASSERT_NE(a, nullptr);
        const shell::Command *c = shell::commandRegistry().find(QString::fromLatin1(row.name));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->caption, QString::fromUtf8(row.caption));
        EXPECT_EQ(a->text(), QString::fromUtf8(*row.menuCaption ? row.menuCaption : row.caption));
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(row.shortcut)));
        if (*row.menu)
            EXPECT_TRUE(menuPaths(a).contains(QString::fromUtf8(row.menu))) << menuPaths(a).join(", ").toStdString();
        else
            EXPECT_TRUE(menuPaths(a).isEmpty());
        EXPECT_EQ(c->right, QString::fromLatin1(row.right));
        // Every command asks for a logged-in user with a company.

            EXPECT_TRUE(c->guards.testFlag(shell::Guard::LogIn) && c->guards.testFlag(shell::Guard::Company));
    }
    // The two menus the rights name besides the top menus.
    EXPECT_NE(window->findChild<QMenu *>("AdvVektisParameters1"), nullptr);
    EXPECT_NE(window->findChild<QMenu *>("AdvRoosterplanning1"), nullptr);
}

// The quick reports sit in the button bar's two drop-down menus, not in the main menu.
TEST_P(MainCommandsTest, TheQuickReportsSitInTheButtonBarsDropDownMenus)
{
    const std::pair<const char *, const char *> placed[] = {
        {"Overzichtloosmeldingenperperiode1", "Knoppenbalk > Rapporten > Planning"},
        {"Overzichtverwijderderittenperperiode1", "Knoppenbalk > Rapporten > Planning"},
        {"Planningchauffeuropenstaanderoutesritten1", "Knoppenbalk > Rapporten > Personeel"},
        {"Planningbegeleideropenstaanderoutesritten1", "Knoppenbalk > Rapporten > Personeel"},
        {"Adressenlijstklanten1", "Knoppenbalk > Rapporten > Klanten"},
        {"Realisatiehuidigboekjaar1", "Knoppenbalk > Rapporten > Klanten"},
        {"Rapportvakantieonderbrekingensignalenperdag1", "Knoppenbalk > Planning"},
    };
    for (const auto &[name, path] : placed) {
        SCOPED_TRACE(name);
        QAction *a = window->action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(menuPaths(a), QStringList{QString::fromLatin1(path)});
    }
    for (const auto &[button, hint] : {std::pair{"BtnMenuRapporten", "Snelrapporten afdrukken"},
                                       std::pair{"BtnMenuPlanning", "Planningsondersteuning"}}) {
        auto *b = window->findChild<QAbstractButton *>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        EXPECT_EQ(b->toolTip(), QString::fromLatin1(hint));
    }
}

TEST_P(MainCommandsTest, WithNobodyLoggedInEveryCommandAsksForTheLogInAndOpensNothing)
{
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.name);
        shell::session().Zorvan.Ingelogd = false;
        logInsAsked = 0;
        program.prompts.messages.clear();
        const int before = openWindows();
        window->runCommand(QString::fromLatin1(row.name));
        QApplication::processEvents();
        EXPECT_EQ(logInsAsked, 1);
        EXPECT_TRUE(program.prompts.messages.empty());
        EXPECT_EQ(openWindows(), before);
    }
    EXPECT_TRUE(modalsSeen.isEmpty());
}

TEST_P(MainCommandsTest, WithoutTheRightACommandShowsTheRightsMessage)
{
    for (const Row &row : kRows) {
        if (!*row.right)
            continue;
        SCOPED_TRACE(row.name);
        takeRight(QString::fromLatin1(row.right));
        program.prompts.messages.clear();
        const int before = openWindows();
        window->runCommand(QString::fromLatin1(row.name));
        ASSERT_EQ(program.prompts.messages.size(), 1u);
        EXPECT_EQ(program.prompts.messages[0].text, kRightsText);
        EXPECT_EQ(program.prompts.messages[0].caption, "Controle gebruikersrechten");
        EXPECT_EQ(openWindows(), before);
    }
}

TEST_P(MainCommandsTest, TheRightsThatAreTestedFirstRefuseWithoutOfferingTheLogIn)
{
    for (const char *name : {"actLeveranciers", "actMagazijnen", "actStamPersoneel"}) {
        SCOPED_TRACE(name);
        shell::session().Zorvan.Ingelogd = false;
        takeRight(QString::fromLatin1(name));
        logInsAsked = 0;
        program.prompts.messages.clear();
        window->runCommand(QString::fromLatin1(name));
        EXPECT_EQ(logInsAsked, 0);
        ASSERT_EQ(program.prompts.messages.size(), 1u);
        EXPECT_EQ(program.prompts.messages[0].text, kRightsText);
    }
}

TEST_P(MainCommandsTest, WithTheRightACommandOpensItsFormOrNamesTheMissingModule)
{
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.name);
        program.prompts.messages.clear();
        modalsSeen.clear();
        const int before = openWindows();
        window->runCommand(QString::fromLatin1(row.name));
        QApplication::processEvents();
        // A right on an action that no part registered yet is a right nobody has.
        const QString right = QString::fromLatin1(row.right);
        if (!right.isEmpty() && !window->findChild<QAction *>(right) && !window->findChild<QMenu *>(right)) {
            ASSERT_EQ(program.prompts.messages.size(), 1u);
            EXPECT_EQ(program.prompts.messages[0].text, kRightsText);
            continue;
        }
        switch (row.opens) {
        case Opens::NotYet:
            ASSERT_EQ(program.prompts.messages.size(), 1u);
            EXPECT_TRUE(program.prompts.messages[0].text.startsWith(kNotYet)) << program.prompts.messages[0].text.toStdString();
            EXPECT_GT(program.prompts.messages[0].text.size(), kNotYet.size());
            EXPECT_EQ(openWindows(), before);
            break;
        case Opens::Form:
            for (const platform::MessageRequest &m : program.prompts.messages)
                EXPECT_FALSE(m.text.startsWith(kNotYet)) << m.text.toStdString();
            EXPECT_TRUE(openWindows() > before || !modalsSeen.isEmpty());
            break;
        case Opens::Nothing:
            EXPECT_TRUE(program.prompts.messages.empty());
            EXPECT_EQ(openWindows(), before);
            break;
        case Opens::Tells:
            ASSERT_EQ(program.prompts.messages.size(), 1u);
            EXPECT_FALSE(program.prompts.messages[0].text.startsWith(kNotYet)) << program.prompts.messages[0].text.toStdString();
            EXPECT_EQ(openWindows(), before);
            break;
        }
        window->closeOtherForms();
        QApplication::processEvents();
    }
}

// The screen forms are measured on: a 1366x768 display less a taskbar, with the frame the
// window manager draws around a window.
const platform::ScreenRoom kRoom{QRect(0, 0, 1366, 768 - 32), QMargins(1, 22, 1, 4)};

// The command buttons of `form` (push and tool buttons with a caption or a hint) that are not
// fully in view within `window`: every widget around a button clips it, the docking page and
// the viewport of every scroll area around it included, so a button one must scroll sideways
// to, or that lies past the edge of the page or the screen, is out of view. Not counted are the
// buttons of an item view (a cell's or a header's own) and of a list of entries that grows
// downwards: a button above or below the view of a scroll area that scrolls up and down only is
// reached the way the rows of a long list are. A command a tool bar moved behind its overflow
// arrow is out of view too.
QStringList buttonsOutOfView(QWidget *form, QWidget *window)
{
    QStringList outside;
    for (QToolBar *bar : form->findChildren<QToolBar *>()) {
        if (!bar->isVisibleTo(window))
            continue;
        for (QAction *a : bar->actions())
            if (QWidget *w = bar->widgetForAction(a); w && a->isVisible() && !a->isSeparator() && !w->isVisibleTo(window))
                outside << (a->text().isEmpty() ? a->toolTip() : a->text());
    }
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>()) {
        if (!qobject_cast<QPushButton *>(b) && !qobject_cast<QToolButton *>(b))
            continue;
        if (!b->isVisibleTo(window) || (b->text().isEmpty() && b->toolTip().isEmpty()))
            continue;
        const QRect at(b->mapTo(window, QPoint(0, 0)), b->size());
        // Past a scroll area that scrolls up and down only, nothing clips the button vertically.
        const auto sideways = [](const QRect &r) { return QRect(r.left(), -QWIDGETSIZE_MAX / 2, r.width(), QWIDGETSIZE_MAX); };
        QRect shown = sideways(window->rect());
        bool listed = false, downwards = false;
        for (QWidget *p = b->parentWidget(); p && p != window && !listed; p = p->parentWidget()) {
            listed = qobject_cast<QAbstractItemView *>(p) != nullptr;
            const auto *area = qobject_cast<QAbstractScrollArea *>(p);
            if (!area)
                if (auto *around = qobject_cast<QAbstractScrollArea *>(p->parentWidget()); around && around->viewport() == p)
                    area = around;
            downwards = downwards
                || (area && area->horizontalScrollBar()->maximum() == 0 && area->verticalScrollBar()->maximum() > 0);
            const QRect clip(p->mapTo(window, QPoint(0, 0)), p->size());
            shown &= downwards ? sideways(clip) : clip;
        }
        if (!downwards)
            shown &= window->rect();
        if (!listed && !shown.contains(at))
            outside << (b->text().isEmpty() ? b->toolTip() : b->text());
    }
    return outside;
}

// The menus of a form's buttons that do not fit the screen. A menu, its submenus included, is
// never taller than the screen; where `top` gives the screen line of the form's window's top,
// a button's menu fits below the button or above it, where the button opens it.
QStringList menusOffScreen(QWidget *form, QWidget *window, std::optional<int> top = std::nullopt)
{
    QStringList off;
    const QRect screen = kRoom.available;
    const std::function<void(QMenu *, const QString &)> measure = [&](QMenu *menu, const QString &name) {
        if (menu->sizeHint().height() > screen.height())
            off << QStringLiteral("menu %1 is %2 high").arg(name).arg(menu->sizeHint().height());
        for (QAction *a : menu->actions())
            if (a->menu() && a->isVisible())
                measure(a->menu(), a->text());
    };
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>()) {
        QMenu *menu = nullptr;
        if (auto *push = qobject_cast<QPushButton *>(b))
            menu = push->menu();
        else if (auto *tool = qobject_cast<QToolButton *>(b))
            menu = tool->menu() ? tool->menu() : (tool->defaultAction() ? tool->defaultAction()->menu() : nullptr);
        if (!menu || !b->isVisibleTo(window))
            continue;
        measure(menu, b->text());
        if (!top)
            continue;
        const int y = *top + b->mapTo(window, QPoint(0, 0)).y();
        const int height = menu->sizeHint().height();
        if (y + b->height() + height > screen.bottom() + 1 && y - height < screen.top())
            off << QStringLiteral("menu %1 (%2 high) fits neither below nor above its button at %3")
                       .arg(b->text()).arg(height).arg(y);
    }
    return off;
}

// Nested layouts (a scroll area on a page in a scroll area) take their widths over a few passes
// of the event loop, as they do on screen before the user looks.
void settle()
{
    for (int pass = 0; pass < 4; ++pass)
        QApplication::processEvents();
}

// Why a window of its own does not fit the screen as it opened: larger than the room with its
// frame, or command buttons out of view. Empty when it fits.
QString misfit(QWidget *window)
{
    // A maximised window takes what the window manager gives it: the room within its frame.
    if (window->isMaximized()) {
        window->showNormal();
        window->resize(kRoom.available.size().shrunkBy(kRoom.frame));
    }
    settle();
    const QSize outer = window->size().grownBy(kRoom.frame);
    if (outer.width() > kRoom.available.width() || outer.height() > kRoom.available.height())
        return QStringLiteral("is %1x%2 with its frame").arg(outer.width()).arg(outer.height());
    QStringList why = menusOffScreen(window, window);
    if (const QStringList out = buttonsOutOfView(window, window); !out.isEmpty())
        why << QStringLiteral("buttons out of view: ") + out.join(QStringLiteral(", "));
    return why.join(QStringLiteral("; "));
}

// The main window maximised on the screen with the side panels a logged-in user has: why a
// form docked in it does not fit. The main window grows past the screen when a form asks more
// room than the page beside the panels has.
QString dockedMisfit(QWidget *form, QMainWindow *window)
{
    const QSize room = kRoom.available.size().shrunkBy(kRoom.frame);
    window->resize(room);
    settle();
    if (window->width() > room.width() || window->height() > room.height())
        return QStringLiteral("the main window needs %1x%2").arg(window->width()).arg(window->height());
    QStringList why = menusOffScreen(form, window, kRoom.available.top() + kRoom.frame.top());
    if (const QStringList out = buttonsOutOfView(form, window); !out.isEmpty())
        why << QStringLiteral("buttons out of view: ") + out.join(QStringLiteral(", "));
    return why.join(QStringLiteral("; "));
}

class FitTest : public MainCommandsTest {
protected:
    void SetUp() override
    {
        platform::setScreenRoomForTests(kRoom);
        MainCommandsTest::SetUp();
    }
    void TearDown() override
    {
        MainCommandsTest::TearDown();
        platform::setScreenRoomForTests(std::nullopt);
    }
};

TEST_P(FitTest, EveryFormFitsA1366x768Screen)
{
    QStringList misfits;
    window->show();
    // The side panels show as after a log-in.
    emit shell::session().companyChanged(program.company());
    QApplication::processEvents();
    int panels = 0;
    for (const shell::PanelSpec &spec : shell::commandRegistry().panels())
        if (auto *dock = window->findChild<QDockWidget *>(spec.objectName); dock && dock->isVisible())
            ++panels;
    EXPECT_GE(panels, 2);
    if (const QString why = dockedMisfit(window.get(), window.get()); !why.isEmpty())
        misfits << QStringLiteral("main window: ") + why;
    QString current;   // the command whose forms are measured
    inspectModal = [&](QWidget *m) {
        if (const QString why = misfit(m); !why.isEmpty())
            misfits << current + QStringLiteral(": ") + m->objectName() + QStringLiteral(" (modal) ") + why;
    };
    // Every command that opens a form, whoever registered it; not those that end the session
    // or the program, nor the timetable, which asks an outside service before it shows.
    const QStringList leaveOut{"actSluiten", "actUitloggen", "actInloggen", "actNoodstop", "actBedrijf", "actNSReisinfo"};
    QStringList names;
    for (const shell::Command &c : shell::commandRegistry().commands())
        if (c.open && !leaveOut.contains(c.objectName))
            names << c.objectName;
    for (const Row &row : kRows)
        if (row.opens == Opens::Form && !names.contains(QString::fromLatin1(row.name)))
            names << QString::fromLatin1(row.name);
    for (const QString &name : names) {
        current = name;
        const int docked = window->Docking->count();
        const QList<QWidget *> before = QApplication::topLevelWidgets();
        window->runCommand(name);
        QApplication::processEvents();
        for (int i = docked; i < window->Docking->count(); ++i) {
            window->Docking->setCurrentIndex(i);
            if (const QString why = dockedMisfit(window->Docking->widget(i), window.get()); !why.isEmpty())
                misfits << name + QStringLiteral(" (docked): ") + why;
        }
        // Each form is measured alone in the docking station.
        while (window->Docking->count() > docked) {
            QWidget *form = window->Docking->widget(window->Docking->count() - 1);
            window->Docking->removeTab(window->Docking->count() - 1);
            form->close();
            form->deleteLater();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != window.get() && w->isVisible() && !before.contains(w) && !qobject_cast<QMenu *>(w))
                if (const QString why = misfit(w); !why.isEmpty())
                    misfits << name + QStringLiteral(": ") + why;
        window->closeOtherForms();
        QApplication::processEvents();
    }
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join(QStringLiteral("\n")).toStdString();
}

// The measure itself: a button beside the page, one a sideways scroll hides, or a command behind
// a tool bar's overflow arrow is out of view; one below the view of a list that scrolls down is
// not, nor is a button of an item view.
TEST_P(FitTest, AButtonOutOfViewIsFoundWhereverItHides)
{
    QWidget page;
    page.resize(400, 300);
    auto *inPlace = new QPushButton(QStringLiteral("Opslaan"), &page);
    inPlace->setGeometry(10, 10, 80, 24);
    auto *beside = new QPushButton(QStringLiteral("Sluiten"), &page);
    beside->setGeometry(360, 10, 80, 24);   // past the page's right edge

    auto *sideways = new QScrollArea(&page);
    sideways->setGeometry(0, 50, 200, 100);
    auto *wide = new QWidget;
    wide->resize(500, 60);
    (new QPushButton(QStringLiteral("Koppelen"), wide))->setGeometry(400, 5, 80, 24);
    sideways->setWidget(wide);

    auto *list = new QScrollArea(&page);
    list->setGeometry(0, 160, 200, 100);
    list->setWidgetResizable(true);
    auto *entries = new QWidget;
    entries->setMinimumSize(150, 600);
    (new QPushButton(QStringLiteral("Regel 20"), entries))->setGeometry(10, 500, 80, 24);
    list->setWidget(entries);

    auto *grid = new QTableWidget(30, 2, &page);
    grid->setGeometry(210, 50, 180, 200);
    grid->setCellWidget(29, 1, new QPushButton(QStringLiteral("Kiezen")));

    auto *bar = new QToolBar(&page);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction(QStringLiteral("In dienst nemen"));
    bar->addAction(QStringLiteral("Uit dienst nemen"));
    bar->setGeometry(210, 260, 110, 30);   // room for the first command only
    page.show();
    QApplication::processEvents();
    EXPECT_EQ(buttonsOutOfView(&page, &page),
              QStringList({QStringLiteral("Uit dienst nemen"), QStringLiteral("Sluiten"), QStringLiteral("Koppelen")}));
}

// The forms' button rows go on on a next line where the page is narrow: every button in view,
// each at the width it asks, and what follows a stretch at the right end of its line.
TEST_P(FitTest, ARowOfButtonsGoesOnOnANextLineWithEveryButtonInView)
{
    QWidget page;
    auto *outer = new QVBoxLayout(&page);
    auto *row = new platform::WrapRow;
    QList<QPushButton *> buttons;
    for (const char *caption : {"Eerste", "Vorige", "Volgende", "Laatste", "Opslaan", "Annuleren", "Vernieuwen"}) {
        buttons << new QPushButton(QString::fromLatin1(caption), &page);
        row->addWidget(buttons.last());
    }
    row->addStretch();
    auto *close = new QPushButton(QStringLiteral("Sluiten"), &page);
    row->addWidget(close);
    outer->addLayout(row);
    outer->addWidget(new QTableWidget(5, 2, &page), 1);
    const int oneLine = row->sizeHint().height();
    for (const int width : {1200, 420, 180}) {
        SCOPED_TRACE(width);
        page.resize(width, 400);
        page.show();
        QApplication::processEvents();
        EXPECT_TRUE(buttonsOutOfView(&page, &page).isEmpty()) << buttonsOutOfView(&page, &page).join(", ").toStdString();
        for (QPushButton *b : std::as_const(buttons))
            EXPECT_EQ(b->width(), b->sizeHint().width()) << b->text().toStdString();
        EXPECT_EQ(close->geometry().right(), row->contentsRect().right());
        if (width == 1200)
            EXPECT_EQ(row->geometry().height(), oneLine);
        else
            EXPECT_GT(buttons.last()->y(), buttons.first()->y());
    }
    EXPECT_LE(page.minimumSizeHint().width(), 180);
}

INSTANTIATE_TEST_SUITE_P(Engines, FitTest, testsupport::engines(), testsupport::engineName);

TEST_P(MainCommandsTest, TheRefusedRidesListDoesNothingWhileNobodyIsLoggedIn)
{
    shell::session().Zorvan.Ingelogd = false;
    window->runCommand(QStringLiteral("actVelmoran"));
    EXPECT_EQ(logInsAsked, 0);
    EXPECT_TRUE(program.prompts.messages.empty());
    shell::session().Zorvan.Ingelogd = true;
    window->runCommand(QStringLiteral("actVelmoran"));
    EXPECT_TRUE(program.prompts.messages.empty());
    EXPECT_EQ(modalsSeen, QStringList({QStringLiteral("FAchmeaErrors")}));
}

// Two commands keep their own rule: the list of refused rides does nothing without a user
// (above), and the emergency stop ends the program without asking anyone to log in first.
TEST_P(MainCommandsTest, TheEmergencyStopAsksForNoLogIn)
{
    const shell::Command *c = shell::commandRegistry().find(QStringLiteral("actNoodstop"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->guards, shell::Guards(shell::Guard::None));
    EXPECT_EQ(window->action(QStringLiteral("actNoodstop"))->shortcut(), QKeySequence(QStringLiteral("Shift+F4")));
}

// The docked lists and tool windows: one tab each, docked through their own "Koppelen"; the work
// booklets and the SQL Data Wizard keep their open instance, the others come back fresh.
TEST_P(MainCommandsTest, ADockedListIsOneTabWithItsDockButtonsSet)
{
    for (const char *name : {"Standaardopmerkingen1", "Onderhoudwerkboekjes1", "actSQL", "actStartpagina"}) {
        SCOPED_TRACE(name);
        window->runCommand(QString::fromLatin1(name));
        QApplication::processEvents();
        QPointer<QObject> first = shell::commandRegistry().instance(QString::fromLatin1(name));
        auto *form = qobject_cast<QWidget *>(first.data());
        ASSERT_NE(form, nullptr);
        EXPECT_GE(window->Docking->indexOf(form), 0);
        auto *dock = form->findChild<QPushButton *>("BtnDock");
        auto *undock = form->findChild<QPushButton *>("BtnUnDock");
        ASSERT_TRUE(dock && undock);
        EXPECT_EQ(dock->text(), QStringLiteral("Koppelen"));
        EXPECT_EQ(undock->text(), QStringLiteral("Ontkoppelen"));
        EXPECT_FALSE(dock->isEnabled());
        EXPECT_TRUE(undock->isEnabled());
        const int tabs = window->Docking->count();
        window->runCommand(QString::fromLatin1(name));
        QApplication::processEvents();
        EXPECT_EQ(window->Docking->count(), tabs);
        const bool reused = QLatin1String(name) == QLatin1String("Onderhoudwerkboekjes1") || QLatin1String(name) == QLatin1String("actSQL");
        EXPECT_EQ(shell::commandRegistry().instance(QString::fromLatin1(name)) == first, reused);
    }
}

TEST_P(MainCommandsTest, TheLogButtonsShowClearAndPrintTheOnScreenLog)
{
    QStringList printed;
    window->printLines = [&printed](const QStringList &lines) { printed = lines; };
    window->ZorvanLogboek = QDir(program.folder()).filePath(QStringLiteral("vandaag.log"));
    window->LogboekBekijkenClick();   // no file yet: nothing happens
    EXPECT_TRUE(window->myLog->toPlainText().isEmpty());
    QFile file(window->ZorvanLogboek);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("08:00 eerste\n08:01 tweede\n");
    file.close();
    window->myLog->setPlainText(QStringLiteral("scherm"));
    window->WisBerichtenClick();
    EXPECT_TRUE(window->myLog->toPlainText().isEmpty());
    EXPECT_TRUE(QFile::exists(window->ZorvanLogboek));
    window->LogboekBekijkenClick();
    EXPECT_TRUE(window->myLog->toPlainText().startsWith("08:00 eerste\n08:01 tweede"));

    program.prompts.answers.push_back(platform::Button::No);
    window->AfdrukkenLogboekClick();
    EXPECT_TRUE(printed.isEmpty());
    ASSERT_EQ(program.prompts.messages.size(), 1u);
    EXPECT_EQ(program.prompts.messages[0].text, "Wenst u het logboek af te drukken?");
    EXPECT_EQ(program.prompts.messages[0].defaultButton, platform::Button::No);
    program.prompts.answers.push_back(platform::Button::Yes);
    window->AfdrukkenLogboekClick();
    EXPECT_EQ(printed.value(1), "08:01 tweede");
    EXPECT_EQ(program.prompts.lastText(), "Het logboek werd naar de printer verzonden");
}

TEST_P(MainCommandsTest, StatusPanelsNineToElevenExplainTheirIndicator)
{
    for (int panel : {8, 9, 10, 11, 12}) {
        program.prompts.messages.clear();
        window->statusPanelClicked(panel);
        EXPECT_EQ(program.prompts.messages.size(), panel >= 9 && panel <= 11 ? 1u : 0u) << panel;
    }
    EXPECT_EQ(shell::statusPanelHelp(9), "Wanneer deze led groen knippert is er communicatie met de RUD waargenomen op het"
                                         " Kavri Zorvan netwerk.");
}

TEST_P(MainCommandsTest, ADoubleClickOnTheHintPanelOpensThePlugInWindow)
{
    const int before = openWindows();
    QWidget *hint = window->statusPanel(0);
    ASSERT_NE(hint, nullptr);
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), hint->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(hint, &click);
    QApplication::processEvents();
    EXPECT_GT(openWindows(), before);
    bool plugin = false;
    for (QWidget *w : QApplication::topLevelWidgets())
        plugin = plugin || (w->objectName() == QLatin1String("FKavriPlugin") && w->isVisible());
    EXPECT_TRUE(plugin);
}

TEST_P(MainCommandsTest, ThePortalButtonOpensTheKioskOnlyWhenOnline)
{
    QStringList started;
    window->startProgram = [&started](const QString &program, const QStringList &args) {
        started = QStringList{program} + args;
        return true;
    };
    shell::Session &s = shell::session();
    s.settings().setValue(QStringLiteral("PortaalAdres"), QStringLiteral("https://portaal.example/start"));
    s.Zorvan.YOSID = QStringLiteral("AB12");
    s.Gebruiker.Gebruikersnaam = QStringLiteral("jan&co");
    s.Gebruiker.Gebruiker = 7;
    s.Zorvan.Online = false;
    window->PortaalClick();
    EXPECT_TRUE(started.isEmpty());
    s.Zorvan.Online = true;
    window->PortaalClick();
    ASSERT_EQ(started.size(), 3);
    EXPECT_EQ(started[1], "--kiosk");
    EXPECT_EQ(started[2], "https://portaal.example/start?autoconnect=1&yos=AB12&login=jan%26co&id=7");
}

INSTANTIATE_TEST_SUITE_P(Engines, MainCommandsTest, testsupport::engines(), testsupport::engineName);

// Every command of the main window's table, walked offscreen: its caption, shortcut and menu;
// with nobody logged in it asks for the log-in; without its right it shows the rights message;
// with it, it opens its form or says plainly which module is not available yet.
#include <shell/mainwindow/frmHoofdscherm.h>
#include <shell/services.h>

#include <programfixture.h>

#include <platform/prompts.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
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

// Why a form does not fit a 1366x768 screen (with room for the window frame): its smallest
// size is larger, or a button lies outside the form at that size. Empty when it fits.
QString misfit(QWidget *form, QWidget *frame)
{
    const QSize room(1366, 768 - 40);
    QApplication::processEvents();
    const QSize least = frame->minimumSizeHint().expandedTo(frame->minimumSize());
    if (least.width() > room.width() || least.height() > room.height())
        return QStringLiteral("needs at least %1x%2").arg(least.width()).arg(least.height());
    frame->resize(room);
    QApplication::processEvents();
    QStringList outside;
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(frame) || b->text().isEmpty())
            continue;
        bool scrolls = false;   // a button inside a scrolled page is reached by scrolling
        for (QWidget *p = b->parentWidget(); p && p != frame; p = p->parentWidget())
            scrolls = scrolls || qobject_cast<QAbstractScrollArea *>(p);
        if (scrolls)
            continue;
        const QRect at(b->mapTo(frame, QPoint(0, 0)), b->size());
        if (!frame->rect().contains(at))
            outside << b->text();
    }
    return outside.isEmpty() ? QString() : QStringLiteral("buttons outside: ") + outside.join(QStringLiteral(", "));
}

TEST_P(MainCommandsTest, EveryFormFitsA1366x768Screen)
{
    QStringList misfits;
    window->show();
    if (const QString why = misfit(window.get(), window.get()); !why.isEmpty())
        misfits << QStringLiteral("main window: ") + why;
    inspectModal = [&](QWidget *m) {
        if (const QString why = misfit(m, m); !why.isEmpty())
            misfits << m->objectName() + QStringLiteral(" (modal): ") + why;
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
        const int docked = window->Docking->count();
        const QList<QWidget *> before = QApplication::topLevelWidgets();
        window->runCommand(name);
        QApplication::processEvents();
        for (int i = docked; i < window->Docking->count(); ++i)
            if (const QString why = misfit(window->Docking->widget(i), window.get()); !why.isEmpty())
                misfits << name + QStringLiteral(" (docked): ") + why;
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
                if (const QString why = misfit(w, w); !why.isEmpty())
                    misfits << name + QStringLiteral(": ") + why;
        window->closeOtherForms();
        QApplication::processEvents();
    }
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join(QStringLiteral("\n")).toStdString();
}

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

// The docked lists: one tab each, docked through their own "Koppelen"; the work booklets keep
// their open instance, the others come back fresh.
TEST_P(MainCommandsTest, ADockedListIsOneTabWithItsDockButtonsSet)
{
    for (const char *name : {"Standaardopmerkingen1", "Onderhoudwerkboekjes1"}) {
        SCOPED_TRACE(name);
        window->runCommand(QString::fromLatin1(name));
        QApplication::processEvents();
        QPointer<QObject> first = shell::commandRegistry().instance(QString::fromLatin1(name));
        auto *form = qobject_cast<QWidget *>(first.data());
        ASSERT_NE(form, nullptr);
        EXPECT_GE(window->Docking->indexOf(form), 0);
        EXPECT_FALSE(form->findChild<QPushButton *>("BtnDock")->isEnabled());
        EXPECT_TRUE(form->findChild<QPushButton *>("BtnUnDock")->isEnabled());
        const int tabs = window->Docking->count();
        window->runCommand(QString::fromLatin1(name));
        QApplication::processEvents();
        EXPECT_EQ(window->Docking->count(), tabs);
        const bool reused = QLatin1String(name) == QLatin1String("Onderhoudwerkboekjes1");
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

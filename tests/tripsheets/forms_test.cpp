#include "tripsheetfixture.h"

#include <tripsheets/frmDienstgegevens.h>
#include <tripsheets/frmDoorzettenRitstaten.h>
#include <tripsheets/frmIndienstnemen.h>
#include <tripsheets/frmIndienstnemenViaRitstaat.h>
#include <tripsheets/frmOpenstaandeRitstaten.h>
#include <tripsheets/sheetgrid.h>

#include <shell/services.h>

#include <QApplication>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace tripsheets;

namespace {

// Answers the roster offer as a test says, and counts the offers.
struct RosterStub {
    RosterAnswer answer;
    int offers = 0;
    std::function<RosterAnswer(QWidget *, const QList<RosterEntry> &)> previous = askRoster;
    explicit RosterStub(RosterAnswer a) : answer(a)
    {
        askRoster = [this](QWidget *, const QList<RosterEntry> &) {
            ++offers;
            return answer;
        };
    }
    ~RosterStub() { askRoster = previous; }
};

} // namespace

class TripSheetFormsTest : public TripSheetTest {
protected:
    int wag = 0, wag2 = 0, chf = 0;
    void SetUp() override
    {
        wag = addVehicle(3);
        wag2 = addVehicle(4);
        chf = addDriver(10, QStringLiteral("Jansen"), 100);
        db().exec(QStringLiteral("update constanten set con_standaard_uren = 8, con_planning_koppelen = 0 where con_bdr_id = :c"),
                  {{":c", company()}});
        shell::session().reloadConstants();
    }
    void addRosterToday(int vehicle)
    {
        const QDate today = QDate::currentDate();
        db().exec(QStringLiteral("insert into uurroosters (uur_bdr_id, uur_chf_id, uur_aanvang, uur_einde, uur_wagen)"
                                 " values (:c, :d, :a, :e, :w)"),
                  {{":c", company()}, {":d", chf}, {":a", QDateTime(today, QTime(6, 0))},
                   {":e", QDateTime(today, QTime(14, 0))}, {":w", vehicle}});
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, TripSheetFormsTest, testsupport::engines(), testsupport::engineName);

TEST_P(TripSheetFormsTest, TheServiceCommandsAreInTheServicesMenu)
{
    const shell::CommandRegistry &r = shell::commandRegistry();
    for (const char *name : {"actIndienstnemen", "actDienstgegevens"}) {
        const shell::Command *c = r.find(QLatin1String(name));
        ASSERT_TRUE(c) << name;
        EXPECT_EQ(c->menu, QStringLiteral("&Diensten")) << name;
    }
    EXPECT_EQ(r.find(QStringLiteral("actIndienstnemen"))->shortcut, QStringLiteral("F6"));
    EXPECT_EQ(r.find(QStringLiteral("actDienstgegevens"))->shortcut, QStringLiteral("F5"));
}

// The office sheet windows open from their commands: a new sheet from the services menu, the
// choice of a sheet not closed yet by its id.
TEST_P(TripSheetFormsTest, OfficeSheetWindowsOpenFromTheirCommands)
{
    shell::ModuleContext context{nullptr, program.host, shell::session()};
    struct Case { const char *name; std::function<bool()> shown; };
    const Case cases[] = {
        {"actNieuweRitstaat", [] { return bool(FIndienstnemenViaRitstaat); }},
        {"actOpenstaandeRitstaten", [] { return bool(FOpenstaandeRitstaten); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const shell::Command *command = shell::commandRegistry().find(QLatin1String(c.name));
        ASSERT_TRUE(command);
        EXPECT_EQ(command->right, QStringLiteral("actRitstaten"));
        bool shown = false;
        QTimer::singleShot(0, [&] {
            shown = c.shown();
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                    d->reject();
        });
        command->open(context);
        EXPECT_TRUE(shown);
    }
    EXPECT_EQ(shell::commandRegistry().find(QStringLiteral("actNieuweRitstaat"))->menu, QStringLiteral("&Diensten"));
    EXPECT_EQ(shell::session().handOver.OpenstaandeRitstaat, 0);
}

TEST_P(TripSheetFormsTest, StartingAServiceRefusesMissingInputThenStartsIt)
{
    shell::session().handOver.OvergenomenIndienstnemen = wag2;
    TFIndienstnemen form(db(), company());
    EXPECT_EQ(form.selectedVehicle(), wag2);
    EXPECT_EQ(shell::session().handOver.OvergenomenIndienstnemen, 0);
    EXPECT_EQ(form.Aanvang->dateTime().secsTo(form.Einde->dateTime()), 8 * 3600);
    EXPECT_DOUBLE_EQ(form.KilometerstandAanvang->value(), 1000);

    EXPECT_EQ(form.DienstStartenClick(), 0);
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Selecteer een chauffeur om in dienst te nemen"));
    EXPECT_EQ(program.prompts.messages.back().caption, QStringLiteral("Informatie"));
    {
        RosterStub roster({false, 0});
        form.chooseDriverInList(chf);
        EXPECT_EQ(roster.offers, 0);   // no roster today: no offer and no sound
        EXPECT_TRUE(program.host.sounds.isEmpty());
    }
    const int sheet = form.DienstStartenClick();
    ASSERT_GT(sheet, 0);
    EXPECT_EQ(sheetValue(sheet, "lsn_wag_id").toInt(), wag2);
    EXPECT_EQ(sheetValue(sheet, "lsn_chf_id").toInt(), chf);
    EXPECT_EQ(sheetValue(sheet, "lsn_status").toInt(), 0);
}

TEST_P(TripSheetFormsTest, TheRosterIsOfferedAndItsVehicleCompared)
{
    addRosterToday(wag);
    TFIndienstnemen form(db(), company());
    form.chooseVehicle(wag2);
    RosterStub roster({true, 0});
    form.chooseDriverInList(chf);
    EXPECT_EQ(roster.offers, 1);
    EXPECT_EQ(program.host.sounds, QStringList{QStringLiteral("BUDDYON")});
    EXPECT_TRUE(shell::session().handOver.RoosterOvernemen);
    EXPECT_EQ(form.Aanvang->dateTime(), QDateTime(QDate::currentDate(), QTime(6, 0)));
    EXPECT_EQ(form.Einde->dateTime(), QDateTime(QDate::currentDate(), QTime(14, 0)));
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Wagen wijkt af van de aanbevolen wagen uit rooster"));
    EXPECT_EQ(program.prompts.messages.back().caption, QStringLiteral("Controle gegevens"));

    // By the number search the roster is offered again, but the vehicle is not compared.
    const size_t boxes = program.prompts.messages.size();
    program.prompts.textAnswers.push_back(QStringLiteral("10"));
    form.ZoekOpNummerClick();
    EXPECT_EQ(roster.offers, 2);
    EXPECT_EQ(program.prompts.messages.size(), boxes);
}

// Without a stand-in the roster offer is its own window: today's entries of the driver, and the
// one chosen there is taken over into the service.
TEST_P(TripSheetFormsTest, TheRosterWindowOffersTodaysEntriesAndHandsOverTheChosenOne)
{
    addRosterToday(wag);
    const QDate today = QDate::currentDate();
    db().exec(QStringLiteral("insert into uurroosters (uur_bdr_id, uur_chf_id, uur_aanvang, uur_einde, uur_wagen)"
                             " values (:c, :d, :a, :e, :w)"),
              {{":c", company()}, {":d", chf}, {":a", QDateTime(today, QTime(15, 0))},
               {":e", QDateTime(today, QTime(20, 0))}, {":w", wag2}});
    TFIndienstnemen form(db(), company());
    form.chooseVehicle(wag2);
    QString caption;
    QTimer::singleShot(0, [&] {
        auto *offer = qobject_cast<TFBasisRoosterGevonden *>(QApplication::activeModalWidget());
        ASSERT_NE(offer, nullptr);
        caption = offer->windowTitle();
        auto *entries = offer->findChild<QTableWidget *>();
        ASSERT_NE(entries, nullptr);
        ASSERT_EQ(entries->rowCount(), 2);
        EXPECT_EQ(offer->selectedIndex(), 0);
        entries->selectRow(1);
        EXPECT_EQ(offer->selectedIndex(), 1);
        QTest::mouseClick(offer->BtnOvernemen, Qt::LeftButton);
    });
    form.chooseDriverInList(chf);
    EXPECT_EQ(caption, QStringLiteral("Basisrooster gevonden"));
    EXPECT_TRUE(shell::session().handOver.RoosterOvernemen);
    EXPECT_EQ(form.Aanvang->dateTime(), QDateTime(today, QTime(15, 0)));
    EXPECT_EQ(form.Einde->dateTime(), QDateTime(today, QTime(20, 0)));
    // The vehicle of the chosen entry is the one in the form: nothing to compare.
    EXPECT_FALSE(program.prompts.contains(QStringLiteral("Wagen wijkt af van de aanbevolen wagen uit rooster")));
}

TEST_P(TripSheetFormsTest, TheRestAndContractWarningsLetTheUserDecide)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Ended five hours ago; 95 of the 100 contract hours of this month already worked.
    addEndedSheet(wag, chf, now.addSecs(-12 * 3600), now.addSecs(-5 * 3600));
    const QDate first(now.date().year(), now.date().month(), 1);
    addEndedSheet(wag, chf, QDateTime(first, QTime(0, 0)), QDateTime(first, QTime(0, 0)).addSecs(88 * 3600));
    TFIndienstnemen form(db(), company());
    form.chooseVehicle(wag);
    form.chooseDriverInList(chf);
    ASSERT_FALSE(form.PanelILT->isHidden());
    EXPECT_TRUE(form.PanelILT->text().startsWith(QStringLiteral("LET OP OVERTREDING ILT RIJ- EN RUSTTIJDEN - ")));

    program.prompts.answers = {platform::Button::No};
    EXPECT_EQ(form.DienstStartenClick(), 0);
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Overtreding ILT rij- en rusttijden wetgeving, doorgaan?"));
    EXPECT_EQ(program.prompts.messages.back().defaultButton, platform::Button::No);

    program.prompts.answers = {platform::Button::Yes, platform::Button::Cancel};
    EXPECT_EQ(form.DienstStartenClick(), 0);
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Opgelet: dienst laat maximale contracturen overschrijden, doorgaan?"));
    EXPECT_EQ(program.prompts.messages.back().caption, QStringLiteral("Tijdsverantwoording"));
    EXPECT_EQ(program.prompts.messages.back().defaultButton, platform::Button::Cancel);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ritstaten where lsn_status = 0")).toInt(), 0);

    program.prompts.answers = {platform::Button::Yes, platform::Button::Ok};
    EXPECT_GT(form.DienstStartenClick(), 0);
}

TEST_P(TripSheetFormsTest, OpenServicesListShowsStatesAndEndsServicesAndBreaks)
{
    const int chf2 = addDriver(11, QStringLiteral("Pietersen"));
    const int first = startService(db(), {.company = company(), .wag_id = wag2, .chf_id = chf,
                                          .aanvang = QDateTime::currentDateTime().addSecs(-600),
                                          .einde = QDateTime::currentDateTime().addSecs(3600)}, {}).lsnId;
    const int second = startService(db(), {.company = company(), .wag_id = wag, .chf_id = chf2,
                                           .aanvang = QDateTime::currentDateTime().addSecs(-600),
                                           .einde = QDateTime::currentDateTime().addSecs(3600)}, {}).lsnId;
    db().exec(QStringLiteral("update ritstaten set lsn_actie = 'T' where lsn_id = :id"), {{":id", second}});
    TFDienstgegevens form(db(), company());
    ASSERT_EQ(form.Diensten->rowCount(), 2);
    EXPECT_EQ(form.Diensten->keyOf(0).toInt(), second);   // by vehicle number
    EXPECT_EQ(form.Diensten->item(0, 2)->text(), QStringLiteral("3"));
    EXPECT_FALSE(form.BtnEindeDienst->isEnabled());
    EXPECT_FALSE(form.BtnPauzeStarten->isEnabled());

    ASSERT_TRUE(form.selectSheet(first));
    EXPECT_EQ(form.Diensten->item(1, 5)->text(), QStringLiteral("10"));   // minutes since the start
    EXPECT_TRUE(form.BtnEindeDienst->isEnabled());
    EXPECT_FALSE(form.BtnPauzeStoppen->isEnabled());
    form.PauzeStartenClick();
    ASSERT_TRUE(form.selectSheet(first));
    EXPECT_FALSE(form.BtnEindeDienst->isEnabled());
    EXPECT_TRUE(form.BtnPauzeStoppen->isEnabled());
    EXPECT_EQ(form.Pauzes->rowCount(), 1);
    form.PauzeStoppenClick();
    ASSERT_TRUE(form.selectSheet(first));
    // Another workstation gives the vehicle a ride meanwhile: the list's end of service is refused.
    db().exec(QStringLiteral("update ritstaten set lsn_actie = 'T' where lsn_id = :id"), {{":id", first}});
    form.EindeDienstClick();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Huidige status van de wagen niet geschikt"));
    EXPECT_EQ(sheetValue(first, "lsn_status").toInt(), 0);
    db().exec(QStringLiteral("update ritstaten set lsn_actie = 'B' where lsn_id = :id"), {{":id", first}});
    form.GegevensBijwerkenTimer();
    ASSERT_TRUE(form.selectSheet(first));
    form.EindeDienstClick();
    EXPECT_EQ(form.Diensten->rowCount(), 1);
    EXPECT_EQ(sheetValue(first, "lsn_status").toInt(), 1);

    // The timer's refresh keeps the selection.
    ASSERT_TRUE(form.selectSheet(second));
    form.GegevensBijwerkenTimer();
    EXPECT_EQ(form.currentSheet(), second);
    form.LocatieOphaaladresClick();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer een geldig ophaaladres in"));
}

TEST_P(TripSheetFormsTest, BookingARideAsksBeforeANewSheetAndCouplesToAChosenOne)
{
    const int ride = addRide(at("2024-03-10 09:00"), {{"pla_bedrag", 12}});
    const int sheet = addEndedSheet(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    RideToBook r;
    r.Ritnummer = ride;
    r.Wagen = 3;
    r.Chauffeur = 0;
    r.Aanvang = at("2024-03-10 09:00");
    r.Einde = at("2024-03-10 09:30");
    {
        TFDoorzettenRitstaten form(db(), company(), r);
        EXPECT_FALSE(form.BtnNieuw->isEnabled());   // no planned driver
        EXPECT_FALSE(form.BtnKoppelen->isEnabled());
        ASSERT_EQ(form.Ritstaten->rowCount(), 1);
        form.Ritstaten->selectRow(0);
        EXPECT_TRUE(form.BtnKoppelen->isEnabled());
        form.KoppelenClick();
        EXPECT_TRUE(form.Verwerkt);
        EXPECT_EQ(form.Ritstaat, sheet);
        EXPECT_EQ(rideValue(ride, "pla_lsn").toInt(), sheet);
    }
    r.Chauffeur = 10;
    TFDoorzettenRitstaten form(db(), company(), r);
    program.prompts.answers = {platform::Button::No};
    form.NieuweRitstaatClick();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Wenst u de rit %1  te sluiten?").arg(ride));
    EXPECT_EQ(program.prompts.messages.back().caption, QStringLiteral("Sluiten van een opdracht"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ritstaten")).toInt(), 1);
    EXPECT_EQ(form.result(), 0);   // still open

    r.Wagen = 999;
    TFDoorzettenRitstaten unknown(db(), company(), r);
    program.prompts.answers = {platform::Button::Yes};
    unknown.NieuweRitstaatClick();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Uitvoeren afsluiten is mislukt"));
    EXPECT_EQ(program.prompts.messages.back().caption, QStringLiteral("Afgewezen opdracht"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ritstaten")).toInt(), 1);
}

// The list of sheets is read when the window opens; a sheet closed at another workstation
// since then takes no ride, and the list shows the sheets as they are now.
TEST_P(TripSheetFormsTest, ASheetClosedSinceTheListWasReadTakesNoRide)
{
    const int ride = addRide(at("2024-03-10 09:00"), {{"pla_bedrag", 12}});
    const int sheet = addEndedSheet(wag, chf, at("2024-03-10 08:00"), at("2024-03-10 16:00"));
    RideToBook r;
    r.Ritnummer = ride;
    r.Wagen = 3;
    r.Aanvang = at("2024-03-10 09:00");
    r.Einde = at("2024-03-10 09:30");
    TFDoorzettenRitstaten form(db(), company(), r);
    ASSERT_EQ(form.Ritstaten->rowCount(), 1);
    form.Ritstaten->selectRow(0);
    closeSheet(db(), sheet, company());
    form.KoppelenClick();
    EXPECT_EQ(program.prompts.lastText(), sheetNotBookable(sheet));
    EXPECT_EQ(program.prompts.messages.back().caption, QStringLiteral("Afgewezen opdracht"));
    EXPECT_FALSE(form.Verwerkt);
    EXPECT_EQ(form.Ritstaten->rowCount(), 0);
    EXPECT_EQ(rideValue(ride, "pla_lsn").toInt(), 0);
    EXPECT_EQ(rideValue(ride, "pla_status").toString(), QStringLiteral("W"));
    EXPECT_EQ(sheetValue(sheet, "lsn_ritten").toInt(), 0);
}

TEST_P(TripSheetFormsTest, OfficeSheetsAreMadeOrPickedFromTheOffice)
{
    {
        TFIndienstnemenViaRitstaat form(db(), company(), false, 0);
        EXPECT_FALSE(form.BtnBestaande->isVisibleTo(&form));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Aanmaken van een nieuwe ritstaat"));
        EXPECT_EQ(form.RitstaatAanmakenClick(), 0);
        EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Selecteer een wagen om in dienst te nemen"));
        form.chooseVehicle(wag);
        form.chooseDriver(chf);
        shell::session().settings().setValue(QStringLiteral("VraagsStellenkm"), true);
        program.prompts.answers = {platform::Button::Yes};
        const int made = form.RitstaatAanmakenClick();
        ASSERT_GT(made, 0);
        EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Wenst u de kilometerstand als aanvangkilometers over te nemen?"));
        EXPECT_DOUBLE_EQ(sheetValue(made, "lsn_kilometerstand_aanvang").toDouble(), 1000);
        EXPECT_EQ(sheetValue(made, "lsn_status").toInt(), 1);
    }
    TFIndienstnemenViaRitstaat vektis(db(), company(), true, 3311);
    EXPECT_TRUE(vektis.BtnBestaande->isVisibleTo(&vektis));
    vektis.chooseVehicle(wag);
    vektis.chooseDriver(chf);
    program.prompts.answers = {platform::Button::No};
    const int credit = vektis.RitstaatAanmakenClick();
    EXPECT_EQ(sheetValue(credit, "lsn_vektisstaat_uzovi").toInt(), 3311);

    TFBeschikbareVektisRitstaten picker(db(), company(), 3311);
    ASSERT_EQ(picker.Ritstaten->rowCount(), 1);
    EXPECT_FALSE(picker.BtnSelecteer->isEnabled());
    picker.Ritstaten->selectRow(0);
    picker.SelecteerClick();
    ASSERT_TRUE(picker.picked());
    EXPECT_EQ(picker.picked()->lsn_id, credit);

    TFOpenstaandeRitstaten open(db(), company());
    EXPECT_EQ(open.Ritstaten->rowCount(), 2);
    program.prompts.textAnswers.push_back(QString::number(credit));
    open.search(QStringLiteral("Zoeken op ritstaatnummer"), QStringLiteral("Voer het ritstaatnummer in"),
                [](const SheetListRow &s) { return QString::number(s.lsn_id); });
    open.SelecteerClick();
    ASSERT_TRUE(open.picked());
    EXPECT_EQ(open.picked()->lsn_id, credit);
    EXPECT_EQ(open.picked()->lsn_wag_id, wag);
}

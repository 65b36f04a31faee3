// The transport-movement windows, offscreen: from the menu to a collected and priced list.
#include <routegenerator/movements/frmVervoersanalyse.h>
#include <routegenerator/movements/frmOnderhoudvervoersbeweging.h>
#include <routegenerator/movements/frmVervoersbewegingen.h>
#include <routegenerator/movements/frmimportVervoer.h>
#include <routegenerator/movements/movementforms.h>
#include <routegenerator/services.h>

#include <intake/ridestore.h>

#include <shell/services.h>

#include <platform/prompts.h>
#include <platform/xlsx.h>

#include <programfixture.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace routegenerator;
using platform::Button;

namespace movementforms {

class MovementForms : public testsupport::ProgramTest {
protected:
    ListOwner owner() const { return {program.company(), program.user()}; }

    std::unique_ptr<QWidget> openCommand(const char *name)
    {
        const shell::Command *command = shell::commandRegistry().find(QString::fromLatin1(name));
        EXPECT_NE(command, nullptr);
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        return std::unique_ptr<QWidget>(command->open(context));
    }
};

TEST_P(MovementForms, ThePayingAgencysPlannedRidesAreCollectedThroughTheDialog)
{
    db().exec("delete from vervoersvormen where vor_id = 'Q'");
    db().exec("insert into vervoersvormen (vor_id, vor_omschrijving) values ('Q', 'Taxi')");
    const int agency = int(db().insert("insert into reizigers (rei_bdr_id, rei_naam, rei_kavri) values (:c, 'Gemeente', 700)"
                                       " returning rei_id", {{":c", program.company()}}));
    const int traveller = int(db().insert("insert into reizigers (rei_bdr_id, rei_naam, rei_kavri, rei_betalende)"
                                          " values (:c, 'Jansen', 701, :a) returning rei_id", {{":c", program.company()}, {":a", agency}}));
    const QDate today = QDate::currentDate();
    intake::insertRide(db(), {{"pla_bdr_id", program.company()}, {"pla_reiziger", traveller}, {"pla_status", "W"},
                              {"pla_soortvervoer", "Q"}, {"pla_datum", QDateTime(today, QTime(0, 0))},
                              {"pla_tijdstip", QDateTime(today, QTime(9, 0))}, {"pla_ophstraat", "Dorpsstraat"}});

    std::unique_ptr<QWidget> window = openCommand("Analyseafstandsberekening1");
    auto *screen = qobject_cast<TFVervoersbewegingen *>(window.get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), "Export van vervoersbewegingen per route / per betalende instantie");
    EXPECT_FALSE(screen->BtnWissen->isEnabled());
    EXPECT_FALSE(screen->BtnRouteGenerator->isEnabled());
    EXPECT_TRUE(screen->BtnToevoegen->isEnabled());
    EXPECT_TRUE(screen->BtnImporteer->isEnabled());

    QTimer::singleShot(0, [&] {
        TFimportVervoer *dialog = FimportVervoer;
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->SoortAnalyse->isEnabled());
        dialog->Verwerken();
        EXPECT_EQ(program.prompts.lastText(), kNoKind);
        EXPECT_EQ(program.prompts.messages.back().caption, "Controle gegevens");
        for (int i = 0; i < dialog->Vervoersvormen->count(); ++i)
            if (dialog->Vervoersvormen->item(i)->text() == "Q")
                dialog->Vervoersvormen->item(i)->setCheckState(Qt::Checked);
        dialog->Verwerken();
        EXPECT_EQ(program.prompts.lastText(), kNoAgency);
        dialog->Betalende->setText("700");
        dialog->RadioGroup1->button(2)->setChecked(true);
        dialog->Verwerken();
    });
    screen->Importeer();
    ASSERT_EQ(screen->Grid->rowCount(), 1);
    EXPECT_EQ(screen->Grid->item(0, 0)->text(), "Jansen");
    EXPECT_TRUE(screen->BtnWissen->isEnabled());

    program.prompts.answers.push_back(Button::No);
    screen->Wissen();
    EXPECT_EQ(program.prompts.messages.back().defaultButton, Button::No);
    EXPECT_EQ(screen->Grid->rowCount(), 1);
    program.prompts.answers.push_back(Button::Yes);
    screen->Wissen();
    EXPECT_EQ(screen->Grid->rowCount(), 0);
}

// "Toevoegen" and "Wijzigen" of the movements list open the movement's own window: a new movement
// is added to the user's list, a changed one keeps its place.
TEST_P(MovementForms, AMovementIsAddedAndChangedInItsOwnWindow)
{
    std::unique_ptr<QWidget> window = openCommand("Analyseafstandsberekening1");
    auto *screen = qobject_cast<TFVervoersbewegingen *>(window.get());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Grid->rowCount(), 0);
    QString caption;
    QTimer::singleShot(0, [&] {
        TFOnderhoudvervoersbeweging *dialog = FOnderhoudvervoersbeweging;
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        dialog->Reiziger->setText("Jansen");
        dialog->Ophaaladres->setText("Dorpsstraat");
        dialog->OphNummer->setText("4");
        dialog->OphStad->setText("Utrecht");
        dialog->BesStraat->setText("Stationsplein");
        dialog->BesStad->setText("Zeist");
        dialog->DatumVervoer->setDate(QDate(2026, 5, 4));
        dialog->Tijdstip->setTime(QTime(9, 15));
        dialog->Opslaan();
    });
    screen->Toevoegen();
    EXPECT_EQ(caption, "Onderhoud vervoersbeweging");
    ASSERT_EQ(screen->Grid->rowCount(), 1);
    EXPECT_EQ(screen->Grid->item(0, 0)->text(), "Jansen");
    const QList<TransportMovement> added = movementList(db(), owner());
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.at(0).veb_bes_stad, "Zeist");
    EXPECT_EQ(added.at(0).veb_datum, QDateTime(QDate(2026, 5, 4), QTime(9, 15)));

    QTimer::singleShot(0, [&] {
        TFOnderhoudvervoersbeweging *dialog = FOnderhoudvervoersbeweging;
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Reiziger->text(), "Jansen");
        EXPECT_EQ(dialog->OphNummer->text(), "4");
        dialog->Reiziger->setText("Pietersen");
        dialog->Opslaan();
    });
    screen->Wijzigen();
    ASSERT_EQ(screen->Grid->rowCount(), 1);
    EXPECT_EQ(screen->Grid->item(0, 0)->text(), "Pietersen");
    EXPECT_EQ(movementList(db(), owner()).at(0).veb_id, added.at(0).veb_id);
}

TEST_P(MovementForms, ASheetOfTheWorkbookIsImported)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("vervoer.xlsx");
    const QStringList columns{"iel_naam_reiziger", "iel_ophstraat", "iel_ophnummer", "iel_ophpostcode", "iel_ophstad",
                              "iel_beststraat",    "iel_bestnummer", "iel_bestpostcode", "iel_beststad"};
    ASSERT_EQ(platform::writeXlsx(file, {columns, {{"Anna", "Dorpsstraat", 1, "1234AB", "Zeist", "Schoolweg", 2, "5678CD", "Utrecht"}},
                                         "Vervoer"}),
              QString());
    TFVervoersbewegingen screen(db(), owner());
    QTimer::singleShot(0, [&] {
        TFimportVervoer *dialog = FimportVervoer;
        ASSERT_NE(dialog, nullptr);
        dialog->RadioGroup2->button(1)->click();
        EXPECT_TRUE(dialog->ExcelPanel->isEnabled());
        EXPECT_FALSE(dialog->InternPanel->isEnabled());
        dialog->Verwerken();
        EXPECT_EQ(program.prompts.lastText(), kNoSheet);
        ASSERT_TRUE(dialog->openWorkbook(file));
        EXPECT_EQ(dialog->cb_sheet->currentText(), "Vervoer");
        dialog->Verwerken();
    });
    screen.Importeer();
    ASSERT_EQ(screen.Grid->rowCount(), 1);
    const TransportMovement m = movementList(db(), owner()).value(0);
    EXPECT_EQ(m.veb_naam, "Anna");
    EXPECT_EQ(m.veb_oph_nummer, "1");
    EXPECT_EQ(m.veb_bes_stad, "Utrecht");
}

TEST_P(MovementForms, TheDistanceOfTheCurrentMovementIsStoredAndPriced)
{
    struct Road : routeengine::DistanceProvider {
        std::optional<routeengine::DrivingLeg> leg(double, double, double, double) override { return routeengine::DrivingLeg{10.004, 14}; }
    } road;
    TransportMovement m;
    m.veb_naam = "Jansen";
    m.veb_ophaaladres = "Dorpsstraat";
    m.veb_oph_stad = "Zeist";
    m.veb_bes_straat = "Schoolweg";
    m.veb_bes_stad = "Utrecht";
    insertMovement(db(), owner(), m);

    TFVervoersbewegingen screen(db(), owner());
    screen.geocode = [](const Address &) { return LatLong{52.1, 5.2}; };
    screen.distances = &road;
    screen.Waarde->setText("1,50");
    screen.AfstandBerekenen();
    EXPECT_TRUE(program.prompts.messages.empty());
    const TransportMovement stored = movementList(db(), owner()).value(0);
    EXPECT_EQ(stored.veb_afstand.toString(2), "10.00");
    EXPECT_EQ(stored.veb_minuten, 14);
    EXPECT_EQ(screen.Grid->item(0, 15)->text(), "15,00");

    program.prompts.answers.push_back(Button::Yes);
    screen.TarievenBijstellen();
    EXPECT_EQ(screen.KM->text(), "10,00");
    EXPECT_EQ(screen.OMZ->text(), "15,00");
}

TEST_P(MovementForms, TheAnalysisOffersResidencesOnlyForTheirOwner)
{
    db().exec("delete from externebronnen where ebr_code in ('015', 'T02')");
    db().exec("insert into externebronnen (ebr_id, ebr_code, ebr_omschrijving) values ('w', '015', 'Woonzorg')");
    db().exec("insert into externebronnen (ebr_id, ebr_code, ebr_omschrijving) values ('t', 'T02', 'Anders')");
    std::unique_ptr<QWidget> window = openCommand("Vervoersanalyse1");
    auto *form = qobject_cast<TFRapPerWoning *>(window.get());
    ASSERT_NE(form, nullptr);
    QCheckBox *residences = form->Rapporten.value("VervoersprestatiesPerWoonhuis");
    form->DBLookupComboBox2->setCurrentIndex(form->DBLookupComboBox2->findData("015"));
    EXPECT_TRUE(residences->isEnabled());
    residences->setChecked(true);
    form->DBLookupComboBox2->setCurrentIndex(form->DBLookupComboBox2->findData("T02"));
    EXPECT_FALSE(residences->isEnabled());
    EXPECT_FALSE(residences->isChecked());

    form->Produceer();
    EXPECT_EQ(program.prompts.lastText(), "Selecteer minimaal een rapport om te produceren");
    form->Rapporten.value("Vervoersprestaties")->setChecked(true);
    const QString caption = form->SpeedButton2->text();
    form->Produceer();
    EXPECT_EQ(program.prompts.lastText(), "Geen gegevens gevonden voor deze selectie");
    EXPECT_EQ(form->SpeedButton2->text(), caption);
}

// The debtor look-ups say what to type above their list, and a chosen row is taken over.
TEST_P(MovementForms, TheDebtorLookUpsAskForTheName)
{
    db().exec("insert into reizigers (rei_bdr_id, rei_naam, rei_aanhefnaam, rei_kavri) values (:c, 'Gemeente', 'Gemeente', 700)",
              {{":c", program.company()}});
    EXPECT_FALSE(chooseAgency(nullptr, db(), program.company()).has_value());
    ASSERT_EQ(program.prompts.items.size(), 1u);
    EXPECT_EQ(program.prompts.items.back().caption, "Zoeken betalende instantie");
    EXPECT_EQ(program.prompts.items.back().prompt, "Voer de naam in");

    TFRapPerWoning form(db(), program.company());
    program.prompts.items.clear();
    program.prompts.itemAnswers.push_back(QStringLiteral("Gemeente    700"));   // name, no address, number
    form.ZoekDebiteur();
    ASSERT_EQ(program.prompts.items.size(), 1u);
    EXPECT_EQ(program.prompts.items.back().caption, "Zoeken debiteur");
    EXPECT_EQ(program.prompts.items.back().prompt, "Voer de naam in");
    EXPECT_EQ(form.Button1->text(), "Gemeente");
}

INSTANTIATE_TEST_SUITE_P(Engines, MovementForms, testsupport::engines(), testsupport::engineName);

} // namespace movementforms

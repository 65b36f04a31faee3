#include "tripsheetfixture.h"

#include <tripsheets/frmWeekstaat.h>
#include <tripsheets/sheetgrid.h>
#include <tripsheets/weekstatements.h>

#include <platform/report/frmPreview.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTimer>

using namespace tripsheets;

class WeekStatementTest : public TripSheetTest {};
INSTANTIATE_TEST_SUITE_P(Engines, WeekStatementTest, testsupport::engines(), testsupport::engineName);

TEST_P(WeekStatementTest, StatementsNeedAVehicleAndADriverAndOnlyOpenOnesAreDeleted)
{
    const int wag = addVehicle(3), chf = addDriver(10, QStringLiteral("Jansen"));
    WeekStatement w;
    w.wks_chf_id = chf;
    w.wks_datum = at("2024-03-13 00:00");   // week 11
    EXPECT_THROW(saveWeekStatement(db(), company(), w), SheetRefused);
    w.wks_wag_id = wag;
    w.wks_chf_id = 0;
    EXPECT_THROW(saveWeekStatement(db(), company(), w), SheetRefused);
    w.wks_chf_id = chf;
    w.days[0][0] = 100;    // occupied km Monday
    w.days[1][0] = 20.5;   // unoccupied km Monday
    w.days[2][6] = 7;      // rides Sunday
    w.days[4][1] = 30;     // account 1
    w.days[6][1] = 12.25;  // account 3
    w.days[7][2] = 40;     // fuel on account
    w.days[8][2] = 10;     // fuel cash
    const int id = saveWeekStatement(db(), company(), w);
    ASSERT_GT(id, 0);
    platform::expectColumns(db(), QStringLiteral("weekstaten"), QStringLiteral("wks_id = :id"), {{":id", id}},
                            {{"wks_week", 11}, {"wks_km_tot_ma", 120.5}, {"wks_km_tot", 120.5}, {"wks_ritten_tot", 7},
                             {"wks_rek_tot", 42.25}, {"wks_bra_tot", 50}, {"wks_sub_id", 0}, {"wks_mut_online", 1}});
    const QList<WeekStatementRow> rows = weekStatements(db(), company(), chf);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].status(), QStringLiteral("Open"));

    // The fixed print of the statement previews one page.
    int pages = 0;
    const auto previous = platform::report::setPreviewHandler(
        [&](platform::report::ReportRun &run, QWidget *) { pages = run.pageCount(); });
    {
        TFWeekstaat form(db(), company(), chf);
        form.AfdrukkenWeekstaat();
    }
    platform::report::setPreviewHandler(previous);
    EXPECT_EQ(pages, 1);

    db().exec("update weekstaten set wks_mut_online = 0 where wks_id = :id", {{":id", id}});
    EXPECT_FALSE(deleteWeekStatement(db(), company(), id));
    db().exec("update weekstaten set wks_mut_online = 1 where wks_id = :id", {{":id", id}});
    EXPECT_TRUE(deleteWeekStatement(db(), company(), id));
}

TEST_P(WeekStatementTest, TheInternalInvoiceNeedsTheDriversCreditorAndClosesTheStatement)
{
    const int wag = addVehicle(3), chf = addDriver(10, QStringLiteral("Jansen"));
    WeekStatement w;
    w.wks_wag_id = wag;
    w.wks_chf_id = chf;
    w.wks_datum = at("2024-03-13 00:00");
    w.days[3][0] = 80;   // cash turnover Monday
    const int id = saveWeekStatement(db(), company(), w);
    TFWeekstaat form(db(), company(), chf);
    ASSERT_EQ(form.currentId(), id);

    // Without a creditor for the driver nothing is made and the statement stays open.
    program.prompts.answers.push_back(platform::Button::Yes);
    form.InterneFactuur();
    EXPECT_EQ(program.prompts.lastText(),
              QStringLiteral("Voor de chauffeur van deze weekstaat is geen crediteur ingesteld, de factuur werd niet aangemaakt"));
    EXPECT_EQ(weekStatements(db(), company(), chf).value(0).status(), QStringLiteral("Open"));

    const int creditor = int(db().insert("insert into reizigers (rei_bdr_id, rei_naam, rei_kavri) values (:c, 'Jansen', 901)"
                                         " returning rei_id",
                                         {{":c", company()}}));
    db().exec("update chauffeurs set chf_crediteur = :r where chf_id = :d", {{":r", creditor}, {":d", chf}});
    program.prompts.answers.push_back(platform::Button::Yes);
    form.InterneFactuur();
    EXPECT_EQ(form.currentId(), id);
    EXPECT_EQ(weekStatements(db(), company(), chf).value(0).status(), QStringLiteral("Gesloten"));
    EXPECT_EQ(db().scalar("select count(*) from opdrachten where opd_reiziger = :r", {{":r", creditor}}).toInt(), 1);
}

// "Toevoegen" and "Wijzigen" of the driver's week statements open the statement's own window:
// it starts on the driver, refuses to store without a vehicle, adds up the week as it is typed,
// and the list shows the stored statement chosen.
TEST_P(WeekStatementTest, AStatementIsAddedAndChangedInItsOwnWindow)
{
    const int wag = addVehicle(3), chf = addDriver(10, QStringLiteral("Jansen"));
    TFWeekstaat form(db(), company(), chf);
    ASSERT_EQ(form.Grid->rowCount(), 0);

    QString caption;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TFWeekstaatMutatie *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        EXPECT_EQ(dialog->Chauffeur->currentData().toInt(), chf);
        EXPECT_FALSE(dialog->OpslaanEnAfsluiten());
        EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Selecteer een wagen voor deze weekstaat en probeer opnieuw."));
        dialog->Wagen->setCurrentIndex(dialog->Wagen->findData(wag));
        dialog->Datum->setDate(QDate(2024, 3, 13));
        dialog->Cell[0][0]->setValue(100);    // occupied km Monday
        dialog->Cell[1][0]->setValue(20.5);   // unoccupied km Monday
        dialog->Cell[2][6]->setValue(7);      // rides Sunday
        EXPECT_EQ(dialog->Weeknummer->text(), QStringLiteral("11"));
        EXPECT_EQ(dialog->Totaal[2]->text(), QStringLiteral("7"));
        EXPECT_TRUE(dialog->OpslaanEnAfsluiten());
    });
    form.Toevoegen();
    EXPECT_EQ(caption, QStringLiteral("Onderhoud weekstaat"));
    ASSERT_EQ(form.Grid->rowCount(), 1);
    const int id = form.currentId();
    platform::expectColumns(db(), QStringLiteral("weekstaten"), QStringLiteral("wks_id = :id"), {{":id", id}},
                            {{"wks_wag_id", wag}, {"wks_chf_id", chf}, {"wks_week", 11}, {"wks_km_tot", 120.5},
                             {"wks_ritten_tot", 7}});

    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TFWeekstaatMutatie *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Cell[1][0]->value(), 20.5) << "the stored statement is shown";
        dialog->Cell[1][0]->setValue(30);
        EXPECT_TRUE(dialog->OpslaanEnAfsluiten());
    });
    form.Wijzigen();
    EXPECT_EQ(form.Grid->rowCount(), 1);
    EXPECT_EQ(db().scalar("select wks_km_tot from weekstaten where wks_id = :id", {{":id", id}}).toDouble(), 130);
}

// The ride administration's windows as a user meets them: reached by their commands, their
// questions and refusals, and their bulk actions with the progress bar.
#include "rideadmin_support.h"

#include <rideadmin/frmBasisReizigers.h>
#include <rideadmin/frmHistorieritten.h>
#include <rideadmin/frmImporterenLuchthavenritten.h>
#include <rideadmin/frmNoteerritten.h>
#include <rideadmin/frmOnderbrekingen.h>
#include <rideadmin/frmOnderhoudRitten.h>
#include <rideadmin/frmRittenVerwijderen.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QAction>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace rideadmin;

namespace {

class RideAdminFormsTest : public test::RideAdminTest {};

TEST_P(RideAdminFormsTest, TheMenuCommandsAndWindowsAreRegistered)
{
    const shell::CommandRegistry &r = shell::commandRegistry();
    for (const char *name : {"actNoteerritten", "actHistorie", "actVerzamelen", "actImportLuchthavenRitten"}) {
        const shell::Command *c = r.find(QLatin1String(name));
        ASSERT_TRUE(c) << name;
        EXPECT_FALSE(c->planned) << name;
    }
    for (const shell::WindowId id : {shell::WindowIds::Onderbrekingen, shell::WindowIds::Overleden,
                                     shell::WindowIds::RittenVerwijderen, shell::WindowIds::SelecteerBasisReizigers,
                                     shell::WindowIds::OnderhoudRitopdrachten})
        EXPECT_TRUE(r.findWindow(id)) << id.name();
}

TEST_P(RideAdminFormsTest, BulkDeletionAsksForAReasonAndDeletesTheTickedRides)
{
    const QDate today = QDate::currentDate();
    const int a = ride(QDateTime(today, QTime(7, 0)));
    const int b = ride(QDateTime(today, QTime(8, 0)));
    TFRittenVerwijderen form(db(), company(), program.user());
    EXPECT_FALSE(form.Verwijderen->isEnabled());
    form.ToonClick();
    ASSERT_EQ(form.Lijst->rowCount(), 2);
    form.Lijst->setCurrentCell(1, 1);
    form.SelecteerClick();
    EXPECT_EQ(form.Lijst->item(1, 1)->text(), "Ja");

    program.prompts.answers.push_back(platform::Button::Yes);
    form.VerwijderenClick();
    EXPECT_EQ(program.prompts.lastText(), "Reden waarom u de rit(ten) wil verwijderen");
    EXPECT_EQ(status(b), "W");

    form.Reden->setCurrentText("Verkeerde boeking");
    program.prompts.answers.push_back(platform::Button::Yes);
    form.VerwijderenClick();
    EXPECT_EQ(status(a), "W");
    EXPECT_EQ(status(b), "D");
    ASSERT_FALSE(program.host.popups.isEmpty());
    EXPECT_EQ(program.host.popups.last().second, "Rit(ten) werden verwijderd uit de planning");
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_P(RideAdminFormsTest, InterruptionsDeleteTheRidesOfTheShownPeriod)
{
    const int rei = traveller("Reiziger");
    const int r = ride(QDateTime(QDate::currentDate(), QTime(9, 0)), {{"pla_reiziger", rei}});
    TFOnderbrekingen form(db(), company(), program.user(), rei);
    EXPECT_EQ(form.Reden->text(), "#");
    form.Reden->clear();
    EXPECT_FALSE(form.OpslaanClick());
    EXPECT_EQ(program.prompts.lastText(), "Voer een geldige reden in voor de onderbreking");
    form.Reden->setText("Vakantie");
    ASSERT_TRUE(form.OpslaanClick());
    program.prompts.answers.push_back(platform::Button::No);
    form.VerwijderenClick();
    EXPECT_EQ(status(r), "W");
    TFOnderbrekingen again(db(), company(), program.user(), rei);
    EXPECT_EQ(again.Reden->text(), "Vakantie");
    program.prompts.answers.push_back(platform::Button::Yes);
    again.VerwijderenClick();
    EXPECT_EQ(status(r), "D");
}

TEST_P(RideAdminFormsTest, StandingRidesListAndRefuseToDeleteAnActiveOne)
{
    const int tpl = ride(QDateTime(QDate::currentDate(), QTime(8, 0)), {{"pla_soortrit", "#"}});
    schedule(tpl, 1, {{"ntr_vanaf", QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0))},
                      {"ntr_tot", QDateTime(QDate::currentDate().addDays(9), QTime(0, 0))}, {"ntr_ma", 1}});
    TFNoteerritten form(db(), company(), program.user(), true, true, {});
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.show();
    ASSERT_EQ(form.dbAgenda->rowCount(), 1);
    EXPECT_EQ(form.currentRide(), tpl);
    const int monday = columnIndex(standingRideColumns(), "ntr_ma");
    EXPECT_EQ(form.dbAgenda->item(0, monday)->background().color(), QColor(0, 255, 0));
    EXPECT_FALSE(form.Verwijder->isEnabled());
    form.Verwijdernoteerrit1Click();
    EXPECT_TRUE(program.prompts.lastText().startsWith("Noteerritten kunnen enkel worden verwijderd"));

    // The weekday times refuse a route head without a description.
    TFNTRTijdstippen times(db(), company(), tpl);
    EXPECT_EQ(times.Status->currentIndex(), 1);
    times.Soort->setCurrentIndex(1);
    EXPECT_FALSE(times.OpslaanClick());
    EXPECT_EQ(program.prompts.lastText(), "Wanneer de rit een kop van een route is verplicht omschrijving geven");
    times.Soort->setCurrentIndex(0);
    times.Status->setCurrentIndex(0);
    EXPECT_TRUE(times.OpslaanClick());
    form.UpdateAgenda();
    EXPECT_TRUE(form.Verwijder->isEnabled());
}

// The weekday times list the open route rides of the noted ride; a member leaves its route, the head never.
TEST_P(RideAdminFormsTest, StandingRideTimesDetachAMemberButNeverTheHead)
{
    const int tpl = ride(QDateTime(QDate::currentDate(), QTime(8, 0)), {{"pla_soortrit", "#"}});
    const int ntr = schedule(tpl, 1);
    const int head = ride(QDateTime(QDate::currentDate(), QTime(8, 0)), {{"pla_ntr", ntr}});
    const int member = ride(QDateTime(QDate::currentDate(), QTime(8, 5)), {{"pla_ntr", ntr}});
    const int route = intake::composeRoute(db(), company(), head, {member}).route;
    TFNTRTijdstippen times(db(), company(), tpl);
    ASSERT_EQ(times.Routes->rowCount(), 2);
    EXPECT_EQ(times.Routes->item(0, 0)->text(), QString::number(route));
    EXPECT_EQ(times.Routes->item(0, 2)->text(), "1");
    EXPECT_FALSE(times.Loskoppelen->isEnabled());
    times.Routes->setCurrentCell(1, 0);
    ASSERT_TRUE(times.Loskoppelen->isEnabled());
    times.Loskoppelen->trigger();
    EXPECT_EQ(column(member, "pla_route").toInt(), 0);
    EXPECT_EQ(db().scalar("select count(*) from planningroutes where pro_pla_id = :r", {{":r", member}}).toInt(), 0);
    EXPECT_EQ(times.Routes->rowCount(), 1);
}

TEST_P(RideAdminFormsTest, HistoryOpensOnTodayAndPutsARideBack)
{
    const int done = ride(QDateTime(QDate::currentDate(), QTime(6, 0)), {{"pla_status", "V"}});
    ride(QDateTime(QDate::currentDate().addDays(-1), QTime(6, 0)), {{"pla_status", "V"}});
    TFHistorieRitten form(db(), company(), program.user(), 0, {});
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.show();
    ASSERT_EQ(form.dbAgenda->rowCount(), 1);
    EXPECT_TRUE(form.TerugPlaatsen->isEnabled());
    form.TerugPlaatsenClick();
    EXPECT_EQ(status(done), "W");
    EXPECT_EQ(form.dbAgenda->rowCount(), 0);
    program.prompts.textAnswers.push_back(QString("abc"));
    form.RzToolButton2Click();
    EXPECT_EQ(form.filter().kind, HistoryFilter::Kind::Period);
}

TEST_P(RideAdminFormsTest, TheImportFormReadsAWorkbookAndImportsItsSheet)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("ritten.xlsx");
    QProcess p;
    p.start("/usr/bin/python3", {"-c",
                                 "import openpyxl, sys\nwb = openpyxl.Workbook()\nws = wb.active\nws.title = 'planning'\n"
                                 "ws.append(['pla_naam_reiziger', 'pla_opmerking'])\nws.append(['Klaas', 'via Excel'])\n"
                                 "wb.save(sys.argv[1])\n",
                                 file});
    p.waitForFinished(30000);
    ASSERT_EQ(p.exitCode(), 0);
    TFImportLuchthavenRitten form(db(), company(), program.user(), program.folder());
    form.SpeedButton2Click();
    EXPECT_EQ(program.prompts.lastText(), "Selecteer eerst een geldig werkblad om te importeren");
    EXPECT_FALSE(form.openWorkbook(dir.filePath("weg.xlsx")));
    EXPECT_TRUE(program.prompts.lastText().startsWith("Niet mogelijk Excel te openen, zorg dat"));
    ASSERT_TRUE(form.openWorkbook(file));
    ASSERT_EQ(form.cb_sheet->count(), 1);
    form.cb_sheet->setCurrentIndex(0);
    form.cb_sheetChange();
    EXPECT_FALSE(form.Voorwaarden->isHidden());
    form.SpeedButton2Click();
    EXPECT_EQ(form.Status->text(), "Importeren afgewerkt");
    EXPECT_TRUE(form.Logboek->toPlainText().contains("Verwerkt: Klaas"));
    EXPECT_EQ(db().scalar("select count(*) from planning where pla_naam_reiziger = 'Klaas' and pla_status = 'W'").toInt(),
              1);
}

// The trip-sheet screen's explorer of a sheet and its rides per debtor, opened by their ids.
TEST_P(RideAdminFormsTest, TheTripSheetScreensWindowsOpenWithItsValues)
{
    db().exec("insert into externebronnen (ebr_id, ebr_code, ebr_omschrijving) values ('a', '000', 'Eigen')");
    ride(QDateTime(QDate(2024, 3, 3), QTime(7, 0)), {{"pla_lsn", 12}, {"pla_reiziger", traveller("Klant")}});
    QStringList shown;
    int rows = -1;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown << QString::fromLatin1(dialog->metaObject()->className());
        if (auto *explorer = qobject_cast<TFOnderhoudRitopdrachten *>(dialog))
            rows = explorer->ButtonDBGrid1->rowCount();
        dialog->reject();
    });
    closer.start(10);
    shell::openWindow(shell::WindowIds::OnderhoudRitopdrachten, {}, nullptr,
                      QVariantMap{{"ritstaat", 12}, {"datum", QDate(2024, 3, 3)}});
    EXPECT_EQ(rows, 1);
    shell::openWindow(shell::WindowIds::RittenPerDebiteur, {}, nullptr, QVariantList{12});
    EXPECT_EQ(shown, QStringList({"rideadmin::TFOnderhoudRitopdrachten", "rideadmin::TFSelectieRittenPerDebiteur"}));
}

TEST_P(RideAdminFormsTest, MaintenanceEditsTheCurrentRide)
{
    db().exec("insert into externebronnen (ebr_id, ebr_code, ebr_omschrijving) values ('a', '000', 'Eigen')");
    const int rei = traveller("Klant");
    const int r = ride(QDateTime(QDate(2024, 3, 3), QTime(7, 0)), {{"pla_lsn", 12}, {"pla_reiziger", rei}});
    TFOnderhoudRitopdrachten form(db(), company());
    form.selection.ritstaat = 12;
    form.show();
    ASSERT_EQ(form.ButtonDBGrid1->rowCount(), 1);
    EXPECT_FALSE(form.BtnExecute->isEnabled());   // an own ride offers no slot times
    form.tb->setText("07:45");
    form.TimeExit(RideTime::Boarding, form.tb);
    EXPECT_EQ(column(r, "pla_tijdstip_bestemmen").toDateTime(), QDateTime(QDate(2024, 3, 3), QTime(7, 45)));
    form.tb->setText("25:00");
    form.TimeExit(RideTime::Boarding, form.tb);
    EXPECT_TRUE(program.prompts.lastText().contains("geen geldige tijd"));
    form.Rekening(true);
    EXPECT_EQ(form.ButtonDBGrid1->item(0, columnIndex(maintenanceColumns(), "pla_rc"))->text(), "Rekening");
}

TEST_P(RideAdminFormsTest, BaseTravellersAreChosenFromTheDebtorsTravellersAndPickedIntoARoute)
{
    const int payer = traveller("Betaler");
    const int anna = traveller("Anna", {{"rei_betalende", payer}});
    db().exec("insert into vervoersvormenperdebiteur (vpd_rei_id, vpd_vor_id) values (:r, 'P')", {{":r", anna}});
    const int tpl = ride(QDateTime(QDate::currentDate(), QTime(8, 0)), {{"pla_soortrit", "#"}, {"pla_reiziger", payer}});
    const int ntr = schedule(tpl, 1);
    TFBasisReizigers form(db(), company(), tpl, "P", payer);
    EXPECT_FALSE(form.Verwijderen->isEnabled());
    program.prompts.itemAnswers.push_back(QString("Anna  Dorpsstraat 1 Zwolle"));
    form.ToevoegenClick();
    ASSERT_EQ(form.Lijst->rowCount(), 1);
    EXPECT_EQ(form.Lijst->item(0, 0)->text(), "Anna");

    // Nothing chosen: the pop-up, and no traveller joins the route.
    const int daily = ride(QDateTime(QDate::currentDate(), QTime(8, 0)), {{"pla_ntr", ntr}});
    TFSelecteerBasisReizigers pick(db(), company(), program.user(), daily, ntr, "P");
    EXPECT_TRUE(pick.Toon->isEnabled());
    EXPECT_FALSE(pick.Selecteren->isEnabled());
    pick.ToonClick();
    ASSERT_EQ(pick.Lijst->rowCount(), 1);
    EXPECT_EQ(pick.Lijst->item(0, 0)->text(), "Nee");
    pick.SelecterenClick();
    EXPECT_EQ(program.host.popups.last().second, "Reizigers werden opgenomen");
    EXPECT_EQ(column(daily, "pla_route").toInt(), 0);

    TFSelecteerBasisReizigers chosen(db(), company(), program.user(), daily, ntr, "P");
    chosen.ToonClick();
    chosen.Toggle(0);
    chosen.SelecterenClick();
    const int route = column(daily, "pla_route").toInt();
    EXPECT_GT(route, 0);
    EXPECT_EQ(db().scalar("select count(*) from planning where pla_route = :r and pla_reiziger = :a",
                          {{":r", route}, {":a", anna}}).toInt(), 1);
}

TEST_P(RideAdminFormsTest, CollectingEndsWithItsMessage)
{
    TFVerzamelen form(db(), company());
    EXPECT_EQ(form.ReeksEinde->value(), 9999999);
    program.prompts.answers.push_back(platform::Button::Yes);
    form.DoorgaanClick();
    EXPECT_EQ(program.prompts.lastText(), "Het verzamelen werd afgerond voor deze debiteuren");
}

INSTANTIATE_TEST_SUITE_P(Engines, RideAdminFormsTest, testsupport::engines(), testsupport::engineName);

} // namespace

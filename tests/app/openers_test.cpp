// Windows that one part of the program opens for another, each through its opener, on the
// program as it registers them: the window that shows is the other part's real window.
#include "../dispatch/assign/assignfixture.h"

#include <dispatch/assign/frmProposals.h>
#include <fleet/frmWagens.h>
#include <intake/request/frmRitaanvraagVerkort.h>
#include <invoicing/debtors/frmDebiteuren.h>
#include <personnel/frmPersoneel.h>
#include <planningviews/frmSuperPlanning.h>
#include <rideadmin/frmHistorieritten.h>
#include <rideadmin/frmNoteerritten.h>
#include <rideadmin/frmOnderbrekingen.h>
#include <routegenerator/openrides/frmRealiteit.h>
#include <tripsheets/frmWeekstaat.h>
#include <vehiclecomm/subcentrals/frmSubcentraleTransacties.h>
#include <webservices/frmWebservicesKVK.h>
#include <webservices/frmWebservicesKenteken.h>

#include <platform/report/frmPreview.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Answers the first window of type W that shows: `answer` looks at it and closes it.
template<typename W>
void whenShown(std::function<void(W *)> answer)
{
    QTimer::singleShot(0, [answer] {
        W *w = shown<W>();
        ASSERT_NE(w, nullptr) << "the window did not show";
        answer(w);
    });
}

class OpenersTest : public AssignTest {};

} // namespace

// The board of unplanned rides plans a ride on the vehicle the dispatch's proposal offers, and a
// ride turned into a noted ride opens its weekday times.
TEST_P(OpenersTest, TheUnplannedRidesBoardProposesVehiclesAndOpensTheNotedRidesTimes)
{
    const int ride = addRide({{"pla_ophpostcode", "3511AA"}});
    const int last = addRide({{"pla_status", "V"}, {"pla_besstraat", "Dichtbij"}, {"pla_bestpostcode", "3512BB"}});
    const int vehicle = addVehicle(21);
    db().exec("update ritstaten set lsn_rit = :r where lsn_id = :l", {{":r", last}, {":l", addSheet(vehicle)}});
    db().exec("insert into vastekilometers (vki_kilometers, vki_minuten, vki_postcode_van, vki_postcode_naar, vki_bdr_id)"
              " values (4, 6, '3511AA', '3512BB', :c)", {{":c", company()}});
    planningviews::TFSuperPlanning board(db(), company());
    board.Openen();
    ASSERT_EQ(board.rides().size(), 1);
    board.setCurrent(0);

    QString caption;
    whenShown<dispatch::TFProposalList>([&caption](dispatch::TFProposalList *w) {
        caption = w->windowTitle();
        ASSERT_EQ(w->WagenTabel->rowCount(), 1);
        EXPECT_EQ(w->WagenTabel->item(0, 0)->text(), "21");
        QTest::mouseClick(w->Selecteer, Qt::LeftButton);
    });
    QTest::mouseClick(board.BtnWagensZoeken, Qt::LeftButton);
    EXPECT_EQ(caption, "Wagenpositie / ritopdracht");
    EXPECT_EQ(this->ride(ride, "pla_planning").toInt(), vehicle);
    EXPECT_EQ(this->ride(ride, "pla_planning_kavri").toInt(), 21);
    EXPECT_TRUE(board.rides().isEmpty()) << "the planned ride left the board";

    const int single = addRide();
    board.refresh();
    board.setCurrent(0);
    ASSERT_TRUE(board.canMakeStandingRide());
    program.prompts.answers = {platform::Button::Yes};
    caption.clear();
    whenShown<rideadmin::TFNTRTijdstippen>([&caption](rideadmin::TFNTRTijdstippen *w) {
        caption = w->windowTitle();
        QTest::mouseClick(w->BtnSluit, Qt::LeftButton);
    });
    board.Omzettennaarnoteerrit();
    EXPECT_EQ(caption, "Onderhoud tijdstippen");
    EXPECT_EQ(this->ride(single, "pla_soortrit").toString(), "#");
}

// The ride history shows a ride's sub-central transactions, and opens the reality fields of the
// ride's trip sheet, logging the change afterwards.
TEST_P(OpenersTest, TheRideHistoryOpensTheSubcentralTransactions)
{
    const int done = addRide({{"pla_status", "V"}, {"pla_subcentrale", 3}, {"pla_lsn", 5}});
    rideadmin::TFHistorieRitten history(db(), company(), program.user(), 0, {});
    history.setAttribute(Qt::WA_DeleteOnClose, false);
    history.show();
    ASSERT_EQ(history.dbAgenda->rowCount(), 1);
    history.dbAgenda->setCurrentCell(0, 0);
    bool subcentral = false;
    whenShown<vehiclecomm::TFSubcentraleTransacties>([&subcentral](vehiclecomm::TFSubcentraleTransacties *w) {
        subcentral = true;
        w->reject();
    });
    QTest::mouseClick(history.TransactiesSubcentrale, Qt::LeftButton);
    EXPECT_TRUE(subcentral);

    bool reality = false;
    whenShown<routegenerator::TFRealiteit>([&reality](routegenerator::TFRealiteit *w) {
        reality = true;
        w->reject();
    });
    history.RealiteitClick();
    EXPECT_TRUE(reality);
    EXPECT_EQ(transactions(24, done), 1);
}

// "UPDATE VIA RDW REGISTER" stores the plate without dashes and looks it up in the register's
// dialog, while the program is online.
TEST_P(OpenersTest, TheVehicleFormLooksItsPlateUpInTheRegister)
{
    const int vehicle = addVehicle(31);
    shell::session().Zorvan.Online = true;
    fleet::TFWagens form(db(), {.company = company(), .userId = user()});
    form.Openen();
    ASSERT_TRUE(form.locateKey(vehicle));
    EXPECT_FALSE(form.RDWUpdate->isHidden());
    QString plate;
    whenShown<webservices::TFWebservicesKenteken>([&plate](webservices::TFWebservicesKenteken *w) {
        plate = w->Kenteken->text();
        w->reject();
    });
    QTest::mouseClick(form.RDWUpdate, Qt::LeftButton);
    EXPECT_EQ(plate, "ab12cd");
    EXPECT_EQ(db().scalar("select wag_kenteken from wagens where wag_id = :w", {{":w", vehicle}}).toString(), "ab12cd");
    EXPECT_EQ(form.currentKey().toInt(), vehicle);

    shell::session().Zorvan.Online = false;
    fleet::TFWagens offline(db(), {.company = company(), .userId = user()});
    EXPECT_TRUE(offline.RDWUpdate->isHidden());
}

// The removal of a traveller from all transport takes him out of the base routes of group
// transport too, in the same run as his rides.
TEST_P(OpenersTest, ATravellerLeavesAllTransportAndTheBaseRoutes)
{
    const int traveller = int(db().insert("insert into reizigers (rei_bdr_id, rei_naam) values (:c, 'Vertrokken')"
                                          " returning rei_id",
                                          {{":c", company()}}));
    const int open = addRide({{"pla_reiziger", traveller}});
    const int route = int(db().insert("insert into roosters (roo_xmltag, roo_omschrijving, roo_actief, roo_wijziging)"
                                      " values (:c, 'Ochtend', 0, 0) returning roo_id",
                                      {{":c", company()}}));
    db().exec("insert into vervoer (ver_roo_id, ver_rei_id, ver_xmltag) values (:r, :t, :c)",
              {{":r", route}, {":t", traveller}, {":c", company()}});
    rideadmin::TFOverleden dialog(db(), company(), program.user(), traveller);
    dialog.ActiesUitvoerenClick();
    EXPECT_EQ(this->ride(open, "pla_status").toString(), "D");
    EXPECT_EQ(db().scalar("select count(*) from vervoer where ver_rei_id = :t", {{":t", traveller}}).toInt(), 0);
    EXPECT_EQ(db().scalar("select roo_wijziging from roosters where roo_id = :r", {{":r", route}}).toInt(), 1);
    ASSERT_FALSE(program.host.popups.isEmpty());
    EXPECT_EQ(program.host.popups.last().second, "Alle acties werden uitgevoerd in de database");
}


// The staff screen's "Weekstaten" shows the driver's week statements, and the debtor screen's
// "UPDATE VIA KVK REGISTER" looks the debtor's number up in the company register's dialog.
TEST_P(OpenersTest, TheStaffAndDebtorScreensOpenTheWeekStatementsAndTheCompanyRegister)
{
    const int driver = int(db().insert("insert into chauffeurs (chf_bdr_id, chf_naam, chf_zoeknaam, chf_kavri, chf_actief)"
                                       " values (:c, 'Jansen', 'Jansen', 7, 1) returning chf_id",
                                       {{":c", company()}}));
    personnel::StaffScreenContext staff;
    staff.company = company();
    staff.personnelFileRight = true;
    personnel::TFpersoneel staffScreen(db(), staff);
    ASSERT_TRUE(staffScreen.locateKey(driver));
    bool weeks = false;
    whenShown<tripsheets::TFWeekstaat>([&weeks](tripsheets::TFWeekstaat *w) {
        weeks = true;
        w->reject();
    });
    staffScreen.Weekstaten();
    EXPECT_TRUE(weeks);

    const int debtor = int(db().insert("insert into reizigers (rei_bdr_id, rei_naam, rei_kvk) values (:c, 'Bakker BV', '12345678')"
                                       " returning rei_id",
                                       {{":c", company()}}));
    invoicing::DebtorScreenContext context;
    context.company = company();
    context.online = true;
    invoicing::TFDebiteuren debtorScreen(db(), context);
    ASSERT_TRUE(debtorScreen.locateKey(debtor));
    QString number;
    whenShown<webservices::TFWebservicesKVK>([&number](webservices::TFWebservicesKVK *w) {
        number = w->KVKNummer->text();
        w->reject();
    });
    QTest::mouseClick(debtorScreen.BtnKvk, Qt::LeftButton);
    EXPECT_EQ(number, "12345678");
}

// The ride request's courier tab prints through the dispatch's "Afdrukken koerierdienst": the
// order form of a collection leg and the consignment note, each in the preview.
TEST_P(OpenersTest, TheCourierTabPrintsTheOrderFormAndTheConsignmentNote)
{
    const int delivery = addRide({{"pla_soortvervoer", "K"}, {"pla_filter", "-"}, {"pla_besstraat", "Havenweg"}});
    const int collection = addRide({{"pla_soortvervoer", "K"}, {"pla_filter", "+"}, {"pla_target", delivery}});
    QStringList shown;
    const platform::report::PreviewHandler previous =
        platform::report::setPreviewHandler([&shown](platform::report::ReportRun &run, QWidget *) {
            QStringList texts;
            for (int i = 0; i < run.pageCount(); ++i)
                for (const platform::report::PageItem &item : run.page(i).items)
                    if (item.kind == platform::report::PageItem::Kind::Text)
                        texts << item.text;
            shown << texts.join('|');
        });
    const auto restore = qScopeGuard([&previous] { platform::report::setPreviewHandler(previous); });
    auto form = std::make_unique<intake::TFRitaanvraagVerkort>(db(), company());
    ASSERT_TRUE(form->editRide(collection));
    form->TransportKindTimer();
    ASSERT_TRUE(form->BtnAfdrukkenBon->isEnabled());
    QTest::mouseClick(form->BtnAfdrukkenBon, Qt::LeftButton);
    QTest::mouseClick(form->BtnCmr, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 2) << program.prompts.lastText().toStdString();
    EXPECT_TRUE(shown[0].contains("OPHALENDE RIT")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("Havenweg")) << "the end address of the whole order";
    EXPECT_TRUE(shown[1].contains("VRACHTBRIEF - VERVOERDOCUMENT")) << shown[1].toStdString();
    EXPECT_TRUE(program.prompts.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, OpenersTest, testsupport::engines(), testsupport::engineName);

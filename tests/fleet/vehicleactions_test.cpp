// The vehicle form's terminal commands, link codes, departure postcode, board computer and
// rental pages.
#include "fleet_support.h"

#include <fleet/frmBCTActiviteiten.h>
#include <fleet/frmWagens.h>
#include <fleet/vehicleactions.h>

#include <platform/ui/frmDocumentsPanel.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace fleettest;
using namespace fleet;

TEST(BoardComputer, InfoRangeAndSpeeds)
{
    EXPECT_EQ(boardComputerInfo(562701, 2, 1), "Chipkaart / Groepsvervoer");
    EXPECT_EQ(boardComputerInfo(562701, 9, 7), "Onbekend");
    EXPECT_EQ(boardComputerInfo(100, 2, 1), "");
    const OdometerRange range = odometerRange({150000, 0, 162500});
    EXPECT_EQ(range.start.toString(2, u','), "150,00");
    EXPECT_EQ(range.stop.toString(2, u','), "162,50");
    EXPECT_EQ(range.total.toString(2, u','), "12,50");
    EXPECT_EQ(odometerRange({}).total.toString(2, u','), "0,00");
    EXPECT_EQ(messageSpeed("<a><currentspeed> 45.3</currentspeed></a>"), 45);
    EXPECT_EQ(messageSpeed("<currentspeed>snel</currentspeed>"), 0);
    EXPECT_EQ(messageSpeed("<currentspeed>999</currentspeed>"), 999);
    EXPECT_EQ(messageSpeed("<currentspeed>0050</currentspeed>"), 50);
    EXPECT_EQ(messageSpeed("<currentspeed>1000</currentspeed>"), 0) << "no speed of a road vehicle";
    EXPECT_EQ(messageSpeed("<currentspeed>98765432109876</currentspeed>"), 0) << "past what an int holds";
    // A faulty reading does not disturb the highest or the average speed.
    EXPECT_EQ(speedFigures({{"<currentspeed>40</currentspeed>", 0}, {"<currentspeed>4294967395</currentspeed>", 0}})
                  .hoogste,
              "40 Km/pU.");
    const SpeedFigures f = speedFigures({{"<currentspeed>50</currentspeed>", 4}, {"<currentspeed>61</currentspeed>", 0},
                                         {"<geen/>", 7}});
    EXPECT_EQ(f.hoogste, "61 Km/pU.");
    EXPECT_EQ(f.gemiddeld, "55 Km/pU.");
    EXPECT_EQ(f.dataverkeer, "5 Sec.");
    EXPECT_EQ(speedFigures({{"<x/>", 0}}).gemiddeld, "");
    EXPECT_EQ(boardComputerSupplier(7), 2);
    EXPECT_EQ(boardComputerSupplier(6), 0);
}

struct PostcodeCase {
    const char *name, *postcode, *number;
    bool valid;
    const char *digits, *letters;
};
const PostcodeCase kPostcodes[] = {
    {"lower_case_letters_with_blank", "8011 ab", "12", true, "8011", "AB"},
    {"no_house_number", "8011AB", "", false, "", ""},
    {"house_number_not_a_number", "8011AB", "twaalf", false, "", ""},
    {"no_letters", "8011", "12", false, "", ""},
};
class DeparturePostcode : public testing::TestWithParam<PostcodeCase> {};
TEST_P(DeparturePostcode, SplitsDigitsLettersAndNumber)
{
    const PostcodeCase &c = GetParam();
    const std::optional<PostcodeKey> key = postcodeKey(QString::fromLatin1(c.postcode), QString::fromLatin1(c.number));
    ASSERT_EQ(key.has_value(), c.valid);
    if (key) {
        EXPECT_EQ(key->digits, c.digits);
        EXPECT_EQ(key->letters, c.letters);
    }
}
INSTANTIATE_TEST_SUITE_P(Vehicles, DeparturePostcode, testing::ValuesIn(kPostcodes),
                         [](const auto &info) { return std::string(info.param.name); });

class VehicleActionsTest : public FleetTest {
protected:
    fleet::VehicleFormContext context() { return {company(), program.user(), "Utrecht", "NL"}; }
};

TEST_P(VehicleActionsTest, OnlyTheRemoteTerminalTakesCommandsAndOnlyAfterYes)
{
    const int plain = vehicle(1);
    const int remote = vehicle(2, {{"wag_dat_id", kRemoteTerminalKind}});
    TFWagens form(db(), context());
    ASSERT_TRUE(form.locateKey(plain));
    EXPECT_FALSE(form.TerminalCommando(9));
    ASSERT_TRUE(form.locateKey(remote));
    program.prompts.answers = {platform::Button::No};
    EXPECT_FALSE(form.TerminalCommando(9));
    EXPECT_EQ(scalar("select count(*) from berichtenbox").toInt(), 0);
    program.prompts.answers = {platform::Button::Yes};
    EXPECT_TRUE(form.TerminalCommando(9));
    EXPECT_EQ(program.prompts.lastText(), "Wenst u op afstand de chauffeur uit te loggen via QIM datacommunicatie?");
    QSqlQuery q = db().exec("select bbo_soort, bbo_actie, bbo_wag_id, bbo_bdr_id, bbo_pla_id from berichtenbox");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(q.value(1).toInt(), 9);
    EXPECT_EQ(q.value(2).toInt(), remote);
    EXPECT_EQ(q.value(3).toInt(), company());
    EXPECT_FALSE(q.next());
}

TEST_P(VehicleActionsTest, ALinkCodeIsTakenFreeOnlyAndGivenBackWithTheVehiclesChecksAndEdits)
{
    const int wag = vehicle(1, {{"wag_merk", "Mercedes"}, {"wag_model", "O'Vito"}});
    insert("zorvanlink", "zrv_id", {{"zrv_link", 501}, {"zrv_code", 3}, {"zrv_sleutel", 0}, {"zrv_naam", "Vrij"}});
    insert("zorvanlink", "zrv_id", {{"zrv_link", 502}, {"zrv_code", 3}, {"zrv_sleutel", 77}, {"zrv_naam", "Bezet"}});
    insert("zorvanlink", "zrv_id", {{"zrv_link", 503}, {"zrv_code", 1}, {"zrv_sleutel", 0}, {"zrv_naam", "Debiteur"}});
    EXPECT_EQ(freeVehicleLinkCodes(db()), (QList<std::pair<int, QString>>{{501, "Vrij"}}));
    const auto code = [&](int link) { return scalar("select zrv_sleutel from zorvanlink where zrv_link = :l", {{":l", link}}).toInt(); };
    const auto vehicleCode = [&] { return scalar("select wag_zorvanlink from wagens where wag_id = :w", {{":w", wag}}).toString(); };
    TFWagens form(db(), context());
    ASSERT_TRUE(form.locateKey(wag));

    // A vehicle its checks refuse is not stored: the code stays free and the typed edits stay.
    form.setValue("wag_kavri", 0);
    program.prompts.itemAnswers = {QString("501  -  Vrij")};
    program.prompts.answers = {platform::Button::Yes};
    form.ZoekenLinkCode();
    EXPECT_EQ(program.prompts.lastText(), "Voer eerst een geldig intern wagennummer in");
    EXPECT_EQ(code(501), 0);
    EXPECT_EQ(vehicleCode(), "");
    EXPECT_EQ(form.value("wag_zorvanlink").toString(), "");
    EXPECT_EQ(form.state(), platform::MaintenanceForm::State::Edit);

    // Mended, the claim stores the code with the vehicle and what else was typed.
    form.setValue("wag_kavri", 1);
    form.setValue("wag_omschrijving", "Rouwauto");
    program.prompts.itemAnswers = {QString("501  -  Vrij")};
    program.prompts.answers = {platform::Button::Yes};
    form.ZoekenLinkCode();
    EXPECT_EQ(code(501), wag);
    EXPECT_EQ(vehicleCode(), "501");
    EXPECT_EQ(scalar("select wag_omschrijving from wagens where wag_id = :w", {{":w", wag}}).toString(), "Rouwauto");
    EXPECT_EQ(form.state(), platform::MaintenanceForm::State::Browse);
    EXPECT_EQ(form.value("wag_zorvanlink").toString(), "501");

    EXPECT_FALSE(claimVehicleLinkCode(db(), wag, 502));   // owned by another
    EXPECT_TRUE(updateVehicleLinkKey(db(), company(), wag));
    EXPECT_EQ(scalar("select zrv_voornaam from zorvanlink where zrv_link = 501").toString(), "O'Vito");

    program.prompts.answers = {platform::Button::Yes};
    form.VerwijderenLinkCode();
    EXPECT_EQ(code(501), 0);
    EXPECT_EQ(scalar("select zrv_naam from zorvanlink where zrv_link = 501").toString(), "");
    EXPECT_EQ(vehicleCode(), "");
    EXPECT_FALSE(updateVehicleLinkKey(db(), company(), wag));   // no code: nothing to update
}

TEST_P(VehicleActionsTest, TheRentalKilometresAreShownAndNeverWrittenBack)
{
    const int wag = vehicle(1, {{"wag_verhuur_km_grens", 25000}, {"wag_km_huidig_jaar", 12345}, {"wag_verhuur_km", 678}});
    TFWagens form(db(), context());
    ASSERT_TRUE(form.locateKey(wag));
    const auto shown = [&](const char *column) {
        auto *e = form.findChild<QLineEdit *>(column);
        EXPECT_TRUE(e && e->isReadOnly()) << column;
        return e ? e->text() : QString();
    };
    EXPECT_EQ(shown("wag_verhuur_km_grens"), "25000");
    EXPECT_EQ(shown("wag_km_huidig_jaar"), "12345");
    EXPECT_EQ(shown("wag_verhuur_km"), "678");
    // The rental brings them up to date meanwhile; saving the vehicle keeps what it wrote.
    db().exec("update wagens set wag_verhuur_km = 900 where wag_id = :w", {{":w", wag}});
    form.setValue("wag_omschrijving", "Nieuw");
    ASSERT_TRUE(form.post());
    EXPECT_EQ(scalar("select wag_verhuur_km from wagens where wag_id = :w", {{":w", wag}}).toInt(), 900);
    EXPECT_EQ(shown("wag_verhuur_km"), "900");
}

TEST_P(VehicleActionsTest, TheBoardComputerDayAndTheVehiclesPages)
{
    const int wag = vehicle(1, {{"wag_dat_id", 7}});
    staff("Piet", 5, {{"chf_bsn", "123456782"}});
    const QDate day(2026, 3, 10);
    for (const auto &[odo, label] : {std::pair{150000, 562701}, std::pair{0, 1}, std::pair{162500, 1}})
        insert("rud", "rud_id", {{"rud_id", QString("{%1}").arg(odo)}, {"rud_wagen", wag}, {"rud_datumtijd", QDateTime(day, QTime(9, 0))},
                                 {"rud_label_aanvang", QDateTime(day, QTime(9, 0))}, {"rud_odo_start", odo}, {"rud_label_code", label},
                                 {"rud_logonmedium", 2}, {"rud_shifttype", 1}, {"rud_bsn", "123456782"}, {"rud_seconden", 90},
                                 {"rud_label_start_latitude", "52.12345"}, {"rud_label_start_longitude", "4.98765"}});
    insert("bctmeldingen", "bcm_id", {{"bcm_wag_id", wag}, {"bcm_tijdstip_verzenden", QDateTime(day, QTime(9, 5))},
                                      {"bcm_data", "<a><currentspeed>50</currentspeed></a>"}, {"bcm_verschil", 3}});
    TFBCTActiviteiten dialog(db(), company());
    dialog.wagen = wag;
    dialog.supplier = 2;
    dialog.datum_start = QDateTime(day, QTime(0, 0));
    dialog.Openen();
    EXPECT_EQ(dialog.Activiteiten->rowCount(), 3);
    EXPECT_EQ(dialog.Totaal->text(), "12,50");
    EXPECT_EQ(dialog.Hoogste->text(), "50 Km/pU.");
    EXPECT_EQ(dialog.Dataverkeer->text(), "3 Sec.");
    EXPECT_EQ(dialog.Chauffeur->text(), "Piet");
    // Positions keep their five decimals; the map button goes with a start position.
    EXPECT_EQ(dialog.Activiteiten->item(0, 6)->text(), "52,12345");
    EXPECT_EQ(dialog.Activiteiten->item(0, 7)->text(), "4,98765");
    EXPECT_TRUE(dialog.BtnGpsLocatie->isEnabled());

    TFWagens form(db(), context());
    ASSERT_TRUE(form.locateKey(wag));
    EXPECT_EQ(form.Documenten->record(), wag);
    EXPECT_EQ(form.Ritstaten->rowCount(), 0);
    EXPECT_EQ(form.Garage->rowCount(), 0);
    EXPECT_FALSE(form.BtnWerkbon->isEnabled());
}

// The vehicle's trip sheets of the chosen month show every column of the sheet, and its work
// order prints only while one of its maintenance jobs is current.
TEST_P(VehicleActionsTest, TheTripSheetsAndJobsOfAVehicle)
{
    const int wag = vehicle(12, {{"wag_zoeker", "12 Busje"}});
    const int driver = staff("Jan", 7);
    const QDate today = QDate::currentDate();
    insert("ritstaten", "lsn_id",
           {{"lsn_bdr_id", company()}, {"lsn_wag_id", wag}, {"lsn_chf_id", driver}, {"lsn_status", 2},
            {"lsn_aanvang", QDateTime(today, QTime(6, 0))}, {"lsn_einde", QDateTime(today, QTime(14, 30))},
            {"lsn_gewerkt", QDateTime(QDate(1899, 12, 30), QTime(8, 0))}, {"lsn_pauze", 30}, {"lsn_ritten", 9}, {"lsn_loos", 2},
            {"lsn_kilometers", "210"}, {"lsn_km_loos", "35.5"}, {"lsn_bedrag_totaal", "412.50"}, {"lsn_bedrag_rc", "300"},
            {"lsn_bedrag_contant", "112.50"}, {"lsn_bedrag_afgedragen", "110"}, {"lsn_bedrag_verschil", "2.50"},
            {"lsn_omschrijving", "Vroege dienst"}});
    TFWagens form(db(), context());
    ASSERT_TRUE(form.locateKey(wag));
    ASSERT_EQ(form.Ritstaten->rowCount(), 1);
    ASSERT_EQ(form.Ritstaten->columnCount(), 18);
    QStringList shown;
    for (int c = 1; c < 18; ++c)
        shown << form.Ritstaten->item(0, c)->text();
    const QString day = today.toString("dd-MM-yyyy");
    EXPECT_EQ(shown, (QStringList{"Afgesloten ritstaat", day + " 06:00", day + " 14:30", "08:00", "30", "12", "9", "2", "210,00",
                                  "35,50", "412,50", "300,00", "112,50", "110,00", "2,50", "12 Busje", "Vroege dienst"}));

    const int kind = insert("onderhoudsoorten", "ond_id", {{"ond_bdr_id", company()}, {"ond_omschrijving", "Grote beurt"}});
    insert("onderhoudplanning", "opw_id",
           {{"opw_bdr_id", company()}, {"opw_wag_id", wag}, {"opw_uitvoerder", driver}, {"opw_ond_id", kind}, {"opw_afgemeld", 0},
            {"opw_datum_taak", QDateTime(today, QTime(8, 0))}});
    TFWagens withJob(db(), context());
    ASSERT_TRUE(withJob.locateKey(wag));
    ASSERT_EQ(withJob.Garage->rowCount(), 1);
    EXPECT_TRUE(withJob.BtnWerkbon->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Engines, VehicleActionsTest, testsupport::engines(), testsupport::engineName);

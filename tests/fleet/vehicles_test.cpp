#include <fleet/frmBoete.h>
#include <fleet/frmDatacom.h>
#include <fleet/frmOnderbrekingenWagens.h>
#include <fleet/frmWagens.h>
#include <fleet/services.h>
#include <fleet/vehicles.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <programfixture.h>
#include <testsupport.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

using fleet::VehicleFilter;

// ---- rules --------------------------------------------------------------------------------------

struct PseudonymCase {
    const char *name;
    QString omschrijving, model, pseudoniem, expected;
};

class Pseudonym : public testing::TestWithParam<PseudonymCase> {};

TEST_P(Pseudonym, FilledFromDescriptionAndModelOnlyWhenEmpty)
{
    const PseudonymCase &c = GetParam();
    QVariantMap row{{"wag_kavri", 5}, {"wag_omschrijving", c.omschrijving}, {"wag_model", c.model},
                    {"wag_pseudoniem", c.pseudoniem}, {"wag_apk", QDateTime(QDate(2027, 1, 2), QTime(0, 0))}};
    EXPECT_FALSE(fleet::completeVehicle(row));
    EXPECT_EQ(row.value("wag_pseudoniem").toString(), c.expected);
    EXPECT_EQ(row.value("wag_apk_datum"), row.value("wag_apk"));
}

const PseudonymCase kPseudonyms[] = {
    {"from_description_and_model", "Taxibus", "Sprinter", "", "Taxibus Sprinter"},
    {"cut_to_forty", QString(30, 'a'), QString(20, 'b'), "", QString(30, 'a') + " " + QString(9, 'b')},
    {"kept_when_given", "Taxibus", "Sprinter", "De Grote", "De Grote"},
};
INSTANTIATE_TEST_SUITE_P(Vehicles, Pseudonym, testing::ValuesIn(kPseudonyms),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(VehicleRules, SaveWithoutFleetNumberIsRefusedAfterTheApkCopy)
{
    QVariantMap row{{"wag_kavri", 0}, {"wag_apk", QDateTime(QDate(2027, 1, 2), QTime(0, 0))}};
    EXPECT_EQ(fleet::completeVehicle(row), QString("Voer eerst een geldig intern wagennummer in"));
    EXPECT_EQ(row.value("wag_apk_datum"), row.value("wag_apk"));
}

TEST(VehicleRules, TxApprovalPassesEveryCheckForThirtyDays)
{
    QVariantMap row;
    fleet::approveTx(row, QDate(2026, 2, 10));
    EXPECT_EQ(row.value("wag_tx_laatste").toDateTime(), QDateTime(QDate(2026, 2, 10), QTime(0, 0)));
    EXPECT_EQ(row.value("wag_tx_controle1").toDateTime(), QDateTime(QDate(2026, 3, 12), QTime(0, 0)));
    for (const char *check : fleet::kTxChecks)
        EXPECT_EQ(row.value(check).toInt(), 1) << check;
}

TEST(VehicleRules, InterruptionsAndTerminalKinds)
{
    const QVariantMap obw = fleet::newVehicleInterruption(7, 3, QDate(2026, 2, 10));
    EXPECT_EQ(obw.value("obw_aanvang").toDateTime(), QDateTime(QDate(2026, 2, 10), QTime(0, 0)));
    EXPECT_EQ(obw.value("obw_einde").toDateTime(), QDateTime(QDate(2026, 2, 11), QTime(0, 0)));
    EXPECT_EQ(obw.value("obw_actief").toInt(), 1);
    EXPECT_EQ(obw.value("obw_gebruiker").toInt(), 3);
    EXPECT_EQ(fleet::remarkAfterReason("", "APK"), "APK");
    EXPECT_EQ(fleet::remarkAfterReason("Zelf getypt", "APK"), "Zelf getypt");

    const QList<QPair<int, QString>> kinds = fleet::terminalKinds();
    ASSERT_EQ(kinds.size(), 22);
    EXPECT_EQ(kinds.front(), qMakePair(1, QString("-- Geen datacommunicatie --")));
    EXPECT_EQ(kinds.back(), qMakePair(22, QString("Connexxion RBS koppeling")));
}

// ---- the forms ----------------------------------------------------------------------------------

class VehicleFormTest : public testsupport::ProgramTest {
protected:
    int addVehicle(int kavri, QVariantMap more = {})
    {
        more.insert("wag_bdr_id", program.company());
        more.insert("wag_kavri", kavri);
        QStringList columns, params;
        QVariantMap binds;
        for (auto it = more.cbegin(); it != more.cend(); ++it) {
            columns << it.key();
            params << ":" + it.key();
            binds.insert(":" + it.key(), it.value());
        }
        return int(db().insert("insert into wagens (" + columns.join(", ") + ") values (" + params.join(", ")
                                   + ") returning wag_id",
                               binds));
    }
    fleet::VehicleFormContext context() { return {program.company(), program.user(), "Utrecht", "NL"}; }
};

TEST_P(VehicleFormTest, AgeFiltersCountFromTheFirstUse)
{
    const QDateTime now = QDateTime::currentDateTime();
    addVehicle(1, {{"wag_datum_eerste_gebruik", now.addDays(-365 * 5)}});
    addVehicle(2, {{"wag_datum_eerste_gebruik", now.addDays(-365 * 15)}});
    addVehicle(3);
    addVehicle(4, {{"wag_datum_eerste_gebruik", now.addDays(-365 * 2)}, {"wag_actief", 0}});
    fleet::TFWagens form(db(), context());
    const auto numbers = [&form] {
        QList<int> out;
        for (int r = 0; r < form.rowCount(); ++r) {
            form.moveTo(r);
            out << form.currentRow().value("wag_kavri").toInt();
        }
        return out;
    };
    EXPECT_EQ(numbers(), QList<int>({1, 2, 3}));
    form.setFilter(VehicleFilter::JongerDan10);
    EXPECT_EQ(numbers(), QList<int>({1}));
    form.setFilter(VehicleFilter::OuderDan10);
    EXPECT_EQ(numbers(), QList<int>({2}));
    form.setFilter(VehicleFilter::NietActief);
    EXPECT_EQ(numbers(), QList<int>({4}));
    form.setFilter(VehicleFilter::Alles);
    EXPECT_EQ(numbers(), QList<int>({1, 2, 3, 4}));
}

TEST_P(VehicleFormTest, NewVehicleIsRefusedWithoutNumberThenSavedWithItsDefaults)
{
    fleet::TFWagens form(db(), context());
    ASSERT_TRUE(form.insertRow());
    form.setValue("wag_omschrijving", "Taxibus");
    form.setValue("wag_model", "Sprinter");
    EXPECT_FALSE(form.post());
    EXPECT_EQ(program.prompts.lastText(), "Voer eerst een geldig intern wagennummer in");
    EXPECT_EQ(db().scalar("select count(*) from wagens").toInt(), 0);

    form.setValue("wag_kavri", 17);
    form.setValue("wag_kenteken", "AB-12-CD");
    ASSERT_TRUE(form.post());
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    platform::expectColumns(db(), "wagens", "wag_kavri = 17", {},
                            {{"wag_bdr_id", program.company()},
                             {"wag_pseudoniem", "Taxibus Sprinter"},
                             {"wag_zoeker", "17 - Taxibus - AB-12-CD"},
                             {"wag_apk", today.addDays(365)},
                             {"wag_apk_datum", today.addDays(365)},
                             {"wag_vervangdatum", today.addDays(1095)},
                             {"wag_vertrekstad", "Utrecht"},
                             {"wag_vertrekland", "NL"},
                             {"wag_lopers", 4},
                             {"wag_co2", 200},
                             {"wag_dat_id", 1},
                             {"wag_tx_olie", 0}});
}

TEST_P(VehicleFormTest, TheAddressSearchSetsTheDepartureCountryOnlyWhenItFoundOne)
{
    addVehicle(5, {{"wag_vertrekland", "NL"}});
    std::optional<shell::CompanyAddress> found = shell::CompanyAddress{"", "Grote Markt", "1", "9000", "Gent", "BE"};
    shell::owners().searchCompanyAddress = [&found](QWidget *, bool, const QString &) { return found; };
    fleet::TFWagens form(db(), context());
    form.AdresZoeken();
    ASSERT_TRUE(form.post()) << program.prompts.lastText().toStdString();
    platform::expectColumns(db(), "wagens", "wag_kavri = 5", {},
                            {{"wag_vertrekstraat", "Grote Markt"}, {"wag_vertrekstad", "Gent"}, {"wag_vertrekland", "BE"}});

    // A place the search could not tell the country of keeps the one chosen on the form.
    found = shell::CompanyAddress{"", "Markt", "2", "52062", "Aachen", ""};
    form.setValue("wag_vertrekland", "DE");
    form.AdresZoeken();
    ASSERT_TRUE(form.post()) << program.prompts.lastText().toStdString();
    platform::expectColumns(db(), "wagens", "wag_kavri = 5", {}, {{"wag_vertrekstad", "Aachen"}, {"wag_vertrekland", "DE"}});
}

TEST_P(VehicleFormTest, TxApprovalIsOnlyStoredWhenSaved)
{
    addVehicle(5, {{"wag_tx_olie", 0}});
    fleet::TFWagens form(db(), context());
    program.prompts.answers = {platform::Button::Yes};
    form.TxOkClick();
    EXPECT_EQ(program.prompts.messages.back().caption, "TX keurmerk controle");
    EXPECT_EQ(form.state(), platform::MaintenanceForm::State::Edit);
    form.cancel();
    EXPECT_EQ(db().scalar("select wag_tx_olie from wagens").toInt(), 0);

    program.prompts.answers = {platform::Button::Yes};
    form.TxOkClick();
    ASSERT_TRUE(form.post());
    EXPECT_EQ(db().scalar("select wag_tx_olie from wagens").toInt(), 1);
}

TEST_P(VehicleFormTest, PictureShowsFromTheCompanysThumbnailsAndCostCentreIsLookedUp)
{
    QTemporaryDir pictures;
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(pictures.filePath("th_bus.png")));
    addVehicle(1, {{"wag_foto", "bus.png"}});
    addVehicle(2);
    db().exec("insert into kostenplaatsen (kos_omschrijving) values ('Wagenpark')");
    fleet::VehicleFormContext c = context();
    c.thumbnailBase = pictures.path();
    fleet::TFWagens form(db(), c);
    form.moveTo(0);
    ASSERT_EQ(form.currentRow().value("wag_kavri").toInt(), 1);
    EXPECT_FALSE(form.FotoImage->isHidden());
    EXPECT_EQ(form.FotoImage->pixmap().size(), QSize(3, 2));
    form.moveTo(1);
    EXPECT_TRUE(form.FotoImage->isHidden());

    auto *costCentre = qobject_cast<QComboBox *>(form.editor("wag_kostenplaats"));
    ASSERT_TRUE(costCentre);
    EXPECT_GE(costCentre->findText("Wagenpark"), 0);
}

TEST_P(VehicleFormTest, AnEmptyVehicleKindListSaysWhereTheKindsAreMadeAndOffersThemOnceMade)
{
    fleet::TFWagens form(db(), context());
    auto *kinds = qobject_cast<QComboBox *>(form.editor("wag_type"));
    ASSERT_TRUE(kinds);
    EXPECT_EQ(kinds->itemText(0), "Geen wagensoorten: maak ze in Tabellen > Wagensoorten");
    db().exec("insert into wagensoorten (wso_id, wso_omschrijving) values ('R', 'Rolstoelbus')");
    kinds->showPopup();
    kinds->hidePopup();
    EXPECT_GE(kinds->findText("Rolstoelbus"), 0);
    EXPECT_EQ(kinds->findText("Geen wagensoorten: maak ze in Tabellen > Wagensoorten"), -1);
}

TEST_P(VehicleFormTest, FreeFieldsWaitForTheVehicle)
{
    fleet::TFWagens form(db(), context());
    ASSERT_TRUE(form.insertRow());
    auto *fields = form.pages->findChild<platform::MaintenanceForm *>();
    ASSERT_NE(fields, nullptr);
    EXPECT_FALSE(fields->insertRow());
    EXPECT_EQ(program.prompts.lastText(), "Sla eerst de basisgegevens op en voer dan vrij veld in");
}

TEST_P(VehicleFormTest, InterruptionCoversTheDayAndTakesTheReasonAsRemark)
{
    const int wagen = addVehicle(5);
    db().exec("insert into redenenonderbrekingen (reo_bdr_id, reo_soort, reo_omschrijving) values (:c, 0, 'APK keuring'),"
              " (:c, 1, 'Vakantie')",
              {{":c", program.company()}});
    fleet::TFonderbrekingenWagens dialog(db(), program.company(), program.user());
    dialog.setWagen(wagen);
    auto *reason = qobject_cast<QComboBox *>(dialog.list->editor("obw_code"));
    ASSERT_EQ(reason->count(), 2);   // the empty choice and the one vehicle reason
    ASSERT_TRUE(dialog.list->insertRow());
    reason->setCurrentIndex(1);
    EXPECT_EQ(platform::editorValue(dialog.list->editor("obw_reden")).toString(), "APK keuring");
    ASSERT_TRUE(dialog.list->post());
    const QDate today = QDate::currentDate();
    platform::expectColumns(db(), "onderbrekingenwagens", "obw_wag_id = :w", {{":w", wagen}},
                            {{"obw_aanvang", QDateTime(today, QTime(0, 0))},
                             {"obw_einde", QDateTime(today.addDays(1), QTime(0, 0))},
                             {"obw_reden", "APK keuring"},
                             {"obw_actief", 1},
                             {"obw_gebruiker", program.user()}});

    // A typed remark stays when the reason is chosen again.
    platform::setEditorValue(dialog.list->editor("obw_reden"), "Eigen tekst");
    reason->setCurrentIndex(0);
    reason->setCurrentIndex(1);
    EXPECT_EQ(platform::editorValue(dialog.list->editor("obw_reden")).toString(), "Eigen tekst");
}

TEST_P(VehicleFormTest, NewTerminalKindAndTheCommands)
{
    const shell::Command *command = shell::commandRegistry().find("Datacommunicatieleveranciers1");
    ASSERT_NE(command, nullptr);
    shell::ModuleContext context{nullptr, program.host, shell::session()};
    command->open(context);
    ASSERT_TRUE(FDatacom);
    EXPECT_TRUE(program.host.docked.contains(FDatacom.data()));
    ASSERT_TRUE(FDatacom->insertRow());
    ASSERT_TRUE(FDatacom->post());
    platform::expectColumns(db(), "datacom", "1 = 1", {},
                            {{"dat_type", 1}, {"dat_ip", "127.0.0.1"}, {"dat_poort", 2000},
                             {"dat_omschrijving", "Datacommunicatie"}, {"dat_actief", 1}});
    delete FDatacom.data();

    addVehicle(3);
    const shell::Command *vehicles = shell::commandRegistry().find("actWagens");
    ASSERT_NE(vehicles, nullptr);
    EXPECT_EQ(vehicles->menu, "&Stamgegevens");
    vehicles->open(context);
    ASSERT_TRUE(FWagens);
    EXPECT_TRUE(program.host.docked.contains(FWagens.data()));
    EXPECT_EQ(FWagens->rowCount(), 1);
    delete FWagens.data();
}

TEST_P(VehicleFormTest, VehiclesAreFoundOnlyInTheirCompany)
{
    const int id = addVehicle(12, {{"wag_kenteken", "AB-12-CD"}, {"wag_actief", 1}});
    EXPECT_EQ(fleet::vehicleByNumber(db(), program.company(), 12)->wag_id, id);
    EXPECT_EQ(fleet::vehicle(db(), program.company(), id)->wag_kenteken, "AB-12-CD");
    EXPECT_FALSE(fleet::vehicle(db(), program.addCompany("Ander"), id));
}

TEST_P(VehicleFormTest, FineLookUpListsTheDriversWhoseServiceCoversTheOffenceDay)
{
    const int car = addVehicle(1, {{"wag_kenteken", "XX-11-AA"}});
    const int other = addVehicle(2, {{"wag_kenteken", "YY-22-BB"}});
    const int elsewhere = program.addCompany("Ander");
    const auto driver = [&](int company, const QString &naam) {
        return int(db().insert("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam)"
                               " values (:b, 1, :n, :z) returning chf_id",
                               {{":b", company}, {":n", naam}, {":z", naam + ", P."}}));
    };
    const auto sheet = [&](int company, int wag, int chf, const QDateTime &from, const QVariant &to) {
        // Only the service without an end is still running: one per vehicle.
        db().exec("insert into ritstaten (lsn_bdr_id, lsn_wag_id, lsn_chf_id, lsn_aanvang, lsn_einde, lsn_status)"
                  " values (:b, :w, :c, :a, :e, :s)",
                  {{":b", company}, {":w", wag}, {":c", chf}, {":a", from}, {":e", to}, {":s", to.isNull() ? 0 : 2}});
    };
    const QDate fourth(2026, 11, 4);
    const auto at = [&](int day, int hour) { return QDateTime(fourth.addDays(day - 4), QTime(hour, 0)); };
    sheet(program.company(), car, driver(program.company(), "Bakker"), at(4, 23), at(5, 3)); // over midnight
    sheet(program.company(), car, driver(program.company(), "Aarts"), at(5, 8), at(5, 16));
    sheet(program.company(), car, driver(program.company(), "Visser"), at(6, 0), at(6, 1));
    sheet(program.company(), car, driver(program.company(), "Open"), at(5, 9), QVariant(QMetaType(QMetaType::QDateTime)));
    sheet(program.company(), other, driver(program.company(), "Ander voertuig"), at(5, 8), at(5, 16));
    sheet(elsewhere, car, driver(elsewhere, "Ander bedrijf"), at(5, 8), at(5, 16));

    fleet::TFBoete dialog(db(), program.company());
    const auto names = [&](int day) {
        dialog.DatumOvertreding->setDate(fourth.addDays(day - 4));
        dialog.ZoekChauffeursClick();
        QStringList out;
        for (int r = 0; r < dialog.Chauffeurs->rowCount(); ++r)
            out << dialog.Chauffeurs->item(r, 0)->text();
        return out;
    };
    // Nothing is searched before a vehicle was chosen, whatever the plate edit says.
    dialog.Kenteken->setText("XX-11-AA");
    EXPECT_EQ(names(5), QStringList{});

    // The plate search opens by itself when the dialog shows.
    program.prompts.itemAnswers.push_back(QString("XX-11-AA  -  1"));
    dialog.Kenteken->clear();
    dialog.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(program.prompts.items.size(), 1u);
    EXPECT_EQ(program.prompts.items[0].caption, "Zoeken");
    EXPECT_EQ(program.prompts.items[0].prompt, "Voer het kenteken in");
    EXPECT_EQ(program.prompts.items[0].items, (QStringList{"XX-11-AA  -  1", "YY-22-BB  -  2"}));
    EXPECT_EQ(dialog.Kenteken->text(), "XX-11-AA");

    EXPECT_EQ(names(3), QStringList{});
    EXPECT_EQ(names(4), QStringList{"Bakker, P."});
    EXPECT_EQ(names(5), (QStringList{"Aarts, P.", "Bakker, P."}));
    EXPECT_EQ(names(6), QStringList{"Visser, P."});
    names(4);
    EXPECT_EQ(dialog.Chauffeurs->item(0, 1)->text(), "04-11-2026 23:00");
    EXPECT_EQ(dialog.Chauffeurs->item(0, 2)->text(), "05-11-2026 03:00");
}

INSTANTIATE_TEST_SUITE_P(Engines, VehicleFormTest, testsupport::engines(), testsupport::engineName);

// The tariff windows, the code tables, the calculator's prices and the vouchers, on the
// program's own schema and on every engine.
#include <programfixture.h>

#include <intake/tariffs/frmCodeTables.h>
#include <intake/tariffs/frmBedrijfsTarieven.h>
#include <intake/tariffs/frmCoupons.h>
#include <intake/tariffs/tariffrules.h>
#include <intake/tariffstore.h>
#include <intake/services.h>
#include <shell/company/companies.h>

#include <platform/db.h>
#include <platform/programfolder.h>
#include <platform/report/layout.h>
#include <platform/report/render.h>
#include <platform/report/run.h>
#include <platform/ui/formkit.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSqlQuery>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QAbstractButton>
#include <gtest/gtest.h>

#include <set>

using namespace intake::tariffs;

namespace {

class TariffsTest : public testsupport::ProgramTest {
protected:
    int count(const char *table, const QString &where = {})
    {
        return db().scalar(QStringLiteral("select count(*) from %1%2")
                               .arg(QLatin1String(table), where.isEmpty() ? QString() : QStringLiteral(" where ") + where))
            .toInt();
    }
    int addTariff(int company, const QString &name, int kind, double bedrag = 0, double extra = 0, double grens = 0,
                  double wacht = 0)
    {
        return int(db().insert(QStringLiteral("insert into bedrijfstarieven (bta_bdr_id, bta_omschrijving, bta_soort,"
                                              " bta_bedrag, bta_extra, bta_km_grens, bta_wachttarief)"
                                              " values (:b, :o, :s, :be, :e, :g, :w) returning bta_id"),
                               {{":b", company}, {":o", name}, {":s", kind}, {":be", bedrag}, {":e", extra},
                                {":g", grens}, {":w", wacht}}));
    }
    void setText(platform::MaintenanceForm &form, const char *column, const QVariant &value)
    {
        platform::setEditorValue(form.editor(QLatin1String(column)), value);
    }
};

// ---- the calculator ------------------------------------------------------------------------------

struct CalcCase {
    const char *name;
    int kind;
    double km;
    int minutes;
    std::optional<int> travellers;
    double toeslag, ritPrijs;
    std::optional<double> uurTarief, teBetalen;
};
// bedrag 2.00, extra 5.00, km_grens 10, wachttarief 30.00 per hour; bands 1-20 km: 40.00.
const CalcCase kCalcCases[] = {
    {"kind0_beyond_two_km", 0, 12.0, 0, {}, 5.00, 20.00, {}, 25.00},
    {"kind0_one_and_a_half_km", 0, 1.5, 0, {}, 5.00, 0.00, {}, 5.00},
    {"kind0_under_one_km_counts_none", 0, 0.45, 0, {}, 5.00, 0.00, {}, 5.00},
    {"kind8_at_the_limit", 8, 10.0, 0, {}, 0.00, 5.00, {}, 5.00},
    {"kind8_over_the_limit", 8, 12.0, 0, {}, 5.00, 4.00, {}, 9.00},
    {"kind17_km_and_minutes", 17, 10.0, 30, {}, 5.00, 20.00, 15.00, 40.00},
    {"kind22_band_found", 22, 15.5, 0, {}, 5.00, 40.00, 0.00, 45.00},
    {"kind22_no_band", 22, 25.0, 0, {}, 5.00, 0.00, {}, 5.00},
    {"kind22_under_one_km", 22, 0.9, 0, {}, 5.00, 0.00, {}, 5.00},
    {"kind1_three_travellers_without_extra", 1, 10.0, 0, 3, 5.00, 6.00, {}, 6.00},
    {"kind1_cancelled_leaves_total_empty", 1, 10.0, 0, {}, 5.00, 2.00, {}, {}},
    {"kind3_minutes_without_extra", 3, 10.0, 90, {}, 5.00, 3.00, {}, 3.00},
};

TEST_P(TariffsTest, CalculatorPricesEveryOfferedKindThroughThePriceCalculation)
{
    for (const CalcCase &c : kCalcCases) {
        SCOPED_TRACE(c.name);
        intake::TariffRow t;
        t.bta_id = addTariff(program.company(), QString::fromLatin1(c.name), c.kind, 2, 5, 10, 30);
        t.bta_bdr_id = program.company();
        t.bta_soort = c.kind;
        t.bta_bedrag = 2;
        t.bta_extra = 5;
        t.bta_km_grens = 10;
        t.bta_wachttarief = 30;
        db().exec("insert into staffels (sta_bta_id, sta_vanaf, sta_tm, sta_bedrag) values (:t, 1, 20, 40)",
                  {{":t", t.bta_id}});
        const CalculatorPrice p = calculatorPrice(db(), t, c.km, c.minutes, c.travellers);
        ASSERT_TRUE(p.priced);
        EXPECT_DOUBLE_EQ(p.toeslag, c.toeslag);
        EXPECT_DOUBLE_EQ(p.ritPrijs, c.ritPrijs);
        EXPECT_EQ(p.uurTarief, c.uurTarief);
        EXPECT_EQ(p.teBetalen, c.teBetalen);
    }
}

TEST_P(TariffsTest, CalculatorOffersOnlyItsKindsOfTheActiveCompany)
{
    const int other = program.addCompany(QStringLiteral("Tweede"));
    addTariff(program.company(), QStringLiteral("Km"), 0);
    addTariff(program.company(), QStringLiteral("Vast"), 4);
    addTariff(other, QStringLiteral("Ander bedrijf"), 0);
    const QList<QPair<int, QString>> names = calculatorTariffNames(db(), program.company());
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names[0].second, "Km");
}

// ---- company tariffs -----------------------------------------------------------------------------

// A new office prices its first ride by a standard kilometre tariff that the first start
// makes (once) and makes the company's default; an office with a tariff of its own keeps it.
TEST_P(TariffsTest, ANewCompanyStartsWithAStandardKilometreTariffAsItsDefault)
{
    const int company = program.addCompany(QStringLiteral("Nieuw"));
    shell::prepareNewCompany(db(), company, QDate(2027, 3, 1));
    shell::prepareNewCompany(db(), company, QDate(2027, 3, 1));
    QSqlQuery q = db().exec("select bta_id, bta_omschrijving, bta_soort, bta_bedrag, bta_extra, bta_actief, btw_perc"
                            " from bedrijfstarieven inner join btw on btw_id = bta_btw_id where bta_bdr_id = :b",
                            {{":b", company}});
    ASSERT_TRUE(q.next()) << "no tariff the ride form lists";
    const int tariff = q.value(0).toInt();
    EXPECT_EQ(q.value(1).toString(), "Standaard kilometertarief");
    EXPECT_EQ(q.value(2).toInt(), 9);
    EXPECT_EQ(q.value(5).toInt(), 1);
    EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 9);
    EXPECT_FALSE(q.next()) << "made twice";
    EXPECT_EQ(db().scalar("select con_tarief from constanten where con_bdr_id = :b", {{":b", company}}).toInt(), tariff);

    intake::RideRow ride;
    ride.pla_bdr_id = company;
    ride.pla_tarief_bedrijf = tariff;
    ride.pla_datum = ride.pla_tijdstip = QDateTime(QDate(2027, 3, 2), QTime(10, 0));
    ride.pla_km_sqr = 10;
    EXPECT_DOUBLE_EQ(intake::priceRideWithLookups(db(), ride).pla_bedrag, 29.0);   // 4,00 + 10 x 2,50

    const int own = program.addCompany(QStringLiteral("Eigen tarief"));
    const int mine = addTariff(own, QStringLiteral("Mijn tarief"), 0, 3, 5);
    db().exec("update constanten set con_tarief = :t where con_bdr_id = :b", {{":t", mine}, {":b", own}});
    shell::prepareNewCompany(db(), own, QDate(2027, 3, 1));
    EXPECT_EQ(count("bedrijfstarieven", QStringLiteral("bta_bdr_id = %1").arg(own)), 1);
    EXPECT_EQ(db().scalar("select con_tarief from constanten where con_bdr_id = :b", {{":b", own}}).toInt(), mine);
}

TEST_P(TariffsTest, TariffStoreChecksRefuseAndKeepTheRowInEdit)
{
    TFBedrijfsTarieven form(db(), program.company());
    form.Openen();
    ASSERT_TRUE(form.insertRow());
    EXPECT_EQ(form.PageControl->currentWidget(), form.TabTarief);
    EXPECT_FALSE(form.post());
    EXPECT_EQ(program.prompts.lastText(), "Voer een geldige omschrijving in voor het tarief");
    EXPECT_EQ(program.prompts.messages.back().caption, "Informatie");

    setText(form, "bta_omschrijving", QStringLiteral("Vrij bedrag"));
    form.bta_soort->button(7)->click();
    setText(form, "bta_wachttarief", 0.01);
    EXPECT_FALSE(form.post());
    EXPECT_EQ(program.prompts.lastText(), "Wachttarief moet nul zijn voor deze tariefsoort");
    EXPECT_TRUE(form.isInserting());
    EXPECT_EQ(count("bedrijfstarieven"), 0);

    form.bta_soort->button(8)->click();
    setText(form, "bta_wachttarief", 0.01);
    ASSERT_TRUE(form.post());
    EXPECT_EQ(count("bedrijfstarieven", "bta_soort = 8 and bta_wachttarief = 0.01 and bta_actief = 1 and bta_web_poort = 4333"),
              1);
    EXPECT_EQ(db().scalar("select bta_bdr_id from bedrijfstarieven").toInt(), program.company());
}

TEST_P(TariffsTest, KindDecidesCaptionsPanelAndPagesBeforeSaving)
{
    const int id = addTariff(program.company(), QStringLiteral("Staffel"), 22);
    db().exec("insert into staffels (sta_bta_id, sta_vanaf, sta_tm, sta_bedrag) values (:t, 1, 10, 12)", {{":t", id}});
    TFBedrijfsTarieven form(db(), program.company());
    form.Openen();
    const auto visible = [&form](QWidget *page) { return form.PageControl->isTabVisible(form.PageControl->indexOf(page)); };
    EXPECT_TRUE(visible(form.TabStaffels));
    EXPECT_FALSE(visible(form.TabAfwijkingen));
    EXPECT_EQ(form.Staffels->rowCount(), 1);
    EXPECT_EQ(form.amountLabels[0]->text(), "Tussenstop");
    EXPECT_EQ(form.amountLabels[3]->text(), "Wachttarief");

    form.bta_soort->button(0)->click();
    EXPECT_FALSE(visible(form.TabStaffels));
    EXPECT_TRUE(visible(form.TabAfwijkingen));
    EXPECT_EQ(form.amountLabels[0]->text(), "Prijs per km.");
    EXPECT_EQ(form.amountLabels[1]->text(), "Vaste aanslag");
    EXPECT_TRUE(form.amountLabels[2]->isHidden());
    EXPECT_FALSE(form.BtnToelating->isEnabled());

    form.bta_soort->button(20)->click();
    EXPECT_TRUE(form.AmountPanel->isHidden());
    EXPECT_TRUE(form.BtnLocaties->isEnabled());
    form.bta_soort->button(15)->click();
    EXPECT_TRUE(form.BtnToelating->isEnabled());
    ASSERT_TRUE(form.post());
    EXPECT_EQ(count("staffels"), 1);   // the bands stay when the kind changes
}

TEST_P(TariffsTest, CopyCutsTheDescriptionLeavesChildRowsAndReturnsToTheSource)
{
    const QString name45 = QString(45, QLatin1Char('x'));
    const int id = addTariff(program.company(), name45, 0, 2.5, 4);
    db().exec("update bedrijfstarieven set bta_xmltag = 7, bta_iata = 3 where bta_id = :id", {{":id", id}});
    db().exec("insert into staffels (sta_bta_id) values (:t)", {{":t", id}});
    TFBedrijfsTarieven form(db(), program.company());
    form.Openen();
    program.prompts.answers = {platform::Button::Yes};
    form.Kopieer();
    EXPECT_EQ(form.currentKey().toInt(), id);
    EXPECT_EQ(form.rowCount(), 2);
    const QVariant copy = db().scalar("select bta_id from bedrijfstarieven where bta_id <> :id", {{":id", id}});
    QSqlQuery q = db().exec("select bta_omschrijving, bta_bedrag, bta_xmltag, bta_iata, bta_bdr_id from bedrijfstarieven"
                            " where bta_id = :id",
                            {{":id", copy}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), name45 + " (kop");
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 2.5);
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_EQ(q.value(3).toInt(), 3);
    EXPECT_EQ(q.value(4).toInt(), program.company());
    EXPECT_EQ(count("staffels", QStringLiteral("sta_bta_id = %1").arg(copy.toInt())), 0);

    program.prompts.answers = {platform::Button::No};
    form.Kopieer();
    EXPECT_EQ(count("bedrijfstarieven"), 2);
}

TEST_P(TariffsTest, NewPeriodStartsFromTheTariffsAmountsAndKeepsThem)
{
    const int id = addTariff(program.company(), QStringLiteral("Periode"), 8, 2.1, 5, 20, 12);
    TFBedrijfsTarieven form(db(), program.company());
    form.Openen();
    ASSERT_TRUE(form.Periodes->insertRow());
    ASSERT_TRUE(form.Periodes->post());
    db().exec("update bedrijfstarieven set bta_bedrag = 9 where bta_id = :id", {{":id", id}});
    QSqlQuery q = db().exec("select btp_bta_id, btp_bedrag, btp_extra, btp_km_grens, btp_wachttarief, btp_actief,"
                            " btp_rei_id, btp_betalende, btp_startdatum, btp_einddatum from bedrijfstarievenperiodes");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), id);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 2.1);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 5);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 20);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 12);
    EXPECT_EQ(q.value(5).toInt(), 1);
    EXPECT_EQ(q.value(8).toDate(), QDate::currentDate());
    EXPECT_EQ(q.value(9).toDate(), QDate::currentDate().addDays(365));
    // Periods of a traveller or a paying party are not this window's.
    db().exec("insert into bedrijfstarievenperiodes (btp_bta_id, btp_rei_id) values (:t, 4)", {{":t", id}});
    form.Periodes->refresh();
    EXPECT_EQ(form.Periodes->rowCount(), 1);
    // The period page reads its first two amounts in the kind's terms.
    QStringList labels;
    for (const QLabel *l : form.Periodes->findChildren<QLabel *>())
        labels << l->text();
    EXPECT_TRUE(labels.contains("Tarief > grens"));
    EXPECT_TRUE(labels.contains("Bedrag <= grens"));
}

TEST_P(TariffsTest, NotActiveFilterKeepsAfterInsertingAnActiveTariff)
{
    addTariff(program.company(), QStringLiteral("Actief"), 0);
    TFBedrijfsTarieven form(db(), program.company());
    form.setFilter(TFBedrijfsTarieven::Filter::NietActief);
    EXPECT_EQ(form.rowCount(), 0);
    ASSERT_TRUE(form.insertRow());
    setText(form, "bta_omschrijving", QStringLiteral("Nieuw"));
    form.post();
    EXPECT_EQ(form.rowCount(), 0);
    EXPECT_EQ(count("bedrijfstarieven", "bta_actief = 1"), 2);
}

TEST_P(TariffsTest, TwoCompaniesNeverMixTariffsZonesAndZoneFares)
{
    const int a = program.company();
    const int b = program.addCompany(QStringLiteral("Tweede"));
    addTariff(a, QStringLiteral("Tarief A"), 0);
    const int tariffB = addTariff(b, QStringLiteral("Tarief B"), 0);
    db().exec("insert into zones (zon_id, zon_bdr_id, zon_omschrijving) values (1, :a, 'Zone A'), (1, :b, 'Zone B')",
              {{":a", a}, {":b", b}});
    db().exec("insert into zonetarieven (tar_bdr_id, tar_basistarief_1) values (:a, 1), (:b, 2)", {{":a", a}, {":b", b}});

    TFBedrijfsTarieven tariffs(db(), a);
    tariffs.Openen();
    ASSERT_EQ(tariffs.rowCount(), 1);
    EXPECT_EQ(tariffs.currentRow().value("bta_omschrijving").toString(), "Tarief A");
    EXPECT_EQ(tariffs.store().update(tariffB, {{"bta_omschrijving", "overschreven"}}, {}),
              platform::RowCheck::Gone);
    EXPECT_EQ(copyTariff(db(), a, tariffB), 0);

    TFZones zones(db(), a);
    zones.Openen();
    ASSERT_EQ(zones.rowCount(), 1);
    EXPECT_EQ(zones.currentRow().value("zon_omschrijving").toString(), "Zone A");
    setText(zones, "zon_omschrijving", QStringLiteral("Zone A gewijzigd"));
    ASSERT_TRUE(zones.post());
    EXPECT_EQ(db().scalar("select zon_omschrijving from zones where zon_bdr_id = :b", {{":b", b}}).toString(), "Zone B");

    TFZonetarieven fares(db(), b);
    fares.Openen();
    ASSERT_EQ(fares.rowCount(), 1);
    EXPECT_DOUBLE_EQ(fares.currentRow().value("tar_basistarief_1").toDouble(), 2);
    ASSERT_TRUE(fares.insertRow());
    ASSERT_TRUE(fares.post());
    EXPECT_EQ(count("zonetarieven", QStringLiteral("tar_bdr_id = %1").arg(b)), 2);
    EXPECT_EQ(count("zonetarieven", QStringLiteral("tar_bdr_id = %1").arg(a)), 1);
}

TEST_P(TariffsTest, TariffReportListsTheCompanysFilteredTariffsInThreeGroups)
{
    addTariff(program.company(), QStringLiteral("Dagtarief"), 0, 2.25, 4);
    const int inactive = addTariff(program.company(), QStringLiteral("Oud tarief"), 0);
    db().exec("update bedrijfstarieven set bta_actief = 0 where bta_id = :id", {{":id", inactive}});
    addTariff(program.addCompany(QStringLiteral("Tweede")), QStringLiteral("Ander bedrijf"), 0);
    TFBedrijfsTarieven form(db(), program.company());
    form.setFilter(TFBedrijfsTarieven::Filter::Actief);
    platform::report::ReportRun run(platform::report::parseLayout(form.reportLayout()), db(),
                                    [this](platform::report::DatasetParameters &p) {
                                        p.setParameter("Bedrijf", program.company());
                                    });
    const QString pdf = QDir(program.folder()).filePath("tarieven.pdf");
    platform::report::writePdf(run, pdf);
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Overzicht tarieven")) << text.toStdString();
    EXPECT_TRUE(text.contains("Onderaannemer")) << text.toStdString();
    EXPECT_TRUE(text.contains("Dagtarief")) << text.toStdString();
    EXPECT_TRUE(text.contains("2,25")) << text.toStdString();
    EXPECT_FALSE(text.contains("Oud tarief"));
    EXPECT_FALSE(text.contains("Ander bedrijf"));
}

// ---- code tables ---------------------------------------------------------------------------------

TEST_P(TariffsTest, AirportTariffPerVehicleKindNeedsATariffAndAKind)
{
    const int tariff = addTariff(program.company(), QStringLiteral("Schiphol"), 4);
    db().exec("insert into wagensoorten (wso_id, wso_omschrijving) values ('B', 'Bus')");
    db().exec("insert into luchthavens (air_iata, air_omschrijving, air_bta_id) values ('AMS', 'Schiphol', :t)",
              {{":t", tariff}});
    TFLuchthavens form(db(), program.company());
    form.Openen();
    ASSERT_TRUE(form.Wagensoorten->insertRow());
    EXPECT_FALSE(form.Wagensoorten->post());
    EXPECT_EQ(program.prompts.lastText(), "Controleer de tariefcode en probeer opnieuw");
    setText(*form.Wagensoorten, "lws_bta_id", tariff);
    EXPECT_FALSE(form.Wagensoorten->post());
    EXPECT_EQ(program.prompts.lastText(), "Controleer de wagensoort en probeer opnieuw");
    setText(*form.Wagensoorten, "lws_wso_id", QStringLiteral("B"));
    ASSERT_TRUE(form.Wagensoorten->post());
    EXPECT_EQ(count("luchthavenwagensoorten", "lws_air_iata = 'AMS' and lws_actief = 1"), 1);

    form.VerwijderTarief();
    ASSERT_TRUE(form.post());
    EXPECT_EQ(db().scalar("select air_bta_id from luchthavens").toInt(), 0);
}

TEST_P(TariffsTest, CodeTableChecksAndCompletionsOnPost)
{
    TFWagensoorten kinds(db(), program.company());
    kinds.Openen();
    ASSERT_TRUE(kinds.insertRow());
    EXPECT_FALSE(kinds.post());
    EXPECT_EQ(program.prompts.lastText(), "Voer een geldige waarde in voor de code wagensoort");
    EXPECT_EQ(program.prompts.messages.back().caption, "Invoeren wagensoort");
    setText(kinds, "wso_id", QStringLiteral("T"));
    ASSERT_TRUE(kinds.post());
    EXPECT_EQ(count("wagensoorten", "wso_id = 'T' and wso_lopers = 4 and wso_daklicht = 1"), 1);

    TFVervoerSoorten forms(db(), program.company());
    forms.Openen();
    ASSERT_TRUE(forms.insertRow());
    setText(forms, "vor_id", QStringLiteral("R"));
    setText(forms, "vor_omschrijving", QStringLiteral("Rolstoel"));
    ASSERT_TRUE(forms.post());
    EXPECT_EQ(db().scalar("select vor_pseudoniem from vervoersvormen where vor_id = 'R'").toString(), "Rolstoel");

    TFStations stations(db(), program.company());
    stations.Openen();
    ASSERT_TRUE(stations.insertRow());
    setText(stations, "nss_omschrijving", QString());
    EXPECT_FALSE(stations.post());
    EXPECT_EQ(program.prompts.lastText(), "Voer een geldige omschrijving in");
    setText(stations, "nss_omschrijving", QStringLiteral("Utrecht Centraal"));
    setText(stations, "nss_code", QStringLiteral("UT"));
    ASSERT_TRUE(stations.post());
    EXPECT_EQ(db().scalar("select nss_alias from stations where nss_code = 'UT'").toString(), "UT");
    EXPECT_EQ(db().scalar("select nss_bdr_id from stations where nss_code = 'UT'").toInt(), program.company());
    // A second station with that code would be changed and deleted with the first.
    ASSERT_TRUE(stations.insertRow());
    setText(stations, "nss_code", QStringLiteral("UT"));
    EXPECT_FALSE(stations.post());
    EXPECT_EQ(program.prompts.lastText(), "Stationscode UT is al in gebruik, voer een andere stationscode in");
    stations.cancel();
    setText(stations, "nss_omschrijving", QStringLiteral("Utrecht CS"));
    ASSERT_TRUE(stations.post());
    EXPECT_EQ(count("stations"), 1);

    TFBelbus bus(db(), program.company());
    bus.Openen();
    ASSERT_TRUE(bus.insertRow());
    EXPECT_FALSE(bus.post());
    EXPECT_EQ(program.prompts.lastText(), "Voer een geldig routenummer in voor dit rooster");
    setText(bus, "bel_route", 12);
    ASSERT_TRUE(bus.post());
    program.prompts.answers = {platform::Button::No};
    bus.deleteRow();
    EXPECT_EQ(program.prompts.lastText(), "Wenst u deze belbus ritgegevens te verwijderen?");
    EXPECT_EQ(count("belbus"), 1);

    TFPrestatiecodes codes(db(), program.company());
    codes.Openen();
    ASSERT_TRUE(codes.insertRow());
    setText(codes, "red_code", 42);
    setText(codes, "red_omschrijving", QStringLiteral("Zittend vervoer"));
    ASSERT_TRUE(codes.post());
    program.prompts.textAnswers = {QStringLiteral("zittend")};
    codes.search();
    EXPECT_EQ(codes.currentRow().value("red_code").toInt(), 42);
}

TEST_P(TariffsTest, CallBusEndPointListsEveryStreetOfTheCityHoldingTheText)
{
    db().exec("insert into straten (str_wijkcode, str_lettercombinatie, str_straatnaam, str_plaatsnaam) values"
              " ('3511', 'AB', 'Oude Kerkstraat', 'Utrecht'), ('3512', 'CD', 'Kerkweg', 'Utrecht'),"
              " ('1012', 'EF', 'Kerkstraat', 'Amsterdam')");
    TFBelbus bus(db(), program.company());
    bus.Openen();
    ASSERT_TRUE(bus.insertRow());
    bus.ZoekEindStraat();
    EXPECT_EQ(program.prompts.lastText(), "Voer eerst een geldige stad in en probeer opnieuw");
    setText(bus, "bel_plaatsnaam_stop", QStringLiteral("utrecht"));
    setText(bus, "bel_straatnaam_stop", QStringLiteral("kerkstr"));
    program.prompts.itemAnswers = {QStringLiteral("Oude Kerkstraat, Utrecht")};
    bus.ZoekEindStraat();
    ASSERT_EQ(program.prompts.items.size(), 1u);
    EXPECT_EQ(program.prompts.items.back().items.size(), 1);
    EXPECT_EQ(platform::editorValue(bus.editor("bel_straatnaam_stop")).toString(), "Oude Kerkstraat");
    EXPECT_EQ(platform::editorValue(bus.editor("bel_postcode_stop")).toString(), "3511 AB");
}

TEST_P(TariffsTest, DestinationCodesExportToTheExportFolderAsAWorkbook)
{
    db().exec("insert into verwijzers (ver_code, ver_omschrijving) values (7, 'Ziekenhuis')");
    TFVerwijzers codes(db(), program.company());
    codes.Openen();
    program.prompts.answers = {platform::Button::No};
    codes.ExportExcel();
    EXPECT_EQ(program.prompts.lastText(), "Gegevens exporteren naar Excel?");
    EXPECT_TRUE(program.prompts.files.empty());

    const QString file = QDir(program.folder()).filePath("Export/codes.xlsx");
    program.prompts.answers = {platform::Button::Yes};
    program.prompts.fileAnswers = {file};
    codes.ExportExcel();
    ASSERT_EQ(program.prompts.files.size(), 1u);
    EXPECT_EQ(QDir::cleanPath(program.prompts.files[0].folder), QDir(program.folder()).filePath("Export"));
    EXPECT_TRUE(program.prompts.files[0].filter.contains("Zorvan exportbestanden (*.xlsx)")) << program.prompts.files[0].filter.toStdString();
    EXPECT_TRUE(QFile::exists(file));
}

TEST_P(TariffsTest, ZoneMatrixShowsNothingUntilAZoneIsChosen)
{
    db().exec("insert into zones (zon_id, zon_bdr_id, zon_omschrijving) values (3, :a, 'Centrum')",
              {{":a", program.company()}});
    db().exec("insert into zonematrix (mat_zon_van, mat_zon_bdr_id_van, mat_zon_naar, mat_zon_bdr_id_naar)"
              " values (3, :a, 4, :a), (5, :a, 3, :a)",
              {{":a", program.company()}});
    TFZoneMatrix matrix(db(), program.company());
    EXPECT_EQ(matrix.rowCount(), 0);
    program.prompts.itemAnswers = {QStringLiteral("3 Centrum")};
    matrix.search();
    EXPECT_EQ(matrix.zone(), 3);
    ASSERT_EQ(matrix.rowCount(), 1);
    EXPECT_EQ(matrix.currentRow().value("mat_zon_naar").toInt(), 4);
}

TEST_P(TariffsTest, RegionAndLocationRowsBelongToTheirTariff)
{
    const int id = addTariff(program.company(), QStringLiteral("Regio"), 15);
    TFToelatingstabel region(db(), id);
    region.Openen();
    ASSERT_TRUE(region.insertRow());
    EXPECT_FALSE(region.post());
    EXPECT_EQ(program.prompts.lastText(), "Voer de cijfers in van een geldige postcode");
    setText(region, "reg_postcode", QStringLiteral("3511"));
    ASSERT_TRUE(region.post());
    EXPECT_EQ(count("regiotabel", QStringLiteral("reg_bta_id = %1 and reg_actief = 1").arg(id)), 1);

    TFTarievenPerLocaties places(db(), id);
    places.Openen();
    ASSERT_TRUE(places.insertRow());
    setText(places, "ttp_postcode_van", QStringLiteral("3511 AB"));
    setText(places, "ttp_huisnummer_van", QStringLiteral("7"));
    setText(places, "ttp_postcode_naar", QStringLiteral("1012 CD"));
    setText(places, "ttp_huisnummer_naar", QStringLiteral("1"));
    setText(places, "ttp_bedrag", 45.0);
    ASSERT_TRUE(places.post());
    intake::TariffStore store(db());
    EXPECT_EQ(store.positionAmount(id, QStringLiteral("3511AB71012CD1")), std::optional<double>(45.0));

    // An empty house number looks nothing up.
    setText(places, "ttp_huisnummer_van", QString());
    places.checkLocation(true);
    EXPECT_EQ(program.prompts.lastText(), "Ongeldige combinatie postcode / huisnummer");
}

TEST_P(TariffsTest, PostcodeInputIsUpperCasedAndTakesTheLeadingNumber)
{
    const PostcodeInput in = parsePostcode(QStringLiteral("3511 ab"), QStringLiteral("7a"));
    EXPECT_EQ(in.digits, "3511");
    EXPECT_EQ(in.letters, "AB");
    EXPECT_EQ(in.number, 7);
    EXPECT_FALSE(parsePostcode(QStringLiteral("3511"), QStringLiteral("7")).valid());
    EXPECT_FALSE(parsePostcode(QStringLiteral("3511AB"), QStringLiteral("")).valid());
}

// ---- vouchers ------------------------------------------------------------------------------------

TEST_P(TariffsTest, VoucherNumbersComeFromOneCounterPerCompany)
{
    platform::Db second = db().clone();
    std::set<QString> seen;
    for (int i = 0; i < 5; ++i) {
        seen.insert(nextCouponReference(db(), program.company()));
        seen.insert(nextCouponReference(second, program.company()));
    }
    EXPECT_EQ(seen.size(), 10u);
    for (const QString &r : seen)
        EXPECT_LE(r.size(), 19);

    TFCoupons form(db(), program.company());
    form.Openen();
    ASSERT_TRUE(form.insertRow());
    EXPECT_FALSE(form.BtnDymo->isEnabled());
    setText(form, "cou_waarde", 15.0);
    setText(form, "cou_extra_1", QStringLiteral("Regel een"));
    ASSERT_TRUE(form.post());
    EXPECT_TRUE(form.BtnDymo->isEnabled());
    const QString ref = form.currentRow().value("cou_referentie").toString();
    EXPECT_FALSE(seen.count(ref));
    EXPECT_EQ(form.labelLines().value(2), QStringLiteral("Waarde: ") + QLocale().toString(15.0, 'f', 2) + "%");

    program.prompts.textAnswers = {QStringLiteral("0")};
    program.prompts.answers = {platform::Button::Yes, platform::Button::Yes, platform::Button::Yes};
    form.SerieAanmaken();
    EXPECT_EQ(count("coupons"), 1);

    program.prompts.textAnswers = {QStringLiteral("3")};
    program.prompts.answers = {platform::Button::Yes, platform::Button::No, platform::Button::Yes};
    form.SerieAanmaken();
    EXPECT_EQ(form.rowCount(), 4);
    EXPECT_EQ(count("coupons", "cou_extra_1 = 'Regel een' and cou_debiteur = 0 and cou_actief = 1"), 4);
    EXPECT_EQ(db().scalar("select count(distinct cou_referentie) from coupons").toInt(), 4);
}

TEST_P(TariffsTest, VoucherPrintsThroughTheShippedLayoutAsReadablePdf)
{
    TFCoupons form(db(), program.company());
    form.Openen();
    ASSERT_TRUE(form.insertRow());
    setText(form, "cou_waarde", 12.5);
    setText(form, "cou_soort", 1);
    setText(form, "cou_extra_2", QStringLiteral("Geldig voor een rit"));
    ASSERT_TRUE(form.post());
    QFile::remove(TFCoupons::layoutFile());
    EXPECT_TRUE(form.TaxibonPdf(false).isEmpty());
    EXPECT_EQ(program.prompts.lastText(), "Noodzakelijk rapport ZorvanTaxibon.qr3 ontbreekt op deze computer");

    program.prompts.answers = {platform::Button::Yes};
    form.InstallerenTemplate();
    EXPECT_EQ(program.prompts.lastText(), "Taxibon met succes ontvangen");
    ASSERT_TRUE(QFile::exists(TFCoupons::layoutFile()));

    const QString ref = form.currentRow().value("cou_referentie").toString();
    platform::report::ReportRun run(platform::report::loadLayout(TFCoupons::layoutFile()), db(),
                                    [&ref](platform::report::DatasetParameters &p) {
                                        EXPECT_TRUE(p.setParameter("Couponstart", ref));
                                        EXPECT_TRUE(p.setParameter("Couponeinde", ref));
                                    });
    const QString pdf = QDir(program.folder()).filePath("taxibon.pdf");
    platform::report::writePdf(run, pdf);
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(ref)) << text.toStdString();
    EXPECT_TRUE(text.contains("Waarde: 12,50")) << text.toStdString();
    EXPECT_TRUE(text.contains("Geldig voor een rit")) << text.toStdString();
    EXPECT_TRUE(text.contains("Taxi Test") || text.contains("TAXIBON")) << text.toStdString();
}

// ---- price agreements ----------------------------------------------------------------------------

int addPrincipal(platform::Db &db, int company, const char *name)
{
    return int(db.insert(QStringLiteral("insert into opdrachtgevers (opd_naam, opd_bdr_id, opd_rei_id) values (:n, :b, 1)"
                                        " returning opd_id"),
                         {{":n", QString::fromUtf8(name)}, {":b", company}}));
}

TEST_P(TariffsTest, PriceAgreementNeedsAPrincipalOfTheCompanyAndSavesWithItsDefaults)
{
    const int a = program.company();
    const int b = program.addCompany(QStringLiteral("Tweede"));
    const int school = addPrincipal(db(), a, "Scholen Noord");
    const int moved = addPrincipal(db(), a, "Dagbesteding");
    db().exec("insert into btw (btw_id, btw_omschrijving) values ('H', 'Hoog')");

    TFRekenregels agreements(db(), a);
    agreements.Openen();
    ASSERT_TRUE(agreements.insertRow());
    EXPECT_EQ(platform::editorValue(agreements.editor(QStringLiteral("tar_omschrijving"))).toString(), "Prijsafspraak");

    // No principal, and a principal that moved to another company after it was chosen: both
    // would store an agreement the list never shows again.
    struct Refusal {
        int principal;
        const char *text;
    };
    const Refusal refusals[] = {
        {0, "Kies de opdrachtgever van deze prijsafspraak"},
        {moved, "Deze opdrachtgever hoort niet bij dit bedrijf, kies een andere opdrachtgever"},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.text);
        setText(agreements, "tar_opd_id", r.principal);
        if (r.principal == moved)
            db().exec("update opdrachtgevers set opd_bdr_id = :b where opd_id = :o", {{":b", b}, {":o", moved}});
        EXPECT_FALSE(agreements.post());
        EXPECT_EQ(program.prompts.lastText(), r.text);
        EXPECT_TRUE(agreements.isInserting());
    }
    EXPECT_EQ(count("tarieven"), 0);

    setText(agreements, "tar_opd_id", school);
    setText(agreements, "tar_btw_id", QStringLiteral("H"));
    ASSERT_TRUE(agreements.post());
    ASSERT_EQ(agreements.rowCount(), 1);
    QSqlQuery q = db().exec("select tar_omschrijving, tar_actief, tar_soort, tar_bedrag, tar_extra, tar_xmltag,"
                            " tar_opd_id, tar_btw_id from tarieven");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Prijsafspraak");
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toInt(), 0);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 0);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 0);
    EXPECT_EQ(q.value(5).toInt(), a);
    EXPECT_EQ(q.value(6).toInt(), school);
    EXPECT_EQ(q.value(7).toString(), "H");
}

TEST_P(TariffsTest, PriceAgreementsOfAnotherCompanyNeverShowOrChange)
{
    const int a = program.company();
    const int b = program.addCompany(QStringLiteral("Tweede"));
    const int mine = addPrincipal(db(), a, "Scholen Noord");
    const int theirs = addPrincipal(db(), b, "Scholen Zuid");
    db().exec("insert into tarieven (tar_omschrijving, tar_opd_id) values ('Eigen', :m), ('Ander', :t), ('Zonder', 0)",
              {{":m", mine}, {":t", theirs}});

    TFRekenregels agreements(db(), a);
    agreements.Openen();
    ASSERT_EQ(agreements.rowCount(), 1);
    EXPECT_EQ(agreements.currentRow().value("tar_omschrijving").toString(), "Eigen");

    // The principals offered are the company's own.
    auto *principals = qobject_cast<QComboBox *>(agreements.editor(QStringLiteral("tar_opd_id")));
    ASSERT_NE(principals, nullptr);
    QStringList names;
    for (int i = 0; i < principals->count(); ++i)
        names << principals->itemText(i);
    EXPECT_TRUE(names.contains("Scholen Noord"));
    EXPECT_FALSE(names.contains("Scholen Zuid"));

    // A search does not reach the other company's agreement.
    program.prompts.textAnswers = {QStringLiteral("Ander")};
    agreements.search();
    EXPECT_EQ(agreements.currentRow().value("tar_omschrijving").toString(), "Eigen");

    // A principal handed to the other company takes its agreements along: a delete from a list
    // read before leaves them alone.
    db().exec("update opdrachtgevers set opd_bdr_id = :b where opd_id = :m", {{":b", b}, {":m", mine}});
    program.prompts.answers = {platform::Button::Yes};
    agreements.deleteRow();
    EXPECT_EQ(count("tarieven"), 3);
    EXPECT_EQ(agreements.rowCount(), 0);

    TFRekenregels other(db(), b);
    other.Openen();
    EXPECT_EQ(other.rowCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, TariffsTest, testsupport::engines(), testsupport::engineName);

} // namespace

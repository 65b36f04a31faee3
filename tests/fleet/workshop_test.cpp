// The workshop: maintenance jobs with their next service, work orders and pro-forma invoices;
// kinds, tasks, parts and workshops; damage and fault reports.
#include "fleet_support.h"

#include <fleet/fleetui.h>
#include <fleet/workshop/frmOnderhoudPlanning.h>
#include <fleet/workshop/workshop.h>
#include <fleet/workshop/workshopforms.h>

#include <platform/report/frmPreview.h>
#include <platform/ui/formkit.h>

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace fleettest;
using namespace fleet;

// ---- rules --------------------------------------------------------------------------------------

struct NextCase {
    const char *name;
    int afgemeld, factuur;
    bool storedSignedOff, answer;
    int nextKind;
    const char *nextKm;
    NextService outcome;
    const char *refusal;
};
const NextCase kNextCases[] = {
    {"open_job_is_not_asked", 0, 0, false, true, 4, "1000", NextService::NotAsked, ""},
    {"invoiced_job_is_not_asked", 1, 1, false, true, 4, "1000", NextService::NotAsked, ""},
    {"saved_again_after_sign_off_is_not_asked", 1, 0, true, true, 4, "1000", NextService::NotAsked, ""},
    {"declined", 1, 0, false, false, 4, "1000", NextService::Declined, ""},
    {"no_next_kind", 1, 0, false, true, 0, "1000", NextService::NotAsked,
     "Voer de gewenste onderhoudsbeurt in voor de volgende beurt"},
    {"no_next_odometer", 1, 0, false, true, 4, "0", NextService::NotAsked,
     "Voer de gewenste kiloemterstand in voor de volgende beurt"},
    {"planned", 1, 0, false, true, 4, "1000", NextService::Plan, ""},
};
class NextServiceRule : public testing::TestWithParam<NextCase> {};
TEST_P(NextServiceRule, AsksOnlyOnSignOff)
{
    const NextCase &c = GetParam();
    const QVariantMap job{{"opw_afgemeld", c.afgemeld}, {"opw_factuur", c.factuur}, {"opw_ond_id_volgend", c.nextKind},
                          {"opw_kilometers_volgend", money(c.nextKm).toVariant()}};
    bool asked = false;
    const NextServiceCheck check = nextServiceRule(job, c.storedSignedOff, [&] {
        asked = true;
        return c.answer;
    });
    EXPECT_EQ(check.outcome, c.outcome);
    EXPECT_EQ(check.refusal, QString::fromUtf8(c.refusal));
    EXPECT_EQ(asked, c.afgemeld == 1 && c.factuur == 0 && !c.storedSignedOff);
}
INSTANTIATE_TEST_SUITE_P(Workshop, NextServiceRule, testing::ValuesIn(kNextCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(WorkshopRules, TheNextJobIsAYearLaterAtTheWholeNextOdometer)
{
    const QVariantMap job{{"opw_wag_id", 7}, {"opw_uitvoerder", 9}, {"opw_ond_id_volgend", 4},
                          {"opw_kilometers_volgend", money("160000.7").toVariant()}};
    const QDateTime now(QDate(2026, 3, 15), QTime(10, 30));
    const QVariantMap next = nextMaintenanceJob(job, 2, now);
    EXPECT_EQ(next.value("opw_datum_taak").toDateTime(), now.addDays(365));
    EXPECT_EQ(Decimal::fromVariant(next.value("opw_kilometers")), money("160000"));
    EXPECT_EQ(next.value("opw_ond_id").toInt(), 4);
    EXPECT_EQ(next.value("opw_afgemeld").toInt(), 0);
    EXPECT_EQ(next.value("opw_wag_id").toInt(), 7);
    EXPECT_EQ(maintenanceJobStatus(1, 1), "Factuur");
    EXPECT_FALSE(maintenanceJobActions({{"opw_afgemeld", 1}, {"opw_factuur", 0}, {"opw_debiteur", 0}}).factuur);
    EXPECT_TRUE(maintenanceJobActions({{"opw_afgemeld", 1}, {"opw_factuur", 0}, {"opw_debiteur", 3}}).factuur);
}

// ---- the forms ------------------------------------------------------------------------------------

class WorkshopTest : public FleetTest {
protected:
    int bus = 0, mechanic = 0, kind = 0, nextKind = 0, oil = 0, filters = 0, wash = 0, customer = 0, oilArticle = 0;
    platform::report::PreviewHandler previousPreview;
    QStringList printed;

    void SetUp() override
    {
        vat("H", "21");
        bus = vehicle(12, {{"wag_kenteken", "AB-12-CD"}, {"wag_kmstand", 98000}});
        mechanic = staff("Monteur", 5);
        customer = debtor("Leasemij", {{"rei_bedrijfsnaam", "Lease BV"}});
        oilArticle = article("OLIE", "9.50", "H");
        kind = insert("onderhoudsoorten", "ond_id", {{"ond_bdr_id", company()}, {"ond_omschrijving", "Kleine beurt"},
                                                     {"ond_kilometers", money("15000").toVariant()}});
        nextKind = insert("onderhoudsoorten", "ond_id", {{"ond_bdr_id", company()}, {"ond_omschrijving", "Grote beurt"},
                                                         {"ond_kilometers", money("30000").toVariant()}});
        oil = task("Olie verversen", {{"oel_reg_btw", 1}, {"oel_btw_code", "H"}, {"oel_btw_perc", money("21").toVariant()},
                                      {"oel_eenheid", money("5").toVariant()}, {"oel_bedrag", money("9.50").toVariant()},
                                      {"oel_reg_code", oilArticle}, {"oel_factuurtekst", "Motorolie"}});
        filters = task("Filters controleren", {{"oel_reg_btw", 0}, {"oel_btw_code", "H"}});
        wash = task("Wassen", {{"oel_reg_btw", 1}, {"oel_actief", 0}});   // no VAT code: never invoiced
        link(kind, oil, 1);
        link(kind, filters, 2);
        link(kind, wash, 3);
        const int part = insert("onderdelen", "ond_id", {{"ond_bdr_id", company()}, {"ond_codenummer", "F-1"}, {"ond_omschrijving", "Oliefilter"}});
        insert("onderdelenwerkzaamheden", "opw_id", {{"opw_oel_id", oil}, {"opw_ond_id", part}, {"opw_aantal", money("2").toVariant()}});
        previousPreview = platform::report::setPreviewHandler([this](platform::report::ReportRun &run, QWidget *) {
            printed = reportTexts(run);
        });
    }
    void TearDown() override { platform::report::setPreviewHandler(previousPreview); }

    int task(const QString &name, QVariantMap more)
    {
        more.insert("oel_bdr_id", company());
        more.insert("oel_omschrijving", name);
        return insert("onderhoudelementen", "oel_id", more);
    }
    void link(int k, int t, int order) { insert("onderhoudwerkzaamheden", "owe_id", {{"owe_ond_id", k}, {"owe_oel_id", t}, {"owe_volgorde", order}}); }
    WorkshopContext context() { return {company(), program.user(), 14, program.folder()}; }
};

TEST_P(WorkshopTest, OdometerReadingsAreTakenExactlyAsTyped)
{
    TFOnderhoudPlanning form(db(), context());
    form.Inplannen();
    form.fields()->set({{"opw_wag_id", bus}, {"opw_uitvoerder", mechanic}, {"opw_ond_id", kind}});
    auto *reading = qobject_cast<platform::DecimalEdit *>(form.fields()->editor("opw_kilometers"));
    auto *nextReading = qobject_cast<platform::DecimalEdit *>(form.fields()->editor("opw_kilometers_volgend"));
    ASSERT_TRUE(reading && nextReading);
    EXPECT_EQ(reading->text(), "15000");   // the kind's kilometres, shown whole
    reading->clear();
    QTest::keyClicks(reading, "98.765,4321");
    nextReading->clear();
    QTest::keyClicks(nextReading, "113765,4321");
    EXPECT_EQ(form.fields()->value("opw_kilometers").toString(), "98765.4321");
    ASSERT_TRUE(form.Opslaan());
    EXPECT_EQ(Decimal::fromVariant(scalar("select opw_kilometers from onderhoudplanning")), money("98765.4321"));
    EXPECT_EQ(Decimal::fromVariant(scalar("select opw_kilometers_volgend from onderhoudplanning")), money("113765.4321"));
}

TEST_P(WorkshopTest, APlannedJobIsSignedOffWithItsNextServiceAndPrintsItsWorkOrder)
{
    TFOnderhoudPlanning form(db(), context());
    EXPECT_EQ(form.rowCount(), 0);
    form.Inplannen();
    form.fields()->set({{"opw_wag_id", bus}, {"opw_uitvoerder", mechanic}, {"opw_ond_id", kind}});
    EXPECT_EQ(Decimal::fromVariant(form.fields()->value("opw_kilometers")), money("15000"));
    form.fields()->setValue("opw_ond_id_volgend", nextKind);
    EXPECT_EQ(Decimal::fromVariant(form.fields()->value("opw_kilometers_volgend")), money("45000"));
    ASSERT_TRUE(form.Opslaan());
    ASSERT_EQ(form.rowCount(), 1);
    EXPECT_EQ(form.grid->item(0, 0)->text(), "Openstaand");
    EXPECT_TRUE(form.BtnAfmelden->isEnabled());
    EXPECT_FALSE(form.BtnFactuur->isEnabled());

    form.Werkbon();
    EXPECT_TRUE(printed.contains("WERKBON: ZO-"));
    EXPECT_TRUE(printed.contains(QString::number(kind)));
    EXPECT_TRUE(printed.contains("Olie verversen"));
    EXPECT_FALSE(printed.contains("Wassen"));   // inactive tasks are not printed
    form.Onderdelen();
    EXPECT_TRUE(printed.contains("Oliefilter"));

    program.prompts.answers = {platform::Button::No};
    EXPECT_FALSE(form.Afmelden());
    program.prompts.answers = {platform::Button::Yes};
    ASSERT_TRUE(form.Afmelden());
    program.prompts.answers = {platform::Button::Yes};   // plan the next service
    ASSERT_TRUE(form.Opslaan());
    EXPECT_EQ(program.prompts.lastText(), kNextServiceQuestion);
    form.tabs->choose(0, 0);
    emit form.tabs->changed();
    ASSERT_EQ(form.rowCount(), 2);
    const int next = scalar("select opw_id from onderhoudplanning where opw_afgemeld = 0").toInt();
    EXPECT_EQ(scalar("select opw_ond_id from onderhoudplanning where opw_id = :i", {{":i", next}}).toInt(), nextKind);
    EXPECT_EQ(Decimal::fromVariant(scalar("select opw_kilometers from onderhoudplanning where opw_id = :i", {{":i", next}})),
              money("45000"));
    // Saving the signed-off job again plans nothing twice.
    const int done = scalar("select opw_id from onderhoudplanning where opw_afgemeld = 1").toInt();
    form.locate(done);
    form.fields()->setValue("opw_toelichting", "nagekeken");
    const size_t asked = program.prompts.messages.size();
    ASSERT_TRUE(form.Opslaan());
    EXPECT_EQ(program.prompts.messages.size(), asked);
    EXPECT_EQ(scalar("select count(*) from onderhoudplanning").toInt(), 2);
}

// "Details" shows the tasks of the job's kind of maintenance in their order, the inactive ones
// marked as such.
TEST_P(WorkshopTest, TheDetailsOfAJobAreTheTasksOfItsKind)
{
    const int job = insert("onderhoudplanning", "opw_id",
                           {{"opw_bdr_id", company()}, {"opw_wag_id", bus}, {"opw_uitvoerder", mechanic}, {"opw_ond_id", kind},
                            {"opw_datum_taak", QDateTime(QDate(2026, 3, 10), QTime(8, 0))}});
    TFOnderhoudPlanning form(db(), context());
    form.tabs->choose(2026, 3);
    emit form.tabs->changed();
    ASSERT_TRUE(form.locate(job));
    QStringList rows;
    QString caption;
    whenModal([&](QWidget *dialog) {
        auto *details = qobject_cast<TFDetailsOnderhoud *>(dialog);
        ASSERT_NE(details, nullptr);
        caption = details->windowTitle();
        for (int r = 0; r < details->grid->rowCount(); ++r)
            rows << details->grid->item(r, 0)->text() + " " + details->grid->item(r, 1)->text() + " "
                        + details->grid->item(r, 2)->text();
        details->accept();
    });
    form.Details();
    EXPECT_EQ(caption, "Details onderhoud");
    EXPECT_EQ(rows, QStringList({"1 Olie verversen Ja", "2 Filters controleren Ja", "3 Wassen Nee"}));
}

TEST_P(WorkshopTest, TheProformaInvoiceBillsTheTasksMarkedForIt)
{
    const int job = insert("onderhoudplanning", "opw_id",
                           {{"opw_bdr_id", company()}, {"opw_wag_id", bus}, {"opw_uitvoerder", mechanic}, {"opw_ond_id", kind},
                            {"opw_afgemeld", 1}, {"opw_datum_afgemeld", QDateTime(QDate(2026, 3, 10), QTime(15, 0))},
                            {"opw_datum_taak", QDateTime(QDate(2026, 3, 10), QTime(8, 0))}});
    TFOnderhoudPlanning form(db(), context());
    form.tabs->choose(2026, 3);
    emit form.tabs->changed();
    ASSERT_TRUE(form.locate(job));
    EXPECT_FALSE(form.BtnFactuur->isEnabled());
    // The search name first, then the name and the address line of the main address.
    QSqlQuery d = db().exec("select rei_zoeknaam, rei_naam, adr_zoeker from reizigers inner join adressen on adr_id = rei_primair"
                            " where rei_id = :r",
                            {{":r", customer}});
    ASSERT_TRUE(d.next());
    program.prompts.itemAnswers = {fleet::choiceText({d.value(0).toString(), d.value(1).toString(), d.value(2).toString()})};
    form.BetalendeInstantie();
    EXPECT_EQ(program.prompts.items.back().caption, "Zoeken debiteur");
    EXPECT_EQ(program.prompts.items.back().prompt, "Voer de naam in");
    EXPECT_TRUE(form.Debiteur->text().contains("Factuurweg"));
    ASSERT_TRUE(form.BtnFactuur->isEnabled());
    program.prompts.answers = {platform::Button::Yes};
    ASSERT_TRUE(form.Factuur());
    const int order = scalar("select opw_ordernummer from onderhoudplanning where opw_id = :j", {{":j", job}}).toInt();
    ASSERT_GT(order, 0);
    EXPECT_EQ(scalar("select opd_ref_klant from opdrachten where opd_id = :o", {{":o", order}}).toString(),
              QString("GAR-%1").arg(job));
    EXPECT_EQ(scalar("select opd_straat from opdrachten where opd_id = :o", {{":o", order}}).toString(), "Factuurweg");
    EXPECT_EQ(scalar("select opd_reiziger from opdrachten where opd_id = :o", {{":o", order}}).toInt(), customer);
    QSqlQuery lines = db().exec("select reg_code, reg_aantal, reg_eenheidsprijs, reg_tekst from opdrachtregels where reg_opd_id = :o",
                                {{":o", order}});
    ASSERT_TRUE(lines.next());
    EXPECT_EQ(lines.value(0).toInt(), oilArticle);
    EXPECT_EQ(Decimal::fromVariant(lines.value(1)), money("5"));
    EXPECT_EQ(lines.value(3).toString(), "Motorolie");
    EXPECT_FALSE(lines.next());
    EXPECT_EQ(form.grid->item(0, 0)->text(), "Factuur");
    EXPECT_FALSE(form.BtnFactuur->isEnabled());
    EXPECT_FALSE(form.PageOnderhoud->isEnabled());
}

TEST_P(WorkshopTest, DeletingAJobAsksFirstAndYearTabsFilter)
{
    for (int year : {2015, 2016})
        insert("onderhoudplanning", "opw_id", {{"opw_bdr_id", company()}, {"opw_wag_id", bus}, {"opw_uitvoerder", mechanic},
                                               {"opw_ond_id", kind}, {"opw_datum_taak", QDateTime(QDate(year, 6, 1), QTime(8, 0))}});
    insert("onderhoudplanning", "opw_id", {{"opw_bdr_id", company()}, {"opw_wag_id", 999}, {"opw_uitvoerder", mechanic},
                                           {"opw_ond_id", kind}, {"opw_datum_taak", QDateTime(QDate(2015, 6, 1), QTime(8, 0))}});
    TFOnderhoudPlanning form(db(), context());
    form.tabs->choose(2015, 0);
    emit form.tabs->changed();
    ASSERT_EQ(form.rowCount(), 1);   // the job of a vehicle that is gone is not listed
    program.prompts.answers = {platform::Button::No};
    EXPECT_FALSE(form.Verwijderen());
    EXPECT_EQ(scalar("select count(*) from onderhoudplanning").toInt(), 3);
    program.prompts.answers = {platform::Button::Yes};
    EXPECT_TRUE(form.Verwijderen());
    EXPECT_EQ(program.prompts.lastText(), "Wenst u deze onderhoudsbeurt te verwijderen?");
    form.tabs->choose(2016, 0);
    emit form.tabs->changed();
    EXPECT_EQ(form.rowCount(), 1);
}

TEST_P(WorkshopTest, KindsKeepTheirTasksWhenDeletedAndRefuseALinkWithoutTask)
{
    TFOnderhoudSoorten kinds(db(), company());
    ASSERT_TRUE(kinds.locateKey(kind));
    EXPECT_EQ(kinds.Taken->rowCount(), 3);
    kinds.NieuweTaak();
    EXPECT_FALSE(kinds.OpslaanTaak());
    EXPECT_EQ(program.prompts.lastText(), "Voer een geldige werkzaamheid in en probeer opnieuw");
    ASSERT_TRUE(kinds.insertRow());
    EXPECT_EQ(Decimal::fromVariant(platform::editorValue(kinds.editor("ond_kilometers"))), money("15000"));
    kinds.cancel();
    ASSERT_TRUE(kinds.locateKey(kind));
    program.prompts.answers = {platform::Button::No};
    kinds.deleteRow();
    EXPECT_EQ(scalar("select count(*) from onderhoudwerkzaamheden").toInt(), 3);
    ASSERT_TRUE(kinds.locateKey(kind));
    program.prompts.answers = {platform::Button::Yes};
    kinds.deleteRow();
    EXPECT_EQ(scalar("select count(*) from onderhoudsoorten where ond_id = :k", {{":k", kind}}).toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from onderhoudwerkzaamheden").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from onderhoudelementen").toInt(), 3);
}

TEST_P(WorkshopTest, ATasksPartStartsWithCountOneAndTheArticleGivesThePrice)
{
    TFOWerkzaamheden tasks(db(), company());
    ASSERT_TRUE(tasks.locateKey(filters));
    whenModal([](QWidget *dialog) {
        auto *part = static_cast<TFOnderdeelWijzigen *>(dialog);
        EXPECT_EQ(Decimal::fromVariant(part->Aantal->fieldValue()), money("1"));
        part->Onderdeel->setCurrentIndex(1);
        part->Opslaan();
    });
    tasks.NieuwOnderdeel();
    EXPECT_EQ(tasks.Onderdelen->rowCount(), 1);
    ASSERT_TRUE(tasks.insertRow());
    platform::setEditorValue(tasks.editor("oel_omschrijving"), "Banden wisselen");
    platform::setEditorValue(tasks.editor("oel_reg_code"), oilArticle);
    EXPECT_EQ(Decimal::fromVariant(platform::editorValue(tasks.editor("oel_bedrag"))), money("9.50"));
    platform::setEditorValue(tasks.editor("oel_btw_code"), "H");
    EXPECT_EQ(Decimal::fromVariant(platform::editorValue(tasks.editor("oel_btw_perc"))), money("21"));
    EXPECT_TRUE(tasks.post());
}

TEST_P(WorkshopTest, AWorkshopNeedsItsCityAlsoForTheStreetSearch)
{
    TFWerkplaatsen shops(db(), company());
    ASSERT_TRUE(shops.insertRow());
    platform::setEditorValue(shops.editor("wer_omschrijving"), "Garage Oost");
    EXPECT_FALSE(shops.post());
    EXPECT_EQ(program.prompts.lastText(), "Voer een geldige stad in en probeer opnieuw");
    shops.StraatZoeken();
    EXPECT_EQ(program.prompts.lastText(), "Voer eerst een geldige stad in en probeer opnieuw");
    platform::setEditorValue(shops.editor("wer_stad"), "Zwolle");
    EXPECT_TRUE(shops.post());
    TFOnderdelen parts(db(), company());
    ASSERT_TRUE(parts.insertRow());
    EXPECT_FALSE(parts.post());
    EXPECT_EQ(program.prompts.lastText(), "Controleer het codenummer en probeer opnieuw");
}

TEST_P(WorkshopTest, DamageAndFaultReportsAreTwinsUnderTheirOwnTexts)
{
    TFSchadeMeldingen damage(db(), company(), program.folder());
    // The report is edited on its page "Registratieformulier".
    auto *page = damage.findChild<QTabWidget *>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->tabText(0), "Registratieformulier");
    EXPECT_TRUE(page->widget(0)->isAncestorOf(damage.editor("och_toelichting")));
    program.prompts.answers = {platform::Button::Yes};
    ASSERT_TRUE(damage.insertRow());
    EXPECT_EQ(program.prompts.lastText(), "Wenst u een nieuwe schade in te voeren?");
    EXPECT_EQ(platform::editorValue(damage.editor("och_datum_afmelding")).toDate(), QDate::currentDate().addDays(28));
    platform::setEditorValue(damage.editor("och_garantie"), 1);
    platform::setEditorValue(damage.editor("och_toelichting"), "Deuk in portier");
    ASSERT_TRUE(damage.post());
    damage.Afdrukken();
    EXPECT_TRUE(printed.contains("SCHADEFORMULIER: ZO-"));
    EXPECT_TRUE(printed.contains("JA"));
    EXPECT_TRUE(printed.contains("NEE"));
    EXPECT_TRUE(printed.contains("Deuk in portier"));

    TFStoring fault(db(), company(), program.folder());
    program.prompts.answers = {platform::Button::Yes};
    ASSERT_TRUE(fault.insertRow());
    platform::setEditorValue(fault.editor("sto_wag_id"), bus);
    ASSERT_TRUE(fault.post());
    ASSERT_TRUE(fault.locateKey(scalar("select max(sto_id) from storingen")));
    platform::setEditorValue(fault.editor("sto_toelichting"), "Lamp");
    EXPECT_FALSE(fault.insertRow());
    EXPECT_EQ(program.prompts.lastText(), "Uw bewerkte gegevens werden nog niet opgeslagen, probeer opnieuw");
    fault.cancel();
    program.prompts.answers = {platform::Button::No};
    fault.deleteRow();
    EXPECT_EQ(scalar("select count(*) from storingen").toInt(), 1);
    fault.Afdrukken();
    EXPECT_TRUE(printed.contains("STORINGFORMULIER: ZO-"));
    EXPECT_TRUE(printed.contains("AB-12-CD"));
}

INSTANTIATE_TEST_SUITE_P(Engines, WorkshopTest, testsupport::engines(), testsupport::engineName);

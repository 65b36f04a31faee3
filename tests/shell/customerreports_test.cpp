// The customer and staff lists, the address labels, the transport budgets and the ride
// history print: what each lists or changes, for which company, and what it asks.
#include <report/reporttest.h>
#include <shell/reports/budgetreports.h>
#include <shell/reports/customerreports.h>
#include <shell/host/commands.h>
#include <shell/host/session.h>

#include <platform/prompts.h>
#include <platform/report/frmPreview.h>
#include <platform/report/render.h>
#include <programfixture.h>

#include <QDir>
#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// ---- the label lines ----------------------------------------------------------------------

TEST(AddressLabels, CustomerLinesJoinTrimmedPartsAndKeepTheNameLinesAsStored)
{
    const QStringList lines = shell::customerLabelLines(
        {" Taxi BV ", "Dhr. Jansen", " Markt ", "12 ", "", "8011 AB", " Zwolle"});
    EXPECT_EQ(lines, (QStringList{" Taxi BV ", "Dhr. Jansen", "Markt 12 ", "8011 AB Zwolle"}));
    EXPECT_EQ(shell::customerLabelLines({"", "", "Markt", "12", "a", "", ""}).at(2), QStringLiteral("Markt 12 a"));
}

struct StaffCase {
    const char *name;
    shell::StaffLabelData data;
    const char *firstLine;
};
const StaffCase kStaffCases[] = {
    {"initials_win", {"J.P.", "Jan", "van", "Dijk", "", "", "", ""}, "J.P. van Dijk"},
    {"first_name_without_initials", {"  ", "Jan", "van", "Dijk", "", "", "", ""}, "Jan van Dijk"},
    {"no_infix", {"", "Piet", "", " Bakker ", "", "", "", ""}, "Piet Bakker"},
};
class StaffLabel : public testing::TestWithParam<StaffCase> {};
TEST_P(StaffLabel, AddressesByInitialsElseByFirstName)
{
    EXPECT_EQ(shell::staffLabelLines(GetParam().data).at(0), QString::fromUtf8(GetParam().firstLine));
}
INSTANTIATE_TEST_SUITE_P(Labels, StaffLabel, testing::ValuesIn(kStaffCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AddressLabels, StaffLinesHoldStreetAndCity)
{
    EXPECT_EQ(shell::staffLabelLines({"A.", "", "", "Smit", "Kerkstraat", "3", "1234 AB", "Ede"}),
              (QStringList{"A. Smit", "Kerkstraat 3", "1234 AB Ede"}));
}

// ---- the ride number -----------------------------------------------------------------------

struct NumberCase {
    const char *text;
    int expected;
};
class RideNumberText : public testing::TestWithParam<NumberCase> {};
TEST_P(RideNumberText, ReadsAsFarAsItIsANumber)
{
    EXPECT_EQ(shell::leadingNumber(QString::fromUtf8(GetParam().text)), GetParam().expected) << GetParam().text;
}
INSTANTIATE_TEST_SUITE_P(Rides, RideNumberText,
                         testing::Values(NumberCase{"12a", 12}, NumberCase{"", 0}, NumberCase{"abc", 0},
                                         NumberCase{"  42", 42}, NumberCase{"-7", -7}, NumberCase{"$1F", 31},
                                         NumberCase{"0x10", 16}, NumberCase{"99999999999", 0}));

// ---- on the program's database --------------------------------------------------------------

class CustomerReportsTest : public testsupport::ProgramTest {
protected:
    shell::ReportContext context;
    QString text;   // the last report as pdftotext reads it
    int previews = 0;
    QList<QStringList> printed;   // the labels printed, one per print job
    bool printerWorks = true;
    platform::report::PreviewHandler previousPreview;
    platform::report::PrintHandler previousPrint;

    void SetUp() override
    {
        context.db = &db();
        context.programFolder = program.folder();
        context.StandaardBedrijf = program.company();
        previousPreview = platform::report::setPreviewHandler([this](platform::report::ReportRun &run, QWidget *) {
            ++previews;
            text = pdfText(run);
        });
        previousPrint = platform::report::setPrintHandler([this](platform::report::ReportRun &run) {
            if (!printerWorks)
                return false;
            printed << pdfText(run).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            return true;
        });
    }
    void TearDown() override
    {
        platform::report::setPreviewHandler(previousPreview);
        platform::report::setPrintHandler(previousPrint);
    }
    QString pdfText(platform::report::ReportRun &run)
    {
        const QString pdf = QDir(program.folder()).filePath(QStringLiteral("rapport.pdf"));
        platform::report::writePdf(run, pdf);
        return reporttest::pdfPages(pdf).join(QLatin1Char('\n'));
    }

    int customer(int company, int number, const QString &name, int payer = 0, int active = 1)
    {
        const int id = int(db().insert(
            QStringLiteral("insert into reizigers (rei_bdr_id, rei_kavri, rei_naam, rei_bedrijfsnaam,"
                           " rei_aanhefnaam, rei_actief, rei_betalende) values (:c, :k, :n, :b, :a, :act, :p)"
                           " returning rei_id"),
            {{":c", company}, {":k", number}, {":n", name}, {":b", name + " BV"}, {":a", "T.a.v. " + name},
             {":act", active}, {":p", payer}}));
        const int address = int(db().insert(
            QStringLiteral("insert into adressen (adr_rei_id, adr_straat, adr_huisnummer, adr_postcode, adr_stad,"
                           " adr_telefoon) values (:r, 'Markt', :h, '8011 AB', 'Zwolle', :t) returning adr_id"),
            {{":r", id}, {":h", QString::number(number)}, {":t", "038-" + QString::number(number)}}));
        db().exec(QStringLiteral("update reizigers set rei_primair = :a, rei_secundair = :a where rei_id = :r"),
                  {{":a", address}, {":r", id}});
        return id;
    }
    void driver(int company, int number, const QString &name, int active = 1)
    {
        db().exec(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam, chf_voornaam,"
                                 " chf_straat, chf_huisnummer, chf_postcode, chf_stad, chf_actief)"
                                 " values (:c, :k, :n, :n, 'Kees', 'Dorp', '1', '1000 AA', 'Ede', :a)"),
                  {{":c", company}, {":k", number}, {":n", name}, {":a", active}});
    }
};

TEST_P(CustomerReportsTest, ListsHoldTheCompanysCustomersOnly)
{
    customer(program.company(), 101, QStringLiteral("Aalbers"));
    customer(program.company(), 102, QStringLiteral("Bosman"), 0, 0);
    customer(program.addCompany(QStringLiteral("Ander")), 103, QStringLiteral("Vreemde"));

    ASSERT_TRUE(shell::showCustomerAddressList(context));
    EXPECT_TRUE(text.contains(QStringLiteral("Adressenlijst klanten"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Aalbers")));
    EXPECT_TRUE(text.contains(QStringLiteral("Markt 101")));
    EXPECT_TRUE(text.contains(QStringLiteral("Geblokkeerd")));
    EXPECT_TRUE(text.contains(QStringLiteral("Aantal klanten: 2")));
    EXPECT_FALSE(text.contains(QStringLiteral("Vreemde")));

    ASSERT_TRUE(shell::showCustomerPhoneList(context));
    EXPECT_TRUE(text.contains(QStringLiteral("Telefoonnummers klanten")));
    EXPECT_TRUE(text.contains(QStringLiteral("038-102")));
    EXPECT_FALSE(text.contains(QStringLiteral("038-103")));
    EXPECT_EQ(previews, 2);
}

TEST_P(CustomerReportsTest, LabelsAreOnePrintJobEachAfterAskingForActiveOnesInTheRange)
{
    customer(program.company(), 10, QStringLiteral("Bakker"));
    customer(program.company(), 11, QStringLiteral("Aarts"));
    customer(program.company(), 12, QStringLiteral("Geblokt"), 0, 0);
    customer(program.company(), 30, QStringLiteral("Buiten"));
    customer(program.addCompany(QStringLiteral("Ander")), 11, QStringLiteral("Vreemde"));

    program.prompts.answers = {platform::Button::No};
    EXPECT_EQ(shell::printAddressLabels(context, shell::LabelKind::Customers, 1, 20), 0);
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("U staat op punt 2 etiketten af te drukken, doorgaan?"));
    EXPECT_EQ(program.prompts.messages.back().defaultButton, platform::Button::No);
    EXPECT_TRUE(printed.isEmpty());

    program.prompts.answers = {platform::Button::Yes};
    EXPECT_EQ(shell::printAddressLabels(context, shell::LabelKind::Customers, 1, 20), 2);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed.at(0), (QStringList{"Aarts BV", "T.a.v. Aarts", "Markt 11", "8011 AB Zwolle"})) << "by name";
    EXPECT_EQ(printed.at(1).at(0), QStringLiteral("Bakker BV"));

    // A range of 1 to 0 selects nothing: no question, no label.
    const size_t asked = program.prompts.messages.size();
    EXPECT_EQ(shell::printAddressLabels(context, shell::LabelKind::Customers, 1, 0), 0);
    EXPECT_EQ(program.prompts.messages.size(), asked);
}

TEST_P(CustomerReportsTest, StaffLabelsStopAtAPrinterThatFailsAndSayWhy)
{
    driver(program.company(), 5, QStringLiteral("Smit"));
    driver(program.company(), 6, QStringLiteral("Jong"));
    driver(program.company(), 7, QStringLiteral("Oud"), 0);

    program.prompts.answers = {platform::Button::Yes};
    EXPECT_EQ(shell::printAddressLabels(context, shell::LabelKind::Staff, 5, 7), 2);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed.at(0), (QStringList{"Kees Jong", "Dorp 1", "1000 AA Ede"}));

    printerWorks = false;
    printed.clear();
    program.prompts.answers = {platform::Button::Yes};
    EXPECT_EQ(shell::printAddressLabels(context, shell::LabelKind::Staff, 5, 7), 0);
    EXPECT_TRUE(program.prompts.lastText().startsWith(QStringLiteral("Het etiket kon niet worden afgedrukt")));
}

class BudgetsTest : public CustomerReportsTest {
protected:
    void SetUp() override
    {
        CustomerReportsTest::SetUp();
        db().exec(QStringLiteral("insert into vervoersvormen (vor_id, vor_omschrijving) values ('R', 'Regiotaxi'),"
                                 " ('W', 'Wmo vervoer')"));
    }
    void budget(int customerId, const QString &form, double previous, double current, double next)
    {
        db().exec(QStringLiteral("insert into vervoersvormenperdebiteur (vpd_rei_id, vpd_vor_id, vpd_budget_vorig,"
                                 " vpd_budget_huidig, vpd_budget_volgend) values (:r, :f, :v, :h, :n)"),
                  {{":r", customerId}, {":f", form}, {":v", previous}, {":h", current}, {":n", next}});
    }
    void ride(int company, int customerId, const QString &form, const QString &status, int mut, double gross,
              const QDate &day)
    {
        db().exec(QStringLiteral("insert into planning (pla_bdr_id, pla_reiziger, pla_soortvervoer, pla_status,"
                                 " pla_soortrit, pla_mut, pla_bedrag, pla_btw_perc, pla_datum, pla_tijdstip)"
                                 " values (:c, :r, :f, :s, 'S', :m, :b, 0, :d, :t)"),
                  {{":c", company}, {":r", customerId}, {":f", form}, {":s", status}, {":m", mut}, {":b", gross},
                   {":d", QDateTime(day, QTime(0, 0))}, {":t", QDateTime(QDate(1899, 12, 30), QTime(10, 0))}});
    }
    QList<double> figures(int customerId, const QString &form)
    {
        QSqlQuery q = db().exec(QStringLiteral("select vpd_budget_vorig, vpd_budget_huidig, vpd_budget_volgend,"
                                               " vpd_budget_realisatie from vervoersvormenperdebiteur"
                                               " where vpd_rei_id = :r and vpd_vor_id = :f"),
                                {{":r", customerId}, {":f", form}});
        if (!q.next())
            return {};
        return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
    }
};

TEST_P(BudgetsTest, MovesChangeTheCompanysRowsOnlyAndShiftingTwiceEmptiesCurrentAndNext)
{
    const int mine = customer(program.company(), 1, QStringLiteral("Mijn"));
    const int theirs = customer(program.addCompany(QStringLiteral("Ander")), 1, QStringLiteral("Hun"));
    budget(mine, "R", 100, 200, 300);
    budget(theirs, "R", 100, 200, 300);

    shell::moveBudgets(db(), program.company(), shell::BudgetMove::ShiftPeriods);
    EXPECT_EQ(figures(mine, "R"), (QList<double>{200, 300, 0, 0}));
    shell::moveBudgets(db(), program.company(), shell::BudgetMove::ShiftPeriods);
    EXPECT_EQ(figures(mine, "R"), (QList<double>{300, 0, 0, 0}));
    EXPECT_EQ(figures(theirs, "R"), (QList<double>{100, 200, 300, 0}));

    db().exec(QStringLiteral("update vervoersvormenperdebiteur set vpd_budget_realisatie = 55, vpd_budget_volgend = 9"));
    const struct {
        shell::BudgetMove move;
        QList<double> after;
    } steps[] = {
        {shell::BudgetMove::NextToCurrent, {300, 9, 9, 55}},
        {shell::BudgetMove::ClearNext, {300, 9, 0, 55}},
        {shell::BudgetMove::RealisationToPrevious, {55, 9, 0, 55}},
        {shell::BudgetMove::RealisationToNext, {55, 9, 55, 55}},
    };
    for (const auto &step : steps) {
        shell::moveBudgets(db(), program.company(), step.move);
        EXPECT_EQ(figures(mine, "R"), step.after) << qPrintable(shell::budgetMoveQuestion(step.move));
    }
    EXPECT_EQ(figures(theirs, "R"), (QList<double>{100, 200, 9, 55}));
}

TEST_P(BudgetsTest, RealisationCountsCompletedUnchangedRidesOfThisYearPerForm)
{
    const int year = QDate::currentDate().year();
    const int payer = customer(program.company(), 1, QStringLiteral("Gemeente Zwolle"));
    const int paid = customer(program.company(), 2, QStringLiteral("Reiziger Betaald"), payer);
    const int alone = customer(program.company(), 3, QStringLiteral("Reiziger Zelf"));
    const int idle = customer(program.company(), 4, QStringLiteral("Reiziger Stil"));
    budget(paid, "R", 0, 200, 0);
    budget(paid, "W", 0, 0, 0);
    budget(alone, "R", 10, 100, 20);
    budget(idle, "R", 0, 50, 0);
    db().exec(QStringLiteral("update vervoersvormenperdebiteur set vpd_budget_realisatie = 999 where vpd_rei_id = :r"),
              {{":r", idle}});
    const QDate day(year, 3, 1);
    ride(program.company(), paid, "R", "V", 0, 40, day);
    ride(program.company(), paid, "R", "V", 0, 10, QDate(year, 12, 31));
    ride(program.company(), paid, "R", "V", 1, 1000, day);                     // changed
    ride(program.company(), paid, "R", "W", 0, 1000, day);                     // not completed
    ride(program.company(), paid, "R", "V", 0, 1000, QDate(year - 1, 12, 31)); // last year
    ride(program.company(), paid, "W", "V", 0, 7.5, day);
    ride(program.company(), alone, "R", "V", 0, 25, day);

    ASSERT_TRUE(shell::showBudgetReport(context, shell::BudgetReport::Overview));
    EXPECT_EQ(figures(paid, "R").at(3), 50);
    EXPECT_EQ(figures(paid, "W").at(3), 7.5);
    EXPECT_EQ(figures(idle, "R").at(3), 0) << "no rides: 0, not empty";
    EXPECT_TRUE(text.contains(QStringLiteral("Overzicht budget / realisatie huidig boekjaar"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Gemeente Zwolle")));
    EXPECT_TRUE(text.contains(QStringLiteral("Geen betalende instantie")));
    EXPECT_TRUE(text.contains(QStringLiteral("Geen budget"))) << "Wmo has a realisation without a budget";
    EXPECT_TRUE(text.contains(QStringLiteral("25,00"))) << "50 of 200";
    EXPECT_FALSE(text.contains(QStringLiteral("Reiziger Stil"))) << "no realisation: left out";
    EXPECT_TRUE(text.contains(QStringLiteral("Samenvatting:")));
    EXPECT_TRUE(text.contains(QStringLiteral("82,50"))) << "the total realisation";
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\(bedragen zijn +exclusief BTW\\)"))));

    ASSERT_TRUE(shell::showBudgetReport(context, shell::BudgetReport::Realisation));
    EXPECT_TRUE(text.contains(QStringLiteral("Overzicht realisatie huidig boekjaar")));
    EXPECT_TRUE(text.contains(QStringLiteral("Reiziger Stil"))) << "every budget";
    EXPECT_TRUE(text.contains(QStringLiteral("82,50")));
}

TEST_P(BudgetsTest, RideHistoryListsTheLogOfTheCompanysRide)
{
    const int who = customer(program.company(), 1, QStringLiteral("Reiziger Historie"));
    ride(program.company(), who, "R", "V", 0, 12.5, QDate(2026, 5, 4));
    const int rideId = db().scalar(QStringLiteral("select max(pla_id) from planning")).toInt();
    db().exec(QStringLiteral("update planning set pla_naam_reiziger = 'Mevr. Historie', pla_ophstraat = 'Markt'"
                             " where pla_id = :r"), {{":r", rideId}});
    const auto log = [&](int code) {
        db().exec(QStringLiteral("insert into transacties (tra_gebruiker, tra_rit, tra_code, tra_opmerking)"
                                 " values (:u, :r, :c, '')"), {{":u", program.user()}, {":r", rideId}, {":c", code}});
    };
    log(1);
    log(3);
    const QString first = db().scalar(QStringLiteral("select tro_omschrijving from transactieomschrijvingen"
                                                     " where tro_id = 1")).toString();

    ASSERT_TRUE(shell::showRideHistory(context, rideId));
    EXPECT_TRUE(text.contains(QStringLiteral("Historie van de transacties voor ritnummer %1").arg(rideId)))
       
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Mevr. Historie")));
    EXPECT_TRUE(text.contains(first));
    EXPECT_TRUE(text.contains(QStringLiteral("12,50"))) << qPrintable(text);
    const QString company = db().scalar(QStringLiteral("select bdr_bedrijfsnaam from bedrijven where bdr_id = :b"),
                                         {{":b", program.company()}}).toString();
    EXPECT_TRUE(text.contains(company)) << "the company header";

    // Another company's ride, a ride without log rows and ride 0 are not found.
    const int other = program.addCompany(QStringLiteral("Ander"));
    context.StandaardBedrijf = other;
    EXPECT_FALSE(shell::showRideHistory(context, rideId));
    context.StandaardBedrijf = program.company();
    EXPECT_FALSE(shell::showRideHistory(context, 0));
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Ritnummer werd niet gevonden in de administratie"));
    EXPECT_EQ(previews, 1);
}

TEST_P(BudgetsTest, CommandsAskFirstAndChangeNothingOnNo)
{
    const int mine = customer(program.company(), 1, QStringLiteral("Mijn"));
    budget(mine, "R", 1, 2, 3);
    ride(program.company(), mine, "R", "V", 0, 30, QDate::currentDate());
    shell::ModuleContext context{nullptr, program.host, shell::session()};
    const auto run = [&](const char *name) {
        const shell::Command *command = shell::commandRegistry().find(QString::fromLatin1(name));
        ASSERT_NE(command, nullptr) << name;
        command->open(context);
    };

    program.prompts.answers = {platform::Button::No, platform::Button::No};
    run("actBudgetten");
    run("Budgettenvanperiodeverplaatsen1");
    EXPECT_EQ(figures(mine, "R"), (QList<double>{1, 2, 3, 0}));
    EXPECT_EQ(program.prompts.messages.size(), 2u);
    EXPECT_EQ(program.prompts.messages.front().text,
              QStringLiteral("Wenst u alle budgetten bij te werken per vervoersvorm?"));
    EXPECT_EQ(program.prompts.messages.front().caption, QStringLiteral("Budgetbeheer"));

    program.prompts.answers = {platform::Button::Yes, platform::Button::Ok, platform::Button::Yes};
    run("actBudgetten");
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Budgetten werden bijgewerkt voor actieve periode"));
    run("Budgettenvanperiodeverplaatsen1");
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Budgetten werden van periode verplaatst"));
    EXPECT_EQ(figures(mine, "R"), (QList<double>{2, 3, 0, 30}));

    // The ride history asks for the number; cancelled, nothing is looked up.
    program.prompts.textAnswers = {std::nullopt};
    const size_t before = program.prompts.messages.size();
    run("actRithistorie");
    EXPECT_EQ(program.prompts.texts.back().prompt, QStringLiteral("Ritnummer"));
    EXPECT_EQ(program.prompts.messages.size(), before);
}

INSTANTIATE_TEST_SUITE_P(Engines, CustomerReportsTest, testsupport::engines(), testsupport::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, BudgetsTest, testsupport::engines(), testsupport::engineName);

} // namespace

// Funeral transport: the rules, the first save of an order, its changes, the tasks with their
// follow-ups, lines and rides, the overview, the planning board's rows and warnings, and the
// dashboards.
#include "funeral_support.h"

#include <orders/funeral/frmDashboardRouw.h>
#include <orders/funeral/planningboard.h>
#include <orders/services.h>

#include <app/programschema.h>

#include <platform/schema.h>

#include <QComboBox>
#include <QLabel>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orderstest;
namespace fun = orders::funeral;

namespace {

// ---- names, labels and texts -----------------------------------------------------------------

struct NameCase {
    const char *name;
    int geslacht;
    const char *voorvoegsel, *naam, *meisjesnaam, *subject;
};
const NameCase kNameCases[] = {
    {"woman_with_prefix_and_maiden_name", 1, "van", "Jansen", "de Vries", "Mevr. van Jansen - de Vries"},
    {"unknown_sex_starts_with_a_blank", 2, "van", "Jansen", "de Vries", " van Jansen - de Vries"},
    {"missing_parts_keep_their_blanks", 0, "", "Jansen", "", "Dhr.  Jansen - "},
    {"never_longer_than_fifty", 0, "", "Abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", "",
     "Dhr.  Abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqr"},
};

class HeaderSubject : public testing::TestWithParam<NameCase> {};

TEST_P(HeaderSubject, ComposesTheNameOfTheDeceased)
{
    const NameCase &c = GetParam();
    fun::Deceased d;
    d.geslacht = c.geslacht;
    d.voorvoegsel = QString::fromUtf8(c.voorvoegsel);
    d.naam = QString::fromUtf8(c.naam);
    d.meisjesnaam = QString::fromUtf8(c.meisjesnaam);
    EXPECT_EQ(fun::headerSubject(d), QString::fromUtf8(c.subject));
}

INSTANTIATE_TEST_SUITE_P(Cases, HeaderSubject, testing::ValuesIn(kNameCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FuneralTexts, LabelsAndBoardNames)
{
    fun::Deceased d;
    d.geslacht = 1;
    d.aanhef = 1;
    d.voorletters = QStringLiteral("A.");
    d.voorvoegsel = QStringLiteral("van");
    d.naam = QStringLiteral("Jansen");
    d.meisjesnaam = QStringLiteral("de Vries");
    EXPECT_EQ(fun::tapeLabel(d), QStringLiteral("Mevr. van Jansen - de Vries "));
    d.geboortedatum = QDate(1940, 2, 3);
    EXPECT_EQ(fun::tapeLabel(d), QStringLiteral("Mevr. van Jansen - de Vries 03021940"));
    EXPECT_EQ(fun::dymoLabel(d), QStringLiteral("Mevr. Jansen van A. - de Vries 03-02-1940"));
    EXPECT_EQ(fun::boardName(d), QStringLiteral("Mevr. Jansen van A."));
    EXPECT_EQ(fun::workOrderName(d), QStringLiteral("Mevr. A.  van Jansen  - de Vries"));
    EXPECT_EQ(fun::overviewName(d), QStringLiteral("mevrouw  Jansen de Vries"));
    // Without a salutation on labels the tape and the board print none.
    d.aanhef = 0;
    d.geboortedatum = QDate(1899, 12, 30);
    EXPECT_EQ(fun::tapeLabel(d), QStringLiteral(" van Jansen - de Vries "));
    EXPECT_EQ(fun::boardName(d), QStringLiteral(" Jansen van A."));
}

TEST(FuneralTexts, SmsPlaceholdersAndLineEnds)
{
    EXPECT_EQ(fun::orderSmsText(QStringLiteral("Dossier [3] van [2]"), 7, QStringLiteral("Jansen"), QStringLiteral("AB12")),
              QStringLiteral("dossier ab12 van jansen"));
    EXPECT_EQ(fun::orderSmsText(QStringLiteral("Order [1]\r\nklaar [1]"), 7, {}, {}), QStringLiteral("order 7klaar 7"));
    EXPECT_EQ(fun::headerNameOf({{"rei_voorletters", "J."}, {"rei_tussenvoegsel", "de"}, {"rei_naam", "Boer"}}),
              QStringLiteral("J. de Boer"));
    EXPECT_EQ(fun::headerNameOf({{"rei_aanhefnaam", "Fam. Boer"}, {"rei_naam", "Boer"}}), QStringLiteral("Fam. Boer"));
}

// ---- checks and edits ------------------------------------------------------------------------

struct TaskCheckCase {
    const char *name;
    QVariantMap task;
    const char *refusal;   // empty: accepted
};
const TaskCheckCase kTaskChecks[] = {
    {"no_action", {{"uiw_code", 0}, {"uiw_toewijzing_sub", 3}}, "Selecteer een handeling"},
    {"no_subcentral", {{"uiw_code", 1}, {"uiw_toewijzing_sub", 0}}, "Selecteer een subcentrale voor deze handeling"},
    {"vehicle_task_without_vehicle", {{"uiw_code", 1}, {"uiw_toewijzing_sub", 3}, {"uiw_status", 1}, {"uiw_toewijzing_wagen", 0}},
     "Selecteer een wagen voor deze handeling"},
    {"staff_task_with_only_a_second_member",
     {{"uiw_code", 1}, {"uiw_toewijzing_sub", 3}, {"uiw_status", 2}, {"uiw_toewijzing_chf_2", 5}},
     "Selecteer een personeelslid voor deze handeling"},
    {"staff_task_with_first_member", {{"uiw_code", 1}, {"uiw_toewijzing_sub", 3}, {"uiw_status", 2}, {"uiw_toewijzing_chf", 5}}, ""},
};

class TaskCheck : public testing::TestWithParam<TaskCheckCase> {};

TEST_P(TaskCheck, RefusesInTheirOrder)
{
    const TaskCheckCase &c = GetParam();
    EXPECT_EQ(fun::taskRefusal(c.task).value_or(QString()), QString::fromUtf8(c.refusal));
}

INSTANTIATE_TEST_SUITE_P(Cases, TaskCheck, testing::ValuesIn(kTaskChecks),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FuneralEdits, ActionsAddressesAndPostcodes)
{
    QVariantMap task{{"uiw_begintijd_uitvoering", QDateTime(QDate(2026, 3, 15), QTime(14, 0))}};
    fun::chooseAction(task, QStringLiteral("Overbrengen"), fun::kVehicleTask);
    EXPECT_EQ(task.value("uiw_toewijzing_wagen").toInt(), 1);
    EXPECT_EQ(task.value("uiw_toewijzing_agenda").toInt(), 1);
    EXPECT_FALSE(fun::taskRefusal({{"uiw_code", 1}, {"uiw_toewijzing_sub", 2}, {"uiw_status", 1}, {"uiw_toewijzing_wagen", 1}}));
    fun::startChanged(task, 45);
    EXPECT_EQ(task.value("uiw_toewijzing_tijdstip").toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(14, 0)));
    EXPECT_EQ(task.value("uiw_eindtijd_uitvoering").toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(14, 45)));
    fun::chooseAction(task, QStringLiteral("Bloemen"), fun::kArticleTask);
    EXPECT_EQ(task.value("uiw_toewijzing_wagen").toInt(), 0);

    QVariantMap order{{"uit_overlijden_straat", "Dorpsstraat"}, {"uit_overlijden_stad", "Kampen"},
                      {"uit_overlijden_land", "BE"}, {"uit_overlijden_stad_loc", "Zwolle"}, {"uit_overlijden_land_loc", "NL"}};
    fun::fillEmptyLocation(order);
    EXPECT_EQ(order.value("uit_overlijden_straat_loc").toString(), QStringLiteral("Dorpsstraat"));
    EXPECT_EQ(order.value("uit_overlijden_stad_loc").toString(), QStringLiteral("Zwolle"));
    EXPECT_EQ(order.value("uit_overlijden_land_loc").toString(), QStringLiteral("NL"));
    fun::swapAddresses(order);
    EXPECT_EQ(order.value("uit_overlijden_stad").toString(), QStringLiteral("Zwolle"));
    EXPECT_EQ(order.value("uit_overlijden_land_loc").toString(), QStringLiteral("BE"));

    const auto even = fun::dutchPostcode(QStringLiteral("8011 ab"), QStringLiteral("12"));
    ASSERT_TRUE(even);
    EXPECT_EQ(even->digits + even->letters, QStringLiteral("8011AB"));
    EXPECT_FALSE(even->odd());
    EXPECT_TRUE(fun::dutchPostcode(QStringLiteral("8011AB"), QStringLiteral("13"))->odd());
    EXPECT_FALSE(fun::dutchPostcode(QStringLiteral("8011AB"), QStringLiteral("a")));
    EXPECT_FALSE(fun::dutchPostcode(QStringLiteral("8011"), QStringLiteral("12")));
}

TEST(FuneralBoardRules, LatenessAndDoneTasks)
{
    const QDateTime now(QDate(2026, 3, 15), QTime(14, 0));
    EXPECT_TRUE(fun::isLate(now, now));
    EXPECT_FALSE(fun::isLate(now.addSecs(60), now));
    EXPECT_TRUE(fun::isDone(now.addSecs(-3600), now.addSecs(-60), true, now));
    EXPECT_FALSE(fun::isDone(now.addSecs(-60), now.addSecs(-60), true, now));
    EXPECT_FALSE(fun::isDone(now.addSecs(-3600), now.addSecs(-60), false, now));
    fun::ShownOnce once;
    EXPECT_EQ(once.show(QStringLiteral("Jansen")), QStringLiteral("Jansen"));
    EXPECT_EQ(once.show(QStringLiteral("Jansen")), QString());
    EXPECT_EQ(once.show(QStringLiteral("Pietersen")), QStringLiteral("Pietersen"));
    EXPECT_EQ(fun::boardLocation("Kerkstraat", "1", "", "8011 AB", "Zwolle", "Kerkstraat 1"),
              QStringLiteral("Kerkstraat 1  - 8011 AB Zwolle"));
    EXPECT_EQ(fun::boardLocation("Kerkstraat", "1", "a", "8011 AB", "Zwolle", "Rouwcentrum"),
              QStringLiteral("Kerkstraat 1 a - 8011 AB Zwolle\nRouwcentrum"));
}

TEST(FuneralDashboards, EightDialsShareOfTheTotal)
{
    QList<QPair<QString, platform::Decimal>> rows;
    for (int i = 0; i < 10; ++i)
        rows.append({QStringLiteral("Sub %1").arg(i), money("10")});
    const QList<fun::Dial> dials = fun::dashboardDials(rows, money("100"));
    ASSERT_EQ(dials.size(), 8);
    EXPECT_EQ(dials.first().value, money("10"));
    EXPECT_EQ(dials.last().caption, QStringLiteral("Sub 7"));
    EXPECT_TRUE(fun::dashboardDials(rows, platform::Decimal()).isEmpty());
    EXPECT_EQ(fun::dashboardDials({{QStringLiteral("A"), money("1")}}, money("3")).first().value, money("33.3333"));
}

// ---- the schema ----------------------------------------------------------------------------------

class FuneralSchema : public testing::TestWithParam<platform::Engine> {
protected:
    QTemporaryDir dir;
    platform::Db db = platform::openTestDatabase(GetParam(), dir.path());
};

TEST_P(FuneralSchema, AnOlderDatabaseGetsTheFormsAndDirectorsKeepingItsOrders)
{
    QList<platform::SchemaComponent> before = app::programSchema();
    for (platform::SchemaComponent &c : before)
        if (c.name == QStringLiteral("funeral")) {
            c.files.removeLast();
            c.migrations.clear();
        }
    platform::applySchema(db, before);
    ASSERT_EQ(platform::schemaVersion(db, QStringLiteral("funeral")), 1);
    db.exec(QStringLiteral("insert into uitvaartorder (uit_naam, uit_ordernummer) values ('Jansen', 4)"));
    platform::applySchema(db, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("funeral")), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("select uit_naam from uitvaartorder where uit_ordernummer = 4")).toString(),
              QStringLiteral("Jansen"));
    const qint64 form = db.insert(QStringLiteral("insert into rouwformulieren default values returning rof_id"));
    platform::expectColumns(db, QStringLiteral("rouwformulieren"), QStringLiteral("rof_id = :id"), {{":id", form}},
                            {{"rof_omschrijving", QStringLiteral("Standaard formulier")}, {"rof_actief", 1}});
    testsupport::expectUpgradedEqualsFresh(db, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Engines, FuneralSchema, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

// ---- orders --------------------------------------------------------------------------------------

class FuneralOrderTest : public FuneralTest {};

TEST_P(FuneralOrderTest, FirstSaveStoresHeaderOrderFirstTaskAndItsLineLinkedBothWays)
{
    const int first = fun::takeOrderNumber(db(), company());
    const fun::FirstSave s = newOrder(QStringLiteral("Jansen"), 1);
    ASSERT_GT(s.uit_id, 0);
    ASSERT_GT(s.uiw_id, 0);
    ASSERT_GT(s.reg_id, 0);
    const QVariantMap order = orderRow(s.uit_id);
    // A number taken for an order never saved stays unused.
    EXPECT_EQ(order.value("uit_ordernummer").toInt(), first + 1);
    EXPECT_EQ(order.value("uit_opd_id").toInt(), s.opd_id);
    const int ride = order.value("uit_pla_id").toInt();
    EXPECT_GT(ride, 0);
    platform::expectColumns(db(), "opdrachten", "opd_id = :id", {{":id", s.opd_id}},
                            {{"opd_bdr_id", company()}, {"opd_reiziger", client}, {"opd_naam", "Fam. Jansen"},
                             {"opd_betreft", "Mevr.  Jansen - "}, {"opd_ref_klant", QString::number(first + 1)},
                             {"opd_bedrijf", "Uitvaartzorg Jansen BV"}, {"opd_huisnummer", "12 b"}, {"opd_order_mut", 1},
                             {"opd_vervaldatum", QDateTime(QDate(2026, 3, 29), QTime(0, 0))}});
    platform::expectColumns(db(), "uitvaartwerkzaamheden", "uiw_id = :id", {{":id", s.uiw_id}},
                            {{"uiw_uit_id", s.uit_id}, {"uiw_code", transport}, {"uiw_status", fun::kVehicleTask},
                             {"uiw_ritnummer", ride}, {"uiw_reg_id", s.reg_id}, {"uiw_interne_order", s.opd_id},
                             {"uiw_toewijzing_sub", sub}, {"uiw_toewijzing_agenda", 1}});
    platform::expectColumns(db(), "opdrachtregels", "reg_id = :id", {{":id", s.reg_id}},
                            {{"reg_rou_sub", s.uiw_id}, {"reg_rit", ride}, {"reg_code", vehicleArticle}, {"reg_tekst", "Rouwauto"},
                             {"reg_eenheidsprijs", 150.0}, {"reg_netto", 150.0}, {"reg_reiziger", client}, {"reg_korting", 0}});
    EXPECT_EQ(value("select opd_totaal from opdrachten where opd_id = :o", {{":o", s.opd_id}}), money("181.50"));
    // The ride went from the company's garage to the deceased, under the order's number.
    platform::expectColumns(db(), "planning", "pla_id = :id", {{":id", ride}},
                            {{"pla_ophstraat", "Garageweg"}, {"pla_besstraat", "Ziekenhuisweg"}, {"pla_reiziger", client},
                             {"pla_referentie", QString::number(first + 1)}, {"pla_naam_reiziger", "Jansen"}});
}

TEST_P(FuneralOrderTest, AFailedFirstSaveLeavesNoRideHeaderOrOrderBehind)
{
    const auto count = [&](const char *table) { return db().scalar(QStringLiteral("select count(*) from ") + table).toInt(); };
    const int rides = count("planning"), headers = count("opdrachten"), logged = count("transacties");
    // The funeral order itself cannot be written: the ride and the header were already.
    db().execScript("alter table uitvaartorder rename to uitvaartorder_weg;");
    EXPECT_ANY_THROW(newOrder());
    db().execScript("alter table uitvaartorder_weg rename to uitvaartorder;");
    EXPECT_EQ(count("planning"), rides);
    EXPECT_EQ(count("opdrachten"), headers);
    EXPECT_EQ(count("transacties"), logged);
    EXPECT_EQ(count("uitvaartorder"), 0);
    // Written again, all of it is there once, the ride found by its creation key.
    const fun::FirstSave s = newOrder();
    EXPECT_EQ(count("planning"), rides + 1);
    EXPECT_EQ(orderRow(s.uit_id).value("uit_pla_id").toInt(), s.pla_id);
    EXPECT_EQ(intake::findRideByTempKey(db(), fun::rideMarker(QDateTime(QDate(2026, 3, 15), QTime(10, 0)))).value_or(0), s.pla_id);
}

TEST_P(FuneralOrderTest, WithoutARideOrDefaultArticleNoTaskOrLineIsMade)
{
    saveRides = false;
    fun::FirstSave s = newOrder();
    EXPECT_GT(s.opd_id, 0);
    EXPECT_EQ(s.uiw_id, 0);
    EXPECT_TRUE(orderRow(s.uit_id).value("uit_pla_id").isNull());
    saveRides = true;
    db().exec("update rouwdienstenacties set rac_artikel = 0 where rac_id = :a", {{":a", transport}});
    s = newOrder();
    EXPECT_EQ(s.uiw_id, 0);
    EXPECT_EQ(db().scalar("select count(*) from opdrachtregels").toInt(), 0);
}

TEST_P(FuneralOrderTest, TheHeaderFollowsANewClientOrNameButNotOtherChangesNorAnInvoice)
{
    const fun::FirstSave s = newOrder();
    const QVariantMap before = orderRow(s.uit_id);
    QVariantMap after = before;
    after.insert("uit_overleden", QDateTime(QDate(2026, 3, 14), QTime(0, 0)));
    ASSERT_TRUE(fun::storeChangedOrder(db(), company(), s.uit_id, before, after));
    EXPECT_EQ(db().scalar("select opd_betreft from opdrachten where opd_id = :o", {{":o", s.opd_id}}).toString(),
              QStringLiteral("Dhr.  Jansen - "));

    const int other = debtor("Pietersen", {{"rei_voorletters", "P."}, {"rei_tussenvoegsel", "de"}, {"rei_vervaldagen", 30}});
    const QVariantMap changed = orderRow(s.uit_id);
    after = changed;
    after.insert("uit_opdrachtgever", other);
    after.insert("uit_naam", QStringLiteral("'t Hart"));
    ASSERT_TRUE(fun::storeChangedOrder(db(), company(), s.uit_id, changed, after));
    platform::expectColumns(db(), "opdrachten", "opd_id = :id", {{":id", s.opd_id}},
                            {{"opd_reiziger", other}, {"opd_naam", "P. de Pietersen"}, {"opd_huisnummer", "12"},
                             {"opd_betreft", "Dhr.  't Hart - "},
                             {"opd_vervaldatum", QDateTime(QDate(2026, 4, 14), QTime(0, 0))}});

    db().exec("update opdrachten set opd_order_mut = 0, opd_factuur_mut = 0 where opd_id = :o", {{":o", s.opd_id}});
    QVariantMap last = orderRow(s.uit_id);
    QVariantMap renamed = last;
    renamed.insert("uit_opdrachtgever", client);
    renamed.insert("uit_naam", QStringLiteral("Bakker"));
    ASSERT_TRUE(fun::storeChangedOrder(db(), company(), s.uit_id, last, renamed));
    EXPECT_EQ(db().scalar("select opd_reiziger from opdrachten where opd_id = :o", {{":o", s.opd_id}}).toInt(), other);
    EXPECT_EQ(orderRow(s.uit_id).value("uit_naam").toString(), QStringLiteral("Bakker"));
}

TEST_P(FuneralOrderTest, OverviewListsTheCompanysOrdersByStateSubcentralAndSearch)
{
    const int a = newOrder(QStringLiteral("Jansen")).uit_id;
    const int b = newOrder(QStringLiteral("Pietersen")).uit_id;
    const int north = subcentral(QStringLiteral("Noord 2"));
    db().exec("update uitvaartorder set uit_subcentrale = :s, uit_dossiernummer = 'AB12' where uit_id = :id", {{":s", north}, {":id", b}});
    ASSERT_TRUE(fun::closeOrder(db(), b));
    const int other = program.addCompany(QStringLiteral("Ander bedrijf"));
    const int stranger = insert("reizigers", "rei_id", {{"rei_bdr_id", other}, {"rei_naam", "Vreemd"}, {"rei_actief", 1}});
    db().exec("update uitvaartorder set uit_opdrachtgever = :r where uit_id = :id", {{":r", stranger}, {":id", newOrder().uit_id}});

    const auto ids = [this](fun::OverviewState st) {
        st.company = company();
        QList<int> out;
        for (const QVariantMap &r : fun::overviewRows(db(), st))
            out << r.value("uit_id").toInt();
        return out;
    };
    fun::OverviewState st;
    EXPECT_EQ(ids(st), QList<int>{a});
    st.selection = fun::OrderSelection::All;
    EXPECT_EQ(ids(st), (QList<int>{a, b}));
    st.subcentral = north;
    EXPECT_EQ(ids(st), QList<int>{b});
    st = {};
    st.selection = fun::OrderSelection::All;
    st.search = {fun::OrderSearch::Name, QStringLiteral("sen"), 0};
    EXPECT_EQ(ids(st), (QList<int>{a, b}));
    st.search = {fun::OrderSearch::Dossier, QStringLiteral("b1"), 0};
    EXPECT_EQ(ids(st), QList<int>{b});
    st.search = {fun::OrderSearch::Name, QStringLiteral("%"), 0};
    EXPECT_TRUE(ids(st).isEmpty());
    // An order whose entering user is gone is not listed.
    db().exec("update uitvaartorder set uit_invoer = 9999 where uit_id = :id", {{":id", a}});
    st.search = {};
    EXPECT_EQ(ids(st), QList<int>{b});
}

TEST_P(FuneralOrderTest, StateMovesOnlyFromTheirStartingState)
{
    const int id = newOrder().uit_id;
    EXPECT_FALSE(fun::reopenOrder(db(), id));
    EXPECT_TRUE(fun::closeOrder(db(), id));
    EXPECT_FALSE(fun::deleteOrder(db(), id));
    EXPECT_TRUE(fun::reopenOrder(db(), id));
    EXPECT_TRUE(fun::deleteOrder(db(), id));
    EXPECT_FALSE(fun::reopenOrder(db(), id));
    EXPECT_FALSE(fun::closeOrder(db(), id));
    EXPECT_EQ(orderRow(id).value("uit_status").toInt(), fun::kOrderDeleted);
}

INSTANTIATE_TEST_SUITE_P(Engines, FuneralOrderTest, testsupport::engines(), testsupport::engineName);

// ---- tasks -----------------------------------------------------------------------------------------

class FuneralTaskTest : public FuneralTest {};

TEST_P(FuneralTaskTest, FollowUpsAreMadeInTheirOrderOnceEach)
{
    const int uit = newOrder().uit_id;
    const int flowers = action(QStringLiteral("Bloemen"), fun::kArticleTask);
    const int papers = action(QStringLiteral("Akte"), fun::kAdministrative);
    const int main = action(QStringLiteral("Opbaren"), fun::kStaffTask, 0, {{"rac_koppel_2", flowers}, {"rac_koppel_5", papers}});
    const QList<int> made = fun::addFollowUps(db(), program.user(), uit, *fun::readAction(db(), main));
    ASSERT_EQ(made.size(), 2);
    platform::expectColumns(db(), "uitvaartwerkzaamheden", "uiw_id = :id", {{":id", made[0]}},
                            {{"uiw_code", flowers}, {"uiw_status", fun::kArticleTask}, {"uiw_aantal", 1.0},
                             {"uiw_toewijzing_status", 0}, {"uiw_uit_id", uit}});
    EXPECT_EQ(db().scalar("select uiw_code from uitvaartwerkzaamheden where uiw_id = :id", {{":id", made[1]}}).toInt(), papers);
}

TEST_P(FuneralTaskTest, ListedOpenFirstThenClosedThenDeletedLatestStartFirst)
{
    const int uit = newOrder().uit_id;
    const QDateTime day(QDate(2026, 3, 16), QTime(9, 0));
    const int rental = action(QStringLiteral("Huur"), fun::kRentalTask);
    const int early = task(uit, transport, fun::kVehicleTask, day);
    const int late = task(uit, transport, fun::kVehicleTask, day.addSecs(3600));
    const int closed = task(uit, rental, fun::kRentalTask, day.addSecs(7200));
    const int deleted = task(uit, transport, fun::kVehicleTask, day.addSecs(9000));
    ASSERT_TRUE(fun::setTaskState(db(), closed, fun::kTaskClosed));
    ASSERT_TRUE(fun::setTaskState(db(), deleted, fun::kTaskDeleted));
    QList<int> order;
    for (const QVariantMap &t : fun::tasksOf(db(), uit))
        order << t.value("uiw_id").toInt();
    // The intake's first task starts on the 15th.
    ASSERT_EQ(order.size(), 5);
    EXPECT_EQ(order.mid(0, 2), (QList<int>{late, early}));
    EXPECT_EQ(order.mid(3), (QList<int>{closed, deleted}));
    EXPECT_EQ(fun::tasksOf(db(), uit, fun::kRentalTask).size(), 1);
    // A closed order's tasks keep their state.
    ASSERT_TRUE(fun::closeOrder(db(), uit));
    EXPECT_FALSE(fun::setTaskState(db(), early, fun::kTaskClosed));
}

TEST_P(FuneralTaskTest, MainAndExtraLinesArePricedForTheClient)
{
    shell::session().settings().setValue("AutoAfwijkendTarief", true);
    const int uit = newOrder().uit_id;
    const int coffin = article("K1", "800.00", "H", {{"art_tekst", "Eiken kist"}});
    const int candles = article("K2", "12.50", "H", {{"art_tekst", "Kaarsen"}});
    ownPrice(client, coffin, "750.00", QDate(2026, 1, 1), QDate(2026, 12, 31));
    const int laying = action(QStringLiteral("Kisten"), fun::kArticleTask, coffin, {{"rac_artikel_1", candles}});
    const int id = task(uit, laying, fun::kArticleTask, QDateTime(QDate(2026, 3, 16), QTime(9, 0)), {{"uiw_aantal", 2}});
    const QVariantMap t = fun::readTask(db(), id);
    const fun::FuneralAction a = *fun::readAction(db(), laying);
    const std::optional<orders::LineWrite> main = fun::addMainLine(db(), company(), true, screen(uit), t, a);
    ASSERT_TRUE(main && main->id > 0) << (main ? main->refusal.toStdString() : "");
    platform::expectColumns(db(), "opdrachtregels", "reg_id = :id", {{":id", main->id}},
                            {{"reg_eenheidsprijs", 750.0}, {"reg_afwijkend", 1}, {"reg_aantal", 2.0}, {"reg_netto", 1500.0},
                             {"reg_tekst", "Kisten"}, {"reg_rou_sub", id}, {"reg_ref_klant", "Jansen"}, {"reg_reiziger", 0}});
    EXPECT_EQ(fun::readTask(db(), id).value("uiw_reg_id").toInt(), main->id);
    const QList<orders::LineWrite> extras = fun::addExtraLines(db(), company(), true, screen(uit), t, a);
    ASSERT_EQ(extras.size(), 1);
    platform::expectColumns(db(), "opdrachtregels", "reg_id = :id", {{":id", extras[0].id}},
                            {{"reg_eenheidsprijs", 12.5}, {"reg_afwijkend", 0}, {"reg_tekst", "Kaarsen"}, {"reg_rou_sub", id}});
    EXPECT_EQ(fun::taskLines(db(), screen(uit).interneorder, id).size(), 2);
    // An invoiced header takes no more lines; the writer says why.
    db().exec("update opdrachten set opd_order_mut = 0, opd_factuur_mut = 0 where opd_id = :o", {{":o", screen(uit).interneorder}});
    EXPECT_EQ(fun::addExtraLines(db(), company(), true, screen(uit), t, a).first().refusal, orders::kHeaderFinal);
}

TEST_P(FuneralTaskTest, ARideGoesOnItsOwnTaskAndItsOwnLine)
{
    const int uit = newOrder().uit_id;
    const int wag = vehicle(7, QStringLiteral("VL-01-AB"));
    staff(3, QStringLiteral("de Wit"));
    db().exec("update uitvaartorder set uit_opmerking_2 = 'Rouwcentrum' where uit_id = :id", {{":id", uit}});
    const QDateTime departure(QDate(2026, 3, 17), QTime(11, 30));
    const int a = task(uit, transport, fun::kVehicleTask, departure,
                       {{"uiw_toewijzing_wagen", 7}, {"uiw_toewijzing_chf", 3}, {"uiw_toewijzing_agenda", 1},
                        {"uiw_beschrijving", "Via achteringang"}});
    const int b = task(uit, transport, fun::kVehicleTask, departure);
    const fun::FuneralAction act = *fun::readAction(db(), transport);
    const int lineA = fun::addMainLine(db(), company(), false, screen(uit), fun::readTask(db(), a), act)->id;
    const int lineB = fun::addMainLine(db(), company(), false, screen(uit), fun::readTask(db(), b), act)->id;

    const QVariantMap values = fun::taskRideValues(db(), company(), fun::readTask(db(), a), QStringLiteral("20260317113000"));
    EXPECT_EQ(values.value("pla_planning").toInt(), wag);
    EXPECT_EQ(values.value("pla_planning_kavri").toInt(), 7);
    EXPECT_EQ(values.value("pla_planning_chauffeur").toInt(), 3);
    EXPECT_EQ(values.value("pla_ophstraat").toString(), QStringLiteral("Ziekenhuisweg"));
    EXPECT_EQ(values.value("pla_oph_syn").toString(), QStringLiteral("Rouwcentrum"));
    EXPECT_EQ(values.value("pla_referentie").toString(), QString::number(uit));
    EXPECT_EQ(values.value("pla_tekst").toString(), QStringLiteral("Via achteringang"));
    QVariantMap ride = values;
    ride.insert("pla_bdr_id", company());
    const int rideId = intake::insertRide(db(), ride);
    // The ride of the first task goes on that task's line, not on the line made last.
    fun::setTaskState(db(), a, fun::kTaskClosed);
    ASSERT_TRUE(fun::linkRide(db(), a, rideId));
    platform::expectColumns(db(), "uitvaartwerkzaamheden", "uiw_id = :id", {{":id", a}},
                            {{"uiw_ritnummer", rideId}, {"uiw_rit_temp", "20260317113000"}, {"uiw_toewijzing_status", 0}});
    EXPECT_EQ(db().scalar("select reg_rit from opdrachtregels where reg_id = :r", {{":r", lineA}}).toInt(), rideId);
    EXPECT_EQ(db().scalar("select reg_rit from opdrachtregels where reg_id = :r", {{":r", lineB}}).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, FuneralTaskTest, testsupport::engines(), testsupport::engineName);

// ---- the planning board -------------------------------------------------------------------------

class FuneralBoardTest : public FuneralTest {
protected:
    QList<int> lines(fun::BoardFilter f)
    {
        f.company = company();
        QList<int> out;
        for (const QVariantMap &r : fun::boardRows(db(), f))
            out << r.value("reg_id").toInt();
        return out;
    }
    int lineOf(int uiwId) { return fun::readTask(db(), uiwId).value("uiw_reg_id").toInt(); }
    int plannedTask(int uit, const QDateTime &start, const QVariantMap &extra = {})
    {
        const int id = task(uit, transport, fun::kVehicleTask, start, extra);
        fun::addMainLine(db(), company(), false, screen(uit), fun::readTask(db(), id), *fun::readAction(db(), transport));
        return id;
    }
};

TEST_P(FuneralBoardTest, RowsOfTheRangeOrTheDossierWithTheirVehicleByNumber)
{
    const int uit = newOrder().uit_id;
    const fun::FirstSave second = newOrder(QStringLiteral("Pietersen"));
    const int other = second.uit_id;
    db().exec("update uitvaartorder set uit_dossiernummer = 'D-7' where uit_id = :id", {{":id", other}});
    vehicle(7, QStringLiteral("VL-01-AB"), "L");
    const int day = plannedTask(uit, QDateTime(QDate(2026, 3, 16), QTime(9, 0)), {{"uiw_toewijzing_wagen", 7}});
    const int next = plannedTask(other, QDateTime(QDate(2026, 3, 17), QTime(9, 0)), {{"uiw_toewijzing_chf_3", 12}});
    const int hidden = task(uit, transport, fun::kVehicleTask, QDateTime(QDate(2026, 3, 16), QTime(10, 0)));
    const int plain = article("P1", "1.00", "H", {{"art_tonen_werkbriefjes", 0}});
    fun::TaskLine l;
    l.header = screen(uit).interneorder;
    l.article = plain;
    l.rou_sub = hidden;
    l.datum = QDateTime(QDate(2026, 3, 16), QTime(10, 0));
    l.aantal = money("1");
    ASSERT_GT(fun::addTaskLine(db(), company(), false, l).id, 0);

    // The end date counts from its midnight.
    fun::BoardFilter f;
    f.start = QDate(2026, 3, 16);
    f.end = QDate(2026, 3, 18);
    EXPECT_EQ(lines(f), (QList<int>{lineOf(day), lineOf(next)}));
    f.end = QDate(2026, 3, 17);
    EXPECT_EQ(lines(f), QList<int>{lineOf(day)});
    // A dossier shows its lines of every date.
    f.dossier = QStringLiteral("D-7");
    EXPECT_EQ(lines(f), (QList<int>{second.reg_id, lineOf(next)}));
    f = {};
    f.start = QDate(2026, 3, 1);
    f.end = QDate(2026, 3, 31);
    f.company = company();
    const QList<QVariantMap> rows = fun::boardRows(db(), f);
    const auto rowOf = [&rows](int reg) {
        for (const QVariantMap &r : rows)
            if (r.value("reg_id").toInt() == reg)
                return r;
        return QVariantMap{};
    };
    EXPECT_EQ(rowOf(lineOf(day)).value("wag_kenteken").toString(), QStringLiteral("VL-01-AB"));
    f.wagensoort = QStringLiteral("L");
    EXPECT_EQ(lines(f), QList<int>{lineOf(day)});
    f.wagensoort.clear();
    f.chauffeur = 12;
    EXPECT_EQ(lines(f), QList<int>{lineOf(next)});
    f.chauffeur = 0;
    f.subcentralsOn = true;
    f.subcentrals = {subcentral(QStringLiteral("Leeg"))};
    EXPECT_TRUE(lines(f).isEmpty());
    // Another company's board shows none of them.
    f = {};
    f.start = QDate(2026, 3, 1);
    f.end = QDate(2026, 3, 31);
    f.company = program.addCompany(QStringLiteral("Ander bedrijf"));
    EXPECT_TRUE(fun::boardRows(db(), f).isEmpty());
}

TEST_P(FuneralBoardTest, AWarningIsDueWithinItsMinutesOnceUntilAcknowledged)
{
    const fun::FirstSave first = newOrder();
    const int uit = first.uit_id;
    // The intake's own task is not warned for here.
    db().exec("update uitvaartwerkzaamheden set uiw_trigger = 2 where uiw_id = :id", {{":id", first.uiw_id}});
    const QDateTime now = QDateTime::currentDateTime();
    const int soon = plannedTask(uit, now.addSecs(20 * 60));
    fun::TaskLine extra;
    extra.header = screen(uit).interneorder;
    extra.article = vehicleArticle;
    extra.rou_sub = soon;
    extra.datum = now;
    extra.aantal = money("1");
    fun::addTaskLine(db(), company(), false, extra);
    plannedTask(uit, now.addSecs(40 * 60));
    const int old = plannedTask(uit, now.addDays(-3));
    const auto due = [this](fun::AlarmCheck check) {
        QList<int> out;
        for (const fun::DueAlarm &a : fun::dueAlarms(db(), company(), check, std::nullopt))
            out << a.uiw_id;
        return out;
    };
    // Tasks of the 40-minute kind are not due yet; an old one is, however old; one row per task.
    EXPECT_EQ(due(fun::AlarmCheck::AllTasks), (QList<int>{old, soon}));
    // Checking only transport needs a ride on the line.
    EXPECT_TRUE(due(fun::AlarmCheck::TransportOnly).isEmpty());
    EXPECT_TRUE(fun::acknowledgeAlarm(db(), soon, program.user()));
    EXPECT_FALSE(fun::acknowledgeAlarm(db(), soon, program.user()));
    EXPECT_EQ(due(fun::AlarmCheck::AllTasks), QList<int>{old});
    EXPECT_EQ(fun::readTask(db(), soon).value("uiw_trigger_gebruiker").toInt(), program.user());
    EXPECT_TRUE(fun::dueAlarms(db(), program.addCompany(QStringLiteral("Ander")), fun::AlarmCheck::AllTasks, std::nullopt).isEmpty());
}

TEST_P(FuneralBoardTest, DashboardsCountTheYearBySubcentralOtherFirst)
{
    const int a = newOrder().uit_id;
    newOrder(QStringLiteral("Pietersen"));
    const int deleted = newOrder(QStringLiteral("Bakker")).uit_id;
    fun::deleteOrder(db(), deleted);
    db().exec("update uitvaartorder set uit_subcentrale = 0 where uit_id = :id", {{":id", a}});
    const fun::YearFigures orders = fun::ordersBySubcentral(db(), company(), 2026);
    ASSERT_EQ(orders.rows.size(), 2);
    EXPECT_EQ(orders.rows[0].first, QStringLiteral("Overig"));
    EXPECT_EQ(orders.rows[1], (QPair<QString, platform::Decimal>{QStringLiteral("Rouwcentrum Noord"), money("1")}));
    EXPECT_EQ(orders.total, money("2"));
    EXPECT_TRUE(fun::ordersBySubcentral(db(), company(), 2025).rows.isEmpty());

    const int invoiced = header(client, QDate(2026, 5, 1));
    line(invoiced, vehicleArticle, "2", "100.00");
    db().exec("update opdrachten set opd_order_mut = 0, opd_factuur_mut = 0, opd_factuurdatum = :d where opd_id = :o",
              {{":o", invoiced}, {":d", QDateTime(QDate(2026, 5, 1), QTime(0, 0))}});
    const fun::YearFigures revenue = fun::revenueBySubcentral(db(), company(), 2026);
    ASSERT_EQ(revenue.rows.size(), 1);
    EXPECT_EQ(revenue.rows[0].first, QStringLiteral("Rouwcentrum Noord"));
    EXPECT_EQ(revenue.total, money("200"));

    // The funeral menu's dashboards show one dial per sub-central of the year chosen while open,
    // refreshed on a timer that stops when they close.
    const auto open = [this](const char *command) {
        const shell::Command *c = shell::commandRegistry().find(QString::fromLatin1(command));
        EXPECT_NE(c, nullptr) << command;
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        return std::unique_ptr<fun::TFDashboardRouw>(qobject_cast<fun::TFDashboardRouw *>(c ? c->open(context) : nullptr));
    };
    const auto shownTexts = [](fun::TFDashboardRouw &d) {
        QStringList texts;
        for (int i = 0; i < d.Teksten.size(); ++i)
            if (!d.Teksten[i]->isHidden())
                texts << d.Teksten[i]->text();
        return texts;
    };
    std::unique_ptr<fun::TFDashboardRouw> ordersBoard = open("Opdrachtenpersubcentrale1");
    ASSERT_TRUE(ordersBoard);
    ordersBoard->show();
    ordersBoard->chooseYear(2026);
    EXPECT_EQ(ordersBoard->windowTitle(), QStringLiteral("Overzicht opdrachten per subcentrale"));
    EXPECT_TRUE(ordersBoard->Aanpasser.isActive());
    EXPECT_EQ(shownTexts(*ordersBoard), QStringList({QStringLiteral("Overig: 50,0%"), QStringLiteral("Rouwcentrum Noord: 50,0%")}));
    ordersBoard->close();
    EXPECT_FALSE(ordersBoard->Aanpasser.isActive());
    EXPECT_TRUE(ordersBoard->dials().isEmpty());

    std::unique_ptr<fun::TFDashboardRouw> revenueBoard = open("Omzetpersubcentrale1");
    ASSERT_TRUE(revenueBoard);
    revenueBoard->show();
    revenueBoard->chooseYear(2025);
    EXPECT_TRUE(shownTexts(*revenueBoard).isEmpty());
    revenueBoard->chooseYear(2026);
    EXPECT_EQ(revenueBoard->windowTitle(), QStringLiteral("Overzicht omzet per subcentrale"));
    EXPECT_EQ(shownTexts(*revenueBoard), QStringList{QStringLiteral("Rouwcentrum Noord: 100,0%")});
    revenueBoard->close();
}

INSTANTIATE_TEST_SUITE_P(Engines, FuneralBoardTest, testsupport::engines(), testsupport::engineName);

} // namespace

// Copies, return rides, splits, ride changes, route membership and proposals, run from the
// dispatch screen's commands as a dispatcher would.
#include "assignfixture.h"

#include <dispatch/assign/frmKopieRitOpdracht.h>
#include <dispatch/assign/frmProposals.h>
#include <dispatch/assign/frmToewijzenRit.h>
#include <dispatch/frmRittenscherm.h>
#include <dispatch/listmodel.h>
#include <rideadmin/frmNoteerritten.h>
#include <intake/address/frmMapWindows.h>
#include <intake/request/frmRitaanvraagVerkort.h>
#include <intake/request/ridevalues.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

using namespace dispatch;

namespace {

class RideChanges : public AssignTest {
protected:
    TFRittenscherm *s = nullptr;

    void TearDown() override
    {
        if (FRittenscherm)
            delete FRittenscherm.data();
    }
    TFRittenscherm *open()
    {
        const shell::Command *command = shell::commandRegistry().find(QStringLiteral("actRittenscherm"));
        EXPECT_NE(command, nullptr);
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        command->open(context);
        s = FRittenscherm.data();
        s->setView(0);
        return s;
    }
    static bool select(QTableView *grid, ListModel *model, const char *column, int value)
    {
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->row(r).integer(QString::fromLatin1(column)) == value) {
                grid->setCurrentIndex(model->index(r, 0));
                return true;
            }
        return false;
    }
    // Opens the screen on the ride and runs the command with the given answers.
    void run(int rit, const char *command, std::deque<platform::Button> answers = {})
    {
        if (!s)
            open();
        s->UpdateAgenda();
        ASSERT_TRUE(select(s->dbAgenda, s->rides, "pla_id", rit));
        program.prompts.messages.clear();
        program.prompts.answers = std::move(answers);
        QAction *a = s->action(QString::fromLatin1(command));
        if (!a)
            a = s->findChild<QAction *>(QString::fromLatin1(command));
        ASSERT_NE(a, nullptr) << command;
        a->trigger();
    }
    // The model shows exactly this one row, current in its grid.
    static void showOnly(QTableView *grid, ListModel *model, const QVariantMap &values)
    {
        const RowData row = RowData::fromMap(values);
        model->setRows({row.columns, {row}});
        grid->setCurrentIndex(model->index(0, 0));
    }
    int newest() { return db().scalar("select max(pla_id) from planning").toInt(); }
    int rides() { return count("select count(*) from planning"); }
    void addVia(int rit, int order, const QString &street)
    {
        db().exec("insert into planningviapunten (plv_pla_id, plv_volgorde, plv_straat, plv_stad) values (:r, :o, :s, 'Utrecht')",
                  {{":r", rit}, {":o", order}, {":s", street}});
    }
    QStringList viaStreets(int rit)
    {
        QStringList out;
        QSqlQuery q = db().exec("select plv_straat from planningviapunten where plv_pla_id = :r order by plv_id", {{":r", rit}});
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // A distance in the cache between two postcodes of the company.
    void cached(const QString &from, const QString &to, double km, int minutes)
    {
        db().exec("insert into vastekilometers (vki_kilometers, vki_minuten, vki_postcode_van, vki_postcode_naar, vki_bdr_id)"
                  " values (:k, :m, :f, :t, :c)",
                  {{":k", km}, {":m", minutes}, {":f", from}, {":t", to}, {":c", company()}});
    }
};

// A copy keeps the via points in their order, whether the copy window saves or cancels it.
TEST_P(RideChanges, CopyKeepsViaPointsInOrderAndTheWindowSavesOrCancels)
{
    const struct {
        const char *name;
        bool save;
        const char *status;
        int cancelled;
    } cases[] = {{"saved with a new traveller", true, "W", 0}, {"cancelled", false, "D", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int rit = addRide({{"pla_via", 1}, {"pla_temp", "M1"}});
        addVia(rit, 2, "Tweede");
        addVia(rit, 1, "Eerste");
        addVia(rit, 3, "Derde");
        QTimer::singleShot(0, [save = c.save] {
            auto *w = shown<TFKopieRitOpdracht>();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->windowTitle(), "Overzicht ritopdracht");
            w->NaamReiziger->setText("Jansen");
            QTest::mouseClick(save ? w->Opslaan : w->Afsluiten, Qt::LeftButton);
        });
        run(rit, "Kopieerrit", {platform::Button::Yes});
        const int copy = newest();
        ASSERT_GT(copy, rit);
        EXPECT_EQ(viaStreets(copy), QStringList({"Eerste", "Tweede", "Derde"}));
        EXPECT_EQ(ride(copy, "pla_status").toString(), c.status);
        EXPECT_EQ(ride(copy, "pla_naam_reiziger").toString() == "Jansen", c.save);
        EXPECT_EQ(transactions(28, copy), 1);
        EXPECT_EQ(transactions(3, copy), c.cancelled);
        EXPECT_EQ(viaStreets(rit).size(), 3) << "the source keeps its own";
    }
    // Answered No: nothing is copied.
    const int before = rides();
    run(addRide(), "Kopieerrit", {platform::Button::No});
    EXPECT_EQ(rides(), before + 1);
}

TEST_P(RideChanges, ReturnRideSwapsTheAddressesAndIsRefusedWithViaPoints)
{
    const int withVia = addRide({{"pla_via", 1}});
    const int before = rides();
    run(withVia, "Retourrit", {platform::Button::Yes});
    ASSERT_EQ(program.prompts.messages.size(), 1u) << "refused before any question";
    EXPECT_EQ(program.prompts.lastText(), kNoReturnWithVia);
    EXPECT_EQ(rides(), before);

    const int rit = addRide({{"pla_besstraat", "Neude"}, {"pla_beststad", "Amersfoort"}, {"pla_status", "W"}});
    QTimer::singleShot(0, [] {
        if (auto *w = shown<TFKopieRitOpdracht>())
            w->reject();   // closed otherwise: the return ride stays as made
    });
    run(rit, "Retourrit", {platform::Button::Yes});
    const int back = newest();
    ASSERT_GT(back, rit);
    EXPECT_EQ(ride(back, "pla_ophstraat").toString(), "Neude");
    EXPECT_EQ(ride(back, "pla_besstraat").toString(), "Markt");
    EXPECT_EQ(ride(back, "pla_status").toString(), "W");
    EXPECT_EQ(transactions(29, back), 1);
    EXPECT_EQ(transactions(28, back), 1);
}

// A split gives two orders that add up to the amount; a bus may become a taxi when asked.
TEST_P(RideChanges, SplitHalvesTheAmountAndAsksForBusesOnly)
{
    const struct {
        const char *kind;
        std::deque<platform::Button> answers;
        const char *after;
        size_t questions;
    } cases[] = {{"B", {platform::Button::Yes, platform::Button::No}, "B", 2},
                 {"R", {platform::Button::Yes, platform::Button::Yes}, "T", 2},
                 {"T", {platform::Button::Yes}, "T", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        const int rit = addRide({{"pla_soortwagen", c.kind}, {"pla_bedrag", 20.01}});
        run(rit, "Splitsritaanvraagtweedeopdracht", c.answers);
        const int copy = newest();
        ASSERT_GT(copy, rit);
        EXPECT_EQ(program.prompts.messages.size(), c.questions);
        for (int id : {rit, copy})
            EXPECT_EQ(ride(id, "pla_soortwagen").toString(), c.after);
        EXPECT_NEAR(ride(rit, "pla_bedrag").toDouble() + ride(copy, "pla_bedrag").toDouble(), 20.01, 1e-9);
        EXPECT_NEAR(ride(rit, "pla_bedrag").toDouble(), 10.01, 1e-9);
    }
}

// The list still shows the ride waiting while another workstation assigned it: the changes
// that would touch it refuse and write nothing.
TEST_P(RideChanges, StaleListIsRefusedByEveryChange)
{
    for (const char *command : {"Splitsritaanvraagtweedeopdracht", "Ritomzettennaarhuidigtijdstip", "Omzettennaareennoteerrit",
                                "Splitsritaanvraagviacentraalmagazijn"}) {
        SCOPED_TRACE(command);
        const int rit = addRide({{"pla_soortwagen", "T"}, {"pla_soortvervoer", "K"}});
        if (!s)
            open();
        s->UpdateAgenda();
        db().exec("update planning set pla_status = 'T' where pla_id = :r", {{":r", rit}});
        const int before = rides();
        ASSERT_TRUE(select(s->dbAgenda, s->rides, "pla_id", rit));
        program.prompts.messages.clear();
        program.prompts.answers = {platform::Button::Yes, platform::Button::Yes};
        s->action(QString::fromLatin1(command))->trigger();
        EXPECT_TRUE(program.prompts.contains(QString::fromLatin1(kRideChanged)));
        EXPECT_EQ(rides(), before);
        EXPECT_EQ(ride(rit, "pla_bedrag").toDouble(), 20.0);
        EXPECT_EQ(ride(rit, "pla_soortrit").toString(), "S");
        EXPECT_EQ(transactions(2, rit) + transactions(85, rit), 0);
    }
}

// The courier order goes to the warehouse and on from there, with its freight lines.
TEST_P(RideChanges, WarehouseSplitMakesTwoLegsThroughTheCompanyAddress)
{
    db().exec("update bedrijven set bdr_straat = 'Magazijnweg', bdr_huisnummer = '5', bdr_postcode = '3800AA',"
              " bdr_stad = 'Amersfoort' where bdr_id = :c",
              {{":c", company()}});
    const int rit = addRide({{"pla_soortvervoer", "K"}, {"pla_ophpostcode", "3511AA"}, {"pla_besstraat", "Dam"},
                             {"pla_bestnummer", "1"}, {"pla_bestpostcode", "1012AA"}, {"pla_beststad", "Amsterdam"}});
    db().exec("insert into planningkoerier (plk_pla_id, plk_aantal, plk_opmerking) values (:r, 2, 'pallet'), (:r, 1, 'doos')",
              {{":r", rit}});
    cached("3511AA", "3800AA", 22.5, 25);
    cached("3800AA", "1012AA", 50, 45);
    const QDateTime pickup = ride(rit, "pla_tijdstip").toDateTime();
    run(rit, "Splitsritaanvraagviacentraalmagazijn", {platform::Button::Yes});
    const int second = newest();
    ASSERT_GT(second, rit);
    EXPECT_EQ(ride(rit, "pla_besstraat").toString(), "Magazijnweg");
    EXPECT_EQ(ride(rit, "pla_filter").toString(), "+");
    EXPECT_EQ(ride(rit, "pla_minuten").toInt(), 25);
    const QDateTime arrival = ride(rit, "pla_aankomst").toDateTime();
    EXPECT_EQ(arrival, QDateTime(pickup.date(), pickup.time()).addSecs(25 * 60));
    EXPECT_EQ(ride(second, "pla_ophstraat").toString(), "Magazijnweg");
    EXPECT_EQ(ride(second, "pla_besstraat").toString(), "Dam");
    EXPECT_EQ(ride(second, "pla_beststad").toString(), "Amsterdam");
    EXPECT_EQ(ride(second, "pla_filter").toString(), "-");
    EXPECT_EQ(ride(second, "pla_origin").toInt(), rit);
    EXPECT_EQ(ride(second, "pla_tijdstip").toDateTime(), arrival);
    EXPECT_EQ(ride(second, "pla_minuten").toInt(), 45);
    EXPECT_EQ(count("select count(*) from planningkoerier where plk_pla_id = :r", {{":r", second}}), 2);
    EXPECT_EQ(ride(second, "pla_temp").toString(), ride(rit, "pla_temp").toString());
}

TEST_P(RideChanges, TimePlanningNotedRideAndBackToTheAgenda)
{
    const int rit = addRide({{"pla_nooitplannen", 1}});
    db().exec("update planning set pla_tijdstip = :t where pla_id = :r", {{":t", QDateTime::currentDateTime().addDays(2)}, {":r", rit}});
    run(rit, "Ritomzettennaarhuidigtijdstip", {platform::Button::Yes});
    EXPECT_LT(qAbs(ride(rit, "pla_tijdstip").toDateTime().secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(transactions(2, rit), 1);

    run(rit, "Ritherplannen1");
    EXPECT_EQ(ride(rit, "pla_nooitplannen").toInt(), 0);

    // The noted ride's weekday times open for it at once; closing them unsaved keeps the noted ride.
    QString timesOf;
    QTimer::singleShot(0, [&timesOf] {
        auto *w = shown<rideadmin::TFNTRTijdstippen>();
        ASSERT_NE(w, nullptr);
        timesOf = w->windowTitle();
        QTest::mouseClick(w->BtnSluit, Qt::LeftButton);
    });
    run(rit, "Omzettennaareennoteerrit", {platform::Button::Yes});
    EXPECT_EQ(timesOf, "Onderhoud tijdstippen");
    EXPECT_EQ(ride(rit, "pla_soortrit").toString(), "#");
    EXPECT_EQ(transactions(85, rit), 1);

    // From the search panel: a waiting ride is refused, a completed one waits again, bare.
    const int done = addRide({{"pla_status", "V"}, {"pla_wagen", 4}, {"pla_lsn", 9}, {"pla_chauffeur", 3},
                              {"pla_planning_kavri", 12}, {"pla_route", 0}});
    for (const auto &[id, status] : {std::pair{rit, "W"}, std::pair{done, "V"}}) {
        showOnly(s->DBGrid1, s->searchResults, {{"pla_id", id}, {"pla_status", QString::fromLatin1(status)}});
        program.prompts.messages.clear();
        program.prompts.answers = {platform::Button::Yes};
        s->action(QStringLiteral("Verplaatsennaardeagenda"))->trigger();
    }
    EXPECT_EQ(ride(done, "pla_status").toString(), "W");
    for (const char *column : {"pla_wagen", "pla_lsn", "pla_chauffeur", "pla_planning_kavri"})
        EXPECT_EQ(ride(done, column).toInt(), 0) << column;
    EXPECT_EQ(transactions(2, done), 1);
    EXPECT_EQ(count("select count(*) from transacties where tra_rit = :r and tra_opmerking = 'HISTORIE NAAR AGENDA'",
                    {{":r", rit}}),
              0);
}

TEST_P(RideChanges, RouteTabTakesARideOutOfItsRouteOrMovesIt)
{
    const int head = addRide({{"pla_route", 7}, {"pla_van", 1}, {"pla_naar", 4}});
    const int member = addRide({{"pla_route", 7}, {"pla_van", 2}, {"pla_naar", 2}});
    const int third = addRide({{"pla_route", 7}, {"pla_van", 3}, {"pla_naar", 3}});
    const int fourth = addRide({{"pla_route", 7}, {"pla_van", 4}, {"pla_naar", 1}});
    const int other = addRide({{"pla_route", 8}, {"pla_van", 1}, {"pla_naar", 5}});
    const int otherMember = addRide({{"pla_route", 8}, {"pla_van", 4}, {"pla_naar", 2}});
    for (const auto &[route, id] : {std::pair{7, head}, std::pair{7, member}, std::pair{7, third}, std::pair{7, fourth},
                                    std::pair{8, other}, std::pair{8, otherMember}})
        db().exec("insert into planningroutes (pro_id, pro_pla_id) values (:p, :r)", {{":p", route}, {":r", id}});
    // The boarding and alighting positions of each ride, as the routes hold them.
    const auto positions = [this](std::initializer_list<int> ids) {
        QList<QPair<int, int>> out;
        for (const int id : ids)
            out.append({ride(id, "pla_van").toInt(), ride(id, "pla_naar").toInt()});
        return out;
    };
    const auto onRouteTab = [this](int id) {
        showOnly(s->routeGrid, s->routeRides, {{"pla_id", id}, {"pla_route", ride(id, "pla_route")},
                                               {"pla_van", ride(id, "pla_van")}, {"pla_status", ride(id, "pla_status")}});
    };
    open();
    onRouteTab(member);
    program.prompts.answers = {platform::Button::Yes};
    program.prompts.itemAnswers = {std::nullopt};
    s->action(QStringLiteral("BtnExport"))->trigger();
    ASSERT_FALSE(program.prompts.items.empty());
    ASSERT_EQ(program.prompts.items.back().items.size(), 1) << "only the other waiting route";
    EXPECT_TRUE(program.prompts.items.back().items.front().endsWith("(8)"));
    EXPECT_EQ(ride(member, "pla_route").toInt(), 7) << "nothing chosen, nothing moved";

    program.prompts.answers = {platform::Button::Yes};
    program.prompts.itemAnswers = {program.prompts.items.back().items.front()};
    onRouteTab(member);
    s->action(QStringLiteral("BtnExport"))->trigger();
    EXPECT_EQ(ride(member, "pla_route").toInt(), 8);
    EXPECT_EQ(count("select count(*) from planningroutes where pro_pla_id = :r and pro_id = 8", {{":r", member}}), 1);
    EXPECT_EQ(count("select count(*) from planningroutes where pro_pla_id = :r", {{":r", member}}), 1);
    // Both routes are numbered again: their stops 1..2n in order, each ride boarding before it
    // alights, the moved ride after the stops its new route had.
    EXPECT_EQ(positions({other, member, otherMember}), (QList<QPair<int, int>>{{1, 4}, {5, 6}, {2, 3}}));
    EXPECT_EQ(positions({head, third, fourth}), (QList<QPair<int, int>>{{1, 5}, {2, 3}, {4, 6}}));

    onRouteTab(third);
    program.prompts.answers = {platform::Button::Yes};
    s->action(QStringLiteral("BtnDeleteRecord"))->trigger();
    EXPECT_EQ(ride(third, "pla_route").toInt(), 0);
    EXPECT_EQ(ride(third, "pla_van").toInt(), 0);
    EXPECT_EQ(count("select count(*) from planningroutes where pro_pla_id = :r", {{":r", third}}), 0);
    EXPECT_EQ(positions({head, fourth}), (QList<QPair<int, int>>{{1, 3}, {2, 4}}));
}

// A route is deleted whole, with the reason in capitals on each ride's transaction, or not at
// all while one of its rides is under way.
TEST_P(RideChanges, DeletingARouteTakesItWholeToTheHistoryOrNothing)
{
    const int head = addRide({{"pla_route", 9}, {"pla_van", 1}, {"pla_mut", 1}});
    const int member = addRide({{"pla_route", 9}, {"pla_van", 2}, {"pla_mut", 1}});
    const int busyHead = addRide({{"pla_route", 10}, {"pla_van", 1}, {"pla_mut", 1}});
    const int busyMember = addRide({{"pla_route", 10}, {"pla_van", 2}, {"pla_mut", 1}, {"pla_status", "T"}});
    program.prompts.textAnswers = {QStringLiteral("ziek")};
    run(head, "Verwijderenritopdracht", {platform::Button::Yes});
    for (const int id : {head, member}) {
        EXPECT_EQ(ride(id, "pla_status").toString(), "D");
        EXPECT_EQ(count("select count(*) from transacties where tra_code = 3 and tra_rit = :r and tra_opmerking = 'ZIEK'",
                        {{":r", id}}),
                  1);
    }
    EXPECT_TRUE(program.prompts.messages.size() == 1) << "only the question";

    program.prompts.textAnswers = {QStringLiteral("ziek")};
    run(busyHead, "Verwijderenritopdracht", {platform::Button::Yes});
    EXPECT_EQ(program.prompts.lastText(), QString::fromUtf8(kRideChanged));
    EXPECT_EQ(ride(busyHead, "pla_status").toString(), "W");
    EXPECT_EQ(ride(busyMember, "pla_status").toString(), "T");
}

// The proposals rank by road distance, reading the distance cache once and asking the
// service only for what it lacks.
TEST_P(RideChanges, VehiclesRankByRoadDistanceFromTheCacheAndTheService)
{
    const int rit = addRide({{"pla_ophpostcode", "3511AA"}});
    const auto inService = [this](int kavri, const char *street, const char *postcode, const QString &state = "B") {
        const int last = addRide({{"pla_status", "V"}, {"pla_besstraat", street}, {"pla_bestpostcode", postcode}});
        const int lsn = addSheet(addVehicle(kavri), state);
        db().exec("update ritstaten set lsn_rit = :r where lsn_id = :l", {{":r", last}, {":l", lsn}});
    };
    inService(1, "Verweg", "9999ZZ");
    inService(2, "Dichtbij", "3512BB", "T");
    inService(3, "", "3513CC");           // no destination street: never listed
    inService(4, "Zelfde", "3514DD");      // as near as 2: after it by number
    inService(5, "Onbekend", "1000AA");    // no distance at all
    cached("3511AA", "9999ZZ", 80, 60);
    int asked = 0;
    const RoadDistances distances = cachedRoadDistances(db(), company(), [&asked](const QString &, const QString &to) {
        ++asked;
        return to.contains("Onbekend") ? intake::RoadLeg{} : intake::RoadLeg{3.5, 7};
    });
    ProposalQuery q;
    q.company = company();
    q.ride = rit;
    QList<int> order;
    for (const VehicleProposal &v : proposeVehicles(db(), q, distances))
        order << v.wag_kavri;
    EXPECT_EQ(order, QList<int>({2, 4, 1}));
    EXPECT_EQ(asked, 3);
    asked = 0;
    const QList<VehicleProposal> again = proposeVehicles(db(), q, distances);
    EXPECT_EQ(asked, 1) << "only the pair without an answer is asked again";
    ASSERT_EQ(again.size(), 3);
    EXPECT_EQ(again[0].status, "Toegewezen");
    EXPECT_EQ(again[1].status, "Beschikbaar");
    EXPECT_DOUBLE_EQ(again[2].km, 80);
}

// "PUNTEN" of the assign dialog: the free vehicles by their drivers' points, lowest first; the
// one chosen becomes the dialog's vehicle.
TEST_P(RideChanges, PointsProposalOffersFreeVehiclesByTheDriversPoints)
{
    const int rit = addRide({{"pla_ophpostcode", "3511AA"}});
    const auto inService = [this](int kavri, int points, const QString &state) {
        const int last = addRide({{"pla_status", "V"}, {"pla_besstraat", "Laan"}, {"pla_bestpostcode", "3512BB"}});
        const int wag = addVehicle(kavri);
        const int lsn = addSheet(wag, state);
        db().exec("update ritstaten set lsn_rit = :r where lsn_id = :l", {{":r", last}, {":l", lsn}});
        db().exec("update chauffeurs set chf_punten = :p where chf_id = (select lsn_chf_id from ritstaten where lsn_id = :l)",
                  {{":p", points}, {":l", lsn}});
        return wag;
    };
    inService(71, 40, "B");
    const int fewest = inService(72, 10, "L");
    inService(73, 0, "T");   // busy: not proposed whatever its points
    cached("3511AA", "3512BB", 4, 9);

    TFToewijzenRit dialog(db(), company());
    dialog.Openen(rit);
    QTimer::singleShot(0, [] {
        auto *w = shown<TFProposalList>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "Voorstel toewijzing op puntensaldo");
        ASSERT_EQ(w->WagenTabel->rowCount(), 2);
        EXPECT_EQ(w->WagenTabel->item(0, 1)->text(), "10");
        EXPECT_EQ(w->WagenTabel->item(0, 2)->text(), "72");
        EXPECT_EQ(w->WagenTabel->item(0, 5)->text(), "Beschikbaar");
        EXPECT_EQ(w->WagenTabel->item(1, 2)->text(), "71");
        QTest::mouseClick(w->Selecteer, Qt::LeftButton);
    });
    QTest::mouseClick(dialog.Punten, Qt::LeftButton);
    EXPECT_TRUE(dialog.NuToewijzenClick());
    EXPECT_EQ(ride(rit, "pla_wagen").toInt(), fewest);
}

// The depot proposal plans the nearest depot's vehicle on the ride, once it has an inspection.
TEST_P(RideChanges, DepotProposalPlansTheChosenVehicle)
{
    const int rit = addRide({{"pla_ophpostcode", "3511AA"}, {"pla_lopers", 2}});
    const int near = addVehicle(21, 2, {{"wag_vertrekstad", "Zeist"}, {"wag_vertrekstraat", "Laan"}, {"wag_vertrekpostcode", "3700AA"},
                                        {"wag_kost_per_km", 0.5}});
    addVehicle(22, 2, {{"wag_vertrekstad", "Ede"}, {"wag_vertrekpostcode", "6710AA"}});
    addVehicle(23, 2, {{"wag_vertrekstad", "Zeist"}, {"wag_vertrekpostcode", "3700AA"}, {"wag_lopers", 1}});   // too small
    cached("3700AA", "3511AA", 12, 15);
    cached("6710AA", "3511AA", 40, 35);
    QTimer::singleShot(0, [] {
        auto *w = shown<TFProposalList>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "Wagenstalling  /ophaaladres");
        ASSERT_EQ(w->WagenTabel->rowCount(), 2);
        EXPECT_EQ(w->WagenTabel->item(0, 0)->text(), "21");
        EXPECT_EQ(w->WagenTabel->item(0, 4)->text(), "6,00");
        QTest::mouseClick(w->Selecteer, Qt::LeftButton);
    });
    run(rit, "Zoekendichtbijzijndewagennaarophaaladresvanuitstalling1");
    EXPECT_EQ(ride(rit, "pla_planning_kavri").toInt(), 21);
    EXPECT_EQ(ride(rit, "pla_planning").toInt(), near);
    EXPECT_EQ(ride(rit, "pla_nooitplannen").toInt(), 1);
    EXPECT_EQ(count("select count(*) from transacties where tra_code = 201 and tra_rit = :r and tra_opmerking = 'W: 21'",
                    {{":r", rit}}),
              1);
}

TEST_P(RideChanges, ZoneMoveOfTheListedVehicleTakesOnlyAWholeZone)
{
    const int lsn = addSheet(addVehicle(41));
    open();
    s->UpdateWagens();
    ASSERT_TRUE(select(s->DBGridWagens, s->vehicles, "lsn_id", lsn));
    QAction *zone = s->findChild<QAction *>("Verplaatsennaarzone1");
    ASSERT_NE(zone, nullptr);
    for (const char *typed : {"0", "abc", "5"}) {
        program.prompts.textAnswers = {QString::fromLatin1(typed)};
        zone->trigger();
    }
    EXPECT_EQ(sheet(lsn, "lsn_taxizone").toInt(), 5);
    EXPECT_EQ(count("select count(*) from transacties where tra_code = 200 and tra_ritstaat = :l", {{":l", lsn}}), 1);
}

// The nearest vehicle by GPS follows the clicked ride; only the company's vehicles in service count.
TEST_P(RideChanges, NearbyShowsTheNearestVehicleOfTheCompanyByGps)
{
    const auto positioned = [this](int kavri, double lat, double lng) {
        addSheet(addVehicle(kavri, 2, {{"wag_latitude", lat}, {"wag_longitude", lng}}));
    };
    positioned(61, 52.20, 5.20);
    positioned(62, 52.09, 5.12);
    addVehicle(63, 2, {{"wag_latitude", 52.09}, {"wag_longitude", 5.12}});   // not in service
    const struct {
        const char *name;
        double lat, lng;
        const char *caption;
    } cases[] = {{"near the second", 52.0907, 5.1214, "62"}, {"near the first", 52.21, 5.19, "61"},
                 {"without a position", 0, 0, "????"}};
    open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int rit = addRide({{"pla_oph_latitude", c.lat}, {"pla_oph_longitude", c.lng}});
        s->UpdateAgenda();
        ASSERT_TRUE(select(s->dbAgenda, s->rides, "pla_id", rit));
        QTest::mouseClick(s->dbAgenda->viewport(), Qt::LeftButton, {},
                          s->dbAgenda->visualRect(s->dbAgenda->currentIndex()).center());
        EXPECT_EQ(s->Nearby->text(), c.caption);
    }
    program.prompts.messages.clear();
    QTest::mouseClick(s->Nearby, Qt::LeftButton);
    EXPECT_TRUE(program.prompts.messages.empty()) << "nothing while no vehicle is proposed";

    // A proposed vehicle shows on the location map of the ride intake.
    s->Nearby->setText(QStringLiteral("62"));
    QString caption;
    QTimer::singleShot(0, [&caption] {
        auto *w = shown<intake::TFLocatiebepaling>();
        ASSERT_NE(w, nullptr);
        caption = w->windowTitle();
        w->reject();
    });
    QTest::mouseClick(s->Nearby, Qt::LeftButton);
    EXPECT_EQ(caption, "LOCATIE WAGEN 62");
    EXPECT_TRUE(program.prompts.messages.empty());
    s->Nearby->setText(QStringLiteral("64"));
    QTest::mouseClick(s->Nearby, Qt::LeftButton);
    EXPECT_EQ(program.prompts.lastText(), "Van deze wagen zijn geen GPS gegevens bekend");
}

// "Vast adres": a whole code other than 0 of an active fixed address of the company opens a new
// ride at that address; anything else says so.
TEST_P(RideChanges, FixedAddressByCodeOpensANewRideThere)
{
    db().exec("insert into vasteadressen (vas_bdr_id, vas_code, vas_opmerking, vas_straat, vas_nummer, vas_stad, vas_postcode)"
              " values (:c, 12, 'Station Centraal', 'Stationsplein', '1', 'Utrecht', '3511CE'),"
              " (:c, 13, 'Ziekenhuis', 'Heidelberglaan', '100', 'Utrecht', '3584CX')",
              {{":c", company()}});
    open();
    QAction *fixed = s->findChild<QAction *>("BtnInsertRecord1");
    ASSERT_NE(fixed, nullptr);
    for (const char *typed : {"0", "abc", "99"}) {
        SCOPED_TRACE(typed);
        program.prompts.messages.clear();
        program.prompts.textAnswers = {QString::fromLatin1(typed)};
        fixed->trigger();
        EXPECT_EQ(program.prompts.lastText(), "Ongeldige code vast adres, probeer opnieuw");
    }
    QString street, remark, traveller;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(FRitaanvraagVerkort);
        street = intake::textOf(FRitaanvraagVerkort->ride(), "pla_ophstraat");
        remark = intake::textOf(FRitaanvraagVerkort->ride(), "pla_opmerking");
        traveller = intake::textOf(FRitaanvraagVerkort->ride(), "pla_naam_reiziger");
        FRitaanvraagVerkort->reject();
    });
    program.prompts.textAnswers = {QStringLiteral("13")};
    fixed->trigger();
    EXPECT_EQ(street, "Heidelberglaan");
    EXPECT_EQ(remark, "Ziekenhuis");
    EXPECT_EQ(traveller, "Ziekenhuis");
}

// The drivers by road distance from their homes; the chosen one is planned on the ride, with
// the day's rides and absence of the current driver shown.
TEST_P(RideChanges, DriverProposalPlansTheChosenDriver)
{
    const auto driver = [this](int kavri, const char *name, const char *street, const char *postcode) {
        return int(db().insert("insert into chauffeurs (chf_bdr_id, chf_naam, chf_zoeknaam, chf_kavri, chf_actief, chf_functie,"
                               " chf_straat, chf_postcode, chf_stad, chf_mobiel, chf_werktelefoon)"
                               " values (:c, :n, :n, :k, 1, 0, :s, :p, 'Utrecht', '0612345678', '') returning chf_id",
                               {{":c", company()}, {":n", name}, {":k", kavri}, {":s", street}, {":p", postcode}}));
    };
    driver(71, "Aalders", "Verweg", "3600AA");
    const int near = driver(72, "Bakker", "Dichtbij", "3512BB");
    driver(73, "Claes", "", "3512BB");   // no street: never listed
    cached("3511AA", "3600AA", 30, 30);
    cached("3511AA", "3512BB", 2, 5);
    db().exec("insert into signaalonderbrekingen (sig_type, sig_sleutel, sig_code, sig_aanvang, sig_einde)"
              " values (0, :d, 3, :a, :e)",
              {{":d", near}, {":a", QDateTime::currentDateTime().addDays(-1)}, {":e", QDateTime::currentDateTime().addDays(1)}});
    const int planned = addRide({{"pla_planning_chauffeur", 72}});
    const int rit = addRide({{"pla_ophpostcode", "3511AA"}});
    QStringList names;
    QString phone, status;
    int dayRides = -1;
    QTimer::singleShot(0, [&] {
        auto *w = shown<TFDichtChauffeur>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->WagenTabel->rowCount(), 0) << "the search waits for ZOEKEN";
        QTest::mouseClick(w->BtnZoeken, Qt::LeftButton);
        for (int r = 0; r < w->WagenTabel->rowCount(); ++r)
            names << w->WagenTabel->item(r, 0)->text();
        phone = w->WagenTabel->item(0, 1)->text();
        dayRides = w->DagLijst->rowCount();
        status = w->ExtraStatus->styleSheet();
        QTest::mouseClick(w->Selecteer, Qt::LeftButton);
    });
    run(rit, "Zoekendichtbijzijndechauffeur1");
    EXPECT_EQ(names, QStringList({"Bakker", "Aalders"}));
    EXPECT_EQ(phone, "0612345678");
    EXPECT_EQ(dayRides, 1) << planned;
    EXPECT_TRUE(status.contains("red"));
    EXPECT_EQ(ride(rit, "pla_planning_chauffeur").toInt(), 72);
    EXPECT_EQ(ride(rit, "pla_planning").toInt(), 0) << "the planned vehicle is left alone";
    EXPECT_EQ(count("select count(*) from transacties where tra_code = 201 and tra_rit = :r and tra_opmerking = 'C: 72'",
                    {{":r", rit}}),
              1);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, RideChanges, testsupport::engines(), testsupport::engineName);

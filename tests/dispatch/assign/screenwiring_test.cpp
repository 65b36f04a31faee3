#include "assignfixture.h"

#include <dispatch/assign/frmAssignDialogs.h>
#include <dispatch/assign/frmToewijzenRit.h>
#include <dispatch/frmRittenscherm.h>
#include <dispatch/listmodel.h>
#include <intake/request/frmRitaanvraagVerkort.h>
#include <intake/request/ridevalues.h>
#include <rideadmin/frmKlachtenRegister.h>
#include <tripsheets/frmDoorzettenRitstaten.h>

#include <QAction>
#include <QSignalSpy>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using namespace dispatch;

namespace {

class DispatchScreenAssign : public AssignTest {
protected:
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
        return FRittenscherm.data();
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
};

TEST_P(DispatchScreenAssign, AssignFromTheScreenMovesTheRideToTheVehicleAndUndoBringsItBack)
{
    shell::session().settings().setValue(QStringLiteral("WaarschuwenToewijzenTeVroeg"), false);
    const int wag = addVehicle(12);
    const int lsn = addSheet(wag);
    const int rit = addRide();
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(select(s->dbAgenda, s->rides, "pla_id", rit));
    ASSERT_TRUE(select(s->DBGridWagens, s->vehicles, "wag_id", wag));

    // The assign dialog opens modally with the vehicle preselected; its send button is pressed.
    QTimer::singleShot(0, [] {
        ASSERT_TRUE(FToewijzenRit);
        QTest::mouseClick(FToewijzenRit->NuToewijzen, Qt::LeftButton);
    });
    s->action(QStringLiteral("Toewijzenrit"))->trigger();
    EXPECT_EQ(ride(rit, "pla_status").toString(), QStringLiteral("T"));
    EXPECT_EQ(ride(rit, "pla_wagen").toInt(), wag);
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("T"));
    EXPECT_EQ(queueRows(QStringLiteral("bbo_pla_id = :r and bbo_actie = 1"), {{":r", rit}}), 1);

    // Key O in the ride list: the undo dialog, its first assigned ride undone.
    s->setView(1);
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *undo = dynamic_cast<TFongedaanMakenToewijzing *>(w); undo && undo->isVisible())
                undo->choose();
    });
    QTest::keyClick(s->dbAgenda, Qt::Key_O);
    EXPECT_EQ(ride(rit, "pla_status").toString(), QStringLiteral("W"));
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("B"));
    EXPECT_EQ(transactions(5, rit), 1);
}

// + and - on the ride list run the screen's own route commands, "Opnemen in combinatie" and
// "Combinatie opheffen" (the latter only for a waiting ride of a route); without an active route
// + takes nothing in and the ride is untouched.
TEST_P(DispatchScreenAssign, PlusAndMinusRunTheRouteCommands)
{
    const int rit = addRide();
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    s->setView(0);
    ASSERT_TRUE(select(s->dbAgenda, s->rides, "pla_id", rit));
    // The screen enables the route commands by the active route; here only the keys are asked.
    s->action(QStringLiteral("Opnemenincombinatie"))->setEnabled(true);
    s->action(QStringLiteral("Combinatieopheffen"))->setEnabled(true);
    QSignalSpy take(s->action(QStringLiteral("Opnemenincombinatie")), &QAction::triggered);
    QSignalSpy dissolve(s->action(QStringLiteral("Combinatieopheffen")), &QAction::triggered);
    program.prompts.messages.clear();
    QTest::keyClick(s->dbAgenda, Qt::Key_Plus);
    EXPECT_EQ(take.count(), 1);
    EXPECT_TRUE(program.prompts.messages.empty());
    QTest::keyClick(s->dbAgenda, Qt::Key_Minus);
    EXPECT_EQ(dissolve.count(), 0) << "a ride outside a route has no combination to dissolve";
    EXPECT_EQ(ride(rit, "pla_status").toString(), QStringLiteral("W"));
    EXPECT_EQ(ride(rit, "pla_route").toInt(), 0);
}

// K registers a complaint on the selected ride, with its debtor and the user as handler.
TEST_P(DispatchScreenAssign, KeyKRegistersAComplaintOnTheRide)
{
    const int rit = addRide();
    db().exec("update planning set pla_reiziger = 77 where pla_id = :r", {{":r", rit}});
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    s->setView(0);
    ASSERT_TRUE(select(s->dbAgenda, s->rides, "pla_id", rit));
    QString shownRide;
    QTimer::singleShot(0, [&] {
        if (rideadmin::TFKlachtenRegister *d = rideadmin::FKlachtenRegister) {
            shownRide = d->Ritnummer->text();
            d->Omschrijving->setText(QStringLiteral("Chauffeur te laat"));
            d->registreren();
        }
    });
    QTest::keyClick(s->dbAgenda, Qt::Key_K);
    EXPECT_EQ(shownRide, QString::number(rit));
    QSqlQuery q = db().exec("select kla_rit, kla_debiteur, kla_verantwoordelijke, kla_bdr_id from klachten");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), rit);
    EXPECT_EQ(q.value(1).toInt(), 77);
    EXPECT_EQ(q.value(2).toInt(), program.user());
    EXPECT_EQ(q.value(3).toInt(), company());
}

// What the ride request needs to save a ride: a tax rate, open booking periods and a tariff.
class DispatchScreenNewRide : public DispatchScreenAssign {
protected:
    int tariff = 0;
    void SetUp() override
    {
        DispatchScreenAssign::SetUp();
        shell::session().settings().setValue(QStringLiteral("WaarschuwenToewijzenTeVroeg"), false);
        db().exec("insert into btw (btw_id, btw_omschrijving, btw_perc) values ('L', 'Laag', 9)");
        const QDate today = QDate::currentDate();
        for (const QDate &d : {today, today.addMonths(1)})
            db().exec("insert into periodes (per_bdr_id, per_jaar, per_maand, per_status) values (:b, :j, :m, 0)",
                      {{":b", company()}, {":j", d.year()}, {":m", d.month()}});
        tariff = int(db().insert("insert into bedrijfstarieven (bta_bdr_id, bta_omschrijving, bta_soort, bta_bedrag,"
                                 " bta_extra, bta_km_grens, bta_btw_id, bta_actief)"
                                 " values (:c, 'Tarief', 8, 2.1, 5, 20, 'L', 1) returning bta_id",
                                 {{":c", company()}}));
    }
    // A vehicle in service whose last ride ended at Neude 11 in Utrecht; its sheet.
    int vehicleAfterARide(int kavri, const QString &state = QStringLiteral("B"))
    {
        const int last = addRide({{"pla_status", "V"}, {"pla_besstraat", "Neude"}, {"pla_bestnummer", "11"},
                                  {"pla_beststad", "Utrecht"}, {"pla_bestpostcode", "3512AE"}});
        const int lsn = addSheet(addVehicle(kavri), state);
        db().exec("update ritstaten set lsn_rit = :r where lsn_id = :l", {{":r", last}, {":l", lsn}});
        return lsn;
    }
    int lastRide() { return db().scalar("select max(pla_id) from planning").toInt(); }
    // Types the letter for the fleet number; the ride request it opens is checked, then saved or closed.
    void typeForVehicle(TFRittenscherm *s, Qt::Key key, int kavri, bool save,
                        std::function<void(intake::TFRitaanvraagVerkort &)> check = {})
    {
        program.prompts.textAnswers = {QString::number(kavri)};
        QTimer::singleShot(0, [this, save, check] {
            ASSERT_TRUE(FRitaanvraagVerkort);
            intake::TFRitaanvraagVerkort &form = *FRitaanvraagVerkort;
            if (check)
                check(form);
            if (save) {
                form.ride().insert("pla_tarief_bedrijf", tariff);
                form.showRide();
                EXPECT_TRUE(form.Opslaan());
            }
            if (FRitaanvraagVerkort && FRitaanvraagVerkort->isVisible())
                FRitaanvraagVerkort->reject();
        });
        QTest::keyClick(s->dbAgenda, key);
    }
};

// I: a customer boarded a free vehicle; the new ride starts where the last one ended, is
// assigned to the vehicle and is on board at once.
TEST_P(DispatchScreenNewRide, StreetPickupIsAssignedAndOnBoard)
{
    const int lsn = vehicleAfterARide(31);
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    s->setView(0);
    const int before = lastRide();
    typeForVehicle(s, Qt::Key_I, 31, true, [](intake::TFRitaanvraagVerkort &form) {
        EXPECT_EQ(form.windowTitle(), "Invoeren van een instaprit");
        EXPECT_EQ(intake::textOf(form.ride(), "pla_ophstraat"), "Neude");
        EXPECT_EQ(intake::textOf(form.ride(), "pla_ophnummer"), "11");
        EXPECT_EQ(intake::textOf(form.ride(), "pla_ophpostcode"), "3512AE");
        EXPECT_EQ(intake::textOf(form.ride(), "pla_opmerking"), "Instaprit");
        EXPECT_TRUE(shell::session().handOver.isInstapritRit);
    });
    const int created = lastRide();
    ASSERT_GT(created, before);
    EXPECT_EQ(ride(created, "pla_status").toString(), "K");
    EXPECT_EQ(ride(created, "pla_lsn").toInt(), lsn);
    EXPECT_FALSE(ride(created, "pla_tijdstip_bestemmen").isNull());
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), "I");
    EXPECT_EQ(sheet(lsn, "lsn_rit").toInt(), created);
    EXPECT_EQ(transactions(4, created), 1);
    EXPECT_EQ(transactions(7, created), 1);
    EXPECT_FALSE(select(s->dbAgenda, s->rides, "pla_id", created)) << "the waiting list still shows the ride";
    EXPECT_FALSE(shell::session().handOver.isInstapritRit);
    EXPECT_EQ(shell::session().handOver.isInstapritSleutel, 0);

    // A vehicle just after a no-show takes a street pickup too.
    const int afterNoShow = vehicleAfterARide(34, QStringLiteral("L"));
    typeForVehicle(s, Qt::Key_I, 34, true);
    ASSERT_GT(lastRide(), created);
    EXPECT_EQ(ride(lastRide(), "pla_status").toString(), "K");
    EXPECT_EQ(sheet(afterNoShow, "lsn_actie").toString(), "I");
    EXPECT_EQ(sheet(afterNoShow, "lsn_rit").toInt(), lastRide());
}

// M: the vehicle relocates with a ride in state M; a form closed without saving changes nothing.
// A double click on a waiting ride opens it for a change, as "Wijzigen ritaanvraag" (Shift+F2)
// does; a ride of a route shows its combination instead.
// "Loosmelden ritopdracht" of "Ritopdracht acties": the assigned rides of every vehicle of the
// company to choose from, the question, the reason; the ride is a no-show and its vehicle waits.
TEST_P(DispatchScreenAssign, NoShowFromTheRideMenuChoosesAmongAllAssignedRides)
{
    const int wag = addVehicle(18);
    const int lsn = addSheet(wag);
    const int rit = addRide();
    ASSERT_EQ(assignRide(db(), request(rit, wag)).status, AssignStatus::Assigned);
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    QAction *noShow = s->action(QStringLiteral("actLoosmelden"));
    ASSERT_NE(noShow, nullptr);
    // The picker, then the reason dialog, each answered as it shows.
    int listed = -1;
    QTimer dialogs;
    QObject::connect(&dialogs, &QTimer::timeout, [&listed] {
        if (auto *picker = shown<TFLoosmelding>(); picker && listed < 0) {
            listed = picker->Lijst->rowCount();
            picker->Lijst->setCurrentCell(0, 0);
            EXPECT_TRUE(picker->choose());
        } else if (auto *reason = shown<TFLoosmeldenReden>()) {
            reason->Reden->setText(QStringLiteral("Klant werd niet gevonden"));
            EXPECT_TRUE(reason->confirm());
        }
    });
    dialogs.start(10);
    program.prompts.answers = {platform::Button::Yes};
    noShow->trigger();
    dialogs.stop();
    EXPECT_EQ(listed, 1);
    EXPECT_TRUE(program.prompts.contains(QStringLiteral("Loosmelden van de ritopdracht %1?").arg(rit)));
    EXPECT_EQ(ride(rit, "pla_status").toString(), QStringLiteral("L"));
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("L"));
    EXPECT_EQ(transactions(6, rit), 1);
}

TEST_P(DispatchScreenNewRide, DoubleClickOnAWaitingRideChangesIt)
{
    const int single = addRide({{"pla_ophstraat", "Biltstraat"}});
    const int head = addRide({{"pla_route", 77}, {"pla_van", 1}});
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    s->setView(0);
    auto doubleClick = [s](int ride) {
        for (int row = 0; row < s->rides->rowCount(); ++row)
            if (s->rides->row(row).integer("pla_id") == ride) {
                s->dbAgenda->setCurrentIndex(s->rides->index(row, 0));
                emit s->dbAgenda->doubleClicked(s->rides->index(row, 0));
                return true;
            }
        return false;
    };
    QString opened;
    QTimer::singleShot(0, [&opened] {
        ASSERT_TRUE(FRitaanvraagVerkort);
        opened = intake::textOf(FRitaanvraagVerkort->ride(), "pla_ophstraat");
        FRitaanvraagVerkort->reject();
    });
    ASSERT_TRUE(doubleClick(single));
    EXPECT_EQ(opened, "Biltstraat");
    EXPECT_FALSE(program.prompts.contains("Deze functie is nog niet beschikbaar: wijzigen ritaanvraag"));
    ASSERT_TRUE(doubleClick(head));
    EXPECT_EQ(s->RittenPageControl->currentIndex(), 1);
}

TEST_P(DispatchScreenNewRide, RelocationPutsTheVehicleInMWithOrWithoutARide)
{
    const int lsn = vehicleAfterARide(32);
    const int unsaved = vehicleAfterARide(33);
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    s->setView(0);
    const int before = lastRide();
    typeForVehicle(s, Qt::Key_M, 32, true, [](intake::TFRitaanvraagVerkort &form) {
        EXPECT_EQ(form.windowTitle(), "Verplaatsen van wagen");
        EXPECT_EQ(intake::textOf(form.ride(), "pla_ophstraat"), "Neude");
        EXPECT_EQ(intake::textOf(form.ride(), "pla_opmerking"), "Verplaatsing");
    });
    const int created = lastRide();
    ASSERT_GT(created, before);
    EXPECT_EQ(ride(created, "pla_status").toString(), "M");
    EXPECT_EQ(ride(created, "pla_lsn").toInt(), lsn);
    EXPECT_EQ(ride(created, "pla_wagen").toInt(), sheet(lsn, "lsn_wag_id").toInt());
    EXPECT_FALSE(ride(created, "pla_tijdstip_vrijmelden").isNull());
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), "M");
    EXPECT_EQ(sheet(lsn, "lsn_rit").toInt(), created);

    const int lastOfUnsaved = sheet(unsaved, "lsn_rit").toInt();
    typeForVehicle(s, Qt::Key_M, 33, false);
    EXPECT_EQ(lastRide(), created);
    EXPECT_EQ(sheet(unsaved, "lsn_actie").toString(), "B");
    EXPECT_EQ(sheet(unsaved, "lsn_rit").toInt(), lastOfUnsaved);
    EXPECT_EQ(transactions(25, 0), 0);
}

// A vehicle whose service is not free is refused before the form opens; nothing is written.
// M also refuses a vehicle just after a no-show.
TEST_P(DispatchScreenNewRide, VehicleInTheWrongStateIsRefused)
{
    const struct {
        Qt::Key key;
        const char *state;
    } cases[] = {{Qt::Key_I, "T"}, {Qt::Key_I, "K"}, {Qt::Key_M, "T"}, {Qt::Key_M, "L"}, {Qt::Key_M, "P"}};
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    s->setView(0);
    int kavri = 40;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        const int lsn = vehicleAfterARide(++kavri, QString::fromLatin1(c.state));
        const int before = lastRide(), lastOfSheet = sheet(lsn, "lsn_rit").toInt();
        program.prompts.messages.clear();
        program.prompts.textAnswers = {QString::number(kavri)};
        QTest::keyClick(s->dbAgenda, c.key);
        EXPECT_EQ(program.prompts.lastText(), "Huidige status van de wagen niet geschikt");
        EXPECT_FALSE(FRitaanvraagVerkort);
        EXPECT_EQ(lastRide(), before);
        EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QString::fromLatin1(c.state));
        EXPECT_EQ(sheet(lsn, "lsn_rit").toInt(), lastOfSheet);
    }
}

// Boarding or completing for a typed vehicle wants its sheet in the step before; else each says why.
TEST_P(DispatchScreenAssign, TypedVehicleInTheWrongStateIsToldWhy)
{
    addSheet(addVehicle(14));
    const int rit = addRide();
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    s->setView(0);
    ASSERT_TRUE(select(s->dbAgenda, s->rides, "pla_id", rit));
    const std::pair<Qt::Key, const char *> cases[] = {{Qt::Key_B, "Wagen is niet toegewezen aan opdracht"},
                                                      {Qt::Key_V, "Klant is nooit ingestapt in wagen"}};
    for (const auto &[key, text] : cases) {
        program.prompts.messages.clear();
        program.prompts.textAnswers.push_back(QStringLiteral("14"));
        QTest::keyClick(s->dbAgenda, key);
        EXPECT_EQ(program.prompts.lastText(), QString::fromUtf8(text));
    }
    EXPECT_EQ(ride(rit, "pla_status").toString(), QStringLiteral("W"));
}

TEST_P(DispatchScreenAssign, BoardKeyAndVehicleMenuCommands)
{
    const int wag = addVehicle(14);
    const int lsn = addSheet(wag);
    const int rit = addRide();
    ASSERT_EQ(assignRide(db(), request(rit, wag)).status, AssignStatus::Assigned);
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    s->setView(1);
    ASSERT_TRUE(select(s->dbAgenda, s->rides, "pla_id", rit));
    QTest::keyClick(s->dbAgenda, Qt::Key_B);
    EXPECT_EQ(ride(rit, "pla_status").toString(), QStringLiteral("K"));
    EXPECT_EQ(transactions(7, rit), 1);

    ASSERT_TRUE(select(s->DBGridWagens, s->vehicles, "wag_id", wag));
    s->action(QStringLiteral("Ritvrijmelden"))->trigger();
    EXPECT_EQ(ride(rit, "pla_status").toString(), QStringLiteral("V"));
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("B"));

    ASSERT_TRUE(select(s->DBGridWagens, s->vehicles, "wag_id", wag));
    s->action(QStringLiteral("Pauzestarten"))->trigger();
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("P"));
    ASSERT_TRUE(select(s->DBGridWagens, s->vehicles, "wag_id", wag));
    s->action(QStringLiteral("Pauzestoppen"))->trigger();
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("B"));

    // A double click on a pausing vehicle ends its pause with a log row.
    ASSERT_TRUE(select(s->DBGridWagens, s->vehicles, "wag_id", wag));
    s->action(QStringLiteral("Pauzestartenbeschikbaar"))->trigger();
    ASSERT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("p"));
    ASSERT_TRUE(select(s->DBGridWagens, s->vehicles, "wag_id", wag));
    const QModelIndex cell = s->DBGridWagens->currentIndex();
    const QPoint at = s->DBGridWagens->visualRect(cell).center();
    QTest::mousePress(s->DBGridWagens->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(s->DBGridWagens->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(s->DBGridWagens->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("B"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from transacties where tra_code = 44 and tra_ritstaat = :l"),
                    {{":l", lsn}}),
              1);
}

TEST_P(DispatchScreenAssign, PlanningCommandsOfTheMenus)
{
    const int wag = addVehicle(16);
    addSheet(wag);
    const int first = addRide({{"pla_planning", wag}, {"pla_planning_kavri", 16}});
    const int second = addRide();
    const int running = addRide({{"pla_status", QStringLiteral("T")}, {"pla_planning", wag}, {"pla_planning_kavri", 16}});
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    auto command = [s](const QString &caption) -> QAction * {
        for (QAction *a : s->findChildren<QAction *>())
            if (a->text() == caption)
                return a;
        return nullptr;
    };
    // The conversion of the whole list with an empty answer takes the planned vehicle off.
    program.prompts.answers.push_back(platform::Button::Yes);
    program.prompts.textAnswers.push_back(QString());
    ASSERT_NE(command(QStringLiteral("Wagenplanning omzetten voor de volledige selectie")), nullptr);
    command(QStringLiteral("Wagenplanning omzetten voor de volledige selectie"))->trigger();
    EXPECT_EQ(ride(first, "pla_planning").toInt(), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from transacties where tra_code = 201"
                                   " and tra_opmerking = 'Verwijderd van wagenplanning' and tra_rit in (:a, :b)"),
                    {{":a", first}, {":b", second}}),
              2);

    ASSERT_TRUE(select(s->dbAgenda, s->rides, "pla_id", second));
    ASSERT_TRUE(select(s->DBGridWagens, s->vehicles, "wag_id", wag));
    command(QStringLiteral("Inplannen op actieve rit"))->trigger();
    EXPECT_EQ(ride(second, "pla_planning_kavri").toInt(), 16);
    ASSERT_TRUE(select(s->DBGridWagens, s->vehicles, "wag_id", wag));
    command(QStringLiteral("Planning verwijderen"))->trigger();
    EXPECT_EQ(ride(second, "pla_planning").toInt(), 0);
    EXPECT_EQ(ride(running, "pla_planning").toInt(), wag);   // no longer waiting: untouched
}

// Two workstations: this one's lists were read a minute ago, the other one (its own
// connection to the same database) has moved the vehicle or ride on since. Every stale
// command refuses, says why and writes nothing; no ride ends up on two sheets, and no sheet
// holding a ride is ended or freed.
enum class Listed { Free, OnBreak, Assigned, OnBoard, Relocating };
enum class OtherDid { Assigned, Paused, Ended, BreakEndedAndAssigned, CompletedAndReassigned, Resent, Undone,
                      RelocationFreedAndAssigned };
struct StaleCase {
    const char *name;
    Listed listed;
    OtherDid other;
    const char *command;
    const char *why;   // nullptr: the undo's own refusal
};
const StaleCase kStaleCases[] = {
    {"end_of_service_after_assigned", Listed::Free, OtherDid::Assigned, "Einddienstwagen", kVehicleNotFree},
    {"out_of_service_after_assigned", Listed::Free, OtherDid::Assigned, "Uitdienstnemen", kVehicleNotFree},
    {"swap_vehicle_after_assigned", Listed::Free, OtherDid::Assigned, "Wisselenvanwagen", kVehicleNotFree},
    {"pause_after_assigned", Listed::Free, OtherDid::Assigned, "Pauzestarten", kVehicleNotFree},
    {"end_of_service_after_paused", Listed::Free, OtherDid::Paused, "Einddienstwagen", kVehicleNotFree},
    {"pause_after_ended", Listed::Free, OtherDid::Ended, "Pauzestartenbeschikbaar", kVehicleNotFree},
    {"end_pause_after_assigned", Listed::OnBreak, OtherDid::BreakEndedAndAssigned, "Pauzestoppen", kVehicleNotFree},
    {"board_after_completed", Listed::Assigned, OtherDid::CompletedAndReassigned, "Ritbestemmen", kRideChanged},
    {"board_button_after_completed", Listed::Assigned, OtherDid::CompletedAndReassigned, "VrijmeldenRit", kRideChanged},
    {"complete_after_completed", Listed::OnBoard, OtherDid::CompletedAndReassigned, "Ritvrijmelden", kRideChanged},
    {"forced_free_after_completed", Listed::Assigned, OtherDid::CompletedAndReassigned, "Vrijmeldenforceren",
     kVehicleNotFree},
    {"forced_free_after_resent", Listed::Assigned, OtherDid::Resent, "Vrijmeldenforceren", kVehicleNotFree},
    {"board_after_undone", Listed::Assigned, OtherDid::Undone, "Ritbestemmen", kRideChanged},
    {"undo_after_completed", Listed::Assigned, OtherDid::CompletedAndReassigned, "actOngedaanMaken", nullptr},
    {"free_after_relocation_after_assigned", Listed::Relocating, OtherDid::RelocationFreedAndAssigned,
     "Vrijnaverplaatsing", kVehicleNotFree},
};

class StaleList : public DispatchScreenAssign {
protected:
    // Sheets that are busy without holding their ride, running rides whose sheet is ended or
    // free, and rides held by two sheets: each a count that must stay 0.
    int brokenSheets()
    {
        return count(QStringLiteral(
                   "select count(*) from ritstaten s where lsn_status = 0 and lsn_actie in ('T', 'K', 'I')"
                   " and not exists (select 1 from planning where pla_id = s.lsn_rit and pla_lsn = s.lsn_id"
                   " and pla_status in ('T', 'K'))"))
               + count(QStringLiteral(
                   "select count(*) from planning p where pla_status in ('T', 'K') and coalesce(pla_route, 0) = 0"
                   " and not exists (select 1 from ritstaten where lsn_id = p.pla_lsn and lsn_status = 0"
                   " and lsn_actie in ('T', 'K', 'I', 'R'))"))
               + count(QStringLiteral("select count(*) from (select lsn_rit from ritstaten where lsn_status = 0"
                                      " and lsn_actie in ('T', 'K', 'I', 'R') group by lsn_rit having count(*) > 1) x"));
    }
};

TEST_P(StaleList, ACommandOvertakenByTheOtherWorkstationRefusesAndSaysWhy)
{
    shell::session().settings().setValue(QStringLiteral("WaarschuwenToewijzenTeVroeg"), false);
    int kavri = 100;
    for (const StaleCase &c : kStaleCases) {
        SCOPED_TRACE(c.name);
        const int wag = addVehicle(++kavri);
        const int lsn = addSheet(wag);
        const int rit = addRide();
        switch (c.listed) {
        case Listed::Free:
            break;
        case Listed::OnBreak:
            ASSERT_TRUE(tripsheets::startBreak(db(), company(), lsn));
            break;
        case Listed::Assigned:
        case Listed::OnBoard:
            ASSERT_EQ(assignRide(db(), request(rit, wag)).status, AssignStatus::Assigned);
            if (c.listed == Listed::OnBoard) {
                ASSERT_TRUE(boardRide(db(), user(), {rit, lsn, wag, 0, company()}));
            }
            break;
        case Listed::Relocating:
            db().exec(QStringLiteral("update planning set pla_status = 'M', pla_lsn = :l, pla_wagen = :w where pla_id = :r"),
                      {{":l", lsn}, {":w", wag}, {":r", rit}});
            db().exec(QStringLiteral("update ritstaten set lsn_actie = 'M', lsn_rit = :r where lsn_id = :l"),
                      {{":l", lsn}, {":r", rit}});
            break;
        }
        TFRittenscherm *s = open();
        ASSERT_NE(s, nullptr);
        s->setView(1);
        ASSERT_TRUE(select(s->DBGridWagens, s->vehicles, "wag_id", wag));
        if (c.listed == Listed::Assigned) {
            ASSERT_TRUE(select(s->dbAgenda, s->rides, "pla_id", rit));
        }

        // The other workstation, on its own connection.
        platform::Db other = platform::Db::open(db().settings());
        const RideRef ref{rit, lsn, wag, 0, company()};
        auto assignAnother = [&] {
            ASSERT_EQ(assignRide(other, request(addRide(), wag)).status, AssignStatus::Assigned);
        };
        switch (c.other) {
        case OtherDid::Assigned:
            assignAnother();
            break;
        case OtherDid::Paused:
            ASSERT_TRUE(tripsheets::startBreak(other, company(), lsn));
            break;
        case OtherDid::Ended:
            ASSERT_TRUE(tripsheets::endService(other, company(), lsn));
            break;
        case OtherDid::BreakEndedAndAssigned:
            ASSERT_TRUE(tripsheets::stopBreak(other, company(), lsn));
            assignAnother();
            break;
        case OtherDid::CompletedAndReassigned:
            ASSERT_TRUE(completeRide(other, user(), ref));
            assignAnother();
            break;
        case OtherDid::Resent: {
            const int busy = addVehicle(++kavri);
            addSheet(busy);
            ASSERT_EQ(assignRide(other, request(addRide(), busy)).status, AssignStatus::Assigned);
            ASSERT_TRUE(resendRide(other, {rit, busy, 2, company(), QStringLiteral("000"), false}));
            break;
        }
        case OtherDid::Undone:
            ASSERT_TRUE(undoAssignment(other, {rit, lsn, wag, 0, company(), false, user()}).undone);
            break;
        case OtherDid::RelocationFreedAndAssigned:
            ASSERT_TRUE(freeAfterRelocation(other, user(), ref));
            assignAnother();
            break;
        }
        ASSERT_EQ(brokenSheets(), 0);
        const QString state = sheet(lsn, "lsn_actie").toString();
        const int status = sheet(lsn, "lsn_status").toInt(), logged = count(QStringLiteral("select count(*) from transacties"));
        const QString rideStatus = ride(rit, "pla_status").toString();

        // This workstation acts on what its list still shows.
        program.prompts.messages.clear();
        program.prompts.answers = {platform::Button::Yes};
        s->action(QString::fromLatin1(c.command))->trigger();
        EXPECT_EQ(program.prompts.lastText(),
                  c.why ? QString::fromUtf8(c.why)
                        : QStringLiteral("De toewijzing van rit %1 werd intussen al gewijzigd en niet ongedaan gemaakt.").arg(rit));
        EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), state);
        EXPECT_EQ(sheet(lsn, "lsn_status").toInt(), status);
        EXPECT_EQ(ride(rit, "pla_status").toString(), rideStatus);
        EXPECT_EQ(count(QStringLiteral("select count(*) from transacties")), logged);
        EXPECT_EQ(brokenSheets(), 0);
        delete FRittenscherm.data();
    }
}

// The ride list's own undo acts on the selected ride at once, also with its customer on board.
TEST_P(DispatchScreenAssign, RideListUndoTakesTheSelectedRideBack)
{
    const int wag = addVehicle(17);
    const int lsn = addSheet(wag);
    const int rit = addRide();
    ASSERT_EQ(assignRide(db(), request(rit, wag)).status, AssignStatus::Assigned);
    ASSERT_TRUE(boardRide(db(), user(), {rit, lsn, wag, 0, company()}));
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    s->setView(2);
    ASSERT_TRUE(select(s->dbAgenda, s->rides, "pla_id", rit));
    s->action(QStringLiteral("actOngedaanMaken"))->trigger();
    EXPECT_EQ(ride(rit, "pla_status").toString(), QStringLiteral("W"));
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("B"));
    EXPECT_EQ(transactions(5, rit), 1);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(dynamic_cast<TFongedaanMakenToewijzing *>(w) && w->isVisible());
}

// "Vrij na verplaatsing (rit)": the relocation ride completed and the vehicle free.
TEST_P(DispatchScreenAssign, FreeAfterRelocationFromTheVehicleMenu)
{
    const int wag = addVehicle(18);
    const int lsn = addSheet(wag, QStringLiteral("M"));
    const int move = addRide({{"pla_status", QStringLiteral("M")}, {"pla_lsn", lsn}, {"pla_wagen", wag}});
    db().exec(QStringLiteral("update ritstaten set lsn_rit = :r where lsn_id = :l"), {{":r", move}, {":l", lsn}});
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(select(s->DBGridWagens, s->vehicles, "wag_id", wag));
    s->action(QStringLiteral("Vrijnaverplaatsing"))->trigger();
    EXPECT_EQ(ride(move, "pla_status").toString(), QStringLiteral("V"));
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("B"));
    EXPECT_EQ(transactions(8, move), 1);
    EXPECT_EQ(transactions(26, move), 1);
}

// "Rit koppelen aan een ritstaat": refused without a planned vehicle, else the booking window
// opens for the ride.
TEST_P(DispatchScreenAssign, BookingOntoATripSheetNeedsAPlannedVehicle)
{
    const int unplanned = addRide();
    const int planned = addRide({{"pla_planning_kavri", 19}, {"pla_planning_chauffeur", 7}});
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    s->setView(0);
    ASSERT_TRUE(select(s->dbAgenda, s->rides, "pla_id", unplanned));
    s->action(QStringLiteral("RitAfboeken"))->trigger();
    EXPECT_TRUE(program.prompts.lastText().startsWith(QStringLiteral("Functie niet toegestaan:")));
    EXPECT_FALSE(tripsheets::FDoorzettenRitstaten);

    ASSERT_TRUE(select(s->dbAgenda, s->rides, "pla_id", planned));
    int shownFor = 0;
    QTimer::singleShot(0, [&shownFor] {
        if (tripsheets::FDoorzettenRitstaten) {
            shownFor = tripsheets::FDoorzettenRitstaten->windowTitle() == QStringLiteral("Overzicht ritstaten");
            tripsheets::FDoorzettenRitstaten->reject();
        }
    });
    s->action(QStringLiteral("RitAfboeken"))->trigger();
    EXPECT_EQ(shownFor, 1);
    EXPECT_EQ(ride(planned, "pla_status").toString(), QStringLiteral("W"));
}

INSTANTIATE_TEST_SUITE_P(Engines, StaleList, testsupport::engines(), testsupport::engineName);

INSTANTIATE_TEST_SUITE_P(Engines, DispatchScreenAssign, testsupport::engines(), testsupport::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, DispatchScreenNewRide, testsupport::engines(), testsupport::engineName);

} // namespace

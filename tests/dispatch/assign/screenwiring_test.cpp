#include "assignfixture.h"

#include <dispatch/assign/dialogs.h>
#include <dispatch/assign/frmToewijzenRit.h>
#include <dispatch/frmRittenscherm.h>
#include <dispatch/listmodel.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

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

// The letters whose commands belong to parts not built yet say so, each once; the ride is untouched.
TEST_P(DispatchScreenAssign, LettersOfPartsNotBuiltYetSaySo)
{
    const int rit = addRide();
    TFRittenscherm *s = open();
    ASSERT_NE(s, nullptr);
    s->setView(0);
    ASSERT_TRUE(select(s->dbAgenda, s->rides, "pla_id", rit));
    const std::pair<Qt::Key, const char *> keys[] = {{Qt::Key_K, "klachtenregister"},
                                                     {Qt::Key_Plus, "opnemen in combinatie"},
                                                     {Qt::Key_I, "aanmaken instaprit"},
                                                     {Qt::Key_M, "verplaatsen van een wagen"}};
    for (const auto &[key, what] : keys) {
        SCOPED_TRACE(what);
        program.prompts.messages.clear();
        QTest::keyClick(s->dbAgenda, key);
        ASSERT_EQ(program.prompts.messages.size(), 1u);
        EXPECT_EQ(program.prompts.lastText(), platform::serviceNotAvailableText(QString::fromLatin1(what)));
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

INSTANTIATE_TEST_SUITE_P(Engines, DispatchScreenAssign, testsupport::engines(), testsupport::engineName);

} // namespace

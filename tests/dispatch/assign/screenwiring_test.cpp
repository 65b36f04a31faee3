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

INSTANTIATE_TEST_SUITE_P(Engines, DispatchScreenAssign, testsupport::engines(), testsupport::engineName);

} // namespace

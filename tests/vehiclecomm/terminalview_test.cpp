#include <vehiclecomm/terminals/frmDataterminal.h>
#include <vehiclecomm/services.h>

#include <shell/services.h>

#include <platform/db.h>

#include <programfixture.h>

#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class TerminalViewTest : public testsupport::ProgramTest {
protected:
    int wagen = 0, sheet = 0, vehicles = 0;

    void vehicleOfKind(int datId)
    {
        wagen = int(db().insert(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_actief, wag_dat_id)"
                                               " values (:c, :k, 1, :d) returning wag_id"),
                                {{QStringLiteral(":c"), program.company()}, {QStringLiteral(":k"), ++vehicles},
                                 {QStringLiteral(":d"), datId}}));
        sheet = int(db().insert(QStringLiteral("insert into ritstaten (lsn_bdr_id, lsn_wag_id, lsn_chf_id, lsn_status)"
                                               " values (:c, :w, :w, 0) returning lsn_id"),
                                {{QStringLiteral(":c"), program.company()}, {QStringLiteral(":w"), wagen}}));
    }
    int ride(const char *status, int van = 0, int minutesAgo = 0)
    {
        const int id = int(db().insert(
            QStringLiteral("insert into planning (pla_bdr_id, pla_wagen, pla_lsn, pla_status, pla_van, pla_route, pla_cloud,"
                           " pla_tijdstip_toewijzen, pla_datum, pla_tijdstip, pla_ophstraat, pla_ophstad)"
                           " values (:c, :w, :l, :s, :v, 4, 0, :t, :t, :t, 'Markt', 'Breda') returning pla_id"),
            {{QStringLiteral(":c"), program.company()}, {QStringLiteral(":w"), wagen}, {QStringLiteral(":l"), sheet},
             {QStringLiteral(":s"), QString::fromLatin1(status)}, {QStringLiteral(":v"), van},
             {QStringLiteral(":t"), QDateTime::currentDateTime().addSecs(-60 * minutesAgo)}}));
        db().exec(QStringLiteral("insert into planningroutes (pro_id, pro_pla_id) values (4, :id)"), {{QStringLiteral(":id"), id}});
        return id;
    }
    QList<QPair<int, int>> queued()
    {
        QList<QPair<int, int>> out;
        QSqlQuery q = db().exec(QStringLiteral("select bbo_soort, bbo_actie from berichtenbox"));
        while (q.next())
            out.append({q.value(0).toInt(), q.value(1).toInt()});
        return out;
    }
};

TEST_P(TerminalViewTest, OnlyARideOnItsWayThatHeadsNoRouteCanBeTakenOut)
{
    vehicleOfKind(6);
    const int onWay = ride("T", 0, 1);
    ride("K", 0, 2);
    ride("T", 1, 3);
    ride("W", 0, 4);   // waiting: not in the terminal
    vehiclecomm::TFDataterminal view(db(), program.company(), wagen);
    ASSERT_EQ(view.Ritten->rowCount(), 3);
    EXPECT_EQ(view.rides().first().pla_id, onWay);   // latest assignment first
    const bool expected[] = {true, false, false};
    for (int r = 0; r < 3; ++r) {
        view.Ritten->setCurrentCell(r, 0);
        EXPECT_EQ(view.BtnWissen->isEnabled(), expected[r]) << r;
    }
}

struct KindCase {
    const char *name;
    int datId;
    QList<QPair<int, int>> rows;   // kind, action
};

TEST_P(TerminalViewTest, TakingOutSendsWhatTheTerminalKindNeedsAndPutsTheRideBack)
{
    const KindCase cases[] = {{"android_app", 3, {}},
                              {"apple_app_text", 4, {{4, 99}}},
                              {"board_computer_removal", 6, {{6, 2}}},
                              {"connect_nothing", 21, {}}};
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("delete from berichtenbox"));
        vehicleOfKind(c.datId);
        const int id = ride("T");
        const vehiclecomm::TakeOutResult result = vehiclecomm::OngedaanMaken(db(), id, sheet, program.company(), 4, wagen);
        EXPECT_FALSE(result.refusal);
        EXPECT_EQ(queued(), c.rows);
        QSqlQuery q = db().exec(QStringLiteral("select pla_status, pla_cloud, pla_route, pla_planning_kavri from planning"
                                               " where pla_id = :id"),
                                {{QStringLiteral(":id"), id}});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("W"));
        EXPECT_EQ(q.value(1).toInt(), 2);
        EXPECT_EQ(q.value(2).toInt(), 0);
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from planningroutes where pro_pla_id = :id"),
                              {{QStringLiteral(":id"), id}})
                      .toInt(),
                  0);
    }
}

TEST_P(TerminalViewTest, ARideChangedMeanwhileIsRefusedAndNothingIsWritten)
{
    vehicleOfKind(6);
    const int id = ride("T");
    vehiclecomm::TFDataterminal view(db(), program.company(), wagen);
    ASSERT_TRUE(view.BtnWissen->isEnabled());
    // Another workstation: the customer is on board now.
    db().exec(QStringLiteral("update planning set pla_status = 'K' where pla_id = :id"), {{QStringLiteral(":id"), id}});
    program.prompts.answers.push_back(platform::Button::Yes);
    view.BtnWissen->click();
    EXPECT_EQ(program.prompts.lastText(),
              QStringLiteral("Deze rit is intussen gewijzigd en kan niet meer uit de terminal verwijderd worden"));
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_EQ(db().scalar(QStringLiteral("select pla_status from planning where pla_id = :id"), {{QStringLiteral(":id"), id}})
                  .toString(),
              QStringLiteral("K"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from planningroutes")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, TerminalViewTest, testsupport::engines(), testsupport::engineName);

} // namespace

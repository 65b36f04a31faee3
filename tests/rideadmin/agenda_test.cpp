// The agenda of booked rides: which rides a period lists, the tabs, the debtor filter, the
// sub-central workstation and which rides may be changed or deleted.
#include <rideadmin/agenda.h>
#include <rideadmin/frmReserveringen.h>

#include <intake/services.h>

#include <platform/db.h>

#include <programfixture.h>

#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace rideadmin;

namespace {

const QDate kToday = QDate::currentDate();

class AgendaTest : public testsupport::ProgramTest {
protected:
    int company() const { return program.company(); }
    int ride(const QDateTime &at, const QString &status, const QVariantMap &extra = {})
    {
        QVariantMap v{{"pla_bdr_id", company()}, {"pla_status", status}, {"pla_soortrit", "S"},
                      {"pla_datum", QDateTime(at.date(), QTime(0, 0))}, {"pla_tijdstip", at}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v.insert(it.key(), it.value());
        return intake::insertRide(db(), v);
    }
    static QList<int> ids(const AgendaRows &rows)
    {
        QList<int> out;
        for (const QVariantList &r : rows.rows)
            out << r[agendaColumns().indexOf("pla_id")].toInt();
        return out;
    }
    QList<int> shown(TFReserveringen &form)
    {
        QList<int> out;
        for (int r = 0; r < form.DBGrid2->rowCount(); ++r)
            out << form.DBGrid2->item(r, agendaColumns().indexOf("pla_id"))->text().toInt();
        return out;
    }
};

TEST_P(AgendaTest, APeriodListsTheCompanysBookedRidesEarliestFirst)
{
    const QDate day(2014, 6, 10);
    const int late = ride(QDateTime(day, QTime(18, 0)), "W");
    const int early = ride(QDateTime(day, QTime(7, 15)), "T");
    const int running = ride(QDateTime(day, QTime(9, 0)), "K");
    ride(QDateTime(day, QTime(10, 0)), "V");                                    // completed
    ride(QDateTime(day, QTime(11, 0)), "D");                                    // deleted
    ride(QDateTime(day, QTime(12, 0)), "W", {{"pla_soortrit", "#"}});          // a standing ride
    const int midnight = ride(QDateTime(day.addDays(1), QTime(0, 0)), "W");     // the next day
    const int other = program.addCompany("Tweede");
    ride(QDateTime(day, QTime(8, 0)), "W", {{"pla_bdr_id", other}});
    const int otherYear = ride(QDateTime(QDate(2015, 1, 1), QTime(8, 0)), "W");

    EXPECT_EQ(ids(readAgenda(db(), company(), AgendaFilter::ofDay(day), 0)), (QList<int>{early, running, late}));
    EXPECT_EQ(ids(readAgenda(db(), company(), {2014, 6, 0, 0}, 0)), (QList<int>{early, running, late, midnight}));
    EXPECT_EQ(ids(readAgenda(db(), company(), {2014, 0, 0, 0}, 0)), (QList<int>{early, running, late, midnight}));
    EXPECT_EQ(ids(readAgenda(db(), company(), {}, 0)), (QList<int>{early, running, late, midnight, otherYear}));
}

TEST_P(AgendaTest, TheFormOpensOnTodayAndItsTabsAndFiltersChangeThePeriod)
{
    const int waiting = ride(QDateTime(kToday, QTime(8, 0)), "W", {{"pla_reiziger", 55}});
    const int assigned = ride(QDateTime(kToday, QTime(9, 0)), "T");
    const int lastYear = ride(QDateTime(kToday.addYears(-1), QTime(9, 0)), "W");
    TFReserveringen form(db(), company(), 0, {});
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.show();
    EXPECT_EQ(shown(form), (QList<int>{waiting, assigned}));
    EXPECT_EQ(form.DBGrid2->item(0, 0)->text(), "Wachtend");
    EXPECT_EQ(form.DBGrid2->item(1, 0)->text(), "Toegewezen");

    // Only a waiting ride may be changed or deleted.
    form.DBGrid2->setCurrentCell(0, 0);
    EXPECT_TRUE(form.Button3->isEnabled());
    EXPECT_TRUE(form.Button4->isEnabled());
    form.DBGrid2->setCurrentCell(1, 0);
    EXPECT_TRUE(form.Button2->isEnabled());
    EXPECT_FALSE(form.Button3->isEnabled());
    EXPECT_FALSE(form.Button4->isEnabled());

    // The year tab "Alles" lists every date.
    emit form.Jaartal->tabBarClicked(form.Jaartal->count() - 1);
    EXPECT_EQ(shown(form), (QList<int>{lastYear, waiting, assigned}));
    // Last year's tab with the month tab "Alles".
    emit form.Maand->tabBarClicked(form.Maand->count() - 1);
    emit form.Jaartal->tabBarClicked(kToday.year() - 1 - kAgendaFirstYear);
    EXPECT_EQ(shown(form), QList<int>{lastYear});

    // A debtor filter on the calendar's day, and "ZOEKEN" shows the whole day again.
    program.prompts.itemAnswers.push_back(std::nullopt);
    form.FilterDebiteurClick();   // cancelled: the list stays
    EXPECT_EQ(shown(form), QList<int>{lastYear});
    form.Button1Click();
    EXPECT_EQ(shown(form), (QList<int>{waiting, assigned}));
    EXPECT_EQ(ids(readAgenda(db(), company(), {kToday.year(), kToday.month(), kToday.day(), 55}, 0)),
              QList<int>{waiting});
}

TEST_P(AgendaTest, ASubCentralWorkstationListsOnlyItsSubCentralsRides)
{
    const int mine = ride(QDateTime(kToday, QTime(8, 0)), "W", {{"pla_subcentrale", 4}});
    ride(QDateTime(kToday, QTime(9, 0)), "W", {{"pla_subcentrale", 5}});
    EXPECT_EQ(ids(readAgenda(db(), company(), AgendaFilter::ofDay(kToday), 4)), QList<int>{mine});
}

INSTANTIATE_TEST_SUITE_P(Engines, AgendaTest, testsupport::engines(), testsupport::engineName);

} // namespace

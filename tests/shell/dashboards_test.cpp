// The figures of the charts, the barometer and the gauges, for the active company only.
#include <shell/dashboards/dashboards.h>

#include <programfixture.h>

#include <QSqlQuery>
#include <gtest/gtest.h>

using shell::dashboards::Bar;
using shell::dashboards::DayChart;

namespace {

class DashboardsTest : public testsupport::ProgramTest {
protected:
    int other = 0;
    void SetUp() override { other = program.addCompany(QStringLiteral("Ander")); }

    struct Ride {
        int company;
        QDateTime moment;
        QString status = QStringLiteral("V");
        QString vervoer = QStringLiteral("P");
        int van = 0;
        int koprit = 0;
        int lopers = 1, rollers = 0;
        double bedrag = 10;
        int rc = 0;
        int reiziger = 0;
        QString soortwagen = QStringLiteral("T");
        QDateTime vrijgemeld = {};
    };
    void ride(const Ride &r)
    {
        db().exec(QStringLiteral(
                      "insert into planning (pla_bdr_id, pla_status, pla_soortrit, pla_soortvervoer, pla_van, pla_is_koprit,"
                      " pla_distributie, pla_datum, pla_tijdstip, pla_lopers, pla_rollers, pla_bedrag, pla_rc, pla_reiziger,"
                      " pla_soortwagen, pla_tijdstip_vrijmelden) values (:c, :s, 'S', :v, :van, :kop, 0, :d, :t, :l, :r, :b,"
                      " :rc, :rei, :sw, :vrij)"),
                  {{":c", r.company}, {":s", r.status}, {":v", r.vervoer}, {":van", r.van}, {":kop", r.koprit},
                   {":d", QDateTime(r.moment.date(), QTime(0, 0))},
                   {":t", QDateTime(QDate(1899, 12, 30), r.moment.time())}, {":l", r.lopers}, {":r", r.rollers},
                   {":b", r.bedrag}, {":rc", r.rc}, {":rei", r.reiziger}, {":sw", r.soortwagen},
                   {":vrij", r.vrijgemeld.isValid() ? QVariant(r.vrijgemeld) : QVariant(QMetaType(QMetaType::QDateTime))}});
    }
    void sheet(int company, const QDateTime &start, int status, int stamped, int minutes, int pause, double afgedragen)
    {
        db().exec(QStringLiteral("insert into ritstaten (lsn_bdr_id, lsn_status, lsn_tijd_stempel, lsn_aanvang, lsn_einde,"
                                 " lsn_pauze, lsn_bedrag_afgedragen, lsn_kosten, lsn_afstortbedrag, lsn_bedrag_totaal)"
                                 " values (:c, :s, :t, :a, :e, :p, :g, 1, 2, 100)"),
                  {{":c", company}, {":s", status}, {":t", stamped}, {":a", start}, {":e", start.addSecs(minutes * 60)},
                   {":p", pause}, {":g", afgedragen}});
    }
    QVariantMap month(int year, int m)
    {
        QSqlQuery q = db().exec(QStringLiteral("select * from barometer where bar_bedrijf = :c and bar_jaar = :y"
                                               " and bar_maand = :m"),
                                {{":c", program.company()}, {":y", year}, {":m", m}});
        QVariantMap row;
        if (q.next())
            for (const char *c : {"bar_ritstaten_opendienst", "bar_ritstaten_open", "bar_ritstaten_afgesloten",
                                  "bar_tijd_open", "bar_planning_gereden", "bar_planning_loos", "bar_planning_personen",
                                  "bar_planning_reserveringen", "bar_planning_bedrag_contant",
                                  "bar_planning_bedrag_rekening", "bar_lsn_afgedragen", "bar_tijd_gewerkt",
                                  "bar_tijd_pauzes"})
                row.insert(QLatin1String(c), q.value(QLatin1String(c)).toDouble());
        return row;
    }
};

TEST_P(DashboardsTest, TheBarometerCountsEachMonthOfTheCompanyAndARebuildReplacesTheYear)
{
    const int c = program.company();
    const QDateTime march(QDate(2026, 3, 14), QTime(9, 30));
    ride({c, march, "V", "P", 0, 0, 2, 1, 30, 0});
    ride({c, march, "V", "P", 0, 0, 1, 0, 20, 1});
    ride({c, march, "V", "P", 0, 1, 4, 0, 5, 0});   // a route's head ride counts money, not rides
    ride({c, march, "L"});
    ride({c, march, "W"});
    ride({c, QDateTime(QDate(2026, 3, 31), QTime(23, 59))});
    ride({other, march, "V", "P", 0, 0, 9, 9, 999, 0});
    ride({c, QDateTime(QDate(2027, 1, 1), QTime(0, 0))});
    sheet(c, march, 2, 1, 480, 30, 50);
    sheet(c, march, 0, 0, 60, 0, 0);
    sheet(c, QDateTime(QDate(2026, 3, 20), QTime(6, 0)), 1, 1, 90, 15, 0);
    sheet(other, march, 2, 1, 600, 0, 70);

    shell::dashboards::rebuildBarometer(db(), c, 2026);
    shell::dashboards::rebuildBarometer(db(), c, 2026);
    EXPECT_EQ(db().scalar("select count(*) from barometer where bar_bedrijf = :c and bar_jaar = 2026", {{":c", c}}).toInt(),
              12);
    const QVariantMap m = month(2026, 3);
    const QVariantMap expected{{"bar_ritstaten_opendienst", 1.0}, {"bar_ritstaten_open", 1.0},
                               {"bar_ritstaten_afgesloten", 1.0}, {"bar_tijd_open", 2.0},
                               {"bar_planning_gereden", 3.0},     {"bar_planning_loos", 1.0},
                               {"bar_planning_personen", 5.0},    {"bar_planning_reserveringen", 1.0},
                               {"bar_planning_bedrag_contant", 45.0}, {"bar_planning_bedrag_rekening", 20.0},
                               {"bar_lsn_afgedragen", 53.0},      {"bar_tijd_gewerkt", 570.0},
                               {"bar_tijd_pauzes", 45.0}};
    EXPECT_EQ(m, expected);
    for (const auto &value : month(2026, 7))
        EXPECT_EQ(value.toDouble(), 0) << "a month without rides or trip sheets is all zero";
}

TEST_P(DashboardsTest, HourChartsLeaveOutGroupTransportWhenAskedAndOtherCompanies)
{
    const int c = program.company();
    const QDate day(2026, 5, 4);
    ride({c, QDateTime(day, QTime(8, 10)), "W"});
    ride({c, QDateTime(day, QTime(8, 50)), "W"});
    ride({c, QDateTime(day, QTime(9, 5)), "W", "S", 2});   // a school ride after the head ride
    ride({c, QDateTime(day, QTime(9, 0)), "W", "S", 1});   // the head ride of a route
    ride({c, QDateTime(day.addDays(1), QTime(8, 0)), "W"});
    ride({other, QDateTime(day, QTime(8, 0)), "W"});
    using B = QList<Bar>;
    EXPECT_EQ(shell::dashboards::dayChart(db(), c, DayChart::ToDoPerHour, day, false), (B{{"8", 2}, {"9", 1}}));
    EXPECT_EQ(shell::dashboards::dayChart(db(), c, DayChart::ToDoPerHour, day, true), (B{{"8", 2}}));
    EXPECT_EQ(shell::dashboards::dayChart(db(), c, DayChart::ToDoPerKind, day, false), (B{{"P", 2}, {"S", 1}}));
    EXPECT_EQ(shell::dashboards::dayChartHint(DayChart::ToDoPerHour, true),
              QStringLiteral("Deze grafiek is geen weergave van het groepsvervoer"));
}

TEST_P(DashboardsTest, GaugesCountTheCompanysRidesCompletedInThePeriod)
{
    const int c = program.company();
    const QDateTime now(QDate(2026, 5, 4), QTime(12, 0));
    Ride car{c, now.addSecs(-45 * 60), "V", "P", 0, 0, 2, 1, 30, 0};
    car.vrijgemeld = now.addSecs(-30 * 60);
    ride(car);
    Ride bus{c, now.addSecs(-4 * 3600), "V", "P", 0, 0, 3, 0, 20, 1};
    bus.soortwagen = QStringLiteral("B");
    bus.vrijgemeld = now.addSecs(-3 * 3600);
    ride(bus);
    Ride wheelchair{c, now.addDays(-3), "V", "P", 0, 0, 0, 2, 40, 0};
    wheelchair.soortwagen = QStringLiteral("R");
    wheelchair.vrijgemeld = now.addDays(-3);
    ride(wheelchair);
    Ride elsewhere{other, now.addSecs(-20 * 60), "V"};
    elsewhere.vrijgemeld = now.addSecs(-10 * 60);
    ride(elsewhere);
    using G = shell::dashboards::GaugeValues;
    EXPECT_EQ(shell::dashboards::gaugeValues(db(), c, 60, now), (G{2, 1, 1, 1, 0, 0, 30, 30}));
    EXPECT_EQ(shell::dashboards::gaugeValues(db(), c, 240, now), (G{5, 1, 1, 1, 1, 0, 30, 50}));
    EXPECT_EQ(shell::dashboards::gaugeValues(db(), c, 10080, now), (G{5, 3, 3, 1, 1, 1, 70, 90}));
}

INSTANTIATE_TEST_SUITE_P(Engines, DashboardsTest, testsupport::engines(), testsupport::engineName);

TEST(Gauges, PeriodsAndScales)
{
    EXPECT_EQ(shell::dashboards::gaugePeriodMinutes(4), 10080);
    EXPECT_EQ(shell::dashboards::gaugePeriodMinutes(5), 43200);
    double maximum = 0;
    maximum = shell::dashboards::raisedMaximum(maximum, 250);
    maximum = shell::dashboards::raisedMaximum(maximum, 40);
    EXPECT_EQ(maximum, 250) << "a gauge keeps the scale it once needed";
}

} // namespace

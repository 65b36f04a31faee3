// The overviews of a period or a day: what each lists, for which company, and what it asks.
#include <report/reporttest.h>
#include <shell/dashboards/frmDashboards.h>
#include <shell/reports/periodreports.h>

#include <platform/prompts.h>
#include <platform/report/frmPreview.h>
#include <platform/report/render.h>
#include <programfixture.h>

#include <QDir>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class PeriodReportsTest : public testsupport::ProgramTest {
protected:
    shell::ReportContext context;
    QString text;   // the report as pdftotext reads it
    int previews = 0;
    platform::report::PreviewHandler previous;

    void SetUp() override
    {
        context.db = &db();
        context.programFolder = program.folder();
        context.StandaardBedrijf = program.company();
        previous = platform::report::setPreviewHandler([this](platform::report::ReportRun &run, QWidget *) {
            ++previews;
            const QString pdf = QDir(program.folder()).filePath(QStringLiteral("rapport.pdf"));
            platform::report::writePdf(run, pdf);
            text = reporttest::pdfPages(pdf).join(QLatin1Char('\n'));
        });
    }
    void TearDown() override { platform::report::setPreviewHandler(previous); }

    int ride(int company, const QString &status, const QDateTime &moment, const QString &traveller)
    {
        return int(db().insert(
            QStringLiteral("insert into planning (pla_bdr_id, pla_status, pla_soortrit, pla_datum, pla_tijdstip,"
                           " pla_naam_reiziger, pla_ophstraat, pla_ophnummer, pla_ophstad, pla_besstraat, pla_beststad)"
                           " values (:c, :s, 'S', :d, :t, :n, 'Markt', '1', 'Zwolle', 'Dorpsstraat', 'Kampen')"
                           " returning pla_id"),
            {{":c", company}, {":s", status}, {":d", QDateTime(moment.date(), QTime(0, 0))},
             {":t", QDateTime(QDate(1899, 12, 30), moment.time())}, {":n", traveller}}));
    }
    void logRow(int rideId, int code, int user)
    {
        db().exec(QStringLiteral("insert into transacties (tra_gebruiker, tra_rit, tra_code, tra_opmerking)"
                                 " values (:u, :r, :c, 'Niet aanwezig')"),
                  {{":u", user}, {":r", rideId}, {":c", code}});
    }
};

TEST_P(PeriodReportsTest, RidesOfThePeriodAreListedOncePerLogRowOfTheirCodeAndCompany)
{
    const QDate today(2026, 6, 10), tomorrow = today.addDays(1);
    const int me = program.user();
    logRow(ride(program.company(), "L", QDateTime(today, QTime(10, 0)), "Reiziger Ochtend"), 6, me);
    logRow(ride(program.company(), "L", QDateTime(tomorrow, QTime(0, 0)), "Reiziger Middernacht"), 6, me);
    logRow(ride(program.company(), "L", QDateTime(tomorrow, QTime(0, 1)), "Reiziger Later"), 6, me);
    const int twice = ride(program.company(), "L", QDateTime(today, QTime(11, 0)), "Reiziger Tweemaal");
    logRow(twice, 6, me);
    logRow(twice, 6, me);
    logRow(ride(program.company(), "L", QDateTime(today, QTime(12, 0)), "Reiziger Onbekend"), 6, 99999);
    const int other = program.addCompany(QStringLiteral("Ander"));
    logRow(ride(other, "L", QDateTime(today, QTime(13, 0)), "Reiziger Ander"), 6, me);
    logRow(ride(program.company(), "D", QDateTime(today, QTime(14, 0)), "Reiziger Verwijderd"), 3, me);

    ASSERT_TRUE(shell::showRidePeriodReport(context, shell::RidePeriodReport::NoShows, today, tomorrow));
    EXPECT_TRUE(text.contains(QStringLiteral("Overzicht loosmeldingen per periode"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Reiziger Ochtend")));
    EXPECT_TRUE(text.contains(QStringLiteral("Reiziger Middernacht"))) << "the end of the period counts";
    EXPECT_EQ(text.count(QStringLiteral("Reiziger Tweemaal")), 2) << "once per log row";
    for (const char *absent : {"Reiziger Later", "Reiziger Onbekend", "Reiziger Ander", "Reiziger Verwijderd"})
        EXPECT_FALSE(text.contains(QLatin1String(absent))) << absent;
    EXPECT_TRUE(text.contains(QStringLiteral("Kavri Zorvan Business Suite")));

    ASSERT_TRUE(shell::showRidePeriodReport(context, shell::RidePeriodReport::DeletedRides, today, tomorrow));
    EXPECT_TRUE(text.contains(QStringLiteral("Overzicht verwijderde ritten per periode")));
    EXPECT_TRUE(text.contains(QStringLiteral("Reiziger Verwijderd")));
    EXPECT_FALSE(text.contains(QStringLiteral("Reiziger Ochtend")));
    EXPECT_EQ(previews, 2);
}

TEST_P(PeriodReportsTest, SignalsAreListedForTheDaysTheyHoldFromTheirStartDay)
{
    const QDate day(2026, 6, 10);
    const int other = program.addCompany(QStringLiteral("Ander"));
    const auto driver = [&](int company, int number, const QString &name) {
        return int(db().insert(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam)"
                                              " values (:c, :k, :n, :n) returning chf_id"),
                               {{":c", company}, {":k", number}, {":n", name}}));
    };
    const auto signal = [&](int driverId, const QDateTime &from, const QDateTime &to, const QString &what) {
        db().exec(QStringLiteral("insert into signaalonderbrekingen (sig_type, sig_sleutel, sig_aanvang, sig_einde,"
                                 " sig_opmerking) values (0, :d, :f, :t, :o)"),
                  {{":d", driverId}, {":f", from}, {":t", to}, {":o", what}});
    };
    const int jansen = driver(program.company(), 11, QStringLiteral("Jansen"));
    signal(jansen, QDateTime(day.addDays(-1), QTime(14, 0)), QDateTime(day.addDays(1), QTime(8, 0)), "Vakantie lopend");
    signal(jansen, QDateTime(day.addDays(-3), QTime(8, 0)), QDateTime(day.addDays(-1), QTime(23, 0)), "Vakantie voorbij");
    signal(jansen, QDateTime(day, QTime(16, 0)), QDateTime(day, QTime(18, 0)), "Tandarts vandaag");
    signal(driver(other, 12, QStringLiteral("Pietersen")), QDateTime(day, QTime(8, 0)),
           QDateTime(day, QTime(9, 0)), "Ander bedrijf");

    ASSERT_TRUE(shell::showStaffSignalsReport(context, day));
    EXPECT_TRUE(text.contains(QStringLiteral("Overzicht signalen en / vakanties en onderbrekingen personeel")));
    EXPECT_TRUE(text.contains(QStringLiteral("Vakantie lopend")));
    EXPECT_TRUE(text.contains(QStringLiteral("Tandarts vandaag")));
    EXPECT_FALSE(text.contains(QStringLiteral("Vakantie voorbij")));
    EXPECT_FALSE(text.contains(QStringLiteral("Ander bedrijf")));

    // No day chosen since the program started: said plainly, nothing shown.
    EXPECT_FALSE(shell::showStaffSignalsReport(context, QDate()));
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Er is geen geldige datum gekozen"));
    EXPECT_EQ(previews, 1);
}

TEST_P(PeriodReportsTest, RefusalsAreCountedPerQuarterOfTheDayForTheCompany)
{
    const QDate day(2026, 6, 10);
    const auto refuse = [&](int company, const QDateTime &at) {
        db().exec(QStringLiteral("insert into weigeringen (wei_bdr_id, wei_registratie, wei_jaar, wei_maand, wei_dag,"
                                 " wei_uur, wei_minutenblok) values (:c, :r, :j, :m, :d, :u, :b)"),
                  {{":c", company}, {":r", at}, {":j", at.date().year()}, {":m", at.date().month()},
                   {":d", at.date().day()}, {":u", at.time().hour()}, {":b", at.time().minute() / 15 + 1}});
    };
    refuse(program.company(), QDateTime(day, QTime(10, 29)));
    refuse(program.company(), QDateTime(day, QTime(10, 20)));
    refuse(program.company(), QDateTime(day, QTime(10, 30)));
    refuse(program.company(), QDateTime(day.addDays(1), QTime(9, 0)));
    refuse(program.addCompany(QStringLiteral("Ander")), QDateTime(day, QTime(10, 25)));
    ASSERT_TRUE(shell::showRefusalsReport(context, day));
    EXPECT_TRUE(text.contains(QStringLiteral("Overzicht geweigerde ritaanvragen per tijdsblok"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("15-29")));
    EXPECT_TRUE(text.contains(QStringLiteral("30-44")));
    EXPECT_FALSE(text.contains(QStringLiteral("00-14")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Totaal geweigerd:\\s+3\\b")))) << qPrintable(text);
}

TEST_P(PeriodReportsTest, TheBarometerPrintsTheYearWithItsTotalsAndPercentages)
{
    const int c = program.company();
    db().exec(QStringLiteral("insert into ritstaten (lsn_bdr_id, lsn_status, lsn_tijd_stempel, lsn_aanvang, lsn_einde,"
                             " lsn_bedrag_afgedragen) values (:c, 2, 1, :a, :e, 40)"),
              {{":c", c}, {":a", QDateTime(QDate(2026, 4, 2), QTime(8, 0))},
               {":e", QDateTime(QDate(2026, 4, 2), QTime(16, 0))}});
    shell::dashboards::rebuildBarometer(db(), c, 2026);
    // The columns the program does not write: the office's own figures.
    db().exec(QStringLiteral("update barometer set bar_ritstaten = 4, bar_planning_bedrag_contant = 80"
                             " where bar_bedrijf = :c and bar_maand = 4"),
              {{":c", c}});
    shell::TFBedrijfsBarometer form(db(), c);
    form.Jaartal->setValue(2026);
    form.AfdrukkenRapport();
    ASSERT_EQ(previews, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Bedrijfsanalyse - administratie"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Controle ritstaten %")));
    EXPECT_TRUE(text.contains(QStringLiteral("25,00"))) << "one closed sheet of four";
    EXPECT_TRUE(text.contains(QStringLiteral("50,00"))) << "40 of 80 cash handed in";
}

INSTANTIATE_TEST_SUITE_P(Engines, PeriodReportsTest, testsupport::engines(), testsupport::engineName);

} // namespace

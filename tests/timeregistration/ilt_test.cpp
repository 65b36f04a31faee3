#include "tripsheetfixture.h"

#include <timeregistration/frmILTRapport.h>
#include <timeregistration/ilt.h>
#include <timeregistration/reports.h>

#include <report/reporttest.h>

#include <shell/services.h>

#include <platform/report/layout.h>
#include <platform/report/render.h>
#include <platform/report/run.h>

#include <QDateEdit>
#include <QSpinBox>

using namespace timeregistration;

class IltTest : public TripSheetTest {
protected:
    int wag = 0, chf = 0;
    void SetUp() override
    {
        wag = addVehicle(3);
        chf = addDriver(10, QStringLiteral("Jansen"));
    }
    QVariantMap binds(int status, int uren = 11)
    {
        return {{":V", 1}, {":T", 99}, {":F", at("2026-03-01 00:00")}, {":E", at("2026-04-01 00:00")},
                {":status", status}, {":uren", uren}, {":Bedrijf", company()}};
    }
    // Ritstaat -> Status of the break check.
    QMap<int, QString> breakCheck()
    {
        QMap<int, QString> out;
        QSqlQuery q = db().exec(iltBreakCheckQuery(db().dialect(), false).sql, binds(1));
        while (q.next())
            out.insert(q.value(QStringLiteral("Ritstaat")).toInt(), q.value(QStringLiteral("Status")).toString());
        return out;
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, IltTest, testsupport::engines(), testsupport::engineName);

TEST_P(IltTest, BreakCheckFollowsTheServiceLengthBands)
{
    struct Case { int minutes, pause; const char *status; };   // status nullptr: not listed
    const Case cases[] = {{330, 0, nullptr},         {331, 29, "ILT controle"}, {331, 30, ""},
                          {600, 30, ""},             {601, 44, "ILT controle"}, {601, 45, ""},
                          {901, 120, "Dienst ILT controle"}};
    QList<int> ids;
    int day = 1;
    for (const Case &c : cases) {
        const QDateTime start = at(QStringLiteral("2026-03-%1 05:00").arg(day++, 2, 10, QLatin1Char('0')));
        ids << addEndedSheet(wag, chf, start, start.addSecs(c.minutes * 60), c.pause);
    }
    const QMap<int, QString> result = breakCheck();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].minutes);
        EXPECT_EQ(result.contains(ids[i]), cases[i].status != nullptr);
        if (cases[i].status) {
            EXPECT_EQ(result.value(ids[i]), QLatin1String(cases[i].status));
        }
    }
}

TEST_P(IltTest, RestCheckMeasuresFromThePreviousDaysEnd)
{
    addEndedSheet(wag, chf, at("2026-03-09 12:00"), at("2026-03-09 20:00"));
    const int next = addEndedSheet(wag, chf, at("2026-03-10 06:00"), at("2026-03-10 14:00"));
    const auto listed = [&](int uren) {
        QMap<int, double> out;
        QSqlQuery q = db().exec(iltRestCheckQuery(db().dialect(), false).sql, binds(1, uren));
        while (q.next())
            out.insert(q.value(QStringLiteral("Ritstaat")).toInt(), q.value(QStringLiteral("Uren")).toDouble());
        return out;
    };
    const QMap<int, double> eleven = listed(11);
    ASSERT_EQ(eleven.keys(), QList<int>{next});   // the first service of the driver is never listed
    EXPECT_DOUBLE_EQ(eleven.value(next), 10.0);
    EXPECT_TRUE(listed(9).isEmpty());
}

TEST_P(IltTest, DetailReportMarksShortBreaksAndTheDialogChecksItsInput)
{
    const int lsn = addEndedSheet(wag, chf, at("2026-03-31 08:00"), at("2026-03-31 18:00"), 29);
    for (auto [from, to] : {std::pair{"2026-03-31 12:00", "2026-03-31 12:14"}, {"2026-03-31 15:00", "2026-03-31 15:15"}})
        db().exec(QStringLiteral("insert into pauzes (pau_lsn_id, pau_start, pau_einde) values (:id, :a, :e)"),
                  {{":id", lsn}, {":a", at(from)}, {":e", at(to)}});
    IltSelection s;
    s.rapport = 3;
    s.ritstaten = 1;
    s.firstDay = QDate(2026, 3, 1);
    s.lastDay = QDate(2026, 3, 31);   // the last day counts whole
    platform::report::ReportRun run(iltLayout(db(), s), db(), [&](auto &d) { fillIlt(d, company(), s); });
    const QString pdf = QDir(program.folder()).filePath(QStringLiteral("ilt.pdf"));
    platform::report::writePdf(run, pdf);
    const QString text = reporttest::pdfPages(pdf).join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Controle rij- en rusttijden per periode met details - afgesloten diensten")));
    EXPECT_TRUE(text.contains(QStringLiteral("ILT controle")));
    EXPECT_EQ(text.count(QStringLiteral("ILT pauze duur")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("10:00")));

    TFILTRapport dialog(db(), company());
    dialog.WerknemerVanaf->setValue(5);
    dialog.WerknemerTot->setValue(4);
    EXPECT_FALSE(dialog.BekijkenClick());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Werknemer tot is kleiner dan werknemer vanaf"));
    dialog.WerknemerTot->setValue(5);
    dialog.PeriodeTot->setDate(dialog.PeriodeVanaf->date().addDays(-1));
    EXPECT_FALSE(dialog.BekijkenClick());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Datum tot is kleiner dan datum vanaf"));
}

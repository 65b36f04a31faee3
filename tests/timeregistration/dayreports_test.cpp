#include "tripsheetfixture.h"

#include <timeregistration/dayreports.h>
#include <timeregistration/frmAnaChauffeurs.h>
#include <timeregistration/reports.h>

#include <report/reporttest.h>

#include <platform/report/layout.h>
#include <platform/report/render.h>
#include <platform/report/run.h>

#include <QCheckBox>
#include <QDateEdit>

using namespace timeregistration;

class DayReportsTest : public TripSheetTest {
protected:
    int traveller = 0, otherTraveller = 0, wag = 0, chf = 0;
    void SetUp() override
    {
        wag = addVehicle(3);
        chf = addDriver(10, QStringLiteral("Jansen"));
        int number = 0;   // a debtor number is its company's once
        const auto addTraveller = [&](const char *name) {
            return int(db().insert(QStringLiteral("insert into reizigers (rei_bdr_id, rei_kavri, rei_naam, rei_bsn)"
                                                  " values (:c, :k, :n, '123456782') returning rei_id"),
                                   {{":c", company()}, {":k", ++number}, {":n", QLatin1String(name)}}));
        };
        traveller = addTraveller("Pietersen");
        otherTraveller = addTraveller("Klaassen");
    }
    int closedSheet(const QDateTime &start, const QDateTime &end, int rideTraveller)
    {
        const int lsn = addEndedSheet(wag, chf, start, end);
        db().exec(QStringLiteral("update ritstaten set lsn_status = 2, lsn_bedrag_contant = 40 where lsn_id = :id"), {{":id", lsn}});
        addRide(start.addSecs(1800), {{"pla_lsn", lsn}, {"pla_status", "W"}, {"pla_reiziger", rideTraveller},
                                      {"pla_naam_reiziger", "Pietersen"}, {"pla_bedrag", 40}});
        return lsn;
    }
    QString pdfText(platform::report::Layout layout, const DayReportSelection &s)
    {
        platform::report::ReportRun run(std::move(layout), db(), [&](auto &d) { fillDayReport(d, s, company()); });
        const QString pdf = QDir(program.folder()).filePath(QStringLiteral("dag.pdf"));
        platform::report::writePdf(run, pdf);
        return reporttest::pdfPages(pdf).join(QLatin1Char('\n'));
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, DayReportsTest, testsupport::engines(), testsupport::engineName);

TEST_P(DayReportsTest, SheetsOfTheTravellerRangeWithOrWithoutAmounts)
{
    const int inRange = closedSheet(at("2026-03-03 08:00"), at("2026-03-03 12:00"), traveller);
    const int otherTravellers = closedSheet(at("2026-03-03 13:00"), at("2026-03-03 15:00"), otherTraveller);
    const int pastMidnight = closedSheet(at("2026-03-04 22:00"), at("2026-03-05 01:00"), traveller);
    const int beforeMidnight = closedSheet(at("2026-03-04 18:00"), at("2026-03-04 23:30"), traveller);
    DayReportSelection s;
    s.from = QDate(2026, 3, 3);
    s.to = QDate(2026, 3, 4);
    s.travellerFrom = s.travellerTo = traveller;
    s.details = false;

    QSqlQuery q = db().exec(dayReportSheetsQuery(db().dialect()).sql, [&] {
        QVariantMap b;
        const QVariantMap p = dayReportParameters(s, company());
        for (auto it = p.begin(); it != p.end(); ++it)
            b.insert(QLatin1Char(':') + it.key(), it.value());
        return b;
    }());
    QList<int> listed;
    while (q.next())
        listed << q.value(0).toInt();
    EXPECT_EQ(listed, (QList<int>{inRange, beforeMidnight}));
    Q_UNUSED(otherTravellers);
    Q_UNUSED(pastMidnight);

    const QString with = pdfText(dayReportLayout(db(), s), s);
    EXPECT_TRUE(with.contains(QStringLiteral("Overzicht tijdsverantwoording / norm analyse per ritstaat")));
    EXPECT_TRUE(with.contains(QStringLiteral("Rekening")));
    EXPECT_TRUE(with.contains(QStringLiteral("40,00")));
    EXPECT_TRUE(with.contains(QStringLiteral("Aantal ritstaten: 2")));
    s.amounts = false;
    const QString without = pdfText(dayReportLayout(db(), s), s);
    EXPECT_FALSE(without.contains(QStringLiteral("Rekening")));
    EXPECT_FALSE(without.contains(QStringLiteral("40,00")));
    EXPECT_TRUE(without.contains(QStringLiteral("04:00")));   // the hours stay
}

TEST_P(DayReportsTest, RidesShowTheNormOfTheirBaseRoute)
{
    const int lsn = closedSheet(at("2026-03-03 08:00"), at("2026-03-03 12:00"), traveller);   // a Tuesday
    const int route = int(db().insert(QStringLiteral("insert into roosters (roo_omschrijving, roo_start_chauffeur_di, roo_einde_chauffeur_di)"
                                                     " values ('Lijn 7', :a, :e) returning roo_id"),
                                      {{":a", at("1899-12-30 08:00")}, {":e", at("1899-12-30 09:15")}}));
    db().exec(QStringLiteral("update planning set pla_status = 'V', pla_routesleutel = :k, pla_tijdstip_locatie = :tl where pla_lsn = :id"),
              {{":k", QStringLiteral("12@%1").arg(route)}, {":tl", at("2026-03-03 09:00")}, {":id", lsn}});
    DayReportSelection s;
    s.from = QDate(2026, 3, 3);
    s.to = QDate(2026, 3, 3);
    s.travellerFrom = s.travellerTo = traveller;
    const QString text = pdfText(dayReportLayout(db(), s), s);
    EXPECT_TRUE(text.contains(QStringLiteral("Lijn 7")));
    EXPECT_TRUE(text.contains(QStringLiteral("pietersen")) || text.contains(QStringLiteral("Pietersen")));
    // Planned 08:30 against the norm 08:00; arrived 09:00 against 09:15.
    EXPECT_TRUE(text.contains(QStringLiteral("00:30")));
    EXPECT_TRUE(text.contains(QStringLiteral("00:15")));
    EXPECT_TRUE(text.contains(QStringLiteral("-15")));
    EXPECT_TRUE(text.contains(QStringLiteral("Afwijking op de uren norm:")));
    EXPECT_TRUE(text.contains(QStringLiteral("-0,25")));   // the 15 minutes off, in hours
}

TEST_P(DayReportsTest, TransportPerDayAndTheDialogsChecks)
{
    const int lsn = closedSheet(at("2026-03-03 08:00"), at("2026-03-03 12:00"), traveller);
    db().exec(QStringLiteral("update planning set pla_status = 'V', pla_lopers = 2 where pla_lsn = :id"), {{":id", lsn}});
    TFAnaChauffeurs dialog(db(), company(), 1);
    EXPECT_FALSE(dialog.Details->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.Openstaand->isVisibleTo(&dialog));
    dialog.DatumVanaf->setDate(QDate(2026, 3, 1));
    dialog.DatumTot->setDate(QDate(2026, 3, 31));
    const DayReportSelection s = dialog.selection();
    const QString text = pdfText(transportPerDayLayout(db()), s);
    EXPECT_TRUE(text.contains(QStringLiteral("Overzicht vervoer per dag")));
    EXPECT_TRUE(text.contains(QStringLiteral("123456782")));
    EXPECT_TRUE(text.contains(QStringLiteral("03-03-2026")));
}

#include "tripsheetfixture.h"

#include <timeregistration/payroll.h>

#include <QFile>

using namespace timeregistration;

// The file's bytes as payroll programs read them, one value type per column.
TEST(PayrollFile, LinesAreWindows1252WithCrLfAndQuotedTexts)
{
    PayrollRow r;
    r.Status = 1;
    r.Chauffeur = 7;
    r.Salarisnummer = QStringLiteral("S\"1");
    r.Naam = QStringLiteral("Müller; Zoë €");
    r.Aanvang = QDateTime(QDate(2026, 3, 3), QTime(8, 0));
    r.Jaar = 2026;
    r.WerkUren = -7.5;
    const QByteArray bytes = payrollFileBytes(payrollLines({r}));
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 3);             // two lines, each ended by CR LF
    EXPECT_TRUE(lines[0].endsWith('\r'));
    EXPECT_TRUE(lines[1].endsWith('\r'));
    EXPECT_TRUE(lines[2].isEmpty());
    EXPECT_EQ(lines[1],
              QByteArray("1;7;\"S\"\"1\";\"M\xFCller; Zo\xEB \x80\";2026-03-03 08:00;1899-12-30 00:00;2026;;;;"
                         "1899-12-30 00:00;\"\";\"\";0,00;-7,50;0,00;0,00;0,00;0,00;0,00;0,00;0,00\r"));
}

// A line break or tab typed into a name stays inside its line; a character outside the code
// page becomes one byte.
TEST(PayrollFile, HostileNamesStayOnTheirLine)
{
    PayrollRow r;
    r.Naam = QString::fromUtf8("Jan\r\nsen\t\U0001F600 \xC4\x8C");
    r.SubPersoneel = QString::fromUtf8("Noord\n");
    const QList<QByteArray> lines = payrollFileBytes(payrollLines({r})).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1].split(';').at(3), "\"Jan  sen ? ?\"");
    EXPECT_EQ(lines[1].split(';').at(11), "\"Noord \"");
}

class PayrollExportTest : public TripSheetTest {};
INSTANTIATE_TEST_SUITE_P(Engines, PayrollExportTest, testsupport::engines(), testsupport::engineName);

TEST_P(PayrollExportTest, MonthOfTheCompanyMatchesTheGoldenLines)
{
    const int sub = int(db().insert(QStringLiteral("insert into subcentrales (sub_bdr_id, sub_omschrijving) values (:c, 'Noord')"
                                                   " returning sub_id"),
                                    {{":c", company()}}));
    const int wag = addVehicle(3);
    db().exec(QStringLiteral("update wagens set wag_subcentrale = :s where wag_id = :w"), {{":s", sub}, {":w", wag}});
    const int jansen = addDriver(10, QStringLiteral("Jansen; Piet"), 0);
    const int bakker = addDriver(11, QStringLiteral("Bakker"), 32);
    db().exec(QStringLiteral("update chauffeurs set chf_loonkost = 12, chf_salarisnummer = 'S-10' where chf_id = :d"),
              {{":d", jansen}});
    db().exec(QStringLiteral("update chauffeurs set chf_loonkost = 15.5, chf_salarisnummer = 'S-11', chf_subcentrale = :s"
                             " where chf_id = :d"),
              {{":d", bakker}, {":s", sub}});
    addEndedSheet(wag, jansen, at("2026-03-03 08:00"), at("2026-03-03 16:15"), 30);
    addEndedSheet(wag, jansen, at("2026-03-03 18:00"), at("2026-03-03 19:00"), 0);
    addEndedSheet(wag, jansen, at("2026-03-05 07:00"), at("2026-03-05 08:10"), 0);
    addEndedSheet(wag, jansen, at("2025-03-03 08:00"), at("2025-03-03 09:00"), 0);   // a year earlier
    addEndedSheet(wag, bakker, at("2026-03-31 23:30"), at("2026-04-01 00:10"), 5);
    addEndedSheet(wag, bakker, at("2026-04-01 00:00"), at("2026-04-01 01:00"), 0);   // next month
    const int other = program.addCompany(QStringLiteral("Ander"));
    tripsheets::insertSheet(db(), {{"lsn_bdr_id", other}, {"lsn_wag_id", wag}, {"lsn_chf_id", jansen},
                                   {"lsn_aanvang", at("2026-03-10 08:00")}, {"lsn_einde", at("2026-03-10 09:00")},
                                   {"lsn_status", 1}, {"lsn_actie", "E"}});

    const QStringList lines = payrollLines(payrollRows(db(), company(), 2026, 3));
    const QStringList golden{
        "Status;Chauffeur;Salarisnummer;Naam;Aanvang;Einde;Jaar;Maand;Dag;DagenGewerkt;Prestatie;SubPersoneel;SubWagen;"
        "ContractUren;WerkUren;Pauze;LoonUren;Uurloon;LoonKost;Afdrachtverschil;Kosten;VerschilKosten",
        "1;10;\"S-10\";\"Jansen; Piet\";2026-03-03 08:00;2026-03-03 16:15;2026;3;3;2;1900-01-01 07:45;\"\";\"Noord\";"
        "0,00;8,25;0,50;7,75;12,00;93,00;0,00;0,00;0,00",
        "1;10;\"S-10\";\"Jansen; Piet\";2026-03-03 18:00;2026-03-03 19:00;2026;3;3;2;1900-01-01 01:00;\"\";\"Noord\";"
        "0,00;1,00;0,00;1,00;12,00;12,00;0,00;0,00;0,00",
        "1;10;\"S-10\";\"Jansen; Piet\";2026-03-05 07:00;2026-03-05 08:10;2026;3;5;2;1900-01-01 01:10;\"\";\"Noord\";"
        "0,00;1,17;0,00;1,17;12,00;14,00;0,00;0,00;0,00",
        "1;11;\"S-11\";\"Bakker\";2026-03-31 23:30;2026-04-01 00:10;2026;3;31;1;1900-01-01 00:35;\"Noord\";\"Noord\";"
        "32,00;0,67;0,08;0,58;15,50;9,04;0,00;0,00;0,00",
    };
    EXPECT_EQ(lines, golden);
}

// Amounts are written exactly: a stored half cent rounds up, and the wage cost of one minute at
// 0,30 an hour is half a cent, which floating arithmetic would round down.
TEST_P(PayrollExportTest, AmountsRoundHalfCentsUpExactly)
{
    const int wag = addVehicle(3), jansen = addDriver(10, QStringLiteral("Jansen"));
    db().exec(QStringLiteral("update chauffeurs set chf_loonkost = 0.3 where chf_id = :d"), {{":d", jansen}});
    const int lsn = addEndedSheet(wag, jansen, at("2026-03-03 08:00"), at("2026-03-03 08:01"), 0);
    db().exec(QStringLiteral("update ritstaten set lsn_kosten = 1.005, lsn_bedrag_verschil = -2.675 where lsn_id = :id"),
              {{":id", lsn}});
    const QStringList lines = payrollLines(payrollRows(db(), company(), 2026, 3));
    ASSERT_EQ(lines.size(), 2);
    const QStringList fields = lines.at(1).split(QLatin1Char(';'));
    ASSERT_EQ(fields.size(), 22);
    EXPECT_EQ(fields.at(17), QStringLiteral("0,30"));    // Uurloon
    EXPECT_EQ(fields.at(18), QStringLiteral("0,01"));    // LoonKost
    EXPECT_EQ(fields.at(19), QStringLiteral("-2,68"));   // Afdrachtverschil
    EXPECT_EQ(fields.at(20), QStringLiteral("1,01"));    // Kosten
}

TEST_P(PayrollExportTest, MonthWithoutSheetsGivesTheHeaderOnly)
{
    EXPECT_EQ(payrollLines(payrollRows(db(), company(), 2026, 2)).size(), 1);
}

// The payroll times the trip sheet keeps are the file's figures: the same clock minutes, the
// same breaks.
TEST_P(PayrollExportTest, SheetsPayrollTimesAreTheFilesFigures)
{
    const int wag = addVehicle(3), jansen = addDriver(10, QStringLiteral("Jansen"));
    const int lsn = addEndedSheet(wag, jansen, QDateTime(QDate(2026, 3, 3), QTime(7, 58, 40)),
                                  QDateTime(QDate(2026, 3, 3), QTime(16, 31, 10)), 30);
    const QList<PayrollRow> rows = payrollRows(db(), company(), 2026, 3);
    ASSERT_EQ(rows.size(), 1);
    const QDateTime worked = db().scalar(QStringLiteral("select lsn_gewerkt_verloning from ritstaten where lsn_id = :id"),
                                         {{":id", lsn}})
                                 .toDateTime();
    EXPECT_EQ(QDateTime(QDate(1900, 1, 1), QTime(0, 0)).secsTo(worked) / 60, 483);
    EXPECT_DOUBLE_EQ(rows.at(0).LoonUren.toDouble() * 60, 483);
    EXPECT_EQ(db().scalar(QStringLiteral("select lsn_pauze_verloning from ritstaten where lsn_id = :id"), {{":id", lsn}}).toInt(),
              qRound(rows.at(0).Pauze.toDouble() * 60));
}

// The staff file for the HR system: the layout against a file written by hand, and the export
// of the listed staff of the active company.
#include <personnel/hr/hrexport.h>

#include <programfixture.h>

#include <platform/db.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using platform::Decimal;

QByteArray golden()
{
    QFile f(QStringLiteral(ZORVAN_PERSONNEL_TEST_DATA "/humannet.xml"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

personnel::HrStaffRow jansen()
{
    personnel::HrStaffRow r;
    r.chf_bsn = " 123456782 ";
    r.chf_kavri = 12;
    r.chf_voorletters = "J.";
    r.chf_naam = "Jansen & Zn";
    r.chf_straat = "Dorpsstraat";
    r.chf_huisnummer = "1a";
    r.chf_postcode = "1234 AB";
    r.chf_stad = "Utrecht";
    r.werkgever = " Taxi <Noord> ";
    r.afdeling = "Chauffeurs";
    r.chf_geslacht = 2;
    r.chf_gebdat = QDateTime(QDate(1980, 5, 17), QTime(0, 0));
    r.chf_telefoon = " 030-1234567 ";
    r.chf_werktelefoon = "  ";
    r.chf_email = "j@x.nl";
    r.chf_burg_staat = 1;
    r.chf_bankrekening = "NL91ABNA0417164300";
    r.chf_type_contract = 3;
    r.uren[0] = Decimal::fromCents(750);
    r.uren[1] = Decimal::fromInt(8);
    r.uren[4] = Decimal::fromCents(799);
    r.chf_aantal_uren_week = Decimal::fromCents(3875);
    r.chf_indienst = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    return r;
}

// Nothing but a number and codes outside the lists.
personnel::HrStaffRow bare()
{
    personnel::HrStaffRow r;
    r.chf_bsn = "999999990";
    r.chf_kavri = 3;
    r.chf_naam = "   ";
    r.chf_burg_staat = 4;
    r.chf_type_contract = 7;
    r.chf_aantal_uren_week = Decimal::fromInt(40);
    return r;
}

TEST(HumannetFile, MatchesTheLayoutByteForByte)
{
    personnel::HrStaffRow noBsn = jansen();
    noBsn.chf_bsn = "  ";
    EXPECT_EQ(personnel::humannetXml({jansen(), noBsn, bare()}), golden());
}

TEST(HumannetFile, WithoutCitizenNumbersOnlyTheFrame)
{
    personnel::HrStaffRow noBsn = jansen();
    noBsn.chf_bsn.clear();
    EXPECT_EQ(personnel::humannetXml({noBsn}),
              QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<contacten>\r\n</contacten>\r\n"));
}

TEST(HumannetFile, CodesOutsideTheListsWriteNoLine)
{
    personnel::HrStaffRow r = jansen();
    r.chf_geslacht = 5;
    const QByteArray text = personnel::humannetXml({r});
    EXPECT_FALSE(text.contains("<geslacht>"));
    EXPECT_TRUE(text.contains("<geboortedatum>1980-05-17</geboortedatum>"));
    r.chf_geslacht = 0;
    EXPECT_TRUE(personnel::humannetXml({r}).contains("<geslacht>Man</geslacht>"));
}

TEST(HumannetFile, WeekHoursKeepThreeSignificantDigits)
{
    EXPECT_EQ(personnel::normHours(Decimal::fromInt(40)), "40.00");
    EXPECT_EQ(personnel::normHours(Decimal::fromCents(3875)), "38.80");
    EXPECT_EQ(personnel::normHours(Decimal::fromCents(3825)), "38.30");
    EXPECT_EQ(personnel::normHours(Decimal::fromUnits(71250)), "7.13");
    EXPECT_EQ(personnel::normHours(Decimal::fromCents(12345)), "123.00");
    EXPECT_EQ(personnel::normHours(Decimal()), "0.00");
}

class HumannetExport : public testsupport::ProgramTest {};

TEST_P(HumannetExport, ExportsTheListedStaffOfTheCompanyAndReplacesTheDaysFile)
{
    const auto add = [&](int company, const char *naam, int kavri, const char *bsn, int actief) {
        db().exec("insert into chauffeurs (chf_bdr_id, chf_naam, chf_kavri, chf_bsn, chf_actief, chf_wer_id)"
                  " values (:b, :n, :k, :s, :a, 0)",
                  {{":b", company}, {":n", naam}, {":k", kavri}, {":s", bsn}, {":a", actief}});
    };
    add(program.company(), "Zwart", 2, "111222333", 1);
    add(program.company(), "Aarts", 1, "444555666", 1);
    add(program.company(), "Oud", 3, "777888999", 0);
    add(program.company(), "Zonder", 4, "", 1);
    add(program.addCompany("Ander"), "Elders", 5, "123123123", 1);
    const QDir folder(program.folder());
    const QDate day(2026, 12, 14);
    const QString file = personnel::exportHumannet(db(), program.company(), personnel::StaffFilter::Actief,
                                                   folder.path(), day);
    EXPECT_EQ(file, folder.filePath("HUZORVAN_2026-12-14.xml"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    written.close();
    EXPECT_LT(text.indexOf("<achternaam>Aarts</achternaam>"), text.indexOf("<achternaam>Zwart</achternaam>"));
    EXPECT_EQ(text.count("<contact>"), 2);
    for (const char *absent : {"Oud", "Zonder", "Elders"})
        EXPECT_FALSE(text.contains(absent)) << absent;

    personnel::exportHumannet(db(), program.company(), personnel::StaffFilter::Iedereen, folder.path(), day);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()).count("<contact>"), 3);
    EXPECT_THROW(personnel::exportHumannet(db(), program.company(), personnel::StaffFilter::Actief,
                                           folder.filePath("bestaat-niet"), day),
                 std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(Engines, HumannetExport, testsupport::engines(), testsupport::engineName);

} // namespace

// The accounting exports over one journal: each format byte for byte against its hand-written
// file, only the rows written made final, and a failed write marking nothing.
#include "exports_support.h"

#include <invoicing/exports/afasexport.h>
#include <invoicing/exports/csvexport.h>
#include <invoicing/exports/exactexport.h>
#include <invoicing/exports/kingexport.h>
#include <invoicing/exports/tripexport.h>

#include <fullfilesystem.h>

#include <gtest/gtest.h>

#include <functional>

using namespace invoicing::exports;

namespace exportstest {
namespace {

const QDateTime kMoment(QDate(2026, 4, 2), QTime(9, 30));

ExactOptions exactOptions(ExactVariant variant = ExactVariant::Exact)
{
    ExactOptions o;
    o.variant = variant;
    o.periode = "3";
    o.dagboek = "70";
    return o;
}

class ExactExportTest : public JournalFixture {
protected:
    ExactRun run(const ExactOptions &o, bool definitive, ExistingFile existing = ExistingFile::Overwrite,
                 const QString &bookings = {})
    {
        return runExact(db(), program.company(), from, to, o, path("debitr.csv"),
                        bookings.isEmpty() ? path("fmuta.csv") : bookings, existing, definitive, kMoment);
    }
};

TEST_P(ExactExportTest, WritesBothFilesAndMakesFinalExactlyTheRowsItWrote)
{
    const ExactRun r = run(exactOptions(), true);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(bytesOf(path("debitr.csv")), golden("exact_debitr.csv"));
    EXPECT_EQ(bytesOf(path("fmuta.csv")), golden("exact_fmuta.csv"));
    EXPECT_EQ(finalIds("Exact Win"), marchRows);
    EXPECT_EQ(r.files.report, (QStringList{"20260001;130000;  109.00", "-1;8000;  100.00", "-1;1500L;    9.00",
                                           "20260002;130000;   -5.00", "-1;8000;   -5.00"}));
    // Made final once: a second run finds nothing left of the month.
    EXPECT_EQ(run(exactOptions(), true).selected, 0);
}

TEST_P(ExactExportTest, BdoWritesItsVariantOfTheSameFiles)
{
    ASSERT_TRUE(run(exactOptions(ExactVariant::Bdo), true).error.isEmpty());
    EXPECT_EQ(bytesOf(path("debitr.csv")), golden("bdo_debitr.csv"));
    EXPECT_EQ(bytesOf(path("fmuta.csv")), golden("bdo_fmuta.csv"));
    EXPECT_EQ(finalIds("BDO"), marchRows);
}

TEST_P(ExactExportTest, ATrialExportLeavesTheJournalAsItWas)
{
    ASSERT_TRUE(run(exactOptions(), false).error.isEmpty());
    EXPECT_TRUE(finalIds("Exact Win").isEmpty());
    EXPECT_EQ(run(exactOptions(), false).selected, 5);
}

TEST_P(ExactExportTest, AFailedWriteMarksNothingAndARerunExportsTheRowsOnce)
{
    const ExactRun failed = run(exactOptions(), true, ExistingFile::Overwrite, out.path() + "/missing/fmuta.csv");
    EXPECT_FALSE(failed.error.isEmpty());
    EXPECT_TRUE(finalIds("Exact Win").isEmpty());
    EXPECT_FALSE(QFile::exists(path("debitr.csv")));   // the file written before the failure is taken back

    ASSERT_TRUE(run(exactOptions(), true).error.isEmpty());
    EXPECT_EQ(bytesOf(path("fmuta.csv")), golden("exact_fmuta.csv"));
    EXPECT_EQ(finalIds("Exact Win"), marchRows);
}

TEST_P(ExactExportTest, ARowExportedElsewhereMeanwhileLeavesEveryRowAsItWas)
{
    // The five rows follow each other (one range) but one of them went final meanwhile.
    db().exec("update journaalposten set jou_definitief = 1, jou_pakket = 'BDO' where jou_id = :j", {{":j", marchRows[2]}});
    EXPECT_EQ(finaliseExported(db(), program.company(), marchRows, "Exact Win", kMoment), invoicing::kJournalNotFinal);
    EXPECT_TRUE(finalIds("Exact Win").isEmpty());
    // Keys that do not follow each other go by list, all or none just the same.
    EXPECT_EQ(finaliseExported(db(), program.company(), {marchRows[0], marchRows[2], marchRows[4]}, "Exact Win", kMoment),
              invoicing::kJournalNotFinal);
    EXPECT_TRUE(finalIds("Exact Win").isEmpty());
    EXPECT_TRUE(finaliseExported(db(), program.company(), {marchRows[0], marchRows[4]}, "Exact Win", kMoment).isEmpty());
    EXPECT_EQ(finalIds("Exact Win"), (QList<int>{marchRows[0], marchRows[4]}));
}

TEST_P(ExactExportTest, ExistingFilesAreAppendedToOverwrittenOrStopTheExport)
{
    ASSERT_TRUE(run(exactOptions(), false).error.isEmpty());
    ASSERT_TRUE(run(exactOptions(), false, ExistingFile::Append).error.isEmpty());
    EXPECT_EQ(bytesOf(path("fmuta.csv")), golden("exact_fmuta.csv") + golden("exact_fmuta.csv"));

    ASSERT_TRUE(run(exactOptions(), false, ExistingFile::Overwrite).error.isEmpty());
    EXPECT_EQ(bytesOf(path("fmuta.csv")), golden("exact_fmuta.csv"));

    const ExactRun stopped = run(exactOptions(), true, ExistingFile::Abort);
    EXPECT_EQ(stopped.error, kExactDebtorFileExists);
    EXPECT_EQ(stopped.selected, 0);
    EXPECT_TRUE(finalIds("Exact Win").isEmpty());
}

TEST_P(ExactExportTest, ADebtorNumberTooLongPassesTheWholeInvoiceOverUnlessTheCheckIsOff)
{
    db().exec("update reizigers set rei_boekhouding = 'K204011' where rei_boekhouding = 'K2040'");
    const ExactRun r = run(exactOptions(), true);
    EXPECT_EQ(r.files.skipped,
              QStringList{QString::fromUtf8("Factuur nr. 20260002 niet geëxporteerd. Debiteurnummer te groot voor export")});
    EXPECT_EQ(r.files.bookingLines.size(), 3);
    EXPECT_EQ(finalIds("Exact Win"), marchRows.mid(0, 3));

    ExactOptions unchecked = exactOptions();
    unchecked.noLengthCheck = true;
    const ExactRun rest = run(unchecked, true);
    EXPECT_TRUE(rest.files.skipped.isEmpty());
    EXPECT_EQ(rest.files.bookingLines.size(), 2);
    EXPECT_EQ(finalIds("Exact Win"), marchRows);
}

TEST_P(ExactExportTest, GlobeAddsOneEmptyFieldToHeadersAndBookingsOnly)
{
    ExactOptions globe = exactOptions(ExactVariant::Globe);
    globe.longDates = true;
    const ExactRun r = run(globe, true);
    const ExactFiles normal = buildExact(selectJournal(db(), program.company(), from, to, invoicing::JournalOrder::InvoiceThenId),
                                         exactOptions());
    EXPECT_TRUE(normal.bookingLines.isEmpty());   // all final now
    const QStringList expected = QString::fromLatin1(golden("exact_fmuta.csv")).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(r.files.bookingLines.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QString line = expected.at(i) + ",";
        line.replace("050326", "05032026").replace("190326", "19032026").replace("310326", "31032026")
            .replace("140426", "14042026");
        EXPECT_EQ(r.files.bookingLines.at(i).toLatin1(), line.toLatin1());
    }
    EXPECT_EQ(r.files.debtorLines.first().count(','), 52);
    EXPECT_EQ(finalIds("Exact Globe"), marchRows);
}

INSTANTIATE_TEST_SUITE_P(Engines, ExactExportTest, testsupport::engines(), testsupport::engineName);

class CsvExportTest : public JournalFixture {
protected:
    CsvRun run(const CsvOptions &o, bool definitive)
    {
        return runCsv(db(), program.company(), from, to, o, path("journaal.csv"), definitive, kMoment);
    }
};

TEST_P(CsvExportTest, WritesTheFirstModelAndMakesTheRowsFinal)
{
    ASSERT_TRUE(run(CsvOptions{}, true).error.isEmpty());
    EXPECT_EQ(bytesOf(path("journaal.csv")), golden("journaal_model1.csv"));
    EXPECT_EQ(finalIds("--CSV--"), marchRows);
}

TEST_P(CsvExportTest, LeftOutLedgersAreNotWrittenButStillMadeFinal)
{
    CsvOptions o;
    o.exclusions = {"1500L"};
    o.columnNames = false;
    const CsvRun r = run(o, true);
    ASSERT_EQ(r.file.lines.size(), 4);
    EXPECT_TRUE(r.file.lines.first().startsWith("0,K,101,"));   // the invoice's first written row counts from 0
    EXPECT_EQ(finalIds("--CSV--"), marchRows);
}

struct ModelCase {
    const char *name;
    int model;
    const char *separator, *dateFormat;
    const char *secondLine;   // the invoice's "K" row without a debtor
};
const ModelCase kModels[] = {
    {"model1_needs_the_debtor", 1, ",", "dd-mm-yyyy", ""},
    {"model2_keeps_the_row", 2, ";", "yyyy-mm-dd hh:nn",
     "1;K;0;;130000;20260001;2026-03-05 00:00;2026-03-19 00:00;;109.00;0.00;;REF-1"},
    {"model3_adds_vehicle_and_ride", 3, "\t", "dd/mm/yy",
     "1\tK\t0\t\t130000\t20260001\t05/03/26\t19/03/26\t\t109.00\t0.00\t\tREF-1\t0\t0"},
};
TEST_P(CsvExportTest, EachModelWritesItsColumns)
{
    // The first invoice loses its debtor: model 1 leaves its rows out, models 2 and 3 keep them.
    db().exec("update opdrachten set opd_reiziger = 0 where opd_ref_klant = 'REF-1'");
    for (const ModelCase &c : kModels) {
        CsvOptions o;
        o.model = c.model;
        o.separator = QString::fromLatin1(c.separator);
        o.dateFormat = QString::fromLatin1(c.dateFormat);
        const CsvRun r = run(o, false);
        if (c.model == 1) {
            EXPECT_EQ(r.file.lines.size(), 3) << c.name;
            continue;
        }
        ASSERT_EQ(r.file.lines.size(), 6) << c.name;
        EXPECT_EQ(r.file.lines.at(2).toStdString(), c.secondLine) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CsvExportTest, testsupport::engines(), testsupport::engineName);

class PackageExportTest : public JournalFixture {};

TEST_P(PackageExportTest, AfasWritesItsJournalWithTheWorkstationsSeparatorAndOneRecordPerDebtor)
{
    const AfasRun r = runAfas(db(), program.company(), from, to, path("afas.txt"), path("afasdeb.txt"), true, kMoment,
                              QLatin1Char(','));
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(bytesOf(path("afas.txt")), golden("afas_journaal.txt"));
    EXPECT_EQ(bytesOf(path("afasdeb.txt")), golden("afas_debiteuren.txt"));
    EXPECT_EQ(finalIds(kAfasPackage), marchRows);
    const AfasRun empty = runAfas(db(), program.company(), from, to, path("afas2.txt"), path("afasdeb2.txt"), true,
                                  kMoment, QLatin1Char(','));
    EXPECT_EQ(empty.error, kNoRowsFound);
    EXPECT_FALSE(QFile::exists(path("afas2.txt")));
}

TEST_P(PackageExportTest, KingWritesBothFilesThenMakesEveryRowFinal)
{
    KingOptions o;
    o.btwRekening = " 1500 ";
    o.boekDatum = QDate(2026, 4, 2);
    const KingRun trial = runKing(db(), program.company(), from, to, o, path("king.txt"), path("stam.txt"), false, kMoment);
    ASSERT_TRUE(trial.error.isEmpty()) << trial.error.toStdString();
    EXPECT_TRUE(finalIds(kKingPackage).isEmpty());
    const KingRun r = runKing(db(), program.company(), from, to, o, path("king.txt"), path("stam.txt"), true, kMoment);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(bytesOf(path("king.txt")), golden("king_journaal.txt"));
    EXPECT_EQ(bytesOf(path("stam.txt")), golden("king_stamgegevens.txt"));
    EXPECT_EQ(finalIds(kKingPackage), marchRows);
}

TEST_P(PackageExportTest, TripWritesItsThreeFilesFromTheCompanysOwnInvoices)
{
    // Another company's invoice of the same number, stored first, is not the one written.
    const int other = program.addCompany("Ander bedrijf");
    db().exec("update opdrachten set opd_bdr_id = :o, opd_factuur = 0 where opd_factuur = 20260002", {{":o", other}});
    const int own = insert("opdrachten", "opd_id",
                           {{"opd_bdr_id", program.company()}, {"opd_factuur", 20260002},
                            {"opd_reiziger", db().scalar("select rei_id from reizigers where rei_kavri = 102")},
                            {"opd_factuurdatum", QDateTime(QDate(2026, 3, 31), QTime(0, 0))},
                            {"opd_totaal", platform::Decimal::fromInt(-5).toVariant()}});
    db().exec("update opdrachten set opd_bdr_id = :o, opd_factuur = 20260002, opd_totaal = 999 where opd_id < :own"
              " and opd_bdr_id = :o",
              {{":o", other}, {":own", own}});
    const TripRun r = runTrip(db(), program.company(), from, to, path("jp.txt"), path("deb.txt"), path("debfac.txt"), true,
                              kMoment);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(bytesOf(path("jp.txt")), golden("trip_journaal.txt"));
    EXPECT_EQ(bytesOf(path("deb.txt")), golden("trip_debiteuren.txt"));
    EXPECT_EQ(bytesOf(path("debfac.txt")), golden("trip_facturen.txt"));
    EXPECT_EQ(finalIds(kTripPackage), marchRows);
    EXPECT_EQ(runTrip(db(), program.company(), from, to, path("jp.txt"), path("deb.txt"), path("debfac.txt"), true, kMoment)
                  .error,
              kTripNoRows);
}

class ExportFailureTest : public JournalFixture {
protected:
    // Every package export, definitive, with its files placed where `at` says: the package and
    // the reason it gave.
    QList<std::pair<QString, QString>> runEveryExport(const std::function<QString(const char *)> &at)
    {
        KingOptions king;
        king.boekDatum = QDate(2026, 4, 2);
        const int c = program.company();
        return {
            {exactPackage(ExactVariant::Exact),
             runExact(db(), c, from, to, exactOptions(), at("debitr.csv"), at("fmuta.csv"), ExistingFile::Overwrite, true,
                      kMoment).error},
            {kCsvPackage, runCsv(db(), c, from, to, CsvOptions{}, at("journaal.csv"), true, kMoment).error},
            {kAfasPackage, runAfas(db(), c, from, to, at("afas.txt"), at("afasdeb.txt"), true, kMoment, u',').error},
            {kKingPackage, runKing(db(), c, from, to, king, at("king.txt"), at("stam.txt"), true, kMoment).error},
            {kTripPackage, runTrip(db(), c, from, to, at("jp.txt"), at("deb.txt"), at("debfac.txt"), true, kMoment).error},
        };
    }
};

// A pipe among an export's files is refused before anything is read or written; on a full disk
// the export fails with the system's reason. Either way no file appears and no row is made
// final, so the next run offers the same rows.
TEST_P(ExportFailureTest, APipeOrAFullDiskMarksNothing)
{
    const QString pipes = out.filePath("pijpen");
    QDir().mkpath(pipes);
    for (const char *name : {"fmuta.csv", "journaal.csv", "afasdeb.txt", "stam.txt", "debfac.txt"})
        ASSERT_FALSE(testsupport::makePipe(pipes, name).isEmpty());
    const auto onPipe = [&](const char *name) {
        const QString pipe = QDir(pipes).filePath(name);
        return QFileInfo(pipe).exists() ? pipe : path(name);
    };
    for (const auto &[package, error] : runEveryExport(onPipe)) {
        EXPECT_TRUE(error.startsWith("Het bestand " + pipes + "/")) << package.toStdString() << ": " << error.toStdString();
        EXPECT_TRUE(error.endsWith(": het is een pijp (FIFO), geen gewoon bestand.")) << error.toStdString();
        EXPECT_TRUE(finalIds(package).isEmpty()) << package.toStdString();
    }
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    testsupport::FullFileSystem disk;
    SKIP_WITHOUT_SMALL_FILE_SYSTEM(disk);
    disk.fill();
    const QString folder = QFileInfo(disk.path("x")).path() + "/";
    for (const auto &[package, error] : runEveryExport([&](const char *name) { return disk.path(name); })) {
        EXPECT_TRUE(error.startsWith("Het bestand " + folder)) << package.toStdString() << ": " << error.toStdString();
        EXPECT_TRUE(error.endsWith(": er is geen ruimte meer op de schijf.")) << error.toStdString();
        EXPECT_TRUE(finalIds(package).isEmpty()) << package.toStdString();
    }
    EXPECT_EQ(disk.names(), QStringList());
    EXPECT_EQ(db().scalar("select count(*) from journaalposten where jou_definitief = 1").toInt(), 1);
    EXPECT_EQ(runAfas(db(), program.company(), from, to, path("afas.txt"), path("afasdeb.txt"), true, kMoment, u',').error,
              "");
    EXPECT_EQ(finalIds(kAfasPackage), marchRows);
}

INSTANTIATE_TEST_SUITE_P(Engines, ExportFailureTest, testsupport::engines(), testsupport::engineName);

// Names typed with a line break, a tab, an emoji or a letter outside the code page: every record
// keeps its width in bytes and its line, the hostile field as laid out by hand.
TEST_P(PackageExportTest, HostileNamesKeepEveryFixedWidthRecordWhole)
{
    db().exec("update reizigers set rei_aanhefnaam = :a, rei_naam = :n where rei_kavri = 101",
              {{":a", QString::fromUtf8("Dhr. J.\r\nvan \U0001F600 Dijkstra")}, {":n", QString::fromUtf8("\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600Dijk\tstra\xC5\x82 van Veen")}});
    db().exec("update adressen set adr_straat = :s, adr_stad = :c where adr_straat = 'Factuurweg'",
              {{":s", QString::fromUtf8("Factuur\nweg \xC4\x8D")}, {":c", QString::fromUtf8("Zwolle\r")}});
    const auto records = [](const QByteArray &file, int width) {
        QList<QByteArray> lines = file.split('\n');
        EXPECT_TRUE(lines.takeLast().isEmpty());
        for (const QByteArray &line : lines)
            EXPECT_EQ(line.size(), width + 1) << line.constData();   // the record and its CR
        return lines;
    };

    const AfasRun afas = runAfas(db(), program.company(), from, to, path("afas.txt"), path("afasdeb.txt"), false,
                                 kMoment, u',');
    ASSERT_EQ(afas.error, "");
    const QList<QByteArray> afasDebtors = records(bytesOf(path("afasdeb.txt")), 543);
    ASSERT_EQ(afasDebtors.size(), 2);
    const QByteArray sp(150, ' ');
    EXPECT_EQ(afasDebtors[0], "04" "0000000000000101" "004" "Dhr. J.  van ? Dijkstra" + sp.left(7) + sp.left(98) +
                                  "Factuur weg ?" + sp.left(17) + "12" + sp.left(3) + sp.left(103) + "8011AB" +
                                  sp.left(122) + "Zwolle" + sp.left(14) + sp.left(108) + "\r");

    KingOptions o;
    o.boekDatum = QDate(2026, 4, 2);
    ASSERT_EQ(runKing(db(), program.company(), from, to, o, path("king.txt"), path("stam.txt"), false, kMoment).error, "");
    const QList<QByteArray> king = records(bytesOf(path("stam.txt")), 150);
    ASSERT_EQ(king.size(), 2);
    EXPECT_EQ(king[0], "00000101" "Dhr. J.  van ? Dijkstra" + sp.left(7) + "?????Dijk stra? van Veen" + sp.left(6) + "Factuur weg ?" +
                           sp.left(7) + "Zwolle" + sp.left(14) + "12" + sp.left(5) + "8011 AB" "038-1234567" + sp.left(9) +
                           "30121899\r");

    ASSERT_EQ(runTrip(db(), program.company(), from, to, path("jp.txt"), path("deb.txt"), path("debfac.txt"), false,
                      kMoment).error,
              "");
    const QList<QByteArray> journal = records(bytesOf(path("jp.txt")), 103);
    ASSERT_EQ(journal.size(), 5);
    EXPECT_EQ(journal[0].mid(23, 32), "?????Dijk stra? van  - 101" + sp.left(6));   // the name cut at 20
    const QList<QByteArray> tripDebtors = records(bytesOf(path("deb.txt")), 380);
    ASSERT_EQ(tripDebtors.size(), 2);
    EXPECT_EQ(tripDebtors[0].mid(7, 40), "?????Dijk " "Dhr. J.  van ? Dijkstra" + sp.left(7));
    records(bytesOf(path("debfac.txt")), 160);
}

INSTANTIATE_TEST_SUITE_P(Engines, PackageExportTest, testsupport::engines(), testsupport::engineName);

} // namespace
} // namespace exportstest

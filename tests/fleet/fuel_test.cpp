// Fill-ups: the defaults of a new one, the import of a fuel card statement and the export file.
#include "fleet_support.h"

#include <fleet/fuel/frmBrandstof.h>
#include <fleet/fuel/fuel.h>

#include <platform/exportfile.h>
#include <platform/ui/formkit.h>
#include <platform/workbook.h>
#include <platform/xlsx.h>

#include <fullfilesystem.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fleettest;
using namespace fleet;

TEST(FuelImportRules, ValuesAreReadAsTheStatementWritesThem)
{
    platform::Worksheet sheet{"Blad1", {"Vtg", "Chf", "Volume", "Km stand", "Vorige km", "Datum", "Tijd"},
                              {{"12", "5", "45,67", "123,456", "122,000", "2026-05-03 00:00:00", "14:35"},
                               {"", "5", "x", "", "", "", ""},   // no vehicle: left out, unread
                               {"13", "6", "20", "1000", "900", "2026-05-04", ""}}};
    const FuelImport read = readFuelSheet(sheet);
    ASSERT_TRUE(read.refusal.isEmpty()) << read.refusal.toStdString();
    ASSERT_EQ(read.rows.size(), 2);
    EXPECT_EQ(read.rows[0].liters, money("45.67"));
    EXPECT_EQ(read.rows[0].odometer, money("123456"));
    EXPECT_EQ(read.rows[0].moment, QDateTime(QDate(2026, 5, 3), QTime(14, 35)));
    EXPECT_EQ(read.rows[1].line, 4);
    sheet.rows.append({"14", "zeven", "1", "1", "1", "2026-05-05", "08:00"});
    const FuelImport refused = readFuelSheet(sheet);
    EXPECT_TRUE(refused.rows.isEmpty());
    EXPECT_EQ(refused.refusal, "Regel 5: wagen- of chauffeurnummer is geen getal");
}

// A licence plate, card number and group typed with a line break, a tab, an emoji: the record
// keeps its 255 bytes on one line, the fields as laid out by hand.
TEST(FuelExportRecord, HostileTextKeepsTheRecordWhole)
{
    FuelExportRow r;
    r.bra_id = 77;
    r.wag_kenteken = QString::fromUtf8("AB-\r\n12\U0001F695");
    r.chf_pasnummer = QString::fromUtf8("12\t34\xC5\x82");
    r.bra_datum = QDateTime(QDate(2026, 3, 20), QTime(14, 35, 9));
    r.bra_odometer_verschil = money("120.5");
    r.bra_liters = money("45.67");
    const QString record = fuelExportRecord(r, 3, "42", QString::fromUtf8("Groep\n\U0001F600 Noord"));
    platform::ExportFile file;
    file.addLine(record);
    const QByteArray bytes = file.bytes();
    ASSERT_EQ(bytes.size(), 257);
    EXPECT_EQ(bytes.indexOf('\n'), 256);
    EXPECT_EQ(bytes.mid(32, 15), "  Groep ? Noord");   // right-aligned
    EXPECT_EQ(bytes.mid(65, 10), "AB  12?   ");          // the plate without "-"
    EXPECT_EQ(bytes.mid(75, 19), "12 34?0000000000000");
}

class FuelTest : public FleetTest {
protected:
    int bus = 0, van = 0, driver = 0;
    void SetUp() override
    {
        bus = vehicle(12, {{"wag_kenteken", "AB-12-CD"}});
        van = vehicle(13, {{"wag_kenteken", "XY-99-ZZ"}});
        driver = staff("Piet", 5, {{"chf_pasnummer", "123456789"}});
    }
    int fillUp(int wag, int chf, const QDateTime &at, const char *previous, const char *current, const char *liters, int company = 0)
    {
        return insert("brandstof", "bra_id", {{"bra_bdr_id", company ? company : this->company()}, {"bra_wag_id", wag},
                                              {"bra_chf_id", chf}, {"bra_datum", at},
                                              {"bra_odometer_vorig", money(previous).toVariant()},
                                              {"bra_odometer_huidig", money(current).toVariant()},
                                              {"bra_liters", money(liters).toVariant()}});
    }
};

TEST_P(FuelTest, ANewFillUpProposesTheHighestOdometerSoFar)
{
    EXPECT_EQ(Decimal::fromVariant(newFillUp(db(), company(), bus, QDate(2026, 3, 1)).value("bra_odometer_vorig")), Decimal());
    fillUp(bus, driver, QDateTime(QDate(2026, 1, 10), QTime(8, 0)), "1000", "5000", "40");
    fillUp(bus, driver, QDateTime(QDate(2026, 2, 10), QTime(8, 0)), "0", "3000", "40");   // later, lower
    const QVariantMap row = newFillUp(db(), company(), bus, QDate(2026, 3, 1));
    EXPECT_EQ(Decimal::fromVariant(row.value("bra_odometer_vorig")), money("5000"));
    EXPECT_EQ(row.value("bra_afrekening").toInt(), 0);
    EXPECT_EQ(Decimal::fromVariant(scalar("select max(bra_odometer_verschil) from brandstof")), money("4000"));
}

TEST_P(FuelTest, TheExportFileIsWrittenByteForByte)
{
    const int card = staff("Jan", 6, {{"chf_pasnummer", "12345678901234567890AB"}});
    fillUp(bus, driver, QDateTime(QDate(2026, 3, 20), QTime(14, 35, 9)), "1000", "1120.5", "45.67");
    fillUp(van, card, QDateTime(QDate(2026, 3, 21), QTime(0, 0)), "2000", "2121.5", "20");
    fillUp(van, card, QDateTime(QDate(2026, 3, 22), QTime(0, 0)), "2121.5", "2200", "10");    // after the period
    fillUp(van, 999, QDateTime(QDate(2026, 3, 20), QTime(9, 0)), "0", "10", "10");              // no such driver
    const int other = program.addCompany("Ander");
    fillUp(van, card, QDateTime(QDate(2026, 3, 20), QTime(9, 0)), "0", "10", "10", other);       // another company
    TFBrandstofExport dialog(db(), company(), program.folder());
    dialog.edit_van->setDate(QDate(2026, 3, 20));
    dialog.edit_tm->setDate(QDate(2026, 3, 21));
    const QString target = QDir(program.folder()).filePath("Export/maart");
    program.prompts.fileAnswers = {target};
    ASSERT_EQ(dialog.Exporteren(), target + ".TCN");
    QFile written(target + ".TCN"), golden(QStringLiteral(FLEET_GOLDEN "/brandstof.TCN"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(written.readAll()).toStdString(), QString::fromLatin1(golden.readAll()).toStdString());
}

TEST_P(FuelTest, TheLastDayOfTheExportCountsWhole)
{
    fillUp(bus, driver, QDateTime(QDate(2026, 3, 21), QTime(14, 35)), "0", "10", "10");
    EXPECT_EQ(fuelExportRows(db(), company(), QDate(2026, 3, 1), QDate(2026, 3, 21)).size(), 1);
    EXPECT_TRUE(fuelExportRows(db(), company(), QDate(2026, 3, 22), QDate(2026, 3, 31)).isEmpty());
    TFBrandstofExport dialog(db(), company(), program.folder());
    program.prompts.fileAnswers = {QDir(program.folder()).filePath("Export/leeg.TCN")};
    dialog.edit_van->setDate(QDate(2026, 1, 1));
    dialog.edit_tm->setDate(QDate(2026, 1, 2));
    dialog.Exporteren();
    EXPECT_EQ(QFile(QDir(program.folder()).filePath("Export/leeg.TCN")).size(), 0);
}

// The export onto a pipe or a full disk fails in Dutch and leaves no file; with a plate typed
// with a line break and an emoji every record keeps its 255 bytes on its own line.
TEST_P(FuelTest, APipeOrAFullDiskGivesNoFileAndHostileTextKeepsEveryRecord)
{
    fillUp(bus, driver, QDateTime(QDate(2026, 3, 20), QTime(14, 35, 9)), "1000", "1120.5", "45.67");
    db().exec("update wagens set wag_kenteken = :k where wag_id = :w",
              {{":k", QString::fromUtf8("AB-\r\n12\U0001F695")}, {":w", van}});
    fillUp(van, driver, QDateTime(QDate(2026, 3, 21), QTime(9, 0)), "2000", "2121.5", "20");
    TFBrandstofExport dialog(db(), company(), program.folder());
    dialog.edit_van->setDate(QDate(2026, 3, 20));
    dialog.edit_tm->setDate(QDate(2026, 3, 21));
    const auto exportTo = [&](const QString &target) {
        program.prompts.fileAnswers = {target};
        return dialog.Exporteren();
    };
    const QString pipe = testsupport::makePipe(program.folder(), "pijp.TCN");
    ASSERT_FALSE(pipe.isEmpty());
    EXPECT_EQ(exportTo(pipe), "");
    EXPECT_EQ(program.prompts.messages.back().kind, platform::MessageKind::Error);
    EXPECT_EQ(program.prompts.lastText(),
              "Het bestand " + pipe + " kon niet worden geschreven: het is een pijp (FIFO), geen gewoon bestand.");

    const QString target = QDir(program.folder()).filePath("Export/maart.TCN");
    ASSERT_EQ(exportTo(target), target);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> records = written.readAll().split('\n');
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[2], "");
    for (const QByteArray &r : records.mid(0, 2))
        EXPECT_EQ(r.size(), 256) << r.constData();   // the record and its CR
    EXPECT_EQ(records[1].mid(65, 10), "AB  12?   ");

    testsupport::FullFileSystem disk;
    SKIP_WITHOUT_SMALL_FILE_SYSTEM(disk);
    disk.fill();
    EXPECT_EQ(exportTo(disk.path("vol.TCN")), "");
    EXPECT_EQ(program.prompts.lastText(),
              "Het bestand " + disk.path("vol.TCN") + " kon niet worden geschreven: er is geen ruimte meer op de schijf.");
    EXPECT_EQ(disk.names(), QStringList());
}

TEST_P(FuelTest, AStatementIsImportedWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("tankpas.xlsx");
    platform::XlsxTable table{{"Vtg", "Chf", "Volume", "Km stand", "Vorige km", "Datum", "Tijd"},
                              {{"12", "5", "45,67", "123,456", "122,000", "2026-05-03", "14:35"},
                               {"13", "77", "30", "5000", "4000", "2026-05-03", "15:00"},   // unknown driver: skipped
                               {"13", "5", "veel", "5000", "4000", "2026-05-03", "16:00"}},
                              "Maart"};
    ASSERT_EQ(platform::writeXlsx(file, table), QString());
    TFBrandstof form(db(), company(), program.folder());
    program.prompts.fileAnswers = {file};
    ASSERT_TRUE(form.Importeren());
    EXPECT_EQ(form.Werkbladen->currentText(), "Maart");
    program.prompts.answers = {platform::Button::Yes};
    EXPECT_EQ(form.Verwerken(), 0);
    EXPECT_EQ(program.prompts.lastText(), "Regel 4: volume of kilometerstand is geen getal");
    EXPECT_EQ(scalar("select count(*) from brandstof").toInt(), 0);

    table.rows.removeLast();
    ASSERT_EQ(platform::writeXlsx(file, table), QString());
    program.prompts.fileAnswers = {file};
    ASSERT_TRUE(form.Importeren());
    program.prompts.answers = {platform::Button::Yes};
    EXPECT_EQ(form.Verwerken(), 1);
    EXPECT_EQ(Decimal::fromVariant(scalar("select bra_liters from brandstof")), money("45.67"));
    EXPECT_EQ(scalar("select bra_datum from brandstof").toDateTime(), QDateTime(QDate(2026, 5, 3), QTime(14, 35)));
    // The same statement again is stored again only when the user says so.
    program.prompts.fileAnswers = {file};
    ASSERT_TRUE(form.Importeren());
    program.prompts.answers = {platform::Button::Yes, platform::Button::No};
    EXPECT_EQ(form.Verwerken(), 0);
    EXPECT_EQ(program.prompts.lastText(), "1 regels van dit werkblad werden al eerder ingelezen, toch importeren?");
    EXPECT_EQ(scalar("select count(*) from brandstof").toInt(), 1);

    program.prompts.fileAnswers = {dir.filePath("weg.xlsx")};
    EXPECT_FALSE(form.Importeren());
    EXPECT_EQ(program.prompts.lastText(), "Niet mogelijk Excel te openen, zorg dat " + dir.filePath("weg.xlsx") + " bestaat!");
}

INSTANTIATE_TEST_SUITE_P(Engines, FuelTest, testsupport::engines(), testsupport::engineName);

#include <fullfilesystem.h>

#include <platform/workbook.h>
#include <platform/xlsx.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardItemModel>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// One cell as the sheet XML holds it: its type attribute ("s" shared text, "b" boolean,
// "str"/"inlineStr" text, empty for a number), its value with shared texts resolved, and
// the number format of its style.
struct Cell {
    QString type;
    QString value;
    QString format;
};

struct WrittenBook {
    QString sheetName;
    QMap<QString, Cell> cells; // by reference: "A1", "B2", ...
};

QByteArray member(const QString &file, const QString &name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
    EXPECT_TRUE(unzip.waitForFinished(30000)) << "unzip did not finish";
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardError().toStdString();
    return unzip.readAllStandardOutput();
}

// Reads a workbook back through its XML parts, as Excel would.
WrittenBook readBack(const QString &file)
{
    WrittenBook book;
    {
        QXmlStreamReader xml(member(file, QStringLiteral("xl/workbook.xml")));
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("sheet"))
                book.sheetName = xml.attributes().value(QLatin1String("name")).toString();
    }
    QStringList shared;
    const QByteArray sst = member(file, QStringLiteral("xl/sharedStrings.xml"));
    {
        QXmlStreamReader xml(sst);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si"))
                shared << QString();
            else if (xml.isStartElement() && xml.name() == QLatin1String("t"))
                shared.last() += xml.readElementText();
        }
    }
    QMap<QString, QString> formatCodes;
    QStringList styleFormats; // number format code per style index
    {
        QXmlStreamReader xml(member(file, QStringLiteral("xl/styles.xml")));
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
                formatCodes.insert(xml.attributes().value(QLatin1String("numFmtId")).toString(),
                                   xml.attributes().value(QLatin1String("formatCode")).toString());
            else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
                inCellXfs = false;
            else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf"))
                styleFormats << formatCodes.value(
                    xml.attributes().value(QLatin1String("numFmtId")).toString());
        }
    }
    QXmlStreamReader xml(member(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            ref = xml.attributes().value(QLatin1String("r")).toString();
            Cell &c = book.cells[ref];
            c.type = xml.attributes().value(QLatin1String("t")).toString();
            const int style = xml.attributes().value(QLatin1String("s")).toInt();
            c.format = styleFormats.value(style);
        } else if (xml.isStartElement() &&
                   (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t"))) {
            Cell &c = book.cells[ref];
            c.value = xml.readElementText();
            if (c.type == QLatin1String("s"))
                c.value = shared.value(c.value.toInt());
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return book;
}

class XlsxTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

} // namespace

TEST_F(XlsxTest, TextsNumbersAndDatesComeBackAsExcelCells)
{
    platform::XlsxTable table;
    table.titles = {"Omschrijving", "Aantal", "Datum", "Moment", "Actief", "Leeg", "Tijd"};
    table.rows = {
        {QStringLiteral("Café \"De Zon\" & <Co>"), 12.5, QDate(2013, 2, 28),
         QDateTime(QDate(2013, 2, 28), QTime(12, 0)), true, QVariant(), QTime(6, 30)},
        {QString(), 42, QDate(1899, 12, 30), QDateTime(QDate(1899, 12, 30), QTime(0, 0)), false,
         std::numeric_limits<double>::quiet_NaN(), QVariant(QMetaType::fromType<int>())},
    };
    table.sheetName = "Steden";
    QList<std::pair<int, int>> told;
    const QString file = path("steden.xlsx");
    ASSERT_EQ(platform::writeXlsx(file, table, [&](int done, int total) { told.append({done, total}); }), "");

    const WrittenBook book = readBack(file);
    EXPECT_EQ(book.sheetName, "Steden");
    EXPECT_EQ(book.cells.value("A1").value, "Omschrijving");
    EXPECT_EQ(book.cells.value("G1").value, "Tijd");

    const Cell text = book.cells.value("A2");
    EXPECT_EQ(text.type, "s");
    EXPECT_EQ(text.value, QStringLiteral("Café \"De Zon\" & <Co>"));
    const Cell number = book.cells.value("B2");
    EXPECT_EQ(number.type, "");
    EXPECT_EQ(number.value, "12.5");
    EXPECT_EQ(book.cells.value("B3").value, "42");

    // Excel counts days from 30-12-1899 (as of March 1900): 28-02-2013 is day 41333.
    const Cell date = book.cells.value("C2");
    EXPECT_EQ(date.type, "");
    EXPECT_EQ(date.value.toDouble(), 41333);
    EXPECT_EQ(date.format, "dd-mm-yyyy");
    const Cell moment = book.cells.value("D2");
    EXPECT_DOUBLE_EQ(moment.value.toDouble(), 41333.5);
    EXPECT_EQ(moment.format, "dd-mm-yyyy hh:mm");
    const Cell time = book.cells.value("G2");
    EXPECT_NEAR(time.value.toDouble(), 6.5 / 24, 1e-9);
    EXPECT_EQ(time.format, "hh:mm:ss");

    EXPECT_EQ(book.cells.value("E2").type, "b");
    EXPECT_EQ(book.cells.value("E2").value, "1");
    EXPECT_EQ(book.cells.value("E3").value, "0");

    // Before Excel's first day a date stays readable as text.
    EXPECT_EQ(book.cells.value("C3").value, "30-12-1899");
    EXPECT_EQ(book.cells.value("D3").value, "30-12-1899 00:00");
    for (const char *empty : {"A3", "F2", "F3", "G3"})
        EXPECT_FALSE(book.cells.contains(empty)) << empty;

    EXPECT_EQ(told, (QList<std::pair<int, int>>{{1, 2}, {2, 2}}));
    EXPECT_EQ(entries(), QStringList{"steden.xlsx"});
}

TEST_F(XlsxTest, SheetNameIsMadeAcceptableToExcel)
{
    const struct {
        const char *wanted;
        const char *written;
    } cases[] = {{"", "Blad1"},
                 {"Straten: Utrecht/Zeist", "Straten  Utrecht Zeist"},
                 {"'Landen'", "Landen"},
                 {"Een naam die veel langer is dan Excel toelaat", "Een naam die veel langer is dan"}};
    for (const auto &c : cases) {
        platform::XlsxTable table;
        table.titles = {"A"};
        table.sheetName = c.wanted;
        const QString file = path("blad.xlsx");
        ASSERT_EQ(platform::writeXlsx(file, table), "") << c.wanted;
        EXPECT_EQ(readBack(file).sheetName, c.written);
    }
}

TEST_F(XlsxTest, FailuresGiveTheReasonAndLeaveNoFile)
{
    QFile plain(path("gewoon.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("map.xlsx"));

    platform::XlsxTable table;
    table.titles = {"Straat"};
    table.rows = {{"Dorpsstraat"}};
    const struct {
        QString file;
        QString error;
    } cases[] = {
        {"", "Er is geen naam voor het Excel-bestand opgegeven."},
        {path("ontbreekt/export.xlsx"),
         QStringLiteral("Het Excel-bestand \"%1\" kan niet worden opgeslagen: de map \"%2\" bestaat niet.")
             .arg(path("ontbreekt/export.xlsx"), path("ontbreekt"))},
        {path("gewoon.txt/export.xlsx"),
         QStringLiteral("Het Excel-bestand \"%1\" kan niet worden opgeslagen: de map \"%2\" bestaat niet.")
             .arg(path("gewoon.txt/export.xlsx"), path("gewoon.txt"))},
        {path("map.xlsx"),
         QStringLiteral("Het Excel-bestand \"%1\" kan niet worden opgeslagen: er bestaat al een "
                        "map met die naam.")
             .arg(path("map.xlsx"))},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(platform::writeXlsx(c.file, table), c.error);
        EXPECT_FALSE(QFileInfo(c.file).isFile()) << c.file.toStdString();
    }
    EXPECT_EQ(entries(), (QStringList{"gewoon.txt", "map.xlsx"}));
    EXPECT_TRUE(QDir(path("map.xlsx")).isEmpty());
}

TEST_F(XlsxTest, FolderWhereNoFileCanBeMadeIsRefused)
{
    // Not even root may create a file in /proc: refused by the folder check or by the library.
    platform::XlsxTable table;
    table.titles = {"Straat"};
    const QString error = platform::writeXlsx("/proc/zorvan-export.xlsx", table);
    EXPECT_THAT(
        error.toStdString(),
        testing::StartsWith("Het Excel-bestand \"/proc/zorvan-export.xlsx\" kan niet worden opgeslagen: "));
    EXPECT_FALSE(QFileInfo::exists("/proc/zorvan-export.xlsx"));
}

TEST_F(XlsxTest, FailedExportKeepsTheEarlierFileWhole)
{
    const QString file = path("straten.xlsx");
    platform::XlsxTable good;
    good.titles = {"Straat"};
    good.rows = {{"Dorpsstraat"}};
    ASSERT_EQ(platform::writeXlsx(file, good), "");
    QFile before(file);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray earlier = before.readAll();
    before.close();

    platform::XlsxTable tooLong;
    tooLong.titles = {"Straat", "Toelichting"};
    tooLong.rows = {{"Kerkstraat", "kort"}, {"Molenweg", QString(32768, QLatin1Char('x'))}};
    EXPECT_EQ(
        platform::writeXlsx(file, tooLong),
        QStringLiteral("Het Excel-bestand \"%1\" kan niet worden opgeslagen: de tekst in rij 3, kolom 2 is "
                       "langer dan Excel toestaat (32767 tekens).")
            .arg(file));
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    EXPECT_EQ(before.readAll(), earlier);
    EXPECT_EQ(entries(), QStringList{"straten.xlsx"}); // no temporary file left behind

    // A new export replaces the old one.
    good.rows = {{"Kerkstraat"}};
    ASSERT_EQ(platform::writeXlsx(file, good), "");
    EXPECT_EQ(readBack(file).cells.value("A2").value, "Kerkstraat");
    EXPECT_EQ(entries(), QStringList{"straten.xlsx"});
}

TEST_F(XlsxTest, ModelExportWritesWhatTheGridShows)
{
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({"Omschrijving", "Postcode", "Inwoners"});
    model.setItem(0, 0, new QStandardItem("Utrecht"));
    model.setItem(0, 1, new QStandardItem("3511"));
    auto *inhabitants = new QStandardItem;
    inhabitants->setData(361924, Qt::DisplayRole);
    model.setItem(0, 2, inhabitants);
    model.setItem(1, 0, new QStandardItem("Zeist"));

    int lastDone = 0, lastTotal = 0;
    const QString file = path("model.xlsx");
    ASSERT_EQ(platform::exportModelToXlsx(file, model, "Steden",
                                          [&](int done, int total) {
                                              lastDone = done;
                                              lastTotal = total;
                                          }),
              "");
    const WrittenBook book = readBack(file);
    EXPECT_EQ(book.sheetName, "Steden");
    EXPECT_EQ(book.cells.value("A1").value, "Omschrijving");
    EXPECT_EQ(book.cells.value("C1").value, "Inwoners");
    EXPECT_EQ(book.cells.value("A2").value, "Utrecht");
    EXPECT_EQ(book.cells.value("B2").type, "s"); // a postcode shown as text stays text
    EXPECT_EQ(book.cells.value("B2").value, "3511");
    EXPECT_EQ(book.cells.value("C2").type, "");
    EXPECT_EQ(book.cells.value("C2").value, "361924");
    EXPECT_EQ(book.cells.value("A3").value, "Zeist");
    EXPECT_FALSE(book.cells.contains("B3"));
    EXPECT_EQ(lastDone, 2);
    EXPECT_EQ(lastTotal, 2);
}

TEST_F(XlsxTest, AWorkbookOfSeveralSheetsOpensOnTheFirstShown)
{
    platform::XlsxSheet data{{{"Dag"}, {{"Maandag"}}, "Data"}, {}, true};
    platform::XlsxSheet pivot{{{"Dag", "Bedrag"}, {{"Maandag", 1234.5}, {"Eindtotaal", 1234.5}}, "Bedragen"}, {"", "#,##0.00"}};
    pivot.chartSeries = {1};
    pivot.chartRows = 1;
    ASSERT_EQ(platform::writeXlsxBook(path("boek.xlsx"), {data, pivot}), QString());

    const QString workbook = QString::fromUtf8(member(path("boek.xlsx"), "xl/workbook.xml"));
    EXPECT_THAT(workbook.toStdString(), testing::HasSubstr("name=\"Data\" sheetId=\"1\" state=\"hidden\""));
    EXPECT_THAT(workbook.toStdString(), testing::HasSubstr("activeTab=\"1\""));
    const QString second = QString::fromUtf8(member(path("boek.xlsx"), "xl/worksheets/sheet2.xml"));
    EXPECT_THAT(second.toStdString(), testing::HasSubstr("<drawing"));
    const QString chart = QString::fromUtf8(member(path("boek.xlsx"), "xl/charts/chart1.xml"));
    // The chart leaves the total row out.
    EXPECT_THAT(chart.toStdString(), testing::HasSubstr("<c:f>Bedragen!$A$2</c:f>"));
    EXPECT_THAT(chart.toStdString(), testing::HasSubstr("<c:f>Bedragen!$B$2</c:f>"));
    const QString styles = QString::fromUtf8(member(path("boek.xlsx"), "xl/styles.xml"));
    EXPECT_THAT(styles.toStdString(), testing::HasSubstr("formatCode=\"#,##0.00\""));
}

TEST(XlsxSuffix, AddedOnlyWhenTheNameHasNone)
{
    EXPECT_EQ(platform::withXlsxSuffix("/export/steden"), "/export/steden.xlsx");
    EXPECT_EQ(platform::withXlsxSuffix("/export/steden.xlsx"), "/export/steden.xlsx");
    EXPECT_EQ(platform::withXlsxSuffix(""), "");
}

namespace {

QByteArray le16(quint16 v) { return QByteArray(reinterpret_cast<const char *>(&v), 2); }
QByteArray le32(quint32 v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); }

// The compound document an .xls is stored in, made by hand: the sector table in sector 0, the
// directory in sector 1 and a "Workbook" stream of eight sectors (2 to 9, empty) after it;
// `changed` sets entries of the sector table.
QByteArray handMadeXls(const QMap<int, quint32> &changed)
{
    QByteArray doc = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(16, '\0') + le16(0x3E) + le16(3) +
                     le16(0xFFFE) + le16(9) + le16(6) + QByteArray(6, '\0');
    doc += le32(0) + le32(1) + le32(1) + le32(0) + le32(4096) + le32(0xFFFFFFFE) + le32(0) + le32(0xFFFFFFFE) + le32(0);
    doc += le32(0);
    for (int i = 1; i < 109; ++i)
        doc += le32(0xFFFFFFFF);
    QList<quint32> fat(128, 0xFFFFFFFF);
    fat[0] = 0xFFFFFFFD;   // the table's own sector
    fat[1] = 0xFFFFFFFE;   // the directory, one sector
    for (int s = 2; s < 9; ++s)
        fat[s] = quint32(s + 1);
    fat[9] = 0xFFFFFFFE;
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        fat[it.key()] = it.value();
    for (const quint32 e : fat)
        doc += le32(e);
    const auto entry = [](const QString &name, char type, quint32 child, quint32 start, quint32 size) {
        QByteArray e(reinterpret_cast<const char *>(name.utf16()), name.isEmpty() ? 0 : (name.size() + 1) * 2);
        e.resize(64, '\0');
        e += le16(quint16(name.isEmpty() ? 0 : (name.size() + 1) * 2)) + QByteArray(1, type) + QByteArray(1, 1);
        e += le32(0xFFFFFFFF) + le32(0xFFFFFFFF) + le32(child) + QByteArray(36, '\0') + le32(start) + le32(size) + le32(0);
        return e;
    };
    doc += entry("Root Entry", 5, 1, 0xFFFFFFFE, 0) + entry("Workbook", 2, 0xFFFFFFFF, 2, 4096);
    doc += entry({}, 0, 0xFFFFFFFF, 0, 0) + entry({}, 0, 0xFFFFFFFF, 0, 0);
    return doc + QByteArray(4096, '\0');
}

// An .xls that gives no sheet says why, from its sector tables before FreeXL walks them.
TEST(XlsReader, SaysWhyAFileGaveNoSheet)
{
    QTemporaryDir dir;
    const struct {
        const char *name;
        QMap<int, quint32> changed;
        const char *reason;
    } cases[] = {
        {"kring", {{5, 3}}, "de sectortabel (FAT) loopt in een kring"},
        {"zichzelf", {{1, 1}}, "de sectortabel (FAT) loopt in een kring"},
        {"buiten", {{5, 500}}, "de sectortabel (FAT) verwijst naar een sector buiten het bestand"},
        {"kort", {{5, 0xFFFFFFFE}}, "de werkmap in het bestand is afgebroken"},
        {"leeg", {}, "de werkmap bevat geen werkblad"},
    };
    for (const auto &c : cases) {
        const QString file = dir.filePath(QString::fromLatin1(c.name) + ".xls");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(handMadeXls(c.changed));
        f.close();
        QString error;
        EXPECT_FALSE(platform::readWorkbook(file, &error)) << c.name;
        EXPECT_EQ(error, QStringLiteral("Het bestand is geen leesbare Excel werkmap: %1.").arg(QString::fromUtf8(c.reason)))
            << c.name;
    }
}

// The workbook goes through the same checks as every file written for someone else.
TEST_F(XlsxTest, AFullDiskOrAPipeKeepsTheEarlierFile)
{
    platform::XlsxTable table;
    table.titles = {"Straat"};
    table.rows = {{"Dorpsstraat"}};
    const QString pipe = testsupport::makePipe(dir.path(), "pijp.xlsx");
    EXPECT_EQ(platform::writeXlsx(pipe, table),
              QStringLiteral("Het bestand %1 kon niet worden geschreven: het is een pijp (FIFO), geen gewoon bestand.")
                  .arg(pipe));

    testsupport::FullFileSystem disk;
    SKIP_WITHOUT_SMALL_FILE_SYSTEM(disk);
    disk.put("straten.xlsx", "eerder");
    disk.fill();
    const QString error = platform::writeXlsx(disk.path("straten.xlsx"), table);
    EXPECT_THAT(error.toStdString(), testing::StartsWith(QStringLiteral("Het Excel-bestand \"%1\" kan niet worden opgeslagen")
                                                             .arg(disk.path("straten.xlsx"))
                                                             .toStdString()));
    QFile earlier(disk.path("straten.xlsx"));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "eerder");
    EXPECT_EQ(disk.names(), QStringList{"straten.xlsx"});
}

} // namespace

// The Excel import: workbooks made by openpyxl in the newer format, the ride defaults and
// completion, new travellers with their home address, changes by a key column, and that a
// bad row or a table outside the allowed ones writes nothing.
#include "rideadmin_support.h"

#include <rideadmin/excelimport.h>
#include <rideadmin/frmImporterenLuchthavenritten.h>
#include <platform/workbook.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace rideadmin;

namespace {

// Writes a workbook with one sheet of the given rows (the first the column names) through
// Debian's python3 with openpyxl; cells of the form "date:yyyy-mm-dd hh:mm" become dates.
QString makeWorkbook(const QString &dir, const QString &sheet, const QList<QStringList> &rows)
{
    const QString file = QDir(dir).filePath(sheet.isEmpty() ? "leeg.xlsx" : sheet + ".xlsx");
    QString py = "import openpyxl, datetime, sys\nwb = openpyxl.Workbook()\nws = wb.active\nws.title = sys.argv[2]\n";
    for (const QStringList &r : rows) {
        QStringList cells;
        for (const QString &c : r) {
            if (c.startsWith("date:"))
                cells << QString("datetime.datetime.strptime('%1', '%Y-%m-%d %H:%M')").arg(c.mid(5));
            else if (c.isEmpty())
                cells << "None";
            else
                cells << "'" + QString(c).replace("'", "\\'") + "'";
        }
        py += "ws.append([" + cells.join(", ") + "])\n";
    }
    py += "wb.save(sys.argv[1])\n";
    QProcess p;
    p.start("/usr/bin/python3", {"-c", py, file, sheet});
    p.waitForFinished(30000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return file;
}

// A workbook of the newer format written part by part through python3's zipfile, then
// damaged as `mode` says, for the reader's limits.
QString makeHostileWorkbook(const QString &dir, const QString &mode)
{
    const QString file = QDir(dir).filePath(mode + ".xlsx");
    static const char *const script = R"(
import sys, zipfile, zlib, struct
out, mode = sys.argv[1], sys.argv[2]
rows = '<row r="1"><c r="A1" t="inlineStr"><is><t>pla_naam_reiziger</t></is></c></row>'
if mode == 'nocolumn':
    rows += '<row r="2"><c r="7"><v>1</v></c></row>'
elif mode == 'longcolumn':
    rows += '<row r="2"><c r="ZZZZZZ2"><v>1</v></c></row>'
elif mode == 'farrow':
    rows += '<row r="2000000000"><c r="A2000000000"><v>1</v></c></row>'
elif mode == 'manycells':
    rows += ''.join('<row r="%d"><c r="XFD%d"><v>1</v></c></row>' % (r, r) for r in range(2, 300))
sheet = '<worksheet><sheetData>' + rows + '</sheetData></worksheet>'
if mode in ('bomb', 'liar'):
    sheet = '<worksheet><sheetData>' + rows + ' ' * (96 << 20) + '</sheetData></worksheet>'
parts = {
    'xl/workbook.xml': '<workbook xmlns:r="r"><sheets><sheet name="planning" r:id="rId1"/></sheets></workbook>',
    'xl/_rels/workbook.xml.rels': '<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>',
    'xl/worksheets/sheet1.xml': sheet,
}
with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
    for name, text in parts.items():
        z.writestr(name, text)
if mode in ('declared', 'liar'):
    data = bytearray(open(out, 'rb').read())
    size = 0xFFFFFFF0 if mode == 'declared' else 1000
    name = b'xl/worksheets/sheet1.xml'
    at = data.find(b'PK\x01\x02')
    while at >= 0:
        length = struct.unpack_from('<H', data, at + 28)[0]
        if data[at + 46:at + 46 + length] == name:
            struct.pack_into('<I', data, at + 24, size)
            local = struct.unpack_from('<I', data, at + 42)[0]
            struct.pack_into('<I', data, local + 22, size)
        at = data.find(b'PK\x01\x02', at + 4)
    open(out, 'wb').write(bytes(data))
)";
    QProcess p;
    p.start("/usr/bin/python3", {"-c", script, file, mode});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return file;
}

class ExcelImportTest : public test::RideAdminTest {
protected:
    QTemporaryDir dir;
    Worksheet sheet(const QString &name, const QList<QStringList> &rows)
    {
        QString error;
        const auto book = readWorkbook(makeWorkbook(dir.path(), name, rows), &error);
        EXPECT_TRUE(book) << error.toStdString();
        return book ? book->sheets.value(0) : Worksheet{};
    }
    int count(const QString &sql) { return db().scalar(sql).toInt(); }
    ImportCompany constants() { return {company(), 7, 99}; }
};

TEST_P(ExcelImportTest, NewRidesTakeTheDefaultsAndColumnsMatchWithoutRegardToCase)
{
    const Worksheet s = sheet("planning", {{"PLA_DATUM", "pla_tijdstip", "pla_ophstraat", "pla_naam_reiziger", "iets"},
                                           {"date:2024-05-06 00:00", "date:2024-05-06 10:00", "Markt", "Jan", "x"},
                                           {"date:2024-05-07 00:00", "", "Plein 'de Hoek'", "Piet", "y"}});
    ASSERT_EQ(s.rows.size(), 2);
    ImportOptions o;
    o.transportKind = "L";
    const ImportResult r = importWorksheet(db(), constants(), s, o);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.written, 2);
    EXPECT_EQ(r.log.count(), 8);
    EXPECT_EQ(r.log.first(), "Verwerkt: 2024-05-06 00:00:00");
    EXPECT_EQ(r.status, "Importeren afgewerkt");
    EXPECT_EQ(count("select count(*) from planning where pla_soortrit = 'S' and pla_status = 'W'"
                    " and pla_soortvervoer = 'L' and pla_tarief_bedrijf = 7 and pla_reiziger = 99"),
              2);
    const int jan = db().scalar("select pla_id from planning where pla_naam_reiziger = 'Jan'").toInt();
    EXPECT_EQ(column(jan, "pla_tijdstip").toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
    EXPECT_EQ(column(jan, "pla_bdr_id").toInt(), company());
}

TEST_P(ExcelImportTest, NewTravellersGetConsecutiveNumbersAndAHomeAddress)
{
    traveller("Bestaand", {{"rei_kavri", 41}});
    const Worksheet s = sheet("Reizigers$", {{"rei_naam", "adr_straat", "adr_stad"},
                                             {"Eerste", "Kerkstraat", "Kampen"},
                                             {"Tweede", "Molenweg", "Zwolle"}});
    ImportOptions o;
    o.extraLabel = "12345";
    const ImportResult r = importWorksheet(db(), constants(), s, o);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    QSqlQuery q = db().exec("select rei_kavri, rei_filter_extra, adr_straat, adr_land, adr_omschrijving,"
                            " rei_secundair - rei_primair from reizigers inner join adressen on adr_id = rei_primair"
                            " where rei_naam in ('Eerste', 'Tweede') order by rei_kavri");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 42);
    EXPECT_EQ(q.value(1).toString(), "123");
    EXPECT_EQ(q.value(2).toString(), "Kerkstraat");
    EXPECT_EQ(q.value(3).toString(), "NL");
    EXPECT_EQ(q.value(4).toString(), "Huisadres");
    EXPECT_EQ(q.value(5).toInt(), 0);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 43);
}

TEST_P(ExcelImportTest, UpdatesFindRowsByTheirKeyAndABadRowWritesNothing)
{
    const int known = ride(QDateTime(QDate(2024, 5, 6), QTime(9, 0)), {{"pla_extern", 555}});
    const Worksheet s = sheet("planning", {{"pla_extern", "pla_opmerking"}, {"555", "Nieuw"}, {"777", "Niemand"}});
    ImportOptions o;
    o.update = true;
    o.keyColumn = "pla_extern";
    ImportResult r = importWorksheet(db(), constants(), s, o);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.log, (QStringList{"Verwerkt 555", "Verwerkt: 555", "Niet verwerkt 777", "Verwerkt: 777"}));
    EXPECT_EQ(column(known, "pla_opmerking").toString(), "Nieuw");

    // A number column holding text stops the import at that row; the row before it is undone.
    const Worksheet bad = sheet("planning", {{"pla_naam_reiziger", "pla_lopers"}, {"Goed", "2"}, {"Fout", "twee"}});
    r = importWorksheet(db(), constants(), bad, {});
    EXPECT_EQ(r.error.left(8), "Regel 3:");
    EXPECT_EQ(count("select count(*) from planning where pla_naam_reiziger = 'Goed'"), 0);

    // Tables outside the import's own are refused whole.
    const Worksheet users = sheet("portaal", {{"por_naam"}, {"indringer"}});
    r = importWorksheet(db(), constants(), users, {});
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(templateColumns(db(), "portaal").isEmpty());
    EXPECT_EQ(templateColumns(db(), "planning").mid(0, 2), (QStringList{"pla_id", "pla_bdr_id"}));
}

TEST_P(ExcelImportTest, ACompletedRideGetsItsPositionsDistanceAndTimes)
{
    const QStringList columns = {"pla_ophstraat", "pla_ophnummer", "pla_ophpostcode", "pla_ophstad", "pla_besstraat",
                                 "pla_bestnummer", "pla_bestpostcode", "pla_beststad"};
    ImportGeo geo;
    geo.geocode = [](const QString &street, const QString &, const QString &, const QString &) {
        return std::optional<GeoPosition>(street == "A" ? GeoPosition{52.5, 6.1} : GeoPosition{0, 0});
    };
    geo.distance = [](const QVariantMap &) { return std::make_pair(12.5, 25); };
    QVariantMap ride{{"pla_ophstraat", "A"}, {"pla_besstraat", "B"},
                     {"pla_datum", QDateTime(QDate(2024, 5, 6), QTime(0, 0))},
                     {"pla_tijdstip", QDateTime(QDate(1899, 12, 30), QTime(10, 0))}};
    EXPECT_EQ(completeImportedRide(ride, columns, geo, true), "");
    EXPECT_EQ(ride["pla_tijdstip"].toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(9, 35)));
    EXPECT_EQ(ride["pla_aankomst"].toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
    EXPECT_DOUBLE_EQ(ride["pla_oph_latitude"].toDouble(), 52.5);
    EXPECT_FALSE(ride.contains("pla_best_latitude"));
    EXPECT_EQ(ride["pla_beladen_minuten"].toInt(), 25);

    // A failing look-up is told, and the ride keeps what it has.
    geo.distance = [](const QVariantMap &) -> std::pair<double, int> { throw std::runtime_error("Geen verbinding"); };
    QVariantMap other{{"pla_tijdstip", QDateTime(QDate(2024, 5, 6), QTime(10, 0))}};
    EXPECT_EQ(completeImportedRide(other, columns, geo, false), "Geen verbinding");
    EXPECT_EQ(completeImportedRide(other, {"pla_ophstraat"}, geo, false).left(5), "Kolom");
}

// A sheet never moves rows into another company nor links them to another company's
// traveller: company columns are not taken, links to others are refused whole.
TEST_P(ExcelImportTest, RowsStayInTheImportingCompany)
{
    const int otherCompany = program.addCompany("Ander");
    const int own = traveller("Eigen");
    const int foreign = traveller("Vreemd", {{"rei_bdr_id", otherCompany}});
    const int known = ride(QDateTime(QDate(2024, 5, 6), QTime(9, 0)), {{"pla_extern", 555}});
    const int knownTraveller = traveller("Bekend", {{"rei_kavri", 77}});

    ImportOptions update;
    update.update = true;
    update.keyColumn = "pla_extern";
    ImportResult r = importWorksheet(db(), constants(),
                                     sheet("planning", {{"pla_extern", "pla_bdr_id", "pla_opmerking"}, {"555", QString::number(otherCompany), "Gewijzigd"}}),
                                     update);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(column(known, "pla_bdr_id").toInt(), company());
    EXPECT_EQ(column(known, "pla_opmerking").toString(), "Gewijzigd");

    update.keyColumn = "rei_kavri";
    r = importWorksheet(db(), constants(),
                        sheet("reizigers", {{"rei_kavri", "rei_bdr_id", "rei_naam"}, {"77", QString::number(otherCompany), "Bekend2"}}),
                        update);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(db().scalar("select rei_bdr_id from reizigers where rei_id = :id", {{":id", knownTraveller}}).toInt(), company());

    // New rows: a company column in the sheet is ignored.
    r = importWorksheet(db(), constants(),
                        sheet("planning", {{"pla_naam_reiziger", "pla_bdr_id", "pla_reiziger"}, {"Nieuw", QString::number(otherCompany), QString::number(own)}}),
                        {});
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(count(QString("select count(*) from planning where pla_naam_reiziger = 'Nieuw' and pla_bdr_id = %1").arg(company())), 1);

    // A link to another company's traveller refuses the import whole, in every table.
    const QString stranger = QString::number(foreign);
    const struct {
        const char *table;
        QList<QStringList> rows;
        bool update;
    } refused[] = {
        {"planning", {{"pla_naam_reiziger", "pla_reiziger"}, {"Goed", QString::number(own)}, {"Fout", stranger}}, false},
        {"planning", {{"pla_extern", "pla_reiziger"}, {"555", stranger}}, true},
        {"adressen", {{"adr_straat", "adr_rei_id"}, {"Laan", stranger}}, false},
        {"reizigers", {{"rei_naam", "rei_betalende"}, {"Kind", stranger}}, false},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.table);
        ImportOptions o;
        o.update = c.update;
        o.keyColumn = c.update ? "pla_extern" : "";
        const int rides = count("select count(*) from planning"), addresses = count("select count(*) from adressen"),
                  travellers = count("select count(*) from reizigers");
        r = importWorksheet(db(), constants(), sheet(c.table, c.rows), o);
        EXPECT_TRUE(r.error.contains("hoort niet bij dit bedrijf")) << r.error.toStdString();
        EXPECT_EQ(count("select count(*) from planning"), rides);
        EXPECT_EQ(count("select count(*) from adressen"), addresses);
        EXPECT_EQ(count("select count(*) from reizigers"), travellers);
    }
    EXPECT_EQ(column(known, "pla_reiziger").toInt(), 0);
}

// The import window says why it cannot open a workbook, in its own words.
TEST_P(ExcelImportTest, TheWindowRefusesAHostileWorkbookWithItsMessage)
{
    TFImportLuchthavenRitten form(db(), company(), program.user(), program.folder());
    const QString file = makeHostileWorkbook(dir.path(), "longcolumn");
    EXPECT_FALSE(form.openWorkbook(file));
    EXPECT_TRUE(program.prompts.lastText().startsWith("Niet mogelijk Excel te openen, zorg dat " + file + " bestaat!"))
        << program.prompts.lastText().toStdString();
}

// "Genereer import template" of the import window makes a workbook of the chosen table's
// columns, which the import itself then opens.
TEST_P(ExcelImportTest, TheTemplateWindowWritesTheTablesColumnNames)
{
    TFImportLuchthavenRitten form(db(), company(), program.user(), program.folder());
    const QString chosen = dir.filePath("ritten");
    QString caption;
    QTimer::singleShot(0, [&] {
        auto *maker = qobject_cast<TFGenereerTemplate *>(QApplication::activeModalWidget());
        ASSERT_NE(maker, nullptr);
        caption = maker->windowTitle();
        const int planning = maker->Tabellen->findText("planning");
        ASSERT_GE(planning, 0);
        maker->Tabellen->setCurrentIndex(planning);
        program.prompts.fileAnswers = {chosen};
        maker->Aanmaken->click();
    });
    form.BtnHelp->click();
    EXPECT_EQ(caption, "Aanmaken import template");
    EXPECT_EQ(program.prompts.lastText(), "Template opgeslagen als: " + chosen + ".csv");
    QFile written(chosen + ".csv");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readLine().contains("pla_id"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ExcelImportTest, testsupport::engines(), testsupport::engineName);

TEST(Workbooks, TheOlderFormatIsReadAsText)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("ritten.xls");
    QProcess p;
    p.start("/usr/bin/python3",
            {"-c",
             "import xlwt, datetime, sys\nwb = xlwt.Workbook()\nws = wb.add_sheet('planning')\n"
             "for c, v in enumerate(['pla_naam_reiziger', 'pla_lopers', 'pla_datum']): ws.write(0, c, v)\n"
             "ws.write(1, 0, \"D'Hondt\")\nws.write(1, 1, 2)\n"
             "ws.write(1, 2, datetime.datetime(2024, 5, 6, 10, 30), xlwt.easyxf(num_format_str='YYYY-MM-DD HH:MM'))\n"
             "wb.add_sheet('Blad2')\nwb.save(sys.argv[1])\n",
             file});
    p.waitForFinished(30000);
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QString error;
    const auto book = readWorkbook(file, &error);
    ASSERT_TRUE(book) << error.toStdString();
    ASSERT_EQ(book->sheets.size(), 2);
    const Worksheet &s = book->sheets[0];
    EXPECT_EQ(s.name, "planning");
    EXPECT_EQ(s.columns, (QStringList{"pla_naam_reiziger", "pla_lopers", "pla_datum"}));
    ASSERT_EQ(s.rows.size(), 1);
    EXPECT_EQ(s.rows[0][0], "D'Hondt");
    EXPECT_EQ(s.rows[0][1], "2");
    EXPECT_TRUE(s.rows[0][2].startsWith("2024-05-06 10:30")) << s.rows[0][2].toStdString();
}

// The template is one line of the table's column names, separated by ";" and ended by CR LF,
// in the workstations' code page; the office saves it as a workbook named after the table.
TEST(ImportTemplate, IsOneLineOfTheTablesColumnNames)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("planning.csv");
    ASSERT_EQ(writeTemplate(file, {"a", "b", "c"}), "");
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("a;b;c\r\n"));
    written.close();
    EXPECT_FALSE(writeTemplate(dir.filePath("geen/map/x.csv"), {"a"}).isEmpty());
    QString error;
    // A text file is no workbook.
    QFile csv(dir.filePath("planning.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("a;b;c\r\n");
    csv.close();
    EXPECT_FALSE(readWorkbook(csv.fileName(), &error));
}

// A damaged or hostile workbook is refused with a reason; it never writes outside its cells
// nor takes the workstation's memory.
TEST(Workbooks, BeyondExcelsOwnLimitsIsRefused)
{
    QTemporaryDir dir;
    for (const char *mode : {"nocolumn", "longcolumn", "farrow", "manycells", "declared", "bomb", "liar"}) {
        SCOPED_TRACE(mode);
        QString error;
        EXPECT_FALSE(readWorkbook(makeHostileWorkbook(dir.path(), mode), &error));
        EXPECT_FALSE(error.isEmpty());
    }
    QString error;
    const auto fine = readWorkbook(makeHostileWorkbook(dir.path(), "fine"), &error);
    ASSERT_TRUE(fine) << error.toStdString();
    EXPECT_EQ(fine->sheets.value(0).columns, QStringList{"pla_naam_reiziger"});
    EXPECT_FALSE(readXlsxData(QByteArray("PK\x03\x04 niets meer")));
}

} // namespace

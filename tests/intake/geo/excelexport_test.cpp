#include "geofixture.h"

#include <intake/geo/frmSteden.h>
#include <intake/geo/frmStraten.h>

#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Every text of a workbook's shared string table (texts of cells, titles included).
QString workbookTexts(const QString &file)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), file, QStringLiteral("xl/sharedStrings.xml")});
    EXPECT_TRUE(unzip.waitForFinished(30000));
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardError().toStdString();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

} // namespace

class ExcelExportTest : public GeoFixture {};

TEST_P(ExcelExportTest, CitiesGoToTheChosenWorkbookAfterYes)
{
    for (const char *city : {"Utrecht", "Zeist"})
        db.exec(
            "insert into steden (ste_stad, ste_postcode, ste_land, ste_actief) values (:s, '3500', 'NL', 1)",
            {{":s", city}});
    intake::TFSteden form(db);
    form.show();
    ASSERT_EQ(form.rowCount(), 2);
    form.exportFolder = dir.filePath("Export");
    QString answer = dir.filePath("Export/steden");

    boxes.answers = {platform::Button::No};
    form.BtnExportExcel->click();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, "Gegevens exporteren naar Excel?");
    EXPECT_EQ(boxes.messages[0].defaultButton, platform::Button::No);
    EXPECT_TRUE(boxes.files.empty());

    boxes.answers = {platform::Button::Yes};
    boxes.fileAnswers = {answer};
    form.ExportExcel();
    ASSERT_EQ(boxes.files.size(), 1u);
    EXPECT_EQ(boxes.files[0].folder, dir.filePath("Export"));
    const QString file = dir.filePath("Export/steden.xlsx");
    ASSERT_TRUE(QFileInfo::exists(file));
    const QString texts = workbookTexts(file);
    for (const char *text : {"Omschrijving", "Postcode", "Land", "Utrecht", "Zeist", "3500", "NL"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    EXPECT_EQ(form.ProgressBar->value(), form.ProgressBar->minimum() - 1); // reset afterwards
    EXPECT_EQ(boxes.messages.size(), 2u);                                  // no box on success

    answer = dir.filePath("ontbreekt/steden.xlsx");
    boxes.answers = {platform::Button::Yes};
    boxes.fileAnswers = {answer};
    form.ExportExcel();
    ASSERT_EQ(boxes.messages.size(), 4u);
    EXPECT_EQ(boxes.messages[3].kind, platform::MessageKind::Error);
    EXPECT_TRUE(boxes.messages[3].text.startsWith(
        QStringLiteral("Het Excel-bestand \"%1\" kan niet worden opgeslagen").arg(answer)));
    EXPECT_EQ(form.ProgressBar->value(), form.ProgressBar->minimum() - 1);

    boxes.answers = {platform::Button::Yes}; // the dialog cancelled: no file answer
    form.ExportExcel();
    EXPECT_EQ(boxes.messages.size(), 5u);
}

TEST_P(ExcelExportTest, StreetsOfferExcelBesideCsv)
{
    for (const char *street : {"Neude", "Oudegracht"})
        db.exec("insert into straten (str_straatnaam, str_plaatsnaam) values (:s, 'Utrecht')",
                {{":s", street}});
    intake::TFStraten form(db, "Utrecht");
    form.Openen();

    QStringList entries;
    for (const QPushButton *b : form.findChildren<QPushButton *>())
        if (b->text() == "Exporteren")
            for (const QAction *a : b->menu()->actions())
                entries << a->text();
    EXPECT_EQ(entries, (QStringList{"Export naar CSV", "Export Delimited", "Export naar Excel"}));

    boxes.fileAnswers = {dir.filePath("straten")};
    form.ExportExcel();
    const QString texts = workbookTexts(dir.filePath("straten.xlsx"));
    for (const char *text : {"Straat", "Plaats", "Neude", "Oudegracht", "Utrecht"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    EXPECT_TRUE(boxes.messages.empty());

    boxes.fileAnswers = {dir.filePath("ontbreekt/straten.xlsx")};
    form.ExportExcel();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].kind, platform::MessageKind::Error);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("ontbreekt/straten.xlsx")));
}

INSTANTIATE_TEST_SUITE_P(Engines, ExcelExportTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

#include "reporttest.h"

#include <platform/prompts.h>
#include <platform/report/editor.h>
#include <platform/report/frmPreview.h>

#include <fullfilesystem.h>
#include <testsupport.h>

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform::report;

namespace {

bool hasInk(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); y += 3)
        for (int x = 0; x < rgb.width(); x += 3)
            if (qGray(rgb.pixel(x, y)) < 128)
                return true;
    return false;
}

class PreviewTest : public testing::Test {
protected:
    QTemporaryDir dir;
    platform::Db db = platform::openTestDatabase(platform::Engine::SQLite, dir.path());
};

} // namespace

TEST_F(PreviewTest, ShowsTheFirstPageWithoutLayingOutTheRest)
{
    reporttest::makeList(db, 1000, 100);
    ReportRun run(parseLayout(reporttest::listLayout()), db);
    ReportPreview preview(run);
    EXPECT_EQ(preview.currentPage(), 0);
    EXPECT_EQ(run.pagesReady(), 1);
    EXPECT_TRUE(hasInk(preview.pageImage()));
    const QSize actual = preview.pageImage().size();
    EXPECT_NEAR(actual.width(), 210 / 25.4 * 96, 2);

    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 1);
    preview.previousPage();
    preview.previousPage();
    EXPECT_EQ(preview.currentPage(), 0);
    preview.setZoom(2.0);
    EXPECT_NEAR(preview.pageImage().width(), actual.width() * 2, 2);

    preview.lastPage();
    EXPECT_TRUE(run.finished());
    EXPECT_EQ(preview.currentPage(), run.pageCount() - 1);
    preview.showPage(run.pageCount() + 5);   // past the end stays on the last page
    EXPECT_EQ(preview.currentPage(), run.pageCount() - 1);

    const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
    ASSERT_TRUE(preview.saveAsPdf(pdf));
    EXPECT_EQ(reporttest::pdfPages(pdf).size(), run.pageCount());
}

TEST_F(PreviewTest, AReportThatAsksForTheWholePageOpensAndStaysFittedToTheWindow)
{
    reporttest::makeList(db, 10, 100);
    QString text = reporttest::listLayout();
    text.replace(QStringLiteral("<report "), QStringLiteral("<report preview=\"fitpage\" "));
    ReportRun run(parseLayout(text), db);
    ASSERT_TRUE(run.layout().previewFitsPage);
    ReportPreview preview(run);
    preview.resize(700, 500);
    preview.show();
    const double page = 297 / 25.4 * 96;
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.pageImage().height() < page * 0.6; }));
    EXPECT_TRUE(preview.findChild<QComboBox *>()->currentText() == QStringLiteral("Hele pagina"));
    const int small = preview.pageImage().height();
    preview.resize(700, 900);
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview.pageImage().height() > small + 200; }));

    preview.setZoom(1.0);   // a chosen zoom stays when the window changes
    preview.resize(700, 500);
    QCoreApplication::processEvents();
    EXPECT_NEAR(preview.pageImage().height(), page, 2);

    EXPECT_THROW(parseLayout(QStringLiteral("<report preview=\"groot\"/>")), ReportError);
}

TEST_F(PreviewTest, SavingALayoutChecksThatItParsesAndKeepsTheOldFileOtherwise)
{
    const QString path = reporttest::writeFile(dir.path(), QStringLiteral("lijst.qr3"), reporttest::listLayout());
    QString error;
    EXPECT_FALSE(saveLayoutText(path, QStringLiteral("<report>\n  <band kind=\"title\">\n</report>"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("regel 2"))) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), reporttest::listLayout());
    f.close();

    EXPECT_TRUE(saveLayoutText(path, newLayoutText(QStringLiteral("Nieuw & anders")), &error));
    EXPECT_EQ(loadLayout(path).title, QStringLiteral("Nieuw & anders"));
}

TEST_F(PreviewTest, SavingALayoutOntoAFullDiskSaysSoAndKeepsTheEarlierFile)
{
    testsupport::FullFileSystem disk;
    SKIP_WITHOUT_SMALL_FILE_SYSTEM(disk);
    const QString path = disk.path(QStringLiteral("lijst.qr3"));
    disk.put(QStringLiteral("lijst.qr3"), reporttest::listLayout().toUtf8());
    disk.fill();
    QString error;
    EXPECT_FALSE(saveLayoutText(path, newLayoutText(QStringLiteral("Nieuw")), &error));
    EXPECT_EQ(error, QStringLiteral("Het bestand %1 kon niet worden geschreven: er is geen ruimte meer op de schijf.").arg(path));
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(earlier.readAll()), reporttest::listLayout());
    EXPECT_EQ(disk.names(), QStringList{QStringLiteral("lijst.qr3")});
}

TEST_F(PreviewTest, EditorRefreshesItsPreviewFromTheText)
{
    reporttest::makeList(db, 30, 10);
    const QString path = reporttest::writeFile(dir.path(), QStringLiteral("lijst.qr3"), reporttest::listLayout());
    LayoutEditor editor(db, path, dir.path());
    EXPECT_EQ(editor.text(), reporttest::listLayout());
    ASSERT_TRUE(editor.refreshPreview());
    ASSERT_NE(editor.preview(), nullptr);
    EXPECT_TRUE(hasInk(editor.preview()->pageImage()));

    editor.setText(QString(reporttest::listLayout()).replace(QStringLiteral("fixture_lijst"), QStringLiteral("geen_tabel")));
    EXPECT_FALSE(editor.refreshPreview());
    EXPECT_EQ(editor.preview(), nullptr);
    EXPECT_TRUE(editor.status().startsWith(QStringLiteral("Fout in dataset \"Lijst\""))) << editor.status().toStdString();

    platform::PromptRecorder boxes;
    editor.setText(QStringLiteral("<report>\n<band/>\n</report>"));
    EXPECT_FALSE(editor.save());
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("regel 2")));
    EXPECT_EQ(loadLayout(path).title, QStringLiteral("Lijst"));

    editor.setText(newLayoutText(QStringLiteral("Leeg")));
    EXPECT_TRUE(editor.save());
    EXPECT_EQ(loadLayout(path).title, QStringLiteral("Leeg"));
}

TEST_F(PreviewTest, ANewLayoutStartsFromAnEmptyTemplate)
{
    LayoutEditor editor(db, dir.filePath(QStringLiteral("Naamloos.qr3")), dir.path());
    EXPECT_EQ(parseLayout(editor.text()).title, QStringLiteral("Naamloos"));
    EXPECT_TRUE(editor.refreshPreview());
}

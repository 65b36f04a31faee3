// The label printers (printed to a PDF file instead of a CUPS queue), the scanner (SANE's test
// device) and the document viewer.
#include "fleet_support.h"

#include <fleet/devices/frmDymoMain.h>
#include <fleet/devices/frmZorvanScanner.h>
#include <fleet/devices/labels.h>
#include <fleet/devices/scanner.h>

#include <shell/services.h>

#include <platform/documentstore.h>

#include <fullfilesystem.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace fleettest;
using namespace fleet;

namespace {

// The text of a PDF file, as poppler reads it.
QString pdfText(const QString &file)
{
    QProcess p;
    p.start("pdftotext", {"-layout", file, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString &file)
{
    QProcess p;
    p.start("pdfinfo", {file});
    p.waitForFinished(30000);
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// Label printers that print into PDF files of a folder, one file per printer.
class FilePrinters {
public:
    explicit FilePrinters(QStringList names)
    {
        m_previous = setLabelPrinting({[names] { return names; },
                                       [this](QPrinter &printer, const QString &name) {
                                           printer.setOutputFormat(QPrinter::PdfFormat);
                                           printer.setOutputFileName(file(name));
                                       }});
    }
    ~FilePrinters() { setLabelPrinting(m_previous); }
    QString file(const QString &name) const { return m_dir.filePath(name + ".pdf"); }

private:
    QTemporaryDir m_dir;
    LabelPrinting m_previous;
};

} // namespace

struct SplitCase {
    const char *name, *names;
    QStringList expected;
};
const SplitCase kSplits[] = {
    {"one", "Adres", {"Adres"}},
    {"three", "Naam|Adres|Tekst", {"Naam", "Adres", "Tekst"}},
    {"rest_starting_with_a_bar_is_one_name", "Naam||Code", {"Naam", "|Code"}},
    {"empty", "", {}},
};
class LabelNames : public testing::TestWithParam<SplitCase> {};
TEST_P(LabelNames, SplitAtTheBars) { EXPECT_EQ(splitObjectNames(QString::fromLatin1(GetParam().names)), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Labels, LabelNames, testing::ValuesIn(kSplits), [](const auto &info) { return std::string(info.param.name); });

TEST(Labels, TheVariableObjectsAndTheAddressesOfALabelFile)
{
    QTemporaryDir dir;
    LabelDocument label;
    label.size = QSizeF(54, 25);
    label.objects = {{"Logo", LabelObject::Text, false, "Kavri", QRectF(0, 0, 54, 5)},
                     {"Naam", LabelObject::Text, true, "", QRectF(0, 5, 54, 5)},
                     {"Adres1", LabelObject::Address, true, "", QRectF(0, 10, 54, 7)},
                     {"Adres2", LabelObject::Address, true, "", QRectF(0, 17, 54, 7)}};
    ASSERT_EQ(writeLabelFile(label, dir.filePath("adres.lwl")), "");
    const std::optional<LabelDocument> read = readLabelFile(dir.filePath("adres.lwl"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetObjectNames(true), "Naam|Adres1|Adres2");
    EXPECT_EQ(read->GetObjectNames(false), "Logo|Naam|Adres1|Adres2");
    EXPECT_EQ(read->AddressFieldCount(), 2);
    EXPECT_EQ(read->GetText("Logo"), "Kavri");
    EXPECT_EQ(read->size, QSizeF(54, 25));
    EXPECT_FALSE(readLabelFile(dir.filePath("geen.lwl")));
    EXPECT_EQ(brotherPrintOption(3), "KavriZorvanBrother, 3");
}

class DevicesTest : public FleetTest {};

TEST_P(DevicesTest, AnAddressLabelIsPrintedOnTheFirstPrinterAtTheLabelsSize)
{
    FilePrinters printers({"DYMO LabelWriter 450", "Kantoor"});
    openLabel() = defaultAddressLabel();
    whenModal([](QWidget *dialog) {
        auto *dymo = static_cast<TFDymoMain *>(dialog);
        EXPECT_EQ(dymo->meFieldText->toPlainText(), "Jansen BV\nFactuurweg 12\n8011 AB Zwolle");
        EXPECT_FALSE(dymo->sdNAddress->isEnabled());   // one address object
        dymo->AantalLabels->setValue(2);
        EXPECT_TRUE(dymo->AfdrukkenClick());
        dymo->accept();
    });
    EXPECT_TRUE(shell::openWindow(shell::WindowIds::DymoEtiket, "Etiketten", nullptr,
                                  QStringList{"Jansen BV", "Factuurweg 12", "8011 AB Zwolle"}).toBool());
    const QString pdf = printers.file("DYMO LabelWriter 450");
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(pdfPages(pdf), 2);
    EXPECT_TRUE(pdfText(pdf).contains("Factuurweg 12"));
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished(30000);
    const QString sizes = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(sizes.contains("252 x 102 pts")) << "89 x 36 mm: " << sizes.section("Page size", 1).left(40).toStdString();
}

TEST_P(DevicesTest, WithoutLabelPrinterTheDialogSaysSoAndTheCallerStops)
{
    FilePrinters printers({});
    EXPECT_FALSE(shell::openWindow(shell::WindowIds::DymoEtiket, "Etiketten", nullptr, QStringList{"x"}).toBool());
    EXPECT_EQ(program.prompts.lastText(), kNoLabelPrinter);
}

TEST_P(DevicesTest, AddressNumbersOutsideTheLabelAreRefused)
{
    FilePrinters printers({"DYMO"});
    openLabel().objects = {{"A1", LabelObject::Address}, {"A2", LabelObject::Address}, {"A3", LabelObject::Address}};
    TFDymoMain dymo(program.folder());
    dymo.buFieldsListClick();
    EXPECT_TRUE(dymo.sdNAddress->isEnabled());
    EXPECT_EQ(dymo.sdNAddress->maximum(), 3);
    dymo.sdNAddress->setRange(0, 10);
    dymo.sdNAddress->setValue(4);
    dymo.buUpdateAddressClick();
    EXPECT_EQ(program.prompts.lastText(), "Maximum aantal adressen is 3.");
    dymo.sdNAddress->setValue(2);
    dymo.meAddressText->setPlainText("Straat 1\n1234 AB Stad");
    dymo.rbOnder->setChecked(true);
    dymo.buUpdateAddressClick();
    EXPECT_EQ(openLabel().objects[1].text, "Straat 1\n1234 AB Stad");
    EXPECT_EQ(openLabel().objects[1].barcode, "Bottom");
    openLabel() = LabelDocument{};
    dymo.buUpdateAddressClick();
    EXPECT_EQ(program.prompts.lastText(), kNoAddressField);
    openLabel() = defaultAddressLabel();
}

// Saving a label onto a full disk says so and keeps the label saved there before; a pipe is
// refused before anything is written.
TEST_P(DevicesTest, ALabelIsSavedWholeOrTheDialogSaysWhyNot)
{
    testsupport::FullFileSystem disk;
    SKIP_WITHOUT_SMALL_FILE_SYSTEM(disk);
    FilePrinters printers({"DYMO"});
    openLabel() = defaultAddressLabel();
    TFDymoMain dymo(program.folder());
    program.prompts.fileAnswers = {disk.path("adres")};
    dymo.buSaveFileClick();
    EXPECT_TRUE(program.prompts.messages.empty()) << program.prompts.lastText().toStdString();
    QFile saved(disk.path("adres.lwl"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();

    disk.fill();
    openLabel().objects.append({"Extra", LabelObject::Text, true, QString(2000, 'x'), QRectF(0, 0, 10, 5)});
    program.prompts.fileAnswers = {disk.path("adres.lwl")};
    dymo.buSaveFileClick();
    EXPECT_EQ(program.prompts.lastText(),
              "Het bestand " + disk.path("adres.lwl") + " kon niet worden geschreven: er is geen ruimte meer op de schijf.");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), before);
    EXPECT_EQ(disk.names(), QStringList{"adres.lwl"});

    const QString pipe = testsupport::makePipe(program.folder(), "etiket.lwl");
    ASSERT_FALSE(pipe.isEmpty());
    program.prompts.fileAnswers = {pipe};
    dymo.buSaveFileClick();
    EXPECT_EQ(program.prompts.lastText(),
              "Het bestand " + pipe + " kon niet worden geschreven: het is een pijp (FIFO), geen gewoon bestand.");
    openLabel() = defaultAddressLabel();
}

namespace {

// Page size of the first page of a PDF file, as pdfinfo tells it ("283 x 68 pts").
QString pdfPageSize(const QString &file)
{
    QProcess info;
    info.start("pdfinfo", {file});
    info.waitForFinished(30000);
    for (const QString &line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Page size:"))
            return line.mid(10).trimmed();
    return {};
}

} // namespace

TEST_P(DevicesTest, TheTapeLabelPrintsAsDeliveredOrFromTheProgramFoldersOwnTemplate)
{
    FilePrinters none({"Kantoor"});
    whenModal([](QWidget *dialog) { static_cast<TFBrotherSelector *>(dialog)->Snel[0]->click(); });
    EXPECT_EQ(shell::openWindow(shell::WindowIds::BrotherEtiket, "Etiketten", nullptr, QString("x")).toInt(), 0);
    EXPECT_EQ(program.prompts.lastText(), kNoBrotherPrinter);

    FilePrinters printers({"Brother PT-P700"});
    const QString pdf = printers.file("Brother PT-P700");
    // Delivered with the program: a strip of 24 mm tape, 100 mm long, with the text on it.
    const QString own = QDir(program.folder()).filePath("KavriZorvanBrother.lbx");
    ASSERT_FALSE(QFile::exists(own));
    const std::optional<LabelDocument> delivered = readLabelFile(brotherLabelFile(program.folder()));
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->size, QSizeF(100, 24));
    whenModal([](QWidget *dialog) { static_cast<TFBrotherSelector *>(dialog)->Snel[2]->click(); });
    EXPECT_EQ(shell::openWindow(shell::WindowIds::BrotherEtiket, "Etiketten", nullptr,
                                QString("Mevr. van Jansen - de Vries 04031950")).toInt(), 3)
        << program.prompts.lastText().toStdString();
    EXPECT_EQ(pdfPages(pdf), 3);
    EXPECT_TRUE(pdfText(pdf).simplified().contains("Mevr. van Jansen - de Vries")) << pdfText(pdf).toStdString();
    EXPECT_EQ(pdfPageSize(pdf), "283 x 68 pts");   // 100 x 24 mm
    QFile::remove(pdf);

    // The program folder's own template wins.
    LabelDocument tape;
    tape.size = QSizeF(62, 29);
    tape.objects = {{"Tekst", LabelObject::Text, true, "", QRectF(2, 2, 58, 25)}};
    ASSERT_EQ(writeLabelFile(tape, own), "");
    whenModal([](QWidget *dialog) { static_cast<TFBrotherSelector *>(dialog)->Snel[1]->click(); });
    EXPECT_EQ(shell::openWindow(shell::WindowIds::BrotherEtiket, "Etiketten", nullptr, QString("Fam. Jansen")).toInt(), 2);
    EXPECT_EQ(pdfPages(pdf), 2);
    EXPECT_TRUE(pdfText(pdf).contains("Fam. Jansen"));
    EXPECT_EQ(pdfPageSize(pdf), "176 x 82 pts");   // 62 x 29 mm
    QFile::remove(pdf);

    // An own template that is no label is refused; nothing is printed.
    QFile broken(own);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("geen label");
    broken.close();
    whenModal([](QWidget *dialog) { static_cast<TFBrotherSelector *>(dialog)->Snel[0]->click(); });
    EXPECT_EQ(shell::openWindow(shell::WindowIds::BrotherEtiket, "Etiketten", nullptr, QString("x")).toInt(), 0);
    EXPECT_EQ(program.prompts.lastText(), kNoBrotherLabel);
    EXPECT_FALSE(QFile::exists(pdf));
    QFile::remove(own);

    whenModal([](QWidget *dialog) { dialog->close(); });   // closed by its window button: nothing printed
    EXPECT_EQ(shell::openWindow(shell::WindowIds::BrotherEtiket, "Etiketten", nullptr, QString("x")).toInt(), 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

// SANE's test device. The library reads its configuration folder once per process, so the
// folder that offers only the test device lives as long as the tests. The library unloads the
// device's backend at every end of use; held loaded here, what the backend keeps for the
// process stays reachable, and what it loses is named in the leak report (lsan.supp) instead
// of coming from a library that is no longer there.
class ScannerTest : public FleetTest {
protected:
    void SetUp() override
    {
        static QTemporaryDir config;
        static const bool written = [] {
            if (!dlopen(SANE_TEST_BACKEND, RTLD_NOW))
                return false;
            QFile dll(config.filePath("dll.conf"));
            if (!dll.open(QIODevice::WriteOnly))
                return false;
            dll.write("test\n");
            dll.close();
            QFile::copy("/etc/sane.d/test.conf", config.filePath("test.conf"));
            qputenv("SANE_CONFIG_DIR", config.path().toLocal8Bit());
            return true;
        }();
        ASSERT_TRUE(written);
    }
    QString target() const { return QDir(program.folder()).filePath("wag_7_scan_3"); }
    // The source of SANE's first test device with this paper source.
    QString source(const QString &paper)
    {
        std::unique_ptr<ScanDevice> device = openScanner();
        for (const QString &s : device ? device->sources() : QStringList())
            if (s.contains("test:0") && s.endsWith(paper))
                return s;
        return {};
    }
};

TEST_P(ScannerTest, AFlatbedPageIsSavedAsJpegUnderTheCallersName)
{
    const QString flatbed = source("Flatbed");
    ASSERT_FALSE(flatbed.isEmpty()) << "SANE's test device is not there";
    program.prompts.itemAnswers = {flatbed};
    whenModal([](QWidget *dialog) {
        auto *scanner = static_cast<TFZorvanScanner *>(dialog);
        EXPECT_FALSE(scanner->BtnBewaarJPG->isEnabled());
        scanner->Scannen();
        EXPECT_EQ(scanner->myIndex, 1);
        EXPECT_TRUE(QFile::exists(QDir(scanner->workFolder()).filePath("img0.bmp")));
        EXPECT_TRUE(scanner->BewaarJPG());
    });
    const QVariantMap answer =
        shell::openWindow(shell::WindowIds::ZorvanScanner, "Scanner", nullptr, QVariantMap{{"bestandsnaam", target()}, {"extension", ".jpg"}}).toMap();
    EXPECT_TRUE(answer.value("isbewaard").toBool());
    EXPECT_EQ(answer.value("bestandsnaam").toString(), target() + ".jpg");
    EXPECT_EQ(QImageReader(target() + ".jpg").format(), "jpeg");
    // The pages of the scan are gone once the scanner closed.
    EXPECT_FALSE(QFile::exists(QDir(program.folder()).filePath(QString("Temp/%1/img0.bmp").arg(program.user()))));
}

TEST_P(ScannerTest, AFeederScanGoesIntoOnePdfAndNeverIntoOneJpeg)
{
    const QString feeder = source("Automatic Document Feeder");
    ASSERT_FALSE(feeder.isEmpty());
    program.prompts.itemAnswers = {feeder};
    whenModal([this](QWidget *dialog) {
        auto *scanner = static_cast<TFZorvanScanner *>(dialog);
        scanner->Scannen();
        EXPECT_EQ(scanner->myIndex, 10);   // the test device's feeder holds ten sheets
        EXPECT_FALSE(scanner->BewaarJPG());
        EXPECT_EQ(program.prompts.lastText(), "Bewaren mislukt, gebruik PDF formaat indien multiscan document");
        EXPECT_TRUE(scanner->BewaarPDF());
    });
    const QVariantMap answer =
        shell::openWindow(shell::WindowIds::ZorvanScanner, "Scanner", nullptr, QVariantMap{{"bestandsnaam", target()}, {"extension", ".jpg"}}).toMap();
    EXPECT_TRUE(answer.value("isbewaard").toBool());
    EXPECT_EQ(answer.value("bestandsnaam").toString(), target() + ".pdf");
    EXPECT_EQ(pdfPages(target() + ".pdf"), 10);
}

// A scan saved onto a pipe, as JPEG or PDF: a Dutch error and nothing saved, so the caller
// stores no document.
TEST_P(ScannerTest, AScanSavedOntoAPipeIsRefusedInDutch)
{
    const QString flatbed = source("Flatbed");
    ASSERT_FALSE(flatbed.isEmpty()) << "SANE's test device is not there";
    const QString jpeg = testsupport::makePipe(program.folder(), "wag_7_scan_3.jpg");
    const QString pdf = testsupport::makePipe(program.folder(), "wag_7_scan_3.pdf");
    ASSERT_FALSE(jpeg.isEmpty() || pdf.isEmpty());
    program.prompts.itemAnswers = {flatbed};
    whenModal([&](QWidget *dialog) {
        auto *scanner = static_cast<TFZorvanScanner *>(dialog);
        scanner->Scannen();
        ASSERT_EQ(scanner->myIndex, 1);
        for (const auto &[save, pipe] : {std::pair{&TFZorvanScanner::BewaarJPG, jpeg}, std::pair{&TFZorvanScanner::BewaarPDF, pdf}}) {
            EXPECT_FALSE((scanner->*save)());
            EXPECT_EQ(program.prompts.messages.back().kind, platform::MessageKind::Error);
            EXPECT_EQ(program.prompts.lastText(),
                      "Het bestand " + pipe + " kon niet worden geschreven: het is een pijp (FIFO), geen gewoon bestand.");
        }
        scanner->Sluiten();
    });
    const QVariantMap answer =
        shell::openWindow(shell::WindowIds::ZorvanScanner, "Scanner", nullptr, QVariantMap{{"bestandsnaam", target()}, {"extension", ".jpg"}}).toMap();
    EXPECT_FALSE(answer.value("isbewaard").toBool());
    EXPECT_EQ(answer.value("bestandsnaam").toString(), target());
    EXPECT_EQ(QDir(program.folder()).entryList({"*wag_7_scan_3*"}, QDir::Files | QDir::Hidden | QDir::System),
              QStringList({"wag_7_scan_3.jpg", "wag_7_scan_3.pdf"}));
}

TEST_P(ScannerTest, CancellingTheSourceOrClosingSavesNothing)
{
    whenModal([](QWidget *dialog) {
        auto *scanner = static_cast<TFZorvanScanner *>(dialog);
        scanner->Scannen();   // the source selection is cancelled
        EXPECT_EQ(scanner->myIndex, 0);
        EXPECT_TRUE(scanner->BtnBewaarJPG->isEnabled());
        EXPECT_TRUE(scanner->BtnBewaarPDF->isEnabled());
        scanner->Sluiten();
    });
    const QVariantMap answer =
        shell::openWindow(shell::WindowIds::ZorvanScanner, "Scanner", nullptr, QVariantMap{{"bestandsnaam", target()}, {"extension", ".jpg"}}).toMap();
    EXPECT_FALSE(answer.value("isbewaard").toBool());
    EXPECT_FALSE(QFile::exists(target() + ".jpg"));
}

namespace {

// A scanner of the test's own behind the scanner interface: its sources, and a scan that gives
// its pages and then fails or not.
class FakeScanner final : public ScanDevice {
public:
    FakeScanner(QStringList sources, int pages, bool fails) : m_sources(std::move(sources)), m_pages(pages), m_fails(fails) {}
    QStringList sources() override { return m_sources; }
    bool acquire(int, const std::function<void(const QImage &)> &page, const std::atomic<bool> &) override
    {
        for (int i = 0; i < m_pages; ++i) {
            QImage picture(40, 60, QImage::Format_Grayscale8);
            picture.fill(i * 40);
            page(picture);
        }
        return !m_fails;
    }

private:
    QStringList m_sources;
    int m_pages;
    bool m_fails;
};

} // namespace

TEST_P(ScannerTest, NoScannerOrAFailingScanIsToldAndKeepsWhatCame)
{
    struct Case {
        const char *name;
        ScanDeviceFactory factory;
        QString told;
        int pages;
    };
    const QList<Case> cases{
        {"no_scanner_layer", [] { return std::unique_ptr<ScanDevice>(); }, kNoScanner, 0},
        {"no_device_on_the_layer", [] { return std::make_unique<FakeScanner>(QStringList{}, 0, false); }, kNoScanner, 0},
        {"device_fails_after_a_page", [] { return std::make_unique<FakeScanner>(QStringList{"Kantoor - Flatbed"}, 1, true); },
         kScanFailed, 1},
        {"device_fails_at_once", [] { return std::make_unique<FakeScanner>(QStringList{"Kantoor - Flatbed"}, 0, true); },
         kScanFailed, 0},
        {"device_scans", [] { return std::make_unique<FakeScanner>(QStringList{"Kantoor - Flatbed"}, 2, false); }, QString(), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ScanDeviceFactory previous = setScanDeviceFactory(c.factory);
        program.prompts.messages.clear();
        program.prompts.itemAnswers = {"Kantoor - Flatbed"};
        TFZorvanScanner scanner(QDir(program.folder()).filePath("Temp/scan"), "tester");
        scanner.Scannen();
        setScanDeviceFactory(previous);
        EXPECT_EQ(scanner.myIndex, c.pages);
        EXPECT_EQ(scanner.thumbnailCount(), c.pages);
        EXPECT_TRUE(scanner.BtnBewaarJPG->isEnabled());
        EXPECT_TRUE(scanner.BtnBewaarPDF->isEnabled());
        if (c.told.isEmpty()) {
            EXPECT_TRUE(program.prompts.messages.empty()) << program.prompts.lastText().toStdString();
        } else {
            ASSERT_FALSE(program.prompts.messages.empty());
            EXPECT_EQ(program.prompts.lastText(), c.told);
        }
        scanner.Sluiten();
    }
}

// The window "ToonAdobe" that the invoice screen and the funeral lines open hands a document to
// the desktop, and a program named like one it refuses.
TEST_P(DevicesTest, TheDocumentWindowHandsOnlyADocumentToTheDesktop)
{
    QStringList handed;
    const platform::DocumentOpener previous = platform::setDocumentOpener([&handed](const QString &path) {
        handed << path;
        return 0;
    });
    const QString pdf = QDir(program.folder()).filePath("factuur.pdf");
    const QString script = QDir(program.folder()).filePath("factuur.pdf.sh");
    for (const auto &[path, content] : {std::pair{pdf, QByteArray("%PDF-1.4\n")}, std::pair{script, QByteArray("#!/bin/sh\n")}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    EXPECT_TRUE(shell::openWindow(shell::WindowIds::ToonAdobe, "Documenten bekijken", nullptr, pdf).toBool());
    EXPECT_FALSE(shell::openWindow(shell::WindowIds::ToonAdobe, "Documenten bekijken", nullptr, script).toBool());
    platform::setDocumentOpener(previous);
    EXPECT_EQ(handed, QStringList{pdf});
}

TEST(Scanner, FramesBecomePicturesWhateverTheirDepth)
{
    const QImage grey = scannedPicture(QByteArray("\x00\x80\xff\x10", 4), false, 8, 2, 2, -1);
    ASSERT_EQ(grey.size(), QSize(2, 2));
    EXPECT_EQ(qGray(grey.pixel(1, 0)), 0x80);
    const QImage lineArt = scannedPicture(QByteArray("\x80", 1), false, 1, 2, 1, 1);
    EXPECT_EQ(qGray(lineArt.pixel(0, 0)), 0);
    EXPECT_EQ(qGray(lineArt.pixel(1, 0)), 255);
    const QImage colour = scannedPicture(QByteArray("\x00\xff\x00\x10\x20\x30", 6), true, 8, 2, 6, 1);
    EXPECT_EQ(colour.pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_TRUE(scannedPicture(QByteArray(), false, 8, 2, 2, 1).isNull());
}

TEST(Documents, ProgramsAndScriptsAreNeverOpened)
{
    QTemporaryDir dir;
    QFile script(dir.filePath("factuur.pdf.sh"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho hallo\n");
    script.close();
    EXPECT_FALSE(platform::isOpenableDocument(script.fileName()));
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    EXPECT_FALSE(platform::isOpenableDocument(script.fileName()));
    QFile text(dir.filePath("brief.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Geachte heer,\n");
    text.close();
    EXPECT_TRUE(platform::isOpenableDocument(text.fileName()));
    EXPECT_FALSE(platform::isOpenableDocument(dir.filePath("weg.pdf")));
}

// Whoever opens a document (the documents panel, a stored invoice, an export, a report), a link
// named like a document opens only when it leads to a file of that kind, and the desktop gets
// the file that was judged.
TEST(Documents, ALinkIsJudgedByTheFileItLeadsTo)
{
    QTemporaryDir dir;
    const auto write = [&dir](const char *name, const QByteArray &content) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    };
    const QString secret = write("wachtwoorden", "root:x:0:0\n");
    const QString key = write("id_rsa", "-----BEGIN OPENSSH PRIVATE KEY-----\n");
    const QString invoice = write("factuur.pdf", "%PDF-1.4\n");
    ASSERT_TRUE(QFile::link(secret, dir.filePath("contract.pdf")));
    ASSERT_TRUE(QFile::link(key, dir.filePath("scan.PDF")));
    ASSERT_TRUE(QFile::link(dir.filePath("contract.pdf"), dir.filePath("via.pdf")));
    ASSERT_TRUE(QFile::link(invoice, dir.filePath("kopie.pdf")));
    ASSERT_TRUE(QFile::link(dir.filePath("weg"), dir.filePath("los.pdf")));

    QStringList handed;
    const platform::DocumentOpener previous = platform::setDocumentOpener([&handed](const QString &path) {
        handed << path;
        return 0;
    });
    for (const char *name : {"contract.pdf", "scan.PDF", "via.pdf"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(platform::isOpenableDocument(dir.filePath(QString::fromLatin1(name))));
        EXPECT_EQ(platform::openDocument(dir.filePath(QString::fromLatin1(name))), 31);
    }
    EXPECT_EQ(platform::openDocument(dir.filePath("los.pdf")), 2);
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_EQ(platform::openDocument(dir.filePath("kopie.pdf")), 0);
    EXPECT_EQ(platform::openDocument(invoice), 0);
    EXPECT_EQ(handed, (QStringList{QFileInfo(invoice).canonicalFilePath(), QFileInfo(invoice).canonicalFilePath()}));
    platform::setDocumentOpener(previous);
}

INSTANTIATE_TEST_SUITE_P(Engines, DevicesTest, testsupport::engines(), testsupport::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, ScannerTest, testsupport::engines(), testsupport::engineName);

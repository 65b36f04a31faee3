#include "frmZorvanScanner.h"

#include "scanner.h"

#include <shell/services.h>

#include <platform/documentstore.h>
#include <platform/exceptions.h>
#include <platform/outside.h>
#include <platform/prompts.h>

#include <QBuffer>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMutex>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

QPointer<fleet::TFZorvanScanner> FZorvanScanner;
QPointer<fleet::TFToonAdobe> FToonAdobe;

namespace fleet {

namespace {
QString pageFile(int index) { return QStringLiteral("img%1.bmp").arg(index); }
} // namespace

void Deletefiles(const QString &folder, const QString &mask)
{
    QDir dir(folder);
    for (const QString &name : dir.entryList({mask}, QDir::Files))
        dir.remove(name);
}

TFZorvanScanner::TFZorvanScanner(const QString &workFolder, const QString &userName, QWidget *parent)
    : QDialog(parent), m_folder(workFolder), m_user(userName)
{
    setObjectName(QStringLiteral("FZorvanScanner"));
    setWindowTitle(QStringLiteral("Kavri Zorvan scanner"));
    QDir().mkpath(m_folder);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Kavri Zorvan scanner optie voor TWAIN ondersteunde apparaten"), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold"));
    layout->addWidget(title);
    auto *main = new QHBoxLayout;
    ImageHolder = new QLabel(this);
    ImageHolder->setObjectName(QStringLiteral("ImageHolder"));
    ImageHolder->setMinimumSize(400, 500);
    ImageHolder->setAlignment(Qt::AlignCenter);
    main->addWidget(ImageHolder, 1);
    Thumbnails = new QListWidget(this);
    Thumbnails->setViewMode(QListView::IconMode);
    Thumbnails->setIconSize(QSize(96, 128));
    Thumbnails->setMaximumWidth(140);
    connect(Thumbnails, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        showPicture(QImage(QDir(m_folder).filePath(item->text())));
    });
    main->addWidget(Thumbnails);
    layout->addLayout(main, 1);
    Voortgang = new QProgressBar(this);
    layout->addWidget(Voortgang);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    BtnScannen = button(QStringLiteral("Scannen"), QString(), [this] { Scannen(); });
    BtnLaden = button(QStringLiteral("Afbeelding laden"), QString(), [this] { AfbeeldingLaden(); });
    BtnBewaarJPG = button(QStringLiteral("Bewaar JPG"), QStringLiteral("Bewaren van de scan"), [this] { BewaarJPG(); });
    BtnBewaarPDF = button(QStringLiteral("Bewaar PDF"), QString(), [this] { BewaarPDF(); });
    buttons->addStretch();
    BtnSluiten = button(QStringLiteral("Sluiten"), QString(), [this] { Sluiten(); });
    BtnBewaarJPG->setEnabled(false);
    BtnBewaarPDF->setEnabled(false);
    layout->addLayout(buttons);
    refreshThumbnails();
}

int TFZorvanScanner::thumbnailCount() const { return Thumbnails->count(); }

void TFZorvanScanner::showPicture(const QImage &picture)
{
    m_shown = picture;
    if (picture.isNull())
        ImageHolder->clear();
    else
        ImageHolder->setPixmap(QPixmap::fromImage(picture.scaled(ImageHolder->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TFZorvanScanner::refreshThumbnails()
{
    Thumbnails->clear();
    for (int i = 0; i < myIndex; ++i) {
        const QString file = QDir(m_folder).filePath(pageFile(i));
        if (!QFileInfo::exists(file))
            continue;
        auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(QImage(file).scaled(96, 128, Qt::KeepAspectRatio))), pageFile(i));
        Thumbnails->addItem(item);
    }
}

void TFZorvanScanner::Scannen()
{
    myIndex = 0;
    Thumbnails->clear();
    // The save buttons follow a scan whatever came of it, as the user may load a picture instead.
    const auto enableSaving = qScopeGuard([this] {
        BtnBewaarJPG->setEnabled(true);
        BtnBewaarPDF->setEnabled(true);
    });
    std::unique_ptr<ScanDevice> device = openScanner();
    platform::ItemRequest request;
    request.caption = QStringLiteral("Selecteer bron");
    request.prompt = QStringLiteral("Bronnen");
    if (device)
        request.items = device->sources();
    // No scanner layer, or a layer that finds no scanner: the user is told, not left waiting.
    if (request.items.isEmpty())
        return platform::information(this, kNoScanner, QString());
    const std::optional<QString> chosen = platform::askItem(this, request);
    if (!chosen)
        return;
    const int source = int(request.items.indexOf(*chosen));
    QList<QImage> pages;
    QMutex lock;
    std::atomic<bool> cancelled{false};
    bool scanned = false;
    QString failure;
    try {
        const bool ran = platform::runOutside(
            QStringLiteral("Scannen"),
            [&](platform::OutsideCall &) {
                scanned = device->acquire(source, [&](const QImage &page) {
                    const QMutexLocker hold(&lock);
                    pages.append(page);
                }, cancelled);
            },
            [&](platform::OutsideCall &call) {
                if (call.cancelled())
                    cancelled = true;
            });
        if (!ran)
            failure = kScanBusy;
    } catch (...) {
        failure = platform::exceptionText(std::current_exception());
    }
    // The pages the scanner delivered are kept, also when it failed halfway.
    QDir().mkpath(m_folder);
    for (const QImage &page : std::as_const(pages)) {
        page.save(QDir(m_folder).filePath(pageFile(myIndex)), "BMP");
        showPicture(page);
        ++myIndex;
    }
    refreshThumbnails();
    if (failure.isEmpty() && !scanned && !cancelled.load())
        failure = kScanFailed;
    if (!failure.isEmpty())
        platform::warning(this, failure, QStringLiteral("Scannen"));
}

void TFZorvanScanner::AfbeeldingLaden()
{
    const QString file = platform::askOpenFile(this, QStringLiteral("Afbeelding laden"), QString(), QStringLiteral("Afbeeldingen (*.jpg)"));
    if (file.isEmpty())
        return;
    showPicture(QImage(file));
    BtnBewaarJPG->setEnabled(true);
    BtnBewaarPDF->setEnabled(true);
}

bool TFZorvanScanner::BewaarJPG()
{
    if (thumbnailCount() > 1) {
        platform::warning(this, QStringLiteral("Bewaren mislukt, gebruik PDF formaat indien multiscan document"),
                          QStringLiteral("Controle bestanden"));
        return false;
    }
    if (m_shown.isNull() || !m_shown.save(bestandsnaam + QStringLiteral(".jpg"), "JPG"))
        return false;
    extension = QStringLiteral(".jpg");
    bestandsnaam += extension;
    isbewaard = true;
    accept();
    return true;
}

bool TFZorvanScanner::BewaarPDF()
{
    QDir().mkpath(m_folder);
    Voortgang->setRange(0, std::max(myIndex, 1));
    {
        QPdfWriter pdf(bestandsnaam + QStringLiteral(".pdf"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(96);
        pdf.setCreator(QStringLiteral("Kavri Zorvan"));
        pdf.setTitle(m_user);
        QPainter painter;
        bool first = true;
        for (int i = 0; i < myIndex; ++i) {
            Voortgang->setValue(i + 1);
            const QString file = QDir(m_folder).filePath(pageFile(i));
            if (!QFileInfo::exists(file))
                continue;
            QImage page(file);
            showPicture(page);
            // The pages go in as JPEG of quality 30, as small as a scan in a document store should be.
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            page.save(&buffer, "JPG", 30);
            page.loadFromData(jpeg, "JPG");
            if (first ? !painter.begin(&pdf) : !pdf.newPage())
                break;
            first = false;
            painter.drawImage(QRect(QPoint(10, 10), QPoint(800, 1120)), page);
        }
        if (first)
            painter.begin(&pdf);
        painter.end();
    }
    extension = QStringLiteral(".pdf");
    bestandsnaam += extension;
    isbewaard = true;
    Voortgang->setValue(0);
    accept();
    return true;
}

void TFZorvanScanner::Sluiten()
{
    isbewaard = false;
    reject();
}

void TFZorvanScanner::cleanUp()
{
    if (m_cleaned)
        return;
    m_cleaned = true;
    if (thumbnailCount() > 0 || myIndex > 0)
        Deletefiles(m_folder, QStringLiteral("*.bmp"));
}

void TFZorvanScanner::closeEvent(QCloseEvent *event)
{
    cleanUp();
    QDialog::closeEvent(event);
}

void TFZorvanScanner::done(int result)
{
    cleanUp();
    QDialog::done(result);
}

TFToonAdobe::TFToonAdobe(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FToonAdobe"));
    setWindowTitle(QStringLiteral("Adobe document"));
    auto *layout = new QVBoxLayout(this);
    AdobeLabel = new QLabel(this);
    layout->addWidget(AdobeLabel);
    SpeedButton1 = new QPushButton(QStringLiteral("Openen"), this);
    layout->addWidget(SpeedButton1);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        const QString path = AdobeLabel->text();
        opened = platform::isOpenableDocument(path);
        if (opened)
            platform::openDocument(path);
    });
}

} // namespace fleet

#include "frmPreview.h"

#include "render.h"

#include <platform/failuretext.h>
#include <platform/db.h>
#include <platform/dberror.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/ui/screenfit.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QShortcut>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform::report {

namespace {

constexpr double kScreenDpi = 96.0;

PreviewHandler &previewSlot()
{
    static PreviewHandler handler;
    return handler;
}

PrintHandler &printSlot()
{
    static PrintHandler handler;
    return handler;
}

QString &printerSlot()
{
    static QString name;
    return name;
}

QToolButton *button(QWidget *parent, QLayout *layout, const QString &text, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    layout->addWidget(b);
    return b;
}

} // namespace

ReportPreview::ReportPreview(ReportRun &run, QWidget *parent) : QDialog(parent), m_run(run)
{
    const Layout &layout = run.layout();
    setWindowTitle(!layout.caption.isEmpty() ? layout.caption
                   : layout.title.isEmpty() ? QStringLiteral("Afdrukvoorbeeld")
                                            : layout.title);
    auto *outer = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    outer->addLayout(bar);
    m_first = button(this, bar, QStringLiteral("|<"), QStringLiteral("Eerste pagina"));
    m_previous = button(this, bar, QStringLiteral("<"), QStringLiteral("Vorige pagina"));
    m_pageBox = new QSpinBox(this);
    m_pageBox->setMinimum(1);
    m_pageBox->setToolTip(QStringLiteral("Pagina"));
    bar->addWidget(m_pageBox);
    m_pageOf = new QLabel(this);
    bar->addWidget(m_pageOf);
    m_next = button(this, bar, QStringLiteral(">"), QStringLiteral("Volgende pagina"));
    m_last = button(this, bar, QStringLiteral(">|"), QStringLiteral("Laatste pagina"));
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setToolTip(QStringLiteral("Zoom"));
    for (int percent : {50, 75, 100, 125, 150, 200, 300})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    m_zoomBox->addItem(QStringLiteral("Paginabreedte"), -1.0);
    m_zoomBox->addItem(QStringLiteral("Hele pagina"), -2.0);
    m_zoomBox->setCurrentIndex(2);
    bar->addWidget(m_zoomBox);
    QToolButton *printButton = button(this, bar, QStringLiteral("Afdrukken"), QStringLiteral("Rapport afdrukken"));
    QToolButton *pdfButton = button(this, bar, QStringLiteral("PDF"), QStringLiteral("Opslaan als PDF"));
    bar->addStretch();
    QToolButton *closeButton = button(this, bar, QStringLiteral("Sluiten"), QStringLiteral("Voorbeeld sluiten"));

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_canvas = new QLabel;
    m_scroll->setWidget(m_canvas);
    outer->addWidget(m_scroll, 1);

    connect(m_first, &QToolButton::clicked, this, [this] { firstPage(); });
    connect(m_previous, &QToolButton::clicked, this, [this] { previousPage(); });
    connect(m_next, &QToolButton::clicked, this, [this] { nextPage(); });
    connect(m_last, &QToolButton::clicked, this, [this] { lastPage(); });
    connect(m_pageBox, &QSpinBox::editingFinished, this, [this] { showPage(m_pageBox->value() - 1); });
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        const double z = m_zoomBox->itemData(index).toDouble();
        if (z == -1.0)
            fitWidth();
        else if (z == -2.0)
            fitPage();
        else
            setZoom(z);
    });
    connect(printButton, &QToolButton::clicked, this, [this] { print(); });
    connect(pdfButton, &QToolButton::clicked, this, [this] { saveAsPdf(); });
    connect(closeButton, &QToolButton::clicked, this, &QDialog::accept);
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {QKeySequence(Qt::Key_PageDown), [this] { nextPage(); }},
        {QKeySequence(Qt::Key_PageUp), [this] { previousPage(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { firstPage(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_End), [this] { lastPage(); }},
        {QKeySequence::ZoomIn, [this] { setZoom(m_zoom * 1.25); }},
        {QKeySequence::ZoomOut, [this] { setZoom(m_zoom / 1.25); }},
    };
    for (const auto &[key, action] : keys)
        connect(new QShortcut(key, this), &QShortcut::activated, this, action);
    // Room for a whole page where the screen has it; within the screen where it has not.
    platform::fitToScreen(this, QSize(900, 1000));
    if (layout.previewFitsPage) {
        m_fit = Fit::Page;
        m_zoomBox->setCurrentIndex(m_zoomBox->findData(-2.0));
    }
    showPage(0);
    if (m_fit == Fit::Page)
        fitPage();
}

ReportPreview::~ReportPreview()
{
    // The page box loses its focus while the window is taken down and says it finished editing.
    disconnect(m_pageBox, nullptr, this, nullptr);
}

void ReportPreview::showPage(int index)
{
    if (index < 0)
        index = 0;
    bool exists = false;
    try {
        exists = m_run.ensurePage(index);
    } catch (const std::exception &e) {
        platform::information(this, QString::fromStdString(e.what()));
        exists = index < m_run.pagesReady();
    }
    if (!exists) {
        if (m_run.pagesReady() == 0) {
            m_image = QImage();
            m_canvas->clear();
            updateControls();
            return;
        }
        index = m_run.pagesReady() - 1;
    }
    m_page = index;
    render();
    updateControls();
}

void ReportPreview::lastPage()
{
    try {
        m_run.pageCount();
    } catch (const std::exception &e) {
        platform::information(this, QString::fromStdString(e.what()));
    }
    showPage(m_run.pagesReady() - 1);
}

void ReportPreview::setZoom(double zoom)
{
    m_fit = Fit::None;
    applyZoom(zoom);
}

void ReportPreview::applyZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    render();
}

void ReportPreview::fitWidth()
{
    m_fit = Fit::Width;
    const double width = m_run.layout().page.sizeMm.width() / 25.4 * kScreenDpi;
    applyZoom((m_scroll->viewport()->width() - 20) / width);
}

void ReportPreview::fitPage()
{
    m_fit = Fit::Page;
    const QSizeF mm = m_run.layout().page.sizeMm;
    const double zx = (m_scroll->viewport()->width() - 20) / (mm.width() / 25.4 * kScreenDpi);
    const double zy = (m_scroll->viewport()->height() - 20) / (mm.height() / 25.4 * kScreenDpi);
    applyZoom(std::min(zx, zy));
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The scroll area takes its new size in this same pass: measure it once it has.
    QMetaObject::invokeMethod(this, [this] {
        if (m_fit == Fit::Width)
            fitWidth();
        else if (m_fit == Fit::Page)
            fitPage();
    }, Qt::QueuedConnection);
}

void ReportPreview::render()
{
    if (m_page >= m_run.pagesReady())
        return;
    const double dpi = kScreenDpi * m_zoom;
    const QSizeF mm = m_run.layout().page.sizeMm;
    const qreal ratio = devicePixelRatioF();
    QImage image(QSize(int(mm.width() / 25.4 * dpi * ratio), int(mm.height() / 25.4 * dpi * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    setMillimetres(painter, dpi);
    drawPage(painter, m_run.page(m_page), m_run.layout().font);
    painter.end();
    m_image = image;
    m_canvas->setPixmap(QPixmap::fromImage(image));
    m_canvas->resize(m_canvas->sizeHint());
}

void ReportPreview::updateControls()
{
    const int ready = m_run.pagesReady();
    const bool known = m_run.finished();
    m_pageBox->blockSignals(true);
    m_pageBox->setMaximum(known ? std::max(1, ready) : 99999);
    m_pageBox->setValue(m_page + 1);
    m_pageBox->blockSignals(false);
    m_pageOf->setText(known ? QStringLiteral("van %1").arg(ready) : QString());
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(!known || m_page + 1 < ready);
    m_last->setEnabled(!known || m_page + 1 < ready);
}

bool ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!currentPrinter().isEmpty())
        printer.setPrinterName(currentPrinter());
    setupPrinter(printer, m_run.layout());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    try {
        if (!printReport(m_run, printer, WrittenPages::Keep)) {
            platform::information(this, QStringLiteral("Het rapport kon niet worden afgedrukt."));
            return false;
        }
    } catch (const std::exception &e) {
        platform::information(this, QString::fromStdString(e.what()));
        return false;
    }
    updateControls();
    return true;
}

bool ReportPreview::saveAsPdf(const QString &path)
{
    QString target = path;
    if (target.isEmpty()) {
        target = askSaveFile(this, QStringLiteral("Opslaan als PDF"), QString(),
                             QStringLiteral("PDF-bestanden (*.pdf)"));
        if (target.isEmpty())
            return false;
        if (!target.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            target += QLatin1String(".pdf");
    }
    try {
        writePdf(m_run, target, WrittenPages::Keep);
    } catch (const std::exception &e) {
        platform::information(this, QString::fromStdString(e.what()));
        return false;
    }
    updateControls();
    return true;
}

PreviewHandler setPreviewHandler(PreviewHandler handler)
{
    PreviewHandler previous = std::move(previewSlot());
    previewSlot() = std::move(handler);
    return previous;
}

void showPreview(ReportRun &run, QWidget *parent)
{
    if (previewSlot()) {
        previewSlot()(run, parent);
        return;
    }
    ReportPreview preview(run, parent);
    preview.setWindowState(Qt::WindowMaximized);
    preview.exec();
}

bool previewOrTell(QWidget *parent, Db &db, const std::function<Layout()> &layout, BeforeOpenDataset beforeOpen)
{
    try {
        ReportRun run(layout(), db, std::move(beforeOpen));
        showPreview(run, parent);
        return true;
    } catch (const ReportError &e) {
        platform::logLine(e.message());
        platform::error(parent, e.message(), QStringLiteral("Foutmelding"));
    } catch (const DbError &e) {
        const QString text = failureText(e);
        platform::logLine(text);
        platform::error(parent, text, QStringLiteral("Foutmelding"));
    }
    return false;
}

bool defaultPrinterAvailable() { return !QPrinterInfo::defaultPrinter().isNull(); }

void setCurrentPrinter(const QString &printerName)
{
    printerSlot() = printerName;
}

QString currentPrinter()
{
    return printerSlot();
}

PrintHandler setPrintHandler(PrintHandler handler)
{
    PrintHandler previous = std::move(printSlot());
    printSlot() = std::move(handler);
    return previous;
}

bool printDirect(ReportRun &run)
{
    if (printSlot())
        return printSlot()(run);
    QPrinter printer(QPrinter::HighResolution);
    if (!printerSlot().isEmpty())
        printer.setPrinterName(printerSlot());
    return printReport(run, printer);
}

} // namespace platform::report

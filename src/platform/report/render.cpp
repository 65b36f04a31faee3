#include "render.h"

#include "barcode.h"

#include <platform/atomicfile.h>

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <cmath>
#include <mutex>

namespace platform::report {

namespace {

// Text is drawn in hundredths of a millimetre with a font sized in those units, so it
// has the same size on every device whatever its resolution; hinting is off so that
// screen and paper break lines alike.
QFont fontFor(const Element &e, const FontSpec &base)
{
    QFont font(e.font.family.isEmpty() ? base.family : e.font.family);
    const double points = e.font.size > 0 ? e.font.size : base.size;
    font.setPixelSize(std::max(1, int(std::lround(points * 2540.0 / 72.0))));
    font.setBold(e.font.bold || base.bold);
    font.setItalic(e.font.italic || base.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);
    return font;
}

void drawText(QPainter &painter, const QRectF &rect, int flags, const QString &text, const QFont &font)
{
    painter.save();
    painter.scale(0.01, 0.01);
    painter.setFont(font);
    painter.drawText(QRectF(rect.topLeft() * 100, rect.size() * 100), flags, text);
    painter.restore();
}

void drawBarcode(QPainter &painter, const PageItem &item)
{
    const BarcodeShape &shape = *item.barcode;
    const Element &e = *item.element;
    QRectF area = item.rect;
    const bool withText = e.showText && !shape.twoDimensional;
    const double textHeight = withText ? std::min(3.5, area.height() / 3) : 0;
    area.setHeight(area.height() - textHeight);
    if (shape.size.isEmpty())
        return;
    double sx = area.width() / shape.size.width();
    double sy = area.height() / shape.size.height();
    if (shape.twoDimensional)
        sx = sy = std::min(sx, sy);
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(sx, sy);
    painter.setPen(Qt::NoPen);
    painter.setBrush(e.color);
    for (const QRectF &bar : shape.bars)
        painter.drawRect(bar);
    painter.restore();
    if (withText) {
        Element style = e;
        style.font = FontSpec{QStringLiteral("DejaVu Sans"), textHeight * 72 / 25.4 * 0.75, false, false};
        painter.setPen(e.color);
        drawText(painter, QRectF(item.rect.left(), area.bottom(), item.rect.width(), textHeight), Qt::AlignCenter,
                 item.text, fontFor(style, style.font));
    }
}

} // namespace

void setMillimetres(QPainter &painter, double dotsPerInch)
{
    painter.scale(dotsPerInch / 25.4, dotsPerInch / 25.4);
}

void drawPage(QPainter &painter, const Page &page, const FontSpec &base)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Texts are drawn in hundredths of a millimetre. The painter switches between the two
    // scales and changes its font only when the next item needs another: saving and restoring
    // the painter's whole state and building a font for every text cost more than the text.
    const QTransform millimetres = painter.transform();
    const QTransform hundredths = QTransform::fromScale(0.01, 0.01) * millimetres;
    bool inHundredths = false;
    const auto toMillimetres = [&] {
        if (inHundredths)
            painter.setTransform(millimetres);
        inHundredths = false;
    };
    QHash<const Element *, QFont> fonts;
    const Element *fontOf = nullptr;
    QFont current;
    bool hasFont = false;
    // Texts mostly share one colour; a pen set again is built again before the painter sees
    // that it is the same. Lines, boxes and barcodes set pens of their own.
    QColor penColor;
    bool hasPen = false;
    for (const PageItem &item : page.items) {
        const Element &e = *item.element;
        switch (item.kind) {
        case PageItem::Kind::Text: {
            if (item.text.isEmpty())
                continue;
            if (!hasPen || e.color != penColor) {
                painter.setPen(e.color);
                penColor = e.color;
                hasPen = true;
            }
            int flags = Qt::AlignTop;
            flags |= e.align == Align::Left ? Qt::AlignLeft : e.align == Align::Center ? Qt::AlignHCenter : Qt::AlignRight;
            flags |= e.wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
            if (!inHundredths)
                painter.setTransform(hundredths);
            inHundredths = true;
            if (fontOf != &e) {
                auto font = fonts.find(&e);
                if (font == fonts.end())
                    font = fonts.insert(&e, fontFor(e, base));
                // The fields of a row mostly share one font: a new painter font builds a new
                // device font and looks its engine up again.
                if (!hasFont || !(*font == current)) {
                    painter.setFont(*font);
                    current = *font;
                    hasFont = true;
                }
                fontOf = &e;
            }
            painter.drawText(QRectF(item.rect.topLeft() * 100, item.rect.size() * 100), flags, item.text);
            break;
        }
        case PageItem::Kind::Line:
            if (e.penWidth <= 0)
                continue;
            toMillimetres();
            hasPen = false;
            painter.setPen(QPen(e.color, e.penWidth));
            painter.drawLine(item.line);
            break;
        case PageItem::Kind::Box:
            toMillimetres();
            hasPen = false;
            painter.setPen(e.penWidth > 0 ? QPen(e.color, e.penWidth) : QPen(Qt::NoPen));
            painter.setBrush(e.fill.isValid() ? QBrush(e.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(item.rect);
            painter.setBrush(Qt::NoBrush);
            break;
        case PageItem::Kind::Image: {
            toMillimetres();
            QRectF target = item.rect;
            if (e.keepRatio) {
                QSizeF size = QSizeF(item.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
                target = QRectF(target.topLeft(), size);
            }
            painter.drawImage(target, item.image);
            break;
        }
        case PageItem::Kind::Barcode:
            toMillimetres();
            // Draws its text through the painter's state; the next text sets its own font again.
            drawBarcode(painter, item);
            fontOf = nullptr;
            hasPen = false;
            break;
        }
    }
    toMillimetres();
}

void setupPrinter(QPrinter &printer, const Layout &layout)
{
    const QSizeF portrait = layout.page.landscape ? layout.page.sizeMm.transposed() : layout.page.sizeMm;
    printer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                                      layout.page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    printer.setFullPage(true);
    printer.setDocName(layout.title.isEmpty() ? QFileInfo(layout.fileName).completeBaseName() : layout.title);
}

void writePdf(ReportRun &run, const QString &path, WrittenPages written)
{
    // Invoices and orders are mailed and archived as these files: one is there whole, checked
    // on the disk, or the run fails and nothing is sent.
    AtomicFile file(path);
    if (const QString failure = file.begin(); !failure.isEmpty())
        throw ReportError(failure);
    const Layout &layout = run.layout();
    {
        QPdfWriter writer(&file);
        const QSizeF portrait = layout.page.landscape ? layout.page.sizeMm.transposed() : layout.page.sizeMm;
        writer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                                         layout.page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        writer.setResolution(600);
        writer.setTitle(layout.title);
        writer.setCreator(QStringLiteral("Kavri Zorvan"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.discard();
            throw ReportError(QStringLiteral("Kan het PDF-bestand %1 niet schrijven").arg(path));
        }
        try {
            for (int i = 0; run.ensurePage(i); ++i) {
                if (i > 0)
                    writer.newPage();
                painter.save();
                setMillimetres(painter, writer.resolution());
                drawPage(painter, run.page(i), layout.font);
                painter.restore();
                if (written == WrittenPages::Release)
                    run.releasePagesBefore(i + 1);
            }
        } catch (...) {
            painter.end();
            file.discard();
            throw;
        }
        painter.end();
    }
    if (const QString failure = file.commit(); !failure.isEmpty())
        throw ReportError(failure);
}

bool printReport(ReportRun &run, QPrinter &printer, WrittenPages written)
{
    setupPrinter(printer, run.layout());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int i = 0; run.ensurePage(i); ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return false;
        }
        painter.save();
        setMillimetres(painter, printer.resolution());
        drawPage(painter, run.page(i), run.layout().font);
        painter.restore();
        if (written == WrittenPages::Release)
            run.releasePagesBefore(i + 1);
    }
    return painter.end();
}

double textWidthMm(const Element &e, const FontSpec &base, const QString &text)
{
    return QFontMetricsF(fontFor(e, base)).horizontalAdvance(text) / 100.0;
}

double textHeightMm(const Element &e, const FontSpec &base, const QString &text)
{
    const QRectF box(0, 0, e.width * 100, 1e7);
    return QFontMetricsF(fontFor(e, base)).boundingRect(box, Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap, text).height()
           / 100.0;
}

} // namespace platform::report

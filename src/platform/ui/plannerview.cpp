#include "plannerview.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace platform {

using planner::Bar;

namespace {
const QColor kFlash(0xff, 0x00, 0xff);       // fuchsia
const QColor kNowLine(0x80, 0x80, 0x00);     // olive
const QColor kActive(0xff, 0xff, 0xf0);
const QColor kInactive(0xe8, 0xe8, 0xe8);
const QColor kHeader(0xf0, 0xf0, 0xf0);
} // namespace

PlannerView::PlannerView(QWidget *parent) : QGraphicsView(parent)
{
    setScene(new QGraphicsScene(this));
    // The headers stay at the viewport's edges, so every repaint draws the whole (visible) view.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    setCacheMode(QGraphicsView::CacheNone);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMouseTracking(true);
    m_flash.setInterval(500);
    connect(&m_flash, &QTimer::timeout, this, [this] {
        m_flashPhase = !m_flashPhase;
        viewport()->update();
    });
    relayout();
}

void PlannerView::modelChanged()
{
    if (m_model.hasFlashingBars()) {
        if (!m_flash.isActive())
            m_flash.start();
    } else {
        m_flash.stop();
        m_flashPhase = false;
    }
    relayout();
}

void PlannerView::setTitle(const QString &title)
{
    m_title = title;
    viewport()->update();
}

void PlannerView::setTimeOnTop(bool onTop)
{
    m_geometry.timeOnTop = onTop;
    relayout();
}

void PlannerView::setScaleToFit(bool fit)
{
    m_scaleToFit = fit;
    relayout();
}

void PlannerView::setShowFooter(bool show)
{
    m_showFooter = show;
    relayout();
}

void PlannerView::relayout()
{
    planner::Geometry &g = m_geometry;
    g.footer = m_showFooter ? 18 : 0;
    g.timeHeader = m_title.isEmpty() ? 36 : 52;
    const int positions = std::max(1, m_model.positionCount());
    const int slotCount = std::max(1, m_model.slotSettings().visibleTo - m_model.slotSettings().visibleFrom);
    const QSize vp = viewport()->size();
    g.positionHeader = g.timeOnTop ? headingWidth(vp.width() / 3.0) : 90;
    const double alongSpace = (g.timeOnTop ? vp.width() : vp.height()) - g.positionHeader;
    const double acrossSpace = (g.timeOnTop ? vp.height() : vp.width()) - g.timeHeader - g.footer;
    if (m_scaleToFit) {
        g.slotExtent = std::max(4.0, alongSpace / slotCount);
        g.positionExtent = std::max(18.0, acrossSpace / positions);
    } else {
        g.slotExtent = 40;
        g.positionExtent = 28;
    }
    const QSizeF size = m_model.sceneSize(g);
    scene()->setSceneRect(QRectF(QPointF(0, 0), size));
    viewport()->update();
}

double PlannerView::headingWidth(double most) const
{
    // Headings beside the rows are as wide as their longest text (a resource's name with its
    // day), between the usual 90 pixels and `most`. The longest texts are those of a
    // resource's first position and those of the first resource's days.
    const QFontMetricsF metrics(captionFont());
    double widest = 0;
    const int days = std::max(1, m_model.days());
    for (int p = 0; p < m_model.positionCount(); p += (p < days ? 1 : days))
        widest = std::max(widest, metrics.horizontalAdvance(headingText(p)));
    return std::clamp(widest + 8, 90.0, std::max(90.0, most));
}

QFont PlannerView::captionFont() const
{
    QFont f = font();
    f.setPointSize(8);
    return f;
}

QList<PlannerView::TimeCaption> PlannerView::timeCaptions() const
{
    const planner::Geometry &g = m_geometry;
    const auto &s = m_model.slotSettings();
    const int block = std::max(1, s.blockMinutes);
    const QFontMetricsF metrics(captionFont());
    const auto text = [](int minutes) {
        return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    };
    // The room a caption takes along the time line, with a gap before the next one.
    const double room = (g.timeOnTop ? metrics.horizontalAdvance(text(23 * 60 + 59)) : metrics.height()) + 8;
    int step = block;
    for (const int minutes : {block, 10, 15, 30, 60, 120, 180, 240, 360, 720, 1440}) {
        step = minutes;
        if (minutes % block == 0 && minutes >= block && minutes / block * g.slotExtent >= room)
            break;
    }
    QList<TimeCaption> captions;
    for (int slot = s.visibleFrom; slot <= s.visibleTo; ++slot) {
        const int minutes = slot * block;
        if (minutes % step != 0)
            continue;
        const double along = g.positionHeader + (slot - s.visibleFrom) * g.slotExtent + 2;
        const QString label = text(minutes);
        const QSizeF size(metrics.horizontalAdvance(label), metrics.height());
        captions.append({g.timeOnTop ? QRectF(QPointF(along, 4), size) : QRectF(QPointF(2, along), size), label});
    }
    return captions;
}

void PlannerView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    relayout();
}

void PlannerView::scrollToCurrentTime()
{
    const auto &s = m_model.slotSettings();
    const double slot = std::clamp(m_model.slotOf(QTime::currentTime()), double(s.visibleFrom), double(s.visibleTo));
    const double along = m_geometry.positionHeader + (slot - s.visibleFrom) * m_geometry.slotExtent;
    QScrollBar *bar = m_geometry.timeOnTop ? horizontalScrollBar() : verticalScrollBar();
    bar->setValue(int(along - (m_geometry.timeOnTop ? viewport()->width() : viewport()->height()) / 2));
}

void PlannerView::focusBar(qint64 id)
{
    if (id == m_focused)
        return;
    const qint64 previous = m_focused;
    m_focused = id;
    if (previous)
        emit itemExit(previous);
    if (id)
        emit itemEnter(id);
    viewport()->update();
}

QImage PlannerView::grabShown() { return viewport()->grab().toImage(); }

void PlannerView::setEditable(bool editable)
{
    m_editable = editable;
    m_drag = {};
    viewport()->unsetCursor();
}

void PlannerView::setPictures(const QList<QImage> &pictures)
{
    m_pictures = pictures;
    viewport()->update();
}

void PlannerView::setOverlap(bool overlap)
{
    m_model.setOverlap(overlap);
    viewport()->update();
}

void PlannerView::setCornerText(const QString &text)
{
    m_cornerText = text;
    viewport()->update();
}

int PlannerView::iconAt(const Bar &bar, const QPointF &point) const
{
    const QRectF r = m_model.barRect(bar, m_geometry);
    for (int i = 0; i < bar.icons.size(); ++i) {
        const QRectF icon = planner::PlannerModel::iconRect(r, i, iconSize());
        if (icon.left() < r.left() + 2)
            break;
        if (icon.contains(point))
            return i;
    }
    return -1;
}

QColor PlannerView::barColor(const Bar &bar) const
{
    return bar.flashing && m_flashPhase ? kFlash : bar.color;
}

void PlannerView::drawBackground(QPainter *painter, const QRectF &rect)
{
    painter->fillRect(rect, Qt::white);
    const auto &s = m_model.slotSettings();
    const planner::Geometry &g = m_geometry;
    const auto [first, last] = m_model.positionsIn(rect, g);
    const double activeA = (s.activeFrom - s.visibleFrom) * g.slotExtent;
    const double activeB = (s.activeTo - s.visibleFrom) * g.slotExtent;
    for (int p = first; p <= last; ++p) {
        const QRectF band = m_model.positionRect(p, g);
        if (!band.intersects(rect))
            continue;
        painter->fillRect(band, kInactive);
        const QRectF active = g.timeOnTop
                                  ? QRectF(band.left() + activeA, band.top(), activeB - activeA, band.height())
                                  : QRectF(band.left(), band.top() + activeA, band.width(), activeB - activeA);
        painter->fillRect(active.intersected(band), kActive);
    }
    // Slot lines, only those in view.
    painter->setPen(QColor(0xd0, 0xd0, 0xd0));
    const int slotCount = s.visibleTo - s.visibleFrom;
    const double lo = g.timeOnTop ? rect.left() : rect.top();
    const double hi = g.timeOnTop ? rect.right() : rect.bottom();
    const int k0 = std::max(0, int((lo - g.positionHeader) / g.slotExtent));
    const int k1 = std::min(slotCount, int((hi - g.positionHeader) / g.slotExtent) + 1);
    const QSizeF size = m_model.sceneSize(g);
    for (int k = k0; k <= k1; ++k) {
        const double x = g.positionHeader + k * g.slotExtent;
        if (g.timeOnTop)
            painter->drawLine(QPointF(x, g.timeHeader), QPointF(x, size.height() - g.footer));
        else
            painter->drawLine(QPointF(g.timeHeader, x), QPointF(size.width() - g.footer, x));
    }
    for (int p = first; p <= last + 1 && p <= m_model.positionCount(); ++p) {
        const double y = g.timeHeader + p * g.positionExtent;
        if (g.timeOnTop)
            painter->drawLine(QPointF(g.positionHeader, y), QPointF(size.width(), y));
        else
            painter->drawLine(QPointF(y, g.positionHeader), QPointF(y, size.height()));
    }
}

void PlannerView::drawBar(QPainter &p, const Bar &bar, const QRectF &r) const
{
    const QColor c = barColor(bar);
    QBrush brush(c);
    if (bar.gradient.isValid()) {
        QLinearGradient grad(r.topLeft(), m_geometry.timeOnTop ? r.bottomLeft() : r.topRight());
        grad.setColorAt(0, c);
        grad.setColorAt(1, bar.flashing && m_flashPhase ? kFlash : bar.gradient);
        brush = QBrush(grad);
    }
    p.setPen(bar.id == m_focused ? QPen(Qt::blue, 2) : QPen(Qt::darkGray));
    p.setBrush(brush);
    if (bar.shape == planner::BarShape::Rounded) {
        p.drawRoundedRect(r, 4, 4);
    } else if (bar.shape == planner::BarShape::VerticalArrow && r.height() > 8) {
        QPainterPath path;
        const double tip = std::min(8.0, r.height() / 3);
        path.moveTo(r.left(), r.top());
        path.lineTo(r.right(), r.top());
        path.lineTo(r.right(), r.bottom() - tip);
        path.lineTo(r.center().x(), r.bottom());
        path.lineTo(r.left(), r.bottom() - tip);
        path.closeSubpath();
        p.drawPath(path);
    } else {
        p.drawRect(r);
    }
    if (bar.completion >= 0) {
        const double w = r.width() * planner::clampCompletion(bar.completion) / 100.0;
        p.fillRect(QRectF(r.left() + 1, r.bottom() - 4, std::max(0.0, w - 2), 3), Qt::darkBlue);
    }
    // The pictures of the icon numbers in the top corner: the planner's picture of the number,
    // or a small badge, one colour per number.
    for (int i = 0; i < bar.icons.size(); ++i) {
        const int icon = bar.icons[i];
        const QRectF place = planner::PlannerModel::iconRect(r, i, iconSize());
        if (place.left() < r.left() + 2)
            break;
        if (icon >= 0 && icon < m_pictures.size()) {
            p.drawImage(place, m_pictures[icon]);
            continue;
        }
        p.setPen(Qt::black);
        p.setBrush(QColor::fromHsv((icon * 47) % 360, 200, 230));
        p.drawEllipse(place);
    }
    if (r.width() < 12 || r.height() < 10)
        return;
    p.setPen(bar.flashing && m_flashPhase ? QColor(Qt::black) : bar.fontColor);
    QString line = bar.caption;
    if (bar.showTimes)
        line = bar.start.toString(QStringLiteral("HH:mm")) + QStringLiteral("-") + bar.end.toString(QStringLiteral("HH:mm"))
               + QLatin1Char(' ') + bar.caption;
    const QRectF textRect = r.adjusted(3, 1, -3, -4);
    QString all = line;
    if (!bar.text.isEmpty() && textRect.height() > 24)
        all += QLatin1Char('\n') + bar.text;
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, all);
}

void PlannerView::drawForeground(QPainter *painter, const QRectF &rect)
{
    const planner::Geometry &g = m_geometry;
    const auto &s = m_model.slotSettings();
    const QFont f = captionFont();
    painter->setFont(f);
    const auto [first, last] = m_model.positionsIn(rect, g);
    const auto &bars = m_model.bars();
    const double lo = g.timeOnTop ? rect.left() : rect.top();
    const double hi = g.timeOnTop ? rect.right() : rect.bottom();
    for (int p = first; p <= last; ++p) {
        bool before = false, after = false;
        for (int i : m_model.barsAt(p)) {
            const QRectF r = m_model.barRect(bars[i], g);
            if (r.isEmpty()) {
                // A bar outside the visible hours is indicated at that end of its position.
                (m_model.slotOf(bars[i].start.time()) < s.visibleFrom ? before : after) = true;
                continue;
            }
            const double a = g.timeOnTop ? r.left() : r.top();
            if (a > hi)
                break;   // bars are in order of start: the rest lies beyond the view
            if ((g.timeOnTop ? r.right() : r.bottom()) < lo)
                continue;
            drawBar(*painter, bars[i], r);
        }
        if (before || after) {
            const QRectF band = m_model.positionRect(p, g);
            painter->setPen(Qt::NoPen);
            painter->setBrush(Qt::darkGray);
            const double mid = g.timeOnTop ? band.center().y() : band.center().x();
            auto marker = [&](double at, double dir) {
                const QPolygonF tri = g.timeOnTop
                                          ? QPolygonF({QPointF(at, mid - 5), QPointF(at, mid + 5), QPointF(at + dir * 6, mid)})
                                          : QPolygonF({QPointF(mid - 5, at), QPointF(mid + 5, at), QPointF(mid, at + dir * 6)});
                painter->drawPolygon(tri);
            };
            const double start = g.timeOnTop ? band.left() : band.top();
            const double end = g.timeOnTop ? band.right() : band.bottom();
            if (before)
                marker(start + 7, -1);
            if (after)
                marker(end - 7, 1);
        }
    }
    // Where a dragged bar would go: its part on this day, outlined.
    if (m_drag.active && m_drag.moved) {
        if (const auto moved = m_model.dragResult(m_drag.bar, m_drag.mode, m_drag.from, m_drag.to, g)) {
            Bar shown = m_drag.bar;
            shown.resource = moved->resource;
            const qint64 shift = m_drag.bar.wholeStart().secsTo(moved->start);
            if (m_drag.mode == planner::DragMode::Move) {
                shown.start = shown.start.addSecs(shift);
                shown.end = shown.end.addSecs(shift);
            } else if (m_drag.mode == planner::DragMode::ResizeStart) {
                shown.start = moved->start;
            } else {
                shown.end = moved->end;
            }
            painter->setPen(QPen(Qt::blue, 1.5, Qt::DashLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(m_model.barRect(shown, g), 4, 4);
        }
    }
    // Current time on today's positions.
    const QDate today = QDate::currentDate();
    const double now = m_model.slotOf(QTime::currentTime());
    if (now >= s.visibleFrom && now <= s.visibleTo) {
        painter->setPen(QPen(kNowLine, 2));
        const double x = g.positionHeader + (now - s.visibleFrom) * g.slotExtent;
        for (int p = first; p <= last; ++p) {
            if (m_model.dayOfPosition(p) != today)
                continue;
            const QRectF band = m_model.positionRect(p, g);
            if (g.timeOnTop)
                painter->drawLine(QPointF(x, band.top()), QPointF(x, band.bottom()));
            else
                painter->drawLine(QPointF(band.left(), x), QPointF(band.right(), x));
        }
    }

    // The headers stay in view while the planner scrolls: they are drawn at the viewport's edges.
    const QRectF view = mapToScene(viewport()->rect()).boundingRect();
    painter->setPen(Qt::black);
    const QRectF timeBar = g.timeOnTop ? QRectF(view.left(), view.top(), view.width(), g.timeHeader)
                                       : QRectF(view.left(), view.top(), g.timeHeader, view.height());
    painter->fillRect(timeBar, kHeader);
    double titleDepth = 0;
    if (!m_title.isEmpty() && g.timeOnTop) {
        QFont tf = f;
        tf.setBold(true);
        painter->setFont(tf);
        painter->drawText(QRectF(view.left(), view.top(), view.width(), 16), Qt::AlignCenter, m_title);
        painter->setFont(f);
        titleDepth = 16;
    }
    for (const TimeCaption &caption : timeCaptions()) {
        // The time line stays at the viewport's edge, below the title.
        const QRectF at = g.timeOnTop ? caption.rect.translated(0, view.top() + titleDepth)
                                      : caption.rect.translated(view.left(), 0);
        if ((g.timeOnTop ? at.right() : at.bottom()) < lo || (g.timeOnTop ? at.left() : at.top()) > hi)
            continue;
        painter->drawText(at, Qt::AlignLeft | Qt::AlignVCenter, caption.text);
    }
    const QRectF posBar = g.timeOnTop ? QRectF(view.left(), view.top(), g.positionHeader, view.height())
                                      : QRectF(view.left(), view.top(), view.width(), g.positionHeader);
    painter->fillRect(posBar, kHeader);
    painter->setBrush(Qt::NoBrush);
    for (int p = first; p <= last; ++p) {
        const QRectF band = m_model.positionRect(p, g);
        const QRectF head = g.timeOnTop ? QRectF(view.left(), band.top(), g.positionHeader, band.height())
                                        : QRectF(band.left(), view.top(), band.width(), g.positionHeader);
        painter->drawRect(head);
        painter->drawText(head.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, headingText(p));
        if (m_showFooter) {
            const QString footer = QString::asprintf("%d%%", m_model.activeCompletion(p));
            const QRectF foot = g.timeOnTop ? QRectF(view.right() - 40, band.top(), 40, band.height())
                                            : QRectF(band.left(), view.bottom() - 16, band.width(), 16);
            painter->drawText(foot, Qt::AlignCenter, footer);
        }
    }
    const QRectF corner(view.topLeft(), QSizeF(g.timeOnTop ? g.positionHeader : g.timeHeader,
                                               g.timeOnTop ? g.timeHeader : g.positionHeader));
    painter->fillRect(corner, kHeader);
    if (!m_cornerText.isEmpty())
        painter->drawText(corner.adjusted(3, titleDepth, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, m_cornerText);
}

QString PlannerView::headingText(int position) const
{
    const QString caption = m_model.showsDayCaptions() ? m_model.positionCaption(position) : QString();
    const bool firstOfGroup = m_model.days() == 1 || position % m_model.days() == 0;
    if (!firstOfGroup)
        return caption;
    const QString group = m_model.groupCaption(position);
    if (group.isEmpty() || caption.isEmpty())
        return group + caption;
    return group + QStringLiteral("  ") + caption;
}

void PlannerView::mousePressEvent(QMouseEvent *event)
{
    const QPointF point = mapToScene(event->position().toPoint());
    const int index = m_model.barIndexAt(point, m_geometry);
    focusBar(index < 0 ? 0 : m_model.bars()[index].id);
    m_drag = {};
    if (m_editable && index >= 0 && event->button() == Qt::LeftButton) {
        const Bar &bar = m_model.bars()[index];
        if (const int icon = iconAt(bar, point); icon >= 0) {
            emit itemPictureClicked(bar.id, icon);
            return;
        }
        m_drag.active = true;
        m_drag.bar = bar;
        m_drag.mode = m_model.dragModeAt(bar, point, m_geometry);
        m_drag.from = m_drag.to = point;
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void PlannerView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF point = mapToScene(event->position().toPoint());
    if (m_drag.active && (event->buttons() & Qt::LeftButton)) {
        m_drag.to = point;
        if (!m_drag.moved
            && (mapFromScene(point) - mapFromScene(m_drag.from)).manhattanLength() >= QApplication::startDragDistance())
            m_drag.moved = true;
        viewport()->update();
        return;
    }
    if (m_editable) {
        // The edges of an item show that they can be pulled.
        const int index = m_model.barIndexAt(point, m_geometry);
        const bool edge = index >= 0
                          && m_model.dragModeAt(m_model.bars()[index], point, m_geometry) != planner::DragMode::Move;
        if (edge)
            viewport()->setCursor(m_geometry.timeOnTop ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        else
            viewport()->unsetCursor();
    }
    QGraphicsView::mouseMoveEvent(event);
}

void PlannerView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_drag.active && event->button() == Qt::LeftButton) {
        const Drag drag = m_drag;
        m_drag = {};
        viewport()->update();
        if (drag.moved)
            if (const auto moved = m_model.dragResult(drag.bar, drag.mode, drag.from,
                                                      mapToScene(event->position().toPoint()), m_geometry))
                emit itemChanged(drag.bar.id, moved->resource, moved->start, moved->end);
        return;
    }
    QGraphicsView::mouseReleaseEvent(event);
}

void PlannerView::contextMenuEvent(QContextMenuEvent *event)
{
    const qint64 id = m_model.barAt(mapToScene(event->pos()), m_geometry);
    if (!id)
        return QGraphicsView::contextMenuEvent(event);
    focusBar(id);
    emit itemMenuRequested(id, event->globalPos());
    event->accept();
}

void PlannerView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const qint64 id = m_model.barAt(mapToScene(event->position().toPoint()), m_geometry);
    focusBar(id);
    if (id)
        emit itemDoubleClicked(id);
}

bool PlannerView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QPointF scenePoint = mapToScene(help->pos());
        const QRectF view = mapToScene(viewport()->rect()).boundingRect();
        const bool onHeading = m_geometry.timeOnTop ? scenePoint.x() - view.left() < m_geometry.positionHeader
                                                    : scenePoint.y() - view.top() < m_geometry.positionHeader;
        if (onHeading) {
            const auto [p, q] = m_model.positionsIn(QRectF(scenePoint, QSizeF(0.5, 0.5)), m_geometry);
            Q_UNUSED(q);
            m_headerHint.clear();
            emit headerHintRequested(p, m_model.groupCaption(p));
            if (!m_headerHint.isEmpty())
                QToolTip::showText(help->globalPos(), m_headerHint, this);
            return true;
        }
        if (const Bar *b = m_model.barById(m_model.barAt(scenePoint, m_geometry))) {
            QToolTip::showText(help->globalPos(), b->hint.isEmpty() ? b->caption + QLatin1Char('\n') + b->text : b->hint,
                               this);
            return true;
        }
    }
    return QGraphicsView::viewportEvent(event);
}

} // namespace platform

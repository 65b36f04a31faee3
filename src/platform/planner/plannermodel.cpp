#include "plannermodel.h"

#include <cmath>

#include <algorithm>

namespace platform::planner {

SlotSettings displaySettings(int startHour, int endHour, int blockMinutes)
{
    SlotSettings s;
    s.blockMinutes = std::max(1, blockMinutes);
    const int r = 60 / s.blockMinutes;
    s.visibleFrom = r * startHour;
    s.visibleTo = r * endHour;
    s.activeFrom = r * (startHour - 6);
    s.activeTo = r * (endHour - 6);
    return s;
}

int zoomIn(int blockMinutes) { return blockMinutes == 1 ? 10 : blockMinutes + 5; }

int zoomOut(int blockMinutes) { return std::max(1, blockMinutes - 5); }

int clampCompletion(int value) { return std::clamp(value, 0, 100); }

std::pair<QDate, QDate> selectionRange(const QList<QDate> &selected, const QDate &today)
{
    std::pair<QDate, QDate> range{today, today};
    for (int i = 0; i < selected.size(); ++i) {
        if (i == 0)
            range.first = selected[i];
        range.second = selected[i];
    }
    return range;
}

int daysInRange(const QDate &first, const QDate &last)
{
    const qint64 n = first.daysTo(last);
    return n >= 1 ? int(n) + 1 : 1;
}

PlannerModel::PlannerModel() : m_firstDay(QDate::currentDate()) {}

void PlannerModel::setDays(int days)
{
    if (days < 1)
        return;
    m_days = days;
    m_indexed = false;
}

void PlannerModel::setResources(const QList<Resource> &resources)
{
    m_resources = resources;
    if (!resources.isEmpty())
        m_resourceRows = int(resources.size());
    m_indexed = false;
}

void PlannerModel::setBlankRows(int rows)
{
    if (rows < 1)
        return;
    m_resources.clear();
    m_resourceRows = rows;
    m_indexed = false;
}

int PlannerModel::positionOf(int resource, const QDate &day) const
{
    const qint64 d = m_firstDay.daysTo(day);
    if (resource < 0 || resource >= m_resourceRows || d < 0 || d >= m_days)
        return -1;
    return resource * m_days + int(d);
}

QString PlannerModel::groupCaption(int position) const
{
    const int r = resourceOfPosition(position);
    return r < m_resources.size() ? m_resources[r].name : QString();
}

QString PlannerModel::positionCaption(int position) const
{
    return dayOfPosition(position).toString(QStringLiteral("dd-MM"));
}

double PlannerModel::slotOf(const QTime &time) const
{
    const int block = std::max(1, m_slots.blockMinutes);
    return (time.msecsSinceStartOfDay() / 60000.0) / block;
}

void PlannerModel::clearBars()
{
    m_bars.clear();
    m_indexed = false;
}

void PlannerModel::addBar(const Bar &bar)
{
    m_bars.push_back(bar);
    m_indexed = false;
}

void PlannerModel::addBarAcrossDays(const Bar &bar)
{
    if (!bar.start.isValid() || !bar.end.isValid() || bar.end <= bar.start) {
        addBar(bar);
        return;
    }
    const QDate last = m_firstDay.addDays(m_days - 1);
    for (QDate d = std::max(bar.start.date(), m_firstDay); d <= std::min(bar.end.date(), last); d = d.addDays(1)) {
        Bar part = bar;
        part.start = std::max(bar.start, QDateTime(d, QTime(0, 0)));
        part.end = std::min(bar.end, QDateTime(d, QTime(23, 59, 59)));
        addBar(part);
    }
}

void PlannerModel::removeLayer(int layer)
{
    std::erase_if(m_bars, [layer](const Bar &b) { return b.layer == layer; });
    m_indexed = false;
}

void PlannerModel::setLayerVisible(int layer, bool visible)
{
    m_hiddenLayers.removeAll(layer);
    if (!visible)
        m_hiddenLayers.append(layer);
    m_indexed = false;
}

bool PlannerModel::layerVisible(int layer) const { return !m_hiddenLayers.contains(layer); }

const Bar *PlannerModel::barById(qint64 id) const
{
    for (const Bar &b : m_bars)
        if (b.id == id)
            return &b;
    return nullptr;
}

int PlannerModel::positionOfBar(const Bar &bar) const { return positionOf(bar.resource, bar.start.date()); }

void PlannerModel::ensureIndex() const
{
    if (m_indexed)
        return;
    m_byPosition.assign(std::max(0, positionCount()), {});
    for (int i = 0; i < int(m_bars.size()); ++i) {
        const Bar &b = m_bars[i];
        if (!layerVisible(b.layer))
            continue;
        const int p = positionOfBar(b);
        if (p >= 0)
            m_byPosition[p].push_back(i);
    }
    for (auto &list : m_byPosition)
        std::stable_sort(list.begin(), list.end(),
                         [this](int a, int b) { return m_bars[a].start < m_bars[b].start; });
    m_indexed = true;
}

QList<int> PlannerModel::barsAt(int position) const
{
    ensureIndex();
    if (position < 0 || position >= int(m_byPosition.size()))
        return {};
    return QList<int>(m_byPosition[position].begin(), m_byPosition[position].end());
}

bool PlannerModel::hasFlashingBars() const
{
    return std::any_of(m_bars.begin(), m_bars.end(), [this](const Bar &b) { return b.flashing && layerVisible(b.layer); });
}

int PlannerModel::activeCompletion(int position) const
{
    const int block = std::max(1, m_slots.blockMinutes);
    const int from = m_slots.activeFrom * block, to = m_slots.activeTo * block;   // minutes of the day
    if (to <= from)
        return 0;
    std::vector<std::pair<int, int>> spans;
    for (int i : barsAt(position)) {
        const Bar &b = m_bars[i];
        const int s = b.start.time().msecsSinceStartOfDay() / 60000;
        int e = b.end.date() > b.start.date() || b.end < b.start ? 1440 : b.end.time().msecsSinceStartOfDay() / 60000;
        const int cs = std::max(s, from), ce = std::min(e, to);
        if (ce > cs)
            spans.emplace_back(cs, ce);
    }
    std::sort(spans.begin(), spans.end());
    int covered = 0, reach = from;
    for (const auto &[s, e] : spans) {
        const int start = std::max(s, reach);
        if (e > start) {
            covered += e - start;
            reach = e;
        }
    }
    return covered * 100 / (to - from);
}

QSizeF PlannerModel::sceneSize(const Geometry &g) const
{
    const double along = g.positionHeader + (m_slots.visibleTo - m_slots.visibleFrom) * g.slotExtent;
    const double across = g.timeHeader + positionCount() * g.positionExtent + g.footer;
    return g.timeOnTop ? QSizeF(along, across) : QSizeF(across, along);
}

QRectF PlannerModel::positionRect(int position, const Geometry &g) const
{
    const double across = g.timeHeader + position * g.positionExtent;
    const double length = (m_slots.visibleTo - m_slots.visibleFrom) * g.slotExtent;
    return g.timeOnTop ? QRectF(g.positionHeader, across, length, g.positionExtent)
                       : QRectF(across, g.positionHeader, g.positionExtent, length);
}

QRectF PlannerModel::barRect(const Bar &bar, const Geometry &g) const
{
    const int p = positionOfBar(bar);
    if (p < 0)
        return {};
    double s = slotOf(bar.start.time());
    double e = bar.end < bar.start || bar.end.date() > bar.start.date() ? double(m_slots.visibleTo)
                                                                         : slotOf(bar.end.time());
    s = std::max(s, double(m_slots.visibleFrom));
    e = std::min(e, double(m_slots.visibleTo));
    if (e < s || s >= m_slots.visibleTo)
        return {};
    const double a = (s - m_slots.visibleFrom) * g.slotExtent;
    const double len = std::max(2.0, (e - s) * g.slotExtent);
    const QRectF band = positionRect(p, g);
    const double inset = 2;
    return g.timeOnTop ? QRectF(band.left() + a, band.top() + inset, len, band.height() - 2 * inset)
                       : QRectF(band.left() + inset, band.top() + a, band.width() - 2 * inset, len);
}

std::pair<int, int> PlannerModel::positionsIn(const QRectF &area, const Geometry &g) const
{
    const double lo = (g.timeOnTop ? area.top() : area.left()) - g.timeHeader;
    const double hi = (g.timeOnTop ? area.bottom() : area.right()) - g.timeHeader;
    const int first = std::max(0, int(lo / g.positionExtent));
    const int last = std::min(positionCount() - 1, int(hi / g.positionExtent));
    return {first, last};
}

qint64 PlannerModel::barAt(const QPointF &point, const Geometry &g) const
{
    const auto [first, last] = positionsIn(QRectF(point, QSizeF(0.5, 0.5)), g);
    for (int p = first; p <= last; ++p) {
        const QList<int> list = barsAt(p);
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (barRect(m_bars[*it], g).contains(point))
                return m_bars[*it].id;
    }
    return 0;
}

PlannerModel::Drag PlannerModel::dragModeAt(const Bar &bar, const QPointF &point, const Geometry &g) const
{
    const QRectF r = barRect(bar, g);
    const double end = g.timeOnTop ? r.right() : r.bottom();
    const double at = g.timeOnTop ? point.x() : point.y();
    return r.isValid() && end - at <= 5 ? Drag::Stretch : Drag::Move;
}

std::pair<QDateTime, QDateTime> PlannerModel::dragged(const Bar &bar, Drag mode, const QPointF &from,
                                                      const QPointF &to, const Geometry &g) const
{
    const double along = g.timeOnTop ? to.x() - from.x() : to.y() - from.y();
    const int block = std::max(1, m_slots.blockMinutes);
    const qint64 minutes = qint64(std::lround(along / g.slotExtent)) * block;
    if (mode == Drag::Stretch) {
        const QDateTime end = bar.end.addSecs(minutes * 60);
        return {bar.start, std::max(end, bar.start.addSecs(qint64(block) * 60))};
    }
    const auto positionAt = [&](const QPointF &p) {
        const double across = (g.timeOnTop ? p.y() : p.x()) - g.timeHeader;
        return across < 0 ? -1 : int(across / g.positionExtent);
    };
    const int a = positionAt(from), b = positionAt(to);
    qint64 days = 0;
    if (a >= 0 && b >= 0 && a < positionCount() && b < positionCount())
        days = dayOfPosition(a).daysTo(dayOfPosition(b));
    return {bar.start.addDays(days).addSecs(minutes * 60), bar.end.addDays(days).addSecs(minutes * 60)};
}

} // namespace platform::planner

#include "plannermodel.h"

#include <cmath>

#include <algorithm>
#include <cmath>
#include <functional>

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
    const QDate day = dayOfPosition(position);
    const QString date = day.toString(m_dayCaptionFormat);
    const int name = day.dayOfWeek() % 7;   // Sunday first
    return name < m_dayNames.size() ? m_dayNames[name] + QLatin1Char(' ') + date : date;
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
        part.itemStart = bar.wholeStart();
        part.itemEnd = bar.wholeEnd();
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
    m_lanes.clear();
    if (m_overlap) {
        m_lanes.assign(m_bars.size(), {0, 1});
        for (const auto &list : m_byPosition)
            assignLanes(list);
    }
    m_indexed = true;
}

void PlannerModel::assignLanes(const std::vector<int> &list) const
{
    // The time a bar takes on its day in milliseconds, as barRect draws it: past midnight to the
    // end of the day, at least a minute.
    const auto span = [this](int i) {
        const Bar &b = m_bars[i];
        const qint64 s = b.start.time().msecsSinceStartOfDay();
        const qint64 e = b.end < b.start || b.end.date() > b.start.date() ? 86400000 : b.end.time().msecsSinceStartOfDay();
        return std::pair<qint64, qint64>(s, std::max(e, s + 60000));
    };
    // A run of bars each starting before the latest end so far shares its lanes; each bar takes
    // the first lane that is free at its start.
    std::vector<qint64> laneEnds;
    std::size_t runBegin = 0;
    qint64 runEnd = 0;
    const auto closeRun = [&](std::size_t runEndIndex) {
        for (std::size_t j = runBegin; j < runEndIndex; ++j)
            m_lanes[list[j]].second = int(laneEnds.size());
        laneEnds.clear();
        runBegin = runEndIndex;
    };
    for (std::size_t k = 0; k < list.size(); ++k) {
        const auto [s, e] = span(list[k]);
        if (k > 0 && s >= runEnd)
            closeRun(k);
        runEnd = laneEnds.empty() ? e : std::max(runEnd, e);
        const auto free = std::find_if(laneEnds.begin(), laneEnds.end(), [s = s](qint64 end) { return end <= s; });
        const int lane = int(free - laneEnds.begin());
        if (free == laneEnds.end())
            laneEnds.push_back(e);
        else
            *free = e;
        m_lanes[list[k]].first = lane;
    }
    closeRun(list.size());
}

void PlannerModel::setOverlap(bool overlap)
{
    m_overlap = overlap;
    m_indexed = false;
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
    const double depth = (g.timeOnTop ? band.height() : band.width()) - 2 * inset;
    double from = inset, width = depth;
    if (m_overlap) {
        ensureIndex();
        const Bar *first = m_bars.data();
        if (std::less_equal<const Bar *>()(first, &bar) && std::less<const Bar *>()(&bar, first + m_bars.size())) {
            const auto [lane, lanes] = m_lanes[std::size_t(&bar - first)];
            width = depth / std::max(1, lanes);
            from = inset + lane * width;
        }
    }
    return g.timeOnTop ? QRectF(band.left() + a, band.top() + from, len, width)
                       : QRectF(band.left() + from, band.top() + a, width, len);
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
    const int i = barIndexAt(point, g);
    return i < 0 ? 0 : m_bars[i].id;
}

int PlannerModel::barIndexAt(const QPointF &point, const Geometry &g) const
{
    const auto [first, last] = positionsIn(QRectF(point, QSizeF(0.5, 0.5)), g);
    for (int p = first; p <= last; ++p) {
        const QList<int> list = barsAt(p);
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (barRect(m_bars[*it], g).contains(point))
                return *it;
    }
    return -1;
}

QDateTime snapToSlot(const QDateTime &moment, int blockMinutes)
{
    const int block = std::max(1, blockMinutes);
    const double minutes = moment.time().msecsSinceStartOfDay() / 60000.0;
    const qint64 snapped = qint64(std::llround(minutes / block)) * block;
    return QDateTime(moment.date(), QTime(0, 0)).addSecs(snapped * 60);
}

DragMode PlannerModel::dragModeAt(const Bar &bar, const QPointF &point, const Geometry &g) const
{
    constexpr double kEdge = 5;
    const QRectF r = barRect(bar, g);
    if (r.isEmpty())
        return DragMode::Move;
    const double along = g.timeOnTop ? point.x() : point.y();
    const double a = g.timeOnTop ? r.left() : r.top();
    const double b = g.timeOnTop ? r.right() : r.bottom();
    // On a short bar the middle third still moves it.
    const double edge = std::min(kEdge, (b - a) / 3);
    if (along - a <= edge && bar.start == bar.wholeStart())
        return DragMode::ResizeStart;
    if (b - along <= edge && bar.end == bar.wholeEnd())
        return DragMode::ResizeEnd;
    return DragMode::Move;
}

std::optional<DragResult> PlannerModel::dragResult(const Bar &bar, DragMode mode, const QPointF &from, const QPointF &to,
                                                   const Geometry &g) const
{
    const int block = std::max(1, m_slots.blockMinutes);
    const double pixels = g.timeOnTop ? to.x() - from.x() : to.y() - from.y();
    const qint64 seconds = g.slotExtent > 0 ? qint64(std::llround(pixels / g.slotExtent * block * 60)) : 0;
    const QDateTime start = bar.wholeStart(), end = bar.wholeEnd();
    DragResult result{bar.resource, start, end};
    switch (mode) {
    case DragMode::Move: {
        // The position under the pointer gives the day and the resource; outside the positions
        // the bar keeps its own.
        const int own = positionOfBar(bar);
        const auto [p, q] = positionsIn(QRectF(to, QSizeF(0.5, 0.5)), g);
        Q_UNUSED(q);
        const double across = (g.timeOnTop ? to.y() : to.x()) - g.timeHeader;
        const int target = across >= 0 && p >= 0 && p < positionCount() ? p : own;
        qint64 days = 0;
        if (own >= 0 && target >= 0) {
            days = dayOfPosition(own).daysTo(dayOfPosition(target));
            result.resource = resourceOfPosition(target);
        }
        result.start = snapToSlot(start.addDays(days).addSecs(seconds), block);
        result.end = result.start.addSecs(start.secsTo(end));
        break;
    }
    case DragMode::ResizeStart:
        result.start = std::min(snapToSlot(start.addSecs(seconds), block), end);
        break;
    case DragMode::ResizeEnd:
        result.end = std::max(snapToSlot(end.addSecs(seconds), block), start);
        break;
    }
    if (result.start == start && result.end == end && result.resource == bar.resource)
        return std::nullopt;
    return result;
}

QRectF PlannerModel::iconRect(const QRectF &barRect, int index, double size)
{
    return QRectF(barRect.right() - 2 - size - index * (size + 2), barRect.top() + 2, size, size);
}

} // namespace platform::planner

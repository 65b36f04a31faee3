#pragma once

// The model behind every graphical planner of the program: positions (a resource on a day)
// down one axis, time slots of a day along the other, and bars on layers. It holds no
// widgets, so the arithmetic of slots, positions, completion and flashing is tested
// directly; the planner view in the widget layer only draws what the model says.
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

#include <vector>

namespace platform::planner {

// One row (or column) heading: a vehicle, a driver, an hour, a ride.
struct Resource {
    QVariant id;
    QString name;
};

enum class BarShape { Rounded, Rectangle, VerticalArrow };

struct Bar {
    qint64 id = 0;
    int resource = 0;          // index into the model's resources
    QDateTime start, end;
    QString caption;           // the bar's caption line (after its time range)
    QString text;              // the bar's body text
    QColor color = QColor(0x00, 0xff, 0x00);
    QColor gradient;           // invalid: no gradient
    QColor fontColor = Qt::black;
    int layer = 0;
    int completion = -1;       // 0..100 shown as a completion bar; -1 none
    bool flashing = false;
    BarShape shape = BarShape::Rounded;
    QList<int> icons;          // picture numbers of the window's image list
    bool showTimes = true;     // caption starts with the time range
    QString hint;              // the balloon; empty: the caption and the text
    // The whole item a bar shows part of (one day of an item across days); invalid: the bar is
    // the whole item.
    QDateTime itemStart, itemEnd;

    QDateTime wholeStart() const { return itemStart.isValid() ? itemStart : start; }
    QDateTime wholeEnd() const { return itemEnd.isValid() ? itemEnd : end; }
};

// What dragging a bar does: move its item, or move the item's start or end edge.
enum class DragMode { Move, ResizeStart, ResizeEnd };

// The item a drag leaves: its new start and end and the resource under the pointer.
struct DragResult {
    int resource = 0;
    QDateTime start, end;
};

// A moment moved to the nearest slot boundary of `blockMinutes`.
QDateTime snapToSlot(const QDateTime &moment, int blockMinutes);

// The time axis: minutes per slot, the visible slots and the active (working) slots of a day.
struct SlotSettings {
    int blockMinutes = 15;
    int visibleFrom = 24, visibleTo = 92;
    int activeFrom = 0, activeTo = 68;
    int slotsPerDay() const { return blockMinutes > 0 ? 1440 / blockMinutes : 0; }
};

// The display settings of a start hour, an end hour and a block time: r slots per hour
// (60 divided by the block, whole division), visible r*start..r*end and active from six
// hours earlier, r*(start-6)..r*(end-6).
SlotSettings displaySettings(int startHour, int endHour, int blockMinutes);
// "Inzoomen": a block of 1 minute becomes 5, any other grows by 5. "Uitzoomen": 5 less,
// never below 1.
int zoomIn(int blockMinutes);
int zoomOut(int blockMinutes);
// A whole percentage shown as a completion bar: below 0 is 0, above 100 is 100.
int clampCompletion(int value);
// The range of a calendar selection: today when nothing is selected; otherwise the first
// selected date starts it and the last one, in selection order, ends it.
std::pair<QDate, QDate> selectionRange(const QList<QDate> &selected, const QDate &today);
// The number of days a planner shows for a range: the whole days between them plus one,
// at least one.
int daysInRange(const QDate &first, const QDate &last);

// Where a position lies on the screen and how long a slot is, in pixels.
struct Geometry {
    bool timeOnTop = true;     // positions as rows; false: positions as columns
    double slotExtent = 20;    // pixels per slot along the time axis
    double positionExtent = 24;
    double timeHeader = 36;    // the time line's depth
    double positionHeader = 90; // the position headings' depth
    double footer = 18;        // the completion line per position
};

class PlannerModel {
public:
    PlannerModel();

    // ---- positions ----------------------------------------------------------------------------
    // Days per resource; a value below 1 is ignored (the earlier value stays).
    void setDays(int days);
    int days() const { return m_days; }
    void setFirstDay(const QDate &day) { m_firstDay = day; }
    QDate firstDay() const { return m_firstDay; }
    // The resources; an empty list keeps the number of (now empty) resource rows shown before,
    // so a planner never shrinks to nothing.
    void setResources(const QList<Resource> &resources);
    const QList<Resource> &resources() const { return m_resources; }
    // Blank rows without resources (a planner before its first load); below 1 is ignored.
    void setBlankRows(int rows);
    int resourceRows() const { return m_resourceRows; }
    int positionCount() const { return m_resourceRows * m_days; }
    // The position of a resource on a day; -1 outside the shown days or resources.
    int positionOf(int resource, const QDate &day) const;
    int resourceOfPosition(int position) const { return m_days > 0 ? position / m_days : 0; }
    QDate dayOfPosition(int position) const { return m_firstDay.addDays(m_days > 0 ? position % m_days : 0); }
    // The group caption above a resource's positions (its name; empty for a blank row), and
    // the position's own caption: its date in the day caption format, after the day's name when
    // names are set.
    QString groupCaption(int position) const;
    QString positionCaption(int position) const;
    // The format of the date in a position's caption (a QDate format, "dd-MM" at first).
    void setDayCaptionFormat(const QString &format) { m_dayCaptionFormat = format; }
    QString dayCaptionFormat() const { return m_dayCaptionFormat; }
    // Whether the positions carry their caption while the planner shows a single day; at first
    // only a planner of several days dates its positions.
    void setDayCaptionOnOneDay(bool shown) { m_dayCaptionOnOneDay = shown; }
    bool showsDayCaptions() const { return m_days > 1 || m_dayCaptionOnOneDay; }
    // Names of the days, Sunday first ("Zon", "Maa", ...); empty for none.
    void setDayNames(const QStringList &names) { m_dayNames = names; }

    // ---- time -----------------------------------------------------------------------------------
    void setSlots(const SlotSettings &settings) { m_slots = settings; }
    const SlotSettings &slotSettings() const { return m_slots; }
    // The slot (with fraction) of a moment on its own day.
    double slotOf(const QTime &time) const;

    // ---- bars -----------------------------------------------------------------------------------
    void clearBars();
    // Adds a bar; its position follows from its resource and the day of its start.
    void addBar(const Bar &bar);
    // Adds a bar that may run over several days as one bar per shown day it covers.
    void addBarAcrossDays(const Bar &bar);
    void removeLayer(int layer);
    void setLayerVisible(int layer, bool visible);
    bool layerVisible(int layer) const;
    const std::vector<Bar> &bars() const { return m_bars; }
    const Bar *barById(qint64 id) const;
    // The visible bars of a position, in order of start.
    QList<int> barsAt(int position) const;
    int positionOfBar(const Bar &bar) const;
    bool hasFlashingBars() const;
    // Whether bars that overlap in time share their position side by side, each in a lane of its
    // own across the position, rather than each covering the whole position; off at first.
    void setOverlap(bool overlap);
    bool overlap() const { return m_overlap; }

    // The share of a position's active time that its bars cover, as a whole percentage
    // (overlapping bars count once).
    int activeCompletion(int position) const;

    // ---- geometry -------------------------------------------------------------------------------
    // The bar's rectangle (in scene pixels, headers included); empty when it lies outside the
    // visible slots or its position is not shown. A bar that ends before it starts (it runs
    // past midnight) is drawn to the end of the visible day. With overlap on, a bar of the model
    // takes its lane of the position; a copy of a bar (a dragged one) takes the whole position.
    QRectF barRect(const Bar &bar, const Geometry &g) const;
    QRectF positionRect(int position, const Geometry &g) const;
    QSizeF sceneSize(const Geometry &g) const;
    // The positions whose band meets the given rectangle (scene pixels), as a range.
    std::pair<int, int> positionsIn(const QRectF &area, const Geometry &g) const;
    // The bar under a scene point; 0 when none.
    qint64 barAt(const QPointF &point, const Geometry &g) const;
    // The index (in m_bars order) of the bar under a scene point; -1 when none.
    int barIndexAt(const QPointF &point, const Geometry &g) const;

    // ---- editing --------------------------------------------------------------------------------
    // What pressing a bar at a scene point drags: the item's start or end when the point lies on
    // that edge of the bar (the item's own edge, not a day's cut), else the whole item.
    DragMode dragModeAt(const Bar &bar, const QPointF &point, const Geometry &g) const;
    // The item after dragging its bar from one scene point to another: moved by the time (and
    // the days of the positions) between them, or with the dragged edge moved, the moved edge
    // snapped to the slots; an edge never passes the other. Nothing when the item stays as it was.
    std::optional<DragResult> dragResult(const Bar &bar, DragMode mode, const QPointF &from, const QPointF &to,
                                         const Geometry &g) const;
    // Where a bar's picture `index` (of its icons) is drawn, `size` pixels square: in the bar's top
    // corner at the end of the time, the first picture outermost.
    static QRectF iconRect(const QRectF &barRect, int index, double size);

private:
    void ensureIndex() const;
    void assignLanes(const std::vector<int> &positionBars) const;
    int m_days = 1;
    int m_resourceRows = 30;
    QDate m_firstDay;
    QList<Resource> m_resources;
    SlotSettings m_slots;
    std::vector<Bar> m_bars;
    QList<int> m_hiddenLayers;
    QStringList m_dayNames;
    QString m_dayCaptionFormat = QStringLiteral("dd-MM");
    bool m_dayCaptionOnOneDay = false;
    bool m_overlap = false;
    // Bars by position, kept in order of start; rebuilt lazily after a change.
    mutable std::vector<std::vector<int>> m_byPosition;
    // With overlap on, per bar: its lane and the number of lanes of the bars it overlaps with.
    mutable std::vector<std::pair<int, int>> m_lanes;
    mutable bool m_indexed = false;
};

} // namespace platform::planner

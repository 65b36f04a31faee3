// The planner model (positions, slots, layers, completion, flashing, geometry), the planner
// widget driven by mouse events, the calendar's selections and printing a view as shown.
#include <platform/planner/plannermodel.h>
#include <platform/report/printshown.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>
#include <platform/ui/plannercalendar.h>
#include <platform/ui/plannerview.h>

#include <platform/db.h>

#include <testsupport.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using namespace platform::planner;

namespace {

Bar bar(qint64 id, int resource, const QDateTime &start, const QDateTime &end, int layer = 0)
{
    Bar b;
    b.id = id;
    b.resource = resource;
    b.start = start;
    b.end = end;
    b.layer = layer;
    return b;
}

QDateTime at(const QDate &d, int h, int m = 0) { return QDateTime(d, QTime(h, m)); }

const QDate kDay(2014, 5, 3);

} // namespace

// ---- slots -------------------------------------------------------------------------------------

struct SlotCase {
    const char *name;
    int start, end, block;
    int visibleFrom, visibleTo, activeFrom, activeTo;
};
const SlotCase kSlotCases[] = {
    {"quarters", 6, 23, 15, 24, 92, 0, 68},
    {"block_of_seven_gives_eight_per_hour", 6, 23, 7, 48, 184, 0, 136},
    {"hours", 6, 18, 60, 6, 18, 0, 12},
};
class DisplaySettings : public testing::TestWithParam<SlotCase> {};
TEST_P(DisplaySettings, VisibleAndActiveSlotsFollowStartEndAndBlock)
{
    const SlotCase &c = GetParam();
    const SlotSettings s = displaySettings(c.start, c.end, c.block);
    EXPECT_EQ(s.visibleFrom, c.visibleFrom);
    EXPECT_EQ(s.visibleTo, c.visibleTo);
    EXPECT_EQ(s.activeFrom, c.activeFrom);
    EXPECT_EQ(s.activeTo, c.activeTo);
}
INSTANTIATE_TEST_SUITE_P(Planner, DisplaySettings, testing::ValuesIn(kSlotCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PlannerZoom, InzoomenAndUitzoomenStepByFiveMinutes)
{
    EXPECT_EQ(zoomIn(1), 10);
    EXPECT_EQ(zoomIn(15), 20);
    EXPECT_EQ(zoomOut(5), 1);
    EXPECT_EQ(zoomOut(3), 1);
    EXPECT_EQ(zoomOut(20), 15);
}

TEST(PlannerPeriod, TheLastSelectedDateEndsTheRange)
{
    const QDate today(2014, 1, 1);
    EXPECT_EQ(selectionRange({}, today), std::make_pair(today, today));
    EXPECT_EQ(selectionRange({kDay, kDay.addDays(1), kDay.addDays(2)}, today), std::make_pair(kDay, kDay.addDays(2)));
    EXPECT_EQ(daysInRange(kDay, kDay), 1);
    EXPECT_EQ(daysInRange(kDay, kDay.addDays(2)), 3);
    EXPECT_EQ(daysInRange(kDay.addDays(2), kDay), 1);   // a range backwards shows one day
    EXPECT_EQ(clampCompletion(-3), 0);
    EXPECT_EQ(clampCompletion(120), 100);
}

// ---- positions -------------------------------------------------------------------------------

TEST(PlannerModelPositions, EveryResourceGetsOnePositionPerDayHeadedByItsDate)
{
    PlannerModel m;
    m.setFirstDay(kDay);
    m.setDays(3);
    m.setResources({{7, "12"}, {9, "14"}});
    EXPECT_EQ(m.positionCount(), 6);
    EXPECT_EQ(m.positionOf(1, kDay.addDays(2)), 5);
    EXPECT_EQ(m.positionOf(1, kDay.addDays(3)), -1);
    EXPECT_EQ(m.positionOf(2, kDay), -1);
    EXPECT_EQ(m.groupCaption(3), "14");
    EXPECT_EQ(m.positionCaption(3), "03-05");
    EXPECT_EQ(m.positionCaption(5), "05-05");

    m.setDays(0);                  // never below one day
    EXPECT_EQ(m.days(), 3);
    m.setResources({});            // no resources: the rows shown before stay, blank
    EXPECT_EQ(m.resourceRows(), 2);
    EXPECT_EQ(m.groupCaption(0), "");
    m.setBlankRows(30);
    EXPECT_EQ(m.positionCount(), 90);
}

TEST(PlannerViewHeadings, DaysShowAsDayAndMonthOnSeveralDaysUnlessTheOwnerGivesAFormat)
{
    platform::PlannerView view;
    PlannerModel &m = view.model();
    m.setFirstDay(kDay);
    m.setResources({{7, "12"}});
    EXPECT_EQ(view.headingText(0), "12");              // one day: the resource alone
    m.setDays(3);
    EXPECT_EQ(view.headingText(0), "12  03-05");
    EXPECT_EQ(view.headingText(2), "05-05");

    m.setDayCaptionFormat("dd/MM/yyyy");
    EXPECT_EQ(view.headingText(2), "05/05/2014");
    m.setDays(1);
    EXPECT_EQ(view.headingText(0), "12");
    m.setDayCaptionOnOneDay(true);
    EXPECT_EQ(view.headingText(0), "12  03/05/2014");
    m.setResources({{7, ""}});
    EXPECT_EQ(view.headingText(0), "03/05/2014");      // no resource name: the date alone
    view.modelChanged();
    EXPECT_DOUBLE_EQ(view.geometry().positionHeader, 90);   // short headings keep the usual width

    // A long name and its day widen the headings rather than being cut off.
    m.setResources({{7, "VX-123-B - 12"}});
    view.modelChanged();
    QFont f = view.font();
    f.setPointSize(8);
    EXPECT_GT(view.geometry().positionHeader, QFontMetricsF(f).horizontalAdvance(view.headingText(0)));
}

// ---- bars, layers, completion ----------------------------------------------------------------------

TEST(PlannerModelBars, BarsSortByStartAndLayersHideAndGo)
{
    PlannerModel m;
    m.setFirstDay(kDay);
    m.setResources({{1, "1"}});
    m.addBar(bar(2, 0, at(kDay, 10), at(kDay, 11), 8));
    m.addBar(bar(1, 0, at(kDay, 8), at(kDay, 9), 10));
    m.addBar(bar(3, 0, at(kDay.addDays(1), 8), at(kDay.addDays(1), 9)));   // outside the one day shown
    ASSERT_EQ(m.barsAt(0).size(), 2);
    EXPECT_EQ(m.bars()[m.barsAt(0)[0]].id, 1);
    m.setLayerVisible(10, false);
    ASSERT_EQ(m.barsAt(0).size(), 1);
    EXPECT_EQ(m.bars()[m.barsAt(0)[0]].id, 2);
    m.setLayerVisible(10, true);
    m.removeLayer(8);
    ASSERT_EQ(m.barsAt(0).size(), 1);
    EXPECT_EQ(m.bars()[m.barsAt(0)[0]].id, 1);
    EXPECT_FALSE(m.hasFlashingBars());
    Bar late = bar(4, 0, at(kDay, 23, 30), at(kDay, 0, 15));
    late.flashing = true;
    m.addBar(late);
    EXPECT_TRUE(m.hasFlashingBars());
    m.setLayerVisible(0, false);
    EXPECT_FALSE(m.hasFlashingBars());
}

TEST(PlannerModelBars, ActiveCompletionCountsOverlapsOnceAndOnlyInsideTheActiveTime)
{
    PlannerModel m;
    m.setFirstDay(kDay);
    m.setResources({{1, "1"}});
    m.setSlots(displaySettings(16, 20, 60));   // active 10:00 to 14:00
    m.addBar(bar(1, 0, at(kDay, 9), at(kDay, 11)));       // one hour inside
    m.addBar(bar(2, 0, at(kDay, 10, 30), at(kDay, 11, 30)));   // half an hour more
    m.addBar(bar(3, 0, at(kDay, 15), at(kDay, 16)));      // outside
    EXPECT_EQ(m.activeCompletion(0), 37);                 // 90 of 240 minutes
}

TEST(PlannerModelBars, ABarAcrossDaysIsCutPerShownDay)
{
    PlannerModel m;
    m.setFirstDay(kDay);
    m.setDays(3);
    m.setResources({{1, "1"}});
    m.addBarAcrossDays(bar(1, 0, at(kDay.addDays(-5), 8), at(kDay.addDays(1), 12)));
    EXPECT_EQ(m.barsAt(0).size(), 1);
    EXPECT_EQ(m.barsAt(1).size(), 1);
    EXPECT_EQ(m.barsAt(2).size(), 0);
    EXPECT_EQ(m.bars()[m.barsAt(1)[0]].end, at(kDay.addDays(1), 12));
}

TEST(PlannerModelGeometry, BarsLieInTheirPositionAlongTheTimeAndTurnWithIt)
{
    PlannerModel m;
    m.setFirstDay(kDay);
    m.setResources({{1, "1"}, {2, "2"}});
    m.setSlots(displaySettings(6, 18, 60));
    Geometry g;
    g.slotExtent = 10;
    g.positionExtent = 20;
    const Bar b = bar(5, 1, at(kDay, 8), at(kDay, 9, 30));
    m.addBar(b);
    const QRectF r = m.barRect(b, g);
    EXPECT_DOUBLE_EQ(r.left(), g.positionHeader + 20);
    EXPECT_DOUBLE_EQ(r.width(), 15);
    EXPECT_GT(r.top(), g.timeHeader + 20);
    EXPECT_EQ(m.barAt(r.center(), g), 5);
    EXPECT_EQ(m.barAt(r.center() + QPointF(0, 20), g), 0);
    // Before the visible day's start: not drawn; past midnight: to the end of the visible day.
    EXPECT_TRUE(m.barRect(bar(6, 0, at(kDay, 4), at(kDay, 5)), g).isEmpty());
    const QRectF late = m.barRect(bar(7, 0, at(kDay, 17), at(kDay, 0, 15)), g);
    EXPECT_DOUBLE_EQ(late.right(), g.positionHeader + 120);
    g.timeOnTop = false;
    const QRectF turned = m.barRect(b, g);
    EXPECT_DOUBLE_EQ(turned.top(), g.positionHeader + 20);
    EXPECT_DOUBLE_EQ(turned.height(), 15);
    EXPECT_EQ(m.barAt(turned.center(), g), 5);
}

TEST(PlannerModelGeometry, InOverlapModeOverlappingBarsShareTheirPositionInLanes)
{
    PlannerModel m;
    m.setFirstDay(kDay);
    m.setResources({{1, "1"}, {2, "2"}});
    m.setSlots(displaySettings(6, 24, 60));
    Geometry g;
    g.slotExtent = 10;
    g.positionExtent = 40;   // 36 pixels inside the insets
    // 08-10 and 09-11 overlap; 10:30-12 overlaps only the second and takes the first lane again;
    // 13-14 is alone; a bar past midnight overlaps one at 20:00; another resource's bar is alone.
    m.addBar(bar(1, 0, at(kDay, 8), at(kDay, 10)));
    m.addBar(bar(2, 0, at(kDay, 9), at(kDay, 11)));
    m.addBar(bar(3, 0, at(kDay, 10, 30), at(kDay, 12)));
    m.addBar(bar(4, 0, at(kDay, 13), at(kDay, 14)));
    m.addBar(bar(5, 0, at(kDay, 19), at(kDay, 0, 15)));
    m.addBar(bar(6, 0, at(kDay, 20), at(kDay, 20, 30)));
    m.addBar(bar(7, 1, at(kDay, 9), at(kDay, 10)));
    const auto rectOf = [&](qint64 id) { return m.barRect(*m.barById(id), g); };
    const double top0 = g.timeHeader + 2, top1 = g.timeHeader + 40 + 2;

    EXPECT_FALSE(m.overlap());
    for (qint64 id = 1; id <= 6; ++id) {
        EXPECT_DOUBLE_EQ(rectOf(id).top(), top0) << id;
        EXPECT_DOUBLE_EQ(rectOf(id).height(), 36) << id;
    }
    EXPECT_TRUE(rectOf(1).intersects(rectOf(2)));

    m.setOverlap(true);
    struct Lane {
        qint64 id;
        double top, height;
    };
    const Lane lanes[] = {{1, top0, 18}, {2, top0 + 18, 18}, {3, top0, 18}, {4, top0, 36},
                          {5, top0, 18}, {6, top0 + 18, 18}, {7, top1, 36}};
    for (const Lane &l : lanes) {
        EXPECT_DOUBLE_EQ(rectOf(l.id).top(), l.top) << l.id;
        EXPECT_DOUBLE_EQ(rectOf(l.id).height(), l.height) << l.id;
    }
    EXPECT_FALSE(rectOf(1).intersects(rectOf(2)));
    EXPECT_EQ(m.barAt(rectOf(1).center(), g), 1);
    EXPECT_EQ(m.barAt(rectOf(2).center(), g), 2);
    // Turned, the lanes lie side by side across the position's width.
    g.timeOnTop = false;
    EXPECT_DOUBLE_EQ(rectOf(2).left(), g.timeHeader + 2 + 18);
    EXPECT_DOUBLE_EQ(rectOf(2).width(), 18);
    // A copy of a bar (as a drag draws it) is not one of the model's bars: the whole position.
    const Bar copy = *m.barById(2);
    EXPECT_DOUBLE_EQ(m.barRect(copy, g).width(), 36);

    m.setOverlap(false);
    EXPECT_DOUBLE_EQ(rectOf(2).left(), g.timeHeader + 2);
    EXPECT_DOUBLE_EQ(rectOf(2).width(), 36);
}

// ---- dragging --------------------------------------------------------------------------------------

// Two resources over two days, half-hour slots ten pixels wide: positions 0 and 1 are the first
// resource on the first and the second day, 2 and 3 the second resource.
struct DragModel {
    PlannerModel m;
    Geometry g;
    DragModel()
    {
        m.setFirstDay(kDay);
        m.setDays(2);
        m.setResources({{1, "1"}, {2, "2"}});
        m.setSlots(displaySettings(0, 24, 30));
        g.slotExtent = 10;
        g.positionExtent = 20;
    }
    // The scene point of a time of day in a position.
    QPointF point(int position, int hour, int minute = 0) const
    {
        return {g.positionHeader + (hour * 60 + minute) / 30.0 * 10, g.timeHeader + position * 20 + 10};
    }
};

struct DragCase {
    const char *name;
    DragMode mode;
    int toPosition, toHour, toMinute;   // where the pointer lets go; it was pressed at 08:00 in position 0
    bool changes;
    int resource;
    QDateTime start, end;
};
// The item runs 07:00-09:00 on the first day of the first resource.
const DragCase kDragCases[] = {
    {"move_snaps_to_the_nearest_slot", DragMode::Move, 0, 8, 25, true, 0, at(kDay, 7, 30), at(kDay, 9, 30)},
    {"move_less_than_half_a_slot_changes_nothing", DragMode::Move, 0, 7, 50, false, 0, {}, {}},
    {"move_to_the_next_day", DragMode::Move, 1, 8, 0, true, 0, at(kDay.addDays(1), 7), at(kDay.addDays(1), 9)},
    {"move_to_another_resource", DragMode::Move, 2, 9, 0, true, 1, at(kDay, 8), at(kDay, 10)},
    {"end_edge_later", DragMode::ResizeEnd, 0, 9, 0, true, 0, at(kDay, 7), at(kDay, 10)},
    {"end_edge_never_before_the_start", DragMode::ResizeEnd, 0, 4, 0, true, 0, at(kDay, 7), at(kDay, 7)},
    {"start_edge_earlier", DragMode::ResizeStart, 3, 6, 30, true, 0, at(kDay, 5, 30), at(kDay, 9)},
};
class PlannerDrag : public testing::TestWithParam<DragCase> {};
TEST_P(PlannerDrag, MovesTheItemOrItsEdgeToTheSlots)
{
    const DragCase &c = GetParam();
    DragModel d;
    const Bar b = bar(5, 0, at(kDay, 7), at(kDay, 9));
    d.m.addBar(b);
    const auto result = d.m.dragResult(b, c.mode, d.point(0, 8), d.point(c.toPosition, c.toHour, c.toMinute), d.g);
    ASSERT_EQ(result.has_value(), c.changes);
    if (!result)
        return;
    EXPECT_EQ(result->resource, c.resource);
    EXPECT_EQ(result->start, c.start);
    EXPECT_EQ(result->end, c.end);
}
INSTANTIATE_TEST_SUITE_P(Planner, PlannerDrag, testing::ValuesIn(kDragCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PlannerDragAcrossDays, ADaysPartMovesItsWholeItemAndOnlyItsOwnEdgesResize)
{
    DragModel d;
    d.m.addBarAcrossDays(bar(8, 0, at(kDay, 22), at(kDay.addDays(1), 6)));
    ASSERT_EQ(d.m.bars().size(), 2u);
    const Bar &evening = d.m.bars()[0], &morning = d.m.bars()[1];
    const QRectF r = d.m.barRect(morning, d.g);
    EXPECT_EQ(d.m.dragModeAt(morning, QPointF(r.left() + 1, r.center().y()), d.g), DragMode::Move)
        << "midnight is no edge of the item";
    EXPECT_EQ(d.m.dragModeAt(morning, QPointF(r.right() - 1, r.center().y()), d.g), DragMode::ResizeEnd);
    const QRectF e = d.m.barRect(evening, d.g);
    EXPECT_EQ(d.m.dragModeAt(evening, QPointF(e.left() + 1, e.center().y()), d.g), DragMode::ResizeStart);
    const auto moved = d.m.dragResult(morning, DragMode::Move, d.point(1, 3), d.point(1, 4), d.g);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->start, at(kDay, 23));
    EXPECT_EQ(moved->end, at(kDay.addDays(1), 7));
}

// ---- the widget --------------------------------------------------------------------------------------

TEST(PlannerView, ClicksFocusABarAndDoubleClicksReportIt)
{
    platform::PlannerView view;
    view.resize(900, 400);
    PlannerModel &m = view.model();
    m.setFirstDay(QDate::currentDate());
    m.setResources({{1, "1"}, {2, "2"}});
    m.setSlots(displaySettings(0, 24, 60));
    const Bar b = bar(42, 1, at(QDate::currentDate(), 2), at(QDate::currentDate(), 8));
    m.addBar(b);
    view.modelChanged();
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QPoint point = view.mapFromScene(m.barRect(b, view.geometry()).center());
    QSignalSpy enter(&view, &platform::PlannerView::itemEnter);
    QSignalSpy exit(&view, &platform::PlannerView::itemExit);
    QSignalSpy twice(&view, &platform::PlannerView::itemDoubleClicked);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
    ASSERT_EQ(enter.size(), 1);
    EXPECT_EQ(enter[0][0].toLongLong(), 42);
    EXPECT_EQ(view.focusedBar(), 42);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, point);
    ASSERT_EQ(twice.size(), 1);
    EXPECT_EQ(twice[0][0].toLongLong(), 42);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(view.viewport()->width() - 5, view.viewport()->height() - 5));
    EXPECT_EQ(exit.size(), 1);
    EXPECT_EQ(view.focusedBar(), 0);
    EXPECT_FALSE(view.grabShown().isNull());
}

TEST(PlannerView, TheOverlapModeShowsABarThatAnotherCoveredAndReportsItsDoubleClick)
{
    platform::PlannerView view;
    view.resize(900, 300);
    PlannerModel &m = view.model();
    m.setFirstDay(kDay);
    m.setResources({{1, "1"}});
    m.setSlots(displaySettings(6, 18, 60));
    const auto plain = [](qint64 id, int from, int to, const QColor &color) {
        Bar b = bar(id, 0, at(kDay, from), at(kDay, to));
        b.color = color;
        b.showTimes = false;
        return b;
    };
    m.addBar(plain(1, 8, 11, Qt::red));
    m.addBar(plain(2, 9, 12, Qt::blue));
    view.modelChanged();
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // 10:00, a quarter of the position down: where the first bar's lane lies with overlap on.
    const QRectF band = m.positionRect(0, view.geometry());
    const auto pointAt10 = [&] {
        const double x = view.geometry().positionHeader + 4 * view.geometry().slotExtent;
        return view.mapFromScene(QPointF(x, band.top() + band.height() / 4));
    };
    const auto colourAt10 = [&] { return view.grabShown().pixelColor(pointAt10()); };
    QSignalSpy twice(&view, &platform::PlannerView::itemDoubleClicked);

    EXPECT_EQ(colourAt10(), QColor(Qt::blue));   // the later bar covers the earlier one
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, pointAt10());
    view.setOverlap(true);
    EXPECT_TRUE(view.overlap());
    EXPECT_EQ(colourAt10(), QColor(Qt::red));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, pointAt10());
    ASSERT_EQ(twice.size(), 2);
    EXPECT_EQ(twice[0][0].toLongLong(), 2);
    EXPECT_EQ(twice[1][0].toLongLong(), 1);
}

TEST(PlannerView, AnEditablePlannerReportsDragsPicturesAndMenus)
{
    platform::PlannerView view;
    view.resize(900, 400);
    PlannerModel &m = view.model();
    const QDate today = QDate::currentDate();
    m.setFirstDay(today);
    m.setResources({{1, "1"}});
    m.setSlots(displaySettings(0, 24, 60));
    Bar b = bar(42, 0, at(today, 6), at(today, 12));
    b.icons = {5};
    m.addBar(b);
    view.modelChanged();
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QRectF r = m.barRect(b, view.geometry());
    const QPoint middle = view.mapFromScene(r.center());
    const QPoint twoHoursLater = view.mapFromScene(r.center() + QPointF(2 * view.geometry().slotExtent, 0));
    QSignalSpy changed(&view, &platform::PlannerView::itemChanged);
    const auto drag = [&] {
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, middle);
        QMouseEvent move(QEvent::MouseMove, QPointF(twoHoursLater), view.viewport()->mapToGlobal(QPointF(twoHoursLater)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, twoHoursLater);
    };
    drag();
    EXPECT_TRUE(changed.isEmpty()) << "a read-only planner moves nothing";
    view.setEditable(true);
    drag();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toLongLong(), 42);
    EXPECT_EQ(changed[0][2].toDateTime(), at(today, 8));
    EXPECT_EQ(changed[0][3].toDateTime(), at(today, 14));
    EXPECT_EQ(m.barById(42)->start, at(today, 6)) << "the owner writes the change and redraws";

    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    view.setPictures(QList<QImage>(6, picture));
    QSignalSpy pictures(&view, &platform::PlannerView::itemPictureClicked);
    const QPoint icon = view.mapFromScene(PlannerModel::iconRect(r, 0, 12).center());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, icon);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0][1].toInt(), 0);
    EXPECT_EQ(changed.size(), 1) << "a picture click moves nothing";

    QSignalSpy menus(&view, &platform::PlannerView::itemMenuRequested);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, middle, view.viewport()->mapToGlobal(middle));
    QApplication::sendEvent(view.viewport(), &menu);
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0][0].toLongLong(), 42);
}

struct NotableDayCase {
    const char *name;
    QDate date;
};
// 2013 as the fixed list has it; in 2025 King's day falls on a Sunday and moves to the Saturday.
const NotableDayCase kNotableDays[] = {
    {"1e Paasdag", {2013, 3, 31}},     {"Hemelvaartsdag", {2013, 5, 9}}, {"2e Pinksterdag", {2013, 5, 20}},
    {"Zomertijd", {2013, 3, 31}},      {"Wintertijd", {2013, 10, 27}},   {"Moederdag", {2013, 5, 12}},
    {"Vaderdag", {2013, 6, 16}},       {"Prinsjesdag", {2013, 9, 17}},   {"Koningsdag", {2025, 4, 26}},
    {"2e Paasdag", {2026, 4, 6}},      {"Koningsdag", {2026, 4, 27}},    {"1e Pinksterdag", {2026, 5, 24}},
    {"Zomertijd", {2026, 3, 29}},      {"Wintertijd", {2026, 10, 25}},   {"Prinsjesdag", {2026, 9, 15}},
    {"Moederdag", {2026, 5, 10}},      {"Vaderdag", {2026, 6, 21}},      {"2e Kerstdag", {2026, 12, 26}},
};

TEST(PlannerCalendar, TheNotableDaysFallOnTheirDayInEveryYear)
{
    for (const NotableDayCase &c : kNotableDays) {
        QStringList named;
        for (const platform::MarkedDay &d : platform::notableDaysOf(c.date.year()))
            if (d.date == c.date)
                named << d.name;
        EXPECT_TRUE(named.contains(QString::fromUtf8(c.name))) << c.name << " " << c.date.toString(Qt::ISODate).toStdString();
    }
    const QList<platform::MarkedDay> days = platform::notableDaysOf(2026);
    EXPECT_EQ(days.size(), 18);
    EXPECT_EQ(std::count_if(days.begin(), days.end(), [](const platform::MarkedDay &d) { return d.holiday; }), 9);
}

TEST(PlannerCalendar, CtrlAddsDaysShiftSelectsARunAndAWeekSelectsSevenDays)
{
    platform::PlannerCalendar calendar;
    QSignalSpy days(&calendar, &platform::PlannerCalendar::daySelected);
    QSignalSpy weeks(&calendar, &platform::PlannerCalendar::weekSelected);
    calendar.select(kDay.addDays(2));
    calendar.select(kDay, true);
    EXPECT_EQ(calendar.selectedDates(), (QList<QDate>{kDay.addDays(2), kDay}));
    calendar.select(kDay.addDays(4), false, true);   // a run from the first selected day
    EXPECT_EQ(calendar.selectedDates().size(), 3);
    EXPECT_EQ(calendar.selectedDates().first(), kDay.addDays(2));
    EXPECT_EQ(calendar.selectedDates().last(), kDay.addDays(4));
    calendar.selectWeek(QDate(2014, 5, 7));
    ASSERT_EQ(calendar.selectedDates().size(), 7);
    EXPECT_EQ(calendar.selectedDates().first(), QDate(2014, 5, 5));
    EXPECT_EQ(days.size(), 3);
    EXPECT_EQ(weeks.size(), 1);

    // An owner that moves to the chosen day hands the calendar its own selected date back.
    calendar.setDate(calendar.selectedDates().constFirst());
    EXPECT_EQ(calendar.selectedDates(), QList<QDate>{QDate(2014, 5, 5)});
}

TEST(PrintAsShown, ThePictureFillsOneLandscapePage)
{
    QTemporaryDir dir;
    platform::Db db = platform::openTestDatabase(platform::Engine::SQLite, dir.path());
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::red);
    int pages = -1;
    bool landscape = false;
    bool hasImage = false;
    platform::report::setPreviewHandler([&](platform::report::ReportRun &run, QWidget *) {
        pages = run.pageCount();
        landscape = run.layout().page.landscape;
        for (const platform::report::PageItem &item : run.page(0).items)
            hasImage = hasImage || (item.kind == platform::report::PageItem::Kind::Image && !item.image.isNull());
    });
    platform::report::printAsShown(db, picture, "Visualisatie ritten per dag", nullptr);
    platform::report::setPreviewHandler({});
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(landscape);
    EXPECT_TRUE(hasImage);
}

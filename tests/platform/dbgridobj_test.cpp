#include <platform/ui/dbgridobj.h>

#include <testsupport.h>

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

using platform::TDBGridObj;

namespace {

class GridTest : public testing::Test {
protected:
    QStandardItemModel model{30, 4};
    TDBGridObj grid;

    void showGrid()
    {
        grid.resize(400, 300);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
};

TEST_F(GridTest, RowHeightAppliesToRowsNowAndLater)
{
    EXPECT_EQ(grid.RowHeight(), 0);
    grid.SetRowHeight(12); // below the font's minimum: must still apply
    grid.setModel(&model);
    EXPECT_EQ(grid.RowHeight(), 12);
    EXPECT_EQ(grid.rowHeight(0), 12);
    EXPECT_EQ(grid.rowHeight(29), 12);

    grid.setProperty("RowHeight", 20);
    EXPECT_EQ(grid.RowHeight(), 20);
    EXPECT_EQ(grid.rowHeight(5), 20);
    model.appendRow(new QStandardItem(QStringLiteral("new")));
    EXPECT_EQ(grid.rowHeight(30), 20);
}

TEST_F(GridTest, RowAndColCountTitleRowAndIndicator)
{
    grid.setModel(&model);
    EXPECT_EQ(grid.Row(), -1);
    grid.setCurrentIndex(model.index(3, 2));
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Col(), 3);

    grid.verticalHeader()->hide();
    grid.horizontalHeader()->hide();
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);

    grid.SetRow(6);
    grid.SetCol(1);
    EXPECT_EQ(grid.currentIndex(), model.index(6, 1));
}

TEST_F(GridTest, ColCountsColumnsInTheirShownOrder)
{
    grid.setModel(&model);
    grid.horizontalHeader()->moveSection(3, 0);
    grid.setCurrentIndex(model.index(0, 3));
    EXPECT_EQ(grid.Col(), 1); // first shown column, after the indicator
    EXPECT_EQ(grid.CellRect(1, 1).left(), grid.viewport()->geometry().left());
}

TEST_F(GridTest, CellRectOfTheCurrentCellCoversItsVisualRect)
{
    grid.setModel(&model);
    grid.SetRowHeight(20);
    showGrid();
    grid.setCurrentIndex(model.index(2, 1));

    const QRect cell = grid.CellRect(grid.Col(), grid.Row());
    const QRect expected =
        grid.visualRect(model.index(2, 1)).translated(grid.viewport()->geometry().topLeft());
    EXPECT_EQ(cell, expected);
    EXPECT_EQ(grid.rowHeight(2), 20);
    EXPECT_EQ(grid.childAt(cell.center()), grid.viewport());
}

TEST_F(GridTest, CellRectOfTitlesAndIndicator)
{
    grid.setModel(&model);
    showGrid();
    const QRect title = grid.CellRect(2, 0);
    EXPECT_EQ(title.top(), grid.horizontalHeader()->geometry().top());
    EXPECT_EQ(title.height(), grid.horizontalHeader()->height());
    EXPECT_EQ(title.left(), grid.CellRect(2, 1).left());
    EXPECT_EQ(title.width(), grid.columnWidth(1));

    const QRect indicator = grid.CellRect(0, 3);
    EXPECT_EQ(indicator.left(), grid.verticalHeader()->geometry().left());
    EXPECT_EQ(indicator.top(), grid.CellRect(1, 3).top());
    EXPECT_EQ(grid.childAt(indicator.center()), grid.verticalHeader()->viewport());
}

TEST_F(GridTest, CellRectIsEmptyForCellsOutOfSightOrOutOfRange)
{
    grid.setModel(&model);
    grid.SetRowHeight(20);
    showGrid();
    EXPECT_TRUE(grid.CellRect(1, 29).isEmpty()); // below the visible rows
    grid.scrollToBottom();
    EXPECT_FALSE(grid.CellRect(1, 30).isEmpty());
    EXPECT_TRUE(grid.CellRect(1, 1).isEmpty()); // scrolled away
    EXPECT_TRUE(grid.CellRect(1, 31).isEmpty());
    EXPECT_TRUE(grid.CellRect(5, 2).isEmpty());
    EXPECT_TRUE(grid.CellRect(-1, 2).isEmpty());
    grid.setColumnHidden(0, true);
    EXPECT_TRUE(grid.CellRect(1, 30).isEmpty());
}

TEST_F(GridTest, NoModelNoCells)
{
    EXPECT_TRUE(grid.CellRect(1, 1).isEmpty());
    EXPECT_EQ(grid.Col(), -1);
}

} // namespace

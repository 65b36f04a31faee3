#include "dbgridobj.h"

#include "gridkit.h"

#include <QHeaderView>

namespace platform {

TDBGridObj::TDBGridObj(QWidget *parent) : QTableView(parent)
{
    keepColumnTitlesWhole(horizontalHeader());
}

void TDBGridObj::SetRowHeight(int Value)
{
    if (Value == FRowHeight)
        return;
    FRowHeight = Value;
    if (Value < 0)
        return;
    QHeaderView *rows = verticalHeader();
    // The header never makes a section smaller than its minimum, which follows the font.
    if (Value < rows->minimumSectionSize())
        rows->setMinimumSectionSize(Value);
    rows->setDefaultSectionSize(Value);
    if (model())
        doItemsLayout();
}

int TDBGridObj::titleOffset() const
{
    return horizontalHeader()->isHidden() ? 0 : 1;
}

int TDBGridObj::indicatorOffset() const
{
    return verticalHeader()->isHidden() ? 0 : 1;
}

int TDBGridObj::Row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + titleOffset() : -1;
}

int TDBGridObj::Col() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? horizontalHeader()->visualIndex(current.column()) + indicatorOffset() : -1;
}

void TDBGridObj::SetRow(int ARow)
{
    if (!model())
        return;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex target = model()->index(ARow - titleOffset(), column, rootIndex());
    if (target.isValid())
        setCurrentIndex(target);
}

void TDBGridObj::SetCol(int ACol)
{
    if (!model())
        return;
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    const int logical = horizontalHeader()->logicalIndex(ACol - indicatorOffset());
    const QModelIndex target = model()->index(row, logical, rootIndex());
    if (target.isValid())
        setCurrentIndex(target);
}

QRect TDBGridObj::CellRect(int ACol, int ARow) const
{
    const QAbstractItemModel *data = model();
    if (!data || ACol < 0 || ARow < 0)
        return {};
    const QRect cells = viewport()->geometry();
    const QHeaderView *titles = horizontalHeader();
    const QHeaderView *indicator = verticalHeader();

    int left, width, areaLeft, areaRight;
    if (ACol < indicatorOffset()) {
        left = areaLeft = indicator->geometry().left();
        width = indicator->width();
        areaRight = indicator->geometry().right();
    } else {
        const int logical = titles->logicalIndex(ACol - indicatorOffset());
        if (logical < 0 || titles->isSectionHidden(logical))
            return {};
        left = cells.left() + titles->sectionViewportPosition(logical);
        width = titles->sectionSize(logical);
        areaLeft = cells.left();
        areaRight = cells.right();
    }

    int top, height, areaTop, areaBottom;
    if (ARow < titleOffset()) {
        top = areaTop = titles->geometry().top();
        height = titles->height();
        areaBottom = titles->geometry().bottom();
    } else {
        const int row = ARow - titleOffset();
        if (row >= data->rowCount(rootIndex()) || isRowHidden(row))
            return {};
        top = cells.top() + indicator->sectionViewportPosition(row);
        height = indicator->sectionSize(row);
        areaTop = cells.top();
        areaBottom = cells.bottom();
    }

    // A data cell excludes its grid lines, as the view's own cell rectangles do.
    if (showGrid() && ACol >= indicatorOffset() && ARow >= titleOffset()) {
        --width;
        --height;
    }
    const QRect cell(left, top, width, height);
    const QRect area(QPoint(areaLeft, areaTop), QPoint(areaRight, areaBottom));
    return cell.intersects(area) ? cell : QRect();
}

} // namespace platform

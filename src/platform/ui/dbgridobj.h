#pragma once

#include <QRect>
#include <QTableView>

namespace platform {

// The data grid of the modules, with a settable row height and the grid coordinates that
// modules use to lay buttons and editors over cells.
//
// Grid coordinates count as the classic data grids do: row 0 is the title row while the column
// titles show, column 0 the indicator column while the row indicator (vertical header) shows;
// the data rows (model rows) and the columns (in their shown order) follow.
class TDBGridObj : public QTableView {
    Q_OBJECT
    Q_PROPERTY(int RowHeight READ RowHeight WRITE SetRowHeight)

public:
    explicit TDBGridObj(QWidget *parent = nullptr);

    int RowHeight() const { return FRowHeight; }
    // Makes Value the height of every row; a grid that shows data lays its rows out again.
    void SetRowHeight(int Value);

    // The grid coordinates of the current cell; -1 when there is none.
    int Row() const;
    int Col() const;
    void SetRow(int ARow);
    void SetCol(int ACol);

    // The rectangle of a cell in the grid's own coordinates; empty when the cell does not
    // exist or lies outside the visible part of the grid.
    QRect CellRect(int ACol, int ARow) const;

protected:
    int FRowHeight = 0;

private:
    int titleOffset() const;
    int indicatorOffset() const;
};

} // namespace platform

#pragma once

#include <QColor>
#include <QStringList>
#include <QTableWidget>

namespace tripsheets {

// The read-only grids of the trip-sheet windows: rows alternate white and cream, the selected
// row is yellow with black text, one whole row is selected at a time.
class SheetGrid final : public QTableWidget {
    Q_OBJECT
public:
    explicit SheetGrid(const QStringList &titles, QWidget *parent = nullptr);

    // Replaces the rows; `key` of each row is kept as the row's data and found again by keyOf.
    void setRowCount(int rows) { QTableWidget::setRowCount(rows); }
    void setCell(int row, int column, const QString &text, const QVariant &key = {});
    // Fills a cell with a colour (the state letters); the text in `text` or the same colour.
    void colourCell(int row, int column, const QColor &fill, const QColor &text = {});
    QVariant keyOf(int row) const;
    int currentKeyRow(const QVariant &key) const;
    // Selects the row holding the key; false when none does.
    bool selectKey(const QVariant &key);
    QVariant currentKey() const { return currentRow() < 0 ? QVariant() : keyOf(currentRow()); }
};

// The colour of a vehicle's state letter in the lists of services.
QColor stateColour(const QString &lsn_actie);
// The colour of a sheet's status (0 red, 1 yellow, 2 lime).
QColor statusColour(int lsn_status);

} // namespace tripsheets

#pragma once

// The two grids of the trip-sheet screen: the sheets of the selection and the rides of the
// current sheet, with their warnings, figures and colours worked out as each cell is drawn.
#include "sheetscreen.h"

#include <QAbstractTableModel>
#include <QColor>

namespace tripsheets {

// The colour behind a tint of the sheet rules.
QColor tintColour(Tint tint);

class SheetListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setSheets(QList<ScreenSheet> sheets);
    const QList<ScreenSheet> &sheets() const { return m_sheets; }
    // The column's field name ("" for calculated columns, which do not sort).
    static QString field(int column);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<ScreenSheet> m_sheets;
};

class RideListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // Columns the screen sizes or reads by number.
    enum Column { Mutation = 0, Remark = 1, Status = 2, NotToday = 4, OutOfRoute = 5, Feedback = 6, Via = 8,
                  Warning = 10, Date = 12, Time = 13, Assigned = 15, Boarded = 16, Released = 17, ColumnCount = 35 };
    using QAbstractTableModel::QAbstractTableModel;
    void setRides(QList<ScreenRide> rides);
    const QList<ScreenRide> &rides() const { return m_rides; }
    // The column's field to sort by; empty for calculated columns, the moment for date and time.
    static QString field(int column);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A ride is dragged onto another sheet as its number.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    static inline const QString kRideMime = QStringLiteral("application/x-zorvan-rit");

private:
    QList<ScreenRide> m_rides;
};

} // namespace tripsheets

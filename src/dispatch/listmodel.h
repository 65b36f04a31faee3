#pragma once

#include "ridelist.h"
#include "rowdata.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>

namespace platform { class Db; }

namespace dispatch {

// The rows a list query gave, with their shared column index.
struct ListRows {
    std::shared_ptr<const QHash<QString, int>> columns;
    QList<RowData> rows;
};
ListRows readRows(platform::Db &db, const BuiltQuery &query);

// One column of a dispatch grid: the field it shows (a column of the query or a calculated
// field) and its title; a calculated field gives its text from the row.
struct GridColumn {
    QString field;
    QString title;
    std::function<QString(const RowData &)> calc;
};

// The rows of a dispatch list. A refresh replaces the rows in place: the views, their columns
// and settings stay as they are.
class ListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListModel(QObject *parent = nullptr);

    void setColumns(QList<GridColumn> columns);
    const QList<GridColumn> &gridColumns() const { return m_columns; }
    void setRows(ListRows rows);
    void clear() { setRows({}); }

    const RowData &row(int index) const { return m_rows.rows.at(index); }
    QString field(int column) const { return column >= 0 && column < m_columns.size() ? m_columns.at(column).field : QString(); }
    int columnOf(const QString &field) const;
    // The first row whose field holds the key (compared as text), -1 when none does.
    int find(const QString &field, const QVariant &key) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text a value of a field shows: dates "dd-mm", times "hh:nn", amounts with two decimals.
    static QString display(const QString &field, const QVariant &value);

private:
    QList<GridColumn> m_columns;
    ListRows m_rows;
};

} // namespace dispatch

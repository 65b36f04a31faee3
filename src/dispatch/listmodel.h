#pragma once

#include "ridelist.h"
#include "rowdata.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>

namespace platform { class Db; }

namespace dispatch {

// The rows a list query gave, with their shared column index and the statement they came from.
struct ListRows {
    std::shared_ptr<const QHash<QString, int>> columns;
    QList<RowData> rows;
    QString source;   // the statement with its values; a refresh of the same list compares it
};
ListRows readRows(platform::Db &db, const BuiltQuery &query);

// What a refresh found against the rows held.
struct RefreshResult {
    ListRows rows;
    bool sameKeys = false;   // the same rows in the same order as held
    QList<int> changed;      // positions of the rows read anew (all of them after a whole read)
};
// Reads a list again. When the rows held came from the same statement and the list carries
// change stamps, only the rows that are new or whose stamps differ are read whole; the others
// are kept as held. Anything else (another statement, no stamps) reads the whole list.
RefreshResult refreshRows(platform::Db &db, const BuiltQuery &query, const ListRows &held);

// The change counters of the sources the dispatch lists show beside their rows ("kleuren":
// the colours, "wagens": vehicles, drivers and companies), each raised by every change.
QHash<QString, qint64> changeCounts(platform::Db &db);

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
    // Another title for a column; the views' headers follow.
    void setTitle(int column, const QString &title);
    void setRows(ListRows rows);
    // Takes a refresh's rows: the same rows in the same order only tell the views which rows
    // changed, so selection and scroll stay as they are; otherwise the rows are replaced.
    void updateRows(RefreshResult refresh);
    const ListRows &rows() const { return m_rows; }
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

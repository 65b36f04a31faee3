#pragma once

#include <platform/tablestore.h>

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <functional>

namespace platform {

// One column of a list: the field it shows and its title, or a text of its own made from
// the row (a "Ja"/"Nee" of a flag, a name looked up elsewhere).
struct ListColumn {
    QString field;
    QString title;
    std::function<QVariant(const RecordView &row)> text;
};

// The rows of a maintenance list as the grid shows them: plain records read from the table,
// of which only the listed columns are shown. New rows replace the old ones in place, so a
// refresh keeps the grid and its settings.
class RecordModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordModel(QObject *parent = nullptr);

    void setColumns(QList<ListColumn> columns);
    const QList<ListColumn> &columns() const { return m_columns; }
    void setRecords(RecordSet records);
    const RecordSet &records() const { return m_records; }

    QVariant value(int row, const QString &field) const { return m_records.value(row, field); }
    QVariantMap record(int row) const { return m_records.map(row); }
    // The first row whose field holds the value (compared as text), -1 when none does.
    int find(const QString &field, const QVariant &value) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<ListColumn> m_columns;
    RecordSet m_records;
};

} // namespace platform

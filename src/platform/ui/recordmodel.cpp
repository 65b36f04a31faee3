#include "recordmodel.h"

#include <platform/textlimits.h>

namespace platform {

RecordModel::RecordModel(QObject *parent) : QAbstractTableModel(parent) {}

void RecordModel::setColumns(QList<ListColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

void RecordModel::setRecords(RecordSet records)
{
    beginResetModel();
    m_records = std::move(records);
    endResetModel();
}

int RecordModel::find(const QString &field, const QVariant &value) const
{
    const int column = m_records.indexOf(field);
    if (column < 0)
        return -1;
    const QString wanted = value.toString();
    for (int r = 0; r < m_records.rows.size(); ++r)
        if (m_records.rows[r].value(column).toString() == wanted)
            return r;
    return -1;
}

int RecordModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.rows.size());
}

int RecordModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant RecordModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || index.column() >= m_columns.size())
        return {};
    const ListColumn &c = m_columns[index.column()];
    if (c.text)
        return c.text(RecordView(m_records, index.row()));
    const QVariant value = m_records.value(index.row(), c.field);
    // A list shows of a password or key only that it is filled, not even its length.
    if (isSecretColumn(c.field) && !value.toString().isEmpty())
        return QStringLiteral("\u2022\u2022\u2022\u2022\u2022\u2022");
    return value;
}

QVariant RecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_columns[section].title;
}

} // namespace platform

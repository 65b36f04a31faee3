#include "listmodel.h"

#include <platform/db.h>

#include <QLocale>
#include <QSqlRecord>

namespace dispatch {

ListRows readRows(platform::Db &db, const BuiltQuery &query)
{
    QSqlQuery q = db.exec(query.sql, query.binds);
    ListRows out;
    auto index = std::make_shared<QHash<QString, int>>();
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        index->insert(record.fieldName(i).toLower(), i);
    out.columns = index;
    const int n = record.count();
    while (q.next()) {
        RowData row;
        row.columns = index;
        row.values.reserve(n);
        for (int i = 0; i < n; ++i)
            row.values.append(q.value(i));
        out.rows.append(std::move(row));
    }
    return out;
}

ListModel::ListModel(QObject *parent) : QAbstractTableModel(parent) {}

void ListModel::setColumns(QList<GridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

void ListModel::setRows(ListRows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ListModel::columnOf(const QString &field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).field == field)
            return i;
    return -1;
}

int ListModel::find(const QString &field, const QVariant &key) const
{
    const QString wanted = key.toString();
    for (int i = 0; i < m_rows.rows.size(); ++i)
        if (m_rows.rows.at(i).text(field) == wanted)
            return i;
    return -1;
}

int ListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.rows.size()); }
int ListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QString ListModel::display(const QString &field, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (field == QLatin1String("pla_datum") || field == QLatin1String("wag_apk"))
        return value.toDateTime().toString(QStringLiteral("dd-MM"));
    if (field.contains(QLatin1String("tijdstip")) || field == QLatin1String("pla_eta") || field == QLatin1String("pla_etd"))
        return value.toDateTime().toString(QStringLiteral("hh:mm"));
    if (field.startsWith(QLatin1String("pla_bedrag")) || field == QLatin1String("pla_netto") || field == QLatin1String("pla_totaal"))
        return QLocale(QLocale::Dutch).toString(value.toDouble(), 'f', 2);
    return value.toString();
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.rows.size() || index.column() >= m_columns.size())
        return {};
    const GridColumn &c = m_columns.at(index.column());
    const RowData &r = m_rows.rows.at(index.row());
    if (role == Qt::DisplayRole)
        return c.calc ? QVariant(c.calc(r)) : QVariant(display(c.field, r.value(c.field)));
    if (role == Qt::UserRole)
        return r.value(c.field);
    return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace dispatch

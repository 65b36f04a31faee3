#include "listmodel.h"

#include <platform/db.h>

#include <QLocale>
#include <QSqlRecord>

namespace dispatch {

namespace {

QString sourceOf(const BuiltQuery &query)
{
    QString source = query.sql;
    for (auto it = query.binds.cbegin(); it != query.binds.cend(); ++it)
        source += QLatin1Char('\n') + it.key() + QLatin1Char('=') + it.value().toString();
    return source;
}

// Reads every row of a result into the list; the column index is made from the result, or
// taken as given when the caller holds rows of the same columns.
void appendRows(QSqlQuery &q, ListRows &out)
{
    const QSqlRecord record = q.record();
    const int n = record.count();
    if (!out.columns) {
        auto index = std::make_shared<QHash<QString, int>>();
        for (int i = 0; i < n; ++i)
            index->insert(record.fieldName(i).toLower(), i);
        out.columns = index;
    }
    while (q.next()) {
        RowData row;
        row.columns = out.columns;
        row.values.reserve(n);
        for (int i = 0; i < n; ++i)
            row.values.append(q.value(i));
        out.rows.append(std::move(row));
    }
}

bool sameStamp(const QVariant &a, const QVariant &b)
{
    const bool aNull = a.isNull() || !a.isValid();
    const bool bNull = b.isNull() || !b.isValid();
    return aNull == bNull && (aNull || a.toLongLong() == b.toLongLong());
}

// The rows of these keys, at most a few hundred placeholders a statement.
QHash<qint64, RowData> rowsByKey(platform::Db &db, const BuiltQuery &query, const QList<qint64> &keys,
                                 const ListRows &held, const QString &keyColumn)
{
    QHash<qint64, RowData> out;
    constexpr int kChunk = 200;
    for (int from = 0; from < keys.size(); from += kChunk) {
        QStringList names;
        QVariantMap binds;
        for (int i = from; i < qMin(int(keys.size()), from + kChunk); ++i) {
            names << QStringLiteral(":k%1").arg(i - from);
            binds.insert(names.last(), keys.at(i));
        }
        if (query.binds.contains(QStringLiteral(":company")))
            binds.insert(QStringLiteral(":company"), query.binds.value(QStringLiteral(":company")));
        QString sql = query.rowsSql;
        sql.replace(QLatin1String("%KEYS%"), names.join(QStringLiteral(", ")));
        QSqlQuery q = db.read(sql, binds);
        ListRows part;
        part.columns = held.columns;
        appendRows(q, part);
        for (RowData &row : part.rows)
            out.insert(row.value(keyColumn).toLongLong(), std::move(row));
    }
    return out;
}

} // namespace

ListRows readRows(platform::Db &db, const BuiltQuery &query)
{
    QSqlQuery q = db.read(query.sql, query.binds);
    ListRows out;
    appendRows(q, out);
    out.source = sourceOf(query);
    return out;
}

RefreshResult refreshRows(platform::Db &db, const BuiltQuery &query, const ListRows &held)
{
    RefreshResult r;
    const QString source = sourceOf(query);
    const auto whole = [&] {
        r.rows = readRows(db, query);
        r.sameKeys = false;
        r.changed.clear();
        for (int i = 0; i < r.rows.rows.size(); ++i)
            r.changed.append(i);
        return r;
    };
    if (query.keysSql.isEmpty() || query.rowsSql.isEmpty() || !held.columns || held.source != source)
        return whole();

    QSqlQuery keys = db.read(query.keysSql, query.binds);
    const QSqlRecord record = keys.record();
    const QString keyColumn = record.fieldName(0).toLower();
    QList<int> stampIndex;   // where each stamp of the key query sits in a held row
    for (int i = 1; i < record.count(); ++i)
        stampIndex.append(held.columns->value(record.fieldName(i).toLower(), -1));
    const int keyIndex = held.columns->value(keyColumn, -1);
    if (keyIndex < 0 || stampIndex.contains(-1))
        return whole();

    QHash<qint64, int> heldByKey;
    heldByKey.reserve(held.rows.size());
    for (int i = 0; i < held.rows.size(); ++i)
        heldByKey.insert(held.rows.at(i).values.value(keyIndex).toLongLong(), i);

    struct Entry {
        qint64 key;
        int held;   // -1: read anew
    };
    QList<Entry> entries;
    QList<qint64> wanted;
    while (keys.next()) {
        const qint64 key = keys.value(0).toLongLong();
        int h = heldByKey.value(key, -1);
        if (h >= 0) {
            const RowData &row = held.rows.at(h);
            for (int s = 0; s < stampIndex.size() && h >= 0; ++s)
                if (!sameStamp(row.values.value(stampIndex.at(s)), keys.value(s + 1)))
                    h = -1;
        }
        if (h < 0)
            wanted.append(key);
        entries.append({key, h});
    }
    keys = QSqlQuery();   // gives the statement back before the rows are read

    const QHash<qint64, RowData> fetched = rowsByKey(db, query, wanted, held, keyColumn);
    r.rows.columns = held.columns;
    r.rows.source = source;
    r.rows.rows.reserve(entries.size());
    r.sameKeys = entries.size() == held.rows.size();
    for (const Entry &e : std::as_const(entries)) {
        const int at = int(r.rows.rows.size());
        if (e.held >= 0) {
            r.rows.rows.append(held.rows.at(e.held));
        } else {
            const auto found = fetched.constFind(e.key);
            if (found == fetched.constEnd()) {   // gone between the two reads
                r.sameKeys = false;
                continue;
            }
            r.rows.rows.append(*found);
            r.changed.append(at);
        }
        if (r.sameKeys && (at >= held.rows.size() || held.rows.at(at).values.value(keyIndex).toLongLong() != e.key))
            r.sameKeys = false;
    }
    return r;
}

QHash<QString, qint64> changeCounts(platform::Db &db)
{
    QHash<QString, qint64> counts;
    QSqlQuery q = db.exec(QStringLiteral("select wzg_bron, wzg_volgnummer from wijzigingen"));
    while (q.next())
        counts.insert(q.value(0).toString(), q.value(1).toLongLong());
    return counts;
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

void ListModel::updateRows(RefreshResult refresh)
{
    if (!refresh.sameKeys) {
        setRows(std::move(refresh.rows));
        return;
    }
    m_rows = std::move(refresh.rows);
    const int last = int(m_columns.size()) - 1;
    if (last < 0)
        return;
    for (const int row : std::as_const(refresh.changed))
        emit dataChanged(index(row, 0), index(row, last));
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

void ListModel::setTitle(int column, const QString &title)
{
    if (column < 0 || column >= m_columns.size() || m_columns.at(column).title == title)
        return;
    m_columns[column].title = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace dispatch

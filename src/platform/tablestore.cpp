#include "tablestore.h"

#include "db.h"

#include <QSqlRecord>

namespace platform {

QVariant RecordSet::value(int row, const QString &field) const
{
    const int column = indexOf(field);
    if (row < 0 || row >= rows.size() || column < 0)
        return {};
    return rows[row].value(column);
}

QVariantMap RecordSet::map(int row) const
{
    QVariantMap out;
    if (row < 0 || row >= rows.size())
        return out;
    for (int c = 0; c < fields.size(); ++c)
        out.insert(fields[c], rows[row].value(c));
    return out;
}

namespace {

// Appends every row of the query, its values in the order of the set's fields.
void readRows(QSqlQuery &q, RecordSet &set)
{
    const int count = int(set.fields.size());
    while (q.next()) {
        QVariantList row;
        row.reserve(count);
        for (int c = 0; c < count; ++c)
            row.append(q.value(c));
        set.rows.append(std::move(row));
    }
}

} // namespace

RecordSet readRecords(Db &db, const QString &sql, const QVariantMap &binds)
{
    RecordSet set;
    QSqlQuery q = db.exec(sql, binds);
    const QSqlRecord record = q.record();
    for (int c = 0; c < record.count(); ++c)
        set.fields << record.fieldName(c).toLower();
    readRows(q, set);
    return set;
}

TableStore::TableStore(Db &db, TableSpec spec, int company)
    : m_db(db), m_spec(std::move(spec)), m_writer(db, m_spec.table, m_spec.key), m_company(company)
{
    if (!m_spec.companyColumn.isEmpty() && !m_writer.hasColumn(m_spec.companyColumn))
        throw DbError(DbFailure::Other,
                      QStringLiteral("Tabel %1 heeft geen kolom %2").arg(m_writer.table(), m_spec.companyColumn));
    m_spec.companyColumn = m_spec.companyColumn.toLower();
    // The order is made of the catalog's names, each optionally descending.
    QStringList order;
    for (const QString &part : m_spec.order.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().toLower().split(QLatin1Char(' '));
        const QString column = words.value(0);
        if (!m_writer.hasColumn(column) || words.size() > 2
            || (words.size() == 2 && words[1] != QLatin1String("desc") && words[1] != QLatin1String("asc")))
            throw DbError(DbFailure::Other, QStringLiteral("Ongeldige volgorde %1 voor tabel %2").arg(part, m_writer.table()));
        order << words.join(QLatin1Char(' '));
    }
    m_order = order.join(QLatin1String(", "));
}

void TableStore::setFilter(const QString &condition, const QVariantMap &binds)
{
    m_filter = condition;
    m_filterBinds = binds;
}

QVariantMap TableStore::scope() const
{
    if (m_spec.companyColumn.isEmpty())
        return {};
    return {{m_spec.companyColumn, m_company}};
}

QVariantMap TableStore::writable(QVariantMap values) const
{
    for (auto it = values.begin(); it != values.end();) {
        const QString column = it.key().toLower();
        if ((m_spec.generatedKey && column == m_writer.keyColumn()) || column == m_spec.companyColumn)
            it = values.erase(it);
        else
            ++it;
    }
    return values;
}

RecordSet TableStore::read(const QStringList &fields)
{
    RecordSet set;
    set.fields << m_writer.keyColumn();
    for (const QString &f : fields) {
        const QString column = f.toLower();
        if (m_writer.hasColumn(column) && !set.fields.contains(column))
            set.fields << column;
    }
    QStringList conditions;
    QVariantMap binds = m_filterBinds;
    if (!m_spec.companyColumn.isEmpty()) {
        conditions << QStringLiteral("%1 = :company_scope").arg(m_spec.companyColumn);
        binds.insert(QStringLiteral(":company_scope"), m_company);
    }
    if (!m_filter.isEmpty())
        conditions << QStringLiteral("(%1)").arg(m_filter);
    QString sql = QStringLiteral("select %1 from %2").arg(set.fields.join(QLatin1String(", ")), m_writer.table());
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QLatin1String(" and "));
    if (!m_order.isEmpty())
        sql += QStringLiteral(" order by ") + m_order;
    QSqlQuery q = m_db.exec(sql, binds);
    readRows(q, set);
    return set;
}

QVariant TableStore::insert(const QVariantMap &values)
{
    QVariantMap row = writable(values);
    // A value left empty takes the column's default.
    row.removeIf([](const QVariantMap::iterator &it) { return it.value().isNull(); });
    if (!m_spec.companyColumn.isEmpty())
        row.insert(m_spec.companyColumn, m_company);
    return m_writer.insert(row);
}

RowCheck TableStore::update(const QVariant &key, const QVariantMap &values, const QVariantMap &read)
{
    const QVariantMap written = writable(values);
    return m_writer.updateUnchanged(key, written, m_writer.readOfWritten(written, read), scope());
}

bool TableStore::remove(const QVariant &key) { return m_writer.remove(key, scope()); }

} // namespace platform

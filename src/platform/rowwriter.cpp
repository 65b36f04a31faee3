#include "rowwriter.h"

#include "db.h"
#include "textlimits.h"

namespace platform {

RowWriter::RowWriter(Db &db, const QString &table, const QString &keyColumn) : m_db(db)
{
    const bool sqlite = db.engine() == Engine::SQLite;
    const QVariant name = db.scalar(
        sqlite ? QStringLiteral("select name from sqlite_master where type = 'table' and lower(name) = lower(:t)")
               : QStringLiteral("select table_name from information_schema.tables"
                                " where table_schema = current_schema() and table_name = lower(:t)"),
        {{QStringLiteral(":t"), table}});
    if (!name.isValid())
        throw DbError(DbFailure::Other, QStringLiteral("Tabel %1 bestaat niet").arg(table));
    m_table = name.toString();
    // SQLite marks a generated column as hidden 2 (virtual) or 3 (stored).
    QSqlQuery q = db.exec(sqlite ? QStringLiteral("select name, hidden in (2, 3) from pragma_table_xinfo(:t) order by cid")
                                 : QStringLiteral("select column_name, is_generated = 'ALWAYS' from information_schema.columns"
                                                  " where table_schema = current_schema() and table_name = :t"
                                                  " order by ordinal_position"),
                          {{QStringLiteral(":t"), m_table}});
    while (q.next()) {
        const QString column = q.value(0).toString().toLower();
        m_columns.append(column);
        if (q.value(1).toBool())
            m_generated.insert(column);
    }
    m_key = keyColumn.toLower();
    if (!m_columns.contains(m_key))
        throw DbError(DbFailure::Other, QStringLiteral("Tabel %1 heeft geen kolom %2").arg(m_table, keyColumn));
}

bool RowWriter::isWritable(const QString &column) const
{
    const QString c = column.toLower();
    return m_columns.contains(c) && !m_generated.contains(c);
}

QList<QPair<QString, QVariant>> RowWriter::written(const QVariantMap &values) const
{
    // Refused before anything is sent: a server that refuses a statement logs it with every
    // value, passwords and hashes among them.
    const QString refusal = checkTextValues(values, textColumnLimits(m_db.handle(), m_table));
    if (!refusal.isEmpty())
        throw InputRefused(refusal);
    QList<QPair<QString, QVariant>> out;
    for (const QString &column : m_columns) {
        if (m_generated.contains(column))
            continue;
        // The map's keys are matched without regard to case; the catalog's name is used.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.key().compare(column, Qt::CaseInsensitive) != 0)
                continue;
            out.append({column, it.value()});
            break;
        }
    }
    return out;
}

QString RowWriter::scopeCondition(const QVariantMap &scope, QVariantMap &binds) const
{
    QString condition;
    int n = 0;
    for (auto it = scope.cbegin(); it != scope.cend(); ++it, ++n) {
        const QString column = it.key().toLower();
        if (!m_columns.contains(column))
            throw DbError(DbFailure::Other, QStringLiteral("Tabel %1 heeft geen kolom %2").arg(m_table, it.key()));
        const QString param = QStringLiteral(":s%1").arg(n);
        condition += QStringLiteral(" and %1 = %2").arg(column, param);
        binds.insert(param, it.value());
    }
    return condition;
}

QVariant RowWriter::insert(const QVariantMap &values)
{
    const QList<QPair<QString, QVariant>> cells = written(values);
    QString sql;
    QVariantMap binds;
    if (cells.isEmpty()) {
        sql = QStringLiteral("insert into %1 default values returning %2").arg(m_table, m_key);
    } else {
        QStringList names, params;
        for (int i = 0; i < cells.size(); ++i) {
            const QString param = QStringLiteral(":c%1").arg(i);
            names << cells[i].first;
            params << param;
            binds.insert(param, cells[i].second);
        }
        sql = QStringLiteral("insert into %1 (%2) values (%3) returning %4")
                  .arg(m_table, names.join(QLatin1String(", ")), params.join(QLatin1String(", ")), m_key);
    }
    QSqlQuery q = m_db.exec(sql, binds);
    if (q.next())
        return q.value(0);
    throw DbError(DbFailure::Other, QStringLiteral("De nieuwe sleutel kwam niet terug"), {}, sql);
}

bool RowWriter::update(const QVariant &key, const QVariantMap &values, const QVariantMap &scope)
{
    const QList<QPair<QString, QVariant>> cells = written(values);
    QVariantMap binds{{QStringLiteral(":k"), key}};
    const QString condition = QStringLiteral("%1 = :k").arg(m_key) + scopeCondition(scope, binds);
    if (cells.isEmpty())
        return m_db.scalar(QStringLiteral("select count(*) from %1 where %2").arg(m_table, condition), binds).toInt() > 0;
    QStringList sets;
    for (int i = 0; i < cells.size(); ++i) {
        const QString param = QStringLiteral(":c%1").arg(i);
        sets << QStringLiteral("%1 = %2").arg(cells[i].first, param);
        binds.insert(param, cells[i].second);
    }
    QSqlQuery q = m_db.exec(
        QStringLiteral("update %1 set %2 where %3").arg(m_table, sets.join(QLatin1String(", ")), condition), binds);
    return q.numRowsAffected() > 0;
}

bool RowWriter::remove(const QVariant &key, const QVariantMap &scope)
{
    QVariantMap binds{{QStringLiteral(":k"), key}};
    const QString condition = QStringLiteral("%1 = :k").arg(m_key) + scopeCondition(scope, binds);
    QSqlQuery q = m_db.exec(QStringLiteral("delete from %1 where %2").arg(m_table, condition), binds);
    return q.numRowsAffected() > 0;
}

} // namespace platform

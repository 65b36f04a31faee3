#include "datawizard.h"

#include <platform/db.h>
#include <platform/dberror.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <stdexcept>

namespace shell::admin {

namespace {

// Leaves the read-only state however the statement ended.
class ReadOnly {
public:
    explicit ReadOnly(platform::Db &db) : m_db(db)
    {
        if (m_db.dialect().engine() == platform::Engine::SQLite)
            m_db.exec(QStringLiteral("pragma query_only = 1"));
        else {
            // A SET cannot be prepared: it runs as it stands, on the transaction's connection.
            QSqlQuery set(m_db.handle());
            if (!set.exec(QStringLiteral("set transaction read only")))
                throw platform::DbError(platform::DbFailure::Other, set.lastError().text());
        }
    }
    ~ReadOnly()
    {
        if (m_db.dialect().engine() == platform::Engine::SQLite) {
            try {
                m_db.exec(QStringLiteral("pragma query_only = 0"));
            } catch (...) {
                // The connection keeps reading only: safe, and the next query tries again.
            }
        }
    }

private:
    platform::Db &m_db;
};

} // namespace

QueryResult runReadOnlyQuery(platform::Db &db, const QString &sql, int maxRows)
{
    QueryResult result;
    // Never committed: whatever the statement did is rolled back on leaving.
    platform::Transaction tx(db);
    ReadOnly readOnly(db);
    QSqlQuery q = db.exec(sql);
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        result.columns << record.fieldName(i);
    while (q.next() && (maxRows == 0 || result.rows.size() < maxRows)) {
        QVariantList row;
        for (int i = 0; i < record.count(); ++i)
            row << q.value(i);
        result.rows << row;
    }
    return result;
}

QStringList builderOperators()
{
    return {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
            QStringLiteral(">"),  QStringLiteral("<="), QStringLiteral(">="),
            QStringLiteral("bevat"), QStringLiteral("begint met"), QStringLiteral("is leeg")};
}

QStringList builderTables(platform::Db &db)
{
    QStringList tables = db.handle().tables(QSql::Tables);
    for (QString &t : tables)
        t = t.toLower();
    tables.removeIf([](const QString &t) { return t.startsWith(QLatin1String("sqlite_")); });
    tables.sort();
    return tables;
}

QString buildQuery(platform::Db &db, const BuiltQuerySpec &spec)
{
    const QString table = spec.table.trimmed().toLower();
    if (table.isEmpty() || !builderTables(db).contains(table))
        throw std::invalid_argument("Kies een tabel van de database");
    const QStringList known = db.columns(table);
    const auto column = [&](const QString &name) {
        const QString c = name.trimmed().toLower();
        if (!known.contains(c))
            throw std::invalid_argument(QStringLiteral("Onbekende kolom: %1").arg(name).toStdString());
        return c;
    };
    const auto text = [](QString value) { return QLatin1Char('\'') + value.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); };
    QStringList shown;
    for (const QString &c : spec.columns)
        shown << column(c);
    QString sql = QStringLiteral("select %1 from %2").arg(shown.isEmpty() ? QStringLiteral("*") : shown.join(QLatin1String(", ")), table);
    QStringList where;
    for (const QueryCondition &c : spec.conditions) {
        const QString col = column(c.column);
        if (c.op == QLatin1String("is leeg"))
            where << QStringLiteral("%1 is null").arg(col);
        else if (c.op == QLatin1String("bevat"))
            where << QStringLiteral("%1 like %2").arg(col, text(QLatin1Char('%') + c.value + QLatin1Char('%')));
        else if (c.op == QLatin1String("begint met"))
            where << QStringLiteral("%1 like %2").arg(col, text(c.value + QLatin1Char('%')));
        else if (builderOperators().mid(0, 6).contains(c.op))
            where << QStringLiteral("%1 %2 %3").arg(col, c.op, text(c.value));
        else
            throw std::invalid_argument(QStringLiteral("Onbekende vergelijking: %1").arg(c.op).toStdString());
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where.join(QLatin1String(" and "));
    if (!spec.orderBy.trimmed().isEmpty())
        sql += QStringLiteral(" order by %1%2").arg(column(spec.orderBy), spec.descending ? QStringLiteral(" desc") : QString());
    return sql;
}

QStringList parseQueryFile(const QString &text)
{
    QStringList queries;
    QString current;
    for (const QString &line : text.split(u'\n')) {
        if (line.trimmed() == u"--") {
            if (!current.trimmed().isEmpty())
                queries << current.trimmed();
            current.clear();
        } else {
            current += line + u'\n';
        }
    }
    if (!current.trimmed().isEmpty())
        queries << current.trimmed();
    return queries;
}

QString writeQueryFile(const QStringList &queries)
{
    return queries.join(QStringLiteral("\n--\n")) + u'\n';
}

} // namespace shell::admin

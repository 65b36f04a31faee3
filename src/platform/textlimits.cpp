#include "textlimits.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <optional>

namespace platform {

int declaredTextLength(const QString &type)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(?:n?varchar|n?char|character varying|character)\\s*\\(\\s*(\\d+)\\s*\\)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(type);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

namespace {
QMutex g_mutex;
// By connection name and table; a connection's name is never given to another connection.
QHash<QString, QHash<QString, int>> g_limits;
QHash<QString, QHash<QString, bool>> g_required;
} // namespace

namespace {

// What the catalog says of a table's columns, read once per connection and table: the rows of
// the catalog query (column, value) as `value` makes them; nothing kept when the query fails.
template <typename T, typename Value>
QHash<QString, T> catalogByColumn(QHash<QString, QHash<QString, T>> &kept, const QSqlDatabase &db,
                                  const QString &table, const QString &sqliteSql, const QString &postgresSql,
                                  Value value)
{
    const QString key = db.connectionName() + QLatin1Char('/') + table.toLower();
    {
        QMutexLocker lock(&g_mutex);
        const auto found = kept.constFind(key);
        if (found != kept.constEnd())
            return *found;
    }
    QHash<QString, T> columns;
    QSqlQuery q(db);
    const bool sqlite = db.driverName() == QLatin1String("QSQLITE");
    q.prepare(sqlite ? sqliteSql : postgresSql);
    q.bindValue(QStringLiteral(":t"), table.toLower());
    if (!q.exec())
        return columns;
    while (q.next())
        if (const std::optional<T> v = value(q, sqlite))
            columns.insert(q.value(0).toString().toLower(), *v);
    QMutexLocker lock(&g_mutex);
    kept.insert(key, columns);
    return columns;
}

} // namespace

QString pgTableColumnsClause()
{
    return QStringLiteral(
        " from pg_attribute a join pg_class c on c.oid = a.attrelid join pg_namespace n on n.oid = c.relnamespace"
        " where n.nspname = current_schema() and c.relname = :t and c.relkind in ('r', 'p', 'v', 'f')"
        " and a.attnum > 0 and not a.attisdropped");
}

QHash<QString, int> textColumnLimits(const QSqlDatabase &db, const QString &table)
{
    return catalogByColumn<int>(
        g_limits, db, table, QStringLiteral("select name, type from pragma_table_info(:t)"),
        // A character type's type modifier is its length plus 4.
        QStringLiteral("select a.attname, a.atttypmod - 4") + pgTableColumnsClause() +
            QStringLiteral(" and a.atttypid in ('varchar'::regtype, 'bpchar'::regtype) and a.atttypmod > 4"),
        [](const QSqlQuery &q, bool sqlite) -> std::optional<int> {
            const int limit = sqlite ? declaredTextLength(q.value(1).toString()) : q.value(1).toInt();
            return limit > 0 ? std::optional(limit) : std::nullopt;
        });
}

QHash<QString, bool> requiredColumns(const QSqlDatabase &db, const QString &table)
{
    // SQLite fills an integer primary key itself; its generated columns are hidden ones.
    return catalogByColumn<bool>(
        g_required, db, table,
        QStringLiteral("select name, dflt_value is not null or (pk = 1 and lower(type) = 'integer')"
                       " or hidden in (2, 3) from pragma_table_xinfo(:t) where \"notnull\" = 1"),
        // A default, an identity or a generation fills the column (a generated column has its
        // expression as its default in the catalog).
        QStringLiteral("select a.attname, a.atthasdef or a.attidentity <> ''") + pgTableColumnsClause() +
            QStringLiteral(" and a.attnotnull"),
        [](const QSqlQuery &q, bool) { return std::optional(q.value(1).toBool()); });
}

QString requiredRefusal(const QString &name)
{
    return QStringLiteral("Het veld %1 moet ingevuld zijn").arg(name);
}

bool isSecretColumn(const QString &column)
{
    static const QRegularExpression secret(
        QStringLiteral("(wachtwoord|paswoord|password|passwd|token|hash|secret|pincode|apikey|pushcode|_key\\d*$|_api\\d*$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QStringList named{QStringLiteral("con_vindola_sleutel"), QStringLiteral("tcl_sleutel")};
    // Every writer of a row asks this of each of its table's columns (a ride has some 230): the
    // answers are kept per thread, up to a number no schema reaches.
    thread_local QHash<QString, bool> known;
    if (const auto it = known.constFind(column); it != known.cend())
        return *it;
    const bool isSecret = secret.match(column).hasMatch() || named.contains(column.toLower());
    if (known.size() < 8192)
        known.insert(column, isSecret);
    return isSecret;
}

qsizetype textLength(const QString &text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
            ++n;
    return n;
}

QString unstorableTextRefusal(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() == 0)
            return QStringLiteral("De tekst bevat een nulteken (NUL); dat kan de database niet bewaren."
                                  " Verwijder het teken en probeer opnieuw.");
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            return QStringLiteral("De tekst bevat een ongeldig teken (een losse surrogaathelft); dat kan de database"
                                  " niet bewaren. Verwijder het teken en probeer opnieuw.");
    }
    return {};
}

QString tooLongRefusal(const QString &name, int limit)
{
    return QStringLiteral("Het veld %1 mag ten hoogste %2 tekens bevatten").arg(name).arg(limit);
}

QString checkTextValue(const QString &column, const QVariant &value, const QHash<QString, int> &limits,
                       const QHash<QString, QString> &captions)
{
    if (value.typeId() != QMetaType::QString)
        return {};
    const QString text = value.toString();
    const QString refusal = unstorableTextRefusal(text);
    if (!refusal.isEmpty())
        return refusal;
    const int limit = limits.value(column);
    if (limit > 0 && textLength(text) > limit)
        return tooLongRefusal(captions.value(column, column), limit);
    return {};
}

QString checkTextValues(const QVariantMap &values, const QHash<QString, int> &limits,
                        const QHash<QString, QString> &captions)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString refusal = checkTextValue(it.key().toLower(), it.value(), limits, captions);
        if (!refusal.isEmpty())
            return refusal;
    }
    return {};
}

} // namespace platform

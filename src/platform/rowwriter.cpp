#include "rowwriter.h"

#include "db.h"
#include "textlimits.h"
#include "utils/timeutils.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>

namespace platform {

namespace {

// The generated columns of a table per connection, with the column list they were read beside.
// The connection keeps its column lists until the schema changes through it; when the list
// differs from the one kept here, the table changed and its generated columns are read again.
struct GeneratedColumns {
    QStringList columns;
    QSet<QString> generated;
};

// Kept for every connection of the program, those of worker threads too: reached under its lock.
QHash<QString, GeneratedColumns> &generatedColumnsByConnection()
{
    static QHash<QString, GeneratedColumns> kept;
    return kept;
}

QMutex &generatedColumnsLock()
{
    static QMutex lock;
    return lock;
}

QSet<QString> readGeneratedColumns(Db &db, const QString &table)
{
    // SQLite marks a generated column as hidden 2 (virtual) or 3 (stored).
    QSqlQuery q = db.exec(db.engine() == Engine::SQLite
                              ? QStringLiteral("select name from pragma_table_xinfo(:t) where hidden in (2, 3)")
                              : QStringLiteral("select a.attname") + pgTableColumnsClause()
                                    + QStringLiteral(" and a.attgenerated <> ''"),
                          {{QStringLiteral(":t"), table}});
    QSet<QString> generated;
    while (q.next())
        generated.insert(q.value(0).toString().toLower());
    return generated;
}

// Appends a value to a JSON text as PostgreSQL reads it into a column: null, a whole number,
// a string (a text, an amount, or a local date-time written digit by digit as the row writer
// binds it). False for a value of any other kind, which the driver binds itself.
bool appendJsonValue(QString &out, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        out += QLatin1String("null");
        return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        if (value.isNull())
            out += QLatin1String("null");
        else
            out += value.toString();
        return true;
    case QMetaType::QString: {
        // The driver stores a null text as null, an empty one as empty.
        const QString text = value.toString();
        if (text.isNull()) {
            out += QLatin1String("null");
            return true;
        }
        out += QLatin1Char('"');
        for (const QChar c : text) {
            if (c == u'"' || c == u'\\') {
                out += QLatin1Char('\\');
                out += c;
            } else if (c.unicode() < 0x20) {
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            } else {
                out += c;
            }
        }
        out += QLatin1Char('"');
        return true;
    }
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        if (moment.isNull()) {
            out += QLatin1String("null");
            return true;
        }
        if (moment.timeSpec() != Qt::LocalTime)
            return false;
        const QString text = clockStamp(moment.date(), moment.time(), u'T', StampPrecision::Milliseconds);
        if (text.isEmpty())
            return false;
        out += QLatin1Char('"') + text + QLatin1Char('"');
        return true;
    }
    default:
        return false;
    }
}

} // namespace

RowWriter::RowWriter(Db &db, const QString &table, const QString &keyColumn) : m_db(db)
{
    // A writer is made for each save: the catalog is asked once per connection, not per save.
    // Only a plain name that the catalog knows ever reaches a statement.
    static const QRegularExpression plainName(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    const QString name = table.toLower();
    if (plainName.match(name).hasMatch())
        m_columns = db.columns(name);
    if (m_columns.isEmpty())
        throw DbError(DbFailure::Other, QStringLiteral("Tabel %1 bestaat niet").arg(table));
    m_table = name;
    const QString key = db.handle().connectionName() + QLatin1Char('/') + name;
    bool known = false;
    {
        QMutexLocker lock(&generatedColumnsLock());
        const auto kept = generatedColumnsByConnection().constFind(key);
        if (kept != generatedColumnsByConnection().cend() && kept->columns == m_columns) {
            m_generated = kept->generated;
            known = true;
        }
    }
    if (!known) {
        m_generated = readGeneratedColumns(db, name);
        QMutexLocker lock(&generatedColumnsLock());
        generatedColumnsByConnection().insert(key, {m_columns, m_generated});
    }
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        m_places.insert(m_columns.at(i), int(i));
    m_holdsSecret = std::any_of(m_columns.cbegin(), m_columns.cend(), [](const QString &c) { return isSecretColumn(c); });
    m_key = keyColumn.toLower();
    if (!m_columns.contains(m_key))
        throw DbError(DbFailure::Other, QStringLiteral("Tabel %1 heeft geen kolom %2").arg(m_table, keyColumn));
}

bool RowWriter::isWritable(const QString &column) const
{
    const QString c = column.toLower();
    return m_columns.contains(c) && !m_generated.contains(c);
}

QList<QPair<QString, QVariant>> RowWriter::written(const QVariantMap &values, bool inserting) const
{
    // Refused before anything is sent: a server that refuses a statement logs it with every
    // value, passwords and hashes among them.
    const QString refusal = checkTextValues(values, textColumnLimits(m_db.handle(), m_table));
    if (!refusal.isEmpty())
        throw InputRefused(refusal);
    checkRequired(values, inserting);
    // The map's keys are matched without regard to case (the first of two spellings wins); the
    // catalog's name is used, in the catalog's order. Each key is looked up in the writer's own
    // index of the columns: bulk writes pass here once a row.
    QVarLengthArray<std::pair<int, const QVariant *>, 64> found;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        auto place = m_places.constFind(it.key());
        if (place == m_places.cend())
            place = m_places.constFind(it.key().toLower());
        if (place != m_places.cend())
            found.append({*place, &it.value()});
    }
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QPair<QString, QVariant>> out;
    out.reserve(found.size());
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (i > 0 && found[i].first == found[i - 1].first)
            continue;
        const QString &column = m_columns.at(found[i].first);
        if (!m_generated.contains(column))
            out.append({column, columnValue(*found[i].second)});
    }
    return out;
}

QVariant RowWriter::columnValue(const QVariant &value) const
{
    // PostgreSQL's driver writes a bound date-time into the statement's text through a format
    // pattern, as an instant in UTC that the server turns back into the session's local time.
    // Into a column of date-times the local time written digit by digit stores the same value
    // (the session keeps the workstation's zone), at a fraction of the cost in bulk writes.
    if (m_db.engine() == Engine::PostgreSQL && value.typeId() == QMetaType::QDateTime) {
        const QDateTime moment = value.toDateTime();
        if (moment.timeSpec() == Qt::LocalTime) {
            const QString text = clockStamp(moment.date(), moment.time(), u'T', StampPrecision::Milliseconds);
            if (!text.isEmpty())
                return text;
        }
    }
    return value;
}

void RowWriter::checkRequired(const QVariantMap &values, bool inserting) const
{
    // The server quotes the whole refused row in its log, so a table that holds a secret is
    // checked whatever the write carries.
    if (!m_holdsSecret)
        return;
    QHash<QString, QVariant> byName;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        byName.insert(it.key().toLower(), it.value());
    const QHash<QString, bool> required = requiredColumns(m_db.handle(), m_table);
    for (const QString &column : m_columns) {
        const auto need = required.constFind(column);
        if (need == required.constEnd() || m_generated.contains(column))
            continue;
        const auto given = byName.constFind(column);
        const bool missing = given == byName.constEnd() ? inserting && !need.value() : given->isNull();
        if (missing)
            throw InputRefused(requiredRefusal(column));
    }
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
    const QList<QPair<QString, QVariant>> cells = written(values, true);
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

QList<QPair<QVariant, QVariant>> RowWriter::insertMany(const QStringList &columns, const QList<QVariantList> &rows,
                                                       const QString &tagColumn)
{
    QList<QPair<QVariant, QVariant>> keys;
    if (rows.isEmpty())
        return keys;
    const QString tag = tagColumn.toLower();
    if (!m_columns.contains(tag))
        throw DbError(DbFailure::Other, QStringLiteral("Tabel %1 heeft geen kolom %2").arg(m_table, tagColumn));
    // The written columns by their place in the catalog, each with its place among the given
    // values; of two spellings of one column the first given wins.
    QList<std::pair<int, qsizetype>> placed;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        auto place = m_places.constFind(columns[i]);
        if (place == m_places.cend())
            place = m_places.constFind(columns[i].toLower());
        if (place != m_places.cend() && !m_generated.contains(m_columns.at(*place)))
            placed.append({*place, i});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    placed.erase(std::unique(placed.begin(), placed.end(), [](const auto &a, const auto &b) { return a.first == b.first; }),
                 placed.end());
    if (placed.isEmpty())
        throw DbError(DbFailure::Other, QStringLiteral("Geen kolommen om in %1 te schrijven").arg(m_table));
    QStringList names;
    for (const auto &p : std::as_const(placed))
        names << m_columns.at(p.first);

    // Every row is refused or let through before anything is sent: a server that refuses a
    // statement logs it with every value, passwords and hashes among them.
    const QHash<QString, int> limits = textColumnLimits(m_db.handle(), m_table);
    for (const QVariantList &row : rows) {
        if (row.size() != columns.size())
            throw DbError(DbFailure::Other, QStringLiteral("Rijen voor %1 met verschillende kolommen").arg(m_table));
        for (qsizetype c = 0; c < placed.size(); ++c) {
            const QString refusal = checkTextValue(names[c], row[placed[c].second], limits);
            if (!refusal.isEmpty())
                throw InputRefused(refusal);
        }
        if (m_holdsSecret) {
            QVariantMap named;
            for (qsizetype c = 0; c < placed.size(); ++c)
                named.insert(names[c], row[placed[c].second]);
            checkRequired(named, true);
        }
    }

    if (m_db.engine() == Engine::PostgreSQL && insertAsJson(names, placed, rows, tag, keys))
        return keys;
    // A statement of a few hundred values, bound in the order of its marks (no map of their
    // names to build or search); statements of full chunks have one text, prepared once and used
    // again.
    const int perStatement = std::max<qsizetype>(1, 600 / names.size());
    // Marks by name for Qt's driver, which binds by name; plain marks for the engine itself,
    // which would look each name up among all the statement's names before.
    const auto textFor = [&](qsizetype count, bool named) {
        QStringList tuples;
        for (qsizetype r = 0; r < count; ++r) {
            QStringList row;
            row.reserve(names.size());
            for (qsizetype c = 0; c < names.size(); ++c)
                row << (named ? QStringLiteral(":r%1c%2").arg(r).arg(c) : QStringLiteral("?"));
            tuples << QLatin1Char('(') + row.join(QLatin1String(", ")) + QLatin1Char(')');
        }
        return QStringLiteral("insert into %1 (%2) values %3 returning %4, %5")
            .arg(m_table, names.join(QLatin1String(", ")), tuples.join(QLatin1String(", ")), m_key, tag);
    };
    if (m_db.writeRowsDirect(
            rows.size(), names.size(), perStatement, [&](qsizetype count) { return textFor(count, false); },
            [&](qsizetype r, qsizetype c) -> const QVariant & { return rows[r][placed[c].second]; }, keys)) {
        if (keys.size() != rows.size())
            throw DbError(DbFailure::Other, QStringLiteral("De nieuwe sleutels kwamen niet terug"));
        return keys;
    }
    // The text of a statement of n rows is made once per call.
    QHash<qsizetype, QString> texts;
    QVariantList values;
    for (qsizetype first = 0; first < rows.size(); first += perStatement) {
        const qsizetype last = std::min<qsizetype>(rows.size(), first + perStatement);
        auto text = texts.find(last - first);
        if (text == texts.end())
            text = texts.insert(last - first, textFor(last - first, true));
        values.clear();
        values.reserve((last - first) * names.size());
        for (qsizetype r = first; r < last; ++r)
            for (const auto &p : std::as_const(placed))
                values.append(columnValue(rows[r][p.second]));
        QSqlQuery q = m_db.writeReturning(*text, values);
        while (q.next())
            keys.append({q.value(0), q.value(1)});
    }
    if (keys.size() != rows.size())
        throw DbError(DbFailure::Other, QStringLiteral("De nieuwe sleutels kwamen niet terug"));
    return keys;
}

bool RowWriter::insertAsJson(const QStringList &names, const QList<std::pair<int, qsizetype>> &placed,
                             const QList<QVariantList> &rows, const QString &tag, QList<QPair<QVariant, QVariant>> &keys)
{
    // The server reads a bound value as text and each of its values again for its parameter: a
    // statement of a few hundred literals costs it more than the rows' own writing. Rows whose
    // values JSON holds go as one text instead, each value read for its column by the table's
    // own row type. Any other value leaves the rows to the statements of bound values.
    constexpr qsizetype kRowsPerStatement = 1000;
    QStringList texts;
    for (qsizetype first = 0; first < rows.size(); first += kRowsPerStatement) {
        const qsizetype last = std::min<qsizetype>(rows.size(), first + kRowsPerStatement);
        QString json;
        json.reserve((last - first) * names.size() * 24);
        json += QLatin1Char('[');
        for (qsizetype r = first; r < last; ++r) {
            json += r > first ? QLatin1String(",{") : QLatin1String("{");
            for (qsizetype c = 0; c < placed.size(); ++c) {
                if (c > 0)
                    json += QLatin1Char(',');
                json += QLatin1Char('"') + names[c] + QLatin1String("\":");
                if (!appendJsonValue(json, rows[r][placed[c].second]))
                    return false;
            }
            json += QLatin1Char('}');
        }
        json += QLatin1Char(']');
        texts << json;
    }
    const QString columns = names.join(QLatin1String(", "));
    const QString sql = QStringLiteral("insert into %1 (%2) select %2 from json_populate_recordset(cast(null as %1), :rows)"
                                       " returning %3, %4")
                            .arg(m_table, columns, m_key, tag);
    for (const QString &json : std::as_const(texts)) {
        QSqlQuery q = m_db.writeReturning(sql, {json});
        while (q.next())
            keys.append({q.value(0), q.value(1)});
    }
    if (keys.size() != rows.size())
        throw DbError(DbFailure::Other, QStringLiteral("De nieuwe sleutels kwamen niet terug"));
    return true;
}

bool RowWriter::update(const QVariant &key, const QVariantMap &values, const QVariantMap &scope)
{
    const QList<QPair<QString, QVariant>> cells = written(values, false);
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

RowCheck RowWriter::holdUnchanged(const QVariant &key, const QVariantMap &read, const QVariantMap &scope)
{
    QStringList columns;
    QVariantList expected;
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
        const QString column = it.key().toLower();
        if (!m_columns.contains(column))
            throw DbError(DbFailure::Other,
                          QStringLiteral("Tabel %1 heeft geen kolom %2").arg(m_table, it.key()));
        columns << column;
        expected << it.value();
    }
    QVariantMap binds{{QStringLiteral(":k"), key}};
    QString sql = QStringLiteral("select %1 from %2 where %3 = :k")
                      .arg(columns.isEmpty() ? m_key : columns.join(QLatin1String(", ")), m_table, m_key)
                  + scopeCondition(scope, binds);
    // SQLite's write transaction holds the whole database from its start already.
    if (m_db.engine() == Engine::PostgreSQL)
        sql += QStringLiteral(" for update");
    QSqlQuery q = m_db.exec(sql, binds);
    if (!q.next())
        return RowCheck::Gone;
    for (int i = 0; i < expected.size(); ++i)
        if (!sameStoredValue(expected[i], q.value(i)))
            return RowCheck::Changed;
    return RowCheck::Unchanged;
}

RowCheck RowWriter::updateUnchanged(const QVariant &key, const QVariantMap &values, const QVariantMap &read,
                                    const QVariantMap &scope)
{
    Transaction tx(m_db);
    const RowCheck check = holdUnchanged(key, read, scope);
    if (check != RowCheck::Unchanged)
        return check;
    update(key, values, scope);
    tx.commit();
    return RowCheck::Unchanged;
}

QVariantMap RowWriter::readOfWritten(const QVariantMap &values, const QVariantMap &read) const
{
    QHash<QString, QVariant> byName;
    for (auto it = read.cbegin(); it != read.cend(); ++it)
        byName.insert(it.key().toLower(), it.value());
    QVariantMap out;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString column = it.key().toLower();
        const auto found = byName.constFind(column);
        if (found != byName.cend() && isWritable(column))
            out.insert(column, *found);
    }
    return out;
}

bool RowWriter::remove(const QVariant &key, const QVariantMap &scope)
{
    QVariantMap binds{{QStringLiteral(":k"), key}};
    const QString condition = QStringLiteral("%1 = :k").arg(m_key) + scopeCondition(scope, binds);
    QSqlQuery q = m_db.exec(QStringLiteral("delete from %1 where %2").arg(m_table, condition), binds);
    return q.numRowsAffected() > 0;
}

} // namespace platform

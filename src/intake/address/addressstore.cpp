#include "addressstore.h"

#include <platform/failuretext.h>
#include <platform/db.h>
#include <platform/log.h>
#include <platform/textsearch.h>

#include <QSqlQuery>
#include <QSqlDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>

#include <algorithm>
#include <cmath>
#include <optional>

QList<platform::SchemaFile> intakeAddressSchemaFiles();

namespace intake {

namespace {

// The substring searches on the street register go through the register's distinct names.
// The country has some half million street rows but only a tenth as many street names, and
// fewer places and municipalities still: a trigram index over the names (SQLite's full-text
// table with the trigram tokenizer, PostgreSQL's pg_trgm) finds the names that hold a text,
// and the ordinary index on the column then finds their rows. Triggers on the register keep
// the names current, so every writer of the register keeps them; a name whose last row went
// stays behind and simply finds nothing. The index only narrows the rows down, the comparison
// itself decides, so a search without it finds exactly the same rows, only slower.
const QStringList kSearchedColumns{QStringLiteral("str_straatnaam"), QStringLiteral("str_plaatsnaam"),
                                   QStringLiteral("str_gemeentenaam"), QStringLiteral("str_wijkcode")};

// The names of each searched column; `stw_id` serves SQLite's full-text table as its row id.
// The unique index leads with the name: led by the column, the engines would walk all names of
// the column through it instead of asking the trigram index.
const QString kStreetValues = QStringLiteral(
    "create table if not exists stratenwaarden (stw_id ${ID}, stw_kolom varchar(20) not null,"
    " stw_waarde varchar(60) not null);\n"
    "create unique index if not exists stratenwaarden_waarde on stratenwaarden (stw_waarde, stw_kolom);\n"
    "create index if not exists straten_plaats on straten (str_plaatsnaam);\n"
    "create index if not exists straten_gemeente on straten (str_gemeentenaam);\n");

// The statements that record the names of one register row, for the triggers (`row` is new)
// and for the first fill (`row` is the register itself).
QString valueInserts(const QString &row, const QString &from, const QString &conflict, const QString &insert)
{
    QString sql;
    for (const QString &c : kSearchedColumns)
        sql += QStringLiteral(" %1 into stratenwaarden (stw_kolom, stw_waarde) select distinct '%2', %3.%2%4"
                              " where %3.%2 is not null %5;")
                   .arg(insert, c, row, from, conflict);
    return sql;
}

void ensureSqliteStreetIndex(platform::Db &db)
{
    if (db.tableExists(QStringLiteral("stratenwaarden_zoek")))
        return;
    try {
        platform::Transaction tx(db);
        const QString forRow = valueInserts(QStringLiteral("new"), QString(), QString(), QStringLiteral("insert or ignore"));
        db.execScript(
            kStreetValues +
            QStringLiteral(
                "create virtual table stratenwaarden_zoek using fts5(stw_waarde, content='stratenwaarden',"
                " content_rowid='stw_id', tokenize='trigram');\n"
                "create trigger if not exists stratenwaarden_zoek_ai after insert on stratenwaarden begin"
                " insert into stratenwaarden_zoek (rowid, stw_waarde) values (new.stw_id, new.stw_waarde); end;\n"
                "create trigger if not exists straten_waarden_ai after insert on straten begin%1 end;\n"
                "create trigger if not exists straten_waarden_au after update of str_straatnaam, str_plaatsnaam,"
                " str_gemeentenaam, str_wijkcode on straten begin%1 end;\n"
                // The row index of the register that came before.
                "drop trigger if exists straten_zoek_ai;\n"
                "drop trigger if exists straten_zoek_ad;\n"
                "drop trigger if exists straten_zoek_au;\n"
                "drop table if exists straten_zoek;\n")
                .arg(forRow));
        // A register filled before the index existed is taken in once, here.
        db.execScript(valueInserts(QStringLiteral("straten"), QStringLiteral(" from straten"), QString(),
                                   QStringLiteral("insert or ignore"))
                          .replace(QLatin1String("; "), QLatin1String(";\n")));
        tx.commit();
    } catch (const platform::DbError &e) {
        platform::logLine(QStringLiteral("Stratenregister: geen zoekindex (%1); zoeken werkt, maar trager").arg(platform::failureText(e)));
    }
}

// On PostgreSQL each name also carries the number of register rows that hold it, so that a
// search can tell from the names alone whether it finds few rows or many. The trigger keeps the
// numbers as rows come, change and go; a name that has lost its last row stays at nought.
QString pgCountingTrigger()
{
    QString added, changed, removed;
    for (const QString &c : kSearchedColumns) {
        const QString up = QStringLiteral(
                               " insert into stratenwaarden (stw_kolom, stw_waarde, stw_aantal) select '%1', new.%1, 1"
                               " where new.%1 is not null on conflict (stw_waarde, stw_kolom) do update set"
                               " stw_aantal = stratenwaarden.stw_aantal + 1;")
                               .arg(c);
        const QString down = QStringLiteral(" update stratenwaarden set stw_aantal = stw_aantal - 1"
                                            " where stw_kolom = '%1' and stw_waarde = old.%1;")
                                 .arg(c);
        added += up;
        removed += down;
        changed += QStringLiteral(" if old.%1 is distinct from new.%1 then%2%3 end if;").arg(c, down, up);
    }
    return QStringLiteral("create or replace function straten_waarden() returns trigger language plpgsql as $$ begin"
                          " if tg_op = 'INSERT' then%1 elsif tg_op = 'UPDATE' then%2 else%3 end if;"
                          " return null; end $$;\n"
                          "drop trigger if exists straten_waarden on straten;\n"
                          "create trigger straten_waarden after insert or delete or update of str_straatnaam,"
                          " str_plaatsnaam, str_gemeentenaam, str_wijkcode on straten for each row"
                          " execute function straten_waarden();\n")
        .arg(added, changed, removed);
}

// The number of register rows of each name, counted afresh.
QString pgNameCounts()
{
    QString sql;
    for (const QString &c : kSearchedColumns)
        sql += QStringLiteral("update stratenwaarden set stw_aantal = n.aantal from (select %1 as waarde, count(*) as aantal"
                              " from straten where %1 is not null group by %1) n where stw_kolom = '%1'"
                              " and stw_waarde = n.waarde;\n")
                   .arg(c);
    return sql;
}

void ensurePgStreetIndex(platform::Db &db)
{
    if (!db.tableExists(QStringLiteral("stratenwaarden"))) {
        platform::Transaction tx(db);
        db.execScript(kStreetValues + QStringLiteral("alter table stratenwaarden add column stw_aantal integer not null default 0;\n") +
                      pgCountingTrigger());
        db.execScript(valueInserts(QStringLiteral("straten"), QStringLiteral(" from straten"),
                                   QStringLiteral(" on conflict do nothing"), QStringLiteral("insert"))
                          .replace(QLatin1String("; "), QLatin1String(";\n")) +
                      pgNameCounts());
        // The trigram indexes over the whole register that came before.
        for (const QString &c : kSearchedColumns)
            db.execScript(QStringLiteral("drop index if exists %1_trgm;").arg(c));
        tx.commit();
    }
    const QString ops = platform::pgTrigramOps(db, QStringLiteral("Stratenregister"));
    if (ops.isEmpty())
        return;
    db.execScript(QStringLiteral("create index if not exists stratenwaarden_trgm on stratenwaarden"
                                 " using gin ((lower(stw_waarde collate \"C\")) %1);")
                      .arg(ops));
}

// The names recorded before they carried their numbers of rows get them, and the trigger that
// keeps them.
void countStreetNames(platform::Db &db)
{
    if (db.engine() != platform::Engine::PostgreSQL || !db.tableExists(QStringLiteral("stratenwaarden")))
        return;
    db.execScript(QStringLiteral("alter table stratenwaarden add column if not exists stw_aantal integer not null default 0;\n") +
                  pgCountingTrigger() + pgNameCounts());
}

} // namespace

platform::SchemaComponent addressSchema()
{
    platform::SchemaComponent c{QStringLiteral("intake_address"), intakeAddressSchemaFiles(), {{2, {}, countStreetNames}}};
    // PostgreSQL orders text by the server's locale; the search on a name's beginning runs over
    // the byte order of the lower-case name, which needs an index of its own there, as the
    // place compared in the same way does. The trigram indexes serve the substring searches, and
    // the index in the search dialog's own order its lists of many rows; the index on the street
    // name that holds the rest of that order gives a few thousand rows' place in the list
    // without reading the register's rows themselves.
    c.afterApply = [](platform::Db &db) {
        if (db.engine() == platform::Engine::PostgreSQL) {
            db.execScript(QStringLiteral(
                "create index if not exists straten_naam_lower_c on straten ((lower(str_straatnaam) collate \"C\"));\n"
                "create index if not exists straten_plaats_lower_c on straten ((lower(str_plaatsnaam collate \"C\")));\n"
                "create index if not exists straten_dialoog on straten (str_plaatsnaam collate \"C\" nulls first,"
                " str_straatnaam collate \"C\" nulls first, str_wijkcode collate \"C\" nulls first,"
                " str_lettercombinatie collate \"C\" nulls first, str_id);\n"
                "create index if not exists straten_naam_dialoog on straten (str_straatnaam)"
                " include (str_plaatsnaam, str_wijkcode, str_lettercombinatie, str_id);"));
            ensurePgStreetIndex(db);
        } else {
            db.execScript(QStringLiteral("create index if not exists straten_dialoog on straten"
                                         " (str_plaatsnaam, str_straatnaam, str_wijkcode, str_lettercombinatie);"));
            ensureSqliteStreetIndex(db);
        }
    };
    return c;
}

namespace {

const QString kStreetColumns = QStringLiteral(
    "select str_id, str_wijkcode, str_lettercombinatie, str_straatnaam, str_plaatsnaam, str_gemeentenaam,"
    " str_provincienaam, str_huisnr_van, str_huisnr_tm, str_zone, str_taxizone from straten");

StreetHit streetOf(const QSqlQuery &q)
{
    StreetHit s;
    s.str_id = q.value(0).toInt();
    s.str_wijkcode = q.value(1).toString();
    s.str_lettercombinatie = q.value(2).toString();
    s.str_straatnaam = q.value(3).toString();
    s.str_plaatsnaam = q.value(4).toString();
    s.str_gemeentenaam = q.value(5).toString();
    s.str_provincienaam = q.value(6).toString();
    s.str_huisnr_van = q.value(7).toInt();
    s.str_huisnr_tm = q.value(8).toInt();
    s.str_zone = q.value(9).toInt();
    s.str_taxizone = q.value(10).toInt();
    return s;
}

QList<StreetHit> streets(platform::Db &db, const QString &where, const QString &order, const QVariantMap &binds,
                         int maxRows, int offset = 0)
{
    QSqlQuery q = db.read(kStreetColumns + QStringLiteral(" where ") + where + QStringLiteral(" order by ") + order +
                              db.dialect().limit(maxRows) +
                              (offset > 0 ? QStringLiteral(" offset %1").arg(offset) : QString()),
                          binds);
    QList<StreetHit> out;
    while (q.next())
        out.append(streetOf(q));
    return out;
}

// Both engines compare names as SQLite's lower() does: ASCII letters without regard to case,
// every other character as it stands. PostgreSQL's own lower() also folds accented capitals by
// the server's locale, and the same search would find other rows there.
QString asciiLower(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(char16_t(c.unicode() + 32));
    return out;
}

QString folded(const platform::Db &db, const QString &column)
{
    return db.engine() == platform::Engine::PostgreSQL ? QStringLiteral("lower(%1 collate \"C\")").arg(column)
                                                       : QStringLiteral("lower(%1)").arg(column);
}

// How many names of each text the choice of the leading text reads at most.
constexpr int kProbedNames = 200;

// How far down the search dialog's list it is walked in its own order at most.
constexpr int kWalkedRows = 1000;

// A column holding a text: the condition and its bound pattern.
struct Substring {
    QString column;
    QString text;
};

// The register's names of a column that hold a text: the trigram index over the names finds
// them (on PostgreSQL through pg_trgm's index on the folded name), the LIKE decides. For a
// count that may stop early, SQLite's full-text table leads the join: it hands its rows out
// one by one, where the list form is read whole first.
QString namesHolding(platform::Db &db, const Substring &t, const QString &param, QVariantMap &binds, bool streamed = false)
{
    const QString like = folded(db, QStringLiteral("stw_waarde")) + QStringLiteral(" like %1 escape '\\'").arg(param);
    QString names;
    if (db.engine() == platform::Engine::SQLite) {
        names = streamed ? QStringLiteral("select stratenwaarden.stw_waarde from stratenwaarden_zoek join stratenwaarden"
                                          " on stw_id = stratenwaarden_zoek.rowid where stratenwaarden_zoek match %1_fts"
                                          " and stw_kolom = %1_kolom and lower(stratenwaarden.stw_waarde) like %1 escape '\\'")
                                   .arg(param)
                         : QStringLiteral("select stw_waarde from stratenwaarden where stw_kolom = %1_kolom and ").arg(param) +
                               like +
                               QStringLiteral(" and stw_id in (select rowid from stratenwaarden_zoek"
                                              " where stratenwaarden_zoek match %1_fts)")
                                   .arg(param);
        binds.insert(param + QStringLiteral("_fts"), platform::trigramQuery(t.text));
    } else {
        names = QStringLiteral("select stw_waarde from stratenwaarden where stw_kolom = %1_kolom and ").arg(param) + like;
    }
    binds.insert(param + QStringLiteral("_kolom"), t.column);
    binds.insert(param, platform::likeContains(asciiLower(t.text)));
    return names;
}

// How many names each searched column has, read once per connection. A text's rows are about
// its names times the column's rows per name, and the rows per name of two columns compare as
// the inverse of their numbers of names. The register's own rows stand under an empty column.
// Only the speed of a search rests on it, so a number that has since grown a little does no harm.
QHash<QString, qint64> namesPerColumn(platform::Db &db)
{
    static QMutex lock;
    static QHash<QString, QHash<QString, qint64>> known;
    const QString connection = db.handle().connectionName();
    {
        QMutexLocker locked(&lock);
        const auto found = known.constFind(connection);
        if (found != known.cend())
            return *found;
    }
    QHash<QString, qint64> counts;
    QSqlQuery q = db.read(QStringLiteral("select stw_kolom, count(*) from stratenwaarden group by stw_kolom"));
    while (q.next())
        counts.insert(q.value(0).toString(), q.value(1).toLongLong());
    counts.insert(QString(), db.scalar(QStringLiteral("select count(*) from straten")).toLongLong());
    QMutexLocker locked(&lock);
    known.insert(connection, counts);
    return counts;
}

// The number of rows from which walking the dialog's order to the `rows` asked for reads less
// than ordering every row found: the walk reads about rows x register / found rows, each for a
// fraction of what a found row costs to read and order, so the two meet near the square root.
// `share` is what reading a row the walk passes costs against finding and ordering a found row.
qint64 walkPaysFrom(platform::Db &db, int rows, double share = 0.3)
{
    const qint64 registerRows = std::max<qint64>(namesPerColumn(db).value(QString()), 1);
    return qint64(std::sqrt(share * double(rows) * double(registerRows))) + 1;
}

// How many names a PostgreSQL search on the street name alone sums the rows of at most; a text
// held by more names finds enough rows for the walk anyway, or so few per name that either way
// costs about the same.
constexpr int kCountedNames = 1000;

// The rows whose columns hold their texts (an empty text asks nothing), plus an extra condition.
// The LIKE decides on both engines; the register's names narrow the rows down by one text of
// three characters or more (the trigram index knows nothing shorter). With two such texts the
// one that leads to fewer rows narrows: a place typed as a few letters may match most of the
// country, a part of a street only a few rows, or the other way round.
QList<StreetHit> substringSearch(platform::Db &db, const QList<Substring> &terms, QString where, QVariantMap binds,
                                 const QStringList &orderColumns, int maxRows, int offset = 0, bool dialogOrder = false)
{
    QStringList conditions;
    if (!where.isEmpty())
        conditions << where;
    const bool pg = db.engine() == platform::Engine::PostgreSQL;
    QList<int> indexed;
    QHash<int, QString> likes;
    // The walk below compares every row it passes. SQLite's LIKE already ignores the case of
    // ASCII letters only, as its lower() folds them, so it compares the column as it stands.
    QStringList walkLikes;
    for (int i = 0; i < terms.size(); ++i) {
        const Substring &t = terms.at(i);
        if (t.text.isEmpty())
            continue;
        const QString param = QStringLiteral(":t%1").arg(i);
        binds.insert(param, platform::likeContains(asciiLower(t.text)));
        likes.insert(i, folded(db, t.column) + QStringLiteral(" like ") + param + QStringLiteral(" escape '\\'"));
        walkLikes << (pg ? likes.value(i) : t.column + QStringLiteral(" like ") + param + QStringLiteral(" escape '\\'"));
        if (t.text.toUcs4().size() >= 3)
            indexed << i;
    }
    // Byte order with absent values first on both engines, so a search cut off at maxRows keeps
    // the same rows on either.
    QStringList order;
    for (const QString &c : orderColumns)
        order << (pg ? QStringLiteral("%1 collate \"C\" nulls first").arg(c) : c);
    order << QStringLiteral("str_id");
    // The dialog's list walked in its own order through the index of that order, each row
    // compared by the LIKEs, up to the rows asked for: with many rows that reads fewer than
    // finding every row and ordering them all.
    const QVariantMap likeBinds = binds;
    const auto walk = [&] {
        QStringList c = walkLikes;
        if (!where.isEmpty())
            c.prepend(where);
        const QString condition = c.join(QStringLiteral(" and "));
        const QString orderBy = order.join(QStringLiteral(", "));
        if (!pg)
            return streets(db, condition, orderBy, likeBinds, maxRows, offset);
        // PostgreSQL reads each row the walk passes from the table, also the many the LIKEs
        // turn down. The keys alone come from the index of the order itself, which holds every
        // column compared, so a register whose pages are all-visible (one seldom written, once
        // vacuumed) is walked in the index only; then only the rows shown are read.
        const QString keys = QStringLiteral("select str_id from straten where %1 order by %2%3%4")
                                 .arg(condition, orderBy, db.dialect().limit(maxRows),
                                      offset > 0 ? QStringLiteral(" offset %1").arg(offset) : QString());
        return streets(db, QStringLiteral("str_id = any(array(%1))").arg(keys), orderBy, likeBinds, maxRows);
    };
    // Whether the rows a statement selects are as many as those from which the walk pays: they
    // are counted only up to that number.
    const auto walkPays = [&](const QString &rows, const QVariantMap &rowBinds) {
        // Deep in a long list the engines' planners no longer keep to the walk.
        if (offset + maxRows > kWalkedRows)
            return false;
        const qint64 enough = walkPaysFrom(db, offset + maxRows);
        return db.scalar(QStringLiteral("select count(*) from (%1 limit %2) n").arg(rows).arg(enough + 1), rowBinds)
                   .toLongLong() > enough;
    };
    // On PostgreSQL a search on the street name alone is one statement: the names that hold the
    // text tell the number of rows (each name carries its own), and that number chooses between
    // the rows of those names, ordered from the index on the name that holds the rest of the
    // order, and the walk. The choice waits on the names inside the statement; the branch not
    // chosen is never run. Pages past the walk's reach are read as below.
    if (pg && dialogOrder && where.isEmpty() && likes.size() == 1 && indexed.size() == 1 &&
        terms.at(indexed.first()).column == QLatin1String("str_straatnaam") && offset + maxRows <= kWalkedRows) {
        const int i = indexed.first();
        const QString param = QStringLiteral(":t%1").arg(i);
        binds.insert(param + QStringLiteral("_kolom"), terms.at(i).column);
        const QString orderBy = order.join(QStringLiteral(", "));
        const QString page = db.dialect().limit(maxRows) +
                             (offset > 0 ? QStringLiteral(" offset %1").arg(offset) : QString());
        const QString keys =
            QStringLiteral(
                "with namen as materialized (select stw_waarde, stw_aantal from stratenwaarden where stw_kolom = %1_kolom"
                " and %2 like %1 escape '\\' limit %3),"
                " weinig as (select count(*) < %3 and coalesce(sum(stw_aantal), 0) <= %4 as weinig from namen),"
                " gevonden as ((select str_id from straten where (select weinig from weinig)"
                " and str_straatnaam = any(array(select stw_waarde from namen)) order by %5%6)"
                " union all (select str_id from (select str_id, str_straatnaam from straten"
                " where not (select weinig from weinig) order by %5 offset 0) w where %7%6))"
                " select str_id from gevonden")
                .arg(param, folded(db, QStringLiteral("stw_waarde")))
                .arg(kCountedNames + 1)
                .arg(walkPaysFrom(db, offset + maxRows, 0.5))
                .arg(orderBy, page, likes.value(i));
        return streets(db, QStringLiteral("str_id = any(array(%1))").arg(keys), orderBy, binds, maxRows);
    }
    bool namesKnown = false;
    // On PostgreSQL the names are always there (the index on them may not be); on SQLite they
    // come with the full-text table or not at all.
    if (!indexed.isEmpty() && (pg || db.tableExists(QStringLiteral("stratenwaarden_zoek")))) {
        // Without a count the longer text leads, as a rule the rarer.
        int driving = indexed.first();
        for (int i : indexed)
            if (terms.at(i).text.toUcs4().size() > terms.at(driving).text.toUcs4().size())
                driving = i;
        // The names of the leading text when they are already known: a JSON array.
        std::optional<QString> known;
        const QString list = pg ? QStringLiteral("coalesce(json_agg(stw_waarde), '[]')")
                                : QStringLiteral("json_group_array(stw_waarde)");
        const auto read = [&](int term, qsizetype limit, QString *json) -> qsizetype {
            QVariantMap probe;
            QSqlQuery q = db.read(QStringLiteral("select %3 from (%1 limit %2) n")
                                      .arg(namesHolding(db, terms.at(term), QStringLiteral(":n"), probe, true))
                                      .arg(limit)
                                      .arg(list),
                                  probe);
            *json = q.next() ? q.value(0).toString() : QString();
            return json->isEmpty() ? -1 : QJsonDocument::fromJson(json->toUtf8()).array().size();
        };
        if (indexed.size() == 1 && dialogOrder) {
            // The dialog's list may be walked in its own order instead (below); whether that
            // pays depends on the number of rows, which the names tell cheaply.
            QString names;
            const qsizetype found = read(driving, kProbedNames + 1, &names);
            if (found == 0)
                return {};
            if (found > kProbedNames) {
                // Too many names to hand over: their rows are counted as the names come.
                QVariantMap probe;
                const QString held = namesHolding(db, terms.at(driving), QStringLiteral(":n"), probe, true);
                if (walkPays(QStringLiteral("select 1 from (%1) h join straten on straten.%2 = h.stw_waarde")
                                 .arg(held, terms.at(driving).column),
                             probe))
                    return walk();
            } else if (found > 0) {
                known = names;
            }
        }
        if (indexed.size() == 2) {
            // The names of the longer text are read first, up to a number past which it cannot
            // lead anyway; the other text's names only up to the number with which that one
            // would lead (a short text such as a few letters of a place may be held by most of
            // the country's names, and reading them all costs more than the search). A text whose
            // names were all read leads through them without a second look-up.
            const QHash<QString, qint64> perColumn = namesPerColumn(db);
            const int first = driving;
            const int second = indexed[0] == first ? indexed[1] : indexed[0];
            const qint64 namesFirst = perColumn.value(terms.at(first).column);
            const qint64 namesSecond = perColumn.value(terms.at(second).column);
            QString firstNames, secondNames;
            const qsizetype foundFirst = read(first, kProbedNames + 1, &firstNames);
            if (foundFirst == 0)
                return {};   // no name holds the text, so no row does either
            const bool counted = foundFirst > 0 && namesFirst > 0 && namesSecond > 0;
            qsizetype limit = kProbedNames + 1;
            if (counted) {
                // The other text leads with fewer names than this; the limit goes up in powers of
                // two, so that a few statements serve every number.
                const double needed = double(foundFirst) * double(namesSecond) / double(namesFirst);
                for (limit = 1; limit < needed && limit <= kProbedNames;)
                    limit *= 2;
                limit = std::min<qsizetype>(limit, kProbedNames + 1);
            }
            const qsizetype foundSecond = read(second, limit, &secondNames);
            if (foundSecond == 0)
                return {};
            if (counted && foundSecond > 0 &&
                double(foundSecond) / double(namesSecond) < double(foundFirst) / double(namesFirst))
                driving = second;
            const qsizetype found = driving == first ? foundFirst : foundSecond;
            const qsizetype readUpTo = driving == first ? kProbedNames + 1 : limit;
            if (found > 0 && found < readUpTo)
                known = driving == first ? firstNames : secondNames;
        }
        const Substring &t = terms.at(driving);
        QString names;
        if (known) {
            binds.remove(QStringLiteral(":t%1").arg(driving));   // its LIKE is not asked again
            const QString param = QStringLiteral(":t%1_namen").arg(driving);
            binds.insert(param, *known);
            names = pg ? QStringLiteral("select json_array_elements_text(cast(%1 as json))").arg(param)
                       : QStringLiteral("select value from json_each(%1)").arg(param);
        } else {
            names = namesHolding(db, t, QStringLiteral(":t%1").arg(driving), binds);
        }
        // PostgreSQL plans the names on their own, as an array, then reads the rows through the
        // column's index. Joined to the names instead, it weighs them by an estimate of their
        // number that may be a hundred times off, and then reads every name through the wrong
        // index.
        conditions << (pg ? t.column + QStringLiteral(" = any(array(") + names + QStringLiteral("))")
                          : t.column + QStringLiteral(" in (") + names + QLatin1Char(')'));
        // A row holds exactly one of those names, each of which passed the same LIKE already.
        likes.remove(driving);
        namesKnown = known.has_value();
    }
    if (dialogOrder && namesKnown) {
        QStringList probed = conditions;
        for (int i = 0; i < terms.size(); ++i)
            if (likes.contains(i))
                probed << likes.value(i);
        if (walkPays(QStringLiteral("select 1 from straten where ") + probed.join(QStringLiteral(" and ")), binds))
            return walk();
    }
    for (int i = 0; i < terms.size(); ++i)
        if (likes.contains(i))
            conditions << likes.value(i);
    if (conditions.isEmpty())
        conditions << QStringLiteral("1 = 1");
    if (dialogOrder) {
        // The same order, but in terms the engines cannot take from the index in that order:
        // with the rows found through the names, walking that index instead would read most of
        // the register (the planners cannot know how few rows the names hold).
        order.clear();
        for (const QString &c : orderColumns)
            order << (pg ? QStringLiteral("(%1 || '') collate \"C\" nulls first").arg(c) : QLatin1Char('+') + c);
        order << QStringLiteral("str_id");
    }
    return streets(db, conditions.join(QStringLiteral(" and ")), order.join(QStringLiteral(", ")), binds, maxRows, offset);
}

// A name beginning with the text: the LIKE decides; the range over the lower-case name in
// byte order lets the engine use the index of that expression (in byte order the range holds
// exactly the names with that beginning; PostgreSQL is told to compare that way).
QString startsWithClause(platform::Db &db, const QString &column, const QString &text, QVariantMap &binds,
                         const QString &param)
{
    binds.insert(param, platform::likeStartsWith(asciiLower(text)));
    QString clause = folded(db, column) + QStringLiteral(" like ") + param + QStringLiteral(" escape '\\'");
    const QString lower = text.toLower();
    // The engines lower only ASCII letters alike; other text is left to the LIKE alone.
    const bool ascii = std::all_of(lower.cbegin(), lower.cend(), [](QChar c) { return c.unicode() < 127; });
    if (!lower.isEmpty() && ascii) {
        QString upper = lower;
        upper[upper.size() - 1] = QChar(upper.back().unicode() + 1);
        binds.insert(param + QStringLiteral("_lo"), lower);
        binds.insert(param + QStringLiteral("_hi"), upper);
        const QString expr = db.engine() == platform::Engine::PostgreSQL
                                 ? QStringLiteral("(lower(%1) collate \"C\")").arg(column)
                                 : QStringLiteral("lower(%1)").arg(column);
        clause += QStringLiteral(" and %1 >= %2_lo and %1 < %2_hi").arg(expr, param);
    }
    return clause;
}

const QString kFixedColumns = QStringLiteral(
    "select vas_id, vas_code, vas_straat, vas_nummer, vas_toevoeging, vas_postcode, vas_stad, vas_land, vas_opmerking,"
    " vas_zoekcode, vas_toelichting, vas_latitude, vas_longitude, vas_zone, vas_taxizone, vas_poi from vasteadressen");

QList<FixedAddress> fixedAddresses(platform::Db &db, const QString &where, const QVariantMap &binds)
{
    QSqlQuery q = db.exec(kFixedColumns + QStringLiteral(" where vas_bdr_id = :company and vas_actief = 1") + where +
                              QStringLiteral(" order by vas_opmerking, vas_id"),
                          binds);
    QList<FixedAddress> out;
    while (q.next()) {
        FixedAddress a;
        a.vas_id = q.value(0).toInt();
        a.vas_code = q.value(1).toInt();
        a.vas_straat = q.value(2).toString();
        a.vas_nummer = q.value(3).toString();
        a.vas_toevoeging = q.value(4).toString();
        a.vas_postcode = q.value(5).toString();
        a.vas_stad = q.value(6).toString();
        a.vas_land = q.value(7).toString();
        a.vas_opmerking = q.value(8).toString();
        a.vas_zoekcode = q.value(9).toString();
        a.vas_toelichting = q.value(10).toString();
        a.vas_latitude = q.value(11).toString();
        a.vas_longitude = q.value(12).toString();
        a.vas_zone = q.value(13).toInt();
        a.vas_taxizone = q.value(14).toInt();
        a.vas_poi = q.value(15).toInt();
        out.append(a);
    }
    return out;
}

} // namespace

QList<StreetHit> streetsForPrefix(platform::Db &db, const PrefixCode &code)
{
    using K = PrefixCode::Kind;
    const QStringList byName{QStringLiteral("str_straatnaam"), QStringLiteral("str_plaatsnaam")};
    QVariantMap binds;
    switch (code.kind) {
    case K::StreetAndCity:
        return substringSearch(db,
                               {{QStringLiteral("str_straatnaam"), code.street}, {QStringLiteral("str_plaatsnaam"), code.city}},
                               {}, {}, byName, 5000);
    case K::StreetInCity:
        binds = {{QStringLiteral(":c"), asciiLower(code.city)}};
        return substringSearch(db, {{QStringLiteral("str_straatnaam"), code.street}},
                               folded(db, QStringLiteral("str_plaatsnaam")) + QStringLiteral(" = :c"), binds, byName, 5000);
    case K::StreetStart: {
        binds = {{QStringLiteral(":c"), asciiLower(code.city)}};
        const QString starts = startsWithClause(db, QStringLiteral("str_straatnaam"), code.street, binds,
                                                QStringLiteral(":s"));
        return substringSearch(db, {}, starts + QStringLiteral(" and ") + folded(db, QStringLiteral("str_plaatsnaam")) +
                                           QStringLiteral(" = :c"),
                               binds, byName, 5000);
    }
    default:
        return {};
    }
}

QList<StreetHit> searchStreets(platform::Db &db, const StreetSearch &s, int maxRows, int offset)
{
    QList<Substring> terms;
    switch (s.method) {
    case 2: terms = {{QStringLiteral("str_wijkcode"), s.cijfers}, {QStringLiteral("str_lettercombinatie"), s.letters}}; break;
    case 3: terms = {{QStringLiteral("str_straatnaam"), s.straat}, {QStringLiteral("str_gemeentenaam"), s.gemeente}}; break;
    default: terms = {{QStringLiteral("str_straatnaam"), s.straat}, {QStringLiteral("str_plaatsnaam"), s.stad}}; break;
    }
    return substringSearch(db, terms, {}, {},
                           {QStringLiteral("str_plaatsnaam"), QStringLiteral("str_straatnaam"), QStringLiteral("str_wijkcode"),
                            QStringLiteral("str_lettercombinatie")},
                           maxRows, offset, true);
}

QList<StreetHit> streetsStartingWith(platform::Db &db, const QString &prefix, int maxRows)
{
    QVariantMap binds;
    const QString where = startsWithClause(db, QStringLiteral("str_straatnaam"), prefix, binds, QStringLiteral(":s"));
    const QString order = db.engine() == platform::Engine::PostgreSQL
                              ? QStringLiteral("(lower(str_straatnaam) collate \"C\"), str_id")
                              : QStringLiteral("lower(str_straatnaam), str_id");
    return streets(db, where, order, binds, maxRows);
}

std::optional<StreetHit> streetByPostcode(platform::Db &db, const QString &digits, const QString &letters, int number)
{
    const QList<StreetHit> found =
        streets(db,
                QStringLiteral("str_wijkcode = :d and str_lettercombinatie = :l and ")
                    + segmentHoldsNumber(QStringLiteral(":n"), QStringLiteral(":s")),
                segmentOrder(),
                {{QStringLiteral(":s"), houseNumberSeries(number)},
                 {QStringLiteral(":d"), digits},
                 {QStringLiteral(":l"), letters},
                 {QStringLiteral(":n"), number}},
                1);
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

std::optional<FixedAddress> fixedAddressByCode(platform::Db &db, int company, int code)
{
    const QList<FixedAddress> found = fixedAddresses(db, QStringLiteral(" and vas_code = :code"),
                                                     {{QStringLiteral(":company"), company}, {QStringLiteral(":code"), code}});
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

QList<FixedAddress> fixedAddressesDescribed(platform::Db &db, int company, const QString &text)
{
    return fixedAddresses(db, QStringLiteral(" and ") + likeClause(QStringLiteral("vas_opmerking"), QStringLiteral(":t")),
                          {{QStringLiteral(":company"), company}, {QStringLiteral(":t"), platform::likeContains(text)}});
}

QList<FixedAddress> activeFixedAddresses(platform::Db &db, int company)
{
    return fixedAddresses(db, QString(), {{QStringLiteral(":company"), company}});
}

QList<FixedAddress> searchFixedAddresses(platform::Db &db, int company, const QString &key)
{
    return fixedAddresses(db,
                          QStringLiteral(" and (") + likeClause(QStringLiteral("vas_opmerking"), QStringLiteral(":k")) +
                              QStringLiteral(" or ") + likeClause(QStringLiteral("vas_zoekcode"), QStringLiteral(":k")) +
                              QStringLiteral(" or ") + likeClause(QStringLiteral("vas_straat"), QStringLiteral(":k")) +
                              QStringLiteral(")"),
                          {{QStringLiteral(":company"), company}, {QStringLiteral(":k"), platform::likeContains(key)}});
}

std::optional<FixedAddress> fixedAddressById(platform::Db &db, int company, int id)
{
    const QList<FixedAddress> found = fixedAddresses(db, QStringLiteral(" and vas_id = :id"),
                                                     {{QStringLiteral(":company"), company}, {QStringLiteral(":id"), id}});
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

int addWebPlace(platform::Db &db, int company, const WebPlace &p)
{
    platform::Transaction tx(db);
    const QVariant existing = db.scalar(
        QStringLiteral("select vas_id from vasteadressen where vas_bdr_id = :company and vas_actief = 1"
                       " and vas_opmerking = :naam order by vas_id"),
        {{QStringLiteral(":company"), company}, {QStringLiteral(":naam"), p.naam}});
    if (existing.isValid()) {
        tx.commit();
        return existing.toInt();
    }
    const qint64 id = db.insert(
        QStringLiteral("insert into vasteadressen (vas_bdr_id, vas_opmerking, vas_straat, vas_nummer, vas_postcode,"
                       " vas_stad, vas_land, vas_latitude, vas_longitude, vas_taxizone, vas_zone, vas_poi,"
                       " vas_toelichting, vas_actief) values (:company, :naam, :straat, :nummer, :postcode, :stad,"
                       " :land, '0', '0', 0, 0, 0, '', 1) returning vas_id"),
        {{QStringLiteral(":company"), company},
         {QStringLiteral(":naam"), p.naam.left(50)},
         {QStringLiteral(":straat"), p.straat.left(50)},
         {QStringLiteral(":nummer"), p.huisnummer.left(10)},
         {QStringLiteral(":postcode"), p.postcode.left(10)},
         {QStringLiteral(":stad"), p.stad.left(50)},
         {QStringLiteral(":land"), p.land.left(2)}});
    tx.commit();
    return int(id);
}

std::optional<CityRow> cityByPostcode(platform::Db &db, const QString &postcode)
{
    QSqlQuery q = db.exec(QStringLiteral("select ste_postcode, ste_stad, ste_land from steden where ste_actief = 1"
                                         " and upper(ste_postcode) = :p order by ste_id"),
                          {{QStringLiteral(":p"), postcode.toUpper()}});
    if (!q.next())
        return std::nullopt;
    return CityRow{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

PostcodeStreet lookUpPostcode(platform::Db &db, const DutchPostcode &postcode, int number, bool online,
                              const PostcodeService &service)
{
    PostcodeStreet r;
    const QString text = postcode.digits + QLatin1Char(' ') + postcode.letters;
    if (const auto hit = streetByPostcode(db, postcode.digits, postcode.letters, number)) {
        r = {true, text, hit->str_straatnaam, hit->str_plaatsnaam, hit->str_taxizone, true};
        return r;
    }
    if (!online || !service)
        return r;
    if (const auto answer = service(postcode.digits + postcode.letters + QString::number(number), number % 2 == 1))
        r = {true, text, answer->first, answer->second, 0, false};
    return r;
}

namespace {
AuthorisationAddress authorisationOf(const QSqlQuery &q)
{
    AuthorisationAddress a;
    a.apm_id = q.value(0).toInt();
    a.apm_mac_id = q.value(1).toInt();
    a.apm_straat = q.value(2).toString();
    a.apm_huisnummer = q.value(3).toString();
    a.apm_huisnummerextra = q.value(4).toString();
    a.apm_postcode = q.value(5).toString();
    a.apm_stad = q.value(6).toString();
    a.apm_land = q.value(7).toString();
    a.apm_type = q.value(8).toInt();
    a.apm_omschrijving = q.value(9).toString();
    a.apm_poi = q.value(10).toString();
    a.apm_municipality = q.value(11).toString();
    a.apm_region = q.value(12).toString();
    a.apm_country = q.value(13).toString();
    return a;
}
const QString kAuthorisationColumns = QStringLiteral(
    "select apm_id, apm_mac_id, apm_straat, apm_huisnummer, apm_huisnummerextra, apm_postcode, apm_stad, apm_land,"
    " apm_type, apm_omschrijving, apm_poi, apm_municipality, apm_region, apm_country from adressenpermachtiging");
} // namespace

QList<AuthorisationAddress> authorisationAddresses(platform::Db &db, int machtiging)
{
    QSqlQuery q = db.exec(kAuthorisationColumns + QStringLiteral(" where apm_mac_id = :m order by apm_straat, apm_id"),
                          {{QStringLiteral(":m"), machtiging}});
    QList<AuthorisationAddress> out;
    while (q.next())
        out.append(authorisationOf(q));
    return out;
}

std::optional<AuthorisationAddress> authorisationAddress(platform::Db &db, int apm_id)
{
    QSqlQuery q = db.exec(kAuthorisationColumns + QStringLiteral(" where apm_id = :id"), {{QStringLiteral(":id"), apm_id}});
    if (!q.next())
        return std::nullopt;
    return authorisationOf(q);
}

int saveAuthorisationAddress(platform::Db &db, const AuthorisationAddress &a)
{
    const QVariantMap binds = {{QStringLiteral(":mac"), a.apm_mac_id},
                               {QStringLiteral(":straat"), a.apm_straat.left(40)},
                               {QStringLiteral(":nummer"), a.apm_huisnummer.left(10)},
                               {QStringLiteral(":extra"), a.apm_huisnummerextra.left(10)},
                               {QStringLiteral(":postcode"), a.apm_postcode.left(10)},
                               {QStringLiteral(":stad"), a.apm_stad.left(40)},
                               {QStringLiteral(":land"), a.apm_land.left(2)},
                               {QStringLiteral(":type"), a.apm_type},
                               {QStringLiteral(":oms"), a.apm_omschrijving.left(40)},
                               {QStringLiteral(":poi"), a.apm_poi.left(40)},
                               {QStringLiteral(":mun"), a.apm_municipality.left(40)},
                               {QStringLiteral(":reg"), a.apm_region.left(40)},
                               {QStringLiteral(":cty"), a.apm_country.left(40)}};
    if (a.apm_id == 0)
        return int(db.insert(
            QStringLiteral("insert into adressenpermachtiging (apm_mac_id, apm_straat, apm_huisnummer,"
                           " apm_huisnummerextra, apm_postcode, apm_stad, apm_land, apm_type, apm_omschrijving, apm_poi,"
                           " apm_municipality, apm_region, apm_country) values (:mac, :straat, :nummer, :extra,"
                           " :postcode, :stad, :land, :type, :oms, :poi, :mun, :reg, :cty) returning apm_id"),
            binds));
    QVariantMap withKey = binds;
    withKey.insert(QStringLiteral(":id"), a.apm_id);
    db.exec(QStringLiteral("update adressenpermachtiging set apm_straat = :straat, apm_huisnummer = :nummer,"
                           " apm_huisnummerextra = :extra, apm_postcode = :postcode, apm_stad = :stad, apm_land = :land,"
                           " apm_type = :type, apm_omschrijving = :oms, apm_poi = :poi, apm_municipality = :mun,"
                           " apm_region = :reg, apm_country = :cty where apm_id = :id and apm_mac_id = :mac"),
            withKey);
    return a.apm_id;
}

void deleteAuthorisationAddress(platform::Db &db, int apm_id)
{
    db.exec(QStringLiteral("delete from adressenpermachtiging where apm_id = :id"), {{QStringLiteral(":id"), apm_id}});
}

} // namespace intake

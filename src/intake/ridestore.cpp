#include "ridestore.h"

#include <platform/db.h>
#include <platform/money.h>
#include <platform/textlimits.h>
#include <platform/rowwriter.h>
#include <platform/utils/timeutils.h>

#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <tuple>

namespace intake {

QString makeTempKey(const QString &prefix, const QDateTime &moment, int random)
{
    return prefix + moment.toString(QStringLiteral("yyyyMMddhhmmss")) + QString::number(moment.date().month())
           + QString::number(moment.time().second()) + QString::number(random);
}

QString newTempKey(const QString &prefix)
{
    return makeTempKey(prefix, QDateTime::currentDateTime(), int(QRandomGenerator::global()->bounded(1000)));
}

QStringList rideColumns(platform::Db &db)
{
    const QStringList columns = db.columns(QStringLiteral("planning"));
    if (columns.isEmpty())
        throw platform::DbError(platform::DbFailure::Other, QStringLiteral("De tabel planning bestaat niet"));
    return columns;
}

namespace {

// The ride's change stamp, given by the database when the ride is written.
const QString kStampColumn = QStringLiteral("pla_wijziging");

// A column value as the server's document reader takes it: moments and days as ISO text,
// numbers as numbers, everything else as its text, escaped as JSON text.
void appendJson(QString &out, const QVariant &v)
{
    if (!v.isValid() || v.isNull()) {
        out += QLatin1String("null");
        return;
    }
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        // "yyyy-MM-ddTHH:mm:ss.zzz", written digit by digit: formatting by a pattern costs more
        // than the rest of a ride's document.
        // A moment the clocks skip goes in as the db layer binds it, the first minute after.
        const QDateTime t = platform::validMoment(v.toDateTime());
        const QDate d = t.date();
        const QTime c = t.time();
        if (!d.isValid() || d.year() < 1 || d.year() > 9999 || !c.isValid()) {
            out += QLatin1Char('"') + t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('"');
            return;
        }
        char text[26];
        std::snprintf(text, sizeof text, "\"%04d-%02d-%02dT%02d:%02d:%02d.%03d\"", d.year(), d.month(), d.day(), c.hour(),
                      c.minute(), c.second(), c.msec());
        out += QLatin1String(text);
        return;
    }
    case QMetaType::QDate: out += QLatin1Char('"') + v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('"'); return;
    case QMetaType::Bool: out += v.toBool() ? QLatin1Char('1') : QLatin1Char('0'); return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: out += QString::number(v.toLongLong()); return;
    case QMetaType::Double:
        if (qIsFinite(v.toDouble()))
            out += QString::number(v.toDouble(), 'g', 17);
        else
            out += QLatin1String("null");
        return;
    default: break;
    }
    if (v.typeId() == qMetaTypeId<platform::Decimal>()) {
        out += QLatin1Char('"') + v.value<platform::Decimal>().toDbText() + QLatin1Char('"');
        return;
    }
    out += QLatin1Char('"');
    for (const QChar ch : v.toString()) {
        if (ch == QLatin1Char('"') || ch == QLatin1Char('\\'))
            out += QLatin1Char('\\') + ch;
        else if (ch.unicode() < 0x20)
            out += QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += ch;
    }
    out += QLatin1Char('"');
}

// The server's type of each column of planning, as a document's fields are read. Kept per
// connection beside the column list it was read with: a changed table is read again.
struct ColumnTypes {
    QStringList columns;
    QHash<QString, QString> types;
};

QHash<QString, QString> planningColumnTypes(platform::Db &db, const QStringList &columns)
{
    static QMutex lock;
    static QHash<QString, ColumnTypes> kept;
    const QString connection = db.handle().connectionName();
    {
        QMutexLocker locked(&lock);
        const auto found = kept.constFind(connection);
        if (found != kept.cend() && found->columns == columns)
            return found->types;
    }
    QHash<QString, QString> types;
    QSqlQuery t = db.exec(QStringLiteral("select attname, format_type(atttypid, atttypmod) from pg_attribute"
                                         " where attrelid = cast('planning' as regclass) and attnum > 0 and not attisdropped"));
    while (t.next())
        types.insert(t.value(0).toString().toLower(), t.value(1).toString());
    QMutexLocker locked(&lock);
    kept.insert(connection, {columns, types});
    return types;
}

QVariantMap checkedValues(platform::Db &db, const QVariantMap &values)
{
    const QStringList columns = rideColumns(db);
    QVariantMap checked;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString name = it.key().toLower();
        if (name == QLatin1String("pla_id") || !columns.contains(name))
            throw platform::DbError(platform::DbFailure::Other,
                                    QStringLiteral("Onbekende kolom van een rit: %1").arg(it.key()));
        QVariant value = it.value();
        if (name == QLatin1String("pla_opmerking") && value.toString().size() > kRemarkLength)
            value = value.toString().left(kRemarkLength);
        checked.insert(name, value);
    }
    return checked;
}

} // namespace

int insertRide(platform::Db &db, const QVariantMap &values)
{
    QVariantMap checked = checkedValues(db, values);
    // On SQLite the insert trigger counts a new ride twice and gives it the counter as its
    // change stamp by rewriting the row. A ride inserted with that stamp already is only
    // counted, which spares the two rewrites of a wide row. Read in the writer's transaction,
    // which holds the write lock; should another writer count in between (a call outside a
    // transaction), the stamp no longer matches and the trigger rewrites it as always.
    const QString &kStamp = kStampColumn;
    if (db.engine() == platform::Engine::SQLite && rideColumns(db).contains(kStamp)) {
        const QVariant counter =
            db.scalar(QStringLiteral("select wzg_volgnummer from wijzigingen where wzg_bron = 'teller'"));
        if (!counter.isNull())
            checked.insert(kStamp, counter.toLongLong() + 2);
    }
    return platform::RowWriter(db, QStringLiteral("planning"), QStringLiteral("pla_id")).insert(checked).toInt();
}

namespace {

// Writes rides as insertRides and insertRideCopies describe: with `sources` (one stored ride
// per ride) every writable column a ride does not name is copied from its source as stored.
QList<int> writeRides(platform::Db &db, const QList<QVariantMap> &rides, const QList<int> &sources)
{
    const platform::RowWriter writer(db, QStringLiteral("planning"), QStringLiteral("pla_id"));
    const QHash<QString, int> limits = platform::textColumnLimits(db.handle(), QStringLiteral("planning"));
    const QSet<QString> known(writer.columns().cbegin(), writer.columns().cend());
    QStringList writableInOrder;
    for (const QString &c : writer.columns())
        if (writer.isWritable(c) && c != QLatin1String("pla_id"))
            writableInOrder << c;
    const QSet<QString> writable(writableInOrder.cbegin(), writableInOrder.cend());
    const bool copies = !sources.isEmpty();
    // Rides by the columns they name; every value checked as a single ride's are.
    QList<QVariantMap> kept = rides;
    QMap<QStringList, QList<qsizetype>> groups;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        QVariantMap &ride = kept[i];
        bool plain = true;
        for (auto it = ride.cbegin(); plain && it != ride.cend(); ++it)
            plain = known.contains(it.key()) && it.key() != QLatin1String("pla_id");
        if (!plain)
            ride = checkedValues(db, ride);   // names in other capitals, or refused with its message
        QStringList columns;
        for (auto it = ride.cbegin(); it != ride.cend(); ++it)
            if (writable.contains(it.key()))
                columns << it.key();
        const auto remark = ride.constFind(QStringLiteral("pla_opmerking"));
        if (remark != ride.cend() && remark->toString().size() > kRemarkLength)
            ride.insert(QStringLiteral("pla_opmerking"), remark->toString().left(kRemarkLength));
        const QString refusal = platform::checkTextValues(ride, limits);
        if (!refusal.isEmpty())
            throw platform::InputRefused(refusal);
        groups[columns].append(i);
    }
    // The columns a statement writes, and what it writes into each: the ride's own value (`own`
    // gives its expression) or, for a copy, the source's column.
    const auto targets = [&](const QStringList &columns, const std::function<QString(qsizetype)> &own) {
        QStringList target, from;
        for (const QString &c : copies ? writableInOrder : columns) {
            const qsizetype at = copies ? columns.indexOf(c) : target.size();
            target << c;
            from << (at >= 0 ? own(at) : QStringLiteral("t.") + c);
        }
        return std::pair(target.join(QLatin1String(", ")), from.join(QLatin1String(", ")));
    };
    // A copy whose source is gone writes nothing: the rides and their keys would not match.
    const auto allWritten = [](qsizetype expected, qsizetype got) {
        if (got != expected)
            throw platform::DbError(platform::DbFailure::Other,
                                    QStringLiteral("De rit waarvan gekopieerd wordt bestaat niet meer"));
    };
    QList<int> keys(rides.size());
    if (db.engine() == platform::Engine::PostgreSQL) {
        // On a server each statement is a round trip: the rides go as one document, whose fields
        // the server reads as the columns' own types (named from its catalog). They are written
        // in the document's order, so their new keys rise in that order.
        const QHash<QString, QString> types = planningColumnTypes(db, writer.columns());
        for (auto g = groups.cbegin(); g != groups.cend(); ++g) {
            const QStringList &columns = g.key();
            // The server reads the whole document: its fields go by short names (k for the source
            // of a copy, c0, c1, ...; the statement names the columns) and a field without a value
            // is left out, which the server reads as null as well.
            QStringList typed, names, fields;
            if (copies) {
                typed << QStringLiteral("k integer");
                names << QStringLiteral("kopie_van");
            }
            for (qsizetype c = 0; c < columns.size(); ++c) {
                fields << QStringLiteral("\"c%1\":").arg(c);
                typed << QStringLiteral("c%1 ").arg(c) + types.value(columns.at(c));
                names << columns.at(c);
            }
            QString document;
            document.reserve(g->size() * columns.size() * 12);
            document += QLatin1Char('[');
            for (const qsizetype r : *g) {
                if (document.size() > 1)
                    document += QLatin1Char(',');
                document += QLatin1Char('{');
                bool first = true;
                if (copies) {
                    document += QStringLiteral("\"k\":%1").arg(sources.at(r));
                    first = false;
                }
                for (qsizetype c = 0; c < columns.size(); ++c) {
                    const QVariant value = kept.at(r).value(columns.at(c));
                    if (!value.isValid() || value.isNull())
                        continue;
                    if (!first)
                        document += QLatin1Char(',');
                    first = false;
                    document += fields.at(c);
                    appendJson(document, value);
                }
                document += QLatin1Char('}');
            }
            document += QLatin1Char(']');
            const auto [target, from] = targets(columns, [&columns](qsizetype c) { return QStringLiteral("r.") + columns.at(c); });
            // A copy reads its source by its key, one index look-up a ride. As a plain join the
            // server may plan to read the whole planning for the document's estimated hundred
            // rows; a prepared statement keeps that plan while the table grows, and a job's
            // statements then cost more the more rides there are.
            QSqlQuery q = db.exec(QStringLiteral("insert into planning (%1) select %2 from rows from"
                                                 " (json_to_recordset(cast(:rows as json)) as (%3)) with ordinality as r(%4, n)%5"
                                                 " order by r.n returning pla_id")
                                      .arg(target, from, typed.join(QLatin1String(", ")), names.join(QLatin1String(", ")),
                                           copies ? QStringLiteral(" cross join lateral (select * from planning s where s.pla_id = r.kopie_van offset 0) t")
                                                  : QString()),
                                  {{QStringLiteral(":rows"), document}});
            QList<int> written;
            while (q.next())
                written << q.value(0).toInt();
            if (copies)
                allWritten(g->size(), written.size());
            std::sort(written.begin(), written.end());
            for (qsizetype i = 0; i < written.size() && i < g->size(); ++i)
                keys[g->at(i)] = written.at(i);
        }
        return keys;
    }
    // In process a statement a few dozen rides: a statement keeps the pages it changes (the
    // row's and each index's) in its own journal, so its work can be undone alone; rides written
    // by one statement share those pages, where a statement a ride copies them all again. Sets
    // go by a fixed number of rides (64, the rest by halves), so the connection keeps a few
    // statements per set of columns: preparing an insert into this table compiles its triggers
    // and generated columns, which costs more than writing a few rides.
    // Each ride is given the change stamp the insert trigger would give it (as insertRide does),
    // so the trigger only counts it instead of writing the wide row twice more. The counter is
    // read once: every ride written moves it by two, stamped or not. Should another writer count
    // in between, a stamp no longer matches and the trigger stamps the ride as always.
    std::optional<qint64> stamp;
    if (writable.contains(kStampColumn)) {
        const QVariant counter =
            db.scalar(QStringLiteral("select wzg_volgnummer from wijzigingen where wzg_bron = 'teller'"));
        if (!counter.isNull())
            stamp = counter.toLongLong();
    }
    constexpr qsizetype kRidesPerStatement = 64;
    constexpr qsizetype kValuesPerStatement = 30000;   // within the engine's 32,766 bound values
    for (auto g = groups.cbegin(); g != groups.cend(); ++g) {
        QStringList columns = g.key();
        qsizetype stampAt = -1;
        if (stamp) {
            stampAt = columns.indexOf(kStampColumn);
            if (stampAt < 0) {
                stampAt = columns.size();
                columns << kStampColumn;
            }
        }
        const qsizetype perRide = columns.size() + (copies ? 1 : 0);
        const qsizetype most = std::max<qsizetype>(1, std::min(kRidesPerStatement, kValuesPerStatement / std::max<qsizetype>(perRide, 1)));
        // The marks of the k-th ride of a statement: its columns, then its source. Their names
        // sort in that order, ride after ride, so the binds are appended in order.
        QList<QStringList> marks;
        const auto marksOf = [&](qsizetype k) -> const QStringList & {
            while (marks.size() <= k) {
                QStringList m;
                const QString prefix = QStringLiteral(":v%1_").arg(marks.size(), 3, 10, QLatin1Char('0'));
                for (qsizetype c = 0; c <= columns.size(); ++c)
                    if (c < columns.size() || copies)
                        m << prefix + QStringLiteral("%1").arg(c, 4, 10, QLatin1Char('0'));
                marks << m;
            }
            return marks.at(k);
        };
        QHash<qsizetype, QString> statements;   // by number of rides
        const auto statementOf = [&](qsizetype n) {
            auto found = statements.constFind(n);
            if (found != statements.cend())
                return *found;
            QStringList rows;
            QString target, from;
            if (copies) {
                // The source's key first, then the ride's place in the set, then its own values.
                for (qsizetype k = 0; k < n; ++k) {
                    const QStringList &m = marksOf(k);
                    rows << QLatin1Char('(') + (QStringList{m.last(), QString::number(k)} + m.mid(0, columns.size())).join(QLatin1String(", "))
                                + QLatin1Char(')');
                }
                std::tie(target, from) = targets(columns, [](qsizetype c) { return QStringLiteral("v.column%1").arg(c + 3); });
                return *statements.insert(n, QStringLiteral("insert into planning (%1) select %2 from (values %3) as v"
                                                            " inner join planning t on t.pla_id = v.column1"
                                                            " order by v.column2 returning pla_id")
                                                 .arg(target, from, rows.join(QLatin1String(", "))));
            }
            for (qsizetype k = 0; k < n; ++k)
                rows << QLatin1Char('(') + marksOf(k).join(QLatin1String(", ")) + QLatin1Char(')');
            std::tie(target, from) = targets(columns, [](qsizetype) { return QString(); });
            return *statements.insert(n, QStringLiteral("insert into planning (%1) values %2 returning pla_id")
                                             .arg(target, rows.join(QLatin1String(", "))));
        };
        for (qsizetype at = 0; at < g->size();) {
            qsizetype n = std::min(most, g->size() - at);
            if (n < most)
                while (n & (n - 1))
                    n &= n - 1;   // the largest power of two within the rest
            QVariantMap binds;
            for (qsizetype k = 0; k < n; ++k) {
                const qsizetype r = g->at(at + k);
                const QVariantMap &ride = kept.at(r);
                const QStringList &m = marksOf(k);
                if (stamp)
                    *stamp += 2;
                for (qsizetype c = 0; c < columns.size(); ++c)
                    binds.insert(binds.cend(), m.at(c), c == stampAt ? QVariant(*stamp) : ride.value(columns.at(c)));
                if (copies)
                    binds.insert(binds.cend(), m.last(), sources.at(r));
            }
            QSqlQuery q = db.exec(statementOf(n), binds);
            QList<int> written;
            while (q.next())
                written << q.value(0).toInt();
            if (copies)
                allWritten(n, written.size());
            // The rides are written in the set's order, so their new keys rise in that order.
            std::sort(written.begin(), written.end());
            for (qsizetype k = 0; k < written.size() && k < n; ++k)
                keys[g->at(at + k)] = written.at(k);
            at += n;
        }
    }
    return keys;
}

} // namespace

QList<int> insertRides(platform::Db &db, const QList<QVariantMap> &rides)
{
    return writeRides(db, rides, {});
}

QList<int> insertRideCopies(platform::Db &db, const QList<RideCopy> &copies)
{
    QList<QVariantMap> rides;
    QList<int> sources;
    for (const RideCopy &c : copies) {
        rides << c.values;
        sources << c.source;
    }
    return copies.isEmpty() ? QList<int>() : writeRides(db, rides, sources);
}

void addOwnColumns(const QVariantMap &ride, const QVariantMap &templ, QSet<QString> &own)
{
    // Mostly the ride names the template's columns, in the same order: compared side by side.
    if (ride.size() == templ.size()) {
        bool same = true;
        for (auto r = ride.cbegin(), t = templ.cbegin(); same && r != ride.cend(); ++r, ++t) {
            same = r.key() == t.key();
            if (same && r.value() != t.value())
                own.insert(r.key());
        }
        if (same)
            return;
    }
    auto t = templ.cbegin();
    for (auto r = ride.cbegin(); r != ride.cend(); ++r) {
        while (t != templ.cend() && t.key() < r.key())
            ++t;
        if (t == templ.cend() || t.key() != r.key() || t.value() != r.value())
            own.insert(r.key());
    }
}

namespace {

// The values of a change of a ride, marked changed for the synchronisation.
QVariantMap changedRideValues(platform::Db &db, const QVariantMap &values)
{
    QVariantMap checked = checkedValues(db, values);
    checked.insert(QStringLiteral("pla_cloud"), 2);
    return checked;
}

} // namespace

void updateRide(platform::Db &db, int rideId, const QVariantMap &values)
{
    platform::RowWriter(db, QStringLiteral("planning"), QStringLiteral("pla_id"))
        .update(rideId, changedRideValues(db, values));
}

platform::RowCheck updateRideUnchanged(platform::Db &db, int rideId, const QVariantMap &values,
                                       const QVariantMap &read)
{
    platform::RowWriter writer(db, QStringLiteral("planning"), QStringLiteral("pla_id"));
    const QVariantMap changed = changedRideValues(db, values);
    // The synchronisation mark is every writer's, no change of the ride's own. The state is
    // compared whatever the save writes: a ride assigned or cancelled meanwhile stays as it is.
    QVariantMap compared = writer.readOfWritten(changed, read);
    compared.remove(QStringLiteral("pla_cloud"));
    const QString state = QStringLiteral("pla_status");
    if (read.contains(state))
        compared.insert(state, read.value(state));
    return writer.updateUnchanged(rideId, changed, compared);
}

bool updateWaitingRide(platform::Db &db, int rideId, int companyId, const QVariantMap &values)
{
    return platform::RowWriter(db, QStringLiteral("planning"), QStringLiteral("pla_id"))
        .update(rideId, changedRideValues(db, values),
                {{QStringLiteral("pla_bdr_id"), companyId}, {QStringLiteral("pla_status"), QStringLiteral("W")}});
}

std::optional<int> findRideByTempKey(platform::Db &db, const QString &key)
{
    if (key.isEmpty())
        return std::nullopt;
    const QVariant id = db.scalar(QStringLiteral("select pla_id from planning where pla_temp = :key order by pla_id desc")
                                      + db.dialect().limit(1),
                                  {{QStringLiteral(":key"), key}});
    return id.isValid() ? std::optional<int>(id.toInt()) : std::nullopt;
}

namespace {

// The pricing columns of a ride, as readRide and readRides select them.
const QString kRidePricingSelect = QStringLiteral(
    "select pla_id, pla_bdr_id, pla_tarief_bedrijf, pla_datum, pla_tijdstip, pla_km_sqr, pla_minuten, pla_lopers,"
    " pla_rollers, pla_beladen_minuten, pla_beladen_km, pla_onbeladen_minuten, pla_onbeladen_km,"
    " pla_basepoint_minuten, pla_norm_aanrijtijd, pla_norm_aanrijkm, pla_tussenstops, pla_wachttijd_minuten,"
    " pla_soortvervoer, pla_planning_kavri, pla_belbus, pla_ophstraat, pla_ophnummer, pla_ophpostcode,"
    " pla_ophstad, pla_besstraat, pla_bestnummer, pla_bestpostcode, pla_beststad, pla_bedrag, pla_bedrag_opd,"
    " pla_bedrag_onder, pla_wachttijd_bedrag, pla_eigenaar, pla_reiziger, pla_zone_van, pla_zone_naar,"
    " pla_begeleiding, pla_zone_begeleiding_aantal, pla_zone_familie_aantal");

RideRow rideFromRow(const QSqlQuery &q)
{
    RideRow r;
    int c = 0;
    auto i = [&] { return q.value(c++).toInt(); };
    auto d = [&] { return q.value(c++).toDouble(); };
    auto s = [&] { return q.value(c++).toString(); };
    auto t = [&] { return q.value(c++).toDateTime(); };
    r.pla_id = i();
    r.pla_bdr_id = i();
    r.pla_tarief_bedrijf = i();
    r.pla_datum = t();
    r.pla_tijdstip = t();
    r.pla_km_sqr = d();
    r.pla_minuten = i();
    r.pla_lopers = i();
    r.pla_rollers = i();
    r.pla_beladen_minuten = i();
    r.pla_beladen_km = d();
    r.pla_onbeladen_minuten = i();
    r.pla_onbeladen_km = d();
    r.pla_basepoint_minuten = i();
    r.pla_norm_aanrijtijd = i();
    r.pla_norm_aanrijkm = d();
    r.pla_tussenstops = i();
    r.pla_wachttijd_minuten = i();
    r.pla_soortvervoer = s();
    r.pla_planning_kavri = i();
    r.pla_belbus = i();
    r.pla_ophstraat = s();
    r.pla_ophnummer = s();
    r.pla_ophpostcode = s();
    r.pla_ophstad = s();
    r.pla_besstraat = s();
    r.pla_bestnummer = s();
    r.pla_bestpostcode = s();
    r.pla_beststad = s();
    r.pla_bedrag = d();
    r.pla_bedrag_opd = d();
    r.pla_bedrag_onder = d();
    r.pla_wachttijd_bedrag = d();
    r.pla_eigenaar = s();
    r.pla_reiziger = i();
    r.pla_zone_van = i();
    r.pla_zone_naar = i();
    r.pla_begeleiding = i();
    r.pla_zone_begeleiding_aantal = i();
    r.pla_zone_familie_aantal = i();
    return r;
}

} // namespace

std::optional<RideRow> readRide(platform::Db &db, int rideId)
{
    QSqlQuery q = db.exec(kRidePricingSelect + QStringLiteral(" from planning where pla_id = :id"),
                          {{QStringLiteral(":id"), rideId}});
    if (!q.next())
        return std::nullopt;
    return rideFromRow(q);
}

QList<RideRow> readRides(platform::Db &db, int companyId, const QList<int> &rideIds)
{
    constexpr qsizetype kChunk = 500;
    QList<RideRow> rides;
    rides.reserve(rideIds.size());
    for (qsizetype from = 0; from < rideIds.size(); from += kChunk) {
        const qsizetype n = std::min(kChunk, rideIds.size() - from);
        QStringList marks;
        QVariantMap binds{{QStringLiteral(":company"), companyId}};
        for (qsizetype i = 0; i < n; ++i) {
            const QString mark = QStringLiteral(":r%1").arg(i);
            marks.append(mark);
            binds.insert(mark, rideIds.at(from + i));
        }
        QSqlQuery q = db.exec(kRidePricingSelect
                                  + QStringLiteral(" from planning where pla_bdr_id = :company and pla_id in (%1)"
                                                   " order by pla_id")
                                        .arg(marks.join(QLatin1String(", "))),
                              binds);
        while (q.next())
            rides.append(rideFromRow(q));
    }
    return rides;
}

void writeRidePrice(platform::Db &db, int rideId, const PriceResult &price)
{
    if (!price.priced)
        return;
    db.exec(QStringLiteral(
        "update planning set pla_cloud = 2, pla_bedrag = :bedrag, pla_bedrag_opd = :opd, pla_bedrag_onder = :onder,"
        " pla_bedrag_4 = :b4, pla_marge = :marge, pla_btw_perc = :btw, pla_wachttijd_bedrag = :wacht,"
        " pla_belbus = :belbus, pla_km_sqr = :km, pla_onbeladen_minuten = :obmin, pla_onbeladen_km = :obkm"
        " where pla_id = :id"),
        {{QStringLiteral(":bedrag"), platform::roundMoney(price.pla_bedrag)},
         {QStringLiteral(":opd"), platform::roundMoney(price.pla_bedrag_opd)},
         {QStringLiteral(":onder"), platform::roundMoney(price.pla_bedrag_onder)},
         {QStringLiteral(":b4"), platform::roundMoney(price.pla_bedrag_4)},
         {QStringLiteral(":marge"), platform::roundMoney(price.pla_marge)},
         {QStringLiteral(":btw"), platform::roundMoney(price.pla_btw_perc)},
         {QStringLiteral(":wacht"), platform::roundMoney(price.pla_wachttijd_bedrag)},
         {QStringLiteral(":belbus"), price.pla_belbus},
         {QStringLiteral(":km"), platform::roundMoney(price.pla_km_sqr)},
         {QStringLiteral(":obmin"), price.pla_onbeladen_minuten},
         {QStringLiteral(":obkm"), platform::roundMoney(price.pla_onbeladen_km)},
         {QStringLiteral(":id"), rideId}});
}

void writeRidePrices(platform::Db &db, const QList<QPair<int, PriceResult>> &prices)
{
    if (db.engine() != platform::Engine::PostgreSQL) {
        // In process, one prepared statement a ride is as fast as a set.
        for (const auto &[id, price] : prices)
            writeRidePrice(db, id, price);
        return;
    }
    // On a server each statement is a round trip: a chunk of rides is one update over arrays.
    constexpr qsizetype kChunk = 1000;
    const auto money = [](double v) { return QString::number(platform::roundMoney(v), 'f', 2); };
    for (qsizetype from = 0; from < prices.size(); from += kChunk) {
        QStringList ids, bedrag, opd, onder, b4, marge, btw, wacht, belbus, km, obmin, obkm;
        for (qsizetype i = from; i < std::min(from + kChunk, prices.size()); ++i) {
            const PriceResult &p = prices.at(i).second;
            if (!p.priced)
                continue;
            ids.append(QString::number(prices.at(i).first));
            bedrag.append(money(p.pla_bedrag));
            opd.append(money(p.pla_bedrag_opd));
            onder.append(money(p.pla_bedrag_onder));
            b4.append(money(p.pla_bedrag_4));
            marge.append(money(p.pla_marge));
            btw.append(money(p.pla_btw_perc));
            wacht.append(money(p.pla_wachttijd_bedrag));
            belbus.append(QString::number(p.pla_belbus));
            km.append(money(p.pla_km_sqr));
            obmin.append(QString::number(p.pla_onbeladen_minuten));
            obkm.append(money(p.pla_onbeladen_km));
        }
        if (ids.isEmpty())
            continue;
        const auto array = [](const QStringList &values) {
            return QString(QLatin1Char('{') + values.join(QLatin1Char(',')) + QLatin1Char('}'));
        };
        db.exec(QStringLiteral(
                    "update planning set pla_cloud = 2, pla_bedrag = v.bedrag, pla_bedrag_opd = v.opd,"
                    " pla_bedrag_onder = v.onder, pla_bedrag_4 = v.b4, pla_marge = v.marge, pla_btw_perc = v.btw,"
                    " pla_wachttijd_bedrag = v.wacht, pla_belbus = v.belbus, pla_km_sqr = v.km,"
                    " pla_onbeladen_minuten = v.obmin, pla_onbeladen_km = v.obkm"
                    " from (select unnest(cast(:ids as integer[])) as id, unnest(cast(:bedrag as numeric[])) as bedrag,"
                    " unnest(cast(:opd as numeric[])) as opd, unnest(cast(:onder as numeric[])) as onder,"
                    " unnest(cast(:b4 as numeric[])) as b4, unnest(cast(:marge as numeric[])) as marge,"
                    " unnest(cast(:btw as numeric[])) as btw, unnest(cast(:wacht as numeric[])) as wacht,"
                    " unnest(cast(:belbus as integer[])) as belbus, unnest(cast(:km as numeric[])) as km,"
                    " unnest(cast(:obmin as integer[])) as obmin, unnest(cast(:obkm as numeric[])) as obkm) v"
                    " where planning.pla_id = v.id"),
                {{QStringLiteral(":ids"), array(ids)},       {QStringLiteral(":bedrag"), array(bedrag)},
                 {QStringLiteral(":opd"), array(opd)},       {QStringLiteral(":onder"), array(onder)},
                 {QStringLiteral(":b4"), array(b4)},         {QStringLiteral(":marge"), array(marge)},
                 {QStringLiteral(":btw"), array(btw)},       {QStringLiteral(":wacht"), array(wacht)},
                 {QStringLiteral(":belbus"), array(belbus)}, {QStringLiteral(":km"), array(km)},
                 {QStringLiteral(":obmin"), array(obmin)},   {QStringLiteral(":obkm"), array(obkm)}});
    }
}

void writeZoneFare(platform::Db &db, int rideId, const ZoneFare &fare)
{
    if (!fare.refused.isEmpty() || !fare.written)
        return;
    QVariantMap values{{QStringLiteral("pla_col_tariefletter"), fare.pla_col_tariefletter},
                       {QStringLiteral("pla_zone_vervoersoort"), fare.pla_zone_vervoersoort},
                       {QStringLiteral("pla_zone_aantal"), fare.pla_zone_aantal},
                       {QStringLiteral("pla_zone_gemeente"), platform::roundMoney(fare.pla_zone_gemeente)},
                       {QStringLiteral("pla_zone_begeleiding"), platform::roundMoney(fare.pla_zone_begeleiding)},
                       {QStringLiteral("pla_zone_familie"), platform::roundMoney(fare.pla_zone_familie)},
                       {QStringLiteral("pla_bedrag"), platform::roundMoney(fare.pla_bedrag)}};
    if (!fare.ownerPath) {
        values.insert(QStringLiteral("pla_zone_passagier"), platform::roundMoney(fare.pla_zone_passagier));
        values.insert(QStringLiteral("pla_lopers"), fare.pla_lopers);
    }
    updateRide(db, rideId, values);
}

} // namespace intake

namespace intake {

namespace {

void deleteRideRows(platform::Db &db, int rideId)
{
    const QVariantMap id{{QStringLiteral(":id"), rideId}};
    for (const char *child : {"delete from zitplaatsen where zit_pla_id = :id",
                              "delete from planningviapunten where plv_pla_id = :id",
                              "delete from planningkoerier where plk_pla_id = :id",
                              "delete from planningkosten where pko_pla_id = :id", "delete from planning where pla_id = :id"})
        db.exec(QLatin1String(child), id);
}

} // namespace

bool deleteRide(platform::Db &db, int rideId, int companyId)
{
    const QVariantMap binds{{QStringLiteral(":id"), rideId}, {QStringLiteral(":c"), companyId}};
    platform::Transaction tx(db);
    if (!db.scalar(QStringLiteral("select pla_id from planning where pla_id = :id and pla_bdr_id = :c"), binds).isValid())
        return false;
    deleteRideRows(db, rideId);
    tx.commit();
    return true;
}

bool deleteUnsavedRide(platform::Db &db, int rideId, int companyId, const QString &tempKey)
{
    platform::Transaction tx(db);
    // The ride row goes first, under its conditions, so the check and the delete are one
    // statement; its child rows follow only when it went.
    const QSqlQuery q = db.exec(QStringLiteral("delete from planning where pla_id = :id and pla_bdr_id = :c"
                                               " and pla_temp = :key and coalesce(pla_status, 'W') = 'W'"
                                               " and coalesce(pla_planning, 0) = 0 and coalesce(pla_planning_kavri, 0) = 0"),
                                {{QStringLiteral(":id"), rideId}, {QStringLiteral(":c"), companyId},
                                 {QStringLiteral(":key"), tempKey}});
    if (q.numRowsAffected() != 1)
        return false;
    deleteRideRows(db, rideId);
    tx.commit();
    return true;
}

bool deleteWaitingRide(platform::Db &db, int rideId, int companyId)
{
    platform::Transaction tx(db);
    const QSqlQuery q = db.exec(QStringLiteral("delete from planning where pla_id = :id and pla_bdr_id = :c"
                                               " and pla_status = 'W' and pla_mut = 1"),
                                {{QStringLiteral(":id"), rideId}, {QStringLiteral(":c"), companyId}});
    if (q.numRowsAffected() != 1)
        return false;
    deleteRideRows(db, rideId);
    db.exec(QStringLiteral("delete from planningroutes where pro_pla_id = :id"), {{QStringLiteral(":id"), rideId}});
    tx.commit();
    return true;
}

std::optional<shell::RideOnInvoice> rideOnFinalInvoice(platform::Db &db, int companyId, const QList<int> &rideIds)
{
    const auto &owner = shell::owners().rideOnFinalInvoice;
    return owner ? owner(db, companyId, rideIds) : std::nullopt;
}

QString invoicedRideRefusal(const shell::RideOnInvoice &ride)
{
    return QStringLiteral("Rit %1 staat op definitieve factuur %2 en kan niet worden verwijderd.")
        .arg(ride.ride)
        .arg(ride.invoice);
}

std::optional<shell::InvoiceRide> invoiceRide(platform::Db &db, int companyId, int rideId)
{
    QSqlQuery q = db.exec(QStringLiteral("select pla_id, pla_datum, pla_tijdstip, pla_naam_reiziger, pla_referentie,"
                                         " pla_ophstraat, pla_ophnummer, pla_ophpostcode, pla_ophstad, pla_besstraat,"
                                         " pla_bestnummer, pla_bestpostcode, pla_beststad, pla_bedrag, pla_netto from planning"
                                         " where pla_id = :id and pla_bdr_id = :c"),
                          {{QStringLiteral(":id"), rideId}, {QStringLiteral(":c"), companyId}});
    if (!q.next())
        return std::nullopt;
    shell::InvoiceRide r;
    r.pla_id = q.value(0).toInt();
    r.pla_datum = q.value(1).toDateTime();
    r.pla_tijdstip = q.value(2).toDateTime();
    QString *texts[] = {&r.pla_naam_reiziger, &r.pla_referentie, &r.pla_ophstraat,   &r.pla_ophnummer,
                        &r.pla_ophpostcode,   &r.pla_ophstad,    &r.pla_besstraat,   &r.pla_bestnummer,
                        &r.pla_bestpostcode,  &r.pla_beststad};
    for (int i = 0; i < 10; ++i)
        *texts[i] = q.value(3 + i).toString();
    r.pla_bedrag = platform::Decimal::fromVariant(q.value(13));
    r.pla_netto = platform::Decimal::fromVariant(q.value(14));
    return r;
}

QList<shell::RideExtraCost> rideExtraCosts(platform::Db &db, int companyId, int rideId)
{
    QSqlQuery q = db.exec(QStringLiteral("select pko_datum, pko_art_id, pko_korting, pko_tekst, pko_btw_id, pko_aantal,"
                                         " pko_bedrag_eenheid, pko_btw_perc from planningkosten"
                                         " inner join planning on pla_id = pko_pla_id"
                                         " where pko_pla_id = :id and pla_bdr_id = :c order by pko_datum, pko_id"),
                          {{QStringLiteral(":id"), rideId}, {QStringLiteral(":c"), companyId}});
    QList<shell::RideExtraCost> rows;
    while (q.next()) {
        shell::RideExtraCost c;
        c.pko_datum = q.value(0).toDateTime();
        c.pko_art_id = q.value(1).toInt();
        c.pko_korting = q.value(2).toInt();
        c.pko_tekst = q.value(3).toString();
        c.pko_btw_id = q.value(4).toString();
        c.pko_aantal = platform::Decimal::fromVariant(q.value(5));
        c.pko_bedrag_eenheid = platform::Decimal::fromVariant(q.value(6));
        c.pko_btw_perc = platform::Decimal::fromVariant(q.value(7));
        rows << c;
    }
    return rows;
}

} // namespace intake

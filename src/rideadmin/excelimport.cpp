#include "excelimport.h"

#include <intake/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exportfile.h>
#include <platform/rowwriter.h>
#include <platform/xlsx.h>

#include <QHash>
#include <QSqlQuery>

namespace rideadmin {

namespace {

const QString kPlanning = QStringLiteral("planning");
const QString kTravellers = QStringLiteral("reizigers");
const QString kAddresses = QStringLiteral("adressen");

QString keyOf(const QString &table)
{
    if (table == kPlanning)
        return QStringLiteral("pla_id");
    if (table == kTravellers)
        return QStringLiteral("rei_id");
    return QStringLiteral("adr_id");
}

// The declared type of each column, lower case.
QHash<QString, QString> columnTypes(platform::Db &db, const QString &table)
{
    QHash<QString, QString> types;
    QSqlQuery q = db.engine() == platform::Engine::SQLite
                      ? db.exec(QStringLiteral("select name, type from pragma_table_info(:t)"), {{":t", table}})
                      : db.exec(QStringLiteral("select column_name, data_type from information_schema.columns"
                                               " where table_name = :t and table_schema = current_schema()"),
                                {{":t", table}});
    while (q.next())
        types.insert(q.value(0).toString().toLower(), q.value(1).toString().toLower());
    return types;
}

QDateTime parseMoment(const QString &text)
{
    // The forms a workbook gives most, first and cheaply: an ISO date-time and a time of day.
    if (text.size() >= 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-')) {
        QString iso = text;
        if (iso.size() > 10 && iso[10] == QLatin1Char(' '))
            iso[10] = QLatin1Char('T');
        const QDateTime t = QDateTime::fromString(iso, Qt::ISODate);
        if (t.isValid())
            return t;
    } else if (text.size() <= 8 && text.contains(QLatin1Char(':'))) {
        for (const char *f : {"hh:mm:ss", "hh:mm", "h:mm"}) {
            const QTime t = QTime::fromString(text, QLatin1String(f));
            if (t.isValid())
                return QDateTime(QDate(1899, 12, 30), t);
        }
        return {};
    }
    static const char *const formats[] = {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm", "yyyy-MM-ddThh:mm:ss",
                                          "yyyy-MM-dd", "dd-MM-yyyy hh:mm:ss", "dd-MM-yyyy hh:mm", "dd-MM-yyyy",
                                          "d-M-yyyy hh:mm", "d-M-yyyy", "dd/MM/yyyy hh:mm", "dd/MM/yyyy",
                                          "yyyy-MM-ddThh:mm:ss.zzz"};
    for (const char *f : formats) {
        const QDateTime t = QDateTime::fromString(text, QLatin1String(f));
        if (t.isValid())
            return t;
    }
    for (const char *f : {"hh:mm:ss", "hh:mm", "h:mm"}) {
        const QTime t = QTime::fromString(text, QLatin1String(f));
        if (t.isValid())
            return QDateTime(QDate(1899, 12, 30), t);
    }
    return {};
}

// A cell's text as a value of the column; nothing when the column cannot take it.
std::optional<QVariant> convert(const QString &text, const QString &type)
{
    if (type.contains(QLatin1String("timestamp")) || type.contains(QLatin1String("date"))) {
        const QDateTime t = parseMoment(text.trimmed());
        if (!t.isValid())
            return std::nullopt;
        return QVariant(t);
    }
    if (type.contains(QLatin1String("int"))) {
        bool ok = false;
        const double d = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
        if (!ok || d != double(qint64(d)))
            return std::nullopt;
        return QVariant(qint64(d));
    }
    if (type.contains(QLatin1String("numeric")) || type.contains(QLatin1String("real")) ||
        type.contains(QLatin1String("double")) || type.contains(QLatin1String("float"))) {
        bool ok = false;
        const double d = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return QVariant(d);
    }
    return QVariant(text);
}

class ImportError {
public:
    QString text;
};

// New rides written many rows to a statement: rows with the same columns, one after another,
// go into one insert, which spares the shared database a round trip per ride.
class RideBatch {
public:
    RideBatch(platform::Db &db, const platform::RowWriter &writer) : m_db(db), m_writer(writer) {}

    void add(int sheetRow, const QVariantMap &ride)
    {
        QVariantMap values;
        for (auto it = ride.cbegin(); it != ride.cend(); ++it)
            if (m_writer.isWritable(it.key()) && it.key() != QLatin1String("pla_id"))
                values.insert(it.key(), it.key() == QLatin1String("pla_opmerking")
                                            ? QVariant(it.value().toString().left(intake::kRemarkLength))
                                            : it.value());
        const QStringList columns = values.keys();
        if (columns != m_columns || (m_rows.size() + 1) * columns.size() > kMaxValues)
            flush();
        if (m_rows.isEmpty())
            m_first = sheetRow;
        m_columns = columns;
        m_last = sheetRow;
        m_rows << values;
    }

    void flush()
    {
        if (m_rows.isEmpty())
            return;
        QStringList tuples;
        QVariantMap binds;
        for (int r = 0; r < m_rows.size(); ++r) {
            QStringList params;
            for (int c = 0; c < m_columns.size(); ++c) {
                const QString name = QStringLiteral(":v%1_%2").arg(r).arg(c);
                params << name;
                binds.insert(name, m_rows[r].value(m_columns[c]));
            }
            tuples << QLatin1Char('(') + params.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        try {
            m_db.exec(QStringLiteral("insert into planning (") + m_columns.join(QLatin1Char(',')) +
                          QStringLiteral(") values ") + tuples.join(QLatin1Char(',')),
                      binds);
        } catch (const platform::DbError &e) {
            throw ImportError{QStringLiteral("Regel %1 t/m %2: de database weigerde de ritten; er werd niets "
                                             "geïmporteerd.\n")
                                  .arg(m_first)
                                  .arg(m_last) +
                              e.message()};
        }
        m_rows.clear();
    }

private:
    // Far below the bound values either engine takes in one statement.
    static constexpr int kMaxValues = 8000;
    platform::Db &m_db;
    const platform::RowWriter &m_writer;
    QStringList m_columns;
    QList<QVariantMap> m_rows;
    int m_first = 0, m_last = 0;
};

QString cell(const QVariantMap &ride, const char *column) { return ride.value(QLatin1String(column)).toString(); }

// The company a row belongs to is the importing company's, whatever a sheet says.
bool isCompanyColumn(const QString &column)
{
    return column == QLatin1String("pla_bdr_id") || column == QLatin1String("rei_bdr_id");
}

// Columns that point at a traveller or an address: a sheet may name only the company's own.
enum class Link { None, Traveller, Address };
Link linkOf(const QString &column)
{
    if (column == QLatin1String("pla_reiziger") || column == QLatin1String("adr_rei_id") ||
        column == QLatin1String("rei_betalende"))
        return Link::Traveller;
    if (column == QLatin1String("rei_primair") || column == QLatin1String("rei_secundair"))
        return Link::Address;
    return Link::None;
}

void checkLinks(platform::Db &db, int company, int sheetRow, const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const Link link = linkOf(it.key());
        if (link == Link::None || it.value().isNull() || it.value().toLongLong() == 0)
            continue;
        const QString sql = link == Link::Traveller
                                ? QStringLiteral("select rei_id from reizigers where rei_id = :v and rei_bdr_id = :c")
                                : QStringLiteral("select adr_id from adressen inner join reizigers on rei_id = adr_rei_id"
                                                 " where adr_id = :v and rei_bdr_id = :c");
        if (!db.scalar(sql, {{QStringLiteral(":v"), it.value()}, {QStringLiteral(":c"), company}}).isValid())
            throw ImportError{QStringLiteral("Regel %1: %2 %3 hoort niet bij dit bedrijf; er werd niets geïmporteerd.")
                                  .arg(sheetRow)
                                  .arg(it.key(), it.value().toString())};
    }
}

} // namespace

const QStringList &importableTables()
{
    static const QStringList tables = {kAddresses, kPlanning, kTravellers};
    return tables;
}

QString targetTable(const QString &sheetName) { return QString(sheetName).remove(QLatin1Char('$')).toLower(); }

ImportCompany importCompany(platform::Db &db, int company)
{
    ImportCompany c{company, 0, 0};
    QSqlQuery q = db.exec(QStringLiteral("select con_tarief, con_contant from constanten where con_bdr_id = :b"),
                          {{":b", company}});
    if (q.next()) {
        c.con_tarief = q.value(0).toInt();
        c.con_contant = q.value(1).toInt();
    }
    return c;
}

QString completeImportedRide(QVariantMap &ride, const QStringList &sheetColumns, const ImportGeo &geo,
                             bool atDestination)
{
    const QString tijdstip = QStringLiteral("pla_tijdstip"), datum = QStringLiteral("pla_datum");
    if (ride.value(tijdstip).isNull())
        ride.insert(tijdstip, ride.value(datum));
    if (ride.value(tijdstip).isNull())
        return {};
    // A time of day without its date takes the ride's date.
    QDateTime t = ride.value(tijdstip).toDateTime();
    if (t.date() == QDate(1899, 12, 30) && ride.value(datum).toDateTime().isValid())
        t = QDateTime(ride.value(datum).toDateTime().date(), t.time());
    QStringList lower;
    for (const QString &c : sheetColumns)
        lower << c.toLower();
    for (const char *c : {"pla_ophstraat", "pla_ophnummer", "pla_ophpostcode", "pla_ophstad", "pla_besstraat",
                          "pla_bestnummer", "pla_bestpostcode", "pla_beststad"})
        if (!lower.contains(QLatin1String(c)))
            return QStringLiteral("Kolom %1 ontbreekt in het werkblad").arg(QLatin1String(c));
    try {
        if (geo.geocode) {
            if (const auto p = geo.geocode(cell(ride, "pla_ophstraat"), cell(ride, "pla_ophnummer"),
                                           cell(ride, "pla_ophpostcode"), cell(ride, "pla_ophstad"));
                p && p->latitude > 0) {
                ride.insert(QStringLiteral("pla_oph_latitude"), p->latitude);
                ride.insert(QStringLiteral("pla_oph_longitude"), p->longitude);
            }
            if (const auto p = geo.geocode(cell(ride, "pla_besstraat"), cell(ride, "pla_bestnummer"),
                                           cell(ride, "pla_bestpostcode"), cell(ride, "pla_beststad"));
                p && p->latitude > 0) {
                ride.insert(QStringLiteral("pla_best_latitude"), p->latitude);
                ride.insert(QStringLiteral("pla_best_longitude"), p->longitude);
            }
        }
        int minutes = ride.value(QStringLiteral("pla_minuten")).toInt();
        if (geo.distance) {
            const auto [km, min] = geo.distance(ride);
            ride.insert(QStringLiteral("pla_km_map"), km);
            ride.insert(QStringLiteral("pla_km_sqr"), km);
            ride.insert(QStringLiteral("pla_minuten"), min);
            minutes = min;
        }
        if (atDestination) {
            ride.insert(QStringLiteral("pla_tijdstip_locatie"), t);
            ride.insert(QStringLiteral("pla_aankomst"), t);
            t = t.addSecs(-qint64(minutes) * 60);
            ride.insert(tijdstip, t);
        } else {
            ride.insert(tijdstip, t);
            ride.insert(QStringLiteral("pla_tijdstip_locatie"), t.addSecs(qint64(minutes) * 60));
            ride.insert(QStringLiteral("pla_aankomst"), t.addSecs(qint64(minutes) * 60));
        }
        ride.insert(datum, QDateTime(t.date(), QTime(0, 0)));
        ride.insert(QStringLiteral("pla_beladen_minuten"), minutes);
        ride.insert(QStringLiteral("pla_beladen_km"), ride.value(QStringLiteral("pla_km_sqr")));
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

ImportResult importWorksheet(platform::Db &db, const ImportCompany &company, const Worksheet &sheet,
                             const ImportOptions &options, const ImportGeo &geo, const Progress &progress,
                             const ImportStatus &status)
{
    ImportResult result;
    const auto say = [&](const QString &line) {
        result.status = line;
        if (status)
            status(line);
    };
    const QString table = targetTable(sheet.name);
    if (!importableTables().contains(table)) {
        result.error = QStringLiteral("Het werkblad %1 kan niet worden geïmporteerd: enkel de tabellen %2 zijn "
                                      "toegestaan")
                           .arg(sheet.name, importableTables().join(QStringLiteral(", ")));
        return result;
    }
    const QHash<QString, QString> types = columnTypes(db, table);
    platform::RowWriter writer(db, table, keyOf(table));
    // The worksheet's columns that the table has, by position; the table's own spelling.
    QList<QPair<int, QString>> matched;
    for (int c = 0; c < sheet.columns.size(); ++c) {
        const QString name = sheet.columns[c].toLower();
        if (types.contains(name) && writer.isWritable(name) && !isCompanyColumn(name))
            matched << qMakePair(c, name);
    }
    int keyIndex = -1;
    if (options.update) {
        keyIndex = int(sheet.columns.indexOf(options.keyColumn));
        for (int c = 0; keyIndex < 0 && c < sheet.columns.size(); ++c)
            if (sheet.columns[c].compare(options.keyColumn, Qt::CaseInsensitive) == 0)
                keyIndex = c;
        if (keyIndex < 0 || !types.contains(options.keyColumn.toLower())) {
            result.error = QStringLiteral("Het sleutelveld %1 staat niet in het werkblad en de tabel %2")
                               .arg(options.keyColumn, table);
            return result;
        }
    }
    const QString keyColumn = options.keyColumn.toLower();
    const auto value = [&](int row, int col, const QString &column) -> std::optional<QVariant> {
        const QString text = sheet.rows[row][col];
        if (text.isEmpty())
            return std::nullopt;
        const auto v = convert(text, types.value(column));
        if (!v)
            throw ImportError{QStringLiteral("Regel %1: de waarde \"%2\" past niet in kolom %3; er werd niets "
                                             "geïmporteerd.")
                                  .arg(row + 2)
                                  .arg(text, column)};
        return v;
    };
    const auto complete = [&](QVariantMap &ride) {
        if (table == kPlanning && options.computeDistances)
            if (const QString e = completeImportedRide(ride, sheet.columns, geo, options.timesAtDestination);
                !e.isEmpty())
                say(e);
    };
    try {
        platform::Transaction tx(db);
        RideBatch rides(db, writer);
        for (int r = 0; r < sheet.rows.size(); ++r) {
            if (options.update) {
                const auto key = value(r, keyIndex, keyColumn);
                if (key) {
                    const QString keyText = sheet.rows[r][keyIndex];
                    QString sql = QStringLiteral("select %1 from %2 where %3 = :key")
                                      .arg(writer.keyColumn(), writer.table(), keyColumn);
                    QVariantMap scope;
                    if (table == kPlanning)
                        scope.insert(QStringLiteral("pla_bdr_id"), company.company);
                    else if (table == kTravellers)
                        scope.insert(QStringLiteral("rei_bdr_id"), company.company);
                    else
                        sql += QStringLiteral(" and exists (select 1 from reizigers where rei_id = adr_rei_id"
                                              " and rei_bdr_id = :bedrijf)");
                    for (auto it = scope.begin(); it != scope.end(); ++it)
                        sql += QStringLiteral(" and %1 = :bedrijf").arg(it.key());
                    const QVariant id = db.scalar(sql + QStringLiteral(" order by ") + writer.keyColumn(),
                                                  {{":key", *key}, {":bedrijf", company.company}});
                    if (id.isNull()) {
                        result.log << QStringLiteral("Niet verwerkt ") + keyText;
                    } else {
                        result.log << QStringLiteral("Verwerkt ") + keyText;
                        QVariantMap values;
                        for (const auto &[c, column] : matched) {
                            if (column == keyColumn)
                                continue;
                            say(QStringLiteral("Aanpassen gegevens regel: ") + column);
                            if (const auto v = value(r, c, column))
                                values.insert(column, *v);
                        }
                        checkLinks(db, company.company, r + 2, values);
                        complete(values);
                        writer.update(id, values, scope);
                        ++result.written;
                    }
                    result.log << QStringLiteral("Verwerkt: ") + keyText;
                }
            } else {
                QVariantMap values;
                QStringList cells;
                for (const auto &[c, column] : matched) {
                    say(QStringLiteral("Importeer gegevens regel: ") + column);
                    if (const auto v = value(r, c, column)) {
                        values.insert(column, *v);
                    }
                    cells << QStringLiteral("Verwerkt: ") + sheet.rows[r][c];
                }
                // A row without any matching column adds nothing.
                if (!matched.isEmpty()) {
                    checkLinks(db, company.company, r + 2, values);
                    if (table == kPlanning) {
                        QVariantMap ride{{"pla_soortrit", "S"}, {"pla_status", "W"},
                                         {"pla_soortvervoer", options.transportKind},
                                         {"pla_tarief_bedrijf", company.con_tarief},
                                         {"pla_reiziger", company.con_contant}};
                        ride.insert(values);
                        // A worksheet never writes into another company.
                        ride.insert(QStringLiteral("pla_bdr_id"), company.company);
                        complete(ride);
                        result.log << cells;
                        rides.add(r + 2, ride);
                        if (options.computeDistances)
                            result.log << QStringLiteral("Verwerkt: ") + ride.value("pla_naam_reiziger").toString();
                    } else if (table == kTravellers) {
                        values.insert(QStringLiteral("rei_bdr_id"), company.company);
                        values.insert(QStringLiteral("rei_filter_extra"), options.extraLabel.left(3));
                        // The debtor number is the company's next one, taken from its counter in
                        // this transaction; the new traveller is known by its key, never found
                        // again by that number.
                        values.insert(QStringLiteral("rei_kavri"),
                                      shell::required(shell::owners().takeDebtorNumber, "takeDebtorNumber")(db, company.company));
                        result.log << cells;
                        const int id = writer.insert(values).toInt();
                        QVariantMap address{{"adr_rei_id", id}, {"adr_land", "NL"}, {"adr_omschrijving", "Huisadres"},
                                            {"adr_online", 1}, {"adr_latitude", ""}, {"adr_longitude", ""}};
                        const QHash<QString, QString> addressTypes = columnTypes(db, kAddresses);
                        for (int c = 0; c < sheet.columns.size(); ++c) {
                            const QString column = sheet.columns[c].toLower();
                            if (!column.startsWith(QLatin1String("adr_")) || !addressTypes.contains(column) ||
                                column == QLatin1String("adr_id") || column == QLatin1String("adr_rei_id") ||
                                sheet.rows[r][c].isEmpty())
                                continue;
                            say(QStringLiteral("Importeer gegevens regel: ") + column);
                            const auto v = convert(sheet.rows[r][c], addressTypes.value(column));
                            if (!v)
                                throw ImportError{QStringLiteral("Regel %1: de waarde \"%2\" past niet in kolom %3; "
                                                                 "er werd niets geïmporteerd.")
                                                      .arg(r + 2)
                                                      .arg(sheet.rows[r][c], column)};
                            address.insert(column, *v);
                        }
                        checkLinks(db, company.company, r + 2, address);
                        const int adr = platform::RowWriter(db, kAddresses, QStringLiteral("adr_id"))
                                            .insert(address)
                                            .toInt();
                        db.exec(QStringLiteral("update reizigers set rei_primair = :adr, rei_secundair = :adr"
                                               " where rei_id = :id"),
                                {{":adr", adr}, {":id", id}});
                    } else {
                        result.log << cells;
                        writer.insert(values);
                    }
                    ++result.written;
                }
            }
            if (progress && !progress(r + 1, int(sheet.rows.size()))) {
                result.cancelled = true;
                result.written = 0;
                return result;
            }
        }
        rides.flush();
        tx.commit();
    } catch (const ImportError &e) {
        result.error = e.text;
        result.written = 0;
        return result;
    } catch (const platform::DbError &e) {
        result.error = QStringLiteral("De database weigerde de gegevens; er werd niets geïmporteerd.\n") + e.message();
        result.written = 0;
        return result;
    }
    say(QStringLiteral("Importeren afgewerkt"));
    return result;
}

QStringList templateColumns(platform::Db &db, const QString &table)
{
    if (!importableTables().contains(table))
        return {};
    return db.columns(table);
}

QString writeTemplate(const QString &fileName, const QStringList &columns)
{
    platform::ExportFile file;
    file.addLine(columns.join(QLatin1Char(';')));
    return file.write(fileName);
}

} // namespace rideadmin

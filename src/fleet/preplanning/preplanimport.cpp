#include "preplanimport.h"

#include "preplanning.h"

#include <platform/db.h>
#include <platform/workbook.h>

#include <QHash>
#include <QSqlQuery>

#include <cmath>
#include <vector>

namespace fleet::preplan {

namespace {

const char *const kDayPrefixes[7] = {"ma", "di", "wo", "do", "vr", "za", "zo"};

// A row's cells by column name; an absent column reads as empty.
struct Cells {
    const QStringList *columns;
    const QStringList *row;
    bool has(const QString &c) const { return columns->contains(c); }
    QString text(const QString &c) const
    {
        const qsizetype at = columns->indexOf(c);
        return at < 0 || at >= row->size() ? QString() : row->at(at);
    }
};

// A malformed cell: where and what, for the refusal.
struct Malformed {
    QString text;
};

int integer(const Cells &cells, int line, const QString &column)
{
    const QString t = cells.text(column).trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (ok)
        return v;
    const double d = t.toDouble(&ok);
    if (ok && std::floor(d) == d && std::abs(d) < 2e9)
        return int(d);
    throw Malformed{QStringLiteral("Regel %1: ongeldige waarde in kolom %2: %3").arg(line).arg(column, t)};
}

// An integer key typed in a cell (a fleet or staff number): nothing when it is none.
std::optional<int> keyNumber(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok)
        return v;
    const double d = text.trimmed().toDouble(&ok);
    if (ok && std::floor(d) == d && std::abs(d) < 2e9)
        return int(d);
    return std::nullopt;
}

// A pause length in minutes; longer than a day is a typing error, and far longer would not even
// fit the block's moments.
constexpr int kLongestPauseMinutes = 24 * 60;

int pauseMinutes(const Cells &cells, int line, const QString &column)
{
    const int minutes = integer(cells, line, column);
    if (minutes > kLongestPauseMinutes)
        throw Malformed{QStringLiteral("Regel %1: ongeldige pauzeduur in kolom %2: %3 minuten (hoogstens %4)")
                            .arg(line)
                            .arg(column)
                            .arg(minutes)
                            .arg(kLongestPauseMinutes)};
    return minutes;
}

QString cleaned(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char('\''));
    return t.trimmed();
}

QDateTime moment(const Cells &cells, int line, const QString &column)
{
    const QString t = cells.text(column).trimmed();
    if (t.isEmpty())
        return {};
    const std::optional<QDateTime> m = cellMoment(t);
    if (!m)
        throw Malformed{QStringLiteral("Regel %1: ongeldige waarde in kolom %2: %3").arg(line).arg(column, t)};
    return *m;
}

QString logMoment(const QDateTime &t) { return t.toString(QStringLiteral("dd-MM-yyyy hh:mm")); }

// Looks up vehicles and drivers by number for one import: one statement per number.
class Numbers {
public:
    Numbers(platform::Db &db, int company) : m_db(db), m_company(company) {}

    // The active vehicle with that fleet number: its key and sub-central.
    std::optional<std::pair<int, int>> vehicle(const QString &cell)
    {
        const std::optional<int> nr = keyNumber(cell);
        if (!nr)
            return std::nullopt;
        if (!m_vehicles.contains(*nr)) {
            QSqlQuery q = m_db.exec(QStringLiteral("select wag_id, wag_subcentrale from wagens where wag_actief = 1"
                                                   " and wag_kavri = :nr and wag_bdr_id = :c order by wag_id"),
                                    {{QStringLiteral(":nr"), *nr}, {QStringLiteral(":c"), m_company}});
            m_vehicles.insert(*nr, q.next() ? std::optional(std::pair(q.value(0).toInt(), q.value(1).toInt())) : std::nullopt);
        }
        return m_vehicles.value(*nr);
    }
    std::optional<int> driver(const QString &cell)
    {
        const std::optional<int> nr = keyNumber(cell);
        if (!nr)
            return std::nullopt;
        if (!m_drivers.contains(*nr)) {
            const QVariant id = m_db.scalar(QStringLiteral("select chf_id from chauffeurs where chf_actief = 1"
                                                           " and chf_kavri = :nr and chf_bdr_id = :c order by chf_id"),
                                            {{QStringLiteral(":nr"), *nr}, {QStringLiteral(":c"), m_company}});
            m_drivers.insert(*nr, id.isValid() ? std::optional(id.toInt()) : std::nullopt);
        }
        return m_drivers.value(*nr);
    }
    // A vehicle key given as such counts only when it is the company's active vehicle.
    bool ownVehicle(int wagId)
    {
        if (wagId < 1)
            return false;
        if (!m_ownVehicles.contains(wagId))
            m_ownVehicles.insert(wagId, m_db.scalar(QStringLiteral("select wag_id from wagens where wag_id = :w"
                                                                   " and wag_bdr_id = :c and wag_actief = 1"),
                                                    {{QStringLiteral(":w"), wagId}, {QStringLiteral(":c"), m_company}})
                                            .isValid());
        return m_ownVehicles.value(wagId);
    }

private:
    platform::Db &m_db;
    int m_company;
    QHash<int, std::optional<std::pair<int, int>>> m_vehicles;
    QHash<int, std::optional<int>> m_drivers;
    QHash<int, bool> m_ownVehicles;
};

struct Import {
    platform::Db &db;
    const platform::Worksheet &sheet;
    QDate boardDay;
    Numbers numbers;
    ImportResult result;
    std::vector<Block> blocks;

    QString prefix(int n) const { return QString::number(n) + QStringLiteral(": "); }

    // Vehicle and driver of a block from the row (with the log lines of the week layout).
    void vehicleAndDriver(Block &b, const Cells &c, int n, bool log)
    {
        const QString wagCell = c.text(QStringLiteral("vpw_wag_id"));
        if (!c.has(QStringLiteral("vpw_wag_kavri"))) {
            b.vpw_wag_id = integer(c, n, QStringLiteral("vpw_wag_id"));
            if (log)
                result.log << prefix(n) + QStringLiteral("import wagen ID:") + wagCell;
        } else if (c.text(QStringLiteral("vpw_wag_kavri")).trimmed().isEmpty()) {
            b.vpw_wag_id = integer(c, n, QStringLiteral("vpw_wag_id"));
            if (log)
                result.log << prefix(n) + QStringLiteral("wagen ID:") + wagCell;
        } else if (const auto v = numbers.vehicle(c.text(QStringLiteral("vpw_wag_kavri")))) {
            b.vpw_wag_id = v->first;
            b.vpw_subcentrale = v->second;
        } else {
            b.vpw_wag_id = 0;
            if (log)
                result.log << prefix(n) + QStringLiteral("wagennummer niet gevonden:") + c.text(QStringLiteral("vpw_wag_kavri"));
        }
        if (!numbers.ownVehicle(b.vpw_wag_id))
            b.vpw_wag_id = 0;
        if (log)
            result.log << prefix(n) + QStringLiteral("import tijden:") + logMoment(b.vpw_aanvang) + QStringLiteral(" / ")
                              + logMoment(b.vpw_einde);
        if (!c.has(QStringLiteral("vpw_chf_kavri"))) {
            b.vpw_chauffeur = integer(c, n, QStringLiteral("vpw_chauffeur"));
        } else if (c.text(QStringLiteral("vpw_chf_kavri")).trimmed().isEmpty()) {
            b.vpw_chauffeur = integer(c, n, QStringLiteral("vpw_chauffeur"));
            if (log)
                result.log << prefix(n) + QStringLiteral("chauffeur ID:") + c.text(QStringLiteral("vpw_chauffeur"));
        } else if (const auto d = numbers.driver(c.text(QStringLiteral("vpw_chf_kavri")))) {
            b.vpw_chauffeur = *d;
            if (log)
                result.log << prefix(n) + QStringLiteral("chauffeurnummer:") + c.text(QStringLiteral("vpw_chf_kavri"));
        } else {
            b.vpw_chauffeur = 0;
            if (log)
                result.log << prefix(n) + QStringLiteral("chauffeurnummer niet gevonden:") + c.text(QStringLiteral("vpw_chf_kavri"));
        }
    }

    void plainColumns(Block &b, const Cells &c, int n)
    {
        b.vpw_opdrachtgever = integer(c, n, QStringLiteral("vpw_opdrachtgever"));
        b.vpw_tarief = integer(c, n, QStringLiteral("vpw_tarief"));
        b.vpw_dienstsoort = integer(c, n, QStringLiteral("vpw_dienstsoort"));
        b.vpw_stalling_vertrek = integer(c, n, QStringLiteral("vpw_stalling_vertrek"));
        b.vpw_stalling_einde = integer(c, n, QStringLiteral("vpw_stalling_einde"));
        b.vpw_omschrijving = cleaned(c.text(QStringLiteral("vpw_omschrijving")));
        b.vpw_toelichting = cleaned(c.text(QStringLiteral("vpw_toelichting")));
        if (c.has(QStringLiteral("vpw_soortvervoer")))
            b.vpw_soortvervoer = cleaned(c.text(QStringLiteral("vpw_soortvervoer")));
        if (c.has(QStringLiteral("vpw_kleur")))
            b.vpw_kleur = integer(c, n, QStringLiteral("vpw_kleur"));
    }

    void keep(const Block &b, int n, bool log)
    {
        if (b.vpw_wag_id < 1) {
            ++result.dropped;
            if (log)
                result.log << prefix(n) + QStringLiteral("afgebroken");
            return;
        }
        blocks.push_back(b);
        if (log)
            result.log << prefix(n) + QStringLiteral("opgeslagen");
    }

    void oneBlockRow(const Cells &c, int n)
    {
        if (c.text(QStringLiteral("vpw_wag_id")).trimmed().isEmpty())
            return;
        Block b = newBlock(boardDay);
        if (c.has(QStringLiteral("vpw_aanvang")))
            b.vpw_aanvang = moment(c, n, QStringLiteral("vpw_aanvang"));
        if (c.has(QStringLiteral("vpw_einde")))
            b.vpw_einde = moment(c, n, QStringLiteral("vpw_einde"));
        b.vpw_subcentrale = integer(c, n, QStringLiteral("vpw_subcentrale"));
        b.vpw_aanvang_pauze = b.vpw_aanvang_pauze_2 = b.vpw_aanvang;
        b.vpw_einde_pauze = b.vpw_einde_pauze_2 = b.vpw_einde;
        b.vpw_pauze = integer(c, n, QStringLiteral("vpw_pauze"));
        b.vpw_pauze_2 = integer(c, n, QStringLiteral("vpw_pauze_2"));
        for (const auto &[column, target] :
             {std::pair{QStringLiteral("vpw_aanvang_pauze"), &b.vpw_aanvang_pauze},
              std::pair{QStringLiteral("vpw_einde_pauze"), &b.vpw_einde_pauze},
              std::pair{QStringLiteral("vpw_aanvang_pauze_2"), &b.vpw_aanvang_pauze_2},
              std::pair{QStringLiteral("vpw_einde_pauze_2"), &b.vpw_einde_pauze_2}})
            if (c.has(column))
                *target = moment(c, n, column);
        if (!b.vpw_aanvang.isValid() || !b.vpw_einde.isValid())
            throw Malformed{QStringLiteral("Regel %1: aanvang en einde zijn verplicht").arg(n)};
        vehicleAndDriver(b, c, n, false);
        plainColumns(b, c, n);
        b.vpw_referentie = cleaned(c.text(QStringLiteral("vpw_referentie")));
        keep(b, n, false);
    }

    void weekRow(const Cells &c, int n, const QString &jaarWeek)
    {
        result.log << QStringLiteral("-- START VELDWAARDEN RECORD --");
        for (const QString &column : sheet.columns)
            result.log << prefix(n) + column + QLatin1Char(':') + c.text(column);
        result.log << QStringLiteral("-- EINDE VELDWAARDEN RECORD --");
        bool yearOk = false, weekOk = false;
        const int year = jaarWeek.left(4).toInt(&yearOk);
        const int week = jaarWeek.mid(5).trimmed().toInt(&weekOk);
        const QDate monday = yearOk && weekOk ? isoWeekMonday(year, week) : QDate();
        if (!monday.isValid())
            throw Malformed{QStringLiteral("Regel %1: ongeldige waarde in kolom jaar_week: %2").arg(n).arg(jaarWeek)};
        for (int d = 0; d < 7; ++d) {
            const QString beginColumn = QLatin1String(kDayPrefixes[d]) + QStringLiteral("_begin");
            const QString endColumn = QLatin1String(kDayPrefixes[d]) + QStringLiteral("_eind");
            const QString beginText = c.text(beginColumn).trimmed(), endText = c.text(endColumn).trimmed();
            if (beginText.isEmpty() || endText.isEmpty())
                continue;
            const std::optional<QTime> begin = cellTime(beginText), end = cellTime(endText);
            if (!begin || !end)
                throw Malformed{QStringLiteral("Regel %1: ongeldige tijd in kolom %2").arg(n).arg(begin ? endColumn : beginColumn)};
            const QDate day = monday.addDays(d);
            Block b = newBlock(boardDay);
            b.vpw_kleur = 0;
            b.vpw_aanvang = QDateTime(day, *begin);
            b.vpw_einde = QDateTime(*begin <= *end ? day : day.addDays(1), *end);
            b.vpw_subcentrale = integer(c, n, QStringLiteral("vpw_subcentrale"));
            vehicleAndDriver(b, c, n, true);
            plainColumns(b, c, n);
            b.vpw_afbeelding = integer(c, n, QStringLiteral("vpw_afbeelding"));
            b.vpw_referentie = c.text(QStringLiteral("vpw_referentie"));
            b.vpw_pauze = b.vpw_pauze_2 = 0;
            if (const int minutes = pauseMinutes(c, n, QStringLiteral("vpw_pauze_minuten")); minutes > 0) {
                b.vpw_aanvang_pauze = b.vpw_aanvang.addSecs(180 * 60);
                b.vpw_einde_pauze = b.vpw_aanvang_pauze.addSecs(qint64(minutes) * 60);
                b.vpw_pauze = 1;
            }
            if (const int minutes = pauseMinutes(c, n, QStringLiteral("vpw_pauze_minuten_2")); minutes > 0) {
                b.vpw_aanvang_pauze_2 = b.vpw_aanvang.addSecs(300 * 60);
                b.vpw_einde_pauze_2 = b.vpw_aanvang_pauze_2.addSecs(qint64(minutes) * 60);
                b.vpw_pauze_2 = 1;
            }
            keep(b, n, true);
        }
    }
};

} // namespace

QString invalidSheetFormat() { return QStringLiteral("Selecteer geldig spreadsheet formaat om te importeren"); }

QDate isoWeekMonday(int year, int week)
{
    const QDate jan4(year, 1, 4);
    if (!jan4.isValid() || week < 1 || week > QDate(year, 12, 28).weekNumber())
        return {};
    return jan4.addDays(1 - jan4.dayOfWeek()).addDays(7 * (week - 1));
}

std::optional<QTime> cellTime(const QString &text)
{
    const QString t = text.trimmed();
    for (const QString &format : {QStringLiteral("H:mm"), QStringLiteral("H:mm:ss"), QStringLiteral("H.mm")}) {
        const QTime time = QTime::fromString(t, format);
        if (time.isValid())
            return time;
    }
    if (const std::optional<QDateTime> m = cellMoment(t))
        return m->time();
    bool ok = false;
    const double fraction = t.toDouble(&ok);
    if (ok && fraction >= 0 && fraction < 1)
        return QTime(0, 0).addSecs(int(std::lround(fraction * 86400.0)) % 86400);
    return std::nullopt;
}

std::optional<QDateTime> cellMoment(const QString &text)
{
    const QString t = text.trimmed();
    for (const QString &format : {QStringLiteral("yyyy-MM-dd hh:mm:ss"), QStringLiteral("yyyy-MM-dd hh:mm"),
                                  QStringLiteral("yyyy-MM-ddThh:mm:ss"), QStringLiteral("dd-MM-yyyy hh:mm:ss"),
                                  QStringLiteral("dd-MM-yyyy hh:mm"), QStringLiteral("d-M-yyyy H:mm")}) {
        const QDateTime m = QDateTime::fromString(t, format);
        if (m.isValid())
            return m;
    }
    for (const QString &format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd-MM-yyyy")}) {
        const QDate d = QDate::fromString(t, format);
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    return std::nullopt;
}

ImportResult importSheet(platform::Db &db, int company, const platform::Worksheet &sheet, const QDate &boardDay)
{
    Import run{db, sheet, boardDay, Numbers(db, company), {}, {}};
    if (!sheet.columns.contains(QStringLiteral("vpw_wag_id"))) {
        run.result.refusal = invalidSheetFormat();
        return run.result;
    }
    QStringList missing;
    if (!sheet.columns.contains(QStringLiteral("jaar_week")))
        missing << QStringLiteral("jaar_week");
    const qsizetype weekColumn = sheet.columns.indexOf(QStringLiteral("jaar_week"));
    const bool weekRows = std::any_of(sheet.rows.cbegin(), sheet.rows.cend(), [weekColumn](const QStringList &row) {
        return weekColumn >= 0 && weekColumn < row.size() && !row.at(weekColumn).trimmed().isEmpty();
    });
    if (weekRows)
        for (const char *day : kDayPrefixes)
            for (const char *edge : {"_begin", "_eind"})
                if (!sheet.columns.contains(QLatin1String(day) + QLatin1String(edge)))
                    missing << QLatin1String(day) + QLatin1String(edge);
    if (!missing.isEmpty()) {
        run.result.refusal = invalidSheetFormat() + QStringLiteral(": ontbrekende kolommen ") + missing.join(QStringLiteral(", "));
        return run.result;
    }
    run.result.log << QStringLiteral("-- START AANGEBODEN VELDEN --");
    run.result.log << sheet.columns;
    run.result.log << QStringLiteral("-- EINDE AANGEBODEN VELDEN --");
    try {
        int n = 0;
        for (const QStringList &row : sheet.rows) {
            ++n;
            const Cells cells{&sheet.columns, &row};
            const QString jaarWeek = cells.text(QStringLiteral("jaar_week")).trimmed();
            if (jaarWeek.isEmpty())
                run.oneBlockRow(cells, n);
            else
                run.weekRow(cells, n, jaarWeek);
        }
    } catch (const Malformed &m) {
        ImportResult refused;
        refused.refusal = m.text;
        refused.log = run.result.log;
        refused.log << m.text;
        return refused;
    }
    platform::Transaction tx(db);
    for (const Block &b : run.blocks) {
        Block stored = b;
        stored.vpw_aanvang_ori = stored.vpw_aanvang;
        stored.vpw_einde_ori = stored.vpw_einde;
        insertBlock(db, stored);
    }
    tx.commit();
    run.result.stored = int(run.blocks.size());
    return run.result;
}

} // namespace fleet::preplan

#include "staff.h"

#include "services.h"

#include <platform/db.h>
#include <platform/rowwriter.h>

#include <QSqlRecord>
#include <QStringList>

namespace personnel {

namespace {

const char *const kWeekdayHours[7] = {"chf_aantal_uren_ma", "chf_aantal_uren_di", "chf_aantal_uren_wo",
                                      "chf_aantal_uren_do", "chf_aantal_uren_vr", "chf_aantal_uren_za",
                                      "chf_aantal_uren_zo"};

// The columns the derived values come from, and the derived values as stored.
const QString kStaffSources = QStringLiteral(
    "chf_id, chf_naam, chf_voornaam, chf_tussenvoegsel, chf_aantal_uren_ma, chf_aantal_uren_di, chf_aantal_uren_wo,"
    " chf_aantal_uren_do, chf_aantal_uren_vr, chf_aantal_uren_za, chf_aantal_uren_zo, chf_zoeknaam,"
    " chf_aantal_uren_week");

QVariantMap sourceRow(const QSqlQuery &q)
{
    QVariantMap row;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        row.insert(record.fieldName(i).toLower(), q.value(i));
    return row;
}

// Whether the stored search name or week hours differ from what the row's sources give. An
// empty week counts as 0 hours, as every reader takes it.
bool staleStaffValues(const QVariantMap &row)
{
    const QVariantMap derived = derivedStaffValues(row);
    return row.value(QStringLiteral("chf_zoeknaam")).toString() != derived.value(QStringLiteral("chf_zoeknaam")).toString()
        || platform::Decimal::fromVariant(row.value(QStringLiteral("chf_aantal_uren_week")))
        != platform::Decimal::fromVariant(derived.value(QStringLiteral("chf_aantal_uren_week")));
}

} // namespace

QString staffFilterCondition(StaffFilter filter, const platform::Dialect &dialect)
{
    switch (filter) {
    case StaffFilter::Actief:
        return QStringLiteral("chf_actief = 1");
    case StaffFilter::NietActief:
        return QStringLiteral("chf_actief = 0");
    case StaffFilter::Iedereen:
        return {};
    case StaffFilter::VervallenContracten:
        return QStringLiteral("chf_actief = 1 and chf_tx_arrbeid_verval < %1").arg(dialect.now());
    case StaffFilter::VervallenPassen:
        return QStringLiteral("chf_actief = 1 and chf_vergunning < %1 and chf_functie = 0").arg(dialect.now());
    case StaffFilter::Zieken:
        return QStringLiteral("chf_actief = 1 and chf_isziek = 1");
    }
    return {};
}

QVariantMap newStaffRow(const QDateTime &now)
{
    const QDateTime today(now.date(), QTime(0, 0));
    QVariantMap row{{QStringLiteral("chf_kavri"), 0},
                    {QStringLiteral("chf_geslacht"), 1},
                    {QStringLiteral("chf_actief"), 1},
                    {QStringLiteral("chf_wer_id"), 1},
                    {QStringLiteral("chf_burg_staat"), 3},
                    {QStringLiteral("chf_type_contract"), 2},
                    {QStringLiteral("chf_functie"), 0},
                    {QStringLiteral("chf_ritstaat_perc"), 0},
                    {QStringLiteral("chf_land"), QStringLiteral("NL")},
                    {QStringLiteral("chf_nationaliteit"), QStringLiteral("NL")},
                    {QStringLiteral("chf_taal"), QStringLiteral("N")},
                    {QStringLiteral("chf_indienst"), today},
                    {QStringLiteral("chf_uitdienst"), today.addDays(3650)},
                    {QStringLiteral("chf_einde_contract"), today.addDays(60)},
                    {QStringLiteral("chf_tx_arrbeid_verval"), today.addDays(60)},
                    {QStringLiteral("chf_tx_werkboekje_start"), today},
                    {QStringLiteral("chf_tx_werkboekje_verval"), workbookExpiry(today)},
                    {QStringLiteral("chf_vog_datum"), today},
                    {QStringLiteral("chf_gps_datum"), now}};
    for (const char *diploma : {"chf_tx_verval_txalg", "chf_tx_verval_txspec", "chf_tx_verval_doelgroep",
                                "chf_tx_verval_vaardig"})
        row.insert(QLatin1String(diploma), today.addDays(3650));
    for (const char *zero : {"chf_tx_chauffeurspas", "chf_tx_rijbewijs", "chf_tx_legitimatie", "chf_tx_documenten",
                             "chf_tx_inwerkprogramma", "chf_tx_werkboekje", "chf_tx_diploma", "chf_tx_diploma_specifiek",
                             "chf_ccv_soc_doelgroepen", "chf_ccv_soc_vaardig", "chf_levensreddend",
                             "chf_tx_arbeidsovereenkomst", "chf_jaarurenregeling", "chf_begeleider", "chf_wia",
                             "chf_uwv", "chf_woonwerk", "chf_vlag", "chf_crediteur", "chf_punten", "chf_afdeling",
                             "chf_kostenplaats", "chf_subcentrale", "chf_wagen", "chf_isziek"})
        row.insert(QLatin1String(zero), 0);
    for (const char *zero : {"chf_percentage", "chf_aantal_uren", "chf_aantal_uren_ma", "chf_aantal_uren_di",
                             "chf_aantal_uren_wo", "chf_aantal_uren_do", "chf_aantal_uren_vr", "chf_aantal_uren_za",
                             "chf_aantal_uren_zo", "chf_latitude", "chf_longitude"})
        row.insert(QLatin1String(zero), 0.0);
    return row;
}

std::optional<QString> staffRefusal(const QVariantMap &row)
{
    if (row.value(QStringLiteral("chf_naam")).toString().trimmed().isEmpty())
        return QStringLiteral("Voer een geldige naam in voor deze persoon");
    if (row.value(QStringLiteral("chf_kavri")).toInt() == 0)
        return QStringLiteral("Voer een personeelsnummer in voor deze persoon");
    return std::nullopt;
}

QString staffSearchName(const QVariantMap &row)
{
    const QString naam = row.value(QStringLiteral("chf_naam")).toString().trimmed();
    QStringList rest;
    for (const char *part : {"chf_voornaam", "chf_tussenvoegsel"}) {
        const QString text = row.value(QLatin1String(part)).toString().trimmed();
        if (!text.isEmpty())
            rest << text;
    }
    const QString name = rest.isEmpty() ? naam : naam + QStringLiteral(", ") + rest.join(QLatin1Char(' '));
    return name.left(105);
}

platform::Decimal contractHoursPerWeek(const QVariantMap &row)
{
    platform::Decimal week;
    for (const char *day : kWeekdayHours)
        week += platform::Decimal::fromVariant(row.value(QLatin1String(day)));
    return week;
}

QVariantMap derivedStaffValues(const QVariantMap &row)
{
    return {{QStringLiteral("chf_zoeknaam"), staffSearchName(row)},
            {QStringLiteral("chf_aantal_uren_week"), contractHoursPerWeek(row).toVariant()}};
}

bool refreshStaffValues(platform::Db &db, int company, int chfId)
{
    platform::Transaction tx(db);
    // The row is locked before it is read: a name stored meanwhile on another workstation then
    // waits for this transaction, and its own refresh sees this one's result.
    if (!lockStaffMember(db, company, chfId))
        return false;
    QSqlQuery q = db.exec(QStringLiteral("select %1 from chauffeurs where chf_id = :id").arg(kStaffSources),
                          {{QStringLiteral(":id"), chfId}});
    if (!q.next())
        return false;
    const QVariantMap row = sourceRow(q);
    q.finish();
    if (!staleStaffValues(row)) {
        tx.commit();
        return false;
    }
    const QVariantMap derived = derivedStaffValues(row);
    db.exec(QStringLiteral("update chauffeurs set chf_zoeknaam = :zoeknaam, chf_aantal_uren_week = :week where chf_id = :id"),
            {{QStringLiteral(":zoeknaam"), derived.value(QStringLiteral("chf_zoeknaam"))},
             {QStringLiteral(":week"), derived.value(QStringLiteral("chf_aantal_uren_week"))},
             {QStringLiteral(":id"), chfId}});
    tx.commit();
    return true;
}

bool lockStaffMember(platform::Db &db, int company, int chfId)
{
    return db.exec(QStringLiteral("update chauffeurs set chf_id = chf_id where chf_id = :chf and chf_bdr_id = :company"),
                   {{QStringLiteral(":chf"), chfId}, {QStringLiteral(":company"), company}})
               .numRowsAffected()
        == 1;
}

QList<int> staffMemberIds(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(QStringLiteral("select chf_id from chauffeurs where chf_bdr_id = :company order by chf_id"),
                          {{QStringLiteral(":company"), company}});
    QList<int> ids;
    while (q.next())
        ids.append(q.value(0).toInt());
    return ids;
}

std::optional<std::array<platform::Decimal, 7>> weekdayContractHours(platform::Db &db, int company, int chfId)
{
    QSqlQuery q = db.exec(QStringLiteral("select chf_aantal_uren_ma, chf_aantal_uren_di, chf_aantal_uren_wo,"
                                         " chf_aantal_uren_do, chf_aantal_uren_vr, chf_aantal_uren_za, chf_aantal_uren_zo"
                                         " from chauffeurs where chf_id = :chf and chf_bdr_id = :company"),
                          {{QStringLiteral(":chf"), chfId}, {QStringLiteral(":company"), company}});
    if (!q.next())
        return std::nullopt;
    std::array<platform::Decimal, 7> hours;
    for (int d = 0; d < 7; ++d)
        hours[std::size_t(d)] = platform::Decimal::fromVariant(q.value(d));
    return hours;
}

platform::JobReport staffValuesJob(platform::Db &db, int company, const QDateTime &now,
                                   const platform::JobProgress &progress)
{
    Q_UNUSED(now);
    platform::JobReport report;
    QList<int> stale;
    {
        QSqlQuery q = db.read(QStringLiteral("select %1 from chauffeurs where chf_bdr_id = :company order by chf_id")
                                  .arg(kStaffSources),
                              {{QStringLiteral(":company"), company}});
        while (q.next()) {
            if (staleStaffValues(sourceRow(q)))
                stale.append(q.value(0).toInt());
            else
                ++report.skipped;
        }
    }
    for (int i = 0; i < stale.size(); ++i) {
        // Each staff member in a transaction of his own; one changed meanwhile is checked again.
        if (refreshStaffValues(db, company, stale.at(i)))
            ++report.made;
        else
            ++report.skipped;
        if (progress && !progress(i + 1, int(stale.size())))
            break;
    }
    return report;
}

QString copyName(const QString &naam) { return (naam + QStringLiteral(" (kopie)")).left(40); }

// The advisory lock that serialises taking the highest staff number on the shared server.
constexpr qint64 kStaffNumberLock = 1301001;

int copyStaff(platform::Db &db, int company, int chfId)
{
    static const QStringList kNotCopied{QStringLiteral("chf_id"),           QStringLiteral("chf_xmltag"),
                                        QStringLiteral("chf_zoeknaam"),     QStringLiteral("chf_aantal_uren_week"),
                                        QStringLiteral("chf_salarisnummer"), QStringLiteral("chf_crediteur"),
                                        QStringLiteral("chf_naam"),         QStringLiteral("chf_kavri")};
    platform::Transaction tx(db);
    QSqlQuery source = db.exec(QStringLiteral("select chf_naam from chauffeurs"
                                              " where chf_id = :id and chf_bdr_id = :company"),
                               {{QStringLiteral(":id"), chfId}, {QStringLiteral(":company"), company}});
    if (!source.next())
        return 0;
    const QString naam = copyName(source.value(0).toString());
    source.finish();
    QStringList copied;
    for (const QString &column : db.columns(QStringLiteral("chauffeurs")))
        if (!kNotCopied.contains(column, Qt::CaseInsensitive))
            copied << column.toLower();
    // Two copies at once on the shared server must not read the same highest number: the
    // second waits for the first one's insert. SQLite writes one transaction at a time anyway.
    if (db.engine() == platform::Engine::PostgreSQL)
        db.scalar(QStringLiteral("select pg_advisory_xact_lock(%1)").arg(kStaffNumberLock));
    const QString columns = copied.join(QStringLiteral(", "));
    const qint64 id = db.insert(
        QStringLiteral("insert into chauffeurs (chf_naam, chf_kavri, %1)"
                       " select :naam, (select coalesce(max(chf_kavri), 0) + 1 from chauffeurs), %1"
                       " from chauffeurs where chf_id = :id returning chf_id")
            .arg(columns),
        {{QStringLiteral(":naam"), naam}, {QStringLiteral(":id"), chfId}});
    refreshStaffValues(db, company, int(id));
    tx.commit();
    return int(id);
}

int storeStaffRow(platform::Db &db, const QString &table, const QString &key, const QStringList &columns,
                  const QVariantMap &row)
{
    QVariantMap values;
    for (const QString &c : columns)
        if (row.contains(c))
            values.insert(c, row.value(c));
    platform::RowWriter writer(db, table, key);
    const int id = row.value(key).toInt();
    if (id == 0)
        return writer.insert(values).toInt();
    return writer.update(id, values) ? id : 0;
}

bool staffOfCompany(platform::Db &db, int company, int chfId)
{
    return db.scalar(QStringLiteral("select count(*) from chauffeurs where chf_id = :chf and chf_bdr_id = :company"),
                     {{QStringLiteral(":chf"), chfId}, {QStringLiteral(":company"), company}})
               .toInt()
        > 0;
}

} // namespace personnel

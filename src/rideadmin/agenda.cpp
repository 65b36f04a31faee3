#include "agenda.h"

#include <platform/db.h>

namespace rideadmin {

std::pair<QDate, QDate> agendaPeriod(const AgendaFilter &f)
{
    if (f.year <= 0)
        return {};
    if (f.month <= 0) {
        const QDate first(f.year, 1, 1);
        return {first, first.addYears(1)};
    }
    if (f.day <= 0) {
        const QDate first(f.year, f.month, 1);
        return {first, first.addMonths(1)};
    }
    const QDate day(f.year, f.month, f.day);
    return {day, day.addDays(1)};
}

const QStringList &agendaColumns()
{
    static const QStringList columns = {
        "pla_status", "pla_soortwagen", "pla_soortrit", "pla_soortvervoer", "pla_id", "pla_datum", "pla_tijdstip",
        "pla_ophstraat", "pla_ophnummer", "pla_ophpostcode", "pla_ophstad", "pla_besstraat", "pla_bestnummer",
        "pla_bestpostcode", "pla_beststad", "pla_opmerking", "pla_lopers", "pla_rollers", "pla_naam_reiziger",
        "pla_wagen", "pla_chauffeur", "pla_rolstoel", "pla_km_sqr", "pla_km_map", "pla_lsn",
        "pla_tijdstip_toewijzen", "pla_tijdstip_bestemmen", "pla_tijdstip_vrijmelden", "pla_netto", "pla_btw_perc",
        "pla_btw", "pla_totaal"};
    return columns;
}

const QStringList &agendaTitles()
{
    static const QStringList titles = {
        "Status", "W", "#", "V", "Rit", "Datum", "Tijd", "Ophaaladres", "Huisnr.", "Postcode", "Stad", "Bestemming",
        "Huisnr.", "Postcode", "Stad", "Opmerking", "Pers", "Rol", "Naam reiziger", "Wagen", "Chauffeur", "Rolstoel",
        "KM", "Map", "Ritstaat", "TT", "TB", "TV", "Netto", "BTW %", "BTW", "Totaal"};
    return titles;
}

AgendaRows readAgenda(platform::Db &db, int company, const AgendaFilter &filter, int subCentral)
{
    QString sql = QStringLiteral("select ") + agendaColumns().join(QStringLiteral(", ")) +
                  QStringLiteral(" from planning where pla_bdr_id = :company and pla_soortrit = 'S'"
                                 " and pla_status in ('W', 'T', 'R', 'K', 'L')");
    QVariantMap binds{{QStringLiteral(":company"), company}};
    if (subCentral > 0) {
        sql += QStringLiteral(" and pla_subcentrale = :sub");
        binds.insert(QStringLiteral(":sub"), subCentral);
    }
    const auto [from, to] = agendaPeriod(filter);
    if (from.isValid()) {
        // Half-open, so a ride at midnight belongs to one day only.
        sql += QStringLiteral(" and pla_datum >= :from and pla_datum < :to");
        binds.insert(QStringLiteral(":from"), QDateTime(from, QTime(0, 0)));
        binds.insert(QStringLiteral(":to"), QDateTime(to, QTime(0, 0)));
    }
    if (filter.debtor > 0) {
        sql += QStringLiteral(" and pla_reiziger = :debtor");
        binds.insert(QStringLiteral(":debtor"), filter.debtor);
    }
    sql += QStringLiteral(" order by pla_datum, ") + db.dialect().datePart(platform::Dialect::Part::Hour,
                                                                            QStringLiteral("pla_tijdstip")) +
           QStringLiteral(", pla_tijdstip, pla_id");
    AgendaRows result;
    QSqlQuery q = db.exec(sql, binds);
    const int n = int(agendaColumns().size());
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << q.value(i);
        result.rows << row;
    }
    return result;
}

QString agendaStatusText(const QString &s)
{
    if (s == QLatin1String("W"))
        return QStringLiteral("Wachtend");
    if (s == QLatin1String("T"))
        return QStringLiteral("Toegewezen");
    if (s == QLatin1String("K"))
        return QStringLiteral("Onderweg");
    if (s == QLatin1String("L"))
        return QStringLiteral("Loos");
    return s;
}

} // namespace rideadmin

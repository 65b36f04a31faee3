#include "payroll.h"

#include <platform/db.h>
#include <platform/exportfile.h>
#include <platform/money.h>
#include <platform/utils/codepage.h>

#include <QHash>
#include <QSet>

namespace timeregistration {

namespace {

const QDateTime kZeroDate(QDate(1899, 12, 30), QTime(0, 0));

QString integerValue(const QVariant &v) { return v.isNull() || !v.isValid() ? QString() : QString::number(v.toLongLong()); }

QString textValue(const QVariant &v)
{
    // A line break typed into a name would otherwise split the sheet's line in two.
    QString s = v.isNull() ? QString() : platform::codePageField(v.toString());
    // A quote inside a name would otherwise end the field early.
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString decimalValue(const QVariant &v)
{
    // Half a cent goes away from zero, as the payroll programs round; amounts stay exact.
    return platform::Decimal::fromVariant(v).rounded(2, platform::Rounding::HalfAwayFromZero).toString(2, QLatin1Char(','));
}

QString momentValue(const QVariant &v)
{
    const QDateTime m = v.isNull() || !v.toDateTime().isValid() ? kZeroDate : v.toDateTime();
    return m.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

// Whole minutes as a clock counts them: the seconds of both moments do not count.
qint64 clockMinutes(const QDateTime &from, const QDateTime &to)
{
    const auto floorMinute = [](const QDateTime &m) {
        const qint64 s = m.toSecsSinceEpoch();
        return s >= 0 ? s / 60 : (s - 59) / 60;
    };
    return floorMinute(to) - floorMinute(from);
}

QVariant orZero(const QVariant &v) { return QVariant::fromValue(platform::Decimal::fromVariant(v)); }

} // namespace

QList<PayrollRow> payrollRows(platform::Db &db, int company, int year, int month)
{
    const QDateTime from(QDate(year, month, 1), QTime(0, 0));
    QSqlQuery q = db.exec(QStringLiteral(
        "select r1.lsn_status, chf_kavri, chf_salarisnummer, chf_zoeknaam, r1.lsn_aanvang, r1.lsn_einde, r1.lsn_chf_id,"
        " r1.lsn_prestatie, s1.sub_omschrijving, s2.sub_omschrijving, chf_aantal_uren, r1.lsn_pauze, chf_loonkost,"
        " r1.lsn_bedrag_verschil, r1.lsn_kosten, r1.lsn_bedrag_verschil_kosten"
        " from ritstaten r1 inner join chauffeurs on chf_id = r1.lsn_chf_id inner join wagens on wag_id = r1.lsn_wag_id"
        " left join subcentrales s1 on s1.sub_id = chf_subcentrale left join subcentrales s2 on s2.sub_id = wag_subcentrale"
        " where r1.lsn_bdr_id = :c and r1.lsn_aanvang >= :from and r1.lsn_aanvang < :to order by r1.lsn_aanvang, r1.lsn_id"),
        {{":c", company}, {":from", from}, {":to", from.addMonths(1)}});
    QList<PayrollRow> rows;
    QList<int> drivers;
    QHash<int, QSet<int>> days;   // the days of the month on which each driver has a sheet
    while (q.next()) {
        PayrollRow r;
        const QDateTime start = q.value(4).toDateTime();
        const QDateTime end = q.value(5).toDateTime();
        const int driver = q.value(6).toInt();
        r.Status = q.value(0);
        r.Chauffeur = q.value(1);
        r.Salarisnummer = q.value(2);
        r.Naam = q.value(3);
        r.Aanvang = start;
        r.Einde = q.value(5).isNull() ? QVariant() : QVariant(end);
        r.Jaar = start.date().year();
        r.Maand = start.date().month();
        r.Dag = start.date().day();
        r.Prestatie = q.value(7).isNull() ? QVariant() : QVariant(q.value(7).toDateTime());
        r.SubPersoneel = q.value(8);
        r.SubWagen = q.value(9);
        r.ContractUren = orZero(q.value(10));
        const int pause = q.value(11).toInt();
        const qint64 minutes = end.isValid() ? clockMinutes(start, end) : 0;
        r.WerkUren = minutes / 60.0;
        r.Pauze = pause / 60.0;
        r.LoonUren = (minutes - pause) / 60.0;
        const platform::Decimal rate = platform::Decimal::fromVariant(q.value(12));
        r.Uurloon = q.value(12).isNull() ? QVariant() : QVariant::fromValue(rate);
        // The worked minutes times the hourly cost, in cents, rounded once.
        r.LoonKost = QVariant::fromValue(platform::Decimal::fromCents(
            platform::roundedQuotient(__int128(minutes - pause) * rate.units(), 6000, platform::Rounding::HalfAwayFromZero)));
        r.Afdrachtverschil = orZero(q.value(13));
        r.Kosten = orZero(q.value(14));
        r.VerschilKosten = orZero(q.value(15));
        days[driver].insert(start.date().day());
        drivers.append(driver);
        rows.append(r);
    }
    for (int i = 0; i < rows.size(); ++i)
        rows[i].DagenGewerkt = int(days.value(drivers[i]).size());
    return rows;
}

QStringList payrollLines(const QList<PayrollRow> &rows, const std::function<bool(int, int)> &progress)
{
    QStringList lines{QStringLiteral("Status;Chauffeur;Salarisnummer;Naam;Aanvang;Einde;Jaar;Maand;Dag;DagenGewerkt;"
                                     "Prestatie;SubPersoneel;SubWagen;ContractUren;WerkUren;Pauze;LoonUren;Uurloon;"
                                     "LoonKost;Afdrachtverschil;Kosten;VerschilKosten")};
    for (int i = 0; i < rows.size(); ++i) {
        if (progress)
            progress(i, rows.size());
        const PayrollRow &r = rows[i];
        lines.append(QStringList{integerValue(r.Status), integerValue(r.Chauffeur), textValue(r.Salarisnummer),
                                 textValue(r.Naam), momentValue(r.Aanvang), momentValue(r.Einde),
                                 integerValue(r.Jaar), integerValue(r.Maand), integerValue(r.Dag),
                                 integerValue(r.DagenGewerkt), momentValue(r.Prestatie), textValue(r.SubPersoneel),
                                 textValue(r.SubWagen), decimalValue(r.ContractUren), decimalValue(r.WerkUren),
                                 decimalValue(r.Pauze), decimalValue(r.LoonUren), decimalValue(r.Uurloon),
                                 decimalValue(r.LoonKost), decimalValue(r.Afdrachtverschil), decimalValue(r.Kosten),
                                 decimalValue(r.VerschilKosten)}
                         .join(QLatin1Char(';')));
    }
    return lines;
}

QByteArray payrollFileBytes(const QStringList &lines)
{
    platform::ExportFile file;
    file.addLines(lines);
    return file.bytes();
}

} // namespace timeregistration

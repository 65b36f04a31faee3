// What the dispatch screen's views compute: the calendar item of a ride, the map texts, the
// quality figures of today and the blocks of the ride-requests overview.
#include "services.h"

#include <platform/db.h>

#include <QUuid>

namespace dispatch {

namespace {

QString rideText(const QVariantMap &ride, const char *column) { return ride.value(QLatin1String(column)).toString(); }

QString joined(const QVariantMap &ride, std::initializer_list<const char *> columns)
{
    QStringList parts;
    for (const char *c : columns)
        parts << rideText(ride, c);
    return parts.join(QLatin1Char(' '));
}

// iCalendar text: backslash, semicolon, comma and line breaks escaped.
QString icalText(QString s)
{
    s.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    s.replace(QLatin1String(";"), QLatin1String("\\;"));
    s.replace(QLatin1String(","), QLatin1String("\\,"));
    s.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    s.replace(QLatin1String("\n"), QLatin1String("\\n"));
    return s;
}

// A content line folded at 75 octets, without splitting a character.
QByteArray icalLine(const QString &line)
{
    const QByteArray utf8 = line.toUtf8();
    QByteArray out;
    int width = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const bool continuation = (uchar(utf8.at(i)) & 0xC0) == 0x80;
        if (width >= 74 && !continuation) {
            out += "\r\n ";
            width = 1;
        }
        out += utf8.at(i);
        ++width;
    }
    return out + "\r\n";
}

QString icalMoment(const QDateTime &m) { return m.toString(QStringLiteral("yyyyMMdd'T'HHmmss")); }

} // namespace

CalendarItem calendarItemOf(const QVariantMap &ride, const QLocale &locale)
{
    CalendarItem item;
    const QString id = QString::number(ride.value(QStringLiteral("pla_id")).toInt());
    item.subject = QStringLiteral("RIT ") + id + QLatin1Char(' ') + rideText(ride, "pla_naam_reiziger");
    item.location = rideText(ride, "pla_ophstad");
    item.start = ride.value(QStringLiteral("pla_datumtijd")).toDateTime();
    // The time at the destination is a time of day: the item ends on the ride's day, or the
    // next day for a ride past midnight.
    const QDateTime locatie = ride.value(QStringLiteral("pla_tijdstip_locatie")).toDateTime();
    item.end = locatie.isValid() ? QDateTime(item.start.date(), locatie.time()) : item.start;
    if (item.end < item.start)
        item.end = item.end.addDays(1);
    item.importance = ride.value(QStringLiteral("pla_spoed")).toInt() == 1 || ride.value(QStringLiteral("pla_vip")).toInt() == 1 ? 2 : 1;
    item.recipient = rideText(ride, "pla_email").trimmed();
    QString amount = QString::number(ride.value(QStringLiteral("pla_bedrag")).toDouble(), 'f', 2);
    amount.replace(QLatin1Char('.'), locale.decimalPoint());
    const QStringList lines{
        QStringLiteral("Ophaaladres:"),
        joined(ride, {"pla_ophstraat", "pla_ophnummer", "pla_ophnummertoe"}),
        joined(ride, {"pla_ophstad", "pla_ophpostcode"}),
        QString(),
        QStringLiteral("Bestemming:"),
        joined(ride, {"pla_besstraat", "pla_bestnummer", "pla_bestnummertoe"}),
        joined(ride, {"pla_beststad", "pla_bestpostcode"}),
        QString(),
        QStringLiteral("Klantgegevens:"),
        QStringLiteral("Naam reiziger: ") + rideText(ride, "pla_naam_reiziger"),
        QStringLiteral("Telefoon: ") + rideText(ride, "pla_telefoon"),
        QString(),
        QStringLiteral("Informatie:"),
        QStringLiteral("Tijdstip gevraagd: ") + item.start.toString(QStringLiteral("dd-MM-yyyy HH:mm")),
        QStringLiteral("Ritnummer: ") + id,
        QStringLiteral("Aantal personen: ") + QString::number(ride.value(QStringLiteral("pla_lopers")).toInt()),
        QStringLiteral("Aantal rolstoelen: ") + QString::number(ride.value(QStringLiteral("pla_rollers")).toInt()),
        QStringLiteral("Bedrag: ") + amount,
        QString(),
        QStringLiteral("Opmerkingen:"),
        rideText(ride, "pla_opmerking"),
        rideText(ride, "pla_tekst")};
    item.body = lines.join(QStringLiteral("\r\n"));
    return item;
}

QByteArray toICalendar(const CalendarItem &item, const QDateTime &stamp)
{
    QByteArray out;
    auto line = [&out](const QString &l) { out += icalLine(l); };
    line(QStringLiteral("BEGIN:VCALENDAR"));
    line(QStringLiteral("VERSION:2.0"));
    line(QStringLiteral("PRODID:-//Kavri Zorvan//Rittenscherm//NL"));
    line(QStringLiteral("METHOD:") + (item.recipient.isEmpty() ? QStringLiteral("PUBLISH") : QStringLiteral("REQUEST")));
    line(QStringLiteral("BEGIN:VEVENT"));
    line(QStringLiteral("UID:") + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@kavri-zorvan"));
    line(QStringLiteral("DTSTAMP:") + stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));
    line(QStringLiteral("DTSTART:") + icalMoment(item.start));
    line(QStringLiteral("DTEND:") + icalMoment(item.end));
    line(QStringLiteral("SUMMARY:") + icalText(item.subject));
    line(QStringLiteral("LOCATION:") + icalText(item.location));
    line(QStringLiteral("DESCRIPTION:") + icalText(item.body));
    line(QStringLiteral("PRIORITY:") + (item.importance == 2 ? QStringLiteral("1") : QStringLiteral("5")));
    line(QStringLiteral("TRANSP:OPAQUE"));
    if (!item.recipient.isEmpty())
        line(QStringLiteral("ATTENDEE;ROLE=REQ-PARTICIPANT;RSVP=TRUE:mailto:") + item.recipient);
    line(QStringLiteral("BEGIN:VALARM"));
    line(QStringLiteral("ACTION:DISPLAY"));
    line(QStringLiteral("DESCRIPTION:") + icalText(item.subject));
    line(QStringLiteral("TRIGGER:-PT%1M").arg(item.reminderMinutes));
    line(QStringLiteral("END:VALARM"));
    line(QStringLiteral("END:VEVENT"));
    line(QStringLiteral("END:VCALENDAR"));
    return out;
}

QString waypointText(const QList<QVariantMap> &rides)
{
    QStringList points;
    for (const QVariantMap &r : rides) {
        points << QStringLiteral("wp.%1=").arg(points.size()) + joined(r, {"pla_ophstraat", "pla_ophnummer", "pla_ophstad"});
        points << QStringLiteral("wp.%1=").arg(points.size()) + joined(r, {"pla_besstraat", "pla_bestnummer", "pla_beststad"});
    }
    return points.join(QLatin1Char('&'));
}

double mapCoordinate(const QString &text)
{
    QString t = text.trimmed();
    return t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

QualityFigures qualityFigures(platform::Db &db, int company, const QDate &today)
{
    const platform::Dialect &d = db.dialect();
    QSqlQuery q = db.exec(
        QStringLiteral("select count(*),"
                       " sum(case when pla_tijdstip_toewijzen > pla_datumtijd then 1 else 0 end),"
                       " sum(case when pla_tijdstip_bestemmen < %1 then 1 else 0 end),"
                       " sum(case when pla_tijdstip_bestemmen > %2 then 1 else 0 end)"
                       " from planning join externebronnenkwaliteit on ebk_eigenaar = pla_eigenaar and ebk_vor_id = pla_soortvervoer"
                       " where pla_status = 'V' and pla_datumtijd >= :d0 and pla_datumtijd < :d1 and pla_bdr_id = :c")
            .arg(d.addMinutes(QStringLiteral("pla_datumtijd"), QStringLiteral("-coalesce(ebk_tb_min, 0)")),
                 d.addMinutes(QStringLiteral("pla_datumtijd"), QStringLiteral("coalesce(ebk_tb_plus, 0)"))),
        {{QStringLiteral(":d0"), QDateTime(today, QTime(0, 0))}, {QStringLiteral(":d1"), QDateTime(today.addDays(1), QTime(0, 0))},
         {QStringLiteral(":c"), company}});
    QualityFigures f;
    if (q.next())
        f = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()};
    return f;
}

OverviewItem overviewItem(int id, const QString &text, const QString &soortwagen, const QDateTime &datum,
                          const QDateTime &tijdstip, const QDateTime &locatie)
{
    OverviewItem item;
    item.pla_id = id;
    item.text = text;
    item.soortwagen = soortwagen;
    item.start = QDateTime(datum.date(), tijdstip.time());
    const QTime end = locatie.isValid() ? locatie.time() : tijdstip.time();
    item.stop = end >= tijdstip.time() ? QDateTime(item.start.date(), end) : QDateTime(datum.date().addDays(1), end);
    return item;
}

QList<OverviewItem> overviewItems(platform::Db &db, int company, const QDate &today)
{
    // Whole dates up to the end of tomorrow, so the last day of a month keeps its rides.
    QSqlQuery q = db.exec(QStringLiteral("select pla_id, pla_zoeker, pla_soortwagen, pla_datum, pla_tijdstip, pla_tijdstip_locatie"
                                         " from planning where pla_bdr_id = :c and pla_status = 'W' and pla_datum < :end"
                                         " order by pla_datum, pla_tijdstip, pla_id"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":end"), QDateTime(today.addDays(2), QTime(0, 0))}});
    QList<OverviewItem> items;
    while (q.next())
        items << overviewItem(q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDateTime(),
                              q.value(4).toDateTime(), q.value(5).toDateTime());
    return items;
}

} // namespace dispatch

#include "callbus.h"

#include <platform/db.h>

#include <QSqlQuery>

#include <cstdlib>

namespace intake {

QString CallBusRow::listText() const
{
    const QString from = bel_start.toString(QStringLiteral("hh:mm"));
    if (bel_isstop != 0)
        return QStringLiteral("Route %1 | %2 | %3 | stop").arg(bel_route).arg(from, bel_start_omschrijving);
    return QStringLiteral("Route %1 | %2 - %3 | %4 > %5")
        .arg(bel_route)
        .arg(from, bel_einde.toString(QStringLiteral("hh:mm")), bel_start_omschrijving, bel_einde_omschrijving);
}

CallBusDay callBusDay(const QDate &day, bool zomerregeling)
{
    static const char *const columns[] = {"bel_ma", "bel_di", "bel_wo", "bel_do", "bel_vr", "bel_za", "bel_zo"};
    const int dow = day.dayOfWeek(); // 1 Monday .. 7 Sunday
    const bool weekend = dow >= 6;
    return {QLatin1String(columns[dow - 1]), !weekend && zomerregeling ? 1 : 0};
}

namespace {
QTime timeOf(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QDateTime dt = v.toDateTime();
    if (dt.isValid())
        return dt.time();
    return QTime::fromString(v.toString().left(8), QStringLiteral("hh:mm:ss"));
}
} // namespace

QList<CallBusRow> callBusRows(platform::Db &db, int company, const QDate &day, bool zomerregeling,
                              const std::optional<CallBusTrip> &trip)
{
    const CallBusDay d = callBusDay(day, zomerregeling);
    QString sql = QStringLiteral(
        "select bel_id, bel_route, bel_block, bel_trip, bel_isstop, bel_start, bel_einde, bel_tijd, bel_afstand,"
        " bel_start_omschrijving, bel_start_syn, bel_straatnaam, bel_plaatsnaam, bel_postcode, bel_einde_omschrijving,"
        " bel_eind_syn, bel_straatnaam_stop, bel_plaatsnaam_stop, bel_postcode_stop from belbus"
        " where bel_bdr_id = :company");
    QVariantMap binds = {{QStringLiteral(":company"), company}, {QStringLiteral(":zomer"), d.bel_zomer}};
    if (trip) {
        sql += QStringLiteral(" and bel_route = :route and bel_block = :block and bel_trip = :trip");
        binds.insert(QStringLiteral(":route"), trip->route);
        binds.insert(QStringLiteral(":block"), trip->block);
        binds.insert(QStringLiteral(":trip"), trip->trip);
    }
    // The day column comes from the fixed list above, never from input.
    sql += QStringLiteral(" and %1 = 1 and bel_zomer = :zomer order by bel_route, bel_block, bel_trip, bel_isstop,"
                          " bel_start, bel_id")
               .arg(d.dayColumn);
    QSqlQuery q = db.exec(sql, binds);
    QList<CallBusRow> out;
    while (q.next()) {
        CallBusRow r;
        int i = 0;
        r.bel_id = q.value(i++).toInt();
        r.bel_route = q.value(i++).toInt();
        r.bel_block = q.value(i++).toInt();
        r.bel_trip = q.value(i++).toInt();
        r.bel_isstop = q.value(i++).toInt();
        r.bel_start = timeOf(q.value(i++));
        r.bel_einde = timeOf(q.value(i++));
        r.bel_tijd = timeOf(q.value(i++));
        r.bel_afstand = q.value(i++).toDouble();
        r.bel_start_omschrijving = q.value(i++).toString();
        r.bel_start_syn = q.value(i++).toString();
        r.bel_straatnaam = q.value(i++).toString();
        r.bel_plaatsnaam = q.value(i++).toString();
        r.bel_postcode = q.value(i++).toString();
        r.bel_einde_omschrijving = q.value(i++).toString();
        r.bel_eind_syn = q.value(i++).toString();
        r.bel_straatnaam_stop = q.value(i++).toString();
        r.bel_plaatsnaam_stop = q.value(i++).toString();
        r.bel_postcode_stop = q.value(i++).toString();
        out.append(r);
    }
    return out;
}

namespace {
QDateTime onRideDay(const RideValues &ride, const QTime &t)
{
    return QDateTime(ride.value(QStringLiteral("pla_datum")).toDate(), t.isValid() ? t : QTime(0, 0));
}
void putLocation(RideValues &ride)
{
    if (intOf(ride, "pla_bloktijd") == 0)
        put(ride, "pla_tijdstip_locatie", momentOf(ride, "pla_tijdstip").addSecs(qint64(intOf(ride, "pla_minuten")) * 60));
}
} // namespace

void applyCallBusTrip(RideValues &ride, const CallBusRow &r)
{
    put(ride, "pla_belbus", r.bel_id);
    put(ride, "pla_opmerking", QLatin1Char('*') + r.bel_start_syn + QLatin1Char('*') + r.bel_eind_syn);
    put(ride, "pla_oph_syn", r.bel_start_syn);
    put(ride, "pla_bes_syn", r.bel_eind_syn);
    put(ride, "pla_ophstraat", r.bel_straatnaam);
    put(ride, "pla_ophstad", r.bel_plaatsnaam);
    put(ride, "pla_ophpostcode", r.bel_postcode);
    put(ride, "pla_besstraat", r.bel_straatnaam_stop);
    put(ride, "pla_beststad", r.bel_plaatsnaam_stop);
    put(ride, "pla_bestpostcode", r.bel_postcode_stop);
    put(ride, "pla_km_sqr", r.bel_afstand);
    put(ride, "pla_tijdstip", onRideDay(ride, r.bel_start));
    put(ride, "pla_minuten", r.bel_tijd.isValid() ? r.bel_tijd.hour() * 60 + r.bel_tijd.minute() : 0);
    putLocation(ride);
    put(ride, "pla_tekst", r.bel_start_omschrijving + QStringLiteral("\r\n") + r.bel_einde_omschrijving);
}

void applyCallBusBoarding(RideValues &ride, const CallBusRow &r)
{
    put(ride, "pla_belbus", r.bel_id);
    put(ride, "pla_opmerking", QLatin1Char('*') + r.bel_start_syn);
    put(ride, "pla_oph_syn", r.bel_start_syn);
    put(ride, "pla_ophstraat", r.bel_straatnaam);
    put(ride, "pla_ophstad", r.bel_plaatsnaam);
    put(ride, "pla_ophpostcode", r.bel_postcode);
    put(ride, "pla_tijdstip", onRideDay(ride, r.bel_start));
    put(ride, "pla_tekst", r.bel_start_omschrijving);
    put(ride, "pla_km_sqr", -2);
}

void applyCallBusAlighting(RideValues &ride, const CallBusRow &r)
{
    put(ride, "pla_belbus", r.bel_id);
    put(ride, "pla_opmerking", textOf(ride, "pla_opmerking") + QLatin1Char('*') + r.bel_start_syn);
    put(ride, "pla_besstraat", r.bel_straatnaam);
    put(ride, "pla_beststad", r.bel_plaatsnaam);
    put(ride, "pla_bestpostcode", r.bel_postcode);
    put(ride, "pla_bes_syn", r.bel_start_syn);
    const QDateTime boarding = momentOf(ride, "pla_tijdstip");
    const qint64 seconds = std::llabs(boarding.secsTo(onRideDay(ride, r.bel_start)));
    put(ride, "pla_minuten", int(seconds / 60));
    putLocation(ride);
    put(ride, "pla_tekst", textOf(ride, "pla_tekst") + QStringLiteral("\r\n") + r.bel_start_omschrijving);
    put(ride, "pla_km_sqr", -2);
}

} // namespace intake

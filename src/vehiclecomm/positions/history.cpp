#include "history.h"

#include <platform/db.h>


namespace vehiclecomm {

QString trimmedNumber(double value)
{
    QString t = QString::number(value, 'f', 7);
    while (t.contains(QLatin1Char('.')) && t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

QString HistoryRow::positionText() const { return trimmedNumber(gps_latitude) + QLatin1Char(',') + trimmedNumber(gps_longitude); }

QList<HistoryRow> readHistory(platform::Db &db, int company, const HistoryFilter &f)
{
    // Only reports of the company's active vehicles: the device must be coupled to one.
    QString sql = QStringLiteral("select gps_id, wag_kavri, gps_datum, wag_kenteken, gps_imei, gps_statuscode, gps_locatie1,"
                                 " gps_locatie2, gps_locatie3, gps_latitude, gps_longitude, gps_snelheid from gps"
                                 " inner join wagens on wag_imei = gps_imei and wag_actief = 1 and wag_bdr_id = :c"
                                 " where gps_datum >= :start and gps_datum <= :end and wag_kavri >= :van and wag_kavri <= :tm");
    QVariantMap b{{QStringLiteral(":c"), company}, {QStringLiteral(":start"), f.start}, {QStringLiteral(":end"), f.end},
                  {QStringLiteral(":van"), f.wagenVanaf}, {QStringLiteral(":tm"), f.wagenTm}};
    if (f.area) {
        sql += QStringLiteral(" and gps_latitude >= :lat1 and gps_latitude <= :lat2 and gps_longitude >= :lon1"
                              " and gps_longitude <= :lon2");
        b.insert(QStringLiteral(":lat1"), f.area->first - 0.001);
        b.insert(QStringLiteral(":lat2"), f.area->first + 0.001);
        b.insert(QStringLiteral(":lon1"), f.area->second - 0.001);
        b.insert(QStringLiteral(":lon2"), f.area->second + 0.001);
    } else {
        if (!f.straat.isEmpty()) {
            sql += QStringLiteral(" and ") + db.dialect().ciLike(QStringLiteral("gps_locatie1"), QStringLiteral(":straat"));
            b.insert(QStringLiteral(":straat"), platform::likeContains(f.straat));
        }
        if (!f.stad.isEmpty()) {
            sql += QStringLiteral(" and ") + db.dialect().ciLike(QStringLiteral("gps_locatie2"), QStringLiteral(":stad"));
            b.insert(QStringLiteral(":stad"), platform::likeContains(f.stad));
        }
    }
    sql += QStringLiteral(" order by gps_datum");
    QList<HistoryRow> rows;
    QSqlQuery q = db.read(sql, b);
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDateTime(), q.value(3).toString(),
                     q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
                     q.value(8).toString(), q.value(9).toDouble(), q.value(10).toDouble(), q.value(11).toDouble()});
    return rows;
}

int geocodeHistory(platform::Db &db, int company, const QList<HistoryRow> &rows, const PositionGeocoder &reverse,
                   const std::function<void(int)> &progress)
{
    int written = 0;
    for (int i = 0; i < rows.size(); ++i) {
        if (progress)
            progress(i + 1);
        if (!rows[i].gps_locatie1.isEmpty())
            continue;
        // street, number, place, postcode, province
        const std::optional<QStringList> a = reverse(rows[i].positionText());
        if (!a)
            continue;
        auto cut = [](const QString &t) { return t.left(100).trimmed(); };
        written += db.exec(QStringLiteral("update gps set gps_locatie1 = :a, gps_locatie2 = :b, gps_locatie3 = :p where gps_id = :id"
                                          " and gps_imei in (select wag_imei from wagens where wag_bdr_id = :c)"),
                           {{QStringLiteral(":a"), cut(a->value(0) + QLatin1Char(' ') + a->value(1))},
                            {QStringLiteral(":b"), cut(a->value(2) + QLatin1Char(' ') + a->value(3))},
                            {QStringLiteral(":p"), cut(a->value(4))},
                            {QStringLiteral(":id"), rows[i].gps_id},
                            {QStringLiteral(":c"), company}})
                       .numRowsAffected();
    }
    return written;
}

void purgeOldPositions(platform::Db &db, int company)
{
    // The reports carry their UTC time as a plain date and time: compare with the same.
    const QDateTime utc = QDateTime::currentDateTimeUtc().addDays(-7);
    const QDateTime limit(utc.date(), utc.time());
    db.exec(QStringLiteral("delete from gps where gps_datum_utc < :limit and gps_imei in"
                           " (select wag_imei from wagens where wag_bdr_id = :c)"),
            {{QStringLiteral(":limit"), limit}, {QStringLiteral(":c"), company}});
}

} // namespace vehiclecomm

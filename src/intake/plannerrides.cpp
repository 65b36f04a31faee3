#include "plannerrides.h"

#include <platform/db.h>

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace intake {

namespace {

const char *const kColumns =
    "pla_id, pla_bdr_id, pla_status, pla_soortrit, pla_van, pla_route, pla_ntr, pla_vervoer, pla_planning,"
    " pla_planning_kavri, pla_planning_chauffeur, pla_lsn, pla_wagen, pla_reiziger, pla_lopers, pla_rollers, pla_rolstoel,"
    " pla_combineren, pla_alarm_soort, pla_spoed, pla_extern_ritnummer, pla_soortvervoer, pla_soortwagen,"
    " pla_filter, pla_opmerking, pla_naam_reiziger, pla_ophstraat, pla_ophnummer, pla_ophnummertoe,"
    " pla_ophpostcode, pla_ophstad, pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode,"
    " pla_beststad, pla_datum, pla_tijdstip, pla_datumtijd, pla_tijdstip_locatie, pla_tijdstip_bestemmen,"
    " pla_tijdstip_vrijmelden, pla_bedrag";

QDateTime moment(const QVariant &v)
{
    if (v.isNull())
        return {};
    QDateTime d = v.toDateTime();
    if (!d.isValid())
        d = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
    return d;
}

// The moments of a list, each text converted once: SQLite hands them over as text, and the
// same days and minutes come back on many rides (a local time costs a time-zone look-up).
// Rows come by moment, so a column mostly repeats its last value.
class Moments {
public:
    QDateTime operator()(int column, const QVariant &v)
    {
        if (v.typeId() != QMetaType::QString)
            return moment(v);
        Last &last = m_last[column];
        const QString text = v.toString();
        if (text == last.text)
            return last.moment;
        auto it = m_seen.constFind(text);
        if (it == m_seen.cend())
            it = m_seen.insert(text, moment(v));
        last = {text, *it};
        return last.moment;
    }

private:
    struct Last {
        QString text;
        QDateTime moment;
    };
    QHash<int, Last> m_last;
    QHash<QString, QDateTime> m_seen;
};

PlannerRide rideOf(const QSqlQuery &q, Moments &moments)
{
    int i = 0;
    auto n = [&] { return q.value(i++).toInt(); };
    auto t = [&] { return q.value(i++).toString(); };
    auto m = [&] {
        const int column = i++;
        return moments(column, q.value(column));
    };
    PlannerRide r;
    r.pla_id = n(); r.pla_bdr_id = n(); r.pla_status = t(); r.pla_soortrit = t();
    r.pla_van = n(); r.pla_route = n(); r.pla_ntr = n(); r.pla_vervoer = n(); r.pla_planning = n();
    r.pla_planning_kavri = n(); r.pla_planning_chauffeur = n(); r.pla_lsn = n(); r.pla_wagen = n(); r.pla_reiziger = n();
    r.pla_lopers = n(); r.pla_rollers = n(); r.pla_rolstoel = n(); r.pla_combineren = n();
    r.pla_alarm_soort = n(); r.pla_spoed = n(); r.pla_extern_ritnummer = n();
    r.pla_soortvervoer = t(); r.pla_soortwagen = t(); r.pla_filter = t();
    r.pla_opmerking = t(); r.pla_naam_reiziger = t();
    r.pla_ophstraat = t(); r.pla_ophnummer = t(); r.pla_ophnummertoe = t(); r.pla_ophpostcode = t(); r.pla_ophstad = t();
    r.pla_besstraat = t(); r.pla_bestnummer = t(); r.pla_bestnummertoe = t(); r.pla_bestpostcode = t(); r.pla_beststad = t();
    r.pla_datum = m(); r.pla_tijdstip = m(); r.pla_datumtijd = m(); r.pla_tijdstip_locatie = m();
    r.pla_tijdstip_bestemmen = m(); r.pla_tijdstip_vrijmelden = m();
    r.pla_bedrag = q.value(i++).toDouble();
    return r;
}

} // namespace

QList<PlannerRide> plannerRides(platform::Db &db, const PlannerRideFilter &f)
{
    QString sql = QStringLiteral("select %1 from planning where pla_bdr_id = :c"
                                 " and pla_datumtijd >= :from and pla_datumtijd <= :to")
                      .arg(QLatin1String(kColumns));
    QVariantMap binds{{":c", f.company}, {":from", f.from}, {":to", f.to}};
    if (!f.statuses.isEmpty()) {
        QStringList names;
        for (int i = 0; i < f.statuses.size(); ++i) {
            names << QStringLiteral(":s%1").arg(i);
            binds.insert(names.last(), f.statuses[i]);
        }
        sql += QStringLiteral(" and pla_status in (%1)").arg(names.join(QLatin1Char(',')));
    }
    if (!f.kind.isEmpty()) {
        sql += QStringLiteral(" and pla_soortrit = :kind");
        binds.insert(":kind", f.kind);
    }
    if (f.singleOrHead)
        sql += QStringLiteral(" and pla_van <= 1");
    if (f.vehiclePlanned == PlannerRideFilter::Planned::Yes)
        sql += QStringLiteral(" and pla_planning > 0");
    else if (f.vehiclePlanned == PlannerRideFilter::Planned::No)
        sql += QStringLiteral(" and coalesce(pla_planning, 0) = 0");
    if (f.driverPlanned == PlannerRideFilter::Planned::Yes)
        sql += QStringLiteral(" and pla_planning_chauffeur > 0");
    if (f.vehicleNumber != 0) {
        sql += QStringLiteral(" and pla_planning_kavri = :vnr");
        binds.insert(":vnr", f.vehicleNumber);
    }
    if (f.driverNumber != 0) {
        sql += QStringLiteral(" and pla_planning_chauffeur = :dnr");
        binds.insert(":dnr", f.driverNumber);
    }
    if (f.urgentOnly)
        sql += QStringLiteral(" and pla_spoed = 1");
    if (f.tripSheet != 0) {
        sql += QStringLiteral(" and pla_lsn = :lsn");
        binds.insert(":lsn", f.tripSheet);
    }
    static const QStringList searchable{"pla_ophstraat", "pla_ophstad", "pla_besstraat", "pla_beststad",
                                        "pla_naam_reiziger", "pla_opmerking"};
    if (searchable.contains(f.searchColumn)) {
        sql += QStringLiteral(" and ") + db.dialect().ciLike(f.searchColumn, QStringLiteral(":search"));
        binds.insert(":search", platform::likeContains(f.searchText));
    }
    sql += QStringLiteral(" order by pla_datumtijd, pla_van, pla_id");
    QSqlQuery q = db.read(sql, binds);
    QList<PlannerRide> rides;
    Moments moments;
    while (q.next())
        rides.append(rideOf(q, moments));
    return rides;
}

std::optional<PlannerRide> plannerRide(platform::Db &db, int company, int rideId)
{
    QSqlQuery q = db.exec(QStringLiteral("select %1 from planning where pla_id = :id and pla_bdr_id = :c")
                              .arg(QLatin1String(kColumns)),
                          {{":id", rideId}, {":c", company}});
    if (!q.next())
        return std::nullopt;
    Moments moments;
    return rideOf(q, moments);
}

} // namespace intake

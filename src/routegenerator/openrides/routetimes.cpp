#include "routetimes.h"

#include <platform/db.h>
#include <platform/utils/timeutils.h>

#include <QSqlQuery>

QList<platform::SchemaFile> routeanalysisSchemaFiles();

namespace routegenerator {

platform::SchemaComponent analysisSchema()
{
    return {QStringLiteral("routeanalysis"), routeanalysisSchemaFiles(), {}};
}

namespace {

const QDateTime kZero(QDate(1899, 12, 30), QTime(0, 0));

QString stamp(const QDateTime &t)
{
    return t.toString(QStringLiteral("dd-MM-yyyy HH:mm"));
}

QString clock(const QDateTime &duration)
{
    return duration.toString(QStringLiteral("HH:mm"));
}

int minutes(const QDateTime &a, const QDateTime &b)
{
    return int(platform::MyMinutesBetween(a, b));
}

// The columns the analysis reads of a ride.
struct AnalysedRide {
    int pla_id = 0, pla_route = 0, pla_lsn = 0, pla_wagen = 0, pla_chauffeur = 0, pla_reiziger = 0;
    int pla_is_koprit = 0, pla_is_materiaal = 0, pla_van = 0;
    QDateTime pla_datumtijd, pla_tijdstip_locatie, pla_tijdstip_bestemmen, pla_tijdstip_vrijmelden;
};

const QString kAnalysedRideSelect = QStringLiteral(
    "select pla_id, pla_route, pla_lsn, pla_wagen, pla_chauffeur, pla_reiziger, pla_is_koprit, pla_is_materiaal, pla_van,"
    " pla_datumtijd, pla_tijdstip_locatie, pla_tijdstip_bestemmen, pla_tijdstip_vrijmelden from planning");

QList<AnalysedRide> readRides(platform::Db &db, const QString &where, const QVariantMap &binds)
{
    QList<AnalysedRide> out;
    QSqlQuery q = db.exec(kAnalysedRideSelect + where, binds);
    while (q.next()) {
        AnalysedRide r;
        r.pla_id = q.value(0).toInt();
        r.pla_route = q.value(1).toInt();
        r.pla_lsn = q.value(2).toInt();
        r.pla_wagen = q.value(3).toInt();
        r.pla_chauffeur = q.value(4).toInt();
        r.pla_reiziger = q.value(5).toInt();
        r.pla_is_koprit = q.value(6).toInt();
        r.pla_is_materiaal = q.value(7).toInt();
        r.pla_van = q.value(8).toInt();
        r.pla_datumtijd = q.value(9).toDateTime();
        r.pla_tijdstip_locatie = q.value(10).toDateTime();
        r.pla_tijdstip_bestemmen = q.value(11).toDateTime();
        r.pla_tijdstip_vrijmelden = q.value(12).toDateTime();
        out << r;
    }
    return out;
}

struct ResultRow {
    int bezetting = 0, onbezet = 0, pMat = 0, wMat = 0;
    QDateTime pReistijd, wReistijd;
};

void insertResult(platform::Db &db, const AnalysedRide &r, const ResultRow &x)
{
    db.exec(QStringLiteral(
                "insert into planninganalyser (pan_pla_id, pan_pla_route, pan_lsn, pan_wagen, pan_chauffeur, pan_debiteur,"
                " pan_is_kop, pan_is_mat, pan_p_tijdstip, pan_p_tijdstip_locatie, pan_w_bestemmen, pan_w_vrijmelden,"
                " pan_p_reistijd, pan_w_reistijd, pan_bezetting, pan_onbezet, pan_p_mat, pan_w_mat, pan_w_bezet, pan_w_onbezet,"
                " pan_w_t_mat, pan_w_p_mat) values (:id, :route, :lsn, :wag, :chf, :deb, :kop, :mat, :pt, :ptl, :wb, :wv, :pr,"
                " :wr, :bez, :onb, :pm, :wm, :wbez, :wonb, :wtm, :wpm)"),
            {{QStringLiteral(":id"), r.pla_id}, {QStringLiteral(":route"), r.pla_route}, {QStringLiteral(":lsn"), r.pla_lsn},
             {QStringLiteral(":wag"), r.pla_wagen}, {QStringLiteral(":chf"), r.pla_chauffeur},
             {QStringLiteral(":deb"), r.pla_reiziger}, {QStringLiteral(":kop"), r.pla_is_koprit},
             {QStringLiteral(":mat"), r.pla_is_materiaal}, {QStringLiteral(":pt"), r.pla_datumtijd},
             {QStringLiteral(":ptl"), r.pla_tijdstip_locatie}, {QStringLiteral(":wb"), r.pla_tijdstip_bestemmen},
             {QStringLiteral(":wv"), r.pla_tijdstip_vrijmelden}, {QStringLiteral(":pr"), x.pReistijd},
             {QStringLiteral(":wr"), x.wReistijd}, {QStringLiteral(":bez"), x.bezetting}, {QStringLiteral(":onb"), x.onbezet},
             {QStringLiteral(":pm"), x.pMat}, {QStringLiteral(":wm"), x.wMat},
             {QStringLiteral(":wbez"), durationOf(x.bezetting)}, {QStringLiteral(":wonb"), durationOf(x.onbezet)},
             {QStringLiteral(":wtm"), durationOf(x.wMat)}, {QStringLiteral(":wpm"), durationOf(x.pMat)}});
}

// A ride's row with its forecast and actual travel times.
ResultRow rideResult(const AnalysedRide &r)
{
    ResultRow x;
    x.pReistijd = durationBetween(r.pla_datumtijd, r.pla_tijdstip_locatie);
    x.wReistijd = durationBetween(r.pla_tijdstip_bestemmen, r.pla_tijdstip_vrijmelden);
    x.bezetting = minutes(r.pla_tijdstip_bestemmen, r.pla_tijdstip_vrijmelden);
    return x;
}

} // namespace

void OccupationGrid::mark(const QDateTime &from, const QDateTime &to, const QDate &today)
{
    if (!from.isValid() || !to.isValid() || from >= to || from <= QDateTime(today.addDays(-365), QTime(0, 0)))
        return;
    const QDateTime start(from.date(), QTime(from.time().hour(), from.time().minute()));
    for (QDateTime t = start; t <= to; t = t.addSecs(60))
        m_minutes[std::size_t(t.time().hour() * 60 + t.time().minute())] = 1;
}

std::pair<QDateTime, QDateTime> OccupationGrid::span(const QDate &day) const
{
    int first = -1, last = -1;
    for (int i = 0; i < int(m_minutes.size()); ++i)
        if (m_minutes[std::size_t(i)] != 0) {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first < 0)
        return {};
    return {QDateTime(day, QTime(first / 60, first % 60)), QDateTime(day, QTime(last / 60, last % 60))};
}

int OccupationGrid::occupiedMinutes() const
{
    const auto [first, last] = span(QDate(2000, 1, 1));
    return first.isValid() ? minutes(first, last) : 0;
}

QDateTime durationOf(qint64 m)
{
    return kZero.addSecs(m * 60);
}

QDateTime durationBetween(const QDateTime &from, const QDateTime &to)
{
    if (!from.isValid() || !to.isValid())
        return kZero;
    return kZero.addSecs(from.secsTo(to) / 60 * 60);
}

void analyseRide(platform::Db &db, int company, int ride, QStringList &log)
{
    const QList<AnalysedRide> rows = readRides(db, QStringLiteral(" where pla_id = :r and pla_bdr_id = :c order by pla_van, pla_naar"),
                                               {{QStringLiteral(":r"), ride}, {QStringLiteral(":c"), company}});
    if (rows.isEmpty())
        return;
    platform::Transaction tx(db);
    db.exec(QStringLiteral("delete from planninganalyser where pan_pla_id = :r"), {{QStringLiteral(":r"), ride}});
    const ResultRow x = rideResult(rows.first());
    insertResult(db, rows.first(), x);
    tx.commit();
    log << QStringLiteral("Rit: %1").arg(ride) << QStringLiteral("Prognose reistijd: ") + clock(x.pReistijd)
        << QStringLiteral("Werkelijke reistijd: ") + clock(x.wReistijd);
}

void analyseRoute(platform::Db &db, int company, int route, QStringList &log, const AnalysisProgress &progress)
{
    const QList<AnalysedRide> rows = readRides(db, QStringLiteral(" where pla_route = :r and pla_bdr_id = :c order by pla_van, pla_naar, pla_id"),
                                               {{QStringLiteral(":r"), route}, {QStringLiteral(":c"), company}});
    if (rows.isEmpty())
        return;
    platform::Transaction tx(db);
    db.exec(QStringLiteral("delete from planninganalyser where pan_pla_route = :r"), {{QStringLiteral(":r"), route}});
    OccupationGrid grid;
    QDate routeDate;
    int forecastMat = 0, actualMat = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const AnalysedRide &r = rows.at(i);
        if (progress.route)
            progress.route(i + 1, int(rows.size()));
        if (r.pla_is_koprit == 1) {
            routeDate = r.pla_datumtijd.date();
            log << QStringLiteral("Routenummer: %1").arg(r.pla_route) << QStringLiteral("Koprit: %1").arg(r.pla_id)
                << QStringLiteral("Start materiaalrit: ") + stamp(r.pla_datumtijd)
                << QStringLiteral("Einde materiaalrit: ") + stamp(r.pla_tijdstip_locatie)
                << QStringLiteral("Aantal ritten: %1").arg(rows.size() - 1);
            ResultRow x;
            x.pReistijd = durationBetween(r.pla_datumtijd, r.pla_tijdstip_locatie);
            forecastMat = x.pMat = minutes(r.pla_datumtijd, r.pla_tijdstip_locatie);
            actualMat = x.wMat = minutes(r.pla_tijdstip_bestemmen, r.pla_tijdstip_vrijmelden);
            insertResult(db, r, x);
            continue;
        }
        const ResultRow x = rideResult(r);
        if (r.pla_van == 1) {
            routeDate = r.pla_datumtijd.date();
            log << QStringLiteral("Routenummer: %1").arg(r.pla_route) << QStringLiteral("Startrit: %1").arg(r.pla_id)
                << QStringLiteral("Aantal ritten: %1").arg(rows.size());
            insertResult(db, r, x);
            forecastMat = actualMat = 0;
            grid.mark(r.pla_datumtijd, r.pla_tijdstip_locatie);
            continue;
        }
        log << QStringLiteral("Subrit: %1").arg(r.pla_id) << QStringLiteral("Prognose reistijd: ") + clock(x.pReistijd)
            << QStringLiteral("Werkelijke reistijd: ") + clock(x.wReistijd);
        insertResult(db, r, x);
        grid.mark(r.pla_tijdstip_bestemmen, r.pla_tijdstip_vrijmelden);
    }
    const int occupied = grid.occupiedMinutes();
    const auto [start, end] = grid.span(routeDate);
    log << QStringLiteral("Start bezetting: ") + stamp(start) << QStringLiteral("Einde bezetting: ") + stamp(end)
        << QStringLiteral("Materiaal minuten prognose: %1").arg(forecastMat)
        << QStringLiteral("Materiaal minuten werkelijkheid: %1").arg(actualMat - occupied)
        << QStringLiteral("Bezette minuten route: %1").arg(occupied);
    // Material trips have no minutes of their own yet: nothing marks the grid as material time.
    const int materialTrips = 0;
    const int onbezet = actualMat - occupied - materialTrips;
    db.exec(QStringLiteral("update planninganalyser set pan_bezetting = :bez, pan_onbezet = :onb, pan_p_mat = :pm,"
                           " pan_w_mat = :wm, pan_w_reistijd = :wr, pan_w_bezet = :wbez, pan_w_onbezet = :wonb,"
                           " pan_w_t_mat = :wtm, pan_w_p_mat = :wpm where pan_pla_route = :r and pan_is_kop = 1"),
            {{QStringLiteral(":bez"), occupied}, {QStringLiteral(":onb"), onbezet}, {QStringLiteral(":pm"), forecastMat},
             {QStringLiteral(":wm"), materialTrips}, {QStringLiteral(":wr"), durationOf(actualMat)},
             {QStringLiteral(":wbez"), durationOf(occupied)}, {QStringLiteral(":wonb"), durationOf(onbezet)},
             {QStringLiteral(":wtm"), durationOf(materialTrips)}, {QStringLiteral(":wpm"), durationOf(forecastMat)},
             {QStringLiteral(":r"), route}});
    tx.commit();
    for (int h = 0; h < 24; ++h)
        for (int m = 0; m < 60; ++m)
            if (grid.at(h, m) != 0)
                log << QStringLiteral("%1-%2: %3").arg(h).arg(m).arg(grid.at(h, m));
}

void analyseSheet(platform::Db &db, int company, int sheet, QStringList &log, const AnalysisProgress &progress)
{
    QList<std::tuple<int, int, int>> rides; // id, route, van
    QSqlQuery q = db.exec(QStringLiteral("select pla_id, pla_route, pla_van from ritstaten inner join planning on pla_lsn = lsn_id"
                                         " where lsn_id = :s and lsn_bdr_id = :c and pla_bdr_id = :c and pla_status = 'V'"
                                         " order by pla_datumtijd, pla_id"),
                          {{QStringLiteral(":s"), sheet}, {QStringLiteral(":c"), company}});
    while (q.next())
        rides.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()});
    q.finish();
    for (int i = 0; i < rides.size(); ++i) {
        const auto [id, route, van] = rides.at(i);
        if (progress.rides)
            progress.rides(i + 1, int(rides.size()));
        if (route == 0)
            analyseRide(db, company, id, log);
        else if (van == 1)
            analyseRoute(db, company, route, log, progress);
    }
}

} // namespace routegenerator

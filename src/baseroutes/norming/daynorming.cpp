#include "daynorming.h"

#include "economics.h"
#include "routeday.h"

#include "../events.h"
#include "../routes/routestore.h"
#include "../routes/travellers.h"
#include "../weekdays.h"

#include <shell/services.h>

#include <platform/atomicfile.h>
#include <platform/db.h>
#include <platform/money.h>

#include <QDir>
#include <QHash>

#include <algorithm>
#include <array>
#include <optional>

namespace baseroutes {

using platform::Decimal;

namespace {

QVariant km2(double km) { return Decimal::fromDouble(km).rounded(2).toVariant(); }
QVariant km4(double km) { return Decimal::fromDouble(km).toVariant(); }

void removeDayNorms(platform::Db &db, int rooId, int day)
{
    db.write(QStringLiteral("delete from normering where nor_roo_id = :r and nor_dag = :d"), {rooId, day});
}

// The engine's last request and answer, kept only where the workstation asked for them: they
// hold the travellers' addresses.
void keepEngineTexts(const QString &folder, const RouteDay &rd)
{
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const auto keep = [&](const char *name, const QString &text) {
        platform::writeOwnerOnlyFileAtomically(QDir(folder).filePath(QLatin1String(name)), text.toUtf8());
    };
    keep("route_request_fase_2.txt", rd.timeRequest);
    keep("route_time_result.txt", rd.timeResult);
}

// The update of a traveller's columns of the day (writeTravellerRow), one text per weekday.
const QString &travellerDayUpdate(int day)
{
    static const std::array<QString, kWeekdays> updates = [] {
        std::array<QString, kWeekdays> out;
        for (int d = 0; d < kWeekdays; ++d)
            out[size_t(d)] =
                QStringLiteral("update vervoer set %1 = :tijd, %2 = :pos, %3 = :uit, %4 = :km, %5 = :min, %6 = :dkm, %7 = :dmin"
                               " where ver_id = :v and ver_roo_id = :r")
                    .arg(travellerColumn(d, "_tijd"), travellerColumn(d, "_pos"), travellerColumn(d, "_pos_uit"),
                         travellerColumn(d, "_km"), travellerColumn(d, "_min"), QStringLiteral("ver_norm_direct_km_") + dayCode(d),
                         QStringLiteral("ver_norm_direct_min_") + dayCode(d));
        return out;
    }();
    return updates.at(size_t(day));
}

void writeTravellerRow(platform::Db &db, const QString &update, int rooId, int richting, const StopRow &r)
{
    // In the order of the update's marks.
    db.write(update, {richting != 0 ? r.pla_aankomsttijdB : r.pla_datumtijd, r.pla_van - 1, r.pla_naar - 1,
                      km2(r.norm_segmentkm), r.norm_segmenttijd, km2(r.direct_afstand), r.direct_minuten, r.pla_ver_id,
                      rooId});
}

// A traveller's norm row of the day, column by column: `put(column, value)`. The columns of the
// insert and the values of each row both come from here, so they keep one order.
template <typename Put>
void normCells(const Put &put, int rooId, int day, int richting, bool directFigures, const StopRow &r)
{
    put("nor_roo_id", rooId);
    put("nor_dag", day);
    put("nor_rei_id", r.pla_reiziger);
    put("nor_ver_id", r.pla_ver_id);
    put("nor_rei_instap", r.pla_van - 1);
    put("nor_rei_uitstap", r.pla_naar - 1);
    put("nor_rei_ophstraat", r.pla_ophstraat.left(50));
    put("nor_rei_ophnummer", r.pla_ophnummer.left(10));
    put("nor_rei_oph_toe", r.pla_ophtoe.left(10));
    put("nor_rei_ophpostcode", r.pla_ophpostcode.left(10));
    put("nor_rei_ophstad", r.pla_ophstad.left(50));
    put("nor_rei_ophland", r.pla_ophland.left(10));
    put("nor_rei_beststraat", r.pla_besstraat.left(50));
    put("nor_rei_bestnummer", r.pla_bestnummer.left(10));
    put("nor_rei_best_toe", r.pla_besttoe.left(10));
    put("nor_rei_bestpostcode", r.pla_bestpostcode.left(10));
    put("nor_rei_beststad", r.pla_beststad.left(50));
    put("nor_rei_bestland", r.pla_bestland.left(10));
    put("nor_rei_rolstoel", r.pla_rolstoel);
    put("nor_rei_opteltijd", r.pla_opteltijd);
    put("nor_richting", richting);
    put("nor_rei_aankomsttijd_oph", r.pla_aankomsttijd);
    put("nor_rei_vertrektijd_oph", r.pla_vertrektijd);
    put("nor_rei_aankomsttijd_best", r.pla_aankomsttijdB);
    put("nor_rei_vertrektijd_best", r.pla_vertrektijdB);
    put("nor_afstand", km4(directFigures ? r.direct_afstand : r.pla_afstand));
    put("nor_minuten", directFigures ? r.direct_minuten : r.pla_minuten);
    put("nor_oph_latitude", r.pla_oph_latitude);
    put("nor_oph_longitude", r.pla_oph_longitude);
    put("nor_best_latitude", r.pla_best_latitude);
    put("nor_best_longitude", r.pla_best_longitude);
    put("nor_calc_afstand_oph", km4(r.norm_segmentkm));
    put("nor_calc_minuten_oph", r.norm_segmenttijd);
    put("nor_calc_afstand_best", km4(r.pla_afstand));
    put("nor_calc_minuten_best", r.pla_minuten);
}

// The columns of normCells, in its order.
const QStringList &normColumns()
{
    static const QStringList columns = [] {
        QStringList out;
        normCells([&out](const char *column, const auto &) { out << QLatin1String(column); }, 0, 0, 0, false, StopRow());
        return out;
    }();
    return columns;
}

// A traveller's norm row of the day: the values of normColumns().
QVariantList normRow(int rooId, int day, int richting, bool directFigures, const StopRow &r)
{
    QVariantList row;
    row.reserve(normColumns().size());
    normCells([&row](const char *, const auto &value) { row.emplaceBack(value); }, rooId, day, richting, directFigures, r);
    return row;
}

int tariffKind(platform::Db &db, int company, const QVariant &tariff)
{
    return db.scalar(QStringLiteral("select bta_soort from bedrijfstarieven where bta_id = :t and bta_bdr_id = :c"),
                     {{QStringLiteral(":t"), tariff.toInt()}, {QStringLiteral(":c"), company}})
        .toInt();
}

// The insert of `rows` norm rows in one statement, its marks row after row in the order of
// normColumns(); kept per number of rows.
const QString &normInsert(int rows)
{
    thread_local QHash<int, QString> inserts;
    auto it = inserts.constFind(rows);
    if (it == inserts.cend()) {
        const QStringList &columns = normColumns();
        QStringList tuples;
        for (int r = 0; r < rows; ++r) {
            QStringList marks;
            for (const QString &c : columns)
                marks << QStringLiteral(":%1_%2").arg(c).arg(r);
            tuples << QLatin1Char('(') + marks.join(QLatin1String(", ")) + QLatin1Char(')');
        }
        it = inserts.insert(rows, QStringLiteral("insert into normering (%1) values %2")
                                      .arg(columns.join(QLatin1String(", ")), tuples.join(QLatin1String(", "))));
    }
    return *it;
}

// The day's norm rows (normRow), in the stops' order, together in as few statements as hold
// some hundreds of values each: on a server every statement is a round trip, and in process a
// statement of several rows also costs less than one a row.
void writeNormRows(platform::Db &db, const QList<QVariantList> &rows)
{
    const int perStatement = std::max(1, 600 / int(normColumns().size()));
    QVariantList values;
    for (qsizetype first = 0; first < rows.size(); first += perStatement) {
        const qsizetype last = std::min<qsizetype>(rows.size(), first + perStatement);
        values.clear();
        for (qsizetype r = first; r < last; ++r)
            values << rows.at(r);
        db.write(normInsert(int(last - first)), values);
    }
}

// The route's columns of a weekday that the norming sets, and their update: the columns in
// the order of the update's marks, then the route and company.
struct DayFigures {
    QStringList columns;
    QString update;
};

const DayFigures &dayFigures(int day)
{
    static const std::array<DayFigures, kWeekdays> figures = [] {
        std::array<DayFigures, kWeekdays> out;
        for (int d = 0; d < kWeekdays; ++d) {
            DayFigures &f = out[size_t(d)];
            for (const char *prefix : {"roo_norm_km_", "roo_norm_minuten_", "roo_norm_aanaf_km_", "roo_norm_aanaf_minuten_",
                                       "roo_norm_afrij_km_", "roo_norm_afrij_minuten_", "roo_start_chauffeur_",
                                       "roo_einde_chauffeur_", "roo_norm_direct_km_", "roo_norm_direct_min_", "roo_norm_omzet_",
                                       "roo_norm_kost_chf_", "roo_norm_kost_wgn_", "roo_norm_dekking_"})
                f.columns << routeColumn(prefix, d);
            f.columns << routeApproach(d);
            QStringList sets{QStringLiteral("roo_wijziging = 1")};
            for (qsizetype i = 0; i < f.columns.size(); ++i)
                sets << QStringLiteral("%1 = :v%2").arg(f.columns.at(i)).arg(i);
            f.update = QStringLiteral("update roosters set %1 where roo_id = :r and roo_xmltag = :c")
                           .arg(sets.join(QLatin1String(", ")));
        }
        return out;
    }();
    return figures.at(size_t(day));
}

// What every day of a route reads alike: a run over its weekdays reads it once.
struct RouteReads {
    QVariantMap route;
    RouteRates rates;
    RouteDayShared shared;
    bool directFigures = false;
};

RouteReads routeReads(platform::Db &db, int company, QVariantMap route)
{
    RouteReads r;
    r.rates = routeRates(db, company, route);
    r.shared = {routeLocation(db, route), std::max(r.rates.tariffKind, 0)};
    const int kind = tariffKind(db, company, route.value(QStringLiteral("roo_tarief_bedrijf")));
    r.directFigures = kind == 26 || kind == 27;
    r.route = std::move(route);
    return r;
}

} // namespace

QString normedText(int day) { return QStringLiteral("Route werd genormeerd voor de ") + dayName(day).toLower(); }

namespace {

// Norms one weekday of the route that `reads` holds; when the day is written, `reads` holds the
// route's row as it is now stored.
DayNormOutcome normDay(platform::Db &db, int company, int rooId, int day, const NormGeo &geo, const NormOptions &options,
                       RouteReads &reads)
{
    const QVariantMap &route = reads.route;
    const auto col = [&](const char *c) { return route.value(QLatin1String(c)); };
    DayNormOutcome out;
    if (col("roo_geblokkeerd").toInt() == 1)
        return {.kind = DayNormOutcome::Blocked, .message = kBlockedText + col("roo_omschrijving").toString().toLower()};
    const int richting = col("roo_richting").toInt();
    const platform::RecordSet travellers = travellersToNorm(db, company, rooId, day, richting != 0);
    out.travellers = int(travellers.rows.size());
    if (travellers.rows.isEmpty()) {
        removeDayNorms(db, rooId, day);
        out.kind = DayNormOutcome::NoTravellers;
        return out;
    }
    const DayPlaces places = dayPlaces(db, route, day);
    if (const std::optional<QString> refusal = placeRefusal(places))
        return {.kind = DayNormOutcome::Refused, .message = *refusal};

    const auto stopped = [&] { return geo.aborted && geo.aborted(); };
    // Let go before the route's row is brought up to date below, so that row is not copied.
    std::optional<RouteDay> dayHeld(std::in_place, db, company, route, day, travellers, geo, options.today, reads.shared);
    RouteDay &rd = *dayHeld;
    rd.keepTexts = !options.keepFolder.isEmpty();
    rd.fillTable();
    if (stopped())
        return {.kind = DayNormOutcome::Aborted};
    if (col("roo_optimaliseren").toInt() == 1)
        rd.decidePositions();
    const QTime dayTime = route.value(routeTime(day)).toDateTime().time();
    const QDateTime anchor(options.today, QTime(dayTime.hour(), dayTime.minute()));
    if (const std::optional<QString> problem = rd.normTimes(normTask(col("roo_soort_loc_tijd").toInt(), richting), anchor))
        out.engineProblem = *problem;
    out.unknownLegs = rd.unknownLegs;
    rd.approachLeg(places);
    if (stopped())
        return {.kind = DayNormOutcome::Aborted};
    rd.returnLeg(places);
    if (stopped())
        return {.kind = DayNormOutcome::Aborted};
    keepEngineTexts(options.keepFolder, rd);

    const StopRow &head = rd.rows.first();
    const bool approach = rd.aanrij_minuten > 0, leaving = rd.afrij_minuten > 0;
    const double km = head.pla_afstand + (approach ? rd.aanrij_km : 0) + (leaving ? rd.afrij_km : 0);
    const QDateTime start = head.pla_datumtijd.addSecs(approach ? -qint64(rd.aanrij_minuten) * 60 : 0);
    QVariantMap day_{
        {routeColumn("roo_norm_km_", day), km2(km)},
        {routeColumn("roo_norm_minuten_", day),
         head.pla_minuten + (approach ? rd.aanrij_minuten : 0) + (leaving ? rd.afrij_minuten : 0)},
        {routeColumn("roo_norm_aanaf_km_", day), km2(approach ? rd.aanrij_km : 0)},
        {routeColumn("roo_norm_aanaf_minuten_", day), approach ? rd.aanrij_minuten : 0},
        {routeColumn("roo_norm_afrij_km_", day), km2(leaving ? rd.afrij_km : 0)},
        {routeColumn("roo_norm_afrij_minuten_", day), leaving ? rd.afrij_minuten : 0},
        {routeColumn("roo_start_chauffeur_", day), start},
        {routeApproach(day), start},
        {routeColumn("roo_einde_chauffeur_", day), head.pla_vertrektijdB.addSecs(leaving ? qint64(rd.afrij_minuten) * 60 : 0)},
        {routeColumn("roo_norm_direct_km_", day), km2(rd.direct_km)},
        {routeColumn("roo_norm_direct_min_", day), rd.direct_min},
    };
    // The day's revenue and coverage follow from the figures just normed.
    const DayEconomics e = dayEconomics(economicsInput(reads.rates, route, day, out.travellers, day_));
    day_.insert(routeColumn("roo_norm_omzet_", day), e.revenue.rounded(2).toVariant());
    day_.insert(routeColumn("roo_norm_kost_chf_", day), e.driverCost.rounded(2).toVariant());
    day_.insert(routeColumn("roo_norm_kost_wgn_", day), e.vehicleCost.rounded(2).toVariant());
    day_.insert(routeColumn("roo_norm_dekking_", day), e.coverage.rounded(2).toVariant());

    const bool directFigures = reads.directFigures;
    platform::Transaction tx(db);
    shell::LogTransactie(db, shell::session().userId(), 0, rooId, 0, 0, kLogDayNormed, dayName(day));
    const DayFigures &figures = dayFigures(day);
    Q_ASSERT(figures.columns.size() == day_.size());
    QVariantList values;
    values.reserve(figures.columns.size() + 2);
    for (const QString &column : figures.columns)
        values << day_.value(column);
    values << rooId << company;
    db.write(figures.update, values);
    removeDayNorms(db, rooId, day);
    QList<QVariantList> norms;
    const QString &travellerUpdate = travellerDayUpdate(day);
    for (const StopRow &r : rd.rows) {
        if (r.pla_ver_id <= 0)
            continue;
        writeTravellerRow(db, travellerUpdate, rooId, richting, r);
        norms << normRow(rooId, day, richting, directFigures, r);
    }
    writeNormRows(db, norms);
    if (!out.engineProblem.isEmpty())
        shell::LogTransactie(db, shell::session().userId(), 0, rooId, 0, 0, kLogRouteSaved, col("roo_omschrijving").toString());
    tx.commit();
    dayHeld.reset();
    for (auto it = day_.cbegin(); it != day_.cend(); ++it)
        reads.route.insert(it.key(), it.value());
    reads.route.insert(QStringLiteral("roo_wijziging"), 1);
    announceRouteChanged(rooId);
    out.kind = DayNormOutcome::Normed;
    return out;
}

} // namespace

DayNormOutcome normRouteDay(platform::Db &db, int company, int rooId, int day, const NormGeo &geo, const NormOptions &options)
{
    std::optional<QVariantMap> route = readRoute(db, company, rooId);
    if (!route)
        return {};
    RouteReads reads = routeReads(db, company, std::move(*route));
    return normDay(db, company, rooId, day, geo, options, reads);
}

WeekNormOutcome normRouteWeek(platform::Db &db, int company, int rooId, const NormGeo &geo, const NormOptions &options,
                              const std::function<void(int day)> &progress)
{
    WeekNormOutcome week;
    std::optional<QVariantMap> route = readRoute(db, company, rooId);
    if (!route)
        return week;
    RouteReads reads = routeReads(db, company, std::move(*route));
    for (int d = 0; d < kWeekdays; ++d) {
        if (reads.route.value(routeFlag(d)).toInt() == 1) {
            const DayNormOutcome o = normDay(db, company, rooId, d, geo, options, reads);
            week.days << o;
            if (o.kind == DayNormOutcome::Refused || o.kind == DayNormOutcome::Aborted || o.kind == DayNormOutcome::Blocked) {
                week.complete = false;
                return week;
            }
        } else {
            removeDayNorms(db, rooId, d);
        }
        if (progress)
            progress(d);
    }
    return week;
}

} // namespace baseroutes

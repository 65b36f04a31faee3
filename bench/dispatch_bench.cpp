// The dispatch screen's lists with a busy week in them: 10,000 rides from last week to
// tomorrow and 200 vehicles in service, with the office's history of done rides before that,
// 10,000 to 1,000,000 rides in all; on the embedded database and on PostgreSQL (when
// ZORVAN_TEST_PG is set). A crowded day puts all its rides on today instead. Each run builds the statement, reads the rows and puts them into the
// grid's model, as one refresh does; the vehicle list likewise. The raw floor reads the keys
// and change stamps of the open rides through their index with a bare statement.
#include "benchdatabase.h"
#include "benchsize.h"
#include "programdatabase.h"

#include <app/programschema.h>
#include <dispatch/listmodel.h>
#include <dispatch/ridelist.h>
#include <shell/services.h>
#include <tripsheets/services.h>

#include <platform/db.h>
#include <platform/schema.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <utility>
#include <vector>

namespace {

constexpr int kWeekRides = 10000;

struct BusyDay {
    bench::BenchDatabase base;
    platform::Db &db;
    int company = 0;

    // With `allToday`, every ride is on today, from midnight on, with the week's statuses.
    BusyDay(platform::Engine engine, int totalRides, bool allToday = false) : base(engine), db(*base.db)
    {
        company = bench::installProgram(db);
        const QDateTime now = QDateTime::currentDateTime();
        platform::Transaction tx(db);
        for (int v = 0; v < 200; ++v) {
            const int wag = int(db.insert(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_omschrijving)"
                                                         " values (:c, :k, 'Taxi') returning wag_id"),
                                          {{QStringLiteral(":c"), company}, {QStringLiteral(":k"), v + 1}}));
            const int chf = int(db.insert(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam)"
                                                         " values (:c, :k, :n, :n) returning chf_id"),
                                          {{QStringLiteral(":c"), company}, {QStringLiteral(":k"), v + 1},
                                           {QStringLiteral(":n"), QStringLiteral("Chauffeur %1").arg(v)}}));
            tripsheets::insertSheet(db, {{"lsn_bdr_id", company}, {"lsn_wag_id", wag}, {"lsn_chf_id", chf},
                                         {"lsn_status", 0}, {"lsn_actie", "B"}, {"lsn_aanvang", now.addSecs(-3600)},
                                         {"lsn_einde", now.addSecs(8 * 3600)}});
        }
        const int wag0 = db.scalar(QStringLiteral("select min(wag_id) from wagens where wag_bdr_id = :c"),
                                   {{QStringLiteral(":c"), company}}).toInt();
        // The week: waiting rides from last week to tomorrow, a fifth of them running or done.
        const QString weekStatus =
            QStringLiteral("case i % 8 when 4 then 'T' when 5 then 'K' when 6 then 'V' when 7 then 'L' else 'W' end");
        const QString weekVehicle = QStringLiteral("case when i % 8 < 4 then 0 else %1 + i % 200 end").arg(wag0);
        if (allToday) {
            addRides(totalRides, QDateTime(QDate::currentDate(), QTime(0, 0)), 86400.0 / totalRides, weekStatus,
                     weekVehicle);
        } else {
            const QDateTime weekStart = now.addSecs(-7 * 86400);
            addRides(kWeekRides, weekStart, 8 * 86400 / kWeekRides, weekStatus, weekVehicle);
            // The history: 300 done rides a day before the week.
            const int history = totalRides - kWeekRides;
            addRides(history, weekStart.addSecs(-qint64(history) * 288 - 288), 288,
                     QStringLiteral("case i % 3 when 1 then 'L' else 'V' end"), QStringLiteral("%1 + i % 200").arg(wag0));
        }
        tx.commit();
        if (db.engine() == platform::Engine::PostgreSQL)
            db.execScript(QStringLiteral("analyze;"));
    }

    // `count` rides `step` seconds apart from `first` on, in statements of 100,000.
    void addRides(int count, const QDateTime &first, double step, const QString &status, const QString &vehicle)
    {
        const bool pg = db.engine() == platform::Engine::PostgreSQL;
        const QString moment = pg ? QStringLiteral("cast(:first as timestamp) + (:from + i) * :step * interval '1 second'")
                                  : QStringLiteral("strftime('%Y-%m-%dT%H:%M:%f', :first, ((:from + i) * :step) || ' seconds')");
        const QString day = pg ? QStringLiteral("date_trunc('day', m)") : QStringLiteral("strftime('%Y-%m-%dT00:00:00.000', m)");
        for (int from = 0; from < count; from += 100000) {
            db.exec(QStringLiteral(
                        "with recursive n(i) as (select 0 union all select i + 1 from n where i < %1 - 1),"
                        " r(i, m) as (select i, %2 from n)"
                        " insert into planning (pla_bdr_id, pla_datum, pla_tijdstip, pla_status, pla_spoed, pla_naam_reiziger,"
                        " pla_ophstraat, pla_ophstad, pla_wagen, pla_planning_chauffeur)"
                        " select :c, %3, m, %4, case when i % 50 = 0 then 1 else 0 end, 'Reiziger ' || (:from + i),"
                        " 'Damrak', 'Amsterdam', %5, case when i % 7 = 0 then i % 200 + 1 else 0 end from r")
                        .arg(qMin(100000, count - from))
                        .arg(moment, day, status, vehicle),
                    {{QStringLiteral(":c"), company}, {QStringLiteral(":first"), first},
                     {QStringLiteral(":from"), from},
                     {QStringLiteral(":step"), step == qint64(step) ? QVariant(qint64(step)) : QVariant(step)}});
        }
    }
};

// The fields of the screen's standard ride grid, which the list reads besides those its
// colours, icons and commands need.
const QStringList kGridFields{
    "pla_com_status", "pla_status", "pla_hulpstukken", "pla_soortrit", "pla_rolstoel", "pla_route", "pla_rc",
    "pla_planning", "pla_nooitplannen", "pla_planning_kavri", "pla_tijdstip_aanrijden", "pla_tijdstip_toewijzer",
    "pla_soortvervoer", "pla_filter", "pla_soortwagen", "pla_lopers", "pla_rollers", "pla_datum", "pla_tijdstip",
    "pla_ophstad", "pla_ophstraat", "pla_ophnummer", "pla_ophnummertoe", "pla_beststad", "pla_besstraat",
    "pla_bestnummer", "pla_bestnummertoe", "pla_opmerking", "pla_naam_reiziger", "pla_onbeladen_km", "pla_beladen_km",
    "pla_bedrag_onder", "pla_id", "pla_combineren", "pla_tijdstip_locatie", "pla_extern", "pla_bestpostcode",
    "pla_ophpostcode", "pla_temp", "pla_bedrag", "pla_telefoon", "pla_vlucht", "pla_tijdstip_toewijzen",
    "pla_tijdstip_bestemmen", "pla_tijdstip_vrijmelden", "pla_soap_status"};

BusyDay &day(platform::Engine engine, int totalRides = kWeekRides, bool allToday = false)
{
    return bench::kept<BusyDay>(std::tuple{engine, totalRides, allToday}, true, engine, totalRides, allToday);
}

void rideList(benchmark::State &state, platform::Engine engine, int view, int rows)
{
    BusyDay &d = day(engine);
    const QStringList columns = d.db.columns(QStringLiteral("planning"));
    dispatch::ListModel model;
    for (auto _ : state) {
        dispatch::RideListState s;
        s.view = view;
        s.orderBy = dispatch::viewDefaultOrder(view);
        s.period = dispatch::Period::Hours24;
        s.rows = rows;
        s.company = d.company;
        s.shownFields = kGridFields;
        model.setRows(dispatch::readRows(d.db, dispatch::buildRideList(s, d.db.dialect(), columns)));
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void vehicleList(benchmark::State &state, platform::Engine engine)
{
    BusyDay &d = day(engine);
    dispatch::ListModel model;
    for (auto _ : state) {
        dispatch::VehicleListState s;
        s.company = d.company;
        model.setRows(dispatch::readRows(d.db, dispatch::buildVehicleList(s)));
        benchmark::DoNotOptimize(model.rowCount());
    }
}

// One ride changed on another workstation, then the screen's refresh: the change counters,
// the ride list of up to 999 rows and the vehicle list, each read as far as it changed. The
// open rides in one of the periods of the menu; a chosen date is today.
void refreshAfterOneChange(benchmark::State &state, platform::Engine engine, int totalRides, dispatch::Period period)
{
    BusyDay &d = day(engine, totalRides);
    const QStringList columns = d.db.columns(QStringLiteral("planning"));
    dispatch::ListModel rides, vehicles;
    dispatch::RideListState s;
    s.view = 0;
    s.orderBy = dispatch::viewDefaultOrder(0);
    s.period = period;
    s.specificDate = QDate::currentDate();
    s.rows = 999;
    s.company = d.company;
    s.shownFields = kGridFields;
    const dispatch::BuiltQuery q = dispatch::buildRideList(s, d.db.dialect(), columns);
    dispatch::VehicleListState v;
    v.company = d.company;
    rides.setRows(dispatch::readRows(d.db, q));
    vehicles.setRows(dispatch::readRows(d.db, dispatch::buildVehicleList(v)));
    QHash<QString, qint64> seen = dispatch::changeCounts(d.db);
    const int changed = rides.row(rides.rowCount() / 2).integer(QStringLiteral("pla_id"));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.db.exec(QStringLiteral("update planning set pla_naam_reiziger = :n where pla_id = :id"),
                  {{QStringLiteral(":n"), QStringLiteral("Gewijzigd %1").arg(++round)}, {QStringLiteral(":id"), changed}});
        state.ResumeTiming();
        const QHash<QString, qint64> counts = dispatch::changeCounts(d.db);
        if (counts.value(QStringLiteral("kleuren")) != seen.value(QStringLiteral("kleuren")))
            state.SkipWithError("the colours counted a change");
        seen = counts;
        rides.updateRows(dispatch::refreshRows(d.db, q, rides.rows()));
        vehicles.updateRows(dispatch::refreshRows(d.db, dispatch::buildVehicleList(v), vehicles.rows()));
        benchmark::DoNotOptimize(rides.rowCount());
    }
    if (rides.row(rides.rowCount() / 2).text(QStringLiteral("pla_naam_reiziger")) != QStringLiteral("Gewijzigd %1").arg(round))
        state.SkipWithError("the changed ride was not read again");
}

// The raw floor of that refresh: the keys and change stamps of the 999 open rides read through
// the index of the view with a bare statement, and the one changed ride read by its key.
void refreshFloor(benchmark::State &state, platform::Engine engine, int totalRides)
{
    BusyDay &d = day(engine, totalRides);
    QSqlDatabase handle = d.db.handle();
    const bool pg = engine == platform::Engine::PostgreSQL;
    QSqlQuery keys(handle), row(handle);
    keys.setForwardOnly(true);
    row.setForwardOnly(true);
    keys.prepare(QStringLiteral("select pla_id, pla_wijziging from planning")
                 + (pg ? QString() : QStringLiteral(" indexed by planning_dispatch_view"))
                 + QStringLiteral(" where pla_bdr_id = :c and pla_status = 'W' and pla_van < 2 and pla_soortrit = 'S'"
                                  " and pla_datumtijd <= :until order by pla_spoed desc, pla_datumtijd, pla_id limit 999"));
    row.prepare(QStringLiteral("select * from planning where pla_id = :id"));
    const QDateTime until = QDateTime::currentDateTime().addDays(1);
    for (auto _ : state) {
        keys.bindValue(QStringLiteral(":c"), d.company);
        keys.bindValue(QStringLiteral(":until"), pg ? QVariant(until) : QVariant(until.toString(Qt::ISODateWithMs)));
        keys.exec();
        qint64 last = 0, n = 0;
        while (keys.next()) {
            last = keys.value(0).toLongLong() + keys.value(1).toLongLong();
            ++n;
        }
        row.bindValue(QStringLiteral(":id"), last);
        row.exec();
        row.next();
        if (n != 999)
            state.SkipWithError("the floor did not read 999 keys");
        benchmark::DoNotOptimize(row.value(0));
    }
}

// What the process holds: the heap in use (malloc's own count, its mapped blocks included) and
// the resident pages, anonymous and file-backed (the database file read through its mapping).
struct Footprint {
    double heap = 0;
    double anonymous = 0;
    double file = 0;

    static Footprint now()
    {
        Footprint f;
        const struct mallinfo2 m = mallinfo2();
        f.heap = double(m.uordblks + m.hblkhd);
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                const auto kib = [&] { return line.simplified().split(' ').value(1).toDouble() * 1024; };
                if (line.startsWith("RssAnon:"))
                    f.anonymous = kib();
                else if (line.startsWith("RssFile:"))
                    f.file = kib();
            }
        }
        return f;
    }
};

// The screen opened on a crowded day: a workstation's own connection to the database, the
// ride list of the 999 first open rides (the most the screen shows) and the vehicle list in
// their models. Counts what that holds beyond what the process held before, in MB: the heap
// and the resident pages. Each run opens a new connection, as a workstation starting does.
void screenMemory(benchmark::State &state, platform::Engine engine, int totalRides)
{
    BusyDay &d = day(engine, totalRides, true);
    Footprint grown;
    qint64 rows = 0;
    for (auto _ : state) {
        const Footprint before = Footprint::now();
        {
            platform::Db db = platform::Db::open(d.db.settings());
            dispatch::ListModel rides, vehicles;
            dispatch::RideListState s;
            s.view = 0;
            s.orderBy = dispatch::viewDefaultOrder(0);
            s.rows = 999;
            s.company = d.company;
            s.shownFields = kGridFields;
            rides.setRows(dispatch::readRows(db, dispatch::buildRideList(s, db.dialect(), db.columns(QStringLiteral("planning")))));
            dispatch::VehicleListState v;
            v.company = d.company;
            vehicles.setRows(dispatch::readRows(db, dispatch::buildVehicleList(v)));
            const Footprint after = Footprint::now();
            grown = {after.heap - before.heap, after.anonymous - before.anonymous, after.file - before.file};
            rows = rides.rowCount();
        }
    }
    if (rows != qMin(999, totalRides / 2))
        state.SkipWithError(qPrintable(QStringLiteral("the list held %1 rides").arg(rows)));
    constexpr double MB = 1024.0 * 1024.0;
    state.counters["heap_MB"] = grown.heap / MB;
    state.counters["rss_anon_MB"] = grown.anonymous / MB;
    state.counters["rss_file_MB"] = grown.file / MB;
}

const int registered = [] {
    for (platform::Engine e : bench::engines()) {
        const std::string name = platform::engineName(e);
        benchmark::RegisterBenchmark(("RideList/open_rides_100/" + name).c_str(), rideList, e, 0, 100)
            ->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("RideList/open_rides_999/" + name).c_str(), rideList, e, 0, 999)
            ->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("RideList/running_rides_100/" + name).c_str(), rideList, e, 3, 100)
            ->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("RideList/history_100/" + name).c_str(), rideList, e, 4, 100)
            ->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("VehicleList/200_in_service/" + name).c_str(), vehicleList, e)
            ->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true);
    }
    // By size: the raw floor and the refresh beside it in one run, on one database at a time.
    const std::vector<int> sizes = bench::tiny() ? std::vector<int>{kWeekRides} : std::vector<int>{10000, 100000, 200000, 1000000};
    for (platform::Engine e : bench::engines()) {
        const std::string name = platform::engineName(e);
        for (const int rides : sizes) {
            const std::string size = std::to_string(rides / 1000) + "k_rides/";
            benchmark::RegisterBenchmark(("Refresh/floor_keys_999/" + size + name).c_str(), refreshFloor, e, rides)
                ->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true);
            benchmark::RegisterBenchmark(("Refresh/one_ride_changed_999/" + size + name).c_str(), refreshAfterOneChange, e,
                                         rides, dispatch::Period::Hours24)
                ->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true);
        }
    }
    // Every period of the menu at 200,000 rides (the 24 hours above).
    const std::pair<dispatch::Period, const char *> periods[] = {
        {dispatch::Period::Hours48, "48_hours"}, {dispatch::Period::Days7, "7_days"},
        {dispatch::Period::Days14, "14_days"}, {dispatch::Period::Month, "month"},
        {dispatch::Period::All, "all"}, {dispatch::Period::SpecificDate, "specific_date"}};
    const int periodRides = bench::size(200000, kWeekRides);
    for (platform::Engine e : bench::engines()) {
        const std::string name = platform::engineName(e);
        for (const auto &[period, caption] : periods)
            benchmark::RegisterBenchmark(("Refresh/one_ride_changed_999/" + std::string(caption) + "/"
                                          + std::to_string(periodRides / 1000) + "k_rides/" + name).c_str(),
                                         refreshAfterOneChange, e, periodRides, period)
                ->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true);
    }
    // What the screen holds with every ride of the table on today (one run each: the first
    // opening is the one a workstation pays).
    const int crowded = bench::size(200000, 2000);
    for (platform::Engine e : bench::engines())
        benchmark::RegisterBenchmark(("Memory/screen_opened/" + std::to_string(crowded / 1000) + "k_rides_today/"
                                      + platform::engineName(e)).c_str(),
                                     screenMemory, e, crowded)
            ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
    return 0;
}();

} // namespace

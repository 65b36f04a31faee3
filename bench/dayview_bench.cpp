// The group transport day view: a Monday of 300 base routes on 150 vehicles with 2,000 planned
// travellers (one route in ten driven by another vehicle that day, overlapping that vehicle's
// own route), opened offscreen: the window made, the day filled and the first picture painted
// (goal under 150 ms); a reload of the open window, also with overlapping routes side by side;
// beside the raw floor, one bare statement that reads the same routes' columns. On the embedded
// database and on PostgreSQL (when ZORVAN_TEST_PG is set).
#include "benchdatabase.h"
#include "benchsize.h"
#include "programdatabase.h"

#include <baseroutes/dayview/frmvisgrp.h>

#include <platform/db.h>
#include <platform/ui/plannerview.h>

#include <QImage>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

const int kVehicles = bench::size(150, 10), kRoutes = bench::size(300, 20), kTravellers = bench::size(2000, 100),
          kLocations = 40, kDrivers = bench::size(150, 10);

QDate nextMonday()
{
    const QDate today = QDate::currentDate();
    return today.addDays(8 - today.dayOfWeek());
}

struct Monday {
    bench::BenchDatabase base;
    platform::Db &db;
    int company = 0;
    QDate day = nextMonday();

    explicit Monday(platform::Engine engine) : base(engine), db(*base.db)
    {
        company = bench::installProgram(db);
        platform::Transaction tx(db);
        const auto key = [&](const QString &sql, const QVariantMap &binds) { return int(db.insert(sql, binds)); };
        const QString c = QStringLiteral(":c");
        const int client = key(QStringLiteral("insert into opdrachtgevers (opd_naam, opd_bdr_id) values ('Gemeente', :c) returning opd_id"),
                               {{c, company}});
        QList<int> vehicles, drivers, locations;
        for (int i = 0; i < kVehicles; ++i)
            vehicles << key(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_omschrijving, wag_actief, wag_subcentrale)"
                                           " values (:c, :n, 'Bus', 1, 0) returning wag_id"),
                            {{c, company}, {QStringLiteral(":n"), 100 + i}});
        for (int i = 0; i < kDrivers; ++i)
            drivers << key(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam, chf_actief)"
                                          " values (:c, :n, :naam, :naam, 1) returning chf_id"),
                           {{c, company}, {QStringLiteral(":n"), i + 1}, {QStringLiteral(":naam"), QStringLiteral("CHAUFFEUR %1").arg(i + 1)}});
        for (int i = 0; i < kLocations; ++i)
            locations << key(QStringLiteral("insert into locaties (sch_naam, sch_opd_id, sch_adres, sch_stad) values (:n, :o,"
                                            " 'Schoolstraat', 'Zwolle') returning sch_id"),
                             {{QStringLiteral(":n"), QStringLiteral("School %1").arg(i + 1)}, {QStringLiteral(":o"), client}});
        // Every vehicle drives a morning and an afternoon route; one route in ten is driven by the
        // next vehicle on Mondays.
        QList<int> routes;
        const QDateTime end(day.addYears(1), QTime(0, 0));
        for (int r = 0; r < kRoutes; ++r) {
            const bool morning = r < kVehicles;
            const QTime from = QTime(morning ? 7 : 14, 0).addSecs(60 * (r % 30));
            routes << key(QStringLiteral("insert into roosters (roo_xmltag, roo_omschrijving, roo_wagen, roo_chauffeur, roo_sch_id,"
                                         " roo_richting, roo_actief, roo_start, roo_einde, roo_taakplanner, roo_ma, roo_di, roo_wo,"
                                         " roo_do, roo_vr, roo_ma_tijd, roo_ma_aanrijden, roo_norm_aanaf_minuten_ma,"
                                         " roo_start_chauffeur_ma, roo_einde_chauffeur_ma, roo_pla_alarm_soort)"
                                         " values (:c, :o, :w, :d, :s, :richting, 1, :start, :einde, 2, 1, 1, 1, 1, 1, :tijd, :tijd,"
                                         " 20, :van, :tot, :alarm) returning roo_id"),
                          {{c, company},
                           {QStringLiteral(":o"), QStringLiteral("Route %1").arg(r + 1)},
                           {QStringLiteral(":w"), vehicles.at(r % kVehicles)},
                           {QStringLiteral(":d"), drivers.at(r % kDrivers)},
                           {QStringLiteral(":s"), locations.at(r % kLocations)},
                           {QStringLiteral(":richting"), morning ? 0 : 1},
                           {QStringLiteral(":start"), QDateTime(day.addDays(-7), QTime(0, 0))},
                           {QStringLiteral(":einde"), end},
                           {QStringLiteral(":tijd"), QDateTime(day, from.addSecs(3600))},
                           {QStringLiteral(":van"), QDateTime(day, from)},
                           {QStringLiteral(":tot"), QDateTime(day, from.addSecs(90 * 60))},
                           {QStringLiteral(":alarm"), r % 8}});
            if (r % 10 == 0)
                db.exec(QStringLiteral("insert into roosterparameters (rop_roo_id, rop_dag, rop_roo_wagen, rop_roo_pla_alarm_soort)"
                                       " values (:r, 0, :w, 3)"),
                        {{QStringLiteral(":r"), routes.last()}, {QStringLiteral(":w"), vehicles.at((r + 1) % kVehicles)}});
        }
        for (int t = 0; t < kTravellers; ++t) {
            const int route = routes.at(t % kRoutes);
            const int rei = key(QStringLiteral("insert into reizigers (rei_bdr_id, rei_naam, rei_actief) values (:c, :n, 1) returning rei_id"),
                                {{c, company}, {QStringLiteral(":n"), QStringLiteral("Reiziger %1").arg(t + 1)}});
            const int ver = key(QStringLiteral("insert into vervoer (ver_roo_id, ver_rei_id, ver_xmltag, ver_actief, ver_ma, ver_di, ver_wo,"
                                               " ver_do, ver_vr) values (:r, :p, :c, 1, 1, 1, 1, 1, 1) returning ver_id"),
                                {{QStringLiteral(":r"), route}, {QStringLiteral(":p"), rei}, {c, company}});
            db.exec(QStringLiteral("insert into normering (nor_roo_id, nor_ver_id, nor_rei_id, nor_dag, nor_rei_instap, nor_rei_uitstap,"
                                   " nor_rei_ophstraat, nor_rei_ophnummer, nor_rei_ophstad, nor_rei_beststraat, nor_rei_beststad)"
                                   " values (:r, :v, :p, 0, :pos, :pos, 'Dorpsstraat', :nr, 'Zwolle', 'Schoolstraat', 'Zwolle')"),
                    {{QStringLiteral(":r"), route}, {QStringLiteral(":v"), ver}, {QStringLiteral(":p"), rei},
                     {QStringLiteral(":pos"), t / kRoutes + 1}, {QStringLiteral(":nr"), QString::number(t % 200 + 1)}});
        }
        tx.commit();
        if (db.engine() == platform::Engine::PostgreSQL)
            db.execScript(QStringLiteral("analyze;"));
    }
};

Monday &monday(platform::Engine engine) { return bench::kept<Monday>(engine, false, engine); }

// The raw floor: the Monday's routes with the columns the view draws, read once with a bare
// statement; the number of rows.
[[gnu::noinline]] qint64 readMondayRaw(QSqlQuery &q, const Monday &m)
{
    q.bindValue(QStringLiteral(":c"), m.company);
    q.bindValue(QStringLiteral(":dag"), QDateTime(m.day, QTime(0, 0)));
    return bench::readEveryValue(q);
}

void rawRead(benchmark::State &state, platform::Engine engine)
{
    Monday &m = monday(engine);
    QSqlQuery q(m.db.handle());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "select roo_id, roo_omschrijving, roo_actief, roo_einde, wag_id, wag_kavri,"
        " coalesce(rop_roo_pla_alarm_soort, roo_pla_alarm_soort), roo_start_chauffeur_ma, roo_einde_chauffeur_ma, sch_naam,"
        " chf_zoeknaam, roo_wagen, roo_chauffeur, roo_tarief_bedrijf from roosters"
        " left join roosterparameters on rop_dag = 0 and rop_roo_id = roo_id"
        " inner join wagens on wag_id = coalesce(rop_roo_wagen, roo_wagen)"
        " inner join locaties on sch_id = roo_sch_id left join chauffeurs on chf_id = roo_chauffeur"
        " where roo_xmltag = :c and roo_einde >= :dag and roo_ma = 1"));
    for (auto _ : state)
        if (readMondayRaw(q, m) != kRoutes)
            state.SkipWithError("the Monday's routes were not read");
}

// The window as the menu opens it, at the size of a common screen, offscreen.
void openWindow(baseroutes::TFvisgrp &view, const Monday &m)
{
    view.resize(1366, 768);
    view.MinDatum = view.MaxDatum = QDateTime(m.day, QTime(0, 0));
    view.show();
    view.TStart.stop();   // the day is filled here, not a second later
}

void openFillAndPaint(benchmark::State &state, platform::Engine engine)
{
    Monday &m = monday(engine);
    QImage image(1366, 768, QImage::Format_ARGB32_Premultiplied);
    std::size_t bars = 0;
    for (auto _ : state) {
        baseroutes::TFvisgrp view(m.db, m.company);
        openWindow(view, m);
        view.Openen();
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
        bars = view.DBPlanner1->model().bars().size();
    }
    if (bars != std::size_t(kRoutes))
        state.SkipWithError("the day view does not show every route");
}

void reloadAndPaint(benchmark::State &state, platform::Engine engine, bool overlap)
{
    Monday &m = monday(engine);
    baseroutes::TFvisgrp view(m.db, m.company);
    openWindow(view, m);
    view.DBPlanner1->setOverlap(overlap);
    QImage image(view.DBPlanner1->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.Openen();
        view.DBPlanner1->viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (view.DBPlanner1->model().resources().size() != kVehicles)
        state.SkipWithError("the day view does not show every vehicle");
}

const int registered = [] {
    for (platform::Engine e : bench::engines()) {
        const std::string name = platform::engineName(e);
        benchmark::RegisterBenchmark(("DayView/floor_raw_read_300_routes/" + name).c_str(), rawRead, e)
            ->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("DayView/open_fill_first_paint/" + name).c_str(), openFillAndPaint, e)
            ->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("DayView/reload_and_paint/" + name).c_str(), reloadAndPaint, e, false)
            ->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("DayView/reload_and_paint_side_by_side/" + name).c_str(), reloadAndPaint, e, true)
            ->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true);
    }
    return 0;
}();

} // namespace

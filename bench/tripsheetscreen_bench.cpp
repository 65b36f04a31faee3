// The trip-sheet screen on a busy month: 3,000 ended sheets with 60,000 rides, on the embedded
// database and on PostgreSQL (when ZORVAN_TEST_PG is set). "Open" reads the month's list and
// the first sheet's rides and paints the two grids once, as the screen does when it opens;
// "Close" makes one sheet of 40 rides final (recompute, close, logs) in its transaction.
#include "benchdatabase.h"
#include "benchsize.h"
#include "programdatabase.h"

#include <tripsheets/screen/frmRitstaten.h>
#include <tripsheets/services.h>

#include <platform/db.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

const int kSheets = bench::size(3000, 60);   // 20 rides each

struct BusyMonth {
    bench::BenchDatabase base;
    platform::Db &db;
    int company = 0;
    int closing = 0;     // the sheet of 40 rides the close benchmark closes again and again
    QDate month{2026, 3, 1};

    explicit BusyMonth(platform::Engine engine) : base(engine), db(*base.db)
    {
        company = bench::installProgram(db);
        platform::Transaction tx(db);
        const QVariantMap c{{QStringLiteral(":c"), company}};
        const QString numbers = QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1)");
        db.exec(numbers.arg(99) + QStringLiteral(" insert into wagens (wag_bdr_id, wag_kavri, wag_omschrijving, wag_kost_per_km,"
                                                 " wag_uurkosten) select :c, i + 1, 'Taxi', 0.25, 12 from n"), c);
        db.exec(numbers.arg(99) + QStringLiteral(" insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam,"
                                                 " chf_loonkost) select :c, i + 1, 'Chauffeur', 'CHAUFFEUR', 22 from n"), c);
        const int wag0 = db.scalar(QStringLiteral("select min(wag_id) from wagens where wag_bdr_id = :c"), c).toInt();
        const int chf0 = db.scalar(QStringLiteral("select min(chf_id) from chauffeurs where chf_bdr_id = :c"), c).toInt();
        for (int s = 0; s < kSheets; ++s) {
            const QDateTime start(month.addDays(s % 28), QTime(6 + s % 8, 0));
            tripsheets::insertSheet(db, {{"lsn_bdr_id", company}, {"lsn_wag_id", wag0 + s % 100}, {"lsn_chf_id", chf0 + s % 100},
                                         {"lsn_status", 1}, {"lsn_actie", "E"}, {"lsn_aanvang", start},
                                         {"lsn_einde", start.addSecs(9 * 3600)}, {"lsn_pauze", 30},
                                         {"lsn_aanvang_norm", start.addSecs(600)}, {"lsn_einde_norm", start.addSecs(8 * 3600)},
                                         {"lsn_bedrag_totaal", 300 + s % 50}, {"lsn_kilometerstand_einde", 1000 + s}});
        }
        const int lsn0 = db.scalar(QStringLiteral("select min(lsn_id) from ritstaten where lsn_bdr_id = :c"), c).toInt();
        db.exec(numbers.arg(kSheets * 20 - 1) + QStringLiteral(
            " insert into planning (pla_bdr_id, pla_lsn, pla_datum, pla_tijdstip, pla_status, pla_bedrag, pla_km_sqr, pla_mut,"
            " pla_rc, pla_soortvervoer, pla_tarief_bedrijf, pla_naam_reiziger)"
            " select :c, :l + i / 20, :d, :t, 'V', 17.5, 8, 1, i % 2, 'A', 1, 'Reiziger' from n"),
            {{QStringLiteral(":c"), company}, {QStringLiteral(":l"), lsn0},
             {QStringLiteral(":d"), QDateTime(month.addDays(3), QTime(0, 0))},
             {QStringLiteral(":t"), QDateTime(month.addDays(3), QTime(9, 0))}});
        closing = tripsheets::insertSheet(db, {{"lsn_bdr_id", company}, {"lsn_wag_id", wag0}, {"lsn_chf_id", chf0},
                                               {"lsn_status", 1}, {"lsn_aanvang", QDateTime(month.addMonths(1), QTime(6, 0))},
                                               {"lsn_einde", QDateTime(month.addMonths(1), QTime(15, 0))}});
        db.exec(numbers.arg(39) + QStringLiteral(
            " insert into planning (pla_bdr_id, pla_lsn, pla_datum, pla_tijdstip, pla_status, pla_bedrag, pla_km_sqr, pla_mut)"
            " select :c, :l, :d, :t, 'V', 21.25, 11, 1 from n"),
            {{QStringLiteral(":c"), company}, {QStringLiteral(":l"), closing},
             {QStringLiteral(":d"), QDateTime(month.addMonths(1), QTime(0, 0))},
             {QStringLiteral(":t"), QDateTime(month.addMonths(1), QTime(9, 0))}});
        tx.commit();
        if (db.engine() == platform::Engine::PostgreSQL)
            db.execScript(QStringLiteral("analyze;"));
    }
};

BusyMonth &data(platform::Engine engine)
{
    return bench::kept<BusyMonth>(engine, false, engine);
}

void openScreen(benchmark::State &state, platform::Engine engine)
{
    BusyMonth &m = data(engine);
    tripsheets::SheetListModel sheets;
    tripsheets::RideListModel rides;
    QTableView sheetView, rideView;
    sheetView.setModel(&sheets);
    rideView.setModel(&rides);
    sheetView.resize(1280, 420);
    rideView.resize(1280, 300);
    tripsheets::ScreenSelection s;
    s.month = m.month.month();
    s.year = m.month.year();
    for (auto _ : state) {
        sheets.setSheets(tripsheets::loadScreenSheets(m.db, m.company, s));
        const tripsheets::ScreenSheet &first = sheets.sheets().first();
        rides.setRides(tripsheets::loadScreenRides(m.db, m.company, first.lsn_id));
        benchmark::DoNotOptimize(sheetView.grab());
        benchmark::DoNotOptimize(rideView.grab());
    }
    if (sheets.rowCount() != kSheets)
        state.SkipWithError("the month does not hold every sheet");
}

void closeSheet(benchmark::State &state, platform::Engine engine)
{
    BusyMonth &m = data(engine);
    for (auto _ : state) {
        state.PauseTiming();
        m.db.exec(QStringLiteral("update ritstaten set lsn_status = 1 where lsn_id = :id"), {{QStringLiteral(":id"), m.closing}});
        state.ResumeTiming();
        tripsheets::closeTripSheet({m.db, m.company, 1}, m.closing, true);
    }
}

const int registered = [] {
    for (platform::Engine e : bench::engines()) {
        const std::string name = platform::engineName(e);
        benchmark::RegisterBenchmark(("TripSheetScreen/open_3000_sheets/" + name).c_str(), openScreen, e)
            ->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("TripSheetScreen/close_40_rides/" + name).c_str(), closeSheet, e)
            ->Unit(benchmark::kMillisecond)->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true);
    }
    return 0;
}();

} // namespace

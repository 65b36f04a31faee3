// A month of rides billed by the database side: every completed ride on account on a closed trip
// sheet becomes an order of its own with its line, numbered and ready for the invoice run.
// - BM_OrdersFromRides: 20,000 rides of 2,000 debtors on 1,000 closed sheets. Goal: under 5 s on
//   PostgreSQL. Each repetition starts from the same unbilled rides (the orders of the one before
//   are deleted untimed).
#include "benchdatabase.h"
#include "programdatabase.h"

#include <orders/services.h>

#include <platform/db.h>
#include <platform/jobreport.h>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

const int kRides = bench::size(20000, 200);
const int kDebtors = bench::size(2000, 20);
const int kSheets = bench::size(1000, 10);

struct BillingData {
    std::unique_ptr<bench::BenchDatabase> base;
    int company = 0;
};

BillingData &billingData(platform::Engine engine)
{
    // Kept until the application ends (their connections must not outlive it), then removed
    // with their files.
    BillingData &d = bench::kept<BillingData>(engine, false);
    if (d.base)
        return d;
    d.base = std::make_unique<bench::BenchDatabase>(engine);
    platform::Db &db = *d.base->db;
    d.company = bench::installProgram(db);
    const QVariant c = d.company;
    platform::Transaction tx(db);
    if (db.scalar(QStringLiteral("select count(*) from btw where btw_id = 'L'")).toInt() == 0)
        db.exec(QStringLiteral("insert into btw (btw_id, btw_omschrijving, btw_perc, btw_actief) values ('L', 'BTW laag 9%', 9, 1)"));
    const qint64 revenue = db.insert(QStringLiteral("insert into grootboeken (gro_bdr_id, gro_grootboek, gro_omschrijving)"
                                                    " values (:c, '800200', 'Omzet') returning gro_id"),
                                     {{QStringLiteral(":c"), c}});
    const qint64 article = db.insert(QStringLiteral("insert into artikelen (art_bdr_id, art_nummer, art_omschrijving,"
                                                    " art_btw_id, art_gro_id) values (:c, 'RIT', 'Taxirit', 'L', :g)"
                                                    " returning art_id"),
                                     {{QStringLiteral(":c"), c}, {QStringLiteral(":g"), revenue}});
    db.exec(QStringLiteral("update constanten set con_art_code_p = :a where con_bdr_id = :c"),
            {{QStringLiteral(":a"), article}, {QStringLiteral(":c"), c}});
    QList<qint64> debtors;
    for (int i = 1; i <= kDebtors; ++i) {
        const qint64 debtor = db.insert(QStringLiteral("insert into reizigers (rei_bdr_id, rei_kavri, rei_naam,"
                                                       " rei_rc) values (:c, :k, :n, 1) returning rei_id"),
                                        {{QStringLiteral(":c"), c}, {QStringLiteral(":k"), i},
                                         {QStringLiteral(":n"), QStringLiteral("Klant %1").arg(i)}});
        const qint64 address = db.insert(QStringLiteral("insert into adressen (adr_rei_id, adr_straat, adr_huisnummer,"
                                                        " adr_postcode, adr_stad) values (:r, 'Factuurweg', :n, '8011 AB',"
                                                        " 'Zwolle') returning adr_id"),
                                         {{QStringLiteral(":r"), debtor}, {QStringLiteral(":n"), QString::number(i)}});
        db.exec(QStringLiteral("update reizigers set rei_primair = :a, rei_secundair = :a where rei_id = :r"),
                {{QStringLiteral(":a"), address}, {QStringLiteral(":r"), debtor}});
        debtors << debtor;
    }
    QList<qint64> sheets;
    for (int i = 0; i < kSheets; ++i)
        sheets << db.insert(QStringLiteral("insert into ritstaten (lsn_bdr_id, lsn_status) values (:c, 2) returning lsn_id"),
                            {{QStringLiteral(":c"), c}});
    QSqlQuery ride = db.prepare(QStringLiteral(
        "insert into planning (pla_bdr_id, pla_reiziger, pla_lsn, pla_status, pla_rc, pla_soortvervoer, pla_datum,"
        " pla_tijdstip, pla_naam_reiziger, pla_referentie, pla_ophstraat, pla_ophnummer, pla_ophpostcode, pla_ophstad,"
        " pla_besstraat, pla_bestnummer, pla_bestpostcode, pla_beststad, pla_bedrag, pla_btw_perc)"
        " values (:c, :r, :l, 'V', 1, 'P', :d, :t, 'Reiziger', 'REF', 'Dorpsstraat', '1', '1234 AB', 'Amsterdam',"
        " 'Ziekenhuisweg', '100', '5678 CD', 'Utrecht', 29, 9)"));
    for (int i = 0; i < kRides; ++i) {
        const QDateTime at(QDate(2026, 11, 1 + i % 30), QTime(8 + i % 10, 0));
        ride.bindValue(QStringLiteral(":c"), c);
        ride.bindValue(QStringLiteral(":r"), debtors.at(i % kDebtors));
        ride.bindValue(QStringLiteral(":l"), sheets.at(i % kSheets));
        ride.bindValue(QStringLiteral(":d"), QDateTime(at.date(), QTime(0, 0)));
        ride.bindValue(QStringLiteral(":t"), at);
        db.exec(ride);
    }
    tx.commit();
    db.execScript(db.engine() == platform::Engine::PostgreSQL
                      ? QStringLiteral("vacuum analyze planning;\nvacuum analyze reizigers;\nvacuum analyze adressen;\n"
                                       "vacuum analyze ritstaten;")
                      : QStringLiteral("analyze;"));
    return d;
}

void BM_OrdersFromRides(benchmark::State &state)
{
    BillingData &d = billingData(bench::engines().at(int(state.range(0))));
    platform::Db &db = *d.base->db;
    double seconds = 0;
    int made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db.execScript(QStringLiteral("delete from opdrachtregels;\ndelete from opdrachten;"));
        if (db.engine() == platform::Engine::PostgreSQL)
            db.execScript(QStringLiteral("vacuum analyze opdrachtregels;\nvacuum analyze opdrachten;"));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const platform::JobReport report = orders::ordersFromRides(db, d.company, QDateTime::currentDateTime(), {});
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        made = report.made;
        if (report.made != kRides)
            state.SkipWithError("not every ride was billed");
    }
    state.counters["rides"] = kRides;
    state.counters["orders"] = made;
    state.counters["s_per_run"] = seconds / double(state.iterations());
}
BENCHMARK(BM_OrdersFromRides)->DenseRange(0, int(bench::engines().size()) - 1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

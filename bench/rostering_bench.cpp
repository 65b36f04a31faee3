// The rostering run for one staff group of 150 members over four weeks: each member has a
// weekday shift with a preferred vehicle, a weekend night shift in odd weeks and a week of
// holiday, so the run deletes the previous entries and writes entries, working times and
// vehicle pre-planning. The goal is under 2 s on PostgreSQL.
#include "benchdatabase.h"
#include "benchsize.h"
#include "programdatabase.h"

#include <personnel/rosters/rosterstore.h>

#include <benchmark/benchmark.h>

#include <map>

namespace {

const int kStaff = bench::size(150, 10);
const QDate kFirstDay(2027, 3, 1);   // a Monday

struct RosterDatabase {
    std::unique_ptr<bench::BenchDatabase> database;
    int company = 0, group = 0;
};

int insert(platform::Db &db, const char *sql, const QVariantMap &binds)
{
    return int(db.insert(QString::fromLatin1(sql), binds));
}

RosterDatabase &rosterDb(platform::Engine engine)
{
    RosterDatabase &r = bench::kept<RosterDatabase>(engine, false);
    if (r.database)
        return r;
    r.database = std::make_unique<bench::BenchDatabase>(engine);
    platform::Db &db = *r.database->db;
    r.company = bench::installProgram(db);
    platform::Transaction tx(db);
    r.group = insert(db, "insert into basisuurroostergroepen (bug_omschrijving) values ('Chauffeurs') returning bug_id", {});
    const int work = insert(db, "insert into activiteiten (act_omschrijving, act_actief) values ('Rijden', 1) returning act_id", {});
    const int holiday = insert(db, "insert into activiteiten (act_omschrijving, act_actief) values ('Vakantie', 1) returning act_id", {});
    db.exec(QStringLiteral("update constanten set con_rooster_vakantie = :v where con_bdr_id = :b"),
            {{":v", holiday}, {":b", r.company}});
    const auto baseRoster = [&](const char *subject, QTime from, QTime to, int weekdays, int weekend) {
        return insert(db,
                      "insert into basisuurroosters (bas_bdr_id, bas_onderwerp, bas_bug_id, bas_act_id, bas_aanvang, bas_einde,"
                      " bas_actief, bas_kleur, bas_afbeelding, bas_1, bas_2, bas_3, bas_4, bas_5, bas_6, bas_7)"
                      " values (:b, :o, :g, :a, :van, :tot, 1, 255, 2, :w, :w, :w, :w, :w, :e, :e) returning bas_id",
                      {{":b", r.company}, {":o", QString::fromLatin1(subject)}, {":g", r.group}, {":a", work},
                       {":van", QDateTime(QDate(2027, 1, 1), from)}, {":tot", QDateTime(QDate(2027, 1, 1), to)},
                       {":w", weekdays}, {":e", weekend}});
    };
    const int day = baseRoster("Dagdienst", QTime(7, 0), QTime(15, 30), 1, 0);
    const int night = baseRoster("Nachtdienst", QTime(22, 0), QTime(6, 0), 0, 1);
    for (int i = 1; i <= kStaff; ++i) {
        const int chf = insert(db,
                               "insert into chauffeurs (chf_bdr_id, chf_naam, chf_zoeknaam, chf_kavri, chf_isziek, chf_actief)"
                               " values (:b, :n, :n, :k, 0, 1) returning chf_id",
                               {{":b", r.company}, {":n", QStringLiteral("Chauffeur %1").arg(i, 3, 10, QLatin1Char('0'))},
                                {":k", i}});
        const int car = insert(db,
                               "insert into wagens (wag_bdr_id, wag_kavri, wag_zoeker, wag_actief) values (:b, :k, :z, 1)"
                               " returning wag_id",
                               {{":b", r.company}, {":k", i}, {":z", QStringLiteral("Wagen %1").arg(i)}});
        insert(db,
               "insert into basisuurroostersperpersoon (bup_chf_id, bup_bas_id, bup_methode, bup_wagen, bup_actief,"
               " bup_omschrijving) values (:c, :b, 0, :w, 1, 'Dagdienst') returning bup_id",
               {{":c", chf}, {":b", day}, {":w", car}});
        insert(db,
               "insert into basisuurroostersperpersoon (bup_chf_id, bup_bas_id, bup_methode, bup_wagen, bup_actief,"
               " bup_omschrijving) values (:c, :b, 2, 0, 1, 'Nachtdienst') returning bup_id",
               {{":c", chf}, {":b", night}});
        const QDate holidayStart = kFirstDay.addDays(7 * (i % 4));
        insert(db,
               "insert into roostervakanties (vak_chf_id, vak_start, vak_einde) values (:c, :a, :e) returning vak_id",
               {{":c", chf}, {":a", QDateTime(holidayStart, QTime(0, 0))},
                {":e", QDateTime(holidayStart.addDays(4), QTime(0, 0))}});
    }
    tx.commit();
    return r;
}

platform::Engine engineOf(const benchmark::State &state) { return bench::engines().at(int(state.range(0))); }

// Each run deletes the previous run's entries first, so every iteration writes the same rosters.
void BM_RosterGroupFourWeeks(benchmark::State &state)
{
    RosterDatabase &r = rosterDb(engineOf(state));
    personnel::rostering::Request request;
    request.Startdatum = kFirstDay;
    request.Einddatum = kFirstDay.addDays(27);
    request.Vanaf = QStringLiteral("1");
    request.tm = QString::number(kStaff);
    request.bug_id = r.group;
    request.bug_omschrijving = QStringLiteral("Chauffeurs");
    int entries = 0;
    for (auto _ : state)
        entries = personnel::runRostering(*r.database->db, r.company, request).entryCount();
    state.counters["entries"] = entries;
}

void engineArgs(benchmark::internal::Benchmark *b)
{
    b->ArgName("engine");
    for (int i = 0; i < bench::engines().size(); ++i)
        b->Arg(i);
}

BENCHMARK(BM_RosterGroupFourWeeks)->Apply(engineArgs)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

} // namespace

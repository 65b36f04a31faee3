// The ride request: opening the form on a new ride, and saving a priced ride whose road distance
// is in the distance cache (the usual case at the desk), against the ride store writing the same
// ride. On the embedded database, and on PostgreSQL when ZORVAN_TEST_PG is set.
#include "benchdatabase.h"
#include "benchsize.h"
#include "programdatabase.h"

#include <app/programschema.h>
#include <app/registration.h>
#include <intake/request/frmRitaanvraagVerkort.h>
#include <intake/request/ridesave.h>
#include <intake/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/schema.h>

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Desk {
    QTemporaryDir dir;
    bench::BenchDatabase base;
    platform::Db &db;
    platform::PromptRecorder prompts;
    int company = 0;
    int tariff = 0;
    std::vector<int> debtors;
    std::size_t usedDebtors = 0;

    explicit Desk(platform::Engine engine) : base(engine), db(*base.db)
    {
        company = bench::installProgram(db);
        db.exec(QStringLiteral("update constanten set con_auto_afstand = 1, con_stad = 'Amsterdam', con_land = 'NL'"));
        db.exec(QStringLiteral("insert into btw (btw_id, btw_omschrijving, btw_perc) values ('L', 'Laag', 9)"));
        db.exec(QStringLiteral("insert into vervoersvormen (vor_id, vor_omschrijving) values ('P', 'Particulier')"));
        tariff = int(db.insert(QStringLiteral("insert into bedrijfstarieven (bta_bdr_id, bta_omschrijving, bta_soort,"
                                              " bta_bedrag, bta_extra, bta_km_grens, bta_btw_id, bta_actief)"
                                              " values (:c, 'Taxi', 8, 2.1, 5, 20, 'L', 1) returning bta_id"),
                               {{QStringLiteral(":c"), company}}));
        // A desk's usual day: many debtors and rides already there.
        platform::Transaction tx(db);
        for (int i = 0; i < 3000; ++i)
            addDebtor();
        for (int m = -1; m <= 2; ++m) {
            const QDate day = QDate::currentDate().addMonths(m);
            db.exec(QStringLiteral("insert into periodes (per_bdr_id, per_jaar, per_maand, per_status)"
                                   " values (:c, :j, :m, 0)"),
                    {{QStringLiteral(":c"), company}, {QStringLiteral(":j"), day.year()},
                     {QStringLiteral(":m"), day.month()}});
        }
        db.exec(QStringLiteral("insert into vastekilometers (vki_postcode_van, vki_postcode_naar, vki_kilometers,"
                               " vki_minuten, vki_bdr_id) values ('1012LG', '3512AD', 42.5, 38, :c)"),
                {{QStringLiteral(":c"), company}});
        tx.commit();
    }

    // A debtor with the company's taxi tariff and a home address in Amsterdam.
    int addDebtor()
    {
        const int i = int(debtors.size());
        const int d = int(db.insert(QStringLiteral("insert into reizigers (rei_bdr_id, rei_kavri, rei_naam,"
                                                   " rei_aanhefnaam, rei_actief) values (:c, :k, :n,"
                                                   " :n, 1) returning rei_id"),
                                    {{QStringLiteral(":c"), company}, {QStringLiteral(":k"), i},
                                     {QStringLiteral(":n"), QStringLiteral("Klant %1").arg(i)}}));
        const int a = int(db.insert(QStringLiteral("insert into adressen (adr_rei_id, adr_straat, adr_huisnummer,"
                                                   " adr_postcode, adr_stad, adr_land) values (:r, 'Damrak', '1',"
                                                   " '1012 LG', 'Amsterdam', 'NL') returning adr_id"),
                                    {{QStringLiteral(":r"), d}}));
        db.exec(QStringLiteral("update reizigers set rei_primair = :a where rei_id = :r"),
                {{QStringLiteral(":a"), a}, {QStringLiteral(":r"), d}});
        db.exec(QStringLiteral("insert into vervoersvormenperdebiteur (vpd_rei_id, vpd_vor_id, vpd_actief,"
                               " vpd_tarief) values (:r, 'P', 1, :t)"),
                {{QStringLiteral(":r"), d}, {QStringLiteral(":t"), tariff}});
        debtors.push_back(d);
        return d;
    }

    // A debtor without a ride yet, so that the duplicate check finds nothing to ask: the desk's
    // own first, then new ones, however many saves a run makes on a fast machine.
    int unusedDebtor()
    {
        if (usedDebtors == debtors.size())
            addDebtor();
        return debtors[usedDebtors++];
    }

    // The desk's workstation: its database, company and settings in the session.
    void sitDown()
    {
        shell::Session &s = shell::session();
        s.reset();
        s.setProgramFolder(dir.path());
        s.settings() = shell::WorkstationSettings(dir.path(), QDate::currentDate());
        // Only the cached distance is asked; nothing leaves the machine.
        s.settings().setValue(QStringLiteral("Aanrijden"), false);
        s.settings().setValue(QStringLiteral("googleMapsAdres"), QStringLiteral("http://127.0.0.1:9"));
        s.setConnection(&db);
        s.Zorvan.Bedrijf = company;
        s.setCompanyId(company);
        s.Zorvan.Online = true;
        s.Zorvan.Ingelogd = true;
        s.Gebruiker.Gebruiker = 1;
        app::registerProgram();
    }

    ~Desk() { shell::session().reset(); }
};

Desk &desk(platform::Engine engine)
{
    Desk &d = bench::kept<Desk>(engine, false, engine);
    d.sitDown();
    return d;
}

void BM_OpenNewRide(benchmark::State &state, platform::Engine engine)
{
    Desk &d = desk(engine);
    for (auto _ : state) {
        auto *form = new intake::TFRitaanvraagVerkort(d.db, d.company);
        form->Openen();
        form->newRide();
        state.PauseTiming();
        delete form;
        state.ResumeTiming();
    }
}
void BM_SaveRideWithCachedDistance(benchmark::State &state, platform::Engine engine)
{
    Desk &d = desk(engine);
    for (auto _ : state) {
        state.PauseTiming();
        auto *form = new intake::TFRitaanvraagVerkort(d.db, d.company);
        form->Openen();
        form->newRide();
        if (const auto debtor = invoicing::debtorForRide(d.db, d.company, d.unusedDebtor())) {
            form->VulDebiteurInfo(*debtor);
            form->UpdateDebiteur();
        }
        intake::RideValues &r = form->ride();
        r.insert(QStringLiteral("pla_besstraat"), QStringLiteral("Neude"));
        r.insert(QStringLiteral("pla_bestnummer"), QStringLiteral("1"));
        r.insert(QStringLiteral("pla_bestpostcode"), QStringLiteral("3512 AD"));
        r.insert(QStringLiteral("pla_beststad"), QStringLiteral("Utrecht"));
        form->showRide();
        state.ResumeTiming();
        const bool saved = form->Opslaan();
        state.PauseTiming();
        if (!saved) {
            state.SkipWithError(qPrintable(QStringLiteral("not saved: ") + d.prompts.lastText()));
            delete form;
            break;
        }
        delete form;
        state.ResumeTiming();
    }
}
// The floor of the form's save: the ride store writing the ride that the form's save wrote, as
// it stood after pricing and the checks. With `afterForm`, a form is built and closed (untimed)
// before each write, as the form's save finds the machine: the difference is what the form's
// building costs the store's write in caches.
void BM_StoreRide(benchmark::State &state, platform::Engine engine, bool afterForm)
{
    Desk &d = desk(engine);
    auto *form = new intake::TFRitaanvraagVerkort(d.db, d.company);
    form->Openen();
    form->newRide();
    if (const auto debtor = invoicing::debtorForRide(d.db, d.company, d.unusedDebtor())) {
        form->VulDebiteurInfo(*debtor);
        form->UpdateDebiteur();
    }
    intake::RideValues &r = form->ride();
    r.insert(QStringLiteral("pla_besstraat"), QStringLiteral("Neude"));
    r.insert(QStringLiteral("pla_bestnummer"), QStringLiteral("1"));
    r.insert(QStringLiteral("pla_bestpostcode"), QStringLiteral("3512 AD"));
    r.insert(QStringLiteral("pla_beststad"), QStringLiteral("Utrecht"));
    form->showRide();
    if (!form->Opslaan()) {
        state.SkipWithError(qPrintable(QStringLiteral("not saved: ") + d.prompts.lastText()));
        delete form;
        return;
    }
    intake::SaveRequest request;
    request.ride = form->ride();
    request.ride.remove(QStringLiteral("pla_id"));
    request.company = d.company;
    delete form;
    for (auto _ : state) {
        if (afterForm) {
            state.PauseTiming();
            auto *other = new intake::TFRitaanvraagVerkort(d.db, d.company);
            other->Openen();
            other->newRide();
            delete other;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(intake::saveRide(d.db, request));
    }
}

const int registered = [] {
    for (platform::Engine e : bench::engines()) {
        const std::string name = platform::engineName(e);
        benchmark::RegisterBenchmark(("BM_OpenNewRide/" + name).c_str(), BM_OpenNewRide, e)
            ->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_SaveRideWithCachedDistance/" + name).c_str(), BM_SaveRideWithCachedDistance, e)
            ->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_StoreRide/" + name).c_str(), BM_StoreRide, e, false)
            ->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_StoreRideAfterForm/" + name).c_str(), BM_StoreRide, e, true)
            ->Repetitions(bench::repetitions(5))->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

} // namespace

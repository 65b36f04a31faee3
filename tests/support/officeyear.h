#pragma once
// An office's year, as the screens an office opens all day meet it, for the benchmarks that
// measure those screens and the tests that read their plans: 20,000 debtors with a home and an invoice address, 200 vehicles with
// their drivers, 200,000 rides (the year's done rides on the trip sheets the office closed, this
// week's on the 200 running sheets), 12 months of 16,667 invoices (the last month a third still
// open), one for each billed ride with the line that charges it, and 50,000 journal rows. The
// database side billed the year: a few hundred rides of the last closed sheets wait for its next
// run, and some done rides on account without a debtor wait all year, named in its refusals.
//
// The rows go in as the program's statements would leave them, each table in a few statements of
// many rows; the keys are given, so that rides, invoices and lines refer to each other without a
// look-up (PostgreSQL's key sequences are moved past them afterwards).
#include <orders/processing/rideorders.h>

#include <platform/db.h>

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>

namespace testsupport {

struct OfficeYearSize {
    int debtors = 20000;
    int rides = 200000;        // all of them, this week's among them
    int weekRides = 10000;     // from a week ago to tomorrow, on the running sheets
    int vehicles = 200;
    int ridesPerSheet = 20;    // of a closed sheet
    int invoicesPerDay = 596;  // 28 days a month: 16,688 a month
    int months = 12;
    int journalRows = 50000;
    int waitingRides = 300;    // the last closed sheets' rides, not yet billed
    int refusedEvery = 3000;   // one done ride on account in so many has no debtor

    // A small office: the tests', and the benchmarks' tiny run.
    static OfficeYearSize small()
    {
        OfficeYearSize s;
        s.debtors = 200;
        s.rides = 5000;
        s.weekRides = 500;
        s.vehicles = 10;
        s.invoicesPerDay = 14;
        s.journalRows = 300;
        s.waitingRides = 20;
        s.refusedEvery = 2000;
        return s;
    }
};

// What a benchmark asks of the year it measures.
struct OfficeYear {
    OfficeYearSize size;
    int company = 0;
    QDate firstMonth;          // the year's months end in this month, which the screens open on
    int invoicesPerMonth = 0;
    int historyRides = 0;      // done, on closed sheets
    int closedSheets = 0;
    int billedRides = 0;       // charged by a line
    int waitingRides = 0;      // billable and not billed: the invoice screen says how many
    int firstWeekRide = 0;     // the key of this week's first ride
    int firstVehicle = 0;
};

namespace detail {

inline QString numbers(int count)
{
    return QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1)").arg(count - 1);
}

// A moment `seconds` (an SQL expression) after the bound :first, as each engine writes one.
inline QString momentAfter(platform::Engine engine, const QString &seconds)
{
    return engine == platform::Engine::PostgreSQL
               ? QStringLiteral("cast(:first as timestamp) + (%1) * interval '1 second'").arg(seconds)
               : QStringLiteral("strftime('%Y-%m-%dT%H:%M:%f', :first, (%1) || ' seconds')").arg(seconds);
}

inline QString dayOf(platform::Engine engine, const QString &moment)
{
    return engine == platform::Engine::PostgreSQL ? QStringLiteral("date_trunc('day', %1)").arg(moment)
                                                  : QStringLiteral("strftime('%Y-%m-%dT00:00:00.000', %1)").arg(moment);
}

} // namespace detail

// Fills the company's year into a database with the program's schema. With `analyze`, the
// engine's statistics are gathered afterwards, as a database in use has them; without, the
// planner knows nothing of the tables' sizes and plans as if every table were large (but for
// the rides and invoices on PostgreSQL, which the filling itself needs to join: see below).
inline OfficeYear fillOfficeYear(platform::Db &db, int company, const OfficeYearSize &size, bool analyze = true)
{
    using detail::numbers;
    const platform::Engine engine = db.engine();
    const bool pg = engine == platform::Engine::PostgreSQL;
    OfficeYear y;
    y.size = size;
    y.company = company;
    const QDate today = QDate::currentDate();
    y.firstMonth = QDate(today.year(), today.month(), 1).addMonths(1 - size.months);
    y.invoicesPerMonth = size.invoicesPerDay * 28;
    y.historyRides = size.rides - size.weekRides;
    y.closedSheets = (y.historyRides + size.ridesPerSheet - 1) / size.ridesPerSheet;
    const QVariantMap c{{QStringLiteral(":c"), company}};
    const auto bind = [&](std::initializer_list<std::pair<const char *, QVariant>> values) {
        QVariantMap m = c;
        for (const auto &[name, value] : values)
            m.insert(QLatin1String(name), value);
        return m;
    };

    {
        platform::Transaction tx(db);
        // What the billing job prices a ride with: a revenue article for private transport at 9 %.
        if (db.scalar(QStringLiteral("select count(*) from btw where btw_id = 'L'")).toInt() == 0)
            db.exec(QStringLiteral("insert into btw (btw_id, btw_omschrijving, btw_perc, btw_actief) values ('L', 'BTW laag 9%', 9, 1)"));
        const qint64 revenue = db.insert(QStringLiteral("insert into grootboeken (gro_bdr_id, gro_grootboek, gro_omschrijving)"
                                                        " values (:c, '800200', 'Omzet') returning gro_id"), c);
        const qint64 article = db.insert(QStringLiteral("insert into artikelen (art_bdr_id, art_nummer, art_omschrijving,"
                                                        " art_btw_id, art_gro_id) values (:c, 'RIT', 'Taxirit', 'L', :g)"
                                                        " returning art_id"), bind({{":g", revenue}}));
        db.exec(QStringLiteral("update constanten set con_art_code_p = :a where con_bdr_id = :c"), bind({{":a", article}}));

        // Debtors: a home address (2i + 1) and an invoice address (2i + 2) each.
        db.exec(numbers(2 * size.debtors) + QStringLiteral(
                    " insert into adressen (adr_id, adr_rei_id, adr_straat, adr_huisnummer, adr_postcode, adr_stad, adr_land,"
                    " adr_telefoon) select i + 1, i / 2 + 1, case when i % 2 = 0 then 'Dorpsstraat' else 'Factuurweg' end,"
                    " '' || (i % 200 + 1), '8011 AA', 'Zwolle', 'NL', '038-1234567' from n"));
        db.exec(numbers(size.debtors) + QStringLiteral(
                    " insert into reizigers (rei_id, rei_bdr_id, rei_kavri, rei_naam, rei_voornaam, rei_bedrijfsnaam, rei_actief,"
                    " rei_rc, rei_primair, rei_secundair, rei_vervaldagen, rei_email)"
                    " select i + 1, :c, i + 1, 'Debiteur ' || (i * 7919 % 20011), 'Jan', 'Bedrijf ' || (i % 97), 1, 1,"
                    " 2 * i + 1, 2 * i + 2, 30, 'klant@example.nl' from n"), c);

        // Vehicles and drivers, each vehicle on a running sheet of today.
        db.exec(numbers(size.vehicles) + QStringLiteral(
                    " insert into wagens (wag_bdr_id, wag_kavri, wag_omschrijving, wag_kenteken)"
                    " select :c, i + 1, 'Taxi ' || (i + 1), 'AB-' || (100 + i) || '-CD' from n"), c);
        db.exec(numbers(size.vehicles) + QStringLiteral(
                    " insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam, chf_actief)"
                    " select :c, i + 1, 'Chauffeur ' || (i + 1), 'Chauffeur ' || (i + 1), 1 from n"), c);
        y.firstVehicle = db.scalar(QStringLiteral("select min(wag_id) from wagens where wag_bdr_id = :c"), c).toInt();
        const int firstDriver = db.scalar(QStringLiteral("select min(chf_id) from chauffeurs where chf_bdr_id = :c"), c).toInt();

        // The closed sheets of the year, then the running ones of today: sheet k holds the history's
        // rides k * ridesPerSheet onward.
        const QDateTime now = QDateTime::currentDateTime();
        const QDateTime weekStart = now.addSecs(-7 * 86400);
        const QDateTime yearStart(today.addDays(-365), QTime(6, 0));
        const double historyStep = double(yearStart.secsTo(weekStart)) / qMax(1, y.historyRides);
        const double sheetStep = historyStep * size.ridesPerSheet;
        db.exec(numbers(y.closedSheets) + QStringLiteral(
                    " insert into ritstaten (lsn_id, lsn_bdr_id, lsn_status, lsn_actie, lsn_wag_id, lsn_chf_id, lsn_aanvang, lsn_einde)"
                    " select i + 1, :c, 2, 'B', :wag + i % :vehicles, :chf + i % :vehicles, %1, %2 from n")
                    .arg(detail::momentAfter(engine, QStringLiteral("i * :step")),
                         detail::momentAfter(engine, QStringLiteral("i * :step + 8 * 3600"))),
                bind({{":wag", y.firstVehicle}, {":chf", firstDriver}, {":vehicles", size.vehicles},
                      {":first", yearStart}, {":step", sheetStep}}));
        db.exec(numbers(size.vehicles) + QStringLiteral(
                    " insert into ritstaten (lsn_id, lsn_bdr_id, lsn_status, lsn_actie, lsn_wag_id, lsn_chf_id, lsn_aanvang, lsn_einde)"
                    " select :first + i, :c, 0, 'B', :wag + i, :chf + i, :start, :end from n"),
                bind({{":first", y.closedSheets + 1}, {":wag", y.firstVehicle}, {":chf", firstDriver},
                      {":start", now.addSecs(-3600)}, {":end", now.addSecs(8 * 3600)}}));

        // The rides. The history: done, a tenth of them cash, on account for a debtor, except one in
        // `refusedEvery` without one. This week: waiting, assigned, on board, done and no-shows, on
        // the running sheets.
        const QString rideColumns = QStringLiteral(
            "insert into planning (pla_id, pla_bdr_id, pla_datum, pla_tijdstip, pla_status, pla_rc, pla_bedrag, pla_btw_perc,"
            " pla_reiziger, pla_lsn, pla_wagen, pla_soortvervoer, pla_spoed, pla_naam_reiziger, pla_referentie, pla_ophstraat,"
            " pla_ophnummer, pla_ophpostcode, pla_ophstad, pla_besstraat, pla_bestnummer, pla_bestpostcode, pla_beststad,"
            " pla_mut, pla_planning_chauffeur, pla_km_sqr, pla_minuten)");
        const auto addRides = [&](int from, int count, const QDateTime &first, double step, const QString &status,
                                  const QString &rc, const QString &debtor, const QString &sheet, const QString &vehicle) {
            for (int done = 0; done < count; done += 50000) {
                const QString moment = detail::momentAfter(engine, QStringLiteral("(:from + i) * :step"));
                db.exec(numbers(qMin(50000, count - done)) + QStringLiteral(", r(i, m) as (select i + :from, %1 from n) ")
                            .arg(moment)
                            + rideColumns
                            + QStringLiteral(
                                " select :base + i, :c, %1, m, %2, %3, 29, 9, %4, %5, %6, 'P', case when i % 50 = 0 then 1 else 0 end,"
                                " 'Reiziger ' || i, 'REF ' || i, 'Dorpsstraat', '' || (i % 200 + 1), '8011 AA', 'Zwolle',"
                                " 'Stationsplein', '1', '8011 CW', 'Zwolle', 0, case when i % 7 = 0 then i % 200 + 1 else 0 end,"
                                " 6.5, 14 from r")
                                  .arg(detail::dayOf(engine, QStringLiteral("m")), status, rc, debtor, sheet, vehicle),
                        bind({{":from", done}, {":base", from + 1}, {":first", first}, {":step", step}}));
            }
        };
        // In the history, i is the ride's place in it: its key is i + 1, its sheet i / ridesPerSheet + 1.
        addRides(0, y.historyRides, yearStart, historyStep, QStringLiteral("'V'"),
                 QStringLiteral("case when i % 10 = 9 then 0 else 1 end"),
                 QStringLiteral("case when i % %1 = %2 then 0 else 1 + i * 7919 % %3 end")
                     .arg(size.refusedEvery).arg(size.refusedEvery / 2).arg(size.debtors),
                 QStringLiteral("1 + i / %1").arg(size.ridesPerSheet), QStringLiteral("%1 + i % %2").arg(y.firstVehicle).arg(size.vehicles));
        y.firstWeekRide = y.historyRides + 1;
        addRides(y.historyRides, size.weekRides, weekStart, 8.0 * 86400 / qMax(1, size.weekRides),
                 QStringLiteral("case i % 8 when 4 then 'T' when 5 then 'K' when 6 then 'V' when 7 then 'L' else 'W' end"),
                 QStringLiteral("1"), QStringLiteral("1 + i * 7919 % %1").arg(size.debtors),
                 QStringLiteral("case when i % 8 < 4 then 0 else %1 + i % %2 end").arg(y.closedSheets + 1).arg(size.vehicles),
                 QStringLiteral("case when i % 8 < 4 then 0 else %1 + i % %2 end").arg(y.firstVehicle).arg(size.vehicles));

        // The invoices: `invoicesPerDay` a day on 28 days of each month; all but the last month's
        // are final, of which a third is still open.
        QSqlQuery day = db.prepare(numbers(size.invoicesPerDay) + QStringLiteral(
            " insert into opdrachten (opd_id, opd_bdr_id, opd_reiziger, opd_opdracht, opd_factuur, opd_order_mut, opd_factuur_mut,"
            " opd_datum, opd_factuurdatum, opd_vervaldatum, opd_netto, opd_btw, opd_totaal, opd_naam, opd_bedrijf,"
            " opd_straat, opd_huisnummer, opd_postcode, opd_stad, opd_land, opd_ref_klant, opd_betreft, opd_tekst,"
            " opd_afdruk, opd_email)"
            " select :base + i, :c, 1 + (:base2 + i) * 7919 % :debtors, :base3 + i,"
            " case when :open = 1 and i % 3 = 0 then 0 else :base4 + i end,"
            " 0, case when :open2 = 1 and i % 3 = 0 then 1 else 0 end, :d, :d2, :due, 26.6055, 2.3945, 29, 'Fam. Debiteur',"
            " 'Bedrijf', 'Factuurweg', '12', '8011 AA', 'Zwolle', 'NL', 'REF ' || i, 'Vervoer', 'Vaste tekst van de factuur',"
            " i % 2, case when i % 5 = 0 then 1 else 0 end from n"));
        int base = 1;
        for (int m = 0; m < size.months; ++m)
            for (int d = 0; d < 28; ++d) {
                const QDateTime date(y.firstMonth.addMonths(m).addDays(d), QTime(0, 0));
                const bool open = m == size.months - 1;
                day.bindValue(QStringLiteral(":c"), company);
                for (const char *b : {":base", ":base2", ":base3", ":base4"})
                    day.bindValue(QLatin1String(b), base);
                day.bindValue(QStringLiteral(":debtors"), size.debtors);
                day.bindValue(QStringLiteral(":open"), open ? 1 : 0);
                day.bindValue(QStringLiteral(":open2"), open ? 1 : 0);
                day.bindValue(QStringLiteral(":d"), date);
                day.bindValue(QStringLiteral(":d2"), date);
                day.bindValue(QStringLiteral(":due"), date.addDays(30));
                db.exec(day);
                base += size.invoicesPerDay;
            }
        const int invoices = base - 1;

        // The lines: invoice k charges ride k where that ride is billed (the history's rides on
        // account with a debtor, but for the last closed sheets' `waitingRides`, which wait for
        // the next run of the billing job); the other invoices have a line of their own.
        const int billable = y.historyRides - size.waitingRides;
        // PostgreSQL plans the join below, and the count of the waiting rides after it, from
        // statistics that the rows of this transaction are not in yet: taking both tables for a
        // few pages, it compared every invoice with every ride the join keeps (200,000 x 190,000
        // at an office's size: over a quarter of an hour). Gathered here, they count this
        // transaction's rows. (Of the rides' join columns alone, they left the count of the
        // waiting rides a plan of a minute and a half.)
        if (pg)
            db.execScript(QStringLiteral("analyze planning;\nanalyze opdrachten;"));
        db.exec(QStringLiteral(
                    "insert into opdrachtregels (reg_opd_id, reg_rit, reg_bdr_id, reg_reiziger, reg_datum, reg_tekst, reg_aantal,"
                    " reg_eenheidsprijs, reg_btw_id, reg_btw_perc, reg_netto, reg_btw, reg_totaal, reg_automaat, reg_code,"
                    " reg_rit_netto, reg_rit_btw_perc, reg_rit_reiziger)"
                    " select o.opd_id, coalesce(p.pla_id, 0), :c, o.opd_reiziger, o.opd_factuurdatum, 'Taxirit', 1, 26.6055, 'L',"
                    " 9, 26.6055, 2.3945, 29, case when p.pla_id is null then 0 else 1 end, :article, p.pla_netto,"
                    " p.pla_btw_perc, p.pla_reiziger from opdrachten o left join planning p on p.pla_id = o.opd_id"
                    " and p.pla_id <= :billable and p.pla_status = 'V' and p.pla_rc = 1 and p.pla_reiziger > 0"
                    " where o.opd_bdr_id = :c"),
                bind({{":billable", billable}, {":article", article}}));
        y.billedRides = db.scalar(QStringLiteral("select count(*) from opdrachtregels where reg_bdr_id = :c and reg_rit > 0"), c)
                            .toInt();

        // The journal: the first final invoices, three rows each (the debtor's side, revenue, VAT).
        QSqlQuery journal = db.prepare(numbers(size.journalRows) + QStringLiteral(
            " insert into journaalposten (jou_bdr_id, jou_opd_id, jou_factuur, jou_datum_factuur, jou_datum_verval, jou_soort,"
            " jou_bedrag, jou_grootboek, jou_btw_code, jou_debiteur, jou_debiteur_kavri, jou_definitief)"
            " select :c, o.opd_id, o.opd_factuur, o.opd_factuurdatum, o.opd_vervaldatum,"
            " case n.i % 3 when 0 then 'K' when 1 then 'O' else 'B' end,"
            " case n.i % 3 when 0 then 29 when 1 then 26.61 else 2.39 end,"
            " case n.i % 3 when 0 then '130000' when 1 then '800200' else '1500L' end,"
            " case n.i % 3 when 0 then '' else 'L' end, o.opd_reiziger, o.opd_reiziger, case when n.i < :final then 1 else 0 end"
            " from n inner join opdrachten o on o.opd_id = 1 + n.i / 3"));
        journal.bindValue(QStringLiteral(":c"), company);
        journal.bindValue(QStringLiteral(":final"), size.journalRows / 2);
        db.exec(journal);

        if (pg)
            for (const char *key : {"adressen.adr_id", "reizigers.rei_id", "ritstaten.lsn_id", "planning.pla_id", "opdrachten.opd_id"}) {
                const QStringList parts = QString::fromLatin1(key).split(QLatin1Char('.'));
                db.scalar(QStringLiteral("select setval(pg_get_serial_sequence('%1', '%2'), (select max(%2) from %1))")
                              .arg(parts[0], parts[1]));
            }
        // Counters follow the numbers given: the next invoice and order take the numbers after them.
        db.exec(QStringLiteral("update constanten set con_ordernummer = :n, con_factuurnummer = :n where con_bdr_id = :c"),
                bind({{":n", invoices}}));
        tx.commit();
    }

    // The sheets whose rides were all billed, as the job's last run left them.
    orders::settleBilledSheets(db, company);
    y.waitingRides = db.scalar(QStringLiteral(
                                   "select count(*) from planning p inner join ritstaten on lsn_id = p.pla_lsn and lsn_status = 2"
                                   " where p.pla_bdr_id = :c and p.pla_status = 'V' and p.pla_rc = 1"
                                   " and not exists (select 1 from opdrachtregels where reg_rit = p.pla_id)"),
                               c)
                         .toInt();
    if (analyze)
        db.execScript(pg ? QStringLiteral("vacuum analyze;") : QStringLiteral("analyze;"));
    return y;
}

} // namespace testsupport

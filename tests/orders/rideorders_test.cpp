// The database side's orders from rides: which rides are billed, what their order and line
// hold, what is refused and why, and that a ride is charged once however often, and on however
// many connections, the job runs.
#include "orders_support.h"

#include <orders/services.h>

#include <app/programschema.h>
#include <intake/rideactions/deletion.h>
#include <intake/services.h>
#include <invoicing/services.h>
#include <shell/services.h>
#include <tripsheets/services.h>

#include <platform/db.h>
#include <platform/schema.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>
#include <mutex>

#include <gtest/gtest.h>

namespace {

using namespace orderstest;
using namespace orders;

const QDateTime kNow(QDate(2026, 4, 2), QTime(6, 0));
const QDateTime kRideDay(QDate(2026, 3, 30), QTime(0, 0));

class RideOrdersTest : public OrdersTest {
protected:
    int rideArticle = 0, jansen = 0, closedSheet = 0;

    void SetUp() override
    {
        // The intake's services of a ride's extra costs, as the program registers them.
        shell::owners().invoiceRide = intake::invoiceRide;
        shell::owners().rideExtraCosts = intake::rideExtraCosts;
        vat("H", "21");
        vat("L", "9");
        rideArticle = article("RIT", "0", "L", {{"art_volgorde", 3}});
        setConstant("con_art_code_p", rideArticle);
        jansen = debtor("Jansen", {{"rei_aanhefnaam", "Dhr. Jansen"}});
        closedSheet = sheet(2);
    }

    void setConstant(const char *column, const QVariant &value)
    {
        db().exec(QStringLiteral("update constanten set %1 = :v where con_bdr_id = :c").arg(QLatin1String(column)),
                  {{":v", value}, {":c", company()}});
    }

    // The debtors' ledger an invoice books on when it is made final.
    void chooseDebtorLedger()
    {
        setConstant("con_grootboek_deb", insert("grootboeken", "gro_id", {{"gro_bdr_id", company()}, {"gro_grootboek", "130000"},
                                                                          {"gro_omschrijving", "Debiteuren"}}));
    }

    int sheet(int status)
    {
        return tripsheets::insertSheet(db(), {{"lsn_bdr_id", company()}, {"lsn_status", status},
                                              {"lsn_aanvang", kRideDay}, {"lsn_einde", kRideDay.addSecs(8 * 3600)}});
    }

    // A completed ride on account of 29.00 at 9 % on the closed sheet, as billed.
    int ride(int rei, const QVariantMap &changes = {})
    {
        QVariantMap v{{"pla_bdr_id", company()}, {"pla_reiziger", rei}, {"pla_status", "V"},
                      {"pla_rc", 1}, {"pla_lsn", closedSheet}, {"pla_soortvervoer", "P"},
                      {"pla_bedrag", money("29.00").toVariant()}, {"pla_btw_perc", money("9").toVariant()},
                      {"pla_datum", kRideDay}, {"pla_tijdstip", QDateTime(QDate(1899, 12, 30), QTime(10, 15))},
                      {"pla_naam_reiziger", "Piet Reiziger"}, {"pla_referentie", "REF-7"},
                      {"pla_ophstraat", "Markt"}, {"pla_ophnummer", "3"}, {"pla_ophpostcode", "8011 AA"},
                      {"pla_ophstad", "Zwolle"}, {"pla_besstraat", "Stationsweg"}, {"pla_bestnummer", "1"},
                      {"pla_bestpostcode", "7411 HH"}, {"pla_beststad", "Deventer"}};
        v.insert(changes);
        return intake::insertRide(db(), v);
    }

    platform::JobReport run(platform::Db &on) { return orders::ordersFromRides(on, company(), kNow, {}); }
    platform::JobReport run() { return run(db()); }

    QVariantMap row(const QString &sql, const QVariantMap &binds = {})
    {
        QSqlQuery q = db().exec(sql, binds);
        QVariantMap r;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                r.insert(q.record().fieldName(i).toLower(), q.value(i));
        return r;
    }
    QList<int> billedRides()
    {
        QList<int> rides;
        QSqlQuery q = db().exec("select reg_rit from opdrachtregels where reg_automaat = 1 order by reg_rit");
        while (q.next())
            rides << q.value(0).toInt();
        return rides;
    }
    int count(const char *sql) { return db().scalar(QString::fromLatin1(sql)).toInt(); }
};

TEST_P(RideOrdersTest, ABilledRideBecomesAnOrderOfItsOwnReadyForTheInvoiceRunAndOnlyOnce)
{
    db().exec("update bedrijven set bdr_vervaldagen = 30 where bdr_id = :c", {{":c", company()}});
    db().exec("update reizigers set rei_vervaldagen = 14 where rei_id = :r", {{":r", jansen}});
    const int counterBefore = db().scalar("select coalesce(con_ordernummer, 0) from constanten where con_bdr_id = :c",
                                          {{":c", company()}}).toInt();
    const int r = ride(jansen);

    const platform::JobReport first = run();
    EXPECT_EQ(first.made, 1);
    EXPECT_TRUE(first.refused.isEmpty()) << first.refused.join('\n').toStdString();

    const QVariantMap line = row("select * from opdrachtregels where reg_rit = :r", {{":r", r}});
    ASSERT_FALSE(line.isEmpty());
    const QVariantMap order = row("select * from opdrachten where opd_id = :o", {{":o", line.value("reg_opd_id")}});
    // A closed order still to be invoiced, numbered from the counter, for the ride's debtor.
    EXPECT_EQ(order.value("opd_order_mut").toInt(), 0);
    EXPECT_EQ(order.value("opd_factuur_mut").toInt(), 1);
    EXPECT_EQ(order.value("opd_factuur").toInt(), 0);
    EXPECT_EQ(order.value("opd_opdracht").toInt(), counterBefore + 1);
    EXPECT_EQ(order.value("opd_reiziger").toInt(), jansen);
    EXPECT_EQ(order.value("opd_naam").toString(), "Dhr. Jansen");
    EXPECT_EQ(order.value("opd_straat").toString(), "Factuurweg");
    EXPECT_EQ(order.value("opd_ref_klant").toString(), "REF-7");
    EXPECT_EQ(order.value("opd_factuurdatum").toDateTime().date(), kNow.date());
    // Due after the debtor's own term, as the final invoice will be, not the company's.
    EXPECT_EQ(order.value("opd_vervaldatum").toDateTime().date(), kNow.date().addDays(14));
    // The line charges the ride at its amount without VAT; the totals come back to the ride's.
    EXPECT_EQ(line.value("reg_automaat").toInt(), 1);
    EXPECT_EQ(line.value("reg_code").toInt(), rideArticle);
    EXPECT_EQ(line.value("reg_volgorde").toInt(), 3);
    EXPECT_EQ(line.value("reg_btw_id").toString(), "L");
    EXPECT_EQ(Decimal::fromVariant(line.value("reg_btw_perc")), money("9"));
    EXPECT_EQ(Decimal::fromVariant(line.value("reg_eenheidsprijs")), money("26.6055"));
    EXPECT_EQ(Decimal::fromVariant(line.value("reg_aantal")), money("1"));
    EXPECT_EQ(line.value("reg_reiziger").toInt(), jansen);
    EXPECT_EQ(line.value("reg_datum").toDateTime().date(), kRideDay.date());
    EXPECT_EQ(line.value("reg_ref_klant").toString(), "REF-7");
    EXPECT_EQ(line.value("reg_tekst").toString(),
              "Ophaaladres:\r\nMarkt 3\r\n8011 AA Zwolle\r\nBestemming:\r\nStationsweg 1\r\n7411 HH Deventer\r\n");
    EXPECT_EQ(Decimal::fromVariant(order.value("opd_netto")), money("26.61"));
    EXPECT_EQ(Decimal::fromVariant(order.value("opd_btw")), money("2.39"));
    EXPECT_EQ(Decimal::fromVariant(order.value("opd_totaal")), money("29.00"));

    const platform::JobReport second = run();
    EXPECT_EQ(second.made, 0);
    EXPECT_EQ(count("select count(*) from opdrachtregels"), 1);
    EXPECT_EQ(count("select count(*) from opdrachten"), 1);

    // The invoice screen's "Definitief maken" numbers it as any invoice, once the debtors' ledger
    // is chosen.
    chooseDebtorLedger();
    invoicing::FinaliseRequest request;
    request.company = company();
    request.opd_id = line.value("reg_opd_id").toInt();
    request.user = program.user();
    request.today = kNow.date();
    EXPECT_EQ(invoicing::finaliseInvoice(db(), request).number, 1);
}

// Every condition of a billed ride, each broken by one ride: only the ride that meets them all
// is billed.
TEST_P(RideOrdersTest, OnlyRidesTheOfficeBillsAreBilled)
{
    const int other = program.addCompany("Ander bedrijf");
    const int billed = ride(jansen);
    const QList<QVariantMap> notBilled = {
        {{"pla_rc", 0}},                                  // cash
        {{"pla_bedrag", 0}},                              // no amount
        {{"pla_bedrag_2", money("25.00").toVariant()}},   // a care amount: the insurer's
        {{"pla_vektis", 4}},                              // declared
        {{"pla_soortvervoer", "Z"}},                      // care transport
        {{"pla_status", "K"}},                            // not completed
        {{"pla_status", "L"}},                            // no-show
        {{"pla_lsn", sheet(1)}},                          // its sheet ended, not closed
        {{"pla_lsn", 0}},                                 // on no sheet
        {{"pla_bdr_id", other}},                          // another company's
        {{"pla_soortrit", "#"}},                          // a standing ride's template
    };
    for (const QVariantMap &changes : notBilled)
        ride(jansen, changes);
    // One already charged by a line typed on an invoice.
    const int typed = ride(jansen);
    OrderLine l = newLine(orderKind(), header(jansen), jansen, company(), kRideDay.date());
    l.rit = typed;
    l.price.code = rideArticle;
    ASSERT_GT(storeLine(db(), orderKind(), company(), l).id, 0);

    const platform::JobReport report = run();
    EXPECT_EQ(report.made, 1);
    EXPECT_TRUE(report.refused.isEmpty()) << report.refused.join('\n').toStdString();
    EXPECT_EQ(billedRides(), QList<int>{billed});
}

TEST_P(RideOrdersTest, APayingBodyPaysForItsTravellersRides)
{
    const int gemeente = debtor("Gemeente", {{"rei_bedrijfsnaam", "Gemeente Zwolle"}});
    const int traveller = debtor("Klaassen", {{"rei_betalende", gemeente}});
    const int r = ride(traveller);
    EXPECT_EQ(run().made, 1);
    const QVariantMap order = row("select opd_reiziger, opd_bedrijf, reg_reiziger from opdrachten"
                                  " inner join opdrachtregels on reg_opd_id = opd_id where reg_rit = :r",
                                  {{":r", r}});
    EXPECT_EQ(order.value("opd_reiziger").toInt(), gemeente);
    EXPECT_EQ(order.value("reg_reiziger").toInt(), gemeente);
    EXPECT_EQ(order.value("opd_bedrijf").toString(), "Gemeente Zwolle");
}

// A ride that cannot be billed as the settings stand is named with its reason, left unbilled,
// and billed by the first run after the settings are mended.
TEST_P(RideOrdersTest, RidesThatCannotBeBilledAreNamedAndWaitForTheSettings)
{
    const int noDebtor = ride(0);
    const int goneBody = ride(debtor("Vries", {{"rei_betalende", 99999}}));
    const int school = ride(jansen, {{"pla_soortvervoer", "S"}});
    const int sixPercent = ride(jansen, {{"pla_btw_perc", money("6").toVariant()}});

    // The invoice screen hears, before any run, what the run would say.
    const shell::RidesAwaitingBilling waiting = orders::ridesAwaitingBilling(db(), company(), kNow.date());
    const platform::JobReport report = run();
    EXPECT_EQ(waiting.rides, 4);
    EXPECT_EQ(waiting.refusals, report.refused);
    EXPECT_EQ(report.made, 0);
    EXPECT_EQ(report.refused, (QStringList{
        orders::kRideWithoutVatCode.arg("6,00") + QStringLiteral(": rit %1").arg(sixPercent),
        orders::rideWithoutArticle("S") + QStringLiteral(": rit %1").arg(school),
        QStringLiteral("Ritten op rekening zonder debiteur van dit bedrijf werden niet gefactureerd: rit %1").arg(noDebtor),
        QStringLiteral("Ritten waarvan de betalende instantie geen debiteur van dit bedrijf is werden niet gefactureerd: rit %1")
            .arg(goneBody),
    }));
    EXPECT_TRUE(billedRides().isEmpty());

    // "Other" serves every kind without an article of its own; a code at 6 % is made.
    setConstant("con_art_code_x", rideArticle);
    vat("O", "6");
    const platform::JobReport mended = run();
    EXPECT_EQ(mended.made, 2);
    EXPECT_EQ(billedRides(), (QList<int>{school, sixPercent}));
    EXPECT_EQ(db().scalar("select reg_btw_id from opdrachtregels where reg_rit = :r", {{":r", sixPercent}}).toString(), "O");
    EXPECT_EQ(orders::ridesAwaitingBilling(db(), company(), kNow.date()).rides, 2);   // the two without a debtor
}

TEST_P(RideOrdersTest, TheInvoiceScreenHearsTheCauseOfARideBeyondTheFirstChunk)
{
    {
        platform::Transaction tx(db());
        for (int i = 0; i < 500; ++i)
            ride(jansen);
        tx.commit();
    }
    const int noDebtor = ride(0);
    const shell::RidesAwaitingBilling waiting = orders::ridesAwaitingBilling(db(), company(), kNow.date());
    EXPECT_EQ(waiting.rides, 501);
    EXPECT_EQ(waiting.refusals,
              (QStringList{QStringLiteral("Ritten op rekening zonder debiteur van dit bedrijf werden niet gefactureerd: rit %1")
                               .arg(noDebtor)}));
}

TEST_P(RideOrdersTest, TheRidesExtraCostsFollowAsLinesOfItsOrder)
{
    const int waiting = article("WACHT", "5", "H");
    const int r = ride(jansen);
    insert("planningkosten", "pko_id",
           {{"pko_pla_id", r}, {"pko_datum", kRideDay}, {"pko_art_id", waiting}, {"pko_tekst", "Wachttijd"},
            {"pko_aantal", money("2").toVariant()}, {"pko_bedrag_eenheid", money("5.00").toVariant()},
            {"pko_btw_id", "H"}, {"pko_btw_perc", money("21").toVariant()}, {"pko_korting", 0}});
    EXPECT_EQ(run().made, 1);
    const int order = db().scalar("select reg_opd_id from opdrachtregels where reg_rit = :r and reg_automaat = 1",
                                  {{":r", r}}).toInt();
    EXPECT_EQ(db().scalar("select count(*) from opdrachtregels where reg_opd_id = :o", {{":o", order}}).toInt(), 2);
    EXPECT_EQ(value("select opd_totaal from opdrachten where opd_id = :o", {{":o", order}}), money("41.10"));
    // Making the invoice final adds them no second time.
    EXPECT_TRUE(invoicing::extraCostLines(db(), company(), order).isEmpty());
}

TEST_P(RideOrdersTest, TheDatabaseRefusesASecondLineMadeFromARide)
{
    const int r = ride(jansen);
    ASSERT_EQ(run().made, 1);
    OrderLine second = newLine(orderKind(), header(jansen), jansen, company(), kRideDay.date());
    second.rit = r;
    second.automaat = 1;
    try {
        storeLine(db(), orderKind(), company(), second);
        ADD_FAILURE() << "a second line made from the ride was stored";
    } catch (const platform::DbError &e) {
        EXPECT_EQ(e.kind(), platform::DbFailure::DuplicateKey) << e.what();
    }
    // Copies of its order name the ride without charging it again.
    const int order = db().scalar("select reg_opd_id from opdrachtregels where reg_rit = :r", {{":r", r}}).toInt();
    EXPECT_GT(copyHeader(db(), orderKind(), company(), order), 0);
    EXPECT_EQ(count("select count(*) from opdrachtregels where reg_automaat = 1"), 1);
    EXPECT_EQ(count("select count(*) from opdrachtregels"), 2);
}

// A ride corrected while its order is not yet final (amount, VAT, debtor, or no longer billed
// at all): its line is taken off, with the order when nothing else stands on it, and the ride is
// billed again as it now stands by the same run. A ride left as it was keeps its order.
TEST_P(RideOrdersTest, ACorrectedRideIsBilledAgainAsItNowStands)
{
    const int pieters = debtor("Pieters");
    const int amount = ride(jansen), rate = ride(jansen), payer = ride(jansen), cash = ride(jansen), kept = ride(jansen);
    ASSERT_EQ(run().made, 5);
    const auto orderOf = [&](int r) {
        return db().scalar("select reg_opd_id from opdrachtregels where reg_rit = :r and reg_automaat = 1", {{":r", r}}).toInt();
    };
    const int keptOrder = orderOf(kept), cashOrder = orderOf(cash);
    const auto correct = [&](int r, const QVariantMap &changes) {
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            db().exec(QStringLiteral("update planning set %1 = :v where pla_id = :r").arg(it.key()), {{":v", it.value()}, {":r", r}});
    };
    correct(amount, {{"pla_bedrag", money("31.00").toVariant()}});
    correct(rate, {{"pla_btw_perc", money("21").toVariant()}});
    correct(payer, {{"pla_reiziger", pieters}});
    correct(cash, {{"pla_rc", 0}});

    const platform::JobReport report = run();
    EXPECT_EQ(report.made, 3);
    EXPECT_TRUE(report.refused.isEmpty()) << report.refused.join('\n').toStdString();
    const auto line = [&](int r) {
        return row("select reg_eenheidsprijs, reg_btw_id, reg_btw_perc, reg_reiziger, opd_reiziger, opd_totaal"
                   " from opdrachtregels inner join opdrachten on opd_id = reg_opd_id where reg_rit = :r",
                   {{":r", r}});
    };
    EXPECT_EQ(Decimal::fromVariant(line(amount).value("reg_eenheidsprijs")), money("28.4404"));
    EXPECT_EQ(Decimal::fromVariant(line(amount).value("opd_totaal")), money("31.00"));
    EXPECT_EQ(line(rate).value("reg_btw_id").toString(), "H");
    EXPECT_EQ(Decimal::fromVariant(line(rate).value("reg_eenheidsprijs")), money("23.9669"));
    EXPECT_EQ(Decimal::fromVariant(line(rate).value("opd_totaal")), money("29.00"));
    EXPECT_EQ(line(payer).value("opd_reiziger").toInt(), pieters);
    EXPECT_EQ(line(payer).value("reg_reiziger").toInt(), pieters);
    EXPECT_EQ(count("select count(*) from opdrachtregels where reg_rit > 0"), 4);
    EXPECT_EQ(billedRides(), (QList<int>{amount, rate, payer, kept}));
    EXPECT_EQ(orderOf(kept), keptOrder);
    EXPECT_EQ(db().scalar("select count(*) from opdrachten where opd_id = :o", {{":o", cashOrder}}).toInt(), 0);
    EXPECT_EQ(count("select count(*) from opdrachten"), 4);

    const platform::JobReport again = run();
    EXPECT_EQ(again.made, 0);
    EXPECT_TRUE(again.refused.isEmpty());
}

// A ride corrected by another workstation after the run read it, before its order was written:
// the line charges and notes the ride as the run read it, so the next run sees the correction
// and bills the ride again as it now stands.
TEST_P(RideOrdersTest, ARideCorrectedWhileTheRunWritesItsOrderIsBilledAgainByTheNextRun)
{
    const int r = ride(jansen);
    // The correction lands as the run writes the ride's order, as one committed in between would.
    const QString correction = QStringLiteral("update planning set pla_bedrag = 31 where pla_id = %1").arg(r);
    if (GetParam() == platform::Engine::SQLite) {
        db().execStatement(
            QStringLiteral("create temp trigger corrected_meanwhile after insert on opdrachten begin %1; end")
                .arg(correction));
    } else {
        db().execStatement(
            QStringLiteral(
                "create function corrected_meanwhile() returns trigger language plpgsql as $$ begin %1;"
                " return null; end $$")
                .arg(correction));
        db().execStatement("create trigger corrected_meanwhile after insert on opdrachten for each statement"
                           " execute function corrected_meanwhile()");
    }
    ASSERT_EQ(run().made, 1);
    EXPECT_EQ(Decimal::fromVariant(db().scalar(
                  "select reg_eenheidsprijs from opdrachtregels where reg_rit = :r", {{":r", r}})),
              money("26.6055"));
    if (GetParam() == platform::Engine::SQLite) {
        db().execStatement("drop trigger temp.corrected_meanwhile");
    } else {
        db().execStatement("drop trigger corrected_meanwhile on opdrachten");
        db().execStatement("drop function corrected_meanwhile()");
    }

    const platform::JobReport next = run();
    EXPECT_EQ(next.made, 1);
    EXPECT_TRUE(next.refused.isEmpty()) << next.refused.join('\n').toStdString();
    EXPECT_EQ(Decimal::fromVariant(db().scalar(
                  "select reg_eenheidsprijs from opdrachtregels where reg_rit = :r", {{":r", r}})),
              money("28.4404"));
    EXPECT_EQ(count("select count(*) from opdrachten"), 1);
}

// A ride corrected once its invoice is final, or after the office changed the price of its line,
// keeps its line as it is and is named once. The office's change alone changes nothing.
TEST_P(RideOrdersTest, ARideCorrectedAfterItsInvoiceOrAnEditOfItsLineIsNamedOnce)
{
    const int invoiced = ride(jansen), edited = ride(jansen);
    ASSERT_EQ(run().made, 2);
    const int invoice = db().scalar("select reg_opd_id from opdrachtregels where reg_rit = :r", {{":r", invoiced}}).toInt();
    invoicing::FinaliseRequest request;
    request.company = company();
    request.opd_id = invoice;
    request.user = program.user();
    request.today = kNow.date();
    chooseDebtorLedger();
    ASSERT_EQ(invoicing::finaliseInvoice(db(), request).outcome, invoicing::FinaliseResult::Outcome::Final);
    const int lineId = db().scalar("select reg_id from opdrachtregels where reg_rit = :r", {{":r", edited}}).toInt();
    std::optional<OrderLine> discounted = readLine(db(), orderKind(), company(), lineId);
    ASSERT_TRUE(discounted);
    discounted->price.eenheidsprijs = money("25.00");
    ASSERT_GT(storeLine(db(), orderKind(), company(), *discounted).id, 0);

    EXPECT_TRUE(run().refused.isEmpty());
    db().exec("update planning set pla_bedrag = :b where pla_id in (:a, :e)",
              {{":b", money("35.00").toVariant()}, {":a", invoiced}, {":e", edited}});
    const platform::JobReport report = run();
    EXPECT_EQ(report.made, 0);
    EXPECT_EQ(report.refused,
              (QStringList{QStringLiteral("%1: rit %2").arg(kRideChangedAfterInvoice).arg(invoiced),
                           QStringLiteral("%1: rit %2").arg(kRideChangedAfterEdit).arg(edited)}));
    EXPECT_EQ(value("select reg_eenheidsprijs from opdrachtregels where reg_id = :l", {{":l", lineId}}), money("25.00"));
    EXPECT_EQ(value("select opd_totaal from opdrachten where opd_id = :o", {{":o", invoice}}), money("29.00"));
    EXPECT_TRUE(run().refused.isEmpty());
}

// A trip sheet reopened and deleted once its rides were billed. A ride whose order is not final
// yet goes, and the next run takes its line off that order, with the order when nothing else
// stands on it, also where the office changed the line's price. A ride on a final invoice keeps
// its sheet, and the ride deletion refuses it as well; one gone all the same (deleted some other
// way) is named once, and the invoice keeps its line.
TEST_P(RideOrdersTest, ARideGoneAfterBillingLeavesItsOpenOrderOrIsNamedOnItsFinalInvoice)
{
    const int invoicedSheet = sheet(2);
    const int open = ride(jansen), invoiced = ride(jansen, {{"pla_lsn", invoicedSheet}});
    ASSERT_EQ(run().made, 2);
    const auto lineOf = [&](int r) {
        return row("select reg_id, reg_opd_id from opdrachtregels where reg_rit = :r", {{":r", r}});
    };
    const int openOrder = lineOf(open).value("reg_opd_id").toInt();
    std::optional<OrderLine> discounted = readLine(db(), orderKind(), company(), lineOf(open).value("reg_id").toInt());
    ASSERT_TRUE(discounted);
    discounted->price.eenheidsprijs = money("25.00");
    ASSERT_GT(storeLine(db(), orderKind(), company(), *discounted).id, 0);
    chooseDebtorLedger();
    invoicing::FinaliseRequest request;
    request.company = company();
    request.opd_id = lineOf(invoiced).value("reg_opd_id").toInt();
    request.user = program.user();
    request.today = kNow.date();
    const invoicing::FinaliseResult invoice = invoicing::finaliseInvoice(db(), request);
    ASSERT_EQ(invoice.outcome, invoicing::FinaliseResult::Outcome::Final);
    // Both sheets reopened for changes.
    db().exec("update ritstaten set lsn_status = 1 where lsn_id in (:a, :b)", {{":a", closedSheet}, {":b", invoicedSheet}});

    EXPECT_TRUE(tripsheets::deleteSheet(db(), closedSheet, company()));
    try {
        tripsheets::deleteSheet(db(), invoicedSheet, company());
        ADD_FAILURE() << "a sheet with a ride on a final invoice was deleted";
    } catch (const platform::DbError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Ritstaat %1 kan niet worden verwijderd: rit %2 staat op definitieve factuur %3.")
                                   .arg(invoicedSheet).arg(invoiced).arg(invoice.number));
    }
    const intake::DeletionResult refused =
        intake::deleteRideWithReason(db(), {company(), invoiced, QStringLiteral("Verkeerde boeking"), false, {}});
    EXPECT_EQ(refused.outcome, intake::DeletionOutcome::OnFinalInvoice);
    EXPECT_EQ(refused.refusal, QStringLiteral("Rit %1 staat op definitieve factuur %2 en kan niet worden verwijderd.")
                                   .arg(invoiced).arg(invoice.number));
    EXPECT_EQ(db().scalar("select pla_status from planning where pla_id = :r", {{":r", invoiced}}).toString(), "V");

    ASSERT_TRUE(intake::deleteRide(db(), invoiced, company()));
    const platform::JobReport report = run();
    EXPECT_EQ(report.made, 0);
    EXPECT_EQ(report.refused, QStringList{QStringLiteral("%1: rit %2").arg(kRideGoneAfterInvoice).arg(invoiced)});
    EXPECT_EQ(billedRides(), QList<int>{invoiced});
    EXPECT_EQ(db().scalar("select count(*) from opdrachten where opd_id = :o", {{":o", openOrder}}).toInt(), 0);
    EXPECT_EQ(value("select opd_totaal from opdrachten where opd_id = :o", {{":o", request.opd_id}}), money("29.00"));
    EXPECT_TRUE(run().refused.isEmpty());
}

// Lines made before the lines noted their rides note them as they stand at the upgrade, where
// the ride is still billed: a ride corrected before then is not taken for one corrected after.
TEST_P(RideOrdersTest, LinesMadeBeforeTheUpgradeNoteTheirRidesAsTheyStand)
{
    const int billed = ride(jansen), cash = ride(jansen);
    ASSERT_EQ(run().made, 2);
    db().exec("update planning set pla_rc = 0 where pla_id = :r", {{":r", cash}});
    db().execScript("alter table opdrachtregels drop column reg_rit_netto;\n"
                    "alter table opdrachtregels drop column reg_rit_btw_perc;\n"
                    "alter table opdrachtregels drop column reg_rit_reiziger;");
    db().exec("update zorvan_schema set version = 2 where component = 'ordersales'");
    platform::applySchema(db(), app::programSchema());

    const QVariantMap noted = row("select reg_rit_netto, reg_rit_btw_perc, reg_rit_reiziger from opdrachtregels"
                                  " where reg_rit = :r", {{":r", billed}});
    EXPECT_EQ(Decimal::fromVariant(noted.value("reg_rit_netto")), money("26.6055"));
    EXPECT_EQ(Decimal::fromVariant(noted.value("reg_rit_btw_perc")), money("9"));
    EXPECT_EQ(noted.value("reg_rit_reiziger").toInt(), jansen);
    EXPECT_TRUE(row("select reg_rit_netto from opdrachtregels where reg_rit = :r", {{":r", cash}}).value("reg_rit_netto").isNull());
    const platform::JobReport after = run();
    EXPECT_EQ(after.made, 0);
    EXPECT_TRUE(after.refused.isEmpty()) << after.refused.join('\n').toStdString();
    EXPECT_EQ(billedRides(), (QList<int>{billed, cash}));
}

// Two workstations running the job at once without the runner's lock (and more rides than one
// chunk): every ride is charged once, and every order number is given once. On SQLite the
// writers take turns; a run that waited longer than its connection waits gives way to the other
// without error, keeping what it billed and saying so, and the other bills the rest.
TEST_P(RideOrdersTest, TwoRunsAtOnceChargeEveryRideOnce)
{
    QList<QVariantMap> rides;
    for (int i = 0; i < 1200; ++i)
        rides << QVariantMap{{"pla_bdr_id", company()}, {"pla_reiziger", jansen}, {"pla_status", "V"},
                             {"pla_rc", 1}, {"pla_lsn", closedSheet}, {"pla_soortvervoer", "P"},
                             {"pla_bedrag", money("10.00").toVariant()}, {"pla_btw_perc", money("9").toVariant()},
                             {"pla_datum", kRideDay}};
    intake::insertRides(db(), rides);
    std::mutex opening;
    platform::JobReport reports[2];
    testsupport::onThreadsAtOnce(2, [&](int w) {
        std::unique_lock lock(opening);
        platform::Db own = db().clone();
        lock.unlock();
        reports[w] = run(own);
    });
    for (const platform::JobReport &r : reports)
        for (const QString &line : r.refused)
            EXPECT_EQ(line, kDatabaseBusy);
    EXPECT_EQ(reports[0].made + reports[1].made, 1200);
    EXPECT_EQ(count("select count(distinct reg_rit) from opdrachtregels"), 1200);
    EXPECT_EQ(count("select count(*) from opdrachtregels"), 1200);
    EXPECT_EQ(count("select count(distinct opd_opdracht) from opdrachten"), 1200);
    EXPECT_EQ(run().made, 0);
}

// While another writer keeps what the run must write (on SQLite the database, on a server the
// row of the order counter) longer than the run's connection waits, the run ends without error,
// says so and bills nothing; the next run bills the ride.
TEST_P(RideOrdersTest, ARunThatCannotWriteGivesWayAndSaysSo)
{
    const int r = ride(jansen);
    platform::Db other = db().clone();
    platform::Db own = db().clone();
    own.execScript(GetParam() == platform::Engine::SQLite ? "pragma busy_timeout = 200;" : "set lock_timeout = '200ms';");
    {
        platform::Transaction held(other);
        other.exec("update constanten set con_ordernummer = con_ordernummer where con_bdr_id = :c", {{":c", company()}});
        const platform::JobReport report = run(own);
        EXPECT_EQ(report.made, 0);
        EXPECT_EQ(report.refused, QStringList{kDatabaseBusy});
    }
    EXPECT_TRUE(billedRides().isEmpty());
    EXPECT_EQ(run(own).made, 1);
    EXPECT_EQ(billedRides(), QList<int>{r});
}

// The rides waiting are read through the closed sheets the database marks as possibly holding
// one. Whoever writes rides, sheets and lines, and however, their number is the number over every
// ride of the company; a run leaves marked only the sheets that still hold one.
TEST_P(RideOrdersTest, TheRidesWaitingStayTrueWhoeverWritesRidesSheetsOrLines)
{
    const auto waiting = [&] { return orders::ridesAwaitingBilling(db(), company(), kNow.date()).rides; };
    const auto overTheHistory = [&] {
        return db().scalar("select count(*) from planning p inner join ritstaten on lsn_id = p.pla_lsn"
                           " and lsn_bdr_id = p.pla_bdr_id and lsn_status = 2"
                           " where p.pla_bdr_id = :c and p.pla_status = 'V' and p.pla_rc = 1 and p.pla_bedrag <> 0"
                           " and coalesce(p.pla_bedrag_2, 0) = 0 and coalesce(p.pla_vektis, 0) = 0"
                           " and coalesce(p.pla_soortvervoer, '') <> 'Z'"
                           " and not exists (select 1 from opdrachtregels where reg_rit = p.pla_id)",
                           {{":c", company()}})
            .toInt();
    };
    const auto marked = [&] {
        return count("select count(*) from ritstaten where lsn_status = 2 and lsn_te_factureren = 1");
    };
    const int billed = ride(jansen), cash = ride(jansen, {{"pla_rc", 0}});
    ride(0);   // refused: no debtor
    const int ended = sheet(1);
    const int later = ride(jansen, {{"pla_lsn", ended}});
    struct Step {
        const char *what;
        std::function<void()> write;
        int waiting;
    };
    const Step steps[] = {
        {"before the first run", [] {}, 2},
        {"the run bills what it can", [&] { run(); }, 1},
        {"a sheet closed", [&] { tripsheets::closeSheet(db(), ended, company()); }, 2},
        {"a cash ride put on account", [&] {
             db().exec("update planning set pla_rc = 1 where pla_id = :r", {{":r", cash}});
         }, 3},
        {"the next run", [&] { run(); }, 1},
        {"a ride's line deleted", [&] { db().exec("delete from opdrachtregels where reg_rit = :r", {{":r", billed}}); }, 2},
        {"a line charging no ride any more", [&] {
             db().exec("update opdrachtregels set reg_rit = 0, reg_automaat = 0 where reg_rit = :r", {{":r", later}});
         }, 3},
        {"a copy of a billed ride", [&] { intake::copyRide(db(), cash, company()); }, 4},
        {"a ride moved onto a closed sheet", [&] {
             const int open = ride(jansen, {{"pla_lsn", sheet(1)}});
             run();
             db().exec("update planning set pla_lsn = :s where pla_id = :r", {{":s", ended}, {":r", open}});
         }, 2},
        {"a sheet reopened", [&] {
             run();
             db().exec("update ritstaten set lsn_status = 1 where lsn_id = :s", {{":s", closedSheet}});
         }, 0},
        {"and closed again", [&] {
             db().exec("update ritstaten set lsn_status = 2 where lsn_id = :s", {{":s", closedSheet}});
         }, 1},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.write();
        EXPECT_EQ(overTheHistory(), step.waiting);
        EXPECT_EQ(waiting(), step.waiting);
    }
    run();
    EXPECT_EQ(marked(), 1) << "only the sheet of the ride without a debtor";
}

// On a server, a writer that makes a ride wait again holds the ride's sheet until it commits. A
// run meanwhile leaves that sheet marked without waiting for the writer (which would have it
// look at the sheet's rides as they stood before the writer's change), and the ride is counted
// once the writer commits.
TEST_P(RideOrdersTest, ARunLeavesMarkedTheSheetAWriterHolds)
{
    if (GetParam() == platform::Engine::SQLite)
        GTEST_SKIP() << "SQLite has one writer at a time";
    const int r = ride(jansen);
    ASSERT_EQ(run().made, 1);
    // Closed again: marked, with nothing waiting.
    for (int status : {1, 2})
        db().exec("update ritstaten set lsn_status = :s where lsn_id = :l", {{":s", status}, {":l", closedSheet}});
    db().execScript("set lock_timeout = '2s';");
    platform::Db other = db().clone();
    {
        platform::Transaction writing(other);
        other.exec("delete from opdrachtregels where reg_rit = :r", {{":r", r}});
        orders::settleBilledSheets(db(), company());
        writing.commit();
    }
    EXPECT_EQ(orders::ridesAwaitingBilling(db(), company(), kNow.date()).rides, 1);
    EXPECT_EQ(run().made, 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, RideOrdersTest, testsupport::engines(), testsupport::engineName);

} // namespace

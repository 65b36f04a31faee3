// Invoices made final, reopened, credited, copied, split and discounted, and the journal they
// leave, on the program's own tables on every engine.
#include "invoices_support.h"

#include <invoicing/invoices/invoiceprocedures.h>
#include <invoicing/invoices/journal.h>
#include <invoicing/invoices/payments.h>
#include <orders/services.h>

#include <platform/procedures.h>

#include <QSet>

#include <gtest/gtest.h>

#include <mutex>

using namespace invoicestest;
using invoicing::FinaliseResult;

namespace {

class InvoiceFinaliseTest : public InvoicesTest {
protected:
    void SetUp() override { chart(); }

    // Debtor "Jansen" (term 14 days) with an invoice of a ride line (2 x 25.00 at 9 %) and an
    // extra line (1 x 5.00 at 21 %): 55.00 net, 5.55 VAT, 60.55 in all.
    int standardInvoice(const QDate &day = QDate::currentDate().addDays(-10))
    {
        const int rei = debtor("Jansen", {{"rei_vervaldagen", 14}});
        const int opd = invoice(rei, day);
        line(opd, m_ride, "2", "25.00", {{"reg_rit", ride(rei, "25.00")}});
        line(opd, m_extra, "1", "5.00");
        return opd;
    }

    QList<invoicing::JournalRow> journalOf(int opd)
    {
        QList<invoicing::JournalRow> rows;
        for (const invoicing::JournalRow &r :
             invoicing::journalRowsToExport(db(), company(), QDate(2000, 1, 1), QDate(2100, 1, 1)))
            if (r.jou_opd_id == opd)
                rows << r;
        return rows;
    }
};

TEST_P(InvoiceFinaliseTest, FinalInvoiceIsNumberedLoggedAndBookedInTheJournal)
{
    const int opd = standardInvoice();
    EXPECT_EQ(total(opd), money("60.55"));
    const FinaliseResult made = finalise(opd);
    ASSERT_EQ(made.outcome, FinaliseResult::Outcome::Final);
    EXPECT_EQ(made.number, 1);
    EXPECT_EQ(counter(), 1);
    const QVariantMap h = invoicing::readInvoice(db(), company(), opd);
    EXPECT_EQ(h.value("opd_factuur").toInt(), 1);
    EXPECT_EQ(h.value("opd_factuur_mut").toInt(), 0);
    EXPECT_EQ(h.value("opd_order_mut").toInt(), 0);
    EXPECT_EQ(h.value("opd_por_id").toInt(), program.user());
    EXPECT_EQ(h.value("opd_vervaldatum").toDate(), h.value("opd_factuurdatum").toDate().addDays(14));
    EXPECT_EQ(db().scalar("select ber_tekst from berichten where ber_type = 7 and ber_bedrijf = :c", {{":c", company()}})
                  .toString(),
              "Definitieve factuur aangemaakt met nummer 1");

    // The "K" row first, then per line its revenue and its VAT; the bookings add up to it.
    const QList<invoicing::JournalRow> rows = journalOf(opd);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].jou_soort, "K");
    EXPECT_EQ(rows[0].jou_bedrag, money("60.55"));
    EXPECT_EQ(rows[0].jou_grootboek, "130000");
    EXPECT_EQ(rows[0].jou_factuur, 1);
    EXPECT_EQ(rows[0].jou_debiteur_kavri, 101);
    EXPECT_EQ(rows[0].jou_datum_verval.date(), h.value("opd_vervaldatum").toDate());
    Decimal bookings;
    QStringList seen;
    for (const invoicing::JournalRow &r : rows.mid(1)) {
        bookings += r.jou_bedrag;
        seen << QStringLiteral("%1 %2 %3 %4").arg(r.jou_soort, r.jou_grootboek, r.jou_btw_code, r.jou_bedrag.toString(2));
        EXPECT_GT(r.jou_id, rows[0].jou_id);
        EXPECT_GT(r.jou_opd_reg_id, 0);
        EXPECT_EQ(r.jou_definitief, 0);
    }
    EXPECT_EQ(bookings, rows[0].jou_bedrag);
    seen.sort();
    EXPECT_EQ(seen, (QStringList{"B 1500H H 1.05", "B 1500L L 4.50", "O 8000 H 5.00", "O 8000 L 50.00"}));

    // A second attempt is refused and takes no number.
    EXPECT_EQ(finalise(opd).outcome, FinaliseResult::Outcome::AlreadyFinal);
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(journalOf(opd).size(), 5);
}

TEST_P(InvoiceFinaliseTest, PastInvoiceDateMayBecomeTodayAndTheDueDateFollows)
{
    const int opd = standardInvoice(QDate::currentDate().addDays(-40));
    invoicing::FinaliseRequest r{company(), opd, program.user(), QDate::currentDate(), true, {}};
    ASSERT_EQ(invoicing::finaliseInvoice(db(), r).outcome, FinaliseResult::Outcome::Final);
    const QVariantMap h = invoicing::readInvoice(db(), company(), opd);
    EXPECT_EQ(h.value("opd_factuurdatum").toDate(), QDate::currentDate());
    EXPECT_EQ(h.value("opd_vervaldatum").toDate(), QDate::currentDate().addDays(14));
}

// A journal row on no ledger account would leave books that do not balance: making final is
// refused with what to couple where, nothing is numbered or booked, and once it is coupled the
// invoice is made final. Credit notes go the same way.
struct LedgerCase {
    const char *name;
    const char *unlink;    // the statement that takes the ledger away (:c the company)
    const char *relink;    // and the one that gives it back
    const char *cause;     // the line of the refusal
};

const LedgerCase kLedgerCases[] = {
    {"debtor", "update constanten set con_grootboek_deb = 0 where con_bdr_id = :c",
     "update constanten set con_grootboek_deb = (select min(gro_id) from grootboeken where gro_grootboek = '130000')"
     " where con_bdr_id = :c",
     "De debiteur heeft geen grootboek: kies het Grootboek debiteuren in Bestand > Systeemtaken > Constanten, tabblad"
     " Administratie (of een grootboek bij de klant in Stamgegevens > Klanten)."},
    {"article", "update artikelen set art_gro_id = 0 where art_nummer = 'WACHT'",
     "update artikelen set art_gro_id = (select min(gro_id) from grootboeken where gro_grootboek = '8000')"
     " where art_nummer = 'WACHT'",
     "Artikel WACHT (Artikel WACHT) heeft geen grootboek: kies het Grootboek omzet in Tabellen > Administratie"
     " orders / facturen > Artikelen."},
    {"vat_code", "update btwgrootboeken set bgr_bdr_id = 0 where bgr_btw_id = 'L'",
     "update btwgrootboeken set bgr_bdr_id = :c where bgr_btw_id = 'L'",
     "BTW code L (BTW L) heeft geen grootboek voor dit bedrijf: koppel een grootboek op het tabblad Grootboek"
     " koppeling in Tabellen > Administratie orders / facturen > BTW."},
};

TEST_P(InvoiceFinaliseTest, MakingFinalIsRefusedWhileAJournalRowWouldHaveNoLedger)
{
    const int rei = debtor("Jansen");
    for (const LedgerCase &c : kLedgerCases) {
        SCOPED_TRACE(c.name);
        const int opd = invoice(rei);
        line(opd, m_ride, "2", "25.00");
        line(opd, m_extra, "1", "5.00");
        const int numbered = counter();
        const int booked = db().scalar("select count(*) from journaalposten").toInt();
        db().exec(QString::fromUtf8(c.unlink), {{":c", company()}});
        const FinaliseResult refused = finalise(opd);
        EXPECT_EQ(refused.outcome, FinaliseResult::Outcome::NoLedger);
        EXPECT_EQ(refused.refusal, invoicing::kJournalWithoutLedger + QLatin1Char('\n') + QString::fromUtf8(c.cause));
        EXPECT_EQ(number(opd), 0);
        EXPECT_EQ(counter(), numbered);
        EXPECT_EQ(db().scalar("select count(*) from journaalposten").toInt(), booked);

        db().exec(QString::fromUtf8(c.relink), {{":c", company()}});
        ASSERT_EQ(finalise(opd).outcome, FinaliseResult::Outcome::Final);
        // Its credit note books on the same accounts, and is refused the same way meanwhile.
        const int credit = invoicing::creditInvoice(db(), company(), opd, QDate::currentDate());
        ASSERT_GT(credit, 0);
        db().exec(QString::fromUtf8(c.unlink), {{":c", company()}});
        EXPECT_EQ(finalise(credit).outcome, FinaliseResult::Outcome::NoLedger);
        db().exec(QString::fromUtf8(c.relink), {{":c", company()}});
        ASSERT_EQ(finalise(credit).outcome, FinaliseResult::Outcome::Final);
        for (int invoice : {opd, credit}) {
            Decimal debtorSide, bookings;
            QSqlQuery q = db().exec("select jou_soort, jou_grootboek, jou_bedrag from journaalposten where jou_opd_id = :o",
                                    {{":o", invoice}});
            while (q.next()) {
                EXPECT_FALSE(q.value(1).toString().isEmpty());
                (q.value(0).toString() == "K" ? debtorSide : bookings) += Decimal::fromVariant(q.value(2));
            }
            EXPECT_EQ(debtorSide, bookings);
            EXPECT_EQ(debtorSide, invoice == opd ? money("60.55") : money("-60.55"));
        }
    }
}

struct NumberCase {
    const char *name;
    int multi;
    bool ofSubcentral;
    bool subcentralRow;
    int expected, companyCounter, subCounter;
};

TEST_P(InvoiceFinaliseTest, NumbersComeFromTheCompanyOrTheDebtorsSubcentral)
{
    const NumberCase cases[] = {
        // name, multi, debtor of a sub-central, that sub-central has a row, number, company's counter, sub-central's
        {"CompanyCounter", 0, true, true, 41, 41, 500},
        {"SubcentralCounter", 1, true, true, 501, 40, 501},
        {"SubcentralWithoutRowMovesTheCompanyOnce", 1, true, false, 41, 41, 500},
        {"DebtorWithoutSubcentral", 1, false, true, 41, 41, 500},
    };
    const int sub = insert("subcentrales", "sub_id", {{"sub_bdr_id", company()}, {"sub_faktuurnummer", 500}});
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.name);
        db().exec("update bedrijven set bdr_multi_factuur = :m where bdr_id = :c", {{":m", c.multi}, {":c", company()}});
        db().exec("update constanten set con_factuurnummer = 40 where con_bdr_id = :c", {{":c", company()}});
        db().exec("update subcentrales set sub_faktuurnummer = 500");
        const int rei = debtor(c.name, {{"rei_subcentrale", c.ofSubcentral ? (c.subcentralRow ? sub : sub + 1000) : 0}});
        const int opd = invoice(rei);
        line(opd, m_extra, "1", "5.00");
        const FinaliseResult made = finalise(opd);
        EXPECT_EQ(made.number, c.expected);
        EXPECT_EQ(counter(), c.companyCounter);
        EXPECT_EQ(db().scalar("select sub_faktuurnummer from subcentrales where sub_id = :s", {{":s", sub}}).toInt(),
                  c.subCounter);
    }
}

TEST_P(InvoiceFinaliseTest, AFailedFinalisingLeavesNoNumberAndNoHalfFinalInvoice)
{
    const int opd = standardInvoice();
    const int other = standardInvoice();
    ASSERT_EQ(finalise(other).outcome, FinaliseResult::Outcome::Final);
    const int rows = db().scalar("select count(*) from journaalposten").toInt();
    // The second extra line belongs to a final invoice: it is refused, and with it the whole step.
    const QList<QVariantMap> extra{
        {{"reg_opd_id", opd}, {"reg_aantal", "1"}, {"reg_eenheidsprijs", "3.00"}, {"reg_code", m_extra}},
        {{"reg_opd_id", other}, {"reg_aantal", "1"}, {"reg_eenheidsprijs", "3.00"}, {"reg_code", m_extra}}};
    const FinaliseResult failed = finalise(opd, extra);
    EXPECT_EQ(failed.outcome, FinaliseResult::Outcome::LineRefused);
    EXPECT_FALSE(failed.refusal.isEmpty());
    EXPECT_EQ(counter(), 1);
    const QVariantMap h = invoicing::readInvoice(db(), company(), opd);
    EXPECT_EQ(h.value("opd_factuur_mut").toInt(), 1);
    EXPECT_EQ(h.value("opd_factuur").toInt(), 0);
    EXPECT_EQ(total(opd), money("60.55"));   // the first extra line went back too
    EXPECT_EQ(db().scalar("select count(*) from journaalposten").toInt(), rows);
    EXPECT_EQ(db().scalar("select count(*) from berichten where ber_type = 7").toInt(), 1);
    // The next invoice made final takes the next number: the series has no gap.
    EXPECT_EQ(finalise(opd).number, 2);
}

TEST_P(InvoiceFinaliseTest, WorkstationsFinalisingAtOnceGiveAnUnbrokenSeries)
{
    constexpr int kWorkstations = 4, kEach = 8;
    const int rei = debtor("Jansen");
    QList<int> invoices[kWorkstations];
    for (int w = 0; w < kWorkstations; ++w)
        for (int i = 0; i < kEach; ++i) {
            invoices[w] << invoice(rei);
            line(invoices[w].last(), m_extra, "1", "5.00");
        }
    // One invoice every workstation tries to make final: one of them numbers it.
    const int contested = invoice(rei);
    line(contested, m_extra, "1", "5.00");
    std::mutex openLock;
    QList<int> numbers[kWorkstations];
    int refused[kWorkstations] = {};
    testsupport::onThreadsAtOnce(kWorkstations, [&](int w) {
        std::unique_lock lock(openLock);
        platform::Db own = db().clone();
        lock.unlock();
        QList<int> mine = invoices[w];
        mine.insert(kEach / 2, contested);
        for (int opd : mine) {
            const FinaliseResult r = invoicing::finaliseInvoice(own, {company(), opd, program.user(), QDate::currentDate(), false, {}});
            if (r.outcome == FinaliseResult::Outcome::Final)
                numbers[w] << r.number;
            else if (r.outcome == FinaliseResult::Outcome::AlreadyFinal)
                ++refused[w];
        }
    });
    QList<int> all;
    int refusals = 0;
    for (int w = 0; w < kWorkstations; ++w) {
        all << numbers[w];
        refusals += refused[w];
    }
    std::sort(all.begin(), all.end());
    const int expected = kWorkstations * kEach + 1;
    ASSERT_EQ(all.size(), expected);
    for (int i = 0; i < expected; ++i)
        EXPECT_EQ(all[i], i + 1);
    EXPECT_EQ(refusals, kWorkstations - 1);
    EXPECT_EQ(counter(), expected);
    EXPECT_EQ(db().scalar("select count(distinct opd_factuur) from opdrachten where opd_factuur_mut = 0").toInt(), expected);
    EXPECT_EQ(db().scalar("select count(*) from journaalposten where jou_soort = 'K'").toInt(), expected);
}

TEST_P(InvoiceFinaliseTest, ReopeningDropsTheJournalUnlessExportedAndTheNumberIsNeverGivenAgain)
{
    const int opd = standardInvoice();
    ASSERT_EQ(finalise(opd).number, 1);
    EXPECT_EQ(invoicing::reopenInvoice(db(), company(), opd), invoicing::ReopenOutcome::Reopened);
    QVariantMap h = invoicing::readInvoice(db(), company(), opd);
    EXPECT_EQ(h.value("opd_factuur_mut").toInt(), 1);
    EXPECT_EQ(h.value("opd_factuur").toInt(), 0);
    EXPECT_EQ(h.value("opd_por_id").toInt(), 0);
    EXPECT_EQ(h.value("opd_order_mut").toInt(), 0);
    EXPECT_TRUE(journalOf(opd).isEmpty());
    EXPECT_EQ(invoicing::reopenInvoice(db(), company(), opd), invoicing::ReopenOutcome::NotFinal);

    ASSERT_EQ(finalise(opd).number, 2);
    EXPECT_EQ(counter(), 2);
    // One exported row keeps the invoice final, with all its rows.
    const QList<invoicing::JournalRow> rows = journalOf(opd);
    ASSERT_TRUE(invoicing::markJournalRowsFinal(db(), company(), {rows.last().jou_id}, "--CSV--",
                                                QDateTime::currentDateTime())
                    .done);
    EXPECT_EQ(invoicing::finalJournalRows(db(), opd), 1);
    EXPECT_EQ(invoicing::reopenInvoice(db(), company(), opd), invoicing::ReopenOutcome::Exported);
    EXPECT_EQ(number(opd), 2);
    EXPECT_EQ(db().scalar("select count(*) from journaalposten where jou_opd_id = :o", {{":o", opd}}).toInt(), 5);
}

TEST_P(InvoiceFinaliseTest, CreditTakesBackEveryLineAndIsBookedNegative)
{
    const int opd = standardInvoice();
    // Only a final invoice is credited.
    EXPECT_EQ(platform::callProcedure(db(), "PROC_CREDIT", {{"id", opd}, {"bedrijf", company()}}).toInt(), 0);
    ASSERT_EQ(finalise(opd).outcome, FinaliseResult::Outcome::Final);
    db().exec("update opdrachten set opd_afdruk = 1, opd_betaald = 60.55 where opd_id = :o", {{":o", opd}});
    const int credit = platform::callProcedure(db(), "PROC_CREDIT", {{"id", opd}, {"bedrijf", company()}}).toInt();
    ASSERT_GT(credit, 0);
    const QVariantMap h = invoicing::readInvoice(db(), company(), credit);
    EXPECT_EQ(h.value("opd_factuur_mut").toInt(), 1);
    EXPECT_EQ(h.value("opd_factuur").toInt(), 0);
    EXPECT_EQ(h.value("opd_afdruk").toInt(), 0);
    EXPECT_EQ(Decimal::fromVariant(h.value("opd_betaald")), Decimal());
    EXPECT_EQ(h.value("opd_factuurdatum").toDate(), QDate::currentDate());
    EXPECT_EQ(total(credit), money("-60.55"));
    EXPECT_EQ(db().scalar("select count(*) from opdrachtregels where reg_opd_id = :o and reg_rit > 0", {{":o", credit}})
                  .toInt(),
              1);
    ASSERT_EQ(finalise(credit).number, 2);
    const QList<invoicing::JournalRow> rows = journalOf(credit);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows[0].jou_bedrag, money("-60.55"));
    // The original is left as it was.
    EXPECT_EQ(total(opd), money("60.55"));
}

TEST_P(InvoiceFinaliseTest, CopyIsANewOpenInvoiceAndSplittingMovesEachTravellersLines)
{
    const int opd = standardInvoice();
    ASSERT_EQ(finalise(opd).outcome, FinaliseResult::Outcome::Final);
    db().exec("update opdrachten set opd_digitaal = 1, opd_email = 1 where opd_id = :o", {{":o", opd}});
    const int copy = platform::callProcedure(db(), "PROC_KOPIE_FACTUUR", {{"id", opd}, {"bedrijf", company()}}).toInt();
    ASSERT_GT(copy, 0);
    QVariantMap h = invoicing::readInvoice(db(), company(), copy);
    EXPECT_EQ(h.value("opd_factuur_mut").toInt(), 1);
    EXPECT_EQ(h.value("opd_factuur").toInt(), 0);
    EXPECT_EQ(h.value("opd_digitaal").toInt() + h.value("opd_email").toInt(), 0);
    EXPECT_EQ(total(copy), money("60.55"));

    const int piet = debtor("Piet"), klaas = debtor("Klaas");
    const int own = line(copy, m_extra, "2", "5.00", {{"reg_reiziger", piet}});
    const int second = line(copy, m_extra, "1", "7.00", {{"reg_reiziger", klaas}});
    const int third = line(copy, m_extra, "1", "3.00", {{"reg_reiziger", piet}});
    EXPECT_EQ(platform::callProcedure(db(), "FactuurSplitsen", {{"id", copy}, {"bedrijf", company()}}).toInt(), 2);
    // The first traveller's lines stay; each other traveller's lines move, keeping their keys.
    EXPECT_EQ(total(copy), money("60.55"));
    const int pietsInvoice = db().scalar("select reg_opd_id from opdrachtregels where reg_id = :r", {{":r", own}}).toInt();
    EXPECT_EQ(db().scalar("select reg_opd_id from opdrachtregels where reg_id = :r", {{":r", third}}).toInt(), pietsInvoice);
    const int klaasInvoice = db().scalar("select reg_opd_id from opdrachtregels where reg_id = :r", {{":r", second}}).toInt();
    EXPECT_NE(pietsInvoice, copy);
    EXPECT_NE(klaasInvoice, pietsInvoice);
    EXPECT_EQ(total(pietsInvoice), money("15.73"));
    EXPECT_EQ(total(klaasInvoice), money("8.47"));
    // A final invoice is not split.
    EXPECT_EQ(platform::callProcedure(db(), "FactuurSplitsen", {{"id", opd}, {"bedrijf", company()}}).toInt(), 0);
}

TEST_P(InvoiceFinaliseTest, DiscountIsBookedOnceAndTheExemptionMovesTheVatIntoThePrice)
{
    const int rei = debtor("Jansen", {{"rei_korting", "10"}});
    const int opd = invoice(rei);
    const int discounted = line(opd, m_extra, "1", "12.50", {{"reg_tekst", "Wachttijd"}});
    const int kept = line(opd, m_extra, "1", "20.00", {{"reg_korting", 0}});
    ASSERT_TRUE(invoicing::applyInvoiceDiscount(db(), company(), opd, money("10"), QLatin1Char(',')));
    QVariantMap l = rowOf("select reg_eenheidsprijs, reg_tekst from opdrachtregels where reg_id = :r", {{":r", discounted}});
    EXPECT_EQ(Decimal::fromVariant(l.value("reg_eenheidsprijs")), money("11.25"));
    EXPECT_EQ(l.value("reg_tekst").toString(), "Wachttijd inclusief 10,00 % korting");
    EXPECT_EQ(Decimal::fromVariant(db().scalar("select reg_eenheidsprijs from opdrachtregels where reg_id = :r", {{":r", kept}})),
              money("20.00"));
    EXPECT_EQ(invoicing::readInvoice(db(), company(), opd).value("opd_korting").toInt(), 1);
    // A second run (here or at another workstation) changes nothing.
    EXPECT_FALSE(invoicing::applyInvoiceDiscount(db(), company(), opd, money("10"), QLatin1Char(',')));
    EXPECT_EQ(Decimal::fromVariant(db().scalar("select reg_eenheidsprijs from opdrachtregels where reg_id = :r",
                                               {{":r", discounted}})),
              money("11.25"));

    const int none = line(opd, m_extra, "0", "9.00");
    db().exec("update opdrachtregels set reg_aantal = 2, reg_eenheidsprijs = 10 where reg_id = :r", {{":r", kept}});
    shell::owners().storeOrderLine(db(), company(), {{"reg_id", kept}, {"reg_aantal", "2"}});
    EXPECT_EQ(invoicing::applyVatExemption(db(), company(), opd, "VRIJ"), 2);
    l = rowOf("select reg_eenheidsprijs, reg_btw_perc, reg_btw_id, reg_btw from opdrachtregels where reg_id = :r", {{":r", kept}});
    EXPECT_EQ(Decimal::fromVariant(l.value("reg_eenheidsprijs")), money("12.10"));
    EXPECT_EQ(Decimal::fromVariant(l.value("reg_btw_perc")), Decimal());
    EXPECT_EQ(l.value("reg_btw_id").toString(), "VRIJ");
    EXPECT_EQ(Decimal::fromVariant(l.value("reg_btw")), Decimal());
    EXPECT_EQ(rowOf("select reg_btw_id from opdrachtregels where reg_id = :r", {{":r", none}}).value("reg_btw_id").toString(), "H");
}

TEST_P(InvoiceFinaliseTest, ExtraCostsOfTheRidesAreChargedOncePerRide)
{
    const int rei = debtor("Jansen");
    const int rit = ride(rei, "25.00");
    const QDateTime early(QDate::currentDate(), QTime(8, 0)), late(QDate::currentDate(), QTime(9, 0));
    for (const auto &[when, price] : {std::pair{late, "4.00"}, std::pair{early, "2.50"}})
        insert("planningkosten", "pko_id",
               {{"pko_pla_id", rit}, {"pko_datum", when}, {"pko_art_id", m_extra}, {"pko_tekst", "Wachttijd"},
                {"pko_aantal", "1"}, {"pko_bedrag_eenheid", price}, {"pko_btw_id", "H"}, {"pko_btw_perc", "21"}});
    const int opd = invoice(rei);
    line(opd, m_ride, "1", "25.00", {{"reg_rit", rit}});
    line(opd, m_ride, "1", "25.00", {{"reg_rit", rit}});   // the ride twice on the invoice
    const QList<QVariantMap> extra = invoicing::extraCostLines(db(), company(), opd);
    ASSERT_EQ(extra.size(), 2);
    EXPECT_EQ(Decimal::fromVariant(extra[0].value("reg_eenheidsprijs")), money("2.50"));   // by date
    EXPECT_EQ(extra[0].value("reg_rit").toInt(), rit);
    EXPECT_EQ(extra[0].value("reg_btw_id").toString(), "H");
    ASSERT_EQ(finalise(opd, extra).outcome, FinaliseResult::Outcome::Final);
    EXPECT_EQ(total(opd), money("62.36"));
    // Made final again after reopening, the costs already on the invoice are not added twice.
    ASSERT_EQ(invoicing::reopenInvoice(db(), company(), opd), invoicing::ReopenOutcome::Reopened);
    EXPECT_TRUE(invoicing::extraCostLines(db(), company(), opd).isEmpty());
}

TEST_P(InvoiceFinaliseTest, ExportsReadThePeriodAndMakeTheirRowsFinalAllOrNothing)
{
    const int inPeriod = standardInvoice(QDate(2026, 3, 31));
    const int before = standardInvoice(QDate(2026, 2, 28));
    ASSERT_EQ(finalise(inPeriod).outcome, FinaliseResult::Outcome::Final);
    ASSERT_EQ(finalise(before).outcome, FinaliseResult::Outcome::Final);
    const int other = program.addCompany("Ander");
    db().exec("insert into journaalposten (jou_bdr_id, jou_opd_id, jou_datum_factuur, jou_soort) values (:c, 999, :d, 'K')",
              {{":c", other}, {":d", QDateTime(QDate(2026, 3, 15), QTime(0, 0))}});

    QList<invoicing::JournalRow> rows = invoicing::journalRowsToExport(db(), company(), QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_EQ(rows.size(), 5);
    for (const invoicing::JournalRow &r : rows)
        EXPECT_EQ(r.jou_opd_id, inPeriod);
    EXPECT_EQ(rows[0].jou_soort, "K");
    QList<int> ids;
    for (const invoicing::JournalRow &r : rows)
        ids << r.jou_id;
    const QDateTime moment(QDate(2026, 4, 2), QTime(10, 0));
    const invoicing::JournalFinal made = invoicing::markJournalRowsFinal(db(), company(), ids, "Exact Win", moment);
    EXPECT_TRUE(made.done);
    EXPECT_EQ(made.marked, 5);
    EXPECT_EQ(rowOf("select jou_pakket, jou_export_datum from journaalposten where jou_id = :j", {{":j", ids[2]}})
                  .value("jou_pakket")
                  .toString(),
              "Exact Win");
    EXPECT_TRUE(invoicing::journalRowsToExport(db(), company(), QDate(2026, 3, 1), QDate(2026, 3, 31)).isEmpty());

    // A row exported meanwhile: nothing of the second run is made final.
    rows = invoicing::journalRowsToExport(db(), company(), QDate(2026, 2, 1), QDate(2026, 2, 28));
    QList<int> second{ids[0]};
    for (const invoicing::JournalRow &r : rows)
        second << r.jou_id;
    const invoicing::JournalFinal refused = invoicing::markJournalRowsFinal(db(), company(), second, "BDO", moment);
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(refused.refusal, invoicing::kJournalNotFinal);
    EXPECT_EQ(invoicing::journalRowsToExport(db(), company(), QDate(2026, 2, 1), QDate(2026, 2, 28)).size(), 5);
    // Another company's rows are not this company's to make final.
    const int foreign = db().scalar("select jou_id from journaalposten where jou_bdr_id = :c", {{":c", other}}).toInt();
    EXPECT_FALSE(invoicing::markJournalRowsFinal(db(), company(), {foreign}, "BDO", moment).done);
}

TEST_P(InvoiceFinaliseTest, CollectingCombinesBookingsPerAccountAndCanRunAgain)
{
    const int rei = debtor("Jansen");
    const int opd = invoice(rei);
    line(opd, m_extra, "1", "10.00");
    line(opd, m_extra, "2", "5.00");
    line(opd, m_ride, "1", "20.00");
    ASSERT_EQ(finalise(opd).outcome, FinaliseResult::Outcome::Final);
    EXPECT_EQ(journalOf(opd).size(), 7);
    EXPECT_EQ(platform::callProcedure(db(), "PROC_VERZAMEL_GROOTBOEKEN", {{"id", opd}, {"bedrijf", company()}}).toInt(), 2);
    const QList<invoicing::JournalRow> rows = journalOf(opd);
    ASSERT_EQ(rows.size(), 5);
    Decimal bookings;
    for (const invoicing::JournalRow &r : rows.mid(1))
        bookings += r.jou_bedrag;
    EXPECT_EQ(bookings, rows[0].jou_bedrag);
    EXPECT_EQ(rowOf("select jou_bedrag, jou_opd_reg_id from journaalposten where jou_opd_id = :o and jou_soort = 'O'"
                    " and jou_btw_code = 'H'",
                    {{":o", opd}})
                  .value("jou_opd_reg_id")
                  .toInt(),
              0);
    EXPECT_EQ(platform::callProcedure(db(), "PROC_VERZAMEL_GROOTBOEKEN", {{"id", opd}, {"bedrijf", company()}}).toInt(), 0);
}

TEST_P(InvoiceFinaliseTest, TheRemainderFollowsWhatWasPaidAndOpenPaymentsListIt)
{
    const int opd = standardInvoice();
    ASSERT_EQ(finalise(opd).outcome, FinaliseResult::Outcome::Final);
    const QString open = "select count(*) from opdrachten where opd_id = :o and " + invoicing::openPaymentCondition();
    db().exec("update opdrachten set opd_betaald = null where opd_id = :o", {{":o", opd}});
    EXPECT_EQ(db().scalar(open, {{":o", opd}}).toInt(), 1);
    EXPECT_EQ(Decimal::fromVariant(db().scalar("select opd_restant from opdrachten where opd_id = :o", {{":o", opd}})),
              money("60.55"));
    db().exec("update opdrachten set opd_betaald = 20 where opd_id = :o", {{":o", opd}});
    EXPECT_EQ(Decimal::fromVariant(db().scalar("select opd_restant from opdrachten where opd_id = :o", {{":o", opd}})),
              money("40.55"));
    db().exec("update opdrachten set opd_betaald = 60.55 where opd_id = :o", {{":o", opd}});
    EXPECT_EQ(db().scalar(open, {{":o", opd}}).toInt(), 0);
}

TEST_P(InvoiceFinaliseTest, CollectingOrdersLeavesAFuneralOrdersInvoiceAndDeletesOnlyEmptiedOrders)
{
    const int rei = debtor("Jansen");
    const int first = invoice(rei), second = invoice(rei), funeral = invoice(rei);
    for (int opd : {first, second, funeral})
        line(opd, m_extra, "1", "5.00", {{"reg_rit", ride(rei, "5.00")}});
    insert("uitvaartorder", "uit_id", {{"uit_opd_id", funeral}});
    EXPECT_EQ(orders::collectFinalOrders(db(), company(), rei), 1);
    EXPECT_EQ(db().scalar("select count(*) from opdrachtregels where reg_opd_id = :o", {{":o", first}}).toInt(), 2);
    EXPECT_TRUE(invoicing::readInvoice(db(), company(), second).isEmpty());
    EXPECT_EQ(db().scalar("select count(*) from opdrachtregels where reg_opd_id = :o", {{":o", funeral}}).toInt(), 1);
    EXPECT_EQ(total(first), money("12.10"));
}

INSTANTIATE_TEST_SUITE_P(Engines, InvoiceFinaliseTest, testsupport::engines(), testsupport::engineName);

} // namespace

// Order and quote lines and headers on the program's own tables: amounts and totals, stock,
// the prices a debtor gets, numbers, making final, copies, packages, discounts and quotes
// turned into orders.
#include "orders_support.h"

#include <orders/pricing/pricelookup.h>
#include <orders/procedures.h>
#include <orders/processing/driverinvoices.h>
#include <orders/services.h>

#include <invoicing/services.h>

#include <shell/services.h>

#include <platform/procedures.h>

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace orderstest;
using orders::orderKind;
using orders::quoteKind;

namespace {

class OrderStoreTest : public OrdersTest {
protected:
    void SetUp() override { vat("H", "21"); }

    Decimal headerTotal(int id, const char *column = "opd_totaal")
    {
        return value(QStringLiteral("select %1 from opdrachten where opd_id = :id").arg(QLatin1String(column)),
                     {{":id", id}});
    }
    Decimal sold(int art) { return value("select art_voorraad from artikelen where art_id = :a", {{":a", art}}); }
};

TEST_P(OrderStoreTest, LinesCarryTheirAmountsAndTheOrderTheirSums)
{
    const int rei = debtor("Jansen");
    const int art = article("A1", "12.50", "H");
    const int order = header(rei);
    const int first = line(order, art, "3", "12.50");
    line(order, art, "1", "0.50");
    platform::expectColumns(db(), "opdrachtregels", "reg_id = :id", {{":id", first}},
                            {{"reg_netto", 37.5}, {"reg_btw", 7.88}, {"reg_totaal", 45.38}, {"reg_bdr_id", company()},
                             {"reg_xmltag", company()}, {"reg_korting", 1}, {"reg_mag_id", 0}});
    EXPECT_EQ(headerTotal(order, "opd_netto"), money("38.00"));
    EXPECT_EQ(headerTotal(order, "opd_btw"), money("7.98"));
    EXPECT_EQ(headerTotal(order), money("45.98"));

    ASSERT_TRUE(orders::deleteLine(db(), orderKind(), company(), first));
    EXPECT_EQ(headerTotal(order), money("0.60"));
}

// Lines written together are stored as the same line written alone through the driver stores
// it: each kind of value the program writes, a null of every kind, a text with characters beyond
// the basic plane, moments local and in UTC, in the hour the clocks skip, and out of range.
TEST_P(OrderStoreTest, LinesWrittenTogetherAreStoredAsALineWrittenAlone)
{
    const bool sqlite = GetParam() == platform::Engine::SQLite;
    const QDateTime local(QDate(2026, 12, 18), QTime(10, 15, 30, 250));
    // The order each row is written to tells the rows apart; its alone twin goes to 1000 more.
    QList<QVariantList> rows{
        {901, 7, qlonglong(1) << 30, 1.5, QString::fromUtf8("caf\xc3\xa9 \xf0\x9f\x98\x80"), QStringLiteral("12.3456"), local},
        {902, QVariant(QMetaType::fromType<int>()), QVariant(), QVariant(QMetaType::fromType<double>()), QString(),
         QVariant(), QDateTime()},
        {903, -3, uint(4000), -0.25, QStringLiteral(""), QStringLiteral("-0.0001"), QDateTime(QDate(2027, 3, 28), QTime(2, 30))},
        {904, 0, qlonglong(-9), 0.0, QStringLiteral("tab\tline\nend"), QStringLiteral("100"),
         QDateTime(QDate(2026, 7, 1), QTime(8, 0), Qt::UTC)},
        {905, 1, 2, 3.0, QStringLiteral("x"), QStringLiteral("1"), QDateTime(QDate(999, 1, 1), QTime(12, 0))},
    };
    if (sqlite)
        rows.append(QVariantList{906, true, false, 2.0, QStringLiteral("bool"), QStringLiteral("0"), local});
    const QStringList columns{"reg_opd_id", "reg_rit", "reg_reiziger", "reg_inkoopprijs", "reg_tekst", "reg_aantal", "reg_datum"};
    platform::RowWriter(db(), QStringLiteral("opdrachtregels"), QStringLiteral("reg_id"))
        .insertMany(columns, rows, QStringLiteral("reg_opd_id"));
    for (const QVariantList &row : rows) {
        QVariantMap binds;
        for (int c = 0; c < columns.size(); ++c)
            binds.insert(QLatin1Char(':') + columns[c], c == 0 ? QVariant(row[0].toInt() + 1000) : row[c]);
        db().exec(QStringLiteral("insert into opdrachtregels (reg_opd_id, reg_rit, reg_reiziger, reg_inkoopprijs, reg_tekst,"
                                 " reg_aantal, reg_datum) values (:reg_opd_id, :reg_rit, :reg_reiziger, :reg_inkoopprijs,"
                                 " :reg_tekst, :reg_aantal, :reg_datum)"),
                  binds);
    }
    // What each engine keeps of a value: SQLite its storage class and literal, PostgreSQL its text.
    QStringList kept;
    for (const QString &c : columns.mid(1))
        kept << (sqlite ? QStringLiteral("typeof(%1) || ':' || quote(%1)").arg(c)
                        : QStringLiteral("coalesce(%1::text, 'NULL')").arg(c));
    const auto stored = [&](int order) {
        QSqlQuery q = db().exec(QStringLiteral("select %1 from opdrachtregels where reg_opd_id = :o").arg(kept.join(", ")),
                                {{":o", order}});
        QStringList values;
        if (q.next())
            for (int c = 0; c < kept.size(); ++c)
                values << q.value(c).toString();
        return values.join(QLatin1Char('|')).toStdString();
    };
    for (const QVariantList &row : rows) {
        const int order = row[0].toInt();
        SCOPED_TRACE(order);
        EXPECT_NE(stored(order), "");
        EXPECT_EQ(stored(order), stored(order + 1000));
    }
}

TEST_P(OrderStoreTest, StockFollowsTheChangeOfQuantityNotEveryStore)
{
    const int rei = debtor("Jansen");
    const int kept = article("V1", "2.00", "H", {{"art_voorraad_beheer", 1}, {"art_besteld_aantal", 10}});
    const int free = article("F1", "2.00", "H");
    const int order = header(rei);
    const int id = line(order, kept, "3", "2.00");
    line(order, free, "5", "2.00");
    EXPECT_EQ(sold(kept), money("3"));
    EXPECT_EQ(sold(free), money("0"));
    EXPECT_EQ(value("select art_voorraad_actueel from artikelen where art_id = :a", {{":a", kept}}), money("7"));

    // Stored again unchanged, then with another quantity: only the difference counts.
    orders::OrderLine l = *orders::readLine(db(), orderKind(), company(), id);
    orders::storeLine(db(), orderKind(), company(), l);
    EXPECT_EQ(sold(kept), money("3"));
    l.aantal = money("5");
    orders::storeLine(db(), orderKind(), company(), l);
    EXPECT_EQ(sold(kept), money("5"));
    // Moved to another article: the first one gets its quantity back.
    l.price.code = free;
    orders::storeLine(db(), orderKind(), company(), l);
    EXPECT_EQ(sold(kept), money("0"));

    l.price.code = kept;
    orders::storeLine(db(), orderKind(), company(), l);
    ASSERT_TRUE(orders::deleteLine(db(), orderKind(), company(), id));
    EXPECT_EQ(sold(kept), money("0"));
}

TEST_P(OrderStoreTest, AFinalInvoiceOrAnotherCompanysOrderTakesNoLines)
{
    const int rei = debtor("Jansen");
    const int art = article("A1", "10.00", "H");
    const int order = header(rei);
    const int id = line(order, art, "1", "10.00");

    // A final order is still an open invoice: the invoice screen may change its lines.
    ASSERT_TRUE(orders::makeFinal(db(), orderKind(), company(), order));
    EXPECT_GT(line(order, art, "1", "10.00"), 0);

    db().exec("update opdrachten set opd_factuur_mut = 0 where opd_id = :id", {{":id", order}});
    orders::OrderLine l = *orders::readLine(db(), orderKind(), company(), id);
    l.aantal = money("9");
    const orders::LineWrite w = orders::storeLine(db(), orderKind(), company(), l);
    EXPECT_EQ(w.id, 0);
    EXPECT_EQ(w.refusal, orders::kHeaderFinal);
    EXPECT_FALSE(orders::deleteLine(db(), orderKind(), company(), id));
    EXPECT_EQ(value("select reg_aantal from opdrachtregels where reg_id = :id", {{":id", id}}), money("1"));

    const int other = program.addCompany("Ander");
    EXPECT_FALSE(orders::readLine(db(), orderKind(), other, id));
    EXPECT_EQ(orders::storeLine(db(), orderKind(), other, orders::newLine(orderKind(), order, rei, other, QDate())).id, 0);
}

TEST_P(OrderStoreTest, NumbersComeFromTheCompanysCountersAndMakingFinalLogsOnce)
{
    const int rei = debtor("Jansen");
    const int a = header(rei), b = header(rei);
    const int quote = header(rei, QDate(2026, 3, 15), quoteKind());
    const int numberA = db().scalar("select opd_opdracht from opdrachten where opd_id = :id", {{":id", a}}).toInt();
    EXPECT_EQ(db().scalar("select opd_opdracht from opdrachten where opd_id = :id", {{":id", b}}).toInt(), numberA + 1);
    EXPECT_EQ(db().scalar("select con_ordernummer from constanten where con_bdr_id = :c", {{":c", company()}}).toInt(),
              numberA + 1);
    EXPECT_GT(db().scalar("select off_offerte from offertes where off_id = :id", {{":id", quote}}).toInt(), 0);
    platform::expectColumns(db(), "opdrachten", "opd_id = :id", {{":id", a}},
                            {{"opd_order_mut", 1}, {"opd_mut", 1}, {"opd_korting", 0}, {"opd_status", 0},
                             {"opd_xmltag", company()}, {"opd_email", 0}});

    EXPECT_TRUE(orders::makeFinal(db(), orderKind(), company(), a));
    EXPECT_FALSE(orders::makeFinal(db(), orderKind(), company(), a));
    platform::expectColumns(db(), "opdrachten", "opd_id = :id", {{":id", a}}, {{"opd_order_mut", 0}, {"opd_factuur_mut", 1}});
    platform::expectColumns(db(), "berichten", "ber_bedrijf = :c and ber_type = 7", {{":c", company()}},
                            {{"ber_omschrijving", "Order"},
                             {"ber_tekst", QStringLiteral("Definitieve order aangemaakt met nummer %1").arg(numberA)}});
    EXPECT_TRUE(orders::makeFinal(db(), quoteKind(), company(), quote));
    EXPECT_EQ(db().scalar("select count(*) from berichten where ber_type = 7").toInt(), 1);

    // A final header is neither changed nor deleted.
    EXPECT_FALSE(orders::updateHeader(db(), orderKind(), company(), a, {{"opd_betreft", "Later"}}));
    EXPECT_FALSE(orders::deleteHeader(db(), orderKind(), company(), a));
    EXPECT_TRUE(orders::updateHeader(db(), orderKind(), company(), b, {{"opd_betreft", "Bus"}, {"opd_opdracht", 1}}));
    platform::expectColumns(db(), "opdrachten", "opd_id = :id", {{":id", b}}, {{"opd_betreft", "Bus"}, {"opd_opdracht", numberA + 1}});
}

TEST_P(OrderStoreTest, ACopyIsANewOpenDocumentWithItsLines)
{
    const int rei = debtor("Jansen");
    const int art = article("A1", "10.00", "H");
    for (const orders::DocumentKind *kind : {&orderKind(), &quoteKind()}) {
        SCOPED_TRACE(kind->headerTable.toStdString());
        const int source = header(rei, QDate(2026, 3, 15), *kind);
        line(source, art, "2", "10.00", *kind);
        orders::makeFinal(db(), *kind, company(), source);
        const int copy = orders::copyHeader(db(), *kind, company(), source);
        ASSERT_GT(copy, source);
        const QVariantMap original = orders::readHeader(db(), *kind, company(), source);
        const QVariantMap copied = orders::readHeader(db(), *kind, company(), copy);
        EXPECT_EQ(copied.value(kind->open).toInt(), 1);
        EXPECT_EQ(copied.value(kind->number).toInt(), original.value(kind->number).toInt() + 1);
        EXPECT_EQ(Decimal::fromVariant(copied.value(kind->header("totaal"))), money("24.20"));
        EXPECT_EQ(orders::linesOf(db(), *kind, copy).size(), 1);
    }
}

TEST_P(OrderStoreTest, DeletingAnOrderRemovesItsLinesAndGivesTheStockBack)
{
    const int rei = debtor("Jansen");
    const int art = article("V1", "2.00", "H", {{"art_voorraad_beheer", 1}});
    const int order = header(rei);
    line(order, art, "4", "2.00");
    ASSERT_TRUE(orders::deleteHeader(db(), orderKind(), company(), order));
    EXPECT_EQ(db().scalar("select count(*) from opdrachtregels where reg_opd_id = :o", {{":o", order}}).toInt(), 0);
    EXPECT_EQ(db().scalar("select count(*) from opdrachten where opd_id = :o", {{":o", order}}).toInt(), 0);
    EXPECT_EQ(sold(art), money("0"));
}

TEST_P(OrderStoreTest, APackageWritesItsHeadLineAndAComponentLineEachUnpriced)
{
    const int rei = debtor("Jansen");
    vat("L", "9");
    const int coffin = article("K1", "500.00", "H", {{"art_korting", 0}});
    const int flowers = article("B1", "40.00", "L");
    const int pack = article("P1", "0", "H", {{"art_soort", 1}, {"art_tekst", "Pakket uitvaart"}});
    insert("artikelenonderdelen", "aon_id", {{"aon_art_id", pack}, {"aon_sub_art", coffin}, {"aon_aantal", 1}, {"aon_prijs", 450}});
    insert("artikelenonderdelen", "aon_id", {{"aon_art_id", pack}, {"aon_sub_art", flowers}, {"aon_aantal", 2}, {"aon_prijs", 35}});
    // A component whose article has no VAT code is not added.
    const int untaxed = article("G1", "5.00", "Q");
    insert("artikelenonderdelen", "aon_id", {{"aon_art_id", pack}, {"aon_sub_art", untaxed}, {"aon_aantal", 1}, {"aon_prijs", 5}});
    for (const orders::DocumentKind *kind : {&orderKind(), &quoteKind()}) {
        SCOPED_TRACE(kind->headerTable.toStdString());
        const int h = header(rei, QDate(2026, 3, 15), *kind);
        EXPECT_EQ(orders::addPackage(db(), *kind, company(), h, pack, QDate(2026, 4, 2)), 3);
        const QList<orders::OrderLine> lines = orders::linesOf(db(), *kind, h);
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0].price.code, pack);
        EXPECT_EQ(lines[0].price.eenheidsprijs, money("0"));
        EXPECT_EQ(lines[0].price.tekst, QStringLiteral("Pakket uitvaart"));
        EXPECT_EQ(lines[1].price.eenheidsprijs, money("450"));
        EXPECT_EQ(lines[1].price.korting, 0);
        EXPECT_EQ(lines[2].aantal, money("2"));
        EXPECT_EQ(lines[2].price.btw_perc, money("9"));
        EXPECT_EQ(lines[2].datum.date(), QDate(2026, 4, 2));
        EXPECT_EQ(lines[2].reiziger, rei);
    }
}

TEST_P(OrderStoreTest, ThePricesOfADebtorFollowListPeriodsAndActivity)
{
    const int art = article("A1", "20.00", "H");
    const int list = tariffList(QDate(2026, 1, 1), QDate(2026, 12, 31));
    const int closed = tariffList(QDate(2026, 1, 1), QDate(2026, 12, 31), 0);
    listPrice(list, art, "18.00");
    listPrice(closed, art, "10.00");
    const int rei = debtor("Lijst", {{"rei_tal_id", list}, {"rei_tal_id_volgend", closed},
                                     {"rei_tal_datum", QDateTime(QDate(2026, 6, 1), QTime(0, 0))}});
    const int inactive = debtor("Slapend", {{"rei_tal_id", list}, {"rei_actief", 0}});
    ownPrice(inactive, art, "15.00", QDate(2026, 1, 1), QDate(2026, 1, 31));

    const auto list_ = [&](int who, QDate day) { return orders::findPrices(db(), who, art, day).listPrice; };
    EXPECT_EQ(list_(rei, QDate(2026, 12, 31)), std::nullopt);   // from June on the next list, which is closed
    EXPECT_EQ(list_(rei, QDate(2026, 5, 31)), money("18.00"));
    EXPECT_EQ(orders::findPrices(db(), rei, art, QDate(2026, 12, 31), false).listPrice, money("18.00"));
    EXPECT_EQ(orders::findPrices(db(), rei, art, QDate(2027, 1, 1), false).listPrice, std::nullopt);
    EXPECT_EQ(list_(inactive, QDate(2026, 1, 31)), std::nullopt);
    EXPECT_EQ(orders::findPrices(db(), inactive, art, QDate(2026, 1, 31)).customerPrice, money("15.00"));
    EXPECT_EQ(orders::findPrices(db(), inactive, art, QDate(2026, 2, 1)).customerPrice, std::nullopt);
}

TEST_P(OrderStoreTest, DiscountsPriceEveryLineByTheCurrentListAndOwnPrices)
{
    const int listed = article("A1", "20.00", "H");
    const int own = article("A2", "30.00", "H");
    const int plain = article("A3", "40.00", "H");
    const int list = tariffList(QDate(2026, 1, 1), QDate(2026, 12, 31));
    listPrice(list, listed, "18.00");
    listPrice(list, own, "28.00");
    // The next list applies from long ago, yet the run stays on the current one.
    const int rei = debtor("Jansen", {{"rei_tal_id", list}, {"rei_tal_id_volgend", 0},
                                      {"rei_tal_datum", QDateTime(QDate(2000, 1, 1), QTime(0, 0))}});
    ownPrice(rei, own, "25.00", QDate(2026, 1, 1), QDate(2026, 12, 31));
    const int order = header(rei);
    const int a = line(order, listed, "1", "20.00"), b = line(order, own, "1", "30.00"), c = line(order, plain, "1", "99.00");
    EXPECT_EQ(orders::applyDiscounts(db(), orderKind(), company(), order), 3);
    const auto price = [&](int id) { return orders::readLine(db(), orderKind(), company(), id)->price; };
    EXPECT_EQ(price(a).eenheidsprijs, money("18.00"));
    EXPECT_EQ(price(a).afwijkend, 0);
    EXPECT_EQ(price(b).eenheidsprijs, money("25.00"));
    EXPECT_EQ(price(b).afwijkend, 1);
    EXPECT_EQ(price(c).eenheidsprijs, money("99.00"));
    EXPECT_EQ(headerTotal(order, "opd_netto"), money("142.00"));
}

TEST_P(OrderStoreTest, CollectingMovesTheLinesAndTheTotalsFollow)
{
    const int rei = debtor("Jansen");
    const int art = article("A1", "10.00", "H");
    const int first = header(rei), second = header(rei), open = header(rei);
    line(first, art, "1", "10.00");
    line(second, art, "2", "10.00");
    line(open, art, "5", "10.00");
    orders::makeFinal(db(), orderKind(), company(), first);
    orders::makeFinal(db(), orderKind(), company(), second);
    EXPECT_EQ(orders::collectFinalOrders(db(), company(), rei), 1);
    EXPECT_EQ(headerTotal(first), money("36.30"));
    EXPECT_EQ(orders::linesOf(db(), orderKind(), first).size(), 2);
    EXPECT_EQ(db().scalar("select count(*) from opdrachten where opd_id = :id", {{":id", second}}).toInt(), 0);
    EXPECT_EQ(orders::linesOf(db(), orderKind(), open).size(), 1);
    EXPECT_EQ(orders::collectFinalOrders(db(), company(), rei), 0);
}

TEST_P(OrderStoreTest, AWeekStatementIsInvoicedOnceAndClosed)
{
    orders::registerProcedures();
    shell::ensureConstantsRow(db(), company());
    db().exec("update constanten set con_ordernummer = 7 where con_bdr_id = :c", {{":c", company()}});
    const int rei = debtor("Chauffeur Bakker");
    int staffNumber = 500;
    const auto driver = [&](int crediteur) {
        return insert("chauffeurs", "chf_id", {{"chf_bdr_id", company()}, {"chf_kavri", ++staffNumber}, {"chf_naam", "Bakker"},
                                               {"chf_crediteur", crediteur}});
    };
    const auto statement = [&](int chf, const char *omz, const char *rek1, const char *rek3) {
        return insert("weekstaten", "wks_id",
                      {{"wks_chf_id", chf}, {"wks_wag_id", 1}, {"wks_week", 12}, {"wks_mut_online", 1},
                       {"wks_omz_tot", money(omz).toVariant()}, {"wks_rek_1_tot", money(rek1).toVariant()},
                       {"wks_rek_3_tot", money(rek3).toVariant()}});
    };
    const auto invoice = [&](int wks) {
        return platform::callProcedure(db(), "InvoegenWeekStaatOrder", {{"wks_id", wks}, {"bedrijf", company()}}).toMap();
    };
    const auto open = [&](int wks) {
        return db().scalar("select wks_mut_online from weekstaten where wks_id = :w", {{":w", wks}}).toInt();
    };

    const int wks = statement(driver(rei), "100.00", "50.50", "12.00");
    const QVariantMap made = invoice(wks);
    const int order = made.value("opd_id").toInt();
    ASSERT_GT(order, 0) << made.value("refusal").toString().toStdString();
    platform::expectColumns(db(), "opdrachten", "opd_id = :id", {{":id", order}},
                            {{"opd_opdracht", 8}, {"opd_reiziger", rei}, {"opd_order_mut", 0}, {"opd_factuur_mut", 1},
                             {"opd_ref_klant", "Weekstaat 12"}, {"opd_naam", "Chauffeur Bakker"},
                             {"opd_straat", "Factuurweg"}});
    QStringList texts;
    for (const orders::OrderLine &l : orders::linesOf(db(), orderKind(), order))
        texts << l.price.tekst + " " + l.price.eenheidsprijs.toString(2);
    EXPECT_EQ(texts, (QStringList{"Contant weekstaat week 12 100.00", "Rek 1 weekstaat week 12 50.50",
                                  "Uber weekstaat week 12 12.00"}));
    EXPECT_EQ(headerTotal(order), money("162.50"));
    platform::expectColumns(db(), "weekstaten", "wks_id = :w", {{":w", wks}},
                            {{"wks_mut_online", 0}, {"wks_factuurnummer", 8}});

    // Invoiced once only; a statement that cannot be invoiced stays open and nothing is written.
    const int orderCount = db().scalar("select count(*) from opdrachten").toInt();
    EXPECT_EQ(invoice(wks).value("refusal").toString(), orders::kWeekStatementNotOpen);
    const int withoutDebtor = statement(driver(0), "10.00", "0", "0");
    EXPECT_EQ(invoice(withoutDebtor).value("refusal").toString(), orders::kDriverWithoutDebtor);
    const int withoutTurnover = statement(driver(rei), "0", "0", "0");
    EXPECT_EQ(invoice(withoutTurnover).value("refusal").toString(), orders::kWeekStatementWithoutTurnover);
    EXPECT_EQ(db().scalar("select count(*) from opdrachten").toInt(), orderCount);
    EXPECT_EQ(open(withoutDebtor), 1);
    EXPECT_EQ(open(withoutTurnover), 1);
    // Another company's statement is not this company's to invoice.
    const int other = statement(driver(rei), "10.00", "0", "0");
    db().exec("update chauffeurs set chf_bdr_id = :o where chf_id = (select wks_chf_id from weekstaten where wks_id = :w)",
              {{":o", company() + 1}, {":w", other}});
    EXPECT_EQ(invoice(other).value("refusal").toString(), orders::kWeekStatementNotOpen);
    EXPECT_EQ(open(other), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderStoreTest, testsupport::engines(), testsupport::engineName);

// The list of the screen: its filters bind what was typed.
class OrderListTest : public OrdersTest {};

TEST_P(OrderListTest, FiltersAndSearchesPickTheRows)
{
    const int rei = debtor("Jansen");
    const auto add = [&](const QDate &day, const QString &betreft, const QString &naam, int status) {
        const int id = header(rei, day);
        orders::updateHeader(db(), orderKind(), company(), id,
                             {{"opd_betreft", betreft}, {"opd_naam", naam}, {"opd_status", status}});
        return id;
    };
    add(QDate(2026, 3, 2), "Maart", "D'Hondt", 0);
    const int april = add(QDate(2026, 4, 2), "April 50%", "Pietersen", 1);
    add(QDate(2025, 3, 2), "Vorig jaar", "Klaassen", 2);
    orders::makeFinal(db(), orderKind(), company(), april);
    const int other = program.addCompany("Ander");
    orders::insertHeader(db(), orderKind(), other, program.user(), orders::newHeaderValues(orderKind(), QDate(2026, 3, 2), 0, other, 0));

    const auto subjects = [&](orders::HeaderListState s) {
        s.company = company();
        QStringList out;
        for (const QVariantMap &row : orders::readHeaders(db(), orderKind(), s))
            out << row.value("opd_betreft").toString();
        return out;
    };
    orders::HeaderListState s;
    EXPECT_EQ(subjects(s), QStringList({"Vorig jaar", "April 50%", "Maart"}));   // by number, newest first
    s.month = 3;
    EXPECT_EQ(subjects(s), QStringList({"Vorig jaar", "Maart"}));
    s.year = 2026;
    EXPECT_EQ(subjects(s), QStringList({"Maart"}));
    s = {};
    s.status = orders::StatusFilter::Closed;
    EXPECT_EQ(subjects(s), QStringList({"April 50%"}));
    s = {};
    s.search = {QStringLiteral("naam"), QStringLiteral("d'h"), {}};
    EXPECT_EQ(subjects(s), QStringList({"Maart"}));
    s.search = {QStringLiteral("betreft"), QStringLiteral("50%"), {}};
    EXPECT_EQ(subjects(s), QStringList({"April 50%"}));
    s.search = {QStringLiteral("betreft"), QStringLiteral("_"), {}};
    EXPECT_TRUE(subjects(s).isEmpty());
    s.search = {{}, {}, 2};
    EXPECT_EQ(subjects(s), QStringList({"Vorig jaar"}));
    s = {};
    s.sort = orders::SortKey::Refreshed;
    EXPECT_EQ(subjects(s), QStringList({"Vorig jaar", "Maart", "April 50%"}));   // open first
}

TEST_P(OrderListTest, NewHeadersAreDatedByTheChosenMonth)
{
    const QDate march15(2024, 3, 15);
    EXPECT_EQ(orders::newHeaderDate(march15, 0), march15);
    EXPECT_EQ(orders::newHeaderDate(march15, 3), march15);
    EXPECT_EQ(orders::newHeaderDate(march15, 12), QDate(2024, 12, 31));
    EXPECT_EQ(orders::newHeaderDate(march15, 2), QDate(2024, 2, 29));
    const QVariantMap v = orders::newHeaderValues(orderKind(), march15, 12, company(), 30);
    EXPECT_EQ(v.value("opd_factuurdatum").toDate(), QDate(2024, 12, 31));
    EXPECT_EQ(v.value("opd_vervaldatum").toDate(), QDate(2025, 1, 30));

    invoicing::OrderDebtor d;
    d.rei_voorletters = "J.";
    d.rei_naam = "Jansen";
    d.adr_huisnummer = "12";
    d.adr_toevoeging = "b";
    d.rei_incasso = 1;
    const QVariantMap fromDebtor = orders::debtorHeaderValues(orderKind(), d);
    EXPECT_EQ(fromDebtor.value("opd_naam").toString(), QStringLiteral("J. Jansen"));
    EXPECT_EQ(fromDebtor.value("opd_huisnummer").toString(), QStringLiteral("12 b"));
    EXPECT_EQ(fromDebtor.value("opd_incasso").toInt(), 1);
    EXPECT_FALSE(orders::debtorHeaderValues(quoteKind(), d).contains("off_incasso"));
    d.rei_aanhefnaam = "Fam. Jansen";
    EXPECT_EQ(orders::debtorHeaderValues(quoteKind(), d).value("off_naam").toString(), QStringLiteral("Fam. Jansen"));
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderListTest, testsupport::engines(), testsupport::engineName);

} // namespace

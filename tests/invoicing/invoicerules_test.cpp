// The rules of the invoice screen, without database or widgets.
#include <invoicing/invoices/invoicerules.h>
#include <invoicing/invoices/payments.h>

#include <platform/db.h>

#include <gtest/gtest.h>

using namespace invoicing;
using platform::Decimal;

namespace {

Decimal money(const char *text) { return *Decimal::parse(QString::fromLatin1(text)); }

TEST(InvoiceRules, NewInvoiceIsDatedByTheChosenMonth)
{
    const QDate today(2026, 5, 14);
    EXPECT_EQ(newInvoiceDate(today, 0), today);    // "Alles"
    EXPECT_EQ(newInvoiceDate(today, 5), today);    // today's month
    EXPECT_EQ(newInvoiceDate(today, 3), QDate(2026, 3, 31));
    EXPECT_EQ(newInvoiceDate(today, 2), QDate(2026, 2, 28));
    EXPECT_EQ(newInvoiceDate(today, 12), QDate(2026, 12, 31));
    const QVariantMap v = newInvoiceValues(today, 3, 4, 30);
    EXPECT_EQ(v.value("opd_vervaldatum").toDate(), QDate(2026, 4, 30));
    EXPECT_EQ(v.value("opd_factuur_mut").toInt(), 1);
    EXPECT_EQ(v.value("opd_order_mut").toInt(), 0);
    // A new invoice is not counted as mailed.
    EXPECT_EQ(v.value("opd_email").toInt(), 0);
    EXPECT_EQ(v.value("opd_xmltag").toInt(), 4);
}

TEST(InvoiceRules, DebtorGivesAddressNameAndTerm)
{
    InvoiceDebtor d;
    d.rei_id = 9;
    d.rei_voorletters = "J.";
    d.rei_tussenvoegsel = "van";
    d.rei_naam = "Dam";
    d.adr_huisnummer = "12";
    d.adr_toevoeging = "b";
    d.rei_vrijstelling_btw = 1;
    QVariantMap v = debtorInvoiceValues(d, QDate(2026, 1, 10));
    EXPECT_EQ(v.value("opd_naam").toString(), "J. van Dam");
    EXPECT_EQ(v.value("opd_huisnummer").toString(), "12 b");
    EXPECT_EQ(v.value("opd_vervaldatum").toDate(), QDate(2026, 1, 10));   // no term: the invoice date
    EXPECT_EQ(v.value("opd_vrijstelling").toInt(), 1);
    d.rei_aanhefnaam = "Familie Van Dam";
    d.rei_vervaldagen = 14;
    v = debtorInvoiceValues(d, QDate(2026, 1, 10));
    EXPECT_EQ(v.value("opd_naam").toString(), "Familie Van Dam");
    EXPECT_EQ(v.value("opd_vervaldatum").toDate(), QDate(2026, 1, 24));
}

TEST(InvoiceRules, DiscountAndExemptionOfALine)
{
    EXPECT_EQ(discountedPrice(money("12.50"), money("10")), money("11.25"));
    // Four decimals, half to even: 3 % of 0.0125 is 0.000375.
    EXPECT_EQ(discountedPrice(money("0.0125"), money("3")), money("0.0121"));
    EXPECT_EQ(discountedText("Rit", money("10"), QLatin1Char(',')), "Rit inclusief 10,00 % korting");
    EXPECT_EQ(discountQuestion(money("7.5"), QLatin1Char(',')),
              "Wenst u eerst de factuurkorting van 7,50 % voor deze klant te boeken?");
    EXPECT_EQ(exemptedPrice(money("10"), money("4.20"), money("2")), money("12.10"));
    EXPECT_FALSE(exemptedPrice(money("10"), money("0"), money("0")));
}

TEST(InvoiceRules, ActionsFollowTheInvoicesState)
{
    InvoiceState open;
    open.exists = open.open = true;
    InvoiceActions a = invoiceActions(open);
    EXPECT_TRUE(a.editHeader && a.deleteInvoice && a.newLine && a.split);
    EXPECT_FALSE(a.lineActions || a.makeFinal || a.reopen || a.pdf || a.discount);
    open.hasLine = true;
    open.debtorDiscount = money("5");
    a = invoiceActions(open);
    EXPECT_TRUE(a.lineActions && a.makeFinal && a.discount);
    EXPECT_FALSE(a.rideTexts);
    open.lineHasRide = true;
    open.korting = 1;
    a = invoiceActions(open);
    EXPECT_TRUE(a.rideTexts);
    EXPECT_FALSE(a.discount);

    InvoiceState final;
    final.exists = true;
    final.hasLine = true;
    a = invoiceActions(final);
    EXPECT_FALSE(a.editHeader || a.deleteInvoice || a.newLine || a.lineActions || a.makeFinal);
    EXPECT_TRUE(a.reopen);
    EXPECT_FALSE(a.pdf);   // no number yet
    final.factuur = 12;
    final.betaald = money("0.01");
    a = invoiceActions(final);
    EXPECT_TRUE(a.pdf && a.digital && a.paymentConfirmation);
}

TEST(InvoiceRules, AGreyedMakeFinalSaysWhy)
{
    InvoiceState s;
    EXPECT_EQ(makeFinalHint(s, 0), "");
    s.exists = true;
    EXPECT_EQ(makeFinalHint(s, 0), "Deze factuur is al definitief");
    s.open = true;
    EXPECT_EQ(makeFinalHint(s, 0), "Deze factuur heeft nog geen factuurregels");
    EXPECT_EQ(makeFinalHint(s, 2), "De factuurregels worden niet getoond: een artikel, BTW-code of grootboekrekening van de"
                                   " regels ontbreekt");
    s.lineCount = 2;
    EXPECT_EQ(makeFinalHint(s, 2), "Kies eerst een factuurregel");
    s.hasLine = true;
    EXPECT_EQ(makeFinalHint(s, 2), "");
}

struct LayoutCase {
    const char *name;
    const char *debtor;
    bool multi;
    std::optional<QString> sub;
    const char *file;
    LayoutSource source;
};

class LayoutChoice : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutChoice, TakesTheFirstUsableLayout)
{
    const LayoutCase &c = GetParam();
    const auto exists = [](const QString &file) { return file.startsWith(QLatin1String("ok")); };
    const ChosenLayout chosen = chooseInvoiceLayout(QString::fromLatin1(c.debtor), c.multi, c.sub, "company.qr3", exists);
    EXPECT_EQ(chosen.file, QString::fromLatin1(c.file));
    EXPECT_EQ(chosen.source, c.source);
}

const LayoutCase kLayoutCases[] = {
    {"DebtorsOwnEvenPerSubcentral", "ok-debtor.qr3", true, QString("ok-sub.qr3"), "ok-debtor.qr3", LayoutSource::Debtor},
    {"MissingDebtorFileFallsToSubcentral", "gone.qr3", true, QString("ok-sub.qr3"), "ok-sub.qr3", LayoutSource::Subcentral},
    {"SubcentralWithoutFileFallsToCompany", "", true, QString("gone.qr3"), "company.qr3", LayoutSource::Company},
    {"SubcentralWithoutLayout", "", true, QString(), "company.qr3", LayoutSource::Company},
    {"NoSubcentralRow", "", true, std::nullopt, "company.qr3", LayoutSource::Company},
    {"NotNumberedPerSubcentral", "", false, QString("ok-sub.qr3"), "company.qr3", LayoutSource::Company},
};
INSTANTIATE_TEST_SUITE_P(Invoices, LayoutChoice, testing::ValuesIn(kLayoutCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(InvoiceRules, TextsFromTheRide)
{
    shell::InvoiceRide r;
    r.pla_id = 77;
    r.pla_datum = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
    r.pla_tijdstip = QDateTime(QDate(1899, 12, 30), QTime(9, 5));
    r.pla_naam_reiziger = " Piet ";
    r.pla_referentie = "REF ";
    r.pla_ophstraat = "Markt ";
    r.pla_ophnummer = "1";
    r.pla_ophpostcode = "8011 AA";
    r.pla_ophstad = "Zwolle";
    r.pla_besstraat = "Stationsweg";
    r.pla_bestnummer = " 3";
    r.pla_bestpostcode = "7411 AB";
    r.pla_beststad = "Deventer";
    const QString route = "Ophaaladres:\r\nMarkt 1\r\n8011 AA Zwolle\r\nBestemming:\r\nStationsweg 3\r\n7411 AB Deventer\r\n";
    EXPECT_EQ(rideLineText(RideTextKind::Route, r), route);
    EXPECT_EQ(rideLineText(RideTextKind::PassengerAndRoute, r), "Piet\r\n" + route);
    EXPECT_EQ(rideLineText(RideTextKind::PassengerAndReference, r), "Piet\r\nREF");
    EXPECT_EQ(rideLineText(RideTextKind::RideAndTime, r), "Rit: 77 op 02-03-2026 09:05");
}

TEST(InvoiceRules, LetterAndLabel)
{
    const QStringList letter = digitalInvoiceLetter({QDate(2026, 4, 1), QDate(2026, 5, 1), 1017, money("1234.5"),
                                                     "038-1234567", "Taxi Zwolle", "Zwolle"});
    ASSERT_EQ(letter.size(), 17);
    EXPECT_EQ(letter[4], "Factuurdatum: 01-04-2026");
    EXPECT_EQ(letter[5], "Factuurnummer: 1017");
    EXPECT_EQ(letter[6], "Bedrag: 1234,50");
    EXPECT_EQ(letter[7], "Gelieve deze factuur te betalen voor: 01-05-2026");
    EXPECT_EQ(letter[9], "Dit is een automatisch gegenereerd bericht. U kunt niet op dit bericht reageren per e-mail."
                         " Voor vragen bel ons dan tijdens de kantooruren via 038-1234567");
    // A company without a telephone (as the first start makes it) gets no sentence that breaks off.
    EXPECT_EQ(digitalInvoiceLetter({QDate(2026, 4, 1), QDate(2026, 5, 1), 1017, money("1"), " ", "T", "Z"})[9],
              "Dit is een automatisch gegenereerd bericht. U kunt niet op dit bericht reageren per e-mail.");
    EXPECT_EQ(letter[13], "Taxi Zwolle");
    EXPECT_EQ(letter.last(), QString());

    const auto country = [](const QString &code) { return code == "BE" ? QString("België") : code; };
    EXPECT_EQ(labelLines({"Bedrijf", "T.a.v.", " Markt ", "1", "", "8011 AA", " Zwolle", "nl"}, country),
              (QStringList{"Bedrijf", "T.a.v.", "Markt 1 ", "8011 AA Zwolle"}));
    EXPECT_EQ(labelLines({"", "", "Rue", "2", "a", "1000", "Brussel", " be "}, country).last(), "België");
}

TEST(InvoiceRules, SearchTextIsBoundAndMatchesAsTyped)
{
    const platform::Dialect dialect(platform::Engine::PostgreSQL);
    InvoiceListState s;
    s.company = 3;
    s.month = 4;
    s.filter = InvoiceFilter::Mailed;
    s.search = InvoiceSearch::Name;
    s.searchText = "50%_d'Hondt";
    const InvoiceListQuery q = invoiceListQuery(dialect, s);
    EXPECT_FALSE(q.sql.contains("Hondt"));
    EXPECT_TRUE(q.sql.contains("opd_email = 1"));
    EXPECT_EQ(q.binds.value(":text").toString(), "%50\\%\\_d'Hondt%");
    EXPECT_EQ(q.binds.value(":month").toInt(), 4);
    EXPECT_TRUE(q.sql.endsWith("order by opd_factuur_mut desc, opd_factuur desc, opd_id desc"));
}

TEST(PaymentRules, ColoursNotesAndCondition)
{
    const QDate today(2026, 6, 1);
    EXPECT_EQ(paymentColour(0, 0, "10", QDate(2026, 6, 2), today), PaymentColour::Yellow);
    EXPECT_EQ(paymentColour(0, QVariant(), "10", QDate(2026, 5, 31), today), PaymentColour::Red);
    EXPECT_EQ(paymentColour(0, "4", "10", QDate(2026, 5, 31), today), PaymentColour::Blue);
    EXPECT_EQ(paymentColour(0, "12", "10", today, today), PaymentColour::Blue);   // paid too much
    EXPECT_EQ(paymentColour(0, "10", "10", today, today), PaymentColour::Lime);
    EXPECT_EQ(paymentColour(1, "0", "10", today, today), PaymentColour::None);
    EXPECT_EQ(stampedNotes("", today), "01-06-2026");
    EXPECT_EQ(stampedNotes("01-06-2026", today), "01-06-2026\r\n01-06-2026");
}

} // namespace

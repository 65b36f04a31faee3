// The order-line editor, the order and quote screens and their documents, offscreen.
#include "orders_support.h"

#include <orders/documents/documents.h>
#include <orders/documents/frmSelectieScherm.h>
#include <orders/lines/frmOnderhoudOrderRegels.h>
#include <orders/processing/frmOrderverwerking.h>

#include <intake/services.h>
#include <invoicing/services.h>
#include <messaging/services.h>
#include <shell/company/companies.h>
#include <shell/services.h>

#include <platform/report/frmPreview.h>
#include <platform/report/run.h>
#include <platform/ui/datebox.h>
#include <platform/ui/formkit.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace orderstest;
using orders::orderKind;
using orders::quoteKind;
using orders::TFOnderhoudOrderRegels;

namespace {

// A host that renders the report calls for real, as the main window does.
class ReportingHost final : public shell::Host {
public:
    bool DoShowInvoice(const QString &file) override { return shell::DoShowInvoice(reportContext(), file); }
    bool DoShowOrderAsPDF(const QString &file, int number, int debtor) override
    {
        return shell::DoShowOrderAsPDF(reportContext(), file, number, debtor);
    }
    bool DoShowOfferteAsPDF(const QString &file, int number, int debtor) override
    {
        return shell::DoShowOfferteAsPDF(reportContext(), file, number, debtor);
    }
};

// Runs `step` on the modal dialog the next statement opens, once it is shown.
void whenModal(std::function<void(QWidget *)> step)
{
    QTimer::singleShot(0, [step = std::move(step)] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        step(modal);
    });
}

class OrderFormsTest : public OrdersTest {
protected:
    int rei = 0, art = 0;
    ReportingHost reporting;
    shell::Host *previousHost = nullptr;

    void SetUp() override
    {
        vat("H", "21");
        rei = debtor("Jansen", {{"rei_email", "jansen@example.nl"}, {"rei_bedrijfsnaam", "Jansen BV"},
                                {"rei_aanhefnaam", "Fam. Jansen"}, {"rei_financieel", "Betaalt op tijd"}});
        art = article("A1", "20.00", "H", {{"art_volgorde", 4}});
        previousHost = shell::setHost(&reporting);
        // The program makes its PDF folders when it starts.
        QDir(program.folder()).mkpath("PDF/Orders");
        // The shipped preview layouts stand in the program folder's Rapporten.
        QDir(program.folder()).mkpath("Rapporten");
        for (const char *file : {"ZorvanOrderVoorbeeld.qr3", "ZorvanOfferteVoorbeeld.qr3"})
            QFile::copy(QStringLiteral(ZORVAN_ORDER_REPORTS "/") + file,
                        QDir(program.folder()).filePath(QStringLiteral("Rapporten/") + file));
    }
    void TearDown() override { shell::setHost(previousHost); }

    void autoTariff(bool on) { shell::session().settings().setValue("AutoAfwijkendTarief", on); }

    std::unique_ptr<TFOnderhoudOrderRegels> newLineEditor(int header)
    {
        auto e = std::make_unique<TFOnderhoudOrderRegels>(db(), company());
        e->Debiteurnummer = rei;
        e->newLine(header, QDate(2026, 3, 15));
        return e;
    }
};

TEST_P(OrderFormsTest, ChoosingAnArticleTakesTheCustomersPriceAndTheLineIsStoredWithItsAmounts)
{
    autoTariff(true);
    ownPrice(rei, art, "15.00", QDate(2026, 1, 1), QDate(2026, 12, 31));
    const int order = header(rei);
    auto e = newLineEditor(order);
    e->prepare();
    e->chooseArticle(art);
    EXPECT_EQ(e->line().price.eenheidsprijs, money("15.00"));
    EXPECT_EQ(e->line().price.afwijkend, 1);
    EXPECT_EQ(e->line().price.volgorde, 4);
    EXPECT_EQ(e->line().price.tekst, QStringLiteral("Tekst A1"));
    EXPECT_TRUE(e->AfwijkendTarief->isVisibleTo(e.get()));
    EXPECT_EQ(e->AfwijkendTarief->text(), QStringLiteral("AFWIJKEND TARIEF: € 15,00"));
    ASSERT_TRUE(e->BtnPostClick());
    platform::expectColumns(db(), "opdrachtregels", "reg_id = :id", {{":id", e->storedLine()}},
                            {{"reg_eenheidsprijs", 15.0}, {"reg_afwijkend", 1}, {"reg_netto", 15.0}, {"reg_btw", 3.15},
                             {"reg_btw_id", "H"}, {"reg_code", art}, {"reg_reiziger", rei}});
    EXPECT_EQ(value("select opd_totaal from opdrachten where opd_id = :o", {{":o", order}}), money("18.15"));
}

TEST_P(OrderFormsTest, WithoutTheSettingTheCustomersPriceIsOnlyOfferedAndTheButtonTakesIt)
{
    autoTariff(false);
    ownPrice(rei, art, "15.00", QDate(2026, 1, 1), QDate(2026, 12, 31));
    auto e = newLineEditor(header(rei));
    e->prepare();
    e->chooseArticle(art);
    EXPECT_EQ(e->line().price.eenheidsprijs, money("20.00"));
    EXPECT_EQ(e->line().price.afwijkend, 0);
    EXPECT_EQ(e->AfwijkendTarief->text(), QStringLiteral("AFWIJKEND TARIEF: € 15,00"));
    e->AfwijkendTariefClick();
    EXPECT_EQ(e->line().price.eenheidsprijs, money("15.00"));
    EXPECT_EQ(e->line().price.afwijkend, 1);
}

TEST_P(OrderFormsTest, AChangedLineOpensOnTheCustomersPriceAndOffersTheStandardOneBack)
{
    autoTariff(true);
    const int order = header(rei);
    const int id = line(order, art, "1", "20.00");
    ownPrice(rei, art, "15.00", QDate(2026, 1, 1), QDate(2026, 12, 31));
    TFOnderhoudOrderRegels e(db(), company());
    e.Debiteurnummer = rei;
    ASSERT_TRUE(e.editLine(id));
    e.prepare();
    EXPECT_EQ(e.line().price.eenheidsprijs, money("15.00"));
    EXPECT_EQ(e.AfwijkendTarief->text(), QStringLiteral("STANDAARD TARIEF: € 20,00"));
    e.AfwijkendTariefClick();
    EXPECT_EQ(e.line().price.eenheidsprijs, money("20.00"));
    EXPECT_EQ(e.line().price.afwijkend, 0);
}

TEST_P(OrderFormsTest, TheDateBoxChangesALinesDayAndKeepsItsMoment)
{
    const int order = header(rei);
    const int id = line(order, art, "1", "20.00");
    // A line dated at a moment, as a funeral task's start dates its line.
    db().exec("update opdrachtregels set reg_datum = :d where reg_id = :id",
              {{":d", QDateTime(QDate(2026, 3, 15), QTime(14, 30))}, {":id", id}});
    TFOnderhoudOrderRegels e(db(), company());
    e.Debiteurnummer = rei;
    ASSERT_TRUE(e.editLine(id));
    e.prepare();
    EXPECT_EQ(e.Datum->date(), QDate(2026, 3, 15));
    e.Datum->setDate(QDate(2026, 3, 20));
    ASSERT_TRUE(e.BtnPostClick()) << program.prompts.lastText().toStdString();
    EXPECT_EQ(db().scalar("select reg_datum from opdrachtregels where reg_id = :id", {{":id", id}}).toDateTime(),
              QDateTime(QDate(2026, 3, 20), QTime(14, 30)));
    ASSERT_TRUE(e.editLine(id));
    e.prepare();
    e.Datum->Wissen();
    ASSERT_TRUE(e.BtnPostClick());
    EXPECT_TRUE(db().scalar("select reg_datum from opdrachtregels where reg_id = :id", {{":id", id}}).isNull());
}

TEST_P(OrderFormsTest, FuneralModeHidesThePricesAndNeverOffersTheCustomersPrice)
{
    autoTariff(true);
    ownPrice(rei, art, "15.00", QDate(2026, 1, 1), QDate(2026, 12, 31));
    auto e = newLineEditor(header(rei));
    e->rouworder = true;
    e->prepare();
    e->chooseArticle(art);
    EXPECT_FALSE(e->AfwijkendTarief->isVisibleTo(e.get()));
    EXPECT_FALSE(e->Prijs->isVisibleTo(e.get()));
    EXPECT_FALSE(e->DBLookupComboBox2->isVisibleTo(e.get()));
    // The prices are still applied.
    EXPECT_EQ(e->line().price.eenheidsprijs, money("15.00"));
}

TEST_P(OrderFormsTest, WithoutWijzigenTheArticleKeepsThePresetTextAndPrice)
{
    auto e = newLineEditor(header(rei));
    e->Wijzigen = false;
    e->line().price.tekst = "Afdracht ritstaat 12";
    e->line().price.eenheidsprijs = money("5.00");
    e->line().price.btw_id = "H";
    e->prepare();
    e->chooseArticle(art);
    EXPECT_EQ(e->line().price.tekst, QStringLiteral("Afdracht ritstaat 12"));
    EXPECT_EQ(e->line().price.eenheidsprijs, money("5.00"));
    EXPECT_EQ(e->line().price.code, art);
    EXPECT_EQ(e->line().price.volgorde, 4);
}

TEST_P(OrderFormsTest, StoringAsksForAVatCodeFirstThenAnArticleAndLeavesTheEditorOpen)
{
    auto e = newLineEditor(header(rei));
    e->prepare();
    EXPECT_FALSE(e->BtnPostClick());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer eerst een geldig BTW tarief in"));
    e->DBLookupComboBox2->setValue("H");
    EXPECT_FALSE(e->BtnPostClick());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer eerst een geldig artikelnummer in"));
    EXPECT_EQ(e->storedLine(), 0);
    EXPECT_EQ(db().scalar("select count(*) from opdrachtregels").toInt(), 0);
}

TEST_P(OrderFormsTest, ALineWhosePriceIsNotTheRidesAsksFirst)
{
    const int ride = intake::insertRide(db(), {{"pla_bdr_id", company()}, {"pla_bedrag", 30.0}, {"pla_reiziger", rei}});
    auto e = newLineEditor(header(rei));
    e->line().rit = ride;
    e->prepare();
    e->chooseArticle(art);
    program.prompts.answers.push_back(platform::Button::No);
    EXPECT_FALSE(e->BtnPostClick());
    ASSERT_EQ(program.prompts.messages.size(), 1u);
    EXPECT_EQ(program.prompts.messages[0].text,
              QStringLiteral("Let op - regelbedrag wijkt af van het ritbedrag op rit %1, doorgaan?").arg(ride));
    EXPECT_EQ(program.prompts.messages[0].caption, QStringLiteral("Controle ritbedragen"));
    EXPECT_EQ(program.prompts.messages[0].defaultButton, platform::Button::No);
    EXPECT_EQ(db().scalar("select count(*) from opdrachtregels").toInt(), 0);
    // At the ride's own price the line is stored without a question.
    e->Prijs->setText("30");
    program.prompts.messages.clear();
    EXPECT_TRUE(e->BtnPostClick());
    EXPECT_TRUE(program.prompts.messages.empty());
}

TEST_P(OrderFormsTest, QuantityAndPriceAreTakenExactlyAsTyped)
{
    const int opd = header(rei);
    auto e = newLineEditor(opd);
    e->prepare();
    e->chooseArticle(art);
    const auto typeInto = [](QLineEdit *field, const QString &text) {
        field->clear();
        QTest::keyClicks(field, text);
    };
    // Three decimals of a quantity and a tenth of a price: no binary fraction in between.
    typeInto(e->Aantal, "2,125");
    typeInto(e->Prijs, "0,1");
    EXPECT_EQ(e->line().aantal, money("2.125"));
    EXPECT_EQ(e->line().price.eenheidsprijs, money("0.1"));
    // Thousands with points and the decimal comma, or a decimal point, as the user types them.
    typeInto(e->Aantal, "1.234,5");
    EXPECT_EQ(e->line().aantal, money("1234.5"));
    typeInto(e->Aantal, "2.125");
    EXPECT_EQ(e->line().aantal, money("2.125"));
    // A fifth decimal, which the line would round away, is not taken; nor is a letter.
    typeInto(e->Prijs, "1234567,12345x");
    EXPECT_EQ(e->Prijs->text(), "1234567,1234");
    EXPECT_EQ(e->line().price.eenheidsprijs, money("1234567.1234"));
    typeInto(e->Prijs, "10");
    ASSERT_TRUE(e->BtnPostClick()) << program.prompts.lastText().toStdString();
    EXPECT_EQ(value("select reg_aantal from opdrachtregels where reg_id = :r", {{":r", e->storedLine()}}), money("2.125"));
    EXPECT_EQ(value("select reg_netto from opdrachtregels where reg_id = :r", {{":r", e->storedLine()}}), money("21.25"));
    // Opened again, the line shows what was stored, every decimal of it.
    auto again = newLineEditor(opd);
    ASSERT_TRUE(again->editLine(e->storedLine()));
    again->prepare();
    EXPECT_EQ(again->Aantal->text(), "2,125");
    EXPECT_EQ(again->Prijs->text(), "10,0000");
}

TEST_P(OrderFormsTest, AnInvoiceOpensTheLineEditorByItsWindowIdAndGetsTheStoredLine)
{
    // An invoice made on the invoice screen: a final order, its invoice still open.
    const int invoice = header(rei);
    orders::makeFinal(db(), orderKind(), company(), invoice);
    whenModal([&](QWidget *modal) {
        auto *e = qobject_cast<TFOnderhoudOrderRegels *>(modal);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Referentie->text(), QStringLiteral("Ritstaat 12"));
        e->chooseArticle(art);
        e->BtnPostClick();
    });
    const int stored = shell::openWindow(shell::WindowIds::OnderhoudOrderRegels, "Onderhoud orderregels", nullptr,
                                         QVariantMap{{"opd_id", invoice}, {"reg_ref_klant", "Ritstaat 12"}})
                           .toInt();
    ASSERT_GT(stored, 0);
    EXPECT_EQ(value("select opd_totaal from opdrachten where opd_id = :o", {{":o", invoice}}), money("24.20"));
    // The invoice screen lists its lines through the owner services.
    const QList<QVariantMap> lines = shell::owners().orderLines(db(), invoice);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].value("art_nummer").toString(), QStringLiteral("A1"));
    EXPECT_EQ(lines[0].value("btw_rekening").toString(), QStringLiteral("1500H Af te dragen"));
}

TEST_P(OrderFormsTest, AClosedTripSheetsCreditNoteIsWrittenWholeAndItsLineCompletedInTheEditor)
{
    shell::ensureConstantsRow(db(), company());
    db().exec("update constanten set con_ordernummer = 41 where con_bdr_id = :c", {{":c", company()}});
    shell::session().facVervaldagen = 14;
    const QString name = QStringLiteral("Johannes Hendrikus  van der Berg-Verhoeven Sr.");   // longer than 40 characters
    whenModal([&](QWidget *modal) {
        auto *e = qobject_cast<TFOnderhoudOrderRegels *>(modal);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Referentie->text(), QStringLiteral("Ritstaat week 12"));
        EXPECT_EQ(e->Omschrijving->toPlainText(), QStringLiteral("Afdracht ritstaat 812"));
        // Choosing the article keeps the credit note's price and text.
        e->chooseArticle(art);
        e->DBLookupComboBox2->setValue("H");
        e->chooseVat("H");
        if (!e->BtnPostClick()) {
            ADD_FAILURE() << program.prompts.lastText().toStdString();
            e->reject();
        }
    });
    const int order = shell::openWindow(shell::WindowIds::CreditnotaRitstaat, "Creditnota", nullptr,
                                        QVariantList{812, rei, "Ritstaat week 12", 25.0, name, "Stationsweg", "4",
                                                     "1234 AB", "Kampen"})
                          .toInt();
    ASSERT_GT(order, 0);
    const QDate today = QDate::currentDate();
    platform::expectColumns(db(), "opdrachten", "opd_id = :id", {{":id", order}},
                            {{"opd_opdracht", 42}, {"opd_order_mut", 0}, {"opd_factuur_mut", 1}, {"opd_mut", 1},
                             {"opd_bdr_id", company()}, {"opd_xmltag", company()}, {"opd_reiziger", rei},
                             {"opd_ref_klant", "Ritstaat week 12"}, {"opd_naam", name.left(40)},
                             {"opd_straat", "Stationsweg"}, {"opd_huisnummer", "4"}, {"opd_postcode", "1234 AB"},
                             {"opd_stad", "Kampen"}, {"opd_incasso", 0}});
    EXPECT_EQ(db().scalar("select opd_datum from opdrachten where opd_id = :id", {{":id", order}}).toDate(), today);
    EXPECT_EQ(db().scalar("select opd_vervaldatum from opdrachten where opd_id = :id", {{":id", order}}).toDate(),
              today.addDays(14));
    EXPECT_EQ(db().scalar("select con_ordernummer from constanten where con_bdr_id = :c", {{":c", company()}}).toInt(), 42);
    ASSERT_EQ(db().scalar("select count(*) from opdrachtregels where reg_opd_id = :o", {{":o", order}}).toInt(), 1);
    platform::expectColumns(db(), "opdrachtregels", "reg_opd_id = :o", {{":o", order}},
                            {{"reg_aantal", 1.0}, {"reg_eenheidsprijs", 25.0}, {"reg_tekst", "Afdracht ritstaat 812"},
                             {"reg_ref_klant", "Ritstaat week 12"}, {"reg_reiziger", rei}, {"reg_code", art},
                             {"reg_bdr_id", company()}, {"reg_btw_id", "H"}});
    EXPECT_EQ(value("select opd_totaal from opdrachten where opd_id = :o", {{":o", order}}), money("30.25"));
}

TEST_P(OrderFormsTest, AnOrderIsMadePricedFinalPrintedAndLeftForTheInvoices)
{
    db().exec("update bedrijven set bdr_order_layout = 'ZorvanOrderVoorbeeld.qr3' where bdr_id = :c", {{":c", company()}});
    orders::TFOrderverwerking screen(db(), company());
    screen.NieuweOrder();
    screen.chooseDebtor(rei);
    EXPECT_EQ(screen.Naam->text(), QStringLiteral("Fam. Jansen"));
    EXPECT_EQ(screen.Huisnummer->text(), QStringLiteral("12 b"));
    EXPECT_EQ(screen.Financieel->toPlainText(), QStringLiteral("Betaalt op tijd"));
    // A line cannot be added while the header is being edited.
    screen.NieuweRegel();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Niet toegestaan: eerst de order opslaan of afbreken"));
    ASSERT_TRUE(screen.Opslaan());
    ASSERT_EQ(screen.rowCount(), 1);
    const int order = screen.currentId();
    const int number = screen.currentRow().value("opd_opdracht").toInt();
    EXPECT_EQ(screen.Nummer->text(), QString::number(number));

    whenModal([&](QWidget *modal) {
        auto *e = qobject_cast<TFOnderhoudOrderRegels *>(modal);
        ASSERT_NE(e, nullptr);
        e->chooseArticle(art);
        e->BtnPostClick();
    });
    screen.NieuweRegel();
    ASSERT_EQ(screen.lineCount(), 1);
    EXPECT_EQ(screen.Totaal->text(), QStringLiteral("24,20"));
    EXPECT_TRUE(screen.BtnWijzigRegel->isEnabled());

    program.prompts.answers.push_back(platform::Button::Yes);
    screen.MaakDefinitief();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Wenst u deze proeforder definitief te maken?"));
    platform::expectColumns(db(), "opdrachten", "opd_id = :id", {{":id", order}},
                            {{"opd_order_mut", 0}, {"opd_factuur_mut", 1}, {"opd_factuur", 0}});
    EXPECT_FALSE(screen.BtnNieuweRegel->isEnabled());
    EXPECT_FALSE(screen.BtnVerwijder->isEnabled());
    EXPECT_TRUE(screen.BtnDupliceren->isEnabled());

    program.prompts.messages.clear();
    screen.PdfDocument();
    EXPECT_TRUE(program.prompts.messages.empty()) << program.prompts.lastText().toStdString();
    const QString pdf = shell::pdfPath(shell::host().reportContext(), shell::PdfDocument::Order, rei, number);
    EXPECT_TRUE(pdf.endsWith(QStringLiteral("ZRV_ORD_%1_%2.pdf").arg(rei).arg(number))) << pdf.toStdString();
    EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
}

TEST_P(OrderFormsTest, TheDigitalOrderMailsTheMadePdfToTheDebtor)
{
    db().exec("update bedrijven set bdr_order_layout = 'ZorvanOrderVoorbeeld.qr3', bdr_telefoon = '038-1234567'"
              " where bdr_id = :c", {{":c", company()}});
    const int order = header(rei, QDate::currentDate());
    orders::updateHeader(db(), orderKind(), company(), order,
                         orders::debtorHeaderValues(orderKind(), *invoicing::orderDebtor(db(), company(), rei)));
    line(order, art, "1", "20.00");
    messaging::DocumentMail sent;
    shell::commandRegistry().addWindow({.id = shell::WindowIds::VerzendenDocument, .open = [&](QWidget *, const QVariant &v) {
                                            sent = v.value<messaging::DocumentMail>();
                                            return QVariant(true);
                                        }});
    orders::TFOrderverwerking screen(db(), company());
    ASSERT_TRUE(screen.locate(order));
    // No mail goes without its PDF: the PDF service says why it could not be written.
    QDir(program.folder()).rmdir("PDF/Orders");
    screen.DigitaalDocument();
    EXPECT_TRUE(sent.DocOnderwerp.isEmpty());
    EXPECT_TRUE(program.prompts.lastText().contains("kon niet worden geschreven: de map")) << program.prompts.lastText().toStdString();
    QDir(program.folder()).mkpath("PDF/Orders");
    screen.DigitaalDocument();
    const int number = screen.currentRow().value("opd_opdracht").toInt();
    EXPECT_EQ(sent.DocOnderwerp, QStringLiteral("Uw electronische order %1").arg(number));
    EXPECT_EQ(sent.DocOntvanger, QStringLiteral("jansen@example.nl"));
    EXPECT_EQ(sent.DocSoort, QStringLiteral("ORDER"));
    EXPECT_EQ(sent.emasoort, 13);
    EXPECT_EQ(sent.docbron, 5);
    EXPECT_EQ(sent.docsleutel, order);
    EXPECT_TRUE(QFile::exists(sent.DocBijlage)) << sent.DocBijlage.toStdString();
    const QStringList body = sent.DocToelichting.split('\n');
    ASSERT_GE(body.size(), 9);
    EXPECT_EQ(body[0], QStringLiteral("Geachte klant,"));
    EXPECT_EQ(body[5], QStringLiteral("Ordernummer: %1").arg(number));
    EXPECT_EQ(body[6], QStringLiteral("Bruto bedrag: 24,20"));
    EXPECT_TRUE(body[8].endsWith(QStringLiteral("via 038-1234567")));
}

TEST_P(OrderFormsTest, WithoutACompanyLayoutNothingIsMadeButThePreviewShowsItsOwnLayout)
{
    const int order = header(rei, QDate::currentDate());
    line(order, art, "2", "20.00");
    orders::TFOrderverwerking screen(db(), company());
    ASSERT_TRUE(screen.locate(order));
    screen.PdfDocument();
    EXPECT_EQ(program.prompts.lastText(), shell::noLayoutRefusal(QStringLiteral("Order layout")));
    program.prompts.messages.clear();
    screen.DigitaalDocument();
    EXPECT_EQ(program.prompts.lastText(), shell::noLayoutRefusal(QStringLiteral("Order layout")));
    // The series: the range dialog first, then the missing layout.
    whenModal([](QWidget *modal) {
        auto *range = qobject_cast<orders::TFSelectieScherm *>(modal);
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->ReeksStart->value(), range->ReeksEinde->value());
        range->DoorgaanClick();
    });
    program.prompts.messages.clear();
    screen.Afdrukken();
    EXPECT_EQ(program.prompts.lastText(), shell::noLayoutRefusal(QStringLiteral("Order layout")));

    QStringList printed;
    platform::report::setPreviewHandler([&](platform::report::ReportRun &run, QWidget *) {
        printed << run.layout().title << QString::number(run.pageCount());
    });
    screen.Voorbeeld();
    platform::report::setPreviewHandler({});
    EXPECT_EQ(printed, QStringList({"Order", "1"}));
}

TEST_P(OrderFormsTest, TheRangeDialogRefusesAReversedRangeAndStoppingPrintsNothing)
{
    orders::TFSelectieScherm dialog;
    dialog.ReeksStart->setValue(12);
    dialog.ReeksEinde->setValue(11);
    dialog.DoorgaanClick();
    EXPECT_EQ(program.prompts.lastText(), orders::kRangeReversed);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    dialog.ReeksEinde->setValue(12);
    dialog.DoorgaanClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    whenModal([](QWidget *modal) { qobject_cast<orders::TFSelectieScherm *>(modal)->StoppenClick(); });
    const QVariantMap stopped = shell::openWindow(shell::WindowIds::SelectieScherm, "Afdrukreeks", nullptr, QVariantList{5, 9}).toMap();
    EXPECT_EQ(stopped.value("ReeksStart").toInt(), 0);
    EXPECT_EQ(stopped.value("ReeksEinde").toInt(), 0);
}

// "Omzetten naar factuur" is enabled for a final quote only, and turns it into nothing.
TEST_P(OrderFormsTest, AFinalQuotesOmzettenNaarFactuurMakesNoOrder)
{
    const int quote = header(rei, QDate::currentDate(), quoteKind());
    line(quote, art, "2", "20.00", quoteKind());
    orders::TFOffertes screen(db(), company());
    ASSERT_TRUE(screen.locate(quote));
    EXPECT_FALSE(screen.BtnOmzetten->isEnabled());
    program.prompts.answers.push_back(platform::Button::Yes);
    screen.MaakDefinitief();
    ASSERT_TRUE(screen.locate(quote));
    ASSERT_TRUE(screen.BtnOmzetten->isEnabled());
    EXPECT_EQ(screen.BtnOmzetten->text(), QStringLiteral("Omzetten naar factuur"));
    program.prompts.messages.clear();
    QTest::mouseClick(screen.BtnOmzetten, Qt::LeftButton);
    EXPECT_TRUE(program.prompts.messages.empty());
    EXPECT_EQ(db().scalar("select count(*) from opdrachten where opd_reiziger = :r", {{":r", rei}}).toInt(), 0);
}

// "Nieuwe regel" of the quote screen opens the quote's own line editor; the line it stores is
// the quote's, and the quote's total follows.
TEST_P(OrderFormsTest, AQuoteLineIsAddedInTheQuotesLineEditor)
{
    const int quote = header(rei, QDate::currentDate(), quoteKind());
    orders::TFOffertes screen(db(), company());
    ASSERT_TRUE(screen.locate(quote));
    bool quoteEditor = false;
    whenModal([&](QWidget *modal) {
        auto *e = qobject_cast<orders::TFOnderhoudOfferteRegels *>(modal);
        ASSERT_NE(e, nullptr);
        quoteEditor = true;
        e->chooseArticle(art);
        EXPECT_EQ(e->line().price.eenheidsprijs, money("20.00"));
        EXPECT_TRUE(e->BtnPostClick());
    });
    screen.NieuweRegel();
    EXPECT_TRUE(quoteEditor);
    EXPECT_EQ(db().scalar("select count(*) from offerteregels where ofr_off_id = :q and ofr_code = :a", {{":q", quote}, {":a", art}})
                  .toInt(),
              1);
    EXPECT_EQ(db().scalar("select count(*) from opdrachtregels").toInt(), 0);
    EXPECT_EQ(value("select off_totaal from offertes where off_id = :q", {{":q", quote}}), money("24.20"));
}

TEST_P(OrderFormsTest, DeletingAnOrderAsksWithNoAsTheDefault)
{
    const int order = header(rei, QDate::currentDate());
    line(order, art, "1", "20.00");
    orders::TFOrderverwerking screen(db(), company());
    ASSERT_TRUE(screen.locate(order));
    const QString number = screen.currentRow().value("opd_opdracht").toString();
    screen.VerwijderOrder();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Wenst u order %1 te verwijderen?").arg(number));
    EXPECT_EQ(program.prompts.messages.back().defaultButton, platform::Button::No);
    EXPECT_EQ(screen.rowCount(), 1);
    program.prompts.answers.push_back(platform::Button::Yes);
    screen.VerwijderOrder();
    EXPECT_EQ(screen.rowCount(), 0);
    EXPECT_EQ(db().scalar("select count(*) from opdrachtregels").toInt(), 0);
}

TEST_P(OrderFormsTest, TheLookUpsOfTheOrderScreenAskUnderTheirCaptionWithTheirPrompt)
{
    const int order = header(rei, QDate::currentDate());
    article("P1", "0.00", "H", {{"art_soort", 1}, {"art_omschrijving", "Uitvaartpakket"}});
    orders::TFOrderverwerking screen(db(), company());
    ASSERT_TRUE(screen.locate(order));
    screen.NieuwPakket();    // cancelled: nothing written
    screen.ZoekenDebiteur(); // cancelled
    ASSERT_EQ(program.prompts.items.size(), 2u);
    EXPECT_EQ(program.prompts.items[0].caption, QStringLiteral("Zoeken pakket"));
    EXPECT_EQ(program.prompts.items[0].items, QStringList{QStringLiteral("Uitvaartpakket")});
    EXPECT_EQ(program.prompts.items[1].caption, QStringLiteral("Zoeken debiteur"));
    for (const platform::ItemRequest &asked : program.prompts.items)
        EXPECT_EQ(asked.prompt, QStringLiteral("Voer de naam in"));
    EXPECT_EQ(screen.lineCount(), 0);
}

TEST_P(OrderFormsTest, TheAddressSearchTakesTheCountryItFoundAndKeepsTheChosenOneOtherwise)
{
    const int order = header(rei, QDate::currentDate());
    std::optional<shell::CompanyAddress> found = shell::CompanyAddress{"", "Grote Markt", "1", "9000", "Gent", "BE"};
    shell::owners().searchCompanyAddress = [&found](QWidget *, bool, const QString &) { return found; };
    orders::TFOrderverwerking screen(db(), company());
    ASSERT_TRUE(screen.locate(order));
    screen.AdresZoeken();
    ASSERT_TRUE(screen.Opslaan());
    platform::expectColumns(db(), "opdrachten", "opd_id = :id", {{":id", order}},
                            {{"opd_straat", "Grote Markt"}, {"opd_stad", "Gent"}, {"opd_land", "BE"}});

    // A place the search could not tell the country of leaves the one chosen on the screen.
    found = shell::CompanyAddress{"", "Markt", "2", "52062", "Aachen", ""};
    screen.AdresZoeken();
    screen.Land->setValue("DE");
    screen.AdresZoeken();
    ASSERT_TRUE(screen.Opslaan());
    platform::expectColumns(db(), "opdrachten", "opd_id = :id", {{":id", order}},
                            {{"opd_stad", "Aachen"}, {"opd_land", "DE"}});
}

TEST_P(OrderFormsTest, TheLabelNamesTheCountryUnlessItIsTheNetherlands)
{
    const auto name = [](const QString &code) { return code == "BE" ? QStringLiteral("België") : code; };
    orders::LabelAddress a{"Jansen BV", "Fam. Jansen", " Markt ", "1", "", "8011 AB", "Zwolle", "nl"};
    EXPECT_EQ(orders::labelLines(a, name), QStringList({"Jansen BV", "Fam. Jansen", "Markt 1 ", "8011 AB Zwolle"}));
    a.land = "BE";
    EXPECT_EQ(orders::labelLines(a, name).last(), QStringLiteral("België"));
    // The label printers' window comes with the vehicles' devices.
    const int order = header(rei, QDate::currentDate());
    orders::TFOrderverwerking screen(db(), company());
    ASSERT_TRUE(screen.locate(order));
    screen.DymoEtiket();
    EXPECT_EQ(program.prompts.lastText(), platform::serviceNotAvailableText("Etiketten"));
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderFormsTest, testsupport::engines(), testsupport::engineName);

} // namespace

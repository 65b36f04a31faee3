// The invoice screen, the selection list, the journal browser and the open payments as a user
// meets them: opened from the main window's commands, driven offscreen, every message read back,
// the PDF written by the report layer and the mail accepted by a real SMTP server on loopback.
#include "invoices_support.h"

#include <invoicing/invoices/frmBetalingen.h>
#include <invoicing/invoices/frmFacturenSelecteren.h>
#include <invoicing/invoices/frmFactuurverwerking.h>
#include <invoicing/invoices/frmJournaalposten.h>
#include <invoicing/invoices/invoicelistmodel.h>
#include <invoicing/invoices/journal.h>
#include <invoicing/debtors/debtorreports.h>
#include <orders/documents/frmSelectieScherm.h>
#include <shell/company/companies.h>
#include <shell/services.h>

#include <platform/report/frmPreview.h>
#include <platform/report/run.h>
#include <platform/ui/formkit.h>
#include <platform/ui/gridkit.h>

#include <smtpserver.h>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QJsonArray>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace invoicestest;
using invoicing::TFFactuurverwerking;

namespace {

// A host that renders the report calls for real, as the main window does, and keeps the pop-ups.
class ReportingHost final : public shell::Host {
public:
    QStringList popups;
    int printed = 0;
    bool DoShowInvoice(const QString &file) override { return shell::DoShowInvoice(reportContext(), file); }
    bool DoPrintInvoice(const QString &file) override { return shell::DoPrintInvoice(reportContext(), file); }
    bool DoShowInvoiceAsPDF(const QString &file, int number, int debtor) override
    {
        return shell::DoShowInvoiceAsPDF(reportContext(), file, number, debtor);
    }
    bool ZorvanPOPUP(const QString &kop, const QString &bericht) override
    {
        popups << kop + QLatin1Char('|') + bericht;
        return true;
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

QPushButton *buttonOf(QWidget *dialog, const QString &text)
{
    for (QPushButton *b : dialog->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Every text a report shows, page by page.
QStringList shownTexts(platform::report::ReportRun &run)
{
    QStringList texts;
    for (int i = 0; i < run.pageCount(); ++i)
        for (const platform::report::PageItem &item : run.page(i).items)
            texts << item.text;
    return texts;
}

class InvoiceScreenTest : public InvoicesTest {
protected:
    ReportingHost reporting;
    shell::Host *previousHost = nullptr;

    void SetUp() override
    {
        chart();
        previousHost = shell::setHost(&reporting);
        QDir(program.folder()).mkpath("PDF/Facturen");
        QDir(program.folder()).mkpath("Rapporten");
        QFile::copy(QStringLiteral(ZORVAN_INVOICE_REPORTS "/ZorvanFactuurVoorbeeld.qr3"),
                    QDir(program.folder()).filePath("Rapporten/ZorvanFactuurVoorbeeld.qr3"));
        db().exec("update bedrijven set bdr_factuur_layout = 'ZorvanFactuurVoorbeeld.qr3', bdr_telefoon = '038-1234567',"
                  " bdr_stad = 'Zwolle' where bdr_id = :c",
                  {{":c", company()}});
        program.switchCompany(company());
        platform::report::setPrintHandler([this](platform::report::ReportRun &run) {
            ++reporting.printed;
            return run.pageCount() > 0;
        });
    }
    void TearDown() override
    {
        platform::report::setPrintHandler({});
        for (QWidget *w : {static_cast<QWidget *>(FFactuurverwerking.data()),
                           static_cast<QWidget *>(FJournaalposten.data()), static_cast<QWidget *>(FBetalingen.data())})
            delete w;
        shell::setHost(previousHost);
    }

    QWidget *open(const char *command)
    {
        const shell::Command *c = shell::commandRegistry().find(QLatin1String(command));
        EXPECT_TRUE(c) << command;
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        return c->open(context);
    }

    TFFactuurverwerking &screen()
    {
        open("actfacturen");
        EXPECT_TRUE(FFactuurverwerking);
        // Every invoice of every month.
        FFactuurverwerking->Maand->setCurrentIndex(FFactuurverwerking->Maand->count() - 1);
        FFactuurverwerking->Jaartal->setCurrentIndex(FFactuurverwerking->Jaartal->count() - 1);
        return *FFactuurverwerking;
    }

    // "Definitief maken van deze factuur" with the answers: no extra costs, yes make it final.
    void makeFinal(TFFactuurverwerking &s, int opd)
    {
        ASSERT_TRUE(s.locate(opd));
        program.prompts.answers = {platform::Button::No, platform::Button::Yes};
        s.MaakDefinitief();
    }

    QString pdfOf(int rei, int number)
    {
        return QDir(program.folder()).filePath(QStringLiteral("PDF/Facturen/ZRV_INV_%1_%2.pdf").arg(rei).arg(number));
    }

    // The text of a PDF as pdftotext reads it.
    static QString pdfText(const QString &file)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished());
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    int flag(int opd, const char *column)
    {
        return invoicing::readInvoice(db(), company(), opd).value(QLatin1String(column)).toInt();
    }

    void mailServer(const testsupport::LoopbackSmtpServer &smtp)
    {
        db().exec("update bedrijven set bdr_smtp_server = '127.0.0.1', bdr_smtp_web_poort = :p, bdr_tls = 0,"
                  " bdr_smtp_inloggen = 0, bdr_postmaster = 'facturen@taxi-test.nl' where bdr_id = :c",
                  {{":p", smtp.port()}, {":c", company()}});
        program.switchCompany(company());
    }
};

TEST_P(InvoiceScreenTest, RidesOfADebtorBecomeAFinalInvoiceThatIsPrintedMailedCreditedAndBooked)
{
    testsupport::LoopbackSmtpServer smtp(testsupport::LoopbackSmtpServer::Mode::Plain);
    ASSERT_TRUE(smtp.started());
    mailServer(smtp);
    const int rei = debtor("Jansen", {{"rei_vervaldagen", 30}, {"rei_aanhefnaam", "Fam. Jansen"}});
    const int first = ride(rei, "25.00"), second = ride(rei, "30.00");

    // A new invoice for the debtor, from the screen.
    TFFactuurverwerking &s = screen();
    s.NieuweFactuur();
    EXPECT_EQ(s.editState(), TFFactuurverwerking::EditState::Insert);
    s.chooseDebtor(rei);
    ASSERT_TRUE(s.Opslaan());
    const int opd = s.currentId();
    QVariantMap h = s.currentRow();
    EXPECT_EQ(h.value("opd_naam").toString(), "Fam. Jansen");
    EXPECT_EQ(h.value("opd_huisnummer").toString(), "12 b");
    EXPECT_EQ(h.value("opd_email").toInt(), 0);
    EXPECT_EQ(h.value("opd_factuur_mut").toInt(), 1);
    EXPECT_EQ(h.value("opd_vervaldatum").toDate(), QDate::currentDate().addDays(30));

    // Its lines charge the rides.
    line(opd, m_ride, "1", "25.00", {{"reg_rit", first}});
    line(opd, m_ride, "1", "30.00", {{"reg_rit", second}});
    s.VernieuwenRegels();
    EXPECT_EQ(s.lineCount(), 2);
    EXPECT_TRUE(s.actions().makeFinal);
    EXPECT_TRUE(s.actions().rideTexts);
    // A line's text from its ride.
    s.RegelTekst(invoicing::RideTextKind::RideAndTime);
    EXPECT_TRUE(db().scalar("select reg_tekst from opdrachtregels where reg_rit = :r", {{":r", first}})
                    .toString()
                    .startsWith(QStringLiteral("Rit: %1 op ").arg(first)));

    // An open invoice has no number to credit: the button is off, and the action says why.
    EXPECT_FALSE(s.BtnCrediteren->isEnabled());
    const int invoices = s.rowCount();
    program.prompts.messages.clear();
    s.Crediteren();
    ASSERT_EQ(program.prompts.messages.size(), 1u);
    EXPECT_EQ(program.prompts.lastText(), invoicing::kCreditOnlyFinal);
    EXPECT_EQ(s.rowCount(), invoices);
    program.prompts.messages.clear();

    makeFinal(s, opd);
    EXPECT_TRUE(s.BtnCrediteren->isEnabled());
    ASSERT_EQ(program.prompts.messages.size(), 2u);
    EXPECT_EQ(program.prompts.messages[0].text, "Wenst u eerst te controleren of er nog extra ritkosten geboekt zijn?");
    EXPECT_EQ(program.prompts.messages[1].text, "Wenst u de proef factuur definitief te maken?");
    EXPECT_EQ(program.prompts.messages[1].caption, "Definitief maken factuur");
    EXPECT_EQ(number(opd), 1);
    EXPECT_EQ(s.currentId(), opd);
    EXPECT_FALSE(s.actions().editHeader);
    EXPECT_FALSE(s.BtnOpslaan->isVisible());

    // The PDF invoice is written by the report layer and marks the invoice digital.
    program.prompts.messages.clear();
    s.PdfFactuur();
    ASSERT_TRUE(QFile::exists(pdfOf(rei, 1))) << program.prompts.lastText().toStdString();
    EXPECT_EQ(flag(opd, "opd_digitaal"), 1);
    EXPECT_EQ(flag(opd, "opd_email"), 0);
    EXPECT_EQ(reporting.popups, QStringList{"Afdrukken|Document 1 werd afgedrukt"});

    // Mailed through the send-document window; marked sent once the server accepted it.
    whenModal([](QWidget *dialog) { buttonOf(dialog, "VERZENDEN DOCUMENT")->click(); });
    program.prompts.answers = {platform::Button::Yes};
    s.DigitaleFactuur();
    ASSERT_EQ(smtp.messages().size(), 1);
    const QJsonObject mail = smtp.messages()[0];
    EXPECT_EQ(mail["subject"].toString(), "Uw digitale factuur 1");
    EXPECT_EQ(mail["rcpt"].toVariant().toStringList(), QStringList{"jansen@klant.nl"});
    EXPECT_TRUE(QString::fromUtf8(testsupport::partData(mail, 0)).contains("Factuurnummer: 1"));
    EXPECT_TRUE(testsupport::partData(mail, 1).startsWith("%PDF"));
    EXPECT_EQ(program.prompts.lastText(), "Factuur markeren als digitaal verzonden?");
    EXPECT_EQ(flag(opd, "opd_email"), 1);
    EXPECT_EQ(flag(opd, "opd_afdruk"), 1);

    // Credited: a new open invoice takes every line back and is made final in turn.
    ASSERT_TRUE(s.locate(opd));
    program.prompts.answers = {platform::Button::Yes};
    const int before = s.rowCount();
    s.Crediteren();
    EXPECT_EQ(program.prompts.messages.back().text, "Wenst u factuur 1 te crediteren?");
    ASSERT_EQ(s.rowCount(), before + 1);
    const int credit = db().scalar("select max(opd_id) from opdrachten").toInt();
    EXPECT_EQ(total(credit), money("-59.95"));
    makeFinal(s, credit);
    EXPECT_EQ(number(credit), 2);
    // Its PDF says it is a credit note and which invoice it takes back; the invoice's does not.
    ASSERT_TRUE(s.locate(credit));
    s.PdfFactuur();
    const QString creditNote = pdfText(pdfOf(rei, 2));
    EXPECT_TRUE(creditNote.contains("CREDITNOTA")) << creditNote.toStdString();
    EXPECT_TRUE(creditNote.contains("Creditnota van factuur 1")) << creditNote.toStdString();
    const QString invoiceText = pdfText(pdfOf(rei, 1));
    EXPECT_TRUE(invoiceText.contains("FACTUUR")) << invoiceText.toStdString();
    EXPECT_FALSE(invoiceText.contains("CREDITNOTA"));
    EXPECT_FALSE(invoiceText.contains("Creditnota van"));

    // Both are booked: the debtor's side of the invoice and of its credit cancel out.
    Decimal debtorSide;
    for (const invoicing::JournalRow &r :
         invoicing::journalRowsToExport(db(), company(), QDate::currentDate(), QDate::currentDate()))
        if (r.jou_soort == "K")
            debtorSide += r.jou_bedrag;
    EXPECT_EQ(debtorSide, Decimal());

    // The journal browser shows them, highest invoice first.
    open("actJournaalposten");
    ASSERT_TRUE(FJournaalposten);
    FJournaalposten->Maand->setCurrentIndex(FJournaalposten->Maand->count() - 1);
    EXPECT_EQ(FJournaalposten->rowCount(), 10);
    EXPECT_EQ(FJournaalposten->currentRow().value("jou_factuur").toInt(), 2);
    EXPECT_EQ(FJournaalposten->Lijst->item(0, 6)->text(), "130000 Debiteuren");
}

TEST_P(InvoiceScreenTest, AMailTheServerRefusesMarksNothing)
{
    testsupport::LoopbackSmtpServer smtp(testsupport::LoopbackSmtpServer::Mode::Plain, {}, {}, {"550"});
    ASSERT_TRUE(smtp.started());
    mailServer(smtp);
    const int rei = debtor("Jansen");
    const int opd = invoice(rei);
    line(opd, m_extra, "1", "5.00");
    ASSERT_EQ(finalise(opd).number, 1);
    TFFactuurverwerking &s = screen();
    ASSERT_TRUE(s.locate(opd));
    whenModal([](QWidget *dialog) { buttonOf(dialog, "VERZENDEN DOCUMENT")->click(); });
    s.DigitaleFactuur();
    EXPECT_EQ(program.prompts.lastText(), "Het document werd niet verzonden, zie het logboek voor de reden");
    EXPECT_FALSE(program.prompts.contains("Factuur markeren als digitaal verzonden?"));
    EXPECT_EQ(flag(opd, "opd_email"), 0);
    EXPECT_EQ(flag(opd, "opd_afdruk"), 0);
    // The PDF was made all the same, and is marked so.
    EXPECT_TRUE(QFile::exists(pdfOf(rei, 1)));
}

TEST_P(InvoiceScreenTest, ASeriesEndedByADueDiscountIsTakenUpAgainFromTheSameList)
{
    const int plain = debtor("Aalbers"), discounted = debtor("Bakker", {{"rei_korting", "10"}});
    const int a = invoice(plain), b = invoice(discounted), c = invoice(plain);
    for (int opd : {a, b, c})
        line(opd, m_extra, "1", "10.00");
    TFFactuurverwerking &s = screen();
    // The list offers the open invoices, newest first; all are marked.
    whenModal([](QWidget *) {
        ASSERT_TRUE(FFacturenSelecteren);
        EXPECT_FALSE(FFacturenSelecteren->BtnFinish->isEnabled());
        EXPECT_FALSE(FFacturenSelecteren->BtnSendEMail->isVisibleTo(FFacturenSelecteren));
        FFacturenSelecteren->Laden();
        EXPECT_EQ(FFacturenSelecteren->rows().size(), 3);
        FFacturenSelecteren->AllesSelecteren();
        FFacturenSelecteren->BtnFinish->click();
    });
    // No to the date question; yes to the discount.
    program.prompts.answers = {platform::Button::No, platform::Button::Yes};
    s.SerieDefinitief();
    EXPECT_EQ(number(c), 1);
    EXPECT_EQ(number(b), 0);
    EXPECT_EQ(number(a), 0);
    EXPECT_EQ(program.prompts.lastText(), invoicing::kDiscountBooked);
    EXPECT_EQ(total(b), money("10.89"));
    ASSERT_TRUE(FFacturenSelecteren);
    EXPECT_TRUE(FFacturenSelecteren->loaded());

    whenModal([](QWidget *) {
        EXPECT_FALSE(FFacturenSelecteren->BtnZoomIn->isEnabled());
        FFacturenSelecteren->BtnFinish->click();
    });
    program.prompts.messages.clear();
    program.prompts.answers = {platform::Button::No};
    s.SerieDefinitief();
    EXPECT_EQ(number(b), 2);
    EXPECT_EQ(number(a), 3);
    ASSERT_FALSE(program.prompts.messages.empty());
    EXPECT_EQ(program.prompts.messages.back().text, invoicing::kAlreadyFinal);
    EXPECT_FALSE(FFacturenSelecteren);
}

// The screen closed while a series is made final (its close box, a log-out), while the list is
// open or between two invoices: the run stops there, and the screen closes once it has
// returned, never under it.
TEST_P(InvoiceScreenTest, AScreenClosedDuringASeriesStopsTheRunAndClosesAfterIt)
{
    for (const bool duringRun : {false, true}) {
        SCOPED_TRACE(duringRun ? "between two invoices" : "while the list is open");
        const int rei = debtor(duringRun ? "Aalbers" : "Bakker");
        const int a = invoice(rei), b = invoice(rei);
        for (int opd : {a, b})
            line(opd, m_extra, "1", "10.00");
        TFFactuurverwerking &s = screen();
        // Between two invoices the run lets events through as its progress moves.
        QTimer closer;
        closer.setInterval(0);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (FFacturenSelecteren && FFacturenSelecteren->Voortgang->value() == 2) {
                closer.stop();
                s.close();
            }
        });
        whenModal([&](QWidget *) {
            FFacturenSelecteren->Laden();
            FFacturenSelecteren->AllesSelecteren();
            if (duringRun)
                closer.start();
            else
                s.close();
            FFacturenSelecteren->BtnFinish->click();
        });
        program.prompts.answers = {platform::Button::No};
        s.SerieDefinitief();
        ASSERT_TRUE(FFactuurverwerking);
        // Newest first: b was made final before the close, a stays a proof invoice.
        EXPECT_EQ(number(b) != 0, duringRun);
        EXPECT_EQ(number(a), 0);
        EXPECT_TRUE(QTest::qWaitFor([] { return !FFactuurverwerking; }, 5000));
        EXPECT_FALSE(FFacturenSelecteren);
    }
}

TEST_P(InvoiceScreenTest, ASeriesPrintMarksOnlyWhatWasPrinted)
{
    const int rei = debtor("Jansen");
    const int a = invoice(rei), b = invoice(rei);
    for (int opd : {a, b}) {
        line(opd, m_extra, "1", "10.00");
        finalise(opd);
    }
    TFFactuurverwerking &s = screen();
    whenModal([](QWidget *) {
        FFacturenSelecteren->Laden();
        FFacturenSelecteren->toggle(0);
        FFacturenSelecteren->BtnFinish->click();
    });
    s.AfdrukkenSerie();
    EXPECT_EQ(reporting.printed, 1);
    EXPECT_EQ(flag(b, "opd_afdruk"), 1);
    EXPECT_EQ(flag(a, "opd_afdruk"), 0);

    // Without the company's layout nothing is printed, and nothing is marked.
    db().exec("update bedrijven set bdr_factuur_layout = '' where bdr_id = :c", {{":c", company()}});
    whenModal([](QWidget *) {
        FFacturenSelecteren->Laden();
        FFacturenSelecteren->AllesSelecteren();
        FFacturenSelecteren->BtnFinish->click();
    });
    s.AfdrukkenSerie();
    EXPECT_EQ(program.prompts.lastText(), shell::noLayoutRefusal("Factuur layout"));
    EXPECT_EQ(flag(a, "opd_afdruk"), 0);
}

TEST_P(InvoiceScreenTest, AFinalInvoiceIsNotChangedAndReopensOnlyWhileNotExported)
{
    const int rei = debtor("Jansen");
    const int opd = invoice(rei);
    line(opd, m_extra, "1", "10.00");
    TFFactuurverwerking &s = screen();
    ASSERT_TRUE(s.locate(opd));
    // Lines may not change while the header is in edit.
    s.WijzigenFactuur();
    s.NieuweRegel();
    EXPECT_EQ(program.prompts.lastText(), "Niet toegestaan: eerst de order opslaan of afbreken");
    s.Annuleren();
    ASSERT_EQ(finalise(opd).number, 1);
    s.Actualiseren();
    ASSERT_TRUE(s.locate(opd));
    s.VerwijderFactuur();
    s.WijzigenFactuur();
    EXPECT_EQ(s.editState(), TFFactuurverwerking::EditState::Browse);
    EXPECT_FALSE(invoicing::readInvoice(db(), company(), opd).isEmpty());

    const QList<invoicing::JournalRow> rows =
        invoicing::journalRowsToExport(db(), company(), QDate::currentDate(), QDate::currentDate());
    ASSERT_TRUE(invoicing::markJournalRowsFinal(db(), company(), {rows.first().jou_id}, "--King--",
                                                QDateTime::currentDateTime())
                    .done);
    program.prompts.messages.clear();
    s.Heropenen();
    ASSERT_EQ(program.prompts.messages.size(), 1u);
    EXPECT_EQ(program.prompts.messages[0].text, "Heropenen niet mogelijk, export boekhouding definitief.");
    EXPECT_EQ(program.prompts.messages[0].caption, "Controle");
    EXPECT_EQ(number(opd), 1);
}

TEST_P(InvoiceScreenTest, OpenPaymentsAreBookedWrittenOffAndNoted)
{
    const int rei = debtor("Jansen");
    const int paid = invoice(rei), part = invoice(rei), unpaid = invoice(rei);
    for (int opd : {paid, part, unpaid}) {
        line(opd, m_extra, "1", "10.00");
        finalise(opd);
    }
    const int draft = invoice(rei);
    line(draft, m_extra, "1", "10.00");
    shell::session().settings().setValue("AutoBetaling", false);
    open("actBetalingen");
    ASSERT_TRUE(FBetalingen);
    invoicing::TFBetalingen &p = *FBetalingen;
    EXPECT_EQ(p.rowCount(), 3);   // the final invoices only

    ASSERT_TRUE(p.locateKey(paid));
    p.Afboeken();
    EXPECT_EQ(p.rowCount(), 2);
    QVariantMap h = invoicing::readInvoice(db(), company(), paid);
    EXPECT_EQ(Decimal::fromVariant(h.value("opd_betaald")), money("12.10"));
    EXPECT_EQ(h.value("opd_betaald_datum").toDate(), QDate::currentDate());

    // A part payment: the full amount is proposed, the received amount typed over it.
    ASSERT_TRUE(p.locateKey(part));
    p.Deelbetaling();
    EXPECT_EQ(platform::editorValue(p.editor("opd_betaald")).toDouble(), 12.10);
    platform::setEditorValue(p.editor("opd_betaald"), 5.0);
    ASSERT_TRUE(p.post());
    EXPECT_EQ(p.rowCount(), 2);
    EXPECT_EQ(Decimal::fromVariant(db().scalar("select opd_restant from opdrachten where opd_id = :o", {{":o", part}})),
              money("7.10"));
    EXPECT_TRUE(p.BtnBevestiging->isEnabled());

    // Each entry of the notes adds the day.
    ASSERT_TRUE(p.locateKey(unpaid));
    QWidget *notes = p.editor("opd_info");
    for (int i = 0; i < 2; ++i) {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(notes, &in);
    }
    const QString day = QDate::currentDate().toString("dd-MM-yyyy");
    // The editor keeps a line break as a plain new line.
    EXPECT_EQ(platform::editorValue(notes).toString(), day + "\n" + day);

    // Moving to another row posts what was typed, and goes to that row.
    p.Deelbetaling();
    platform::setEditorValue(p.editor("opd_betaald"), 3.0);
    ASSERT_TRUE(p.locateKey(part));
    EXPECT_EQ(p.currentKey().toInt(), part);
    h = invoicing::readInvoice(db(), company(), unpaid);
    EXPECT_EQ(Decimal::fromVariant(h.value("opd_betaald")), money("3.00"));
    EXPECT_EQ(h.value("opd_info").toString().count(day), 2);

    // The list names its columns as the invoice pages do.
    const QAbstractItemModel &list = *p.model();
    QStringList titles;
    for (int c = 0; c < list.columnCount(); ++c)
        titles << list.headerData(c, Qt::Horizontal).toString();
    EXPECT_TRUE(titles.contains("Betaald bedrag") && titles.contains("Restant") && titles.contains("Factuurnummer"));
    EXPECT_FALSE(titles.join(' ').contains("opd_")) << titles.join(", ").toStdString();
}

TEST_P(InvoiceScreenTest, TheJournalIsCollectedPerAccountAndExported)
{
    const int rei = debtor("Jansen");
    const int opd = invoice(rei);
    line(opd, m_extra, "1", "10.00");
    line(opd, m_extra, "1", "5.00");
    finalise(opd);
    open("actJournaalposten");
    ASSERT_TRUE(FJournaalposten);
    EXPECT_EQ(FJournaalposten->rowCount(), 5);
    program.prompts.answers = {platform::Button::Yes};
    FJournaalposten->Verzamelen();
    EXPECT_EQ(FJournaalposten->rowCount(), 3);

    const QString file = QDir(program.folder()).filePath("Export/journaal.xlsx");
    program.prompts.answers = {platform::Button::Yes};
    program.prompts.fileAnswers = {file};
    EXPECT_TRUE(FJournaalposten->ExportExcel());
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(program.prompts.files.back().folder, QDir(program.folder()).filePath("Export"));
}

TEST_P(InvoiceScreenTest, PrintingOneInvoiceAsksTheRangeAndMarksWhatWasShown)
{
    const int rei = debtor("Jansen");
    const int a = invoice(rei), b = invoice(rei), draft = invoice(rei);
    for (int opd : {a, b, draft})
        line(opd, m_extra, "1", "10.00");
    finalise(a);
    finalise(b);
    TFFactuurverwerking &s = screen();
    QStringList shown;
    platform::report::setPreviewHandler([&](platform::report::ReportRun &run, QWidget *) {
        shown << run.layout().title << QString::number(run.pageCount());
    });
    ASSERT_TRUE(s.locate(a));
    whenModal([](QWidget *dialog) {
        auto *range = qobject_cast<orders::TFSelectieScherm *>(dialog);
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->ReeksStart->value(), 1);
        range->ReeksEinde->setValue(2);
        range->DoorgaanClick();
    });
    program.prompts.answers = {platform::Button::Yes};
    s.AfdrukkenFactuur();
    EXPECT_EQ(shown, QStringList({"Factuur", "2"}));
    EXPECT_EQ(program.prompts.lastText(), "Factuur markeren als afgedrukt en verzonden?");
    EXPECT_EQ(flag(a, "opd_afdruk") + flag(b, "opd_afdruk"), 2);

    // An open invoice with lines is offered to be made final first; then nothing is printed.
    shown.clear();
    ASSERT_TRUE(s.locate(draft));
    program.prompts.answers = {platform::Button::Yes, platform::Button::No, platform::Button::Yes};
    s.AfdrukkenFactuur();
    EXPECT_EQ(program.prompts.messages[program.prompts.messages.size() - 3].text,
              "Wenst u de eerst factuur definitief te maken?");
    EXPECT_EQ(number(draft), 3);
    EXPECT_TRUE(shown.isEmpty());
    platform::report::setPreviewHandler({});
}

TEST_P(InvoiceScreenTest, TheCustomerListsAndTheReminderShowWhatIsStillOpen)
{
    const int rei = debtor("Jansen", {{"rei_bedrijfsnaam", "Jansen BV"}});
    const int partly = invoice(rei, QDate::currentDate().addDays(-40)), unpaid = invoice(rei), draft = invoice(rei);
    for (int opd : {partly, unpaid, draft})
        line(opd, m_extra, "1", "10.00");
    finalise(partly);
    finalise(unpaid);
    db().exec("update opdrachten set opd_betaald = 2.10 where opd_id = :o", {{":o", partly}});
    db().exec("update bedrijven set bdr_aanmaning_voet = 'Betaal binnen 8 dagen' where bdr_id = :c", {{":c", company()}});
    QStringList texts;
    platform::report::setPreviewHandler([&](platform::report::ReportRun &run, QWidget *) { texts << shownTexts(run); });

    EXPECT_TRUE(invoicing::showDebtorList(nullptr, db(), company(), invoicing::DebtorList::OpenAmounts, 1, 999));
    EXPECT_TRUE(texts.contains("€22,10")) << texts.join('|').toStdString();
    texts.clear();
    EXPECT_TRUE(invoicing::showDebtorList(nullptr, db(), company(), invoicing::DebtorList::InvoiceHistory, 1, 999,
                                          QDate::currentDate().addDays(-60), QDate::currentDate()));
    EXPECT_EQ(texts.count("Niet betaald"), 2);

    texts.clear();
    open("actBetalingen");
    ASSERT_TRUE(FBetalingen);
    ASSERT_TRUE(FBetalingen->locateKey(unpaid));
    FBetalingen->Aanmaning(true);
    EXPECT_TRUE(texts.contains("HERINNERING"));
    EXPECT_TRUE(texts.contains("Jansen BV"));
    EXPECT_TRUE(texts.contains("Betaal binnen 8 dagen"));
    const QString day = QDate::currentDate().toString("dd-MM-yyyy");
    EXPECT_TRUE(texts.contains("Op " + day + " bedroeg het openstaande bedrag van de facturen € 22,10"))
        << texts.join('|').toStdString();
    platform::report::setPreviewHandler({});
}

TEST_P(InvoiceScreenTest, AMonthListsEveryInvoiceOfItsDaysInOrderAcrossPages)
{
    using invoicing::InvoiceListModel;
    const int rei = debtor("Jansen");
    const QString number = db().scalar("select rei_kavri from reizigers where rei_id = :r", {{":r", rei}}).toString();
    const QDate march(2025, 3, 1);
    const auto at = [](const QDate &day, const QTime &time) { return QDateTime(day, time); };
    // The edges of the month, and the same month of another year.
    const int firstMoment = invoice(rei, march);
    const int lastMoment = invoice(rei, march, {{"opd_factuurdatum", at(QDate(2025, 3, 31), QTime(23, 59, 59))}});
    for (const QDateTime &outside : {at(QDate(2025, 4, 1), QTime(0, 0)), at(QDate(2025, 2, 28), QTime(23, 59, 59)),
                                     at(QDate(2024, 3, 15), QTime(12, 0))})
        invoice(rei, march, {{"opd_factuurdatum", outside}});
    // More invoices than a page holds, final and open mixed, so the order crosses pages.
    struct Row {
        int mut, factuur, id;
    };
    QList<Row> expected{{1, 0, firstMoment}, {1, 0, lastMoment}};
    for (int i = 0; i < 2 * InvoiceListModel::kPage + 20; ++i) {
        const int mut = i % 3 == 0 ? 1 : 0;
        const int factuur = mut ? 0 : 5000 + (i * 37) % 400;   // numbers repeat, the key decides
        const int id = invoice(rei, march.addDays(i % 28),
                               {{"opd_factuur_mut", mut}, {"opd_factuur", factuur}, {"opd_netto", "1000.00"},
                                {"opd_btw", "234.5"}, {"opd_totaal", "1234.50"}});
        expected.append({mut, factuur, id});
    }
    std::sort(expected.begin(), expected.end(), [](const Row &a, const Row &b) {
        return std::tie(b.mut, b.factuur, b.id) < std::tie(a.mut, a.factuur, a.id);
    });

    TFFactuurverwerking &s = screen();
    platform::chooseMonthAndYear(s.Maand, s.Jaartal, 2008, march);
    ASSERT_EQ(s.rowCount(), expected.size());
    QAbstractItemModel *list = s.Lijst->model();
    for (int r = 0; r < expected.size(); ++r) {
        ASSERT_EQ(list->index(r, InvoiceListModel::ColFactuur).data().toInt(), expected[r].factuur) << r;
        ASSERT_EQ(qobject_cast<InvoiceListModel *>(list)->key(r), expected[r].id) << r;
    }
    // A row on the last page shows its columns and, when current, its whole header.
    const int last = int(expected.size()) - 1;
    EXPECT_EQ(list->index(last, InvoiceListModel::ColTotaal).data().toString(), "1.234,50");
    EXPECT_EQ(list->index(last, InvoiceListModel::ColBtw).data().toString(), "234,50");
    EXPECT_EQ(list->index(last, InvoiceListModel::ColDebiteur).data().toString(), number);
    EXPECT_EQ(list->index(last, InvoiceListModel::ColFactuurMut).data(Qt::BackgroundRole).value<QColor>(),
              QColor(Qt::blue));
    ASSERT_TRUE(s.locate(expected[last].id));
    EXPECT_EQ(s.currentRow(), invoicing::readInvoice(db(), company(), expected[last].id));
    EXPECT_EQ(s.Totaal->text(), "1.234,50");
    EXPECT_EQ(s.Debiteur->currentText(), db().scalar("select rei_zoeknaam from reizigers where rei_id = :r",
                                                     {{":r", rei}}).toString());

    // The whole year, and the month of every year.
    s.Maand->setCurrentIndex(s.Maand->count() - 1);
    EXPECT_EQ(s.rowCount(), expected.size() + 2);   // with April and February
    s.Jaartal->setCurrentIndex(s.Jaartal->count() - 1);
    s.Maand->setCurrentIndex(2);
    EXPECT_EQ(s.rowCount(), expected.size() + 1);   // with March of the year before
}

// The debtor selector holds the company's debtors only once the user opens it: an office has
// tens of thousands, and the screen is opened all day.
TEST_P(InvoiceScreenTest, TheDebtorSelectorReadsTheDebtorsWhenTheUserOpensItNotWhenTheScreenShows)
{
    for (const char *name : {"Claassen", "Aalbers", "Bakker"})
        invoice(debtor(QString::fromLatin1(name)));
    TFFactuurverwerking &s = screen();
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    // Shown, and its page chosen again: the selector holds the empty choice and the debtor shown.
    s.Pages->setCurrentWidget(s.TabInfo);
    s.Pages->setCurrentWidget(s.TabGegevens);
    QCoreApplication::processEvents();
    ASSERT_TRUE(s.Debiteur->isVisible());
    EXPECT_EQ(s.Debiteur->count(), 2);

    s.Debiteur->showPopup();
    QStringList offered;
    for (int i = 0; i < s.Debiteur->count(); ++i)
        offered << s.Debiteur->itemText(i);
    s.Debiteur->hidePopup();
    EXPECT_EQ(offered.mid(1), (QStringList{"Aalbers", "Bakker", "Claassen"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, InvoiceScreenTest, testsupport::engines(), testsupport::engineName);

} // namespace

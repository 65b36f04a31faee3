// A new office's road from a ride to its money, through the program's windows and services: the
// office's ledgers, its ride article, invoice layout and mail server set up in their windows, its
// transport forms made in "Vervoerssoorten", a customer on account with address, payment term,
// e-mail and transport form made on the debtor screen, the customer's ride taken in the ride
// request and driven through dispatch, its trip sheet ended and closed; then the database side's
// runner makes the ride's order as the office's runner would, and the invoice screen makes it the
// office's first invoice, with its PDF and its mail to the office's (loopback) mail server; the
// payment is booked, the journal holds it and goes to Exact. Running the job again from
// "Databasetaken" adds nothing. And a care customer's ride goes into the declaration made on the
// declarations screen and out in its Vektis file.
#include "newoffice.h"

#include <databaseside/frmDatabasetaken.h>
#include <databaseside/jobthread.h>
#include <databaseside/services.h>
#include <intake/tariffs/frmCodeTables.h>
#include <invoicing/debtors/frmDebiteuren.h>
#include <invoicing/declarations/frmNieuweDeclaratieAanmaken.h>
#include <invoicing/declarations/frmVektisDeclaraties.h>
#include <invoicing/declarations/frmVektisParameters.h>
#include <invoicing/frmBTW.h>
#include <invoicing/frmGrootboeken.h>
#include <invoicing/exports/frmExact.h>
#include <invoicing/invoices/frmBetalingen.h>
#include <invoicing/invoices/frmFactuurverwerking.h>
#include <invoicing/services.h>
#include <orders/articles/frmArtikelen.h>
#include <orders/services.h>
#include <shell/company/frmBedrijf.h>
#include <shell/company/frmConstanten.h>
#include <tripsheets/services.h>

#include <platform/money.h>
#include <platform/ui/formkit.h>

#include <smtpserver.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>

#include <tuple>

#include <gtest/gtest.h>

namespace {

using platform::Decimal;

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

class RideToInvoiceTest : public NewOfficeTest {
protected:
    testsupport::LoopbackSmtpServer smtp{testsupport::LoopbackSmtpServer::Mode::Plain};

    int company() { return shell::session().company(); }
    int account(const char *accountNumber)
    {
        return number("select gro_id from grootboeken where gro_grootboek = :n and gro_bdr_id = :c",
                      {{":n", QString::fromLatin1(accountNumber)}, {":c", company()}});
    }

    // The standard ledger accounts, the low VAT code booked on its account, the ride article on
    // the revenue of private transport, the company's constants, its invoice layout and its mail
    // server.
    void setUpBilling()
    {
        ASSERT_TRUE(smtp.started());
        shell::THoofdscherm &window = *Hoofdscherm;
        window.runCommand(QStringLiteral("actGrootboeken"));
        ASSERT_TRUE(FGrootboeken);
        prompts.answers = {platform::Button::Yes};
        FGrootboeken->Standaard();
        ASSERT_GT(account("800200"), 0) << prompts.lastText().toStdString();
        window.closeOtherForms();

        window.runCommand(QStringLiteral("actBTW"));
        ASSERT_TRUE(FBTW);
        ASSERT_TRUE(FBTW->locateKey(QStringLiteral("L")));
        FBTW->PageControl->setCurrentWidget(FBTW->TabKoppeling);
        FBTW->couplingInsert();
        FBTW->Grootboek->setValue(account("151100"));
        ASSERT_TRUE(FBTW->couplingPost()) << prompts.lastText().toStdString();
        window.closeOtherForms();

        window.runCommand(QStringLiteral("actArtikelen"));
        ASSERT_TRUE(FArtikelen);
        ASSERT_TRUE(FArtikelen->insertRow());
        for (const auto &[column, value] : {std::pair<const char *, QVariant>{"art_nummer", "RIT"},
                                            {"art_omschrijving", "Taxirit"}, {"art_btw_id", "L"},
                                            {"art_gro_id", account("800200")}})
            platform::setEditorValue(FArtikelen->editor(QLatin1String(column)), value);
        ASSERT_TRUE(FArtikelen->post()) << prompts.lastText().toStdString();
        const int rideArticle = FArtikelen->currentKey().toInt();
        ASSERT_GT(rideArticle, 0);
        window.closeOtherForms();

        window.runCommand(QStringLiteral("actConstanten"));
        ASSERT_TRUE(shell::FConstanten);
        shell::FConstanten->edit();
        shell::FConstanten->setValue(QStringLiteral("con_art_code_p"), rideArticle);
        shell::FConstanten->setValue(QStringLiteral("con_grootboek_deb"), account("130000"));
        ASSERT_TRUE(shell::FConstanten->post()) << prompts.lastText().toStdString();
        window.closeOtherForms();

        // The office keeps its layouts in the program folder's "Rapporten".
        const QString layout = QDir(dir.path()).filePath(QStringLiteral("Rapporten/ZorvanFactuurVoorbeeld.qr3"));
        QFile::remove(layout);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZORVAN_INVOICE_REPORTS "/ZorvanFactuurVoorbeeld.qr3"), layout));
        window.runCommand(QStringLiteral("ActBedrijven"));
        ASSERT_TRUE(shell::FBedrijf);
        prompts.fileAnswers = {layout};
        shell::FBedrijf->pickLayout(QStringLiteral("bdr_factuur_layout"));
        shell::FBedrijf->setValue(QStringLiteral("bdr_smtp_server"), QStringLiteral("127.0.0.1"));
        shell::FBedrijf->setValue(QStringLiteral("bdr_smtp_web_poort"), smtp.port());
        shell::FBedrijf->setValue(QStringLiteral("bdr_tls"), 0);
        shell::FBedrijf->setValue(QStringLiteral("bdr_smtp_inloggen"), 0);
        shell::FBedrijf->setValue(QStringLiteral("bdr_postmaster"), QStringLiteral("facturen@taxinoord.nl"));
        ASSERT_TRUE(shell::FBedrijf->saveCompany()) << prompts.lastText().toStdString();
        window.closeOtherForms();
    }

    // A transport form, made in "Vervoerssoorten".
    void addTransportForm(const QString &code, const QString &description)
    {
        Hoofdscherm->runCommand(QStringLiteral("ActVervoerSoorten"));
        ASSERT_TRUE(FVervoerSoorten);
        ASSERT_TRUE(FVervoerSoorten->insertRow());
        platform::setEditorValue(FVervoerSoorten->editor(QStringLiteral("vor_id")), code);
        platform::setEditorValue(FVervoerSoorten->editor(QStringLiteral("vor_omschrijving")), description);
        ASSERT_TRUE(FVervoerSoorten->post()) << prompts.lastText().toStdString();
        Hoofdscherm->closeOtherForms();
    }

    // A debtor whose rides go on account, with `columns` besides its name, and its home address,
    // made on the debtor screen.
    void addDebtor(int &debtor, const QString &name, const QVariantMap &columns, const char *postcode = "1012 AB")
    {
        Hoofdscherm->runCommand(QStringLiteral("actStamDebiteuren"));
        ASSERT_TRUE(FDebiteuren);
        invoicing::TFDebiteuren &screen = *FDebiteuren;
        ASSERT_TRUE(screen.insertRow());
        platform::setEditorValue(screen.editor("rei_naam"), name);
        platform::setEditorValue(screen.editor("rei_rc"), 1);
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            QWidget *editor = screen.editor(it.key().toLatin1().constData());
            ASSERT_NE(editor, nullptr) << it.key().toStdString();
            platform::setEditorValue(editor, it.value());
        }
        ASSERT_TRUE(screen.post()) << prompts.lastText().toStdString();
        debtor = screen.currentKey().toInt();
        // Its transport form on the debtor screen: a ride request takes the debtor's kind of
        // transport and account from there.
        const QString kind = columns.contains(QStringLiteral("rei_uzovi")) ? QStringLiteral("Z") : QStringLiteral("P");
        ASSERT_TRUE(screen.vervoersvormen->insertRow());
        auto *forms = qobject_cast<QComboBox *>(screen.vervoersvormen->editor("vpd_vor_id"));
        ASSERT_NE(forms, nullptr);
        ASSERT_GE(forms->findData(kind), 0) << "the transport form made in Vervoerssoorten is offered";
        platform::setEditorValue(forms, kind);
        platform::setEditorValue(screen.vervoersvormen->editor("vpd_oprekening"), 1);
        platform::setEditorValue(screen.vervoersvormen->editor("vpd_actief"), 1);
        ASSERT_TRUE(screen.vervoersvormen->post()) << prompts.lastText().toStdString();
        ASSERT_TRUE(screen.adressen->insertRow());
        for (const auto &[column, value] : {std::pair{"adr_straat", "Dam"}, std::pair{"adr_huisnummer", "12"},
                                            std::pair{"adr_postcode", postcode}, std::pair{"adr_stad", "Amsterdam"}})
            platform::setEditorValue(screen.adressen->editor(QLatin1String(column)), QString::fromUtf8(value));
        ASSERT_TRUE(screen.adressen->post()) << prompts.lastText().toStdString();
        Hoofdscherm->closeOtherForms();
    }

    // The debtor's ride in the ride request, found by name; `more` fills in the rest first.
    void takeDebtorsRide(int &ride, const QString &found, const std::function<void(intake::TFRitaanvraagVerkort &)> &more = {})
    {
        QString shownPrice;
        ASSERT_NO_FATAL_FAILURE(takeRide(ride, shownPrice, [&](intake::TFRitaanvraagVerkort &form) {
            prompts.itemAnswers = {found};
            for (QAction *a : form.Zoeken->menu()->actions())
                if (a->text() == QLatin1String("Zoeken op naam"))
                    a->trigger();
            if (more)
                more(form);
        }));
        EXPECT_EQ(shownPrice, QStringLiteral("29,00"));
    }

    // The ride driven: assigned, on board and completed; the service ended and its sheet closed.
    void driveAndClose(int ride, int sheet)
    {
        ASSERT_NO_FATAL_FAILURE(assignRide(ride, sheet));
        ASSERT_NO_FATAL_FAILURE(boardAndComplete(ride, sheet));
        ASSERT_TRUE(tripsheets::endService(db(), company(), sheet));
        tripsheets::closeSheet(db(), sheet, company());
        ASSERT_EQ(number("select lsn_status from ritstaten where lsn_id = :l", {{":l", sheet}}), 2);
        Hoofdscherm->closeOtherForms();
    }

    // The due jobs of the database side, run as the office's runner runs them: the program's on
    // an embedded database, the service's beside a server, each on its own thread and connection.
    QList<databaseside::RunOutcome> runDueJobs()
    {
        const auto kind = db().engine() == platform::Engine::SQLite ? databaseside::RunnerKind::Program
                                                                    : databaseside::RunnerKind::Service;
        databaseside::JobThread runner(db().settings(), databaseside::jobs(), kind);
        bool finished = false;
        QObject::connect(&runner, &databaseside::JobThread::finished, [&finished] { finished = true; });
        EXPECT_TRUE(runner.runDue());
        EXPECT_TRUE(QTest::qWaitFor([&finished] { return finished; }, 120000));
        EXPECT_TRUE(runner.error().isEmpty()) << runner.error().toStdString();
        EXPECT_EQ(runner.failures(), 0);
        return runner.outcomes();
    }

    static databaseside::JobRun runOf(const QList<databaseside::RunOutcome> &outcomes, const char *job)
    {
        for (const databaseside::RunOutcome &o : outcomes)
            if (o.ran && o.run.dtr_taak == QLatin1String(job))
                return o.run;
        ADD_FAILURE() << "the job " << job << " did not run";
        return {};
    }
};

TEST_P(RideToInvoiceTest, ARideOnAccountBecomesTheOfficesFirstInvoicePaidBookedAndExported)
{
    ASSERT_NO_FATAL_FAILURE(openNewOffice());
    ASSERT_NO_FATAL_FAILURE(setUpBilling());
    ASSERT_NO_FATAL_FAILURE(addTransportForm(QStringLiteral("P"), QStringLiteral("Particulier")));
    int debtor = 0;
    ASSERT_NO_FATAL_FAILURE(addDebtor(debtor, QStringLiteral("Pietersen"),
                                      {{"rei_aanhefnaam", QStringLiteral("Dhr. Pietersen")}, {"rei_vervaldagen", 14},
                                       {"rei_email_2", QStringLiteral("pietersen@klant.nl")}}));
    ASSERT_NO_FATAL_FAILURE(addTaxiTariff());
    ASSERT_NO_FATAL_FAILURE(addVehicleAndDriver());
    int sheet = 0;
    ASSERT_NO_FATAL_FAILURE(takeIntoService(sheet));

    int ride = 0;
    ASSERT_NO_FATAL_FAILURE(takeDebtorsRide(ride, QStringLiteral("Pietersen | Pietersen | Dam 12 Amsterdam")));
    ASSERT_EQ(number("select pla_reiziger from planning where pla_id = :r", {{":r", ride}}), debtor)
        << (prompts.items.empty() ? std::string("no debtor search")
                                  : prompts.items.back().items.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(number("select pla_rc from planning where pla_id = :r", {{":r", ride}}), 1);
    ASSERT_NO_FATAL_FAILURE(driveAndClose(ride, sheet));

    // The database side makes the ride's order.
    const databaseside::JobRun made = runOf(runDueJobs(), "ordersuitritten");
    EXPECT_EQ(made.dtr_status, databaseside::RunStatus::Done);
    EXPECT_EQ(made.dtr_gemaakt, 1);
    EXPECT_TRUE(made.dtr_meldingen.isEmpty()) << made.dtr_meldingen.toStdString();
    const int order = number("select reg_opd_id from opdrachtregels where reg_rit = :r", {{":r", ride}});
    ASSERT_GT(order, 0);

    // The invoice screen lists it as a closed order and makes it the first invoice, due in the
    // customer's payment term.
    Hoofdscherm->runCommand(QStringLiteral("actfacturen"));
    ASSERT_TRUE(FFactuurverwerking);
    invoicing::TFFactuurverwerking &invoices = *FFactuurverwerking;
    ASSERT_TRUE(invoices.locate(order));
    EXPECT_EQ(invoices.currentRow().value("opd_order_mut").toInt(), 0);
    EXPECT_EQ(invoices.lineCount(), 1);
    prompts.messages.clear();
    prompts.answers = {platform::Button::No, platform::Button::Yes};   // no extra costs; make it final
    invoices.MaakDefinitief();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Wenst u de proef factuur definitief te maken?"));
    EXPECT_EQ(number("select opd_factuur from opdrachten where opd_id = :o", {{":o", order}}), 1);
    EXPECT_EQ(invoices.currentRow().value("opd_vervaldatum").toDate(), QDate::currentDate().addDays(14));

    // Its PDF.
    const QString pdf = shell::pdfPath(shell::host().reportContext(), shell::PdfDocument::Invoice, debtor, 1);
    QDir().mkpath(QFileInfo(pdf).path());
    invoices.PdfFactuur();
    EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString() << ": " << prompts.lastText().toStdString();
    EXPECT_EQ(number("select opd_digitaal from opdrachten where opd_id = :o", {{":o", order}}), 1);

    // Its mail, to the customer's address for invoices, accepted by the office's mail server.
    whenModal([](QWidget *dialog) {
        QPushButton *send = buttonOf(dialog, QStringLiteral("VERZENDEN DOCUMENT"));
        ASSERT_NE(send, nullptr);
        send->click();
    });
    prompts.answers = {platform::Button::Yes};
    invoices.DigitaleFactuur();
    ASSERT_EQ(smtp.messages().size(), 1) << prompts.lastText().toStdString() << [&] {
        std::string all;
        for (const QFileInfo &f : QDir(QDir(dir.path()).filePath("Logboeken")).entryInfoList(QDir::Files)) {
            QFile l(f.filePath());
            l.open(QIODevice::ReadOnly);
            all += l.readAll().right(1500).toStdString();
        }
        return all;
    }();
    const QJsonObject mail = smtp.messages()[0];
    EXPECT_EQ(mail["subject"].toString(), QStringLiteral("Uw digitale factuur 1"));
    EXPECT_EQ(mail["rcpt"].toVariant().toStringList(), QStringList{"pietersen@klant.nl"});
    EXPECT_TRUE(testsupport::partData(mail, 1).startsWith("%PDF"));
    EXPECT_EQ(number("select opd_email from opdrachten where opd_id = :o", {{":o", order}}), 1);
    Hoofdscherm->closeOtherForms();

    // The payment booked in full on the open payments.
    shell::session().settings().setValue(QStringLiteral("AutoBetaling"), false);
    Hoofdscherm->runCommand(QStringLiteral("actBetalingen"));
    ASSERT_TRUE(FBetalingen);
    ASSERT_EQ(FBetalingen->rowCount(), 1);
    ASSERT_TRUE(FBetalingen->locateKey(order));
    FBetalingen->Afboeken();
    EXPECT_EQ(FBetalingen->rowCount(), 0) << prompts.lastText().toStdString();
    EXPECT_EQ(Decimal::fromVariant(db().scalar("select opd_betaald from opdrachten where opd_id = :o", {{":o", order}})),
              Decimal::fromCents(2900));
    Hoofdscherm->closeOtherForms();

    // Its journal: the debtor's side, the revenue and the VAT, each on its account.
    QStringList journal;
    QSqlQuery q = db().exec("select jou_soort, jou_grootboek, jou_bedrag, jou_factuur from journaalposten"
                            " where jou_opd_id = :o order by jou_id",
                            {{":o", order}});
    while (q.next())
        journal << QStringLiteral("%1 %2 %3 %4")
                       .arg(q.value(0).toString(), q.value(1).toString(),
                            Decimal::fromVariant(q.value(2)).toString(2))
                       .arg(q.value(3).toInt());
    EXPECT_EQ(journal, (QStringList{"K 130000 29.00 1", "O 800200 26.61 1", "B 151100 2.39 1"}));

    // The journal to Exact, made final there.
    const QString lines = QDir(dir.path()).filePath(QStringLiteral("fmuta.csv"));
    const QString debtors = QDir(dir.path()).filePath(QStringLiteral("debitr.csv"));
    whenModal([&](QWidget *) {
        ASSERT_TRUE(FExact);
        invoicing::TfExact &exact = *FExact;
        exact.DatumVanaf->setDate(QDate::currentDate());
        exact.DatumTM->setDate(QDate::currentDate());
        exact.edit_periode->setText(QString::number(QDate::currentDate().month()));
        exact.edit_dagboek->setText(QStringLiteral("70"));
        exact.RegelsBestand->setText(lines);
        exact.DebiteurenBestand->setText(debtors);
        exact.cbDefinitief->setChecked(true);
        prompts.answers = {platform::Button::Yes};
        exact.Exporteren();
        exact.reject();
    });
    Hoofdscherm->runCommand(QStringLiteral("actExact"));
    QFile exported(lines);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly)) << prompts.lastText().toStdString();
    const QString written = QString::fromLatin1(exported.readAll());
    // The invoice's header (the debtor's side is Exact's own) and a line for the revenue and
    // one for the VAT, each on its account; all three made final.
    const QStringList rows = written.split(QRegularExpression(QStringLiteral("\\r?\\n")), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3) << written.toStdString();
    const QString debtorNumber = QString::number(number("select rei_kavri from reizigers where rei_id = :r", {{":r", debtor}}));
    const QStringList header = rows[0].split(QLatin1Char(','));
    ASSERT_GE(header.size(), 13) << rows[0].toStdString();
    EXPECT_EQ((QStringList{header[0], header[5], header[9], header[12]}),
              (QStringList{"0", "1", debtorNumber, "   29.00"})) << rows[0].toStdString();
    for (const auto &[row, ledger, amount] : {std::tuple{1, "800200", "   26.61"}, std::tuple{2, "151100", "    2.39"}}) {
        const QStringList booking = rows[row].split(QLatin1Char(','));
        ASSERT_GE(booking.size(), 13) << rows[row].toStdString();
        EXPECT_EQ((QStringList{booking[0], booking[5], booking[8], booking[9], booking[12]}),
                  (QStringList{QString::number(row), "1", ledger, debtorNumber, amount})) << rows[row].toStdString();
    }
    EXPECT_TRUE(QFile::exists(debtors));
    EXPECT_EQ(number("select count(*) from journaalposten where jou_opd_id = :o and jou_definitief = 0", {{":o", order}}), 0);

    // "Nu uitvoeren" in Databasetaken runs the job again: nothing is added.
    whenModal([&](QWidget *) {
        ASSERT_TRUE(FDatabasetaken);
        databaseside::TFDatabasetaken &w = *FDatabasetaken;
        int row = -1;
        for (int r = 0; r < w.Taken->rowCount(); ++r)
            if (w.Taken->item(r, 0)->text() == QLatin1String("Orders uit ritten"))
                row = r;
        ASSERT_GE(row, 0);
        w.Taken->setCurrentCell(row, 0);
        QTest::mouseClick(w.BtnNuUitvoeren, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&w] { return w.BtnNuUitvoeren->isEnabled(); }, 60000));
        ASSERT_EQ(w.Runs->rowCount(), 2);
        EXPECT_EQ(w.Runs->item(0, 2)->text(), QStringLiteral("Klaar"));
        EXPECT_EQ(w.Runs->item(0, 3)->text(), QStringLiteral("0"));
        w.close();
    });
    Hoofdscherm->runCommand(QStringLiteral("actDatabasetaken"));
    EXPECT_EQ(number("select count(*) from opdrachtregels"), 1);
    EXPECT_EQ(number("select count(*) from opdrachten"), 1);
}

TEST_P(RideToInvoiceTest, ACareCustomersRideGoesThroughItsDeclarationIntoTheVektisFile)
{
    ASSERT_NO_FATAL_FAILURE(openNewOffice());

    // The insurer's parameter set for declarations.
    Hoofdscherm->runCommand(QStringLiteral("ActVektisBasis"));
    ASSERT_TRUE(FVektisParameters);
    ASSERT_TRUE(FVektisParameters->insertRow());
    for (const auto &[column, value] : {std::pair<const char *, QVariant>{"vek_omschrijving", "Zorgverzekeraar Noord"},
                                        {"vek_uzovi", 3311}, {"vek_zorgverlener", "654321"},
                                        {"vek_zorgverlenerscode", 85}, {"vek_btw", "NL001234567B01"},
                                        {"vek_indicbetalingaan", 2}})
        platform::setEditorValue(FVektisParameters->editor(QLatin1String(column)), value);
    ASSERT_TRUE(FVektisParameters->post()) << prompts.lastText().toStdString();
    Hoofdscherm->closeOtherForms();

    ASSERT_NO_FATAL_FAILURE(addTransportForm(QStringLiteral("Z"), QStringLiteral("Zorgvervoer")));

    // The care customer: insured with that insurer, with citizen number and birth date.
    int debtor = 0;
    ASSERT_NO_FATAL_FAILURE(addDebtor(debtor, QStringLiteral("Jansen"),
                                      {{"rei_voorletters", QStringLiteral("J.P.")}, {"rei_bsn", QStringLiteral("123456782")},
                                       {"rei_uzovi", 3311}, {"rei_zf_nummer", QStringLiteral("ZF 123")},
                                       {"rei_gebdatum", QDateTime(QDate(1950, 3, 4), QTime(0, 0))}, {"re_geslacht", 1}},
                                      "1234 AB"));
    ASSERT_NO_FATAL_FAILURE(addTaxiTariff());
    ASSERT_NO_FATAL_FAILURE(addVehicleAndDriver());
    int sheet = 0;
    ASSERT_NO_FATAL_FAILURE(takeIntoService(sheet));

    // The ride, with its care amount on the ride request.
    int ride = 0;
    ASSERT_NO_FATAL_FAILURE(takeDebtorsRide(ride, QStringLiteral("Jansen | Jansen | Dam 12 Amsterdam"),
                                            [this](intake::TFRitaanvraagVerkort &form) {
                                                // A care ride without an authorisation is taken.
                                                prompts.answers = {platform::Button::Yes};
                                                platform::setEditorValue(form.editor(QStringLiteral("pla_bedrag_2")),
                                                                         25.0);
                                            }));
    ASSERT_EQ(number("select pla_reiziger from planning where pla_id = :r", {{":r", ride}}), debtor);
    ASSERT_NO_FATAL_FAILURE(driveAndClose(ride, sheet));

    // A new declaration on the declarations screen, from the insurer's parameter set.
    Hoofdscherm->runCommand(QStringLiteral("ActVektisDeclaraties"));
    ASSERT_TRUE(FVektisDeclaraties);
    invoicing::declarations::TFVektisDeclaraties &screen = *FVektisDeclaraties;
    whenModal([](QWidget *) {
        ASSERT_TRUE(FNieuweDeclaratieAanmaken);
        invoicing::declarations::TFNieuweDeclaratieAanmaken &wizard = *FNieuweDeclaratieAanmaken;
        ASSERT_EQ(wizard.Standaarden->rowCount(), 1);
        wizard.next();
        wizard.next();
        if (wizard.isVisible())
            wizard.reject();
    });
    prompts.answers = {platform::Button::Yes};
    screen.NieuweDeclaratie();
    const int declaration = number("select max(vk1_id) from vektisvoorloop");
    ASSERT_GT(declaration, 0) << prompts.lastText().toStdString();

    // The database side puts the ride into it; the ride is not billed as an order.
    const QList<databaseside::RunOutcome> outcomes = runDueJobs();
    EXPECT_EQ(runOf(outcomes, "declaratieritten").dtr_gemaakt, 1);
    EXPECT_EQ(runOf(outcomes, "ordersuitritten").dtr_gemaakt, 0);
    EXPECT_EQ(number("select pla_vektis from planning where pla_id = :r", {{":r", ride}}), declaration);

    // The screen lists it and writes the trial Vektis file: lines of 330 characters, each ended
    // by CR LF.
    screen.selectPeriod(QDate::currentDate().month(), QDate::currentDate().year());
    ASSERT_TRUE(screen.locate(declaration));
    EXPECT_EQ(screen.rideCount(), 1);
    const QString path = QDir(dir.path()).filePath(QStringLiteral("VEKT_test.001"));
    prompts.answers = {platform::Button::Yes};
    prompts.fileAnswers = {path};
    screen.VektisBestandClick();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << prompts.lastText().toStdString();
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    const QList<QByteArray> records = bytes.chopped(1).split('\n');
    QByteArrayList kinds;   // the opening, the insured person, the ride, the closing
    for (const QByteArray &record : records) {
        kinds << record.left(2);
        EXPECT_EQ(record.size(), 331) << record.constData();   // 330 and its CR
        EXPECT_TRUE(record.endsWith('\r'));
    }
    EXPECT_EQ(kinds, (QByteArrayList{"01", "02", "04", "99"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, RideToInvoiceTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

} // namespace

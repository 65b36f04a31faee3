// A new office's road from a ride to its money, as its first user walks it: from the first start,
// everything the office sets up is found from the program's own messages. The debtor screen says
// where the transport forms are made; the invoice screen says why the rides wait and where their
// revenue article is chosen; the empty lists say where articles and ledger accounts are made;
// making the first invoice final says where the debtors' ledger is chosen. The invoice's PDF
// comes from the layout the first start gave the office and goes by mail to the office's
// (loopback) mail server; the invoice is paid, another is paid in part and credited, every
// journal row of the three lands on a ledger account and each invoice's books balance; the
// journal goes to Exact. Running the job again from "Databasetaken" adds nothing. And a care
// customer's ride goes into the declaration made on the declarations screen and out in its
// Vektis file, the insurer's list filled where its empty choice says.
#include "newoffice.h"

#include <databaseside/frmDatabasetaken.h>
#include <databaseside/jobthread.h>
#include <databaseside/services.h>
#include <intake/tariffs/frmCodeTables.h>
#include <invoicing/debtors/frmDebiteuren.h>
#include <invoicing/declarations/frmNieuweDeclaratieAanmaken.h>
#include <invoicing/declarations/frmVektisDeclaraties.h>
#include <invoicing/declarations/frmVektisParameters.h>
#include <invoicing/frmGrootboeken.h>
#include <invoicing/exports/frmExact.h>
#include <invoicing/invoices/frmBetalingen.h>
#include <invoicing/invoices/frmFactuurverwerking.h>
#include <invoicing/invoices/journal.h>
#include <invoicing/services.h>
#include <orders/articles/frmArtikelen.h>
#include <orders/services.h>
#include <shell/company/companies.h>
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

// What a choice box shows: its current choice, or its placeholder while none is current.
QString shownText(QWidget *editor)
{
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box)
        return {};
    return box->currentIndex() < 0 ? box->placeholderText() : box->currentText();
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

    // Goes where a message of the program sends the user: the menu item whose path
    // ("Tabellen > Vervoersinstellingen > Vervoerssoorten") the message names first, run as the
    // menu runs it. Fails when the message names no menu item of the program.
    void follow(const QString &words)
    {
        const shell::Command *named = nullptr;
        qsizetype at = -1;
        QString namedPath;
        for (const shell::Command &c : shell::commandRegistry().commands()) {
            if (c.menu.isEmpty() || !c.visible)
                continue;
            const QString path = QString(c.menu + QStringLiteral(" > ") + c.caption).remove(QLatin1Char('&'));
            const qsizetype found = words.indexOf(path);
            if (found >= 0 && (at < 0 || found < at || (found == at && path.size() > namedPath.size()))) {
                named = &c;
                at = found;
                namedPath = path;
            }
        }
        ASSERT_NE(named, nullptr) << "no menu path in: \"" << words.toStdString() << "\"";
        Hoofdscherm->runCommand(named->objectName);
    }

    // The office's mail server, in the company settings. Their layout picker offers the report
    // layouts of the program folder's Rapporten (here left as the first start made it).
    void setUpMail()
    {
        ASSERT_TRUE(smtp.started());
        Hoofdscherm->runCommand(QStringLiteral("ActBedrijven"));
        ASSERT_TRUE(shell::FBedrijf);
        shell::FBedrijf->pickLayout(QStringLiteral("bdr_factuur_layout"));
        ASSERT_FALSE(prompts.files.empty());
        EXPECT_EQ(prompts.files.back().caption, QStringLiteral("Rapport openen"));
        EXPECT_EQ(QDir(prompts.files.back().folder), QDir(QDir(dir.path()).filePath(QStringLiteral("Rapporten"))));
        EXPECT_TRUE(prompts.files.back().filter.contains(QStringLiteral("*.qr3")));
        EXPECT_EQ(shell::FBedrijf->value(QStringLiteral("bdr_factuur_layout")).toString(),
                  QStringLiteral("ZorvanFactuurVoorbeeld.qr3"));
        shell::FBedrijf->setValue(QStringLiteral("bdr_smtp_server"), QStringLiteral("127.0.0.1"));
        shell::FBedrijf->setValue(QStringLiteral("bdr_smtp_web_poort"), smtp.port());
        shell::FBedrijf->setValue(QStringLiteral("bdr_tls"), 0);
        shell::FBedrijf->setValue(QStringLiteral("bdr_smtp_inloggen"), 0);
        shell::FBedrijf->setValue(QStringLiteral("bdr_postmaster"), QStringLiteral("facturen@taxinoord.nl"));
        ASSERT_TRUE(shell::FBedrijf->saveCompany()) << prompts.lastText().toStdString();
        Hoofdscherm->closeOtherForms();
    }

    // A transport form, made in the window a message led to.
    void addTransportForm(const QString &code, const QString &description)
    {
        ASSERT_TRUE(FVervoerSoorten);
        ASSERT_TRUE(FVervoerSoorten->insertRow());
        platform::setEditorValue(FVervoerSoorten->editor(QStringLiteral("vor_id")), code);
        platform::setEditorValue(FVervoerSoorten->editor(QStringLiteral("vor_omschrijving")), description);
        ASSERT_TRUE(FVervoerSoorten->post()) << prompts.lastText().toStdString();
        Hoofdscherm->closeOtherForms();
    }

    // A debtor whose rides go on account, with `columns` besides its name, made on the debtor
    // screen; then its transport form (`kind`) on account and its home address (none without a
    // `postcode`). A transport form the office has not made yet is made where the debtor screen
    // says, as `formName`.
    void addDebtor(int &debtor, const QString &name, const QVariantMap &columns, const QString &kind,
                   const QString &formName, const char *postcode = "1012 AB")
    {
        Hoofdscherm->runCommand(QStringLiteral("actStamDebiteuren"));
        ASSERT_TRUE(FDebiteuren);
        ASSERT_TRUE(FDebiteuren->insertRow());
        platform::setEditorValue(FDebiteuren->editor("rei_naam"), name);
        platform::setEditorValue(FDebiteuren->editor("rei_rc"), 1);
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            QWidget *editor = FDebiteuren->editor(it.key().toLatin1().constData());
            ASSERT_NE(editor, nullptr) << it.key().toStdString();
            platform::setEditorValue(editor, it.value());
        }
        ASSERT_TRUE(FDebiteuren->post()) << prompts.lastText().toStdString();
        debtor = FDebiteuren->currentKey().toInt();
        // Its transport form on the debtor screen: a ride request takes the debtor's kind of
        // transport and account from there.
        ASSERT_TRUE(FDebiteuren->vervoersvormen()->insertRow());
        auto *forms = qobject_cast<QComboBox *>(FDebiteuren->vervoersvormen()->editor("vpd_vor_id"));
        ASSERT_NE(forms, nullptr);
        if (forms->findData(kind) < 0) {
            // Not made yet: the list and the refusal of a mode without one say where.
            EXPECT_FALSE(FDebiteuren->vervoersvormen()->post());
            const QString refusal = prompts.lastText();
            FDebiteuren->vervoersvormen()->cancel();
            Hoofdscherm->closeOtherForms();
            ASSERT_NO_FATAL_FAILURE(follow(refusal));
            ASSERT_NO_FATAL_FAILURE(addTransportForm(kind, formName));
            Hoofdscherm->runCommand(QStringLiteral("actStamDebiteuren"));
            ASSERT_TRUE(FDebiteuren && FDebiteuren->locateKey(debtor));
            ASSERT_TRUE(FDebiteuren->vervoersvormen()->insertRow());
            forms = qobject_cast<QComboBox *>(FDebiteuren->vervoersvormen()->editor("vpd_vor_id"));
            ASSERT_GE(forms->findData(kind), 0) << "the transport form made in Vervoerssoorten is offered";
        }
        invoicing::TFDebiteuren &screen = *FDebiteuren;
        platform::setEditorValue(forms, kind);
        platform::setEditorValue(screen.vervoersvormen()->editor("vpd_oprekening"), 1);
        platform::setEditorValue(screen.vervoersvormen()->editor("vpd_actief"), 1);
        ASSERT_TRUE(screen.vervoersvormen()->post()) << prompts.lastText().toStdString();
        if (!postcode) {
            Hoofdscherm->closeOtherForms();
            return;
        }
        ASSERT_TRUE(screen.adressen->insertRow());
        for (const auto &[column, value] : {std::pair{"adr_straat", "Dam"}, std::pair{"adr_huisnummer", "12"},
                                            std::pair{"adr_postcode", postcode}, std::pair{"adr_stad", "Amsterdam"}})
            platform::setEditorValue(screen.adressen->editor(QLatin1String(column)), QString::fromUtf8(value));
        ASSERT_TRUE(screen.adressen->post()) << prompts.lastText().toStdString();
        Hoofdscherm->closeOtherForms();
    }

    // The debtor's ride in the ride request, found by name; `more` fills in the rest first. The
    // questions on the way (a second booking of the customer, a care ride without an
    // authorisation) are answered Yes.
    void takeDebtorsRide(int &ride, const QString &found, const std::function<void(intake::TFRitaanvraagVerkort &)> &more = {})
    {
        QString shownPrice;
        ASSERT_NO_FATAL_FAILURE(takeRide(ride, shownPrice, [&](intake::TFRitaanvraagVerkort &form) {
            prompts.itemAnswers = {found};
            for (QAction *a : form.Zoeken->menu()->actions())
                if (a->text() == QLatin1String("Zoeken op naam"))
                    a->trigger();
            prompts.answers = {platform::Button::Yes, platform::Button::Yes, platform::Button::Yes};
            if (more)
                more(form);
        }));
        prompts.answers.clear();
        EXPECT_EQ(shownPrice, QStringLiteral("29,00"));
    }

    // The rides driven on the sheet: each assigned, on board and completed; then the service
    // ended and its sheet closed.
    void driveAndClose(const QList<int> &rides, int sheet)
    {
        for (int ride : rides) {
            ASSERT_NO_FATAL_FAILURE(assignRide(ride, sheet));
            ASSERT_NO_FATAL_FAILURE(boardAndComplete(ride, sheet));
        }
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

    // "Definitief maken van deze factuur" on the order, without extra costs; the refusal shown,
    // empty when it was made final.
    QString makeFinal(int order)
    {
        invoicing::TFFactuurverwerking &invoices = *FFactuurverwerking;
        EXPECT_TRUE(invoices.locate(order));
        prompts.messages.clear();
        prompts.answers = {platform::Button::No, platform::Button::Yes};   // no extra costs; make it final
        invoices.MaakDefinitief();
        for (const platform::MessageRequest &m : prompts.messages)
            if (m.caption == QLatin1String("Controle factuur"))
                return m.text;
        return {};
    }

    // Every journal row of the invoice lies on a ledger account of the company, and its bookings
    // add up to its debtor's side: the books balance. The debtor's side is returned.
    Decimal booksOf(int order)
    {
        QSqlQuery q = db().exec("select jou_soort, jou_grootboek, jou_bedrag from journaalposten where jou_opd_id = :o",
                                {{":o", order}});
        Decimal debtorSide, bookings;
        int rows = 0;
        while (q.next()) {
            ++rows;
            EXPECT_GT(account(q.value(1).toString().toLatin1().constData()), 0)
                << "row " << q.value(0).toString().toStdString() << " of order " << order << " on no ledger";
            (q.value(0).toString() == QLatin1String("K") ? debtorSide : bookings) += Decimal::fromVariant(q.value(2));
        }
        EXPECT_EQ(rows, 3) << "order " << order;
        EXPECT_EQ(debtorSide, bookings) << "order " << order;
        return debtorSide;
    }
};

TEST_P(RideToInvoiceTest, ARideOnAccountBecomesTheOfficesFirstInvoicePaidBookedAndExported)
{
    ASSERT_NO_FATAL_FAILURE(openNewOffice());
    // The first start gave the office the shipped invoice layout, in its own Rapporten.
    EXPECT_EQ(db().scalar("select bdr_factuur_layout from bedrijven where bdr_id = :c", {{":c", company()}}).toString(),
              QStringLiteral("ZorvanFactuurVoorbeeld.qr3"));
    EXPECT_TRUE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("Rapporten/ZorvanFactuurVoorbeeld.qr3"))));
    ASSERT_NO_FATAL_FAILURE(setUpMail());
    int debtor = 0;
    ASSERT_NO_FATAL_FAILURE(addDebtor(debtor, QStringLiteral("Pietersen"),
                                      {{"rei_aanhefnaam", QStringLiteral("Dhr. Pietersen")}, {"rei_vervaldagen", 14},
                                       {"rei_email_2", QStringLiteral("pietersen@klant.nl")}},
                                      QStringLiteral("P"), QStringLiteral("Particulier")));
    ASSERT_NO_FATAL_FAILURE(addTaxiTariff());
    ASSERT_NO_FATAL_FAILURE(addVehicleAndDriver());
    int sheet = 0;
    ASSERT_NO_FATAL_FAILURE(takeIntoService(sheet));

    // The rides are typed for another day than today (the day before, as an office enters the
    // rides it hears of afterwards; on New Year's Day the next), at this minute of that day: each
    // is stored on that day with its typed time, its arrival too.
    const QDate today = QDate::currentDate();
    const QDate rideDay = today.addDays(today.dayOfYear() > 1 ? -1 : 1);
    const QTime rideTime = QTime::fromString(QTime::currentTime().toString(QStringLiteral("HH:mm")), QStringLiteral("HH:mm"));
    const auto onRideDay = [&](intake::TFRitaanvraagVerkort &form) {
        type(form.editor(QStringLiteral("pla_datum")), rideDay.toString(QStringLiteral("ddMMyyyy")));
        type(form.editor(QStringLiteral("pla_tijdstip")), rideTime.toString(QStringLiteral("HHmm")));
    };
    QList<int> rides;
    for (int i = 0; i < 2; ++i) {
        int ride = 0;
        ASSERT_NO_FATAL_FAILURE(takeDebtorsRide(ride, QStringLiteral("Pietersen | Pietersen | Dam 12 Amsterdam"), onRideDay));
        ASSERT_EQ(number("select pla_reiziger from planning where pla_id = :r", {{":r", ride}}), debtor)
            << (prompts.items.empty() ? std::string("no debtor search")
                                      : prompts.items.back().items.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(number("select pla_rc from planning where pla_id = :r", {{":r", ride}}), 1);
        QSqlQuery stored = db().exec("select pla_datum, pla_tijdstip, pla_tijdstip_locatie, pla_minuten from planning"
                                     " where pla_id = :r",
                                     {{":r", ride}});
        ASSERT_TRUE(stored.next());
        EXPECT_EQ(stored.value(0).toDateTime().date(), rideDay);
        EXPECT_EQ(stored.value(1).toDateTime(), QDateTime(rideDay, rideTime));
        EXPECT_EQ(stored.value(2).toDateTime(), QDateTime(rideDay, rideTime).addSecs(stored.value(3).toInt() * 60));
        rides << ride;
    }
    ASSERT_NO_FATAL_FAILURE(driveAndClose(rides, sheet));

    // The database side cannot bill them as the office stands; the invoice screen says so and why.
    Hoofdscherm->runCommand(QStringLiteral("actfacturen"));
    ASSERT_TRUE(FFactuurverwerking);
    ASSERT_TRUE(FFactuurverwerking->RittenWachten->isVisibleTo(FFactuurverwerking));
    const QString waiting = FFactuurverwerking->RittenWachten->text();
    EXPECT_TRUE(waiting.startsWith(QStringLiteral("2 ritten wachten op facturatie."))) << waiting.toStdString();
    EXPECT_TRUE(waiting.contains(orders::rideWithoutArticle(QStringLiteral("P")))) << waiting.toStdString();
    Hoofdscherm->closeOtherForms();

    // Its words lead to the constants, where the empty list of articles says where they are
    // made; the article's empty list of ledgers says where those are made.
    ASSERT_NO_FATAL_FAILURE(follow(waiting));
    ASSERT_TRUE(shell::FConstanten);
    const QString noArticles = shownText(shell::FConstanten->editor(QStringLiteral("con_art_code_p")));
    Hoofdscherm->closeOtherForms();
    ASSERT_NO_FATAL_FAILURE(follow(noArticles));
    ASSERT_TRUE(FArtikelen);
    ASSERT_TRUE(FArtikelen->insertRow());
    const QString noLedgers = shownText(FArtikelen->editor(QStringLiteral("art_gro_id")));
    FArtikelen->cancel();
    Hoofdscherm->closeOtherForms();
    ASSERT_NO_FATAL_FAILURE(follow(noLedgers));
    ASSERT_TRUE(FGrootboeken);
    prompts.answers = {platform::Button::Yes};
    FGrootboeken->Standaard();
    ASSERT_GT(account("800200"), 0) << prompts.lastText().toStdString();
    Hoofdscherm->closeOtherForms();

    // The ride article on the revenue of private transport, at the low VAT rate.
    ASSERT_NO_FATAL_FAILURE(follow(noArticles));
    ASSERT_TRUE(FArtikelen);
    ASSERT_TRUE(FArtikelen->insertRow());
    for (const auto &[column, value] : {std::pair<const char *, QVariant>{"art_nummer", "RIT"},
                                        {"art_omschrijving", "Taxirit"}, {"art_btw_id", "L"},
                                        {"art_gro_id", account("800200")}})
        platform::setEditorValue(FArtikelen->editor(QLatin1String(column)), value);
    ASSERT_TRUE(FArtikelen->post()) << prompts.lastText().toStdString();
    const int rideArticle = FArtikelen->currentKey().toInt();
    ASSERT_GT(rideArticle, 0);
    Hoofdscherm->closeOtherForms();
    ASSERT_NO_FATAL_FAILURE(follow(waiting));
    shell::FConstanten->edit();
    shell::FConstanten->setValue(QStringLiteral("con_art_code_p"), rideArticle);
    ASSERT_TRUE(shell::FConstanten->post()) << prompts.lastText().toStdString();
    Hoofdscherm->closeOtherForms();

    // Now the database side makes the rides' orders.
    const databaseside::JobRun made = runOf(runDueJobs(), "ordersuitritten");
    EXPECT_EQ(made.dtr_status, databaseside::RunStatus::Done);
    EXPECT_EQ(made.dtr_gemaakt, 2);
    EXPECT_TRUE(made.dtr_meldingen.isEmpty()) << made.dtr_meldingen.toStdString();
    QList<int> orders;
    for (int ride : rides)
        orders << number("select reg_opd_id from opdrachtregels where reg_rit = :r", {{":r", ride}});
    ASSERT_GT(orders[0], 0);
    ASSERT_GT(orders[1], 0);

    // The invoice screen lists them as closed orders and no ride waits. Making the first final is
    // refused until the debtors' ledger is chosen where the refusal says.
    Hoofdscherm->runCommand(QStringLiteral("actfacturen"));
    ASSERT_TRUE(FFactuurverwerking);
    invoicing::TFFactuurverwerking *invoices = FFactuurverwerking;
    EXPECT_FALSE(invoices->RittenWachten->isVisibleTo(invoices));
    ASSERT_TRUE(invoices->locate(orders[0]));
    EXPECT_EQ(invoices->currentRow().value("opd_order_mut").toInt(), 0);
    EXPECT_EQ(invoices->lineCount(), 1);
    const QString refused = makeFinal(orders[0]);
    EXPECT_EQ(refused, invoicing::kJournalWithoutLedger + QLatin1Char('\n') + invoicing::kDebtorWithoutLedger);
    EXPECT_EQ(number("select opd_factuur from opdrachten where opd_id = :o", {{":o", orders[0]}}), 0);
    EXPECT_EQ(number("select count(*) from journaalposten"), 0);
    Hoofdscherm->closeOtherForms();
    ASSERT_NO_FATAL_FAILURE(follow(refused));
    ASSERT_TRUE(shell::FConstanten);
    shell::FConstanten->edit();
    shell::FConstanten->setValue(QStringLiteral("con_grootboek_deb"), account("130000"));
    ASSERT_TRUE(shell::FConstanten->post()) << prompts.lastText().toStdString();
    Hoofdscherm->closeOtherForms();

    // The office's first invoice, due in the customer's payment term.
    Hoofdscherm->runCommand(QStringLiteral("actfacturen"));
    ASSERT_TRUE(FFactuurverwerking);
    invoices = FFactuurverwerking;
    EXPECT_EQ(makeFinal(orders[0]), QString());
    EXPECT_EQ(prompts.lastText(), QStringLiteral("Wenst u de proef factuur definitief te maken?"));
    EXPECT_EQ(number("select opd_factuur from opdrachten where opd_id = :o", {{":o", orders[0]}}), 1);
    EXPECT_EQ(invoices->currentRow().value("opd_vervaldatum").toDate(), QDate::currentDate().addDays(14));

    // Its PDF, from the layout of the first start.
    const QString pdf = shell::pdfPath(shell::host().reportContext(), shell::PdfDocument::Invoice, debtor, 1);
    QDir().mkpath(QFileInfo(pdf).path());
    invoices->PdfFactuur();
    EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString() << ": " << prompts.lastText().toStdString();
    EXPECT_EQ(number("select opd_digitaal from opdrachten where opd_id = :o", {{":o", orders[0]}}), 1);

    // Its mail, to the customer's address for invoices, accepted by the office's mail server.
    whenModal([](QWidget *dialog) {
        QPushButton *send = buttonOf(dialog, QStringLiteral("VERZENDEN DOCUMENT"));
        ASSERT_NE(send, nullptr);
        send->click();
    });
    prompts.answers = {platform::Button::Yes};
    invoices->DigitaleFactuur();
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
    EXPECT_EQ(number("select opd_email from opdrachten where opd_id = :o", {{":o", orders[0]}}), 1);

    // The second invoice; then its credit note, made final as the third.
    EXPECT_EQ(makeFinal(orders[1]), QString());
    EXPECT_EQ(number("select opd_factuur from opdrachten where opd_id = :o", {{":o", orders[1]}}), 2);
    ASSERT_TRUE(invoices->locate(orders[1]));
    prompts.answers = {platform::Button::Yes};
    invoices->Crediteren();
    const int credit = number("select max(opd_id) from opdrachten");
    ASSERT_GT(credit, orders[1]) << prompts.lastText().toStdString();
    EXPECT_EQ(makeFinal(credit), QString());
    EXPECT_EQ(number("select opd_factuur from opdrachten where opd_id = :o", {{":o", credit}}), 3);
    Hoofdscherm->closeOtherForms();

    // Every journal row of the three lies on a ledger account and each invoice's books balance.
    EXPECT_EQ(booksOf(orders[0]), Decimal::fromCents(2900));
    EXPECT_EQ(booksOf(orders[1]), Decimal::fromCents(2900));
    EXPECT_EQ(booksOf(credit), Decimal::fromCents(-2900));
    QStringList journal;
    QSqlQuery q = db().exec("select jou_soort, jou_grootboek, jou_bedrag, jou_factuur from journaalposten"
                            " where jou_opd_id = :o order by jou_id",
                            {{":o", orders[0]}});
    while (q.next())
        journal << QStringLiteral("%1 %2 %3 %4")
                       .arg(q.value(0).toString(), q.value(1).toString(),
                            Decimal::fromVariant(q.value(2)).toString(2))
                       .arg(q.value(3).toInt());
    EXPECT_EQ(journal, (QStringList{"K 130000 29.00 1", "O 800200 26.61 1", "B 151100 2.39 1"}));

    // The first paid in full, the second in part, on the open payments.
    shell::session().settings().setValue(QStringLiteral("AutoBetaling"), false);
    Hoofdscherm->runCommand(QStringLiteral("actBetalingen"));
    ASSERT_TRUE(FBetalingen);
    ASSERT_TRUE(FBetalingen->locateKey(orders[0]));
    FBetalingen->Afboeken();
    ASSERT_TRUE(FBetalingen->locateKey(orders[1]));
    FBetalingen->Deelbetaling();
    platform::setEditorValue(FBetalingen->editor(QStringLiteral("opd_betaald")), 10.0);
    ASSERT_TRUE(FBetalingen->post()) << prompts.lastText().toStdString();
    EXPECT_FALSE(FBetalingen->locateKey(orders[0])) << "paid in full, no longer open";
    const auto paid = [this](int order) {
        return Decimal::fromVariant(db().scalar("select opd_betaald from opdrachten where opd_id = :o", {{":o", order}}));
    };
    EXPECT_EQ(paid(orders[0]), Decimal::fromCents(2900));
    EXPECT_EQ(paid(orders[1]), Decimal::fromCents(1000));
    Hoofdscherm->closeOtherForms();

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
    // Per invoice its header (the debtor's side is Exact's own) and a line for the revenue and
    // one for the VAT, each on its account; the first invoice's three, and every row made final.
    const QStringList rows = written.split(QRegularExpression(QStringLiteral("\\r?\\n")), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 9) << written.toStdString();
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
    EXPECT_EQ(number("select count(*) from journaalposten where jou_definitief = 0"), 0);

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
    EXPECT_EQ(number("select count(*) from opdrachtregels"), 3);
    EXPECT_EQ(number("select count(*) from opdrachten"), 3);
}

TEST_P(RideToInvoiceTest, ACareCustomersRideGoesThroughItsDeclarationIntoTheVektisFile)
{
    ASSERT_NO_FATAL_FAILURE(openNewOffice());

    // The insurer's parameter set for declarations; its empty list of insurers says where they
    // are entered.
    Hoofdscherm->runCommand(QStringLiteral("ActVektisBasis"));
    ASSERT_TRUE(FVektisParameters);
    ASSERT_TRUE(FVektisParameters->insertRow());
    const QString noInsurers = shownText(FVektisParameters->editor(QStringLiteral("vek_uzovi")));
    FVektisParameters->cancel();
    Hoofdscherm->closeOtherForms();
    ASSERT_NO_FATAL_FAILURE(follow(noInsurers));
    ASSERT_TRUE(FZorgverzekeraars);
    ASSERT_TRUE(FZorgverzekeraars->insertRow());
    platform::setEditorValue(FZorgverzekeraars->editor(QStringLiteral("zor_code")), 3311);
    platform::setEditorValue(FZorgverzekeraars->editor(QStringLiteral("zor_omschrijving")),
                             QStringLiteral("Zorgverzekeraar Noord"));
    ASSERT_TRUE(FZorgverzekeraars->post()) << prompts.lastText().toStdString();
    Hoofdscherm->closeOtherForms();
    Hoofdscherm->runCommand(QStringLiteral("ActVektisBasis"));
    ASSERT_TRUE(FVektisParameters);
    ASSERT_TRUE(FVektisParameters->insertRow());
    auto *insurers = qobject_cast<QComboBox *>(FVektisParameters->editor(QStringLiteral("vek_uzovi")));
    ASSERT_NE(insurers, nullptr);
    ASSERT_GE(insurers->findData(3311), 0);
    for (const auto &[column, value] : {std::pair<const char *, QVariant>{"vek_omschrijving", "Zorgverzekeraar Noord"},
                                        {"vek_uzovi", 3311}, {"vek_zorgverlener", "654321"},
                                        {"vek_zorgverlenerscode", 85}, {"vek_btw", "NL001234567B01"},
                                        {"vek_indicbetalingaan", 2}})
        platform::setEditorValue(FVektisParameters->editor(QLatin1String(column)), value);
    ASSERT_TRUE(FVektisParameters->post()) << prompts.lastText().toStdString();
    Hoofdscherm->closeOtherForms();

    // The care customer: insured with that insurer, with citizen number and birth date, and no
    // address (the insurer sent him without one).
    int debtor = 0;
    ASSERT_NO_FATAL_FAILURE(addDebtor(debtor, QStringLiteral("Jansen"),
                                      {{"rei_voorletters", QStringLiteral("J.P.")}, {"rei_bsn", QStringLiteral("123456782")},
                                       {"rei_uzovi", 3311}, {"rei_zf_nummer", QStringLiteral("ZF 123")},
                                       {"rei_gebdatum", QDateTime(QDate(1950, 3, 4), QTime(0, 0))}, {"re_geslacht", 1}},
                                      QStringLiteral("Z"), QStringLiteral("Zorgvervoer"), nullptr));
    ASSERT_NO_FATAL_FAILURE(addTaxiTariff());
    ASSERT_NO_FATAL_FAILURE(addVehicleAndDriver());
    int sheet = 0;
    ASSERT_NO_FATAL_FAILURE(takeIntoService(sheet));

    // The ride, with its care amount on the ride request; and one taken without it.
    int ride = 0, forgotten = 0;
    const auto careRide = [](double careAmount) {
        return [careAmount](intake::TFRitaanvraagVerkort &form) {
            platform::setEditorValue(form.editor(QStringLiteral("pla_bedrag_2")), careAmount);
        };
    };
    ASSERT_NO_FATAL_FAILURE(takeDebtorsRide(ride, QStringLiteral("Jansen | Jansen | "), careRide(25.0)));
    ASSERT_NO_FATAL_FAILURE(takeDebtorsRide(forgotten, QStringLiteral("Jansen | Jansen | "), careRide(0.0)));
    ASSERT_EQ(number("select pla_reiziger from planning where pla_id = :r", {{":r", ride}}), debtor);
    ASSERT_NO_FATAL_FAILURE(driveAndClose({ride, forgotten}, sheet));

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

    // The database side puts the ride into it; neither ride is billed as an order, and the one
    // without its care amount is named, not passed over in silence.
    const QList<databaseside::RunOutcome> outcomes = runDueJobs();
    const databaseside::JobRun declared = runOf(outcomes, "declaratieritten");
    EXPECT_EQ(declared.dtr_gemaakt, 1);
    EXPECT_TRUE(declared.dtr_meldingen.contains(invoicing::kCareRidesWithoutAmount.arg(forgotten)))
        << declared.dtr_meldingen.toStdString();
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
    ASSERT_EQ(kinds, (QByteArrayList{"01", "02", "04", "99"}));
    // The insured person, his address left empty, and his ride: citizen number, insurer and
    // insured number in both (positions 15, 24 and 28), the debtor's key in the 02 record.
    const QByteArray insured = QByteArray("123456782") + "3311" + "ZF 123         ";
    EXPECT_EQ(records[1].mid(14, 28), insured);
    EXPECT_EQ(records[1].mid(42, 11).trimmed(), QByteArray::number(debtor));
    EXPECT_EQ(records[1].mid(141, 28), QByteArray(15, ' ') + "00000" + QByteArray(8, ' '));
    EXPECT_EQ(records[2].mid(14, 28), insured);
    EXPECT_EQ(records[2].mid(73, 20).trimmed(), QByteArray::number(ride));
    // Per kilometre: 12 km at 25,00 / 12 = 2,08 a kilometre claim 24,96.
    EXPECT_EQ(records[2].mid(272, 30), "1" "0012" "00000208" "00000000" "00002496" "D");
}

INSTANTIATE_TEST_SUITE_P(Engines, RideToInvoiceTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

} // namespace

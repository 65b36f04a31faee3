#include <messaging/forms/frmBrievenbus.h>
#include <messaging/forms/frmEmailVoorbeeld.h>
#include <messaging/forms/frmSMS.h>
#include <messaging/mailbox.h>
#include <messaging/services.h>

#include <platform/db.h>
#include <tripsheets/services.h>

#include <programfixture.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MessagingFormsTest : public testsupport::ProgramTest {
protected:
    int addUser(const QString &name)
    {
        return int(db().insert(
            QStringLiteral("insert into portaal (por_inlogcode, por_paswoord, por_naam, por_groep)"
                           " values (:c, 'x', :n, 500) returning por_id"),
            {{QStringLiteral(":c"), name.toLower()}, {QStringLiteral(":n"), name}}));
    }
};

TEST_P(MessagingFormsTest, MailboxAnswerIsComposedAndSavedToTheSender)
{
    const int anna = addUser(QStringLiteral("Anna"));
    messaging::storeMessage(
        db(), anna, {program.user(), QStringLiteral("Rooster week 12"), QStringLiteral("Graag bevestigen")},
        QDateTime(QDate(2026, 12, 14), QTime(9, 5)));
    messaging::TFBrievenbus box(db(), program.user(), QStringLiteral("Beheerder"));
    box.show();
    ASSERT_EQ(box.Lijst->rowCount(), 1);
    EXPECT_TRUE(box.BtnBeantwoorden->isVisible());
    EXPECT_TRUE(box.BtnGelezen->isEnabled());
    EXPECT_FALSE(box.Ontvanger->isVisible());

    QTest::mouseClick(box.BtnBeantwoorden, Qt::LeftButton);
    EXPECT_TRUE(box.composing());
    EXPECT_EQ(box.Omschrijving->text(), QStringLiteral("FW: Rooster week 12"));
    EXPECT_TRUE(
        box.Bericht->toPlainText().startsWith(QStringLiteral("\n\n> Op 14-12-2026 09:05 schreef Anna\n\n")));
    EXPECT_EQ(box.Ontvanger->currentData().toInt(), anna);
    EXPECT_TRUE(box.Ontvanger->isVisible());

    // Closing while a message is being written keeps the window open.
    box.reject();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Laatste bericht werd nog niet opgeslagen"));
    EXPECT_TRUE(box.isVisible());

    QTest::mouseClick(box.BtnOpslaan, Qt::LeftButton);
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Bericht werd opgeslagen en verzonden"));
    EXPECT_FALSE(box.composing());
    ASSERT_EQ(box.messages().size(), 2);
    EXPECT_EQ(box.messages().first().bge_ontvanger, anna);
    EXPECT_EQ(box.messages().first().bge_omschrijving, QStringLiteral("FW: Rooster week 12"));
}

TEST_P(MessagingFormsTest, MailboxRefusesANewMessageWithoutRecipient)
{
    messaging::TFBrievenbus box(db(), program.user(), QStringLiteral("Beheerder"));
    box.show();
    QTest::mouseClick(box.BtnNieuw, Qt::LeftButton);
    box.Omschrijving->setText(QStringLiteral("Hallo"));
    box.Bericht->setPlainText(QStringLiteral("Tekst"));
    QTest::mouseClick(box.BtnOpslaan, Qt::LeftButton);
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer een geldige ontvanger in"));
    EXPECT_TRUE(box.composing());
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from berichtengebruikers")).toInt(), 0);
}

TEST_P(MessagingFormsTest, ComposeDialogOffersTheRidesKindsAndFillsTheChosenTemplate)
{
    for (const auto &[kind, description] :
         {std::pair{0, "Ritbevestiging [1]"}, std::pair{2, "Account"}, std::pair{10, "Diversen"}})
        db().exec(QStringLiteral("insert into email (ema_bdr_id, ema_omschrijving, ema_tekst, ema_soort)"
                                 " values (:b, :o, 'Rit [1]<br>voor [pla_naam_reiziger]', :s)"),
                  {{QStringLiteral(":b"), program.company()},
                   {QStringLiteral(":o"), QString::fromUtf8(description)},
                   {QStringLiteral(":s"), kind}});
    const qint64 ride =
        db().insert(QStringLiteral("insert into planning (pla_bdr_id, pla_naam_reiziger) values (:b, 'Jan')"
                                   " returning pla_id"),
                    {{QStringLiteral(":b"), program.company()}});
    messaging::ComposeRequest request;
    request.Ritnummer = int(ride);
    messaging::TFEmailVoorbeeld dialog(db(), program.company(), request, {}, QStringLiteral("Taxi Test"),
                                       QStringLiteral("Taxi Test Noord"));
    dialog.show();
    QStringList offered;
    for (int i = 1; i < dialog.DBLookupComboBox2->count(); ++i)
        offered << dialog.DBLookupComboBox2->itemText(i);
    EXPECT_EQ(offered, (QStringList{"Diversen", "Ritbevestiging [1]"}));

    QTest::mouseClick(dialog.Button2, Qt::LeftButton); // an empty body sends nothing
    EXPECT_FALSE(dialog.Verzenden);
    dialog.chooseTemplate(1);
    const QString id = QString::number(ride);
    EXPECT_EQ(dialog.Onderwerp->text(), QStringLiteral("Ritbevestiging ") + id);
    EXPECT_EQ(dialog.Pakket->toPlainText(), QStringLiteral("Rit %1\nvoor Jan").arg(id));
    QTest::mouseClick(dialog.Button2, Qt::LeftButton);
    EXPECT_TRUE(dialog.Verzenden);
    EXPECT_EQ(dialog.body(), QStringLiteral("Rit %1<br>voor Jan").arg(id));
}

TEST_P(MessagingFormsTest, SmsComposeProposesTheWorkTelephone)
{
    db().exec(
        QStringLiteral(
            "insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam, chf_actief, chf_mobiel,"
            " chf_werktelefoon) values (:b, 1, 'Vries', 'VRIES J', 1, '0611111111', '0622222222')"),
        {{QStringLiteral(":b"), program.company()}});
    messaging::TFSMSVoorbeeld dialog(db(), program.company());
    dialog.show();
    ASSERT_EQ(dialog.Naam->count(), 2);
    dialog.chooseDriver(0);
    EXPECT_EQ(dialog.GSMNUMMER->text(), QStringLiteral("0622222222"));
    // Enter adds no line break.
    dialog.Pakket->setFocus();
    QTest::keyClicks(dialog.Pakket, QStringLiteral("Rit"));
    QTest::keyClick(dialog.Pakket, Qt::Key_Return);
    QTest::keyClicks(dialog.Pakket, QStringLiteral("Klaar"));
    EXPECT_EQ(dialog.Pakket->toPlainText(), QStringLiteral("RitKlaar"));
    EXPECT_EQ(messaging::smsText(QStringLiteral("Rit 12\r\nKLAAR")), QStringLiteral("rit 12klaar"));
}

TEST_P(MessagingFormsTest, GroupSmsSelectsOnlyTheDriversInService)
{
    auto driver = [&](int company, const char *name, const char *mobile, int active) {
        return int(db().insert(
            QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam, chf_actief,"
                               " chf_mobiel, chf_vlag) values (:b, 1, :n, :n, :a, :m, 1) returning chf_id"),
            {{QStringLiteral(":b"), company}, {QStringLiteral(":n"), QString::fromLatin1(name)},
             {QStringLiteral(":a"), active}, {QStringLiteral(":m"), QString::fromLatin1(mobile)}}));
    };
    const int company = program.company();
    const int inService = driver(company, "AAP", "0611111111", 1);
    const int closedSheet = driver(company, "BEER", "0622222222", 1);
    const int noSheet = driver(company, "CAVIA", "0633333333", 1);
    const int noMobile = driver(company, "DAS", "", 1);
    const int otherCompany = company + 1;
    const int elsewhere = driver(otherCompany, "EGEL", "0644444444", 1);
    messaging::TFGroepsSMS dialog(db(), company);
    dialog.show();
    ASSERT_EQ(dialog.Chauffeurs->rowCount(), 3);
    auto selection = [&] {
        QStringList out;
        for (int r = 0; r < dialog.Chauffeurs->rowCount(); ++r)
            out << dialog.Chauffeurs->item(r, 0)->text();
        return out.join(QLatin1Char(','));
    };
    // The selection starts from the drivers' flags.
    EXPECT_EQ(selection(), QStringLiteral("Ja,Ja,Ja"));
    // Without a running service nobody of the company is in service.
    QTest::mouseClick(dialog.BtnInDienst, Qt::LeftButton);
    EXPECT_EQ(selection(), QStringLiteral("Nee,Nee,Nee"));

    auto sheet = [&](int company, int vehicle, int chf, int status) {
        tripsheets::insertSheet(db(), {{QStringLiteral("lsn_bdr_id"), company},
                                       {QStringLiteral("lsn_wag_id"), vehicle},
                                       {QStringLiteral("lsn_chf_id"), chf},
                                       {QStringLiteral("lsn_status"), status}});
    };
    sheet(company, 1, inService, 0);
    sheet(company, 2, closedSheet, 2);
    sheet(company, 3, noMobile, 0);
    sheet(otherCompany, 4, noSheet, 0);
    sheet(otherCompany, 5, elsewhere, 0);
    dialog.Chauffeurs->setCurrentCell(2, 0);
    QTest::mouseClick(dialog.BtnInDienst, Qt::LeftButton);
    EXPECT_EQ(selection(), QStringLiteral("Ja,Nee,Nee"));
    EXPECT_EQ(dialog.Chauffeurs->currentRow(), 0);
    EXPECT_EQ(tripsheets::driversInService(db(), company), QList<int>{inService});
    // The selection is this dialog's: no workstation's group is changed by it.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from chauffeurs where chf_vlag = 1")).toInt(), 5);
}

TEST_P(MessagingFormsTest, CommandsAreInTheRegistry)
{
    for (const char *name : {"actSMS", "SMSberichtverzendenaangroep2", "SMSberichten2",
                             "Standaardemailberichten1", "actBerichtenGebruikers"})
        EXPECT_NE(shell::commandRegistry().find(QString::fromLatin1(name)), nullptr) << name;
    // The SMS menus: "SMS Bericht verzenden" in the menu, and the tool bar's two sendings, the
    // one to a person asking the SMS action's right.
    EXPECT_EQ(shell::commandRegistry().find(QStringLiteral("actSMS"))->menuCaption, QStringLiteral("SMS Bericht verzenden"));
    const shell::Command *person = shell::commandRegistry().find(QStringLiteral("SMSberichtverzendennaarpersoon1"));
    const shell::Command *group = shell::commandRegistry().find(QStringLiteral("SMSberichtverzendenaangroep1"));
    ASSERT_NE(person, nullptr);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(person->caption, QStringLiteral("SMS bericht verzenden naar persoon"));
    EXPECT_EQ(person->right, QStringLiteral("actSMS"));
    EXPECT_EQ(group->caption, QStringLiteral("SMS bericht verzenden naar groep"));
}

INSTANTIATE_TEST_SUITE_P(Engines, MessagingFormsTest, testsupport::engines(), testsupport::engineName);

} // namespace

#include <messaging/forms/frmNieuwsberichten.h>
#include <shell/host/commands.h>
#include <shell/host/session.h>

namespace {

class NewsAndTicketTest : public testsupport::ProgramTest {};

TEST_P(NewsAndTicketTest, NewMessageCarriesTheInstallationAndNeedsAText)
{
    const shell::Command *command = shell::commandRegistry().find(QStringLiteral("Nieuwsberichten1"));
    ASSERT_NE(command, nullptr);
    shell::ModuleContext context{nullptr, program.host, shell::session()};
    std::unique_ptr<QWidget> opened(command->open(context));
    ASSERT_NE(qobject_cast<messaging::TFNieuwsberichten *>(opened.get()), nullptr);
    opened.reset();

    messaging::TFNieuwsberichten news(db(), QStringLiteral("1234"));
    news.show();
    ASSERT_TRUE(news.insertRow());
    EXPECT_FALSE(news.post());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer een geldige tekst in voor dit bericht"));
    EXPECT_TRUE(news.isInserting());
    auto *text = qobject_cast<QLineEdit *>(news.editor(QStringLiteral("nie_bericht")));
    ASSERT_NE(text, nullptr);
    QTest::keyClicks(text, QStringLiteral(" "));
    ASSERT_TRUE(news.post());
    QSqlQuery q = db().read(QStringLiteral("select nie_yos, nie_code, nie_actief, nie_knipperen, nie_bericht, nie_datum"
                                           " from nieuwsberichten"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("1234"));
    EXPECT_EQ(q.value(1).toInt(), 0);
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toInt(), 0);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral(" "));
    EXPECT_FALSE(q.value(5).isNull());
}

TEST_P(NewsAndTicketTest, TicketIsCheckedAndStaysOpenWhenItWasNotSent)
{
    QList<QStringList> sent;
    bool answer = false;
    messaging::TFHelpdeskTicket ticket(QStringLiteral("beheer@taxi-test.nl"),
                                       [&](const QString &text, const QString &address, const QString &subject) {
                                           sent << QStringList{text, address, subject};
                                           return answer;
                                       });
    EXPECT_EQ(ticket.TicketEmailAdres->text(), QStringLiteral("beheer@taxi-test.nl"));
    ticket.TicketOnderwerp->setText(QStringLiteral("Printer"));
    ticket.TicketTekst->setPlainText(QStringLiteral("Rapport <leeg>\nwaarom?"));
    ticket.TicketEmailAdres->clear();
    QTest::mouseClick(ticket.BtnVerzenden, Qt::LeftButton);
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer een geldig emailadres in en probeer opnieuw"));
    EXPECT_TRUE(sent.isEmpty());

    ticket.TicketEmailAdres->setText(QStringLiteral("beheer@taxi-test.nl"));
    QTest::mouseClick(ticket.BtnVerzenden, Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0], (QStringList{QStringLiteral("Rapport &lt;leeg&gt;<BR>waarom?"), QStringLiteral("beheer@taxi-test.nl"),
                                    QStringLiteral("Printer")}));
    EXPECT_NE(ticket.result(), QDialog::Accepted);
    EXPECT_EQ(ticket.TicketTekst->toPlainText(), QStringLiteral("Rapport <leeg>\nwaarom?"));
    answer = true;
    QTest::mouseClick(ticket.BtnVerzenden, Qt::LeftButton);
    EXPECT_EQ(ticket.result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Engines, NewsAndTicketTest, testsupport::engines(), testsupport::engineName);

} // namespace

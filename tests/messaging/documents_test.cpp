#include "smtpserver.h"

#include <messaging/forms/frmDocumenten.h>
#include <messaging/mailservice.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <shell/services.h>

#include <programfixture.h>
#include <stubhttpserver.h>

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::LoopbackSmtpServer;

namespace {

const QString kUser = QStringLiteral("planning@taxi-test.nl");
const QString kPassword = QStringLiteral("Zeer-Geheim-42");

// One server for the run, started when a test first needs it and stopped before the
// application ends.
class DocumentSmtpServer final : public testing::Environment {
public:
    static inline std::unique_ptr<LoopbackSmtpServer> server;
    void TearDown() override { server.reset(); }
};
[[maybe_unused]] testing::Environment *const kDocumentSmtpServer =
    testing::AddGlobalTestEnvironment(new DocumentSmtpServer);

LoopbackSmtpServer &smtp()
{
    if (!DocumentSmtpServer::server)
        DocumentSmtpServer::server =
            std::make_unique<LoopbackSmtpServer>(LoopbackSmtpServer::Mode::StartTls, kUser, kPassword);
    return *DocumentSmtpServer::server;
}

class DocumentDialogTest : public testsupport::ProgramTest {
protected:
    messaging::SenderProfile profile(int port, const QString &address, const QString &name)
    {
        messaging::SenderProfile p;
        p.postmaster = address;
        p.postnaam = name;
        p.smtpServer = QStringLiteral("127.0.0.1");
        p.smtpPoort = port;
        p.smtpInlognaam = kUser;
        p.smtpWachtwoord = kPassword;
        p.tls = true;
        p.smtpInloggen = true;
        return p;
    }

    // The dialog as a caller sets it up, sending through the loopback server.
    std::unique_ptr<messaging::TFVerzendenDocument> dialog(const messaging::DocumentMail &document,
                                                           int port)
    {
        auto d = std::make_unique<messaging::TFVerzendenDocument>(db(), program.company(), document);
        d->mail.profile1 = profile(port, kUser, QStringLiteral("Taxi Test"));
        d->mail.profile2 = profile(port, QStringLiteral("noord@taxi-test.nl"), QStringLiteral("Taxi Test Noord"));
        d->mail.caFile = LoopbackSmtpServer::caFile();
        d->AfzenderDocument->clear();
        d->AfzenderDocument->addItems({d->mail.profile1.postnaam, d->mail.profile2.postnaam});
        d->show();
        return d;
    }

    // Rows the outside mail service would send; a mail sent from here leaves a row marked sent.
    int queued()
    {
        return db().scalar(QStringLiteral("select count(*) from zrxemail where zrx_sendstatus = 0")).toInt();
    }
};

TEST_P(DocumentDialogTest, TemplateFilledFromTheDriverArrivesWithItsAttachment)
{
    LoopbackSmtpServer &s = smtp();
    ASSERT_TRUE(s.started());
    s.clear();
    const int company = program.company();
    const qint64 driver =
        db().insert(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam, chf_actief)"
                                   " values (:b, 7, 'Vries', 'VRIES J', 1) returning chf_id"),
                    {{QStringLiteral(":b"), company}});
    auto addTemplate = [&](int company, int kind, const QString &name, const QString &text) {
        db().exec(QStringLiteral("insert into email (ema_bdr_id, ema_soort, ema_omschrijving, ema_tekst)"
                                 " values (:b, :s, :o, :t)"),
                  {{QStringLiteral(":b"), company}, {QStringLiteral(":s"), kind},
                   {QStringLiteral(":o"), name}, {QStringLiteral(":t"), text}});
    };
    addTemplate(company, 12, QStringLiteral("Document voor [chf_zoeknaam]"),
                QStringLiteral("Beste [chf_naam],<br>bijgaand uw document ([chf_kavri]).<br>[ZORVANVERZENDER]"));
    addTemplate(company, 8, QStringLiteral("Factuur"), QStringLiteral("Andere soort"));
    addTemplate(company + 1, 12, QStringLiteral("Ander bedrijf"), QStringLiteral("Niet dit bedrijf"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pas.pdf"));
    static const char raw[] = "%PDF-1.4\n\x01\x02\xff binary\r\n";
    const QByteArray bytes(raw, sizeof raw - 1);
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    messaging::DocumentMail doc;
    doc.DocSoort = QStringLiteral("DOCUMENT");
    doc.DocBijlage = pdf;
    doc.Voorwaarden = dir.filePath(QStringLiteral("bestaat-niet.pdf"));
    doc.emasoort = 12;
    doc.docbron = 2;
    doc.docsleutel = int(driver);
    auto d = dialog(doc, s.port());
    // Only the company's templates of the document's kind are offered.
    ASSERT_EQ(d->StandaardDocument->count(), 2);
    EXPECT_EQ(d->StandaardDocument->itemText(1), QStringLiteral("Document voor [chf_zoeknaam]"));
    d->chooseTemplate(0);
    const QString user = shell::session().Gebruiker.Gebruikersnaam;
    EXPECT_EQ(d->DocOnderwerp->text(), QStringLiteral("Document voor VRIES J"));
    EXPECT_EQ(d->DocToelichting->toPlainText(),
              QStringLiteral("Beste Vries,\nbijgaand uw document (7).\n") + user);
    d->DocToelichting->appendPlainText(QStringLiteral("Verzonden [ZORVANDATUM]"));
    d->DocOntvanger->setText(QStringLiteral("klant@example.nl, boekhouding@example.nl"));
    d->AfzenderDocument->setCurrentIndex(1);
    QTest::mouseClick(d->BtnVerzenden, Qt::LeftButton);

    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(program.prompts.messages.empty()) << program.prompts.lastText().toStdString();
    const QList<QJsonObject> got = s.messages();
    ASSERT_EQ(got.size(), 1);
    const QJsonObject &m = got[0];
    EXPECT_EQ(m[QStringLiteral("mail_from")].toString(), QStringLiteral("noord@taxi-test.nl"));
    EXPECT_EQ(m[QStringLiteral("from")].toString(), QStringLiteral("noord@taxi-test.nl"));
    EXPECT_EQ(m[QStringLiteral("rcpt")].toArray().toVariantList(),
              (QVariantList{QStringLiteral("klant@example.nl"), QStringLiteral("boekhouding@example.nl")}));
    EXPECT_EQ(m[QStringLiteral("subject")].toString(), QStringLiteral("Document voor VRIES J"));
    EXPECT_EQ(m[QStringLiteral("content_type")].toString(), QStringLiteral("multipart/mixed"));
    const QJsonArray parts = m[QStringLiteral("parts")].toArray();
    // The text and the document; the terms file that does not exist is left out.
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].toObject()[QStringLiteral("type")].toString(), QStringLiteral("text/html"));
    const QString body = QString::fromUtf8(testsupport::partData(m, 0));
    EXPECT_EQ(body, (QStringList{QStringLiteral("Beste Vries,<br>bijgaand uw document (7).<br>") + user +
                                     QStringLiteral("<br>Verzonden ") +
                                     QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))} +
                     messaging::documentFooter())
                        .join(QStringLiteral("\r\n")));
    EXPECT_EQ(parts[1].toObject()[QStringLiteral("filename")].toString(), QStringLiteral("pas.pdf"));
    EXPECT_EQ(testsupport::partData(m, 1), bytes);
    EXPECT_EQ(queued(), 0);
}

TEST_P(DocumentDialogTest, EmptyRecipientIsRefusedAndTheDialogStaysOpen)
{
    messaging::DocumentMail doc;
    doc.DocSoort = QStringLiteral("BERICHT");
    auto d = dialog(doc, smtp().port());
    d->DocOntvanger->setText(QStringLiteral("   "));
    QTest::mouseClick(d->BtnVerzenden, Qt::LeftButton);
    ASSERT_EQ(program.prompts.messages.size(), 1u);
    EXPECT_EQ(program.prompts.messages[0].caption, QStringLiteral("Controle gegevens"));
    EXPECT_EQ(program.prompts.messages[0].text,
              QStringLiteral("Geen e-mailadres ontvanger ingevoerd, controleer gegevens!"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->result(), 0);
    EXPECT_EQ(queued(), 0);
}

TEST_P(DocumentDialogTest, FailedSendIsToldLoggedAndKept)
{
    struct Case {
        const char *name;
        bool refused;        // the server cannot be reached
        bool missingFile;    // the document to attach is not there
    };
    for (const Case c : {Case{"refused_connection", true, false}, Case{"missing_attachment", false, true}}) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("delete from zrxemail"));
        program.prompts.messages.clear();
        program.host.logbook.clear();
        program.host.logLines.clear();
        smtp().clear();
        messaging::DocumentMail doc;
        doc.DocSoort = QStringLiteral("FACTUUR");
        doc.DocOntvanger = QStringLiteral("klant@example.nl");
        doc.DocOnderwerp = QStringLiteral("Factuur 12");
        if (c.missingFile)
            doc.DocBijlage = QStringLiteral("/nonexistent/factuur-12.pdf");
        const int port =
            c.refused ? testsupport::refusedBaseUrl().section(QLatin1Char(':'), -1).toInt() : smtp().port();
        auto d = dialog(doc, port);
        QTest::mouseClick(d->BtnVerzenden, Qt::LeftButton);
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_TRUE(smtp().messages().isEmpty());
        ASSERT_EQ(program.prompts.messages.size(), 1u);
        EXPECT_EQ(program.prompts.messages[0].text,
                  QStringLiteral("Het document werd niet verzonden, zie het logboek voor de reden"));
        EXPECT_EQ(program.host.logbook.size(), 1);
        for (const QString &line : program.host.logbook + program.host.logLines)
            EXPECT_FALSE(line.contains(kPassword));
        QSqlQuery q = db().exec(QStringLiteral("select zrx_to, zrx_subject, zrx_fout from zrxemail"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("klant@example.nl"));
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("Factuur 12"));
        EXPECT_FALSE(q.value(2).toString().isEmpty());
    }
}

// A sender without an SMTP server: the user is told where it is set, the on-screen log has its
// time and reason apart.
TEST_P(DocumentDialogTest, WithoutAnSmtpServerTheUserIsToldWhereItIsSet)
{
    for (const int sender : {0, 1}) {
        SCOPED_TRACE(sender);
        program.prompts.messages.clear();
        program.host.logbook.clear();
        messaging::DocumentMail doc;
        doc.DocSoort = QStringLiteral("FACTUUR");
        doc.DocOntvanger = QStringLiteral("klant@example.nl");
        auto d = dialog(doc, smtp().port());
        (sender == 0 ? d->mail.profile1 : d->mail.profile2).smtpServer.clear();
        d->AfzenderDocument->setCurrentIndex(sender);
        QTest::mouseClick(d->BtnVerzenden, Qt::LeftButton);
        ASSERT_EQ(program.prompts.messages.size(), 1u);
        EXPECT_EQ(program.prompts.messages[0].text,
                  QStringLiteral("Het document werd niet verzonden: er is geen SMTP server ingesteld, stel die in bij"
                                 " Stamgegevens > Bedrijfsinstellingen > Communicatie ")
                      + (sender == 0 ? QStringLiteral("A") : QStringLiteral("B")))
            << program.prompts.messages[0].text.toStdString();
        ASSERT_EQ(program.host.logbook.size(), 1);
        EXPECT_TRUE(program.host.logbook[0].endsWith(QStringLiteral(" - Geen SMTP server ingesteld")))
            << program.host.logbook[0].toStdString();
    }
}

TEST_P(DocumentDialogTest, CallRequestIsWrittenWithItsTransaction)
{
    auto requests = [&] {
        QStringList out;
        QSqlQuery q = db().exec(QStringLiteral(
            "select skypenumber, skyperitnummer, skyperesultbyte from skype order by skyperitnummer"));
        while (q.next())
            out << QStringLiteral("%1|%2|%3").arg(q.value(0).toString()).arg(q.value(1).toInt()).arg(
                       q.value(2).toInt());
        return out;
    };
    auto transactions = [&] {
        QStringList out;
        QSqlQuery q = db().exec(
            QStringLiteral("select tra_rit, tra_opmerking from transacties where tra_code = 100 order by tra_rit"));
        while (q.next())
            out << QStringLiteral("%1|%2").arg(q.value(0).toInt()).arg(q.value(1).toString());
        return out;
    };
    {
        // An empty number asks for one and writes nothing; cancelling writes nothing either.
        messaging::TFSkypeAPI d(db());
        d.show();
        QTest::mouseClick(d.BtnBellen, Qt::LeftButton);
        ASSERT_EQ(program.prompts.messages.size(), 1u);
        EXPECT_EQ(program.prompts.messages[0].kind, platform::MessageKind::Information);
        EXPECT_EQ(program.prompts.messages[0].caption, QStringLiteral("Controle gegevens"));
        EXPECT_EQ(program.prompts.messages[0].text,
                  QStringLiteral("Voer een geldig telefoonnummer in en probeer opnieuw"));
        EXPECT_TRUE(d.isVisible());
        d.Belnummer->setText(QStringLiteral("0612345678"));
        QTest::mouseClick(d.BtnAfbreken, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    }
    EXPECT_TRUE(requests().isEmpty());
    // A number with a quote is stored as typed; a ride label that is no number counts as 0.
    for (const auto &[number, ride] : {std::pair{QStringLiteral("06-1234'5678"), QStringLiteral("4711")},
                                       std::pair{QStringLiteral("0201234567"), QStringLiteral("x")}}) {
        messaging::TFSkypeAPI d(db());
        d.show();
        d.Belnummer->setText(number);
        d.Ritnummer->setText(ride);
        QTest::mouseClick(d.BtnBellen, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_FALSE(d.isVisible());
    }
    EXPECT_EQ(requests(), (QStringList{QStringLiteral("0201234567|0|0"), QStringLiteral("06-1234'5678|4711|0")}));
    EXPECT_EQ(transactions(), (QStringList{QStringLiteral("0|0201234567"), QStringLiteral("4711|06-1234'5678")}));
    EXPECT_EQ(program.prompts.messages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Engines, DocumentDialogTest, testsupport::engines(), testsupport::engineName);

} // namespace

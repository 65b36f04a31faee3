#include "smtpserver.h"

#include <messaging/compose.h>
#include <messaging/mailservice.h>
#include <messaging/smtp.h>

#include <platform/db.h>

#include <programfixture.h>
#include <stubhttpserver.h>

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

using testsupport::LoopbackSmtpServer;

namespace {

const QString kUser = QStringLiteral("planning@taxi-test.nl");
const QString kPassword = QStringLiteral("Zeer-Geheim-42");

// The servers start once for the test run, when a test first needs them, and stop before
// the application ends; each test looks only at what it sent.
class SmtpServers final : public testing::Environment {
public:
    static inline std::unique_ptr<LoopbackSmtpServer> startTls, smtps, plain;
    void TearDown() override
    {
        startTls.reset();
        smtps.reset();
        plain.reset();
    }
};
[[maybe_unused]] testing::Environment *const kSmtpServers =
    testing::AddGlobalTestEnvironment(new SmtpServers);

LoopbackSmtpServer &server(LoopbackSmtpServer::Mode mode)
{
    std::unique_ptr<LoopbackSmtpServer> &s = mode == LoopbackSmtpServer::Mode::StartTls
                                                 ? SmtpServers::startTls
                                             : mode == LoopbackSmtpServer::Mode::Smtps ? SmtpServers::smtps
                                                                                       : SmtpServers::plain;
    if (!s)
        s = mode == LoopbackSmtpServer::Mode::Plain
                ? std::make_unique<LoopbackSmtpServer>(mode)
                : std::make_unique<LoopbackSmtpServer>(mode, kUser, kPassword);
    return *s;
}

messaging::SmtpAccount accountFor(LoopbackSmtpServer::Mode mode, messaging::SmtpSecurity security)
{
    messaging::SmtpAccount a;
    a.host = QStringLiteral("127.0.0.1");
    a.port = server(mode).port();
    a.security = security;
    a.login = true;
    a.user = kUser;
    a.password = kPassword;
    a.caFile = LoopbackSmtpServer::caFile();
    a.timeoutSeconds = 20;
    return a;
}

messaging::MailMessage simpleMessage(const QString &subject)
{
    return {{kUser, QStringLiteral("Taxi Test")},
            {{QStringLiteral("klant@example.nl"), QStringLiteral("Klant")}},
            {},
            subject,
            QStringLiteral("<p>Hallo</p>"),
            {},
            {}};
}

// How a session goes with each kind of server and account.
struct SessionCase {
    const char *name;
    LoopbackSmtpServer::Mode server;
    messaging::SmtpSecurity security;
    QString password;
    bool trusted;
    bool sent;
    bool loggedIn;
};

class SmtpSession : public testing::TestWithParam<SessionCase> {};

TEST_P(SmtpSession, SendsOnlyWhereTheSessionIsSafe)
{
    const SessionCase &c = GetParam();
    LoopbackSmtpServer &s = server(c.server);
    ASSERT_TRUE(s.started());
    s.clear();
    messaging::SmtpAccount account = accountFor(c.server, c.security);
    account.password = c.password;
    if (!c.trusted)
        account.caFile.clear();
    const QString subject = QString::fromUtf8(c.name);
    const messaging::SendResult r = messaging::sendMail(account, simpleMessage(subject));
    EXPECT_EQ(r.sent, c.sent) << r.error.toStdString();
    EXPECT_EQ(r.error.isEmpty(), c.sent);
    EXPECT_FALSE(r.error.contains(c.password)) << "the password reached the error text";
    const QList<QJsonObject> got = s.messages();
    ASSERT_EQ(got.size(), c.sent ? 1 : 0);
    if (c.sent) {
        EXPECT_EQ(got[0][QStringLiteral("subject")].toString(), subject);
        EXPECT_EQ(got[0][QStringLiteral("tls")].toBool(), c.server != LoopbackSmtpServer::Mode::Plain);
        EXPECT_EQ(got[0][QStringLiteral("login")].toString(), c.loggedIn ? kUser : QString());
    }
}

const SessionCase kSessionCases[] = {
    {"starttls_logs_in_after_tls", LoopbackSmtpServer::Mode::StartTls, messaging::SmtpSecurity::StartTls,
     kPassword, true, true, true},
    {"smtps_logs_in", LoopbackSmtpServer::Mode::Smtps, messaging::SmtpSecurity::Smtps, kPassword, true, true,
     true},
    // The TLS flag off: a plain session that never hands over the credentials.
    {"plain_sends_without_log_in", LoopbackSmtpServer::Mode::Plain, messaging::SmtpSecurity::None, kPassword,
     true, true, false},
    {"starttls_refused_by_a_plain_server", LoopbackSmtpServer::Mode::Plain, messaging::SmtpSecurity::StartTls,
     kPassword, true, false, false},
    {"wrong_password", LoopbackSmtpServer::Mode::StartTls, messaging::SmtpSecurity::StartTls,
     QStringLiteral("Fout-Wachtwoord-9"), true, false, false},
    {"untrusted_certificate", LoopbackSmtpServer::Mode::StartTls, messaging::SmtpSecurity::StartTls,
     kPassword, false, false, false},
    // A plain account against a server that demands TLS: refused, the password never sent.
    {"plain_account_at_a_tls_server", LoopbackSmtpServer::Mode::StartTls, messaging::SmtpSecurity::None,
     kPassword, true, false, false},
};
INSTANTIATE_TEST_SUITE_P(Smtp, SmtpSession, testing::ValuesIn(kSessionCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SmtpMessage, MultipartArrivesByteForByte)
{
    LoopbackSmtpServer &s = server(LoopbackSmtpServer::Mode::StartTls);
    ASSERT_TRUE(s.started());
    s.clear();
    QTemporaryDir dir;
    QByteArray bytes;
    for (int i = 0; i < 3000; ++i)
        bytes.append(char(i % 256));
    const QString file = dir.filePath(QStringLiteral("Planning week 12.pdf"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    const QString subject =
        QStringLiteral("Rooster week 12 – café “Zuid” € 12,50 ") + QString(40, QLatin1Char('x'));
    const QString body =
        QStringLiteral("<p>Geachte heer, mevrouw,</p>\r\n<p>Één regel met ü en € en een lange regel ") +
        QString(200, QLatin1Char('a')) + QStringLiteral("</p>");
    messaging::MailMessage m{
        {kUser, QStringLiteral("Taxi Tëst")},
        {{QStringLiteral("chauffeur@example.nl"), QStringLiteral("Jan \"de\" Vries")},
         {QStringLiteral("tweede@example.nl"), QString()}},
        {{QStringLiteral("kopie@example.nl"), QStringLiteral("Postmaster groepsvervoer")}},
        subject,
        body,
        {file},
        {}};
    const messaging::SendResult r = messaging::sendMail(
        accountFor(LoopbackSmtpServer::Mode::StartTls, messaging::SmtpSecurity::StartTls), m);
    ASSERT_TRUE(r.sent) << r.error.toStdString();
    const QList<QJsonObject> got = s.messages();
    ASSERT_EQ(got.size(), 1);
    const QJsonObject &msg = got[0];
    EXPECT_EQ(msg[QStringLiteral("subject")].toString(), subject);
    EXPECT_EQ(msg[QStringLiteral("from")].toString(), QStringLiteral("Taxi Tëst <%1>").arg(kUser));
    EXPECT_EQ(msg[QStringLiteral("to")].toString(),
              QStringLiteral("\"Jan \\\"de\\\" Vries\" <chauffeur@example.nl>, tweede@example.nl"));
    EXPECT_EQ(msg[QStringLiteral("x_mailer")].toString(), QStringLiteral("Zorvan"));
    EXPECT_EQ(msg[QStringLiteral("content_type")].toString(), QStringLiteral("multipart/mixed"));
    // The blind copy is a recipient of the envelope only.
    EXPECT_FALSE(msg[QStringLiteral("bcc_header")].toBool());
    EXPECT_EQ(msg[QStringLiteral("rcpt")].toArray().toVariantList(),
              (QVariantList{"chauffeur@example.nl", "tweede@example.nl", "kopie@example.nl"}));
    const QJsonArray parts = msg[QStringLiteral("parts")].toArray();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].toObject()[QStringLiteral("type")].toString(), QStringLiteral("text/html"));
    EXPECT_EQ(QString::fromUtf8(testsupport::partData(msg, 0)), body);
    EXPECT_EQ(parts[1].toObject()[QStringLiteral("filename")].toString(),
              QStringLiteral("Planning week 12.pdf"));
    EXPECT_EQ(testsupport::partData(msg, 1), bytes);
    // No header line of the raw message is longer than the standard allows.
    for (const QByteArray &line : s.raw(0).split('\n'))
        EXPECT_LE(line.size(), 998);
}

TEST(SmtpMessage, UnreadableAttachmentFailsBeforeConnecting)
{
    messaging::MailMessage m = simpleMessage(QStringLiteral("bijlage"));
    m.attachments = {QStringLiteral("/niet/bestaand/bestand.pdf")};
    const messaging::SendResult r = messaging::sendMail(
        accountFor(LoopbackSmtpServer::Mode::StartTls, messaging::SmtpSecurity::StartTls), m);
    EXPECT_FALSE(r.sent);
    EXPECT_TRUE(r.error.contains(QStringLiteral("/niet/bestaand/bestand.pdf")));
}

} // namespace

namespace {

// The sending operations of the running program: template, session settings, queue.
class MailServiceTest : public testsupport::ProgramTest {
protected:
    messaging::SenderProfile profileAt(int port, const QString &address)
    {
        messaging::SenderProfile p;
        p.postmaster = address;
        p.postnaam = QStringLiteral("Taxi Test");
        p.smtpServer = QStringLiteral("127.0.0.1");
        p.smtpPoort = port;
        p.smtpInlognaam = kUser;
        p.smtpWachtwoord = kPassword;
        p.tls = true;
        p.smtpInloggen = true;
        return p;
    }

    messaging::MailSettings settings()
    {
        messaging::MailSettings s;
        s.db = &db();
        s.company = program.company();
        s.profile1 = profileAt(server(LoopbackSmtpServer::Mode::StartTls).port(), kUser);
        s.profile2 = profileAt(server(LoopbackSmtpServer::Mode::StartTls).port(),
                               QStringLiteral("tweede@taxi-test.nl"));
        s.profile2.postnaam = QStringLiteral("Taxi Test Noord");
        s.companyName = QStringLiteral("Taxi Test BV");
        s.userName = QStringLiteral("Beheerder");
        s.caFile = LoopbackSmtpServer::caFile();
        return s;
    }

    qint64 addRide()
    {
        return db().insert(
            QStringLiteral(
                "insert into planning (pla_bdr_id, pla_naam_reiziger, pla_telefoon, pla_ophstraat, "
                "pla_ophnummer,"
                " pla_ophnummertoe, pla_ophpostcode, pla_ophstad, pla_besstraat, pla_bestnummer,"
                " pla_bestpostcode, pla_beststad, pla_datum, pla_tijdstip, pla_bedrag, pla_lopers)"
                " values (:b, 'Jan Jansen', '0612345678', 'Stationsplein', '1', 'A', '1012 AB', 'Amsterdam',"
                " 'Dorpsstraat', '5', '1234 CD', 'Dorp', :d, :t, 12.5, 2) returning pla_id"),
            {{QStringLiteral(":b"), program.company()},
             {QStringLiteral(":d"), QDateTime(QDate(2026, 12, 20), QTime(0, 0))},
             {QStringLiteral(":t"), QDateTime(QDate(2026, 12, 20), QTime(14, 30))}});
    }

    int queued() { return db().scalar(QStringLiteral("select count(*) from zrxemail")).toInt(); }
    // Rows the outside mail service would send.
    int waiting()
    {
        return db().scalar(QStringLiteral("select count(*) from zrxemail where zrx_sendstatus = 0")).toInt();
    }
};

TEST_P(MailServiceTest, TemplateFillsSendsAndArrivesAsComposed)
{
    LoopbackSmtpServer &s = server(LoopbackSmtpServer::Mode::StartTls);
    ASSERT_TRUE(s.started());
    s.clear();
    const qint64 ride = addRide();
    messaging::EmailTemplate t;
    t.ema_omschrijving = QStringLiteral("Bevestiging rit [RITNUMMER] voor [pla_naam_reiziger]");
    t.ema_tekst = QStringLiteral(
        "Geachte heer, mevrouw,<br><br>[ZORVANBLOK]<br>Ritnummer: [pla_id] / [1]<br>[ZORVANVERZENDER]");
    messaging::ComposeRequest request;
    request.Ritnummer = int(ride);
    messaging::FillContext fill;
    fill.userName = QStringLiteral("Beheerder");
    const messaging::Composed composed =
        messaging::fillTemplate(t, messaging::loadSources(db(), program.company(), request), fill);
    const QString id = QString::number(ride);
    EXPECT_EQ(composed.subject, QStringLiteral("Bevestiging rit %1 voor Jan Jansen").arg(id));

    program.prompts.answers.push_back(platform::Button::Yes);
    messaging::MailService service(settings(), program.host);
    EXPECT_TRUE(service.StuurEmailTrip(composed.subject, messaging::editedToStored(composed.body),
                                       QStringLiteral("Klant@Example.NL"), QStringLiteral("Klant"), int(ride),
                                       0));
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Emailbericht werd verzonden aan klant@example.nl"));

    const QString expected =
        QStringLiteral(
            "Geachte heer, mevrouw,<br><br>Ophaaladres: <br>Stationsplein 1 A<br>1012 AB Amsterdam<br><br>"
            "Bestemming:<br>Dorpsstraat 5 <br>1234 CD Dorp<br><br>Informatie (ritgegevens): <br>Ritnummer: "
            "%1<br>"
            "Datum: 20-12-2026<br>Tijdstip: 14:30<br>Naam reiziger: Jan Jansen<br>Telefoon klant: "
            "0612345678<br>"
            "Combineren: niet toegestaan<br>Bedrag: 12,50<br>Betaalwijze: afrekenen chauffeur<br>Personen: "
            "2<br>"
            "<br>Ritnummer: %1 / %1<br>Beheerder")
            .arg(id) +
        messaging::standardDisclaimer().join(QString());
    const QList<QJsonObject> got = s.messages();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0][QStringLiteral("subject")].toString(), composed.subject);
    EXPECT_EQ(got[0][QStringLiteral("content_type")].toString(), QStringLiteral("text/html"));
    EXPECT_EQ(QString::fromUtf8(testsupport::partData(got[0], 0)), expected);
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select zrx_sendstatus from zrxemail")).toInt(), messaging::kQueueSent);
}

// The account block of an external user carries the password only when it was just made:
// the stored one is a hash.
TEST_P(MailServiceTest, ExternalUserAccountBlockCarriesOnlyANewPassword)
{
    const qint64 id = db().insert(
        QStringLiteral("insert into portaalextern (poe_bdr_id, poe_naam, poe_inlognaam, poe_wachtwoord)"
                       " values (:b, 'Jansen', 'jansen1', 'hash') returning poe_id"),
        {{QStringLiteral(":b"), program.company()}});
    messaging::EmailTemplate t;
    t.ema_tekst = QStringLiteral("Beste [poe_naam],<br>[ACCOUNT]");
    messaging::ComposeRequest request;
    request.Extern = int(id);
    request.AccountWachtwoord = QStringLiteral("Nieuw-Wachtwoord-7");
    const QString withNew = messaging::fillTemplate(t, messaging::loadSources(db(), program.company(), request), {}).body;
    EXPECT_TRUE(withNew.contains(QStringLiteral("Inlognaam: jansen1"))) << withNew.toStdString();
    EXPECT_TRUE(withNew.contains(QStringLiteral("Wachtwoord: Nieuw-Wachtwoord-7"))) << withNew.toStdString();
    request.AccountWachtwoord.clear();
    const QString without = messaging::fillTemplate(t, messaging::loadSources(db(), program.company(), request), {}).body;
    EXPECT_FALSE(without.contains(QStringLiteral("Wachtwoord"))) << without.toStdString();
}

TEST_P(MailServiceTest, QueueModeWritesTheRowWithTheProfileUsed)
{
    LoopbackSmtpServer &s = server(LoopbackSmtpServer::Mode::StartTls);
    s.clear();
    const qint64 ride = addRide();
    messaging::MailSettings m = settings();
    m.isMailserverdienst = true;
    m.postmasterKopie = true;
    program.prompts.answers.push_back(platform::Button::Yes);
    messaging::MailService service(m, program.host);
    EXPECT_TRUE(
        service.StuurEmailTrip(QStringLiteral("Eigen onderwerp"), QStringLiteral("Tekst [ZORVANBLOK]"),
                               QStringLiteral("klant@example.nl"), QStringLiteral("Klant"), int(ride), 1));
    QSqlQuery q =
        db().exec(QStringLiteral("select zrx_subject, zrx_to, zrx_toname, zrx_from, zrx_fromname, zrx_bcc,"
                                 " zrx_smtp_host, zrx_smtp_port, zrx_html, zrx_sendstatus, zrx_body, zrx_fout,"
                                 " zrx_smtp_username, zrx_smtp_password from zrxemail"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Kavri Zorvan Business Suite"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("klant@example.nl"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("Klant"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("tweede@taxi-test.nl"));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("Taxi Test Noord"));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("tweede@taxi-test.nl"));
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(q.value(8).toInt(), 1);
    EXPECT_EQ(q.value(9).toInt(), 0);
    EXPECT_TRUE(q.value(10).toString().startsWith(QStringLiteral("Tekst Tekst [ZORVANBLOK]<BR><BR><SMALL>")));
    EXPECT_TRUE(q.value(11).isNull());
    // The row names the account; its password stays with the company's settings.
    EXPECT_EQ(q.value(12).toString(), m.profile2.smtpInlognaam);
    EXPECT_TRUE(q.value(13).isNull()) << "the queue row holds the SMTP password";
    EXPECT_FALSE(q.next());
    EXPECT_TRUE(s.messages().isEmpty());
}

TEST_P(MailServiceTest, FailedSendIsLoggedAsFailedAndKeptWithItsReason)
{
    messaging::MailSettings m = settings();
    m.profile1 = profileAt(testsupport::refusedBaseUrl().section(QLatin1Char(':'), -1).toInt(), kUser);
    messaging::MailService service(m, program.host);
    EXPECT_FALSE(service.StuurEmailBetaling(QStringLiteral("Betaling"), QStringLiteral("Dank"),
                                            QStringLiteral("klant@example.nl"), QStringLiteral("Klant")));
    EXPECT_TRUE(program.prompts.messages.empty())
        << "a failed send showed " << program.prompts.lastText().toStdString();
    ASSERT_EQ(program.host.logbook.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d-\\d\\d \\d\\d:\\d\\d - \\S"))
                    .match(program.host.logbook[0])
                    .hasMatch())
        << program.host.logbook[0].toStdString();
    for (const QString &line : program.host.logbook + program.host.logLines)
        EXPECT_FALSE(line.contains(kPassword));
    // Kept as failed, never as waiting: the outside mail service must not send a mail the
    // user was told was not sent, and the row holds no credentials, only the profile's server.
    QSqlQuery q = db().exec(QStringLiteral("select zrx_to, zrx_subject, zrx_fout, zrx_sendstatus, zrx_smtp_password,"
                                           " zrx_smtp_username, zrx_smtp_host, zrx_from from zrxemail"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("klant@example.nl"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Betaling"));
    EXPECT_FALSE(q.value(2).toString().isEmpty());
    EXPECT_EQ(q.value(3).toInt(), messaging::kQueueFailed);
    EXPECT_TRUE(q.value(4).toString().isEmpty());
    EXPECT_TRUE(q.value(5).toString().isEmpty());
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(q.value(7).toString(), kUser);
    EXPECT_FALSE(q.next());
}

// How the server answers decides between sent, tried again and failed for good; each mail
// sent from here leaves one row, marked with the outcome.
struct ServerCase {
    const char *name;
    QStringList replies;
    QString password;
    bool sent;
    int messageAttempts;
    const char *reason; // in the failed row
};

class MailServerAnswer : public testing::TestWithParam<std::tuple<platform::Engine, ServerCase>> {
protected:
    testsupport::ProgramFixture program{std::get<0>(GetParam())};
    platform::Db &db() { return program.db(); }
};

TEST_P(MailServerAnswer, MarksTheRowWithTheOutcome)
{
    const ServerCase &c = std::get<1>(GetParam());
    LoopbackSmtpServer s(LoopbackSmtpServer::Mode::StartTls, kUser, kPassword, c.replies);
    ASSERT_TRUE(s.started());
    messaging::MailSettings m;
    m.db = &db();
    m.profile1.postmaster = kUser;
    m.profile1.smtpServer = QStringLiteral("127.0.0.1");
    m.profile1.smtpPoort = s.port();
    m.profile1.smtpInlognaam = kUser;
    m.profile1.smtpWachtwoord = c.password;
    m.profile1.tls = true;
    m.profile1.smtpInloggen = true;
    m.caFile = LoopbackSmtpServer::caFile();
    messaging::MailService service(m, program.host);
    EXPECT_EQ(service.StuurEmailBetaling(QStringLiteral("Betaling"), QStringLiteral("Dank"),
                                         QStringLiteral("klant@example.nl"), QStringLiteral("Klant")),
              c.sent);
    EXPECT_EQ(s.messages().size(), c.sent ? 1 : 0);
    EXPECT_EQ(s.messageAttempts(), c.messageAttempts);
    if (c.password != kPassword) {
        EXPECT_EQ(s.logInAttempts(), 1) << "a refused log-in was tried again";
    }
    QSqlQuery q = db().exec(QStringLiteral("select zrx_sendstatus, zrx_fout, zrx_smtp_password from zrxemail"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), c.sent ? messaging::kQueueSent : messaging::kQueueFailed);
    EXPECT_TRUE(q.value(1).toString().contains(QString::fromUtf8(c.reason))) << q.value(1).toString().toStdString();
    EXPECT_TRUE(q.value(2).toString().isEmpty());
    EXPECT_FALSE(q.next());
    for (const QString &line : program.host.logbook + program.host.logLines)
        EXPECT_FALSE(line.contains(c.password));
}

const ServerCase kServerCases[] = {
    {"accepted", {}, kPassword, true, 1, ""},
    {"temporary_refusal_is_tried_again", {"451"}, kPassword, true, 2, ""},
    {"permanent_refusal_is_not", {"550"}, kPassword, false, 1, "550"},
    {"dropped_mid_message_is_tried_again", {"drop"}, kPassword, true, 2, ""},
    {"dropped_every_time_fails", {"drop", "drop", "drop"}, kPassword, false, 3, ""},
    {"refused_log_in", {}, QStringLiteral("Fout-Wachtwoord-9"), false, 0, "535"},
};
INSTANTIATE_TEST_SUITE_P(Smtp, MailServerAnswer,
                         testing::Combine(testing::ValuesIn(platform::testEngines()), testing::ValuesIn(kServerCases)),
                         [](const auto &info) {
                             return platform::engineTestName(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

// A mail left sending by a program that stopped is reported at the next start, once, and
// kept as failed; one still on its way at another workstation, or another company's, stays.
TEST_P(MailServiceTest, MailLeftSendingIsReportedOnceAndNeverSentAgain)
{
    const QDateTime now = QDateTime::currentDateTime();
    const auto row = [&](const QString &to, const QString &from, const QDateTime &since) {
        messaging::QueueRow r;
        r.zrx_SendStatus = messaging::kQueueSending;
        r.zrx_To = to;
        r.zrx_From = from;
        r.zrx_Subject = QStringLiteral("Factuur");
        r.zrx_Creation = since;
        r.zrx_Send = since;
        return messaging::appendQueueRow(db(), r);
    };
    const qint64 stopped = row(QStringLiteral("klant@example.nl"), kUser, now.addSecs(-3600));
    const qint64 running = row(QStringLiteral("ander@example.nl"), kUser, now.addSecs(-30));
    const qint64 elsewhere = row(QStringLiteral("derde@example.nl"), QStringLiteral("info@elders.nl"), now.addSecs(-3600));
    messaging::MailService service(settings(), program.host);
    service.reportInterruptedMails(now);
    ASSERT_EQ(program.host.logbook.size(), 1);
    EXPECT_TRUE(program.host.logbook[0].contains(QStringLiteral("E-mail aan klant@example.nl (Factuur")))
        << program.host.logbook[0].toStdString();
    EXPECT_TRUE(program.host.logbook[0].contains(messaging::kInterruptedReason));
    const auto status = [&](qint64 id) {
        return db().scalar(QStringLiteral("select zrx_sendstatus from zrxemail where zrx_id = :id"),
                           {{QStringLiteral(":id"), id}}).toInt();
    };
    EXPECT_EQ(status(stopped), messaging::kQueueFailed);
    EXPECT_EQ(db().scalar(QStringLiteral("select zrx_fout from zrxemail where zrx_id = :id"),
                          {{QStringLiteral(":id"), stopped}}).toString(),
              messaging::kInterruptedReason);
    EXPECT_EQ(status(running), messaging::kQueueSending);
    EXPECT_EQ(status(elsewhere), messaging::kQueueSending);

    service.reportInterruptedMails(now);
    EXPECT_EQ(program.host.logbook.size(), 1) << "reported twice";
    EXPECT_EQ(waiting(), 0);
}

TEST_P(MailServiceTest, DecliningTheQuestionSendsNothing)
{
    program.prompts.answers.push_back(platform::Button::No);
    messaging::MailService service(settings(), program.host);
    EXPECT_FALSE(service.StuurEmailTrip(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("a@b.nl"),
                                        {}, int(addRide()), 0));
    EXPECT_EQ(program.prompts.messages.size(), 1u);
    EXPECT_EQ(queued(), 0);
    EXPECT_TRUE(program.host.logbook.isEmpty());
}

TEST_P(MailServiceTest, StatusReportQueuesOneRowPerAddress)
{
    messaging::MailSettings m = settings();
    m.isMailserverdienst = true;
    messaging::MailService service(m, program.host);
    EXPECT_TRUE(service.StuurEmailNaMelding(QStringLiteral("Wagen 12 meldt pech"),
                                            QStringLiteral("Statusmelding"),
                                            QStringLiteral("a@x.nl; b@y.nl")));
    QSqlQuery q =
        db().exec(QStringLiteral("select zrx_to, zrx_toname, zrx_fromname from zrxemail order by zrx_id"));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|') +
                    q.value(2).toString();
    EXPECT_EQ(rows, (QStringList{"a@x.nl|a@x.nl|Beheerder", "b@y.nl|b@y.nl|Beheerder"}));
}

TEST_P(MailServiceTest, ErrorReportGoesThroughTheHelpdeskAccountOfTheSettings)
{
    LoopbackSmtpServer &s = server(LoopbackSmtpServer::Mode::StartTls);
    s.clear();
    messaging::MailSettings m = settings();
    m.isMailserverdienst = true; // the error report never queues
    m.helpdesk = accountFor(LoopbackSmtpServer::Mode::StartTls, messaging::SmtpSecurity::StartTls);
    m.helpdeskSoftwareAddress = kUser;
    m.userEmail = QStringLiteral("beheer@taxi-test.nl");
    program.prompts.answers.push_back(platform::Button::Yes);
    messaging::MailService service(m, program.host);
    EXPECT_TRUE(
        service.StuurEmailToBugHelpdesk(QStringLiteral("Deling door nul"), QStringLiteral("TFRittenscherm")));
    EXPECT_EQ(program.prompts.lastText(),
              QStringLiteral("Bericht werd verzonden aan de Kavri Zorvan Helpdesk"));
    const QList<QJsonObject> got = s.messages();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0][QStringLiteral("subject")].toString(), QStringLiteral("Kavri Zorvan - foutmelding"));
    EXPECT_EQ(got[0][QStringLiteral("from")].toString(),
              QStringLiteral("Kavri Zorvan helpdesk <%1>").arg(kUser));
    const QString body = QString::fromUtf8(testsupport::partData(got[0], 0));
    EXPECT_TRUE(body.contains(QStringLiteral("Aanroep: TFRittenscherm<BR><BR>Deling door nul<BR><BR>")));
    EXPECT_TRUE(body.contains(QStringLiteral("Communicatie: beheer@taxi-test.nl<BR>")));
    EXPECT_EQ(queued(), 0);

    // Without a helpdesk server in the settings nothing can go out, and the user is told so.
    m.helpdesk.host.clear();
    program.prompts.answers.push_back(platform::Button::Yes);
    messaging::MailService unset(m, program.host);
    EXPECT_FALSE(unset.StuurEmailToBugHelpdesk(QStringLiteral("x"), QStringLiteral("y")));
    EXPECT_TRUE(program.prompts.lastText().startsWith(QStringLiteral("Bericht werd niet verzonden")));
    EXPECT_EQ(program.host.logbook.size(), 1);
}

// A template is filled only from the active company's rows: another company's ride, route,
// voucher or sub-central by its number gives nothing.
TEST_P(MailServiceTest, ComposeReadsOnlyTheActiveCompanysSources)
{
    const int other = program.addCompany(QStringLiteral("Ander"));
    const qint64 own = addRide();
    db().exec(QStringLiteral("update planning set pla_route = 77 where pla_id = :id"), {{QStringLiteral(":id"), own}});
    const qint64 foreign = db().insert(
        QStringLiteral("insert into planning (pla_bdr_id, pla_naam_reiziger, pla_route) values (:b, 'Vreemd', 77)"
                       " returning pla_id"),
        {{QStringLiteral(":b"), other}});
    db().exec(QStringLiteral("insert into coupons (cou_bdr_id, cou_referentie, cou_waarde) values (:b, 'TB-VREEMD', 10)"),
              {{QStringLiteral(":b"), other}});
    const qint64 sub = db().insert(
        QStringLiteral("insert into subcentrales (sub_bdr_id, sub_omschrijving, sub_paswoord) values (:b, 'Noord', 'geheim')"
                       " returning sub_id"),
        {{QStringLiteral(":b"), other}});

    messaging::ComposeRequest r;
    r.Ritnummer = int(foreign);
    EXPECT_TRUE(messaging::loadSources(db(), program.company(), r).ride.isEmpty());
    r.Ritnummer = int(own);
    const messaging::ComposeSources sources = messaging::loadSources(db(), program.company(), r);
    ASSERT_FALSE(sources.ride.isEmpty());
    ASSERT_EQ(sources.routeRides.size(), 1) << "the route's rides of another company stay out";
    EXPECT_EQ(sources.routeRides[0].value(QStringLiteral("pla_id")).toLongLong(), own);

    messaging::ComposeRequest voucher;
    voucher.Debiteur = 1;
    voucher.Taxibon = QStringLiteral("TB-VREEMD");
    EXPECT_TRUE(messaging::loadSources(db(), program.company(), voucher).voucher.isEmpty());
    EXPECT_FALSE(messaging::loadSources(db(), other, voucher).voucher.isEmpty());

    messaging::ComposeRequest central;
    central.Subcentrale = int(sub);
    EXPECT_TRUE(messaging::loadSources(db(), program.company(), central).subcentral.isEmpty());
    // Its own company's mail never carries the password column either.
    messaging::EmailTemplate t{0, QStringLiteral("Toegang"), QStringLiteral("[sub_omschrijving]: [sub_paswoord]"), 11};
    const messaging::Composed c = messaging::fillTemplate(t, messaging::loadSources(db(), other, central), {});
    EXPECT_EQ(c.body, QStringLiteral("Noord: [sub_paswoord]"));
}

INSTANTIATE_TEST_SUITE_P(Engines, MailServiceTest, testsupport::engines(), testsupport::engineName);

} // namespace

// The bulk ride confirmations and the e-mail assistant: what is listed, what is queued or
// sent, and that a ride is claimed once and marked only when its message went out.
#include "smtpserver.h"

#include <messaging/bulkconfirmations.h>
#include <messaging/forms/frmAssistent.h>
#include <messaging/forms/frmBevestigingen.h>
#include <messaging/mailassistant.h>
#include <messaging/mailservice.h>

#include <platform/db.h>
#include <shell/host/commands.h>
#include <shell/host/session.h>

#include <programfixture.h>

#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QSqlQuery>

#include <algorithm>

#include <gtest/gtest.h>

using testsupport::LoopbackSmtpServer;

namespace {

const QString kUser = QStringLiteral("planning@taxi-test.nl");
const QString kPassword = QStringLiteral("Zeer-Geheim-42");
const QDateTime kNow(QDate(2026, 12, 15), QTime(9, 0));

class ConfirmTest : public testsupport::ProgramTest {
protected:
    struct Ride {
        QDateTime at = kNow.addSecs(3600);
        QString email = QStringLiteral("klant@example.nl");
        int driver = 0;
        int company = 0;
        QString kind = QStringLiteral("P");
        QString status = QStringLiteral("W");
        int mut = 1;
    };
    int addRide(const Ride &r)
    {
        return int(db().insert(
            QStringLiteral("insert into planning (pla_bdr_id, pla_status, pla_soortrit, pla_datum,"
                           " pla_tijdstip, pla_email, pla_planning_chauffeur, pla_naam_reiziger, pla_bedrag,"
                           " pla_soortvervoer, pla_mut, pla_ophstraat, pla_ophnummer, pla_ophstad, pla_besstraat,"
                           " pla_bestnummer, pla_beststad, pla_lopers)"
                           " values (:b, :s, 'S', :at, :at, :e, :d, 'Jan JANSEN', 1234.5, :k, :m,"
                           " 'Stationsplein', '1', 'Amsterdam', 'Dorpsstraat', '5', 'Dorp', 2) returning pla_id"),
            {{QStringLiteral(":b"), r.company ? r.company : program.company()},
             {QStringLiteral(":s"), r.status},
             {QStringLiteral(":at"), r.at},
             {QStringLiteral(":e"), r.email},
             {QStringLiteral(":d"), r.driver},
             {QStringLiteral(":k"), r.kind},
             {QStringLiteral(":m"), r.mut}}));
    }
    void addDriver(int kavri, const QString &email, int active = 1)
    {
        db().insert(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_zoeknaam, chf_email,"
                                   " chf_actief) values (:b, :k, 'Bakker', 'Bakker P', :e, :a) returning chf_id"),
                    {{QStringLiteral(":b"), program.company()},
                     {QStringLiteral(":k"), kavri},
                     {QStringLiteral(":e"), email},
                     {QStringLiteral(":a"), active}});
    }
    void setAdvance(int hours)
    {
        db().exec(QStringLiteral("update constanten set con_com_klant_minuten = :h, con_com_chauffeur_minuten = :h"
                                 " where con_bdr_id = :b"),
                  {{QStringLiteral(":h"), hours}, {QStringLiteral(":b"), program.company()}});
    }
    QList<int> ids(const QList<messaging::BulkRide> &rides)
    {
        QList<int> out;
        for (const auto &r : rides)
            out << r.id();
        return out;
    }
    int flag(int ride, const char *column)
    {
        return db().scalar(QStringLiteral("select %1 from planning where pla_id = :id").arg(QLatin1String(column)),
                           {{QStringLiteral(":id"), ride}})
            .toInt();
    }
    messaging::MailSettings settings()
    {
        messaging::MailSettings s;
        s.db = &db();
        s.company = program.company();
        s.profile1.postmaster = kUser;
        s.profile1.postnaam = QStringLiteral("Taxi Test");
        s.profile1.smtpServer = QStringLiteral("127.0.0.1");
        s.profile1.smtpInlognaam = kUser;
        s.profile1.smtpWachtwoord = kPassword;
        s.profile1.tls = true;
        s.profile1.smtpInloggen = true;
        s.companyName = QStringLiteral("Taxi Test BV");
        s.caFile = LoopbackSmtpServer::caFile();
        return s;
    }
};

// Who is listed in each twin, within the company, the moment and the flag, with its send time.
TEST_P(ConfirmTest, ListsOnlyTheCompanysRidesThatCanBeMailed)
{
    using messaging::ConfirmTarget;
    setAdvance(2);
    addDriver(11, QStringLiteral("bakker@example.nl"));
    addDriver(12, QString());
    addDriver(13, QStringLiteral("oud@example.nl"), 0);
    const QDateTime ten(QDate(2026, 12, 16), QTime(10, 0));
    const int withDriver = addRide({.at = ten, .driver = 11});
    const int noDriverMail = addRide({.at = ten, .driver = 12});
    const int inactiveDriver = addRide({.at = ten, .driver = 13});
    const int noCustomerMail = addRide({.at = ten, .email = QString(), .driver = 11});
    const int missingDriver = addRide({.at = ten, .driver = 99});
    addRide({.at = ten, .company = program.addCompany(QStringLiteral("Ander"))});
    addRide({.at = ten, .status = QStringLiteral("A")});
    addRide({.at = ten.addDays(2)});

    messaging::BulkFilter f{.target = ConfirmTarget::Drivers, .until = QDateTime(ten.date(), QTime(23, 59))};
    const QList<messaging::BulkRide> drivers = messaging::listBulkRides(db(), program.company(), f);
    EXPECT_EQ(ids(drivers), (QList<int>{withDriver, noCustomerMail}));
    ASSERT_FALSE(drivers.isEmpty());
    EXPECT_EQ(drivers[0].sendFrom, QDateTime(ten.date(), QTime(8, 0)));
    EXPECT_EQ(drivers[0].recipient(ConfirmTarget::Drivers), QStringLiteral("bakker@example.nl"));

    f.target = ConfirmTarget::Customers;
    EXPECT_EQ(ids(messaging::listBulkRides(db(), program.company(), f)),
              (QList<int>{withDriver, noDriverMail, inactiveDriver, missingDriver}));
    // A filter letter is a value, never part of the statement.
    f.filterLetter = QStringLiteral("'");
    EXPECT_TRUE(messaging::listBulkRides(db(), program.company(), f).isEmpty());
    f.filterLetter.reset();
    f.transportKind = QStringLiteral("Z");
    EXPECT_TRUE(messaging::listBulkRides(db(), program.company(), f).isEmpty());
    f.transportKind.reset();
    f.marked = true;
    EXPECT_TRUE(messaging::listBulkRides(db(), program.company(), f).isEmpty());

    setAdvance(0);
    f.marked = false;
    EXPECT_TRUE(messaging::listBulkRides(db(), program.company(), f).isEmpty());
}

TEST_P(ConfirmTest, PreviewFormatsDatesAndAmountsAndLeavesOtherTagsAlone)
{
    setAdvance(2);
    const QDateTime at(QDate(2026, 12, 16), QTime(10, 5));
    addRide({.at = at});
    const auto rides = messaging::listBulkRides(
        db(), program.company(), {.target = messaging::ConfirmTarget::Customers, .until = at});
    ASSERT_EQ(rides.size(), 1);
    messaging::FillContext c;
    c.now = kNow;
    c.userName = QStringLiteral("Beheerder");
    EXPECT_EQ(messaging::bulkPreview(QStringLiteral("Rit [pla_datumtijd] bedrag [pla_bedrag]<br>vanaf [FakeZenden]"
                                                    "<br>[ZORVANVERZENDER] [ZORVANDATUM] [ZORVANDATUMTIJD] [1]"),
                                     rides[0], c),
              QStringLiteral("Rit 16-12-2026 10:05 bedrag 1.234,50\nvanaf 16-12-2026 08:05\nBeheerder 15-12-2026 "
                             "[ZORVANDATUMTIJD] [1]"));
}

// Queueing claims each ride with its row: a stale list at a second workstation queues
// nothing again, and the ride moves from the unconfirmed list to the confirmed one.
TEST_P(ConfirmTest, QueuesEachRideOnceAndMarksIt)
{
    using messaging::ConfirmTarget;
    setAdvance(1);
    const QDateTime at(QDate(2026, 12, 16), QTime(10, 0));
    const int a = addRide({.at = at});
    const int b = addRide({.at = at.addSecs(600), .email = QStringLiteral("twee@example.nl")});
    const messaging::BulkFilter f{.target = ConfirmTarget::Customers, .until = at.addDays(1)};
    const auto rides = messaging::listBulkRides(db(), program.company(), f);
    messaging::MailSettings s = settings();
    s.postmasterKopie = true;
    const QString subject = QStringLiteral("Bevestiging [pla_id]");
    QList<int> progress;
    const messaging::BulkOutcome first = messaging::queueBulkConfirmations(
        db(), program.company(), ConfirmTarget::Customers, s, subject, QStringLiteral("Beste [pla_naam_reiziger]<br>tot dan"),
        rides, {}, [&](int done) { progress << done; });
    EXPECT_EQ(first.queued, 2);
    EXPECT_TRUE(first.complete());
    EXPECT_EQ(messaging::bulkOutcomeText(first), QStringLiteral("Email berichten werden verzonden"));
    EXPECT_EQ(progress, (QList<int>{1, 2}));
    EXPECT_EQ(flag(a, "pla_klant_email"), 1);
    EXPECT_EQ(flag(b, "pla_klant_email"), 1);
    EXPECT_EQ(flag(a, "pla_chauffeur_email"), 0);

    QSqlQuery q = db().read(QStringLiteral("select zrx_to, zrx_subject, zrx_send, zrx_body, zrx_bcc, zrx_fromname,"
                                           " zrx_sendstatus from zrxemail order by zrx_id"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("klant@example.nl"));
    EXPECT_EQ(q.value(1).toString(), subject);
    EXPECT_EQ(messaging::toDateTime(q.value(2)), at.addSecs(-3600));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("Beste Jan JANSEN<br>\ntot dan"));
    EXPECT_EQ(q.value(4).toString(), kUser);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("Taxi Test BV"));
    EXPECT_EQ(q.value(6).toInt(), messaging::kQueueWaiting);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("twee@example.nl"));

    // The same stale list at another workstation.
    platform::Db other = db().clone();
    const messaging::BulkOutcome again = messaging::queueBulkConfirmations(
        other, program.company(), ConfirmTarget::Customers, s, subject, QStringLiteral("x"), rides, {});
    EXPECT_EQ(again.queued, 0);
    EXPECT_EQ(again.skipped, 2);
    EXPECT_NE(messaging::bulkOutcomeText(again), QStringLiteral("Email berichten werden verzonden"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from zrxemail")).toInt(), 2);

    EXPECT_TRUE(messaging::listBulkRides(db(), program.company(), f).isEmpty());
    messaging::BulkFilter marked = f;
    marked.marked = true;
    EXPECT_EQ(ids(messaging::listBulkRides(db(), program.company(), marked)), (QList<int>{a, b}));
}

// A queue row that cannot be written leaves its ride unmarked and is reported, not hidden.
TEST_P(ConfirmTest, FailedQueueRowLeavesTheRideUnmarkedAndIsReported)
{
    setAdvance(1);
    const int a = addRide({});
    auto rides = messaging::listBulkRides(db(), program.company(),
                                          {.target = messaging::ConfirmTarget::Customers, .until = kNow.addDays(1)});
    ASSERT_EQ(rides.size(), 1);
    db().execScript(QStringLiteral("drop table zrxemail;"));
    const messaging::BulkOutcome out = messaging::queueBulkConfirmations(
        db(), program.company(), messaging::ConfirmTarget::Customers, settings(), QStringLiteral("s"),
        QStringLiteral("t"), rides, {});
    EXPECT_EQ(out.queued, 0);
    EXPECT_EQ(out.failed, 1);
    EXPECT_FALSE(out.complete());
    EXPECT_TRUE(messaging::bulkOutcomeText(out).contains(QStringLiteral("niet verzonden")));
    EXPECT_EQ(flag(a, "pla_klant_email"), 0);
}

// The customers' dialog from its menu command: no template, a list, the preview and the run.
TEST_P(ConfirmTest, DialogListsPreviewsAndQueuesFromItsCommand)
{
    setAdvance(1);
    const shell::Command *command = shell::commandRegistry().find(QStringLiteral("Bevestigenritopdrachtenklanten1"));
    ASSERT_NE(command, nullptr);
    shell::ModuleContext context{nullptr, program.host, shell::session()};
    {
        std::unique_ptr<QWidget> empty(command->open(context));
        auto *dialog = qobject_cast<messaging::TFVerzendenBevestigingen *>(empty.get());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Verzenden email bevestigingen naar klanten"));
        EXPECT_EQ(dialog->Filter->maxLength(), 1);
        QTest::mouseClick(dialog->RzToolButton2, Qt::LeftButton);
        EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Selecteer eerst een emailbericht om te verzenden"));
        EXPECT_FALSE(dialog->BtzVerzenden->isEnabled());
    }
    db().insert(QStringLiteral("insert into email (ema_bdr_id, ema_omschrijving, ema_tekst, ema_soort)"
                               " values (:b, 'Uw rit [pla_id]', 'Beste [pla_naam_reiziger]<br>[pla_tijdstip]', 14)"
                               " returning ema_id"),
                {{QStringLiteral(":b"), program.company()}});
    const int ride = addRide({.at = QDateTime(QDate::currentDate(), QTime(23, 0))});
    std::unique_ptr<QWidget> widget(command->open(context));
    auto *dialog = qobject_cast<messaging::TFVerzendenBevestigingen *>(widget.get());
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->RzToolButton2, Qt::LeftButton);
    ASSERT_EQ(dialog->Grid->rowCount(), 1);
    EXPECT_EQ(dialog->Grid->item(0, 2)->text(), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")) +
                                                     QStringLiteral(" 22:00"));
    EXPECT_EQ(dialog->Memo1->toPlainText(), QStringLiteral("Beste Jan JANSEN\n23:00"));
    ASSERT_TRUE(dialog->BtzVerzenden->isEnabled());
    QTest::mouseClick(dialog->BtzVerzenden, Qt::LeftButton);
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Email berichten werden verzonden"));
    EXPECT_EQ(flag(ride, "pla_klant_email"), 1);
    QTest::mouseClick(dialog->RzToolButton1, Qt::LeftButton);
    EXPECT_EQ(dialog->Grid->rowCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ConfirmTest, testsupport::engines(), testsupport::engineName);

// ---- the e-mail assistant ---------------------------------------------------------------------------

class AssistantTest : public ConfirmTest {
protected:
    messaging::AssistantSettings on(int method = 0)
    {
        messaging::AssistantSettings s;
        s.on = true;
        s.method = method;
        s.email = QStringLiteral("centrale@example.nl");
        s.sms = QStringLiteral("0612345678");
        return s;
    }
    QList<int> listed(const messaging::AssistantSettings &s)
    {
        QList<int> out;
        for (const auto &r : messaging::assistantRides(db(), program.company(), s, kNow))
            out << r.integer(QStringLiteral("pla_id"));
        return out;
    }
};

TEST_P(AssistantTest, TakesWaitingRidesWithinTheDaysAndTheTickedKinds)
{
    const int past = addRide({.at = kNow.addDays(-1)});
    const int soon = addRide({.at = kNow.addSecs(23 * 3600), .kind = QStringLiteral("Z")});
    const int later = addRide({.at = kNow.addDays(2), .kind = QStringLiteral("L")});
    addRide({.at = kNow, .status = QStringLiteral("A")});
    addRide({.at = kNow, .company = program.addCompany(QStringLiteral("Ander"))});
    messaging::AssistantSettings s = on();
    EXPECT_EQ(listed(s), (QList<int>{past, soon}));
    s.days = 3;
    EXPECT_EQ(listed(s), (QList<int>{past, soon, later}));
    s.selectKinds = true; // nothing ticked: every kind
    EXPECT_EQ(listed(s), (QList<int>{past, soon, later}));
    s.kindZ = s.kindL = true;
    EXPECT_EQ(listed(s), (QList<int>{soon, later}));

    // Marking all takes only the rides changed here (pla_mut 1); the check does not look at it.
    const int imported = addRide({.at = kNow, .mut = 0});
    EXPECT_EQ(messaging::markAllAssistantRides(db(), program.company()), 3);
    EXPECT_EQ(listed(on()), (QList<int>{imported}));
}

TEST_P(AssistantTest, MessagesCarryTheRide)
{
    const int id = addRide({.at = QDateTime(QDate(2026, 12, 15), QTime(10, 5))});
    const auto rides = messaging::assistantRides(db(), program.company(), on(), kNow);
    ASSERT_EQ(rides.size(), 1);
    const QString sms = messaging::assistantSmsText(rides[0], QLatin1Char(','));
    EXPECT_TRUE(sms.startsWith(QStringLiteral("ingekomen rit %1 van stationsplein 1").arg(id))) << sms.toStdString();
    EXPECT_TRUE(sms.contains(QStringLiteral("voor jan jansen")));
    EXPECT_EQ(sms, sms.toLower());
    const QString body = messaging::assistantMailBody(rides[0], QLatin1Char(','));
    EXPECT_TRUE(body.startsWith(QStringLiteral("<BR><b>Ophaaladres: </b><BR>\nStationsplein 1 <BR>\n")));
    EXPECT_TRUE(body.contains(QStringLiteral("Ritnummer: %1<BR>\nDatum: 15-12-2026<BR>\nTijdstip: 10:05<BR>").arg(id)));
    EXPECT_TRUE(body.contains(QStringLiteral("Bedrag: 1234,50<BR>\nBetaalwijze: afrekenen chauffeur<BR>")));

    const QString file = program.folder() + QStringLiteral("/assistent.xml");
    messaging::AssistantSettings s = on(1);
    s.days = 4;
    s.kindC = true;
    ASSERT_TRUE(messaging::saveAssistantSettings(file, s));
    const messaging::AssistantSettings back = messaging::loadAssistantSettings(file);
    EXPECT_EQ(back.sms, s.sms);
    EXPECT_EQ(back.email, s.email);
    EXPECT_EQ(back.method, 1);
    EXPECT_EQ(back.days, 4);
    EXPECT_TRUE(back.kindC && back.on && !back.kindP);
}

// The check through the real mail service and a real server: a ride is marked only when its
// mail went out; a refused log-in or a dropped connection leaves it for the next check.
struct AssistantServerCase {
    const char *name;
    QStringList replies;
    QString password;
    bool sent;
};

class AssistantServer
    : public testing::TestWithParam<std::tuple<platform::Engine, AssistantServerCase>> {
protected:
    testsupport::ProgramFixture program{std::get<0>(GetParam())};
};

TEST_P(AssistantServer, MarksTheRideOnlyWhenTheMailWentOut)
{
    const AssistantServerCase &c = std::get<1>(GetParam());
    LoopbackSmtpServer server(LoopbackSmtpServer::Mode::StartTls, kUser, kPassword, c.replies);
    ASSERT_TRUE(server.started());
    platform::Db &db = program.db();
    const int layout = int(db.insert(QStringLiteral("insert into email (ema_bdr_id, ema_omschrijving, ema_tekst, ema_soort)"
                                                    " values (:b, 'Nieuwe rit', 'Rit:<br>[ZORVANBLOK]', 0) returning ema_id"),
                                     {{QStringLiteral(":b"), program.company()}}));
    db.exec(QStringLiteral("update constanten set con_email_rit = :l where con_bdr_id = :b"),
            {{QStringLiteral(":l"), layout}, {QStringLiteral(":b"), program.company()}});
    shell::session().reloadConstants();
    const int ride = int(db.insert(
        QStringLiteral("insert into planning (pla_bdr_id, pla_status, pla_datum, pla_tijdstip, pla_naam_reiziger)"
                       " values (:b, 'W', :at, :at, 'Jan') returning pla_id"),
        {{QStringLiteral(":b"), program.company()}, {QStringLiteral(":at"), kNow}}));

    messaging::MailSettings m;
    m.db = &db;
    m.company = program.company();
    m.profile1.postmaster = kUser;
    m.profile1.smtpServer = QStringLiteral("127.0.0.1");
    m.profile1.smtpPoort = server.port();
    m.profile1.smtpInlognaam = kUser;
    m.profile1.smtpWachtwoord = c.password;
    m.profile1.tls = true;
    m.profile1.smtpInloggen = true;
    m.caFile = LoopbackSmtpServer::caFile();
    messaging::MailService service(m, program.host);
    QList<int> logged;
    messaging::AssistantChannels ch;
    ch.mail = [&](const QString &body, const QString &to, const QString &name) {
        return service.StuurEmailGeenBerichten(body, to, name);
    };
    ch.log = [&](int r, const QString &, int code) { logged << r << code; };
    messaging::AssistantSettings s;
    s.on = true;
    s.email = QStringLiteral("centrale@example.nl");
    const messaging::AssistantRun run = messaging::runAssistantCheck(db, program.company(), s, ch, kNow);
    EXPECT_EQ(run.reported, c.sent ? 1 : 0);
    EXPECT_EQ(run.failed, !c.sent);
    EXPECT_EQ(server.messages().size(), c.sent ? 1 : 0);
    EXPECT_EQ(db.scalar(QStringLiteral("select pla_emailassistent from planning where pla_id = :id"),
                        {{QStringLiteral(":id"), ride}})
                  .toInt(),
              c.sent ? 1 : 0);
    EXPECT_EQ(logged, c.sent ? (QList<int>{ride, messaging::kAssistantMailCode}) : QList<int>{});
    if (c.sent) {
        const QJsonObject got = server.messages().first();
        EXPECT_EQ(got[QStringLiteral("subject")].toString(), QStringLiteral("Nieuwe rit"));
        EXPECT_TRUE(QString::fromUtf8(testsupport::partData(got, 0)).contains(QStringLiteral("Naam reiziger: Jan")));
    }
}

const AssistantServerCase kAssistantServerCases[] = {
    {"accepted", {}, kPassword, true},
    {"refused_log_in", {}, QStringLiteral("Fout-Wachtwoord-9"), false},
    {"dropped_mid_message", {"drop", "drop", "drop"}, kPassword, false},
};
INSTANTIATE_TEST_SUITE_P(Smtp, AssistantServer,
                         testing::Combine(testing::ValuesIn(platform::testEngines()),
                                          testing::ValuesIn(kAssistantServerCases)),
                         [](const auto &info) {
                             return platform::engineTestName(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

// Two workstations run their check over the same rides at the same time: the second starts
// while the first is sending its first ride. Every ride is reported exactly once.
TEST_P(AssistantTest, TwoWorkstationsReportEachRideOnce)
{
    QList<int> rides;
    for (int i = 0; i < 4; ++i)
        rides << addRide({.at = kNow.addSecs(i * 60)});
    platform::Db second = db().clone();
    QList<int> reported;
    const auto channelsOf = [&](const QString &station, std::function<void()> during) {
        messaging::AssistantChannels ch;
        ch.sms = [&reported, during](const QString &text, const QString &) {
            reported << text.section(QLatin1Char(' '), 2, 2).toInt();
            if (during)
                during();
            return true;
        };
        Q_UNUSED(station);
        return ch;
    };
    messaging::AssistantRun secondRun;
    bool started = false;
    const messaging::AssistantChannels firstChannels = channelsOf(QStringLiteral("1"), [&] {
        if (started)
            return;
        started = true;
        secondRun = messaging::runAssistantCheck(second, program.company(), on(1), channelsOf(QStringLiteral("2"), {}),
                                                 kNow);
    });
    const messaging::AssistantRun firstRun =
        messaging::runAssistantCheck(db(), program.company(), on(1), firstChannels, kNow);
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, rides);
    EXPECT_EQ(firstRun.reported + secondRun.reported, 4);
    EXPECT_EQ(firstRun.reported, 1);
    EXPECT_EQ(firstRun.skipped, 3);

    // Failing SMS: released for the next check; no recipient: nothing claimed.
    const int next = addRide({});
    messaging::AssistantChannels failing;
    failing.sms = [](const QString &, const QString &) { return false; };
    EXPECT_TRUE(messaging::runAssistantCheck(db(), program.company(), on(1), failing, kNow).failed);
    messaging::AssistantSettings noRecipient = on();
    noRecipient.email.clear();
    QStringList told;
    failing.inform = [&](const QString &t) { told << t; };
    EXPECT_EQ(messaging::runAssistantCheck(db(), program.company(), noRecipient, failing, kNow).reported, 0);
    EXPECT_EQ(told, QStringList{QStringLiteral("Geen emailadres bekend in deze ritaanvraag")});
    EXPECT_EQ(listed(on()), QList<int>{next});
}

// The assistant's page: opened from its command, it checks through its channels and keeps its
// settings in its file.
TEST_P(AssistantTest, PageChecksAndKeepsItsSettings)
{
    const shell::Command *command = shell::commandRegistry().find(QStringLiteral("actAssistentEmail"));
    ASSERT_NE(command, nullptr);
    shell::ModuleContext context{nullptr, program.host, shell::session()};
    QPointer<QWidget> opened = command->open(context);
    ASSERT_TRUE(qobject_cast<messaging::TFAssistent *>(opened.data()));
    EXPECT_EQ(qobject_cast<messaging::TFAssistent *>(opened.data())->EmailControle.interval(), 30000);
    delete opened.data();

    const QString file = program.folder() + QStringLiteral("/ZorvanEmailAssistent.xml");
    const int ride = addRide({.at = kNow});
    QStringList sent;
    messaging::AssistantChannels ch;
    ch.sms = [&](const QString &text, const QString &number) {
        sent << number + QLatin1Char(':') + text.left(13);
        return true;
    };
    auto *page = new messaging::TFAssistent(db(), program.company(), file, ch);
    page->ControleAan->setChecked(true);
    page->PerSMS->setChecked(true);
    page->SMSOntvanger->setText(QStringLiteral("0611111111"));
    EXPECT_EQ(page->check(kNow).reported, 1);
    EXPECT_EQ(sent, QStringList{QStringLiteral("0611111111:ingekomen rit")});
    EXPECT_EQ(page->Ritnummer->text(), QString::number(ride));
    EXPECT_TRUE(page->EmailControle.isActive());
    page->close();
    const messaging::AssistantSettings kept = messaging::loadAssistantSettings(file);
    EXPECT_TRUE(kept.on);
    EXPECT_EQ(kept.method, 1);
    EXPECT_EQ(kept.sms, QStringLiteral("0611111111"));
}

// Without an e-mail recipient the page says so once per ride, not at every check of its timer.
TEST_P(AssistantTest, PageTellsOncePerRideThatThereIsNoRecipient)
{
    addRide({.at = kNow});
    auto *page = new messaging::TFAssistent(db(), program.company(), program.folder() + QStringLiteral("/assistent.xml"), {});
    page->ControleAan->setChecked(true);
    page->EmailOntvanger->clear();
    const auto told = [this] {
        return int(std::count_if(program.prompts.messages.begin(), program.prompts.messages.end(), [](const auto &m) {
            return m.text == QStringLiteral("Geen emailadres bekend in deze ritaanvraag");
        }));
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(page->check(kNow).reported, 0);
    EXPECT_EQ(told(), 1);
    addRide({.at = kNow});
    page->check(kNow);
    page->check(kNow);
    EXPECT_EQ(told(), 2);
    page->EmailControle.stop();
    delete page;
}

INSTANTIATE_TEST_SUITE_P(Engines, AssistantTest, testsupport::engines(), testsupport::engineName);

} // namespace

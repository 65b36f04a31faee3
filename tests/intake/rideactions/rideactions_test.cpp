// The actions around a ride: freight lines and the courier split, confirmations, take-over,
// seats, waiting times and windows, copy sets and planning routes, deletion and the archive.
#include "../request/requestfixture.h"

#include <intake/rideactions/archive.h>
#include <intake/rideactions/confirmation.h>
#include <intake/rideactions/copyset.h>
#include <intake/rideactions/deletion.h>
#include <intake/rideactions/freight.h>
#include <intake/rideactions/rideactions.h>
#include <intake/rideactions/seats.h>
#include <intake/rideactions/takeover.h>
#include <intake/rideactions/timewindows.h>

#include <messaging/services.h>

#include <stubhttpserver.h>

#include "../../messaging/smtpserver.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QTcpServer>

#include <gtest/gtest.h>

using intake::RideValues;

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

class RideActionsTest : public RequestTest {
protected:
    int addRide(QVariantMap values)
    {
        values.insert("pla_bdr_id", program.company());
        if (!values.contains("pla_datum"))
            values.insert("pla_datum", at(2025, 3, 10));
        if (!values.contains("pla_tijdstip"))
            values.insert("pla_tijdstip", at(2025, 3, 10, 10, 0));
        return intake::insertRide(db(), values);
    }

    QVariant column(int ride, const QString &name)
    {
        return db().scalar(QStringLiteral("select ") + name + QStringLiteral(" from planning where pla_id = :id"),
                           {{":id", ride}});
    }

    QList<QPair<int, QString>> log(int code)
    {
        QList<QPair<int, QString>> rows;
        QSqlQuery q = db().exec("select tra_rit, tra_opmerking from transacties where tra_code = :c order by tra_id",
                                {{":c", code}});
        while (q.next())
            rows.append({q.value(0).toInt(), q.value(1).toString()});
        return rows;
    }

    void writeStandardFile(const QString &name, const QByteArray &text)
    {
        QDir(program.folder()).mkpath("Standaard");
        QFile f(QDir(program.folder()).filePath("Standaard/" + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

// ---- freight lines and the split ---------------------------------------------------------------

TEST_P(RideActionsTest, FreightLineKeepsItsVolumeAndIsListedBeforeItHasAKind)
{
    const int ride = addRide({{"pla_soortvervoer", "K"}});
    const int kind = int(db().insert("insert into palletsoorten (pal_omschrijving, pal_actief, pal_lengte, pal_breedte,"
                                     " pal_hoogte) values ('Europallet', 1, 120, 80, 15) returning pal_id"));
    db().exec("insert into palletsoorten (pal_omschrijving, pal_actief) values ('Oud', 0)");
    const QList<intake::PalletKind> kinds = intake::activePalletKinds(db());
    ASSERT_EQ(kinds.size(), 1);

    intake::FreightLine bare = intake::newFreightLine(ride);
    intake::saveFreightLine(db(), bare);
    intake::FreightLine pallet = intake::newFreightLine(ride);
    intake::chooseKind(pallet, kinds[0]);
    pallet.plk_aantal = 2;
    intake::saveFreightLine(db(), pallet);

    const QList<intake::FreightLine> lines = intake::freightLines(db(), ride);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].plk_pal_id, 0);
    EXPECT_EQ(lines[0].plk_aantal, 1);
    EXPECT_EQ(lines[1].plk_pal_id, kind);
    EXPECT_EQ(lines[1].pal_omschrijving, "Europallet");
    EXPECT_EQ(lines[1].plk_kubiek, 120 * 80 * 15 * 2);

    pallet.plk_aantal = 1;
    intake::saveFreightLine(db(), pallet);
    EXPECT_EQ(intake::freightLines(db(), ride)[1].plk_kubiek, 120 * 80 * 15);
}

TEST(SplitKey, DayMonthYearHourMinuteThenMonthAndSecondsWithoutZeros)
{
    EXPECT_EQ(intake::splitKey(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), 812), "0503202414073" "9" "812");
    EXPECT_EQ(intake::splitQuestion(812), "Rit 812 via centraal magazijn splitsen?");
}

struct SplitCase {
    const char *name;
    int con_tarief_koerier;
    int expectedTariff;
};

TEST_P(RideActionsTest, SplitMakesTwoLinkedLegsWithCopiedFreight)
{
    for (const SplitCase c : {SplitCase{"no_courier_tariff", 0, 0}, SplitCase{"courier_tariff", 7, 7}}) {
        SCOPED_TRACE(c.name);
        db().exec("update bedrijven set bdr_straat = 'Magazijnweg', bdr_huisnummer = '1', bdr_postcode = '3811 AA',"
                  " bdr_stad = 'Amersfoort' where bdr_id = :c",
                  {{":c", program.company()}});
        const int ride = addRide({{"pla_soortvervoer", "K"}, {"pla_ophstraat", "Dorpsstraat"}, {"pla_ophnummer", "4"},
                                  {"pla_ophstad", "Baarn"}, {"pla_oph_land", "NL"}, {"pla_besstraat", "Kade"},
                                  {"pla_bestnummer", "9"}, {"pla_bestnummertoe", "b"}, {"pla_beststad", "Zwolle"},
                                  {"pla_bestpostcode", "8011 AB"}, {"pla_best_land", "NL"}, {"pla_bedrag", 80},
                                  {"pla_rc", 1}, {"pla_tarief_bedrijf", 3},
                                  {"pla_datumtijd_best_vanaf", at(2025, 3, 11, 9, 0)},
                                  {"pla_datumtijd_best_tot", at(2025, 3, 11, 12, 0)}});
        intake::FreightLine line = intake::newFreightLine(ride);
        line.plk_opmerking = "Breekbaar";
        line.plk_gewicht = 12.5;
        intake::saveFreightLine(db(), line);

        QStringList asked;
        intake::SplitInputs in;
        in.rideId = ride;
        in.company = program.company();
        in.con_tarief_koerier = c.con_tarief_koerier;
        in.now = at(2025, 3, 10, 8, 0);
        in.distance = [&asked](const intake::AddressParts &from, const intake::AddressParts &to) {
            asked << from.stad + ">" + to.stad;
            return from.stad == "Baarn" ? intake::RoadLeg{12.0, 15} : intake::RoadLeg{70.0, 55};
        };
        const intake::SplitResult r = intake::splitCourierOrder(db(), in);
        ASSERT_TRUE(r.split);
        const int second = r.secondLeg;
        EXPECT_EQ(asked, (QStringList{"Baarn>Amersfoort", "Amersfoort>Zwolle"}));

        EXPECT_EQ(column(ride, "pla_filter").toString(), "+");
        EXPECT_EQ(column(ride, "pla_besstraat").toString(), "Magazijnweg");
        EXPECT_EQ(column(ride, "pla_beststad").toString(), "Amersfoort");
        EXPECT_DOUBLE_EQ(column(ride, "pla_bedrag").toDouble(), 0);
        EXPECT_EQ(column(ride, "pla_rc").toInt(), 0);
        EXPECT_EQ(column(ride, "pla_tarief_bedrijf").toInt(), c.expectedTariff);
        EXPECT_EQ(column(ride, "pla_target").toInt(), second);
        EXPECT_DOUBLE_EQ(column(ride, "pla_km_sqr").toDouble(), 12.0);
        EXPECT_EQ(column(ride, "pla_tijdstip_locatie").toDateTime(), at(2025, 3, 10, 10, 15));

        EXPECT_EQ(column(second, "pla_filter").toString(), "-");
        EXPECT_EQ(column(second, "pla_origin").toInt(), ride);
        EXPECT_EQ(column(second, "pla_ophstraat").toString(), "Magazijnweg");
        EXPECT_EQ(column(second, "pla_besstraat").toString(), "Kade");
        EXPECT_EQ(column(second, "pla_bestnummertoe").toString(), "b");
        EXPECT_DOUBLE_EQ(column(second, "pla_bedrag").toDouble(), 80);
        EXPECT_EQ(column(second, "pla_datumtijd").toDateTime(), at(2025, 3, 11, 9, 0));
        EXPECT_EQ(column(second, "pla_aankomst").toDateTime(), at(2025, 3, 11, 9, 55));
        EXPECT_EQ(column(second, "pla_temp").toString(), r.key);
        EXPECT_EQ(column(ride, "pla_temp").toString(), r.key);

        const QList<intake::FreightLine> copied = intake::freightLines(db(), second);
        ASSERT_EQ(copied.size(), 1);
        EXPECT_EQ(copied[0].plk_opmerking, "Breekbaar");
        EXPECT_DOUBLE_EQ(copied[0].plk_gewicht, 12.5);
        EXPECT_EQ(intake::freightLines(db(), ride).size(), 1);
    }
}

TEST_P(RideActionsTest, SplitOfAnotherCompanysRideWritesNothing)
{
    const int other = program.addCompany("Ander");
    const int ride = intake::insertRide(db(), {{"pla_bdr_id", other}, {"pla_datum", at(2025, 3, 10)}});
    intake::SplitInputs in;
    in.rideId = ride;
    in.company = program.company();
    in.now = at(2025, 3, 10, 8, 0);
    const intake::SplitResult r = intake::splitCourierOrder(db(), in);
    EXPECT_FALSE(r.split);
    EXPECT_EQ(r.refusal, QStringLiteral("Rit %1 werd niet gesplitst: de rit werd niet gevonden").arg(ride))
        << "a split that did not happen must say so";
    EXPECT_EQ(count("planning"), 1);
}

TEST_P(RideActionsTest, AFailedSplitLeavesTheCourierRideAsSaved)
{
    const int ride = addRide({{"pla_soortvervoer", "K"}, {"pla_besstraat", "Kade"}, {"pla_bedrag", 80}});
    intake::FreightLine line = intake::newFreightLine(ride);
    intake::saveFreightLine(db(), line);
    intake::SplitInputs in;
    in.rideId = ride;
    in.company = program.company();
    in.now = at(2025, 3, 10, 8, 0);
    int legs = 0;
    in.distance = [&legs](const intake::AddressParts &, const intake::AddressParts &) {
        if (++legs == 2)
            throw platform::DbError(platform::DbFailure::Other, QStringLiteral("afstand niet beschikbaar"));
        return intake::RoadLeg{10.0, 12};
    };
    EXPECT_THROW(intake::splitCourierOrder(db(), in), platform::DbError);
    EXPECT_EQ(count("planning"), 1);
    EXPECT_EQ(count("planningkoerier"), 1);
    EXPECT_EQ(column(ride, "pla_besstraat").toString(), "Kade");
    EXPECT_TRUE(column(ride, "pla_filter").toString().isEmpty());

    // Without a delivery window the second leg keeps the order's own moment.
    legs = 10;
    const intake::SplitResult r = intake::splitCourierOrder(db(), in);
    ASSERT_TRUE(r.split);
    EXPECT_EQ(column(r.secondLeg, "pla_datumtijd").toDateTime(), at(2025, 3, 10, 10, 0));
}

// ---- confirmations -----------------------------------------------------------------------------

RideValues confirmedRide()
{
    return {{"pla_id", 123456},
            {"pla_tijdstip", at(2025, 3, 10, 14, 5)},
            {"pla_datum", at(2025, 3, 10)},
            {"pla_ophstraat", " Stationsplein "},
            {"pla_ophnummer", "1"},
            {"pla_ophstad", "Utrecht"},
            {"pla_besstraat", "Kade"},
            {"pla_bestnummer", "9"},
            {"pla_bestnummertoe", "b"},
            {"pla_beststad", "Zwolle"},
            {"pla_naam_reiziger", "Jansen"},
            {"pla_bedrag", 12.5},
            {"pla_lopers", 2},
            {"pla_rollers", 1},
            {"pla_smsnummer", "0612345678"}};
}

struct SmsRun {
    QStringList edited;
    QList<QPair<QString, QString>> sent;
    QList<QPair<int, QString>> logged;
    QStringList informed;
    intake::SmsDraft answer{"<as proposed>", "<as proposed>"};
    bool accept = true;

    intake::SmsConfirmationSteps steps()
    {
        intake::SmsConfirmationSteps s;
        s.edit = [this](const QString &text, const QString &number) {
            edited << text;
            return intake::SmsDraft{answer.text == "<as proposed>" ? text : answer.text,
                                    answer.number == "<as proposed>" ? number : answer.number};
        };
        s.send = [this](const QString &text, const QString &number) {
            sent.append({text, number});
            return accept;
        };
        s.logSent = [this](int ride, const QString &number) { logged.append({ride, number}); };
        s.inform = [this](const QString &text) { informed << text; };
        return s;
    }
};

struct TemplateCase {
    const char *name;
    const char *file;
    const char *sent;
};
const TemplateCase kTemplates[] = {
    {"time_and_ride_lower_cased", "Uw taxi komt om [TIJDSTIP], ritnummer [RIT].", "uw taxi komt om 14:05, ritnummer 123456."},
    {"two_lines_joined_without_blank", "Rit [RIT]\r\nom [TIJDSTIP]\n", "rit 123456om 14:05"},
    {"amount_and_pin_and_trimmed_street", "[OPHSTRAAT]|[BEDRAG]|[PIN]|[C]", "stationsplein|12.5|456|456"},
    {"second_pass_addresses", "[4] > [5] ([7]+[8])", " stationsplein  1 utrecht > kade 9b zwolle (2+1)"},
};

TEST_P(RideActionsTest, SmsFromTheTemplateFileFillsBothPasses)
{
    for (const TemplateCase &c : kTemplates) {
        SCOPED_TRACE(c.name);
        writeStandardFile("StandaardKLANTSMS.txt", c.file);
        SmsRun run;
        EXPECT_EQ(intake::confirmBySms(confirmedRide(), program.folder(), run.steps()), intake::SmsOutcome::Sent);
        ASSERT_EQ(run.sent.size(), 1);
        EXPECT_EQ(run.sent[0].first, QString::fromUtf8(c.sent));
        EXPECT_EQ(run.sent[0].second, "0612345678");
        EXPECT_EQ(run.logged, (QList<QPair<int, QString>>{{123456, "0612345678"}}));
    }
}

TEST_P(RideActionsTest, SmsWithoutTemplateUsesTheFixedSentenceOrRefusesWithoutNumber)
{
    QDir(program.folder()).mkpath("Standaard");
    SmsRun run;
    ASSERT_EQ(intake::confirmBySms(confirmedRide(), program.folder(), run.steps()), intake::SmsOutcome::Sent);
    EXPECT_EQ(run.edited.value(0), "Bevestiging ritopdracht van Stationsplein 1   Utrecht  naar Kade 9 b  Zwolle - op"
                                   " 10-03-2025 om 14:05 voor Jansen - bedrag: 12.50 - personen: 3");

    RideValues noNumber = confirmedRide();
    noNumber.remove("pla_smsnummer");
    SmsRun none;
    EXPECT_EQ(intake::confirmBySms(noNumber, program.folder(), none.steps()), intake::SmsOutcome::NoNumber);
    EXPECT_EQ(none.informed, QStringList{"Geen telefoonnummer bekend bij deze wagen"});
    EXPECT_TRUE(none.sent.isEmpty());
    EXPECT_TRUE(none.edited.isEmpty());
}

TEST_P(RideActionsTest, SmsBrokenOffRefusedOrWithoutFolderLogsNothing)
{
    SmsRun noFolder;
    EXPECT_EQ(intake::confirmBySms(confirmedRide(), program.folder(), noFolder.steps()), intake::SmsOutcome::NoFolder);
    EXPECT_TRUE(noFolder.edited.isEmpty());

    writeStandardFile("StandaardKLANTSMS.txt", "Rit [RIT]");
    SmsRun brokenOff;
    brokenOff.answer = {QString(), QString()};   // "AFBREKEN" empties text and number
    EXPECT_EQ(intake::confirmBySms(confirmedRide(), program.folder(), brokenOff.steps()),
              intake::SmsOutcome::NothingToSend);
    EXPECT_TRUE(brokenOff.sent.isEmpty());

    SmsRun refused;
    refused.accept = false;
    EXPECT_EQ(intake::confirmBySms(confirmedRide(), program.folder(), refused.steps()), intake::SmsOutcome::Refused);
    EXPECT_EQ(refused.sent.size(), 1);
    EXPECT_TRUE(refused.logged.isEmpty());
}

// Through the company's gateway on loopback: only what the gateway accepted is logged.
TEST_P(RideActionsTest, GatewayRefusalLogsNoConfirmation)
{
    testsupport::StubHttpServer gateway;
    QByteArray reply = "ERR 99";
    gateway.setHandler([&reply](const testsupport::StubRequest &) {
        testsupport::StubResponse r;
        r.contentType = "text/plain";
        r.body = reply;
        return r;
    });
    db().exec("update constanten set con_sms_gateway = 0, con_sms_server = :s, con_sms_actie = '/sms?'"
              " where con_bdr_id = :c",
              {{":s", gateway.baseUrl()}, {":c", program.company()}});
    writeStandardFile("StandaardKLANTSMS.txt", "Rit [RIT]");
    const int ride = addRide({{"pla_smsnummer", "0612345678"}});
    RideValues values = confirmedRide();
    values.insert("pla_id", ride);
    intake::SmsConfirmationSteps steps;
    steps.edit = [](const QString &text, const QString &number) { return intake::SmsDraft{text, number}; };
    steps.send = [](const QString &text, const QString &number) {
        return messaging::VerzendenSMSViaGateway(text, number);
    };
    steps.logSent = [](int r, const QString &number) { shell::host().LogTransactie(0, r, 0, 0, 81, number); };
    steps.inform = [](const QString &) {};

    EXPECT_EQ(intake::confirmBySms(values, program.folder(), steps), intake::SmsOutcome::Refused);
    EXPECT_EQ(gateway.requestCount(), 1);
    EXPECT_TRUE(log(81).isEmpty());

    reply = "ID: 4711";
    EXPECT_EQ(intake::confirmBySms(values, program.folder(), steps), intake::SmsOutcome::Sent);
    EXPECT_EQ(gateway.lastRequest().queryValue("text"), QStringLiteral("rit %1").arg(ride));
    EXPECT_EQ(log(81), (QList<QPair<int, QString>>{{ride, "0612345678"}}));
}

TEST(MailConfirmation, SendsOnlyWhatTheDialogSendsToAnAddress)
{
    QStringList informed;
    QList<intake::MailDraft> sent;
    intake::MailDraft answer;
    bool shown = false;
    intake::MailConfirmationSteps steps;
    steps.compose = [&answer](int, const QString &address) {
        intake::MailDraft d = answer;
        if (d.address.isNull())
            d.address = address;
        return d;
    };
    steps.send = [&sent](const intake::MailDraft &m, const QString &, int) {
        sent << m;
        return m.subject != "weiger";
    };
    steps.inform = [&informed](const QString &t) { informed << t; };
    steps.showCommunication = [&shown] { shown = true; };
    const RideValues ride{{"pla_email", "jan@example.org"}, {"pla_naam_reiziger", "Jan"}};

    EXPECT_EQ(intake::confirmByEmail(ride, 5, steps), intake::MailOutcome::NotSent);
    answer.Verzenden = true;
    answer.address = "";
    EXPECT_EQ(intake::confirmByEmail(ride, 5, steps), intake::MailOutcome::NoAddress);
    EXPECT_EQ(informed, QStringList{"Geen emailadres bekend in deze ritaanvraag"});
    EXPECT_TRUE(shown);
    EXPECT_TRUE(sent.isEmpty());
    answer.address = QString();
    answer.subject = "weiger";
    EXPECT_EQ(intake::confirmByEmail(ride, 5, steps), intake::MailOutcome::Refused);
    answer.subject = "Bevestiging";
    EXPECT_EQ(intake::confirmByEmail(ride, 5, steps), intake::MailOutcome::Sent);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].address, "jan@example.org");
}

// Through the mail service to a real SMTP server on loopback: only an accepted mail marks the ride.
TEST_P(RideActionsTest, MailConfirmationMarksTheRideOnlyWhenTheServerTookIt)
{
    testsupport::LoopbackSmtpServer server(testsupport::LoopbackSmtpServer::Mode::Plain);
    ASSERT_TRUE(server.started());
    const auto settingsFor = [&](int port) {
        messaging::MailSettings s;
        s.db = &db();
        s.company = program.company();
        s.profile1.postmaster = QStringLiteral("planning@taxi-test.nl");
        s.profile1.postnaam = QStringLiteral("Taxi Test");
        s.profile1.smtpServer = QStringLiteral("127.0.0.1");
        s.profile1.smtpPoort = port;
        s.profile2 = s.profile1;
        s.companyName = QStringLiteral("Taxi Test BV");
        return s;
    };
    const int ride = addRide({{"pla_email", "jan@example.org"}, {"pla_naam_reiziger", "Jan"}});
    const RideValues values{{"pla_email", "jan@example.org"}, {"pla_naam_reiziger", "Jan"}};
    int port = server.port();
    intake::MailConfirmationSteps steps;
    steps.compose = [](int, const QString &address) {
        return intake::MailDraft{true, address, QStringLiteral("Bevestiging"), QStringLiteral("Uw rit staat klaar"), 0};
    };
    steps.send = [&](const intake::MailDraft &m, const QString &name, int r) {
        messaging::MailService service(settingsFor(port), program.host);
        return service.StuurEmailTrip(m.subject, m.body, m.address, name, r, m.sender);
    };
    steps.inform = [](const QString &) {};
    steps.markSent = [&](int r) { intake::markCustomerMailed(db(), program.company(), r); };

    // A server that is not there refuses the mail: nothing is marked.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    port = closed.serverPort();
    closed.close();
    program.prompts.answers = {platform::Button::Yes};
    EXPECT_EQ(intake::confirmByEmail(values, ride, steps), intake::MailOutcome::Refused);
    EXPECT_EQ(column(ride, "pla_klant_email").toInt(), 0);

    port = server.port();
    program.prompts.answers = {platform::Button::Yes};
    EXPECT_EQ(intake::confirmByEmail(values, ride, steps), intake::MailOutcome::Sent);
    EXPECT_EQ(column(ride, "pla_klant_email").toInt(), 1);
    const QList<QJsonObject> got = server.messages();
    ASSERT_EQ(got.size(), 1);
    EXPECT_TRUE(QJsonDocument(got[0]).toJson().contains("jan@example.org"));
}

// ---- taking over a booking -------------------------------------------------------------------

struct TakeOverCase {
    const char *name;
    const char *kind;
    const char *status;
    double km;
    const char *expectedStatus;
    double expectedKm;
};
const TakeOverCase kTakeOvers[] = {
    {"assigned_back_to_waiting", "P", "T", 12.5, "W", 12.5}, {"completed_stays", "P", "V", 12.5, "V", 12.5},
    {"care_half_down_to_even", "Z", "W", 12.5, "W", 12},     {"care_half_up_to_even", "Z", "W", 13.5, "W", 14},
    {"care_at_least_one", "Z", "W", 0.3, "W", 1},
};
class TakeOver : public testing::TestWithParam<TakeOverCase> {};

TEST_P(TakeOver, CopiesTheBookingButKeepsDateDebtorAndTariff)
{
    const TakeOverCase &c = GetParam();
    RideValues ride{{"pla_status", c.status},         {"pla_soortvervoer", c.kind}, {"pla_datum", at(2025, 4, 1)},
                    {"pla_reiziger", 7},              {"pla_tarief_bedrijf", 3},    {"pla_soortrit", "#"}};
    const RideValues booking{{"pla_km_sqr", c.km},          {"pla_ophstraat", "Kade"},     {"pla_soortvervoer", "P"},
                             {"pla_datum", at(2024, 1, 1)}, {"pla_reiziger", 9},            {"pla_tarief_bedrijf", 8},
                             {"pla_bedrag_3", 4.5},         {"pla_oph_taxizone", 12}};
    intake::takeOverBooking(ride, booking);
    EXPECT_EQ(intake::textOf(ride, "pla_status"), c.expectedStatus);
    EXPECT_DOUBLE_EQ(intake::numberOf(ride, "pla_km_sqr"), c.expectedKm);
    EXPECT_EQ(intake::textOf(ride, "pla_soortrit"), "S");
    EXPECT_EQ(intake::intOf(ride, "pla_mut"), 1);
    EXPECT_EQ(intake::textOf(ride, "pla_ophstraat"), "Kade");
    EXPECT_EQ(intake::textOf(ride, "pla_soortvervoer"), "P");
    EXPECT_DOUBLE_EQ(intake::numberOf(ride, "pla_bedrag_3"), 4.5);
    EXPECT_EQ(intake::intOf(ride, "pla_oph_taxizone"), 12);
    EXPECT_EQ(intake::momentOf(ride, "pla_datum"), at(2025, 4, 1));
    EXPECT_EQ(intake::intOf(ride, "pla_reiziger"), 7);
    EXPECT_EQ(intake::intOf(ride, "pla_tarief_bedrijf"), 3);
}
INSTANTIATE_TEST_SUITE_P(Booking, TakeOver, testing::ValuesIn(kTakeOvers),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- seats ---------------------------------------------------------------------------------------

TEST_P(RideActionsTest, SeatsGiveWalkersWheelchairsAndTheRideText)
{
    const int walker = addDebtor("Bakker", "Dorpsstraat");
    const int roller = addDebtor("Aalders", "Kerkstraat");
    db().exec("update reizigers set rei_rolstoel = 1 where rei_id = :r", {{":r", roller}});
    const int noAddress = int(db().insert("insert into reizigers (rei_bdr_id, rei_naam, rei_actief)"
                                          " values (:c, 'Zonder', 1) returning rei_id",
                                          {{":c", program.company()}}));
    const QString key = intake::newTempKey();
    RideValues ride{{"pla_temp", key}, {"pla_rolstoel", 1}};
    intake::markSeatRide(ride, !intake::seatsOf(db(), key).isEmpty());
    EXPECT_EQ(intake::intOf(ride, "pla_zitplaats"), 0);

    const int seat = intake::addSeat(db(), key, walker);
    intake::addSeat(db(), key, roller);
    intake::addSeat(db(), key, noAddress);
    intake::addSeat(db(), "P-other", walker);
    intake::setSeatRemark(db(), seat, "Voorin");
    // The traveller without a home address is on the ride too: listed, counted, named.
    const QList<intake::Seat> seats = intake::seatsOf(db(), key);
    ASSERT_EQ(seats.size(), 3);
    intake::markSeatRide(ride, true);
    EXPECT_EQ(intake::intOf(ride, "pla_rolstoel"), 0);
    intake::applySeats(ride, seats);
    EXPECT_EQ(intake::intOf(ride, "pla_lopers"), 2);
    EXPECT_EQ(intake::intOf(ride, "pla_rollers"), 1);
    EXPECT_EQ(intake::intOf(ride, "pla_rolstoel"), 1);
    EXPECT_EQ(intake::textOf(ride, "pla_tekst"), "Aalders\nKerkstraat 12 \nAmsterdam 1012 AB\n\n"
                                                 "Bakker\nDorpsstraat 12 \nAmsterdam 1012 AB\n* Voorin\n\n"
                                                 "Zonder\n\n");

    intake::deleteSeat(db(), seat);
    EXPECT_EQ(intake::seatsOf(db(), key).size(), 2);
}

TEST_P(RideActionsTest, SeatSearchOffersTheCompanysActiveDebtorsOnly)
{
    addDebtor("Actief", "Dorpsstraat");
    addDebtor("Inactief", "Dorpsstraat", 0);
    const int other = program.addCompany("Ander");
    db().exec("insert into reizigers (rei_bdr_id, rei_naam, rei_aanhefnaam, rei_actief) values (:c, 'Vreemd',"
              " 'Vreemd', 1)",
              {{":c", other}});
    const QList<intake::SeatSearch> searches = intake::seatSearches();
    ASSERT_EQ(searches.size(), 10);
    for (const intake::SeatSearch &s : searches) {
        SCOPED_TRACE(s.caption.toStdString());
        const QList<intake::SeatCandidate> found = intake::seatCandidates(db(), program.company(), s, QString());
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found[0].naam, "Actief");
    }
    EXPECT_EQ(intake::seatCandidates(db(), program.company(), searches[0], "ctie").size(), 1);
    EXPECT_TRUE(intake::seatCandidates(db(), program.company(), searches[0], "o'brien").isEmpty());

    // A typed wildcard is a character like any other, not "every debtor".
    addDebtor("Tarief 100%_vast", "Kerkstraat");
    for (const char *typed : {"%", "_", "0%_"}) {
        const QList<intake::SeatCandidate> found = intake::seatCandidates(db(), program.company(), searches[0], typed);
        ASSERT_EQ(found.size(), 1) << typed;
        EXPECT_EQ(found[0].naam, "Tarief 100%_vast");
    }
}

// ---- waiting times and courier windows ----------------------------------------------------

TEST(WaitingMinutes, AcrossMidnightEitherWay)
{
    EXPECT_EQ(intake::waitingMinutes(at(2025, 3, 10, 23, 50), at(2025, 3, 11, 0, 20)), 30);
    EXPECT_EQ(intake::waitingMinutes(at(2025, 3, 11, 0, 20), at(2025, 3, 10, 23, 50)), 30);
    EXPECT_EQ(intake::waitingMinutes(QDateTime(QDate(2025, 3, 10), QTime(10, 0, 59)), at(2025, 3, 10, 10, 0)), 0);
}

struct WeekendCase {
    const char *name;
    QDateTime from, to;
    bool asked;
    QDateTime movedFrom, movedTo;
};
class WeekendMove : public testing::TestWithParam<WeekendCase> {};

TEST_P(WeekendMove, StartInTheWeekendMovesBothEndsToMonday)
{
    const WeekendCase &c = GetParam();
    RideValues ride{{"pla_datumtijd_best_vanaf", c.from}, {"pla_datumtijd_best_tot", c.to}};
    EXPECT_EQ(intake::deliveryInWeekend(ride), c.asked);
    if (!c.asked)
        return;
    intake::moveDeliveryToMonday(ride);
    EXPECT_EQ(intake::momentOf(ride, "pla_datumtijd_best_vanaf"), c.movedFrom);
    EXPECT_EQ(intake::momentOf(ride, "pla_datumtijd_best_tot"), c.movedTo);
}
// 15 March 2025 is a Saturday.
INSTANTIATE_TEST_SUITE_P(
    Delivery, WeekendMove,
    testing::Values(WeekendCase{"saturday", at(2025, 3, 15, 10), at(2025, 3, 15, 12), true, at(2025, 3, 17, 10),
                                at(2025, 3, 17, 12)},
                    WeekendCase{"friday_to_saturday_not_asked", at(2025, 3, 14, 16), at(2025, 3, 15, 9), false, {}, {}},
                    WeekendCase{"sunday_to_tuesday", at(2025, 3, 16, 8), at(2025, 3, 18, 17), true, at(2025, 3, 17, 8),
                                at(2025, 3, 17, 17)}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- copies and planning routes ----------------------------------------------------------------

TEST_P(RideActionsTest, CombiningACopySetNumbersTheRouteAndDissolvingClearsIt)
{
    const int first = addRide({{"pla_minuten", 20}});
    intake::updateRide(db(), first, {{"pla_vervoer", first}});
    const int second = intake::copyRide(db(), first, program.company());
    const int third = intake::copyRide(db(), first, program.company());
    EXPECT_EQ(intake::copySet(db(), program.company(), first).size(), 3);

    EXPECT_EQ(intake::combineIntoRoute(db(), program.company(), first, second), 1);
    const auto positions = [&](int ride) {
        return std::tuple(column(ride, "pla_route").toInt(), column(ride, "pla_van").toInt(),
                          column(ride, "pla_naar").toInt());
    };
    EXPECT_EQ(positions(second), std::tuple(1, 1, 1));
    EXPECT_EQ(positions(first), std::tuple(1, 2, 2));
    EXPECT_EQ(positions(third), std::tuple(1, 3, 3));
    EXPECT_EQ(db().scalar("select count(*) from planningroutes where pro_id = 1").toInt(), 3);
    // A ride already in a route is not combined again.
    EXPECT_EQ(intake::combineIntoRoute(db(), program.company(), first, first), 0);

    db().exec("update planning set pla_cloud = 0");
    intake::dissolveRoute(db(), program.company(), 1);
    for (int ride : {first, second, third}) {
        EXPECT_EQ(positions(ride), std::tuple(0, 0, 0));
        EXPECT_EQ(column(ride, "pla_cloud").toInt(), 2);
    }
    EXPECT_EQ(count("planningroutes"), 0);

    // Numbers handed out are never handed out again, also after a dissolve.
    EXPECT_EQ(intake::combineIntoRoute(db(), program.company(), first, first), 2);
}

TEST_P(RideActionsTest, RouteNumbersStayAboveRoutesMadeElsewhereAndDifferPerConnection)
{
    db().exec("insert into planningroutes (pro_id, pro_pla_id) values (41, 1)");
    EXPECT_EQ(intake::takeRouteNumber(db()), 42);
    platform::Db other = db().clone();
    EXPECT_EQ(intake::takeRouteNumber(other), 43);
    EXPECT_EQ(intake::takeRouteNumber(db()), 44);
    // A route number written on the rides alone counts as in use too.
    addRide({{"pla_route", 120}});
    EXPECT_EQ(intake::takeRouteNumber(db()), 121);
}

TEST_P(RideActionsTest, ACopyKeepsItsDestinationAfterItsPickup)
{
    const int first = addRide({{"pla_minuten", 25}, {"pla_tijdstip_locatie", at(2025, 3, 10, 10, 25)}});
    intake::updateRide(db(), first, {{"pla_vervoer", first}});
    intake::CopyRide ride = intake::copySet(db(), program.company(), first).value(0);
    ride.pla_datum = at(2025, 3, 11);
    intake::recomputeArrival(ride);
    EXPECT_EQ(ride.pla_tijdstip_locatie, at(2025, 3, 11, 10, 25));
    ride.pla_naam_reiziger = "Kopie";
    EXPECT_FALSE(intake::storeCopyRide(db(), program.company(), ride));
    EXPECT_EQ(column(first, "pla_datumtijd").toDateTime(), at(2025, 3, 11, 10, 0));
    EXPECT_EQ(column(first, "pla_naam_reiziger").toString(), "Kopie");

    ride.pla_tijdstip_locatie = at(2025, 3, 11, 10, 0);
    ride.pla_naam_reiziger = "Fout";
    EXPECT_EQ(intake::storeCopyRide(db(), program.company(), ride),
              std::optional<QString>("Tijdstip op locatie ligt op of voor ophaaltijd bij klant"));
    EXPECT_EQ(column(first, "pla_naam_reiziger").toString(), "Kopie");
}

// ---- deleting a ride ---------------------------------------------------------------------------

TEST_P(RideActionsTest, DeletionMarksTheRideAndItsReturnAndLogsEach)
{
    const int ride = addRide({{"pla_opmerking", "Oud"}, {"pla_lsn", 70}, {"pla_wagen", 5}, {"pla_chauffeur", 9}});
    const int back = addRide({{"pla_origin", ride}, {"pla_status", "W"}});
    addRide({{"pla_origin", ride}, {"pla_status", "T"}});
    for (int r : {ride, back, ride})
        db().exec("insert into taakplanner (taa_rit, taa_omschrijving) values (:r, 'print')", {{":r", r}});

    EXPECT_EQ(intake::deletionTarget(db(), program.company(), ride).returnRide, back);
    intake::DeletionRequest request{program.company(), ride, QString(), true, {}};
    EXPECT_EQ(intake::deleteRideWithReason(db(), request).outcome, intake::DeletionOutcome::NoReason);
    EXPECT_EQ(column(ride, "pla_status").toString(), "W");

    QList<int> insurer;
    request.reason = "Klant's afmelding";
    request.insurerCancel = [&insurer](int r, const QString &) { insurer << r; };
    EXPECT_EQ(intake::deleteRideWithReason(db(), request).outcome, intake::DeletionOutcome::Deleted);
    EXPECT_TRUE(insurer.isEmpty());
    for (int r : {ride, back}) {
        EXPECT_EQ(column(r, "pla_status").toString(), "D");
        EXPECT_EQ(column(r, "pla_mirelta_status").toInt(), 5);
        EXPECT_EQ(column(r, "pla_mut").toInt(), 0);
        EXPECT_EQ(column(r, "pla_cloud").toInt(), 3);
    }
    EXPECT_EQ(column(ride, "pla_opmerking").toString(), "Klant's afmelding");
    EXPECT_EQ(column(back, "pla_opmerking").toString(), "Klants afmelding");
    EXPECT_EQ(count("taakplanner"), 0);
    EXPECT_EQ(log(3), (QList<QPair<int, QString>>{{ride, "Klants afmelding"}, {back, "Klants afmelding"}}));
    EXPECT_EQ(db().scalar("select count(*) from transacties where tra_code = 3 and tra_ritstaat = 70 and tra_wagen = 5"
                          " and tra_chauffeur = 9")
                  .toInt(),
              2);
}

TEST_P(RideActionsTest, DeletionWithoutReturnLogsOnceAndAsksTheInsurerForItsRides)
{
    const int ride = addRide({{"pla_eigenaar", "018"}});
    const int back = addRide({{"pla_origin", ride}, {"pla_status", "W"}});
    QList<int> insurer;
    QStringList reasons;
    intake::DeletionRequest request{program.company(), ride, "Verkeerde boeking", false,
                                    [&](int r, const QString &reason) {
                                        insurer << r;
                                        reasons << reason;
                                    }};
    EXPECT_EQ(intake::deleteRideWithReason(db(), request).outcome, intake::DeletionOutcome::Deleted);
    EXPECT_EQ(insurer, QList<int>{ride});
    // The insurer hears why the ride was cancelled.
    EXPECT_EQ(reasons, QStringList{"Verkeerde boeking"});
    EXPECT_EQ(log(3).size(), 1);
    EXPECT_EQ(column(back, "pla_status").toString(), "W");
}

// A log that cannot be written leaves both rides and their tasks as they were.
TEST_P(RideActionsTest, DeletionIsUndoneWhenItsLogCannotBeWritten)
{
    struct FailingLog final : shell::Host {
        int written = 0;
        bool LogTransactie(int ritstaat, int rit, int wagen, int chauffeur, int code, const QString &opmerking) override
        {
            // The first entry goes through, the second fails.
            return written++ == 0 && shell::Host::LogTransactie(ritstaat, rit, wagen, chauffeur, code, opmerking);
        }
    } failing;
    const int ride = addRide({{"pla_opmerking", "Oud"}});
    const int back = addRide({{"pla_origin", ride}, {"pla_status", "W"}});
    db().exec("insert into taakplanner (taa_rit) values (:r)", {{":r", back}});
    shell::Host *previous = shell::setHost(&failing);
    intake::DeletionRequest request{program.company(), ride, "Verkeerde boeking", true, {}};
    EXPECT_THROW(intake::deleteRideWithReason(db(), request), platform::DbError);
    shell::setHost(previous);
    for (int r : {ride, back})
        EXPECT_EQ(column(r, "pla_status").toString(), "W");
    EXPECT_EQ(column(ride, "pla_opmerking").toString(), "Oud");
    EXPECT_EQ(count("taakplanner"), 1);
    EXPECT_TRUE(log(3).isEmpty());
}

TEST_P(RideActionsTest, DeletionReasonsFromTheFileInItsOrderElseBuiltIn)
{
    EXPECT_EQ(intake::deletionReasons(program.folder()),
              (QStringList{"Klant heeft afgebeld", "Verkeerde boeking", "Boeking voor opleiding", "Overige reden"}));
    writeStandardFile("RedenenVerwijderen.txt", "Ziek\nDubbel geboekt\n");
    EXPECT_EQ(intake::deletionReasons(program.folder()), (QStringList{"Ziek", "Dubbel geboekt"}));
}

// ---- a customer's ride archive -------------------------------------------------------------

TEST_P(RideActionsTest, ArchiveOpensWithTheNewestHundredAndFiltersAll)
{
    const int debtor = addDebtor("Vaste klant", "Dorpsstraat");
    for (int i = 0; i < 250; ++i)
        addRide({{"pla_reiziger", debtor}, {"pla_datum", at(2024, 1, 1).addDays(i)}});
    addRide({{"pla_reiziger", debtor + 1}});
    const QList<RideValues> newest = intake::archiveRides(db(), program.company(), debtor, intake::ArchiveFilter::Newest100);
    ASSERT_EQ(newest.size(), 100);
    EXPECT_EQ(intake::momentOf(newest[0], "pla_datum").date(), QDate(2024, 1, 1).addDays(249));
    EXPECT_EQ(intake::archiveRides(db(), program.company(), debtor, intake::ArchiveFilter::All).size(), 250);
}

TEST_P(RideActionsTest, ArchiveSearchIsAnyPositionWithTheTextAsTypedAndPastIncludesToday)
{
    const int debtor = addDebtor("Vaste klant", "Dorpsstraat");
    const QDate today = QDate::currentDate();
    const int street = addRide({{"pla_reiziger", debtor}, {"pla_besstraat", "O'Connorlaan"}, {"pla_datum", at(2020, 1, 1)}});
    const int remark = addRide({{"pla_reiziger", debtor}, {"pla_opmerking", "bij o'connor"},
                                {"pla_datum", QDateTime(today.addDays(5), QTime(0, 0))}});
    const int city = addRide({{"pla_reiziger", debtor}, {"pla_ophstad", "Zwolle"}, {"pla_datum", QDateTime(today, QTime(0, 0))}});
    const auto ids = [&](intake::ArchiveFilter f, const QString &search) {
        QList<int> out;
        for (const RideValues &r : intake::archiveRides(db(), program.company(), debtor, f, search))
            out << intake::intOf(r, "pla_id");
        return out;
    };
    EXPECT_EQ(ids(intake::ArchiveFilter::All, "O'CONNOR"), (QList<int>{remark, street}));
    EXPECT_EQ(ids(intake::ArchiveFilter::All, "wol"), QList<int>{city});
    EXPECT_EQ(ids(intake::ArchiveFilter::All, "o'c%laan"), QList<int>{street});
    EXPECT_TRUE(ids(intake::ArchiveFilter::All, "o''connor").isEmpty());
    EXPECT_EQ(ids(intake::ArchiveFilter::Past, QString()), (QList<int>{city, street}));
    EXPECT_EQ(ids(intake::ArchiveFilter::Future, QString()), QList<int>{remark});
}

struct ChoiceCase {
    const char *name;
    const char *status, *kind;
    int route;
    const char *button, *buttonChange, *doubleClick;
};
const ChoiceCase kChoices[] = {
    {"completed_plain", "V", "S", 0, "", "Status van de rit laat wijzigen hier niet meer toe", ""},
    {"waiting_plain", "W", "S", 0, "", "", ""},
    {"deleted", "D", "S", 0, "Status van de rit laat overnemen hier niet meer toe",
     "Status van de rit laat wijzigen hier niet meer toe", "Rit is verwijderd, overnemen niet toegestaan"},
    {"noted", "W", "#", 0, "Status van de rit laat overnemen hier niet meer toe",
     "Status van de rit laat wijzigen hier niet meer toe", "Rit is een noteerrit, overnemen niet toegestaan"},
    {"in_a_route", "W", "S", 4, "Status van de rit laat overnemen hier niet meer toe",
     "Status van de rit laat wijzigen hier niet meer toe", ""},
};
class ArchiveChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ArchiveChoice, ButtonAndDoubleClickRefuseAsTheModeSays)
{
    const ChoiceCase &c = GetParam();
    const RideValues ride{{"pla_status", c.status}, {"pla_soortrit", c.kind}, {"pla_route", c.route}};
    EXPECT_EQ(intake::buttonChoiceRefusal(ride, intake::ArchiveMode::TakeOver), QString::fromUtf8(c.button));
    EXPECT_EQ(intake::buttonChoiceRefusal(ride, intake::ArchiveMode::Change), QString::fromUtf8(c.buttonChange));
    EXPECT_EQ(intake::doubleClickRefusal(ride, intake::ArchiveMode::TakeOver), QString::fromUtf8(c.doubleClick));
    EXPECT_EQ(intake::doubleClickRefusal(ride, intake::ArchiveMode::Change), QString::fromUtf8(c.buttonChange));
}
INSTANTIATE_TEST_SUITE_P(Archive, ArchiveChoice, testing::ValuesIn(kChoices),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_P(RideActionsTest, UnlinkingFromANotedRideLogsItsNumber)
{
    const int ride = addRide({{"pla_ntr", 512}, {"pla_soortrit", "S"}, {"pla_status", "W"}});
    EXPECT_TRUE(intake::canUnlink(*intake::readRideColumns(db(), program.company(), ride, intake::archiveColumns())));
    const int routed = addRide({{"pla_ntr", 512}, {"pla_route", 3}});
    EXPECT_TRUE(intake::unlinkFromNotedRide(db(), program.company(), ride));
    EXPECT_FALSE(intake::unlinkFromNotedRide(db(), program.company(), routed));
    EXPECT_EQ(column(ride, "pla_ntr").toInt(), 0);
    EXPECT_EQ(column(ride, "pla_soortrit").toString(), "S");
    EXPECT_EQ(column(routed, "pla_ntr").toInt(), 512);
    EXPECT_EQ(log(84), (QList<QPair<int, QString>>{{ride, "Noteerrit:512"}}));
}

INSTANTIATE_TEST_SUITE_P(Engines, RideActionsTest, testsupport::engines(), testsupport::engineName);

} // namespace

// The insurer link: its messages, the trip tasks against a loopback gateway (spyne) and the
// overview of insurer rides.
#include "soappeer.h"

#include <webservices/frmAchemaDebiteur.h>
#include <webservices/frmAchmeaErrors.h>
#include <webservices/insurer.h>

#include <programfixture.h>
#include <stubhttpserver.h>
#include <platform/outside.h>
#include <shell/host/commands.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QJsonObject>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

// Plays the user of the modal link dialog: once it is shown, `act` runs on it.
class LinkDialogUser {
public:
    explicit LinkDialogUser(std::function<void(webservices::TFAchemaDebiteur &)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            // Once the dialog is up and its products are in.
            if (m_done || !FAchemaDebiteur || !FAchemaDebiteur->isVisible() || platform::outsideBusy())
                return;
            m_done = true;
            m_act(*FAchemaDebiteur);
        });
        m_poll.start(10);
    }
    bool acted() const { return m_done; }

private:
    QTimer m_poll;
    bool m_done = false;
    std::function<void(webservices::TFAchemaDebiteur &)> m_act;
};

class InsurerTest : public testsupport::ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.started());
        db().exec(QStringLiteral("update constanten set con_achmea_soap = :url, con_achmea_inlognaam = 'taxi&co',"
                                 " con_achmea_wachtwoord = :pw, con_achmea_bookingcontractorid = 'B1',"
                                 " con_achmea_executingcontractorid = 'E1' where con_bdr_id = :b"),
                  {{QStringLiteral(":url"), peer.url(QStringLiteral("/insurer")) + QStringLiteral("\r\n")},
                   {QStringLiteral(":pw"), QStringLiteral("geheim")}, {QStringLiteral(":b"), program.company()}});
        traveller = int(db().insert(QStringLiteral("insert into reizigers (rei_bdr_id, rei_naam, rei_bsn, re_geslacht, rei_extern)"
                                                   " values (:b, 'Jansen', '123456782', 2, 77) returning rei_id"),
                                    {{QStringLiteral(":b"), program.company()}}));
        db().exec(QStringLiteral("insert into machtigingen (mac_rei_id, mac_nummer, mac_achmea) values (:r, 'M1', 55)"),
                  {{QStringLiteral(":r"), traveller}});
        ride = addRide(program.company(), QStringLiteral("Kerk & Zn"));
    }
    int addRide(int company, const QString &street, const QString &remark = QString())
    {
        return int(db().insert(QStringLiteral("insert into planning (pla_bdr_id, pla_reiziger, pla_machtiging, pla_eigenaar,"
                                              " pla_soortvervoer, pla_mut, pla_ophstraat, pla_ophpostcode, pla_besstraat,"
                                              " pla_bes_syn, pla_lopers, pla_rollers, pla_opmerking, pla_datum, pla_tijdstip)"
                                              " values (:b, :r, 'M1', '018', 'Z', 0, :straat, '1234 AB', 'Ziekenhuislaan', '',"
                                              " 1, 1, :opm, :dag, :tijd) returning pla_id"),
                               {{QStringLiteral(":b"), company}, {QStringLiteral(":r"), traveller},
                                {QStringLiteral(":straat"), street}, {QStringLiteral(":opm"), remark},
                                {QStringLiteral(":dag"), QDateTime(QDate(2026, 12, 16), QTime(0, 0))},
                                {QStringLiteral(":tijd"), QDateTime(QDate(2026, 12, 16), QTime(9, 30))}}));
    }
    QString lastBody() const { return peer.requests().last()[QStringLiteral("body")].toString(); }
    // The insurer's message inside the last SOAP request.
    QString lastMessage() const
    {
        QDomDocument doc;
        doc.setContent(lastBody(), true);
        return doc.documentElement().elementsByTagName(QStringLiteral("xml")).item(0).toElement().text();
    }

    testsupport::LoopbackSoapServer peer;
    int traveller = 0;
    int ride = 0;
};

} // namespace

TEST_P(InsurerTest, TheTripMessageCarriesTheRideEscapedAndInLines)
{
    const webservices::InsurerSettings s = webservices::insurerSettings(db(), program.company());
    const QString xml = webservices::tripRequest(db(), program.company(), s, QStringLiteral("CreateTrip"), ride, 2);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<kwp version=\"2.3\">\r\n<header>\r\n<username>taxi&amp;co</username>\r\n")));
    EXPECT_TRUE(xml.contains(QStringLiteral("\r\n<fromname>Kerk   Zn</fromname>\r\n")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<fromzip>1234AB</fromzip>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<destinationname>Ziekenhuislaan</destinationname>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<fromdatetime>20261216093000</fromdatetime>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<passengers>2</passengers>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<gender>F</gender>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<authorisation>\r\n<id>55</id>\r\n<externalid>M1</externalid>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<id>0</id>\r\n<externalid>%1").arg(ride))); // no insurer number on a new trip
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(xml)) << "the message must stay well-formed XML";

    // Another company's ride is not sent.
    const int other = program.addCompany(QStringLiteral("Ander"));
    EXPECT_TRUE(webservices::tripRequest(db(), other, s, QStringLiteral("CreateTrip"), ride, 2).isEmpty());

    struct Case {
        const char *answer, *action;
        webservices::InsurerVerdict verdict;
    };
    const Case cases[] = {
        {"<status>200</status><name>CreateTrip</name>", "CreateTrip", webservices::InsurerVerdict::Accepted},
        {"<status>500</status><name>CreateTrip</name><error>Nee</error>", "CreateTrip", webservices::InsurerVerdict::Refused},
        {"<status>200</status><name>UpdateTrip</name>", "CreateTrip", webservices::InsurerVerdict::Ignored},
        {"", "CreateTrip", webservices::InsurerVerdict::Ignored},
    };
    for (const Case &c : cases)
        EXPECT_EQ(webservices::judgeAnswer(QString::fromLatin1(c.answer), QString::fromLatin1(c.action)), c.verdict) << c.answer;
}

TEST_P(InsurerTest, OfferingARideStoresTheInsurersNumberAndAmount)
{
    webservices::TFAchemaDebiteur dialog(db(), program.company());
    dialog.taak = 2;
    dialog.ritnummer = ride;
    dialog.prepare();
    ASSERT_EQ(dialog.products->buttons().size(), 2);
    EXPECT_EQ(dialog.selectedProduct(), 2);
    EXPECT_EQ(dialog.RzToolButton2->text(), QStringLiteral("Aanmaken ritopdracht bij Achmea"));
    dialog.RzToolButton2Click();
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("<productid>2</productid>")));
    platform::expectColumns(db(), "planning", QStringLiteral("pla_id = %1").arg(ride), {},
                            {{"pla_extern_ritnummer", 4711}, {"pla_extern", 4711}, {"pla_bedrag", 10.6}});
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Ritopdracht werd aangeboden onder nummer 4711"));
    // The exchange is kept, without the account's password.
    QFile sent(QDir(program.folder()).filePath(QString::fromLatin1(webservices::kTripRequestFile)));
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    const QByteArray kept = sent.readAll();
    EXPECT_TRUE(kept.contains("<password>********</password>")) << kept.left(200).constData();
    EXPECT_FALSE(kept.contains("geheim"));
    EXPECT_TRUE(kept.contains("<externalid>"));
    EXPECT_EQ(sent.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    QFile received(QDir(program.folder()).filePath(QString::fromLatin1(webservices::kTripAnswerFile)));
    ASSERT_TRUE(received.open(QIODevice::ReadOnly));
    EXPECT_TRUE(received.readAll().contains("<id>4711</id>"));
    ASSERT_FALSE(program.host.popups.isEmpty());
    EXPECT_EQ(program.host.popups.last(), qMakePair(QStringLiteral("Achmea SOAP diensten"), QStringLiteral("OK: Rit verwerkt")));

    // Errors of the insurer are shown and nothing is stored.
    const int failing = addRide(program.company(), QStringLiteral("Markt"), QStringLiteral("FOUT"));
    EXPECT_FALSE(webservices::CalcCreUpdTrip(nullptr, db(), program.company(), QStringLiteral("CreateTrip"), failing, 2))
        << qPrintable(lastMessage());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Rit ligt in het verleden"));
    platform::expectColumns(db(), "planning", QStringLiteral("pla_id = %1").arg(failing), {}, {{"pla_extern_ritnummer", 0}});

    // A cancellation leaves the ride as it is.
    EXPECT_TRUE(webservices::CancelTrip(nullptr, db(), program.company(), ride, QStringLiteral("Patiënt ziek")));
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("<id>4711</id>")));
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("<comment>Patiënt ziek</comment>")));
    platform::expectColumns(db(), "planning", QStringLiteral("pla_id = %1").arg(ride), {}, {{"pla_extern_ritnummer", 4711}});
}

TEST_P(InsurerTest, ARefusedAccountShowsTheInsurersText)
{
    db().exec(QStringLiteral("update constanten set con_achmea_wachtwoord = 'fout'"));
    webservices::TFAchemaDebiteur dialog(db(), program.company());
    dialog.taak = 3;
    dialog.prepare();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Onbekende gebruiker"));
    EXPECT_EQ(program.prompts.messages.back().caption, QStringLiteral("Achmea status"));
    EXPECT_FALSE(dialog.RzToolButton2->isEnabled());
}

TEST_P(InsurerTest, TheOverviewListsUnsettledRidesAndUnlinksOnlyTheCompanysRide)
{
    db().exec(QStringLiteral("update planning set pla_extern_ritnummer = 4711, pla_extern = 4711 where pla_id = :id"),
              {{QStringLiteral(":id"), ride}});
    const int other = program.addCompany(QStringLiteral("Ander"));
    addRide(other, QStringLiteral("Elders"));
    webservices::TFAchmeaErrors list(db(), program.company());
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.currentRide(), ride);
    EXPECT_TRUE(list.BtnBetaalbaar->isEnabled());

    list.BetaalbaarStellen();
    platform::expectColumns(db(), "planning", QStringLiteral("pla_id = %1").arg(ride), {}, {{"pla_retour_rbs", 1}});
    EXPECT_EQ(list.rowCount(), 1); // stays until the list is shown again

    // Declining the question leaves the link as it is.
    program.prompts.answers.push_back(platform::Button::No);
    list.Ontkoppelen();
    platform::expectColumns(db(), "planning", QStringLiteral("pla_id = %1").arg(ride), {}, {{"pla_extern_ritnummer", 4711}});
}

// The link goes only once the insurer took the cancellation: a link dialog closed without it,
// or an insurer that refused, leaves the ride linked and says so.
TEST_P(InsurerTest, UnlinkingWaitsForTheInsurersCancellation)
{
    db().exec(QStringLiteral("update planning set pla_extern_ritnummer = 4711, pla_extern = 4711 where pla_id = :id"),
              {{QStringLiteral(":id"), ride}});
    webservices::TFAchmeaErrors list(db(), program.company());
    ASSERT_EQ(list.currentRide(), ride);
    const auto linked = [&] {
        return db().scalar(QStringLiteral("select pla_extern_ritnummer from planning where pla_id = :id"), {{QStringLiteral(":id"), ride}})
            .toInt();
    };

    {
        LinkDialogUser user([](webservices::TFAchemaDebiteur &d) { d.BtnSluit->click(); });
        program.prompts.answers.push_back(platform::Button::Yes);
        list.Ontkoppelen();
        EXPECT_TRUE(user.acted());
        EXPECT_EQ(linked(), 4711);
        EXPECT_EQ(program.prompts.lastText(), webservices::TFAchmeaErrors::notUnlinkedText());
    }
    {
        // The insurer refuses the account: no cancellation, so no unlinking.
        db().exec(QStringLiteral("update constanten set con_achmea_wachtwoord = 'fout'"));
        LinkDialogUser user([](webservices::TFAchemaDebiteur &d) {
            EXPECT_FALSE(d.RzToolButton2->isEnabled());
            d.BtnSluit->click();
        });
        program.prompts.answers.push_back(platform::Button::Yes);
        list.Ontkoppelen();
        EXPECT_EQ(linked(), 4711);
        db().exec(QStringLiteral("update constanten set con_achmea_wachtwoord = 'geheim'"));
    }
    {
        LinkDialogUser user([](webservices::TFAchemaDebiteur &d) { d.RzToolButton2->click(); });
        program.prompts.answers.push_back(platform::Button::Yes);
        list.Ontkoppelen();
        EXPECT_TRUE(lastMessage().contains(QStringLiteral("<name>cancelTrip</name>")));
        platform::expectColumns(db(), "planning", QStringLiteral("pla_id = %1").arg(ride), {},
                                {{"pla_extern_ritnummer", 0}, {"pla_extern", 0}});
        EXPECT_EQ(list.currentRide(), ride);
    }
}

// Without an address, or with one where nobody answers, the dialog says so and closes.
TEST_P(InsurerTest, TheLinkDialogClosesWhenTheInsurerCannotBeReached)
{
    struct Case {
        QString address;
        QString told;
    };
    const Case cases[] = {{QString(), QStringLiteral("Geen adres van de Achmea koppeling ingesteld")},
                          {testsupport::refusedBaseUrl() + QStringLiteral("/insurer"),
                           QStringLiteral("De Achmea koppeling is niet bereikbaar: ")}};
    for (const Case &c : cases) {
        db().exec(QStringLiteral("update constanten set con_achmea_soap = :url"), {{QStringLiteral(":url"), c.address}});
        const QVariantMap answer =
            shell::openWindow(shell::WindowIds::AchmeaKoppeling, QString(), nullptr,
                              QVariantMap{{QStringLiteral("taak"), 2}, {QStringLiteral("ritnummer"), ride}})
                .toMap();
        EXPECT_FALSE(answer.value(QStringLiteral("gelukt")).toBool());
        EXPECT_TRUE(program.prompts.lastText().startsWith(c.told)) << program.prompts.lastText().toStdString();
        EXPECT_EQ(program.prompts.messages.back().caption, QStringLiteral("Achmea status"));
        EXPECT_FALSE(FAchemaDebiteur);
    }
}

// A ride without an authorisation is not offered, and the user reads why.
TEST_P(InsurerTest, ARideWithoutAnAuthorisationIsToldNotSent)
{
    db().exec(QStringLiteral("update planning set pla_machtiging = '' where pla_id = :id"), {{QStringLiteral(":id"), ride}});
    const int sent = int(peer.requests().size());
    EXPECT_FALSE(webservices::CalcCreUpdTrip(nullptr, db(), program.company(), QStringLiteral("CreateTrip"), ride, 2));
    EXPECT_EQ(program.prompts.lastText(), webservices::noAuthorisationText(ride));
    EXPECT_EQ(program.prompts.messages.back().caption, QStringLiteral("Achmea status"));
    EXPECT_EQ(peer.requests().size(), sent);
}

TEST_P(InsurerTest, FetchingAClientMakesTheDebtorWithItsAuthorisation)
{
    db().exec(QStringLiteral("insert into redenen (red_code, red_omschrijving) values (7, 'Dialyse')"));
    program.prompts.answers.push_back(platform::Button::Yes);
    const webservices::ClientFetch fetched = webservices::SearchClient(nullptr, db(), program.company(), QStringLiteral("5551"),
                                                                       QString(), 2, QStringLiteral("20261215000000"));
    EXPECT_TRUE(fetched.isnieuw);
    ASSERT_NE(fetched.debiteur, 0);
    EXPECT_EQ(program.prompts.messages.back().text, QStringLiteral("Wenst u de debiteur O Brien  Jr aan te maken?"));
    const QString debtor = QStringLiteral("rei_id = %1").arg(fetched.debiteur);
    platform::expectColumns(db(), "reizigers", debtor, {},
                            {{"rei_bsn", "012345678"}, {"rei_eigenaar", "018"}, {"rei_extern", 901}, {"rei_zf_nummer", 5551},
                             {"rei_naam", "O Brien  Jr"}, {"re_geslacht", 2}, {"rei_uzovi", 3311}, {"rei_bdr_id", program.company()},
                             {"rei_gebdatum", QDateTime(QDate(1950, 3, 4), QTime(12, 0))}});
    platform::expectColumns(db(), "adressen", QStringLiteral("adr_rei_id = %1").arg(fetched.debiteur), {},
                            {{"adr_straat", "Dorpsstraat"}, {"adr_postcode", "3701AA"}, {"adr_gsm", "0612345678"}});
    platform::expectColumns(db(), "machtigingen", "mac_nummer = 'MA-77'", {},
                            {{"mac_rei_id", fetched.debiteur}, {"mac_aantal_keren", 10}, {"mac_verbruikt", 2}, {"mac_achmea", 321},
                             {"mac_soort", 1}, {"mac_omschrijving", "Achmea: MA-77-010126-311226"}});

    const int mac = db().scalar(QStringLiteral("select mac_id from machtigingen where mac_nummer = 'MA-77'")).toInt();
    platform::expectColumns(db(), "adressenpermachtiging", QStringLiteral("apm_mac_id = %1").arg(mac), {},
                            {{"apm_straat", "Ziekenhuisweg"}, {"apm_postcode", "3584CX"}, {"apm_type", 2}, {"apm_land", "NL"},
                             {"apm_omschrijving", "Ziekenhuis"}, {"apm_poi", "UMC"}});
    // The same house number and postcode under another authorisation is that authorisation's own row.
    db().exec(QStringLiteral("insert into adressenpermachtiging (apm_mac_id, apm_straat, apm_huisnummer, apm_postcode)"
                             " values (:m, 'Elders', '1', '3584CX')"), {{QStringLiteral(":m"), mac + 1000}});

    // The second time the debtor is only brought up to date, and the authorisation keeps its description.
    db().exec(QStringLiteral("update machtigingen set mac_omschrijving = 'Eigen'"));
    const webservices::ClientFetch again = webservices::SearchClient(nullptr, db(), program.company(), QStringLiteral("5551"),
                                                                     QString(), 2, QStringLiteral("20261215000000"));
    EXPECT_FALSE(again.isnieuw);
    EXPECT_EQ(again.debiteur, fetched.debiteur);
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Gegevens voor O Brien  Jr werden bijgewerkt"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from machtigingen where mac_nummer = 'MA-77'")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select mac_omschrijving from machtigingen where mac_nummer = 'MA-77'")).toString(),
              QStringLiteral("Eigen"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from adressenpermachtiging where apm_mac_id = :m"), {{QStringLiteral(":m"), mac}}).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select apm_straat from adressenpermachtiging where apm_mac_id = :m"),
                          {{QStringLiteral(":m"), mac + 1000}}).toString(),
              QStringLiteral("Elders"));

    // An unknown service code stops the task with a word.
    EXPECT_FALSE(webservices::SearchAuthorisation(nullptr, db(), program.company(), QStringLiteral("5551"), QString(), 9,
                                                  QStringLiteral("20261215000000")));
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Aandacht: prestatiecode werd niet gevonden - 99"));
}

// An authorisation of a citizen number that is no debtor of the company is told and skipped;
// no authorisation without a traveller is written.
TEST_P(InsurerTest, AnAuthorisationWithoutItsDebtorIsNotStored)
{
    db().exec(QStringLiteral("insert into redenen (red_code, red_omschrijving) values (7, 'Dialyse')"));
    for (int fetch = 0; fetch < 2; ++fetch)
        EXPECT_TRUE(webservices::SearchAuthorisation(nullptr, db(), program.company(), QStringLiteral("5551"), QString(), 2,
                                                     QStringLiteral("20261215000000")));
    EXPECT_EQ(program.prompts.lastText(), webservices::noDebtorText(QStringLiteral("MA-77"), QStringLiteral("012345678")));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from machtigingen where mac_rei_id is null or mac_nummer = 'MA-77'")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from adressenpermachtiging")).toInt(), 0);
}

TEST_P(InsurerTest, DecliningANewClientStopsTheFetch)
{
    program.prompts.answers.push_back(platform::Button::No);
    const webservices::ClientFetch fetched = webservices::SearchClient(nullptr, db(), program.company(), QStringLiteral("5551"),
                                                                       QString(), 2, QStringLiteral("20261215000000"));
    EXPECT_EQ(fetched.debiteur, 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from reizigers where rei_bsn = '012345678'")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, InsurerTest, testsupport::engines(), testsupport::engineName);

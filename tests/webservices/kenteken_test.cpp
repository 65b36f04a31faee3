// The vehicle-registration look-up: the register's answer and the vehicle made or updated from it.
#include <webservices/frmWebservicesKenteken.h>
#include <webservices/kenteken.h>

#include <programfixture.h>
#include <stubhttpserver.h>

#include <QCheckBox>
#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QLineEdit>

using testsupport::StubHttpServer;
using testsupport::StubResponse;

namespace {

QJsonObject resource(const char *plate)
{
    QJsonObject r;
    for (const QString &key : webservices::rdwKeys())
        r.insert(key, QString());
    r.insert(QStringLiteral("Kenteken"), QString::fromLatin1(plate));
    r.insert(QStringLiteral("Merk"), QStringLiteral("TOYOTA"));
    r.insert(QStringLiteral("Handelsbenaming"), QStringLiteral("PRIUS"));
    r.insert(QStringLiteral("Eerstekleur"), QStringLiteral("ZWART"));
    r.insert(QStringLiteral("Aantalcilinders"), 4);
    r.insert(QStringLiteral("Cilinderinhoud"), QStringLiteral("1798 cc"));
    r.insert(QStringLiteral("Aantalzitplaatsen"), 7);
    r.insert(QStringLiteral("Aantalstaanplaatsen"), 2);
    r.insert(QStringLiteral("VervaldatumAPK"), QStringLiteral("2027-03-31T00:00:00"));
    r.insert(QStringLiteral("Datumeerstetoelating"), QStringLiteral("2019-05-02"));
    r.insert(QStringLiteral("Massaleegvoertuig"), 1380);
    r.insert(QStringLiteral("CO2uitstootgecombineerd"), 78);
    return r;
}

class KentekenTest : public testsupport::ProgramTest {
protected:
    void SetUp() override
    {
        stub.setHandler([this](const testsupport::StubRequest &) {
            return StubResponse::json(raw.isEmpty() ? QJsonDocument(reply).toJson(QJsonDocument::Compact) : raw, status);
        });
        webservices::setRdwServiceAddress(stub.baseUrl());
    }
    void TearDown() override { webservices::setRdwServiceAddress(QStringLiteral("http://api.rdwdata.example")); }
    void vehicle(int company, int kavri, const char *plate, int seats = 4)
    {
        db().exec(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_kenteken, wag_actief, wag_lopers, wag_pseudoniem)"
                                 " values (:b, :k, :p, 1, :s, 'Eigen naam')"),
                  {{QStringLiteral(":b"), company}, {QStringLiteral(":k"), kavri}, {QStringLiteral(":p"), QString::fromLatin1(plate)},
                   {QStringLiteral(":s"), seats}});
    }
    int vehicles() { return db().scalar(QStringLiteral("select count(*) from wagens")).toInt(); }

    StubHttpServer stub;
    QJsonObject reply{{QStringLiteral("resource"), resource("12AB34")}};
    QByteArray raw;   // a body sent as it stands, when set
    int status = 200;
};

} // namespace

TEST_P(KentekenTest, ANewPlateBecomesTheCompanysNextVehicle)
{
    vehicle(program.company(), 7, "XX-99-XX");
    webservices::TFWebservicesKenteken form(db(), program.company());
    form.Kenteken->setText(QStringLiteral("  12-ab-34 "));
    form.ZoekenClick();
    EXPECT_EQ(stub.lastRequest().method, QByteArray("POST"));
    EXPECT_EQ(stub.lastRequest().path, QStringLiteral("/kentekens/12ab34"));
    EXPECT_EQ(form.Status->text(), QStringLiteral("OK"));
    EXPECT_EQ(form.fields.value(QStringLiteral("VervaldatumAPK"))->text(), QStringLiteral("2027-03-31"));
    EXPECT_EQ(form.fields.value(QStringLiteral("Cilinderinhoud"))->text(), QStringLiteral("1798 cc"));

    const QDateTime yearAhead(QDate::currentDate().addDays(365), QTime(0, 0));
    platform::expectColumns(db(), "wagens", "wag_kenteken = '12AB34'", {},
                            {{"wag_kavri", 8}, {"wag_lopers", 4}, {"wag_staanplaatsen", 0}, {"wag_rol_lopers", 2},
                             {"wag_omschrijving", "TOYOTA"}, {"wag_merk", "TOYOTA"}, {"wag_model", "PRIUS"},
                             {"wag_kleuren", "ZWART"}, {"wag_cylinders", 4}, {"wag_cylinder_capaciteit", 1798},
                             {"wag_gewicht_massa", 1380}, {"wag_co2", 78}, {"wag_pseudoniem", "PRIUS"},
                             {"wag_vergunning", yearAhead}, {"wag_apk", QDateTime(QDate(2027, 3, 31), QTime(0, 0))},
                             {"wag_datum_eerste_gebruik", QDateTime(QDate(2019, 5, 2), QTime(0, 0))}});
}

TEST_P(KentekenTest, AnExistingVehicleTakesTheSeatsOnlyWhenAsked)
{
    vehicle(program.company(), 1, "12AB34", 3);
    webservices::TFWebservicesKenteken form(db(), program.company());
    form.Kenteken->setText(QStringLiteral("12AB34"));
    form.ZoekenClick();
    EXPECT_EQ(vehicles(), 1);
    platform::expectColumns(db(), "wagens", "1 = 1", {}, {{"wag_lopers", 3}, {"wag_merk", "TOYOTA"}, {"wag_pseudoniem", "Eigen naam"}});
    form.Overschrijven->setChecked(true);
    form.ZoekenClick();
    platform::expectColumns(db(), "wagens", "1 = 1", {}, {{"wag_lopers", 7}, {"wag_staanplaatsen", 2}});

    // A plate stored with dashes is not the answer's plate without them: a vehicle is added.
    db().exec(QStringLiteral("update wagens set wag_kenteken = '12-AB-34'"));
    form.ZoekenClick();
    EXPECT_EQ(vehicles(), 2);
}

TEST_P(KentekenTest, RegisterErrorsAndBadDatesStoreNothing)
{
    webservices::TFWebservicesKenteken form(db(), program.company());
    form.Kenteken->setText(QStringLiteral("zz-99-zz"));
    reply = {{QStringLiteral("error"), QJsonObject{{QStringLiteral("code"), QStringLiteral("404")},
                                                   {QStringLiteral("message"), QStringLiteral("Kenteken onbekend")}}}};
    form.ZoekenClick();
    EXPECT_EQ(form.Status->text(), QStringLiteral("404"));
    ASSERT_FALSE(program.host.popups.isEmpty());
    EXPECT_EQ(program.host.popups.last(), qMakePair(QStringLiteral("RDW MELDING - ZZ-99-ZZ"), QStringLiteral("Kenteken onbekend")));
    EXPECT_EQ(vehicles(), 0);

    QJsonObject r = resource("12AB34");
    r.insert(QStringLiteral("Datumeerstetoelating"), QStringLiteral("2019-13-02"));
    reply = {{QStringLiteral("resource"), r}};
    form.ZoekenClick();
    EXPECT_EQ(program.host.popups.last().second, QStringLiteral("'2019-13-02' is geen geldige datum"));
    EXPECT_EQ(vehicles(), 0);

    r = resource("12AB34");
    r.insert(QStringLiteral("Merk"), QString());
    reply = {{QStringLiteral("resource"), r}};
    form.ZoekenClick();
    EXPECT_EQ(vehicles(), 0);

    // A key the answer lacks: what came before it is shown, the rest is not, nothing is stored.
    r = resource("12AB34");
    r.remove(QStringLiteral("Brandstofverbruikstad"));
    r.insert(QStringLiteral("Zuinigheidslabel"), QStringLiteral("A"));
    reply = {{QStringLiteral("resource"), r}};
    form.fields.value(QStringLiteral("Brandstofverbruikgecombineerd"))->setText(QStringLiteral("oud"));
    form.ZoekenClick();
    EXPECT_EQ(program.host.popups.last().second, QStringLiteral("Het kentekenregister gaf geen Brandstofverbruikstad"));
    EXPECT_EQ(form.fields.value(QStringLiteral("Zuinigheidslabel"))->text(), QStringLiteral("A"));
    EXPECT_EQ(form.fields.value(QStringLiteral("Brandstofverbruikgecombineerd"))->text(), QStringLiteral("oud"));
    EXPECT_EQ(vehicles(), 0);

    // Text that is no JSON is the look-up's own failure; JSON that is no object is the program's.
    raw = "geen json";
    form.ZoekenClick();
    EXPECT_TRUE(program.host.popups.last().second.startsWith(QStringLiteral("Onleesbaar antwoord van het kentekenregister")));
    raw = "[1, 2]";
    EXPECT_THROW(form.ZoekenClick(), webservices::RdwNotAnObject);
    raw.clear();

    // A server error is a failure, told as such, even with a body that reads like an answer.
    status = 500;
    for (const QJsonObject &body : {QJsonObject(), QJsonObject{{QStringLiteral("resource"), resource("12AB34")}}}) {
        reply = body;
        form.ZoekenClick();
        EXPECT_EQ(form.Status->text(), QStringLiteral("500"));
        EXPECT_EQ(program.host.popups.last().second, webservices::rdwErrorText(500));
        EXPECT_EQ(vehicles(), 0);
    }
}

TEST_P(KentekenTest, AllVehiclesRunsOverTheActiveCompanyOnly)
{
    vehicle(program.company(), 1, "12AB34");
    const int other = program.addCompany(QStringLiteral("Ander"));
    vehicle(other, 1, "34CD56");
    webservices::TFWebservicesKenteken form(db(), program.company());
    program.prompts.answers.push_back(platform::Button::No);
    form.AllesZoekenClick();
    EXPECT_EQ(stub.requestCount(), 0);
    program.prompts.answers.push_back(platform::Button::Yes);
    form.AllesZoekenClick();
    EXPECT_EQ(program.prompts.messages.back().text, QStringLiteral("Wenst u alle actieve wagens te controleren?"));
    EXPECT_EQ(program.prompts.messages.back().defaultButton, platform::Button::No);
    ASSERT_EQ(stub.requestCount(), 1);
    EXPECT_EQ(stub.lastRequest().path, QStringLiteral("/kentekens/12ab34"));
    EXPECT_EQ(form.Voortgang->value(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, KentekenTest, testsupport::engines(), testsupport::engineName);

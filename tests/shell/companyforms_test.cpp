#include <app/programschema.h>
#include <shell/company/frmBedrijf.h>
#include <shell/company/frmConstanten.h>
#include <shell/services.h>

#include <intake/geo/services.h>

#include <platform/prompts.h>
#include <platform/schema.h>

#include <shell/host/ownerservices.h>

#include <testsupport.h>

#include <QLineEdit>
#include <QLocale>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace shell;
using platform::Db;
using platform::Engine;

class CompanyFormsTest : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    Db db = platform::openTestDatabase(GetParam(), dir.path());
    platform::PromptRecorder messages;

    void SetUp() override
    {
        platform::applySchema(db, app::programSchema());
        for (const char *name : {"Hoofdkantoor", "Filiaal"})
            db.insert("insert into bedrijven (bdr_bedrijfsnaam, bdr_email) values (:n, 'info@x.nl') returning bdr_id",
                      {{":n", name}});
    }
    ConstantenContext constantsContext(int company = 1)
    {
        ConstantenContext c;
        c.db = &db;
        c.StandaardBedrijf = company;
        c.programFolder = dir.path();
        c.Online = false;
        return c;
    }
    BedrijfContext companyContext(int company)
    {
        BedrijfContext c;
        c.db = &db;
        c.StandaardBedrijf = company;
        c.programFolder = dir.path();
        c.Online = false;
        return c;
    }
};

TEST_P(CompanyFormsTest, ConstantsRowIsMadeOnceAndServicePasswordsAreMasked)
{
    {
        TFConstanten form(constantsContext(2));
        form.FormShow();
        EXPECT_EQ(form.value("con_sms_afzender").toString(), "ZORVAN");
        for (const char *secret : {"con_sms_wachtwoord", "con_achmea_wachtwoord", "con_regio_wachtwoord",
                                   "con_regio_wachtwoordb", "con_vindola_paswoord"}) {
            auto *edit = qobject_cast<QLineEdit *>(form.editor(secret));
            ASSERT_NE(edit, nullptr) << secret;
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password) << secret;
        }
    }
    TFConstanten again(constantsContext(2));
    again.FormShow();
    EXPECT_EQ(db.scalar("select count(*) from constanten where con_bdr_id = 2").toInt(), 1);
    EXPECT_EQ(db.scalar("select count(*) from constanten").toInt(), 1);
}

TEST_P(CompanyFormsTest, MapCentreIsGeocodedAndPostedWithPoints)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    ConstantenContext ctx = constantsContext();
    QString asked;
    const auto previousGeocode = shell::owners().geocode;
    shell::owners().geocode = [&](const QString &address) -> std::optional<std::pair<double, double>> {
        asked = address;
        return std::pair<double, double>(52.37, 4.89);
    };
    TFConstanten form(ctx);
    form.FormShow();
    form.askText = [](const QString &caption, const QString &prompt) -> std::optional<QString> {
        EXPECT_EQ(caption, "Opzoeken centreerpunt");
        EXPECT_EQ(prompt, "Adres:");
        return QString("Dam 1 Amsterdam");
    };
    form.BtnZoekenCentreClick();
    QLocale::setDefault(previous);
    shell::owners().geocode = previousGeocode;
    EXPECT_EQ(asked, "Dam+1+Amsterdam");
    EXPECT_EQ(db.scalar("select con_map_center from constanten where con_bdr_id = 1").toString(), "52.37,4.89");
}

TEST_P(CompanyFormsTest, RosterColourIsStoredOnlyWhileEditing)
{
    TFConstanten form(constantsContext());
    form.FormShow();
    form.askColour = [](const QColor &) -> std::optional<QColor> { return QColor(0x12, 0x34, 0x56); };
    form.pickRosterColour("con_standaard_kleur");
    EXPECT_TRUE(form.value("con_standaard_kleur").isNull());
    form.edit();
    form.pickRosterColour("con_standaard_kleur");
    ASSERT_TRUE(form.post());
    EXPECT_EQ(db.scalar("select con_standaard_kleur from constanten").toInt(), 0x123456);
}

TEST_P(CompanyFormsTest, GaragePostcodeNeedsDigitsLettersAndANumber)
{
    TFConstanten form(constantsContext());
    form.FormShow();
    form.setValue("con_vertrekpostcode", "1234");
    form.setValue("con_vertreknummer", "12");
    form.OphaalpostcodeDblClick();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Ongeldige combinatie postcode / huisnummer");
    EXPECT_EQ(messages.messages[0].caption, "Informatie");
}

TEST_P(CompanyFormsTest, ComplaintCategoryRefusalsAndSave)
{
    TFConstanten form(constantsContext());
    form.FormShow();
    EXPECT_FALSE(form.saveComplaintCategory(0, "Bejegening", true, 5));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Voer een geldige ID in en probeer opnieuw");
    EXPECT_EQ(messages.messages[0].caption, "Controle gegevens");
    EXPECT_FALSE(form.saveComplaintCategory(4, "Bejegening", true, 0));
    EXPECT_EQ(messages.lastText(), "Voer een geldige verantwoordelijke in en probeer opnieuw");
    EXPECT_TRUE(form.saveComplaintCategory(4, "Bejegening", true, 5));
    EXPECT_EQ(form.complaintCategoryCount(), 1);
    EXPECT_EQ(db.scalar("select klp_bdr_id from klachtenportaal where klp_id = 4").toInt(), 1);
}

TEST_P(CompanyFormsTest, CompanyFormEditsTheActiveCompany)
{
    TFBedrijf form(companyContext(2));
    EXPECT_EQ(form.value("bdr_bedrijfsnaam").toString(), "Filiaal");
    auto *password = qobject_cast<QLineEdit *>(form.editor("bdr_smtp_web_paswoord1"));
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);

    form.setValue("bdr_bedrijfsnaam", "");
    EXPECT_FALSE(form.saveCompany());
    EXPECT_EQ(messages.lastText(), "Voer een geldige bedrijfsnaam in");
    EXPECT_EQ(messages.messages.back().caption, "Informatie");
    form.setValue("bdr_bedrijfsnaam", "Filiaal Zuid");
    ASSERT_TRUE(form.saveCompany());
    EXPECT_EQ(db.scalar("select bdr_bedrijfsnaam from bedrijven where bdr_id = 2").toString(), "Filiaal Zuid");
    EXPECT_EQ(db.scalar("select bdr_bedrijfsnaam from bedrijven where bdr_id = 1").toString(), "Hoofdkantoor");
}

TEST_P(CompanyFormsTest, IbanIsUpperCasedAndAnInvalidOneWarned)
{
    TFBedrijf form(companyContext(1));
    form.setValue("bdr_bankrelatie", "nl92abna0417164300");
    form.ibanExit();
    EXPECT_EQ(form.value("bdr_bankrelatie").toString(), "NL92ABNA0417164300");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].kind, platform::MessageKind::Warning);
    EXPECT_EQ(messages.messages[0].text, "Ongeldig IBAN. Controlenummer komt niet overeen.");
}

TEST_P(CompanyFormsTest, ReportParametersWaitForTheSavedReport)
{
    TFBedrijf form(companyContext(1));
    form.newReport();
    EXPECT_FALSE(form.newParameter());
    ASSERT_TRUE(form.saveReport());
    ASSERT_EQ(db.scalar("select count(*) from transparantie").toInt(), 1);
    EXPECT_EQ(db.scalar("select tra_email_1 from transparantie").toString(), "info@x.nl");
    EXPECT_EQ(db.scalar("select tra_dagen from transparantie").toInt(), 7);
    form.selectReport(0);
    EXPECT_TRUE(form.newParameter());
    ASSERT_TRUE(form.parameters()->submitAll());
    EXPECT_EQ(db.scalar("select count(*) from transparantieparams").toInt(), 1);

    messages.answers = {platform::Button::Yes};
    form.deleteReport();
    EXPECT_EQ(messages.lastText(), "Wenst u deze gegevens te verwijderen in de database?");
    EXPECT_EQ(db.scalar("select count(*) from transparantie").toInt(), 0);
    EXPECT_EQ(db.scalar("select count(*) from transparantieparams").toInt(), 0);
}

TEST_P(CompanyFormsTest, BookingClientWithoutTariffIsRefused)
{
    TFBedrijf form(companyContext(1));
    form.newClient();
    QSqlTableModel *clients = form.clients();
    clients->setData(clients->index(0, clients->fieldIndex("tcl_sleutel")), "KEY");
    EXPECT_FALSE(form.saveClients());
    EXPECT_EQ(messages.lastText(), "Voer een geldige tariefcode in en probeer opnieuw");
    EXPECT_EQ(messages.messages.back().caption, "Controle gegevens");
    clients->setData(clients->index(0, clients->fieldIndex("tcl_tariefcode")), 3);
    clients->setData(clients->index(0, clients->fieldIndex("tcl_debiteur")), 9);
    ASSERT_TRUE(form.saveClients());
    EXPECT_EQ(db.scalar("select tcl_tekst_type from kavrinetclient").toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, CompanyFormsTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

// The company's accounts at outside services: the form "Webdiensten", its checks and tests.
#include <webservices/frmWebservices.h>
#include <webservices/services.h>

#include <platform/ui/formkit.h>

#include <programfixture.h>

#include <QDir>
#include <QFile>

namespace {

class ServiceAccountsTest : public testsupport::ProgramTest {};

} // namespace

TEST_P(ServiceAccountsTest, ANewAccountOpensFromItsCommandWithItsDefaults)
{
    const shell::Command *command = shell::commandRegistry().find(QStringLiteral("actWebservices"));
    ASSERT_NE(command, nullptr);
    shell::ModuleContext context{nullptr, program.host, shell::session()};
    command->open(context);
    ASSERT_TRUE(FWebservices);
    EXPECT_TRUE(program.host.docked.contains(FWebservices.data()));
    ASSERT_TRUE(FWebservices->insertRow());
    platform::setEditorValue(FWebservices->editor(QStringLiteral("web_code")), QStringLiteral("P"));
    ASSERT_TRUE(FWebservices->post());
    platform::expectColumns(db(), "webservices", "1 = 1", {},
                            {{"web_bdr_id", program.company()},
                             {"web_omschrijving", "Webdienst"},
                             {"web_code", "P"},
                             {"web_actief", 1},
                             {"web_insert_data", 0},
                             {"web_update_data", 0},
                             {"web_soap_bedrijf", 1},
                             {"web_soap_debiteur", 1},
                             {"web_soapadres", webservices::centralServerAddress()}});
    EXPECT_TRUE(webservices::centralServerAddress().endsWith(QStringLiteral("/ZorvanSoap.asmx")));
    delete FWebservices.data();
    // Other forms reach the look-ups and the insurer link by these windows.
    for (const shell::WindowId id : {shell::WindowIds::WebdienstKVK, shell::WindowIds::WebdienstKenteken,
                                     shell::WindowIds::AchmeaKoppeling})
        EXPECT_NE(shell::commandRegistry().findWindow(id), nullptr) << id.name();
}

TEST_P(ServiceAccountsTest, ChecksComeInTheirOrderAndOnlyTheCentralServerNeedsAnAddress)
{
    struct Case {
        QVariantMap row;
        const char *refusal;
    };
    const Case cases[] = {
        {{{"web_omschrijving", ""}, {"web_code", "S"}, {"web_soapadres", ""}}, "Voer een geldige omschrijving in voor de dienst"},
        {{{"web_omschrijving", "Centrale"}, {"web_code", "S"}, {"web_soapadres", ""}}, "Voer een geldige soap adres in voor de dienst"},
        {{{"web_omschrijving", "Postcode"}, {"web_code", "P"}, {"web_soapadres", ""}}, ""},
        {{{"web_omschrijving", "Zonder soort"}, {"web_code", ""}, {"web_soapadres", "x"}}, "Voer een geldige code in voor soort dienst"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(webservices::checkAccountRow(c.row).value_or(QString()), QString::fromUtf8(c.refusal));

    webservices::TFWebservices form(db(), program.company());
    ASSERT_TRUE(form.insertRow());
    platform::setEditorValue(form.editor(QStringLiteral("web_code")), QStringLiteral("S"));
    platform::setEditorValue(form.editor(QStringLiteral("web_soapadres")), QString());
    EXPECT_FALSE(form.post());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer een geldige soap adres in voor de dienst"));
    EXPECT_EQ(form.state(), platform::MaintenanceForm::State::Insert);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from webservices")).toInt(), 0);
}

// Both tests write the server's address for the plug-in libraries and report the bridge's
// answer; the bridge itself belongs to the vehicle communication.
TEST_P(ServiceAccountsTest, TestsWriteTheServerFileAndReportTheAnswer)
{
    webservices::TFWebservices form(db(), program.company());
    ASSERT_TRUE(form.insertRow());
    platform::setEditorValue(form.editor(QStringLiteral("web_soapadres")), QStringLiteral("http://127.0.0.1:9/ZorvanSoap.asmx"));
    form.SpeedButton1Click();
    QFile file(QDir(program.folder()).filePath(QStringLiteral("ZorvanSoap.evi")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("ZorvanSoapServer=http://127.0.0.1:9/ZorvanSoap.asmx\r\n"));
    ASSERT_FALSE(program.host.popups.isEmpty());
    EXPECT_EQ(program.host.popups.last().first, QStringLiteral("SOAP bericht:"));
    EXPECT_TRUE(program.host.popups.last().second.startsWith(QStringLiteral("Versie SOAP server: ")));
}

// A plug-in library that cannot be loaded checked nothing: the user test says that, and never
// that the account is wrong.
TEST_P(ServiceAccountsTest, AUserTestWithoutItsLibrarySaysSo)
{
    webservices::TFWebservices form(db(), program.company());
    ASSERT_TRUE(form.insertRow());
    platform::setEditorValue(form.editor(QStringLiteral("web_inlognaam")), QStringLiteral("taxi"));
    form.SpeedButton2Click();
    ASSERT_FALSE(program.host.popups.isEmpty());
    EXPECT_EQ(program.host.popups.last().first, QStringLiteral("SOAP bericht:"));
    EXPECT_TRUE(program.host.popups.last().second.startsWith(
        QStringLiteral("libZ2011_ZorvanSoap.so bibliotheek kan niet geladen worden of is afwezig.")))
        << program.host.popups.last().second.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ServiceAccountsTest, testsupport::engines(), testsupport::engineName);

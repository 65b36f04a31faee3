#include <vehiclecomm/services.h>

#include <shell/services.h>

#include <platform/db.h>

#include <programfixture.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The plug-in bridge against stand-in libraries that answer from what they were handed.
class PluginBridgeTest : public testsupport::ProgramTest {
protected:
    void SetUp() override { vehiclecomm::setPluginFolder(QStringLiteral(FAKE_PLUGIN_DIR)); }
    void TearDown() override { vehiclecomm::setPluginFolder({}); }
};

TEST_P(PluginBridgeTest, TheRecordReachesTheLibraryCutAndClearedWithoutThePassword)
{
    vehiclecomm::SoapBridgeCall call;
    call.login = QStringLiteral("abcdefghijklmnopqrstuvwxy");   // 25 characters
    call.terminal = QStringLiteral("T01");
    call.password = QStringLiteral("geheim");
    call.action = 100;
    call.ride = 42;
    const QStringList answer = vehiclecomm::dll_CheckZorvanSoap(call).split(QLatin1Char('|'));
    ASSERT_EQ(answer.size(), 7);
    EXPECT_EQ(answer.at(0), QStringLiteral("abcdefghijklmnopqrst"));
    EXPECT_EQ(answer.at(1), QStringLiteral("T01"));
    EXPECT_EQ(answer.at(4), QStringLiteral("100"));
    EXPECT_EQ(answer.at(5), QStringLiteral("42"));
    EXPECT_EQ(answer.at(6), QStringLiteral("0"));   // no answer of an earlier call is left in it
    const QString connection = answer.at(3);
    EXPECT_FALSE(connection.isEmpty());
    EXPECT_LE(connection.size(), 200);
    const QString password = shell::session().db().settings().password;
    if (!password.isEmpty()) {
        EXPECT_FALSE(connection.contains(password));
    }
    EXPECT_FALSE(connection.contains(QStringLiteral("Password"), Qt::CaseInsensitive));
}

TEST_P(PluginBridgeTest, TheLinkRecordComesBackAsTheLibraryLeftIt)
{
    vehiclecomm::ZorvanSoapExtensionLink r = vehiclecomm::InitZorvanSoapExtensionLink();
    r.SoapAction = 2;
    vehiclecomm::setCounted(r.PinTerminal, QStringLiteral("T01"));
    vehiclecomm::ZorvanSoapExtensionLink back = vehiclecomm::dll_CheckZorvanSoapLinkMessage(r);
    EXPECT_EQ(vehiclecomm::counted(back.ResultaatBericht), QStringLiteral("SUCCES"));
    EXPECT_EQ(back.ResultaatCode, 4711);

    r.SoapAction = 1;
    r.MessageKind = 3;
    r.Latitude = 52.1;
    r.Longitude = 5.2;
    vehiclecomm::setCounted(r.Ontvanger, QStringLiteral("klant"));
    vehiclecomm::setCounted(r.Subject, QStringLiteral("Verzonden naar wagen"));
    vehiclecomm::setCounted(r.YOS, QStringLiteral("12345678901234"));
    back = vehiclecomm::dll_CheckZorvanSoapLinkMessage(r);
    EXPECT_TRUE(vehiclecomm::counted(back.ResultaatBericht)
                    .startsWith(QStringLiteral("ONBEKEND klant Verzonden naar wagen 52.1,5.2 3 1234567890 ")));
}

TEST_P(PluginBridgeTest, AMissingLibraryIsToldInTheAnswer)
{
    vehiclecomm::setPluginFolder(program.folder());
    const QString answer = vehiclecomm::dll_CheckZorvanSoap({});
    EXPECT_TRUE(answer.startsWith(QStringLiteral("libZ2011_ZorvanSoap.so bibliotheek kan niet geladen worden of is afwezig. ")))
        << answer.toStdString();
    const auto back = vehiclecomm::dll_CheckZorvanSoapLinkMessage(vehiclecomm::InitZorvanSoapExtensionLink());
    EXPECT_TRUE(vehiclecomm::counted(back.ResultaatBericht).startsWith(QStringLiteral("libZ2013_ZorvanSoap.so bibliotheek")));

    // One line in the workstation's code page (Windows-1252: the euro sign is 0x80), CR LF.
    EXPECT_EQ(vehiclecomm::writeSoapServerFile(QStringLiteral("http://soap.example/\u20ac")), QString());
    QFile evi(QDir(program.folder()).filePath(QStringLiteral("ZorvanSoap.evi")));
    ASSERT_TRUE(evi.open(QIODevice::ReadOnly));
    EXPECT_EQ(evi.readAll(), QByteArray("ZorvanSoapServer=http://soap.example/\x80\r\n"));
    EXPECT_FALSE(vehiclecomm::writeSoapServerFile(QStringLiteral("x"), QDir(program.folder()).filePath("geen/map")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, PluginBridgeTest, testsupport::engines(), testsupport::engineName);

} // namespace

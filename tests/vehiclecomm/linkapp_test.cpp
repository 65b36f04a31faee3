#include <vehiclecomm/linkapp/frmZorvanLinkBericht.h>
#include <vehiclecomm/linkapp/frmesvgebruikers.h>
#include <vehiclecomm/linkapp/linkapp.h>
#include <vehiclecomm/services.h>

#include <shell/services.h>

#include <platform/db.h>
#include <platform/dberror.h>
#include <platform/ui/formkit.h>

#include <programfixture.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class LinkAppTest : public testsupport::ProgramTest {
protected:
    void SetUp() override { vehiclecomm::setPluginFolder(QStringLiteral(FAKE_PLUGIN_DIR)); }
    void TearDown() override { vehiclecomm::setPluginFolder({}); }
    int account(const QString &login, int active)
    {
        return int(db().insert(QStringLiteral("insert into esvgebruikers (ege_inlognaam, ege_wachtwoord, ege_actief, ege_type)"
                                              " values (:l, 'x', :a, 1) returning ege_id"),
                               {{QStringLiteral(":l"), login}, {QStringLiteral(":a"), active}}));
    }
};

TEST_P(LinkAppTest, NewAccountsGetAUniqueNameAndARandomPassword)
{
    const int highest = account(QStringLiteral("eerste"), 1);
    vehiclecomm::TFZuzGebruikers window(db());
    ASSERT_TRUE(window.accounts()->insertRow());
    ASSERT_TRUE(window.accounts()->post());
    ASSERT_TRUE(window.accounts()->insertRow());
    ASSERT_TRUE(window.accounts()->post());
    QSqlQuery q = db().exec(QStringLiteral("select ege_inlognaam, ege_wachtwoord, ege_actief, ege_type from esvgebruikers"
                                           " where ege_id <> :id order by ege_id"),
                            {{QStringLiteral(":id"), highest}});
    QStringList passwords;
    while (q.next()) {
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1zL\\d{6}$").arg(highest)).match(q.value(0).toString()).hasMatch()
                    || QRegularExpression(QStringLiteral("^%1zL\\d{6}$").arg(highest + 1)).match(q.value(0).toString()).hasMatch())
            << q.value(0).toString().toStdString();
        EXPECT_EQ(q.value(1).toString().size(), 10);
        EXPECT_EQ(q.value(2).toInt(), 1);
        EXPECT_EQ(q.value(3).toInt(), 1);
        passwords << q.value(1).toString();
    }
    ASSERT_EQ(passwords.size(), 2);
    EXPECT_NE(passwords.at(0), passwords.at(1));
    // A name taken meanwhile by another workstation is refused by the table itself.
    EXPECT_THROW(account(QStringLiteral("eerste"), 1), platform::DbError);
}

TEST_P(LinkAppTest, MessagesWithBothCoordinatesAreLocationMessages)
{
    account(QStringLiteral("klant"), 1);
    vehiclecomm::TFZuzGebruikers window(db());
    vehiclecomm::LinkMessages *messages = window.messages();
    const struct {
        double lat, lon;
        int type;
    } cases[] = {{52.1, 5.2, 1}, {52.1, 0, 0}};
    for (const auto &c : cases) {
        ASSERT_TRUE(messages->insertRow());
        platform::setEditorValue(messages->editor(QStringLiteral("zuz_opmerking")), QStringLiteral("titel"));
        platform::setEditorValue(messages->editor(QStringLiteral("zuz_latitude")), c.lat);
        platform::setEditorValue(messages->editor(QStringLiteral("zuz_longitude")), c.lon);
        ASSERT_TRUE(messages->post());
        EXPECT_EQ(db().scalar(QStringLiteral("select zuz_type from esvberichten where zuz_id = :id"),
                              {{QStringLiteral(":id"), messages->currentKey()}})
                      .toInt(),
                  c.type);
    }
}

TEST_P(LinkAppTest, AGroupMessageGoesToEveryActiveAccountAsTyped)
{
    const int active = account(QStringLiteral("a"), 1);
    account(QStringLiteral("b"), 0);
    vehiclecomm::TFZuzGebruikers window(db());
    window.BtnVerzenden->click();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer een tekst in voor dit bericht"));

    window.Titel->setText(QStringLiteral("'t Hart's rit"));
    program.prompts.answers.push_back(platform::Button::Yes);
    window.BtnVerzenden->click();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Uw bericht werd verzonden aan het netwerk"));
    QSqlQuery q = db().exec(QStringLiteral("select zuz_ege_id, zuz_opmerking, zuz_inhoud, zuz_push from esvberichten"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), active);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("'t Hart's rit"));
    EXPECT_EQ(q.value(2).toString(), QString());
    EXPECT_EQ(q.value(3).toInt(), 0);
    EXPECT_FALSE(q.next());
}

TEST_P(LinkAppTest, TheLinkMessageChecksItsFieldsAndShowsThePluginsAnswer)
{
    vehiclecomm::TFZorvanLinkBericht dialog(db(), program.company());
    dialog.BtnVerzenden->click();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer een onderwerp in en probeer opnieuw"));
    dialog.Subject->setText(QStringLiteral("Vertraging aankomst wagen"));
    dialog.BtnVerzenden->click();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer een ontvanger in en probeer opnieuw"));

    dialog.Bestemming->setText(QStringLiteral("bekend"));
    EXPECT_TRUE(dialog.Verzenden());
    EXPECT_EQ(program.host.popups.last(),
              qMakePair(QStringLiteral("Kavri Zorvan Link:"), QStringLiteral("Bericht met succes verzonden naar het netwerk")));
    dialog.Bestemming->setText(QStringLiteral("iemand"));
    dialog.MessageKind = 4;
    EXPECT_FALSE(dialog.Verzenden());
    EXPECT_EQ(program.host.popups.last().first, QStringLiteral("SOAP bericht:"));
    EXPECT_TRUE(program.host.popups.last().second.startsWith(QStringLiteral("ONBEKEND iemand Vertraging aankomst wagen 0.0,0.0 4")));
}

// The dispatch screen and the assignment fill the dialog's own fields through the window and,
// without showing it, send at once.
TEST_P(LinkAppTest, OtherPartsSendThroughTheWindowWithTheDialogsFields)
{
    const QVariant sent = shell::openWindow(
        shell::WindowIds::ZorvanLinkBericht, QStringLiteral("Kavri Zorvan Link bericht"), nullptr,
        QVariantMap{{QStringLiteral("Bestemming"), QStringLiteral("bekend")}, {QStringLiteral("Actie"), 1},
                    {QStringLiteral("MessageKind"), 3}, {QStringLiteral("Subject"), QStringLiteral("Verzonden naar wagen")},
                    {QStringLiteral("Body"), QStringLiteral("Wij verwachten uw wagen om 10:15")},
                    {QStringLiteral("show"), false}});
    EXPECT_TRUE(sent.toBool());
    ASSERT_FALSE(program.host.popups.isEmpty());
    EXPECT_EQ(program.host.popups.last(),
              qMakePair(QStringLiteral("Kavri Zorvan Link:"), QStringLiteral("Bericht met succes verzonden naar het netwerk")));
}

INSTANTIATE_TEST_SUITE_P(Engines, LinkAppTest, testsupport::engines(), testsupport::engineName);

} // namespace

#include <vehiclecomm/subcentrals/frmPartners.h>
#include <vehiclecomm/subcentrals/partners.h>

#include <shell/services.h>

#include <platform/db.h>
#include <platform/ui/formkit.h>

#include <programfixture.h>

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class PartnersTest : public testsupport::ProgramTest {
protected:
    template <typename Form>
    Form *open(const char *command, QPointer<Form> &global)
    {
        const shell::Command *c = shell::commandRegistry().find(QString::fromLatin1(command));
        EXPECT_NE(c, nullptr);
        if (!c)
            return nullptr;
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        QWidget *made = c->open(context);
        return made ? qobject_cast<Form *>(made) : global.data();
    }
};

TEST_P(PartnersTest, NewSubcentralGetsItsDefaultsAndTheStandardGpsFilterOnlyAtRest)
{
    vehiclecomm::TFSubcentrales *form = open("Onderhoudsubcentrales1", FSubcentrales);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->insertRow());
    ASSERT_TRUE(form->post());
    QSqlQuery q = db().read(QStringLiteral("select sub_omschrijving, sub_actief, sub_filter_ritten, sub_bdr_id from subcentrales"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Standaard subcentrale"));
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("(pla_subcentrale=0) AND (pla_status='W')"));
    EXPECT_EQ(q.value(3).toInt(), program.company());

    platform::setEditorValue(form->editor(QStringLiteral("sub_filter_gps")), QStringLiteral("eigen"));
    form->InvoegenStandaardSQL();   // being edited: left alone
    EXPECT_EQ(platform::editorValue(form->editor(QStringLiteral("sub_filter_gps"))).toString(), QStringLiteral("eigen"));
    form->cancel();
    form->InvoegenStandaardSQL();
    ASSERT_TRUE(form->post());
    EXPECT_TRUE(db().scalar(QStringLiteral("select sub_filter_gps from subcentrales")).toString()
                    .contains(QStringLiteral("wag_bdr_id=%1").arg(program.company())));

    form->DebiteurWissen();
    ASSERT_TRUE(form->post());
    EXPECT_EQ(db().scalar(QStringLiteral("select sub_rei_id from subcentrales")).toInt(), 0);
    form->close();
}

TEST_P(PartnersTest, NetworkAccountsAreCheckedAndGetRandomInitialPasswords)
{
    vehiclecomm::TFKavrinet *form = open("KavrinetOnline1", FKavrinet);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->insertRow());
    EXPECT_FALSE(form->post());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer een geldige bedrijfsnaam in en probeer opnieuw"));
    platform::setEditorValue(form->editor(QStringLiteral("kav_bedrijfsnaam")), QStringLiteral("Taxi 't Zuiden"));
    platform::setEditorValue(form->editor(QStringLiteral("kav_email_centrale")), QStringLiteral("a@b.nl"));
    EXPECT_FALSE(form->post());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer een geldige stad in en probeer opnieuw"));
    platform::setEditorValue(form->editor(QStringLiteral("kav_stad")), QStringLiteral("Breda"));
    ASSERT_TRUE(form->post());
    QSqlQuery q = db().read(QStringLiteral("select kav_web_inlognaam, kav_web_paswoord, kav_actief, kav_land from kavrinet"));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).toString().startsWith(QStringLiteral("RAZ")));
    const QString first = q.value(1).toString();
    EXPECT_EQ(first.size(), 10);
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("NL"));

    program.prompts.answers.push_back(platform::Button::Yes);
    form->WachtwoordenClick();
    EXPECT_NE(db().scalar(QStringLiteral("select kav_web_paswoord from kavrinet")).toString(), first);
    form->close();

    QVariantMap row{{QStringLiteral("kav_methode"), 1}, {QStringLiteral("kav_subcentrale"), QStringLiteral("{AB-1}")},
                    {QStringLiteral("kav_soap_adres"), QStringLiteral("https://s")}};
    EXPECT_TRUE(vehiclecomm::kavrinetAccountMail(row).contains(
        QStringLiteral("Methode: Informatie tonen en boeken toestaan<br>Sleutel: AB-1<br>Soap adres: https://s<br><br>")));
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnersTest, testsupport::engines(), testsupport::engineName);

} // namespace

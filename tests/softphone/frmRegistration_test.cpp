#include <softphone/frmRegistration.h>

#include <platform/prompts.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using shell::SipAccountSettings;
using softphone::TRegistrationForm;

namespace {

TEST(RegistrationForm, OkWithoutServerIsRefusedAndTheDialogStaysOpen)
{
    platform::PromptRecorder recorder;
    TRegistrationForm form;
    EXPECT_EQ(form.windowTitle(), "SIP account");
    form.show();
    form.UserEdit->setText("1001");
    QTest::mouseClick(form.OkButton, Qt::LeftButton);
    EXPECT_EQ(recorder.lastText(), "Voer naam SIP server in.");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);

    form.ServerEdit->setText("pbx.example");
    QTest::mouseClick(form.OkButton, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(recorder.messages.size(), 1u);
}

TEST(RegistrationForm, StunBoxEnablesAndClearsTheStunEdit)
{
    TRegistrationForm form;
    EXPECT_EQ(form.OkButton->text(), "Bewaar");
    EXPECT_EQ(form.CancelButton->text(), "Afbreken");
    EXPECT_EQ(form.PasswordEdit->echoMode(), QLineEdit::Password);
    form.setAccount({"pbx", "1001", "pw", "stun.example", "proxy"});
    EXPECT_TRUE(form.StunBox->isChecked());
    EXPECT_TRUE(form.STUNEdit->isEnabled());
    EXPECT_EQ(form.account(), (SipAccountSettings{"pbx", "1001", "pw", "stun.example", "proxy"}));
    form.StunBox->setChecked(false);
    EXPECT_FALSE(form.STUNEdit->isEnabled());
    EXPECT_EQ(form.STUNEdit->text(), "");
    form.StunBox->setChecked(true);
    EXPECT_TRUE(form.STUNEdit->isEnabled());
}

} // namespace

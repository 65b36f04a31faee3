#include "frmRegistration.h"

#include <platform/prompts.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace softphone {

TRegistrationForm *RegistrationForm = nullptr;

TRegistrationForm::TRegistrationForm(QWidget *parent)
    : QDialog(parent)
    , ServerEdit(new QLineEdit(this))
    , UserEdit(new QLineEdit(this))
    , PasswordEdit(new QLineEdit(this))
    , ProxyEdit(new QLineEdit(this))
    , STUNEdit(new QLineEdit(this))
    , StunBox(new QCheckBox(QStringLiteral("STUN"), this))
{
    setWindowTitle(QStringLiteral("SIP account"));
    ServerEdit->setObjectName(QStringLiteral("ServerEdit"));
    UserEdit->setObjectName(QStringLiteral("UserEdit"));
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    PasswordEdit->setEchoMode(QLineEdit::Password);
    ProxyEdit->setObjectName(QStringLiteral("ProxyEdit"));
    STUNEdit->setObjectName(QStringLiteral("STUNEdit"));
    STUNEdit->setEnabled(false);
    StunBox->setObjectName(QStringLiteral("StunBox"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("SIP server"), ServerEdit);
    form->addRow(QStringLiteral("Gebruiker"), UserEdit);
    form->addRow(QStringLiteral("Wachtwoord"), PasswordEdit);
    form->addRow(QStringLiteral("Proxy"), ProxyEdit);
    form->addRow(StunBox, STUNEdit);

    auto *buttons = new QDialogButtonBox(this);
    OkButton = buttons->addButton(QStringLiteral("Bewaar"), QDialogButtonBox::AcceptRole);
    CancelButton = buttons->addButton(QStringLiteral("Afbreken"), QDialogButtonBox::RejectRole);
    OkButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &TRegistrationForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TRegistrationForm::reject);
    connect(StunBox, &QCheckBox::toggled, this, &TRegistrationForm::StunBoxClick);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void TRegistrationForm::setAccount(const SipAccountSettings &account)
{
    ServerEdit->setText(account.Server);
    UserEdit->setText(account.User);
    PasswordEdit->setText(account.Password);
    ProxyEdit->setText(account.Proxy);
    StunBox->setChecked(!account.STUN.isEmpty());
    STUNEdit->setText(account.STUN);
}

SipAccountSettings TRegistrationForm::account() const
{
    return {ServerEdit->text().trimmed(), UserEdit->text().trimmed(), PasswordEdit->text(),
            StunBox->isChecked() ? STUNEdit->text().trimmed() : QString(), ProxyEdit->text().trimmed()};
}

void TRegistrationForm::StunBoxClick(bool checked)
{
    STUNEdit->setEnabled(checked);
    if (!checked)
        STUNEdit->clear();
}

void TRegistrationForm::accept()
{
    if (ServerEdit->text().trimmed().isEmpty()) {
        platform::warning(this, QStringLiteral("Voer naam SIP server in."), windowTitle());
        ServerEdit->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace softphone

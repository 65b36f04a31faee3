#pragma once

#include <shell/settings/softphonesettings.h>

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace softphone {

using shell::SipAccountSettings;

// The dialog "SIP account": one account for the workstation settings.
class TRegistrationForm final : public QDialog {
    Q_OBJECT
public:
    explicit TRegistrationForm(QWidget *parent = nullptr);

    // Fills the edits; a STUN server ticks the STUN box.
    void setAccount(const SipAccountSettings &account);
    SipAccountSettings account() const;

    QLineEdit *ServerEdit;
    QLineEdit *UserEdit;
    QLineEdit *PasswordEdit;
    QLineEdit *ProxyEdit;
    QLineEdit *STUNEdit;
    QCheckBox *StunBox;
    QPushButton *OkButton;
    QPushButton *CancelButton;

public slots:
    void accept() override;

private:
    void StunBoxClick(bool checked);
};

extern TRegistrationForm *RegistrationForm;

} // namespace softphone

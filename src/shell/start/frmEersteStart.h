#pragma once

#include <shell/company/companies.h>

#include <QDialog>

#include <optional>

class QLineEdit;

namespace shell {

// The first start on an embedded database without a company: asks for the company's name
// and the first user's log-in name and password, in one dialog.
class TFEersteStart final : public QDialog {
    Q_OBJECT
public:
    explicit TFEersteStart(QWidget *parent = nullptr);
    ~TFEersteStart() override;

    FirstStartInput input() const;

    QLineEdit *Bedrijfsnaam = nullptr;
    QLineEdit *Inlognaam = nullptr;
    QLineEdit *Wachtwoord = nullptr;
    QLineEdit *WachtwoordHerhalen = nullptr;

    // "OK": refuses incomplete input with its message and keeps the dialog open.
    void BtnOkClick();
};

// Shows the dialog modally; the input when confirmed.
std::optional<FirstStartInput> askFirstStart(QWidget *parent);

} // namespace shell

extern shell::TFEersteStart *FEersteStart;

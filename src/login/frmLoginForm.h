#pragma once

#include "services.h"

#include <platform/db.h>

#include <QDialog>

#include <memory>
#include <optional>

class QTimer;

namespace Ui {
class TFfrmLoginForm;
}

namespace login {

// The log-in dialog. It connects to the user table from the connection data of its copy of
// the user record, ahead of the user, and shows "INLOGGEN" once the connection is open.
class TFfrmLoginForm final : public QDialog {
    Q_OBJECT
public:
    // The form keeps its own copy of the record from here until the caller reads it back.
    explicit TFfrmLoginForm(const ZorvanUser &user, QWidget *parent = nullptr);
    ~TFfrmLoginForm() override;

    const ZorvanUser &user() const { return m_user; }

    // Every way out passes here: the check, "AFBREKEN", Escape and the window's close button.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ADOConnected() const;
    std::optional<platform::DbSettings> ADOBeforeConnect() const;
    bool ADOOpen();
    void Timer1Timer();
    void Timer2Timer();
    void Button1Click();
    void Button2Click();
    void showInvalidLogin();

    std::unique_ptr<Ui::TFfrmLoginForm> m_ui;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    std::optional<platform::Db> ADO;
    ZorvanUser m_user;
    bool m_closed = false;
};

} // namespace login

// The form of the non-modal export.
extern login::TFfrmLoginForm *FfrmLoginForm;

#pragma once

#include <platform/ui/maintenanceform.h>

#include <QDialog>
#include <QPointer>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace messaging {

// "Nieuwsberichten": the news texts of the workstations.
class TFNieuwsberichten final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFNieuwsberichten(platform::Db &db, QString installationId, QWidget *parent = nullptr);
    ~TFNieuwsberichten() override;

protected:
    void showEvent(QShowEvent *event) override;
    QVariantMap newRow() const override;
    void afterInsert() override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;

private:
    QString m_installationId;
};

// "Helpdesk ticket aanmaken": a question or problem to the helpdesk by e-mail.
class TFHelpdeskTicket final : public QDialog {
    Q_OBJECT
public:
    // `send` (text, address, subject) answers whether the ticket went out.
    using Sender = std::function<bool(const QString &, const QString &, const QString &)>;
    TFHelpdeskTicket(QString userEmail, Sender send, QWidget *parent = nullptr);

    QLineEdit *TicketEmailAdres = nullptr, *TicketOnderwerp = nullptr;
    QPlainTextEdit *TicketTekst = nullptr;
    QPushButton *BtnVerzenden = nullptr, *BtnSluiten = nullptr;

    void Verzenden();

private:
    Sender m_send;
};

} // namespace messaging

extern QPointer<messaging::TFNieuwsberichten> FNieuwsberichten;
extern QPointer<messaging::TFHelpdeskTicket> FHelpdeskTicket;

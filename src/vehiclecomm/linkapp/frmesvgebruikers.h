#pragma once

#include <platform/ui/maintenanceform.h>

#include <QDialog>
#include <QHash>
#include <QPointer>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace vehiclecomm {

// The link app accounts.
class LinkAccounts final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    LinkAccounts(platform::Db &db, QWidget *parent = nullptr);

protected:
    QVariantMap newRow() const override;
    QVariant storeRow(const QVariantMap &row, const QVariant &key) override;

private:
    QHash<int, QString> m_customers;
};

// The messages queued for the current account.
class LinkMessages final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    LinkMessages(platform::Db &db, QWidget *parent = nullptr);
    void setAccount(const QVariant &ege_id);

protected:
    QVariantMap newRow() const override;
    bool mayInsert() override { return m_account.toInt() > 0; }
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;

private:
    QVariant m_account;
};

// The link app users window: the accounts, their messages and a message to all of them.
class TFZuzGebruikers final : public QDialog {
    Q_OBJECT
public:
    TFZuzGebruikers(platform::Db &db, QWidget *parent = nullptr);
    LinkAccounts *accounts() const { return m_accounts; }
    LinkMessages *messages() const { return m_messages; }
    void VerzendenGroepsbericht();

    QTabWidget *Tabs = nullptr;
    QLineEdit *Titel = nullptr;
    QPlainTextEdit *Bericht = nullptr;
    QPushButton *BtnVerzenden = nullptr;

private:
    platform::Db &m_db;
    LinkAccounts *m_accounts;
    LinkMessages *m_messages;
};

extern QPointer<TFZuzGebruikers> FZuzGebruikers;

} // namespace vehiclecomm

#pragma once

#include <platform/ui/maintenanceform.h>

#include <QDialog>
#include <QHash>
#include <QPointer>

class QLabel;
class QLineEdit;
class QTabWidget;

namespace shell {

// The external users of the company's web portal. Their passwords are kept as hashes: a new
// user gets a generated password that is shown (and can be sent) only now.
class ExternalUsers final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    ExternalUsers(platform::Db &db, int company, QWidget *parent = nullptr);

    QLineEdit *Wachtwoord = nullptr;    // a new password; empty keeps the stored one
    QLabel *WachtwoordGetoond = nullptr;
    QTabWidget *Tabs = nullptr;
    // The password of a user as made or typed in this window; empty when not known.
    QString knownPassword(const QVariant &key) const { return m_plain.value(key.toString()); }
    void rememberPassword(const QVariant &key, const QString &password) { m_plain.insert(key.toString(), password); }
    // Leaving the telephone or GSM field: the number in international form.
    void TelefoonExit(const QString &column);
    QString isoLand = QStringLiteral("NL");

protected:
    QVariantMap newRow() const override;
    void afterInsert() override;
    void showRow(const QVariantMap &row) override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    QVariant storeRow(const QVariantMap &row, const QVariant &key) override;

private:
    QString m_pending;
    QHash<QString, QString> m_plain;
};

// The location rights of the current external user.
class ExternalUserLocations final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    ExternalUserLocations(platform::Db &db, int company, QWidget *parent = nullptr);
    void setUser(const QVariant &poe_id);

protected:
    QVariantMap newRow() const override;
    bool mayInsert() override { return m_user.toInt() > 0; }
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;

private:
    QVariant m_user;
};

// "Externe gebruikers": the window over both lists, with searching and sending the account.
class TFExterneGebruikers final : public QDialog {
    Q_OBJECT
public:
    TFExterneGebruikers(platform::Db &db, int company, QWidget *parent = nullptr);
    ExternalUsers *users() const { return m_users; }
    ExternalUserLocations *locations() const { return m_locations; }
    void VerzendenEmailClick();
    void VerzendenSMSClick();

private:
    // The password that goes out with the account data: the one known in this window, else a
    // new one, which replaces the stored hash only once the message went out.
    struct OutgoingPassword {
        QString password;
        bool isNew = false;
    };
    OutgoingPassword outgoingPassword(const QVariant &key) const;
    void keepPassword(const QVariant &key, const OutgoingPassword &password);

    platform::Db &m_db;
    ExternalUsers *m_users;
    ExternalUserLocations *m_locations;
};

} // namespace shell

extern QPointer<shell::TFExterneGebruikers> FExterneGebruikers;

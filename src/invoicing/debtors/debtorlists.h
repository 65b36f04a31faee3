#pragma once

// The child lists of the debtor screen: addresses, contacts, departments, transport modes and
// authorisations of the current debtor, each a maintenance list of its own on its page.
#include "debtorrules.h"

#include <platform/ui/maintenanceform.h>

#include <functional>

namespace invoicing {

// What a child list asks of the debtor screen.
struct DebtorLink {
    std::function<bool()> debtorEditing;      // the debtor is new or has unsaved changes
    std::function<QVariantMap()> debtor;      // the current debtor's row as the editors hold it
    QWidget *screen = nullptr;                // where the warnings show
};

// A list of the rows of the current debtor (its key column names the debtor).
class DebtorChildList : public platform::MaintenanceForm {
    Q_OBJECT
public:
    DebtorChildList(platform::Db &db, platform::TableSpec table, const QString &debtorColumn, const QString &caption,
                    DebtorLink link, platform::MaintenanceOptions options, QWidget *parent);
    void showDebtor(int reiId);
    int debtorId() const { return m_reiId; }

signals:
    // A row was stored or deleted.
    void changed();

protected:
    // The task dialog when the debtor is not stored yet; false then.
    bool debtorStored();
    QVariant storeRow(const QVariantMap &row, const QVariant &key) override;
    void removeRow(const QVariant &key) override;

    DebtorLink m_link;
    int m_reiId = 0;

private:
    QString m_debtorColumn;
};

// "Adressen": the debtor's addresses and the ways to fill one.
class AddressList final : public DebtorChildList {
    Q_OBJECT
public:
    AddressList(platform::Db &db, int company, DebtorLink link, QWidget *parent);

    void Postcode();                          // "Opzoeken via postcode / huisnummer combinatie"
    void StraatZoeken();                      // double click on street, city or description
    void AdresZoeken();                       // "?": the address search of the map service
    QString text(const QString &column) const;
    void setValue(const QString &column, const QVariant &value);

protected:
    QVariantMap newRow() const override;
    bool mayInsert() override { return debtorStored(); }
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    bool confirmDelete() override;
    void removeRow(const QVariant &key) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_company;
};

// "Contactpersonen".
class ContactList final : public DebtorChildList {
    Q_OBJECT
public:
    ContactList(platform::Db &db, DebtorLink link, std::function<void()> nameLeft, QWidget *parent);
    void refreshDepartments();
    void Postcode();
    void StraatZoeken(const QString &country);

protected:
    QVariantMap newRow() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    std::function<QString()> addressCountry;   // the country of the debtor's current address
};

// "Afdelingen".
class DepartmentList final : public DebtorChildList {
    Q_OBJECT
public:
    DepartmentList(platform::Db &db, DebtorLink link, QWidget *parent);

protected:
    QVariantMap newRow() const override;
};

// "Vervoersvormen".
class TransportModeList final : public DebtorChildList {
    Q_OBJECT
public:
    TransportModeList(platform::Db &db, int company, DebtorLink link, bool budgets, QWidget *parent);
    // "-" "Wis omzetrekening".
    void WisOmzetrekening();

protected:
    QVariantMap newRow() const override;
    bool mayInsert() override { return debtorStored(); }
    void afterInsert() override;
    void showRow(const QVariantMap &row) override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    bool confirmDelete() override;
};

// "Machtigingen".
class AuthorisationList final : public DebtorChildList {
    Q_OBJECT
public:
    AuthorisationList(platform::Db &db, DebtorLink link, QWidget *parent);

protected:
    QVariantMap newRow() const override;
    bool mayInsert() override { return debtorStored(); }
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    bool confirmDelete() override;
};

} // namespace invoicing

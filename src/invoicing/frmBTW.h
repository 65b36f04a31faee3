#pragma once

#include <platform/ui/maintenanceform.h>

#include <QPointer>

class QLabel;
class QListWidget;
class QTabWidget;

namespace platform { class ValueCombo; }

namespace invoicing {

// "BTW": the VAT codes shared by all companies, and on "Grootboek koppeling" the active
// company's ledger accounts of the current code.
class TFBTW final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFBTW(platform::Db &db, int company, QWidget *parent = nullptr);

    // The coupling page's navigator.
    void couplingInsert();
    void couplingDelete();
    bool couplingPost();   // false when nothing could be stored
    void couplingCancel();
    void couplingRefresh();
    bool couplingEditing() const { return m_couplingEditing; }

    QTabWidget *PageControl = nullptr;
    QWidget *TabKoppeling = nullptr;
    QListWidget *Koppelingen = nullptr;       // the couplings of the code, by account text
    platform::ValueCombo *Grootboek = nullptr; // the account of the selected coupling
    QLabel *Sleutel = nullptr;

protected:
    QVariantMap newRow() const override;
    void afterInsert() override;
    void showRow(const QVariantMap &row) override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;

private:
    void pageChanged(int index);
    void showCoupling();
    void closeCouplings();

    int m_company;
    bool m_couplingsOpen = false;
    bool m_couplingEditing = false;
    bool m_fillingCoupling = false;
    int m_couplingId = 0;   // the coupling in edit; 0 for a new one
};

} // namespace invoicing

extern QPointer<invoicing::TFBTW> FBTW;

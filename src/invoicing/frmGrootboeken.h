#pragma once

#include <platform/ui/maintenanceform.h>

#include <QPointer>

namespace invoicing {

// "Grootboeken": the active company's ledger accounts, with "Standaard" adding the standard chart.
class TFGrootboeken final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFGrootboeken(platform::Db &db, int company, QWidget *parent = nullptr);

    void Standaard();

    QPushButton *BtnStandaard = nullptr;

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;

private:
    int m_company;
};

} // namespace invoicing

extern QPointer<invoicing::TFGrootboeken> FGrootboeken;

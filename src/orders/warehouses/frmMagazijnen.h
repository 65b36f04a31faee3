#pragma once

#include <platform/ui/maintenanceform.h>

#include <QPointer>

namespace orders {

// "Magazijnen": the warehouses articles are stocked in, shared by all companies.
class TFMagazijnen final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit TFMagazijnen(platform::Db &db, QWidget *parent = nullptr);

    void AdresZoeken();
    void DymoEtiket();

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    QString deleteQuestion() const override;
    bool confirmDelete() override;
};

} // namespace orders

extern QPointer<orders::TFMagazijnen> FMagazijnen;

#pragma once

#include <platform/ui/maintenanceform.h>

#include <QPointer>

namespace invoicing {

// "Kostenplaatsen": the cost centres, shared by all companies.
class TFKostenplaatsen final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit TFKostenplaatsen(platform::Db &db, QWidget *parent = nullptr);

protected:
    QVariantMap newRow() const override;
};

} // namespace invoicing

extern QPointer<invoicing::TFKostenplaatsen> FKostenplaatsen;

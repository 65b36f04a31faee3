#pragma once

#include <platform/ui/maintenanceform.h>

#include <QPointer>

namespace dispatch {

// "Status rit": the ride status letters and their descriptions.
class TFStatusRit final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit TFStatusRit(platform::Db &db, QWidget *parent = nullptr);

protected:
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
};

} // namespace dispatch

extern QPointer<dispatch::TFStatusRit> FStatusRit;

#pragma once

#include <platform/ui/maintenanceform.h>

#include <QDialog>

namespace fleet {

// The availability interruptions of one vehicle, newest first.
class VehicleInterruptionList final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    VehicleInterruptionList(platform::Db &db, int company, int userId, QWidget *parent = nullptr);
    void setWagen(int wagId);

protected:
    QVariantMap newRow() const override;
    bool mayInsert() override { return m_wagen != 0; }

private:
    int m_userId;
    int m_wagen = 0;
};

// "Onderbrekingen inzetbaarheid wagens": periods in which a vehicle is not available.
class TFonderbrekingenWagens final : public QDialog {
    Q_OBJECT
public:
    TFonderbrekingenWagens(platform::Db &db, int company, int userId, QWidget *parent = nullptr);
    void setWagen(int wagId);
    int wagen = 0;
    VehicleInterruptionList *list = nullptr;
};

} // namespace fleet

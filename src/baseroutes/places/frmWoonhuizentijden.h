#pragma once

#include <platform/ui/maintenanceform.h>

#include <QPointer>

namespace baseroutes {

// "Afwijkende tijden locaties": the deviating times of one place, from 0 (00:00) to 2359 (23:59).
class TFWoonhuizentijden final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFWoonhuizentijden(platform::Db &db, int woning, QWidget *parent = nullptr);

    const int woning;

protected:
    QVariantMap newRow() const override;
};

} // namespace baseroutes

extern QPointer<baseroutes::TFWoonhuizentijden> FWoonhuizentijden;

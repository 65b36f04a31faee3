#pragma once

#include <platform/ui/maintenanceform.h>

class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace intake {

// "Kilometers": the company's distance cache, kept by hand.
class TFKilometers final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFKilometers(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFKilometers() override;

    QLineEdit *PostcodeVan = nullptr;
    QLineEdit *PostcodeNaar = nullptr;
    QDoubleSpinBox *Kilometers = nullptr;
    QSpinBox *Minuten = nullptr;

protected:
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
};

} // namespace intake

extern intake::TFKilometers *FKilometers;

#pragma once

#include "vehicles.h"

#include <platform/ui/maintenanceform.h>

#include <QPointer>

class QLabel;
class QPushButton;
class QTabWidget;

namespace fleet {

// What the vehicle form takes of the session.
struct VehicleFormContext {
    int company = 0;
    int userId = 0;
    QString conStad, conLand;
    QString thumbnailBase;   // the company's picture base (con_images_thumbnail)
};

// "Wagens": the company's vehicles, with each vehicle's record on the pages beside the list.
class TFWagens final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFWagens(platform::Db &db, VehicleFormContext context, QWidget *parent = nullptr);
    ~TFWagens() override;

    void setFilter(VehicleFilter filter);
    VehicleFilter filter() const { return m_filter; }

    void TxOkClick();                       // "TX OK"
    void RDWUpdateClick();                  // "UPDATE VIA RDW REGISTER"
    void RijbewijsKiezen(const QString &category);
    void Wissen(const QString &column);     // the "X" buttons
    void FotoKiezen();                      // "..."
    void ZoekNummer();
    void ZoekKenteken();
    void ZoekImei();
    void AfwijkingenClick();                // the vehicle's availability interruptions
    void BeschikkingClick();                // the fine look-up

    QTabWidget *pages = nullptr;
    QLabel *co2Caption = nullptr;
    QLabel *FotoImage = nullptr;   // the picture on the tab "Foto"
    QPushButton *RDWUpdate = nullptr;

    QVariant value(const QString &column) const;
    void setValue(const QString &column, const QVariant &value);

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    bool event(QEvent *event) override;

private:
    void rowChanged();
    void pickVehicle(const QString &field, const QString &prompt);

    VehicleFormContext m_context;
    VehicleFilter m_filter = VehicleFilter::Actief;
    std::function<void(int)> m_showFreeFields;
};

} // namespace fleet

extern QPointer<fleet::TFWagens> FWagens;

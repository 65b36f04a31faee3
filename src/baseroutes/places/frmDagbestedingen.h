#pragma once

#include <platform/ui/maintenanceform.h>

#include <QHash>
#include <QPointer>

namespace baseroutes {

// "Overzicht dagbestedingen en woonhuizen": the residences and day-care places of one traveller
// of the company, each for a period and active or not.
class TFDagbestedingen final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFDagbestedingen(platform::Db &db, int company, int debiteurnummer, QWidget *parent = nullptr);

    const int Debiteurnummer;

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;

private:
    QHash<int, QVariantMap> m_places;
};

} // namespace baseroutes

extern QPointer<baseroutes::TFDagbestedingen> FDagbestedingen;

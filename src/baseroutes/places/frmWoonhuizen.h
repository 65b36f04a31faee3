#pragma once

#include "frmPlaceForm.h"

#include <QPointer>

class QTabWidget;

namespace baseroutes {

// "Accomodaties": the company's residences and day-care places with their kind, address,
// cost centre and coordinates; "Tijden" keeps a place's deviating times.
class TFWoonhuizen final : public PlaceForm {
    Q_OBJECT
public:
    TFWoonhuizen(platform::Db &db, int company, QWidget *parent = nullptr);

    // "Tijden": the deviating times of the saved place.
    void Tijden();
    // The map of the place's street and city.
    void Kaart();

    QTabWidget *Pages = nullptr;
    QPushButton *BtnTijden = nullptr;
    QPushButton *BtnKaart = nullptr;

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    QString deleteQuestion() const override;
};

} // namespace baseroutes

extern QPointer<baseroutes::TFWoonhuizen> FWoonhuizen;

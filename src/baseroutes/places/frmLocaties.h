#pragma once

#include "frmPlaceForm.h"

#include <QPointer>

class QButtonGroup;
class QTabWidget;
class QTableWidget;

namespace baseroutes {

// "Locaties / Scholen": the company's locations of group transport with their client, address,
// cost centre, weekday times, the travellers who go there per weekday and their holidays.
class TFLocaties final : public PlaceForm {
    Q_OBJECT
public:
    TFLocaties(platform::Db &db, int company, QWidget *parent = nullptr);

    // The travellers of the current location on the weekday chosen in "Selecteer dag van de week".
    void ToonReizigers();
    void ToonVakanties();

    QTabWidget *Pages = nullptr;
    QButtonGroup *Dag = nullptr;
    QTableWidget *Reizigers = nullptr;
    QTableWidget *Vakanties = nullptr;

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace baseroutes

extern QPointer<baseroutes::TFLocaties> FLocaties;

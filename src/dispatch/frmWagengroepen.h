#pragma once

#include <platform/ui/maintenanceform.h>

#include <QDialog>
#include <QPointer>

class QTableWidget;

namespace dispatch {

// "Onderhoud wagengroepen": the vehicle groups, shared by all companies.
class TFWagengroepen final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit TFWagengroepen(platform::Db &db, QWidget *parent = nullptr);

protected:
    QVariantMap newRow() const override;
    void afterInsert() override;
    bool confirmDelete() override { return true; }
};

// "Selecteren van wagengroepen": the groups the vehicle list is restricted to. Every active
// group starts selected; "Wagenfilter instellen" confirmed makes the selection the filter.
class TFWagenGroepenSelecteren final : public QDialog {
    Q_OBJECT
public:
    explicit TFWagenGroepenSelecteren(platform::Db &db, QWidget *parent = nullptr);

    // The chosen groups (the vehicle list's filter); empty: no filter.
    QList<int> filtertekst;
    QTableWidget *JvSelectie = nullptr;

    void ToonBeschikbareGroepen();
    void AllesSelecteren(bool on);
    void Selecteer();
    void WagenfilterInstellen();

private:
    platform::Db &m_db;
};

} // namespace dispatch

extern QPointer<dispatch::TFWagengroepen> FWagengroepen;

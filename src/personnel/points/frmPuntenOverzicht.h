#pragma once

#include <platform/ui/maintenanceform.h>

#include <QDialog>
#include <QPointer>

namespace personnel {

// The points booked for one driver, newest first, with corrections by hand.
class PointsLedger final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    PointsLedger(platform::Db &db, int chauffeur, QWidget *parent = nullptr);

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    void removeRow(const QVariant &key) override;

private:
    int m_chauffeur;
};

// "Puntenoverzicht chauffeur": the ledger of the driver in `Chauffeur`.
class TFPuntenOverzicht final : public QDialog {
    Q_OBJECT
public:
    TFPuntenOverzicht(platform::Db &db, int Chauffeur, QWidget *parent = nullptr);
    const int Chauffeur;
    PointsLedger *ledger = nullptr;
};

} // namespace personnel

extern QPointer<personnel::TFPuntenOverzicht> FPuntenOverzicht;

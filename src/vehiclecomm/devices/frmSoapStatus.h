#pragma once

#include "devicecouplings.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QMenu;
class QPushButton;
class QTableWidget;
namespace platform {
class Db;
class DockButtons;
} // namespace platform

namespace vehiclecomm {

// "Werkstations": the activity that workstations and phones report, refreshed every 30
// seconds; a phone's installation code can be given to a vehicle as its device identifier.
class TFSoapStatus final : public QWidget {
public:
    TFSoapStatus(platform::Db &db, int company, QWidget *parent = nullptr);
    void setDocking(std::function<void(QWidget *)> dock);

    void Openen();
    void Sluiten();
    void Zoeken();
    void Verwijderen();
    void KoppelInstallatiecode();
    void timerTick();
    const QList<ActivityRow> &rows() const { return m_rows; }

    QTableWidget *Lijst = nullptr;
    QCheckBox *AutomatischeUpdate = nullptr;
    QMenu *Popup = nullptr;
    QPushButton *BtnZoeken = nullptr, *BtnSluiten = nullptr;
    QTimer Timer;

private:
    void paintRows();

    platform::Db &m_db;
    int m_company;
    QList<ActivityRow> m_rows;
    platform::DockButtons *m_docking = nullptr;
};

extern QPointer<TFSoapStatus> FSoapStatus;

} // namespace vehiclecomm

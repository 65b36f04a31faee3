#pragma once

// The taxi-zone queues: a column per zone with its waiting vehicles in arrival order, and
// the live map beside them.
#include "zonequeue.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTableView;
class QTableWidget;
class QTimer;
namespace platform {
class Db;
class DockButtons;
namespace ui { class MapPage; }
} // namespace platform

namespace vehiclecomm {

class TFZonescherm final : public QWidget {
    Q_OBJECT
public:
    TFZonescherm(platform::Db &db, int company, const QString &namesFile, std::function<void(QWidget *)> dock,
                 QWidget *parent = nullptr);

    void IntervalTimer();       // refills the queue grid
    void GPSKaartTimer();       // rebuilds the map when it is shown
    void OptiesClick();
    void ToevoegenClick();
    void VerwijderClick();
    void OpslaanClick();
    void activated();           // the screen became the active window, on its own or docked

    ZoneOptions options() const;
    ZoneQueueModel *model() const { return m_model; }

    QTableView *Grid = nullptr;
    QSplitter *Splitter = nullptr;
    QWidget *MapPanel = nullptr, *OptionsPanel = nullptr;
    platform::ui::MapPage *Kaart = nullptr;
    QList<QCheckBox *> Opties;
    QTableWidget *ZoneNamen = nullptr;
    QLineEdit *ZoneNummer = nullptr, *ZoneNaam = nullptr;
    QPushButton *BtnOpties = nullptr, *BtnToevoegen = nullptr, *BtnVerwijder = nullptr, *BtnOpslaan = nullptr,
                *BtnSluiten = nullptr;
    QCheckBox *Clusteren = nullptr;
    QSpinBox *Zoomniveau = nullptr;
    QTimer *Interval = nullptr, *GPSKaart = nullptr;
    platform::DockButtons *docking = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QList<QPair<QString, QString>> names() const;
    void loadNames();
    void layoutMap();

    platform::Db &m_db;
    int m_company;
    QString m_namesFile;
    ZoneQueueModel *m_model = nullptr;
    bool m_clustered = false;
};

} // namespace vehiclecomm

extern QPointer<vehiclecomm::TFZonescherm> FZonescherm;

#pragma once

#include "servicelist.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;
class QToolButton;

namespace platform {
class Db;
class DockButtons;
}

namespace tripsheets {

class SheetGrid;

// "Dienstgegevens": the live list of the company's running services, with the rides and
// breaks of the selected one; the office ends a service and starts or stops a break here.
class TFDienstgegevens final : public QWidget {
    Q_OBJECT
public:
    TFDienstgegevens(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFDienstgegevens() override;

    // Reads the services again for the active company, then the selected one's rides and breaks.
    bool Openen();
    // Empties the lists.
    bool Sluiten();
    // The timer's refresh: the selected service stays selected.
    void GegevensBijwerkenTimer();

    // The selected service's sheet, 0 when none.
    int currentSheet() const;
    bool selectSheet(int lsnId);

    void EindeDienstClick();
    void PauzeStartenClick();
    void PauzeStoppenClick();
    void ZoekWagenClick();
    void ZoekChauffeurClick();
    void LocatieOphaaladresClick();
    void LocatieBestemmingClick();

    QToolButton *BtnEindeDienst = nullptr;
    QToolButton *BtnPauzeStarten = nullptr;
    QToolButton *BtnPauzeStoppen = nullptr;
    SheetGrid *Diensten = nullptr;
    SheetGrid *Ritten = nullptr;
    SheetGrid *Pauzes = nullptr;
    QTimer GegevensBijwerken;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showSelected();
    void enableActions();
    void afterAction();
    void afterServiceChange(bool changed);
    const OpenService *current() const;
    void showLocation(bool pickup);

    platform::Db &m_db;
    int m_company;
    QList<OpenService> m_services;
    platform::DockButtons *m_dock = nullptr;
    QLabel *m_info = nullptr;
    QLabel *m_service = nullptr;
};

extern QPointer<TFDienstgegevens> FDienstgegevens;

} // namespace tripsheets

#pragma once

#include "dayapproval.h"

#include <QDialog>
#include <QPointer>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QPushButton;

namespace platform { class Db; }

namespace tripsheets {

class SheetGrid;

// "Overzicht ritstaten afgesloten diensten - tijdsverantwoording": a day's ended services
// awaiting approval of their time registration.
class TFPlanningRitstaten final : public QDialog {
    Q_OBJECT
public:
    TFPlanningRitstaten(platform::Db &db, int company, QWidget *parent = nullptr);

    void Vernieuwen();
    int currentSheet() const;
    void showSheet();
    bool OpslaanDienst();
    void PauzeNieuw();
    bool PauzeOpslaan();
    void PauzeVerwijderen();
    void Goedkeuren();

    QCalendarWidget *Kalender = nullptr;
    QCheckBox *FilterWagengroep = nullptr, *FilterSubcentrale = nullptr, *Datacommunicatie = nullptr;
    QComboBox *Wagengroep = nullptr, *Subcentrale = nullptr, *Activiteit = nullptr;
    SheetGrid *Ritstaten = nullptr, *Ritten = nullptr, *Pauzes = nullptr;
    QDateTimeEdit *Aanvang = nullptr, *Einde = nullptr, *PauzeStart = nullptr, *PauzeEinde = nullptr;
    QPushButton *BtnGoedkeuren = nullptr;

private:
    template <typename F>
    bool guard(F f);
    platform::Db &m_db;
    int m_company;
    QList<AwaitingSheet> m_rows;
};

extern QPointer<TFPlanningRitstaten> FPlanningRitstaten;

} // namespace tripsheets

#pragma once

#include "frmPlannerFrame.h"

class QButtonGroup;
class QPushButton;
class QTableWidget;

namespace planningviews {

// "Grafische planning wagens per dag": the waiting rides planned on vehicles.
class TFvisplanning final : public PlannerFrame {
    Q_OBJECT
public:
    TFvisplanning(platform::Db &db, int company, QWidget *parent = nullptr);

    // "ZOEK": the waiting ordinary rides of the calendar's day whose chosen column holds the text.
    void Zoeken();
    void BtnSendEMailClick();

    QLineEdit *Zoeksleutel = nullptr;
    QButtonGroup *ZoekGroep = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *SMSVerzenden = nullptr;

protected:
    void load() override;
};

extern QPointer<TFvisplanning> Fvisplanning;

} // namespace planningviews

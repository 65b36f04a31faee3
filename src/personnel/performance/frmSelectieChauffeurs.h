#pragma once

#include "production.h"

#include <QDialog>
#include <QPointer>

class QDateEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace platform {
class Db;
}

namespace personnel {

// "Selectie gegevens": the range of drivers and days whose closed trip sheets make the user's
// rows of the performance report.
class TFSelectieChauffeurs final : public QDialog {
    Q_OBJECT
public:
    TFSelectieChauffeurs(platform::Db &db, int company, int user, QWidget *parent = nullptr);
    ~TFSelectieChauffeurs() override;

    void Zoeken(bool both); // the first "Zoeken" fills both numbers, the second the last only
    void DoorgaanClick();
    void StoppenClick();

    QSpinBox *ReeksStart = nullptr;
    QSpinBox *ReeksEinde = nullptr;
    QDateEdit *DatumVanaf = nullptr;
    QDateEdit *DatumTot = nullptr;
    QProgressBar *Ritstaten = nullptr;
    QProgressBar *Ritten = nullptr;
    QPushButton *BtnDoorgaan = nullptr;
    QPushButton *BtnStoppen = nullptr;

private:
    platform::Db &m_db;
    int m_company, m_user;
};

} // namespace personnel

extern QPointer<personnel::TFSelectieChauffeurs> FSelectieChauffeurs;

#pragma once

#include "planningmail.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
namespace platform {
class Db;
class ValueCombo;
}

namespace baseroutes {

// Sends the planning of the coming days to drivers or escorts: the persons with waiting rides in
// the period are listed, the user marks them and picks the mail text; every marked person gets,
// per day with rides, the planning report as a PDF file by mail. Each mail's outcome is told.
class PlanningSendDialog : public QDialog {
    Q_OBJECT
public:
    PlanningSendDialog(platform::Db &db, int company, bool escorts, QWidget *parent = nullptr);

    QList<PlanningPerson> JvRoutes;   // the listed persons and their marks

    void BtnZoomInClick();            // the person search
    void DBGrid1DblClick(int row);    // toggles the mark
    void BtnOKClick();                // "Alles selecteren"
    void BtnCancelClick();            // "Selectie uitschakelen"
    void BtnFinishClick();            // "Planning opbouwen en verzenden"

    QDateEdit *Start = nullptr, *Tot = nullptr;
    QLineEdit *ExtraBCC = nullptr;
    QCheckBox *FilterOpSubcentrale = nullptr;
    platform::ValueCombo *Subcentrale = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *BtnZoomIn = nullptr, *BtnOK = nullptr, *BtnCancel = nullptr, *BtnFinish = nullptr, *BtnSluit = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

private:
    void showRows();
    // Writes the person's planning of the day into `path`.
    // Writes the day's work sheet of the person; false (nothing written) on a day without rides.
    bool writePlanningPdf(const PlanningPerson &person, const QDate &day, const QString &path);

    platform::Db &m_db;
    int m_company;
    bool m_escorts;
    bool m_open = false;
};

// "Verzenden planning chauffeurs".
class TFverzendenPlanningChauffeurs final : public PlanningSendDialog {
    Q_OBJECT
public:
    TFverzendenPlanningChauffeurs(platform::Db &db, int company, const QString &userEmail, QWidget *parent = nullptr);
    ~TFverzendenPlanningChauffeurs() override;
};

// "Verzenden planning begeleiders".
class TFverzendenPlanningBegeleiders final : public PlanningSendDialog {
    Q_OBJECT
public:
    TFverzendenPlanningBegeleiders(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFverzendenPlanningBegeleiders() override;
};

} // namespace baseroutes

extern QPointer<baseroutes::TFverzendenPlanningChauffeurs> FverzendenPlanningChauffeurs;
extern QPointer<baseroutes::TFverzendenPlanningBegeleiders> FverzendenPlanningBegeleiders;

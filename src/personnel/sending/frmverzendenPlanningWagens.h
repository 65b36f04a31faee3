#pragma once

#include "driverselection.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;
class QWidget;

namespace platform {
class ValueCombo;
}

namespace personnel {

// "Verzenden planning chauffeurs": the drivers who are to receive a message, marked by the user.
// It sends nothing: its caller sends to the marked rows once `verzenden` is true.
class TFverzendenPlanningWagens final : public QDialog {
    Q_OBJECT
public:
    TFverzendenPlanningWagens(platform::Db &db, int company, const QString &userEmail,
                              QWidget *parent = nullptr);
    ~TFverzendenPlanningWagens() override;

    int soort = 0;
    int maand = 0, jaar = 0;
    bool verzenden = false;
    QDateEdit *Start = nullptr;
    QDateEdit *Tot = nullptr;
    QLineEdit *ExtraBCC = nullptr;
    QList<DriverCandidate> JvRoutes;
    bool listBuilt() const { return m_built; }

    void ToonBeschikbareChauffeurs();
    void AllesSelecteren();
    void SelectieUitschakelen();
    void toggle(int row);
    void Finish();

    QWidget *Panel1 = nullptr; // the period
    QTableWidget *grid = nullptr;
    QCheckBox *FilterSubcentrale = nullptr;
    platform::ValueCombo *Subcentrale = nullptr;
    QPushButton *BtnFinish = nullptr;
    QPushButton *BtnAlles = nullptr;
    QPushButton *BtnGeen = nullptr;
    QProgressBar *Voortgang = nullptr;

private:
    void showRows();
    void buttonStates();
    platform::Db &m_db;
    int m_company;
    bool m_built = false;
    QTimer *m_timer = nullptr;
};

} // namespace personnel

extern QPointer<personnel::TFverzendenPlanningWagens> FverzendenPlanningWagens;

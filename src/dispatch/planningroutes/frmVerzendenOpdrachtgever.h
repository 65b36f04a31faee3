#pragma once

#include "clientevents.h"

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace platform {
class Db;
}

namespace dispatch {

// "Realiteitsvelden selectie doorsturen aan opdrachtgever": the completed rides of one ordering
// party; the marked rides' events go to the link service.
class TFVerzendenOpdrachtgever final : public QDialog {
    Q_OBJECT
public:
    TFVerzendenOpdrachtgever(platform::Db &db, int company, QWidget *parent = nullptr);

    QDateEdit *StartDatum = nullptr, *DateTimePicker1 = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr;
    QButtonGroup *SoortRitstaten = nullptr, *Soortritten = nullptr;
    QPushButton *BtnZoomIn = nullptr, *BtnOK = nullptr, *BtnCancel = nullptr, *BtnFinish = nullptr, *BtnSluit = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QList<planningroutes::ClientRide> rows;
    bool listOpen = false;

    void BtnZoomInClick();
    void BtnFinishClick();

private:
    void showRows();
    platform::Db &m_db;
    int m_company;
};

extern QPointer<TFVerzendenOpdrachtgever> FVerzendenOpdrachtgever;

} // namespace dispatch

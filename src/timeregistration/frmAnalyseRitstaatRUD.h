#pragma once

#include "rudanalysis.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QTableWidget;

namespace platform { class Db; }

namespace timeregistration {

// "Analyse RUD / RITSTAAT gegevens - CABMAN RUD": produces and lists the findings of the
// company's vehicles' board computers against their trip sheets, and shows a finding's place.
class TFAnalyseRitstaatRUD final : public QDialog {
    Q_OBJECT
public:
    TFAnalyseRitstaatRUD(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFAnalyseRitstaatRUD() override;

    void ToonClick();
    void ProduceerClick();
    void ToonLocatieClick();

    QDateEdit *StartDatum = nullptr;
    QDateEdit *Einde = nullptr;
    QComboBox *Wagen = nullptr;
    QCheckBox *FilterWagen = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *BtnToonLocatie = nullptr;

private:
    void enableLocation();

    platform::Db &m_db;
    int m_company;
    QList<VehicleFinding> m_rows;
};

extern QPointer<TFAnalyseRitstaatRUD> FAnalyseRitstaatRUD;

} // namespace timeregistration

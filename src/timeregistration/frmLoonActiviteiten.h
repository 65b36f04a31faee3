#pragma once

#include "wageactivities.h"

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;

namespace platform { class Db; }

namespace timeregistration {

// "Onderhoud loon activiteiten": one wage-basis row of a driver, new or existing.
class TFLoonActiviteiten final : public QDialog {
    Q_OBJECT
public:
    // `Waar`: the row's lba_id, 0 for a new row; `chf`: the driver.
    TFLoonActiviteiten(platform::Db &db, int company, int Waar, int chf, QWidget *parent = nullptr);
    ~TFLoonActiviteiten() override;

    int Waar = 0;
    int chf = 0;

    void activityChosen(int index);
    void OpslaanClick();
    void VerwijderenClick();

    QDateTimeEdit *Aanvang = nullptr;
    QDateTimeEdit *Einde = nullptr;
    QComboBox *ArtikelOfDienst = nullptr;
    QLineEdit *Omschrijving = nullptr;
    QButtonGroup *SoortUren = nullptr;
    QButtonGroup *SoortGegevens = nullptr;

private:
    void showRow();
    void readEditors();

    platform::Db &m_db;
    int m_company;
    WageActivity m_row;
    QList<ActivityChoice> m_activities;
};

extern QPointer<TFLoonActiviteiten> FLoonActiviteiten;

} // namespace timeregistration

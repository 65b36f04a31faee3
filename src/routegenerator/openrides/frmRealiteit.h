#pragma once

// "Aanpassen realiteitsvelden": the finished rides of one trip sheet with their times and
// odometer readings, corrected here and offered to the ordering party's link.

#include "reality.h"

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimeEdit;

namespace routegenerator {

class TFRealiteit final : public QDialog {
    Q_OBJECT
public:
    TFRealiteit(platform::Db &db, int company, int sheet, QWidget *parent = nullptr);
    ~TFRealiteit() override;

    QTableWidget *Grid = nullptr;
    QPushButton *BtnEerste = nullptr, *BtnVorige = nullptr, *BtnVolgende = nullptr, *BtnLaatste = nullptr;
    QPushButton *BtnWijzigen = nullptr, *BtnAnnuleren = nullptr;
    QDateEdit *Datum = nullptr;
    QTimeEdit *Tijdstip = nullptr;
    QDateTimeEdit *Toewijzen = nullptr, *Bestemmen = nullptr, *Vrijmelden = nullptr;
    QLineEdit *Pasnummer = nullptr, *OdoStart = nullptr, *OdoStop = nullptr, *Zones = nullptr;
    QGroupBox *StatusBox = nullptr;
    QButtonGroup *Status = nullptr;
    QPushButton *BtnDetails = nullptr, *BtnOpslaan = nullptr, *BtnVerzenden = nullptr, *BtnSluiten = nullptr;

    void openen();
    void Wijzigen();            // the navigator's edit
    void Annuleren();           // the navigator's cancel
    void Opslaan();             // "Opslaan": posts the ride being edited
    void OpslaanEnVerzenden();  // "Opslaan en verzenden"
    void Details();
    bool editing() const { return m_editing; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCurrent();
    void setEditing(bool on);
    bool readEdit(RealityEdit &edit);
    void reopenOn(int ride);
    platform::Db &m_db;
    int m_company;
    int m_sheet;
    bool m_editing = false;
    QList<QVariantMap> m_rows;
};

extern QPointer<TFRealiteit> FRealiteit;

} // namespace routegenerator

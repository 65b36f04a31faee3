#pragma once

// The maintenance of the rides of one trip sheet (or of one day per transport kind, paying
// party or owner): their times, amount, owner and settlement, and the offer of slot times.
#include "ridehistory.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;
namespace platform { class Db; }

namespace rideadmin {

class TFOnderhoudRitopdrachten final : public QDialog {
    Q_OBJECT
public:
    TFOnderhoudRitopdrachten(platform::Db &db, int company, QWidget *parent = nullptr);

    // The selection, as the opener sets it.
    MaintenanceSelection selection;

    void Openen();
    void BtnMoveAllRightClick();    // "Selecteer periode per soort vervoer"
    void BtnMoveAllRight1Click();   // "Selecteer periode per betalende instantie"
    void BtnLastRecordClick();      // "Selecteer periode per eigenaar"
    void BtnExecuteClick();         // "Slottijden aanbieden bij opdrachtgever"
    void TimeExit(RideTime field, QLineEdit *editor);
    void BedragExit();
    void EigenaarExit();
    void Rekening(bool onAccount);  // "Op rekening", "Contant"
    void AfstandenClick();
    int currentRide() const;
    const QList<QVariantList> &rows() const { return m_rows; }

    QTableWidget *ButtonDBGrid1 = nullptr;
    QLineEdit *tk = nullptr, *TT = nullptr, *tb = nullptr, *tv = nullptr;
    QDoubleSpinBox *Bedrag = nullptr;
    QComboBox *Eigenaar = nullptr;
    QToolButton *RekeningKnop = nullptr, *Afstanden = nullptr;
    QPushButton *BtnExecute = nullptr, *PerSoort = nullptr, *PerBetalende = nullptr, *PerEigenaar = nullptr,
                *Sluiten = nullptr;
    QMenu *PopupRekening = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void DADOPlanningDataChange();
    // Lays each editor over its column's cell of the current row; hides them without rows.
    void placeEditors();
    void colour(int row);
    QVariant value(int row, const char *field) const;
    void refreshKeeping(int ride);

    platform::Db &m_db;
    int m_company;
    QList<QVariantList> m_rows;
    bool m_shown = false;
};

extern QPointer<TFOnderhoudRitopdrachten> FOnderhoudRitopdrachten;

} // namespace rideadmin

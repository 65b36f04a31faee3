#pragma once

#include "freight.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
namespace platform { class Db; }

namespace intake {

// The freight lines of a saved courier ride, on the ride request's tab "Pakketdienst" (whose
// own buttons print the ride and open its time windows).
class FreightPage final : public QWidget {
    Q_OBJECT
public:
    FreightPage(platform::Db &db, QWidget *parent = nullptr);

    // Opens the kinds and lines of the ride; 0 closes them.
    void openRide(int rideId);
    // Lines only for a saved courier ride.
    void setLinesEnabled(bool on);
    int rideId() const { return m_ride; }

    QTableWidget *Lijst = nullptr;
    QComboBox *Soort = nullptr;
    QSpinBox *Aantal = nullptr, *Lengte = nullptr, *Breedte = nullptr, *Hoogte = nullptr;
    QCheckBox *Laadklep = nullptr;
    QDoubleSpinBox *Gewicht = nullptr;
    QLineEdit *Opmerking = nullptr;
    QPushButton *BtnEerste = nullptr, *BtnVorige = nullptr, *BtnVolgende = nullptr, *BtnLaatste = nullptr,
                *BtnNieuw = nullptr, *BtnWijzigen = nullptr, *BtnOpslaan = nullptr, *BtnAnnuleren = nullptr;

    void insertLine();
    void editLine();
    void postLine();
    void cancelLine();
    const QList<FreightLine> &lines() const { return m_lines; }

private:
    void showLine();
    void setEditing(bool on);
    void reopen(int keepLine);

    platform::Db &m_db;
    int m_ride = 0;
    QList<PalletKind> m_kinds;
    QList<FreightLine> m_lines;
    FreightLine m_edit;
    bool m_editing = false;
};

} // namespace intake

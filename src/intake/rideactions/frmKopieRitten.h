#pragma once

#include "copyset.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimeEdit;
namespace platform { class Db; }

namespace intake {

// "Ritdata invoeren ritopdrachten": each ride of a copy set with its own date, times, remark,
// name and vehicle type; combines the set into a planning route or dissolves it.
class TFKopieRitten final : public QDialog {
    Q_OBJECT
public:
    TFKopieRitten(platform::Db &db, int company, int firstRide, QWidget *parent = nullptr);

    QTableWidget *Lijst = nullptr;
    QDateEdit *Datum = nullptr;
    QTimeEdit *Tijdstip = nullptr;
    QDateTimeEdit *Locatie = nullptr;
    QLineEdit *Opmerking = nullptr, *NaamReiziger = nullptr;
    QComboBox *Wagensoort = nullptr;
    QLabel *Ophaaladres = nullptr, *Bestemming = nullptr, *RouteInformatie = nullptr;
    QLabel *Instappen = nullptr, *Uitstappen = nullptr;   // the ride's positions in its route
    QPushButton *BtnOpslaan = nullptr, *BtnAnnuleren = nullptr, *BtnRoute = nullptr, *BtnOntkoppelen = nullptr,
                *BtnSluiten = nullptr;

    int rowCount() const { return int(m_rides.size()); }
    void refresh(int keepRide = 0);
    // Stores the current ride when it was edited; false when the store was refused.
    bool post();
    void OmzettenNaarRoute();
    void RouteUitElkaar();
    void Sluiten();

private:
    void showCurrent();
    void edited();
    void dateOrTimeLeft();
    void takeDayAndTime(CopyRide &r) const;

    platform::Db &m_db;
    int m_company;
    int m_first;
    QList<CopyRide> m_rides;
    int m_current = -1;
    bool m_editing = false;
    bool m_showing = false;
};

// Opens the copies dialog for the set headed by `firstRide` when it has rides.
void openCopies(QWidget *parent, platform::Db &db, int company, int firstRide);

} // namespace intake

extern QPointer<intake::TFKopieRitten> FKopieRitten;

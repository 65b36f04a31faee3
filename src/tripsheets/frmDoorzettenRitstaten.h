#pragma once

#include "booking.h"

#include <QDialog>
#include <QPointer>

class QPushButton;

namespace platform { class Db; }

namespace tripsheets {

class SheetGrid;

// Fills a grid of sheets with the columns "D", "S", "Z", "K", "Wagen", "Chauffeur", "Aanvang",
// "Einde", "Ritstaat" and their colours.
void fillSheetGrid(SheetGrid *grid, const QList<SheetListRow> &rows);
QStringList sheetGridTitles();

// "Overzicht ritstaten": books a ride or route driven outside dispatch onto a sheet of its
// planned vehicle, or onto a new ended sheet of the planned vehicle and driver.
class TFDoorzettenRitstaten final : public QDialog {
    Q_OBJECT
public:
    TFDoorzettenRitstaten(platform::Db &db, int company, const RideToBook &ride, QWidget *parent = nullptr);
    ~TFDoorzettenRitstaten() override;

    void KoppelenClick();
    void NieuweRitstaatClick();
    void SluitenClick();

    RideToBook ride;
    int Ritstaat = 0;
    bool Verwerkt = false;

    SheetGrid *Ritstaten = nullptr;
    QPushButton *BtnKoppelen = nullptr;
    QPushButton *BtnNieuw = nullptr;

private:
    void enableButtons();

    platform::Db &m_db;
    int m_company;
    QList<SheetListRow> m_rows;
};

extern QPointer<TFDoorzettenRitstaten> FDoorzettenRitstaten;

// "Overzicht ritstaten" behind openBookRide.
bool openBookRideWindow(QWidget *parent, const RideToBook &ride, int *lsnId);

} // namespace tripsheets

#pragma once

#include "rowdata.h"

#include <QColor>
#include <QDateTime>
#include <QStringList>

namespace dispatch {

// The workstation settings the drawing rules read.
struct DisplaySettings {
    bool VolleBreedte = false;
    bool chkSubcentrale = false;
    bool Overschrijding = true;
    bool Chauffeursnaam = true;
};

// The active company's colours of the ride grid (constanten); a null value is a colour that
// is not set.
struct ScreenColours {
    QVariant telaatAchtergrond, telaatTekst;
    QVariant stadAchtergrond, stadTekst, stadsgebied;
    QVariant opmerkingAchtergrond, opmerkingTekst;
};

// How one cell is drawn: its colours, a struck-through text, a picture slot at its left
// edge (-1: none), and whether the text is left out (the cell is a picture or a colour mark).
struct CellLook {
    QColor background = Qt::white;
    QColor text = Qt::black;
    bool strike = false;
    int picture = -1;
    bool hideText = false;
    bool pictureOverText = false;   // the picture is drawn over the text without clearing it
};

namespace colours {
inline const QColor white{0xFF, 0xFF, 0xFF}, black{0, 0, 0}, cream{0xFF, 0xFB, 0xF0}, red{0xFF, 0, 0},
    lime{0, 0xFF, 0}, yellow{0xFF, 0xFF, 0}, blue{0, 0, 0xFF}, green{0, 0x80, 0}, maroon{0x80, 0, 0},
    purple{0x80, 0, 0x80}, olive{0x80, 0x80, 0}, moneyGreen{0xC0, 0xDC, 0xC0}, skyBlue{0xA6, 0xCA, 0xF0};
}

// What the column rules of the ride grid look at beside the row.
struct RideCellContext {
    int view = 0;
    QDateTime now;
    bool selected = false;          // the row is the current one
    bool routeActief = false;
    bool multiSelected = false;     // the row is selected in the route mode's multi-selection
    DisplaySettings settings;
    ScreenColours colours;
    QStringList *errors = nullptr;  // colour texts that are no colour, reported by the screen once
};

// The row colours of a ride (record number counted from 1), the later rules winning.
CellLook rideRowLook(const RowData &ride, int recordNumber, bool selected, const DisplaySettings &settings,
                     QStringList *errors = nullptr);
// Applies the rule of the cell's column (by field name) to the row's look.
void applyRideColumnRule(const QString &field, const RowData &ride, const RideCellContext &context, CellLook &look);

// The ride's pickup moment: the date of pla_datum with the time of day of pla_tijdstip.
QDateTime pickupMoment(const RowData &ride);

// The calculated fields of the ride list.
QString fakeChauffeur(const RowData &ride, bool chauffeursnaam);
QString fakePlantijd(const RowData &ride);
QString fakeEtaEtd(const RowData &ride);
struct Cover {
    double omzet = 0, chf = 0, wgn = 0, dekking = 0, dekkingPerc = 0;
};
Cover coverCalculation(const RowData &ride);

// The pictures of the icon bar under the ride grid that the ride shows, by name
// ("Scootmobiel", "Wheelchair", "Taxi", ...), with the hint of "Bellen".
QStringList iconBar(const RowData &ride, QString *bellenHint = nullptr);

// The vehicle grid: the row's colours by the trip sheet's state, the status picture slot of
// the column FakeLed (-1: none), and the colours of the second vehicle grid.
CellLook vehicleLook(const RowData &vehicle, const QDateTime &now, bool overschrijding);
int vehicleLedSlot(const RowData &vehicle, const QDateTime &now, bool overschrijding);
CellLook vehicleLook2(const RowData &vehicle);

// The search result grid, by the ride's status.
CellLook searchRowLook(const RowData &ride, int recordNumber, bool selected);

} // namespace dispatch

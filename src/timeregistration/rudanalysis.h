#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace platform { class Db; }

namespace timeregistration {

// One finding of the comparison of a vehicle's board computer with its trip sheets.
struct VehicleFinding {
    int wan_id = 0;
    QDateTime wan_datum;
    int wag_kavri = 0;
    QString wag_kenteken;
    QString wan_beschrijving;
    int wan_lsn_id = 0;
    double wan_odo = 0;
    int wan_pla_id = 0;
    int wan_wachtseconden = 0;
    double wan_latitude = 0, wan_longitude = 0;

    // A position is known only with both coordinates above zero.
    bool hasPosition() const { return wan_latitude > 0 && wan_longitude > 0; }
};

// Registers the procedure Analyseren: it completes the findings of the company's sheets that
// started in the period (the last day whole), where the board computer's service start or end
// differs from the sheet's. A finding already there is not made twice. The number added.
void registerAnalyseren();
int produceFindings(platform::Db &db, int company, const QDate &start, const QDate &end);

// The findings of the company's vehicles from the start day's midnight up to the end day's
// midnight, of one vehicle when `wagId` is above 0, by vehicle and moment.
QList<VehicleFinding> vehicleFindings(platform::Db &db, int company, const QDate &start, const QDate &end, int wagId);

} // namespace timeregistration

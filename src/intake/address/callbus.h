#pragma once

#include "../request/ridevalues.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace platform {
class Db;
}

namespace intake {

// One row of the call-bus timetable: a whole trip (bel_isstop 0) or one stop of a trip.
struct CallBusRow {
    int bel_id = 0, bel_route = 0, bel_block = 0, bel_trip = 0, bel_isstop = 0;
    QTime bel_start, bel_einde, bel_tijd;
    double bel_afstand = 0;
    QString bel_start_omschrijving, bel_start_syn, bel_straatnaam, bel_plaatsnaam, bel_postcode,
        bel_einde_omschrijving, bel_eind_syn, bel_straatnaam_stop, bel_plaatsnaam_stop, bel_postcode_stop;
    // The line of the look-up list.
    QString listText() const;
};

// Which rows run on a day: the weekday's flag, and the summer flag that must go with it.
// Weekdays follow the summer setting; Saturday and Sunday always take the non-summer rows.
struct CallBusDay {
    QString dayColumn;   // bel_ma .. bel_zo
    int bel_zomer = 0;
};
CallBusDay callBusDay(const QDate &day, bool zomerregeling);

// The trip remembered from the boarding choice.
struct CallBusTrip {
    int route = 0, block = 0, trip = 0;
};

// The company's timetable rows of the day; with a trip only that trip's rows.
QList<CallBusRow> callBusRows(platform::Db &db, int company, const QDate &day, bool zomerregeling,
                              const std::optional<CallBusTrip> &trip);

// What choosing a row does to the ride.
void applyCallBusTrip(RideValues &ride, const CallBusRow &row);
void applyCallBusBoarding(RideValues &ride, const CallBusRow &row);
void applyCallBusAlighting(RideValues &ride, const CallBusRow &row);

} // namespace intake

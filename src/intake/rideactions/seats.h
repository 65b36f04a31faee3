#pragma once

#include "../request/ridevalues.h"

#include <QList>
#include <QString>

namespace platform { class Db; }

namespace intake {

// One traveller booked on a shared ride, with his main address.
struct Seat {
    int zit_id = 0;
    int zit_rei_id = 0;
    QString zit_opmerking;
    QString rei_zoeknaam;
    int rei_rolstoel = 0;
    QString adr_straat, adr_huisnummer, adr_toevoeging, adr_stad, adr_postcode;
};

// The travellers on the ride being taken, by its temporary key, by search name. A traveller
// without a main address is not listed.
QList<Seat> seatsOf(platform::Db &db, const QString &tempKey);
int addSeat(platform::Db &db, const QString &tempKey, int debtor);
void deleteSeat(platform::Db &db, int seatId);
void setSeatRemark(platform::Db &db, int seatId, const QString &remark);

// Before the list is shown: a ride with travellers is a seat ride and no wheelchair ride.
void markSeatRide(RideValues &ride, bool hasSeats);
// After it closed: walkers, wheelchair travellers and the ride's text from the list.
void applySeats(RideValues &ride, const QList<Seat> &seats);

// The debtor searches of "TOEVOEGEN REIZIGER", in menu order.
struct SeatSearch {
    QString caption;   // menu item
    QString column;    // the column searched and ordered by
    QString prompt;
};
QList<SeatSearch> seatSearches();

struct SeatCandidate {
    int rei_id = 0;
    QString naam, adresregel;
    QString kavri;
    QString value;     // the searched column's value
};
// The company's active debtors that match the typed text (anywhere, without regard to case)
// in the search's column, ordered by it; the name is the salutation name for "Zoeken op naam".
QList<SeatCandidate> seatCandidates(platform::Db &db, int company, const SeatSearch &search, const QString &typed);

} // namespace intake

#pragma once

#include "ridevalues.h"

#include <platform/rowchange.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace platform { class Db; }

namespace intake {

// ---- checks of the save that read the database -----------------------------------------------

// A waiting ride of the same debtor running at the moment; the question to ask about it.
struct DuplicateBooking {
    int pla_id = 0;
    QString question;
};
std::optional<DuplicateBooking> findDuplicateBooking(platform::Db &db, int company, int debtor, const QDateTime &moment);
inline const QString kDuplicateCaption = QStringLiteral("Controle boekingen");

// For a region tariff (kind 15): the refusal of each address whose postcode's first four
// characters are not in the tariff's region, pickup first. Empty when the ride may go.
QStringList regionRefusals(platform::Db &db, int company, int tariffId, const QString &pickupPostcode,
                           const QString &destinationPostcode);
inline const QString kRegionCaption = QStringLiteral("Controle regio");

// The postcode of a Dutch address from the street register ("1234 AB"), by street, house
// number (its side of the street) and city; empty when the register does not hold it.
std::optional<QString> postcodeFromStreets(platform::Db &db, const QString &street, const QString &number,
                                           const QString &city);

// A temporary key that no ride holds yet ("P" + time stamp + random number).
QString unusedTempKey(platform::Db &db, const QString &prefix = QStringLiteral("P"));

// ---- the save ----------------------------------------------------------------------------------

struct SaveRequest {
    RideValues ride;
    int rideId = 0;                  // 0: a new ride
    int company = 0;
    int con_aanvraag_verzenden = 0;  // internal action queued for every new ride and copy
    RideValues read;                 // an existing ride as the form read it
};

struct SaveOutcome {
    // An existing ride another workstation changed or deleted since the form read it is not
    // written: nothing of the save is.
    platform::RowCheck check = platform::RowCheck::Unchanged;
    int rideId = 0;                  // the ride written (for a return ride: the return ride)
    bool wasNew = false;
    QList<int> copies;               // outbound copies, in order
    int outboundCopy = 0;            // with a return ride: the copy that keeps the outbound data
    QList<int> returnCopies;         // copies of the return ride
};

// Writes the ride and everything that belongs to it in one transaction: a new ride with its
// seats, its remark procedure, log code 1, the internal action, its copies (log code 28) and
// its return ride (log code 29); a changed ride with log code 2 and its seats. Every ride is
// identified by the key its insert returns. A failure undoes all of it and is thrown. A changed
// ride is written only while the columns the save writes, and its state, are as `read` holds
// them (the outcome's check says what was found).
SaveOutcome saveRide(platform::Db &db, const SaveRequest &request);

// The hand-over to a sub-central is made inside its hours (start to end inclusive, through
// midnight when the end is below the start) and, for the kinds P, Z, C and L, only when that
// kind is switched on.
struct HandOverSettings {
    int start = 0, end = 0;
    bool p = false, z = false, c = false, l = false;
};
bool handOverDue(const QTime &now, const QString &transportKind, const HandOverSettings &s);

} // namespace intake

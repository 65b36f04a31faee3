#pragma once

#include "../ride.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace platform { class Db; }

namespace intake {

// One freight line (pallet or parcel) of a courier ride.
struct FreightLine {
    int plk_id = 0;
    int plk_pla_id = 0;
    int plk_pal_id = 0;
    int plk_lengte = 0, plk_breedte = 0, plk_hoogte = 0;
    int plk_aantal = 1;
    int plk_laadklep = 0;
    int plk_kubiek = 0;
    int plk_tarief = 0;
    QString plk_opmerking;
    double plk_gewicht = 0;
    QString pal_omschrijving;   // the kind's description, read only
};

struct PalletKind {
    int pal_id = 0;
    QString pal_omschrijving;
    int pal_lengte = 0, pal_breedte = 0, pal_hoogte = 0;
};

// A new line of the ride: one item, everything else zero.
FreightLine newFreightLine(int rideId);
// Choosing a kind takes over its dimensions.
void chooseKind(FreightLine &line, const PalletKind &kind);
// The volume of a line: the item's dimensions times the number of items.
int freightVolume(const FreightLine &line);

QList<PalletKind> activePalletKinds(platform::Db &db);
// The ride's lines by kind. A line whose kind is not chosen yet is listed too.
QList<FreightLine> freightLines(platform::Db &db, int rideId);
// Writes a line (a new one when plk_id is 0, which it then receives) with its volume.
void saveFreightLine(platform::Db &db, FreightLine &line);
void deleteFreightLine(platform::Db &db, int lineId);

// ---- the split of a courier order via the central warehouse --------------------------------

struct SplitInputs {
    int rideId = 0;
    int company = 0;
    int con_tarief_koerier = 0;
    QDateTime now;
    // Road distance and minutes between two addresses; a zero leg when there is no answer.
    std::function<RoadLeg(const AddressParts &from, const AddressParts &to)> distance;
};

struct SplitResult {
    bool split = false;
    QString refusal;            // why not, for the user; nothing was written then
    int secondLeg = 0;
    QString key;                // the shared temporary key of both legs
};

// The key of a split: the moment as day, month, year, hour, minute, then the month and the
// seconds again without leading zeros, followed by the ride number.
QString splitKey(const QDateTime &now, int rideId);

inline const QString kSplitCaption = QStringLiteral("Splitsen van een ritopdracht");
QString splitQuestion(int rideId);

// The ride goes to the company's warehouse (filter "+", unpriced, its target the second leg);
// a copy of it goes from the warehouse to the final destination in the delivery window
// (filter "-", its origin the first leg) with copies of the freight lines. One transaction.
SplitResult splitCourierOrder(platform::Db &db, const SplitInputs &in);

} // namespace intake

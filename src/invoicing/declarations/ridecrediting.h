#pragma once

class QWidget;
namespace platform { class Db; }

namespace invoicing::declarations {

// The copies a crediting operation makes of a declared ride.
enum class RideCopies { Credit, CreditAndNew, New };

// Credits a ride and/or copies it anew onto a Vektis trip sheet made or chosen for `sheetNumber`
// (the insurer's UZOVI number or the ride's trip sheet): asks, lets the user make or choose the
// sheet, makes the copies in one transaction and tells what was made. False when nothing was
// made.
bool creditRide(QWidget *parent, platform::Db &db, int company, int rideId, int sheetNumber, RideCopies copies);

} // namespace invoicing::declarations

#pragma once

#include "ride.h"

#include <QString>

namespace intake {

inline constexpr int kLowestTariffKind = 0;
inline constexpr int kHighestTariffKind = 28;

// Rounds x to d decimals, halves away from zero: (Int(x*p) + Int(Frac(x*p)*2)) / p.
double RoundD(double x, int d);
// x rounded to the nearest multiple of 5 * 10^-d (d = 2: to 0.05), halves away from zero.
double round5(double x, int d);

// The price of a ride by its tariff kind. Pure: everything it needs is in `inputs`, which
// the caller fills (see priceRideWithLookups). A tariff that does not exist or a kind
// outside 0-28 gives a result with `priced` false and the reason; nothing is then written.
PriceResult priceRide(const RideRow &ride, const PricingInputs &inputs);

// The look-ups a kind reads beside its tariff and period.
bool kindNeedsBand(int kind);          // kind 22
bool kindNeedsPosition(int kind);      // kind 20
bool kindNeedsRoadLegs(int kind);      // kind 21

// The search value of the fixed price between two positions (kind 20): pickup postcode,
// pickup number, destination postcode and destination number written together.
QString positionSearchValue(const QString &fromPostcode, const QString &fromNumber,
                            const QString &toPostcode, const QString &toNumber);

// An address as the road distance service takes it: street, house number, the first four
// characters of the postcode and the city, joined by single spaces.
QString addressText(const QString &street, const QString &number, const QString &postcode,
                    const QString &city);

// The texts of the refusals, written once beside the rule.
QString unknownTariffText(int tariffId);
QString unknownKindText(int kind, int tariffId);
QString invalidPriceText();

} // namespace intake

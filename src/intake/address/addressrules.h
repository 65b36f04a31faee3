#pragma once

#include "../request/ridevalues.h"

#include <QString>

namespace intake {

// A code typed in front of a street box: "=" street and city, "*" street anywhere in the name
// within the city box's city, "+" street beginning with the text within that city, "-" a fixed
// address by its code, "/" fixed addresses by description.
struct PrefixCode {
    enum class Kind { None, StreetAndCity, StreetInCity, StreetStart, FixedByCode, FixedByDescription };
    Kind kind = Kind::None;
    QString street;   // the street text to look for
    QString city;     // the city text to look for (contained for "=", exact for "*" and "+")
    QString text;     // "/": the description text
    int code = 0;     // "-": the fixed address code, 0 when the text is not a whole number
};
PrefixCode parsePrefixCode(const QString &streetBox, const QString &cityBox);

// A house number as its leading digits: leading blanks skipped, anything after the digits
// ignored, 0 when it does not start with a digit.
int leadingHouseNumber(const QString &text);

// A Dutch postcode in capitals without blanks, split into its four digits and two letters.
struct DutchPostcode {
    QString digits, letters;
    bool complete() const { return !digits.isEmpty() && !letters.isEmpty(); }
};
DutchPostcode splitDutchPostcode(const QString &postcode);

// The street register's series of a house number: "1" even numbers, "0" odd ones.
QString houseNumberSeries(int number);

// Where a segment of the street register holds a house number: on its series side within its
// range, or any number when the segment has no range (a street typed into the register with
// its name, postcode and city only). The number and its series go into the two named
// parameters; `segmentOrder` puts a segment with a range before one without.
QString segmentHoldsNumber(const QString &numberParam, const QString &seriesParam);
QString segmentOrder();

// The two address blocks of a ride.
struct RideSide {
    const char *straat, *nummer, *toevoeging, *postcode, *stad, *land, *syn, *zone, *taxizone;
};
const RideSide &pickupSide();
const RideSide &destinationSide();

// One segment of the street register as the searches hand it over.
struct StreetHit {
    int str_id = 0;
    QString str_wijkcode, str_lettercombinatie, str_straatnaam, str_plaatsnaam, str_gemeentenaam,
        str_provincienaam;
    int str_huisnr_van = 0, str_huisnr_tm = 0;
    int str_zone = 0, str_taxizone = 0;
    // "1234 AB 1-99" as the street search's list shows the range.
    QString rangeText() const;
};

// A fixed address of the company.
struct FixedAddress {
    int vas_id = 0, vas_code = 0;
    QString vas_straat, vas_nummer, vas_toevoeging, vas_postcode, vas_stad, vas_land, vas_opmerking,
        vas_zoekcode, vas_toelichting, vas_latitude, vas_longitude;
    int vas_zone = 0, vas_taxizone = 0, vas_poi = 0;
};

// The ride's country code of a side ("NL", "BE", "DE"); empty counts as "NL".
QString sideCountry(const RideValues &ride, const RideSide &side);

// A chosen street into a side: street, city, zone and taxi zone; the postcode as digits, a
// blank and letters in the Netherlands, the digits alone elsewhere.
void putStreet(RideValues &ride, const RideSide &side, const StreetHit &street);
// The same from a prefix-code search: the postcode always with its letters.
void putPrefixStreet(RideValues &ride, const RideSide &side, const StreetHit &street);
// A fixed address into a side; the driver remark gets "*" and its description appended.
void putFixedAddress(RideValues &ride, const RideSide &side, const FixedAddress &address);

// "lower(column) like lower(:param) escape '\'", for the patterns of platform::likeContains and
// platform::likeStartsWith.
QString likeClause(const QString &column, const QString &param);

} // namespace intake

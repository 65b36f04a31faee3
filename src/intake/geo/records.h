#pragma once

#include <QString>

namespace intake {

// A distance request and its result; passed by value and handed back changed.
struct ZorvanAfstandVia {
    QString oph_straat, oph_nummer, oph_postcode, oph_stad, oph_land;
    long double oph_latitude = 0, oph_longitude = 0;
    QString via_straat, via_nummer, via_postcode, via_stad, via_land;
    long double via_latitude = 0, via_longitude = 0;
    QString best_straat, best_nummer, best_postcode, best_stad, best_land;
    long double best_latitude = 0, best_longitude = 0;
    double Afstand = 0;
    int Minuten = 0;
    double Afstand_A = 0;
    int Minuten_A = 0;
    double Afstand_B = 0;
    int Minuten_B = 0;
    bool Afronden = false;
    bool ViaPunt = false;
};

// One distance query or cache row: Afstand 0 = nothing found, -1 = the web query failed.
struct myKilometers {
    double Afstand = 0;
    int Reistijd = 0;
    QString Postcodevan;
    QString Postcodenaar;
};

// A position; (0, 0) is no position.
struct myLatLong {
    long double Latitude = 0;
    long double Longitude = 0;
};

// The address of a position.
struct TmyGoogleAddressRecordV3 {
    QString ThoroughfareName, PostalCodeNumber, CountryName, CountryNameCode, LocalityName,
        AdministrativeAreaName, StreetNumber, Coordinates, Code, Address, Request;
};

// The address of a position, older service form.
struct TmyGoogleAddressRecord {
    QString CountryNameCode, CountryName, PostalCodeNumber, ThoroughfareName, DependentLocalityName,
        AdministrativeAreaName, address, code, request, coordinates;
};

} // namespace intake

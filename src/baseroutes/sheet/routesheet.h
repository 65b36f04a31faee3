#pragma once

#include <QString>
#include <QVariantMap>

namespace platform { class Db; }

namespace baseroutes {

// What the route sheet of one weekday of a route prints above and below its travellers.
struct RouteSheetHead {
    int roo_id = 0;
    int roo_richting = 0;
    QString roo_omschrijving, roo_synoniem;
    QString Richting;          // "MAANDAG" ...
    QString Plaats;            // "NAAR LOCATIE" / "VANUIT LOCATIE"
    QString Wagen, Chauffeur, Begeleiding;
    QString LocTijd, aLocTijd, bLocTijd;
    QString NormKM, NormTijd, NormKMaanaf, NormReistijdaanaf;
    QString BarCode;
    QString sch_naam, sch_telefoon, locatieAdres, locatieStad;
    QString bdr_bedrijfsnaam;
};

// The head of the sheet of the company's route on weekday `day`: the vehicle, driver and escort
// of the route, or of its deviation of that weekday when it has one; the weekday's time at the
// location, norm figures and driver times. Nothing (roo_id 0) for a route of another company.
RouteSheetHead routeSheetHead(platform::Db &db, int company, int rooId, int day);

// Kilometres as the sheet shows them: rounded to four significant digits, written with two decimals.
QString sheetKilometres(double km);
// Minutes as a time of day from midnight, "hh:mm".
QString sheetMinutes(int minutes);

// The statement of the sheet's travellers of weekday `day` (parameters c, r and locatie: the
// company, the route and the route's location name), by boarding position towards the location
// and by alighting position from it. Columns: faketijd, rei_zoeknaam, adr_telefoon, fakevoorin,
// ziek, rolstoel, rei_toelichting, qrlocatie, adres1, adres2, ver_opmerking.
QString routeSheetTravellersSql(int day, bool byAlighting);

} // namespace baseroutes

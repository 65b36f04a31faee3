#pragma once

#include "../map/routestops.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace platform { class Db; }

namespace baseroutes {

// One traveller of a route day in the manual editor of the norm times: positions and times the
// user may change, and the addresses the map draws.
struct NormEditRow {
    int rei_roo_id = 0, rei_id = 0, rei_ver_id = 0, rei_dag = 0, rei_richting = 0;
    int rei_instap = 0, rei_uitstap = 0;
    QDateTime rei_aankomsttijd;   // boarding time
    QDateTime rei_vertrektijd;    // alighting time
    QString rei_naam;
    int rei_rolstoel = 0;
    QString rei_ophstraat, rei_ophhuisnummer, rei_ophpostcode, rei_ophstad, rei_ophland;
    QString rei_beststraat, rei_besthuisnummer, rei_bestpostcode, rei_beststad, rei_bestland;
    double rei_oph_latitude = 0, rei_oph_longitude = 0, rei_best_latitude = 0, rei_best_longitude = 0;
    int rei_opteltijd = 0;

    QString pickupText() const;        // street, number, postcode and city
    QString destinationText() const;
};

// The travellers of the company's route on weekday `day`, in the screen's order: each with the
// weekday's address (the primary one when the day has none) and the weekday's location (the
// route's own when the day has none), pickup and destination as the route's direction gives them.
QList<NormEditRow> normEditRows(platform::Db &db, int company, int rooId, int day);

// The map's stops of the rows: boarding addresses at their boarding positions, alighting
// addresses at their alighting positions.
RouteStops normEditStops(const QList<NormEditRow> &rows);

inline const QString kSaveNormQuestion = QStringLiteral("Wenst u de normering handmatig aan te passen?");

// Writes the edited positions and times back into the travellers' rows of the weekday and the
// route's norm rows, and marks the route as no longer ordered by the system (roo_optimaliseren 0).
// Times are kept to the minute. One transaction: a failure leaves the route as it was.
// False when the route is not the company's.
bool saveNormEdits(platform::Db &db, int company, int rooId, int day, const QList<NormEditRow> &rows);

} // namespace baseroutes

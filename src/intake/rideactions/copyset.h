#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace platform { class Db; }

namespace intake {

// One ride of a copy set as the copies dialog shows and edits it.
struct CopyRide {
    int pla_id = 0;
    QDateTime pla_datum, pla_tijdstip, pla_tijdstip_locatie, pla_datumtijd;
    int pla_minuten = 0;
    QString pla_opmerking, pla_naam_reiziger, pla_soortwagen;
    int pla_route = 0, pla_van = 0, pla_naar = 0;
    QString pla_ophstraat, pla_ophnummer, pla_ophnummertoe, pla_ophpostcode, pla_ophstad;
    QString pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode, pla_beststad;
};

// The company's rides of the set headed by `firstRide`, by ride number.
QList<CopyRide> copySet(platform::Db &db, int company, int firstRide);

// The moment at the destination after the date or the time at the customer changed.
void recomputeArrival(CopyRide &ride);

inline const QString kArrivalBeforePickupText = QStringLiteral("Tijdstip op locatie ligt op of voor ophaaltijd bij klant");
// Stores the dialog's columns of one ride; refused (nothing written) when the destination
// moment is not after the pick-up moment.
std::optional<QString> storeCopyRide(platform::Db &db, int company, const CopyRide &ride);

// Combines the set into a new planning route: `current` is stop 1, the other rides of the set
// that are in no route follow by ride number. One transaction; gives the route number.
int combineIntoRoute(platform::Db &db, int company, int firstRide, int current);

inline const QString kDissolveQuestion = QStringLiteral("Wenst u de combinatie op te heffen?");
inline const QString kDissolveCaption = QStringLiteral("Ontkoppelen route");

} // namespace intake

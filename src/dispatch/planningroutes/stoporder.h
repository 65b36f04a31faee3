#pragma once

// The stops of a planning route one per row in position order, as the route maintenance
// dialog lists them, and the swap of two stops of the same kind.

#include <intake/services.h>

#include <QDateTime>
#include <QList>
#include <QString>

namespace platform {
class Db;
}

namespace dispatch::planningroutes {

struct StopRow {
    int pla_volgorde = 0; // the position this row stands for
    int pla_id = 0;
    int pla_van = 0, pla_naar = 0;
    QString pla_actie;    // "START", "INSTAP", "UITSTAP" or "STOP"
    QString pla_locatie;
    QString pla_naam_reiziger;
    QDateTime pla_tijdstip, pla_tijdstiplocatie;
    bool boarding() const { return pla_actie == QLatin1String("START") || pla_actie == QLatin1String("INSTAP"); }
};

struct RouteStopRide {
    int pla_id = 0, pla_van = 0, pla_naar = 0;
    bool header = false;
    QString ophstraat, ophnummer, ophpostcode, ophstad, besstraat, bestnummer, bestpostcode, beststad;
    QString naam;
    QDateTime datumtijd, tijdstipLocatie;
};

QList<RouteStopRide> routeStopRides(platform::Db &db, int company, int route);
// One row per position 1..2n that a stop holds (the first stop holding it); positions no stop
// holds, or beyond 2n, give no row.
QList<StopRow> stopRows(const QList<RouteStopRide> &rides);

inline const QString kNotBoardedYetText = QStringLiteral("Uitstappen hier niet mogelijk, klant is nog niet ingestapt");
inline const QString kSameKindOnlyText = QStringLiteral("Wisselen kan enkel tussen twee instap of twee uitstap locaties");

// Swaps the stops of rows `from` and `to` (the position of each row stays); the refusal when
// the swap would let a traveller alight before boarding, or the rows are of different kinds.
QString swapStops(QList<StopRow> &rows, int from, int to);
// The positions the rows give each ride, for writing.
QList<intake::StopPositions> positionsOf(const QList<StopRow> &rows);

} // namespace dispatch::planningroutes

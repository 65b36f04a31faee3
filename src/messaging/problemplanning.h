#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace platform { class Db; }

namespace messaging {

// A waiting ride whose planned driver has a staff interruption at the ride's time.
struct ProblemRide {
    QString Chauffeur;
    int Wagen = 0;
    int Ritnummer = 0;
    QString Reden;
    QDateTime Tijdstip;
    QString Opmerking;
};

// The company's waiting normal rides (only a route's head ride) before `now` plus seven days
// whose planned driver is interrupted (signal type 0) at the ride's time, earliest first.
QList<ProblemRide> problemPlanning(platform::Db &db, int company, const QDateTime &now);

} // namespace messaging

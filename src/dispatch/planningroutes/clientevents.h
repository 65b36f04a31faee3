#pragma once

// Reporting the actual data of completed rides back to the outside party that ordered them:
// event rows appended to `koppelingen`, which an outside link service delivers.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace platform {
class Db;
}

namespace dispatch::planningroutes {

struct ClientRide {
    bool roo_actief = false;
    int roo_pla_id = 0;
    QString roo_status, roo_eigenaar;
    QDateTime roo_start;
    QString roo_naam_reiziger, roo_van, roo_naar;
    QDateTime roo_instaptijd, roo_uitstaptijd;
    QString FakeActief() const { return roo_actief ? QStringLiteral("Ja") : QStringLiteral("Nee"); }
};

// "Soort ritstaten": running services, ended services, or both.
enum class SheetState { Open, Closed, All };
// "Soort ritten".
enum class EventKind { Boarding, Alighting, Administration };

// The company's completed and no-show rides of the party `ebr_code` from `from` up to and
// including `to`, on a trip sheet of the chosen state.
QList<ClientRide> clientRides(platform::Db &db, int company, const QString &ebr_code, const QDate &from, const QDate &to,
                              SheetState state);
// Appends the events of the marked rides in one transaction; the number appended.
int sendClientEvents(platform::Db &db, const QList<ClientRide> &rides, EventKind kind,
                     const QDateTime &now = QDateTime::currentDateTime());

} // namespace dispatch::planningroutes

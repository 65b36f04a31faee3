#pragma once

#include <platform/lookup.h>

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace platform { class Db; }

namespace baseroutes {

// A fixed transport movement of a traveller, with the texts the list shows.
struct Movement {
    int vpr_id = 0;
    int vpr_rei_id = 0;
    int vpr_dag = 1;          // 1 Monday .. 7 Sunday
    QTime vpr_tijdstip{0, 0};
    int vpr_type = 0;         // 0 to the location, 1 to the home address
    int vpr_actief = 1;
    int vpr_adr_id = 0, vpr_vpd_id = 0, vpr_vas_id = 0;
    QString vor_omschrijving, adr_omschrijving, vas_opmerking;

    QString FakeDag() const;
    QString FakeRichting() const;
    QString FakeOphaaladres() const;
    QString FakeBestemming() const;
    QString FakeActief() const;
};

// The movements of the company's traveller whose address, transport form and location exist,
// by day and time.
QList<Movement> travellerMovements(platform::Db &db, int company, int reiId);

// Stores a movement of the company's traveller (a new one when vpr_id is 0), the time without
// its date. Gives the key; 0 when the traveller is not the company's.
int saveMovement(platform::Db &db, int company, Movement m);

inline const QString kCopyToWorkdaysQuestion = QStringLiteral("Wenst u een kopie naar alle werkdagen?");
inline const QString kCopyOtherDirectionQuestion = QStringLiteral("Wenst u een kopie van deze vervoersbeweging?");
inline const QString kDeleteMovementQuestion = QStringLiteral("Wenst u deze vervoersbeweging te verwijderen?");

// Copies the movement to every working day (Monday to Friday) but its own; one transaction.
int copyToWorkdays(platform::Db &db, int company, const Movement &m);
// Copies the movement to the other direction on the same day and time.
int copyToOtherDirection(platform::Db &db, int company, const Movement &m);
// Deletes a movement of the company's traveller.
bool deleteMovement(platform::Db &db, int company, int vprId);

// The choices of the movement's fields: the traveller's transport forms (vpd_id), his active
// addresses (adr_id) and the company's fixed addresses (vas_id).
QList<platform::LookupItem> movementTransportForms(platform::Db &db, int company, int reiId);
QList<platform::LookupItem> movementAddresses(platform::Db &db, int company, int reiId);
QList<platform::LookupItem> movementLocations(platform::Db &db, int company);

} // namespace baseroutes

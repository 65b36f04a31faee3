#pragma once

// Preparing a planning route for a paying agency: the active travellers the agency pays for
// with one transport form, and one waiting ride per chosen traveller between the traveller's
// home and a fixed address, written into the route.

#include <QDateTime>
#include <QList>
#include <QString>

namespace platform {
class Db;
}

namespace dispatch::planningroutes {

struct AgencyTraveller {
    int roo_id = 0; // rei_id
    QString roo_omschrijving;
    bool roo_actief = false;
    bool rolstoel = false;
    QString FakeAdres;
    QString FakeActief() const { return roo_actief ? QStringLiteral("Ja") : QStringLiteral("Nee"); }
    QString FakeRolstoel() const { return rolstoel ? QStringLiteral("Ja") : QStringLiteral("Nee"); }
};

struct FixedAddress {
    QString straat, nummer, toevoeging, postcode, stad, land, opmerking;
};

// The agency's active travellers of the company with the transport form, by name.
QList<AgencyTraveller> agencyTravellers(platform::Db &db, int company, int agency, const QString &vor_id);
// The company's active fixed address.
std::optional<FixedAddress> agencyFixedAddress(platform::Db &db, int company, int vas_id);

struct AgencyRides {
    bool ok = false;
    QString refusal;
    QList<int> rides;
};
// One waiting ride per chosen traveller at `moment`, to the fixed address (`toAddress`) or
// from it, joined to the route and numbered with it; one transaction.
AgencyRides writeAgencyRides(platform::Db &db, int company, int route, const QList<AgencyTraveller> &travellers,
                             const QString &vor_id, const FixedAddress &fixed, bool toAddress, const QDateTime &moment);

} // namespace dispatch::planningroutes

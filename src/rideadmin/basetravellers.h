#pragma once

// The base travellers of a standing ride (NoteerRoutesPerDebiteur) and how a ride made from
// the standing ride is filled up with them.
#include <QList>
#include <QString>

namespace platform { class Db; }

namespace rideadmin {

struct BaseTraveller {
    int npd_id = 0, npd_pla_id = 0, npd_rei_id = 0;
    QString rei_zoeknaam, adr_straat, adr_huisnummer, adr_postcode, adr_stad;
    int rei_kavri = 0;
};
// The base travellers of the template, by name.
QList<BaseTraveller> baseTravellers(platform::Db &db, int templateId);

// A traveller offered to choose: the name, first name, one-line address and debtor number.
struct TravellerChoice {
    int rei_id = 0;
    QString naam, roepnaam, adresregel, rei_zoeknaam;
    int kavri = 0;
};
// The company's active travellers paid for by `payer` who may use the transport kind.
QList<TravellerChoice> baseTravellerCandidates(platform::Db &db, int company, int payer, const QString &transportKind);
// The base travellers of the schedule that made a ride, limited to those who may use its
// transport kind; none for a ride not made from a standing ride (ntr 0).
QList<TravellerChoice> routeCandidates(platform::Db &db, int ntr, const QString &transportKind);

// Adds the traveller to the template's list (a second time when he stands on it already).
void addBaseTraveller(platform::Db &db, int templateId, int travellerId);
// Takes every row of the traveller off the template's list.
void removeBaseTraveller(platform::Db &db, int templateId, int travellerId);

// The templates a list can be copied from: the debtor's templates of the transport kind,
// whatever their status, named by their remark.
struct TemplateChoice {
    int pla_id = 0;
    QString omschrijving;
};
QList<TemplateChoice> copySources(platform::Db &db, int company, int payer, const QString &transportKind);

// PROC_KOPIE_NoteerRoutesPerDebiteur: the source template's base travellers are added to the
// target's; a traveller already on the target is not added twice. Gives the number added.
int copyBaseTravellers(platform::Db &db, int company, int sourceTemplate, int targetTemplate);

// ROUTEAANVULLEN: the traveller joins the route of the waiting ride as a new member, a copy
// of the ride picking him up at his primary address. A ride that is no route yet becomes the
// head of one. Gives the new ride, 0 when the ride no longer waits (another workstation
// planned it meanwhile) or is not the company's.
int addTravellerToRoute(platform::Db &db, int company, int rideId, int travellerId, int user);

} // namespace rideadmin

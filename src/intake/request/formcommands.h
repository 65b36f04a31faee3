#pragma once

#include "ridevalues.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace platform {
class Db;
}

namespace intake {

// ---- commands that change only the ride in the form ----------------------------------------------

// Clears columns as the form's "Wissen" buttons do: a number becomes 0, a text empty, a
// moment empty.
void clearColumns(RideValues &ride, const QStringList &columns);
// The columns each "Wissen" button clears.
inline const QStringList kPlannedVehicleColumns = {
    QStringLiteral("pla_planning"), QStringLiteral("pla_planning_kavri"),
    QStringLiteral("pla_planning_chauffeur"), QStringLiteral("pla_begeleider")};

// "X" beside an address: its synonym and fixed address go; the pickup when `destination` is false.
void clearSynonym(RideValues &ride, bool destination);

// "Wissel adres": pickup and destination change places (address, synonym, taxi zone, zone);
// twice restores the ride.
void swapAddresses(RideValues &ride);

// "?" beside the alarm: the alarm and set-off moments are the pickup moment plus the alarm
// minutes when the alarm comes after ("Na", trigger 1), minus them when before.
void putAlarmMoment(RideValues &ride);

// "Ritkleur": the colour as six lower-case hex digits red, green, blue.
QString rideColour(const QColor &colour);

// The quarter of the hour a moment falls in: 1 for minutes 0-14 up to 4 for 45-59.
int quarterBlock(const QTime &time);

// A standard remark added to the ride's text, after a " - " when there is text already.
void putStandardRemark(RideValues &ride, const QString &opm_tekst);

// The preferred vehicle: its key and fleet number.
void putPreferredVehicle(RideValues &ride, int wag_id, int wag_kavri);

// An address of the debtor ("Selecteer adres van deze debiteur") into the pickup or the
// destination: the address itself, no zone, synonym or taxi zone; its telephone and mobile
// become the ride's.
void putDebtorAddress(RideValues &ride, bool destination, const QVariantMap &adressen);

// A contact of the debtor: e-mail, mobile as telephone, name and department as reference.
struct DebtorContact {
    QString naam, telefoon, mobiel, email;
    QString afdeling; // the department's number
    QString toelichting;
};
void putContact(RideValues &ride, const DebtorContact &contact);

// A fixed address ("Vast adres") into the pickup or destination; its remark is added to the
// driver's remark after a "*".
void putFixedAddress(RideValues &ride, bool destination, const QVariantMap &vasteadressen);

// An address taken over from the web address search.
struct WebAddress {
    QString synoniem, straat, huisnummer, postcode, stad, land;
};
void putWebAddress(RideValues &ride, bool destination, const WebAddress &address);

// An address of an authorisation (adressenpermachtiging) into the pickup or destination; no
// country means the Netherlands.
void putAuthorisationAddress(RideValues &ride, bool destination, const QVariantMap &adressenpermachtiging);

// ---- what the one-second timers keep in line -------------------------------------------------

// The tab a transport kind shows beside the common ones; empty for kinds without one.
QString tabOfTransportKind(const QString &kind);
inline const QStringList kTransportKindTabs = {
    QStringLiteral("Pakketdienst"), QStringLiteral("Zorgvervoer"), QStringLiteral("Luchthavenvervoer"),
    QStringLiteral("Treintaxi"), QStringLiteral("Collectief vervoer")};
// "Zitplaatsvervoer" is for an ordinary ride that is not made a noted ride at once.
bool seatTransportEnabled(const QString &pla_soortrit, bool noteRideChecked);

// ---- commands that write at once --------------------------------------------------------------

// "Weigeren": one refusal of the user at `now`, counted by its quarter of the hour, and log
// code 99; both or neither.
void recordRefusal(platform::Db &db, int company, int user, const QDateTime &now);

// Puts a requester's key on the block list with the reason the user gave.
void blockRequester(platform::Db &db, const QString &reason, const QString &key);
inline const QString kBlockCaption = QStringLiteral("Blokkeerlijst controle");
inline QString blockQuestion(const QString &key)
{
    return QStringLiteral("Wenst u %1 te blokkeren?").arg(key);
}

// "AANDACHT VERWIJDEREN": the debtor's attention note is emptied.
void clearAttention(platform::Db &db, int company, int debtor);

// ---- the lists of the form -------------------------------------------------------------------------

struct ListItem {
    QVariant key;
    QString text;
    QVariant extra; // a second value the choice carries (the vehicle's fleet number)
};

// The company's active vehicles ("12 - MERCEDES - AB-12-CD"), by fleet number; extra: wag_kavri.
QList<ListItem> preferredVehicles(platform::Db &db, int company);
// The company's active staff (escorts only when `escorts`) by search name; extra: chf_kavri.
QList<ListItem> preferredStaff(platform::Db &db, int company, bool escorts);
// The standard remarks by description; extra: opm_tekst.
QList<ListItem> standardRemarks(platform::Db &db);
// A code table's rows (key, text) in the order of the text, the company's only when it has a
// company column, the active ones only when it has an active column; nothing when the table
// is not installed (its window comes with the code tables).
QList<ListItem> codeTable(platform::Db &db, const QString &table, const QString &keyColumn,
                          const QString &textColumn, const QString &companyColumn = {}, int company = 0,
                          const QString &activeColumn = {});

// The debtor's active addresses by street, with every column of the row.
QList<QVariantMap> debtorAddresses(platform::Db &db, int company, int debtor);
// The debtor's contacts.
QList<DebtorContact> debtorContacts(platform::Db &db, int company, int debtor);
// An active fixed address of the company by its key.
std::optional<QVariantMap> fixedAddress(platform::Db &db, int company, int vas_id);
// The statement the fixed-address search lists (company bound as :b).
QString fixedAddressSearchSql();

} // namespace intake

#pragma once

// What the funeral planning board reads and writes: one row per order line of a funeral task in
// a period, with its order, task, article, vehicle and ride; the tasks whose warning is due and
// their acknowledgement; the lists of its filters; and the dashboards' year figures.
#include <platform/money.h>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform {
class Db;
class Dialect;
} // namespace platform

namespace orders::funeral {

// The filters of the board: the date range (left out while a dossier is chosen), the ticked
// sub-centrals (while the sub-central filter is on), a vehicle (wag_id), a vehicle kind, a staff
// member (by staff number), a dossier and a client.
struct BoardFilter {
    int company = 0;
    QDate start, end;
    bool subcentralsOn = false;
    QList<int> subcentrals;
    int wagen = 0;
    QString wagensoort;
    int chauffeur = 0;
    QString dossier;
    int opdrachtgever = 0;
};

struct BoardQuery {
    QString sql;
    QVariantMap binds;
};
// The board's statement for the filters: the company's order lines of funeral tasks whose
// article is shown on work slips, by the task's start, then the ride (highest first).
BoardQuery boardQuery(const BoardFilter &filter);
QList<QVariantMap> boardRows(platform::Db &db, const BoardFilter &filter);

// A ride address as the board shows it: street, number, addition, " - ", postcode and city,
// and on a new line the address's name when it differs from street and number.
QString boardLocation(const QString &street, const QString &number, const QString &addition, const QString &postcode,
                      const QString &city, const QString &synonym);

// The workstation setting "Standaard controle tijd planbord".
enum class AlarmCheck { TransportOnly = 0, AllTasks = 1 };

// A task whose warning is due: its key, the moment warned for (the arrival of its ride when
// only transport is checked, else its start), the deceased, the article and the client.
struct DueAlarm {
    int uiw_id = 0;
    QDateTime moment;
    QString uit_naam, art_omschrijving, rei_bedrijfsnaam;
};
// The company's tasks not acknowledged whose moment lies within their warning minutes from now
// (however old), once each, in the order of their moment; only those of the ticked sub-centrals
// when the filter is on.
QList<DueAlarm> dueAlarms(platform::Db &db, int company, AlarmCheck check, const std::optional<QList<int>> &subcentrals);
// Acknowledges a task for everyone; false when someone else did so first.
bool acknowledgeAlarm(platform::Db &db, int uiwId, int user);

// The details of a row: the ride's via points, and an active staff member of the company by
// staff number (upper-case search name, work phone and key).
QList<QVariantMap> viaPoints(platform::Db &db, int rideId);
struct StaffMember {
    int chf_id = 0;
    QString zoeknaam, werktelefoon;
};
std::optional<StaffMember> staffMember(platform::Db &db, int company, int number);
// The ride of a row (the columns the board's pages show); empty when none.
QVariantMap boardRide(platform::Db &db, int rideId);

// The lists of the filter searches: the company's active vehicles (Nummer, Omschrijving,
// Soort, Kenteken, ID), active staff (Zoeknaam, Naam, Nummer, Sleutel), the vehicle kinds
// (Omschrijving, Soort) and the dossiers of the company's funeral orders whose order header is
// open (Dossier, Naam).
QList<QVariantMap> filterVehicles(platform::Db &db, int company);
QList<QVariantMap> filterStaff(platform::Db &db, int company);
QList<QVariantMap> filterVehicleKinds(platform::Db &db);
QList<QVariantMap> filterDossiers(platform::Db &db, int company);

// ---- the dashboards --------------------------------------------------------------------------

// One row per sub-central ("Overig" for none, first), by description, with its figure, and
// the total over all rows.
struct YearFigures {
    QList<QPair<QString, platform::Decimal>> rows;
    platform::Decimal total;
};
// The net amount of the company's invoiced orders dated in the year, by the sub-central of the
// order's debtor.
YearFigures revenueBySubcentral(platform::Db &db, int company, int year);
// The number of the company's open and closed funeral orders started in the year, by their
// sub-central.
YearFigures ordersBySubcentral(platform::Db &db, int company, int year);

// ---- funeral directors per debtor ------------------------------------------------------------

// The funeral directors of the company: its active fixed addresses of group 15, shown as the
// description, " - " and the city.
QList<QPair<int, QString>> funeralDirectors(platform::Db &db, int company);
// The links whose client (of the company) and director are both active, by the client's
// search name: bpr_id, bpr_rei_id, bpr_vas_id, rei_zoeknaam, vas_opmerking.
QList<QVariantMap> directorLinks(platform::Db &db, int company);
// Stores a link (new when `bprId` is 0); its key.
int storeDirectorLink(platform::Db &db, int bprId, int debtor, int director);
void deleteDirectorLink(platform::Db &db, int bprId);

} // namespace orders::funeral

#pragma once

// The rental contracts in the database: the availability of a vehicle, the rental articles,
// a new contract with its order and lines, the changes of a contract, the rental slips list,
// the planning board's contracts and the chain rental. Each change is one transaction.
#include "rental.h"

#include <QDate>
#include <QList>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace fleet {

// Controleer_beschikbaarheid: true when no other contract of the company that is not deleted
// holds the vehicle in a period that meets [begin, eind] (touching ends meet). An article
// without a vehicle (0) is always free; `ownContract` is left out of the count. A failing
// query counts as not free.
bool Controleer_beschikbaarheid(platform::Db &db, int wagen, int bedrijf, const QDateTime &begin,
                                const QDateTime &eind, int ownContract = 0);

// The company's rental articles (art_verhuur 1) with their VAT percentage, by description.
QList<RentalArticle> rentalArticles(platform::Db &db, int company);
std::optional<RentalArticle> rentalArticle(platform::Db &db, int company, int artId);
// The odometer of the company's vehicle (0 when it has none); nothing without such a vehicle.
std::optional<int> vehicleOdometer(platform::Db &db, int company, int wagId);

// One contract of the company (every res_ column); empty when there is none.
QVariantMap readContract(platform::Db &db, int company, int resId);

// A new contract: its order for the renter (`order`: the opd_ columns of the header), the
// rental line at the contract's price and count, a line per follow-up article at its article
// price, and the contract itself, in one transaction. The keys of the contract and its order.
struct NewRental {
    int res_id = 0, opd_id = 0;
};
NewRental createRental(platform::Db &db, int company, int user, QVariantMap contract, QVariantMap order,
                       const RentalArticle &article, int payTermDays, const QDate &today);

// Writes the changes of the company's contract (its article and price stay); false when it is
// gone.
bool updateContract(platform::Db &db, int company, int resId, const QVariantMap &values);

// The rental slips list: the company's contracts that are not deleted, with their order and
// vehicle (wag_kavri, wag_kenteken), started in the month and year (0: any), of one debtor
// when given; newest order change and start first.
struct RentalSlipFilter {
    int month = 0, year = 0;
    std::optional<int> debtor;
};
QList<QVariantMap> rentalSlips(platform::Db &db, int company, const RentalSlipFilter &filter);

// "Wijzigen wagennummer": the contract goes onto the company's vehicle with this fleet number;
// false when the company has no such vehicle.
bool moveContractToVehicle(platform::Db &db, int company, int resId, int fleetNumber);
// The contract is planned in the central ride screen (state 9).
void markContractPlanned(platform::Db &db, int company, int resId);

// The ride "Klaarzetten verhuur" that prepares a contract's vehicle (from the rental slips
// list's row) at the company's address on the evening before the start, marked with
// `marker` in pla_temp so it is found again once stored.
QVariantMap preparationRide(platform::Db &db, int company, const QVariantMap &slip, const QString &marker);

// The planning board: the company's contracts that start on the day and are not deleted,
// with their order.
QList<QVariantMap> boardContracts(platform::Db &db, int company, const QDate &day);
// A dragged contract gets its new period, in one transaction, only while it is still the
// company's, not deleted or closed, its order still open, and the vehicle free then; the
// refusal otherwise.
std::optional<QString> moveContractPeriod(platform::Db &db, int company, int resId, const QDateTime &start,
                                          const QDateTime &end);
inline const QString kContractNotMovable =
    QStringLiteral("Deze verhuurbon werd intussen gewijzigd of afgesloten en kan niet verplaatst worden");
// "Verwijderen" on the board: the contract, and its order with its lines while the order is
// still open, in one transaction.
void deleteBoardContract(platform::Db &db, int company, int resId);

// "RESERVERINGEN AANMAKEN": per period a copy of the contract with its own order and lines
// (price and count 0), each copy one transaction; `progress` hears each copy made. The
// number of copies.
int createChainCopies(platform::Db &db, int company, int user, const QVariantMap &contract,
                      const QList<QPair<QDateTime, QDateTime>> &periods, int payTermDays,
                      const std::function<void(int)> &progress = {});

// The stored procedure UpdateVerhuurKm for the company: each vehicle's rental kilometres of
// the current year (from its contracts) and its kilometres of the current year (from its trip
// sheets).
void UpdateVerhuurKm(platform::Db &db, int company, int year);
void registerRentalProcedures();

} // namespace fleet

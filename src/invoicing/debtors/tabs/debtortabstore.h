#pragma once

// What the debtor screen's history and group-transport pages read and change of one debtor:
// his rides and those of the debtors he pays for, his orders and invoices, his noted rides and
// his group-transport participations. Every read and write stays in the active company.
#include "../debtorrules.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace platform { class Db; }

namespace invoicing {

// A year and month of the period tabs; 0 is "Alles".
struct Period {
    int year = 0;
    int month = 0;
};

// The debtor's rides and those of every debtor whose paying party he is, newest first.
QList<QVariantMap> debtorRides(platform::Db &db, int company, int rei, Period period);
// The debtor's own orders and invoices: open ones first, then final ones by descending number.
QList<QVariantMap> debtorInvoices(platform::Db &db, int company, int rei, Period period);
// The debtor's noted rides (template rides with their weekly schedule).
QList<QVariantMap> debtorNotedRides(platform::Db &db, int company, int rei);

// The colour of a noted ride's weekday cell; the later rule wins.
enum class WeekdayColour { Runs, Idle, Inactive, Ended };
WeekdayColour weekdayColour(const QVariant &day, int ntrActief, const QDateTime &vanaf, const QDateTime &tot,
                            const QDate &today);

// The debtor's group-transport participations with their route and location.
QList<QVariantMap> debtorParticipations(platform::Db &db, int company, int rei);

enum class GroupChange { Sick, Well, Off, On };
struct GroupChangeText {
    QString question, caption;
};
GroupChangeText groupChangeText(GroupChange change, const QString &aanhefnaam);
// The marker a sick or switched-off traveller's waiting rides get in their remark.
QString groupMarker(GroupChange change, const QDateTime &now);
// Changes the participation from the state the change starts from, and marks or unmarks the
// debtor's waiting group-transport rides made from it, in one transaction. False when the
// participation is no longer in that state (another workstation changed it): nothing changes.
bool changeParticipation(platform::Db &db, int company, int rei, int verId, GroupChange change, const QDateTime &now);

// ---- taxi vouchers ----------------------------------------------------------------------------------
// The vouchers the debtor holds, by reference.
QList<QVariantMap> debtorVouchers(platform::Db &db, int company, int rei);
// The company's pool: vouchers held by nobody, still usable, whose expiry day is yesterday or later.
QList<QVariantMap> voucherPool(platform::Db &db, int company, const QDate &today);
// Hands a pool voucher to the debtor; false when it left the pool meanwhile.
bool handVoucher(platform::Db &db, int company, int rei, int couId);
// Gives an unused voucher of the debtor back to the pool; false when it was used or moved meanwhile.
bool returnVoucher(platform::Db &db, int company, int rei, int couId);
// The three lines of a voucher's label: reference, expiry and value (a percentage with "%").
QStringList voucherLabelLines(const QVariantMap &voucher, QChar decimalPoint);

// ---- savings cards -----------------------------------------------------------------------------------
// Gives every active sub-debtor of the debtor the card number of his debtor number and its card
// code, overwriting what was there; `step` after each. Gives the number of sub-debtors.
int generateSubDebtorCards(platform::Db &db, int company, int rei, const CardCodeSettings &settings,
                           const std::function<void()> &step = {});
// Appends the card of every active sub-debtor that has a card number; gives the number appended.
int addSubDebtorCardsToPrintList(platform::Db &db, int company, int rei, const std::function<void()> &step = {});
// Appends the debtor's card to the card printer's list when he has a card number; false when not.
bool addCardToPrintList(platform::Db &db, int company, int rei);
// Empties the company's card printer list.
void clearCardPrintList(platform::Db &db, int company);

} // namespace invoicing

#pragma once

// What the debtor screen's history and group-transport pages read and change of one debtor:
// his rides and those of the debtors he pays for, his orders and invoices, his noted rides and
// his group-transport participations. Every read and write stays in the active company.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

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

} // namespace invoicing

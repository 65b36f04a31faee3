#pragma once

// The agenda of booked rides: ordinary rides waiting or under way, for a day, a month, a year
// or always, optionally of one debtor, earliest first.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace platform { class Db; }

namespace rideadmin {

// The period the list shows: a day, a month (day 0), a year (month and day 0), or every date
// (year 0); and the debtor of the last debtor filter (0 for none).
struct AgendaFilter {
    int year = 0, month = 0, day = 0;
    int debtor = 0;
    static AgendaFilter ofDay(const QDate &d) { return {d.year(), d.month(), d.day(), 0}; }
};
// The first day of the period and the day after it; both invalid for every date.
std::pair<QDate, QDate> agendaPeriod(const AgendaFilter &filter);

// The columns of the list, in the order shown, with their titles.
const QStringList &agendaColumns();
const QStringList &agendaTitles();

struct AgendaRows {
    QList<QVariantList> rows;   // per ride the agendaColumns() values
};
// The company's rides of kind "S" in status W, T, R, K or L within the period, by date and
// time; on a sub-central workstation (`subCentral` above 0) only that sub-central's rides.
AgendaRows readAgenda(platform::Db &db, int company, const AgendaFilter &filter, int subCentral);

// The word the list shows for a status letter ("Wachtend", ...); the letter itself otherwise.
QString agendaStatusText(const QString &pla_status);

} // namespace rideadmin

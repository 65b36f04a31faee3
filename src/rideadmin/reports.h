#pragma once

// The printed reports of the ride administration: the complaint form, a ride's history and the
// rides per debtor.
#include <QDate>
#include <QString>

class QWidget;
namespace platform { class Db; }

namespace rideadmin {

// The layout file as the installation keeps it: the program folder's Rapporten first, else the
// copy delivered inside the program.
QString reportLayoutFile(const QString &programFolder, const QString &file);

// The print preview of one complaint of the company; false when it failed (the reason shown).
bool showComplaintForm(QWidget *parent, platform::Db &db, const QString &programFolder, int company, int complaint);

// The print preview of a ride's history: its transactions with the ride's details; false when
// it failed (the reason shown).
bool showRideHistory(QWidget *parent, platform::Db &db, const QString &programFolder, int company, int ride);

// The company's rides of the debtors `fromDebtor` to `toDebtor` (rei_kavri, both inclusive)
// with status `status`, on the days `fromDate` to `toDate` (whole days). The preview shows only
// when a ride matches; true then and when nothing matches, false after a failure, which is
// shown to the user.
bool RapportRittenPerDebiteur(QWidget *parent, platform::Db &db, const QString &programFolder, int company,
                              int fromDebtor, int toDebtor, const QString &status, const QDate &fromDate,
                              const QDate &toDate);

} // namespace rideadmin

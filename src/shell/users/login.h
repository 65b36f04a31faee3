#pragma once

#include <login/services.h>
#include <shell/schema.h>

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform { class Db; }

namespace shell {

class THoofdscherm;

// True when the recorded version is not older than the expected one, compared as numbers.
bool databaseVersionIsCurrent(const QString &recorded);

// The first command-line argument when it names a query file (".QDF", any case); else empty.
QString queryFileArgument(const QStringList &arguments);

// True when the recorded back-up date is more than seven days before today. Without a date
// there is nothing to compare: no back-up manager keeps this database.
bool backupIsOverdue(const QDate &lastBackup, const QDate &today);

// The record handed to the log-in library: the main window's user with the connection the
// program has open, so the library checks the same user table.
ZorvanUser loginRecord(const ZorvanUser &user, const platform::Db &db, const QString &programFolder);

// Runs the log-in library and keeps what it returns of the user; the connection fields of
// the main window's record stay as the settings made them.
void callLoginLibrary(THoofdscherm &w, platform::Db &db);

// The full log-in after the library: the database version, the session registration, the
// user's company with its mail and map settings, the module menus, status message 4000 and
// the user's rights. `closeForms` closes every other open form.
void logIn(THoofdscherm &w, platform::Db &db);
// The log-out, followed by the log-in of the next user.
void logOut(THoofdscherm &w, platform::Db &db, const std::function<void()> &closeForms);
// What the log-out does without the database: the forms closed, the side panels and the
// user's menus gone, "Inloggen" offered. A lost connection logs out so; the session row is
// marked ended at the workstation's next connect.
void endSession(THoofdscherm &w, const std::function<void()> &closeForms);

// The rights of the logged-in user over the main window: section rights, per-action rights
// and online state; also the right to the workstation settings. False when the user has no
// row any more (the user was then told, and should be logged out).
bool applyUserRights(THoofdscherm &w, platform::Db &db);

// The module menu switch: on after a log-in, off while nobody is logged in.
void switchModuleMenus(THoofdscherm &w, bool on);
// The parts of the main window that the switch changes.
struct MainWindowSwitches mainWindowSwitches(THoofdscherm &w);

} // namespace shell

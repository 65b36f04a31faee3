#pragma once

#include <platform/schema.h>

#include <QDate>
#include <QString>

#include <optional>

class QWidget;
namespace platform { class Db; }
namespace shell { class CommandRegistry; struct OwnerServices; }

namespace dispatch {

// The dispatch tables: ride status codes, vehicle groups, and the indexes of the screen's lists.
platform::SchemaComponent schema();

// The dispatch screen's commands of the main window.
void registerCommands(shell::CommandRegistry &registry);
// What the dispatch screen offers other parts through the shell: the vehicle groups and the
// check of a stored ride condition.
void registerServices(shell::OwnerServices &owners);

// A stored condition on rides (a saved ride filter `ritfilters.rfi_tekst`, a sub-central's
// `sub_filter_ritten`) as the dispatch screen will add it to its ride list: it is prepared
// against the ride list's tables, with nothing read or written. The refusal to show, or
// nothing when the condition can be used. Call it before such a condition is saved.
std::optional<QString> checkRideCondition(platform::Db &db, const QString &condition);

// The ride detail window ("details van de ritopdracht") for one ride (`pla_id`), shown
// modally over `owner`. False when the window could not be shown.
bool showRideDetails(QWidget *owner, int rit);

// The main window's ToonRitopdracht: the detail window of a ride over the main window;
// errors go to the exception handler.
bool ToonRitopdracht(int rit);

// The transactions of one ride ("Overzicht transacties per rit"), shown modally.
void showRideTransactions(QWidget *owner, int rit);

// The work sheet of the planned rides of one day of one driver (his number) or escort (his
// staff id), written as PDF to `path`, as the plannings mailed to the staff carry it. False,
// with nothing written, when that day lists none of the company's rides for him; a file that
// cannot be written throws the report's error.
bool writeDayWorkSheetPdf(platform::Db &db, int company, bool escort, const QDate &day, int person, const QString &path);

} // namespace dispatch

namespace dispatch {

// The dispatch screen's UpdateAgenda: the session's ridesChanged for several rides, which an
// open screen answers with a refresh.
void UpdateAgenda();

} // namespace dispatch

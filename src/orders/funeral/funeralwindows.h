#pragma once

// How the funeral windows open each other and the windows of other parts of the program: the
// ride request in funeral mode, the task screen, the intake and the documents of an order.
#include <QString>
#include <QVariantMap>

#include <optional>

class QWidget;
namespace platform { class Db; }

namespace orders::funeral {

// A new ride through the ride request form, filled with `values` (their creation key pla_temp
// among them), with the funeral hand-over set while it is open. The key of the ride the form
// saved; 0 when it saved none. The dispatch screen hears of the ride from the form itself.
int takeFuneralRide(QWidget *parent, platform::Db &db, const QVariantMap &values);
// The same, for a ride the caller stores itself with its own rows: the ride as the form
// completed it, not stored; empty when the user closed the form without saving.
QVariantMap completeFuneralRide(QWidget *parent, const QVariantMap &values);
// A stored ride opened for change in funeral mode.
void changeFuneralRide(QWidget *parent, int rideId);
// Whether the user may take rides (the main window's ride request is enabled for him); told
// when not.
bool mayTakeRides(QWidget *parent);

// The task screen over a funeral order, modal.
void openTasks(QWidget *parent, platform::Db &db, int company, const QVariantMap &order);
// The intake over a new order (uitId 0) or a stored one, modal; true when it was saved. The
// client button of a stored order shows `clientCaption` when the opener gives one.
bool openIntake(QWidget *parent, platform::Db &db, int company, int uitId,
                const std::optional<QString> &clientCaption = std::nullopt);
// The documents of a funeral order, modal.
void openDocuments(QWidget *parent, platform::Db &db, int company, const QVariantMap &order);

} // namespace orders::funeral

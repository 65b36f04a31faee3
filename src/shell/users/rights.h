#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class QAction;
class QObject;

namespace platform { class Db; }

namespace shell {

// What a logged-in user may do is decided in three layers over the main window's items
// (actions, menus, toolbar buttons, found by object name, so an item that is not built yet is
// simply passed over): the section rights of the user's `portaal` row, the per-action rows of
// `beveiliging` and the workstation's online state. Every change a layer makes is remembered
// with the item's state before it, so the next user's rights start from the menu switch's
// state and never from what the previous user was allowed.

// The main window's action list ActMenus: actions join it with their category.
void addToActMenus(QList<QAction *> &actMenus, QAction *action, const QString &category);
QString actionCategory(const QAction *action);

// Puts back every item a rights layer changed, to its state before the first change.
void resetRights(QObject *root);

// The section rights of one `portaal` row (column name -> value) applied to the items under
// root. A column value other than 1 counts as off.
void applySectionRights(QObject *root, const QVariantMap &portaalRow);

// The user's `portaal` row, or an empty map when there is none.
QVariantMap portaalRow(platform::Db &db, int por_id);

// The per-action rights of one user over the list, in list order: an action with a row is
// shown when bev_visible is 1 and enabled when bev_enabled is 1; without a row it is left as
// it is. False when a database error stopped the walk.
bool Beveiliging(const QList<QAction *> &actions, int por_id, platform::Db &db);

// The online state: offline hides the internet menu items and disables the internet actions.
// Online gives back nothing the user's rights took away.
void OfflineRechten(QObject *root, bool online);

// The items the online state switches.
QStringList onlineMenuItems();
QStringList onlineActions();

} // namespace shell

namespace shell {

// The upkeep of one user's per-action rows. Each answers false when the database refused,
// instead of raising: the rights form then leaves its tree as it was.
bool action_exists(platform::Db &db, const QString &action, int por_id);
// A new row with both flags on; never a second row for the same user and action.
bool InsertAction(platform::Db &db, int por_id, const QString &action);
bool DeleteAction(platform::Db &db, int por_id, const QString &action);
bool DeleteAllActions(platform::Db &db, int por_id);
bool GetSettings(platform::Db &db, bool &hidden, bool &disabled, const QString &action, int por_id);
bool SetSettings(platform::Db &db, bool hidden, bool disabled, const QString &action, int por_id);
// Gives `toUser` the rows of `fromUser` for the actions he has no row for yet.
bool CopyRights(platform::Db &db, int fromUser, int toUser);
// Users of the company with rights rows to copy from, without the logged-in and the edited user.
QList<QVariantMap> copyRightsSources(platform::Db &db, int bdr_id, int loggedIn, int edited);

} // namespace shell

#pragma once

#include <platform/schema.h>
#include <platform/tablestore.h>

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace shell::admin {

// The tables of the administrator's tasks.
platform::SchemaComponent schema();

// The interval choices of a system script and the value each stores in sys_soort. "Taak
// eenmalig uitvoeren" stores 8, the one value the other choices leave free.
const QList<QPair<QVariant, QString>> &scriptIntervals();

// A new script: its window from now to a week ahead (midnight), named after the time,
// inactive, every two weeks.
QVariantMap newScriptRow(const QDateTime &now);

// The store check of a script row with the text of its script editor: an active script needs
// a text, every script a description. Completes the row with the encoded script, the user who
// stores it and the active company: the database side runs it with that company's jobs, and
// only while that user may maintain scripts.
std::optional<platform::StoreRefusal> checkScriptRow(QVariantMap &row, const QString &script, int user, int company);

// Whether the user may maintain system scripts, as the menu command's rights have it: an active
// user with the right "Beheer software" who is not a restricted account, and whose own rights do
// not hide or switch off "Systeemscripts".
bool mayMaintainScripts(platform::Db &db, int user);

// The stored script (sys_opdracht) as text, and back.
QString decodeScript(const QString &stored);
QString encodeScript(const QString &script);

} // namespace shell::admin

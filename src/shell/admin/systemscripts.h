#pragma once

#include <platform/schema.h>
#include <platform/tablestore.h>

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform { enum class Engine; }

namespace shell::admin {

// The tables of the administrator's tasks.
platform::SchemaComponent schema();

// The interval choices of a system script and the value each stores in sys_soort. "Taak
// eenmalig uitvoeren" stores 8, the one value the other choices leave free.
const QList<QPair<QVariant, QString>> &scriptIntervals();

// How long a script may run unless its row says otherwise (sys_tijdslimiet), and the most it may
// say. An embedded database lets the workstations wait 10 seconds for another writer: a script
// within that never makes a save fail there.
inline constexpr int kDefaultScriptSeconds = 10;
inline constexpr int kMaxScriptSeconds = 3600;

// What a script may do: it is the office's own SQL and acts on the whole database, the rows of
// every company included, so it is bounded by the database itself.
QString scriptScopeText();

// A new script: its window from now to a week ahead (midnight), named after the time,
// inactive, every two weeks, with the default time limit.
QVariantMap newScriptRow(const QDateTime &now);

// A script as the database side carries it out: its statements (platform::sqlStatements), or the
// Dutch refusal of a text that cannot be read or of the first statement that reaches outside the
// database (platform::reachOutsideTheDatabase), naming the statement and what it reaches. Checked
// before a script is stored and again before it runs.
struct ScriptStatements {
    QStringList statements;
    QString refusal;
};
ScriptStatements scriptStatements(const QString &script, platform::Engine engine);

// The store check of a script row with the text of its script editor: an active script needs
// a text, every script a description and statements that stay inside the database. Completes
// the row with the encoded script, the user who stores it and the active company: the database
// side runs it with that company's jobs, and only while that user may maintain scripts.
std::optional<platform::StoreRefusal> checkScriptRow(QVariantMap &row, const QString &script, int user, int company,
                                                    platform::Engine engine);

// Whether the user may maintain system scripts, as the menu command's rights have it: an active
// user with the right "Beheer software" who is not a restricted account, and whose own rights do
// not hide or switch off "Systeemscripts".
bool mayMaintainScripts(platform::Db &db, int user);

// The stored script (sys_opdracht) as text, and back.
QString decodeScript(const QString &stored);
QString encodeScript(const QString &script);

} // namespace shell::admin

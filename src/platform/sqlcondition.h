#pragma once

// A condition that a user typed or stored (a ride filter, a mailing list's filter) goes into a
// statement's WHERE clause as text, so it is checked first: it may only compare the columns it
// is given with fixed values. No function (a sleep, a lock, a setting), no subquery (another
// table, another company), no parameter the program did not bind itself, no second statement
// and no bracket that closes the clause it is put in. The grammar:
//   expr      := and { OR and }
//   and       := not { AND not }
//   not       := NOT not | primary
//   primary   := '(' expr ')' | operand rest
//   rest      := compare operand | [NOT] IN '(' value { ',' value } ')' | [NOT] LIKE operand
//              | IS [NOT] NULL | [NOT] BETWEEN operand AND operand
//   operand   := column | value
//   value     := 'text' | number | '-' number | NULL | a parameter of `parameters`
// A column never is one that holds a secret (isSecretColumn).
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {

struct SqlConditionRules {
    // What the columns belong to, as the refusal names it: "van de ritten".
    QString subject;
    // Whether a word is a column the condition may compare; lower case.
    std::function<bool(const QString &column)> isColumn;
    // Whether a word may stand before "." as the table of a column; none when empty.
    std::function<bool(const QString &table)> isTable;
    // The placeholders (":name") the program binds itself for a condition it made.
    QStringList parameters;
};

// Why the condition cannot go into a WHERE clause, in Dutch; nothing when it can.
std::optional<QString> sqlConditionRefusal(const QString &condition, const SqlConditionRules &rules);

} // namespace platform

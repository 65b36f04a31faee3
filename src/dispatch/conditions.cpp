#include "ridelist.h"
#include "services.h"

#include <platform/db.h>

namespace dispatch {

namespace {

// True when the parentheses outside quoted text close in order and all close.
bool balanced(const QString &text)
{
    int depth = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('('))
            ++depth;
        else if (!quoted && c == QLatin1Char(')') && --depth < 0)
            return false;
    }
    return depth == 0 && !quoted;
}

} // namespace

std::optional<QString> checkRideCondition(platform::Db &db, const QString &condition)
{
    const QString text = condition.trimmed();
    if (text.isEmpty())
        return QStringLiteral("Voer een voorwaarde in voor de ritten");
    // The condition is placed inside the list's WHERE clause: it may not end the statement or
    // comment out what follows it.
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1String("--")) || text.contains(QLatin1String("/*")))
        return QStringLiteral("De voorwaarde mag geen ';', '--' of '/*' bevatten");
    // Balanced, so it cannot close the parenthesis around it and escape the list's other
    // conditions (the company, the view).
    if (!balanced(text))
        return QStringLiteral("De haakjes en aanhalingstekens van de voorwaarde sluiten niet");
    platform::Transaction tx(db);   // never committed: nothing of the check stays
    try {
        db.scalar(QStringLiteral("select count(*)") + rideListFrom() + QStringLiteral(" where (") + text
                  + QStringLiteral(") and 1 = 0"));
    } catch (const platform::DbError &e) {
        return QStringLiteral("De voorwaarde is geen geldige voorwaarde op de ritten: ") + e.message();
    }
    return std::nullopt;
}

} // namespace dispatch

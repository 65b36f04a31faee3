#include "ridelist.h"
#include "services.h"

#include <platform/db.h>

namespace dispatch {

std::optional<QString> conditionShapeRefusal(const QString &condition)
{
    // The condition is placed inside the list's WHERE clause: it may not end the statement,
    // comment out what follows it, or close the parenthesis around it and so escape the
    // list's other conditions (the company, the view).
    if (condition.contains(QLatin1Char(';')) || condition.contains(QLatin1String("--")) || condition.contains(QLatin1String("/*")))
        return QStringLiteral("De voorwaarde mag geen ';', '--' of '/*' bevatten");
    int depth = 0;
    bool quoted = false;
    for (const QChar c : condition) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('('))
            ++depth;
        else if (!quoted && c == QLatin1Char(')') && --depth < 0)
            break;
    }
    if (depth != 0 || quoted)
        return QStringLiteral("De haakjes en aanhalingstekens van de voorwaarde sluiten niet");
    return std::nullopt;
}

std::optional<QString> checkRideCondition(platform::Db &db, const QString &condition)
{
    const QString text = condition.trimmed();
    if (text.isEmpty())
        return QStringLiteral("Voer een voorwaarde in voor de ritten");
    if (const std::optional<QString> refusal = conditionShapeRefusal(text))
        return refusal;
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

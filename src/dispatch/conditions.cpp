#include "ridelist.h"
#include "services.h"

#include <platform/db.h>
#include <platform/sqlcondition.h>

namespace dispatch {

namespace {

// A stored condition runs at every refresh of every workstation's ride list: it compares the
// ride list's own columns (by their prefix, optionally with the table's name before them) with
// fixed values, nothing more (platform::sqlConditionRefusal).
const QStringList &rideTables()
{
    static const QStringList tables{QStringLiteral("planning"), QStringLiteral("kleurenpervervoersvorm"),
                                    QStringLiteral("kleurenperfilter"), QStringLiteral("kleurenperwagensoort"),
                                    QStringLiteral("subcentrales"), QStringLiteral("wagens"), QStringLiteral("chauffeurs")};
    return tables;
}

bool isRideColumn(const QString &name)
{
    static const QStringList prefixes{QStringLiteral("pla_"), QStringLiteral("kpv_"), QStringLiteral("kpf_"),
                                      QStringLiteral("kpw_"), QStringLiteral("sub_"), QStringLiteral("wag_"),
                                      QStringLiteral("chf_")};
    for (const QString &p : prefixes)
        if (name.startsWith(p) && name.size() > p.size())
            return true;
    return false;
}

} // namespace

std::optional<QString> conditionShapeRefusal(const QString &condition, const QStringList &parameters)
{
    return platform::sqlConditionRefusal(condition, {.subject = QStringLiteral("van de ritten"),
                                                     .isColumn = isRideColumn,
                                                     .isTable = [](const QString &t) { return rideTables().contains(t); },
                                                     .parameters = parameters});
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

#include "ownerservices.h"

#include "session.h"

#include <platform/log.h>

#include <QSet>

namespace shell {

OwnerServices &owners()
{
    static OwnerServices services;
    return services;
}

QList<LookupItem> lookupList(const Lookup &lookup, platform::Db &db, int company, const char *name)
{
    if (lookup)
        return lookup(db, company);
    static QSet<QString> reported;
    if (!reported.contains(QLatin1String(name))) {
        reported.insert(QLatin1String(name));
        platform::logLine(QStringLiteral("Opzoeklijst %1 is nog niet beschikbaar").arg(QLatin1String(name)));
    }
    return {};
}

std::function<QList<LookupItem>()> sessionLookup(Lookup OwnerServices::*entry, const char *name)
{
    return [entry, name] {
        Session &s = session();
        return lookupList(owners().*entry, s.db(), s.company(), name);
    };
}

} // namespace shell

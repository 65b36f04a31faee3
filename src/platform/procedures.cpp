#include "procedures.h"

#include "db.h"

#include <QHash>
#include <QMutex>

namespace platform {

namespace {
QMutex g_mutex;
QHash<QString, Procedure> &registry()
{
    static QHash<QString, Procedure> procedures;
    return procedures;
}
} // namespace

void registerProcedure(const QString &name, Procedure procedure)
{
    QMutexLocker lock(&g_mutex);
    registry().insert(name.toLower(), std::move(procedure));
}

Procedure procedure(const QString &name)
{
    QMutexLocker lock(&g_mutex);
    return registry().value(name.toLower());
}

bool hasProcedure(const QString &name)
{
    QMutexLocker lock(&g_mutex);
    return registry().contains(name.toLower());
}

QVariant callProcedure(Db &db, const QString &name, const QVariantMap &args)
{
    Procedure procedure;
    {
        QMutexLocker lock(&g_mutex);
        procedure = registry().value(name.toLower());
    }
    if (!procedure)
        throw DbError(DbFailure::Other, QStringLiteral("Onbekende databaseprocedure: %1").arg(name));
    Transaction tx(db);
    QVariant result = procedure(db, args);
    tx.commit();
    return result;
}

} // namespace platform

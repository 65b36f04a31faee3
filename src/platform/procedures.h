#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

namespace platform {

class Db;

// The database procedures of the system, written in C++ so they run the same on every
// engine. A subsystem registers each one under its name; callers run it by that name.
using Procedure = std::function<QVariant(Db &db, const QVariantMap &args)>;

void registerProcedure(const QString &name, Procedure procedure);
// The procedure registered under a name; empty when there is none.
Procedure procedure(const QString &name);
bool hasProcedure(const QString &name);
// Runs the procedure inside a transaction. Throws DbError when it is unknown or fails.
QVariant callProcedure(Db &db, const QString &name, const QVariantMap &args = {});

} // namespace platform

#pragma once

#include "dberror.h"

#include <QString>

#include <exception>

namespace platform {

// A database failure as the engine worded it: message() holds the engine's own (English)
// words, which may quote the statement's values. The database layer throws it; callers catch
// it as the DbError it is.
class EngineError final : public DbError {
public:
    EngineError(DbFailure kind, const QSqlError &error, const QString &statement = {});
};

// What the daily log and the user read of a failure: the program's own (Dutch) text, or for
// the engine's words a Dutch text by the kind of failure; with the engine's error code where
// there is one ("SQLSTATE 42501"), which is what support needs. The engine's own words go to
// the debug output only. Any other exception gives its own text.
QString failureText(const std::exception &e);
// The code alone: "SQLSTATE 42501" (PostgreSQL), "SQLite 19"; empty without one.
QString failureCode(const DbError &e);

} // namespace platform

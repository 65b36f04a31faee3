#pragma once
// The program's own schema and a first company with its constants row, as a new office has them
// after the first start: the starting point of the benchmarks that run the program's code.
#include <app/programschema.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/schema.h>

namespace bench {

// Installs the schema into `db` and returns the first company's key.
inline int installProgram(platform::Db &db)
{
    platform::applySchema(db, app::programSchema());
    const int company = int(shell::storeFirstCompany(db, {QStringLiteral("Taxi Test"), QStringLiteral("beheer"),
                                                          QStringLiteral("Geheim-123"), QStringLiteral("Geheim-123")},
                                                    QStringLiteral("x"), QStringLiteral("YOS1"), QStringLiteral("1234")));
    shell::ensureConstantsRow(db, company);
    return company;
}

} // namespace bench

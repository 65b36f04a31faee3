#pragma once
// The program's own schema and a first company with its constants row, as a new office has them
// after the first start: the starting point of the benchmarks that run the program's code.
#include <app/programschema.h>
#include <app/registration.h>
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

// The workstation as a screen finds it after the log-in: the database, the company and the user
// in the session, the program folder `folder`, the program's windows registered.
inline void sitDownAt(platform::Db &db, int company, const QString &folder)
{
    shell::Session &s = shell::session();
    s.reset();
    s.setProgramFolder(folder);
    s.settings() = shell::WorkstationSettings(folder, QDate::currentDate());
    s.setConnection(&db);
    s.Zorvan.Bedrijf = company;
    s.setCompanyId(company);
    s.Zorvan.Ingelogd = true;
    s.Gebruiker.Gebruiker = 1;
    app::registerProgram();
}

} // namespace bench

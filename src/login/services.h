#pragma once

#include <QString>

// The user record that the program and the log-in library Z2009_USERS hand to each other.
//
// The record crosses the library boundary by value, QStrings included. That is sound because
// the program and the library are built against, and load, the one same Qt: a QString's text
// is reference counted in Qt's own heap, so whichever side drops the last reference frees it,
// and the texts the library returns stay valid for the caller as long as it keeps them.
struct ZorvanUser {
    static constexpr int kEngineSQLite = 0;
    static constexpr int kEnginePostgreSQL = 1;

    int Gebruiker = 0;      // por_id of the logged-in user; 0 before the first log-in
    QString Inlognaam;      // carried unchanged through the library
    QString Paswoord;       // carried unchanged through the library
    QString Gebruikersnaam; // por_naam
    int Groep = 0;          // por_groep
    // Where the user table is. For PostgreSQL: the server as "host" or "host:port" (5432 when
    // no port is given; "[::1]:5433" for an IPv6 address), the database name, the login and
    // the password, all four required. For SQLite: the database file; the other three are not
    // used and may be empty. The library never creates a database file that is not there.
    QString DatabaseVerbinding;
    QString Database;
    QString DatabaseInlognaam;
    QString DatabaseWachtwoord;
    bool Actief = false; // true while the user is logged in

    int DatabaseEngine = kEngineSQLite; // kEngineSQLite or kEnginePostgreSQL
    // The program folder, where the remembered log-in "Z2009_USERS.xml" lies. When empty, the
    // folder of the running program's executable.
    QString ProgramFolder;
};

#if defined(__GNUC__)
#define Z2009_USERS_EXPORT __attribute__((visibility("default")))
#else
#define Z2009_USERS_EXPORT
#endif

#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

extern "C" {
// Shows the log-in dialog modally and returns the record filled with the user that logged in.
// `Actief` tells whether somebody logged in: false after "AFBREKEN" or closing the window.
Z2009_USERS_EXPORT ZorvanUser ShowLoginFormModal(ZorvanUser user);
// Shows the dialog without waiting and without connection data; the program does not use it.
Z2009_USERS_EXPORT void ShowLoginForm();
}

#if defined(__clang__)
#pragma clang diagnostic pop
#endif

// For loading the library by name.
using ShowLoginFormModalFunction = ZorvanUser (*)(ZorvanUser);
using ShowLoginFormFunction = void (*)();

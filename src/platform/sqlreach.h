#pragma once

// What in a statement reaches outside the database it runs in: the server's files and programs
// (COPY, pg_read_file and the other file functions, lo_import, lo_export), another database or
// server (ATTACH, VACUUM INTO, dblink, foreign servers), code loaded into the server (LOAD,
// load_extension, extensions, languages), code the text does not show (DO, functions and
// procedures with a body), the logins and their rights (roles, GRANT, REVOKE), the connection's
// own settings (SET, RESET, set_config, PRAGMA) and the transaction the statement runs in
// (BEGIN, COMMIT, ROLLBACK, SAVEPOINT...). SQL that a program carries out for an office, which may
// only read and change the database's tables, is checked here before it is stored and before it
// runs. The statement is read through sqlTokens, so a word inside a text or a comment is no word.
#include <QString>

namespace platform {

enum class Engine;   // db.h

// What in `statement` (one statement) reaches outside the database, named for the user in Dutch
// ("COPY leest of schrijft bestanden of programma's van de databaseserver"); empty when nothing does.
QString reachOutsideTheDatabase(const QString &statement, Engine engine);

} // namespace platform

#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace platform {

class Db;

// One DDL file of a subsystem, with ${...} engine placeholders (see Dialect::expand).
struct SchemaFile {
    QString name;
    QString sql;
};

// A numbered change to an existing database. `sql` runs first, then `code` when set
// (for changes that need more than SQL, such as rewriting values).
struct Migration {
    int version = 0;
    QString sql;
    std::function<void(Db &)> code;
};

// The tables of one subsystem. A fresh database gets `files` and is recorded at the
// highest migration version (1 when there is none); an older one gets the migrations
// above its recorded version, each in a transaction.
struct SchemaComponent {
    QString name;
    QList<SchemaFile> files;
    QList<Migration> migrations;
    // Runs after every apply, whether the component was installed, upgraded or found
    // current, for records that follow the program rather than the schema version.
    std::function<void(Db &)> afterApply;

    int latestVersion() const;
};

// Creates or upgrades every component in order. Throws DbError when the database holds
// a newer schema than this program knows (nothing is changed then).
void applySchema(Db &db, const QList<SchemaComponent> &components);

// The recorded version of a component, 0 when it was never installed.
int schemaVersion(Db &db, const QString &component);

} // namespace platform

#include "schema.h"

#include "db.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace platform {

int SchemaComponent::latestVersion() const
{
    int latest = 1;
    for (const Migration &m : migrations)
        latest = std::max(latest, m.version);
    return latest;
}

namespace {

void ensureVersionTable(Db &db)
{
    db.execScript(QStringLiteral("create table if not exists zorvan_schema ("
                                 " component varchar(64) primary key,"
                                 " version integer not null);"));
}

void recordVersion(Db &db, const QString &component, int version)
{
    db.exec(QStringLiteral("insert into zorvan_schema (component, version) values (:c, :v)"
                           " on conflict (component) do update set version = excluded.version"),
            {{QStringLiteral(":c"), component}, {QStringLiteral(":v"), version}});
}

// The version of every component, read at once: a start checks every component.
QHash<QString, int> storedVersions(Db &db)
{
    QHash<QString, int> versions;
    QSqlQuery q = db.read(QStringLiteral("select component, version from zorvan_schema"));
    while (q.next())
        versions.insert(q.value(0).toString(), q.value(1).toInt());
    return versions;
}

} // namespace

int schemaVersion(Db &db, const QString &component)
{
    if (!db.tableExists(QStringLiteral("zorvan_schema")))
        return 0;
    return db.scalar(QStringLiteral("select version from zorvan_schema where component = :c"),
                     {{QStringLiteral(":c"), component}})
        .toInt();
}

void applySchema(Db &db, const QList<SchemaComponent> &components)
{
    ensureVersionTable(db);
    const QHash<QString, int> versions = storedVersions(db);
    // Refuse before touching anything when any component is newer than this program.
    for (const SchemaComponent &c : components) {
        const int stored = versions.value(c.name, 0);
        if (stored > c.latestVersion())
            throw DbError(DbFailure::Other,
                          QStringLiteral("De database is nieuwer dan dit programma (%1: versie %2, programma kent versie %3)."
                                         " Installeer de nieuwste versie van het programma.")
                              .arg(c.name)
                              .arg(stored)
                              .arg(c.latestVersion()));
    }
    for (const SchemaComponent &c : components) {
        const int stored = versions.value(c.name, 0);
        if (stored == 0) {
            Transaction tx(db);
            for (const SchemaFile &f : c.files)
                db.execScript(f.sql);
            recordVersion(db, c.name, c.latestVersion());
            tx.commit();
            continue;
        }
        QList<Migration> pending;
        for (const Migration &m : c.migrations)
            if (m.version > stored)
                pending.append(m);
        std::sort(pending.begin(), pending.end(),
                  [](const Migration &a, const Migration &b) { return a.version < b.version; });
        for (const Migration &m : pending) {
            Transaction tx(db);
            if (!m.sql.isEmpty())
                db.execScript(m.sql);
            if (m.code)
                m.code(db);
            recordVersion(db, c.name, m.version);
            tx.commit();
        }
    }
    for (const SchemaComponent &c : components) {
        if (!c.afterApply)
            continue;
        Transaction tx(db);
        c.afterApply(db);
        tx.commit();
    }
}

} // namespace platform

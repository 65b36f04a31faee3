#include "schema.h"

#include "admin/datawizard.h"

#include <platform/db.h>
#include <platform/failuretext.h>
#include <platform/log.h>
#include <platform/passwords.h>

#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

QList<platform::SchemaFile> shellSchemaFiles();
QList<platform::SchemaFile> shellSchemaFilesUsers();
QList<platform::SchemaFile> shellSchemaFilesV4();

namespace shell {

namespace {

QString schemaFile(const QString &name)
{
    for (const platform::SchemaFile &f : shellSchemaFilesUsers())
        if (f.name == name)
            return f.sql;
    Q_ASSERT(false);
    return {};
}

// Databases of the first version kept passwords as typed. Each one becomes a salted hash of
// itself, so every user logs in with the password he had.
void hashPlainPasswords(platform::Db &db)
{
    QList<QPair<qint64, QString>> plain;
    QSqlQuery q = db.exec(QStringLiteral("select por_id, por_paswoord from portaal"));
    while (q.next()) {
        const QString stored = q.value(1).toString();
        if (!platform::isPasswordHash(stored))
            plain.append({q.value(0).toLongLong(), stored});
    }
    for (const auto &[id, password] : plain)
        db.exec(QStringLiteral("update portaal set por_paswoord = :hash where por_id = :id"),
                {{QStringLiteral(":hash"), platform::hashPassword(password)}, {QStringLiteral(":id"), id}});
}

} // namespace

int compareVersions(const QString &a, const QString &b)
{
    const QStringList pa = a.trimmed().split(QLatin1Char('.'));
    const QStringList pb = b.trimmed().split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const qlonglong x = i < pa.size() ? pa[i].trimmed().toLongLong() : 0;
        const qlonglong y = i < pb.size() ? pb[i].trimmed().toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

std::optional<QString> recordedDatabaseVersion(platform::Db &db)
{
    QSqlQuery q = db.exec(QStringLiteral("select dat_versie from databaseinstellingen"
                                         " order by dat_datum desc, dat_id desc"));
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

void recordDatabaseVersion(platform::Db &db)
{
    const std::optional<QString> recorded = recordedDatabaseVersion(db);
    if (recorded && compareVersions(*recorded, ZorvanDatabaseVersie) >= 0)
        return;
    db.exec(QStringLiteral("insert into databaseinstellingen (dat_versie, dat_datum) values (:versie, :datum)"),
            {{QStringLiteral(":versie"), ZorvanDatabaseVersie},
             {QStringLiteral(":datum"), QDateTime::currentDateTime()}});
}

platform::SchemaComponent schema()
{
    registerProcedures();
    QList<platform::Migration> migrations;
    // Version 2: the session and rights tables, and hashed passwords. The hash needs more
    // room than a plain password had; SQLite does not enforce the width.
    platform::Migration v2;
    v2.version = 2;
    v2.sql = schemaFile(QStringLiteral("ingelogd.sql")) + QStringLiteral("\n")
             + schemaFile(QStringLiteral("beveiliging.sql"));
    v2.code = [](platform::Db &db) {
        if (db.engine() == platform::Engine::PostgreSQL)
            db.execScript(QStringLiteral("alter table portaal alter column por_paswoord type varchar(255);"));
        hashPlainPasswords(db);
    };
    migrations.append(v2);
    // Version 3: the recorded database version.
    platform::Migration v3;
    v3.version = 3;
    v3.sql = schemaFile(QStringLiteral("databaseinstellingen.sql"));
    migrations.append(v3);
    // Version 4: standard remarks, work booklets, ride filters, the task planner and web pages.
    platform::Migration v4;
    v4.version = 4;
    for (const platform::SchemaFile &f : shellSchemaFilesV4())
        v4.sql += f.sql + QStringLiteral("\n");
    migrations.append(v4);
    // Version 5: the SQL Data Wizard's read-only role no longer reads the columns that are known
    // as secrets since (the map service's and the flight service's keys, the link app's push
    // token): its grants follow the program's list of secrets again. Where the grants cannot be
    // changed the upgrade goes on, and the wizard brings them up to date before it reads.
    platform::Migration v5;
    v5.version = 5;
    v5.code = [](platform::Db &db) {
        try {
            platform::Transaction grants(db);
            admin::grantReaderColumns(db);
            grants.commit();
        } catch (const platform::DbError &e) {
            platform::logLine(QStringLiteral("SQL Data Wizard: de leesrechten konden niet bijgewerkt worden (%1)")
                                  .arg(platform::failureText(e)));
        }
    };
    migrations.append(v5);
    platform::SchemaComponent component{QStringLiteral("shell"), shellSchemaFiles() + shellSchemaFilesUsers() + shellSchemaFilesV4(),
                                        migrations, {}};
    component.afterApply = recordDatabaseVersion;
    return component;
}

} // namespace shell

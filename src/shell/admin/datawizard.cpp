#include "datawizard.h"

#include <platform/db.h>
#include <platform/dberror.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace shell::admin {

namespace {

// Leaves the read-only state however the statement ended.
class ReadOnly {
public:
    explicit ReadOnly(platform::Db &db) : m_db(db)
    {
        if (m_db.dialect().engine() == platform::Engine::SQLite)
            m_db.exec(QStringLiteral("pragma query_only = 1"));
        else {
            // A SET cannot be prepared: it runs as it stands, on the transaction's connection.
            QSqlQuery set(m_db.handle());
            if (!set.exec(QStringLiteral("set transaction read only")))
                throw platform::DbError(platform::DbFailure::Other, set.lastError().text());
        }
    }
    ~ReadOnly()
    {
        if (m_db.dialect().engine() == platform::Engine::SQLite) {
            try {
                m_db.exec(QStringLiteral("pragma query_only = 0"));
            } catch (...) {
                // The connection keeps reading only: safe, and the next query tries again.
            }
        }
    }

private:
    platform::Db &m_db;
};

} // namespace

QueryResult runReadOnlyQuery(platform::Db &db, const QString &sql, int maxRows)
{
    QueryResult result;
    // Never committed: whatever the statement did is rolled back on leaving.
    platform::Transaction tx(db);
    ReadOnly readOnly(db);
    QSqlQuery q = db.exec(sql);
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        result.columns << record.fieldName(i);
    while (q.next() && (maxRows == 0 || result.rows.size() < maxRows)) {
        QVariantList row;
        for (int i = 0; i < record.count(); ++i)
            row << q.value(i);
        result.rows << row;
    }
    return result;
}

QStringList parseQueryFile(const QString &text)
{
    QStringList queries;
    QString current;
    for (const QString &line : text.split(u'\n')) {
        if (line.trimmed() == u"--") {
            if (!current.trimmed().isEmpty())
                queries << current.trimmed();
            current.clear();
        } else {
            current += line + u'\n';
        }
    }
    if (!current.trimmed().isEmpty())
        queries << current.trimmed();
    return queries;
}

QString writeQueryFile(const QStringList &queries)
{
    return queries.join(QStringLiteral("\n--\n")) + u'\n';
}

} // namespace shell::admin

#include "textsearch.h"

#include "db.h"
#include "dberror.h"
#include "log.h"

#include <QStringList>

namespace platform {

namespace {

QString trigramSchema(Db &db)
{
    return db.scalar(QStringLiteral("select n.nspname from pg_extension e join pg_namespace n on n.oid = e.extnamespace"
                                    " where e.extname = 'pg_trgm'"))
        .toString();
}

} // namespace

QString pgTrigramOps(Db &db, const QString &subject)
{
    QString schema = trigramSchema(db);
    if (schema.isEmpty()) {
        // Placed in public, so every schema of the database finds it.
        try {
            Transaction tx(db);
            db.execScript(QStringLiteral("create extension if not exists pg_trgm schema public;"));
            tx.commit();
        } catch (const DbError &e) {
            logLine(QStringLiteral("%1: de uitbreiding pg_trgm kon niet worden aangemaakt (%2). Zoeken werkt, maar"
                                   " trager; laat de databasebeheerder 'create extension pg_trgm' uitvoeren.")
                        .arg(subject, e.message()));
        }
        schema = trigramSchema(db);
        if (schema.isEmpty())
            return {};
    }
    return QLatin1Char('"') + schema.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QStringLiteral("\".gin_trgm_ops");
}

// Three terms read a third of what the whole text as one phrase reads; the LIKE decides
// afterwards, so the few more rows they let through do no harm.
QString trigramQuery(const QString &text)
{
    const QList<uint> points = text.toUcs4();
    if (points.size() < 3)
        return {};
    const qsizetype last = points.size() - 3;
    QStringList terms;
    for (const qsizetype at : {qsizetype(0), last / 2, last}) {
        QString term = QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData() + at), 3);
        term = QLatin1Char('"') + term.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        if (!terms.contains(term))
            terms << term;
    }
    return terms.join(QStringLiteral(" AND "));
}

} // namespace platform

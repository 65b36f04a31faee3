#include "documents.h"

#include <platform/db.h>
#include <platform/mailtext.h>

#include <QFileInfo>

namespace personnel {

QList<DocumentRow> documentsOf(platform::Db &db, int company, int type, int number)
{
    QSqlQuery q = db.exec(QStringLiteral("select doc_id, doc_bdr_id, doc_type, doc_nummer, doc_omschrijving, doc_datum,"
                                         " doc_locatie from documenten where doc_bdr_id = :company and doc_type = :type"
                                         " and doc_nummer = :number order by doc_omschrijving, doc_id"),
                          {{QStringLiteral(":company"), company}, {QStringLiteral(":type"), type},
                           {QStringLiteral(":number"), number}});
    QList<DocumentRow> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                     q.value(4).toString(), q.value(5).toDateTime(), q.value(6).toString()});
    return rows;
}

int storeDocument(platform::Db &db, int company, const DocumentRow &row)
{
    const QVariantMap values{{QStringLiteral(":company"), company},
                             {QStringLiteral(":omschrijving"), row.doc_omschrijving},
                             {QStringLiteral(":datum"), row.doc_datum},
                             {QStringLiteral(":locatie"), row.doc_locatie}};
    if (row.doc_id <= 0) {
        QVariantMap insert = values;
        insert.insert(QStringLiteral(":type"), row.doc_type);
        insert.insert(QStringLiteral(":number"), row.doc_nummer);
        return int(db.insert(QStringLiteral("insert into documenten (doc_bdr_id, doc_type, doc_nummer, doc_omschrijving,"
                                            " doc_datum, doc_locatie) values (:company, :type, :number, :omschrijving,"
                                            " :datum, :locatie) returning doc_id"),
                             insert));
    }
    QVariantMap update = values;
    update.insert(QStringLiteral(":id"), row.doc_id);
    QSqlQuery q = db.exec(QStringLiteral("update documenten set doc_omschrijving = :omschrijving, doc_datum = :datum,"
                                         " doc_locatie = :locatie where doc_id = :id and doc_bdr_id = :company"),
                          update);
    return q.numRowsAffected() > 0 ? row.doc_id : 0;
}

void removeDocument(platform::Db &db, int company, int docId)
{
    db.exec(QStringLiteral("delete from documenten where doc_id = :id and doc_bdr_id = :company"),
            {{QStringLiteral(":id"), docId}, {QStringLiteral(":company"), company}});
}

QString staffDocumentMailText(const QString &location, const QString &telefoon, const QString &bedrijfsnaam,
                              const QString &stad)
{
    return documentMailText(QStringLiteral("Beste collega,"), location, telefoon, bedrijfsnaam, stad);
}

QString documentMailText(const QString &greeting, const QString &location, const QString &telefoon,
                         const QString &bedrijfsnaam, const QString &stad)
{
    return QStringList{greeting,
                       QString(),
                       QStringLiteral("In de bijlage zenden wij u het volgende document:"),
                       QString(),
                       QStringLiteral("Bestandsnaam: ") + QFileInfo(location).fileName().toLower(),
                       QString(),
                       platform::automaticMailNotice(telefoon),
                       QString(),
                       QStringLiteral("Met vriendelijke groet,"),
                       QString(),
                       bedrijfsnaam,
                       stad,
                       QString(),
                       QString()}
        .join(QLatin1Char('\n'));
}

platform::DocumentStore documentStore(platform::Db &db, int company, int type)
{
    platform::Db *d = &db;
    return {.load = [d, company, type](int record) {
                QList<platform::DocumentRecord> rows;
                for (const DocumentRow &r : documentsOf(*d, company, type, record))
                    rows.append({r.doc_id, r.doc_omschrijving, r.doc_datum, r.doc_locatie});
                return rows;
            },
            .store = [d, company, type](int record, const platform::DocumentRecord &r) {
                return storeDocument(*d, company, {r.id, company, type, record, r.description, r.date, r.location});
            },
            .remove = [d, company](int id) { removeDocument(*d, company, id); }};
}

} // namespace personnel

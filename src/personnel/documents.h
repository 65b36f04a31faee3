#pragma once

// The shared document list: rows of `documenten` that point to files of one record of a kind
// (`doc_type`: 0 staff, 1 vehicle, 2 debtor, 3 ride, 6 supplier, 10 complaint, 11 funeral order).
#include <QDateTime>
#include <QList>
#include <QString>

#include <platform/documentstore.h>

namespace platform { class Db; }

namespace personnel {

// The document kind of a staff member in the shared document list.
inline constexpr int kStaffDocumentType = 0;

struct DocumentRow {
    int doc_id = 0;
    int doc_bdr_id = 0;
    int doc_type = 0;
    int doc_nummer = 0;
    QString doc_omschrijving;
    QDateTime doc_datum;
    QString doc_locatie;
};

// The company's documents of one record, by description.
QList<DocumentRow> documentsOf(platform::Db &db, int company, int type, int number);
// Writes a new document row (doc_id 0) or changes the company's row; gives its key, 0 when the
// row to change is gone.
int storeDocument(platform::Db &db, int company, const DocumentRow &row);
// Deletes the company's row only; the file stays where it is.
void removeDocument(platform::Db &db, int company, int docId);
// The text of the mail that sends a staff member one of his documents: the greeting, the file's
// name (without folder, in lower case) and the company's closing lines.
QString staffDocumentMailText(const QString &location, const QString &telefoon, const QString &bedrijfsnaam,
                              const QString &stad);
// The same text for any record's documents, opening with the greeting given ("Beste klant,").
QString documentMailText(const QString &greeting, const QString &location, const QString &telefoon,
                         const QString &bedrijfsnaam, const QString &stad);

// The company's documents of one kind of record as a document list keeps them.
platform::DocumentStore documentStore(platform::Db &db, int company, int type);

} // namespace personnel

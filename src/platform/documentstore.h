#pragma once

// The documents of one record as a document list shows them: rows that point to files, kept
// in a store the owner of the record gives.
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace platform {

struct DocumentRecord {
    int id = 0;            // 0: not stored yet
    QString description;
    QDateTime date;
    QString location;      // the file
};

// Where the documents of a record live.
struct DocumentStore {
    std::function<QList<DocumentRecord>(int record)> load;
    // Stores a new (id 0) or changed row of the record; gives its key, 0 when the row is gone.
    std::function<int(int record, const DocumentRecord &row)> store;
    std::function<void(int id)> remove;
};

// Whether a stored document may be opened with the desktop's program for its kind: an existing
// regular file that is no program, script or launcher. Paths stored in the shared database
// come from every workstation, so a path to something that would run is never opened. A link
// is judged by the file it leads to, which must be of the kind its name says.
bool isOpenableDocument(const QString &path);

// Opens a document with the desktop's program for its kind, after the check above: 0 when it
// was handed over, 2 when the file is not there, 31 when no program takes it or it may not be
// opened. Tests replace the desktop by an opener of their own, which gets the file judged.
using DocumentOpener = std::function<int(const QString &path)>;
DocumentOpener setDocumentOpener(DocumentOpener opener);
int openDocument(const QString &path);

// The file a scan of a record's document is saved under, without its extension: in the sub-folder
// `prefix` of the scan folder, named prefix_<record>_scan_<document>.
QString scanBaseName(const QString &scanFolder, const QString &prefix, int record, int documentId);

// Whether the list shows a document's file as a picture: an existing file whose extension is
// ".jpg" in any case (".jpeg" is not).
bool showsAsPicture(const QString &location);

} // namespace platform

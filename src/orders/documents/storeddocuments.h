#pragma once

// "SCAN" and "EMAIL" on a stored document of a record (a supplier, a funeral dossier): the page
// scanned into the document's file, and the document sent by e-mail.
#include <platform/documentstore.h>

#include <QString>

class QWidget;
namespace platform { class Db; }

namespace orders {

// The document list's owner: its kind in `documenten`, the folder of its scans and the mail's
// source number.
struct DocumentOwner {
    int docType = 0;
    QString scanFolder;   // "lev", "rou": the folder in the scan folder and the file's prefix
    int docbron = 0;
};

// The scanner writes a JPG file in the company's scan folder (con_scan_map, else "Scanner" in
// the program folder), in the owner's folder, named after the owner, the record and the
// document ("rou/rou_12_scan_5"); the document then points to it. False when nothing was scanned
// (the document stays as it was).
bool scanIntoDocument(QWidget *parent, platform::Db &db, int company, const DocumentOwner &owner, int record,
                      platform::DocumentRecord doc);

// The send dialog with the document attached, to `recipient`, with the body that names the file.
void mailDocument(QWidget *parent, platform::Db &db, int company, const DocumentOwner &owner, int record,
                  const platform::DocumentRecord &doc, const QString &recipient, const QString &greeting);

} // namespace orders

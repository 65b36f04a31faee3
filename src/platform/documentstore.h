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

} // namespace platform

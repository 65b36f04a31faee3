#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace platform {

class Db;

// One row of a look-up list: the stored key and the text shown.
struct LookupItem {
    QVariant key;
    QString text;
};

// The rows of a look-up statement: its first column is the key, its second the text.
QList<LookupItem> readLookup(Db &db, const QString &sql, const QVariantMap &binds = {});

} // namespace platform

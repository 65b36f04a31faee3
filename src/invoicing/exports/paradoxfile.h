#pragma once

// Paradox tables (.db) through pxlib: the data export's database format of the Paradox family.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace invoicing::exports {

// Writes the rows as a Paradox table named `table`: whole numbers as Long, other numbers as
// Number, dates as Date, booleans as Logical and everything else as Alpha in the code page
// (Windows-1252), at most 255 bytes. A null leaves its field blank. The file is written whole or
// not at all; an empty text on success, else the reason.
QString writeParadox(const QString &path, const QString &table, const QStringList &columns,
                     const QList<QVariantList> &rows);

} // namespace invoicing::exports

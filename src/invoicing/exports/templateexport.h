#pragma once

// Writing the rows an SQL template read: as text (values separated by ";", the export files'
// code page and line ends) or as an Excel workbook.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace invoicing::exports {

enum class TemplateFormat { Text, Excel };

// A value as the exported files write it: dates day-month-year with "-" and no leading zeros,
// times with ":", a point before decimals, booleans "Ja" and "Nee".
QString templateValue(const QVariant &value);

// The text file's lines: the column names, then one line per row.
QStringList templateTextLines(const QStringList &columns, const QList<QVariantList> &rows);

// Writes the rows in the format; an empty text on success, else the reason.
QString writeTemplateExport(const QString &path, TemplateFormat format, const QStringList &columns,
                            const QList<QVariantList> &rows);

// The text of a template file; an empty text and `error` set when it cannot be read.
QString readTemplate(const QString &path, QString *error);

} // namespace invoicing::exports

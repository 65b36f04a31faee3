#pragma once

// Writing the rows an SQL template read, in the formats the export wizard offers. Every format
// writes the values as templateValue gives them; the text formats are in the export files' code
// page (Windows-1252) with CR LF after every line.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace invoicing::exports {

enum class TemplateFormat {
    Text, Html, Rtf, Word, Xml, Pdf, Clipboard,             // documents
    Paradox, Dbase, Ldif, Ado, Spss, Sql,                   // databases
    Excel, Xls, Ods, Dif, Sylk, Wks, Quattro                // spreadsheets
};

struct TemplateFormatInfo {
    TemplateFormat format;
    QString name;     // as the wizard lists it
    QString group;    // "Documenten", "Databases", "Spreadsheets"
    QString suffix;   // added to a file name without one; empty: no file (clipboard)
};

// The formats in the wizard's order, grouped; plain text first.
const QList<TemplateFormatInfo> &templateFormats();
const TemplateFormatInfo &templateFormatInfo(TemplateFormat format);

// How the text formats lay out their lines.
struct TemplateOptions {
    bool titleLine = false;        // the column names as the first line (text, clipboard, documents, spreadsheets)
    QChar separator = QLatin1Char(';');
    bool quoteAll = false;         // every value in double quotes; otherwise only where needed
    bool fixedWidth = false;       // columns as wide as their longest value, no separator
};

// A value as the exported files write it: dates day-month-year with "-" and no leading zeros,
// times with ":", a point before decimals, booleans "Ja" and "Nee".
QString templateValue(const QVariant &value);

// The lines of the text format (and, with a tab as separator, of the clipboard).
QStringList templateTextLines(const QStringList &columns, const QList<QVariantList> &rows,
                              const TemplateOptions &options = {});

// The bytes of a file format (every format but PDF, clipboard and the zipped workbooks). `name`
// is the data set's name (the file's base name) where a format carries one; `stamp` the moment
// a dBase or SPSS file is stamped with.
QByteArray templateFileBytes(TemplateFormat format, const QStringList &columns, const QList<QVariantList> &rows,
                             const TemplateOptions &options, const QString &name, const QDateTime &stamp);

// The table of an OpenDocument spreadsheet (its content.xml).
QString templateOdsContent(const QStringList &columns, const QList<QVariantList> &rows, const TemplateOptions &options,
                           const QString &name);

// The rows as an HTML document (the HTML format's text, and what the PDF format prints).
QString templateHtml(const QStringList &columns, const QList<QVariantList> &rows, const TemplateOptions &options,
                     const QString &name);

// Writes the rows in a file format (every format but PDF and clipboard, which need the
// screen's layer); an empty text on success, else the reason.
QString writeTemplateExport(const QString &path, TemplateFormat format, const QStringList &columns,
                            const QList<QVariantList> &rows, const TemplateOptions &options = {});

// The text of a template file; an empty text and `error` set when it cannot be read.
QString readTemplate(const QString &path, QString *error);

} // namespace invoicing::exports

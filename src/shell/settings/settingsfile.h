#pragma once

#include <QMap>
#include <QString>

namespace shell {

// The workstation settings file: XML with the root "Configuration" and the form's values
// under an element named after the form; each value is an element named by its key
// (control name "." property), characters not allowed in XML names replaced by "_".
struct SettingsFileContents {
    bool ok = false;
    QString error;                    // why the file could not be read, for the user
    QMap<QString, QString> entries;   // key -> stored text
};

// An XML element name for a key: characters not allowed in XML names become "_".
QString xmlElementName(const QString &key);

SettingsFileContents readSettingsFile(const QString &path, const QString &formName);

// Writes the file readable by its owner only (it holds the database password), through a
// temporary file so a failure leaves the old file whole. Returns an error text, empty on success.
QString writeSettingsFile(const QString &path, const QString &formName, const QMap<QString, QString> &entries);

} // namespace shell

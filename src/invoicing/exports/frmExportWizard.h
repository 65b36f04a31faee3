#pragma once

#include "templateexport.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTreeWidget;

namespace invoicing {

// "Kavri Zorvan Exporteren": the user picks the format (grouped as documents, databases and
// spreadsheets, plain text first), the columns and how text lines look, and writes the rows to
// the file chosen before. It asks before it starts and before it replaces a file the user has not
// already agreed to replace.
class TFExportWizard final : public QDialog {
    Q_OBJECT
public:
    // `file` is the file chosen in the save dialog, which has already agreed to replace it.
    TFExportWizard(const QStringList &columns, const QList<QVariantList> &rows, const QString &file,
                   QWidget *parent = nullptr);

    exports::TemplateFormat format() const;
    void selectFormat(exports::TemplateFormat format);
    // The chosen columns, in the data set's order.
    QList<int> chosenColumns() const;
    exports::TemplateOptions options() const;

    // "Exporteren": writes the export; true when it was written (the wizard then closes).
    bool Uitvoeren();
    // The file written; empty before, and after an export to the clipboard.
    QString writtenFile() const { return m_written; }

    QTreeWidget *Formaten = nullptr;
    QListWidget *Kolommen = nullptr;
    QComboBox *Scheidingsteken = nullptr;   // ";", ",", tab, "|"
    QCheckBox *VasteBreedte = nullptr;
    QCheckBox *Aanhalingstekens = nullptr;
    QCheckBox *Kolomnamen = nullptr;
    QLineEdit *Bestand = nullptr;

private:
    void formatChanged();
    QString write(const QString &path, const QStringList &columns, const QList<QVariantList> &rows);

    QStringList m_columns;
    QList<QVariantList> m_rows;
    QString m_chosen;
    QString m_written;
};

} // namespace invoicing

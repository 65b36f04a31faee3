#pragma once

#include <QDialog>
#include <QPointer>
#include <QVariantList>

class QComboBox;
class QStandardItemModel;
class QTableView;

namespace platform { class Db; }

namespace invoicing {

// "Exporteren van gegevens": the rows an SQL template from the folder SQLTemplates reads (on
// the data wizard's connection, which can only read), exported through the export wizard to the
// format and columns the user picks, after which the file is opened, mailed or left.
class TFExportgegevens final : public QDialog {
    Q_OBJECT
public:
    TFExportgegevens(platform::Db &db, const QString &programFolder, QWidget *parent = nullptr);

    // "Laden SQL template": false when no template was chosen or it failed.
    bool LadenTemplate();
    // "Exporteren starten": the save dialog, then the export wizard; the file written, empty when
    // none was (also after an export to the clipboard).
    QString Exporteren();

    QComboBox *Actie = nullptr;     // 0 open the file, 1 mail it, 2 nothing
    QTableView *Grid = nullptr;

private:
    platform::Db &m_db;
    QString m_programFolder;
    QStandardItemModel *m_model = nullptr;
    QStringList m_columns;
    QList<QVariantList> m_rows;
};

} // namespace invoicing

extern QPointer<invoicing::TFExportgegevens> FExportgegevens;

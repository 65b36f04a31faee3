#pragma once

#include <platform/ui/maintenanceform.h>

#include <QDate>

#include <functional>

class QProgressBar;
class QTabWidget;

namespace intake::tariffs {

// What one code table's window is made of: its table, caption, fields and grid, its
// search, the defaults of a new row, its store check and whether it exports to Excel.
struct CodeTableSpec {
    platform::TableSpec table;
    QString caption;
    QList<platform::FieldSpec> fields;
    QList<platform::ListColumn> columns;
    QString searchField;
    QString searchPrompt = QStringLiteral("Voer de omschrijving in");
    std::function<QVariantMap(const QDate &today)> defaults;
    std::function<std::optional<platform::StoreRefusal>(QVariantMap &row)> check;
    QString focusField;        // gets the focus after an insert; empty: the first field
    bool exportExcel = false;
    QString deleteQuestion;    // empty: the form kit's question
    QString deleteCaption = QStringLiteral("Controle gegevens");
    platform::MaintenanceOptions options;
    QStringList neverWritten;  // shown, but kept by the database: never written back
    // The pages of the fields: a title and how many of the fields (in order) it holds; the
    // fields left over go on the last page. None: one page "Instellingen".
    QList<QPair<QString, int>> pages;
    int wikinummer = 0;        // the main window's help page while the window is active
};

// The window of a code table: the rows in a grid, the current row's fields on the page
// "Instellingen", the navigator, "Zoeken", "Export Excel" where the table has it, and the
// docking buttons. After a post the list is read again and returns to the posted row.
class CodeTableForm : public platform::MaintenanceForm {
    Q_OBJECT
public:
    CodeTableForm(platform::Db &db, CodeTableSpec spec, int company, QWidget *parent = nullptr);

    // "Export Excel": after a Yes the grid goes to the workbook chosen in the save dialog.
    void ExportExcel();
    QPushButton *BtnExportExcel = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QString exportFolder;      // empty: Export under the program folder

    const CodeTableSpec &spec() const { return m_spec; }
    void setNewRow(std::function<QVariantMap(const QDate &today)> defaults) { m_spec.defaults = std::move(defaults); }
    // False refuses a new row now.
    void setMayInsert(std::function<bool()> may) { m_mayInsert = std::move(may); }
    using MaintenanceForm::sideLayout;
    // The page control of the fields ("Instellingen" first); forms add pages of their own.
    QTabWidget *PageControl = nullptr;

protected:
    QVariantMap newRow() const override;
    void afterInsert() override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    QString deleteQuestion() const override;
    bool confirmDelete() override;
    QVariantMap editedRow() const override;

    bool mayInsert() override { return !m_mayInsert || m_mayInsert(); }

    CodeTableSpec m_spec;
    std::function<bool()> m_mayInsert;
};

// Shows a code-table form as a modal dialog with "Sluiten"; `mayClose` may keep it open.
void showCodeTableDialog(QWidget *parent, platform::MaintenanceForm *form, const QString &caption,
                         std::function<bool()> mayClose = {});

} // namespace intake::tariffs

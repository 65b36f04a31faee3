#pragma once

#include "formkit.h"
#include "recordmodel.h"

#include <platform/tablestore.h>

#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

class QFormLayout;
class QHBoxLayout;
class QLayout;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSplitter;
class QVBoxLayout;

namespace platform {

class Db;
class TDBGridObj;

// "Koppelen" and "Ontkoppelen" of a module form: the docking station takes the form in (the
// host's docking, passed in as a function), and the form goes out again as a maximised window
// of its own. Only the button that applies is enabled.
class DockButtons final : public QObject {
    Q_OBJECT
public:
    DockButtons(QWidget *form, std::function<void(QWidget *)> dock);
    void setDocking(std::function<void(QWidget *)> dock) { m_dock = std::move(dock); }

    void dock();
    void undock();

    QPushButton *BtnDock = nullptr;
    QPushButton *BtnUnDock = nullptr;

private:
    QWidget *m_form;
    std::function<void(QWidget *)> m_dock;
};

// What a maintenance form offers beside its list and detail.
struct MaintenanceOptions {
    bool window = true;           // a window of its own: "Koppelen", "Ontkoppelen", "Sluiten"; freed when closed
    bool insert = true;           // new rows can be made here
    bool remove = true;           // rows can be deleted here
    bool askBeforeDelete = true;  // the delete question (confirmDelete) comes first
    bool search = true;           // "Zoeken"
    bool postOnMove = false;      // moving to another row posts what was typed (else it is dropped)
    // The list reads the columns it shows (and those read also) alone; the current row is read
    // whole by its key when it becomes current. For a long list of a wide table.
    bool readCurrentRow = false;
};

// The maintenance form of the program: the rows of one table in a grid, the current row's
// editors beside it, a navigator, "Zoeken", and (as a window) the docking buttons and
// "Sluiten". The grid shows the listed columns of plain records read from the table store;
// the detail is made of field specs (or editors of the form's own that report their edits).
//
// A row is browsed until an editor changes (edit) or a new row is started (insert, with the
// form's defaults). Posting runs the form's store check: a refusal is shown in its box and the
// row stays in edit with what was typed. After a post or a delete the list is read again and
// the form goes to the posted row, or stays where it was; a refresh keeps the current row.
class MaintenanceForm : public QWidget {
    Q_OBJECT
public:
    enum class State { Browse, Edit, Insert };

    MaintenanceForm(Db &db, TableSpec table, int company, const QString &caption,
                    MaintenanceOptions options = {}, QWidget *parent = nullptr);
    ~MaintenanceForm() override;

    // Reads the rows; the current row stays the one with the same key when it is still there.
    void Openen();
    void Sluiten();

    int rowCount() const;
    int currentIndex() const { return m_current; }
    QVariant currentKey() const;
    QVariantMap currentRow() const;
    State state() const { return m_state; }
    bool isInserting() const { return m_state == State::Insert; }
    void moveTo(int index);
    bool locateKey(const QVariant &key);

    // Navigator commands.
    bool insertRow();   // false when this form makes no new row now
    bool post();        // false when the row was refused (it stays in edit) or is gone
    void cancel();
    void deleteRow();
    // "Vernieuwen": reads the rows again; a form may read more than its own list.
    virtual void refresh() { Openen(); }
    // "Zoeken": asks a text and goes to the first row it finds.
    virtual void search();

    // The host's docking; without it "Koppelen" does nothing.
    void setDocking(std::function<void(QWidget *)> dock);
    void Dock();
    void UnDock();

    // Writes what the grid shows to an Excel workbook chosen in the save dialog (in `folder`,
    // files of `filterName`), reporting the rows to `progress` when given; a failure is shown.
    // False when nothing was written.
    bool exportToExcel(const QString &caption, const QString &folder, const QString &filterName,
                       QProgressBar *progress = nullptr);

    TDBGridObj *grid() const { return m_grid; }
    RecordModel *model() const { return m_model; }
    TableStore &store() { return m_store; }
    const TableStore &store() const { return m_store; }
    QWidget *editor(const QString &column) const { return m_editors.value(column.toLower()); }

    QPushButton *BtnZoeken = nullptr;
    QPushButton *BtnDock = nullptr;
    QPushButton *BtnUnDock = nullptr;
    QPushButton *BtnSluit = nullptr;

signals:
    // Another row is shown (or none).
    void currentChanged();

protected:
    void setColumns(QList<ListColumn> columns);
    void setSearch(const QString &field, const QString &prompt);
    // Adds the editor of a field to the detail (or to the given layout); its edits put the
    // row in edit.
    QWidget *addField(const FieldSpec &field, QFormLayout *into = nullptr);
    // Adds the editor of a field with widgets of the form's own beside it (buttons, a choice),
    // in one row of the detail (or of the given form layout) under the field's caption; the
    // editor takes the row's free width.
    QWidget *addFieldRow(const FieldSpec &field, const QList<QWidget *> &beside, QFormLayout *into = nullptr);
    // Adds an editor of the form's own for a column: a widget whose user property holds the value
    // (a ColourField, a ValueCombo of its own); its edits put the row in edit as well. It goes
    // into the detail, or a layout of the form's (a row with its caption in a form layout).
    QWidget *addEditor(const QString &column, const QString &caption, QWidget *editor, QLayout *into = nullptr);
    // Editors of the form's own tell the form that the user changed the row.
    void markEdited();
    // Fields the form needs of each row beyond its editors and list columns.
    void readAlso(const QStringList &fields);
    bool loading() const { return m_loading; }

    // The values a new row starts with.
    virtual QVariantMap newRow() const { return {}; }
    virtual void afterInsert() {}
    // False refuses a new row now (the reason shown by the form).
    virtual bool mayInsert() { return true; }
    // Shows a row (or an empty one) in the editors; the kit's editors are filled here.
    virtual void showRow(const QVariantMap &row);
    // The row as the editors hold it; the kit's editors are read here.
    virtual QVariantMap editedRow() const;
    // The store check: may complete the row; a refusal stops the post.
    virtual std::optional<StoreRefusal> checkRow(QVariantMap &row)
    {
        Q_UNUSED(row);
        return std::nullopt;
    }
    // Stores the row: inserts it when `key` is invalid, else updates that row while it is as the
    // form read it (currentRow). Gives the row's key, or an invalid one when the row to update
    // is gone or was changed by another workstation meanwhile (then nothing is written).
    virtual QVariant storeRow(const QVariantMap &row, const QVariant &key);
    // For a storeRow of its own: writes the values into the row with this key (within `scope`)
    // while the columns they set still hold what the form read. Gives the key, or an invalid one
    // when the row was changed meanwhile or is gone; post then tells the user which.
    QVariant updateAsRead(const QVariant &key, const QVariantMap &values, const QVariantMap &scope);
    virtual void removeRow(const QVariant &key);
    // The question before a delete; true to delete.
    virtual bool confirmDelete();
    virtual QString deleteQuestion() const { return QStringLiteral("Record verwijderen?"); }
    // The row a search text finds: by default the first whose search field starts with it.
    virtual int findRow(const QString &text) const;
    // Where the list stands once a post has read it again: by default on the posted row.
    virtual void showAfterPost(const QVariant &key) { locateKey(key); }

    QFormLayout *detailLayout() const { return m_detail; }
    QHBoxLayout *toolLayout() const { return m_tools; }
    QVBoxLayout *sideLayout() const { return m_side; }
    Db &m_db;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *fieldEditor(const FieldSpec &field);
    QStringList fields() const;        // every field the form shows or reads
    QStringList listFields() const;    // the fields the list reads
    QVariantMap readRow(const QVariant &key) const;
    void display(const QVariantMap &row);

    TableStore m_store;
    MaintenanceOptions m_options;
    RecordModel *m_model = nullptr;
    TDBGridObj *m_grid = nullptr;
    DockButtons *m_docking = nullptr;
    QFormLayout *m_detail = nullptr;
    QHBoxLayout *m_tools = nullptr;
    QVBoxLayout *m_side = nullptr;
    QSplitter *m_body = nullptr;
    QScrollArea *m_sideScroll = nullptr;
    bool m_balanced = false;
    QMap<QString, QWidget *> m_editors;
    QStringList m_extraFields;
    QString m_searchField;
    QString m_searchPrompt;
    QVariantMap m_newValues;
    int m_current = -1;
    // The current row read whole (readCurrentRow), and its key.
    mutable QVariantMap m_currentRecord;
    mutable QVariant m_currentRecordKey;
    State m_state = State::Browse;
    // What the last storeRow found of the row it updated.
    RowCheck m_stored = RowCheck::Unchanged;
    bool m_loading = false;
    bool m_moving = false;
};

} // namespace platform

#pragma once

// A page of the staff screen that lists rows kept per staff member: a read-only grid with its
// buttons above it. The page's owner reads the rows and acts on the buttons.
#include <platform/lookup.h>
#include <platform/tablestore.h>
#include <platform/ui/recordmodel.h>

#include <QDate>
#include <QDialog>
#include <QMap>
#include <QWidget>

#include <functional>
#include <optional>

class QDateEdit;
class QFormLayout;
class QHBoxLayout;
class QPushButton;
class QTableView;

namespace platform {
struct FieldSpec;
}

namespace personnel {

// A look-up dialog with its caption and prompt over the items; the chosen item, nothing when
// the user chose none.
std::optional<platform::LookupItem> chooseItem(QWidget *parent, const QString &caption, const QString &prompt,
                                               const QList<platform::LookupItem> &items);

// A date editor with its calendar, as the staff dialogs show dates ("dd-MM-yyyy" by default).
QDateEdit *dateEditor(QWidget *parent, const QDate &date,
                      const QString &format = QStringLiteral("dd-MM-yyyy"));

// A modal dialog over the editors of one record, made from field specs. The dialog stores the
// record through its owner's store and closes; a record that is gone or a failing store leaves
// it open with what was typed.
class RecordDialog : public QDialog {
    Q_OBJECT
public:
    RecordDialog(QVariantMap row, QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    QWidget *editor(const QString &column) const { return m_editors.value(column); }
    const QVariantMap &record() const { return m_row; }

protected:
    // An editor of the record; `clearable` adds an "X" that sets it to 0.
    QWidget *addEditor(const platform::FieldSpec &spec, QFormLayout *form, const QString &hint = {},
                       bool clearable = false);
    // An editor of the dialog's own for a column (a widget whose user property holds the value).
    QWidget *addEditor(const QString &column, const QString &caption, QWidget *editor, QFormLayout *form,
                       bool clearable = false);
    // The record with what the editors hold now.
    QVariantMap editedRecord() const;
    // Shows the record in the editors.
    void showRecord();
    // `store` gives the stored record's key, 0 when it is gone.
    void storeAndClose(const QString &keyColumn, const std::function<int(const QVariantMap &)> &store);

private:
    QVariantMap m_row;
    QMap<QString, QWidget *> m_editors;
};

class ListPage : public QWidget {
    Q_OBJECT
public:
    explicit ListPage(QWidget *parent = nullptr);

    void setColumns(QList<platform::ListColumn> columns);
    // Shows the rows; the row whose `keyField` holds `keep` stays current (else the first).
    void setRecords(platform::RecordSet rows, const QString &keyField = {}, const QVariant &keep = {});
    int rowCount() const;
    int currentRow() const;
    // A field of the current row; invalid without one.
    QVariant value(const QString &field) const;
    QVariantMap currentRecord() const;
    void moveTo(int row);

    QPushButton *addButton(const QString &caption, const QString &hint, std::function<void()> clicked);
    QHBoxLayout *buttonRow() const { return m_buttons; }

    QTableView *grid = nullptr;
    platform::RecordModel *model = nullptr;

signals:
    void currentChanged();
    void activated(); // a double click on a row

private:
    QHBoxLayout *m_buttons = nullptr;
};

} // namespace personnel

#pragma once

// A detail list of the article form: the rows of one table that belong to the current article
// in a grid, the current row's editors below it, and "+", "Opslaan", "Annuleren" and a delete
// button. The owner says how rows are read, started, checked, stored and deleted.
#include <platform/ui/formkit.h>

#include <QList>
#include <QMap>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

class QFormLayout;
class QHBoxLayout;
class QPushButton;
class QTableWidget;

namespace orders {

class DetailList final : public QWidget {
    Q_OBJECT
public:
    struct Column {
        QString field, title;
        std::function<QString(const QVariantMap &row)> text;   // default: the field as text
    };
    struct Callbacks {
        std::function<QList<QVariantMap>(int owner)> load;
        std::function<QVariantMap(int owner)> newRow;
        // A refusal shown by the caller; nothing when the row may be stored.
        std::function<bool(QVariantMap &row)> check;
        // Stores the row (key invalid: a new one); gives its key.
        std::function<QVariant(const QVariantMap &row, const QVariant &key)> store;
        std::function<void(const QVariant &key)> remove;
        // The question before a delete; none: deleted at once.
        std::function<bool(const QVariantMap &row)> confirmRemove;
        std::function<void()> afterChange;   // after a store or delete
    };

    DetailList(const QString &key, QList<Column> columns, Callbacks callbacks, const QString &deleteCaption,
               QWidget *parent = nullptr);

    QWidget *addField(const platform::FieldSpec &field);
    QWidget *editor(const QString &column) const { return m_editors.value(column); }
    QHBoxLayout *buttons() const { return m_buttons; }

    void setOwner(int owner);
    int owner() const { return m_owner; }
    void reload(const QVariant &keep = {});
    bool insertRow();
    bool post();
    void cancel();
    void removeCurrent();
    bool editing() const { return m_editing; }
    int rowCount() const { return int(m_rows.size()); }
    QVariantMap currentRow() const;
    void moveTo(int row);
    // The editors as they stand, over the current (or new) row.
    QVariantMap editedRow() const;
    void setValue(const QString &column, const QVariant &value);

    QTableWidget *grid = nullptr;
    QPushButton *BtnNieuw = nullptr, *BtnOpslaan = nullptr, *BtnAnnuleren = nullptr, *BtnVerwijder = nullptr;

private:
    void show(const QVariantMap &row);

    QString m_key;
    QList<Column> m_columns;
    Callbacks m_callbacks;
    QFormLayout *m_form = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QMap<QString, QWidget *> m_editors;
    QList<QVariantMap> m_rows;
    QVariantMap m_new;
    QVariantMap m_set;   // values set by the owner on columns without an editor
    int m_owner = 0;
    bool m_editing = false, m_inserting = false, m_loading = false;
};

} // namespace orders

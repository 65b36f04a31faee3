#pragma once

// The editors of a record held as a map: one editor of the form kit per column, shown from the
// map and read back into it. The funeral forms edit their rows this way.
#include <platform/ui/formkit.h>
#include <platform/ui/recordmodel.h>

#include <QMap>
#include <QString>
#include <QVariantMap>

class QFormLayout;
class QPushButton;
class QTableWidget;

namespace orders::funeral {

class EditorSet {
public:
    // Makes the editor of a field and adds it to the layout under its caption.
    QWidget *add(const platform::FieldSpec &field, QFormLayout *layout, QWidget *parent);
    QWidget *editor(const QString &column) const { return m_editors.value(column); }
    // Shows the row's values; columns the row lacks are shown empty.
    void show(const QVariantMap &row);
    // Writes the editors' values into the row.
    void read(QVariantMap &row) const;
    // Calls `changed` whenever an editor's value changes while no row is being shown.
    void whenEdited(QObject *context, const std::function<void()> &changed);
    bool showing() const { return m_showing; }

private:
    QMap<QString, QWidget *> m_editors;
    bool m_showing = false;
};

// The caption of the funeral forms' checks.
inline const QString kCheckCaption = QStringLiteral("Controle gegevens");

// A choice of the texts, numbered from 0.
platform::FieldSpec indexChoice(const char *column, const char *caption, const QStringList &texts);

// A button of a form, with its object name and hint.
QPushButton *formButton(QWidget *parent, const QString &caption, const char *name, const QString &hint = {});

// A read-only grid of whole rows with these column titles, one row chosen at a time.
void setupGrid(QTableWidget *grid, const QStringList &titles);

// A list column that shows the text a look-up gives the row's key.
platform::ListColumn lookupColumn(const QString &field, const QString &title, const QList<platform::LookupItem> &items);

} // namespace orders::funeral

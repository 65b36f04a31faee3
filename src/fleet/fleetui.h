#pragma once

// Pieces the fleet's windows share: editors bound to the columns of one record, the look-up
// dialog over a list, the year and month tabs of the lists and the window frame of a module
// form (docking buttons and "Sluiten").
#include <platform/ui/formkit.h>
#include <platform/ui/maintenanceform.h>

#include <QMap>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class QFormLayout;
class QTabBar;
class QVBoxLayout;

namespace fleet {

// The editors of one record, by column: filled from a row, read back as a row, and telling
// when the user changed a value.
class RecordEditors final : public QObject {
    Q_OBJECT
public:
    explicit RecordEditors(QWidget *owner) : QObject(owner), m_owner(owner) {}

    // Adds the editor of a field to the layout (with its caption) and returns it.
    QWidget *add(const platform::FieldSpec &field, QFormLayout *into);
    // The same for an editor of the form's own (a widget whose user property is the value).
    QWidget *add(const QString &column, const QString &caption, QWidget *editor, QFormLayout *into);
    QWidget *editor(const QString &column) const { return m_editors.value(column); }
    QVariant value(const QString &column) const;
    void setValue(const QString &column, const QVariant &value);
    // Shows a row: every editor its column's value (empty when the row lacks it), quietly.
    void load(const QVariantMap &row);
    void set(const QVariantMap &values);
    // The values the editors hold.
    QVariantMap values() const;
    void setEnabled(const QStringList &columns, bool enabled);
    bool loading() const { return m_loading; }

signals:
    // The user (or the program outside load) changed a value.
    void edited(const QString &column);

private:
    QWidget *m_owner;
    QMap<QString, QWidget *> m_editors;
    bool m_loading = false;
};

// The editor of an odometer reading: an exact decimal, in whole kilometres unless more is typed.
platform::DecimalEdit *odometerEditor(QWidget *parent);

// The look-up dialog of a list ("Zoeken"): the rows' texts offered with the prompt; the
// chosen row's values, empty when stopped.
QVariantMap lookupRow(QWidget *parent, const QString &caption, const QString &prompt,
                      const QList<QPair<QString, QVariantMap>> &rows);

// The text of a look-up row: its columns, the searched one first, joined by "  -  ";
// empty columns are left out.
QString choiceText(const QStringList &columns);

// Year tabs from `firstYear` to next year and "Alles", month tabs "Januari" to "December" and
// "Alles"; the current year and month chosen. 0 is "Alles".
class YearMonthTabs final : public QWidget {
    Q_OBJECT
public:
    YearMonthTabs(int firstYear, QWidget *parent = nullptr);
    int year() const;
    int month() const;
    void choose(int year, int month);
    QTabBar *years = nullptr;
    QTabBar *months = nullptr;

signals:
    void changed();

private:
    int m_firstYear;
};

// A module form that is not a maintenance list: its body, and below it "Koppelen",
// "Ontkoppelen" and "Sluiten"; docked by the host, freed when closed.
class ModuleWindow : public QWidget {
    Q_OBJECT
public:
    ModuleWindow(const QString &caption, QWidget *parent = nullptr);
    void setDocking(std::function<void(QWidget *)> dock) { m_docking->setDocking(std::move(dock)); }
    void Dock() { m_docking->dock(); }
    void UnDock() { m_docking->undock(); }
    QPushButton *BtnDock = nullptr;
    QPushButton *BtnUnDock = nullptr;
    QPushButton *BtnSluiten = nullptr;

protected:
    QVBoxLayout *body() const { return m_body; }

private:
    platform::DockButtons *m_docking = nullptr;
    QVBoxLayout *m_body = nullptr;
};

} // namespace fleet

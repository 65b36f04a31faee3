#pragma once

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QVariant>

class QTabWidget;
class QFormLayout;

namespace platform { class Db; struct FieldSpec; }

namespace shell {

// "Instellingen portaal": the part of the company's constants that the web portal reads:
// its functions and log-in kinds, languages, titles and styles, sliders, the two menus with
// the HTML page of each item, online payment, the flight-tracking account and a few texts.
// Changes are kept with "Opslaan" and dropped with "Annuleren" or by closing.
class TFPortaalInstellingen final : public QDialog {
    Q_OBJECT
public:
    TFPortaalInstellingen(platform::Db &db, int company, const QString &reportsFolder, QWidget *parent = nullptr);

    bool Openen();
    // Stores the changed columns; false when nothing was pending.
    bool Opslaan();
    void Annuleren();
    bool isEditing() const { return !m_changed.isEmpty(); }

    QWidget *editor(const QString &column) const { return m_editors.value(column); }
    // The "?" button of an HTML page field: the active pages of the language, starting at the
    // field's text; a chosen page's key goes into the field.
    void choosePage(const QString &column, const QString &language);
    void chooseLayout(const QString &column);
    void chooseFolder(const QString &column);

    QTabWidget *Tabs = nullptr;

private:
    QWidget *add(QFormLayout *into, const platform::FieldSpec &field);
    QFormLayout *tab(const QString &caption);
    void pageField(QFormLayout *into, const QString &column, const QString &caption, const QString &language);
    void show(const QVariantMap &row);

    platform::Db &m_db;
    int m_company;
    QString m_reports;
    QMap<QString, QWidget *> m_editors;
    QSet<QString> m_changed;
    QVariantMap m_row;
    bool m_loading = false;
};

} // namespace shell

extern QPointer<shell::TFPortaalInstellingen> FPortaalInstellingen;

#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

class QDataWidgetMapper;
class QListWidget;
class QPushButton;
class QSqlTableModel;
class QTabWidget;

namespace platform {
class DockButtons;
struct FieldSpec;
}

namespace shell {

class ColourRules;
class ComplaintCategories;

// "Constanten": the session's active company's row of `constanten` (on record pages), its
// complaint categories and the colour rules of the dispatch screen (maintenance lists).
class TFConstanten final : public QWidget {
    Q_OBJECT
public:
    explicit TFConstanten(QWidget *parent = nullptr);
    ~TFConstanten() override;

    void FormShow();
    bool FormCloseQuery();
    void BtnDockClick();
    void BtnUnDockClick();
    void BtnSluitClick();

    // The row being edited: its value, changes put it in edit mode.
    QVariant value(const QString &column) const;
    void setValue(const QString &column, const QVariant &value);
    bool editing() const { return m_editing; }
    void edit();
    bool post();
    void cancel();

    // Buttons and look-ups of the window.
    void BtnZoekenCentreClick();          // "Zoeken": the map centre of an address
    bool ZorvanSoapVelmoranAccount();     // "Aanvragen"
    void OphaaladresDblClick();           // garage street
    void OphaalstadDblClick();            // garage city
    void OphaalpostcodeDblClick();        // garage postcode / house number
    void pickRowColour(const QString &column);
    void pickRosterColour(const QString &column);   // con_standaard_kleur, con_standaard_kleurziek
    void setRosterIcon(int index);                  // con_standaard_icoon
    void BtnZoekLayoutClick();
    void BtnZoekMapClick();

    // The complaint categories of the complaint portal, and the colour rules of the dispatch
    // screen (transport forms, filters, vehicle kinds).
    ComplaintCategories *complaints() const { return m_complaints; }
    ColourRules *colourRules(int index) const { return m_colourRules.value(index); }

    QTabWidget *tabs() const { return m_tabs; }
    QWidget *editor(const QString &column) const { return m_editors.value(column); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildPages();
    QWidget *fieldPage(const QList<platform::FieldSpec> &fields);
    void openConstants();
    void refreshRosterControls();

    int m_company = 0;
    QTabWidget *m_tabs = nullptr;
    QSqlTableModel *m_model = nullptr;
    QDataWidgetMapper *m_mapper = nullptr;
    QMap<QString, QWidget *> m_editors;
    QList<ColourRules *> m_colourRules;
    ComplaintCategories *m_complaints = nullptr;
    QPushButton *m_kleurButton = nullptr;
    QPushButton *m_kleurZiekButton = nullptr;
    QListWidget *m_icons = nullptr;
    platform::DockButtons *m_docking = nullptr;
    QString m_scanStart;
    bool m_editing = false;
    bool m_loading = false;
};

extern QPointer<TFConstanten> FConstanten;

// Opens the window for the active company (closing an open one first), shows it and docks it.
TFConstanten *showConstanten(QWidget *parent = nullptr);

} // namespace shell

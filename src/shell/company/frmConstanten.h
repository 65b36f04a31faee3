#pragma once


#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QDataWidgetMapper;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSqlTableModel;
class QTableView;
class QTableWidget;
class QTabWidget;

namespace platform {
class Db;
class ValueCombo;
struct FieldSpec;
}

namespace shell {


// What the constants window needs of the main window.
struct ConstantenContext {
    platform::Db *db = nullptr;
    int StandaardBedrijf = 0;
    bool Online = true;                 // Zorvan.Online
    QString programFolder;
    QString installationCode;           // sent as Creator of the account request
    std::function<void()> openAnywhere;                                  // TFAnywhere, modally
    std::function<void(QWidget *)> dock;                                 // into the docking station
};

// "Constanten": the active company's row of `constanten`, its complaint categories and the
// colour rules of the dispatch screen.
class TFConstanten final : public QWidget {
    Q_OBJECT
public:
    explicit TFConstanten(ConstantenContext context, QWidget *parent = nullptr);
    ~TFConstanten() override;

    // The dialogs the window asks through; tests answer them.
    std::function<std::optional<QString>(const QString &caption, const QString &prompt)> askText;
    std::function<std::optional<QColor>(const QColor &start)> askColour;
    std::function<QString(const QString &folder)> askLayoutFile;
    std::function<QString(const QString &start)> askFolder;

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

    // Complaint categories of the complaint portal.
    void newComplaintCategory();
    bool saveComplaintCategory(int klp_id, const QString &omschrijving, bool actief, int ontvanger);
    int complaintCategoryCount() const;

    QTabWidget *tabs() const { return m_tabs; }
    QWidget *editor(const QString &column) const { return m_editors.value(column); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildPages();
    QWidget *fieldPage(const QList<platform::FieldSpec> &fields);
    QWidget *colourRulesPage(const QString &table, const QString &textColumn, const QString &backColumn,
                             const QString &order);
    QWidget *complaintPage();
    void loadComplaintCategories();
    void openConstants();
    void refreshRosterControls();

    ConstantenContext m_ctx;
    QTabWidget *m_tabs = nullptr;
    QSqlTableModel *m_model = nullptr;
    QDataWidgetMapper *m_mapper = nullptr;
    QMap<QString, QWidget *> m_editors;
    QList<QSqlTableModel *> m_colourModels;
    QTableWidget *m_complaints = nullptr;
    QLineEdit *m_complaintId = nullptr;
    QLineEdit *m_complaintText = nullptr;
    platform::ValueCombo *m_complaintActive = nullptr;
    platform::ValueCombo *m_complaintReceiver = nullptr;
    QPushButton *m_kleurButton = nullptr;
    QPushButton *m_kleurZiekButton = nullptr;
    QListWidget *m_icons = nullptr;
    QPushButton *m_btnDock = nullptr;
    QPushButton *m_btnUnDock = nullptr;
    QString m_scanStart;
    bool m_editing = false;
    bool m_loading = false;
};

extern QPointer<TFConstanten> FConstanten;

// Opens the window for the active company (closing an open one first) and shows it.
TFConstanten *showConstanten(const ConstantenContext &context, QWidget *parent = nullptr);

} // namespace shell

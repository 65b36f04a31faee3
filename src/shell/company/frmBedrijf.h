#pragma once

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSqlRecord>
#include <QString>
#include <QWidget>

class QDataWidgetMapper;
class QSqlTableModel;
class QTabWidget;

namespace platform {
class DockButtons;
class MaintenanceForm;
struct FieldSpec;
}

namespace shell {

class BlockList;
class BookingClients;
class OrderingParties;
class TFGebruikers;
class TransparencyParameters;
class TransparencyReports;

// "Bedrijfsinstellingen": the active company of the session with its mail accounts and
// layouts, and the lists that hang off it (transparency reports, ordering parties, booking
// clients, block list). The company row is edited on record pages; each list is a
// maintenance form of its own.
class TFBedrijf final : public QWidget {
    Q_OBJECT
public:
    explicit TFBedrijf(QWidget *parent = nullptr);
    ~TFBedrijf() override;

    void Openen();
    void Sluiten();
    // True when the company row or one of the lists holds changes that are not stored.
    bool hasChanges();
    // Before closing: changes are stored or discarded as the user says; false keeps the form open.
    bool FormCloseQuery();

    // The company row.
    QVariant value(const QString &column) const;
    void setValue(const QString &column, const QVariant &value);
    bool saveCompany();
    void telefoonExit();
    void btwExit();
    void ibanExit();
    void BtnIbanBerekenenClick();
    void BtnAdresZoekenClick();
    void pickLayout(const QString &column);
    void pickTerms(const QString &column);

    // The lists.
    TransparencyReports *reports() const { return m_reports; }
    TransparencyParameters *parameters() const;
    // A parameter of the current report; false while the report is new or being edited.
    bool newParameter();
    OrderingParties *sources() const { return m_sources; }
    BookingClients *clients() const { return m_clients; }
    BlockList *blocks() const { return m_blocks; }
    // The tab "Gebruikers": the company's users.
    TFGebruikers *users() const { return m_usersTab; }

    // "Koppelen" into the host's docking station, "Ontkoppelen" out of it.
    void BtnDockClick();
    void BtnUnDockClick();

    QTabWidget *tabs() const { return m_tabs; }
    QWidget *editor(const QString &column) const { return m_editors.value(column); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QList<platform::MaintenanceForm *> lists() const;
    QWidget *fieldPage(const QList<platform::FieldSpec> &fields);
    QWidget *companyPages();
    QWidget *usersPage();

    QTabWidget *m_tabs = nullptr;
    QSqlTableModel *m_company = nullptr;
    QDataWidgetMapper *m_companyMapper = nullptr;
    TransparencyReports *m_reports = nullptr;
    OrderingParties *m_sources = nullptr;
    BookingClients *m_clients = nullptr;
    BlockList *m_blocks = nullptr;
    TFGebruikers *m_usersTab = nullptr;
    platform::DockButtons *m_docking = nullptr;
    QMap<QString, QWidget *> m_editors;
    QHash<QString, QString> m_captions;   // column -> caption, for the store checks
    // The company row as read or last stored, and the IBAN last warned about.
    QSqlRecord m_loaded;
    QString m_ibanWarned;
};

inline const QString kUnsavedQuestion =
    QStringLiteral("De gegevens zijn gewijzigd. Wenst u de wijzigingen op te slaan?");

extern QPointer<TFBedrijf> FBedrijf;

// ActBedrijven: closes an open instance, creates the form, shows it and docks it.
TFBedrijf *showBedrijf(QWidget *parent = nullptr);

} // namespace shell

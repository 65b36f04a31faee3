#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QDataWidgetMapper;
class QLineEdit;
class QPushButton;
class QSqlTableModel;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace platform {
class Db;
struct FieldSpec;
}

namespace shell {

// What the company form needs of the main window.
struct BedrijfContext {
    platform::Db *db = nullptr;
    int StandaardBedrijf = 0;
    QString ISOland = QStringLiteral("NL");
    QString programFolder;
    bool Online = true;
    QString mapAddress;                                 // base address of the map services
    std::function<void(QWidget *)> dock;                // into the docking station
    std::function<void(int)> setWikinummer;             // the main window's help number
};

// "Bedrijfsinstellingen": the active company with its mail accounts and layouts, and the
// lists that hang off it (transparency reports, ordering parties, booking clients, block list).
class TFBedrijf final : public QWidget {
    Q_OBJECT
public:
    explicit TFBedrijf(BedrijfContext context, QWidget *parent = nullptr);
    ~TFBedrijf() override;

    // The dialogs the form asks through; tests answer them.
    std::function<std::optional<QString>(const QString &caption, const QString &prompt, const QString &start)> askText;
    std::function<QString(const QString &folder, const QString &filter)> askOpenFile;
    std::function<QString(const QString &folder, const QString &filter)> askSaveFile;

    void Openen();
    void Sluiten();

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

    // Transparency reports and their parameters.
    void newReport();
    bool saveReport();
    void deleteReport();
    bool newParameter();
    void deleteParameter();
    QSqlTableModel *reports() const { return m_reports; }
    QSqlTableModel *parameters() const { return m_params; }
    QTableWidget *reportList() const { return m_reportList; }
    void selectReport(int row);

    // Booking clients and the block list.
    void newClient();
    bool saveClients();
    QSqlTableModel *clients() const { return m_clients; }
    void newBlock();
    bool saveBlocks();
    void deleteBlock();
    QSqlTableModel *blocks() const { return m_blocks; }
    QSqlTableModel *sources() const { return m_sources; }

    QTabWidget *tabs() const { return m_tabs; }
    QWidget *editor(const QString &column) const { return m_editors.value(column); }

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *fieldPage(const QList<platform::FieldSpec> &fields, QDataWidgetMapper *mapper, QSqlTableModel *model);
    QWidget *companyPages();
    QWidget *transparencyPage();
    QWidget *sourcesPage();
    QWidget *clientsPage();
    QWidget *blocksPage();
    void fillReportList();
    QSqlTableModel *openTable(const QString &table, const QString &filter, const QString &order);
    int currentReportRow() const;

    BedrijfContext m_ctx;
    QTabWidget *m_tabs = nullptr;
    QSqlTableModel *m_company = nullptr;
    QDataWidgetMapper *m_companyMapper = nullptr;
    QSqlTableModel *m_reports = nullptr;
    QDataWidgetMapper *m_reportMapper = nullptr;
    QTableWidget *m_reportList = nullptr;
    QSqlTableModel *m_params = nullptr;
    QSqlTableModel *m_sources = nullptr;
    QDataWidgetMapper *m_sourceMapper = nullptr;
    QSqlTableModel *m_clients = nullptr;
    QSqlTableModel *m_blocks = nullptr;
    QSqlTableModel *m_users = nullptr;
    QTableView *m_blockView = nullptr;
    QTableView *m_paramView = nullptr;
    QTableView *m_clientView = nullptr;
    QMap<QString, QWidget *> m_editors;
    QPushButton *m_btnDock = nullptr;
    QPushButton *m_btnUnDock = nullptr;
};

extern QPointer<TFBedrijf> FBedrijf;

// ActBedrijven: closes an open instance, creates the form, shows it and docks it.
TFBedrijf *showBedrijf(const BedrijfContext &context, QWidget *parent = nullptr);

} // namespace shell

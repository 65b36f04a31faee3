#pragma once

// "Journaalposten": the company's journal month by month, read only, with a search on invoice
// number, an export of the list to Excel and the combining of the rows per ledger account.
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class QProgressBar;
class QPushButton;
class QTabBar;
class QTableWidget;

namespace platform {
class Db;
class DockButtons;
} // namespace platform

namespace invoicing {

class TFJournaalposten final : public QWidget {
    Q_OBJECT
public:
    TFJournaalposten(platform::Db &db, int company, const QString &programFolder, QWidget *parent = nullptr);
    ~TFJournaalposten() override;

    void formateerJournaalSQL();
    void Openen();
    void Sluiten();
    void setDocking(std::function<void(QWidget *)> dock);
    void Dock();

    int rowCount() const { return int(m_rows.size()); }
    QVariantMap currentRow() const;

    void Zoeken();
    bool ExportExcel();
    void Verzamelen();

    QPushButton *BtnZoeken = nullptr, *BtnExport = nullptr, *BtnVerzamelen = nullptr, *BtnSluit = nullptr;
    QPushButton *BtnVernieuwen = nullptr;
    QTabBar *Maand = nullptr, *Jaartal = nullptr;
    QTableWidget *Lijst = nullptr;
    QProgressBar *Voortgang = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void fill();

    platform::Db &m_db;
    int m_company;
    QString m_programFolder;
    platform::DockButtons *m_docking = nullptr;
    int m_month = 0, m_year = 0;
    bool m_loading = true;
    QList<QVariantMap> m_rows;
};

} // namespace invoicing

extern QPointer<invoicing::TFJournaalposten> FJournaalposten;

#pragma once

#include "fleetui.h"
#include "vehicles.h"

#include <platform/ui/maintenanceform.h>

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace platform {
class DocumentsPanel;
class PlannerCalendar;
class PlannerView;
} // namespace platform

namespace fleet {

// What the vehicle form takes of the session.
struct VehicleFormContext {
    int company = 0;
    int userId = 0;
    QString conStad, conLand;
    QString thumbnailBase;   // the company's picture base (con_images_thumbnail)
};

// "Wagens": the company's vehicles, with each vehicle's record on the pages beside the list.
class TFWagens final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFWagens(platform::Db &db, VehicleFormContext context, QWidget *parent = nullptr);
    ~TFWagens() override;

    void setFilter(VehicleFilter filter);
    VehicleFilter filter() const { return m_filter; }

    void TxOkClick();                       // "TX OK"
    void RijbewijsKiezen(const QString &category);
    void Wissen(const QString &column);     // the "X" buttons
    void FotoKiezen();                      // "..."
    void ZoekNummer();
    void ZoekKenteken();
    void ZoekImei();
    void AfwijkingenClick();                // the vehicle's availability interruptions
    void BeschikkingClick();                // the fine look-up

    // The terminal and the link portal.
    bool TerminalCommando(int action);      // "RESET", "WISSEN", "ALARM", "UITLOGGEN"
    void ZoekenLinkCode();                  // "?"
    void ZorvanBerichtClick();              // "Update sleutel"
    void VerwijderenLinkCode();             // "X"
    // The documents, the departure address, the last position and the register.
    void ScanDocument();
    void EmailDocument();
    void PostcodeZoeken();
    void StraatZoeken(bool checkCity);
    void AdresZoeken();
    void ToonLocatie();
    void RdwRegister();                     // "UPDATE VIA RDW REGISTER"
    // The trip sheets, the workshop's jobs, the rental timeline, the reports and dialogs.
    void formateerRitstaatSQL();
    void UpdateHeaders();
    void WerkbonClick();
    void TxRapport();
    void RitstatenRapport();
    void NormtijdenRapport(int variant);
    void KilometersVerhuurBijwerken();
    void RudPlusClick();

    platform::DocumentsPanel *Documenten = nullptr;
    QLabel *DocumentPreview = nullptr;
    YearMonthTabs *RitstaatTabs = nullptr;
    QTableWidget *Ritstaten = nullptr, *Garage = nullptr;
    // The rental timeline on the page "Verhuur": the planner from its day, the month calendar
    // that moves it, the minutes per time block.
    platform::PlannerView *Verhuurrooster = nullptr;
    platform::PlannerCalendar *VerhuurKalender = nullptr;
    QComboBox *Tijdsblokken = nullptr;
    QPushButton *BtnWerkbon = nullptr;

    QTabWidget *pages = nullptr;
    QLabel *co2Caption = nullptr;
    QLabel *FotoImage = nullptr;   // the picture on the tab "Foto"
    QPushButton *RDWUpdate = nullptr;
    // The rental's kilometres, kept by the rental and shown only (named after their columns).
    QList<QLineEdit *> rentalKilometres;

    QVariant value(const QString &column) const;
    void setValue(const QString &column, const QVariant &value);

protected:
    QVariantMap newRow() const override;
    void showRow(const QVariantMap &row) override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    QVariant storeRow(const QVariantMap &row, const QVariant &key) override;

private:
    void addFleetPages();
    void showVehicleDetails();
    void rentalItemOpened(qint64 resId);
    // Moves the rental timeline to a day and rewrites its headers; the calendar follows.
    void showRentalDay(const QDate &day);
    int currentVehicle() const { return currentKey().toInt(); }
    void rowChanged();
    void pickVehicle(const QString &field, const QString &prompt);

    // Stores the vehicle with its new link code through the vehicle's checks, the code taken
    // (or given back) in the same transaction; false when the vehicle was not stored.
    bool postLinkCode(const QString &code);

    VehicleFormContext m_context;
    VehicleFilter m_filter = VehicleFilter::Actief;
    std::optional<QString> m_linkCodeChange;   // the code a post takes, while one is underway
    std::function<void(int)> m_showFreeFields;
    QList<QVariantMap> m_jobs, m_sheets;
    QDate m_rentalDay = QDate::currentDate();
};

} // namespace fleet

extern QPointer<fleet::TFWagens> FWagens;

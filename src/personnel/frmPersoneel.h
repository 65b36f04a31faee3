#pragma once

#include "sickness.h"
#include "staff.h"

#include <platform/documentstore.h>
#include <platform/ui/maintenanceform.h>

#include <QPointer>

class QDialog;
class QLabel;
class QMenu;
class QLineEdit;
class QTabWidget;
class QStandardItemModel;
class QTableView;

namespace platform {
class DocumentsPanel;
class RecordModel;
} // namespace platform

namespace personnel {

class CashBookPage;
class FreeFields;
class RosterPage;
class TrainingsPage;
class TripSheetPage;
class WagePage;

// What the staff screen takes of the session.
struct StaffScreenContext {
    int company = 0;
    Reporter user;                   // who is logged in (the moment is taken per report)
    bool personnelFileRight = false; // por_con_personeelsdossier: the personnel file and personal data
    QString isoLand = QStringLiteral("NL");
    bool online = false;
    ReportMailSettings mail;
    QString thumbnailBase;           // the company's picture base (con_images_thumbnail)
    QString programFolder;           // the data folder (Humannet, Scanner, Rapporten)
    QString scanFolder;              // con_scan_map; empty: Scanner under the program folder
    int sickColour = 0;              // con_standaard_kleurziek
};

// The sick periods of the current staff member, newest first, on the page "Ziekmeldingen".
class SickReportList final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    SickReportList(platform::Db &db, Reporter user, QWidget *parent = nullptr);
    void showStaff(int chfId);
    // "????": the current period gets the open end.
    void OpenEinde();

protected:
    QVariantMap newRow() const override;
    bool mayInsert() override { return m_chfId != 0; }

private:
    Reporter m_user;
    int m_chfId = 0;
};

// "Personeel": the company's staff, with each staff member's record on the pages beside the list.
class TFpersoneel final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFpersoneel(platform::Db &db, StaffScreenContext context, QWidget *parent = nullptr);
    ~TFpersoneel() override;

    void setFilter(StaffFilter filter);
    StaffFilter filter() const { return m_filter; }

    void Kopieer();
    void ZiekmeldenClick();
    void BeterMeldenClick();
    void ZoekNaam();
    void ZoekNummer();
    void ZoekBSN();

    // Entry aids.
    void PostcodeClick();             // "Opzoeken via postcode / huisnummer combinatie"
    void StraatZoeken(bool fromStreet); // double click on the street or the city
    void AdresZoeken();               // "?": the web address search
    void IbanBerekenen();             // "IBAN BEREKENEN"
    void CrediteurZoeken();           // "Zoeken" next to the settlement debtor
    void Wissen(const QString &column); // the "X" buttons
    void FotoKiezen();                // "..."
    void Contracturen();              // "?": TFContracturenperweek

    // The top tool bar and the pages' side functions.
    void BtnHumannetClick();          // "Humannet"
    void BtnSecurityClick();          // "Chauffeursaccount"
    void ZorvanLinkZoeken();          // "?" on the page "KZL"
    void ZorvanBerichtClick();        // "Update sleutel"
    void ZorvanLinkVerwijderen();     // "X"
    void ToonLocatie();               // "Toon locatie"
    void PuntenHistorie();            // "?" beside the points total
    void AfwijkingenClick();          // "Afwijkingen"
    void TXRapportClick();            // "TX rapport"
    void DymoClick();                 // "DYMO etiket"
    // "Rapporten": the guide times of the current driver (0), of all drivers (1) or of the
    // drivers of one sub-central (2).
    void Richttijden(int which);
    void RitstatenRapport();          // "Ritstaten"
    void Daganalyse();                // "Daganalyse"
    void Weekstaten();                // "Weekstaten"
    // The document e-mail of the page "Documenten".
    void EmailDocument(const platform::DocumentRecord &document);

    QTabWidget *pages = nullptr;
    QLineEdit *NaamZoeker = nullptr;  // above the list: goes to a surname as it is typed
    QWidget *dossierPage = nullptr;   // only with the personnel-file right
    QLabel *ZiekPanel = nullptr;
    QPushButton *BtnZiekMelden = nullptr;
    QPushButton *BtnBeterMelden = nullptr;
    QPushButton *BtnKopieer = nullptr;
    QPushButton *BtnZoekBSN = nullptr;
    SickReportList *sickReports = nullptr;
    FreeFields *freeFields = nullptr;
    QDialog *contractHours = nullptr; // TFContracturenperweek
    QTableView *lijst = nullptr;      // "Lijst": the listed staff with their addresses
    platform::RecordModel *lijstModel = nullptr;
    QLabel *FotoImage = nullptr;      // the photo on the page "Foto"
    QTableView *Werkmappen = nullptr; // the page "Werkboekjes"
    QStandardItemModel *werkmappenModel = nullptr;
    platform::DocumentsPanel *Documenten = nullptr;
    TrainingsPage *Opleidingen = nullptr;
    CashBookPage *Kasboek = nullptr;
    RosterPage *Uurrooster = nullptr;
    TripSheetPage *Ritstaten = nullptr;
    WagePage *Verloning = nullptr;   // only with the personnel-file right
    QMenu *Rapporten = nullptr;
    // Reads the rows of "Lijst" again; done whenever the page is shown.
    void fillLijst();

    QString text(const QString &column) const;
    void setValue(const QString &column, const QVariant &value);

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    QVariant storeRow(const QVariantMap &row, const QVariant &key) override;
    bool confirmDelete() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void rowChanged();
    void showPhoto(const QString &name);
    void showWorkbooks(int chfId);
    void pickStaff(const QString &field, const QString &prompt);
    void afterReport(int chfId, const std::optional<ReportMail> &mail);
    // Reads the screen again and goes back to the staff member.
    void refreshAt(const QVariant &chfId);
    QString scanFolder() const;
    bool editing() const { return state() != State::Browse; }
    QLineEdit *lineEdit(const QString &column) const;

    StaffScreenContext m_context;
    StaffFilter m_filter = StaffFilter::Actief;
};

} // namespace personnel

extern QPointer<personnel::TFpersoneel> Fpersoneel;

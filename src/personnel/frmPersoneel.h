#pragma once

#include "sickness.h"
#include "staff.h"

#include <platform/ui/maintenanceform.h>

#include <QPointer>

class QDialog;
class QLabel;
class QLineEdit;
class QTabWidget;
class QStandardItemModel;
class QTableView;

namespace platform { class RecordModel; }

namespace personnel {

class FreeFields;

// What the staff screen takes of the session.
struct StaffScreenContext {
    int company = 0;
    Reporter user;                   // who is logged in (the moment is taken per report)
    bool personnelFileRight = false; // por_con_personeelsdossier: the personnel file and personal data
    QString isoLand = QStringLiteral("NL");
    bool online = false;
    ReportMailSettings mail;
    QString thumbnailBase;           // the company's picture base (con_images_thumbnail)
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

    QTabWidget *pages = nullptr;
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
    // Reads the rows of "Lijst" again; done whenever the page is shown.
    void fillLijst();

    QString text(const QString &column) const;
    void setValue(const QString &column, const QVariant &value);

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    bool confirmDelete() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void rowChanged();
    void showPhoto(const QString &name);
    void showWorkbooks(int chfId);
    void pickStaff(const QString &field, const QString &prompt);
    void afterReport(int chfId, const std::optional<ReportMail> &mail);
    bool editing() const { return state() != State::Browse; }
    QLineEdit *lineEdit(const QString &column) const;

    StaffScreenContext m_context;
    StaffFilter m_filter = StaffFilter::Actief;
};

} // namespace personnel

extern QPointer<personnel::TFpersoneel> Fpersoneel;

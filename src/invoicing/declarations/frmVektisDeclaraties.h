#pragma once

// "Vektis declaraties": the company's healthcare declarations by month and year, the rides of
// the current one with their checks, and every declaration operation: the Vektis and insurer
// files, the covering list, the e-mail, the ride export, new declarations, the return
// information and the crediting of rides.
#include "declarationfile.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableWidget;

namespace platform { class Db; class DockButtons; }
namespace platform::report { struct Layout; }

namespace invoicing::declarations {

// What the screen takes of the session.
struct DeclarationScreenContext {
    int company = 0;
    QString companyName;
    QString programFolder;
    QString vektisFolder;      // "Locatie Vektis bestanden"
    QString userName;
    FileSettings file;
};

// The covering list ("Borderel") of a declaration; its queries take "Declaratie", "Bedrijf" and
// "Verzekeraar" (the declaration's UZOVI number); the bar code carries the given text.
platform::report::Layout coveringListLayout(const QString &barcodeText);

class TFVektisDeclaraties final : public QWidget {
    Q_OBJECT
public:
    TFVektisDeclaraties(platform::Db &db, DeclarationScreenContext context, QWidget *parent = nullptr);
    ~TFVektisDeclaraties() override;

    void setDocking(std::function<void(QWidget *)> dock);
    void Dock();

    void formateerSQL();
    void Openen();
    void Sluiten();
    // Reads the lists again and stays on the current declaration.
    void SorteerMethodeClick();

    // The month (1-12, 0 "Alles") and year (0 "Alles") tabs.
    void selectPeriod(int month, int year);
    int declarationCount() const { return int(m_declarations.size()); }
    int rideCount() const { return int(m_rides.size()); }
    bool locate(int declarationId);
    void setCurrentRide(int index);
    const Declaration *current() const;
    const DeclaredRide *currentRide() const;
    QString rideRemarkShown() const;

    // Toolbar and tab operations.
    void Zoeken();
    void VektisBestandClick();
    void RzToolButton5Click();      // "Achmea exportbestand"
    void RzToolButton4Click();      // "Exporteren CSV"
    void VektisRetourbestand();
    void BtnAfdrukkenBorderelClick();
    void NieuweDeclaratie();
    void DeclaratieVerwijderen();
    void BitBtn1Click();            // "Verzenden van het bestand"
    void Details();
    void Crediteren();
    void CrediterenNieuw();
    void NieuweRit();
    void DeclaratieCrediteren();
    // The declaration's editors: stores them after the check ("Opslaan"), or puts them back.
    bool Post();
    void Cancel();

    QPushButton *BtnZoeken = nullptr, *BtnVektis = nullptr, *BtnAchmea = nullptr, *BtnCSV = nullptr,
                *BtnRetour = nullptr, *BtnBorderel = nullptr, *BtnNieuw = nullptr, *BtnVerwijderen = nullptr,
                *BtnVerzenden = nullptr, *BtnDetails = nullptr, *BtnCrediteren = nullptr,
                *BtnCrediterenNieuw = nullptr, *BtnNieuweRit = nullptr, *BtnDeclaratieCrediteren = nullptr,
                *BtnDeclaratieCrediterenKopie = nullptr, *BtnPost = nullptr, *BtnCancel = nullptr,
                *BtnSluit = nullptr;
    QTabBar *Maanden = nullptr, *Jaren = nullptr;
    QTableWidget *Declaraties = nullptr, *Ritten = nullptr;
    QLineEdit *Omschrijving = nullptr, *Referentienummer = nullptr;
    QDateEdit *Dagtekening = nullptr;
    QButtonGroup *SoortBestand = nullptr;
    QLabel *Opmerkingen = nullptr;
    QTabWidget *RitDetails = nullptr;
    QPushButton *BtnVernieuwen = nullptr;
    QProgressBar *Voortgang = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void fillDeclarations();
    void fillRides();
    void declarationChanged();
    void rideChanged();
    void showDeclaration();
    QString saveName(const QString &prefix, const QString &extension, const QString &filter);
    void writeFile(bool achmea);
    void crediting(int copies);
    QString folder() const;

    platform::Db &m_db;
    DeclarationScreenContext m_context;
    platform::DockButtons *m_docking = nullptr;
    QList<Declaration> m_declarations;
    QList<DeclaredRide> m_rides;
    std::optional<ParameterSet> m_parameters;
    QList<int> m_years;
    int m_month = 0, m_year = 0;
    bool m_open = false, m_filling = false;
    QList<QLabel *> m_info;
    QList<QPair<QString, QLabel *>> m_rideFields;   // column, label
};

} // namespace invoicing::declarations

extern QPointer<invoicing::declarations::TFVektisDeclaraties> FVektisDeclaraties;

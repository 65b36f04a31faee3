#pragma once

// "Debiteuren": the active company's debtors, each with its own data, addresses, contacts,
// departments, transport modes, authorisations and free fields on the pages beside the list.
#include "debtorlists.h"
#include "debtorreports.h"
#include "debtorrules.h"

#include <platform/ui/lazypage.h>
#include <platform/ui/maintenanceform.h>

#include <QPointer>

class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTabBar;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace platform { class DocumentsPanel; class ValueCombo; struct DocumentRecord; }

namespace invoicing {

class RidesPage;
class InvoicesPage;
class NotedRidesPage;
class GroupTransportPage;
class VouchersPage;
struct PageDebtor;

// What the debtor screen takes of the session.
struct DebtorScreenContext {
    int company = 0;
    bool online = false;
    bool budgets = false;          // the company keeps budgets (the budgets menu is shown)
    int vervaldagen = 0;           // the main window's payment term
    int user = 0;
    QString scanFolder;            // the company's scan folder (con_scan_map)
    QVariant con_aanrijtijd_s, con_grootboek_deb;
    QString thumbnailBase;         // the company's picture base
    QString programFolder;
    CardCodeSettings card;
};

class TFDebiteuren final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFDebiteuren(platform::Db &db, DebtorScreenContext context, QWidget *parent = nullptr);
    ~TFDebiteuren() override;

    // The list's filters: "Actief", "Niet actief", "Iedereen"; an alphabet tab; the sub-central
    // or owner filter ("Inschakelen"), and "UItschakelen". Each reloads the list on its first row.
    void setActiveFilter(ActiveFilter filter);
    void setAlphabetTab(int tab);
    void SubcentraleInschakelen();
    void EigenaarInschakelen();
    void FilterUitschakelen();
    void Actualiseren();
    // Reloads and goes back to the debtor.
    void reloadAt(int reiId);

    // The editor handlers of the debtor's own data.
    void NaamVerlaten();
    void EmailVerlaten();
    void BsnVerlaten();
    void BtwVerlaten();
    void IbanVerlaten();
    void GenereerPin();
    void GenereerAanhef();
    void GenereerSpaarpas();
    void IbanBerekenen();
    void BetalendeZoeken();
    void FactuurLayoutKiezen();
    void FotoKiezen();
    void KvkUpdate();
    void Wissen(const QString &column);
    void KzlAlsPin();

    // Dialogs of other parts for the current debtor.
    void Vervoersbewegingen();
    void DistributieInstellingen();
    void LocatiesEnWoonhuizen();
    void VpnPassen();
    void Dossierbeheer();
    void WoonhuisAlsPrimair();
    void NieuweRit();
    void UitAlleVervoer();
    void Afwijkingen();
    void DymoEtiket();
    // The savings cards: one card or every sub-debtor's into the card printer's list, and card
    // numbers for every sub-debtor.
    void Pasbestand();
    void SpaarpassenGenereren();
    void SpaarpassenExporteren();
    void SubDebiteurAfdrukken();
    // The budget, realisation and guide-time reports of the debtor.
    void Rapport(DebtorList which);
    void EmailDocument(const platform::DocumentRecord &document);
    QString scanFolder() const;

    // Indications and aids ("Kenmerken").
    void NieuweIndicatie();
    void NieuwHulpstuk();
    void IndicatieVerwijderen();
    void HulpstukVerwijderen();
    // Authorisations.
    void AdressenMachtiging();
    void MachtigingenBijwerken();

    // The customer portal account and the link code.
    void Klantenaccount();
    void KzlZoeken();
    void KzlUpdate();
    void KzlVerwijderen();
    void ToonLocatie();

    // The search menu.
    enum class MenuSearch { Name, Number, Reference, HomeAddress, InvoiceAddress, Bsn, BirthDate, CompanyName,
                            SearchCode, Salutation, CareNumber, External, NewInsurerDebtor };
    void Zoeken(MenuSearch which);

    // "Opzoeken" on the sub-debtors page.
    void SubDebiteurOpzoeken();

    QString text(const QString &column) const;
    void setValue(const QString &column, const QVariant &value);
    bool editing() const { return state() != State::Browse; }

    ActiveFilter activeFilter() const { return m_active; }

    QLineEdit *NaamZoeker = nullptr;
    QTabBar *Alfabet = nullptr;
    QTabWidget *pages = nullptr;       // "Informatie" and the further pages
    QTabWidget *info = nullptr;        // the sub-pages of "Informatie"
    QToolButton *BtnZoeken = nullptr;
    QMenu *ZoekMenu = nullptr;
    platform::ValueCombo *SubcentraleFilter = nullptr, *EigenaarFilter = nullptr;
    QPushButton *BtnUpdateSleutel = nullptr, *BtnKvk = nullptr, *BtnBudget = nullptr, *BtnToonLocatie = nullptr;
    QLabel *Betalende = nullptr;
    QLabel *Foto = nullptr;
    AddressList *adressen = nullptr;
    QTableWidget *Indicaties = nullptr, *Hulpstukken = nullptr, *SubDebiteuren = nullptr, *Lijst = nullptr;
    QProgressBar *Voortgang = nullptr;
    // The pages made when first shown, or first asked for here; each then shows the current
    // debtor.
    ContactList *contacten();
    DepartmentList *afdelingen();
    TransportModeList *vervoersvormen();
    AuthorisationList *machtigingen();
    platform::DocumentsPanel *Documenten();
    RidesPage *Ritten();
    NotedRidesPage *Noteerritten();
    InvoicesPage *Facturen();
    GroupTransportPage *Groepsvervoer();
    VouchersPage *Taxibonnen();
    QWidget *vrijeVelden = nullptr;

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    QVariant storeRow(const QVariantMap &row, const QVariant &key) override;
    bool confirmDelete() override;
    void removeRow(const QVariant &key) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildPages();
    void buildToolBars();
    void applyFilters();
    void rowChanged();
    void fillKenmerken();
    void fillSubDebiteuren();
    void fillLijst();
    void showPayingBody();
    void showPhoto();
    void refillAddressChoosers();
    void afterChildChange();
    bool childAllowed();
    int currentDebtor() const { return currentKey().toInt(); }
    PageDebtor pageDebtor();
    DebtorLink link();
    // Shows the current debtor on a page just made.
    void showOnPage(const std::function<void()> &show);
    // Made on a page of `into` captioned `caption` when the page is first shown.
    platform::LazyPage *lazyPage(QTabWidget *into, const QString &caption, platform::LazyPage::Maker make);

    DebtorScreenContext m_context;
    ActiveFilter m_active = ActiveFilter::Active;
    int m_tab = 9;                         // "Alles"
    QString m_qfilter;                     // the sub-central or owner condition
    QVariantMap m_qbinds;
    std::function<void(int)> m_showFreeFields;

    // The pages made when first shown; null until then.
    ContactList *m_contacten = nullptr;
    DepartmentList *m_afdelingen = nullptr;
    TransportModeList *m_vervoersvormen = nullptr;
    AuthorisationList *m_machtigingen = nullptr;
    platform::DocumentsPanel *m_documenten = nullptr;
    RidesPage *m_ritten = nullptr;
    NotedRidesPage *m_noteerritten = nullptr;
    InvoicesPage *m_facturen = nullptr;
    GroupTransportPage *m_groepsvervoer = nullptr;
    VouchersPage *m_taxibonnen = nullptr;
    platform::LazyPage *m_contactsPage = nullptr, *m_departmentsPage = nullptr, *m_modesPage = nullptr,
                       *m_authorisationsPage = nullptr, *m_documentsPage = nullptr, *m_ridesPage = nullptr,
                       *m_notedRidesPage = nullptr, *m_invoicesPage = nullptr, *m_groupTransportPage = nullptr,
                       *m_vouchersPage = nullptr;
};

} // namespace invoicing

extern QPointer<invoicing::TFDebiteuren> FDebiteuren;

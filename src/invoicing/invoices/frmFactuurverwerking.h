#pragma once

// "Facturen": the company's orders and invoices month by month, an invoice header with its
// lines, and the actions that turn an open (proof) invoice into a numbered final one, credit,
// copy, split or reopen it, discount it, print it, save it as PDF and mail it.
#include "invoicerules.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace platform {
class Db;
class DateTimeField;
class DockButtons;
class ValueCombo;
} // namespace platform

namespace invoicing {

class InvoiceListModel;
class TFFacturenSelecteren;
struct SelectionRow;

class TFFactuurverwerking final : public QWidget {
    Q_OBJECT
public:
    TFFactuurverwerking(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFFactuurverwerking() override;

    // The list: its statement from the screen's state, opened and closed.
    void formateerfacturenSQL();
    void Openen();
    void Sluiten();
    void setDocking(std::function<void(QWidget *)> dock);
    void Dock();

    int rowCount() const;
    QVariantMap currentRow() const;
    int currentId() const;
    bool locate(int id);
    bool isOpen() const;   // the current invoice may change
    int currentLineId() const;
    int lineCount() const { return int(m_lines.size()); }
    bool locateLine(int id);
    InvoiceActions actions() const;
    InvoiceState actionState() const;

    // The header.
    void Actualiseren();
    void NieuweFactuur();
    void WijzigenFactuur();
    bool Opslaan();       // posts the header in edit; false when it was not stored
    void Annuleren();
    void VerwijderFactuur();
    void chooseDebtor(int debtor);
    void chooseInvoiceDate();
    void StraatZoeken();
    void AdresZoeken();
    void LijstDubbelklik();
    // The searches and filters.
    void ZoekenNummer(bool invoiceNumber);
    void ZoekenDebiteur();
    void ZoekenTekst(InvoiceSearch search);
    void ZoekfiltersUit();
    void Filteren(InvoiceFilter filter);
    void chooseSubcentral(int subcentral);
    void chooseMonth(int month);   // 1-12; 0 "Alles"
    void chooseYear(int year);     // 0 "Alles"

    // The lines.
    void NieuweRegel();
    void WijzigenRegel();
    void KopieerRegel();
    void VerwijderRegel();
    void VernieuwenRegels();
    void NieuwPakket();
    void Kortingen();
    void ExtraKosten();
    void RegelTekst(RideTextKind kind);
    void Details();
    // Discount and VAT.
    void Korting();   // the invoice discount
    void BtwVrijwaring();
    void BtwDebiteur();

    // Making final, crediting, copying, splitting, reopening.
    void MaakDefinitief();             // "Definitief maken van deze factuur"
    void SerieDefinitief();            // "Definitief maken van een serie facturen"
    void OrdersDefinitief();           // "Definitief maken van afgesloten orders"
    void Crediteren();
    void Dupliceren();
    void Splitsen();
    void Heropenen();
    // Shows how many rides wait to be billed by the database side and why, or hides the line.
    void showRidesAwaitingBilling();

    // The documents.
    void AfdrukkenFactuur();           // "Afdrukken van deze factuur"
    void AfdrukkenSerie();             // "Afdrukken van een serie facturen"
    void PdfFactuur();
    void DigitaleFactuur();
    void Voorbeeld();
    void DymoEtiket();
    void Betalingsbevestiging();

    // The controls.
    QPushButton *BtnActualiseren = nullptr, *BtnVerwijder = nullptr, *BtnNieuw = nullptr, *BtnWijzigen = nullptr,
                *BtnDupliceren = nullptr, *BtnCrediteren = nullptr, *BtnHeropenen = nullptr, *BtnZoeken = nullptr,
                *BtnFilteren = nullptr, *BtnAfdrukken = nullptr, *BtnDefinitief = nullptr, *BtnSluit = nullptr;
    QPushButton *BtnOpslaan = nullptr, *BtnAnnuleren = nullptr;
    QPushButton *BtnVoorbeeld = nullptr, *BtnPdf = nullptr, *BtnDigitaal = nullptr, *BtnDymo = nullptr,
                *BtnKorting = nullptr;
    QPushButton *BtnNieuweRegel = nullptr, *BtnWijzigRegel = nullptr, *BtnKopieerRegel = nullptr,
                *BtnVerwijderRegel = nullptr, *BtnVernieuwen = nullptr, *BtnPakket = nullptr, *BtnKortingen = nullptr,
                *BtnExtraKosten = nullptr, *BtnDetails = nullptr, *BtnVrijwaring = nullptr, *BtnBtwDebiteur = nullptr;
    QMenu *MenuZoeken = nullptr, *MenuFilteren = nullptr, *MenuAfdrukken = nullptr, *MenuDefinitief = nullptr,
          *MenuLijst = nullptr, *MenuRegels = nullptr, *MenuTekst = nullptr;
    QAction *ActDezeFactuur = nullptr, *ActBetaling = nullptr, *ActSplitsen = nullptr;
    QCheckBox *SubFilter = nullptr;   // "Filteren op subcentrale:"
    platform::ValueCombo *Subcentrale = nullptr;
    QTabBar *Jaartal = nullptr, *Maand = nullptr;
    QTableView *Lijst = nullptr;
    QTableWidget *Regels = nullptr;
    QTabWidget *Pages = nullptr;
    QWidget *TabGegevens = nullptr, *TabInfo = nullptr, *TabTekst = nullptr, *TabRegels = nullptr, *TabRouw = nullptr,
            *TabBtw = nullptr;
    platform::ValueCombo *Debiteur = nullptr, *Land = nullptr;
    platform::DateTimeField *Orderdatum = nullptr, *Factuurdatum = nullptr;
    QLineEdit *RefKlant = nullptr, *Bedrijf = nullptr, *Naam = nullptr, *Straat = nullptr, *Huisnummer = nullptr,
              *Toevoeging = nullptr, *Postcode = nullptr, *Stad = nullptr, *BtwNummer = nullptr, *Betreft = nullptr;
    QPlainTextEdit *Tekst = nullptr, *Financieel = nullptr, *RegelOmschrijving = nullptr;
    QButtonGroup *Incasso = nullptr, *KortingToegepast = nullptr, *Vrijstelling = nullptr;
    QLabel *Netto = nullptr, *Btw = nullptr, *Totaal = nullptr, *Factuurnummer = nullptr, *FactuurdatumTekst = nullptr,
           *Vervaldatum = nullptr, *Kenmerk = nullptr, *Grootboek = nullptr, *BtwRekening = nullptr,
           *Ritgegevens = nullptr, *Dossier = nullptr, *DossierStatus = nullptr;
    QLabel *RittenWachten = nullptr;   // the rides that wait for their order, and why
    QPushButton *BtnStraat = nullptr, *BtnAdresZoeken = nullptr;
    QProgressBar *Voortgang = nullptr;

    enum class EditState { Browse, Edit, Insert };
    EditState editState() const { return m_state; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *buildHeaderPage();
    QWidget *buildLinesPage();
    QWidget *buildVatPage();
    void buildMenus();
    void reopen(int keep);
    void fillList();
    void showCurrent();
    void showHeader(const QVariantMap &row);
    QVariantMap editedHeader() const;
    void beginEdit(EditState state, const QVariantMap &values);
    void readLines();
    void showLine();
    void enableActions();
    bool guardHeaderEditing();
    void afterLineAction(int lineId);
    int editLine(int lineId);
    void openDebtors();
    void readDebtorChoices();
    void markEdited();
    std::optional<InvoiceDebtor> currentDebtor() const;
    QVariantMap currentLine() const;

    // Making invoices final or printing a series waits in event loops of its own (questions,
    // the selection list, the progress between two invoices), where a close can arrive: the
    // window's close box, a log-out. While a run holds this, a close stops the run after the
    // invoice in hand, and the form closes once the run has returned; it is never freed under
    // the run.
    class Run {
    public:
        explicit Run(TFFactuurverwerking &form);
        ~Run();
        Run(const Run &) = delete;
        Run &operator=(const Run &) = delete;

    private:
        TFFactuurverwerking &m_form;
    };

    // Making final: the core of one invoice, for the three entries.
    enum class FinalEntry { One, Series, Orders };
    enum class FinalStep { Final, Refused, Discounted, Stopped };
    FinalStep finaliseOne(int opd_id, FinalEntry entry, bool dateAnswer, std::optional<bool> perSubcentral = {});
    bool invoiceDiscount(int opd_id);
    void finaliseSeries(FinalEntry entry);
    TFFacturenSelecteren *selectionList(const QString &caption, const QString &loadCaption,
                                        const QString &processCaption, bool mailButton,
                                        std::function<bool(const QVariantMap &)> offered);
    void releaseSelection();

    // The documents.
    struct PrintChoice;
    PrintChoice invoiceLayout(int debtor);
    bool digitalInvoice(const QVariantMap &row, bool asking, bool presetSender);
    void setInvoiceRange(int from, int to);

    platform::Db &m_db;
    int m_company;
    platform::DockButtons *m_docking = nullptr;
    InvoiceListState m_listState;
    InvoiceSort m_sort = InvoiceSort::Default;
    InvoiceFilter m_filter = InvoiceFilter::None;
    InvoiceSearch m_search = InvoiceSearch::None;
    QString m_searchText;
    int m_subcentral = 0;
    bool m_firstTime = true;
    QString m_vrijstelling;          // the company's VAT exemption code
    bool m_exemptionOffered = false;
    InvoiceListModel *m_list = nullptr;
    // The whole header of the current row, read when the row becomes current.
    mutable QVariantMap m_current;
    mutable int m_currentKey = 0;
    bool m_debtorChoicesRead = false;
    QList<QVariantMap> m_lines;
    EditState m_state = EditState::Browse;
    QVariantMap m_edit;   // the header in edit, as it was before the editors
    bool m_filling = false;
    int m_runs = 0;
    bool m_closeAfterRun = false;
};

} // namespace invoicing

extern QPointer<invoicing::TFFactuurverwerking> FFactuurverwerking;

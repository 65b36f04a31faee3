#pragma once

// "Orderverwerking" and "Offertes": the company's orders (or quotes) month by month, a header
// with its lines, the packages, the discount run, making final, copies, deletes, searches and
// the documents. One screen serves both: the kind decides the tables and the texts.
#include "orderstore.h"

#include <orders/lines/documentkind.h>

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
class QTableWidget;

namespace platform {
class Db;
class DateTimeField;
class DockButtons;
class ValueCombo;
} // namespace platform

namespace orders {

class TFOrderverwerking : public QWidget {
    Q_OBJECT
public:
    TFOrderverwerking(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFOrderverwerking() override;

    const DocumentKind &kind() const { return m_kind; }

    // The list: its statement from the screen's state, opened and closed.
    void formateerordersSQL();
    bool Openen();
    void Sluiten();
    void setDocking(std::function<void(QWidget *)> dock);
    void Dock();

    int rowCount() const { return int(m_rows.size()); }
    QVariantMap currentRow() const;
    int currentId() const;
    bool locate(int id);
    bool isOpen() const;   // the current header may change
    int currentLineId() const;
    int lineCount() const { return int(m_lines.size()); }
    bool locateLine(int id);

    // The actions of the toolbars and menus.
    void NieuweOrder();
    void WijzigenOrder();
    bool Opslaan();       // posts the header in edit; false when it was not stored
    void Annuleren();
    void VerwijderOrder();
    void MaakDefinitief();
    void AllesDefinitief();
    void Dupliceren();
    void Actualiseren();
    void NieuweRegel();
    void WijzigenRegel();
    void KopieerRegel();
    void VerwijderRegel();
    void NieuwPakket();
    void Kortingen();
    void VernieuwenRegels();
    void chooseDebtor(int debtor);
    void StraatZoeken();
    void AdresZoeken();
    // The searches and filters.
    void ZoekenNummer(bool invoiceNumber = false);
    void ZoekenDebiteur();
    void ZoekenTekst(const QString &column);
    void ZoekenStatus(int status);
    void ZoekfiltersUit();
    void Filteren(StatusFilter filter);
    void chooseSubcentral(int subcentral);
    void chooseMonth(int month);   // 1-12; 0 "Alles"
    void chooseYear(int year);     // 0 "Alles"
    // The documents.
    void Voorbeeld();
    void Afdrukken();
    void PdfDocument();
    void DigitaalDocument();
    void DymoEtiket();

    // The controls.
    QPushButton *BtnNieuw = nullptr, *BtnWijzigen = nullptr, *BtnVerwijder = nullptr, *BtnDefinitief = nullptr,
                *BtnDupliceren = nullptr, *BtnActualiseren = nullptr, *BtnZoeken = nullptr, *BtnFilteren = nullptr,
                *BtnOmzetten = nullptr, *BtnSluit = nullptr;
    QPushButton *BtnEerste = nullptr, *BtnVorige = nullptr, *BtnVolgende = nullptr, *BtnLaatste = nullptr,
                *BtnOpslaan = nullptr, *BtnAnnuleren = nullptr;
    QPushButton *BtnVoorbeeld = nullptr, *BtnAfdrukken = nullptr, *BtnPdf = nullptr, *BtnDigitaal = nullptr,
                *BtnDymo = nullptr;
    QPushButton *BtnNieuweRegel = nullptr, *BtnWijzigRegel = nullptr, *BtnKopieerRegel = nullptr,
                *BtnVerwijderRegel = nullptr, *BtnPakket = nullptr, *BtnKortingen = nullptr, *BtnVernieuwen = nullptr;
    QMenu *MenuZoeken = nullptr, *MenuFilteren = nullptr, *MenuLijst = nullptr, *MenuRegels = nullptr;
    QCheckBox *SubFilter = nullptr;   // "Filteren op subcentrale:"
    platform::ValueCombo *Subcentrale = nullptr;
    QTabBar *Jaartal = nullptr, *Maand = nullptr;
    QTableWidget *Lijst = nullptr, *Regels = nullptr;
    QTabWidget *Pages = nullptr;
    QWidget *TabGegevens = nullptr, *TabInfo = nullptr, *TabTekst = nullptr, *TabRegels = nullptr, *TabRouw = nullptr;
    platform::ValueCombo *Debiteur = nullptr, *Land = nullptr;
    platform::DateTimeField *Datum = nullptr;
    QLineEdit *RefKlant = nullptr, *Bedrijf = nullptr, *Naam = nullptr, *Straat = nullptr, *Huisnummer = nullptr,
              *Toevoeging = nullptr, *Postcode = nullptr, *Stad = nullptr, *BtwNummer = nullptr, *Betreft = nullptr;
    QPlainTextEdit *Tekst = nullptr, *Financieel = nullptr, *RegelTekst = nullptr;
    QButtonGroup *Incasso = nullptr, *KortingToegepast = nullptr, *StatusOrder = nullptr;
    QLabel *Nummer = nullptr, *Netto = nullptr, *Btw = nullptr, *Totaal = nullptr, *Grootboek = nullptr,
           *BtwRekening = nullptr, *Ritgegevens = nullptr, *Dossier = nullptr, *DossierStatus = nullptr;
    QPushButton *Button1 = nullptr, *BtnAdresZoeken = nullptr;
    QProgressBar *Voortgang = nullptr;

    enum class EditState { Browse, Edit, Insert };
    EditState editState() const { return m_state; }

protected:
    TFOrderverwerking(platform::Db &db, const DocumentKind &kind, int company, QWidget *parent);
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Texts;
    const Texts &texts() const;
    void build();
    QWidget *buildHeaderPage();
    QWidget *buildLinesPage();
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
    int editLine(int lineId);   // the line editor over a line (0: a new one); the line stored
    void openDebtors();
    void markEdited();
    int documentNumber() const;
    // The company's layout of the kind; empty after the warning that it has none.
    QString layoutOrWarn();

    platform::Db &m_db;
    const DocumentKind &m_kind;
    int m_company;
    platform::DockButtons *m_docking = nullptr;
    HeaderListState m_state_list;   // the state the stored statement was built from
    SortKey m_sortKey = SortKey::Initial;
    StatusFilter m_statusFilter = StatusFilter::None;
    SearchFilter m_searchFilter;
    int m_subcentral = 0;
    bool m_firstTime = true;
    QList<QVariantMap> m_rows;
    QList<QVariantMap> m_lines;
    QHash<int, int> m_debtorNumbers;
    EditState m_state = EditState::Browse;
    QVariantMap m_edit;   // the header in edit, as it was before the editors
    bool m_filling = false;
};

class TFOffertes final : public TFOrderverwerking {
    Q_OBJECT
public:
    TFOffertes(platform::Db &db, int company, QWidget *parent = nullptr);
};

} // namespace orders

extern QPointer<orders::TFOrderverwerking> FOrderverwerking;
extern QPointer<orders::TFOffertes> FOffertes;

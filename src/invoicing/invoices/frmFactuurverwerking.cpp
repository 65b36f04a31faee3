#include "frmFactuurverwerking.h"

#include "frmFacturenSelecteren.h"
#include "invoicelistmodel.h"
#include "invoicestore.h"

#include <invoicing/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/gridkit.h>
#include <platform/ui/maintenanceform.h>
#include <platform/ui/wraprow.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QSqlQuery>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<invoicing::TFFactuurverwerking> FFactuurverwerking;

namespace invoicing {

namespace {

// The first year of the year tabs; they run to the year after the current one.
constexpr int kFirstYear = 2008;

const QString kHeaderFirst = QStringLiteral("Niet toegestaan: eerst de order opslaan of afbreken");

} // namespace

TFFactuurverwerking::TFFactuurverwerking(platform::Db &db, int company, QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FFactuurverwerking"));
    setWindowTitle(QStringLiteral("Facturen"));
    setAttribute(Qt::WA_DeleteOnClose);
    shell::helpPageWhileActive(this, 46);
    build();
    try {
        const InvoiceCompany c = invoiceCompany(m_db, m_company);
        m_exemptionOffered = c.con_btw_vrijstelling;
        m_vrijstelling = c.con_btw_vrijstelling_code;
    } catch (...) {
        platform::handleException(this);
    }
    // Today's year and month are chosen while the form is made, without a rebuild each.
    platform::chooseMonthAndYear(Maand, Jaartal, kFirstYear, QDate::currentDate());
    formateerfacturenSQL();
    Openen();
    showRidesAwaitingBilling();
    m_firstTime = false;
}

TFFactuurverwerking::~TFFactuurverwerking() = default;

void TFFactuurverwerking::build()
{
    auto *outer = new QVBoxLayout(this);
    m_docking = new platform::DockButtons(this, {});
    const auto button = [this](const QString &caption, const char *name, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto *tools = new platform::WrapRow;
    BtnActualiseren = button(QStringLiteral("Actualiseren"), "BtnActualiseren", [this] { Actualiseren(); });
    BtnVerwijder = button(QStringLiteral("Verwijder factuur"), "BtnVerwijder", [this] { VerwijderFactuur(); });
    BtnNieuw = button(QStringLiteral("Nieuwe factuur"), "BtnNieuw", [this] { NieuweFactuur(); });
    BtnWijzigen = button(QStringLiteral("Wijzigen factuur"), "BtnWijzigen", [this] { WijzigenFactuur(); });
    BtnDupliceren = button(QStringLiteral("Dupliceren"), "BtnDupliceren", [this] { Dupliceren(); });
    BtnDupliceren->setToolTip(QStringLiteral("Maak een kopie van deze factuur"));
    BtnCrediteren = button(QStringLiteral("Crediteren"), "BtnCrediteren", [this] { Crediteren(); });
    BtnCrediteren->setToolTip(QStringLiteral("Crediteren van deze factuur"));
    BtnHeropenen = button(QStringLiteral("Heropenen"), "BtnHeropenen", [this] { Heropenen(); });
    BtnHeropenen->setToolTip(QStringLiteral("Heropenen van deze afgesloten factuur"));
    BtnZoeken = button(QStringLiteral("Zoeken"), "BtnZoeken", [this] { MenuZoeken->popup(QCursor::pos()); });
    BtnFilteren = button(QStringLiteral("Filteren"), "BtnFilteren", [this] { MenuFilteren->popup(QCursor::pos()); });
    BtnAfdrukken = button(QStringLiteral("Afdrukken"), "BtnAfdrukken", [this] { MenuAfdrukken->popup(QCursor::pos()); });
    BtnDefinitief = button(QStringLiteral("Maak definitief"), "BtnDefinitief",
                           [this] { MenuDefinitief->popup(QCursor::pos()); });
    for (QPushButton *b : {BtnActualiseren, BtnVerwijder, BtnNieuw, BtnWijzigen, BtnDupliceren, BtnCrediteren,
                           BtnHeropenen, BtnZoeken, BtnFilteren, BtnAfdrukken, BtnDefinitief})
        tools->addWidget(b);
    tools->addStretch();
    tools->addWidget(m_docking->BtnDock);
    tools->addWidget(m_docking->BtnUnDock);
    BtnSluit = button(QStringLiteral("Sluiten"), "BtnSluit", [this] { close(); });
    tools->addWidget(BtnSluit);
    outer->addLayout(tools);

    auto *filters = new platform::WrapRow;
    SubFilter = new QCheckBox(QStringLiteral("Filteren op subcentrale:"), this);
    SubFilter->setObjectName(QStringLiteral("SubFilter"));
    Subcentrale = new platform::ValueCombo(this);
    Subcentrale->setObjectName(QStringLiteral("Subcentrale"));
    platform::fillLookup(Subcentrale, [this] {
        return platform::readLookup(m_db,
                                    QStringLiteral("select sub_id, sub_omschrijving from subcentrales where sub_bdr_id = :company"
                                                   " and sub_actief = 1 order by sub_omschrijving, sub_id"),
                                    {{QStringLiteral(":company"), m_company}});
    });
    connect(Subcentrale, &QComboBox::activated, this, [this] { chooseSubcentral(Subcentrale->value().toInt()); });
    filters->addWidget(SubFilter);
    filters->addWidget(Subcentrale);
    filters->addStretch();
    BtnVoorbeeld = button(QStringLiteral("Voorbeeld"), "BtnVoorbeeld", [this] { Voorbeeld(); });
    BtnPdf = button(QStringLiteral("PDF factuur"), "BtnPdf", [this] { PdfFactuur(); });
    BtnDigitaal = button(QStringLiteral("Digitale factuur"), "BtnDigitaal", [this] { DigitaleFactuur(); });
    BtnDymo = button(QStringLiteral("DYMO etiket"), "BtnDymo", [this] { DymoEtiket(); });
    BtnKorting = button(QStringLiteral("Korting"), "BtnKorting", [this] { Korting(); });
    BtnKorting->setToolTip(QStringLiteral("Korting toepassen op deze factuur"));
    for (QPushButton *b : {BtnVoorbeeld, BtnPdf, BtnDigitaal, BtnDymo, BtnKorting})
        filters->addWidget(b);
    outer->addLayout(filters);

    auto *body = new QSplitter(Qt::Vertical, this);
    body->setChildrenCollapsible(false);
    auto *listPart = new QWidget(body);
    auto *listLayout = new QVBoxLayout(listPart);
    listLayout->setContentsMargins(0, 0, 0, 0);
    Jaartal = platform::yearTabs(this, kFirstYear);
    Maand = platform::monthTabs(this);
    connect(Jaartal, &QTabBar::currentChanged, this, [this] {
        if (!m_firstTime)
            chooseYear(platform::chosenYear(Jaartal, kFirstYear));
    });
    connect(Maand, &QTabBar::currentChanged, this, [this] {
        if (!m_firstTime)
            chooseMonth(platform::chosenMonth(Maand));
    });
    auto *tabs = new QHBoxLayout;
    tabs->addWidget(Jaartal);
    tabs->addWidget(Maand);
    tabs->addStretch();
    listLayout->addLayout(tabs);
    RittenWachten = new QLabel(this);
    RittenWachten->setObjectName(QStringLiteral("RittenWachten"));
    RittenWachten->setWordWrap(true);
    RittenWachten->hide();
    listLayout->addWidget(RittenWachten);

    Lijst = new QTableView(this);
    Lijst->setObjectName(QStringLiteral("Lijst"));
    m_list = new InvoiceListModel(m_db, this);
    m_list->setMarks(style()->standardIcon(QStyle::SP_DialogApplyButton),
                     style()->standardIcon(QStyle::SP_FileDialogContentsView), style()->standardIcon(QStyle::SP_DriveFDIcon));
    Lijst->setModel(m_list);
    platform::setupListView(Lijst);
    connect(Lijst->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                if (!m_filling && current.row() != previous.row())
                    showCurrent();
            });
    connect(Lijst, &QTableView::doubleClicked, this, [this] { LijstDubbelklik(); });
    connect(Lijst, &QWidget::customContextMenuRequested, this, [this] { MenuLijst->popup(QCursor::pos()); });
    Lijst->setMinimumHeight(60);
    listLayout->addWidget(Lijst, 1);

    auto *navigator = new QHBoxLayout;
    platform::addListMoves(this, navigator, Lijst);
    BtnOpslaan = button(QStringLiteral("Opslaan"), "BtnOpslaan", [this] { Opslaan(); });
    BtnAnnuleren = button(QStringLiteral("Annuleren"), "BtnAnnuleren", [this] { Annuleren(); });
    navigator->addWidget(BtnOpslaan);
    navigator->addWidget(BtnAnnuleren);
    navigator->addStretch();
    Voortgang = new QProgressBar(this);
    Voortgang->setValue(0);
    navigator->addWidget(Voortgang);
    listLayout->addLayout(navigator);
    body->addWidget(listPart);

    Pages = new QTabWidget(body);
    Pages->setObjectName(QStringLiteral("Pages"));
    TabGegevens = buildHeaderPage();
    Pages->addTab(TabGegevens, QStringLiteral("Factuurgegevens"));
    TabInfo = new QWidget(Pages);
    auto *info = new QVBoxLayout(TabInfo);
    Financieel = new QPlainTextEdit(TabInfo);
    Financieel->setReadOnly(true);
    info->addWidget(Financieel);
    Pages->addTab(TabInfo, QStringLiteral("Info"));
    TabTekst = new QWidget(Pages);
    auto *fixed = new QFormLayout(TabTekst);
    Betreft = new QLineEdit(TabTekst);
    Betreft->setObjectName(QStringLiteral("Betreft"));
    Betreft->setMaxLength(50);
    fixed->addRow(QStringLiteral("Betreft"), Betreft);
    Tekst = new QPlainTextEdit(TabTekst);
    Tekst->setObjectName(QStringLiteral("Tekst"));
    fixed->addRow(QStringLiteral("Vaste tekst"), Tekst);
    Pages->addTab(TabTekst, QStringLiteral("Vaste tekst"));
    TabRegels = buildLinesPage();
    Pages->addTab(TabRegels, QStringLiteral("Factuurregels"));
    TabRouw = new QWidget(Pages);
    auto *funeral = new QFormLayout(TabRouw);
    Dossier = new QLabel(TabRouw);
    DossierStatus = new QLabel(TabRouw);
    funeral->addRow(QStringLiteral("Dossiernummer"), Dossier);
    funeral->addRow(QStringLiteral("Status"), DossierStatus);
    Pages->addTab(TabRouw, QStringLiteral("Rouwdossier"));
    TabBtw = buildVatPage();
    Pages->addTab(TabBtw, QStringLiteral("BTW"));
    body->addWidget(Pages);
    // The list gets the larger part, also on a laptop's screen where the pages would take it.
    body->setStretchFactor(0, 3);
    body->setStretchFactor(1, 2);
    body->setSizes({3000, 2000});
    outer->addWidget(body, 1);
    // A header typed in the editors is in edit; the guards read that state.
    for (QLineEdit *e : {RefKlant, Bedrijf, Naam, Straat, Huisnummer, Toevoeging, Postcode, Stad, BtwNummer, Betreft})
        connect(e, &QLineEdit::textEdited, this, &TFFactuurverwerking::markEdited);
    connect(Tekst, &QPlainTextEdit::textChanged, this, &TFFactuurverwerking::markEdited);
    connect(Orderdatum, &QDateTimeEdit::dateTimeChanged, this, &TFFactuurverwerking::markEdited);
    connect(Factuurdatum, &QDateTimeEdit::dateTimeChanged, this, [this] { chooseInvoiceDate(); });
    connect(Land, &QComboBox::activated, this, &TFFactuurverwerking::markEdited);
    for (QButtonGroup *g : {Incasso, KortingToegepast, Vrijstelling})
        connect(g, &QButtonGroup::buttonClicked, this, &TFFactuurverwerking::markEdited);
    buildMenus();
}

QWidget *TFFactuurverwerking::buildHeaderPage()
{
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget(scroll);
    scroll->setWidget(page);
    auto *columns = new QHBoxLayout(page);
    auto *form = new QFormLayout;
    columns->addLayout(form, 2);
    Debiteur = new platform::ValueCombo(page);
    Debiteur->setObjectName(QStringLiteral("Debiteur"));
    // The debtors are read when the user opens the list, not each time the invoices are read.
    Debiteur->setRefillOnOpen([this] { readDebtorChoices(); }, true);
    connect(Debiteur, &QComboBox::activated, this, [this] { chooseDebtor(Debiteur->value().toInt()); });
    form->addRow(QStringLiteral("Debiteur"), Debiteur);
    Orderdatum = new platform::DateTimeField(page);
    Orderdatum->setObjectName(QStringLiteral("Orderdatum"));
    Orderdatum->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    form->addRow(QStringLiteral("Orderdatum"), Orderdatum);
    const auto edit = [page](const char *name, int length) {
        auto *e = new QLineEdit(page);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(length);
        return e;
    };
    RefKlant = edit("RefKlant", 50);
    form->addRow(QStringLiteral("Referentie klant"), RefKlant);
    Bedrijf = edit("Bedrijf", 50);
    BtnAdresZoeken = new QPushButton(QStringLiteral("?"), page);
    BtnAdresZoeken->setToolTip(QStringLiteral("Zoeken naar adres"));
    connect(BtnAdresZoeken, &QPushButton::clicked, this, [this] { AdresZoeken(); });
    auto *companyRow = new QHBoxLayout;
    companyRow->addWidget(Bedrijf, 1);
    companyRow->addWidget(BtnAdresZoeken);
    form->addRow(QStringLiteral("Bedrijf"), companyRow);
    Naam = edit("Naam", 80);
    form->addRow(QStringLiteral("TAV / Afdeling"), Naam);
    Straat = edit("Straat", 40);
    Huisnummer = edit("Huisnummer", 25);
    Toevoeging = edit("Toevoeging", 10);
    BtnStraat = new QPushButton(QStringLiteral("..."), page);
    BtnStraat->setObjectName(QStringLiteral("BtnStraat"));
    connect(BtnStraat, &QPushButton::clicked, this, [this] { StraatZoeken(); });
    auto *streetRow = new QHBoxLayout;
    streetRow->addWidget(Straat, 1);
    streetRow->addWidget(Huisnummer);
    streetRow->addWidget(Toevoeging);
    streetRow->addWidget(BtnStraat);
    form->addRow(QStringLiteral("Straat / Huisnr."), streetRow);
    Postcode = edit("Postcode", 10);
    Stad = edit("Stad", 40);
    auto *cityRow = new QHBoxLayout;
    cityRow->addWidget(Postcode);
    cityRow->addWidget(Stad, 1);
    form->addRow(QStringLiteral("Postcode / Stad"), cityRow);
    Land = new platform::ValueCombo(page);
    Land->setObjectName(QStringLiteral("Land"));
    platform::fillLookup(Land, shell::sessionLookup(&shell::OwnerServices::countries, "landen"));
    form->addRow(QStringLiteral("Land"), Land);
    BtwNummer = edit("BtwNummer", 40);
    form->addRow(QStringLiteral("BTW nummer"), BtwNummer);
    Factuurdatum = new platform::DateTimeField(page);
    Factuurdatum->setObjectName(QStringLiteral("Factuurdatum"));
    Factuurdatum->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    form->addRow(QStringLiteral("Factuurdatum"), Factuurdatum);
    Incasso = platform::radioRow(page, form, QStringLiteral("Automatische incasso"),
                                 {QStringLiteral("Niet toegestaan"), QStringLiteral("Toegestaan")});
    KortingToegepast = platform::radioRow(page, form, QStringLiteral("Korting toegepast op de factuur"),
                                          {QStringLiteral("Niet toegepast"), QStringLiteral("Toegepast")});
    auto *shown = new QFormLayout;
    columns->addLayout(shown, 1);
    Netto = new QLabel(page);
    Btw = new QLabel(page);
    Totaal = new QLabel(page);
    Factuurnummer = new QLabel(page);
    Factuurnummer->setObjectName(QStringLiteral("Factuurnummer"));
    FactuurdatumTekst = new QLabel(page);
    Vervaldatum = new QLabel(page);
    Vervaldatum->setObjectName(QStringLiteral("Vervaldatum"));
    Kenmerk = new QLabel(page);
    shown->addRow(QStringLiteral("Netto bedrag"), Netto);
    shown->addRow(QStringLiteral("BTW"), Btw);
    shown->addRow(QStringLiteral("Totaal bedrag"), Totaal);
    shown->addRow(QStringLiteral("Factuurnummer"), Factuurnummer);
    shown->addRow(QStringLiteral("Factuurdatum"), FactuurdatumTekst);
    shown->addRow(QStringLiteral("Vervaldatum"), Vervaldatum);
    shown->addRow(QStringLiteral("Kenmerk"), Kenmerk);
    // Double clicks on the street open the street search.
    Straat->installEventFilter(this);
    return scroll;
}

QWidget *TFFactuurverwerking::buildVatPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    auto *note = new QLabel(QStringLiteral("Indien de BTW niet verrekenbaar is zal bij definitief maken van de factuur de "
                                           " aanpassing alsnog uitgevoerd worden."),
                            page);
    note->setWordWrap(true);
    form->addRow(note);
    auto *row = new QHBoxLayout;
    Vrijstelling = new QButtonGroup(page);
    auto *box = new QWidget(page);
    auto *radios = new QHBoxLayout(box);
    radios->setContentsMargins(0, 0, 0, 0);
    for (const auto &[id, caption] : {std::pair{0, "Niet verrekenbaar"}, std::pair{1, "Verrekenbaar"}}) {
        auto *radio = new QRadioButton(QString::fromUtf8(caption), box);
        Vrijstelling->addButton(radio, id);
        radios->addWidget(radio);
    }
    row->addWidget(box);
    BtnBtwDebiteur = new QPushButton(QStringLiteral("?"), page);
    BtnBtwDebiteur->setObjectName(QStringLiteral("BtnBtwDebiteur"));
    connect(BtnBtwDebiteur, &QPushButton::clicked, this, [this] { BtwDebiteur(); });
    row->addWidget(BtnBtwDebiteur);
    row->addStretch();
    form->addRow(QStringLiteral("BTW berekening"), row);
    BtnVrijwaring = new QPushButton(QStringLiteral("BTW VRIJWARING AFHANDELEN"), page);
    BtnVrijwaring->setObjectName(QStringLiteral("BtnVrijwaring"));
    BtnVrijwaring->setToolTip(QStringLiteral("BTW vrijwaring verwerken op alle opdrachtregels"));
    connect(BtnVrijwaring, &QPushButton::clicked, this, [this] { BtwVrijwaring(); });
    form->addRow(BtnVrijwaring);
    return page;
}

void TFFactuurverwerking::buildMenus()
{
    MenuZoeken = new QMenu(this);
    MenuZoeken->addAction(QStringLiteral("Zoeken op ordernummer"), this, [this] { ZoekenNummer(false); });
    MenuZoeken->addAction(QStringLiteral("Zoeken op factuurnummer"), this, [this] { ZoekenNummer(true); });
    MenuZoeken->addAction(QStringLiteral("Zoeken op debiteur"), this, [this] { ZoekenDebiteur(); });
    MenuZoeken->addAction(QStringLiteral("Zoeken op referentie"), this, [this] { ZoekenTekst(InvoiceSearch::Reference); });
    MenuZoeken->addAction(QStringLiteral("Zoeken op kenmerk"), this, [this] { ZoekenTekst(InvoiceSearch::Subject); });
    MenuZoeken->addAction(QStringLiteral("Zoeken op naam klant"), this, [this] { ZoekenTekst(InvoiceSearch::Name); });
    MenuZoeken->addAction(QStringLiteral("Zoeken op bedrijfsnaam"), this, [this] { ZoekenTekst(InvoiceSearch::CompanyName); });
    MenuZoeken->addAction(QStringLiteral("Zoekfilters uitschakelen"), this, [this] { ZoekfiltersUit(); });

    MenuFilteren = new QMenu(this);
    const QList<std::pair<const char *, InvoiceFilter>> filters{
        {"Afgedrukte facturen", InvoiceFilter::Printed},
        {"Niet afgedrukte facturen", InvoiceFilter::NotPrinted},
        {"Afgesloten facturen", InvoiceFilter::Final},
        {"Open facturen", InvoiceFilter::Open},
        {"Afgesloten orders", InvoiceFilter::OrderClosed},
        {"Niet afgesloten orders", InvoiceFilter::OrderOpen},
        {"Filter op verzonden per email", InvoiceFilter::Mailed},
        {"Niet verzonden per email", InvoiceFilter::NotMailed},
        {"Digitale facturen", InvoiceFilter::Digital},
        {"Niet digitale facturen", InvoiceFilter::NotDigital},
        {"Filters uitschakelen", InvoiceFilter::None}};
    for (const auto &[caption, filter] : filters)
        MenuFilteren->addAction(QString::fromUtf8(caption), this, [this, f = filter] { Filteren(f); });

    MenuAfdrukken = new QMenu(this);
    MenuAfdrukken->addAction(QStringLiteral("Afdrukken van deze factuur"), this, [this] { AfdrukkenFactuur(); });
    MenuAfdrukken->addAction(QStringLiteral("Afdrukken van een serie facturen"), this, [this] { AfdrukkenSerie(); });

    MenuDefinitief = new QMenu(this);
    MenuDefinitief->setToolTipsVisible(true);   // a greyed entry says why
    ActDezeFactuur = MenuDefinitief->addAction(QStringLiteral("Definitief maken van deze factuur"), this,
                                               [this] { MaakDefinitief(); });
    MenuDefinitief->addAction(QStringLiteral("Definitief maken van een serie facturen"), this, [this] { SerieDefinitief(); });
    MenuDefinitief->addAction(QStringLiteral("Definitief maken van afgesloten orders"), this, [this] { OrdersDefinitief(); });

    MenuLijst = new QMenu(this);
    MenuLijst->addAction(QStringLiteral("Nieuwe factuur invoeren"), this, [this] { NieuweFactuur(); });
    MenuLijst->addAction(QStringLiteral("Kopieer factuur > nieuwe factuur"), this, [this] { Dupliceren(); });
    MenuLijst->addAction(QStringLiteral("Factuur verwijderen"), this, [this] { VerwijderFactuur(); });
    ActSplitsen = MenuLijst->addAction(QStringLiteral("Factuur splitsen per reiziger"), this, [this] { Splitsen(); });
    ActSplitsen->setToolTip(QStringLiteral("Factuur opsplitsen per betalende instantie, per reiziger"));
    ActBetaling = MenuLijst->addAction(QStringLiteral("Betalingsbevestiging verzenden"), this,
                                       [this] { Betalingsbevestiging(); });

    MenuRegels = new QMenu(this);
    MenuRegels->addAction(QStringLiteral("Nieuwe factuurregel invoeren"), this, [this] { NieuweRegel(); });
    MenuRegels->addAction(QStringLiteral("Factuurregel wijzigen"), this, [this] { WijzigenRegel(); });
    MenuRegels->addAction(QStringLiteral("Kopieer factuurregel"), this, [this] { KopieerRegel(); });
    MenuRegels->addAction(QStringLiteral("Verwijderen factuurregel"), this, [this] { VerwijderRegel(); });
    MenuRegels->addAction(QStringLiteral("Definitief maken van deze factuur"), this, [this] { MaakDefinitief(); });

    MenuTekst = new QMenu(this);
    const QList<std::pair<const char *, RideTextKind>> texts{
        {"Ophaaladres -> naar bestemming", RideTextKind::Route},
        {"Naam passagier + ophaaladres -> naar bestemming", RideTextKind::PassengerAndRoute},
        {"Naam passagier + referentie klant", RideTextKind::PassengerAndReference},
        {"Ritnummer + tijdstip van de rit", RideTextKind::RideAndTime}};
    for (const auto &[caption, kind] : texts)
        MenuTekst->addAction(QString::fromUtf8(caption), this, [this, k = kind] { RegelTekst(k); });
}

void TFFactuurverwerking::setDocking(std::function<void(QWidget *)> dock) { m_docking->setDocking(std::move(dock)); }

void TFFactuurverwerking::Dock() { m_docking->dock(); }

void TFFactuurverwerking::markEdited()
{
    if (!m_filling && m_state == EditState::Browse && isOpen())
        beginEdit(EditState::Edit, currentRow());
}

bool TFFactuurverwerking::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == Straat)
        StraatZoeken();
    if (event->type() == QEvent::ContextMenu && watched == RegelOmschrijving) {
        MenuTekst->popup(QCursor::pos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFFactuurverwerking::closeEvent(QCloseEvent *event)
{
    if (m_runs > 0) {
        m_closeAfterRun = true;
        event->ignore();
        return;
    }
    Sluiten();
    releaseSelection();
    QWidget::closeEvent(event);
}

// ---- the list --------------------------------------------------------------------------------------

void TFFactuurverwerking::formateerfacturenSQL()
{
    InvoiceListState s;
    s.company = m_company;
    if (SubFilter->isChecked())
        s.subcentral = m_subcentral;
    s.month = platform::chosenMonth(Maand);
    s.year = platform::chosenYear(Jaartal, kFirstYear);
    s.filter = m_filter;
    s.search = m_search;
    s.searchText = m_searchText;
    s.sort = m_sort;
    m_listState = s;
}

void TFFactuurverwerking::Openen()
{
    m_current.clear();
    m_currentKey = 0;
    try {
        m_list->open(m_listState);
    } catch (...) {
        platform::handleException(this);
    }
    openDebtors();
    fillList();
}

void TFFactuurverwerking::Sluiten()
{
    m_list->close();
    m_current.clear();
    m_currentKey = 0;
    m_lines.clear();
}

int TFFactuurverwerking::rowCount() const { return m_list->rowCount(); }

void TFFactuurverwerking::openDebtors()
{
    // The choices are read again when the list is next opened; the value shown stays.
    m_debtorChoicesRead = false;
    const QVariant keep = Debiteur->value();
    const QString shown = Debiteur->currentText();
    m_filling = true;
    Debiteur->clear();
    Debiteur->addChoice(0, QString());
    if (keep.toInt() > 0)
        Debiteur->addChoice(keep, shown);
    Debiteur->setValue(keep.toInt());
    m_filling = false;
}

void TFFactuurverwerking::readDebtorChoices()
{
    if (m_debtorChoicesRead)
        return;
    const int keep = Debiteur->value().toInt();
    const bool filling = m_filling;
    m_filling = true;
    Debiteur->clear();
    Debiteur->addChoice(0, QString());
    try {
        const std::optional<int> sub = SubFilter->isChecked() ? std::optional<int>(m_subcentral) : std::nullopt;
        for (const OrderDebtor &d : debtorsWithInvoiceAddress(m_db, m_company, sub))
            Debiteur->addChoice(d.rei_id, d.rei_zoeknaam);
        m_debtorChoicesRead = true;
    } catch (...) {
        platform::handleException(this);
    }
    Debiteur->setValue(keep);
    m_filling = filling;
}

void TFFactuurverwerking::reopen(int keep)
{
    Sluiten();
    Openen();
    if (!locate(keep) && m_list->rowCount() > 0)
        Lijst->setCurrentIndex(m_list->index(0, 0));
}

void TFFactuurverwerking::fillList()
{
    if (m_list->rowCount() > 0 && !Lijst->currentIndex().isValid())
        Lijst->setCurrentIndex(m_list->index(0, 0));
    else
        showCurrent();
}

QVariantMap TFFactuurverwerking::currentRow() const
{
    const QModelIndex current = Lijst->currentIndex();
    const int key = current.isValid() ? m_list->key(current.row()) : 0;
    if (key == 0)
        return {};
    if (key != m_currentKey) {
        m_currentKey = key;
        try {
            m_current = readInvoice(m_db, m_company, key);
        } catch (...) {
            m_current.clear();
            platform::handleException(const_cast<TFFactuurverwerking *>(this));
        }
    }
    return m_current;
}

int TFFactuurverwerking::currentId() const { return currentRow().value(QStringLiteral("opd_id")).toInt(); }

bool TFFactuurverwerking::isOpen() const
{
    const QVariantMap row = currentRow();
    return !row.isEmpty() && row.value(QStringLiteral("opd_factuur_mut")).toInt() == 1;
}

bool TFFactuurverwerking::locate(int id)
{
    const int r = id > 0 ? m_list->rowOfKey(id) : -1;
    if (r < 0)
        return false;
    Lijst->setCurrentIndex(m_list->index(r, 0));
    showCurrent();
    return true;
}

std::optional<InvoiceDebtor> TFFactuurverwerking::currentDebtor() const
{
    const int debtor = (m_state == EditState::Browse ? currentRow() : m_edit).value(QStringLiteral("opd_reiziger")).toInt();
    if (debtor <= 0)
        return std::nullopt;
    try {
        return invoiceDebtor(m_db, m_company, debtor);
    } catch (...) {
        platform::handleException(this);
        return std::nullopt;
    }
}

void TFFactuurverwerking::showCurrent()
{
    // Leaving a header in edit stores it first, as a dataset posts when it moves.
    if (m_state != EditState::Browse) {
        Opslaan();
        return;
    }
    const QVariantMap row = currentRow();
    showHeader(row);
    readLines();
    bool funeral = false;
    if (!row.isEmpty()) {
        try {
            QSqlQuery q = m_db.exec(QStringLiteral("select uit_dossiernummer, uit_status from uitvaartorder where uit_opd_id = :o"),
                                    {{QStringLiteral(":o"), currentId()}});
            if (q.next()) {
                funeral = true;
                Dossier->setText(q.value(0).toString());
                const int state = q.value(1).toInt();
                DossierStatus->setText(state == 0   ? QStringLiteral("Actieve order")
                                       : state == 1 ? QStringLiteral("Afgesloten order")
                                       : state == 3 ? QStringLiteral("Verwijderde order")
                                                    : QString());
            }
        } catch (...) {
            platform::handleException(this);
        }
    }
    Pages->setTabVisible(Pages->indexOf(TabRouw), funeral);
    enableActions();
}

void TFFactuurverwerking::showHeader(const QVariantMap &row)
{
    m_filling = true;
    const auto h = [&](const char *column) { return row.value(QLatin1String(column)); };
    // The debtor's own values, also when the debtor is not in the selector's list.
    const int debtor = h("opd_reiziger").toInt();
    std::optional<InvoiceDebtor> invoiceDebtorRow;
    if (debtor > 0) {
        try {
            invoiceDebtorRow = invoiceDebtor(m_db, m_company, debtor);
        } catch (...) {
            platform::handleException(this);
        }
    }
    // Until the user opens the selector it holds the debtor shown, by its search name.
    if (!m_debtorChoicesRead && invoiceDebtorRow && Debiteur->findData(debtor) < 0)
        Debiteur->addChoice(debtor, invoiceDebtorRow->rei_zoeknaam);
    Debiteur->setValue(debtor);
    Orderdatum->setFieldValue(h("opd_datum"));
    Factuurdatum->setFieldValue(h("opd_factuurdatum"));
    RefKlant->setText(h("opd_ref_klant").toString());
    Bedrijf->setText(h("opd_bedrijf").toString());
    Naam->setText(h("opd_naam").toString());
    Straat->setText(h("opd_straat").toString());
    Huisnummer->setText(h("opd_huisnummer").toString());
    Toevoeging->setText(h("opd_adres_toevoeging").toString());
    Postcode->setText(h("opd_postcode").toString());
    Stad->setText(h("opd_stad").toString());
    Land->setValue(h("opd_land").toString());
    BtwNummer->setText(h("opd_btwnummer").toString());
    Betreft->setText(h("opd_betreft").toString());
    Tekst->setPlainText(h("opd_tekst").toString());
    platform::checkRadio(Incasso, h("opd_incasso"));
    platform::checkRadio(KortingToegepast, h("opd_korting"));
    platform::checkRadio(Vrijstelling, h("opd_vrijstelling"));
    Netto->setText(platform::shownAmount(Decimal::fromVariant(h("opd_netto"))));
    Btw->setText(platform::shownAmount(Decimal::fromVariant(h("opd_btw"))));
    Totaal->setText(platform::shownAmount(Decimal::fromVariant(h("opd_totaal"))));
    Factuurnummer->setText(row.isEmpty() ? QString() : h("opd_factuur").toString());
    FactuurdatumTekst->setText(platform::dayText(h("opd_factuurdatum")));
    Vervaldatum->setText(platform::dayText(h("opd_vervaldatum")));
    Kenmerk->setText(h("opd_betalingskenmerk").toString());
    Financieel->setPlainText(invoiceDebtorRow ? invoiceDebtorRow->rei_financieel : QString());
    m_filling = false;
}

InvoiceActions TFFactuurverwerking::actions() const { return invoiceActions(actionState()); }

InvoiceState TFFactuurverwerking::actionState() const
{
    const QVariantMap row = currentRow();
    const QVariantMap line = currentLine();
    InvoiceState s;
    s.exists = !row.isEmpty();
    s.open = isOpen();
    s.factuur = row.value(QStringLiteral("opd_factuur")).toInt();
    s.korting = row.value(QStringLiteral("opd_korting")).toInt();
    s.betaald = Decimal::fromVariant(row.value(QStringLiteral("opd_betaald")));
    s.hasLine = !line.isEmpty();
    s.lineHasRide = line.value(QStringLiteral("reg_rit")).toInt() > 0;
    s.lineCount = int(m_lines.size());
    s.exemptionOffered = m_exemptionOffered;
    if (s.open && s.hasLine && s.korting == 0)
        if (const std::optional<InvoiceDebtor> d = currentDebtor())
            s.debtorDiscount = d->rei_korting;
    return s;
}

void TFFactuurverwerking::enableActions()
{
    const InvoiceState state = actionState();
    const InvoiceActions a = invoiceActions(state);
    const bool inserting = m_state == EditState::Insert;
    Pages->setTabEnabled(Pages->indexOf(TabGegevens), a.editHeader || inserting);
    Pages->setTabEnabled(Pages->indexOf(TabTekst), a.editHeader || inserting);
    BtnVerwijder->setEnabled(a.deleteInvoice);
    BtnWijzigen->setEnabled(a.editHeader);
    BtnHeropenen->setEnabled(a.reopen);
    BtnCrediteren->setEnabled(a.credit);
    ActSplitsen->setEnabled(a.split);
    MenuLijst->actions()[2]->setEnabled(a.deleteInvoice);
    for (QPushButton *b : {BtnNieuweRegel, BtnPakket, BtnKortingen})
        b->setEnabled(a.newLine);
    for (QPushButton *b : {BtnWijzigRegel, BtnVerwijderRegel, BtnKopieerRegel})
        b->setEnabled(a.lineActions);
    ActDezeFactuur->setEnabled(a.makeFinal);
    int storedLines = 0;
    if (state.exists && state.open && m_lines.isEmpty())
        try {
            storedLines = storedLineCount(m_db, currentId());
        } catch (...) {
            platform::handleException(this);
        }
    ActDezeFactuur->setToolTip(makeFinalHint(state, storedLines));
    const QList<QAction *> lineActions = MenuRegels->actions();
    lineActions[0]->setEnabled(a.newLine);
    for (int i = 1; i < lineActions.size(); ++i)
        lineActions[i]->setEnabled(a.lineActions);
    BtnExtraKosten->setEnabled(a.rideTexts);
    for (QAction *t : MenuTekst->actions())
        t->setEnabled(a.rideTexts);
    BtnKorting->setEnabled(a.discount);
    BtnPdf->setEnabled(a.pdf);
    BtnDigitaal->setEnabled(a.digital);
    ActBetaling->setEnabled(a.paymentConfirmation);
    BtnVrijwaring->setEnabled(a.exemption);
    BtnBtwDebiteur->setEnabled(a.lineActions);
    // The navigator of an open invoice also posts and cancels; a final one only moves.
    const bool editing = m_state != EditState::Browse;
    BtnOpslaan->setVisible(a.editHeader || editing);
    BtnAnnuleren->setVisible(a.editHeader || editing);
    BtnOpslaan->setEnabled(editing);
    BtnAnnuleren->setEnabled(editing);
}

// ---- the header ------------------------------------------------------------------------------------

void TFFactuurverwerking::beginEdit(EditState state, const QVariantMap &values)
{
    m_state = state;
    m_edit = values;
    enableActions();
}

QVariantMap TFFactuurverwerking::editedHeader() const
{
    QVariantMap v = m_edit;
    const auto set = [&](const char *column, const QVariant &value) { v.insert(QLatin1String(column), value); };
    set("opd_reiziger", Debiteur->value().toInt());
    set("opd_datum", Orderdatum->fieldValue());
    set("opd_factuurdatum", Factuurdatum->fieldValue());
    set("opd_ref_klant", RefKlant->text());
    set("opd_bedrijf", Bedrijf->text());
    set("opd_naam", Naam->text());
    set("opd_straat", Straat->text());
    set("opd_huisnummer", Huisnummer->text());
    set("opd_adres_toevoeging", Toevoeging->text());
    set("opd_postcode", Postcode->text());
    set("opd_stad", Stad->text());
    set("opd_land", Land->value().toString());
    set("opd_btwnummer", BtwNummer->text());
    set("opd_betreft", Betreft->text());
    set("opd_tekst", Tekst->toPlainText());
    set("opd_incasso", std::max(0, Incasso->checkedId()));
    set("opd_korting", std::max(0, KortingToegepast->checkedId()));
    set("opd_vrijstelling", std::max(0, Vrijstelling->checkedId()));
    return v;
}

void TFFactuurverwerking::NieuweFactuur()
{
    if (m_state != EditState::Browse && !Opslaan())
        return;
    Pages->setCurrentWidget(TabGegevens);
    const QVariantMap values = newInvoiceValues(QDate::currentDate(), platform::chosenMonth(Maand), m_company,
                                                shell::session().facVervaldagen);
    beginEdit(EditState::Insert, values);
    showHeader(values);
    Pages->setCurrentWidget(TabGegevens);
    Debiteur->setFocus();
}

void TFFactuurverwerking::WijzigenFactuur()
{
    if (!isOpen())
        return;
    Pages->setCurrentWidget(TabGegevens);
    if (m_state == EditState::Browse)
        beginEdit(EditState::Edit, currentRow());
}

bool TFFactuurverwerking::Opslaan()
{
    if (m_state == EditState::Browse)
        return true;
    const QVariantMap values = editedHeader();
    int id = 0;
    try {
        if (m_state == EditState::Insert) {
            id = insertInvoice(m_db, m_company, values);
        } else {
            id = currentId();
            if (!updateInvoice(m_db, m_company, id, values)) {
                platform::warning(this, kInvoiceFinal);
                id = 0;
            }
        }
    } catch (...) {
        platform::handleException(this);
        return false;
    }
    m_state = EditState::Browse;
    m_edit.clear();
    reopen(id);
    Pages->setCurrentWidget(TabRegels);
    return id > 0;
}

void TFFactuurverwerking::Annuleren()
{
    if (m_state == EditState::Browse)
        return;
    m_state = EditState::Browse;
    m_edit.clear();
    showHeader(currentRow());
    enableActions();
}

void TFFactuurverwerking::chooseDebtor(int debtor)
{
    if (m_filling || debtor <= 0)
        return;
    if (m_state == EditState::Browse) {
        if (!isOpen())
            return;
        beginEdit(EditState::Edit, currentRow());
    }
    try {
        const std::optional<InvoiceDebtor> d = invoiceDebtor(m_db, m_company, debtor);
        if (!d)
            return;
        QVariantMap shown = editedHeader();
        const QVariantMap copied = debtorInvoiceValues(*d, Factuurdatum->fieldValue().toDate());
        for (auto it = copied.cbegin(); it != copied.cend(); ++it) {
            shown.insert(it.key(), it.value());
            m_edit.insert(it.key(), it.value());
        }
        showHeader(shown);
        Financieel->setPlainText(d->rei_financieel);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFFactuurverwerking::chooseInvoiceDate()
{
    if (m_filling)
        return;
    markEdited();
    if (m_state == EditState::Browse)
        return;
    // The due date follows the invoice date by the debtor's payment term.
    const QDate day = Factuurdatum->fieldValue().toDate();
    const std::optional<InvoiceDebtor> d = currentDebtor();
    const QDateTime due(day.addDays(d ? d->rei_vervaldagen.value_or(0) : 0), QTime(0, 0));
    m_edit.insert(QStringLiteral("opd_vervaldatum"), due);
    Vervaldatum->setText(platform::dayText(due));
}

void TFFactuurverwerking::StraatZoeken()
{
    const shell::OwnerServices &o = shell::owners();
    if (!o.streetsInCity) {
        platform::serviceNotAvailable(this, QStringLiteral("Straten"));
        return;
    }
    std::optional<shell::StreetSegment> street;
    try {
        QList<QPair<QString, QVariantMap>> rows;
        const QList<shell::StreetSegment> segments = o.streetsInCity(m_db, Stad->text());
        for (int i = 0; i < segments.size(); ++i) {
            const shell::StreetSegment &s = segments[i];
            rows.append({QStringLiteral("%1  %2 %3  %4").arg(s.straatnaam, s.wijkcode, s.lettercombinatie, s.plaatsnaam),
                         {{QStringLiteral("at"), i}}});
        }
        const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Zoeken straat"), rows, Straat->text());
        if (chosen.isEmpty())
            return;
        street = segments.value(chosen.value(QStringLiteral("at")).toInt());
    } catch (...) {
        platform::handleException(this);
        return;
    }
    if (m_state == EditState::Browse) {
        if (!isOpen())
            return;
        beginEdit(EditState::Edit, currentRow());
    }
    Straat->setText(street->straatnaam);
    Stad->setText(street->plaatsnaam);
    Postcode->setText(street->wijkcode + QLatin1Char(' ') + street->lettercombinatie);
}

void TFFactuurverwerking::AdresZoeken()
{
    const shell::OwnerServices &o = shell::owners();
    if (!o.searchCompanyAddress) {
        platform::serviceNotAvailable(this, QStringLiteral("Zoeken naar adres"));
        return;
    }
    const std::optional<shell::CompanyAddress> found = o.searchCompanyAddress(this, shell::session().Zorvan.Online, QString());
    if (!found)
        return;
    if (m_state == EditState::Browse) {
        if (!isOpen())
            return;
        beginEdit(EditState::Edit, currentRow());
    }
    if (!found->naam.isEmpty())
        Bedrijf->setText(found->naam);
    Straat->setText(found->straat);
    Huisnummer->setText(found->huisnummer);
    Postcode->setText(found->postcode);
    Stad->setText(found->stad);
}

bool TFFactuurverwerking::guardHeaderEditing()
{
    if (m_state == EditState::Browse)
        return true;
    platform::warning(this, kHeaderFirst);
    return false;
}

void TFFactuurverwerking::VerwijderFactuur()
{
    if (!isOpen() || !guardHeaderEditing())
        return;
    const int id = currentId();
    if (!platform::askYesNo(this, QStringLiteral("Wenst u factuur %1 te verwijderen?").arg(id),
                            QStringLiteral("Verwijderen gegevens")))
        return;
    try {
        if (!deleteInvoice(m_db, m_company, id))
            platform::warning(this, kInvoiceFinal);
    } catch (...) {
        platform::handleException(this);
    }
    reopen(0);
}

void TFFactuurverwerking::LijstDubbelklik()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    if (isOpen()) {
        if (Pages->currentWidget() == TabGegevens) {
            Pages->setCurrentWidget(TabRegels);
        } else {
            Pages->setCurrentWidget(TabGegevens);
            WijzigenFactuur();
        }
        return;
    }
    if (row.value(QStringLiteral("opd_digitaal")).toInt() != 1)
        return;
    const QString pdf = shell::pdfPath(shell::host().reportContext(), shell::PdfDocument::Invoice,
                                       row.value(QStringLiteral("opd_reiziger")).toInt(),
                                       row.value(QStringLiteral("opd_factuur")).toInt());
    if (QFileInfo::exists(pdf))
        shell::openWindow(shell::WindowIds::ToonAdobe, QStringLiteral("Documenten bekijken"), this, pdf);
}

// ---- searches and filters -------------------------------------------------------------------------

void TFFactuurverwerking::Actualiseren()
{
    const int keep = currentId();
    m_sort = InvoiceSort::Default;
    formateerfacturenSQL();
    reopen(keep);
    showRidesAwaitingBilling();
}

void TFFactuurverwerking::ZoekenNummer(bool invoiceNumber)
{
    const std::optional<QString> typed = platform::askText(
        this, QStringLiteral("Zoeken"),
        invoiceNumber ? QStringLiteral("Voer het factuurnummer in") : QStringLiteral("Voer het ordernummer in"));
    if (!typed)
        return;
    const QString column = invoiceNumber ? QStringLiteral("opd_factuur") : QStringLiteral("opd_opdracht");
    // The first row of the list with the number as typed.
    bool number = false;
    const QString wanted = typed->trimmed();
    const int value = wanted.toInt(&number);
    if (!number || QString::number(value) != wanted)
        return;
    try {
        if (const int r = m_list->firstRowWhere(column, value); r >= 0)
            locate(m_list->key(r));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFFactuurverwerking::ZoekenDebiteur()
{
    QList<QPair<QString, QVariantMap>> rows;
    try {
        for (const DebtorValues &d : debtorsForRide(m_db, m_company, false))
            rows.append({d.value(QStringLiteral("rei_zoeknaam")).toString(),
                         {{QStringLiteral("rei_id"), d.value(QStringLiteral("rei_id"))}}});
    } catch (...) {
        platform::handleException(this);
        return;
    }
    const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Voer de naam in"), rows);
    const int keep = currentId();
    if (chosen.isEmpty()) {
        m_sort = InvoiceSort::Default;
        formateerfacturenSQL();
        reopen(keep);
        return;
    }
    const int debtor = chosen.value(QStringLiteral("rei_id")).toInt();
    m_sort = InvoiceSort::ByDebtor;
    formateerfacturenSQL();
    reopen(keep);
    try {
        if (const int r = m_list->firstRowWhere(QStringLiteral("opd_reiziger"), debtor); r >= 0)
            locate(m_list->key(r));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFFactuurverwerking::ZoekenTekst(InvoiceSearch search)
{
    struct Prompt {
        InvoiceSearch search;
        const char *caption, *prompt;
    };
    static const Prompt prompts[] = {{InvoiceSearch::Reference, "Zoeken op referentie", "Voer referentie klant in: "},
                                     {InvoiceSearch::Subject, "Zoeken op kenmerk", "Voer het kenmerk in"},
                                     {InvoiceSearch::Name, "Zoeken op naam klant", "Voer de naam van de klant in"},
                                     {InvoiceSearch::CompanyName, "Zoeken op bedrijfsnaam", "Voer de bedrijfsnaam in"}};
    for (const Prompt &p : prompts) {
        if (p.search != search)
            continue;
        const std::optional<QString> typed =
            platform::askText(this, QString::fromUtf8(p.caption), QString::fromUtf8(p.prompt));
        if (!typed)
            return;
        m_search = search;
        m_searchText = *typed;
        formateerfacturenSQL();
        reopen(currentId());
        return;
    }
}

void TFFactuurverwerking::ZoekfiltersUit()
{
    m_search = InvoiceSearch::None;
    m_searchText.clear();
    formateerfacturenSQL();
    reopen(currentId());
}

void TFFactuurverwerking::Filteren(InvoiceFilter filter)
{
    m_filter = filter;
    formateerfacturenSQL();
    reopen(currentId());
}

void TFFactuurverwerking::chooseSubcentral(int subcentral)
{
    m_subcentral = subcentral;
    Actualiseren();
    openDebtors();
}

void TFFactuurverwerking::chooseMonth(int)
{
    formateerfacturenSQL();
    reopen(currentId());
}

void TFFactuurverwerking::chooseYear(int)
{
    formateerfacturenSQL();
    reopen(currentId());
}

} // namespace invoicing

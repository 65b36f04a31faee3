#include "frmOrderverwerking.h"

#include <orders/sharedwindows.h>
#include <orders/lines/frmOnderhoudOrderRegels.h>
#include <orders/pricing/pricing.h>

#include <intake/services.h>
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
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<orders::TFOrderverwerking> FOrderverwerking;
QPointer<orders::TFOffertes> FOffertes;

namespace orders {

// What the two screens say differently.
struct TFOrderverwerking::Texts {
    QString caption, document, headerPage, linesPage, newHeader, lineFirst, deleteFinal, copyLine, deleteLine,
        makeFinal, finalCaption, allFinal, copy, remove, numberPrompt, pdf, digital, digitalHint;
};

namespace {

// The first year of the year tabs; they run to the year after the current one.
constexpr int kFirstYear = 2008;

} // namespace

const TFOrderverwerking::Texts &TFOrderverwerking::texts() const
{
    static const Texts order{QStringLiteral("Orderverwerking"),
                             QStringLiteral("order"),
                             QStringLiteral("Ordergegevens"),
                             QStringLiteral("Orderregels"),
                             QStringLiteral("Nieuwe order"),
                             QStringLiteral("Niet toegestaan: eerst de order opslaan of afbreken"),
                             QStringLiteral("Verwijderen mislukt, factuur werd reeds aangemaakt"),
                             QStringLiteral("Wenst u een kopie te maken van de orderregel?"),
                             QStringLiteral("Wenst u deze orderregel te verwijderen?"),
                             QStringLiteral("Wenst u deze proeforder definitief te maken?"),
                             QStringLiteral("Definitief maken order"),
                             QStringLiteral("Wenst u alle orders definitief te maken?"),
                             QStringLiteral("Wenst u een kopie van order %1 te maken?"),
                             QStringLiteral("Wenst u order %1 te verwijderen?"),
                             QStringLiteral("Voer het ordernummer in"),
                             QStringLiteral("PDF order"),
                             QStringLiteral("Digitale order"),
                             QStringLiteral("PDF order bijlage aanmaken en emailbericht verzenden naar klant")};
    static const Texts quote{QStringLiteral("Offertes"),
                             QStringLiteral("offerte"),
                             QStringLiteral("Offertegegevens"),
                             QStringLiteral("Offerteregels"),
                             QStringLiteral("Nieuwe offerte"),
                             QStringLiteral("Niet toegestaan: eerst de offerte opslaan of afbreken"),
                             QStringLiteral("Verwijderen mislukt, order reeds definitief"),
                             QStringLiteral("Wenst u een kopie te maken van de offerte regel?"),
                             QStringLiteral("Wenst u deze offerte regel te verwijderen?"),
                             QStringLiteral("Wenst u deze offerte definitief te maken?"),
                             QStringLiteral("Definitief maken offerte"),
                             QStringLiteral("Wenst u alle offertes definitief te maken?"),
                             QStringLiteral("Wenst u een kopie van offerte %1 te maken?"),
                             QStringLiteral("Wenst u offerte %1 te verwijderen?"),
                             QStringLiteral("Voer het offerte nummer in"),
                             QStringLiteral("PDF offerte"),
                             QStringLiteral("Digitale offerte"),
                             QStringLiteral("PDF offerte bijlage aanmaken en emailbericht verzenden naar klant")};
    return m_kind.isOrder() ? order : quote;
}

TFOrderverwerking::TFOrderverwerking(platform::Db &db, int company, QWidget *parent)
    : TFOrderverwerking(db, orderKind(), company, parent)
{
}

TFOrderverwerking::TFOrderverwerking(platform::Db &db, const DocumentKind &kind, int company, QWidget *parent)
    : QWidget(parent), m_db(db), m_kind(kind), m_company(company)
{
    setObjectName(kind.isOrder() ? QStringLiteral("FOrderverwerking") : QStringLiteral("FOffertes"));
    setWindowTitle(texts().caption);
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    // The year and month of today are chosen while the form is made, without a rebuild each.
    platform::chooseMonthAndYear(Maand, Jaartal, kFirstYear, QDate::currentDate());
    formateerordersSQL();
    Openen();
    m_firstTime = false;
}

TFOrderverwerking::~TFOrderverwerking() = default;

TFOffertes::TFOffertes(platform::Db &db, int company, QWidget *parent)
    : TFOrderverwerking(db, quoteKind(), company, parent)
{
}

void TFOrderverwerking::build()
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
    BtnNieuw = button(texts().newHeader, "BtnNieuw", [this] { NieuweOrder(); });
    BtnWijzigen = button(m_kind.isOrder() ? QStringLiteral("Wijzigen order") : QStringLiteral("Wijzigen offerte"),
                         "BtnWijzigen", [this] { WijzigenOrder(); });
    BtnVerwijder = button(m_kind.isOrder() ? QStringLiteral("Verwijder order") : QStringLiteral("Verwijder offerte"),
                          "BtnVerwijder", [this] { VerwijderOrder(); });
    BtnDefinitief = button(QStringLiteral("Maak definitief"), "BtnDefinitief", [this] { MaakDefinitief(); });
    BtnDupliceren = button(QStringLiteral("Dupliceren "), "BtnDupliceren", [this] { Dupliceren(); });
    BtnActualiseren = button(QStringLiteral("Actualiseren"), "BtnActualiseren", [this] { Actualiseren(); });
    BtnZoeken = button(QStringLiteral("Zoeken"), "BtnZoeken", [this] { MenuZoeken->popup(QCursor::pos()); });
    BtnFilteren = button(QStringLiteral("Filteren"), "BtnFilteren", [this] { MenuFilteren->popup(QCursor::pos()); });
    for (QPushButton *b : {BtnNieuw, BtnWijzigen, BtnVerwijder, BtnDefinitief, BtnDupliceren, BtnActualiseren, BtnZoeken,
                           BtnFilteren})
        tools->addWidget(b);
    if (!m_kind.isOrder()) {
        // Shown and enabled for a final quote, but nothing turns a quote into an order or an
        // invoice: the button has no action.
        BtnOmzetten = new QPushButton(QStringLiteral("Omzetten naar factuur"), this);
        BtnOmzetten->setObjectName(QStringLiteral("BtnOmzetten"));
        BtnOmzetten->setToolTip(QStringLiteral("Omzetten naar factuur"));
        tools->addWidget(BtnOmzetten);
    }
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
    platform::fillLookup(Subcentrale, shell::sessionLookup(&shell::OwnerServices::subcentrals, "subcentrales"));
    connect(Subcentrale, &QComboBox::activated, this, [this] { chooseSubcentral(Subcentrale->value().toInt()); });
    filters->addWidget(SubFilter);
    filters->addWidget(Subcentrale);
    filters->addStretch();
    BtnVoorbeeld = button(QStringLiteral("Voorbeeld"), "BtnVoorbeeld", [this] { Voorbeeld(); });
    BtnAfdrukken = button(QStringLiteral("Afdrukken"), "BtnAfdrukken", [this] { Afdrukken(); });
    BtnPdf = button(texts().pdf, "BtnPdf", [this] { PdfDocument(); });
    BtnDigitaal = button(texts().digital, "BtnDigitaal", [this] { DigitaalDocument(); });
    BtnDigitaal->setToolTip(texts().digitalHint);
    BtnDymo = button(QStringLiteral("DYMO etiket"), "BtnDymo", [this] { DymoEtiket(); });
    BtnDymo->setToolTip(QStringLiteral("Afdrukken DYMO etiket"));
    for (QPushButton *b : {BtnVoorbeeld, BtnAfdrukken, BtnPdf, BtnDigitaal, BtnDymo})
        filters->addWidget(b);
    outer->addLayout(filters);
    // The list above, the pages of the current header below, their share set by the user.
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

    Lijst = new QTableWidget(this);
    Lijst->setObjectName(QStringLiteral("Lijst"));
    platform::setupListGrid(Lijst, {QString(), m_kind.isOrder() ? QStringLiteral("Order") : QStringLiteral("Offerte"),
                      QStringLiteral("Datum"), QStringLiteral("Klant"), QStringLiteral("Bedrijfsnaam"),
                      QStringLiteral("Netto"), QStringLiteral("BTW"), QStringLiteral("Totaal"), QStringLiteral("Debiteur"),
                      QStringLiteral("Betreft"), QStringLiteral("Referentie klant")});
    connect(Lijst, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (!m_filling && row != previous)
            showCurrent();
    });
    connect(Lijst, &QTableWidget::cellDoubleClicked, this, [this] {
        if (isOpen())
            WijzigenOrder();
    });
    connect(Lijst, &QWidget::customContextMenuRequested, this, [this] { MenuLijst->popup(QCursor::pos()); });
    Lijst->setMinimumHeight(60);
    listLayout->addWidget(Lijst, 1);

    auto *navigator = new QHBoxLayout;
    const platform::ListMoves moves = platform::addListMoves(this, navigator, Lijst);
    BtnEerste = moves.first;
    BtnVorige = moves.previous;
    BtnVolgende = moves.next;
    BtnLaatste = moves.last;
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
    Pages->addTab(TabGegevens, texts().headerPage);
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
    fixed->addRow(m_kind.isOrder() ? QStringLiteral("Betreft / Kenmerk") : QStringLiteral("Betreft"), Betreft);
    Tekst = new QPlainTextEdit(TabTekst);
    Tekst->setObjectName(QStringLiteral("Tekst"));
    fixed->addRow(QStringLiteral("Vaste tekst"), Tekst);
    Pages->addTab(TabTekst, QStringLiteral("Vaste tekst"));
    TabRegels = buildLinesPage();
    Pages->addTab(TabRegels, texts().linesPage);
    if (m_kind.isOrder()) {
        TabRouw = new QWidget(Pages);
        auto *funeral = new QFormLayout(TabRouw);
        Dossier = new QLabel(TabRouw);
        DossierStatus = new QLabel(TabRouw);
        funeral->addRow(QStringLiteral("Dossiernummer"), Dossier);
        funeral->addRow(QStringLiteral("Status"), DossierStatus);
        Pages->addTab(TabRouw, QStringLiteral("Rouwdossier"));
    }
    body->addWidget(Pages);
    outer->addWidget(body, 1);
    // A header typed in the editors is in edit; the guards read that state.
    for (QLineEdit *e : {RefKlant, Bedrijf, Naam, Straat, Huisnummer, Toevoeging, Postcode, Stad, BtwNummer, Betreft})
        connect(e, &QLineEdit::textEdited, this, &TFOrderverwerking::markEdited);
    connect(Tekst, &QPlainTextEdit::textChanged, this, &TFOrderverwerking::markEdited);
    connect(Datum, &QDateTimeEdit::dateTimeChanged, this, &TFOrderverwerking::markEdited);
    connect(Land, &QComboBox::activated, this, &TFOrderverwerking::markEdited);
    for (QButtonGroup *g : {Incasso, KortingToegepast, StatusOrder})
        if (g)
            connect(g, &QButtonGroup::buttonClicked, this, &TFOrderverwerking::markEdited);
    buildMenus();
}

QWidget *TFOrderverwerking::buildHeaderPage()
{
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget(scroll);
    scroll->setWidget(page);
    auto *form = new QFormLayout(page);
    Nummer = new QLabel(page);
    Nummer->setObjectName(QStringLiteral("Nummer"));
    form->addRow(m_kind.isOrder() ? QStringLiteral("Ordernummer") : QStringLiteral("Offertenummer"), Nummer);
    Debiteur = new platform::ValueCombo(page);
    Debiteur->setObjectName(QStringLiteral("Debiteur"));
    connect(Debiteur, &QComboBox::activated, this, [this] { chooseDebtor(Debiteur->value().toInt()); });
    form->addRow(QStringLiteral("Debiteur"), Debiteur);
    Datum = new platform::DateTimeField(page);
    Datum->setObjectName(QStringLiteral("Datum"));
    Datum->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    form->addRow(m_kind.isOrder() ? QStringLiteral("Orderdatum") : QStringLiteral("Offertedatum"), Datum);
    const auto edit = [page](const char *name, int length) {
        auto *e = new QLineEdit(page);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(length);
        return e;
    };
    RefKlant = edit("RefKlant", 50);
    form->addRow(m_kind.isOrder() ? QStringLiteral("Omschrijving") : QStringLiteral("Referentie / Kenmerk"), RefKlant);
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
    Button1 = new QPushButton(page);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, [this] { StraatZoeken(); });
    auto *streetRow = new QHBoxLayout;
    streetRow->addWidget(Straat, 1);
    streetRow->addWidget(Huisnummer);
    streetRow->addWidget(Toevoeging);
    streetRow->addWidget(Button1);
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
    if (m_kind.isOrder()) {
        Incasso = platform::radioRow(page, form, QStringLiteral("Automatische incasso"),
                             {QStringLiteral("Niet toegestaan"), QStringLiteral("Toegestaan")});
        KortingToegepast = platform::radioRow(page, form, QStringLiteral("Korting toegepast op de factuur"),
                                      {QStringLiteral("Niet toegepast"), QStringLiteral("Toegepast")});
        StatusOrder = platform::radioRow(page, form, QStringLiteral("Status order"),
                                 {QStringLiteral("Aanvraag"), QStringLiteral("Bevestigd"), QStringLiteral("Afgewezen")});
    }
    Netto = new QLabel(page);
    Btw = new QLabel(page);
    Totaal = new QLabel(page);
    form->addRow(QStringLiteral("Netto bedrag"), Netto);
    form->addRow(QStringLiteral("BTW"), Btw);
    form->addRow(QStringLiteral("Totaal bedrag"), Totaal);
    // Double clicks on the street or the city open the street search.
    for (QLineEdit *e : {Straat, Stad})
        e->installEventFilter(this);
    return scroll;
}

QWidget *TFOrderverwerking::buildLinesPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *tools = new platform::WrapRow;
    const auto button = [this, page, tools](const QString &caption, const char *name, auto slot) {
        auto *b = new QPushButton(caption, page);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    BtnNieuweRegel = button(QStringLiteral("Nieuwe regel"), "BtnNieuweRegel", [this] { NieuweRegel(); });
    BtnWijzigRegel = button(QStringLiteral("Wijzigen regel"), "BtnWijzigRegel", [this] { WijzigenRegel(); });
    BtnKopieerRegel = button(QStringLiteral("Kopieer regel"), "BtnKopieerRegel", [this] { KopieerRegel(); });
    BtnVerwijderRegel = button(QStringLiteral("Verwijder regel"), "BtnVerwijderRegel", [this] { VerwijderRegel(); });
    BtnPakket = button(QStringLiteral("Nieuw pakket invoeren"), "BtnPakket", [this] { NieuwPakket(); });
    BtnKortingen = button(QStringLiteral("Kortingen"), "BtnKortingen", [this] { Kortingen(); });
    BtnVernieuwen = button(QStringLiteral("Vernieuwen"), "BtnVernieuwen", [this] { VernieuwenRegels(); });
    tools->addStretch();
    layout->addLayout(tools);
    Regels = new QTableWidget(page);
    Regels->setMinimumHeight(60);
    Regels->setObjectName(QStringLiteral("Regels"));
    platform::setupListGrid(Regels, {QStringLiteral("S"), QStringLiteral("Datum"), QStringLiteral("Referentie"), QStringLiteral("Artikel"),
                       QStringLiteral("Omschrijving"), QStringLiteral("Aantal"), QStringLiteral("Afwijking"),
                       QStringLiteral("Pakket"), QStringLiteral("Eenheidsprijs"), QStringLiteral("BTW tarief"),
                       QStringLiteral("Netto"), QStringLiteral("BTW"), QStringLiteral("Totaal"), QStringLiteral("Debiteur"),
                       QStringLiteral("Rit")});
    connect(Regels, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_filling) {
            showLine();
            enableActions();
        }
    });
    connect(Regels, &QTableWidget::cellDoubleClicked, this, [this] {
        if (isOpen())
            WijzigenRegel();
    });
    connect(Regels, &QWidget::customContextMenuRequested, this, [this] { MenuRegels->popup(QCursor::pos()); });
    layout->addWidget(Regels, 1);
    auto *details = new QTabWidget(page);
    RegelTekst = new QPlainTextEdit(details);
    RegelTekst->setReadOnly(true);
    details->addTab(RegelTekst, QStringLiteral("Omschrijving"));
    auto *financial = new QWidget(details);
    auto *ledgers = new QFormLayout(financial);
    Grootboek = new QLabel(financial);
    BtwRekening = new QLabel(financial);
    ledgers->addRow(QStringLiteral("Grootboek"), Grootboek);
    ledgers->addRow(QStringLiteral("BTW rekening"), BtwRekening);
    details->addTab(financial, QStringLiteral("Financieel"));
    Ritgegevens = new QLabel(details);
    Ritgegevens->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    details->addTab(Ritgegevens, QStringLiteral("Ritgegevens"));
    details->setMaximumHeight(120);
    details->setMinimumHeight(60);
    layout->addWidget(details);
    return page;
}

void TFOrderverwerking::buildMenus()
{
    const bool order = m_kind.isOrder();
    MenuZoeken = new QMenu(this);
    MenuZoeken->addAction(order ? QStringLiteral("Zoeken op ordernummer") : QStringLiteral("Zoeken op offertenummer"),
                          this, [this] { ZoekenNummer(); });
    if (order)
        MenuZoeken->addAction(QStringLiteral("Zoeken op factuurnummer"), this, [this] { ZoekenNummer(true); });
    MenuZoeken->addAction(QStringLiteral("Zoeken op debiteur"), this, [this] { ZoekenDebiteur(); });
    MenuZoeken->addAction(QStringLiteral("Zoeken op referentie"), this, [this] { ZoekenTekst(QStringLiteral("ref_klant")); });
    MenuZoeken->addAction(QStringLiteral("Zoeken op kenmerk"), this, [this] { ZoekenTekst(QStringLiteral("betreft")); });
    MenuZoeken->addAction(QStringLiteral("Zoeken op naam klant"), this, [this] { ZoekenTekst(QStringLiteral("naam")); });
    MenuZoeken->addAction(QStringLiteral("Zoeken op bedrijfsnaam"), this, [this] { ZoekenTekst(QStringLiteral("bedrijf")); });
    if (order) {
        MenuZoeken->addAction(QStringLiteral("Status in aanvraag"), this, [this] { ZoekenStatus(0); });
        MenuZoeken->addAction(QStringLiteral("Status bevestigd"), this, [this] { ZoekenStatus(1); });
        MenuZoeken->addAction(QStringLiteral("Status afgewezen"), this, [this] { ZoekenStatus(2); });
    }
    MenuZoeken->addAction(QStringLiteral("Zoekfilters uitschakelen"), this, [this] { ZoekfiltersUit(); });
    MenuFilteren = new QMenu(this);
    MenuFilteren->addAction(QStringLiteral("Afgesloten orders"), this, [this] { Filteren(StatusFilter::Closed); });
    MenuFilteren->addAction(QStringLiteral("Niet afgesloten orders"), this, [this] { Filteren(StatusFilter::Open); });
    MenuFilteren->addAction(QStringLiteral("Filters uitschakelen"), this, [this] { Filteren(StatusFilter::None); });
    const QString doc = order ? QStringLiteral("order") : QStringLiteral("offerte");
    MenuLijst = new QMenu(this);
    MenuLijst->addAction(QStringLiteral("Nieuwe %1 invoeren").arg(doc), this, [this] { NieuweOrder(); });
    MenuLijst->addAction(QStringLiteral("Nieuwe %1regel invoeren").arg(doc), this, [this] { NieuweRegel(); });
    MenuLijst->addAction(QStringLiteral("Kopieer %1").arg(doc), this, [this] { Dupliceren(); });
    MenuLijst->addAction(order ? QStringLiteral("Order verwijderen") : QStringLiteral("Offerte verwijderen"), this,
                         [this] { VerwijderOrder(); });
    // The quote screen keeps this item's caption; only its question speaks of quotes.
    MenuLijst->addAction(QStringLiteral("Alle orders definitief maken"), this, [this] { AllesDefinitief(); });
    MenuRegels = new QMenu(this);
    MenuRegels->addAction(QStringLiteral("Nieuwe %1regel invoeren").arg(doc), this, [this] { NieuweRegel(); });
    MenuRegels->addAction(QStringLiteral("%1regel wijzigen").arg(order ? QStringLiteral("Order") : QStringLiteral("Offerte")),
                          this, [this] { WijzigenRegel(); });
    MenuRegels->addAction(QStringLiteral("Kopieer %1regel").arg(doc), this, [this] { KopieerRegel(); });
    MenuRegels->addAction(QStringLiteral("Verwijderen %1regel").arg(doc), this, [this] { VerwijderRegel(); });
}

void TFOrderverwerking::setDocking(std::function<void(QWidget *)> dock) { m_docking->setDocking(std::move(dock)); }

void TFOrderverwerking::Dock() { m_docking->dock(); }

void TFOrderverwerking::markEdited()
{
    if (!m_filling && m_state == EditState::Browse && isOpen())
        beginEdit(EditState::Edit, currentRow());
}

bool TFOrderverwerking::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == Straat || watched == Stad))
        StraatZoeken();
    return QWidget::eventFilter(watched, event);
}

void TFOrderverwerking::closeEvent(QCloseEvent *event)
{
    Sluiten();
    QWidget::closeEvent(event);
}

// ---- the list --------------------------------------------------------------------------------------

void TFOrderverwerking::formateerordersSQL()
{
    HeaderListState s;
    s.company = m_company;
    if (SubFilter->isChecked())
        s.subcentral = m_subcentral;
    s.month = platform::chosenMonth(Maand);
    s.year = platform::chosenYear(Jaartal, kFirstYear);
    s.status = m_statusFilter;
    s.search = m_searchFilter;
    s.sort = m_sortKey;
    m_state_list = s;
}

bool TFOrderverwerking::Openen()
{
    bool ok = true;
    try {
        m_debtorNumbers = invoicing::debtorNumbers(m_db, m_company);
        m_rows = readHeaders(m_db, m_kind, m_state_list);
    } catch (...) {
        platform::handleException(this);
        ok = false;
    }
    openDebtors();
    fillList();
    return ok;
}

void TFOrderverwerking::Sluiten()
{
    m_rows.clear();
    m_lines.clear();
}

void TFOrderverwerking::openDebtors()
{
    const int keep = Debiteur->value().toInt();
    m_filling = true;
    Debiteur->clear();
    Debiteur->addChoice(0, QString());
    try {
        const std::optional<int> sub = SubFilter->isChecked() ? std::optional<int>(m_subcentral) : std::nullopt;
        for (const invoicing::OrderDebtor &d : invoicing::debtorsWithInvoiceAddress(m_db, m_company, sub))
            Debiteur->addChoice(d.rei_id, d.rei_zoeknaam);
    } catch (...) {
        platform::handleException(this);
    }
    Debiteur->setValue(keep);
    m_filling = false;
}

void TFOrderverwerking::reopen(int keep)
{
    Sluiten();
    Openen();
    if (!locate(keep) && Lijst->rowCount() > 0)
        Lijst->setCurrentCell(0, 0);
}

void TFOrderverwerking::fillList()
{
    m_filling = true;
    Lijst->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariantMap &row = m_rows[r];
        auto *state = platform::gridCell(QString());
        const bool open = row.value(m_kind.open).toInt() == 1;
        QColor colour(Qt::green);
        if (!open)
            colour = m_kind.isOrder() && row.value(QStringLiteral("opd_factuur_mut")).toInt() == 0 ? QColor(Qt::blue)
                                                                                                  : QColor(Qt::red);
        state->setBackground(colour);
        Lijst->setItem(r, 0, state);
        Lijst->setItem(r, 1, platform::gridCell(row.value(m_kind.number).toString(), Qt::AlignRight | Qt::AlignVCenter));
        Lijst->setItem(r, 2, platform::gridCell(platform::dayText(row.value(m_kind.date))));
        Lijst->setItem(r, 3, platform::gridCell(row.value(m_kind.header("naam")).toString()));
        Lijst->setItem(r, 4, platform::gridCell(row.value(m_kind.header("bedrijf")).toString()));
        Lijst->setItem(r, 5, platform::amountCell(row.value(m_kind.header("netto"))));
        Lijst->setItem(r, 6, platform::amountCell(row.value(m_kind.header("btw"))));
        Lijst->setItem(r, 7, platform::amountCell(row.value(m_kind.header("totaal"))));
        const int debtor = row.value(m_kind.debtor).toInt();
        Lijst->setItem(r, 8, platform::gridCell(m_debtorNumbers.contains(debtor) ? QString::number(m_debtorNumbers.value(debtor)) : QString(),
                                  Qt::AlignRight | Qt::AlignVCenter));
        Lijst->setItem(r, 9, platform::gridCell(row.value(m_kind.header("betreft")).toString()));
        Lijst->setItem(r, 10, platform::gridCell(row.value(m_kind.header("ref_klant")).toString()));
    }
    m_filling = false;
    if (Lijst->rowCount() > 0 && Lijst->currentRow() < 0)
        Lijst->setCurrentCell(0, 0);
    else
        showCurrent();
}

QVariantMap TFOrderverwerking::currentRow() const
{
    const int row = Lijst->currentRow();
    return row >= 0 && row < m_rows.size() ? m_rows[row] : QVariantMap();
}

int TFOrderverwerking::currentId() const { return currentRow().value(m_kind.headerKey).toInt(); }

bool TFOrderverwerking::isOpen() const { return currentRow().value(m_kind.open).toInt() == 1; }

bool TFOrderverwerking::locate(int id)
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].value(m_kind.headerKey).toInt() == id) {
            Lijst->setCurrentCell(r, 0);
            showCurrent();
            return true;
        }
    return false;
}

void TFOrderverwerking::showCurrent()
{
    // Leaving a header in edit stores it first, as a dataset posts when it moves.
    if (m_state != EditState::Browse) {
        Opslaan();
        return;
    }
    const QVariantMap row = currentRow();
    showHeader(row);
    readLines();
    if (TabRouw) {
        bool funeral = false;
        if (!row.isEmpty()) {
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
        }
        Pages->setTabVisible(Pages->indexOf(TabRouw), funeral);
    }
    enableActions();
}

void TFOrderverwerking::showHeader(const QVariantMap &row)
{
    m_filling = true;
    const auto h = [&](const char *column) { return row.value(m_kind.header(column)); };
    Nummer->setText(row.isEmpty() ? QString() : row.value(m_kind.number).toString());
    Debiteur->setValue(row.value(m_kind.debtor).toInt());
    Datum->setFieldValue(row.value(m_kind.date));
    RefKlant->setText(h("ref_klant").toString());
    Bedrijf->setText(h("bedrijf").toString());
    Naam->setText(h("naam").toString());
    Straat->setText(h("straat").toString());
    Huisnummer->setText(h("huisnummer").toString());
    Toevoeging->setText(h("adres_toevoeging").toString());
    Postcode->setText(h("postcode").toString());
    Stad->setText(h("stad").toString());
    Land->setValue(h("land").toString());
    BtwNummer->setText(h("btwnummer").toString());
    Betreft->setText(h("betreft").toString());
    Tekst->setPlainText(h("tekst").toString());
    if (m_kind.isOrder()) {
        platform::checkRadio(Incasso, h("incasso"));
        platform::checkRadio(KortingToegepast, h("korting"));
        platform::checkRadio(StatusOrder, h("status"));
    }
    Netto->setText(amountText(Decimal::fromVariant(h("netto"))));
    Btw->setText(amountText(Decimal::fromVariant(h("btw"))));
    Totaal->setText(amountText(Decimal::fromVariant(h("totaal"))));
    QString financial;
    if (const int debtor = row.value(m_kind.debtor).toInt(); debtor > 0) {
        try {
            if (const std::optional<invoicing::OrderDebtor> d = invoicing::orderDebtor(m_db, m_company, debtor))
                financial = d->rei_financieel;
        } catch (...) {
            platform::handleException(this);
        }
    }
    Financieel->setPlainText(financial);
    m_filling = false;
}

void TFOrderverwerking::enableActions()
{
    const bool any = !currentRow().isEmpty();
    const bool open = any && isOpen();
    const bool line = open && currentLineId() > 0;
    Pages->setTabEnabled(Pages->indexOf(TabGegevens), open || m_state == EditState::Insert);
    Pages->setTabEnabled(Pages->indexOf(TabTekst), open || m_state == EditState::Insert);
    for (QPushButton *b : {BtnVerwijder, BtnWijzigen, BtnDefinitief, BtnNieuweRegel, BtnPakket, BtnKortingen})
        b->setEnabled(open);
    for (QPushButton *b : {BtnWijzigRegel, BtnKopieerRegel, BtnVerwijderRegel})
        b->setEnabled(line);
    BtnDupliceren->setEnabled(any);
    if (BtnOmzetten)
        BtnOmzetten->setEnabled(any && !open);
    const QList<QAction *> listActions = MenuLijst->actions();
    listActions[1]->setEnabled(open);   // a new line
    listActions[3]->setEnabled(open);   // delete
    const QList<QAction *> lineActions = MenuRegels->actions();
    lineActions[0]->setEnabled(open);
    for (int i = 1; i < lineActions.size(); ++i)
        lineActions[i]->setEnabled(line);
    // The navigator posts and cancels only while the header may change.
    const bool editing = m_state != EditState::Browse;
    BtnOpslaan->setVisible(open || editing);
    BtnAnnuleren->setVisible(open || editing);
    BtnOpslaan->setEnabled(editing);
    BtnAnnuleren->setEnabled(editing);
}

// ---- the header ------------------------------------------------------------------------------------

void TFOrderverwerking::beginEdit(EditState state, const QVariantMap &values)
{
    m_state = state;
    m_edit = values;
    enableActions();
}

QVariantMap TFOrderverwerking::editedHeader() const
{
    QVariantMap v = m_edit;
    const auto set = [&](const char *column, const QVariant &value) { v.insert(m_kind.header(column), value); };
    v.insert(m_kind.debtor, Debiteur->value().toInt());
    const QVariant day = Datum->fieldValue();
    v.insert(m_kind.date, day);
    set("ref_klant", RefKlant->text());
    set("bedrijf", Bedrijf->text());
    set("naam", Naam->text());
    set("straat", Straat->text());
    set("huisnummer", Huisnummer->text());
    set("adres_toevoeging", Toevoeging->text());
    set("postcode", Postcode->text());
    set("stad", Stad->text());
    set("land", Land->value().toString());
    set("btwnummer", BtwNummer->text());
    set("betreft", Betreft->text());
    set("tekst", Tekst->toPlainText());
    if (m_kind.isOrder()) {
        set("incasso", std::max(0, Incasso->checkedId()));
        set("korting", std::max(0, KortingToegepast->checkedId()));
        set("status", std::max(0, StatusOrder->checkedId()));
        // A new order's invoice and due date follow its date.
        if (m_state == EditState::Insert && !day.isNull()) {
            v.insert(QStringLiteral("opd_factuurdatum"), day);
            v.insert(QStringLiteral("opd_vervaldatum"), day.toDateTime().addDays(shell::session().facVervaldagen));
        }
    }
    return v;
}

void TFOrderverwerking::NieuweOrder()
{
    Pages->setCurrentWidget(TabGegevens);
    const int month = platform::chosenMonth(Maand);
    const QVariantMap values =
        newHeaderValues(m_kind, QDate::currentDate(), month, m_company, shell::session().facVervaldagen);
    beginEdit(EditState::Insert, values);
    showHeader(values);
    Pages->setCurrentWidget(TabGegevens);
    Debiteur->setFocus();
}

void TFOrderverwerking::WijzigenOrder()
{
    if (!isOpen())
        return;
    Pages->setCurrentWidget(TabGegevens);
    if (m_state == EditState::Browse)
        beginEdit(EditState::Edit, currentRow());
}

bool TFOrderverwerking::Opslaan()
{
    if (m_state == EditState::Browse)
        return true;
    const QVariantMap values = editedHeader();
    int id = 0;
    try {
        if (m_state == EditState::Insert) {
            id = insertHeader(m_db, m_kind, m_company, shell::session().userId(), values);
        } else {
            id = currentId();
            if (!updateHeader(m_db, m_kind, m_company, id, values)) {
                platform::warning(this, kHeaderFinal);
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

void TFOrderverwerking::Annuleren()
{
    if (m_state == EditState::Browse)
        return;
    m_state = EditState::Browse;
    m_edit.clear();
    showHeader(currentRow());
    enableActions();
}

void TFOrderverwerking::chooseDebtor(int debtor)
{
    if (m_filling || debtor <= 0)
        return;
    if (m_state == EditState::Browse) {
        if (!isOpen())
            return;
        beginEdit(EditState::Edit, currentRow());
    }
    try {
        const std::optional<invoicing::OrderDebtor> d = invoicing::orderDebtor(m_db, m_company, debtor);
        if (!d)
            return;
        QVariantMap shown = editedHeader();
        const QVariantMap copied = debtorHeaderValues(m_kind, *d);
        for (auto it = copied.cbegin(); it != copied.cend(); ++it)
            shown.insert(it.key(), it.value());
        shown.insert(m_kind.debtor, debtor);
        for (auto it = copied.cbegin(); it != copied.cend(); ++it)
            m_edit.insert(it.key(), it.value());
        showHeader(shown);
        Financieel->setPlainText(d->rei_financieel);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFOrderverwerking::StraatZoeken()
{
    const std::optional<shell::StreetSegment> street = searchStreet(this, Straat->text(), Stad->text());
    if (!street)
        return;
    if (m_state == EditState::Browse) {
        if (!isOpen())
            return;
        beginEdit(EditState::Edit, currentRow());
    }
    Straat->setText(street->straatnaam);
    Stad->setText(street->plaatsnaam);
    Postcode->setText(street->wijkcode + QLatin1Char(' ') + street->lettercombinatie);
}

void TFOrderverwerking::AdresZoeken()
{
    const std::optional<shell::CompanyAddress> found = searchAddress(this);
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
    // A place whose country the search could not tell keeps the one the order holds.
    if (!found->land.isEmpty())
        Land->setValue(found->land);
}

bool TFOrderverwerking::guardHeaderEditing()
{
    if (m_state == EditState::Browse)
        return true;
    platform::warning(this, texts().lineFirst);
    return false;
}

void TFOrderverwerking::VerwijderOrder()
{
    if (!isOpen())
        return;
    const QVariantMap row = currentRow();
    if (!platform::askYesNo(this, texts().remove.arg(row.value(m_kind.number).toString()),
                            QStringLiteral("Verwijderen gegevens")))
        return;
    try {
        if (!deleteHeader(m_db, m_kind, m_company, currentId()))
            platform::warning(this, texts().deleteFinal);
    } catch (...) {
        platform::handleException(this);
    }
    reopen(0);
}

void TFOrderverwerking::MaakDefinitief()
{
    if (!isOpen() || !guardHeaderEditing())
        return;
    if (!platform::askYesNo(this, texts().makeFinal, texts().finalCaption))
        return;
    const int id = currentId();
    try {
        makeFinal(m_db, m_kind, m_company, id);
    } catch (...) {
        platform::handleException(this);
    }
    reopen(id);
}

void TFOrderverwerking::AllesDefinitief()
{
    if (!guardHeaderEditing() || !platform::askYesNo(this, texts().allFinal, texts().finalCaption))
        return;
    QList<int> open;
    for (const QVariantMap &row : std::as_const(m_rows))
        if (row.value(m_kind.open).toInt() == 1)
            open << row.value(m_kind.headerKey).toInt();
    const int keep = currentId();
    Voortgang->setMaximum(std::max(1, int(open.size())));
    try {
        for (int i = 0; i < open.size(); ++i) {
            makeFinal(m_db, m_kind, m_company, open[i]);
            Voortgang->setValue(i + 1);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    } catch (...) {
        platform::handleException(this);
    }
    reopen(keep);
    Voortgang->setValue(0);
}

void TFOrderverwerking::Dupliceren()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty() || !guardHeaderEditing())
        return;
    if (!platform::askYesNo(this, texts().copy.arg(row.value(m_kind.number).toString())))
        return;
    int copy = 0;
    try {
        copy = copyHeader(m_db, m_kind, m_company, currentId());
    } catch (...) {
        platform::handleException(this);
    }
    reopen(copy > 0 ? copy : currentId());
}

void TFOrderverwerking::Actualiseren()
{
    const int keep = currentId();
    formateerordersSQL();
    reopen(keep);
    // The new order is the one the next rebuild uses.
    m_sortKey = SortKey::Refreshed;
}

// ---- searches and filters -------------------------------------------------------------------------

void TFOrderverwerking::ZoekenNummer(bool invoiceNumber)
{
    const std::optional<QString> typed = platform::askText(
        this, QStringLiteral("Zoeken"), invoiceNumber ? QStringLiteral("Voer het factuurnummer in") : texts().numberPrompt);
    if (!typed)
        return;
    const QString column = invoiceNumber ? QStringLiteral("opd_factuur") : m_kind.number;
    for (const QVariantMap &row : std::as_const(m_rows))
        if (row.value(column).toString() == typed->trimmed()) {
            locate(row.value(m_kind.headerKey).toInt());
            return;
        }
}

void TFOrderverwerking::ZoekenDebiteur()
{
    QList<QPair<QString, QVariantMap>> rows;
    try {
        for (const invoicing::DebtorValues &d : invoicing::debtorsForRide(m_db, m_company, false))
            rows.append({d.value(QStringLiteral("rei_zoeknaam")).toString(),
                         {{QStringLiteral("rei_id"), d.value(QStringLiteral("rei_id"))}}});
    } catch (...) {
        platform::handleException(this);
        return;
    }
    const QVariantMap chosen = pickRow(this, QStringLiteral("Zoeken debiteur"), QStringLiteral("Voer de naam in"), rows);
    if (chosen.isEmpty())
        return;
    const int debtor = chosen.value(QStringLiteral("rei_id")).toInt();
    // The order by debtor is kept for the next rebuild; the list is read again as it stands.
    m_sortKey = SortKey::ByDebtor;
    reopen(currentId());
    for (const QVariantMap &row : std::as_const(m_rows))
        if (row.value(m_kind.debtor).toInt() == debtor) {
            locate(row.value(m_kind.headerKey).toInt());
            return;
        }
}

void TFOrderverwerking::ZoekenTekst(const QString &column)
{
    struct Prompt {
        const char *column, *caption, *prompt;
    };
    static const Prompt prompts[] = {{"ref_klant", "Zoeken op referentie", "Voer referentie klant in: "},
                                     {"betreft", "Zoeken op kenmerk", "Voer het kenmerk in"},
                                     {"naam", "Zoeken op kenmerk", "Voer het kenmerk in"},
                                     {"bedrijf", "Zoeken op kenmerk", "Voer het kenmerk in"}};
    for (const Prompt &p : prompts) {
        if (column != QLatin1String(p.column))
            continue;
        const std::optional<QString> typed =
            platform::askText(this, QString::fromUtf8(p.caption), QString::fromUtf8(p.prompt));
        if (!typed)
            return;
        m_searchFilter = {column, *typed, std::nullopt};
        formateerordersSQL();
        reopen(currentId());
        return;
    }
}

void TFOrderverwerking::ZoekenStatus(int status)
{
    m_searchFilter = {QString(), QString(), status};
    formateerordersSQL();
    reopen(currentId());
}

void TFOrderverwerking::ZoekfiltersUit()
{
    m_searchFilter = {};
    formateerordersSQL();
    reopen(currentId());
}

void TFOrderverwerking::Filteren(StatusFilter filter)
{
    m_statusFilter = filter;
    formateerordersSQL();
    reopen(currentId());
}

void TFOrderverwerking::chooseSubcentral(int subcentral)
{
    m_subcentral = subcentral;
    Actualiseren();
    openDebtors();
}

void TFOrderverwerking::chooseMonth(int)
{
    formateerordersSQL();
    reopen(currentId());
}

void TFOrderverwerking::chooseYear(int)
{
    formateerordersSQL();
    reopen(currentId());
}

// ---- the lines ---------------------------------------------------------------------------------------

void TFOrderverwerking::readLines()
{
    m_lines.clear();
    const int header = currentId();
    if (header > 0) {
        try {
            m_lines = listedLines(m_db, m_kind, header);
        } catch (...) {
            platform::handleException(this);
        }
    }
    m_filling = true;
    Regels->setRowCount(int(m_lines.size()));
    for (int r = 0; r < m_lines.size(); ++r) {
        const QVariantMap &l = m_lines[r];
        const auto v = [&](const char *column) { return l.value(m_kind.line(column)); };
        const bool package = l.value(QStringLiteral("art_soort")).toInt() != 0;
        const QList<QTableWidgetItem *> items{
            platform::gridCell(package ? QStringLiteral("P") : QStringLiteral("A")),
            platform::gridCell(platform::dayText(v("datum"))),
            platform::gridCell(v("ref_klant").toString()),
            platform::gridCell(l.value(QStringLiteral("art_nummer")).toString()),
            platform::gridCell(l.value(QStringLiteral("art_omschrijving")).toString()),
            platform::amountCell(v("aantal")),
            platform::gridCell(v("afwijkend").toInt() == 1 ? QStringLiteral("Ja") : QStringLiteral("Nee")),
            platform::amountCell(l.value(QStringLiteral("art_pakket"))),
            platform::amountCell(v("eenheidsprijs")),
            platform::gridCell(l.value(QStringLiteral("btw_omschrijving")).toString()),
            platform::amountCell(v("netto")),
            platform::amountCell(v("btw")),
            platform::amountCell(v("totaal")),
            platform::gridCell(v("reiziger").toString(), Qt::AlignRight | Qt::AlignVCenter),
            platform::gridCell(v("rit").toString(), Qt::AlignRight | Qt::AlignVCenter)};
        for (int c = 0; c < items.size(); ++c) {
            if (package) {
                QFont italic = items[c]->font();
                italic.setItalic(true);
                items[c]->setFont(italic);
                items[c]->setForeground(QColor(192, 192, 192));
                items[c]->setBackground(Qt::white);
            }
            Regels->setItem(r, c, items[c]);
        }
    }
    m_filling = false;
    if (Regels->rowCount() > 0)
        Regels->setCurrentCell(0, 0);
    showLine();
}

int TFOrderverwerking::currentLineId() const
{
    const int row = Regels->currentRow();
    return row >= 0 && row < m_lines.size() ? m_lines[row].value(m_kind.lineKey).toInt() : 0;
}

bool TFOrderverwerking::locateLine(int id)
{
    for (int r = 0; r < m_lines.size(); ++r)
        if (m_lines[r].value(m_kind.lineKey).toInt() == id) {
            Regels->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

void TFOrderverwerking::showLine()
{
    const int row = Regels->currentRow();
    const QVariantMap l = row >= 0 && row < m_lines.size() ? m_lines[row] : QVariantMap();
    RegelTekst->setPlainText(l.value(m_kind.line("tekst")).toString());
    Grootboek->setText(l.value(QStringLiteral("grootboek")).toString());
    BtwRekening->setText(l.value(QStringLiteral("btw_rekening")).toString() + QStringLiteral("  ")
                         + l.value(QStringLiteral("btw_omschrijving")).toString());
    QString ride;
    if (const int rit = l.value(m_kind.line("rit")).toInt(); rit > 0) {
        try {
            if (const std::optional<intake::RideRow> r = intake::readRide(m_db, rit))
                ride = QStringLiteral("Rit %1  %2\n%3 %4, %5 %6\n%7 %8, %9 %10")
                           .arg(QString::number(rit),
                                r->pla_datum.date().toString(QStringLiteral("dd-MM-yyyy")) + QLatin1Char(' ')
                                    + r->pla_tijdstip.time().toString(QStringLiteral("hh:mm")),
                                r->pla_ophstraat, r->pla_ophnummer, r->pla_ophpostcode, r->pla_ophstad, r->pla_besstraat,
                                r->pla_bestnummer, r->pla_bestpostcode, r->pla_beststad);
        } catch (...) {
            platform::handleException(this);
        }
    }
    Ritgegevens->setText(ride);
}

void TFOrderverwerking::afterLineAction(int lineId)
{
    const int header = currentId();
    reopen(header);
    if (lineId > 0)
        locateLine(lineId);
}

int TFOrderverwerking::editLine(int lineId)
{
    // An order's line is edited in the window the invoice screen opens as well.
    if (m_kind.isOrder())
        return shell::openWindow(shell::WindowIds::OnderhoudOrderRegels, QStringLiteral("Onderhoud orderregels"), this,
                                 QVariantMap{{QStringLiteral("opd_id"), currentId()}, {QStringLiteral("reg_id"), lineId}})
            .toInt();
    LineEditorRequest request;
    request.header = currentId();
    request.line = lineId;
    return openLineEditor(this, m_db, m_kind, m_company, request);
}

void TFOrderverwerking::NieuweRegel()
{
    if (!guardHeaderEditing() || !isOpen())
        return;
    Pages->setCurrentWidget(TabRegels);
    afterLineAction(editLine(0));
}

void TFOrderverwerking::WijzigenRegel()
{
    if (!guardHeaderEditing() || !isOpen() || currentLineId() <= 0)
        return;
    const int line = currentLineId();
    editLine(line);
    afterLineAction(line);
}

void TFOrderverwerking::KopieerRegel()
{
    if (!guardHeaderEditing() || !isOpen() || currentLineId() <= 0)
        return;
    if (!platform::askYesNo(this, texts().copyLine))
        return;
    int copy = 0;
    try {
        const LineWrite w = copyLine(m_db, m_kind, m_company, currentLineId());
        if (w.id == 0)
            platform::warning(this, w.refusal);
        copy = w.id;
    } catch (...) {
        platform::handleException(this);
    }
    afterLineAction(copy);
}

void TFOrderverwerking::VerwijderRegel()
{
    if (!guardHeaderEditing() || !isOpen() || currentLineId() <= 0)
        return;
    if (!platform::askYesNo(this, texts().deleteLine))
        return;
    try {
        if (!deleteLine(m_db, m_kind, m_company, currentLineId()))
            platform::warning(this, kHeaderFinal);
    } catch (...) {
        platform::handleException(this);
    }
    afterLineAction(0);
}

void TFOrderverwerking::NieuwPakket()
{
    if (!guardHeaderEditing() || !isOpen())
        return;
    QList<QPair<QString, QVariantMap>> rows;
    try {
        for (const auto &[id, text] : packages(m_db, m_company))
            rows.append({text, {{QStringLiteral("art_id"), id}}});
    } catch (...) {
        platform::handleException(this);
        return;
    }
    const QVariantMap chosen = pickRow(this, QStringLiteral("Zoeken pakket"), QStringLiteral("Voer de naam in"), rows);
    if (chosen.isEmpty())
        return;
    try {
        addPackage(m_db, m_kind, m_company, currentId(), chosen.value(QStringLiteral("art_id")).toInt(),
                   QDate::currentDate());
    } catch (...) {
        platform::handleException(this);
    }
    afterLineAction(0);
}

void TFOrderverwerking::Kortingen()
{
    if (!guardHeaderEditing() || !isOpen())
        return;
    const platform::Button answer = platform::showMessage(
        this, {platform::MessageKind::Warning, QStringLiteral("Kortingen berekenen"),
               QStringLiteral("Wenst u de eventuele kortingen toe te passen?"), platform::Button::Yes | platform::Button::No,
               platform::Button::No});
    if (answer != platform::Button::Yes)
        return;
    try {
        applyDiscounts(m_db, m_kind, m_company, currentId(), [this](int done, int total) {
            Voortgang->setMaximum(std::max(1, total));
            Voortgang->setValue(done);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (...) {
        platform::handleException(this);
    }
    Voortgang->setValue(0);
    afterLineAction(0);
}

void TFOrderverwerking::VernieuwenRegels()
{
    const int keep = currentLineId();
    readLines();
    locateLine(keep);
    enableActions();
}

} // namespace orders

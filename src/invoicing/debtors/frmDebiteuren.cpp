#include "frmDebiteuren.h"

#include "debtorstore.h"
#include "tabs/frmDebtorHistoryPages.h"
#include "tabs/frmDebtorVouchersPage.h"

#include <personnel/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/lookup.h>
#include <platform/prompts.h>
#include <platform/ui/dbgridobj.h>
#include <platform/ui/frmDocumentsPanel.h>
#include <platform/ui/screenfit.h>
#include <platform/ui/wraprow.h>

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<invoicing::TFDebiteuren> FDebiteuren;

namespace invoicing {

namespace {

using literals::s;
using platform::FieldSpec;
using Choices = QList<QPair<QVariant, QString>>;

const Choices kNameUse = {{0, s("Onbekend")},
                          {1, s("Eigen naam")},
                          {2, s("Naam echtgenoot of geregistreerd partner of alternatieve naam")},
                          {3, s("Naam echtgenoot of geregistreerd partner gevolgd door eigen naam")},
                          {4, s("Eigen naam gevolgd door naam echtgenoot of geregistreerd partner")},
                          {5, s("Pseudoniem")}};
const Choices kRules = {{0, s("Geen berekening")},
                        {1, s("Standaard tarieven uit zonematrix")},
                        {2, s("Standaard tarieven uit zonematrix (afronding)")}};
constexpr int kDebtorDocuments = 2;

Choices letters(bool digits)
{
    Choices c;
    for (char l = 'A'; l <= 'Z'; ++l)
        c.append({QString(QLatin1Char(l)), QString(QLatin1Char(l))});
    if (digits)
        for (char d = '0'; d <= '9'; ++d)
            c.append({QString(QLatin1Char(d)), QString(QLatin1Char(d))});
    return c;
}

// A look-up of a table of another part that this database may not hold yet.
platform::LookupSource optionalLookup(platform::Db &db, const QString &table, const QString &sql, QVariantMap binds = {})
{
    return [&db, table, sql, binds] {
        return db.tableExists(table) ? platform::readLookup(db, sql, binds) : QList<platform::LookupItem>();
    };
}

// A page of a child list with its own buttons on a row below it.
void withButtonsBelow(QWidget *page, QWidget *list, const QList<QPushButton *> &buttons)
{
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(list, 1);
    auto *row = new platform::WrapRow;
    for (QPushButton *b : buttons)
        row->addWidget(b);
    row->addStretch();
    layout->addLayout(row);
}

QWidget *readOnly(QWidget *editor)
{
    editor->setEnabled(false);
    return editor;
}

} // namespace

namespace {

// Tens of thousands of debtors of some two hundred columns: the list reads its own columns, the
// current debtor is read whole.
platform::MaintenanceOptions listOptions()
{
    platform::MaintenanceOptions o;
    o.readCurrentRow = true;
    return o;
}

} // namespace

TFDebiteuren::TFDebiteuren(platform::Db &db, DebtorScreenContext context, QWidget *parent)
    : MaintenanceForm(db, {s("reizigers"), s("rei_id"), s("rei_bdr_id"), s("rei_zoeknaam, rei_id")}, context.company,
                      s("Debiteuren"), listOptions(), parent),
      m_context(std::move(context))
{
    setObjectName(s("FDebiteuren"));
    shell::helpPageWhileActive(this, 60);
    if (MaintenanceForm::BtnZoeken)
        MaintenanceForm::BtnZoeken->hide();   // the search menu takes its place
    buildToolBars();
    buildPages();
    setColumns({{s("rei_zoeknaam"), s("Naam"), {}}, {s("rei_kavri"), s("Nummer"), {}}});
    // The name search looks in the list's names; the rest of a debtor is read when it is current.
    readAlso({s("rei_zoeknaam"), s("rei_naam")});
    connect(this, &MaintenanceForm::currentChanged, this, &TFDebiteuren::rowChanged);
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { ZoekMenu->popup(grid()->viewport()->mapToGlobal(at)); });
    try {
        applyFilters();
    } catch (...) {
        platform::handleException(this);
    }
}

TFDebiteuren::~TFDebiteuren() = default;

DebtorLink TFDebiteuren::link()
{
    return {[this] { return editing(); }, [this] { return isInserting() ? QVariantMap() : editedRow(); }, this};
}

void TFDebiteuren::buildToolBars()
{
    const auto button = [this](QBoxLayout *into, const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        into->addWidget(b);
        return b;
    };
    // The upper tool bar: the search menu, the dialogs of the debtor and the list's filters; like
    // every button row of the screen it goes on on a next line where the page is narrow.
    auto *upper = new platform::WrapRow;
    BtnZoeken = new QToolButton(this);
    BtnZoeken->setObjectName(s("BtnZoeken"));
    BtnZoeken->setText(s("Zoeken"));
    BtnZoeken->setPopupMode(QToolButton::InstantPopup);
    ZoekMenu = new QMenu(BtnZoeken);
    const QList<QPair<QString, MenuSearch>> entries = {
        {s("Zoeken op naam debiteur"), MenuSearch::Name},
        {s("Zoeken op nummer debiteur"), MenuSearch::Number},
        {s("Zoeken op referentie sleutel"), MenuSearch::Reference},
        {s("Zoeken op woonadres"), MenuSearch::HomeAddress},
        {s("Zoeken op factuuradres"), MenuSearch::InvoiceAddress},
        {s("Zoeken op BSN nummer"), MenuSearch::Bsn},
        {s("Zoeken op geboortedatum"), MenuSearch::BirthDate},
        {s("Zoeken op bedrijfsnaam"), MenuSearch::CompanyName},
        {s("Zoeken op zoekcode"), MenuSearch::SearchCode},
        {s("Zoeken op aanhefnaam"), MenuSearch::Salutation},
        {s("Zoeken op ziekenfondsnummer"), MenuSearch::CareNumber},
        {s("Zoeken op extern nummer"), MenuSearch::External},
        {s("Zoeken nieuwe Achmea debiteur"), MenuSearch::NewInsurerDebtor}};
    for (const auto &[caption, which] : entries) {
        const MenuSearch w = which;
        connect(ZoekMenu->addAction(caption), &QAction::triggered, this, [this, w] { Zoeken(w); });
    }
    BtnZoeken->setMenu(ZoekMenu);
    upper->addWidget(BtnZoeken);
    button(upper, s("Klantenaccount"), s("Klantenaccount aanmaken"), [this] { Klantenaccount(); });
    button(upper, s("Vervoersbewegingen"), s("Vervoersbewegingen per reiziger"), [this] { Vervoersbewegingen(); });
    button(upper, s("Distributie instellingen"), QString(), [this] { DistributieInstellingen(); });
    button(upper, s("VPN passen"), s("Onderhoud VPN passen voor deze debiteur"), [this] { VpnPassen(); });
    button(upper, s("Afwijkingen"), s("Afwijkingen en onderbrekingen instellen"), [this] { Afwijkingen(); });
    button(upper, s("DYMO etiket"), s("Adreslabel afdrukken"), [this] { DymoEtiket(); });
    BtnBudget = button(upper, s("Budgetrapport"), s("Overzicht realisatie / budget per betalende instantie"),
                       [this] { Rapport(DebtorList::Budget); });
    BtnBudget->setVisible(m_context.budgets);
    auto *reports = new QToolButton(this);
    reports->setObjectName(s("BtnRapporten"));
    reports->setText(s("Rapporten"));
    reports->setPopupMode(QToolButton::InstantPopup);
    auto *reportMenu = new QMenu(reports);
    connect(reportMenu->addAction(s("Afdrukken normtijden groepsvervoer deze debiteur")), &QAction::triggered, this,
            [this] { Rapport(DebtorList::NormTimes); });
    connect(reportMenu->addAction(s("Realisatierapport debiteur")), &QAction::triggered, this,
            [this] { Rapport(DebtorList::Realisation); });
    reports->setMenu(reportMenu);
    upper->addWidget(reports);
    button(upper, s("Dossierbeheer"), s("Onderhoud dossiers van deze debiteur"), [this] { Dossierbeheer(); });
    button(upper, s("Reiziger uit alle vervoer halen"), s("Deze reiziger uit alle vervoersvormen verwijderen (vb. overleden)"),
           [this] { UitAlleVervoer(); });
    upper->addWidget(new QLabel(s("Subcentrale:"), this));
    SubcentraleFilter = new platform::ValueCombo(this);
    SubcentraleFilter->setObjectName(s("SubcentraleFilter"));
    upper->addWidget(SubcentraleFilter);
    button(upper, s("Inschakelen"), QString(), [this] { SubcentraleInschakelen(); });
    upper->addWidget(new QLabel(s("Eigenaar:"), this));
    EigenaarFilter = new platform::ValueCombo(this);
    EigenaarFilter->setObjectName(s("EigenaarFilter"));
    upper->addWidget(EigenaarFilter);
    button(upper, s("Inschakelen"), QString(), [this] { EigenaarInschakelen(); });
    button(upper, s("UItschakelen"), QString(), [this] { FilterUitschakelen(); });
    upper->addStretch();
    sideLayout()->insertLayout(0, upper);

    // Above the list: the name search and the alphabet tabs; below it the active filters.
    auto *above = new QVBoxLayout;
    NaamZoeker = new QLineEdit(this);
    NaamZoeker->setObjectName(s("NaamZoeker"));
    NaamZoeker->setPlaceholderText(s("Zoeken op naam"));
    connect(NaamZoeker, &QLineEdit::textChanged, this, [this](const QString &typed) {
        if (typed.isEmpty())
            return;
        for (int r = 0; r < rowCount(); ++r)
            if (model()->value(r, s("rei_naam")).toString().startsWith(typed, Qt::CaseInsensitive))
                return moveTo(r);
    });
    Alfabet = new QTabBar(this);
    Alfabet->setObjectName(s("Alfabet"));
    for (const QString &tab : alphabetTabs())
        Alfabet->addTab(tab);
    Alfabet->setCurrentIndex(m_tab);
    connect(Alfabet, &QTabBar::tabBarClicked, this, [this](int tab) { setAlphabetTab(tab); });
    above->addWidget(NaamZoeker);
    above->addWidget(Alfabet);
    auto *lower = new platform::WrapRow;
    button(lower, s("Actief"), QString(), [this] { setActiveFilter(ActiveFilter::Active); });
    button(lower, s("Niet actief"), QString(), [this] { setActiveFilter(ActiveFilter::Inactive); });
    button(lower, s("Iedereen"), QString(), [this] { setActiveFilter(ActiveFilter::All); });
    button(lower, s("Actualiseren"), QString(), [this] { Actualiseren(); });
    lower->addStretch();
    // The list sits in the splitter's first pane; its tools go around it there.
    QWidget *list = grid();
    auto *holder = new QWidget;
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = qobject_cast<QSplitter *>(list->parentWidget());
    const int at = splitter ? splitter->indexOf(list) : -1;
    holderLayout->addLayout(above);
    holderLayout->addWidget(list, 1);
    holderLayout->addLayout(lower);
    if (splitter)
        splitter->insertWidget(at, holder);
}

void TFDebiteuren::buildPages()
{
    platform::Db &db = m_db;
    const int company = m_context.company;
    pages = new QTabWidget(this);
    info = new QTabWidget(pages);
    pages->addTab(info, s("Informatie"));
    sideLayout()->insertWidget(1, pages, 1);

    const auto page = [](QTabWidget *into, const QString &caption) {
        auto *scroll = new QScrollArea(into);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *w = new QWidget(scroll);
        auto *form = new QFormLayout(w);
        scroll->setWidget(w);
        platform::scrollDownwardsOnly(scroll);
        into->addTab(scroll, caption);
        return form;
    };
    const auto button = [this](const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    const auto withButtons = [this](QFormLayout *form, const FieldSpec &spec, const QList<QWidget *> &buttons) {
        return addFieldRow(spec, buttons, form);
    };
    const auto clear = [&](const char *column) {
        const QString c = QLatin1String(column);
        return button(s("X"), s("Wissen"), [this, c] { Wissen(c); });
    };
    const auto field = [this](QFormLayout *form, FieldSpec::Kind kind, const char *column, const char *caption,
                              int width = 0) { return addField(platform::field(kind, column, caption, width), form); };
    const auto check = [this](QFormLayout *form, const char *column, const char *caption) {
        return addField(platform::field(FieldSpec::Check, column, caption), form);
    };

    // "Gegevens"
    QFormLayout *g = page(info, s("Gegevens"));
    readOnly(field(g, FieldSpec::Integer, "rei_id", "Referentiesleutel"));
    readOnly(field(g, FieldSpec::Integer, "rei_kavri", "Debiteurnummer"));
    QWidget *name = field(g, FieldSpec::Text, "rei_naam", "Naam", 50);
    field(g, FieldSpec::Text, "rei_tussenvoegsel", "Tussenvoegsel", 15);
    field(g, FieldSpec::Text, "rei_voornaam", "Voornaam", 50);
    field(g, FieldSpec::Text, "rei_voorletters", "Voorletters", 6);
    withButtons(g, platform::textField(s("rei_aanhefnaam"), s("Aanhefnaam"), 50),
                {button(s("Genereer"), QString(), [this] { GenereerAanhef(); })});
    field(g, FieldSpec::Text, "rei_zoekcode", "Zoekcode", 10);
    field(g, FieldSpec::Text, "rei_bedrijfsnaam", "Bedrijfsnaam", 50);
    addField(platform::choice(s("re_geslacht"), s("Geslacht"), debtorGenders()), g);
    field(g, FieldSpec::DateTime, "rei_gebdatum", "Geboortedatum");
    QWidget *bsn = field(g, FieldSpec::Text, "rei_bsn", "BSN nummer", 9);
    QWidget *email = field(g, FieldSpec::Text, "rei_email", "Email woonadres", 150);
    field(g, FieldSpec::Text, "rei_email_2", "Email factuuradres", 150);
    addField(platform::lookupField(s("rei_primair"), s("Woonadres"), {}), g);
    addField(platform::lookupField(s("rei_secundair"), s("Factuuradres"), {}), g);
    check(g, "rei_actief", "Debiteur beschikbaar voor ritaanvraag");
    withButtons(g, platform::field(FieldSpec::Integer, "rei_horeca", "Kavri Zorvan Horeca"),
                {button(s("Genereer"), QString(), [this] { GenereerPin(); }),
                 button(s("KZL"), s("Gebruik Kavri Zorvan Link "), [this] { KzlAlsPin(); })});
    field(g, FieldSpec::Memo, "rei_aandacht", "Aandachtspunten ritaanvraag");

    // "Adressen"
    auto *addressPage = new QWidget(info);
    adressen = new AddressList(db, company, link(), addressPage);
    withButtonsBelow(addressPage, adressen,
                     {button(s("SELECTEER WOONHUIS ALS PRIMAIR ADRES"), QString(), [this] { WoonhuisAlsPrimair(); }),
                      button(s("ONDERHOUD LOCATIES EN WOONHUIZEN"), QString(), [this] { LocatiesEnWoonhuizen(); })});
    info->addTab(addressPage, s("Adressen"));
    connect(adressen, &DebtorChildList::changed, this, &TFDebiteuren::afterChildChange);

    // "Contactpersonen"
    m_contactsPage = lazyPage(info, s("Contactpersonen"), [this, &db = m_db](QWidget *parent) {
        m_contacten = new ContactList(db, link(), [this] { NaamVerlaten(); }, parent);
        m_contacten->addressCountry = [this] { return adressen->currentRow().value(s("adr_land")).toString(); };
        showOnPage([this] { m_contacten->showDebtor(currentDebtor()); });
        return m_contacten;
    });

    // "KZL": the link code and the last position the link app reported.
    QFormLayout *k = page(info, s("KZL"));
    BtnUpdateSleutel = button(s("Update sleutel"), QString(), [this] { KzlUpdate(); });
    withButtons(k, platform::textField(s("rei_zorvanlink"), s("Kavri Zorvan Link"), 100),
                {button(s("?"), s("Zoeken naar Kavri Zorvan Link account"), [this] { KzlZoeken(); }), BtnUpdateSleutel,
                 button(s("X"), s("Verwijderen"), [this] { KzlVerwijderen(); })})
        ->setToolTip(s("Voer de Kavri Zorvan Link code in"));
    auto *position = new QGroupBox(s("Locatiegegevens"), this);
    auto *positionForm = new QFormLayout(position);
    for (const auto &[column, caption] : {std::pair{"rei_latitude", "Latitude"}, std::pair{"rei_longitude", "Longitude"},
                                          std::pair{"rei_locatie1", "Locatie 1"}, std::pair{"rei_locatie2", "Locatie 2"},
                                          std::pair{"rei_locatie3", "Locatie 3"}, std::pair{"rei_statuscode", "Status"}})
        readOnly(field(positionForm, FieldSpec::Text, column, caption));
    readOnly(field(positionForm, FieldSpec::DateTime, "rei_gps_datum", "Tijdstip"));
    k->addRow(position);
    BtnToonLocatie = button(s("Toon locatie"), QString(), [this] { ToonLocatie(); });
    k->addRow(BtnToonLocatie);

    // "Kenmerken": the travel needs, indications and aids.
    QFormLayout *f = page(info, s("Kenmerken"));
    for (const auto &[column, caption] :
         {std::pair{"rei_rolstoel", "Rolstoel"}, std::pair{"rei_electrische_rolstoel", "Elektrische rolstoel"},
          std::pair{"rei_opvouwbare_rolstoel", "Opvouwbare rolstoel"}, std::pair{"rei_rollator", "Rollator"},
          std::pair{"rei_scootmobiel", "Scootmobiel"}, std::pair{"rei_soho", "SOHO"},
          std::pair{"rei_inuitassistentie", "In- en uitstap assistentie"}, std::pair{"rei_blind", "Blind / slechtziend"},
          std::pair{"rei_doof", "Doof / slechthorend"}})
        check(f, column, caption);
    const auto codeList = [this](const QString &title) {
        auto *t = new QTableWidget(0, 1, this);
        t->setHorizontalHeaderLabels({title});
        t->horizontalHeader()->setStretchLastSection(true);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setMinimumHeight(110);
        return t;
    };
    Indicaties = codeList(s("Indicatie"));
    Hulpstukken = codeList(s("Hulpstuk"));
    f->addRow(Indicaties);
    auto *indicationButtons = new platform::WrapRow;
    indicationButtons->addWidget(button(s("Nieuwe indicatie"), QString(), [this] { NieuweIndicatie(); }));
    indicationButtons->addWidget(button(s("Indicatie verwijderen"), QString(), [this] { IndicatieVerwijderen(); }));
    f->addRow(indicationButtons);
    f->addRow(Hulpstukken);
    auto *aidButtons = new platform::WrapRow;
    aidButtons->addWidget(button(s("Nieuw hulpstuk"), QString(), [this] { NieuwHulpstuk(); }));
    aidButtons->addWidget(button(s("Hulpstuk verwijderen"), QString(), [this] { HulpstukVerwijderen(); }));
    f->addRow(aidButtons);

    // "Vervoersvormen"
    auto *modesPage = new QWidget(info);
    auto *modesLayout = new QVBoxLayout(modesPage);
    auto *subcentral = new QFormLayout;
    withButtons(subcentral,
                platform::lookupField(s("rei_subcentrale"), s("Selecteer de subcentrale (optioneel)"),
                                      shell::sessionLookup(&shell::OwnerServices::subcentrals, "subcentrales")),
                {button(s("-"), s("Wis subcentrale"), [this] { Wissen(s("rei_subcentrale")); })});
    modesLayout->addLayout(subcentral);
    m_modesPage = new platform::LazyPage([this, &db = m_db, company](QWidget *parent) {
        m_vervoersvormen = new TransportModeList(db, company, link(), m_context.budgets, parent);
        showOnPage([this] { m_vervoersvormen->showDebtor(currentDebtor()); });
        return m_vervoersvormen;
    }, modesPage);
    modesLayout->addWidget(m_modesPage, 1);
    info->addTab(modesPage, s("Vervoersvormen"));
    m_modesPage->makeWhenChosen(info, modesPage);

    // "Zorg"
    QFormLayout *z = page(info, s("Zorg"));
    addField(platform::lookupField(s("rei_uzovi"), s("Uzovi nummer"),
                                   optionalLookup(db, s("zorgverzekeraars"),
                                                  s("select zor_code, zor_omschrijving from zorgverzekeraars"
                                                    " order by zor_omschrijving")),
                                   kNoInsurers),
             z);
    field(z, FieldSpec::Text, "rei_zf_nummer", "Inschrijfnummer", 15);
    check(z, "rei_awbz", "Algemene Wet Bijzondere Ziektekosten");
    addField(platform::choice(s("rei_intramuraal"), s("Verzorging woon / werk"),
                              {{0, s("Extramuraal")}, {1, s("Intramuraal")}}),
             z);
    addField(platform::choice(s("rei_naamgebruik"), s("Naamgebruik (209)"), kNameUse), z);
    addField(platform::choice(s("rei_naamgebruik2"), s("Naamgebruik (212)"), kNameUse), z);
    addField(platform::choice(s("rei_naamgebruik3"), s("Naamgebruik (216)"), kNameUse), z);
    addField(platform::choice(s("rei_col_vervoersoort"), s("Vervoersoort"), letters(false)), z);
    addField(platform::choice(s("rei_col_tariefletter"), s("Tariefletter"), letters(true)), z);
    addField(platform::choice(s("rei_col_rekenregel"), s("Rekenregel"), kRules), z);
    check(z, "rei_col_gezinspas", "Gezinspas actief");
    field(z, FieldSpec::Integer, "rei_col_hoofd", "Hoofddebiteur");

    // "Financieel"
    QFormLayout *fin = page(info, s("Financieel"));
    QWidget *iban = withButtons(fin, platform::textField(s("rei_bank"), s("IBAN nummer"), 20),
                                {button(s("IBAN BEREKENEN"), QString(), [this] { IbanBerekenen(); })});
    field(fin, FieldSpec::Text, "rei_bank_naam", "Naam bank", 35);
    check(fin, "rei_incasso", "Automatische incasso");
    field(fin, FieldSpec::Text, "rei_boekhouding", "Nummer boekhouding", 20);
    field(fin, FieldSpec::Integer, "rei_extern", "Extern nummer");
    Betalende = new QLabel(this);
    Betalende->setObjectName(s("Betalende"));
    Betalende->setWordWrap(true);
    withButtons(fin, platform::field(FieldSpec::Integer, "rei_betalende", "Betalende instantie"),
                {button(s("?"), s("Zoeken betalende instantie"), [this] { BetalendeZoeken(); })})
        ->setEnabled(false);
    fin->addRow(QString(), Betalende);
    check(fin, "rei_verzamelen", "Verzamelfacturen");
    check(fin, "rei_factuurmail", "Verzend electronische factuur per email");
    QWidget *vat = field(fin, FieldSpec::Text, "rei_btwnummer", "BTW nummer", 40);
    BtnKvk = button(s("UPDATE VIA KVK REGISTER"), QString(), [this] { KvkUpdate(); });
    BtnKvk->setVisible(m_context.online);
    withButtons(fin, platform::textField(s("rei_kvk"), s("KVK nummer"), 20), {BtnKvk});
    withButtons(fin, platform::textField(s("rei_factuurlayout"), s("Factuur layout"), 254),
                {button(s("..."), QString(), [this] { FactuurLayoutKiezen(); })});
    withButtons(fin,
                platform::lookupField(s("rei_grootboek"), s("Grootboeknummer"),
                                      shell::sessionLookup(&shell::OwnerServices::ledgers, "grootboeken")),
                {button(s("..."), QString(), [this] { Wissen(s("rei_grootboek")); })});
    addField(platform::field(FieldSpec::Decimal, "rei_korting", "Factuurkorting %"), fin);
    field(fin, FieldSpec::Integer, "rei_vervaldagen", "Aantal vervaldagen");
    const platform::LookupSource priceLists =
        optionalLookup(db, s("tarieflijst"), s("select tal_id, tal_omschrijving from tarieflijst where tal_actief = 1"
                                               " order by tal_omschrijving"));
    withButtons(fin, platform::lookupField(s("rei_tal_id"), s("Standaard tarieflijst A"), priceLists),
                {clear("rei_tal_id")});
    withButtons(fin, platform::lookupField(s("rei_tal_id_volgend"), s("Standaard tarieflijst B"), priceLists),
                {clear("rei_tal_id_volgend")});
    field(fin, FieldSpec::DateTime, "rei_tal_datum", "Start");
    withButtons(fin,
                platform::lookupField(s("rei_mag_id"), s("Standaard magazijn"),
                                      optionalLookup(db, s("magazijnen"),
                                                     s("select mag_id, mag_omschrijving from magazijnen where mag_actief = 1"
                                                       " order by mag_omschrijving"))),
                {clear("rei_mag_id")});
    check(fin, "rei_vrijstelling_btw", "Vrijstelling BTW van toepassing");
    field(fin, FieldSpec::DateTime, "rei_oprichtingsdatum", "Oprichtingsdatum");

    // "WMO", "Toelichting", "Spaarpas"
    QFormLayout *wmo = page(info, s("WMO"));
    field(wmo, FieldSpec::DateTime, "rei_wmo_start", "Startdatum");
    field(wmo, FieldSpec::DateTime, "rei_wmo_einde", "Einddatum");
    QFormLayout *remark = page(info, s("Toelichting"));
    field(remark, FieldSpec::Memo, "rei_toelichting", "Toelichting");
    QFormLayout *card = page(info, s("Spaarpas"));
    withButtons(card, platform::textField(s("rei_spaarpas"), s("Spaarpas"), 75),
                {button(s("GENEREER"), QString(), [this] { GenereerSpaarpas(); })});
    card->addRow(button(s("PASBESTAND"), s("Pas opnemen in productie bestand passenprinter"), [this] { Pasbestand(); }));
    readOnly(field(card, FieldSpec::Text, "rei_luhnpas", "Spaarpas luhn"));
    readOnly(field(card, FieldSpec::Integer, "rei_spaarsaldo", "Spaarpas saldo"));

    // "Afdelingen": the contacts choose among them.
    m_departmentsPage = lazyPage(info, s("Afdelingen"), [this, &db = m_db](QWidget *parent) {
        m_afdelingen = new DepartmentList(db, link(), parent);
        connect(m_afdelingen, &DebtorChildList::changed, this, [this] {
            if (m_contacten)
                m_contacten->refreshDepartments();
        });
        showOnPage([this] { m_afdelingen->showDebtor(currentDebtor()); });
        return m_afdelingen;
    });

    // "Overig"
    QFormLayout *other = page(info, s("Overig"));
    check(other, "rei_voorin", "Voorin zitten verplicht");
    check(other, "rei_combineren", "Combineren toegestaan");
    check(other, "rei_begeleiding", "Begeleiding");
    check(other, "rei_geenbus", "Bus sturen mogelijk");
    check(other, "rei_rc", "Rit op rekening");
    check(other, "rei_bellen", "Reiziger bellen bij toewijzing");
    field(other, FieldSpec::Integer, "rei_opteltijd", "Instaptijd");
    field(other, FieldSpec::Integer, "rei_afteltijd", "Uitstaptijd");
    addField(platform::lookupField(s("rei_eigenaar"), s("Externe eigenaar"),
                                   optionalLookup(db, s("externebronnen"),
                                                  s("select ebr_code, ebr_omschrijving from externebronnen"
                                                    " order by ebr_omschrijving"))),
             other);
    field(other, FieldSpec::Integer, "rei_zone", "Zone nummer (OV)");
    check(other, "rei_vlag", "Vlag inschakelen");
    field(other, FieldSpec::Text, "rei_filter", "Filter", 1);
    field(other, FieldSpec::Text, "rei_filter_extra", "Filter extra", 3);
    for (const char *c : {"rei_p", "rei_z", "rei_c", "rei_s", "rei_l", "rei_t"})
        check(other, c, QByteArray(c).right(1).toUpper().constData());

    // "Lijst": the listed debtors with their wheelchair mark, which can be set here.
    Lijst = new QTableWidget(0, 5, info);
    Lijst->setObjectName(s("Lijst"));
    Lijst->setHorizontalHeaderLabels({s("Nummer"), s("Naam"), s("Aanhefnaam"), s("Bedrijfsnaam"), s("Rolstoel")});
    Lijst->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    info->addTab(Lijst, s("Lijst"));
    connect(Lijst, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() != 4 || signalsBlocked())
            return;
        const int rei = item->data(Qt::UserRole).toInt();
        if (rei != currentDebtor() && !locateKey(rei))
            return;
        setValue(s("rei_rolstoel"), item->checkState() == Qt::Checked ? 1 : 0);
    });

    // "Opmerking"
    QFormLayout *financial = page(info, s("Opmerking"));
    field(financial, FieldSpec::Memo, "rei_financieel", "Opmerking");

    // The further pages, each showing the current debtor when it is first shown.
    const auto debtorPage = [this](DebtorPage *page) {
        connect(page, &DebtorPage::debtorScreenChanged, this, &TFDebiteuren::reloadAt);
        showOnPage([this, page] { page->showDebtor(pageDebtor()); });
        return page;
    };
    m_ridesPage = lazyPage(pages, s("Ritten"), [this, &db = m_db, company, debtorPage](QWidget *parent) {
        m_ritten = new RidesPage(db, company, m_context.user, [this] { NieuweRit(); }, parent);
        connect(m_ritten, &RidesPage::reloaded, this, [this] {
            if (m_noteerritten && m_noteerritten->isVisible())
                m_noteerritten->reload();
        });
        return debtorPage(m_ritten);
    });
    m_notedRidesPage = lazyPage(pages, s("Noteerritten"), [this, &db = m_db, company, debtorPage](QWidget *parent) {
        return debtorPage(m_noteerritten = new NotedRidesPage(db, company, parent));
    });
    m_invoicesPage = lazyPage(pages, s("Facturen"), [this, &db = m_db, company, debtorPage](QWidget *parent) {
        return debtorPage(m_facturen = new InvoicesPage(db, company, parent));
    });
    m_groupTransportPage = lazyPage(pages, s("Groepsvervoer"), [this, &db = m_db, company, debtorPage](QWidget *parent) {
        return debtorPage(m_groepsvervoer = new GroupTransportPage(db, company, parent));
    });
    m_vouchersPage = lazyPage(pages, s("Taxibonnen"), [this, &db = m_db, company, debtorPage](QWidget *parent) {
        return debtorPage(m_taxibonnen = new VouchersPage(db, company, parent));
    });

    m_authorisationsPage = lazyPage(pages, s("Machtigingen"), [this, &db = m_db, button](QWidget *parent) {
        auto *authorisations = new QWidget(parent);
        m_machtigingen = new AuthorisationList(db, link(), authorisations);
        withButtonsBelow(authorisations, m_machtigingen,
                         {button(s("Adressen machtiging"), QString(), [this] { AdressenMachtiging(); }),
                          button(s("Machtigingen bijwerken"), QString(), [this] { MachtigingenBijwerken(); })});
        authorisations->layout()->setContentsMargins(0, 0, 0, 0);
        showOnPage([this] { m_machtigingen->showDebtor(currentDebtor()); });
        return authorisations;
    });

    m_documentsPage = lazyPage(pages, s("Documenten"), [this, &db = m_db, company](QWidget *parent) {
        m_documenten = new platform::DocumentsPanel(personnel::documentStore(db, company, kDebtorDocuments), parent);
        m_documenten->setObjectName(s("Documenten"));
        m_documenten->setMailing(true);
        // The scanner answers whether it saved and the file it saved, with its extension.
        m_documenten->setScanner({scanFolder(), s("rei"), [this](const QString &base, const QString &extension) {
                                      const QVariantMap saved =
                                          shell::openWindow(shell::WindowIds::ZorvanScanner, s("Scannen"), this,
                                                            QVariantMap{{s("bestandsnaam"), base}, {s("extension"), extension}})
                                              .toMap();
                                      return saved.value(s("isbewaard")).toBool() ? saved.value(s("bestandsnaam")).toString()
                                                                                  : QString();
                                  }});
        connect(m_documenten, &platform::DocumentsPanel::emailRequested, this, &TFDebiteuren::EmailDocument);
        showOnPage([this] { m_documenten->setRecord(currentDebtor()); });
        return m_documenten;
    });

    auto *subPage = new QWidget(pages);
    auto *subLayout = new QVBoxLayout(subPage);
    SubDebiteuren = new QTableWidget(0, 3, subPage);
    SubDebiteuren->setObjectName(s("SubDebiteuren"));
    SubDebiteuren->setHorizontalHeaderLabels({s("Nummer"), s("Naam"), s("Spaarpas")});
    SubDebiteuren->setSelectionBehavior(QAbstractItemView::SelectRows);
    SubDebiteuren->setEditTriggers(QAbstractItemView::NoEditTriggers);
    subLayout->addWidget(SubDebiteuren, 1);
    auto *find = button(s("Opzoeken"), QString(), [this] { SubDebiteurOpzoeken(); });
    find->setEnabled(false);
    connect(SubDebiteuren, &QTableWidget::currentCellChanged, find, [this, find](int row) {
        find->setEnabled(row >= 0 && SubDebiteuren->item(row, 0) && SubDebiteuren->item(row, 0)->data(Qt::UserRole).toInt() > 0);
    });
    auto *print = button(s("Afdrukken"), QString(), [this] { SubDebiteurAfdrukken(); });
    print->setEnabled(false);
    connect(SubDebiteuren, &QTableWidget::currentCellChanged, print, [this, print](int row) {
        print->setEnabled(row >= 0 && SubDebiteuren->item(row, 0) && SubDebiteuren->item(row, 0)->data(Qt::UserRole).toInt() > 0);
    });
    connect(SubDebiteuren, &QTableWidget::cellDoubleClicked, find, [find] {
        if (find->isEnabled())
            find->click();
    });
    auto *subButtons = new platform::WrapRow;
    subButtons->addWidget(find);
    subButtons->addWidget(print);
    subButtons->addWidget(button(s("SPAARPASSEN GENEREREN VOOR SUB DEBITEUREN"), QString(), [this] { SpaarpassenGenereren(); }));
    subButtons->addWidget(button(s("SPAARPASSEN SUB DEBITEUREN EXPORTEREN NAAR PASSEN BESTAND (ZEBRA)"), QString(),
                                 [this] { SpaarpassenExporteren(); }));
    subButtons->addStretch();
    subLayout->addLayout(subButtons);
    Voortgang = new QProgressBar(subPage);
    Voortgang->setObjectName(s("Voortgang"));
    subLayout->addWidget(Voortgang);
    pages->addTab(subPage, s("Sub-debiteuren"));

    const personnel::FreeFieldsPanel freeFields =
        personnel::createFreeFields(db, personnel::kFreeFieldsDebtor, [this] { return isInserting(); }, pages);
    vrijeVelden = freeFields.widget;
    m_showFreeFields = freeFields.show;
    if (vrijeVelden)
        pages->addTab(vrijeVelden, s("Vrije velden"));

    auto *photoPage = new QWidget(pages);
    auto *photoLayout = new QVBoxLayout(photoPage);
    photoLayout->addWidget(button(s("..."), s("Selecteer document"), [this] { FotoKiezen(); }), 0, Qt::AlignLeft);
    Foto = new QLabel(photoPage);
    Foto->setObjectName(s("Foto"));
    Foto->hide();
    photoLayout->addWidget(Foto, 1);
    pages->addTab(photoPage, s("Foto"));
    QFormLayout *social = page(pages, s("Sociaal"));
    field(social, FieldSpec::Text, "rei_facebook", "Facebook", 150);
    field(social, FieldSpec::Text, "rei_twitter", "Twitter", 150);
    field(social, FieldSpec::Text, "rei_linkedin", "LinkedIn", 150);
    field(social, FieldSpec::Text, "rei_foto", "URL afbeelding", 150);

    const auto leave = [this](QWidget *editor, void (TFDebiteuren::*handler)()) {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            connect(line, &QLineEdit::editingFinished, this, handler);
    };
    leave(name, &TFDebiteuren::NaamVerlaten);
    leave(email, &TFDebiteuren::EmailVerlaten);
    leave(bsn, &TFDebiteuren::BsnVerlaten);
    leave(vat, &TFDebiteuren::BtwVerlaten);
    leave(iban, &TFDebiteuren::IbanVerlaten);
    connect(pages, &QTabWidget::currentChanged, this, [this] { fillSubDebiteuren(); });
    connect(info, &QTabWidget::currentChanged, this, [this] {
        if (info->currentWidget() == Lijst)
            fillLijst();
    });
}

void TFDebiteuren::showEvent(QShowEvent *event)
{
    MaintenanceForm::showEvent(event);
    NaamZoeker->setFocus();
}

QString TFDebiteuren::text(const QString &column) const
{
    const QWidget *e = editor(column);
    return e ? platform::editorValue(e).toString() : QString();
}

void TFDebiteuren::setValue(const QString &column, const QVariant &value)
{
    if (QWidget *e = editor(column))
        platform::setEditorValue(e, value);
}

// ---- the list and its filters -------------------------------------------------------------------

void TFDebiteuren::applyFilters()
{
    QStringList conditions;
    QVariantMap binds = m_qbinds;
    if (const QString active = activeCondition(m_active); !active.isEmpty())
        conditions << active;
    if (const std::optional<NameRange> range = alphabetRange(m_tab)) {
        conditions << s("upper(rei_naam) >= :van and upper(rei_naam) < :tot");
        binds.insert(s(":van"), range->from);
        binds.insert(s(":tot"), range->to);
    }
    if (!m_qfilter.isEmpty())
        conditions << m_qfilter;
    store().setFilter(conditions.join(s(" and ")), binds);
    Sluiten();
    Openen();
    platform::fillLookup(SubcentraleFilter, shell::sessionLookup(&shell::OwnerServices::subcentrals, "subcentrales"));
    platform::fillLookup(EigenaarFilter,
                         optionalLookup(m_db, s("externebronnen"),
                                        s("select ebr_code, ebr_omschrijving from externebronnen order by ebr_omschrijving")));
    // The list's choice is its first row until the user picks one.
    for (platform::ValueCombo *combo : {SubcentraleFilter, EigenaarFilter})
        if (combo->count() > 1)
            combo->setCurrentIndex(1);
}

void TFDebiteuren::setActiveFilter(ActiveFilter filter)
{
    m_active = filter;
    applyFilters();
}

void TFDebiteuren::setAlphabetTab(int tab)
{
    m_tab = tab;
    Alfabet->setCurrentIndex(tab);
    applyFilters();
}

void TFDebiteuren::SubcentraleInschakelen()
{
    if (SubcentraleFilter->count() <= 1)
        return platform::warning(this, s("Selecteer een geldige subcentrale"), s("Controle filter"));
    if (platform::askYesNo(this, s("Filter reizigers voor ") + SubcentraleFilter->currentText() + s("?"), s("Filteren"))) {
        m_qfilter = s("rei_subcentrale = :subcentrale");
        m_qbinds = {{s(":subcentrale"), SubcentraleFilter->value()}};
    }
    applyFilters();
}

void TFDebiteuren::EigenaarInschakelen()
{
    if (EigenaarFilter->count() <= 1)
        return platform::warning(this, s("Selecteer een geldige eigenaar"), s("Controle filter"));
    if (platform::askYesNo(this, s("Filter reizigers voor ") + EigenaarFilter->currentText() + s("?"), s("Filteren"))) {
        m_qfilter = s("rei_eigenaar = :eigenaar");
        m_qbinds = {{s(":eigenaar"), EigenaarFilter->value()}};
    }
    applyFilters();
}

void TFDebiteuren::FilterUitschakelen()
{
    m_qfilter.clear();
    m_qbinds.clear();
    applyFilters();
}

void TFDebiteuren::Actualiseren() { applyFilters(); }

void TFDebiteuren::reloadAt(int reiId)
{
    Sluiten();
    Openen();
    locateKey(reiId);
}

// ---- the current debtor ----------------------------------------------------------------------------

void TFDebiteuren::rowChanged()
{
    const int rei = currentDebtor();
    try {
        refillAddressChoosers();
        adressen->showDebtor(rei);
        // The pages not shown yet show the debtor when they are.
        if (m_contacten) {
            m_contacten->showDebtor(rei);
            m_contacten->refreshDepartments();
        }
        for (DebtorChildList *list : std::initializer_list<DebtorChildList *>{m_afdelingen, m_vervoersvormen, m_machtigingen})
            if (list)
                list->showDebtor(rei);
        if (m_showFreeFields)
            m_showFreeFields(rei);
        if (m_documenten)
            m_documenten->setRecord(rei);
        const PageDebtor page = pageDebtor();
        for (DebtorPage *p :
             std::initializer_list<DebtorPage *>{m_ritten, m_noteerritten, m_facturen, m_groepsvervoer, m_taxibonnen})
            if (p)
                p->showDebtor(page);
        fillKenmerken();
        fillSubDebiteuren();
        showPayingBody();
    } catch (...) {
        platform::handleException(this);
    }
    BtnUpdateSleutel->setEnabled(!text(s("rei_zorvanlink")).isEmpty());
    BtnToonLocatie->setEnabled(m_context.online && rei != 0);
    showPhoto();
}

PageDebtor TFDebiteuren::pageDebtor()
{
    return {currentDebtor(), currentRow().value(s("rei_kavri")).toInt(), text(s("rei_aanhefnaam")), text(s("rei_email"))};
}

void TFDebiteuren::showOnPage(const std::function<void()> &show)
{
    // A page made late shows the debtor as the list's move would have: a failure is told, and
    // the page stays, empty.
    try {
        show();
    } catch (...) {
        platform::handleException(this);
    }
}

platform::LazyPage *TFDebiteuren::lazyPage(QTabWidget *into, const QString &caption, platform::LazyPage::Maker make)
{
    auto *page = new platform::LazyPage(std::move(make), into);
    into->addTab(page, caption);
    page->makeWhenChosen(into);
    return page;
}

namespace {

// A part of a page made when first shown: the page is made first when it was not yet.
template <class T>
T *made(platform::LazyPage *page, T *const &part)
{
    if (page)
        page->content();
    return part;
}

} // namespace

ContactList *TFDebiteuren::contacten() { return made(m_contactsPage, m_contacten); }
DepartmentList *TFDebiteuren::afdelingen() { return made(m_departmentsPage, m_afdelingen); }
TransportModeList *TFDebiteuren::vervoersvormen() { return made(m_modesPage, m_vervoersvormen); }
AuthorisationList *TFDebiteuren::machtigingen() { return made(m_authorisationsPage, m_machtigingen); }
platform::DocumentsPanel *TFDebiteuren::Documenten() { return made(m_documentsPage, m_documenten); }
RidesPage *TFDebiteuren::Ritten() { return made(m_ridesPage, m_ritten); }
NotedRidesPage *TFDebiteuren::Noteerritten() { return made(m_notedRidesPage, m_noteerritten); }
InvoicesPage *TFDebiteuren::Facturen() { return made(m_invoicesPage, m_facturen); }
GroupTransportPage *TFDebiteuren::Groepsvervoer() { return made(m_groupTransportPage, m_groepsvervoer); }
VouchersPage *TFDebiteuren::Taxibonnen() { return made(m_vouchersPage, m_taxibonnen); }

void TFDebiteuren::refillAddressChoosers()
{
    const int rei = currentDebtor();
    platform::Db &db = m_db;
    const platform::LookupSource addresses = [&db, rei] {
        return platform::readLookup(db, s("select adr_id, adr_zoeker from adressen where adr_rei_id = :rei order by adr_id"),
                                    {{s(":rei"), rei}});
    };
    const QVariantMap row = currentRow();
    for (const char *c : {"rei_primair", "rei_secundair"}) {
        if (auto *combo = qobject_cast<platform::ValueCombo *>(editor(QLatin1String(c)))) {
            const QSignalBlocker quiet(combo);
            platform::fillLookup(combo, addresses);
            combo->setValue(row.value(QLatin1String(c)));
        }
    }
}

void TFDebiteuren::showPayingBody()
{
    const int payer = currentRow().value(s("rei_betalende")).toInt();
    const std::optional<PayingBody> p = payer > 0 ? payingBody(m_db, m_context.company, payer) : std::nullopt;
    Betalende->setText(p ? QStringList{p->rei_zoeknaam, p->rei_bedrijfsnaam, p->adr_straat, p->adr_stad, p->adr_telefoon}
                               .join(QLatin1Char('\n'))
                         : QString());
}

void TFDebiteuren::showPhoto()
{
    const QString name = currentRow().value(s("rei_foto")).toString();
    Foto->clear();
    Foto->setVisible(!name.isEmpty());
    if (name.isEmpty())
        return;
    const QImage picture = personnel::thumbnailPicture(m_context.thumbnailBase, name);
    if (!picture.isNull())
        Foto->setPixmap(QPixmap::fromImage(picture));
}

void TFDebiteuren::fillKenmerken()
{
    const auto fill = [this](QTableWidget *table, const char *sql) {
        table->setRowCount(0);
        QSqlQuery q = m_db.exec(QString::fromUtf8(sql), {{s(":rei"), currentDebtor()}});
        while (q.next()) {
            const int row = table->rowCount();
            table->insertRow(row);
            auto *item = new QTableWidgetItem(q.value(1).toString());
            item->setData(Qt::UserRole, q.value(0));
            table->setItem(row, 0, item);
        }
    };
    fill(Indicaties, "select ipd_id, ind_omschrijving from indicatiesperdebiteur inner join indicaties on ind_id = ipd_ind_id"
                     " where ipd_rei_id = :rei order by ind_omschrijving, ipd_id");
    fill(Hulpstukken, "select hpd_id, hul_omschrijving from hulpstukkenperdebiteur inner join hulpstukken"
                      " on hul_id = hpd_hul_id where hpd_rei_id = :rei order by hul_omschrijving, hpd_id");
}

void TFDebiteuren::fillSubDebiteuren()
{
    SubDebiteuren->setRowCount(0);
    // The list is read only while its page shows.
    if (pages->currentWidget() != SubDebiteuren->parentWidget())
        return;
    for (const SubDebtor &d : subDebtors(m_db, m_context.company, currentDebtor())) {
        const int row = SubDebiteuren->rowCount();
        SubDebiteuren->insertRow(row);
        auto *number = new QTableWidgetItem(QString::number(d.rei_kavri));
        number->setData(Qt::UserRole, d.rei_id);
        SubDebiteuren->setItem(row, 0, number);
        SubDebiteuren->setItem(row, 1, new QTableWidgetItem(d.rei_zoeknaam));
        SubDebiteuren->setItem(row, 2, new QTableWidgetItem(d.rei_spaarpas));
    }
}

void TFDebiteuren::fillLijst()
{
    const QSignalBlocker quiet(Lijst);
    Lijst->setRowCount(0);
    try {
        const platform::RecordSet set = store().read({s("rei_id"), s("rei_kavri"), s("rei_naam"), s("rei_aanhefnaam"),
                                                      s("rei_bedrijfsnaam"), s("rei_rolstoel")});
        for (int r = 0; r < set.rows.size(); ++r) {
            Lijst->insertRow(r);
            int c = 0;
            for (const char *column : {"rei_kavri", "rei_naam", "rei_aanhefnaam", "rei_bedrijfsnaam"})
                Lijst->setItem(r, c++, new QTableWidgetItem(set.value(r, QLatin1String(column)).toString()));
            auto *wheelchair = new QTableWidgetItem;
            wheelchair->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            wheelchair->setCheckState(set.value(r, s("rei_rolstoel")).toInt() == 1 ? Qt::Checked : Qt::Unchecked);
            wheelchair->setData(Qt::UserRole, set.value(r, s("rei_id")));
            Lijst->setItem(r, 4, wheelchair);
        }
    } catch (...) {
        platform::handleException(this);
    }
}

// ---- storing -----------------------------------------------------------------------------------------

QVariantMap TFDebiteuren::newRow() const
{
    DebtorDefaults d;
    d.company = m_context.company;
    d.con_aanrijtijd_s = m_context.con_aanrijtijd_s;
    d.con_grootboek_deb = m_context.con_grootboek_deb;
    d.vervaldagen = m_context.vervaldagen;
    d.now = QDateTime::currentDateTime();
    return newDebtorRow(d);
}

std::optional<platform::StoreRefusal> TFDebiteuren::checkRow(QVariantMap &row)
{
    if (const std::optional<QString> refusal =
            debtorRefusal(row, adressen->currentRow().value(s("adr_telefoon")).toString()))
        return platform::StoreRefusal{*refusal, platform::MessageKind::Information};
    if (!row.value(s("rei_spaarpas")).toString().isEmpty())
        row.insert(s("rei_luhnpas"), cardCode(row.value(s("rei_spaarpas")).toString(), m_context.card));
    // The key and the number are the database's; the balance and the position are written elsewhere.
    row.remove(s("rei_id"));
    if (!isInserting()) {
        for (const char *c : {"rei_kavri", "rei_spaarsaldo", "rei_latitude", "rei_longitude", "rei_locatie1",
                              "rei_locatie2", "rei_locatie3", "rei_statuscode", "rei_gps_datum"})
            row.remove(QLatin1String(c));
    }
    return std::nullopt;
}

QVariant TFDebiteuren::storeRow(const QVariantMap &row, const QVariant &key)
{
    if (key.isValid())
        return MaintenanceForm::storeRow(row, key);
    return insertDebtor(m_db, m_context.company, row);
}

bool TFDebiteuren::confirmDelete()
{
    return platform::askYesNo(this, s("Wenst u deze debiteur te verwijderen in de database?"), s("Verwijderen gegevens"));
}

void TFDebiteuren::removeRow(const QVariant &key)
{
    if (!deleteDebtor(m_db, m_context.company, key.toInt()))
        platform::warning(this, kDebtorInUse, s("Verwijderen gegevens"));
}

bool TFDebiteuren::childAllowed()
{
    if (currentDebtor() != 0 && !editing())
        return true;
    const UnsavedMasterWarning w = unsavedMasterWarning();
    platform::showTaskDialog(this, {platform::TaskIcon::Warning, QString(), w.mainText, w.content, w.expandedText,
                                    w.expandButtonText});
    return false;
}

void TFDebiteuren::afterChildChange()
{
    const int rei = currentDebtor();
    if (rei == 0)
        return;
    try {
        if (editing() && !post())
            return;
        // The home or invoice address may have moved: a deleted address is let go of, the first
        // address takes an empty place. The debtor is then shown as stored, so that it is never
        // stored back with an address that is gone.
        const QVariantMap shown = currentRow();
        const bool linked = linkFirstAddress(m_db, m_context.company, rei);
        QSqlQuery now = m_db.exec(s("select rei_primair, rei_secundair from reizigers where rei_id = :r"), {{s(":r"), rei}});
        const bool moved = now.next() && (now.value(0).toInt() != shown.value(s("rei_primair")).toInt()
                                          || now.value(1).toInt() != shown.value(s("rei_secundair")).toInt());
        if (linked || moved)
            reloadAt(rei);
        else
            refillAddressChoosers();
    } catch (...) {
        platform::handleException(this);
    }
}

} // namespace invoicing

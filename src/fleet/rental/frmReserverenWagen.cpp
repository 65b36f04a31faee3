#include "frmReserverenWagen.h"

#include "../fleetui.h"
#include "../orderlink.h"
#include "rentalstore.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

QPointer<fleet::TFReserverenWagen> FReserverenWagen;

namespace fleet {

namespace {

using platform::FieldSpec;
using namespace rentaltext;

const QString kContractPage = QStringLiteral("Verhuurcontract");
const QString kRenterPage = QStringLiteral("Gegevens huurder");
const QString kDriverPage = QStringLiteral("Gegevens bestuurder");
const QString kVehiclePage = QStringLiteral("Gegevens wagen");
const QString kOrderPage = QStringLiteral("Ordergegevens");

// The columns an existing contract keeps: its article and price (velden).
const QStringList kArticleColumns{QStringLiteral("res_art_id"), QStringLiteral("res_toelichting"), QStringLiteral("res_bedrag"),
                                  QStringLiteral("res_aantal"), QStringLiteral("res_opmerking")};

bool askCheck(QWidget *parent, const QString &text, const QString &caption = kCheckCaption,
              platform::MessageKind kind = platform::MessageKind::Question)
{
    return platform::showMessage(parent, {kind, caption, text, platform::Button::Yes | platform::Button::No,
                                          platform::Button::No})
           == platform::Button::Yes;
}

QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

TFReserverenWagen::TFReserverenWagen(platform::Db &db, RentalFormContext context, QWidget *parent)
    : QDialog(parent), m_db(db), m_context(std::move(context))
{
    setObjectName(QStringLiteral("FReserverenWagen"));
    setWindowTitle(QStringLiteral("Onderhoud verhuur"));
    try {
        m_articles = rentalArticles(m_db, m_context.company);
    } catch (...) {
        platform::handleException(this);
    }
    build();
    m_buttons = new QTimer(this);
    m_buttons->setInterval(1000);
    connect(m_buttons, &QTimer::timeout, this, &TFReserverenWagen::updateButtons);
    m_buttons->start();
}

TFReserverenWagen::~TFReserverenWagen() = default;

void TFReserverenWagen::build()
{
    auto *outer = new QVBoxLayout(this);
    pages = new QTabWidget(this);
    outer->addWidget(pages, 1);
    m_res = new RecordEditors(this);
    m_opd = new RecordEditors(this);
    // Each page scrolls, so the form fits a small screen.
    const auto page = [this](const QString &caption) {
        auto *scroll = new QScrollArea(pages);
        scroll->setObjectName(caption);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *w = new QWidget(scroll);
        scroll->setWidget(w);
        pages->addTab(scroll, caption);
        return w;
    };

    // The contract.
    QWidget *contract = page(kContractPage);
    auto *cf = new QFormLayout(contract);
    QList<platform::LookupItem> articleItems;
    for (const RentalArticle &a : m_articles)
        articleItems.append({a.art_id, a.art_omschrijving});
    m_res->add(platform::lookupField(QStringLiteral("res_art_id"), QStringLiteral("Artikel"),
                                     [articleItems] { return articleItems; }),
               cf);
    m_res->add({QStringLiteral("res_toelichting"), QStringLiteral("Omschrijving"), FieldSpec::Memo}, cf);
    m_res->add(platform::field(FieldSpec::DateTime, "res_start", "Aanvangsdatum"), cf);
    m_res->add(platform::field(FieldSpec::DateTime, "res_einddatum", "Einddatum"), cf);
    m_res->add(platform::field(FieldSpec::Decimal, "res_bedrag", "Eenheidsprijs"), cf);
    m_res->add(platform::field(FieldSpec::Decimal, "res_aantal", "Aantal eenheden"), cf);
    m_res->add(platform::field(FieldSpec::Text, "res_opmerking", "Opmerking", 50), cf);
    m_res->add(platform::field(FieldSpec::Decimal, "res_borg", "Te betalen borg"), cf);
    m_res->add(platform::field(FieldSpec::Decimal, "res_voorschot", "Ontvangen voorschot"), cf);
    m_res->add(platform::yesNo(QStringLiteral("res_afgetankt"), QStringLiteral("Afgetankt")), cf);
    auto *statusBox = new QGroupBox(QStringLiteral("Status van het verhuurcontract"), contract);
    auto *statusLayout = new QVBoxLayout(statusBox);
    m_status = new QButtonGroup(this);
    const QStringList captions = rentalStatusCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        auto *r = new QRadioButton(captions[i], statusBox);
        m_status->addButton(r, i);
        statusLayout->addWidget(r);
    }
    connect(m_status, &QButtonGroup::idClicked, this, [this] { contractEdited(QStringLiteral("res_status")); });
    cf->addRow(statusBox);

    // The renter: the order header's name and address.
    QWidget *renter = page(kRenterPage);
    auto *rf = new QFormLayout(renter);
    auto *search = new QPushButton(QStringLiteral("Zoeken"), renter);
    search->setObjectName(QStringLiteral("BtnZoekenHuurder"));
    auto *variants = new QMenu(search);
    const QList<QPair<QString, QString>> searches{
        {QStringLiteral("Zoeken op naam"), QStringLiteral("rei_naam")},
        {QStringLiteral("Zoeken op nummer"), QStringLiteral("rei_kavri")},
        {QStringLiteral("Zoeken op referentie"), QStringLiteral("rei_id")},
        {QStringLiteral("Zoeken op postcode"), QStringLiteral("adr_postcode")},
        {QStringLiteral("Zoeken op BSN nummer"), QStringLiteral("rei_bsn")},
        {QStringLiteral("Zoeken op bedrijfsnaam"), QStringLiteral("rei_bedrijfsnaam")},
        {QStringLiteral("Zoeken op geboortedatum"), QStringLiteral("rei_gebdatum")}};
    for (const auto &[caption, column] : searches)
        variants->addAction(caption, this, [this, column] { ZoekenHuurder(column); });
    search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(search, &QPushButton::customContextMenuRequested, variants,
            [search, variants](const QPoint &p) { variants->popup(search->mapToGlobal(p)); });
    connect(search, &QPushButton::clicked, this, [this] { ZoekenHuurder(); });
    rf->addRow(search);
    m_opd->add(platform::field(FieldSpec::Text, "opd_ref_klant", "Referentie klant", 50), rf);
    m_opd->add(platform::field(FieldSpec::Text, "opd_bedrijf", "Bedrijf", 100), rf);
    m_opd->add(platform::field(FieldSpec::Text, "opd_naam", "TAV / Afdeling", 100), rf);
    m_opd->add(platform::field(FieldSpec::Text, "opd_straat", "Straat", 100), rf);
    m_opd->add(platform::field(FieldSpec::Text, "opd_huisnummer", "Huisnummer", 20), rf);
    m_opd->add(platform::field(FieldSpec::Text, "opd_postcode", "Postcode", 10), rf);
    m_opd->add(platform::field(FieldSpec::Text, "opd_stad", "Stad", 50), rf);
    m_opd->add(platform::lookupField(QStringLiteral("opd_land"), QStringLiteral("Land"),
                                     shell::sessionLookup(&shell::OwnerServices::countries, "landen")),
               rf);
    m_opd->add(platform::field(FieldSpec::Text, "opd_btwnummer", "BTW nummer", 30), rf);
    m_opd->add({QStringLiteral("opd_betreft"), QStringLiteral("Vrije tekst"), FieldSpec::Memo}, rf);
    connect(m_opd, &RecordEditors::edited, this, &TFReserverenWagen::orderEdited);

    // The driver.
    QWidget *driver = page(kDriverPage);
    auto *df = new QFormLayout(driver);
    auto *staff = new QPushButton(QStringLiteral("Zoeken"), driver);
    staff->setObjectName(QStringLiteral("BtnZoekenBestuurder"));
    connect(staff, &QPushButton::clicked, this, &TFReserverenWagen::ZoekenBestuurder);
    df->addRow(staff);
    m_res->add(platform::field(FieldSpec::Text, "res_naam_chauffeur", "Naam bestuurder", 50), df);
    m_res->add(platform::field(FieldSpec::DateTime, "res_gebdat_chauffeur", "Geboortedatum"), df);
    m_res->add(platform::field(FieldSpec::Text, "res_rijbewijs", "Rijbewijs", 40), df);
    m_res->add(platform::field(FieldSpec::Text, "res_legitimatie", "Legitimatie", 40), df);
    m_res->add(platform::yesNo(QStringLiteral("res_kopie_rijbewijs"), QStringLiteral("Kopie rijbewijs")), df);
    m_res->add(platform::yesNo(QStringLiteral("res_kopie_legitimatie"), QStringLiteral("Kopie legitimatie")), df);
    LeeftijdLabel = new QLabel(kTeJongLabel, driver);
    LeeftijdLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LeeftijdLabel->hide();
    df->addRow(LeeftijdLabel);

    // The vehicle.
    QWidget *vehicle = page(kVehiclePage);
    auto *vf = new QFormLayout(vehicle);
    WagenInfo = new QLabel(vehicle);
    WagenInfo->setObjectName(QStringLiteral("WagenInfo"));
    vf->addRow(WagenInfo);
    m_res->add(QStringLiteral("res_kmstand_vertrek"), QStringLiteral("KM stand vertrek"), odometerEditor(vehicle), vf);
    m_res->add(QStringLiteral("res_kmstand_aankomst"), QStringLiteral("KM stand aankomst"), odometerEditor(vehicle), vf);
    m_res->add({QStringLiteral("res_beschadigingen"), QStringLiteral("Beschadigingen / opmerkingen"), FieldSpec::Memo}, vf);
    connect(m_res, &RecordEditors::edited, this, &TFReserverenWagen::contractEdited);

    // The order and its lines.
    QWidget *order = page(kOrderPage);
    auto *of = new QVBoxLayout(order);
    auto *side = new QTabWidget(order);
    side->setObjectName(QStringLiteral("RegelPaginas"));
    auto *totals = new QWidget(side);
    auto *tf = new QVBoxLayout(totals);
    Ordernummer = new QLabel(totals);
    Totalen = new QLabel(totals);
    tf->addWidget(Ordernummer);
    tf->addWidget(Totalen);
    tf->addStretch();
    side->addTab(totals, QStringLiteral("Totalen"));
    RegelTekst = new QPlainTextEdit(side);
    RegelTekst->setObjectName(QStringLiteral("RegelTekst"));
    RegelTekst->setReadOnly(true);
    side->addTab(RegelTekst, QStringLiteral("Omschrijving"));
    auto *ledgers = new QWidget(side);
    auto *lf = new QFormLayout(ledgers);
    Grootboek = new QLabel(ledgers);
    BtwRekening = new QLabel(ledgers);
    lf->addRow(QStringLiteral("Grootboek"), Grootboek);
    lf->addRow(QStringLiteral("BTW rekening"), BtwRekening);
    side->addTab(ledgers, QStringLiteral("Financieel"));
    side->setMaximumHeight(130);
    of->addWidget(side);
    Regels = new QTableWidget(0, 12, order);
    Regels->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Artikel"), QStringLiteral("Omschrijving"),
                                       QStringLiteral("Aantal"), QStringLiteral("Eenheidsprijs"), QStringLiteral("BTW tarief"),
                                       QStringLiteral("Netto"), QStringLiteral("Totaal"), QStringLiteral("BTW"),
                                       QStringLiteral("Debiteur"), QStringLiteral("Rit"), QStringLiteral("Referentie")});
    Regels->setSelectionBehavior(QAbstractItemView::SelectRows);
    Regels->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(Regels, &QTableWidget::currentCellChanged, this, [this](int row) { lineChosen(row); });
    connect(Regels, &QTableWidget::cellDoubleClicked, this, [this] {
        if (BtnWijzigenRegel->isEnabled())
            WijzigenRegel();
    });
    of->addWidget(Regels, 1);
    auto *lineButtons = new QHBoxLayout;
    const auto lineButton = [&](const QString &caption, void (TFReserverenWagen::*slot)()) {
        auto *b = new QPushButton(caption, order);
        connect(b, &QPushButton::clicked, this, slot);
        lineButtons->addWidget(b);
        return b;
    };
    BtnNieuweRegel = lineButton(QStringLiteral("Nieuwe regel"), &TFReserverenWagen::NieuweRegel);
    BtnWijzigenRegel = lineButton(QStringLiteral("Wijzigen regel"), &TFReserverenWagen::WijzigenRegel);
    BtnVerwijderenRegel = lineButton(QStringLiteral("Verwijderen regel"), &TFReserverenWagen::VerwijderenRegel);
    lineButtons->addStretch();
    of->addLayout(lineButtons);

    // The chain rental.
    QWidget *chain = page(QStringLiteral("Kettingverhuur +"));
    TabKettingPlus = pages->widget(pages->count() - 1);
    TabKettingPlus->setToolTip(QStringLiteral("Overzicht kettingverhuur"));
    auto *kf = new QVBoxLayout(chain);
    auto *periodBox = new QGroupBox(QStringLiteral("Verhuurperiode aanmaken"), chain);
    auto *pf = new QHBoxLayout(periodBox);
    StartDatum = new QDateEdit(periodBox);
    Einddatum = new QDateEdit(periodBox);
    for (QDateEdit *e : {StartDatum, Einddatum}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        pf->addWidget(e);
    }
    const char *const days[7] = {"MA", "DI", "WO", "DO", "VR", "ZA", "ZO"};
    for (int i = 0; i < 7; ++i) {
        Weekdagen[i] = new QCheckBox(QString::fromLatin1(days[i]), periodBox);
        Weekdagen[i]->setChecked(i < 5);
        pf->addWidget(Weekdagen[i]);
    }
    auto *make = new QPushButton(QStringLiteral("PERIODE AANMAKEN"), periodBox);
    make->setToolTip(QStringLiteral("Aanmaken van een verhuurperiode"));
    connect(make, &QPushButton::clicked, this, &TFReserverenWagen::PeriodeAanmaken);
    pf->addWidget(make);
    kf->addWidget(periodBox);
    Perioden = new QTableWidget(0, 2, chain);
    Perioden->setHorizontalHeaderLabels({QStringLiteral("Aanvang"), QStringLiteral("Einde")});
    Perioden->horizontalHeader()->setStretchLastSection(true);
    Perioden->setSelectionBehavior(QAbstractItemView::SelectRows);
    Perioden->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(Perioden, &QTableWidget::currentCellChanged, this, [this](int row) { periodChosen(row); });
    kf->addWidget(Perioden, 1);
    // The current period, adjusted before the reservations are made.
    auto *current = new QHBoxLayout;
    PeriodeAanvang = new QDateTimeEdit(chain);
    PeriodeEinde = new QDateTimeEdit(chain);
    for (QDateTimeEdit *e : {PeriodeAanvang, PeriodeEinde}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd-MM-yyyy HH:mm"));
        connect(e, &QDateTimeEdit::editingFinished, this, &TFReserverenWagen::periodEdited);
    }
    current->addWidget(new QLabel(QStringLiteral("Aanvang"), chain));
    current->addWidget(PeriodeAanvang);
    current->addWidget(new QLabel(QStringLiteral("Einde"), chain));
    current->addWidget(PeriodeEinde);
    BtnPeriodeInvoegen = new QPushButton(QStringLiteral("+"), chain);
    BtnPeriodeInvoegen->setToolTip(QStringLiteral("Invoegen record"));
    connect(BtnPeriodeInvoegen, &QPushButton::clicked, this, [this] {
        // A new period starts as the contract's own.
        m_periods.append({m_res->value(QStringLiteral("res_start")).toDateTime(),
                          m_res->value(QStringLiteral("res_einddatum")).toDateTime()});
        showPeriods();
        Perioden->setCurrentCell(int(m_periods.size()) - 1, 0);
    });
    BtnPeriodeVerwijderen = new QPushButton(QStringLiteral("-"), chain);
    BtnPeriodeVerwijderen->setToolTip(QStringLiteral("Verwijderen record"));
    connect(BtnPeriodeVerwijderen, &QPushButton::clicked, this, [this] {
        const int row = Perioden->currentRow();
        if (row < 0 || row >= m_periods.size())
            return;
        m_periods.removeAt(row);
        showPeriods();
        Perioden->setCurrentCell(std::min(row, int(m_periods.size()) - 1), 0);
    });
    current->addWidget(BtnPeriodeInvoegen);
    current->addWidget(BtnPeriodeVerwijderen);
    current->addStretch();
    kf->addLayout(current);
    auto *chainButtons = new QHBoxLayout;
    auto *clear = new QPushButton(QStringLiteral("Alles verwijderen"), chain);
    connect(clear, &QPushButton::clicked, this, &TFReserverenWagen::AllesVerwijderen);
    auto *create = new QPushButton(QStringLiteral("RESERVERINGEN AANMAKEN"), chain);
    create->setToolTip(QStringLiteral("Aanmaken reserveringen voor bovenstaande periode"));
    connect(create, &QPushButton::clicked, this, &TFReserverenWagen::ReserveringenAanmaken);
    chainButtons->addWidget(clear);
    chainButtons->addStretch();
    chainButtons->addWidget(create);
    kf->addLayout(chainButtons);
    Voortgang = new QProgressBar(chain);
    kf->addWidget(Voortgang);

    // The form's own buttons.
    auto *buttons = new QHBoxLayout;
    const auto formButton = [&](const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    BtnOpslaan = formButton(QStringLiteral("Opslaan"), QString(), [this] { Opslaan(); });
    BtnDefinitief = formButton(QStringLiteral("Maak definitief"), QString(), [this] { MaakDefinitief(); });
    BtnAfdrukken = formButton(QStringLiteral("Afdrukken"), QStringLiteral("Afdrukken contract"), [this] { Afdrukken(); });
    buttons->addStretch();
    BtnSluiten = formButton(QStringLiteral("Sluiten"), QString(), [this] { close(); });
    outer->addLayout(buttons);
}

bool TFReserverenWagen::Openen()
{
    m_resId = 0;
    m_opdId = 0;
    int cashDebtor = 0;
    try {
        cashDebtor = m_db.scalar(QStringLiteral("select con_contant from constanten where con_bdr_id = :c"),
                                 {{QStringLiteral(":c"), m_context.company}})
                         .toInt();
    } catch (...) {
        platform::handleException(this);
    }
    m_loaded = newRentalContract(QDateTime::currentDateTime(), m_context.company, m_context.user, cashDebtor,
                                 int(QRandomGenerator::global()->bounded(1000)));
    m_res->load(m_loaded);
    m_status->button(m_loaded.value(QStringLiteral("res_status")).toInt())->setChecked(true);
    const QDate today = QDate::currentDate();
    QVariantMap header{{QStringLiteral("opd_datum"), QDateTime(today, QTime(0, 0))}};
    try {
        const QVariantMap cash = debtorWithAddress(m_db, m_context.company, cashDebtor, DebtorAddress::Secondary);
        if (!cash.isEmpty())
            header.insert(orderHeaderFromDebtor(cash));
    } catch (...) {
        platform::handleException(this);
    }
    m_opd->load(header);
    m_contract = State::Insert;
    m_order = State::Insert;
    pages->setTabVisible(pages->indexOf(TabKettingPlus), false);
    if (m_context.objectRental)
        for (const QString &p : {kRenterPage, kDriverPage, kVehiclePage})
            pages->setTabVisible(pages->indexOf(pages->findChild<QWidget *>(p)), false);
    showVehicle(0);
    loadOrder();
    velden();
    updateButtons();
    return true;
}

bool TFReserverenWagen::HerOpenen(int resId)
{
    try {
        m_loaded = readContract(m_db, m_context.company, resId);
    } catch (...) {
        platform::handleException(this);
    }
    if (m_loaded.isEmpty())
        return false;
    m_resId = resId;
    m_opdId = m_loaded.value(QStringLiteral("res_order_id")).toInt();
    m_res->load(m_loaded);
    if (QAbstractButton *b = m_status->button(m_loaded.value(QStringLiteral("res_status")).toInt()))
        b->setChecked(true);
    int vehicle = m_loaded.value(QStringLiteral("res_wgn_id")).toInt();
    if (vehicle <= 0)
        for (const RentalArticle &a : m_articles)
            if (a.art_id == m_loaded.value(QStringLiteral("res_art_id")).toInt())
                vehicle = a.art_wgn_id;
    showVehicle(vehicle);
    try {
        m_opd->load(orderHeader(m_db, m_context.company, m_opdId));
    } catch (...) {
        platform::handleException(this);
    }
    m_contract = State::Edit;
    m_order = State::Edit;
    pages->setTabVisible(pages->indexOf(TabKettingPlus), true);
    const QDate start = m_loaded.value(QStringLiteral("res_start")).toDate();
    StartDatum->setDate(start);
    Einddatum->setDate(start.addDays(7));
    loadOrder();
    velden();
    showAge();
    updateButtons();
    return true;
}

void TFReserverenWagen::velden()
{
    // An existing contract keeps its article and price; its lines change through the line buttons.
    m_res->setEnabled(kArticleColumns, m_contract == State::Insert);
}

void TFReserverenWagen::updateButtons()
{
    const bool editing = m_contract != State::Browse || m_order != State::Browse;
    BtnOpslaan->setEnabled(editing);
    for (QPushButton *b : {BtnDefinitief, BtnVerwijderenRegel, BtnWijzigenRegel, BtnNieuweRegel})
        b->setEnabled(!editing);
    if (m_contract == State::Insert)
        BtnDefinitief->setEnabled(false);
}

void TFReserverenWagen::contractEdited(const QString &column)
{
    if (m_contract == State::Browse)
        m_contract = State::Edit;
    if (column == QLatin1String("res_art_id") && m_contract == State::Insert)
        KiesArtikel(m_res->value(column).toInt());
    if (column == QLatin1String("res_gebdat_chauffeur"))
        showAge();
    updateButtons();
}

void TFReserverenWagen::orderEdited()
{
    if (m_order == State::Browse)
        m_order = State::Edit;
    updateButtons();
}

void TFReserverenWagen::showAge()
{
    LeeftijdLabel->setVisible(!leeftijd_controle(m_res->value(QStringLiteral("res_gebdat_chauffeur")).toDate(),
                                                 QDate::currentDate()));
}

void TFReserverenWagen::showVehicle(int wagId)
{
    WagenInfo->clear();
    if (wagId <= 0)
        return;
    try {
        QSqlQuery q = m_db.exec(QStringLiteral("select wag_kavri, wag_zoeker, wag_merk, wag_model, wag_kenteken, wag_kmstand,"
                                               " wag_omschrijving, wag_brandstof, wag_cylinders, wag_kleuren, wag_apk,"
                                               " wag_datum_eerste_gebruik from wagens where wag_id = :id and wag_bdr_id = :c"),
                                {{QStringLiteral(":id"), wagId}, {QStringLiteral(":c"), m_context.company}});
        if (!q.next())
            return;
        const auto text = [&q](int i) { return q.value(i).toString(); };
        const auto day = [&q](int i) { return q.value(i).toDate().toString(QStringLiteral("dd-MM-yyyy")); };
        WagenInfo->setText(QStringList{QStringLiteral("Nummer: ") + text(0), text(1),
                                       QStringLiteral("Merk: ") + text(2) + QStringLiteral("  Model: ") + text(3),
                                       QStringLiteral("Kenteken: ") + text(4), QStringLiteral("KM stand: ") + text(5),
                                       QStringLiteral("Omschrijving: ") + text(6),
                                       QStringLiteral("Brandstof: ") + text(7) + QStringLiteral("  Cilinders: ") + text(8)
                                           + QStringLiteral("  Kleur: ") + text(9),
                                       QStringLiteral("APK datum: ") + day(10) + QStringLiteral("  Eerste gebruik: ") + day(11)}
                               .join(QLatin1Char('\n')));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFReserverenWagen::loadOrder()
{
    Regels->setRowCount(0);
    m_lines.clear();
    lineChosen(-1);
    Ordernummer->clear();
    Totalen->clear();
    if (m_opdId <= 0)
        return;
    try {
        const QVariantMap h = orderHeader(m_db, m_context.company, m_opdId);
        Ordernummer->setText(QStringLiteral("Ordernummer: ") + h.value(QStringLiteral("opd_opdracht")).toString());
        const auto amount = [&h](const char *c) { return platform::Decimal::fromVariant(h.value(QLatin1String(c))).toString(2, u','); };
        Totalen->setText(QStringLiteral("Netto: %1   BTW: %2   Totaal: %3   Aantal kilometers: %4")
                             .arg(amount("opd_netto"), amount("opd_btw"), amount("opd_totaal"),
                                  platform::Decimal::fromVariant(readContract(m_db, m_context.company, m_resId)
                                                                     .value(QStringLiteral("res_kmstand_totaal")))
                                      .toString(2, u',')));
        if (!shell::owners().orderLines)
            return;
        const QList<QVariantMap> lines = shell::owners().orderLines(m_db, m_opdId);
        m_lines = lines;
        const QSignalBlocker block(Regels);
        Regels->setRowCount(int(lines.size()));
        for (int r = 0; r < lines.size(); ++r) {
            const QVariantMap &l = lines[r];
            const auto money = [&l](const char *c) { return platform::Decimal::fromVariant(l.value(QLatin1String(c))).toString(2, u','); };
            const QStringList texts{l.value(QStringLiteral("reg_datum")).toDate().toString(QStringLiteral("dd-MM-yyyy")),
                                    l.value(QStringLiteral("art_nummer")).toString(),
                                    l.value(QStringLiteral("reg_tekst")).toString().section(QLatin1Char('\r'), 0, 0),
                                    money("reg_aantal"), money("reg_eenheidsprijs"), money("reg_btw_perc"),
                                    money("reg_netto"), money("reg_totaal"), money("reg_btw"),
                                    l.value(QStringLiteral("reg_reiziger")).toString(),
                                    l.value(QStringLiteral("reg_rit")).toString(),
                                    l.value(QStringLiteral("reg_ref_klant")).toString()};
            for (int c = 0; c < texts.size(); ++c)
                Regels->setItem(r, c, cell(texts[c]));
            Regels->item(r, 0)->setData(Qt::UserRole, l.value(QStringLiteral("reg_id")));
        }
        if (!lines.isEmpty())
            Regels->setCurrentCell(0, 0);
        lineChosen(Regels->currentRow());
    } catch (...) {
        platform::handleException(this);
    }
}

void TFReserverenWagen::lineChosen(int row)
{
    const QVariantMap line = m_lines.value(row);
    RegelTekst->setPlainText(line.value(QStringLiteral("reg_tekst")).toString());
    Grootboek->setText(line.value(QStringLiteral("grootboek")).toString());
    BtwRekening->setText(line.value(QStringLiteral("btw_rekening")).toString());
}

bool TFReserverenWagen::vehicleRented() const
{
    if (m_context.objectRental)
        return false;
    const int art = m_res->value(QStringLiteral("res_art_id")).toInt();
    for (const RentalArticle &a : m_articles)
        if (a.art_id == art)
            return a.art_wgn_id > 0;
    return false;
}

QVariantMap TFReserverenWagen::contractValues() const
{
    QVariantMap c = m_loaded;
    c.insert(m_res->values());
    c.insert(QStringLiteral("res_status"), m_status->checkedId());
    return c;
}

void TFReserverenWagen::KiesArtikel(int artId)
{
    if (m_contract == State::Browse)
        return;
    for (const RentalArticle &a : m_articles) {
        if (a.art_id != artId)
            continue;
        std::optional<int> km;
        if (a.art_wgn_id > 0) {
            try {
                km = vehicleOdometer(m_db, m_context.company, a.art_wgn_id);
            } catch (...) {
                platform::handleException(this);
            }
        }
        const QVariantMap chosen = chooseRentalArticle(a, km);
        m_res->set(chosen);
        if (chosen.contains(QStringLiteral("res_wgn_id"))) {
            m_loaded.insert(QStringLiteral("res_wgn_id"), a.art_wgn_id);
            showVehicle(a.art_wgn_id);
        }
        return;
    }
}

void TFReserverenWagen::showRefusal(const RentalRefusal &r)
{
    platform::showMessage(this, {platform::MessageKind::Warning, kCheckCaption, r.text, platform::Button::Ok,
                                 platform::Button::Ok});
    if (QWidget *p = pages->findChild<QWidget *>(r.page))
        pages->setCurrentWidget(p);
    if (QWidget *e = m_res->editor(r.focus))
        e->setFocus();
}

bool TFReserverenWagen::Opslaan()
{
    QVariantMap c = contractValues();
    const bool driver = vehicleRented();
    const QDate today = QDate::currentDate();
    const auto ageOk = [&] {
        if (!driverTooYoung(c, driver, today))
            return true;
        if (askCheck(this, kTeJong, kCheckCaption, platform::MessageKind::Warning))
            return true;
        pages->setCurrentWidget(pages->findChild<QWidget *>(kDriverPage));
        m_res->editor(QStringLiteral("res_gebdat_chauffeur"))->setFocus();
        return false;
    };
    try {
        if (m_contract == State::Insert) {
            if (!Controleer_beschikbaarheid(m_db, c.value(QStringLiteral("res_wgn_id")).toInt(), m_context.company,
                                            c.value(QStringLiteral("res_start")).toDateTime(),
                                            c.value(QStringLiteral("res_einddatum")).toDateTime()))
                platform::showMessage(this, {platform::MessageKind::Warning, kCheckCaption, kNietVrij,
                                             platform::Button::Ok, platform::Button::Ok});
            if (!askCheck(this, QStringLiteral("Wenst u deze verhuurbon aan te maken?")))
                return false;
            if (const auto r = checkRentalSave(c, driver, true))
                return showRefusal(*r), false;
            if (!ageOk())
                return false;
            if (const auto r = checkRentalPapers(c, driver))
                return showRefusal(*r), false;
            const int art = c.value(QStringLiteral("res_art_id")).toInt();
            const std::optional<RentalArticle> article = rentalArticle(m_db, m_context.company, art);
            if (!article)
                return showRefusal({kArtikel, kContractPage, QStringLiteral("res_art_id")}), false;
            const NewRental made = createRental(m_db, m_context.company, m_context.user, c, m_opd->values(), *article,
                                                m_context.payTermDays, today);
            m_resId = made.res_id;
            m_opdId = made.opd_id;
        } else if (m_contract == State::Edit || m_order == State::Edit) {
            if (!askCheck(this, QStringLiteral("Wenst u deze verhuurbon op te slaan?")))
                return false;
            if (const auto r = checkRentalSave(c, driver, false))
                return showRefusal(*r), false;
            if (!ageOk())
                return false;
            // A changed period or vehicle is checked as a new one is: a double booking is told.
            if (!Controleer_beschikbaarheid(m_db, c.value(QStringLiteral("res_wgn_id")).toInt(), m_context.company,
                                            c.value(QStringLiteral("res_start")).toDateTime(),
                                            c.value(QStringLiteral("res_einddatum")).toDateTime(), m_resId))
                platform::showMessage(this, {platform::MessageKind::Warning, kCheckCaption, kNietVrij,
                                             platform::Button::Ok, platform::Button::Ok});
            platform::Transaction tx(m_db);
            if (m_contract == State::Edit)
                updateContract(m_db, m_context.company, m_resId, c);
            if (m_order == State::Edit && shell::owners().updateOrderHeader) {
                QVariantMap header = m_opd->values();
                header.insert(QStringLiteral("opd_reiziger"), c.value(QStringLiteral("res_rei_id")).toInt());
                shell::owners().updateOrderHeader(m_db, m_context.company, m_opdId, header);
            }
            tx.commit();
        } else {
            return false;
        }
    } catch (const OrderRefused &e) {
        platform::checkFailed(this, e.text());
        return false;
    } catch (...) {
        platform::handleException(this);
        return false;
    }
    // The contract and its order as stored, the order's page in front.
    const int id = m_resId;
    HerOpenen(id);
    m_contract = State::Browse;
    m_order = State::Browse;
    velden();
    updateButtons();
    pages->setCurrentWidget(pages->findChild<QWidget *>(kOrderPage));
    return true;
}

bool TFReserverenWagen::MaakDefinitief()
{
    if (m_contract == State::Insert || m_resId <= 0)
        return false;
    if (platform::showMessage(this, {platform::MessageKind::Question, QStringLiteral("Afsluiten van een verhuurcontract"),
                                     QStringLiteral("Wenst u deze verhuurbon af te sluiten?"),
                                     platform::Button::Yes | platform::Button::No, platform::Button::No})
        != platform::Button::Yes)
        return false;
    QVariantMap c = contractValues();
    if (const auto r = checkRentalClose(c, vehicleRented()))
        return showRefusal(*r), false;
    c.insert(QStringLiteral("res_status"), kAfgesloten);
    try {
        updateContract(m_db, m_context.company, m_resId, c);
    } catch (...) {
        platform::handleException(this);
        return false;
    }
    m_contract = State::Browse;
    m_order = State::Browse;
    m_closing = true;
    accept();
    return true;
}

QString TFReserverenWagen::layoutFile(const char *column) const
{
    return m_db.scalar(QStringLiteral("select ") + QLatin1String(column) + QStringLiteral(" from bedrijven where bdr_id = :c"),
                       {{QStringLiteral(":c"), m_context.company}})
        .toString()
        .trimmed();
}

void TFReserverenWagen::Afdrukken()
{
    try {
        const QString layout = layoutFile("bdr_verhuur_layout");
        if (layout.isEmpty() || !QFile::exists(layout)) {
            platform::information(this, kGeenLayout, kFileCaption);
            return;
        }
        const int number = orderHeader(m_db, m_context.company, m_opdId).value(QStringLiteral("opd_opdracht")).toInt();
        shell::ReportFields &f = shell::host().reportFields();
        f.rap_order_vanaf = number;
        f.rap_order_tm = number;
        f.rap_type = shell::TZorvanRapport::Orders;
        shell::host().DoShowInvoice(layout);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFReserverenWagen::NieuweRegel()
{
    if (m_opdId <= 0)
        return;
    shell::openWindow(shell::WindowIds::OnderhoudOrderRegels, QStringLiteral("Orderregels"), this,
                      QVariantMap{{QStringLiteral("opd_id"), m_opdId}, {QStringLiteral("reg_id"), 0}});
    loadOrder();
}

void TFReserverenWagen::WijzigenRegel()
{
    const int row = Regels->currentRow();
    if (m_opdId <= 0 || row < 0)
        return;
    shell::openWindow(shell::WindowIds::OnderhoudOrderRegels, QStringLiteral("Orderregels"), this,
                      QVariantMap{{QStringLiteral("opd_id"), m_opdId},
                                  {QStringLiteral("reg_id"), Regels->item(row, 0)->data(Qt::UserRole)}});
    loadOrder();
}

void TFReserverenWagen::VerwijderenRegel()
{
    const int row = Regels->currentRow();
    if (m_opdId <= 0 || row < 0)
        return;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u deze orderregel te verwijderen?")))
        return;
    try {
        shell::required(shell::owners().deleteOrderLine, "deleteOrderLine")(m_db, m_context.company, Regels->item(row, 0)->data(Qt::UserRole).toInt());
    } catch (...) {
        platform::handleException(this);
        return;
    }
    loadOrder();
}

void TFReserverenWagen::fillRenter(const QVariantMap &d)
{
    if (m_order == State::Browse)
        return;
    m_loaded.insert(QStringLiteral("res_rei_id"), d.value(QStringLiteral("rei_id")).toInt());
    m_opd->set(orderHeaderFromDebtor(d));
    orderEdited();
    if (m_contract != State::Browse && m_res->value(QStringLiteral("res_naam_chauffeur")).toString().isEmpty()) {
        m_res->setValue(QStringLiteral("res_naam_chauffeur"),
                        QStringList{d.value(QStringLiteral("rei_voorletters")).toString(),
                                    d.value(QStringLiteral("rei_tussenvoegsel")).toString(),
                                    d.value(QStringLiteral("rei_naam")).toString()}
                            .join(QLatin1Char(' ')));
        m_res->setValue(QStringLiteral("res_gebdat_chauffeur"), d.value(QStringLiteral("rei_gebdatum")));
        showAge();
    }
}

void TFReserverenWagen::ZoekenHuurder(const QString &column)
{
    static const QHash<QString, QString> prompts{{QStringLiteral("rei_naam"), QStringLiteral("Voer de naam in")},
                                                 {QStringLiteral("rei_kavri"), QStringLiteral("Voer de Kavri debiteurnummer in")},
                                                 {QStringLiteral("rei_id"), QStringLiteral("Voer de referentie in")},
                                                 {QStringLiteral("adr_postcode"), QStringLiteral("Voer de postcode in")},
                                                 {QStringLiteral("rei_bsn"), QStringLiteral("Voer het BSN nummer in")},
                                                 {QStringLiteral("rei_bedrijfsnaam"), QStringLiteral("Voer de bedrijfsnaam in")},
                                                 {QStringLiteral("rei_gebdatum"), QStringLiteral("Voer de geboortedatum in in")}};
    QList<QPair<QString, QVariantMap>> rows;
    try {
        QSqlQuery q = m_db.exec(QStringLiteral("select r.rei_id from reizigers r inner join adressen a on a.adr_id = r.rei_primair"
                                               " where r.rei_bdr_id = :c order by r.rei_naam"),
                                {{QStringLiteral(":c"), m_context.company}});
        QList<int> ids;
        while (q.next())
            ids.append(q.value(0).toInt());
        for (int id : ids) {
            const QVariantMap d = debtorWithAddress(m_db, m_context.company, id, DebtorAddress::Primary);
            QVariant v = d.value(column);
            QString shown = v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate
                                ? v.toDate().toString(QStringLiteral("dd-MM-yyyy"))
                                : v.toString();
            if (column != QLatin1String("rei_naam"))
                shown += QStringLiteral("  -  ") + d.value(QStringLiteral("rei_naam")).toString();
            rows.append({shown, d});
        }
    } catch (...) {
        platform::handleException(this);
        return;
    }
    const QVariantMap chosen = lookupRow(this, QStringLiteral("Zoeken"), prompts.value(column), rows);
    if (!chosen.isEmpty())
        fillRenter(chosen);
}

void TFReserverenWagen::ZoekenBestuurder()
{
    QList<QPair<QString, QVariantMap>> rows;
    try {
        QSqlQuery q = m_db.exec(QStringLiteral("select chf_naam, chf_gebdat, chf_rijbewijs, chf_legitimatie from chauffeurs"
                                               " where chf_bdr_id = :c order by chf_naam"),
                                {{QStringLiteral(":c"), m_context.company}});
        while (q.next())
            rows.append({q.value(0).toString(),
                         {{QStringLiteral("res_naam_chauffeur"), q.value(0)}, {QStringLiteral("res_gebdat_chauffeur"), q.value(1)},
                          {QStringLiteral("res_rijbewijs"), q.value(2)}, {QStringLiteral("res_legitimatie"), q.value(3)}}});
    } catch (...) {
        platform::handleException(this);
        return;
    }
    const QVariantMap chosen = lookupRow(this, QStringLiteral("Zoeken"), QStringLiteral("Voer de naam in"), rows);
    if (chosen.isEmpty())
        return;
    m_res->set(chosen);
    showAge();
}

void TFReserverenWagen::showPeriods()
{
    const int current = Perioden->currentRow();
    {
        const QSignalBlocker block(Perioden);
        Perioden->setRowCount(int(m_periods.size()));
        for (int r = 0; r < m_periods.size(); ++r) {
            Perioden->setItem(r, 0, cell(m_periods[r].first.toString(QStringLiteral("dd-MM-yyyy HH:mm"))));
            Perioden->setItem(r, 1, cell(m_periods[r].second.toString(QStringLiteral("dd-MM-yyyy HH:mm"))));
        }
        if (current < 0 && !m_periods.isEmpty())
            Perioden->setCurrentCell(0, 0);
    }
    periodChosen(Perioden->currentRow());
}

void TFReserverenWagen::periodChosen(int row)
{
    const bool there = row >= 0 && row < m_periods.size();
    for (QWidget *w : std::initializer_list<QWidget *>{PeriodeAanvang, PeriodeEinde, BtnPeriodeVerwijderen})
        w->setEnabled(there);
    if (!there)
        return;
    const QSignalBlocker a(PeriodeAanvang), b(PeriodeEinde);
    PeriodeAanvang->setDateTime(m_periods[row].first);
    PeriodeEinde->setDateTime(m_periods[row].second);
}

void TFReserverenWagen::periodEdited()
{
    const int row = Perioden->currentRow();
    if (row < 0 || row >= m_periods.size())
        return;
    m_periods[row] = {PeriodeAanvang->dateTime(), PeriodeEinde->dateTime()};
    const QSignalBlocker block(Perioden);
    Perioden->item(row, 0)->setText(m_periods[row].first.toString(QStringLiteral("dd-MM-yyyy HH:mm")));
    Perioden->item(row, 1)->setText(m_periods[row].second.toString(QStringLiteral("dd-MM-yyyy HH:mm")));
}

void TFReserverenWagen::PeriodeAanmaken()
{
    if (!askCheck(this, QStringLiteral("Wenst u deze periode aan te maken?"), QStringLiteral("Kettingverhuur")))
        return;
    bool days[7];
    for (int i = 0; i < 7; ++i)
        days[i] = Weekdagen[i]->isChecked();
    m_periods += chainPeriods(StartDatum->date(), Einddatum->date(), days,
                              m_res->value(QStringLiteral("res_start")).toDateTime().time(),
                              m_res->value(QStringLiteral("res_einddatum")).toDateTime().time());
    showPeriods();
}

void TFReserverenWagen::AllesVerwijderen()
{
    if (!askCheck(this, QStringLiteral("Wenst u de gegevens te verwijderen?"), QStringLiteral("Kettingverhuur")))
        return;
    m_periods.clear();
    showPeriods();
}

void TFReserverenWagen::ReserveringenAanmaken()
{
    if (m_resId <= 0 || !askCheck(this, QStringLiteral("Wenst u alle reserveringen aan te maken?"), QStringLiteral("Kettingverhuur")))
        return;
    Voortgang->setMaximum(int(m_periods.size()));
    try {
        // The copies are made of the contract as it is stored; unsaved changes are dropped.
        createChainCopies(m_db, m_context.company, m_context.user, readContract(m_db, m_context.company, m_resId),
                          m_periods, m_context.payTermDays, [this](int done) {
                              Voortgang->setValue(done);
                              QCoreApplication::processEvents();
                          });
    } catch (...) {
        platform::handleException(this);
    }
    Voortgang->setValue(0);
    m_contract = State::Browse;
    m_order = State::Browse;
    m_closing = true;
    accept();
}

void TFReserverenWagen::closeEvent(QCloseEvent *event)
{
    if (!m_closing && (m_contract != State::Browse || m_order != State::Browse)
        && askCheck(this, QStringLiteral("Wenst u de gegevens eerst op te slaan?"), QStringLiteral("Afsluiten formulier"))) {
        event->ignore();
        return;
    }
    m_periods.clear();
    QDialog::closeEvent(event);
}

} // namespace fleet

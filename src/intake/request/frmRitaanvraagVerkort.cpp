#include "frmRitaanvraagVerkort.h"

#include "frmRitaanvraagVerkortSupport.h"
#include "debtorfill.h"
#include "formhooks.h"
#include "ridechecks.h"
#include "ridedefaults.h"
#include "ridesave.h"
#include "../address/frmAddressEntry.h"
#include "../geo/services.h"
#include "../pricing.h"
#include "../rideactions/frmInstall.h"
#include "../services.h"

#include <vehiclecomm/services.h>
#include <webservices/services.h>

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/frmEvengeduld.h>
#include <platform/ui/screenfit.h>
#include <platform/utils/textfilters.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTimeZone>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<intake::TFRitaanvraagVerkort> FRitaanvraagVerkort;

namespace intake {

namespace requestform {

shell::Session &session() { return shell::session(); }
bool setting(const char *name) { return session().settings().isOn(QLatin1String(name)); }
int constant(const char *name) { return session().constants().integer(QLatin1String(name)); }

void showRefusal(QWidget *parent, const Refusal &r)
{
    platform::MessageRequest m;
    m.kind = r.kind;
    m.caption = r.caption;
    m.text = r.text;
    platform::showMessage(parent, m);
}

bool askQuestion(QWidget *parent, const QString &text, const QString &caption, bool defaultYes,
                 platform::MessageKind kind)
{
    platform::MessageRequest m;
    m.kind = kind;
    m.caption = caption;
    m.text = text;
    m.buttons = platform::Button::Yes | platform::Button::No;
    m.defaultButton = defaultYes ? platform::Button::Yes : platform::Button::No;
    return platform::showMessage(parent, m) == platform::Button::Yes;
}

QString companyAddress(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(QStringLiteral("select bdr_straat, bdr_huisnummer, bdr_postcode, bdr_stad from bedrijven"
                                         " where bdr_id = :company"),
                          {{QStringLiteral(":company"), company}});
    if (!q.next())
        return {};
    return addressText(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
}

RoadLeg roadLeg(const QString &from, const QString &to)
{
    const myKilometers k = geo().OpvragenAfstand(from, to);
    return RoadLeg{k.Afstand, k.Reistijd};
}

} // namespace requestform

using namespace requestform;

namespace {

QLineEdit *line(int maxLength)
{
    auto *e = new QLineEdit;
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// The days and the times shown without them ("Tijdstip bij de klant", "Tijdstip retour").
const QStringList kDaysAndTimes{QStringLiteral("pla_datum"), QStringLiteral("pla_tijdstip"),
                                QStringLiteral("pla_isretour_datum"), QStringLiteral("pla_isretour_tijdstip")};

QDateTimeEdit *moment(const QString &format)
{
    auto *e = new QDateTimeEdit;
    e->setDisplayFormat(format);
    e->setCalendarPopup(format.contains(QLatin1Char('y')));
    return e;
}

// Whether showing `next` in an editor that shows `shown` would leave it as it is: the same
// type, the same value, and for a moment the same time zone (equal moments in other zones read
// differently).
bool showsTheSame(const QVariant &shown, const QVariant &next)
{
    if (shown.metaType() != next.metaType() || shown.isNull() != next.isNull())
        return false;
    if (next.typeId() != QMetaType::QDateTime)
        return shown == next;
    // Compared as written, without the time zone look-up that comparing the moments takes.
    const QDateTime a = shown.toDateTime();
    const QDateTime b = next.toDateTime();
    if (a.timeSpec() != b.timeSpec() || a.date() != b.date() || a.time() != b.time())
        return false;
    if (a.timeSpec() == Qt::OffsetFromUTC)
        return a.offsetFromUtc() == b.offsetFromUtc();
    return a.timeSpec() != Qt::TimeZone || a.timeZone() == b.timeZone();
}

// An editor's value as the ride holds it: a check box's as 1 or 0.
QVariant rideValueOf(const QWidget *editor)
{
    const QVariant v = platform::editorValue(editor);
    return v.typeId() == QMetaType::Bool ? QVariant(v.toBool() ? 1 : 0) : v;
}

// The form as large as its pages want, within the screen it opens on, window frame included.
void fitToScreen(QDialog *form, QTabWidget *pages)
{
    auto *area = form->findChild<QScrollArea *>(QStringLiteral("PaginaScroll"));
    if (!area)
        return;
    platform::fitToScreen(form, form->sizeHint() - area->sizeHint() + pages->sizeHint());
}

} // namespace

TFRitaanvraagVerkort::TFRitaanvraagVerkort(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FRitaanvraagVerkort"));
    setWindowTitle(QStringLiteral("Ritaanvraag"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildForm();
    attachAddressEntry(this, db, company);
    installRideActions(*this);
    fitToScreen(this, Pagina);
    FRitaanvraagVerkort = this;
    // However the form ends (saved, refused, closed), the hand-over it was opened with ends too.
    connect(this, &QDialog::finished, this, [this] {
        Sluiten();
        shell::HandOver &h = session().handOver;
        h.isVerplaatsing = false;
        h.SipDebiteur = 0;
        sipdebiteur = 0;
    });
    if (session().handOver.isRouwRit) {
        // A funeral transport: no return, passes, debtor pages or amount.
        BtnWeigeren->hide();
        BtnZitplaatsvervoer->hide();
        BtnTaxibon->hide();
        Noteerrit->hide();
        for (const char *name : {"pla_pasnummer", "PasnummerLabel", "BtnPasnummer", "pla_rollers", "RolstoelenLabel"})
            if (QWidget *w = findChild<QWidget *>(QLatin1String(name)))
                w->hide();
        RetourPanel->hide();
        KlantPagina->hide();
        Taxibon->hide();
        Bedrag->hide();
        m_amountLabel->hide();
        m_nameLabel->setText(QStringLiteral("Naam overledene"));
        KlantPassagier->setTitle(QStringLiteral("Opdrachtgever"));
        m_timeLabel->setText(QStringLiteral("Tijdstip ophaaladres"));
    }
}

TFRitaanvraagVerkort::~TFRitaanvraagVerkort() = default;

void TFRitaanvraagVerkort::bind(const QString &column, QWidget *editor)
{
    editor->setObjectName(column);
    m_editors.insert(column, editor);
    // Every editor has its state from the start, so that no later look-up adds one.
    m_editorStates.insert(editor, {std::nullopt, std::nullopt, qobject_cast<platform::ValueCombo *>(editor) != nullptr});
    platform::whenEdited(editor, this, [this, column, editor] {
        EditorState &state = m_editorStates[editor];
        if (m_showing) {
            // Changed while the form shows the ride or fills its lists: read again, and written
            // again by the next showRide.
            state.shown.reset();
            state.read.reset();
            return;
        }
        const QVariant v = rideValueOf(editor);
        m_ride.insert(column, v);
        state.shown = v;
        state.read = v;
        // While a new ride is taken, its return ride starts on the same day.
        if (column == QLatin1String("pla_datum") && isNew())
            m_ride.insert(QStringLiteral("pla_isretour_datum"), v);
        if (kDaysAndTimes.contains(column)) {
            keepTimesOnTheirDays(m_ride);
            if (column == QLatin1String("pla_datum") || column == QLatin1String("pla_tijdstip"))
                followPickup(m_ride);
            showRide();
        }
    });
}

void TFRitaanvraagVerkort::buildForm()
{
    auto *root = new QVBoxLayout(this);

    // The customer: the search menu, the debtor's data and attention note.
    auto *customer = new QHBoxLayout;
    Zoeken = new QToolButton;
    Zoeken->setObjectName(QStringLiteral("Zoeken"));
    Zoeken->setText(QStringLiteral("Zoeken"));
    // The button itself searches by name; its menu holds every search.
    Zoeken->setPopupMode(QToolButton::MenuButtonPopup);
    connect(Zoeken, &QToolButton::clicked, this, [this] { searchDebtor(invoicing::DebtorSearch::Name); });
    auto *menu = new QMenu(Zoeken);
    using S = invoicing::DebtorSearch;
    const QList<QPair<QString, S>> searches = {
        {QStringLiteral("Zoeken op naam"), S::Name},
        {QStringLiteral("Zoeken op debiteurnummer"), S::Number},
        {QStringLiteral("Zoeken op bedrijfsnaam"), S::CompanyName},
        {QStringLiteral("Zoeken op BSN nummer"), S::Bsn},
        {QStringLiteral("Zoeken op extern nummer"), S::External},
        {QStringLiteral("Zoeken op geboortedatum"), S::BirthDate},
        {QStringLiteral("Zoeken op postcode"), S::Postcode},
        {QStringLiteral("Zoeken op referentie"), S::Reference},
        {QStringLiteral("Zoeken op zorgverlenersnummer"), S::CareNumber}};
    for (const auto &[caption, field] : searches) {
        const S f = field;
        connect(menu->addAction(caption), &QAction::triggered, this, [this, f] { searchDebtor(f); });
    }
    connect(menu->addAction(QStringLiteral("Zoeken op WMO nummer")), &QAction::triggered, this,
            [this] { searchByTransportPass(QStringLiteral("C")); });
    connect(menu->addAction(QStringLiteral("Zoeken op zorgpas nummer")), &QAction::triggered, this,
            [this] { searchByTransportPass(QStringLiteral("Z")); });
    connect(menu->addAction(QStringLiteral("Zoeken op VPN pasnummer")), &QAction::triggered, this,
            [this] { searchByTravelPass(); });
    Zoeken->setMenu(menu);
    customer->addWidget(Zoeken);
    KlantPagina = new QTabWidget;
    DebiteurInfo = new QLabel;
    Aandacht = new QLabel;
    Aandacht->setWordWrap(true);
    KlantPagina->addTab(DebiteurInfo, QStringLiteral("?"));
    KlantPagina->addTab(Aandacht, QStringLiteral("!"));
    KlantPagina->setFixedHeight(90);
    customer->addWidget(KlantPagina, 1);
    Taxibon = new QLabel(QStringLiteral("KLANT BESCHIKT OVER TAXIBON"));
    Taxibon->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    Taxibon->hide();
    customer->addWidget(Taxibon);
    root->addLayout(customer);

    Pagina = new QTabWidget;
    auto *page = new QWidget;
    Pagina->addTab(page, QStringLiteral("Ritopdracht"));
    // On a screen lower or narrower than the form the pages scroll, and the buttons below them
    // stay in view.
    auto *pages = new QScrollArea;
    pages->setObjectName(QStringLiteral("PaginaScroll"));
    pages->setFrameShape(QFrame::NoFrame);
    pages->setWidgetResizable(true);
    pages->setWidget(Pagina);
    root->addWidget(pages, 1);
    auto *grid = new QGridLayout(page);

    KlantPassagier = new QGroupBox(QStringLiteral("Klant / Passagier"));
    KlantPassagier->setObjectName(QStringLiteral("KlantPassagier"));
    auto *who = new QFormLayout(KlantPassagier);
    auto *name = line(50);
    name->setToolTip(QStringLiteral("Voer de naam in van de passagier (klik 2 maal voor zoeken op naam)"));
    name->installEventFilter(this);
    bind(QStringLiteral("pla_naam_reiziger"), name);
    who->addRow(QStringLiteral("Naam reiziger"), name);
    m_nameLabel = qobject_cast<QLabel *>(who->labelForField(name));
    auto *phone = line(20);
    bind(QStringLiteral("pla_telefoon"), phone);
    who->addRow(QStringLiteral("Telefoon"), phone);
    auto *sms = line(20);
    bind(QStringLiteral("pla_smsnummer"), sms);
    who->addRow(QStringLiteral("SMS nummer"), sms);
    // A quote in a name or a blank in a number would follow the ride to every screen.
    connect(name, &QLineEdit::editingFinished, this, [name] { name->setText(platform::ZorvanFilter_string(name->text())); });
    for (QLineEdit *number : {phone, sms})
        connect(number, &QLineEdit::editingFinished, this, [number] {
            number->setText(platform::ZorvanTelefoonNummercheck(number->text(), shell::session().ISOland));
        });
    auto *date = moment(QStringLiteral("dd-MM-yyyy"));
    bind(QStringLiteral("pla_datum"), date);
    who->addRow(QStringLiteral("Datum"), date);
    auto *time = moment(QStringLiteral("hh:mm"));
    bind(QStringLiteral("pla_tijdstip"), time);
    who->addRow(QStringLiteral("Tijdstip bij de klant"), time);
    m_timeLabel = qobject_cast<QLabel *>(who->labelForField(time));
    auto *atLocation = moment(QStringLiteral("dd-MM-yyyy hh:mm"));
    bind(QStringLiteral("pla_tijdstip_locatie"), atLocation);
    who->addRow(QStringLiteral("Tijdstip op locatie"), atLocation);
    auto *block = new platform::ValueCombo;
    block->addChoice(0, QStringLiteral("Reistijd"));
    block->addChoice(1, QStringLiteral("Blokkeren"));
    block->addChoice(2, QStringLiteral("Berekenen"));
    bind(QStringLiteral("pla_bloktijd"), block);
    who->addRow(QStringLiteral("Tijd"), block);
    grid->addWidget(KlantPassagier, 0, 0);

    auto address = [this](const QString &title, const QStringList &columns) {
        auto *box = new QGroupBox(title);
        auto *form = new QFormLayout(box);
        const QStringList captions = {QStringLiteral("Straat"), QStringLiteral("Huisnummer"),
                                      QStringLiteral("Toevoeging"), QStringLiteral("Postcode"),
                                      QStringLiteral("Plaats"), QStringLiteral("Land")};
        const int widths[] = {50, 10, 10, 10, 50};
        for (int i = 0; i < columns.size() - 1; ++i) {
            auto *e = line(widths[i]);
            bind(columns[i], e);
            form->addRow(captions[i], e);
        }
        // The country is a choice of the three the program's addresses know; a ride that holds
        // another code keeps it.
        auto *country = new platform::ValueCombo;
        country->addChoice(QStringLiteral("BE"), QStringLiteral("Belgie"));
        country->addChoice(QStringLiteral("NL"), QStringLiteral("Nederland"));
        country->addChoice(QStringLiteral("DE"), QStringLiteral("Duitsland"));
        bind(columns.last(), country);
        form->addRow(captions.last(), country);
        return box;
    };
    grid->addWidget(address(QStringLiteral("Ophaaladres"),
                            {QStringLiteral("pla_ophstraat"), QStringLiteral("pla_ophnummer"),
                             QStringLiteral("pla_ophnummertoe"), QStringLiteral("pla_ophpostcode"),
                             QStringLiteral("pla_ophstad"), QStringLiteral("pla_oph_land")}),
                    0, 1);
    grid->addWidget(address(QStringLiteral("Bestemming"),
                            {QStringLiteral("pla_besstraat"), QStringLiteral("pla_bestnummer"),
                             QStringLiteral("pla_bestnummertoe"), QStringLiteral("pla_bestpostcode"),
                             QStringLiteral("pla_beststad"), QStringLiteral("pla_best_land")}),
                    0, 2);

    auto *what = new QFormLayout;
    Vervoersvormen = new platform::ValueCombo;
    Vervoersvormen->setToolTip(QStringLiteral("Selecteer de gewenste vervoersvorm"));
    bind(QStringLiteral("pla_soortvervoer"), Vervoersvormen);
    connect(Vervoersvormen, QOverload<int>::of(&QComboBox::activated), this, [this] { chooseTransportForm(); });
    what->addRow(QStringLiteral("Vervoersvorm"), Vervoersvormen);
    Tarieven = new platform::ValueCombo;
    Tarieven->setToolTip(QStringLiteral("Selecteer de tariefcode"));
    bind(QStringLiteral("pla_tarief_bedrijf"), Tarieven);
    connect(Tarieven, QOverload<int>::of(&QComboBox::activated), this, [this] { UpdateTarief(); });
    what->addRow(QStringLiteral("Tarief"), Tarieven);
    auto *vehicle = line(1);
    bind(QStringLiteral("pla_soortwagen"), vehicle);
    what->addRow(QStringLiteral("Soort wagen"), vehicle);
    auto *wheelchair = new platform::ValueCombo;
    wheelchair->addChoice(0, QStringLiteral("Nee"));
    wheelchair->addChoice(1, QStringLiteral("Ja"));
    bind(QStringLiteral("pla_rolstoel"), wheelchair);
    connect(wheelchair, QOverload<int>::of(&QComboBox::activated), this, [this] {
        if (isNew() && intOf(m_ride, "pla_rolstoel") == 1) {
            put(m_ride, "pla_soortwagen", QStringLiteral("R"));
            showRide();
        }
    });
    what->addRow(QStringLiteral("Rolstoel"), wheelchair);
    OpRekening = new QCheckBox(QStringLiteral("Op rekening"));
    bind(QStringLiteral("pla_rc"), OpRekening);
    what->addRow(QString(), OpRekening);
    auto *walkers = new QSpinBox;
    walkers->setRange(0, 99);
    bind(QStringLiteral("pla_lopers"), walkers);
    what->addRow(QStringLiteral("Lopers"), walkers);
    grid->addLayout(what, 1, 0);

    auto *howFar = new QFormLayout;
    auto *km = new QDoubleSpinBox;
    km->setRange(-2, 99999);   // -1 no distance found, -2 a call-bus stop-to-stop booking
    km->setDecimals(2);
    bind(QStringLiteral("pla_km_sqr"), km);
    howFar->addRow(QStringLiteral("Kilometers"), km);
    auto *minutes = new QSpinBox;
    minutes->setRange(0, 99999);
    bind(QStringLiteral("pla_minuten"), minutes);
    howFar->addRow(QStringLiteral("Minuten"), minutes);
    // The price follows what it depends on as soon as it is typed, not only the tariff choice.
    // Only the amount is shown again: the editor being typed in keeps its text and cursor.
    const auto follow = [this] {
        if (m_showing || pricingInputs() == m_pricedFor)
            return;
        priceRide();
        Bedrag->setText(QLocale(QLocale::Dutch).toString(numberOf(m_ride, "pla_bedrag"), 'f', 2));
    };
    connect(km, &QDoubleSpinBox::valueChanged, this, follow);
    connect(minutes, &QSpinBox::valueChanged, this, follow);
    Bedrag = new QLabel;
    Bedrag->setObjectName(QStringLiteral("Bedrag"));
    howFar->addRow(QStringLiteral("Bedrag"), Bedrag);
    m_amountLabel = qobject_cast<QLabel *>(howFar->labelForField(Bedrag));
    auto *distanceButtons = new QHBoxLayout;
    Afstandberekenen = new QPushButton(QStringLiteral("Naar locatie"));
    Afstandberekenen->setToolTip(QStringLiteral("Bereken tijdstip op locatie vanuit ophaaltijdstip bij de klant"));
    Afstandberekenen2 = new QPushButton(QStringLiteral("Vanuit locatie"));
    Afstandberekenen2->setToolTip(QStringLiteral("Bereken tijdstip ophalen klant vanuit tijdstip op locatie"));
    connect(Afstandberekenen, &QPushButton::clicked, this, &TFRitaanvraagVerkort::AfstandberekenenClick);
    connect(Afstandberekenen2, &QPushButton::clicked, this, &TFRitaanvraagVerkort::Afstandberekenen2Click);
    distanceButtons->addWidget(Afstandberekenen);
    distanceButtons->addWidget(Afstandberekenen2);
    howFar->addRow(distanceButtons);
    grid->addLayout(howFar, 1, 1);

    auto *remarks = new QFormLayout;
    auto *driverRemark = line(kRemarkLength);
    bind(QStringLiteral("pla_opmerking"), driverRemark);
    remarks->addRow(QStringLiteral("Opmerking chauffeur"), driverRemark);
    auto *text = new QPlainTextEdit;
    text->setMaximumHeight(70);
    bind(QStringLiteral("pla_tekst"), text);
    remarks->addRow(QStringLiteral("Opmerkingen"), text);
    grid->addLayout(remarks, 1, 2);

    RetourPanel = new QGroupBox(QStringLiteral("Retour en kopieën"));
    auto *back = new QFormLayout(RetourPanel);
    auto *isReturn = new QCheckBox(QStringLiteral("Retourrit aanmaken"));
    bind(QStringLiteral("pla_isretour"), isReturn);
    back->addRow(isReturn);
    auto *returnDate = moment(QStringLiteral("dd-MM-yyyy"));
    bind(QStringLiteral("pla_isretour_datum"), returnDate);
    back->addRow(QStringLiteral("Datum retour"), returnDate);
    auto *returnTime = moment(QStringLiteral("hh:mm"));
    bind(QStringLiteral("pla_isretour_tijdstip"), returnTime);
    back->addRow(QStringLiteral("Tijdstip retour"), returnTime);
    auto *copies = new QSpinBox;
    copies->setRange(1, 99);
    bind(QStringLiteral("pla_kopie_ritten"), copies);
    back->addRow(QStringLiteral("Aantal ritten"), copies);
    grid->addWidget(RetourPanel, 2, 0);

    auto *customerButtons = new QHBoxLayout;
    BtnKostenplaats = new QPushButton(QStringLiteral("Kostenplaats"));
    BtnKostenplaats->setToolTip(QStringLiteral("Registreer kostenplaats of afdeling"));
    connect(BtnKostenplaats, &QPushButton::clicked, this, &TFRitaanvraagVerkort::KostenplaatsClick);
    BtnTaxibon = new QPushButton(QStringLiteral("Taxibon"));
    BtnTaxibon->setToolTip(QStringLiteral("Taxibon koppelen aan deze rit"));
    connect(BtnTaxibon, &QPushButton::clicked, this, &TFRitaanvraagVerkort::TaxibonClick);
    customerButtons->addWidget(BtnKostenplaats);
    customerButtons->addWidget(BtnTaxibon);
    customerButtons->addStretch();
    grid->addLayout(customerButtons, 2, 2, Qt::AlignTop);

    auto *checks = new QVBoxLayout;
    Noteerrit = new QCheckBox(QStringLiteral("Meteen als noteerrit aanmaken"));
    AutoToewijzen = new QCheckBox(QStringLiteral("Meteen automatisch toewijzen aan wagen"));
    checks->addWidget(Noteerrit);
    checks->addWidget(AutoToewijzen);
    checks->addStretch();
    grid->addLayout(checks, 2, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnOpslaan = new QPushButton(QStringLiteral("Opslaan"));
    BtnOpslaan->setObjectName(QStringLiteral("BtnOpslaan"));
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"));
    BtnSluiten->setObjectName(QStringLiteral("BtnSluiten"));
    connect(BtnOpslaan, &QPushButton::clicked, this, [this] {
        try {
            Opslaan();
        } catch (...) {
            platform::handleException(this);
        }
    });
    connect(BtnSluiten, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(BtnOpslaan);
    buttons->addWidget(BtnSluiten);
    root->addLayout(buttons);
    buildTabs();
}

void TFRitaanvraagVerkort::showRide()
{
    m_showing = true;
    // The editors and the ride are both in column order: walked side by side, each value is
    // found without a search. Showing a value may run handlers that change the ride; from then
    // on each value is looked up in the ride as it is.
    const RideValues shownRide = m_ride;
    auto ride = shownRide.cbegin();
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        QVariant v;
        if (m_ride.isSharedWith(shownRide)) {
            while (ride != shownRide.cend() && ride.key() < it.key())
                ++ride;
            if (ride != shownRide.cend() && ride.key() == it.key())
                v = ride.value();
        } else {
            v = m_ride.value(it.key());
        }
        // An editor still showing this value is left alone (a choice box looks its value up
        // among all its items).
        EditorState &state = m_editorStates[it.value()];
        if (state.shown && showsTheSame(*state.shown, v))
            continue;
        if (auto *check = qobject_cast<QCheckBox *>(it.value()))
            check->setChecked(v.toInt() == 1);
        else
            platform::setEditorValue(it.value(), v);
        EditorState &after = m_editorStates[it.value()];
        after.shown = v;
        after.read.reset();
    }
    Bedrag->setText(QLocale(QLocale::Dutch).toString(numberOf(m_ride, "pla_bedrag"), 'f', 2));
    m_showing = false;
}

void TFRitaanvraagVerkort::readEditors()
{
    // Text typed but not yet left counts. An editor that has not changed since it was read last
    // holds what was read then. Reading an editor runs no handler: the ride is walked beside the
    // editors, both in column order, and each value is put in its place without a search.
    auto ride = m_ride.begin();
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        EditorState &state = m_editorStates[it.value()];
        if (!state.read)
            state.read = rideValueOf(it.value());
        const QVariant &v = *state.read;
        if (state.choice && !v.isValid())
            continue;
        while (ride != m_ride.end() && ride.key() < it.key())
            ++ride;
        if (ride != m_ride.end() && ride.key() == it.key())
            ride.value() = v;
        else
            ride = m_ride.insert(ride, it.key(), v);
        state.shown = v;
    }
    // A time editor holds the day it was last shown with; the ride's own day counts.
    keepTimesOnTheirDays(m_ride);
}

void TFRitaanvraagVerkort::newRide()
{
    const shell::ConstantsRow &c = session().constants();
    NewRideInputs in;
    in.now = QDateTime::currentDateTime();
    in.company = m_company;
    in.tempKey = unusedTempKey(m_db);
    in.con_opteltijd = c.integer(QStringLiteral("con_opteltijd"));
    in.con_stad = c.text(QStringLiteral("con_stad"));
    in.con_land = c.text(QStringLiteral("con_land"));
    in.con_contant = c.integer(QStringLiteral("con_contant"));
    in.con_tarief = c.integer(QStringLiteral("con_tarief"));
    in.con_nss_code = c.text(QStringLiteral("con_nss_code"));
    in.stationIsActive = m_db.scalar(QStringLiteral("select nss_code from stations where nss_actief = 1"
                                                    " and nss_bdr_id = :company and nss_code = :code"),
                                     {{QStringLiteral(":company"), m_company}, {QStringLiteral(":code"), in.con_nss_code}})
                             .isValid();
    m_ride = newRideDefaults(in);
    m_rideId = 0;
    mijnritnummer = 0;
    wasnieuw = true;
    geenbus = 1;
    RetourPanel->setVisible(!session().handOver.isRouwRit);
    ViaNaOpslaan->show();
    Taxibon->hide();
    BtnTaxibon->setEnabled(false);
    if (setting("StandaardDebiteur")) {
        const int debtor = sipdebiteur != 0 ? sipdebiteur : intOf(m_ride, "pla_reiziger");
        if (const auto d = invoicing::debtorForRide(m_db, m_company, debtor)) {
            VulDebiteurInfo(*d);
            UpdateDebiteur();
        }
    } else {
        fillTransportForms();
    }
    if (!m_forms.isEmpty())
        put(m_ride, "pla_combineren", m_forms.first().vpd_combineren);
    showRide();
}

bool TFRitaanvraagVerkort::editRide(int rideId)
{
    QSqlQuery q = m_db.exec(QStringLiteral("select * from planning where pla_id = :id and pla_bdr_id = :company"),
                            {{QStringLiteral(":id"), rideId}, {QStringLiteral(":company"), m_company}});
    if (!q.next())
        return false;
    m_ride.clear();
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        m_ride.insert(r.fieldName(i).toLower(), r.value(i));
    m_original = m_ride;
    // On the database's clock, as the transaction log writes its moments.
    m_readAt = m_db.scalar(QStringLiteral("select ") + m_db.dialect().now());
    m_rideId = rideId;
    mijnritnummer = 0;
    wasnieuw = false;
    put(m_ride, "pla_cloud", 2);
    RetourPanel->hide();
    ViaNaOpslaan->hide();
    fillTransportForms();
    showVoucherLabel();
    BtnTaxibon->setEnabled(textOf(m_ride, "pla_soortrit") == QLatin1String("S") && !Taxibon->isHidden());
    showAttention();
    showRide();
    return true;
}

void TFRitaanvraagVerkort::Openen()
{
    // Only the administration (history) and group 501 set a ride on account.
    OpRekening->setEnabled(session().handOver.isHistorieRit || session().Gebruiker.Groep == 501);
    fillLists();
    fillTariffs();
    fillTransportForms();
    showAttention();
    showRide();
}

void TFRitaanvraagVerkort::Sluiten() { m_forms.clear(); }

void TFRitaanvraagVerkort::fillTariffs()
{
    // History shows the inactive tariffs too, so an old ride keeps its own.
    const bool history = session().handOver.isHistorieRit;
    QSqlQuery q = m_db.exec(QStringLiteral("select bta_id, bta_omschrijving from bedrijfstarieven"
                                           " inner join btw on btw_id = bta_btw_id where bta_bdr_id = :company")
                                + (history ? QString() : QStringLiteral(" and bta_actief = 1"))
                                + QStringLiteral(" order by bta_omschrijving, bta_id"),
                            {{QStringLiteral(":company"), m_company}});
    m_showing = true;
    Tarieven->clear();
    Tarieven->addChoice(0, QString());
    while (q.next())
        Tarieven->addChoice(q.value(0).toInt(), q.value(1).toString());
    m_showing = false;
}

void TFRitaanvraagVerkort::fillTransportForms()
{
    m_forms = invoicing::activeTransportForms(m_db, intOf(m_ride, "pla_reiziger"));
    m_showing = true;
    Vervoersvormen->clear();
    for (const invoicing::DebtorTransportForm &f : m_forms)
        Vervoersvormen->addChoice(f.vpd_vor_id, f.vor_omschrijving);
    const QString current = textOf(m_ride, "pla_soortvervoer");
    if (!current.isEmpty() && Vervoersvormen->findData(current) < 0) {
        const QString text = m_db.scalar(QStringLiteral("select vor_omschrijving from vervoersvormen where vor_id = :id"),
                                         {{QStringLiteral(":id"), current}})
                                 .toString();
        Vervoersvormen->addChoice(current, text.isEmpty() ? current : text);
    }
    m_showing = false;
}

void TFRitaanvraagVerkort::chooseTransportForm()
{
    readEditors();
    const QString chosen = textOf(m_ride, "pla_soortvervoer");
    for (const invoicing::DebtorTransportForm &f : m_forms)
        if (f.vpd_vor_id == chosen) {
            putTransportForm(m_ride, f, constant("con_tarief"));
            break;
        }
    UpdateTarief();
}

void TFRitaanvraagVerkort::showAttention()
{
    const auto d = invoicing::debtorForRide(m_db, m_company, intOf(m_ride, "pla_reiziger"));
    const QString note = d ? d->value(QStringLiteral("rei_aandacht")).toString() : QString();
    Aandacht->setText(note);
    if (d)
        DebiteurInfo->setText(QStringLiteral("%1 (%2)\n%3\nSaldo: %4")
                                  .arg(d->value(QStringLiteral("naam")).toString(),
                                       d->value(QStringLiteral("rei_kavri")).toString(),
                                       d->value(QStringLiteral("adresregel")).toString(),
                                       QLocale(QLocale::Dutch).toString(d->value(QStringLiteral("vpn_saldo")).toDouble(),
                                                                        'f', 2)));
    else
        DebiteurInfo->clear();
    KlantPagina->setCurrentIndex(note.trimmed().isEmpty() ? 0 : 1);
}

bool TFRitaanvraagVerkort::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == editor(QStringLiteral("pla_naam_reiziger"))) {
        ZoekNaamReiziger();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == editor(QStringLiteral("pla_pasnummer"))) {
        try {
            searchByTravelPass();
        } catch (...) {
            platform::handleException(this);
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFRitaanvraagVerkort::done(int result)
{
    try {
        if (result == QDialog::Accepted && viaStepBeforeClose())
            return;
    } catch (...) {
        platform::handleException(this);
        return;
    }
    QDialog::done(result);
}

void TFRitaanvraagVerkort::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    shell::HandOver &h = session().handOver;
    // The administration and the waiting times belong to rides opened from history; a
    // sub-central workstation does not hand rides on to another.
    Pagina->setTabVisible(Pagina->indexOf(tab(QStringLiteral("Administratie"))), h.isHistorieRit);
    BtnWachttijden->setEnabled(h.isHistorieRit);
    if (QWidget *e = editor(QStringLiteral("pla_distributie")))
        e->setVisible(h.isHistorieRit);
    if (QWidget *e = editor(QStringLiteral("pla_subcentrale")))
        e->setEnabled(!h.isSubCentrale);
    BtnViaPunt->setEnabled(!isNew());
    BtnViaPunt->setText(!m_viaCaption.isEmpty()              ? m_viaCaption
                        : intOf(m_ride, "pla_via") == 1 ? QStringLiteral("VIA LOCATIES ACTIEF")
                                                        : QStringLiteral("GEEN VIA LOCATIES"));
    TransportKindTimer();
    SeatTransportTimer();
    VervoerTimer->start();
    ZitplaatsTimer->start();
    if (textOf(m_ride, "pla_soortrit") == QLatin1String("#"))
        setWindowTitle(QStringLiteral("Onderhoud noteerrit"));
    if (session().Gebruiker.Groep == 100) {
        // A portal user books for his own debtor only.
        if (isNew()) {
            const int debtor = m_db.scalar(QStringLiteral("select por_leerling from portaal where por_id = :user"),
                                           {{QStringLiteral(":user"), session().userId()}})
                                   .toInt();
            if (const auto d = invoicing::debtorForRide(m_db, m_company, debtor))
                applyDebtorValues(*d);
        }
        for (const char *c : {"pla_tarief_bedrijf", "pla_minuten", "pla_km_sqr", "pla_email"})
            if (QWidget *e = editor(QLatin1String(c)))
                e->setEnabled(false);
        Zoeken->setEnabled(false);
        Bedrag->setEnabled(false);
    }
    const QString status = textOf(m_ride, "pla_status");
    const bool toDestination = h.isVerplaatsing || h.isInstapritRit || status == QLatin1String("T")
                               || status == QLatin1String("K");
    thefocus = toDestination ? 1 : 0;
    const char *first = toDestination ? "pla_besstraat" : (setting("CursorStart") ? "pla_ophstad" : "pla_ophstraat");
    if (QWidget *e = editor(QLatin1String(first)))
        e->setFocus();
}

namespace {

// Shows the form modally; a save announces itself (the session's ridesChanged).
// True when the ride was saved. A form that hands its ride back gives it in `completed`.
bool runForm(TFRitaanvraagVerkort *form, RideValues *completed = nullptr)
{
    bool saved = false;
    const QMetaObject::Connection listening =
        QObject::connect(&session(), &shell::Session::ridesChanged, form, [&saved](int) { saved = true; });
    // The form deletes itself once closed, perhaps before exec returns: the ride it hands back
    // is taken as it finishes.
    if (completed)
        QObject::connect(form, &QDialog::finished, form, [form, completed] { *completed = form->completedRide(); });
    QPointer<TFRitaanvraagVerkort> guard(form);
    form->exec();
    QObject::disconnect(listening);
    // The form lives for one opening: the next one starts from a new form.
    delete guard.data();
    return saved;
}

TFRitaanvraagVerkort *createForm(QWidget *parent)
{
    if (!FRitaanvraagVerkort)
        FRitaanvraagVerkort = new TFRitaanvraagVerkort(shell::session().db(), shell::session().company(), parent);
    return FRitaanvraagVerkort;
}

} // namespace

void openNewRide(QWidget *parent)
{
    shell::HandOver &h = shell::session().handOver;
    h.isHistorieRit = false;
    h.isInstapritRit = false;
    TFRitaanvraagVerkort *form = createForm(parent);
    try {
        form->Openen();
        form->sipdebiteur = h.SipDebiteur;
        form->newRide();
    } catch (...) {
        platform::handleException(form);
    }
    runForm(form);
}

namespace {

TFRitaanvraagVerkort *newRideFormWith(QWidget *parent, const QString &caption, const QVariantMap &values)
{
    shell::session().handOver.isHistorieRit = false;
    TFRitaanvraagVerkort *form = createForm(parent);
    try {
        form->Openen();
        form->newRide();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            form->ride().insert(it.key(), it.value());
        form->showRide();
        form->setWindowTitle(caption);
    } catch (...) {
        platform::handleException(form);
    }
    return form;
}

} // namespace

void openNewRideWith(QWidget *parent, const QString &caption, const QVariantMap &values)
{
    runForm(newRideFormWith(parent, caption, values));
}

void openNewRideWithVia(QWidget *parent, const QVariantMap &values, const QString &viaCaption)
{
    TFRitaanvraagVerkort *form = newRideFormWith(parent, QStringLiteral("Ritaanvraag"), values);
    form->setViaCaption(viaCaption);
    runForm(form);
}

QVariantMap completeNewRide(QWidget *parent, const QString &caption, const QVariantMap &values)
{
    TFRitaanvraagVerkort *form = newRideFormWith(parent, caption, values);
    form->handBackOnSave();
    RideValues completed;
    runForm(form, &completed);
    return completed;
}

void openRide(QWidget *parent, int rideId)
{
    shell::session().handOver.OvergenomenRit = 0;
    TFRitaanvraagVerkort *form = createForm(parent);
    try {
        if (!form->editRide(rideId)) {
            form->deleteLater();
            return;
        }
        form->Openen();
    } catch (...) {
        platform::handleException(form);
    }
    runForm(form);
}

void openCourierOrder(QWidget *parent)
{
    shell::Session &s = shell::session();
    platform::Db &db = s.db();
    const int company = s.company();
    const QList<invoicing::DebtorValues> customers = invoicing::courierCustomers(db, company);
    platform::ItemRequest request;
    request.caption = QStringLiteral("Zoeken debiteur");
    request.prompt = QStringLiteral("Voer de naam in van de klant");
    for (const invoicing::DebtorValues &d : customers)
        request.items << QStringLiteral("%1 | %2").arg(d.value(QStringLiteral("rei_zoeknaam")).toString(),
                                                       d.value(QStringLiteral("adr_stad")).toString());
    // Two customers may read the same (one search name, one city): the row chosen is the customer.
    const std::optional<qsizetype> at = platform::askItemRow(parent, request);
    if (!at)
        return;
    const invoicing::DebtorValues &customer = customers.at(*at);
    const QDateTime now = db.scalar(QStringLiteral("select ") + db.dialect().now()).toDateTime();
    const QString key = unusedTempKey(db, QStringLiteral("K_"));
    const int rideId = insertRide(db, {{QStringLiteral("pla_bdr_id"), company},
                                       {QStringLiteral("pla_datum"), now},
                                       {QStringLiteral("pla_tijdstip"), now},
                                       {QStringLiteral("pla_reiziger"), customer.value(QStringLiteral("rei_id"))},
                                       {QStringLiteral("pla_temp"), key},
                                       {QStringLiteral("pla_soortrit"), QStringLiteral("S")}});
    s.handOver.isHistorieRit = false;
    TFRitaanvraagVerkort *form = createForm(parent);
    try {
        form->editRide(rideId);
        RideValues &ride = form->ride();
        putCourierWindows(ride, QDate::currentDate());
        form->koerierwerk = true;
        const char *const address[][2] = {{"pla_ophstraat", "adr_straat"},   {"pla_ophnummer", "adr_huisnummer"},
                                          {"pla_ophnummertoe", "adr_toevoeging"}, {"pla_ophpostcode", "adr_postcode"},
                                          {"pla_ophstad", "adr_stad"},       {"pla_oph_land", "adr_land"},
                                          {"pla_telefoon", "adr_telefoon"},  {"pla_combineren", "vpd_combineren"},
                                          {"pla_rc", "vpd_oprekening"},      {"pla_tarief_bedrijf", "vpd_tarief"},
                                          {"pla_soortwagen", "vpd_wso_id"},  {"pla_soortvervoer", "vpd_vor_id"},
                                          {"pla_begeleiding", "vpd_begeleiding"}};
        for (const auto &pair : address)
            put(ride, pair[0], customer.value(QLatin1String(pair[1])));
        form->Openen();
    } catch (...) {
        platform::handleException(form);
    }
    if (runForm(form))
        return;
    // The order's row was written before the form opened; an order not saved leaves no empty
    // waiting ride behind.
    try {
        deleteUnsavedRide(db, rideId, company, key);
    } catch (...) {
        platform::handleException(parent);
    }
}

} // namespace intake

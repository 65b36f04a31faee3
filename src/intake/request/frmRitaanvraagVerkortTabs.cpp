// The ride request's pages beside "Ritopdracht" (planning, RUD, the pages of the transport
// kinds, administration) and the commands around the ride: clear, swap, colour, alarm, the
// address and contact pickers, the map and railway openers, the refusal and the block list.
#include "frmRitaanvraagVerkort.h"

#include "../geo/frmZoekenNaarBedrijf.h"
#include "../geo/intakedialogs.h"
#include "../services.h"
#include "debtorfill.h"
#include "formcommands.h"
#include "formhooks.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace intake {

namespace {

shell::Session &session()
{
    return shell::session();
}

// The side windows come from the address block and the ride commands, which fill their hooks
// when the form is built: an empty hook cannot be met.
template <typename Hook>
bool present(const Hook &hook)
{
    Q_ASSERT(hook);
    return bool(hook);
}

QLineEdit *textBox(int maxLength, bool readOnly = false)
{
    auto *e = new QLineEdit;
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setReadOnly(readOnly);
    return e;
}

// A moment that may stay empty (an alarm not set, no arrival reported).
QDateTimeEdit *momentBox(const QString &format = QStringLiteral("dd-MM-yyyy hh:mm"))
{
    auto *e = new platform::DateTimeField;
    e->setDisplayFormat(format);
    e->setCalendarPopup(true);
    return e;
}

QSpinBox *numberBox(int max)
{
    auto *e = new QSpinBox;
    e->setRange(0, max);
    return e;
}

QDoubleSpinBox *amountBox()
{
    auto *e = new QDoubleSpinBox;
    e->setRange(-9999999, 9999999);
    // As stored: an amount shown with fewer decimals would be written back rounded.
    e->setDecimals(4);
    return e;
}

platform::ValueCombo *choiceBox(const QList<std::pair<QVariant, QString>> &choices)
{
    auto *c = new platform::ValueCombo;
    for (const auto &[value, text] : choices)
        c->addChoice(value, text);
    return c;
}

// The first, empty choice stands for 0 in a number column and for an empty code in a text column.
void fillChoices(platform::ValueCombo *box, const QList<ListItem> &items, const QVariant &emptyKey = 0)
{
    const QVariant current = box->value();
    box->clear();
    if (emptyKey.isValid())
        box->addChoice(emptyKey, QString());
    for (const ListItem &i : items)
        box->addChoice(i.key, i.text);
    box->setValue(current);
}

QPushButton *button(const QString &caption, const QString &hint = {})
{
    auto *b = new QPushButton(caption);
    b->setToolTip(hint);
    return b;
}

// A pick from a list of texts; the index of the choice.
std::optional<qsizetype> pick(QWidget *parent, const QString &caption, const QString &prompt,
                              const QStringList &items)
{
    platform::ItemRequest request;
    request.caption = caption;
    request.prompt = prompt;
    request.items = items;
    const std::optional<QString> chosen = platform::askItem(parent, request);
    if (!chosen)
        return std::nullopt;
    const qsizetype at = items.indexOf(*chosen);
    return at >= 0 ? std::optional(at) : std::nullopt;
}

} // namespace

QWidget *TFRitaanvraagVerkort::tab(const QString &caption) const
{
    for (int i = 0; i < Pagina->count(); ++i)
        if (Pagina->tabText(i) == caption)
            return Pagina->widget(i);
    return nullptr;
}

void TFRitaanvraagVerkort::buildTabs()
{
    Pagina->addTab(buildPlanningTab(), QStringLiteral("Planning"));
    Pagina->addTab(buildRudTab(), QStringLiteral("RUD"));
    Pagina->addTab(buildCareTab(), QStringLiteral("Zorgvervoer"));
    Pagina->addTab(buildParcelTab(), QStringLiteral("Pakketdienst"));
    Pagina->addTab(buildAirportTab(), QStringLiteral("Luchthavenvervoer"));
    Pagina->addTab(buildTrainTab(), QStringLiteral("Treintaxi"));
    Pagina->addTab(buildCollectiveTab(), QStringLiteral("Collectief vervoer"));
    Pagina->addTab(buildAdministrationTab(), QStringLiteral("Administratie"));
    for (const QString &caption : kTransportKindTabs + QStringList{QStringLiteral("Administratie")})
        Pagina->setTabVisible(Pagina->indexOf(tab(caption)), false);

    // The first page: the standard remarks, the synonyms with their "X", the address pickers.
    auto *grid = qobject_cast<QGridLayout *>(Pagina->widget(0)->layout());
    auto *places = new QHBoxLayout;
    const auto synonym = [this, places](const QString &caption, const char *column, bool destination) {
        places->addWidget(new QLabel(caption));
        auto *syn = textBox(50, true);
        syn->setMinimumWidth(90);
        bind(QLatin1String(column), syn);
        places->addWidget(syn, 1);
        const auto small = [](QPushButton *b) {
            b->setMaximumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
            return b;
        };
        auto *x = small(button(QStringLiteral("X"), QStringLiteral("Verwijder synoniem omschrijving")));
        x->setObjectName(destination ? QStringLiteral("BtnSynBestemming") : QStringLiteral("BtnSynOphaal"));
        connect(x, &QPushButton::clicked, this, [this, destination] { clearSynonymClick(destination); });
        places->addWidget(x);
        auto *web = small(button(QStringLiteral("?"), QStringLiteral("Zoeken naar adres")));
        connect(web, &QPushButton::clicked, this, [this, destination] { webAddressClick(destination); });
        places->addWidget(web);
        auto *map = small(button(QStringLiteral("Kaart"), QStringLiteral("Zoek locatie via Google Maps")));
        connect(map, &QPushButton::clicked, this, [this, destination] { mapClick(destination); });
        places->addWidget(map);
        auto *postcode = small(button(QStringLiteral("Postcode"),
                                      QStringLiteral("Opzoeken via postcode / huisnummer combinatie")));
        connect(postcode, &QPushButton::clicked, this, [this, destination] {
            readEditors();
            if (!present(requestFormHooks().postcodeSearch))
                return;
            requestFormHooks().postcodeSearch(this, m_ride, destination);
            showRide();
        });
        places->addWidget(postcode);
    };
    synonym(QStringLiteral("Synoniem ophalen"), "pla_oph_syn", false);
    places->addSpacing(12);
    synonym(QStringLiteral("Synoniem bestemming"), "pla_bes_syn", true);
    places->addSpacing(12);
    Opmerkingen = new platform::ValueCombo;
    Opmerkingen->setObjectName(QStringLiteral("Opmerkingen"));
    Opmerkingen->setToolTip(QStringLiteral("Selecteer een standaard opmerking"));
    connect(Opmerkingen, QOverload<int>::of(&QComboBox::activated), this, [this] { standardRemarkChosen(); });
    places->addWidget(new QLabel(QStringLiteral("Standaard opmerking")));
    Opmerkingen->setMinimumWidth(120);
    places->addWidget(Opmerkingen, 1);
    grid->addLayout(places, 3, 0, 1, 3);

    // The upper tool bar's commands.
    BtnWisselAdres = button(QStringLiteral("Wissel adres"), QStringLiteral("Omwisselen van de adressen"));
    BtnWisselAdres->setObjectName(QStringLiteral("BtnWisselAdres"));
    connect(BtnWisselAdres, &QPushButton::clicked, this, &TFRitaanvraagVerkort::WisselAdresClick);
    BtnWeigeren =
        button(QStringLiteral("Weigeren"), QStringLiteral("Registratie van een geweigerde ritopdracht"));
    BtnWeigeren->setObjectName(QStringLiteral("BtnWeigeren"));
    connect(BtnWeigeren, &QPushButton::clicked, this, &TFRitaanvraagVerkort::WeigerenClick);
    BtnViaPunt = button(QStringLiteral("GEEN VIA LOCATIES"));
    BtnViaPunt->setObjectName(QStringLiteral("BtnViaPunt"));
    connect(BtnViaPunt, &QPushButton::clicked, this, [this] {
        readEditors();
        if (!present(requestFormHooks().viaPoints))
            return;
        requestFormHooks().viaPoints(this, m_ride, m_rideId);
        BtnViaPunt->setText(intOf(m_ride, "pla_via") == 1 ? QStringLiteral("VIA LOCATIES ACTIEF")
                                                          : QStringLiteral("GEEN VIA LOCATIES"));
        showRide();
    });
    auto *debtorAddress =
        button(QStringLiteral("Adres debiteur"), QStringLiteral("Selecteer adres van deze debiteur"));
    connect(debtorAddress, &QPushButton::clicked, this, &TFRitaanvraagVerkort::DebiteurAdresClick);
    auto *contact =
        button(QStringLiteral("Contact debiteur"), QStringLiteral("Selecteer contact van deze debiteur"));
    connect(contact, &QPushButton::clicked, this, &TFRitaanvraagVerkort::DebiteurContactClick);
    auto *fixed = button(QStringLiteral("Vast adres"));
    connect(fixed, &QPushButton::clicked, this, &TFRitaanvraagVerkort::VastAdresClick);
    ViaNaOpslaan = new QCheckBox;
    ViaNaOpslaan->setObjectName(QStringLiteral("ViaNaOpslaan"));
    ViaNaOpslaan->setToolTip(QStringLiteral("Na het opslaan via locaties invoeren"));
    auto *toolBar = new QHBoxLayout;
    toolBar->addWidget(BtnWisselAdres);
    toolBar->addWidget(debtorAddress);
    toolBar->addWidget(contact);
    toolBar->addWidget(fixed);
    toolBar->addWidget(BtnViaPunt);
    toolBar->addWidget(ViaNaOpslaan);
    toolBar->addStretch();
    // The traveller's pass: a double click or the button finds its debtor.
    auto *passLabel = new QLabel(QStringLiteral("Pasnummer"));
    passLabel->setObjectName(QStringLiteral("PasnummerLabel"));
    auto *pass = textBox(40);
    pass->setMaximumWidth(140);
    bind(QStringLiteral("pla_pasnummer"), pass);
    pass->installEventFilter(this);
    auto *passSearch = button(QStringLiteral("..."), QStringLiteral("Pasnummer opzoeken"));
    passSearch->setObjectName(QStringLiteral("BtnPasnummer"));
    passSearch->setMaximumWidth(32);
    connect(passSearch, &QPushButton::clicked, this, [this] {
        try {
            searchByTravelPass();
        } catch (...) {
            platform::handleException(this);
        }
    });
    toolBar->addWidget(passLabel);
    toolBar->addWidget(pass);
    toolBar->addWidget(passSearch);
    toolBar->addWidget(BtnWeigeren);
    qobject_cast<QBoxLayout *>(layout())->insertLayout(0, toolBar);

    // The debtor's attention page: its note can be removed.
    auto *attention = new QWidget;
    auto *attentionLayout = new QVBoxLayout(attention);
    attentionLayout->setContentsMargins(0, 0, 0, 0);
    KlantPagina->removeTab(KlantPagina->indexOf(Aandacht));
    attentionLayout->addWidget(Aandacht, 1);
    Aandacht->show(); // it was hidden as a page of its own
    auto *removeAttention = button(QStringLiteral("AANDACHT VERWIJDEREN"));
    removeAttention->setObjectName(QStringLiteral("BtnAandachtVerwijderen"));
    connect(removeAttention, &QPushButton::clicked, this, &TFRitaanvraagVerkort::AandachtVerwijderenClick);
    attentionLayout->addWidget(removeAttention);
    KlantPagina->addTab(attention, QStringLiteral("!"));

    VervoerTimer = new QTimer(this);
    VervoerTimer->setInterval(1000);
    connect(VervoerTimer, &QTimer::timeout, this, &TFRitaanvraagVerkort::TransportKindTimer);
    ZitplaatsTimer = new QTimer(this);
    ZitplaatsTimer->setInterval(1000);
    connect(ZitplaatsTimer, &QTimer::timeout, this, &TFRitaanvraagVerkort::SeatTransportTimer);
    connect(this, &QDialog::finished, this, [this] {
        VervoerTimer->stop();
        ZitplaatsTimer->stop();
    });
    // The address commands fill the address the cursor was last in.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (!now || now->window() != this)
            return;
        const QString column = m_editors.key(now);
        if (column.startsWith(QLatin1String("pla_oph")))
            thefocus = 0;
        else if (column.startsWith(QLatin1String("pla_bes")))
            thefocus = 1;
    });
}

QWidget *TFRitaanvraagVerkort::buildPlanningTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    auto *planned = new QGroupBox(QStringLiteral("Voorkeur"));
    auto *plannedForm = new QFormLayout(planned);
    auto *vehicleRow = new QHBoxLayout;
    Wagens = new platform::ValueCombo;
    Wagens->setToolTip(QStringLiteral("Selecteer eventueel een voorkeurwagen"));
    bind(QStringLiteral("pla_planning"), Wagens);
    connect(Wagens, QOverload<int>::of(&QComboBox::activated), this, [this] { preferredVehicleChosen(); });
    auto *clearPlanning = button(QStringLiteral("Wissen"), QStringLiteral("Planning wissen"));
    clearPlanning->setObjectName(QStringLiteral("BtnPlanningWissen"));
    connect(clearPlanning, &QPushButton::clicked, this, [this] {
        readEditors();
        clearColumns(m_ride, kPlannedVehicleColumns);
        showRide();
    });
    vehicleRow->addWidget(Wagens, 1);
    vehicleRow->addWidget(clearPlanning);
    plannedForm->addRow(QStringLiteral("Voorkeurwagen"), vehicleRow);
    auto *fleetNumber = numberBox(999999);
    fleetNumber->setReadOnly(true);
    bind(QStringLiteral("pla_planning_kavri"), fleetNumber);
    plannedForm->addRow(QStringLiteral("Wagennummer"), fleetNumber);
    auto *driver = new platform::ValueCombo;
    driver->setToolTip(QStringLiteral("Selecteer eventueel een voorkeurchauffeur"));
    bind(QStringLiteral("pla_planning_chauffeur"), driver);
    plannedForm->addRow(QStringLiteral("Voorkeurchauffeur"), driver);
    auto *escort = new platform::ValueCombo;
    escort->setToolTip(QStringLiteral("Selecteer eventueel een begeleider"));
    bind(QStringLiteral("pla_begeleider"), escort);
    plannedForm->addRow(QStringLiteral("Begeleider"), escort);
    auto *subcentral = new platform::ValueCombo;
    bind(QStringLiteral("pla_subcentrale"), subcentral);
    plannedForm->addRow(QStringLiteral("Subcentrale"), subcentral);
    grid->addWidget(planned, 0, 0);

    auto *alarm = new QGroupBox(QStringLiteral("Alarm"));
    auto *alarmForm = new QFormLayout(alarm);
    auto *alarmOn = new QCheckBox(QStringLiteral("Alarm actief"));
    bind(QStringLiteral("pla_alarm"), alarmOn);
    alarmForm->addRow(alarmOn);
    auto *alarmRow = new QHBoxLayout;
    auto *minutes = choiceBox({{5, QStringLiteral("5")},
                               {10, QStringLiteral("10")},
                               {15, QStringLiteral("15")},
                               {30, QStringLiteral("30")},
                               {60, QStringLiteral("60")},
                               {90, QStringLiteral("90")},
                               {120, QStringLiteral("120")},
                               {180, QStringLiteral("180")}});
    bind(QStringLiteral("pla_alarm_minuten"), minutes);
    auto *trigger = choiceBox({{0, QStringLiteral("Voor")}, {1, QStringLiteral("Na")}});
    bind(QStringLiteral("pla_alarm_trigger"), trigger);
    auto *compute = button(QStringLiteral("?"), QStringLiteral("Alarmtijdstip berekenen"));
    compute->setObjectName(QStringLiteral("BtnAlarm"));
    connect(compute, &QPushButton::clicked, this, &TFRitaanvraagVerkort::AlarmClick);
    alarmRow->addWidget(minutes);
    alarmRow->addWidget(new QLabel(QStringLiteral("minuten")));
    alarmRow->addWidget(trigger);
    alarmRow->addWidget(compute);
    alarmForm->addRow(QStringLiteral("Alarm"), alarmRow);
    auto *kind = choiceBox({{0, QStringLiteral("Pop-up bericht tonen")},
                            {1, QStringLiteral("SMS verzenden naar chauffeur")},
                            {2, QStringLiteral("Automatisch toewijzen (RUD)")},
                            {3, QStringLiteral("Toewijzen")}});
    bind(QStringLiteral("pla_alarm_soort"), kind);
    alarmForm->addRow(QStringLiteral("Soort alarm"), kind);
    const auto momentRow = [this, alarmForm](const QString &caption, const char *column) {
        auto *row = new QHBoxLayout;
        auto *edit = momentBox();
        bind(QLatin1String(column), edit);
        auto *clear = button(QStringLiteral("Wissen"));
        clear->setObjectName(QStringLiteral("Wissen_") + QLatin1String(column));
        const QString c = QLatin1String(column);
        connect(clear, &QPushButton::clicked, this, [this, c] {
            readEditors();
            clearColumns(m_ride, {c});
            showRide();
        });
        row->addWidget(edit, 1);
        row->addWidget(clear);
        alarmForm->addRow(caption, row);
    };
    momentRow(QStringLiteral("Alarmtijdstip"), "pla_tijdstip_toewijzer");
    momentRow(QStringLiteral("Vertrektijdstip"), "pla_tijdstip_aanrijden");
    grid->addWidget(alarm, 0, 1);

    auto *ride = new QGroupBox(QStringLiteral("Rit"));
    auto *rideForm = new QFormLayout(ride);
    auto *urgent = choiceBox({{0, QStringLiteral("Normaal")}, {1, QStringLiteral("Spoedrit")}});
    bind(QStringLiteral("pla_spoed"), urgent);
    rideForm->addRow(QStringLiteral("Spoed"), urgent);
    auto *filter = textBox(1);
    bind(QStringLiteral("pla_filter"), filter);
    rideForm->addRow(QStringLiteral("Filter"), filter);
    auto *auto_ = choiceBox({{0, QStringLiteral("Indien mogelijk automatisch verwerken")},
                             {1, QStringLiteral("Nooit automatisch verwerken")}});
    bind(QStringLiteral("pla_nooitplannen"), auto_);
    rideForm->addRow(QStringLiteral("Verwerking"), auto_);
    auto *planner = new QCheckBox(QStringLiteral("Automatische wagenplanner"));
    bind(QStringLiteral("pla_wagenplanner"), planner);
    rideForm->addRow(planner);
    auto *combine = new QCheckBox(QStringLiteral("Combineren toegestaan"));
    bind(QStringLiteral("pla_combineren"), combine);
    rideForm->addRow(combine);
    auto *sms = new QCheckBox(QStringLiteral("SMS naar klant"));
    bind(QStringLiteral("pla_sms"), sms);
    rideForm->addRow(sms);
    auto *deviation = numberBox(999);
    bind(QStringLiteral("pla_minuten_afwijking"), deviation);
    rideForm->addRow(QStringLiteral("Afwijking (minuten)"), deviation);
    auto *extra = numberBox(999);
    bind(QStringLiteral("pla_minuten_extra"), extra);
    rideForm->addRow(QStringLiteral("Extra (minuten)"), extra);
    auto *colourRow = new QHBoxLayout;
    auto *colour = textBox(10, true);
    bind(QStringLiteral("pla_kleur"), colour);
    auto *colourButton = button(QStringLiteral("Ritkleur"));
    connect(colourButton, &QPushButton::clicked, this, &TFRitaanvraagVerkort::RitkleurClick);
    colourRow->addWidget(colour, 1);
    colourRow->addWidget(colourButton);
    rideForm->addRow(QStringLiteral("Kleur"), colourRow);
    auto *terminal = new platform::ValueCombo;
    terminal->setToolTip(QStringLiteral("Selecteer de gewenste terminal"));
    bind(QStringLiteral("pla_txtext_ontvanger"), terminal);
    connect(terminal, QOverload<int>::of(&QComboBox::activated), this, [this] { chooseTransportForm(); });
    rideForm->addRow(QStringLiteral("Terminal"), terminal);
    auto *terminalText = textBox(40);
    bind(QStringLiteral("pla_txtext_opmerking"), terminalText);
    rideForm->addRow(QStringLiteral("Terminaltekst"), terminalText);
    grid->addWidget(ride, 1, 0);

    auto *needs = new QGroupBox(QStringLiteral("Wensen reiziger"));
    auto *needsGrid = new QGridLayout(needs);
    const QList<std::pair<const char *, QString>> needColumns = {
        {"pla_rollers", QString()},
        {"pla_electrische_rolstoel", QStringLiteral("Elektrische rolstoel")},
        {"pla_opvouwbare_rolstoel", QStringLiteral("Opvouwbare rolstoel")},
        {"pla_rollator", QStringLiteral("Rollator")},
        {"pla_scootmobiel", QStringLiteral("Scootmobiel")},
        {"pla_lageinstap", QStringLiteral("Lage instap noodzakelijk")},
        {"pla_voorin", QStringLiteral("Voorin zitten verplicht")},
        {"pla_begeleiding", QStringLiteral("Begeleiding")},
        {"pla_inuitassistentie", QStringLiteral("In- en uitstapassistentie")},
        {"pla_blind", QStringLiteral("Blind of slechtziend")},
        {"pla_doof", QStringLiteral("Doof of slechthorend")},
        {"pla_soho", QStringLiteral("SOHO")},
        {"pla_vip", QStringLiteral("VIP vervoer")},
        {"pla_hulpstukken", QStringLiteral("Hulpmiddelen")},
        {"pla_indicaties", QStringLiteral("Indicaties")},
        {"pla_bellen", QStringLiteral("Bellen naar klant")},
        {"pla_is_materiaal", QStringLiteral("Materiaalrit")}};
    int at = 0;
    for (const auto &[column, caption] : needColumns) {
        if (caption.isEmpty()) {
            auto *row = new QHBoxLayout;
            auto *rollers = new platform::ValueCombo;
            for (int n = 0; n <= 8; ++n)
                rollers->addChoice(n, QString::number(n));
            bind(QLatin1String(column), rollers);
            auto *label = new QLabel(QStringLiteral("Rolstoelen"));
            label->setObjectName(QStringLiteral("RolstoelenLabel"));
            row->addWidget(label);
            row->addWidget(rollers);
            row->addStretch();
            needsGrid->addLayout(row, at / 2, at % 2);
        } else {
            auto *check = new QCheckBox(caption);
            bind(QLatin1String(column), check);
            needsGrid->addWidget(check, at / 2, at % 2);
        }
        ++at;
    }
    grid->addWidget(needs, 1, 1);

    auto *buttons = new QHBoxLayout;
    BtnZitplaatsvervoer = button(QStringLiteral("Zitplaatsvervoer"));
    BtnZitplaatsvervoer->setObjectName(QStringLiteral("BtnZitplaatsvervoer"));
    connect(BtnZitplaatsvervoer, &QPushButton::clicked, this, [this] {
        readEditors();
        if (!present(requestFormHooks().seats))
            return;
        requestFormHooks().seats(this, m_ride, m_rideId);
        showRide();
    });
    buttons->addWidget(BtnZitplaatsvervoer);
    buttons->addStretch();
    grid->addLayout(buttons, 2, 0, 1, 2);
    return page;
}

QWidget *TFRitaanvraagVerkort::buildRudTab()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    const auto reported = [this, form](const QString &caption, const char *column) {
        auto *row = new QHBoxLayout;
        auto *edit = momentBox();
        edit->setReadOnly(true);
        bind(QLatin1String(column), edit);
        auto *clear = button(QStringLiteral("WISSEN"), QStringLiteral("Wissen ETA tijdstip"));
        clear->setObjectName(QStringLiteral("Wissen_") + QLatin1String(column));
        const QString c = QLatin1String(column);
        connect(clear, &QPushButton::clicked, this, [this, c] {
            readEditors();
            clearColumns(m_ride, {c});
            showRide();
        });
        row->addWidget(edit, 1);
        row->addWidget(clear);
        form->addRow(caption, row);
    };
    reported(QStringLiteral("ETA"), "pla_eta");
    reported(QStringLiteral("ETD"), "pla_etd");
    auto *start = new QCheckBox(QStringLiteral("Startpunt van een route"));
    bind(QStringLiteral("pla_auto_start"), start);
    form->addRow(start);
    auto *end = new QCheckBox(QStringLiteral("Eindpunt van een route"));
    bind(QStringLiteral("pla_auto_einde"), end);
    form->addRow(end);
    auto *vehicle = numberBox(999999);
    bind(QStringLiteral("pla_auto_wagen"), vehicle);
    form->addRow(QStringLiteral("Wagen automatische centralist"), vehicle);
    auto *priority = numberBox(99);
    bind(QStringLiteral("pla_auto_prioriteit"), priority);
    form->addRow(QStringLiteral("Prioriteit"), priority);
    return page;
}

QWidget *TFRitaanvraagVerkort::buildCareTab()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    auto *row = new QHBoxLayout;
    auto *number = textBox(15);
    bind(QStringLiteral("pla_machtiging"), number);
    auto *search = button(QStringLiteral("Zoeken"), QStringLiteral("Machtiging zoeken"));
    search->setObjectName(QStringLiteral("BtnMachtigingZoeken"));
    connect(search, &QPushButton::clicked, this, &TFRitaanvraagVerkort::MachtigingZoekenClick);
    row->addWidget(number, 1);
    row->addWidget(search);
    form->addRow(QStringLiteral("Machtiging"), row);
    auto *reason = new platform::ValueCombo;
    reason->setObjectName(QStringLiteral("pla_reden"));
    bind(QStringLiteral("pla_reden"), reason);
    form->addRow(QStringLiteral("Prestatiecode"), reason);
    auto *referrer = new platform::ValueCombo;
    referrer->setObjectName(QStringLiteral("pla_verwijzer"));
    bind(QStringLiteral("pla_verwijzer"), referrer);
    form->addRow(QStringLiteral("Bestemmingscode"), referrer);
    auto *uzovi = numberBox(99999);
    bind(QStringLiteral("pla_uzovi"), uzovi);
    form->addRow(QStringLiteral("UZOVI"), uzovi);
    auto *vektis = numberBox(999999999);
    bind(QStringLiteral("pla_vektis"), vektis);
    form->addRow(QStringLiteral("Declaratienummer"), vektis);
    auto *sub = numberBox(99999);
    bind(QStringLiteral("pla_vektis_subnummer"), sub);
    form->addRow(QStringLiteral("Subnummer"), sub);
    auto *care = amountBox();
    bind(QStringLiteral("pla_bedrag_2"), care);
    form->addRow(QStringLiteral("Zorgbedrag"), care);
    auto *own = amountBox();
    bind(QStringLiteral("pla_bedrag_3"), own);
    form->addRow(QStringLiteral("Eigen bijdrage"), own);
    auto *addresses = new QHBoxLayout;
    BtnMachtigingOphaal = button(QStringLiteral("Ophaaladres uit machtiging"));
    connect(BtnMachtigingOphaal, &QPushButton::clicked, this, [this] { authorisationAddressClick(false); });
    BtnMachtigingBestemming = button(QStringLiteral("Bestemming uit machtiging"));
    connect(BtnMachtigingBestemming, &QPushButton::clicked, this,
            [this] { authorisationAddressClick(true); });
    addresses->addWidget(BtnMachtigingOphaal);
    addresses->addWidget(BtnMachtigingBestemming);
    addresses->addStretch();
    form->addRow(addresses);
    return page;
}

QWidget *TFRitaanvraagVerkort::buildParcelTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    auto *freight = new QGroupBox(QStringLiteral("Vracht"));
    auto *form = new QFormLayout(freight);
    const QList<std::pair<const char *, QString>> counts = {
        {"pla_europallet", QStringLiteral("Europallets")},
        {"pla_blokpallet", QStringLiteral("Blokpallets")},
        {"pla_pallet", QStringLiteral("Overige pallets")},
        {"pla_max_lengte", QStringLiteral("Maximale lengte")},
        {"pla_max_breedte", QStringLiteral("Maximale breedte")},
        {"pla_max_hoogte", QStringLiteral("Maximale hoogte")}};
    for (const auto &[column, caption] : counts) {
        auto *box = numberBox(99999);
        bind(QLatin1String(column), box);
        form->addRow(caption, box);
    }
    auto *lift = new QCheckBox(QStringLiteral("Laadklep noodzakelijk"));
    bind(QStringLiteral("pla_laadklep"), lift);
    form->addRow(lift);
    grid->addWidget(freight, 0, 0);

    auto *windows = new QGroupBox(QStringLiteral("Tijdvensters"));
    auto *windowForm = new QFormLayout(windows);
    const QList<std::pair<const char *, QString>> moments = {
        {"pla_datumtijd_oph_vanaf", QStringLiteral("Ophalen vanaf")},
        {"pla_datumtijd_oph_tot", QStringLiteral("Ophalen tot")},
        {"pla_datumtijd_best_vanaf", QStringLiteral("Afleveren vanaf")},
        {"pla_datumtijd_best_tot", QStringLiteral("Afleveren tot")}};
    for (const auto &[column, caption] : moments) {
        auto *edit = momentBox();
        bind(QLatin1String(column), edit);
        windowForm->addRow(caption, edit);
    }
    auto *windowButton = button(QStringLiteral("TIJDSVENSTERS"));
    connect(windowButton, &QPushButton::clicked, this, [this] {
        readEditors();
        if (!present(requestFormHooks().courierWindows))
            return;
        requestFormHooks().courierWindows(this, m_ride, m_rideId);
        showRide();
    });
    windowForm->addRow(windowButton);
    grid->addWidget(windows, 0, 1);

    // The courier prints belong to the dispatch: its window "Afdrukken koerierdienst" previews
    // the order form or the consignment note of the saved ride.
    auto *prints = new QHBoxLayout;
    BtnAfdrukkenBon = button(QStringLiteral("AFDRUKKEN BON"));
    BtnCmr = button(QStringLiteral("CMR"));
    for (const auto &[b, document] : {std::pair{BtnAfdrukkenBon, QStringLiteral("bon")}, std::pair{BtnCmr, QStringLiteral("cmr")}}) {
        const QString which = document;
        connect(b, &QPushButton::clicked, this, [this, which] {
            if (m_rideId > 0)
                shell::openWindow(shell::WindowIds::AfdrukkenKoeriers, QStringLiteral("Afdrukken koerierdienst"), this,
                                  QVariantMap{{QStringLiteral("Rit"), m_rideId}, {QStringLiteral("document"), which}});
        });
        prints->addWidget(b);
    }
    prints->addStretch();
    grid->addLayout(prints, 1, 0, 1, 2);
    PakketdienstRegels = new QWidget;
    PakketdienstRegels->setObjectName(QStringLiteral("PakketdienstRegels"));
    new QVBoxLayout(PakketdienstRegels);
    grid->addWidget(PakketdienstRegels, 2, 0, 1, 2);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget *TFRitaanvraagVerkort::buildAirportTab()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    auto *flight = textBox(20);
    bind(QStringLiteral("pla_vlucht"), flight);
    form->addRow(QStringLiteral("Vluchtnummer"), flight);
    auto *airport = new platform::ValueCombo;
    airport->setObjectName(QStringLiteral("pla_iata"));
    bind(QStringLiteral("pla_iata"), airport);
    form->addRow(QStringLiteral("Luchthaven"), airport);
    auto *time = momentBox();
    bind(QStringLiteral("pla_vluchttijd"), time);
    form->addRow(QStringLiteral("Vluchttijd"), time);
    auto *name = textBox(50);
    name->setToolTip(QStringLiteral("Voer de naam in van het bestemmingsadres"));
    bind(QStringLiteral("pla_naam_bestemming"), name);
    form->addRow(QStringLiteral("Naam bestemming"), name);
    return page;
}

QWidget *TFRitaanvraagVerkort::buildTrainTab()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    auto *row = new QHBoxLayout;
    auto *station = new platform::ValueCombo;
    bind(QStringLiteral("pla_nss_code"), station);
    auto *departures = button(QStringLiteral("Actuele vertrektijden"));
    connect(departures, &QPushButton::clicked, this, &TFRitaanvraagVerkort::VertrektijdenClick);
    row->addWidget(station, 1);
    row->addWidget(departures);
    form->addRow(QStringLiteral("Station"), row);
    return page;
}

QWidget *TFRitaanvraagVerkort::buildCollectiveTab()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    const QList<std::pair<const char *, QString>> counts = {
        {"pla_zone_van", QStringLiteral("Zone van")},
        {"pla_zone_naar", QStringLiteral("Zone naar")},
        {"pla_zone_aantal", QStringLiteral("Aantal zones")},
        {"pla_zone_familie_aantal", QStringLiteral("Aantal familieleden")},
        {"pla_zone_begeleiding_aantal", QStringLiteral("Aantal begeleiders")}};
    for (const auto &[column, caption] : counts) {
        auto *box = numberBox(9999);
        bind(QLatin1String(column), box);
        form->addRow(caption, box);
    }
    auto *letter = textBox(1);
    bind(QStringLiteral("pla_col_tariefletter"), letter);
    form->addRow(QStringLiteral("Tariefletter"), letter);
    const QList<std::pair<const char *, QString>> amounts = {
        {"pla_zone_gemeente", QStringLiteral("Bedrag gemeente")},
        {"pla_zone_passagier", QStringLiteral("Bedrag passagier")},
        {"pla_zone_begeleiding", QStringLiteral("Bedrag begeleiding")},
        {"pla_zone_familie", QStringLiteral("Bedrag familie")}};
    for (const auto &[column, caption] : amounts) {
        auto *box = amountBox();
        box->setReadOnly(true);
        bind(QLatin1String(column), box);
        form->addRow(caption, box);
    }
    auto *compute = button(QStringLiteral("Bereken de WMO bedragen"));
    connect(compute, &QPushButton::clicked, this, [this] {
        try {
            readEditors();
            computeZoneFare();
        } catch (...) {
            platform::handleException(this);
        }
    });
    form->addRow(compute);
    return page;
}

QWidget *TFRitaanvraagVerkort::buildAdministrationTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    auto *left = new QFormLayout;
    auto *status = new platform::ValueCombo;
    status->setObjectName(QStringLiteral("pla_status"));
    bind(QStringLiteral("pla_status"), status);
    left->addRow(QStringLiteral("Status"), status);
    auto *owner = new platform::ValueCombo;
    bind(QStringLiteral("pla_eigenaar"), owner);
    left->addRow(QStringLiteral("Eigenaar"), owner);
    auto *external = numberBox(999999999);
    bind(QStringLiteral("pla_extern_ritnummer"), external);
    left->addRow(QStringLiteral("Extern ritnummer"), external);
    const QList<std::pair<const char *, QString>> texts = {
        {"pla_extern_locatie", QStringLiteral("Externe locatie")},
        {"pla_extern_kostenplaats", QStringLiteral("Externe kostenplaats")},
        {"pla_extern_projectnummer", QStringLiteral("Extern projectnummer")},
        {"pla_referentie", QStringLiteral("Referentie")},
        {"pla_vrij_factuur1", QStringLiteral("Factuurtekst 1")},
        {"pla_vrij_factuur2", QStringLiteral("Factuurtekst 2")},
        {"pla_coupon", QStringLiteral("Taxibon")},
        {"pla_barcode", QStringLiteral("Barcode")}};
    const QHash<QString, int> widths = {{QStringLiteral("pla_referentie"), 40},
                                        {QStringLiteral("pla_vrij_factuur1"), 50},
                                        {QStringLiteral("pla_vrij_factuur2"), 50},
                                        {QStringLiteral("pla_barcode"), 40}};
    for (const auto &[column, caption] : texts) {
        auto *box = textBox(widths.value(QLatin1String(column), 20));
        bind(QLatin1String(column), box);
        left->addRow(caption, box);
    }
    auto *process = numberBox(99);
    bind(QStringLiteral("pla_proces"), process);
    left->addRow(QStringLiteral("Processtatus"), process);
    auto *distribution = new QCheckBox(QStringLiteral("Distributierit"));
    distribution->setObjectName(QStringLiteral("pla_distributie"));
    bind(QStringLiteral("pla_distributie"), distribution);
    left->addRow(distribution);
    grid->addLayout(left, 0, 0);

    auto *right = new QFormLayout;
    const QList<std::pair<const char *, QString>> amounts = {
        {"pla_bedrag_1", QStringLiteral("Meterbedrag")},
        {"pla_bedrag_4", QStringLiteral("Bedrag 4")},
        {"pla_bedrag_5", QStringLiteral("Bedrag 5")},
        {"pla_bedrag_opd", QStringLiteral("Bedrag opdrachtgever")},
        {"pla_bedrag_onder", QStringLiteral("Bedrag onderaannemer")},
        {"pla_marge", QStringLiteral("Opbrengst percentage bij uitbesteding")},
        {"pla_btw_perc", QStringLiteral("BTW percentage")},
        {"pla_wachttijd_bedrag", QStringLiteral("Wachttijd bedrag")}};
    for (const auto &[column, caption] : amounts) {
        auto *box = amountBox();
        bind(QLatin1String(column), box);
        right->addRow(caption, box);
    }
    auto *waiting = numberBox(99999);
    bind(QStringLiteral("pla_wachttijd_minuten"), waiting);
    right->addRow(QStringLiteral("Wachttijd minuten"), waiting);
    BtnWachttijden = button(QStringLiteral("Wachttijden"));
    BtnWachttijden->setObjectName(QStringLiteral("BtnWachttijden"));
    connect(BtnWachttijden, &QPushButton::clicked, this, [this] {
        readEditors();
        if (!present(requestFormHooks().waitingTimes))
            return;
        requestFormHooks().waitingTimes(this, m_ride, m_rideId);
        showRide();
        UpdateTarief();
    });
    right->addRow(BtnWachttijden);
    grid->addLayout(right, 0, 1);
    auto *block = button(QStringLiteral("PLAATS AANVRAGER OP BLOKKEERLIJST (IP / MAC)"));
    block->setObjectName(QStringLiteral("BtnBlokkeerlijst"));
    connect(block, &QPushButton::clicked, this, &TFRitaanvraagVerkort::BlokkeerlijstClick);
    grid->addWidget(block, 1, 0, 1, 2, Qt::AlignLeft);
    return page;
}

void TFRitaanvraagVerkort::fillLists()
{
    m_showing = true;
    fillChoices(Opmerkingen, standardRemarks(m_db));
    Opmerkingen->setCurrentIndex(0);
    QList<ListItem> vehicles = preferredVehicles(m_db, m_company);
    fillChoices(Wagens, vehicles);
    const auto staffOf = [this](bool escorts) {
        QList<ListItem> staff = preferredStaff(m_db, m_company, escorts);
        return staff;
    };
    // The preferred driver is kept by his driver number, the escort by his key.
    QList<ListItem> drivers = staffOf(false);
    for (ListItem &d : drivers)
        d.key = d.extra;
    fillChoices(qobject_cast<platform::ValueCombo *>(editor(QStringLiteral("pla_planning_chauffeur"))),
                drivers);
    fillChoices(qobject_cast<platform::ValueCombo *>(editor(QStringLiteral("pla_begeleider"))),
                staffOf(true));
    fillChoices(qobject_cast<platform::ValueCombo *>(editor(QStringLiteral("pla_subcentrale"))),
                codeTable(m_db, QStringLiteral("subcentrales"), QStringLiteral("sub_id"),
                          QStringLiteral("sub_omschrijving"), QStringLiteral("sub_bdr_id"), m_company));
    fillChoices(qobject_cast<platform::ValueCombo *>(editor(QStringLiteral("pla_txtext_ontvanger"))),
                codeTable(m_db, QStringLiteral("terminals"), QStringLiteral("ter_code"),
                          QStringLiteral("ter_omschrijving"), QStringLiteral("ter_bdr_id"), m_company),
                QString());
    // The care codes are filled in their own tables: while a list is empty it says where, and
    // it looks again when opened.
    const auto careCodes = [this](const char *table, const char *key, const char *text) -> platform::LookupSource {
        return [this, table, key, text] {
            QList<platform::LookupItem> items;
            for (const ListItem &i : codeTable(m_db, QLatin1String(table), QLatin1String(key), QLatin1String(text)))
                items.append({i.key, i.text});
            return items;
        };
    };
    platform::fillLookup(qobject_cast<platform::ValueCombo *>(editor(QStringLiteral("pla_reden"))),
                         careCodes("redenen", "red_code", "red_omschrijving"),
                         QStringLiteral("Geen prestatiecodes: Tabellen > Declaraties zorgverzekeringen > Prestatiecodes"));
    platform::fillLookup(qobject_cast<platform::ValueCombo *>(editor(QStringLiteral("pla_verwijzer"))),
                         careCodes("verwijzers", "ver_code", "ver_omschrijving"),
                         QStringLiteral("Geen bestemmingscodes: Tabellen > Declaraties zorgverzekeringen > Bestemmingscodes"));
    QList<ListItem> stations;
    for (const platform::LookupItem &station : activeStations(m_db, m_company))
        stations.append({station.key, station.text, {}});
    fillChoices(qobject_cast<platform::ValueCombo *>(editor(QStringLiteral("pla_nss_code"))), stations,
                QString());
    fillChoices(qobject_cast<platform::ValueCombo *>(editor(QStringLiteral("pla_iata"))),
                codeTable(m_db, QStringLiteral("luchthavens"), QStringLiteral("air_iata"),
                          QStringLiteral("air_omschrijving"), {}, 0, QStringLiteral("air_actief")),
                QString());
    fillChoices(qobject_cast<platform::ValueCombo *>(editor(QStringLiteral("pla_eigenaar"))),
                codeTable(m_db, QStringLiteral("externebronnen"), QStringLiteral("ebr_code"),
                          QStringLiteral("ebr_omschrijving")),
                QString());
    // Until the status table is installed the form offers the codes a ride can have.
    QList<ListItem> statuses = codeTable(m_db, QStringLiteral("ritstatus"), QStringLiteral("sta_id"),
                                         QStringLiteral("sta_omschrijving"));
    if (statuses.isEmpty())
        for (const auto &[code, text] :
             {std::pair{"W", "Wachtend"}, std::pair{"T", "Toegewezen"}, std::pair{"K", "Klant aan boord"},
              std::pair{"V", "Vrijgemeld"}, std::pair{"L", "Loosmelding"}, std::pair{"D", "Verwijderd"},
              std::pair{"M", "Verplaatsing"}})
            statuses.append({QString::fromLatin1(code), QString::fromLatin1(text), {}});
    fillChoices(qobject_cast<platform::ValueCombo *>(editor(QStringLiteral("pla_status"))), statuses,
                QVariant());
    m_showing = false;
}

// ---- the commands -----------------------------------------------------------------------------

void TFRitaanvraagVerkort::WisselAdresClick()
{
    readEditors();
    swapAddresses(m_ride);
    showRide();
}

void TFRitaanvraagVerkort::WeigerenClick()
{
    try {
        recordRefusal(m_db, m_company, session().userId(), QDateTime::currentDateTime());
    } catch (...) {
        // The form stays open with the ride as typed.
        platform::handleException(this);
        return;
    }
    reject();
}

void TFRitaanvraagVerkort::AlarmClick()
{
    readEditors();
    putAlarmMoment(m_ride);
    showRide();
    if (QWidget *e = editor(QStringLiteral("pla_tijdstip_toewijzer")))
        e->setFocus();
}

void TFRitaanvraagVerkort::RitkleurClick()
{
    const std::optional<QColor> chosen = platform::askColour(
        this, QColor(QLatin1Char('#') + textOf(m_ride, "pla_kleur")), QStringLiteral("Ritkleur"));
    if (!chosen || !chosen->isValid())
        return;
    readEditors();
    put(m_ride, "pla_kleur", rideColour(*chosen));
    showRide();
}

void TFRitaanvraagVerkort::clearSynonymClick(bool destination)
{
    readEditors();
    clearSynonym(m_ride, destination);
    showRide();
}

void TFRitaanvraagVerkort::DebiteurAdresClick()
{
    try {
        const QList<QVariantMap> rows = debtorAddresses(m_db, m_company, intOf(m_ride, "pla_reiziger"));
        QStringList items;
        for (const QVariantMap &a : rows)
            items << QStringLiteral("%1 | %2 %3 | %4 | %5")
                         .arg(a.value(QStringLiteral("adr_omschrijving")).toString(),
                              a.value(QStringLiteral("adr_straat")).toString(),
                              a.value(QStringLiteral("adr_huisnummer")).toString(),
                              a.value(QStringLiteral("adr_postcode")).toString(),
                              a.value(QStringLiteral("adr_stad")).toString());
        const auto at =
            pick(this, QStringLiteral("Zoeken naar een adres"), QStringLiteral("Voer het adres in"), items);
        if (!at)
            return;
        readEditors();
        putDebtorAddress(m_ride, thefocus == 1, rows.at(*at));
        showRide();
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRitaanvraagVerkort::DebiteurContactClick()
{
    try {
        const QList<DebtorContact> contacts = debtorContacts(m_db, m_company, intOf(m_ride, "pla_reiziger"));
        QStringList items;
        for (const DebtorContact &c : contacts)
            items << QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6")
                         .arg(c.naam, c.telefoon, c.mobiel, c.afdeling, c.toelichting, c.email);
        const auto at =
            pick(this, QStringLiteral("Zoeken naar een contact"), QStringLiteral("Voer de naam in"), items);
        if (!at)
            return;
        readEditors();
        putContact(m_ride, contacts.at(*at));
        showRide();
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRitaanvraagVerkort::VastAdresClick()
{
    try {
        const std::optional<int> id = showFixedAddressSearch(this, m_db, fixedAddressSearchSql(), m_company);
        if (!id)
            return;
        const auto row = fixedAddress(m_db, m_company, *id);
        if (!row)
            return;
        readEditors();
        putFixedAddress(m_ride, thefocus == 1, *row);
        showRide();
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRitaanvraagVerkort::webAddressClick(bool destination)
{
    const std::optional<CompanySearchResult> found = showCompanySearch(
        this, session().Zorvan.Online, session().settings().text(QStringLiteral("googleMapsAdres")));
    if (!found)
        return;
    readEditors();
    putWebAddress(m_ride, destination,
                  {found->googleSynoniem, found->googleStraat, found->googleHuisnummer, found->googlePostcode,
                   found->googleStad, found->googleLand});
    showRide();
}

void TFRitaanvraagVerkort::mapClick(bool destination)
{
    readEditors();
    const QString street = textOf(m_ride, destination ? "pla_besstraat" : "pla_ophstraat");
    const QString city = textOf(m_ride, destination ? "pla_beststad" : "pla_ophstad");
    if (street.trimmed().isEmpty()) {
        platform::warning(this,
                          destination ? QStringLiteral("Voer een geldige bestemming in")
                                      : QStringLiteral("Voer een geldig ophaaladres in"),
                          QStringLiteral("Controle gegevens"));
        return;
    }
    if (!session().Zorvan.Online)
        return;
    showLocationMap(this, QStringLiteral("Locatie ") + street.toLower() + QLatin1Char(' ') + city.toLower(),
                    session().constants().text(QStringLiteral("con_map_center")),
                    QLatin1Char('\'') + street + QLatin1Char(' ') + city + QLatin1Char('\''));
}

void TFRitaanvraagVerkort::VertrektijdenClick()
{
    if (!session().Zorvan.Online) {
        platform::warning(this, QStringLiteral("U bent niet online of verbonden met Internet"),
                          QStringLiteral("Controle netwerk"));
        return;
    }
    readEditors();
    if (!present(requestFormHooks().railwayDepartures))
        return;
    requestFormHooks().railwayDepartures(this, textOf(m_ride, "pla_nss_code"));
}

void TFRitaanvraagVerkort::MachtigingZoekenClick()
{
    try {
        readEditors();
        const QList<invoicing::Authorisation> valid = invoicing::validAuthorisations(
            m_db, intOf(m_ride, "pla_reiziger"), momentOf(m_ride, "pla_datum").date());
        QStringList items;
        for (const invoicing::Authorisation &a : valid)
            items << a.mac_omschrijving;
        const auto at = pick(this, QStringLiteral("Zoeken van een machtiging"),
                             QStringLiteral("Voer de machtiging in"), items);
        if (!at)
            return;
        applyAuthorisation(valid.at(*at));
        showRide();
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRitaanvraagVerkort::authorisationAddressClick(bool destination)
{
    try {
        readEditors();
        const QList<invoicing::Authorisation> valid = invoicing::validAuthorisations(
            m_db, intOf(m_ride, "pla_reiziger"), momentOf(m_ride, "pla_datum").date());
        QStringList items;
        for (const invoicing::Authorisation &a : valid)
            items << a.mac_omschrijving;
        const auto at = pick(this, QStringLiteral("Zoeken van een machtiging"),
                             QStringLiteral("Voer de machtiging in"), items);
        if (!at)
            return;
        if (!present(requestFormHooks().authorisationAddress))
            return;
        const std::optional<QVariantMap> address =
            requestFormHooks().authorisationAddress(this, valid.at(*at).mac_id);
        if (!address)
            return;
        putAuthorisationAddress(m_ride, destination, *address);
        showRide();
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRitaanvraagVerkort::AandachtVerwijderenClick()
{
    try {
        clearAttention(m_db, m_company, intOf(m_ride, "pla_reiziger"));
        showAttention();
        KlantPagina->setCurrentIndex(0);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRitaanvraagVerkort::BlokkeerlijstClick()
{
    const std::optional<QString> reason =
        platform::askText(this, QStringLiteral("Blokkeren"), QStringLiteral("Reden:"));
    if (!reason)
        return;
    const QString key = textOf(m_ride, "pla_temp");
    if (!platform::askYesNo(this, blockQuestion(key), kBlockCaption, false))
        return;
    try {
        blockRequester(m_db, *reason, key);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRitaanvraagVerkort::standardRemarkChosen()
{
    if (m_showing)
        return;
    const int at = Opmerkingen->currentIndex();
    const QList<ListItem> remarks = standardRemarks(m_db);
    const QVariant key = Opmerkingen->value();
    for (const ListItem &r : remarks)
        if (r.key == key && at > 0) {
            readEditors();
            putStandardRemark(m_ride, r.extra.toString());
            showRide();
            break;
        }
}

void TFRitaanvraagVerkort::preferredVehicleChosen()
{
    const int wagId = Wagens->value().toInt();
    readEditors();
    int kavri = 0;
    for (const ListItem &v : preferredVehicles(m_db, m_company))
        if (v.key.toInt() == wagId)
            kavri = v.extra.toInt();
    putPreferredVehicle(m_ride, wagId, kavri);
    showRide();
    UpdateTarief();
}

bool TFRitaanvraagVerkort::viaStepBeforeClose()
{
    if (ViaNaOpslaan->isHidden() || !ViaNaOpslaan->isChecked() || mijnritnummer <= 0 ||
        intOf(m_ride, "pla_kopie_ritten") != 1 || intOf(m_ride, "pla_isretour") != 0)
        return false;
    ViaNaOpslaan->setChecked(false);
    ViaNaOpslaan->hide();
    if (!editRide(mijnritnummer))
        return true; // the ride is gone: the form stays open, empty, until closed
    wasnieuw = false;
    put(m_ride, "pla_via", 1);
    BtnViaPunt->setEnabled(true);
    if (present(requestFormHooks().viaPoints))
        requestFormHooks().viaPoints(this, m_ride, m_rideId);
    BtnViaPunt->setText(intOf(m_ride, "pla_via") == 1 ? QStringLiteral("VIA LOCATIES ACTIEF")
                                                      : QStringLiteral("GEEN VIA LOCATIES"));
    showRide();
    return true;
}

void TFRitaanvraagVerkort::TransportKindTimer()
{
    const QString kind = platform::editorValue(Vervoersvormen).toString();
    const QString shown = tabOfTransportKind(kind);
    // Only changes are applied: the timer runs every second and the tab bar would lay itself
    // out again each time.
    for (const QString &caption : kTransportKindTabs) {
        const int index = Pagina->indexOf(tab(caption));
        if (Pagina->isTabVisible(index) != (caption == shown))
            Pagina->setTabVisible(index, caption == shown);
    }
    const bool care = kind == QLatin1String("Z");
    if (BtnMachtigingOphaal->isHidden() == care) {
        BtnMachtigingOphaal->setVisible(care);
        BtnMachtigingBestemming->setVisible(care);
    }
    // The prints are of a saved courier ride, as its freight lines are.
    const bool courier = !isNew() && textOf(m_ride, "pla_soortvervoer") == QLatin1String("K");
    if (BtnAfdrukkenBon->isEnabled() != courier) {
        BtnAfdrukkenBon->setEnabled(courier);
        BtnCmr->setEnabled(courier);
    }
    if (requestFormHooks().freightLines)
        requestFormHooks().freightLines(PakketdienstRegels, m_rideId,
                                        Pagina->currentWidget() == tab(QStringLiteral("Pakketdienst")) &&
                                            !isNew());
}

void TFRitaanvraagVerkort::SeatTransportTimer()
{
    BtnZitplaatsvervoer->setEnabled(
        seatTransportEnabled(textOf(m_ride, "pla_soortrit"), Noteerrit->isChecked()));
}

} // namespace intake

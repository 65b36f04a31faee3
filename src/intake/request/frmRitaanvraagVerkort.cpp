#include "frmRitaanvraagVerkort.h"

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
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<intake::TFRitaanvraagVerkort> FRitaanvraagVerkort;

namespace intake {

namespace {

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
                 platform::MessageKind kind = platform::MessageKind::Question)
{
    platform::MessageRequest m;
    m.kind = kind;
    m.caption = caption;
    m.text = text;
    m.buttons = platform::Button::Yes | platform::Button::No;
    m.defaultButton = defaultYes ? platform::Button::Yes : platform::Button::No;
    return platform::showMessage(parent, m) == platform::Button::Yes;
}

// A task dialog headed "AANDACHT" with its explanation behind "Meer informatie".
void showAttention(QWidget *parent, platform::TaskIcon icon, const QString &content, const QString &explanation)
{
    platform::TaskDialogRequest t;
    t.icon = icon;
    t.title = QApplication::applicationName();
    t.mainText = QStringLiteral("AANDACHT");
    t.content = content;
    t.expandButtonText = QStringLiteral("Meer informatie over deze waarschuwing");
    t.expandedText = explanation;
    platform::showTaskDialog(parent, t);
}

void showBlocked(QWidget *parent)
{
    showAttention(parent, platform::TaskIcon::Information,
                  QStringLiteral("Deze reiziger of debiteur staat geblokkeerd in het systeem en kan niet worden"
                                 " gebruikt voor het invoeren van een nieuwe ritaanvraag."),
                  QStringLiteral("Deze melding wil zeggen dat de administratie het aanvragen van ritten heeft"
                                 " geblokkeerd."));
}

void showAuthorisationWarning(QWidget *parent)
{
    showAttention(parent, platform::TaskIcon::Warning,
                  QStringLiteral("De datum van de ritaanvraag valt buiten de machtigingsperiode afgegeven door de"
                                 " zorgverzekeraar."),
                  QStringLiteral("Deze melding wil zeggen dat de ritdatum niet binnen de periode ligt van de"
                                 " vervoersmachtiging of het aantal toegestane ritten overschreden is."));
}

QLineEdit *line(int maxLength)
{
    auto *e = new QLineEdit;
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// A click puts the cursor inside a section without selecting it, so digits typed next would
// be inserted beside the old ones ("1430" after a click on the hour gave 01:54). Selecting
// the clicked section lets typing replace it and move on to the next.
class SelectSectionOnClick final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::FocusIn) {
            auto *edit = qobject_cast<QDateTimeEdit *>(watched->parent());
            if (edit)
                QTimer::singleShot(0, edit, [edit] {
                    if (edit->hasFocus() && edit->currentSection() != QDateTimeEdit::NoSection)
                        edit->setSelectedSection(edit->currentSection());
                });
        }
        return false;
    }
};

QDateTimeEdit *moment(const QString &format)
{
    auto *e = new QDateTimeEdit;
    e->setDisplayFormat(format);
    e->setCalendarPopup(format.contains(QLatin1Char('y')));
    if (QLineEdit *text = e->findChild<QLineEdit *>())
        text->installEventFilter(new SelectSectionOnClick(e));
    return e;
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

// The form as large as its pages want, within the screen it opens on.
void fitToScreen(QDialog *form, QTabWidget *pages)
{
    auto *area = form->findChild<QScrollArea *>(QStringLiteral("PaginaScroll"));
    const QScreen *screen = form->screen();
    if (!area || !screen)
        return;
    const QSize natural = form->sizeHint() - area->sizeHint() + pages->sizeHint();
    form->resize(natural.boundedTo(screen->availableGeometry().size()));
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
    platform::whenEdited(editor, this, [this, column, editor] {
        if (m_showing)
            return;
        QVariant v = platform::editorValue(editor);
        if (v.typeId() == QMetaType::Bool)
            v = v.toBool() ? 1 : 0;
        m_ride.insert(column, v);
        // While a new ride is taken, its return ride starts on the same day.
        if (column == QLatin1String("pla_datum") && isNew())
            m_ride.insert(QStringLiteral("pla_isretour_datum"), v);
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
    Zoeken->setPopupMode(QToolButton::InstantPopup);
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
        const int widths[] = {50, 10, 10, 10, 50, 3};
        for (int i = 0; i < columns.size(); ++i) {
            auto *e = line(widths[i]);
            bind(columns[i], e);
            form->addRow(captions[i], e);
        }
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
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const QVariant v = m_ride.value(it.key());
        if (auto *check = qobject_cast<QCheckBox *>(it.value()))
            check->setChecked(v.toInt() == 1);
        else
            platform::setEditorValue(it.value(), v);
    }
    Bedrag->setText(QLocale(QLocale::Dutch).toString(numberOf(m_ride, "pla_bedrag"), 'f', 2));
    m_showing = false;
}

void TFRitaanvraagVerkort::readEditors()
{
    // Text typed but not yet left counts.
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        QVariant v = platform::editorValue(it.value());
        if (v.typeId() == QMetaType::Bool)
            v = v.toBool() ? 1 : 0;
        if (qobject_cast<platform::ValueCombo *>(it.value()) && !v.isValid())
            continue;
        m_ride.insert(it.key(), v);
    }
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
            putTransportForm(m_ride, f);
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

namespace {

// Vouchers are offered up to the day after they expire, whatever the time of day: one that
// expired yesterday still counts today.
QDateTime vouchersValidFrom() { return QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)); }

} // namespace

void TFRitaanvraagVerkort::showVoucherLabel()
{
    const QVariant found = m_db.scalar(
        QStringLiteral("select cou_id from coupons where cou_actief = 1 and cou_bdr_id = :company"
                       " and cou_debiteur = :debtor and cou_vervaldatum >= :since")
            + m_db.dialect().limit(1),
        {{QStringLiteral(":company"), m_company},
         {QStringLiteral(":debtor"), intOf(m_ride, "pla_reiziger")},
         {QStringLiteral(":since"), vouchersValidFrom()}});
    Taxibon->setVisible(found.isValid());
}

void TFRitaanvraagVerkort::UpdateTarief()
{
    readEditors();
    priceRide();
    showRide();
}

void TFRitaanvraagVerkort::priceRide()
{
    PricingContext context;
    context.companyAddress = companyAddress(m_db, m_company);
    context.roadDistance = roadLeg;
    const PriceResult price = priceRideWithLookups(m_db, rideRowOf(m_ride, isNew()), context);
    putPrice(m_ride, price);
    m_pricedFor = pricingInputs();
}

QString TFRitaanvraagVerkort::pricingInputs() const
{
    QStringList parts;
    for (const char *column : {"pla_tarief_bedrijf", "pla_km_sqr", "pla_minuten", "pla_datum", "pla_tijdstip",
                               "pla_soortvervoer", "pla_reiziger", "pla_wachttijd_minuten"})
        parts << m_ride.value(QString::fromLatin1(column)).toString();
    return parts.join(QLatin1Char('|'));
}

bool TFRitaanvraagVerkort::blockedDebtor(const invoicing::DebtorValues &debtor)
{
    if (isNew() && debtor.value(QStringLiteral("rei_actief")).toInt() == 0) {
        showBlocked(this);
        return true;
    }
    return false;
}

void TFRitaanvraagVerkort::VulDebiteurInfo(const invoicing::DebtorValues &debtor)
{
    if (blockedDebtor(debtor))
        return;
    readEditors();
    const bool takeAddress = textOf(m_ride, "pla_ophstraat").isEmpty()
                             || askQuestion(this, kAddressTakeOverText, kAddressTakeOverCaption, false);
    const bool takeRemarks = !isNew() && !debtor.value(QStringLiteral("rei_toelichting")).toString().isEmpty()
                             && askQuestion(this, kRemarksTakeOverText, kRemarksTakeOverCaption, false);
    putDebtor(m_ride, debtor, isNew(), takeAddress, takeRemarks);
    geenbus = debtor.value(QStringLiteral("rei_geenbus")).toInt();
    RetourPanel->setVisible(isNew() && textOf(m_ride, "pla_eigenaar") != QLatin1String("018")
                            && !session().handOver.isRouwRit);
    showVoucherLabel();
    showRide();
}

void TFRitaanvraagVerkort::UpdateDebiteur()
{
    fillTransportForms();
    putTransportForm(m_ride, m_forms.isEmpty() ? std::nullopt : std::optional(m_forms.first()));
    const QVariantMap debtor{{QStringLiteral(":debtor"), intOf(m_ride, "pla_reiziger")}};
    put(m_ride, "pla_hulpstukken",
        m_db.scalar(QStringLiteral("select count(*) from hulpstukkenperdebiteur where hpd_rei_id = :debtor"), debtor)
                .toInt() > 0 ? 1 : 0);
    put(m_ride, "pla_indicaties",
        m_db.scalar(QStringLiteral("select count(*) from indicatiesperdebiteur where ipd_rei_id = :debtor"), debtor)
                .toInt() > 0 ? 1 : 0);
    showRide();
    UpdateTarief();
    showAttention();
}

void TFRitaanvraagVerkort::applyDebtorValues(const invoicing::DebtorValues &debtor)
{
    VulDebiteurInfo(debtor);
    if (intOf(m_ride, "pla_reiziger") == debtor.value(QStringLiteral("rei_id")).toInt())
        UpdateDebiteur();
}

void TFRitaanvraagVerkort::searchDebtor(invoicing::DebtorSearch field)
{
    using S = invoicing::DebtorSearch;
    struct Search {
        const char *column;
        const char *prompt;
        bool activeWhileNew;
    };
    static const QHash<int, Search> searches = {
        {int(S::Name), {"naam", "Voer de naam in", true}},
        {int(S::Number), {"rei_kavri", "Voer het Kavri debiteurnummer in", true}},
        {int(S::CompanyName), {"rei_bedrijfsnaam", "Voer de bedrijfsnaam in", false}},
        {int(S::Bsn), {"rei_bsn", "Voer het BSN nummer in", false}},
        {int(S::External), {"rei_extern", "Voer extern nummer in", false}},
        {int(S::BirthDate), {"rei_gebdatum", "Voer de geboortedatum in in", false}},
        {int(S::Postcode), {"adr_postcode", "Voer de postcode in", false}},
        {int(S::Reference), {"rei_id", "Voer de referentie in", false}},
        {int(S::CareNumber), {"rei_zf_nummer", "Voer het zorgverlenersnummer in", false}}};
    const Search s = searches.value(int(field));
    const QList<invoicing::DebtorValues> rows = invoicing::debtorsForRide(m_db, m_company, s.activeWhileNew && isNew());
    platform::ItemRequest request;
    request.caption = QStringLiteral("Zoeken debiteur");
    request.prompt = QLatin1String(s.prompt);
    for (const invoicing::DebtorValues &d : rows) {
        QVariant key = d.value(QLatin1String(s.column));
        if (key.typeId() == QMetaType::QDateTime)
            key = key.toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
        request.items << QStringLiteral("%1 | %2 | %3")
                             .arg(key.toString(), d.value(QStringLiteral("naam")).toString(),
                                  d.value(QStringLiteral("adresregel")).toString());
    }
    const std::optional<QString> chosen = platform::askItem(this, request);
    if (!chosen)
        return;
    const qsizetype at = request.items.indexOf(*chosen);
    if (at >= 0)
        applyDebtorValues(rows.at(at));
}

void TFRitaanvraagVerkort::searchByTransportPass(const QString &transportForm)
{
    const QList<invoicing::DebtorValues> rows = invoicing::debtorsByTransportPass(m_db, m_company, transportForm);
    platform::ItemRequest request;
    request.caption = QStringLiteral("Zoeken debiteur");
    request.prompt = transportForm == QLatin1String("C") ? QStringLiteral("Voer het WMO pasnummer in")
                                                         : QStringLiteral("Voer het zorgpasnummer in");
    for (const invoicing::DebtorValues &d : rows)
        request.items << QStringLiteral("%1 | %2").arg(d.value(QStringLiteral("vpd_pasnummer")).toString(),
                                                       d.value(QStringLiteral("naam")).toString());
    const std::optional<QString> chosen = platform::askItem(this, request);
    if (!chosen)
        return;
    const qsizetype at = request.items.indexOf(*chosen);
    if (at < 0)
        return;
    if (const auto d = invoicing::debtorForRide(m_db, m_company, rows.at(at).value(QStringLiteral("rei_id")).toInt()))
        applyDebtorValues(*d);
}

void TFRitaanvraagVerkort::searchByTravelPass()
{
    QSqlQuery q = m_db.exec(QStringLiteral("select vpn_pasnummer, vpn_rei_id from vpnpas where vpn_bdr_id = :company"
                                           " and vpn_blokkeren = 0 order by vpn_pasnummer"),
                            {{QStringLiteral(":company"), m_company}});
    QList<int> debtors;
    platform::ItemRequest request;
    request.caption = QStringLiteral("Zoeken debiteur");
    request.prompt = QStringLiteral("Voer het pasnummer in");
    while (q.next()) {
        request.items << q.value(0).toString();
        debtors << q.value(1).toInt();
    }
    const std::optional<QString> chosen = platform::askItem(this, request);
    if (!chosen)
        return;
    const qsizetype at = request.items.indexOf(*chosen);
    if (at < 0)
        return;
    const auto d = invoicing::debtorForRide(m_db, m_company, debtors.at(at));
    if (!d)
        return;
    if (blockedDebtor(*d))
        return;
    if (isNew()) {
        // A pass names its traveller: his address is taken without asking.
        readEditors();
        putDebtor(m_ride, *d, true, true, false);
        geenbus = d->value(QStringLiteral("rei_geenbus")).toInt();
        UpdateDebiteur();
    } else {
        put(m_ride, "pla_reiziger", debtors.at(at));
        showAttention();
    }
}

void TFRitaanvraagVerkort::ZoekNaamReiziger()
{
    const QString typed = qobject_cast<QLineEdit *>(editor(QStringLiteral("pla_naam_reiziger")))->text();
    const QList<invoicing::DebtorValues> rows = invoicing::debtorsWithNameLike(m_db, m_company, typed);
    platform::ItemRequest request;
    request.caption = QStringLiteral("Zoeken debiteur");
    request.prompt = QStringLiteral("Voer de naam in");
    for (const invoicing::DebtorValues &d : rows)
        request.items << QStringLiteral("%1 | %2").arg(d.value(QStringLiteral("naam")).toString(),
                                                       d.value(QStringLiteral("adresregel")).toString());
    if (const std::optional<QString> chosen = platform::askItem(this, request)) {
        const qsizetype at = request.items.indexOf(*chosen);
        if (at >= 0)
            applyDebtorValues(rows.at(at));
    }
}

void TFRitaanvraagVerkort::KostenplaatsClick()
{
    try {
        const QList<platform::LookupItem> departments =
            invoicing::activeDepartments(m_db, intOf(m_ride, "pla_reiziger"));
        platform::ItemRequest request;
        request.caption = QStringLiteral("Kostenplaats");
        request.prompt = QStringLiteral("Selecteer afdeling");
        for (const platform::LookupItem &d : departments)
            request.items << QStringLiteral("%1 | %2").arg(d.key.toString(), d.text);
        const std::optional<QString> chosen = platform::askItem(this, request);
        if (!chosen)
            return;
        const qsizetype at = request.items.indexOf(*chosen);
        if (at < 0)
            return;
        readEditors();
        put(m_ride, "pla_referentie", departments.at(at).key.toString());
        showRide();
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRitaanvraagVerkort::TaxibonClick()
{
    try {
        const platform::Dialect &d = m_db.dialect();
        const QVariantMap binds{{QStringLiteral(":company"), m_company},
                                {QStringLiteral(":debtor"), intOf(m_ride, "pla_reiziger")},
                                {QStringLiteral(":since"), vouchersValidFrom()}};
        QSqlQuery q = m_db.exec(QStringLiteral("select cou_id, cou_referentie from coupons where cou_actief = 1"
                                               " and cou_bdr_id = :company and cou_debiteur = :debtor"
                                               " and cou_vervaldatum >= :since order by cou_referentie, cou_id"),
                                binds);
        QList<int> ids;
        platform::ItemRequest request;
        request.caption = QStringLiteral("Taxibon");
        request.prompt = QStringLiteral("Voer de referentie in");
        while (q.next()) {
            ids << q.value(0).toInt();
            request.items << q.value(1).toString();
        }
        const std::optional<QString> chosen = platform::askItem(this, request);
        if (!chosen)
            return;
        const qsizetype at = request.items.indexOf(*chosen);
        if (at < 0 || ids.at(at) <= 0)
            return;
        m_db.exec(QStringLiteral("update coupons set cou_gebruik = %1, cou_actief = 0, cou_rit = :ride,"
                                 " cou_debiteur = :debtor where cou_id = :id and cou_bdr_id = :company")
                      .arg(d.now()),
                  {{QStringLiteral(":ride"), m_rideId}, {QStringLiteral(":debtor"), intOf(m_ride, "pla_reiziger")},
                   {QStringLiteral(":id"), ids.at(at)}, {QStringLiteral(":company"), m_company}});
        showVoucherLabel();
        showRefusal(this, {QStringLiteral("Taxibon werd gekoppeld aan deze ritopdracht"), QStringLiteral("Koppeling Taxibon"),
                           platform::MessageKind::Warning});
    } catch (...) {
        platform::handleException(this);
    }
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

bool TFRitaanvraagVerkort::distance(bool towards)
{
    readEditors();
    putMinutesFromTimes(m_ride);
    if (const auto refusal = checkDistanceAddresses(m_ride)) {
        showRefusal(this, *refusal);
        return false;
    }
    QPushButton *button = towards ? Afstandberekenen : Afstandberekenen2;
    const QString caption = button->text();
    button->setText(QStringLiteral("Even geduld"));
    Pagina->setCurrentIndex(0);
    if (QWidget *minutes = editor(QStringLiteral("pla_minuten"))) {
        if (session().Gebruiker.Groep == 100)
            minutes->setEnabled(true);
        minutes->setFocus();
    }
    QApplication::processEvents();
    const double typedKm = numberOf(m_ride, "pla_km_sqr");
    const int typedMinutes = intOf(m_ride, "pla_minuten");
    put(m_ride, "pla_km_map", 0);
    put(m_ride, "pla_km_sqr", 0);
    if (intOf(m_ride, "pla_bloktijd") == 0)
        put(m_ride, "pla_minuten", 0);
    GeoServices &services = geo();
    services.GoogleDistance = 0;
    services.GoogleSeconds = 0;
    ZorvanAfstandVia answer =
        services.AfstandsberekeningVia(distanceRequest(m_ride, !towards, setting("Afronden")), false);
    if (answer.Afstand <= 0) {
        // No distance found: kilometres the user typed stay, and the user hears why.
        if (typedKm > 0) {
            answer.Afstand = typedKm;
            answer.Minuten = typedMinutes;
        }
        if (session().Zorvan.Online)
            platform::warning(this,
                              typedKm > 0 ? QStringLiteral("Er werd geen afstand gevonden voor deze adressen (is de"
                                                           " afstandsdienst ingesteld?). De ingevoerde kilometers en"
                                                           " minuten blijven staan.")
                                          : QStringLiteral("Er werd geen afstand gevonden voor deze adressen (is de"
                                                           " afstandsdienst ingesteld?)."),
                              QStringLiteral("Controle afstandberekening"));
    }
    if (towards)
        putDistanceTowards(m_ride, answer);
    else
        putDistanceFrom(m_ride, answer);
    button->setText(caption);
    showRide();
    UpdateTarief();
    return true;
}

void TFRitaanvraagVerkort::AfstandberekenenClick()
{
    try {
        distance(true);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRitaanvraagVerkort::Afstandberekenen2Click()
{
    try {
        distance(false);
    } catch (...) {
        platform::handleException(this);
    }
}

namespace {

void putZoneFare(RideValues &ride, const ZoneFare &fare)
{
    if (!fare.refused.isEmpty() || !fare.written)
        return;
    put(ride, "pla_col_tariefletter", fare.pla_col_tariefletter);
    put(ride, "pla_zone_vervoersoort", fare.pla_zone_vervoersoort);
    put(ride, "pla_zone_aantal", fare.pla_zone_aantal);
    put(ride, "pla_zone_gemeente", platform::roundMoney(fare.pla_zone_gemeente));
    put(ride, "pla_zone_begeleiding", platform::roundMoney(fare.pla_zone_begeleiding));
    put(ride, "pla_zone_familie", platform::roundMoney(fare.pla_zone_familie));
    put(ride, "pla_bedrag", platform::roundMoney(fare.pla_bedrag));
    if (!fare.ownerPath) {
        put(ride, "pla_zone_passagier", platform::roundMoney(fare.pla_zone_passagier));
        put(ride, "pla_lopers", fare.pla_lopers);
    }
}

} // namespace

void TFRitaanvraagVerkort::computeZoneFare()
{
    CollectiveSettings settings;
    settings.companyId = m_company;
    settings.pointDestinations = setting("PuntBestemmingen");
    const ZoneFare fare = collectiveFareWithLookups(m_db, rideRowOf(m_ride, isNew()), settings);
    if (!fare.refused.isEmpty())
        platform::warning(this, fare.refused);
    putZoneFare(m_ride, fare);
    showRide();
}

void TFRitaanvraagVerkort::applyAuthorisation(const invoicing::Authorisation &a)
{
    const AuthorisationWarnings w = putAuthorisation(m_ride, a);
    if (w.outsidePeriod)
        showAuthorisationWarning(this);
    if (w.noRidesLeft)
        showAuthorisationWarning(this);
}

// The save's wait for the road distance: the wait window stays while the distance service
// asks the web (the windows keep painting meanwhile) and closes when the answer is in.
bool TFRitaanvraagVerkort::distanceWithWaitWindow()
{
    QPointer<platform::TFEvengeduld> wait = new platform::TFEvengeduld(this);
    wait->Status->setText(QStringLiteral("Berekening werkelijke afstand"));
    wait->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    bool asked = false;
    try {
        asked = distance(true);
    } catch (...) {
        if (wait)
            wait->close();
        throw;
    }
    if (wait)
        wait->close();
    return asked;
}

bool TFRitaanvraagVerkort::Opslaan()
{
    readEditors();
    const QDateTime moment = pickupMoment(m_ride);
    if (setting("Dubbels") && isNew()) {
        if (const auto duplicate = findDuplicateBooking(m_db, m_company, intOf(m_ride, "pla_reiziger"), moment))
            if (!askQuestion(this, duplicate->question, kDuplicateCaption, false))
                return false;
    }
    if (intOf(m_ride, "pla_kopie_ritten") > 1) {
        Noteerrit->setChecked(false);
        AutoToewijzen->setChecked(false);
    }
    if (AutoToewijzen->isChecked() && intOf(m_ride, "pla_planning_kavri") == 0) {
        showRefusal(this, {QStringLiteral("Selecteer een wagen om automatisch toe te wijzen"), QStringLiteral("Controle gegevens"),
                    platform::MessageKind::Information});
        return false;
    }
    Pagina->setCurrentIndex(0);
    if (QWidget *number = editor(QStringLiteral("pla_ophnummer")))
        number->setFocus();
    const QStringList outside = regionRefusals(m_db, m_company, intOf(m_ride, "pla_tarief_bedrijf"),
                                               textOf(m_ride, "pla_ophpostcode"), textOf(m_ride, "pla_bestpostcode"));
    for (const QString &text : outside)
        showRefusal(this, {text, kRegionCaption, platform::MessageKind::Warning});
    if (!outside.isEmpty())
        return false;
    if (setting("ZoekPostcode")) {
        // A postcode found in the street register reprices the ride; the same inputs give
        // the same price, so an unchanged postcode is not priced again.
        const auto complete = [this](const char *country, const char *street, const char *number, const char *city,
                                     const char *postcode) {
            if (textOf(m_ride, country) != QLatin1String("NL"))
                return;
            const auto found = postcodeFromStreets(m_db, textOf(m_ride, street), textOf(m_ride, number), textOf(m_ride, city));
            if (!found || *found == textOf(m_ride, postcode))
                return;
            put(m_ride, postcode, *found);
            showRide();
            UpdateTarief();
        };
        complete("pla_oph_land", "pla_ophstraat", "pla_ophnummer", "pla_ophstad", "pla_ophpostcode");
        complete("pla_best_land", "pla_besstraat", "pla_bestnummer", "pla_beststad", "pla_bestpostcode");
    }
    if (textOf(m_ride, "pla_ophstraat").trimmed().isEmpty() || textOf(m_ride, "pla_ophstad").trimmed().isEmpty()) {
        showRefusal(this, {kNoPickupText, kSaveCaption, platform::MessageKind::Information});
        return false;
    }
    const bool autoDistance = constant("con_auto_afstand") == 1;
    const bool open = intOf(m_ride, "pla_mut") == 1;
    if (open && numberOf(m_ride, "pla_km_sqr") == -1 && autoDistance)
        put(m_ride, "pla_km_sqr", 0);
    const bool waitForDistance = open && numberOf(m_ride, "pla_km_sqr") == 0 && autoDistance;
    if (waitForDistance && session().Zorvan.Online && intOf(m_ride, "pla_bloktijd") == 0) {
        // The distance service answers before it returns; a failed answer leaves -1, which
        // the next save asks again.
        if (!distanceWithWaitWindow())
            return false;
    }
    putMinutesFromTimes(m_ride);
    // Kilometres or minutes typed after the tariff was chosen are priced before storing.
    if (pricingInputs() != m_pricedFor)
        priceRide();
    if (textOf(m_ride, "pla_soortvervoer") == QLatin1String("C"))
        computeZoneFare();
    if (!waitForDistance && intOf(m_ride, "pla_bloktijd") == 0)
        put(m_ride, "pla_tijdstip_locatie", pickupMoment(m_ride).addSecs(qint64(intOf(m_ride, "pla_minuten")) * 60));
    if (!post())
        return false;
    accept();
    return true;
}

bool TFRitaanvraagVerkort::post()
{
    BeforePostInputs in;
    in.inserting = isNew();
    in.now = QDateTime::currentDateTime();
    in.autoAssign = AutoToewijzen->isChecked();
    in.noteRide = Noteerrit->isChecked();
    in.approachSetting = setting("Aanrijden");
    if (in.approachSetting) {
        in.companyAddress = companyAddress(m_db, m_company);
        in.roadDistance = roadLeg;
    }
    in.periodOpen = shell::CheckPeriode(m_db, m_company, momentOf(m_ride, "pla_datum").date());
    if (auto *entry = findChild<AddressEntry *>()) {
        entry->updateButtons();
        in.callBusVisible = !entry->BelBusKnop->isHidden();
    }
    in.periodExists = in.periodOpen || shell::periodExists(m_db, m_company, momentOf(m_ride, "pla_datum").date());
    in.isSubCentrale = session().handOver.isSubCentrale;
    in.isSubCentraleMutatie = session().handOver.isSubCentraleMutatie;
    in.materialSetting = setting("MateriaalSoort");
    in.geenbus = geenbus;
    in.latLongSetting = setting("LatLong");
    in.geocode = [](const QString &street, const QString &number, const QString &postcode, const QString &city,
                    const QString &country) {
        GeoServices &services = geo();
        const myLatLong p = services.settings().isBing
                                ? services.OpvragenLatLongBing(street + QLatin1Char(' ') + number, postcode, city, country)
                                : services.OpvragenLatLong(QStringList{street, number, postcode, city}.join(QLatin1Char(' ')));
        return std::pair<double, double>(double(p.Latitude), double(p.Longitude));
    };
    const BeforePostResult checked = checkBeforePost(m_ride, in);
    if (checked.notice)
        showRefusal(this, *checked.notice);
    if (checked.refusal) {
        showRefusal(this, *checked.refusal);
        showRide();
        return false;
    }
    if (checked.needsAuthorisation) {
        const QList<invoicing::Authorisation> valid =
            invoicing::validAuthorisations(m_db, intOf(m_ride, "pla_reiziger"), momentOf(m_ride, "pla_datum").date());
        std::optional<invoicing::Authorisation> chosen;
        if (valid.size() == 1) {
            chosen = valid.first();
        } else if (valid.size() > 1) {
            platform::ItemRequest request;
            request.caption = QStringLiteral("Zoeken van een machtiging");
            request.prompt = QStringLiteral("Voer de machtiging in");
            for (const invoicing::Authorisation &a : valid)
                request.items << a.mac_omschrijving;
            if (const auto picked = platform::askItem(this, request))
                if (const qsizetype at = request.items.indexOf(*picked); at >= 0)
                    chosen = valid.at(at);
        }
        if (chosen)
            applyAuthorisation(*chosen);
        if (textOf(m_ride, "pla_machtiging").isEmpty()
            && !askQuestion(this, kNoAuthorisationText, kNoAuthorisationCaption, false, platform::MessageKind::Warning)) {
            showRide();
            return false;
        }
        putOwnContribution(m_ride);
    }
    finishBeforePost(m_ride, in);
    if (Noteerrit->isChecked() && isNew())
        Noteerrit->setChecked(false);

    SaveRequest request;
    request.ride = m_ride;
    if (!isNew()) {
        // A changed ride writes what changed in this opening only: the columns the database
        // derives and what others changed meanwhile stay as they are.
        request.ride.clear();
        for (auto it = m_ride.cbegin(); it != m_ride.cend(); ++it)
            if (!m_original.contains(it.key()) || m_original.value(it.key()) != it.value())
                request.ride.insert(it.key(), it.value());
    }
    request.rideId = m_rideId;
    request.company = m_company;
    request.con_aanvraag_verzenden = constant("con_aanvraag_verzenden");
    SaveOutcome outcome;
    try {
        outcome = saveRide(m_db, request);
    } catch (...) {
        // Nothing of the ride was written; the form stays open with what was typed.
        platform::handleException(this);
        showRide();
        return false;
    }
    afterPost(outcome);
    return true;
}

void TFRitaanvraagVerkort::afterPost(const SaveOutcome &outcome)
{
    shell::HandOver &h = session().handOver;
    const bool noted = textOf(m_ride, "pla_soortrit") == QLatin1String("#");
    const bool insurer = textOf(m_ride, "pla_eigenaar") == QLatin1String("018") && !noted;
    m_rideId = outcome.rideId;
    put(m_ride, "pla_id", outcome.rideId);
    m_original = m_ride;
    emit session().ridesChanged(outcome.rideId);
    if (outcome.wasNew) {
        wasnieuw = false;
        mijnritnummer = outcome.rideId;
        if (insurer && askQuestion(this, QStringLiteral("Wenst u de ritopdracht aan te bieden bij Achmea?"),
                                   QStringLiteral("Achmea debiteur"), false))
            webservices::offerRideToInsurer(this, 2, outcome.rideId);
        h.isVerplaatsingRit = outcome.rideId;
        if (h.isInstapritRit)
            h.isInstapritSleutel = outcome.rideId;
        if (textOf(m_ride, "pla_soortrit") == QLatin1String("S"))
            handOver(outcome.rideId);
    } else if (insurer && askQuestion(this, QStringLiteral("Wenst u de ritopdracht aan te passen bij Achmea?"),
                                      QStringLiteral("Achmea debiteur"), false)) {
        webservices::offerRideToInsurer(this, intOf(m_ride, "pla_extern_ritnummer") != 0 ? 3 : 2, outcome.rideId);
    }
    rideSaved(*this, outcome);
}

void TFRitaanvraagVerkort::handOver(int ride)
{
    const shell::ConstantsRow &c = session().constants();
    if (c.integer(QStringLiteral("con_soap_transfer")) != 1 || !session().Zorvan.Online)
        return;
    HandOverSettings s;
    s.start = c.integer(QStringLiteral("con_soap_transfer_start"));
    s.end = c.integer(QStringLiteral("con_soap_transfer_einde"));
    s.p = c.integer(QStringLiteral("con_soap_transfer_sv_p")) == 1;
    s.z = c.integer(QStringLiteral("con_soap_transfer_sv_z")) == 1;
    s.c = c.integer(QStringLiteral("con_soap_transfer_sv_c")) == 1;
    s.l = c.integer(QStringLiteral("con_soap_transfer_sv_l")) == 1;
    if (!handOverDue(QTime::currentTime(), textOf(m_ride, "pla_soortvervoer"), s))
        return;
    const QString title = QStringLiteral("SOAP bericht:");
    const auto account = webservices::activeWebserviceAccount(m_db, m_company,
                                                              c.integer(QStringLiteral("con_soap_transfer_dienst")));
    if (!account) {
        shell::host().ZorvanPOPUP(title, QStringLiteral("Webdienst niet beschikbaar voor deze aanvraag"));
        return;
    }
    mijnserver = account->web_soapadres;
    QFile evi(QDir(session().programFolder()).filePath(QStringLiteral("ZorvanSoap.evi")));
    if (evi.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        evi.write(QStringLiteral("ZorvanSoapServer=%1\n").arg(mijnserver).toUtf8());
    vehiclecomm::SoapBridgeCall call;
    call.server = account->web_soapadres;
    call.terminal = account->web_terminalcode;
    call.login = account->web_inlognaam;
    call.password = account->web_paswoord;
    call.action = 100;
    call.ride = ride;
    call.company = account->web_soap_bedrijf;
    call.debtor = account->web_soap_debiteur;
    const QString answer = vehiclecomm::dll_CheckZorvanSoap(call);
    if (answer == QLatin1String("INSERTED")) {
        shell::host().LogTransactie(0, ride, 0, 0, 86, {});
        shell::host().ZorvanPOPUP(title, QStringLiteral("Ritopdracht met succes verzonden aan subcentrale"));
    } else if (answer == QLatin1String("UPDATED")) {
        shell::host().LogTransactie(0, ride, 0, 0, 86, {});
        shell::host().ZorvanPOPUP(title, QStringLiteral("Ritopdracht met succes aangepast"));
    } else {
        shell::host().ZorvanPOPUP(title, answer);
    }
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
    BtnViaPunt->setText(intOf(m_ride, "pla_via") == 1 ? QStringLiteral("VIA LOCATIES ACTIEF")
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
// True when the ride was saved.
bool runForm(TFRitaanvraagVerkort *form)
{
    bool saved = false;
    const QMetaObject::Connection listening =
        QObject::connect(&session(), &shell::Session::ridesChanged, form, [&saved](int) { saved = true; });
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

void openNewRideWith(QWidget *parent, const QString &caption, const QVariantMap &values)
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
    runForm(form);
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
    const std::optional<QString> chosen = platform::askItem(parent, request);
    if (!chosen)
        return;
    const qsizetype at = request.items.indexOf(*chosen);
    if (at < 0)
        return;
    const invoicing::DebtorValues &customer = customers.at(at);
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

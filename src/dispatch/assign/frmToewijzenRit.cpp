#include "frmToewijzenRit.h"

#include "frmProposals.h"

#include "delivery.h"

#include <messaging/services.h>
#include <personnel/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace dispatch {

QPointer<TFToewijzenRit> FToewijzenRit;

namespace {

// Keeps the send's controls disabled while it runs and enables them whatever happens.
class Busy {
public:
    explicit Busy(const QList<QWidget *> &widgets)
    {
        for (QWidget *w : widgets) {
            m_widgets.append(w);
            w->setEnabled(false);
        }
    }
    ~Busy()
    {
        for (QWidget *w : m_widgets)
            if (w)
                w->setEnabled(true);
    }

private:
    QList<QPointer<QWidget>> m_widgets;
};

platform::MessageRequest box(platform::MessageKind kind, const QString &caption, const QString &text,
                             platform::Buttons buttons)
{
    platform::MessageRequest r;
    r.kind = kind;
    r.caption = caption;
    r.text = text;
    r.buttons = buttons;
    return r;
}

} // namespace

TFToewijzenRit::TFToewijzenRit(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FToewijzenRit"));
    setWindowTitle(QStringLiteral("Toewijzen van een ritopdracht"));
    setFont(QFont(QStringLiteral("Arial"), font().pointSize()));
    auto *layout = new QVBoxLayout(this);
    RitInfo = new QLabel(this);
    RitInfo->setWordWrap(true);
    layout->addWidget(RitInfo);
    Wagens = new QListWidget(this);
    Wagens->setObjectName(QStringLiteral("Wagens"));
    Wagens->setToolTip(QStringLiteral("Selecteer de wagen"));
    layout->addWidget(Wagens, 1);
    MeteenVrijmelden = new QCheckBox(QStringLiteral("Wagen meteen vrijmelden na het toewijzen"), this);
    KlantInformerenPerSMS = new QCheckBox(QStringLiteral("Klant informeren per SMS dat de wagen onderweg is"), this);
    VerwijderenUitZone = new QCheckBox(QStringLiteral("Wagen niet uit de zone verwijderen"), this);
    VerwijderenUitZone->setToolTip(QStringLiteral("Selecteer wanneer u niet wil dat de wagen de sector gaat verlaten"));
    ZR = new QCheckBox(QStringLiteral("Melding maken via Kavri Zorvan Link"), this);
    ZR->setToolTip(QStringLiteral("Klant verwittigen via Kavri Zorvan Link netwerk"));
    ZR->setChecked(true);
    ZRTonen = new QCheckBox(QStringLiteral("Melding vooraf tonen voor verzenden"), this);
    for (QCheckBox *c : {MeteenVrijmelden, KlantInformerenPerSMS, VerwijderenUitZone, ZR, ZRTonen})
        layout->addWidget(c);
    DienstLabel = new QLabel(QStringLiteral("Let op: de diensttijd van de chauffeur wordt overschreden"), this);
    DienstLabel->setStyleSheet(QStringLiteral("color: red"));
    DienstLabel->hide();
    layout->addWidget(DienstLabel);
    auto *buttons = new QHBoxLayout;
    NuToewijzen = new QPushButton(QStringLiteral("RITOPDRACHT VERZENDEN"), this);
    NuToewijzen->setObjectName(QStringLiteral("NuToewijzen"));
    NuToewijzen->setToolTip(QStringLiteral("Ritopdracht verzenden aan de wagen"));
    Assistent = new QPushButton(QStringLiteral("ASSISTENT"), this);
    Assistent->setToolTip(QStringLiteral("Zoeken naar wagens in de buurt"));
    Punten = new QPushButton(QStringLiteral("PUNTEN"), this);
    Punten->setToolTip(QStringLiteral("Voorstel chauffeur op punten saldo"));
    buttons->addWidget(NuToewijzen, 1);
    buttons->addWidget(Assistent);
    buttons->addWidget(Punten);
    layout->addLayout(buttons);
    auto *tools = new QHBoxLayout;
    InDienstNemen = new QPushButton(QStringLiteral("In dienst nemen"), this);
    InDienstNemen->setToolTip(QStringLiteral("In dienst nemen van een chauffeur"));
    Sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    Sluiten->setToolTip(QStringLiteral("Sluit venster en annuleer de toewijzing"));
    tools->addWidget(InDienstNemen);
    tools->addStretch();
    tools->addWidget(Sluiten);
    layout->addLayout(tools);
    resize(560, 520);

    connect(NuToewijzen, &QPushButton::clicked, this, [this] { NuToewijzenClick(); });
    connect(Wagens, &QListWidget::itemDoubleClicked, this, [this] { NuToewijzenClick(); });
    connect(Wagens, &QListWidget::currentRowChanged, this, [this] { updateDutyLabel(); });
    connect(Sluiten, &QPushButton::clicked, this, &QDialog::reject);
    // The proposals hand a fleet number back; a vehicle with a current inspection is picked.
    const auto propose = [this](ChosenVehicle (*dialog)(QWidget *, int)) {
        try {
            const int ride = m_ride ? m_ride->pla_id : m_ritnummer;
            const ChosenVehicle chosen = dialog(this, ride);
            if (chosen.kavri > 0 && chosen.id > 0)
                chooseVehicle(chosen.id);
        } catch (...) {
            shell::handleException();
        }
    };
    connect(Assistent, &QPushButton::clicked, this,
            [propose] { propose([](QWidget *p, int ride) { return TFDichtWagen(p, ride); }); });
    connect(Punten, &QPushButton::clicked, this, [propose] { propose(&TFPuntenChauffeurs); });
    connect(InDienstNemen, &QPushButton::clicked, this, [this] {
        try {
            shell::openWindow(shell::WindowIds::Indienstnemen, QStringLiteral("in dienst nemen"), this);
            shell::session().handOver.Toewijswagen = 0;
            Openen(m_ritnummer, m_routenummer);
        } catch (...) {
            shell::handleException();
        }
    });
    // Enter in the vehicle list sends, as the send button is the default one.
    NuToewijzen->setDefault(true);
}

void TFToewijzenRit::Openen(int ritnummer, int routenummer)
{
    m_ritnummer = ritnummer;
    m_routenummer = routenummer > 0 ? routenummer : 0;
    m_ride.reset();
    if (m_routenummer > 0) {
        setWindowTitle(QStringLiteral("Toewijzen van een combinatie van ritten"));
        const QList<AssignRide> rides = waitingRouteRides(m_db, m_company, m_routenummer);
        if (!rides.isEmpty())
            m_ride = rides.first();
    } else {
        setWindowTitle(QStringLiteral("Toewijzen van een ritopdracht"));
        m_ride = waitingRide(m_db, m_company, m_ritnummer);
    }
    // The proposals and the duty check work on a single ride only.
    Assistent->setEnabled(m_routenummer == 0);
    Punten->setEnabled(m_routenummer == 0);
    if (m_ride) {
        RitInfo->setText(QStringLiteral("Rit %1 - %2 - %3 %4 %5")
                             .arg(m_ride->pla_id)
                             .arg(m_ride->pla_datumtijd.toString(QStringLiteral("dd-MM-yyyy hh:mm")))
                             .arg(m_ride->pla_ophstraat.trimmed(), m_ride->pla_ophnummer.trimmed(),
                                  m_ride->pla_ophstad.trimmed()));
    } else {
        RitInfo->setText(QString::fromLatin1(kRideTaken));
    }
    NuToewijzen->setEnabled(m_ride.has_value());

    shell::HandOver &h = shell::session().handOver;
    m_vehicles = assignableVehicles(m_db, m_company, h.isSubCentrale ? h.isSubCentraleNummer : 0);
    Wagens->clear();
    for (const AssignVehicle &v : m_vehicles)
        Wagens->addItem(v.xWagen);
    const int preselect = h.Toewijswagen > 0 ? h.Toewijswagen : (m_ride ? m_ride->pla_wagen : 0);
    h.Toewijswagen = 0;
    if (!chooseVehicle(preselect))
        Wagens->setCurrentRow(-1);
    updateDutyLabel();
    NuToewijzen->setFocus();
}

bool TFToewijzenRit::chooseVehicle(int wagId)
{
    for (int row = 0; row < m_vehicles.size(); ++row) {
        if (wagId > 0 && m_vehicles.at(row).wag_id == wagId) {
            Wagens->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

const AssignVehicle *TFToewijzenRit::currentVehicle() const
{
    const int row = Wagens->currentRow();
    return row >= 0 && row < m_vehicles.size() ? &m_vehicles.at(row) : nullptr;
}

void TFToewijzenRit::updateDutyLabel()
{
    const AssignVehicle *v = currentVehicle();
    const bool show = shell::session().settings().isOn(QStringLiteral("ControleDienst")) && v && m_ride
                      && m_routenummer == 0 && dutyExceeded(v->lsn_einde, m_ride->pla_datumtijd, m_ride->pla_minuten);
    DienstLabel->setVisible(show);
}

bool TFToewijzenRit::NuToewijzenClick()
{
    bool sent = false;
    {
        Busy busy({NuToewijzen, InDienstNemen, Sluiten, Wagens});
        QApplication::processEvents();
        shell::host().KavriPlay(QStringLiteral("LEFT"));
        try {
            sent = send();
        } catch (...) {
            // A failure stops the send; the dialog stays open.
            shell::handleException();
        }
    }
    // A ride that is no longer waiting cannot be sent again.
    NuToewijzen->setEnabled(m_ride.has_value() && !m_assigned);
    return sent;
}

bool TFToewijzenRit::send()
{
    using platform::Button;
    using platform::MessageKind;
    const AssignVehicle *chosen = currentVehicle();
    if (!m_ride || !chosen) {
        platform::showMessage(this, box(MessageKind::Warning, QStringLiteral("Controle gegevens"),
                                        QStringLiteral("Voer een geldig wagennummer is voor deze rit"), Button::Ok));
        return false;
    }
    const AssignVehicle v = *chosen;
    if (m_ride->pla_planning_kavri > 0 && m_ride->pla_planning_kavri != v.wag_kavri
        && platform::showMessage(this, box(MessageKind::Question, QStringLiteral("Controle wagenplanning"),
                                           QStringLiteral("Toewijzen aan %1 wijkt af van planning %2, doorgaan?")
                                               .arg(v.wag_kavri)
                                               .arg(m_ride->pla_planning_kavri),
                                           Button::Yes | Button::No))
               != Button::Yes)
        return false;
    shell::WorkstationSettings &settings = shell::session().settings();
    if (m_routenummer == 0 && settings.isOn(QStringLiteral("ControleDienst"))
        && dutyExceeded(v.lsn_einde, m_ride->pla_datumtijd, m_ride->pla_minuten)
        && platform::showMessage(this, box(MessageKind::Information, QStringLiteral("Controle diensttijd chauffeur"),
                                           QStringLiteral("Diensttijd van de chauffeur zal overschreden worden, doorgaan?"),
                                           Button::Ok | Button::Cancel))
               != Button::Ok)
        return false;
    bool sendAllowed = true;
    if (settings.isOn(QStringLiteral("DataComGewenst")))
        sendAllowed = platform::showMessage(this, box(MessageKind::Question, QStringLiteral("Datacommunicatie controle"),
                                                      QStringLiteral("Indien mogelijk verzenden via datacommunicatie?"),
                                                      Button::Yes | Button::No))
                      == Button::Yes;

    AssignRequest rq;
    rq.company = m_company;
    rq.user = shell::session().userId();
    rq.ride = m_ride->pla_id;
    rq.route = m_routenummer;
    rq.vehicle = v.wag_id;
    rq.wagDatId = v.wag_dat_id;
    rq.sendAllowed = sendAllowed;
    rq.completeAtOnce = MeteenVrijmelden->isChecked();
    rq.keepInZone = VerwijderenUitZone->isChecked();
    const AssignResult result = assignRide(m_db, rq);
    if (result.status != AssignStatus::Assigned) {
        platform::showMessage(this, box(MessageKind::Warning, QStringLiteral("Controle gegevens"), result.message,
                                        Button::Ok));
        if (result.status == AssignStatus::RideTaken)
            Openen(m_ritnummer, m_routenummer);
        return false;
    }
    m_assigned = true;

    // The order leaves only now that the assignment stands.
    QList<AssignRide> delivered;
    if (m_routenummer > 0)
        delivered = allRouteRides(m_db, m_company, m_routenummer);
    else
        delivered.append(*m_ride);
    DeliveryUi ui;
    ui.parent = this;
    ui.sendSms = [this](const QString &text, const QString &number) {
        return messaging::composeSms(this, text, number);
    };
    const DeliveryResult delivery = deliverAssignment(m_db, v, delivered, m_routenummer > 0, sendAllowed, ui);
    if (!delivery.failures.isEmpty())
        platform::warning(this, delivery.failures.join(QLatin1Char('\n')), QStringLiteral("Verzenden naar de wagen"));

    // Driver points of the assigned rides.
    const shell::ConstantsRow &constants = shell::session().constants();
    if (constants.value(QStringLiteral("con_punten")).toInt() == 1) {
        const int perKm = constants.value(QStringLiteral("con_punten_km")).toInt();
        const int perAmount = constants.value(QStringLiteral("con_punten_bedrag")).toInt();
        for (const AssignRide &r : delivered) {
            if (!result.rides.contains(r.pla_id))
                continue;
            const int points = ridePoints(r.pla_km_sqr, r.pla_bedrag, perKm, perAmount);
            personnel::PuntenSaldo(m_db, r.pla_id, points, result.lsn_chf_id, QStringLiteral("Toewijzing ritopdracht"));
        }
    }
    if (m_routenummer == 0 && ZR->isChecked() && !m_ride->rei_zorvanlink.trimmed().isEmpty())
        shell::openWindow(shell::WindowIds::ZorvanLinkBericht, QStringLiteral("melding via Kavri Zorvan Link"), this,
                          linkNotice(*m_ride, ZRTonen->isChecked()));
    if (KlantInformerenPerSMS->isChecked())
        informCustomer(m_db, *m_ride, result, v.wag_id, ui);
    if (m_routenummer == 0 && m_ride->pla_bellen == 1)
        messaging::callViaSkype(this, m_ride->pla_telefoon, m_ride->pla_id);
    accept();
    return true;
}

} // namespace dispatch

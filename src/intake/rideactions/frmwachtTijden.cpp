#include "frmwachtTijden.h"

#include "timewindows.h"

#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/utils/timeutils.h>

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

QPointer<intake::TFwachtTijden> FwachtTijden;
QPointer<intake::TFTijdsvenstersKoerier> FTijdsvenstersKoerier;

namespace intake {

QDateTime MomentEdits::moment() const { return platform::localMoment(date->date(), time->time()); }

MomentEdits bindMoment(RideValues &ride, const QString &column, QWidget *owner)
{
    MomentEdits m;
    m.date = new QDateEdit(owner);
    m.date->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    m.date->setCalendarPopup(true);
    m.date->setObjectName(column + QStringLiteral("_datum"));
    m.time = new QTimeEdit(owner);
    m.time->setDisplayFormat(QStringLiteral("hh:mm"));
    m.time->setObjectName(column + QStringLiteral("_tijd"));
    const QDateTime value = ride.value(column).toDateTime();
    m.date->setDate(value.isValid() ? value.date() : QDate::currentDate());
    m.time->setTime(value.isValid() ? value.time() : QTime(0, 0));
    const auto write = [&ride, column, m] { ride.insert(column, m.moment()); };
    QObject::connect(m.date, &QDateEdit::dateChanged, owner, write);
    QObject::connect(m.time, &QTimeEdit::timeChanged, owner, write);
    return m;
}

namespace {

QHBoxLayout *pair(const MomentEdits &m)
{
    auto *row = new QHBoxLayout;
    row->addWidget(m.date);
    row->addWidget(m.time);
    return row;
}

} // namespace

TFwachtTijden::TFwachtTijden(RideValues &ride, QWidget *parent) : QDialog(parent), m_ride(ride)
{
    setObjectName(QStringLiteral("FwachtTijden"));
    setWindowTitle(QStringLiteral("Invoeren wacht- en retourtijden"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    startWacht = bindMoment(ride, QStringLiteral("pla_start_wacht"), this);
    eindWacht = bindMoment(ride, QStringLiteral("pla_eind_wacht"), this);
    startRetour = bindMoment(ride, QStringLiteral("pla_start_retour"), this);
    eindRetour = bindMoment(ride, QStringLiteral("pla_eind_retour"), this);
    const QList<std::tuple<const char *, const char *, const MomentEdits *>> rows{
        {"Datum aanvang wachttijd", "Tijdstip aanvang wachttijd", &startWacht},
        {"Datum einde wachttijd", "Tijdstip einde wachttijd", &eindWacht},
        {"Datum aanvang retour", "Tijdstip aanvang  retour", &startRetour},
        {"Datum einde  retour", "Tijdstip einde  retour", &eindRetour}};
    for (const auto &[dateCaption, timeCaption, edits] : rows) {
        form->addRow(QLatin1String(dateCaption), edits->date);
        form->addRow(QLatin1String(timeCaption), edits->time);
    }
    Wachtrit = new platform::ValueCombo(this);
    Wachtrit->setObjectName(QStringLiteral("pla_wachtrit"));
    Wachtrit->addChoice(0, QStringLiteral("Nee"));
    Wachtrit->addChoice(1, QStringLiteral("Ja"));
    Wachtrit->setValue(intOf(ride, "pla_wachtrit"));
    connect(Wachtrit, QOverload<int>::of(&QComboBox::activated), this,
            [this] { put(m_ride, "pla_wachtrit", Wachtrit->value().toInt()); });
    form->addRow(QStringLiteral("Gebruik maken van de wacht- en retourtijden bij Achmea export"), Wachtrit);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *save = new QPushButton(QStringLiteral("Opslaan en sluiten"), this);
    save->setObjectName(QStringLiteral("BtnOpslaan"));
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    close->setObjectName(QStringLiteral("BtnSluiten"));
    connect(save, &QPushButton::clicked, this, &TFwachtTijden::OpslaanEnSluiten);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

void TFwachtTijden::OpslaanEnSluiten()
{
    put(m_ride, "pla_wachttijd_minuten", waitingMinutes(startWacht.moment(), eindWacht.moment()));
    accept();
}

TFTijdsvenstersKoerier::TFTijdsvenstersKoerier(RideValues &ride, QWidget *parent) : QDialog(parent), m_ride(ride)
{
    setObjectName(QStringLiteral("FTijdsvenstersKoerier"));
    setWindowTitle(QStringLiteral("Tijdsvensters ritaanvraag"));
    auto *layout = new QVBoxLayout(this);
    auto *pickup = new QGroupBox(QStringLiteral("Ophalen tussen"), this);
    auto *pickupForm = new QFormLayout(pickup);
    ophVanaf = bindMoment(ride, QStringLiteral("pla_datumtijd_oph_vanaf"), this);
    ophTot = bindMoment(ride, QStringLiteral("pla_datumtijd_oph_tot"), this);
    pickupForm->addRow(QStringLiteral("Vanaf"), pair(ophVanaf));
    pickupForm->addRow(QStringLiteral("Tot"), pair(ophTot));
    auto *delivery = new QGroupBox(QStringLiteral("Leveren tussen"), this);
    auto *deliveryForm = new QFormLayout(delivery);
    bestVanaf = bindMoment(ride, QStringLiteral("pla_datumtijd_best_vanaf"), this);
    bestTot = bindMoment(ride, QStringLiteral("pla_datumtijd_best_tot"), this);
    deliveryForm->addRow(QStringLiteral("Vanaf"), pair(bestVanaf));
    deliveryForm->addRow(QStringLiteral("Tot"), pair(bestTot));
    layout->addWidget(pickup);
    layout->addWidget(delivery);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = new QPushButton(QStringLiteral("SLUITEN"), this);
    close->setObjectName(QStringLiteral("BtnSluiten"));
    connect(close, &QPushButton::clicked, this, &TFTijdsvenstersKoerier::Sluiten);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

void TFTijdsvenstersKoerier::showWindows()
{
    const QDateTime from = momentOf(m_ride, "pla_datumtijd_best_vanaf");
    const QDateTime to = momentOf(m_ride, "pla_datumtijd_best_tot");
    bestVanaf.date->setDate(from.date());
    bestVanaf.time->setTime(from.time());
    bestTot.date->setDate(to.date());
    bestTot.time->setTime(to.time());
}

void TFTijdsvenstersKoerier::Sluiten()
{
    if (deliveryInWeekend(m_ride)) {
        platform::MessageRequest m;
        m.kind = platform::MessageKind::Question;
        m.text = kWeekendQuestion;
        m.buttons = platform::Button::Yes | platform::Button::No;
        m.defaultButton = platform::Button::No;
        if (platform::showMessage(this, m) == platform::Button::Yes) {
            moveDeliveryToMonday(m_ride);
            showWindows();
        }
    }
    accept();
}

} // namespace intake

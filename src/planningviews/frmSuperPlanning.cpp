#include "frmSuperPlanning.h"

#include "rideactions.h"

#include <fleet/services.h>
#include <intake/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

namespace planningviews {

QPointer<TFSuperPlanning> FSuperPlanning;

namespace {
constexpr int kCardWidth = 208, kCardHeight = 186;

QString yesNo(int v) { return v == 1 ? QStringLiteral("J") : QStringLiteral("N"); }

QLabel *hinted(QWidget *parent, const QString &text, const QString &hint)
{
    auto *l = new QLabel(text, parent);
    l->setToolTip(hint);
    return l;
}
} // namespace

TFSuperPlanning::TFSuperPlanning(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Ongeplande ritten"));
    resize(1150, 700);
    MinDatum = MaxDatum = QDateTime(QDate::currentDate(), QTime(0, 0));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    layout->addWidget(bar);
    Datum = new QDateEdit(QDate::currentDate(), this);
    Datum->setDisplayFormat(QLocale(QLocale::Dutch).dateFormat(QLocale::LongFormat));
    Datum->setCalendarPopup(true);
    bar->addWidget(Datum);
    connect(Datum, &QDateEdit::dateChanged, this, [this](QDate d) {
        MinDatum = MaxDatum = QDateTime(d, QTime(0, 0));
        refresh();
    });
    AutomatischeUpdate = new QCheckBox(QStringLiteral("Automatische update inschakelen"), this);
    bar->addWidget(AutomatischeUpdate);
    bar->addAction(QStringLiteral("Sluiten"), this, &QWidget::close)->setToolTip(QStringLiteral("Sluit venster"));
    bar->addAction(QStringLiteral("Ritaanvraag"), this, [this] {
           try {
               shell::openWindow(shell::WindowIds::NieuweRitaanvraag, QStringLiteral("ritaanvraag"), this);
           } catch (...) {
               platform::handleException(this);
           }
           refresh();
       })
        ->setToolTip(QStringLiteral("Invoeren ritaanvraag"));
    BtnWijzigen = new QPushButton(QStringLiteral("Wijzigen"), this);
    BtnWijzigen->setToolTip(QStringLiteral("Wijzigen ritaanvraag"));
    bar->addWidget(BtnWijzigen);
    connect(BtnWijzigen, &QPushButton::clicked, this, &TFSuperPlanning::BtnWijzigenClick);
    BtnWagensZoeken = new QPushButton(QStringLiteral("Wagens"), this);
    BtnWagensZoeken->setToolTip(QStringLiteral("Wagens zoeken"));
    bar->addWidget(BtnWagensZoeken);
    connect(BtnWagensZoeken, &QPushButton::clicked, this, &TFSuperPlanning::BtnWagensZoekenClick);
    bar->addAction(QStringLiteral("+"), this, [this] { setRows(m_rows + 1); })->setToolTip(QStringLiteral("Meer regels"));
    bar->addAction(QStringLiteral("-"), this, [this] { setRows(m_rows - 1); })->setToolTip(QStringLiteral("Minder regels"));
    bar->addAction(QStringLiteral("+"), this, [this] { setColumns(m_columns + 1); })->setToolTip(QStringLiteral("Meer kolommen"));
    bar->addAction(QStringLiteral("-"), this, [this] { setColumns(m_columns - 1); })->setToolTip(QStringLiteral("Minder kolommen"));

    Leeg = new QLabel(QStringLiteral("GEEN RITOPDRACHTEN"), this);
    Leeg->setAlignment(Qt::AlignCenter);
    QFont big = Leeg->font();
    big.setPointSize(24);
    Leeg->setFont(big);
    layout->addWidget(Leeg, 1);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    layout->addWidget(m_scroll, 1);

    Automaat.setInterval(60000);
    connect(&Automaat, &QTimer::timeout, this, [this] {
        if (AutomatischeUpdate->isChecked())
            refresh();
    });
    Automaat.start();
    updateEnabling();
}

bool TFSuperPlanning::Openen()
{
    if (m_open)
        return true;
    try {
        intake::PlannerRideFilter f;
        f.company = m_company;
        f.from = QDateTime(MinDatum.date(), QTime(0, 0));
        f.to = QDateTime(MaxDatum.date(), QTime(23, 59, 59, 999));
        f.kind = QStringLiteral("S");
        f.singleOrHead = true;
        f.vehiclePlanned = intake::PlannerRideFilter::Planned::No;
        m_rides = intake::plannerRides(m_db, f);
        m_open = true;
    } catch (...) {
        m_rides.clear();
        platform::handleException(this);
    }
    build();
    return m_open;
}

void TFSuperPlanning::Sluiten()
{
    m_open = false;
}

void TFSuperPlanning::refresh()
{
    Sluiten();
    Openen();
}

void TFSuperPlanning::build()
{
    m_board = new QWidget;
    auto *grid = new QGridLayout(m_board);
    m_cards.clear();
    m_edits.clear();
    for (int i = 0; i < m_rides.size(); ++i) {
        const intake::PlannerRide &r = m_rides[i];
        auto *card = new QFrame(m_board);
        card->setFrameShape(QFrame::Box);
        card->setFixedSize(kCardWidth, kCardHeight);
        card->setAutoFillBackground(true);
        card->installEventFilter(this);
        auto *v = new QVBoxLayout(card);
        v->setContentsMargins(4, 2, 4, 2);
        v->setSpacing(1);
        auto *strip = new QHBoxLayout;
        strip->addWidget(hinted(card, r.pla_soortwagen, QStringLiteral("Soort wagen")));
        strip->addWidget(hinted(card, r.pla_soortvervoer, QStringLiteral("Soort vervoer")));
        strip->addWidget(hinted(card, QString::number(r.pla_lopers), QStringLiteral("Aantal personen")));
        strip->addWidget(hinted(card, yesNo(r.pla_combineren), QStringLiteral("Combineren")));
        strip->addWidget(hinted(card, yesNo(r.pla_rolstoel), QStringLiteral("Rolstoelvervoer")));
        strip->addStretch();
        auto *edit = new QLineEdit(QString::number(r.pla_planning_kavri), card);
        edit->setToolTip(QStringLiteral("Voer het wagennummer in"));
        edit->setMaximumWidth(50);
        edit->installEventFilter(this);
        // A typed number is posted when the edit is left or Enter is pressed, once.
        connect(edit, &QLineEdit::editingFinished, this, [this, i, edit] {
            if (edit->isModified()) {
                edit->setModified(false);
                postFleetNumber(i);
            }
        });
        strip->addWidget(edit);
        v->addLayout(strip);
        v->addWidget(new QLabel(QString::number(r.pla_id) + QStringLiteral("  ")
                                    + r.pla_datumtijd.toString(QStringLiteral("dd-MM-yyyy HH:mm")) + QStringLiteral("  ")
                                    + r.pla_tijdstip_locatie.time().toString(QStringLiteral("HH:mm")),
                                card));
        v->addWidget(new QLabel(QStringLiteral("Ophaaladres"), card));
        v->addWidget(new QLabel(r.pla_ophstraat + QLatin1Char(' ') + r.pla_ophnummer + QLatin1Char(' ') + r.pla_ophnummertoe, card));
        v->addWidget(new QLabel(r.pla_ophstad + QLatin1Char(' ') + r.pla_ophpostcode, card));
        v->addWidget(new QLabel(QStringLiteral("Bestemming"), card));
        v->addWidget(new QLabel(r.pla_besstraat + QLatin1Char(' ') + r.pla_bestnummer + QLatin1Char(' ') + r.pla_bestnummertoe, card));
        v->addWidget(new QLabel(r.pla_beststad + QLatin1Char(' ') + r.pla_bestpostcode, card));
        v->addWidget(new QLabel(QStringLiteral("Naam reiziger / Opmerking"), card));
        v->addWidget(new QLabel(r.pla_naam_reiziger + QStringLiteral(" / ") + r.pla_opmerking, card));
        grid->addWidget(card, i / m_columns, i % m_columns);
        m_cards.append(card);
        m_edits.append(edit);
    }
    grid->setRowStretch(int(m_rides.size() / std::max(1, m_columns)) + 1, 1);
    grid->setColumnStretch(m_columns, 1);
    // The old board may hold the edit whose signal brought us here: it goes once that returns.
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater();
    m_scroll->setWidget(m_board);
    m_scroll->setMinimumHeight(std::min(m_rows, 6) * (kCardHeight + 6));
    const bool empty = m_rides.isEmpty();
    Leeg->setVisible(empty);
    m_scroll->setVisible(!empty);
    m_current = -1;
    setCurrent(empty ? -1 : 0);
}

void TFSuperPlanning::setCurrent(int card)
{
    m_current = card >= 0 && card < m_cards.size() ? card : -1;
    for (int i = 0; i < m_cards.size(); ++i) {
        QPalette p = m_cards[i]->palette();
        p.setColor(QPalette::Window, i == m_current ? QColor(Qt::yellow) : palette().color(QPalette::Window));
        m_cards[i]->setPalette(p);
    }
    updateEnabling();
}

bool TFSuperPlanning::canMakeStandingRide() const
{
    return m_current >= 0 && m_rides[m_current].pla_van == 0 && m_rides[m_current].pla_ntr == 0;
}

bool TFSuperPlanning::canInterruptTraveller() const { return m_current >= 0 && m_rides[m_current].pla_van != 1; }

void TFSuperPlanning::updateEnabling()
{
    BtnWijzigen->setEnabled(m_current >= 0);
    BtnWagensZoeken->setEnabled(m_current >= 0);
}

void TFSuperPlanning::setRows(int rows)
{
    m_rows = std::max(1, rows);
    build();
}

void TFSuperPlanning::setColumns(int columns)
{
    m_columns = std::max(1, columns);
    build();
}

void TFSuperPlanning::postFleetNumber(int card)
{
    if (card < 0 || card >= m_rides.size())
        return;
    setCurrent(card);
    QLineEdit *edit = m_edits[card];
    bool ok = false;
    const int number = edit->text().trimmed().toInt(&ok);
    if (!ok || number <= 0)
        return;   // nothing to plan on
    try {
        if (!planFleetNumber(card, number)) {
            platform::showMessage(this, {platform::MessageKind::Information, QStringLiteral("Plannen ritopdracht"),
                                         QStringLiteral("Wagennummer niet gevonden of niet beschikbaar"), platform::Button::Ok});
            edit->setText(QStringLiteral("0"));
            return;
        }
    } catch (...) {
        platform::handleException(this);
    }
    refresh();
}

bool TFSuperPlanning::planFleetNumber(int card, int number)
{
    const auto vehicle = fleet::plannableVehicle(m_db, m_company, number);
    if (!vehicle)
        return false;
    if (const auto refused = planOnVehicle(m_db, m_company, m_rides[card].pla_id, vehicle->wag_id, vehicle->wag_kavri))
        platform::warning(this, *refused, QStringLiteral("Plannen ritopdracht"));
    return true;
}

void TFSuperPlanning::BtnWijzigenClick()
{
    if (m_current < 0)
        return;
    try {
        shell::openWindow(shell::WindowIds::Ritaanvraag, QStringLiteral("ritaanvraag"), this, m_rides[m_current].pla_id);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFSuperPlanning::BtnWagensZoekenClick()
{
    if (m_current < 0)
        return;
    const int card = m_current;
    try {
        // The dispatch's proposal of the vehicles in service by road distance; a vehicle that
        // is no longer plannable is passed over.
        const int kavri = shell::openWindow(shell::WindowIds::DichtWagen, QStringLiteral("Wagenpositie / ritopdracht"), this,
                                            m_rides[card].pla_id)
                              .toInt();
        if (kavri <= 0 || !planFleetNumber(card, kavri))
            return;
    } catch (...) {
        platform::handleException(this);
    }
    refresh();
}

void TFSuperPlanning::Omzettennaarnoteerrit()
{
    if (!canMakeStandingRide())
        return;
    const platform::Button answer = platform::showMessage(
        this, {platform::MessageKind::Question, QStringLiteral("Omzetten noteerrit"),
               QStringLiteral("Noteerrit maken van deze opdracht?"), platform::Button::Yes | platform::Button::No});
    if (answer != platform::Button::Yes)
        return;
    try {
        // The ride stays a noted ride whether or not its times are saved.
        if (makeStandingRide(m_db, m_company, m_rides[m_current].pla_id))
            shell::openWindow(shell::WindowIds::NTRTijdstippen, QStringLiteral("Onderhoud tijdstippen"), this,
                              m_rides[m_current].pla_id);
        else
            platform::warning(this, kRidePlannedMeanwhile, QStringLiteral("Omzetten noteerrit"));
    } catch (...) {
        platform::handleException(this);
    }
    refresh();
}

void TFSuperPlanning::Reizigeronderbreken()
{
    if (!canInterruptTraveller())
        return;
    shell::openWindow(shell::WindowIds::Onderbrekingen, QStringLiteral("Onderbrekingen per reiziger"), this,
                      m_rides[m_current].pla_reiziger);
    refresh();
}

bool TFSuperPlanning::eventFilter(QObject *watched, QEvent *event)
{
    const int card = int(m_cards.indexOf(qobject_cast<QWidget *>(watched)));
    const int edit = int(m_edits.indexOf(qobject_cast<QLineEdit *>(watched)));
    const int index = card >= 0 ? card : edit;
    if (index >= 0 && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn))
        setCurrent(index);
    if (card >= 0 && event->type() == QEvent::ContextMenu) {
        setCurrent(card);
        QMenu menu(this);
        menu.addAction(QStringLiteral("Omzetten naar noteerrit"), this, &TFSuperPlanning::Omzettennaarnoteerrit)
            ->setEnabled(canMakeStandingRide());
        menu.addAction(QStringLiteral("Reiziger onderbreken"), this, &TFSuperPlanning::Reizigeronderbreken)
            ->setEnabled(canInterruptTraveller());
        menu.exec(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFSuperPlanning::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_open)
        Openen();
}

void TFSuperPlanning::closeEvent(QCloseEvent *event)
{
    Sluiten();
    QDialog::closeEvent(event);
}

} // namespace planningviews

#include "frmvisplanning.h"

#include "planneractions.h"
#include "plannerdata.h"

#include <intake/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/ui/buttonbar.h>

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace planningviews {

QPointer<TFvisplanning> Fvisplanning;

namespace {
const char *const kSearchKinds[] = {"Zoeken straatnaam ophaaladres", "Zoeken stad ophaaladres",
                                    "Zoeken straatnaam bestemming", "Zoeken stad bestemming", "Zoeken op reiziger",
                                    "Zoeken op opmerking"};
const char *const kSearchColumns[] = {"pla_ophstraat", "pla_ophstad", "pla_besstraat", "pla_beststad",
                                      "pla_naam_reiziger", "pla_opmerking"};
const char *const kGridTitles[] = {"Ritnummer", "Planning", "Route", "Tijdstip", "Locatie", "Naam reiziger",
                                   "Ophaaladres", "Huisnummer", "Stad", "Bestemming", "Huisnummer", "Stad",
                                   "Opmerking", "SV", "SW"};

FrameOptions vehicleOptions()
{
    FrameOptions o;
    o.caption = QStringLiteral("Grafische planning wagens per dag");
    o.title = QStringLiteral("Bezetting wagens per uur");
    o.start = 6;
    o.end = 23;
    o.block = 15;
    o.filter = true;
    o.filterLabel = QStringLiteral("Filter op wagen:");
    return o;
}
} // namespace

TFvisplanning::TFvisplanning(platform::Db &db, int company, QWidget *parent)
    : PlannerFrame(db, company, vehicleOptions(), parent)
{
    SMSVerzenden = new QPushButton(QStringLiteral("SMS verzenden"), this);
    SMSVerzenden->hide();
    bottomBar()->addWidget(SMSVerzenden);
    connect(SMSVerzenden, &QPushButton::clicked, this, &TFvisplanning::BtnSendEMailClick);

    auto *box = new QGroupBox(QStringLiteral("Zoeken naar routes / ritten"), this);
    auto *boxLayout = new QVBoxLayout(box);
    Zoeksleutel = new QLineEdit(box);
    boxLayout->addWidget(Zoeksleutel);
    auto *kinds = new QGroupBox(QStringLiteral("Zoekactie"), box);
    auto *kindLayout = new QVBoxLayout(kinds);
    ZoekGroep = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        auto *r = new QRadioButton(QString::fromUtf8(kSearchKinds[i]), kinds);
        r->setChecked(i == 0);
        ZoekGroep->addButton(r, i);
        kindLayout->addWidget(r);
    }
    boxLayout->addWidget(kinds);
    auto *find = new QPushButton(QStringLiteral("ZOEK"), box);
    boxLayout->addWidget(find);
    sidePanel()->insertWidget(1, box);
    connect(find, &QPushButton::clicked, this, &TFvisplanning::Zoeken);
    connect(Zoeksleutel, &QLineEdit::returnPressed, this, &TFvisplanning::Zoeken);

    DBGrid1 = new QTableWidget(0, 15, this);
    for (int i = 0; i < 15; ++i)
        DBGrid1->setHorizontalHeaderItem(i, new QTableWidgetItem(QString::fromUtf8(kGridTitles[i])));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setMaximumHeight(160);
    centre()->addWidget(DBGrid1);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (QTableWidgetItem *item = DBGrid1->item(row, 0)) {
            openRideOrRoute(this, this->db(), this->company(), item->text().toInt(), MinDatum, MaxDatum);
            refresh();
        }
    });

    connect(planner(), &platform::PlannerView::itemEnter, this, [this](qint64 id) {
        ritnummer = int(id);
        SMSVerzenden->show();
    });
    connect(planner(), &platform::PlannerView::itemExit, this, [this](qint64) { SMSVerzenden->hide(); });
    connect(planner(), &platform::PlannerView::itemDoubleClicked, this, [this](qint64 id) {
        try {
            openRideOrRoute(this, this->db(), this->company(), int(id), MinDatum, MaxDatum);
        } catch (...) {
            platform::handleException(this);
        }
        refresh();
    });
}

void TFvisplanning::load()
{
    const std::optional<int> filter = myfilter.isEmpty() ? std::nullopt : std::optional(myfilter.toInt());
    loadVehiclePlanner(db(), company(), {MinDatum.date(), MaxDatum.date()}, filter, planner()->model());
}

void TFvisplanning::Zoeken()
{
    const int kind = std::max(0, ZoekGroep->checkedId());
    const QDate day = calendar() ? calendar()->calendar()->selectedDate() : MinDatum.date();
    intake::PlannerRideFilter f;
    f.company = company();
    f.from = QDateTime(day, QTime(0, 0));
    f.to = QDateTime(day.addDays(1), QTime(0, 0));
    f.kind = QStringLiteral("S");
    f.searchColumn = QString::fromLatin1(kSearchColumns[kind]);
    f.searchText = Zoeksleutel->text();
    try {
        const QList<intake::PlannerRide> rides = intake::plannerRides(db(), f);
        DBGrid1->setRowCount(int(rides.size()));
        for (int i = 0; i < rides.size(); ++i) {
            const intake::PlannerRide &r = rides[i];
            const QStringList cells{QString::number(r.pla_id), QString::number(r.pla_planning_kavri),
                                    QString::number(r.pla_route), r.pla_tijdstip.time().toString(QStringLiteral("HH:mm")),
                                    r.pla_tijdstip_locatie.time().toString(QStringLiteral("HH:mm")), r.pla_naam_reiziger,
                                    r.pla_ophstraat, r.pla_ophnummer, r.pla_ophstad, r.pla_besstraat, r.pla_bestnummer,
                                    r.pla_beststad, r.pla_opmerking, r.pla_soortvervoer, r.pla_soortwagen};
            for (int c = 0; c < cells.size(); ++c)
                DBGrid1->setItem(i, c, new QTableWidgetItem(cells[c]));
        }
    } catch (...) {
        platform::handleException(this);
    }
}

void TFvisplanning::BtnSendEMailClick()
{
    try {
        sendSmsToPlannedDriver(this, db(), company(), ritnummer, false);
    } catch (...) {
        platform::handleException(this);
    }
}

} // namespace planningviews

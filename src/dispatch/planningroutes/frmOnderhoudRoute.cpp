#include "frmOnderhoudRoute.h"

#include <intake/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/gridkit.h>

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace dispatch {

QPointer<TFOnderhoudRoute> FOnderhoudRoute;

namespace {

QColor actionColour(const QString &action)
{
    if (action == QLatin1String("INSTAP"))
        return Qt::green;
    if (action == QLatin1String("UITSTAP"))
        return Qt::yellow;
    if (action == QLatin1String("STOP"))
        return Qt::red;
    return Qt::magenta;
}

} // namespace

TFOnderhoudRoute::TFOnderhoudRoute(platform::Db &db, int company, int route, QWidget *parent)
    : QDialog(parent), route(route), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FOnderhoudRoute"));
    setWindowTitle(QStringLiteral("Onderhoud van een route"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    BtnOK = new QPushButton(QStringLiteral("Aanpassingen opslaan"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setToolTip(QStringLiteral("Aanpassingen opslaan in de planning"));
    top->addWidget(BtnOK);
    progress = new QProgressBar(this);
    progress->hide();
    top->addWidget(progress);
    top->addStretch();
    layout->addLayout(top);
    DBAdvGrid1 = new QTableWidget(this);
    DBAdvGrid1->setObjectName(QStringLiteral("DBAdvGrid1"));
    platform::setupListGrid(DBAdvGrid1, {QStringLiteral("Reiziger"), QStringLiteral("Locatie"), QStringLiteral("Actie"),
                                         QStringLiteral("Rit"), QStringLiteral("Positie"), QStringLiteral("Instap"),
                                         QStringLiteral("Uitstap"), QStringLiteral("Teller"), QStringLiteral("Tijd"),
                                         QStringLiteral("Tijd op locatie")});
    DBAdvGrid1->verticalHeader()->setDefaultSectionSize(40);
    DBAdvGrid1->viewport()->installEventFilter(this);
    layout->addWidget(DBAdvGrid1, 1);
    AlertPaneel = new QLabel(this);
    AlertPaneel->setObjectName(QStringLiteral("AlertPaneel"));
    AlertPaneel->setStyleSheet(QStringLiteral("QLabel { color: white; background: red; }"));
    layout->addWidget(AlertPaneel);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    BtnSluit = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnSluit->setObjectName(QStringLiteral("BtnSluit"));
    bottom->addWidget(BtnSluit);
    layout->addLayout(bottom);
    resize(1000, 600);
    alertTimer = new QTimer(this);
    alertTimer->setSingleShot(true);
    alertTimer->setInterval(5000);
    connect(alertTimer, &QTimer::timeout, AlertPaneel, &QLabel::clear);
    connect(BtnOK, &QPushButton::clicked, this, &TFOnderhoudRoute::BtnOKClick);
    connect(BtnSluit, &QPushButton::clicked, this, &QDialog::reject);
    rows = planningroutes::stopRows(planningroutes::routeStopRides(db, company, route));
    showRows();
}

TFOnderhoudRoute::~TFOnderhoudRoute() = default;

void TFOnderhoudRoute::showRows()
{
    DBAdvGrid1->setRowCount(0);
    DBAdvGrid1->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const planningroutes::StopRow &r = rows[i];
        const QStringList cells{r.pla_naam_reiziger, r.pla_locatie, r.pla_actie, QString::number(r.pla_id),
                                QString::number(r.pla_volgorde), QString::number(r.pla_van), QString::number(r.pla_naar),
                                QString::number(r.pla_volgorde), r.pla_tijdstip.toString(QStringLiteral("HH:mm")),
                                r.pla_tijdstiplocatie.toString(QStringLiteral("HH:mm"))};
        for (int c = 0; c < cells.size(); ++c) {
            QTableWidgetItem *item = platform::gridCell(cells[c]);
            item->setBackground(actionColour(r.pla_actie));
            item->setForeground(Qt::black);
            DBAdvGrid1->setItem(i, c, item);
        }
    }
}

void TFOnderhoudRoute::moveRow(int from, int to)
{
    const QString refusal = planningroutes::swapStops(rows, from, to);
    if (!refusal.isEmpty()) {
        AlertPaneel->setText(refusal);
        alertTimer->start();
        return;
    }
    showRows();
    if (to >= 0 && to < DBAdvGrid1->rowCount())
        DBAdvGrid1->setCurrentCell(to, 0);
}

bool TFOnderhoudRoute::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBAdvGrid1->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            DragStart = DBAdvGrid1->rowAt(static_cast<QMouseEvent *>(event)->position().toPoint().y());
        else if (event->type() == QEvent::MouseButtonRelease && DragStart >= 0) {
            const int DragEind = DBAdvGrid1->rowAt(static_cast<QMouseEvent *>(event)->position().toPoint().y());
            const int from = DragStart;
            DragStart = -1;
            if (DragEind >= 0 && DragEind != from)
                moveRow(from, DragEind);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFOnderhoudRoute::BtnOKClick()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de gegevens op te slaan in de planning?"),
                            QStringLiteral("Opslaan gegevens")))
        return;
    progress->setMaximum(int(rows.size()));
    progress->show();
    try {
        // All positions in one go, so a half-saved order never reaches the route.
        const intake::RouteWrite w = intake::setRoutePositions(m_db, m_company, route, planningroutes::positionsOf(rows));
        progress->setValue(int(rows.size()));
        if (!w.ok) {
            progress->hide();
            platform::checkFailed(this, w.refusal);
            return;
        }
    } catch (...) {
        progress->hide();
        platform::handleException(this);
        return;
    }
    accept();
}

} // namespace dispatch

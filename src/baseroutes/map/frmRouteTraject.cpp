#include "frmRouteTraject.h"

#include "routemap.h"

#include "../formhelpers.h"
#include "../routes/travellers.h"

#include <shell/services.h>

#include <platform/db.h>

#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>

namespace baseroutes {

TFRouteTraject::TFRouteTraject(const RouteMapPlan &plan, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRouteTraject"));
    setWindowTitle(plan.caption);
    auto *layout = new QHBoxLayout(this);
    Traject = new QListWidget(this);
    Traject->addItem(plan.stops.origin.address);
    for (const RouteStop &s : plan.stops.waypoints)
        Traject->addItem(s.address);
    if (!plan.stops.destination.address.isEmpty())
        Traject->addItem(plan.stops.destination.address);
    auto *side = new QVBoxLayout;
    side->addWidget(Traject, 1);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    side->addWidget(close);
    layout->addLayout(side);
    WebBrowser1 = new platform::ui::MapPage(routeMapOptions(), this);
    WebBrowser1->setMinimumSize(700, 500);
    layout->addWidget(WebBrowser1, 1);
    drawRouteStops(*WebBrowser1, plan.stops);
}

void showRouteMap(QWidget *parent, platform::Db &db, int company, int rooId, int day)
{
    const bool fromLocation = db.scalar(QStringLiteral("select roo_richting from roosters where roo_id = :r and roo_xmltag = :c"),
                                        {{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}})
                                  .toInt()
        != 0;
    if (travellersOfDay(db, company, rooId, day, fromLocation).rows.size() > kRouteMapMaxTravellers) {
        shell::openWindow(shell::WindowIds::Mapkaart, QStringLiteral("overzicht in- en uitstap locaties"), parent,
                          positionsOverview(db, company, rooId));
        return;
    }
    if (!shell::session().Zorvan.Online)
        return;
    const RouteMapPlan plan = routeMapPlan(db, company, rooId, day);
    if (plan.refusal) {
        controlMessage(parent, *plan.refusal);
        return;
    }
    TFRouteTraject dialog(plan, parent);
    dialog.exec();
}

} // namespace baseroutes

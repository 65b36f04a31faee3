#include "frmRouteKaart.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dispatch {

QList<platform::ui::MapMarker> TFRouteKaart::markers(const QList<Point> &points)
{
    QList<platform::ui::MapMarker> out;
    for (const Point &p : points) {
        if (p.lat == 0 && p.lon == 0)
            continue;
        out.append({.id = p.rit, .lat = p.lat, .lon = p.lon,
                    .popup = (p.instap ? QStringLiteral("Instap ") : QStringLiteral("Uitstap ")) + QString::number(p.positie)
                             + u'\n' + p.naam + u'\n' + p.adres + QStringLiteral("\nRit ") + QString::number(p.rit),
                    .tooltip = p.naam,
                    .label = QString::number(p.positie),
                    .color = p.instap ? QStringLiteral("#7cc576") : QStringLiteral("#f08a7e")});
    }
    return out;
}

platform::ui::MapLine TFRouteKaart::line(const QList<Point> &points)
{
    QList<Point> ordered;
    for (const Point &p : points)
        if (p.lat != 0 || p.lon != 0)
            ordered << p;
    // Boardings before alightings at an equal position, as the vehicle drives them.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Point &a, const Point &b) {
        return a.positie != b.positie ? a.positie < b.positie : a.instap && !b.instap;
    });
    platform::ui::MapLine l;
    for (const Point &p : ordered)
        l.points.append({p.lat, p.lon});
    return l;
}

TFRouteKaart::TFRouteKaart(const QList<Point> &points, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRouteKaart"));
    setWindowTitle(QStringLiteral("In- en uitstap posities route"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Kaart = new platform::ui::MapPage(this);
    Kaart->setObjectName(QStringLiteral("Kaart"));
    Kaart->setMinimumSize(800, 550);
    layout->addWidget(Kaart, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 0, 6, 6);
    buttons->addStretch();
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    close->setObjectName(QStringLiteral("BtnSluiten"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    Kaart->addMarkers(markers(points));
    Kaart->addLine(line(points));
    Kaart->fitBounds();
}

} // namespace dispatch

#include "rosterpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace personnel {

namespace {

constexpr int kSize = 16;

QImage blank()
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

template <typename Draw>
QImage drawn(Draw draw)
{
    QImage image = blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    draw(p);
    return image;
}

} // namespace

QList<QImage> rosterPictures()
{
    static const QList<QImage> pictures = [] {
        QList<QImage> list;
        list << blank();
        list << drawn([](QPainter &p) {   // 1 clock
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.drawLine(QPointF(8, 8), QPointF(8, 4));
            p.drawLine(QPointF(8, 8), QPointF(11, 9));
        });
        list << drawn([](QPainter &p) {   // 2 car
            p.setBrush(QColor(0x30, 0x60, 0xc0));
            p.drawRoundedRect(QRectF(1, 6, 14, 5), 1.5, 1.5);
            p.drawRect(QRectF(4, 3, 7, 4));
            p.setBrush(Qt::black);
            p.drawEllipse(QRectF(3, 10, 3, 3));
            p.drawEllipse(QRectF(10, 10, 3, 3));
        });
        list << drawn([](QPainter &p) {   // 3 person
            p.setBrush(QColor(0xf0, 0xc0, 0x90));
            p.drawEllipse(QRectF(5, 1, 6, 6));
            p.setBrush(QColor(0x40, 0x80, 0x40));
            p.drawRoundedRect(QRectF(3, 8, 10, 7), 2, 2);
        });
        list << drawn([](QPainter &p) {   // 4 star
            QPolygonF star;
            for (int i = 0; i < 10; ++i) {
                const double r = i % 2 == 0 ? 7 : 3;
                const double a = (i * 36 - 90) * 3.14159265 / 180;
                star << QPointF(8 + r * std::cos(a), 8 + r * std::sin(a));
            }
            p.setBrush(QColor(0xff, 0xd0, 0x00));
            p.drawPolygon(star);
        });
        list << drawn([](QPainter &p) {   // 5 to do: an open box
            p.setBrush(Qt::white);
            p.drawRect(QRectF(2.5, 2.5, 11, 11));
        });
        list << drawn([](QPainter &p) {   // 6 done: a ticked box
            p.setBrush(Qt::white);
            p.drawRect(QRectF(2.5, 2.5, 11, 11));
            p.setPen(QPen(QColor(0x00, 0x90, 0x00), 2));
            p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 11), QPointF(12, 4.5)}));
        });
        list << drawn([](QPainter &p) {   // 7 warning
            p.setBrush(QColor(0xff, 0xa0, 0x00));
            p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(15, 14.5), QPointF(1, 14.5)}));
            p.drawLine(QPointF(8, 6), QPointF(8, 10));
            p.drawPoint(QPointF(8, 12.5));
        });
        list << drawn([](QPainter &p) {   // 8 sick: a red cross
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xd0, 0x00, 0x00));
            p.drawRect(QRectF(6, 2, 4, 12));
            p.drawRect(QRectF(2, 6, 12, 4));
        });
        list << drawn([](QPainter &p) {   // 9 flag
            p.drawLine(QPointF(3, 1), QPointF(3, 15));
            p.setBrush(QColor(0xd0, 0x20, 0x20));
            p.drawPolygon(QPolygonF({QPointF(3, 2), QPointF(13, 5), QPointF(3, 8)}));
        });
        list << drawn([](QPainter &p) {   // 10 house
            p.setBrush(QColor(0xc0, 0x60, 0x30));
            p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(15, 8), QPointF(1, 8)}));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3, 8, 10, 6.5));
        });
        list << drawn([](QPainter &p) {   // 11 night: a moon
            QPainterPath moon;
            moon.addEllipse(QRectF(2, 2, 12, 12));
            QPainterPath bite;
            bite.addEllipse(QRectF(6, 0, 11, 11));
            p.setBrush(QColor(0x30, 0x30, 0x80));
            p.drawPath(moon.subtracted(bite));
        });
        return list;
    }();
    return pictures;
}

QStringList rosterPictureNames()
{
    return {QStringLiteral("Geen"),   QStringLiteral("Klok"),        QStringLiteral("Wagen"),
            QStringLiteral("Persoon"), QStringLiteral("Ster"),        QStringLiteral("Open"),
            QStringLiteral("Gereed"), QStringLiteral("Waarschuwing"), QStringLiteral("Ziek"),
            QStringLiteral("Vlag"),   QStringLiteral("Thuis"),       QStringLiteral("Nacht")};
}

int toggledPicture(int picture) { return picture == 5 ? 6 : 5; }

} // namespace personnel

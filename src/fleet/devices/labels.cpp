#include "labels.h"

#include <platform/atomicfile.h>

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace fleet {

QString LabelDocument::GetObjectNames(bool variableOnly) const
{
    QStringList names;
    for (const LabelObject &o : objects)
        if (!variableOnly || o.variable)
            names << o.name;
    return names.join(QLatin1Char('|'));
}

QString LabelDocument::GetText(const QString &name) const
{
    for (const LabelObject &o : objects)
        if (o.name == name)
            return o.text;
    return {};
}

bool LabelDocument::SetField(const QString &name, const QString &text)
{
    for (LabelObject &o : objects)
        if (o.name == name) {
            o.text = text;
            return true;
        }
    return false;
}

int LabelDocument::AddressFieldCount() const
{
    return int(std::count_if(objects.cbegin(), objects.cend(), [](const LabelObject &o) { return o.kind == LabelObject::Address; }));
}

static LabelObject *addressObject(QList<LabelObject> &objects, int n)
{
    int seen = 0;
    for (LabelObject &o : objects)
        if (o.kind == LabelObject::Address && ++seen == n)
            return &o;
    return nullptr;
}

bool LabelDocument::SetAddress(int n, const QString &text)
{
    LabelObject *o = addressObject(objects, n);
    if (!o)
        return false;
    o->text = text;
    return true;
}

bool LabelDocument::PostNet(int n, const QString &position)
{
    LabelObject *o = addressObject(objects, n);
    if (!o)
        return false;
    o->barcode = position;
    return true;
}

LabelDocument defaultAddressLabel()
{
    LabelDocument d;
    LabelObject address;
    address.name = QStringLiteral("Adres");
    address.kind = LabelObject::Address;
    address.rect = QRectF(3, 2, 83, 32);
    d.objects << address;
    return d;
}

QStringList splitObjectNames(const QString &names)
{
    QStringList out;
    QString rest = names;
    while (!rest.isEmpty()) {
        if (rest.startsWith(QLatin1Char('|'))) {
            out << rest;
            break;
        }
        const qsizetype bar = rest.indexOf(QLatin1Char('|'));
        if (bar < 0) {
            out << rest;
            break;
        }
        out << rest.left(bar);
        rest = rest.mid(bar + 1);
    }
    return out;
}

std::optional<LabelDocument> readLabelFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    QXmlStreamReader xml(&file);
    LabelDocument d;
    d.objects.clear();
    // The root element is the label; its children are the objects.
    const bool isLabel = xml.readNextStartElement() && xml.name() == QLatin1String("label");
    if (isLabel) {
        d.size = QSizeF(xml.attributes().value(QLatin1String("width")).toDouble(),
                        xml.attributes().value(QLatin1String("height")).toDouble());
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("object")) {
                xml.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes a = xml.attributes();
            LabelObject o;
            o.name = a.value(QLatin1String("name")).toString();
            o.kind = a.value(QLatin1String("kind")) == QLatin1String("address") ? LabelObject::Address : LabelObject::Text;
            o.variable = a.value(QLatin1String("variable")) != QLatin1String("false");
            o.rect = QRectF(a.value(QLatin1String("left")).toDouble(), a.value(QLatin1String("top")).toDouble(),
                            a.value(QLatin1String("width")).toDouble(), a.value(QLatin1String("height")).toDouble());
            if (a.hasAttribute(QLatin1String("size")))
                o.pointSize = a.value(QLatin1String("size")).toDouble();
            if (a.hasAttribute(QLatin1String("barcode")))
                o.barcode = a.value(QLatin1String("barcode")).toString();
            o.text = xml.readElementText();
            d.objects << o;
        }
    }
    if (xml.hasError() || !isLabel || d.size.isEmpty()) {
        if (error)
            *error = xml.hasError() ? xml.errorString() : QStringLiteral("geen label");
        return std::nullopt;
    }
    return d;
}

QString writeLabelFile(const LabelDocument &d, const QString &path)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("label"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(d.size.width()));
    xml.writeAttribute(QStringLiteral("height"), QString::number(d.size.height()));
    for (const LabelObject &o : d.objects) {
        xml.writeStartElement(QStringLiteral("object"));
        xml.writeAttribute(QStringLiteral("name"), o.name);
        xml.writeAttribute(QStringLiteral("kind"), o.kind == LabelObject::Address ? QStringLiteral("address") : QStringLiteral("text"));
        xml.writeAttribute(QStringLiteral("variable"), o.variable ? QStringLiteral("true") : QStringLiteral("false"));
        xml.writeAttribute(QStringLiteral("left"), QString::number(o.rect.left()));
        xml.writeAttribute(QStringLiteral("top"), QString::number(o.rect.top()));
        xml.writeAttribute(QStringLiteral("width"), QString::number(o.rect.width()));
        xml.writeAttribute(QStringLiteral("height"), QString::number(o.rect.height()));
        xml.writeAttribute(QStringLiteral("size"), QString::number(o.pointSize));
        xml.writeAttribute(QStringLiteral("barcode"), o.barcode);
        xml.writeCharacters(o.text);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return platform::writeFileAtomically(path, bytes);
}

void paintLabel(QPainter &p, const LabelDocument &d, const QRectF &page)
{
    const double sx = page.width() / d.size.width();
    const double sy = page.height() / d.size.height();
    for (const LabelObject &o : d.objects) {
        QRectF r(page.left() + o.rect.left() * sx, page.top() + o.rect.top() * sy, o.rect.width() * sx, o.rect.height() * sy);
        QFont f(QStringLiteral("DejaVu Sans"));
        // Points to device units: a point is 25.4/72 millimetres.
        f.setPixelSize(std::max(1, int(o.pointSize * 25.4 / 72 * sy)));
        p.setFont(f);
        p.setPen(Qt::black);
        if (o.kind == LabelObject::Address && o.barcode != QLatin1String("None")) {
            // The postal barcode: a row of bars over the digits of the address.
            const double h = r.height() / 5;
            const QRectF bars = o.barcode == QLatin1String("Top") ? QRectF(r.left(), r.top(), r.width(), h)
                                                                  : QRectF(r.left(), r.bottom() - h, r.width(), h);
            QString digits;
            for (QChar c : o.text)
                if (c.isDigit())
                    digits += c;
            const double step = digits.isEmpty() ? 0 : bars.width() / (digits.size() * 2);
            for (int i = 0; i < digits.size(); ++i) {
                const double tall = digits[i].digitValue() % 2 ? 1.0 : 0.5;
                p.fillRect(QRectF(bars.left() + i * 2 * step, bars.bottom() - bars.height() * tall, step, bars.height() * tall),
                           Qt::black);
            }
            r = o.barcode == QLatin1String("Top") ? r.adjusted(0, h, 0, 0) : r.adjusted(0, 0, 0, -h);
        }
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, o.text);
    }
}

QString brotherPrintOption(int count) { return QStringLiteral("KavriZorvanBrother, ") + QString::number(count); }

} // namespace fleet

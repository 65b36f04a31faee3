#include "format.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace platform::report {

namespace {

const QLocale &dutch()
{
    static const QLocale locale(QLocale::Dutch, QLocale::Netherlands);
    return locale;
}

bool isNumericMask(const QString &mask)
{
    return mask.contains(u'#') || mask.contains(u'0');
}

bool isDateMask(const QString &mask)
{
    for (const QChar c : mask)
        if (c == u'd' || c == u'M' || c == u'y' || c == u'H' || c == u'h' || c == u'm' || c == u's')
            return true;
    return false;
}

// SQLite hands dates back as ISO text; recognise them so masks apply alike on both engines.
QVariant asDateTime(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return value;
    case QMetaType::QString: {
        const QString s = value.toString();
        if (s.size() >= 10 && s.at(4) == u'-' && s.at(7) == u'-') {
            if (s.size() == 10) {
                const QDate d = QDate::fromString(s, Qt::ISODate);
                if (d.isValid())
                    return d;
            }
            QString iso = s;
            iso.replace(u' ', u'T');
            const QDateTime dt = QDateTime::fromString(iso, Qt::ISODateWithMs);
            if (dt.isValid())
                return dt;
        }
        return {};
    }
    default:
        return {};
    }
}

bool isNumber(const QVariant &value, double *out)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Long: case QMetaType::Short:
        *out = value.toDouble();
        return true;
    case QMetaType::QString: {
        bool ok = false;
        *out = value.toString().toDouble(&ok);
        return ok;
    }
    default:
        return false;
    }
}

} // namespace

QString formatNumber(double value, const QString &mask)
{
    if (!std::isfinite(value))
        return {};
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == u'#' || c == u'0' || ((c == u',' || c == u'.') && first >= 0)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return mask;
    while (last > first && (mask.at(last) == u',' || mask.at(last) == u'.'))
        --last;
    const QString prefix = mask.left(first);
    const QString suffix = mask.mid(last + 1);
    const QString pattern = mask.mid(first, last - first + 1);
    const qsizetype point = pattern.indexOf(u'.');
    const QString integral = point < 0 ? pattern : pattern.left(point);
    const QString fraction = point < 0 ? QString() : pattern.mid(point + 1);
    const bool grouping = integral.contains(u',');
    const int maxDecimals = int(fraction.size());
    const int minDecimals = int(fraction.count(u'0'));
    const int minIntegral = int(integral.count(u'0'));

    const bool negative = value < 0 && std::round(std::fabs(value) * std::pow(10, maxDecimals)) != 0;
    QString digits = QString::number(std::fabs(value), 'f', maxDecimals);
    QString intPart = digits, fracPart;
    if (const qsizetype p = digits.indexOf(u'.'); p >= 0) {
        intPart = digits.left(p);
        fracPart = digits.mid(p + 1);
    }
    while (fracPart.size() > minDecimals && fracPart.endsWith(u'0'))
        fracPart.chop(1);
    if (intPart == u"0" && minIntegral == 0)
        intPart.clear();
    while (intPart.size() < minIntegral)
        intPart.prepend(u'0');
    if (grouping) {
        const QString sep = dutch().groupSeparator();
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, sep);
    }
    QString out = intPart;
    if (!fracPart.isEmpty())
        out += dutch().decimalPoint() + fracPart;
    if (out.isEmpty())
        out = QStringLiteral("0");
    return prefix + (negative ? QStringLiteral("-") : QString()) + out + suffix;
}

QString formatValue(const QVariant &value, const QString &mask)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (!mask.isEmpty() && isDateMask(mask)) {
        const QVariant dt = asDateTime(value);
        switch (dt.typeId()) {
        case QMetaType::QDate: return dutch().toString(dt.toDate(), mask);
        case QMetaType::QDateTime: return dutch().toString(dt.toDateTime(), mask);
        case QMetaType::QTime: return dutch().toString(dt.toTime(), mask);
        default: break;
        }
    }
    double number = 0;
    if (!mask.isEmpty() && isNumericMask(mask) && isNumber(value, &number))
        return formatNumber(number, mask);
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return dutch().toString(value.toDouble(), 'g', 15).remove(dutch().groupSeparator());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd-MM-yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm"));
    case QMetaType::QByteArray:
        return {};
    default:
        return value.toString();
    }
}

} // namespace platform::report

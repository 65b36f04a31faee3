#include "checks.h"
#include "conversionerror.h"

#include <QLocale>

#include <algorithm>

namespace platform {

namespace {

int luhnSum(const QString &digits)
{
    int sum = 0;
    bool doubled = false;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        int value = digits.at(i).unicode() - u'0';
        if (doubled) {
            value *= 2;
            if (value > 9)
                value = value / 10 + value % 10;
        }
        sum += value;
        doubled = !doubled;
    }
    return sum;
}

int hexDigit(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - u'0';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - u'A' + 10;
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - u'a' + 10;
    return -1;
}

// The conversion error of MasterHexToInt, with its own message.
class HexValueError final : public ConversionError {
public:
    using ConversionError::ConversionError;
    const char *what() const noexcept override { return "Geen HEX waarde"; }
};

} // namespace

int CalCulateLuhn(const QString &CCNo)
{
    QString digits = CCNo;
    digits.remove(QLatin1Char(' '));
    return luhnSum(digits);
}

bool CheckLuhn(const QString &CCNo) { return luhnSum(CCNo) % 10 == 0; }

bool CBnum_Verif(const QString &Numero) { return !Numero.isEmpty() && CheckLuhn(Numero); }

QString HexToAsc(const QString &strData)
{
    QString out;
    for (qsizetype i = 0; i < strData.size(); i += 2) {
        const QString pair = strData.mid(i, 2);
        bool ok = false;
        const int code = pair.toInt(&ok, 16);
        if (!ok || std::any_of(pair.begin(), pair.end(), [](QChar c) { return hexDigit(c) < 0; }))
            throw ConversionError(QStringLiteral("'%1' is geen geldige hexadecimale waarde").arg(pair));
        out += QChar(code);
    }
    return out;
}

QString MasterStringToHex(const QString &S)
{
    QString out;
    for (QChar c : S)
        out += QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

int MasterHexToInt(const QString &s)
{
    const QString text = s.toUpper();
    int value = 0;
    for (QChar c : text) {
        const int d = hexDigit(c);
        if (d < 0)
            throw HexValueError(text);
        value = value * 16 + d;
    }
    return value;
}

int MasterT2_SYS_HEX2DEC(const QString &Hex)
{
    int value = 0;
    int weight = 1;
    int previous = 0;
    for (qsizetype i = Hex.size() - 1; i >= 0; --i) {
        const QChar c = Hex.at(i);
        int d = (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ? -1 : hexDigit(c);
        if (d < 0)
            d = previous;
        value += d * weight;
        weight *= 16;
        previous = d;
    }
    return value;
}

QString MasterT2_SYS_HEX2STR(const QString &str)
{
    QString out;
    for (qsizetype i = 0; i + 1 < str.size(); i += 2)
        out += QChar(MasterT2_SYS_HEX2DEC(str.mid(i, 2)));
    return out;
}

bool DecimalIsPunt() { return QLocale::system().decimalPoint() == QLatin1String("."); }

} // namespace platform

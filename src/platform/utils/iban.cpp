#include "iban.h"

#include "conversionerror.h"

#include <stdexcept>

namespace platform {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Only "a" to "z" change, so every character keeps its position.
QString asciiUpper(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return out;
}

} // namespace

bool ValidateIBAN(const QString &iban, QString &Msg)
{
    Msg.clear();
    if (iban.isEmpty())
        return true;
    if (iban.size() <= 4) {
        Msg = QStringLiteral("IBAN is te kort");
        return false;
    }
    // Two digits only: a sign or a hexadecimal prefix must not pass for check digits.
    if (!isAsciiDigit(iban.at(2)) || !isAsciiDigit(iban.at(3))) {
        Msg = QStringLiteral("Controlegetal is geen getal");
        return false;
    }
    const int checkDigits = decimalToInt(QStringView(iban).mid(2, 2));
    const QString upper = asciiUpper(iban);
    const QString country = upper.left(2);
    if (AlphaToNum(country).size() != 4) {
        Msg = QStringLiteral("Landcode moet uit letter bestaan");
        return false;
    }
    const int remainder = BigMod(AlphaToNum(upper.mid(4) + country + QStringLiteral("00")), 97);
    if (98 - remainder != checkDigits) {
        Msg = QStringLiteral("Ongeldig IBAN. Controlenummer komt niet overeen.");
        return false;
    }
    return true;
}

bool ValidateBIC(const QString &bic, QString &Msg)
{
    Msg.clear();
    if (bic.size() == 8 || bic.size() == 11)
        return true;
    Msg = QStringLiteral("BIC code moet 8 of 11 tekens zijn");
    return false;
}

bool CalculateIBAN(const QString &Banknumber, const QString &bic, QString &iban)
{
    iban.clear();
    const QString upperBic = asciiUpper(bic);
    const QString digits = NumbersOnly(Banknumber);
    // A Dutch account number has at most ten digits; padding would silently cut a longer one
    // into another account's number.
    if (digits.size() < 4 || digits.size() > 10)
        return false;
    const QString bankCode = upperBic.left(4);
    const QString country = upperBic.mid(4, 2);
    if (country != QLatin1String("NL"))
        return false;
    const QString account = PadZero(digits, 10);
    const int remainder = BigMod(AlphaToNum(bankCode + account + country + QStringLiteral("00")), 97);
    iban = country + PadZero(QString::number(98 - remainder), 2) + bankCode + account;
    return true;
}

QString PadZero(const QString &s, int l)
{
    if (l <= 0)
        return {};
    return (QString(l, u'0') + s).right(l);
}

QString NumbersOnly(const QString &s)
{
    QString out;
    for (const QChar c : s) {
        if (isAsciiDigit(c))
            out.append(c);
    }
    return out;
}

QString AlphaToNum(const QString &CheckStr)
{
    QString out;
    for (const QChar c : CheckStr) {
        if (isAsciiDigit(c))
            out.append(c);
        else if (c >= u'A' && c <= u'Z')
            out.append(QString::number(c.unicode() - u'A' + 10));
    }
    return out;
}

int BigMod(const QString &Number, quint16 Divider)
{
    if (Divider == 0)
        throw std::invalid_argument("BigMod: Divider must not be 0");
    // The running remainder followed by the next digits must stay within nine digits.
    const int step = 9 - int(QString::number(Divider).size());
    int remainder = 0;
    for (qsizetype i = 0; i < Number.size(); i += step) {
        const QString part = QString::number(remainder) + Number.mid(i, step);
        remainder = decimalToInt(part) % Divider;
    }
    return remainder;
}

} // namespace platform

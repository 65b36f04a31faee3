#include "idchecks.h"

#include "conversionerror.h"

namespace platform {

bool CheckBSN(int bsn)
{
    int sum = 0;
    int weight = 2;
    for (int rest = bsn / 10; rest > 0; rest /= 10)
        sum += (rest % 10) * weight++;
    return bsn % 10 == sum % 11;
}

bool ZorvanBTWcheck(const QString &VATnr)
{
    if (VATnr.isEmpty())
        return true;
    const QString rest = VATnr.mid(2);
    if (VATnr.startsWith(QLatin1String("NL")))
        return ZorvanNLcheck(rest);
    if (VATnr.startsWith(QLatin1String("DE")))
        return ZorvanDEcheck(rest);
    if (VATnr.startsWith(QLatin1String("BE")))
        return ZorvanBEcheck(rest);
    return false;
}

bool ZorvanNLcheck(const QString &VATnr)
{
    if (VATnr.isEmpty())
        return true;
    if (VATnr.size() < 10 || VATnr.at(9) != u'B')
        return false;
    // A letter where a digit belongs makes the number invalid.
    for (int i = 0; i < 9; ++i) {
        if (VATnr.at(i) < u'0' || VATnr.at(i) > u'9')
            return false;
    }
    int sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += (VATnr.at(i).unicode() - u'0') * (9 - i);
    const int check = sum % 11;
    return check != 10 && check == VATnr.at(8).unicode() - u'0';
}

bool ZorvanDEcheck(const QString &VATnr)
{
    if (VATnr.isEmpty())
        return true;
    if (VATnr.size() != 9)
        return false;
    int product = 10;
    for (int i = 0; i < 8; ++i) {
        int sum = (decimalToInt(QStringView(VATnr).mid(i, 1)) + product) % 10;
        if (sum == 0)
            sum = 10;
        product = (2 * sum) % 11;
    }
    int check = 11 - product;
    if (check == 10)
        check = 0;
    return check == decimalToInt(QStringView(VATnr).mid(8, 1));
}

bool ZorvanBEcheck(const QString &VATnr)
{
    if (VATnr.isEmpty())
        return true;
    if (VATnr.size() != 9)
        return false;
    const QChar first = VATnr.at(0);
    if (first == u'0' || first == u'1' || first == u'8')
        return false;
    const int body = decimalToInt(QStringView(VATnr).left(7));
    const int check = decimalToInt(QStringView(VATnr).mid(7, 2));
    return check == 97 - body % 97;
}

} // namespace platform

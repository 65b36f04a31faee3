#include "mailtext.h"

namespace platform {

QString automaticMailNotice(const QString &telephone, const QString &callUs)
{
    const QString notice =
        QStringLiteral("Dit is een automatisch gegenereerd bericht. U kunt niet op dit bericht reageren per e-mail.");
    const QString phone = telephone.trimmed();
    return phone.isEmpty() ? notice : notice + QLatin1Char(' ') + callUs + phone;
}

} // namespace platform

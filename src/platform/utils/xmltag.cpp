#include "xmltag.h"

namespace platform {

QString ReadXMLTag(const QStringList &pakket, const QString &Tag)
{
    return ReadXMLTag(pakket.join(u'\n'), Tag);
}

QString ReadXMLTag(const QString &pakket, const QString &Tag)
{
    const QString open = u'<' + Tag + u'>';
    const QString close = QLatin1String("</") + Tag + u'>';
    const qsizetype start = pakket.indexOf(open);
    const qsizetype end = pakket.indexOf(close);
    if (start < 0 || end < 0 || end < start + open.size())
        return {};
    return pakket.mid(start + open.size(), end - start - open.size());
}

} // namespace platform

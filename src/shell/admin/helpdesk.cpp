#include "helpdesk.h"

#include <QDir>
#include <QFileInfo>

namespace shell::admin {

int helpdeskKeyNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    int base = 10;
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const qsizetype digit = QStringLiteral("0123456789abcdef").indexOf(text[i].toLower());
        if (digit < 0 || digit >= base)
            break;
        value = value * base + digit;
        if (value > INT_MAX)
            return 0; // too large for any key
    }
    return int(negative ? -value : value);
}

QString remoteAssistanceProgram(const QString &configured, const QString &programFolder)
{
    const QString path = configured.trimmed().isEmpty()
                             ? QDir(programFolder).filePath(QStringLiteral("ZorvanHelpdesk"))
                             : configured.trimmed();
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

} // namespace shell::admin

#include "settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {

namespace {
// XML 1.0 cannot carry most control characters, U+FFFE/U+FFFF or a lone surrogate, and a
// reader turns CR into LF: such a value is stored as its UTF-16 code units in base64, marked
// by an attribute, so it reads back exactly as typed.
const QString kEncodingAttribute = QStringLiteral("encoding");
const QString kUtf16Base64 = QStringLiteral("utf16-base64");

bool xmlCarries(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n')
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(c))
            return false;
    }
    return true;
}

QString encodeUtf16(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return QString::fromLatin1(bytes.toBase64());
}

QString decodeUtf16(const QString &stored)
{
    const QByteArray bytes = QByteArray::fromBase64(stored.toLatin1());
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(char16_t(quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8))));
    return text;
}

bool nameStartChar(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool nameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.');
}
} // namespace

QString xmlElementName(const QString &key)
{
    QString out = key;
    for (int i = 0; i < out.size(); ++i) {
        const bool ok = i == 0 ? nameStartChar(out[i]) : nameChar(out[i]);
        if (!ok)
            out[i] = QLatin1Char('_');
    }
    return out.isEmpty() ? QStringLiteral("_") : out;
}

SettingsFileContents readSettingsFile(const QString &path, const QString &formName)
{
    SettingsFileContents result;
    QFile file(path);
    if (!QFileInfo::exists(path)) {
        result.error = QStringLiteral("Het instellingenbestand %1 bestaat niet").arg(QDir::toNativeSeparators(path));
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Het instellingenbestand %1 kan niet worden gelezen: %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString());
        return result;
    }
    QXmlStreamReader xml(&file);
    const QString formElement = xmlElementName(formName);
    bool sawRoot = false;
    // Values sit below the form element, either as <Control.Property>text</...> or nested
    // as <Control><Property>text</Property></Control>; both give the key "Control.Property".
    QStringList open;
    QString text;
    bool hadChild = false;
    bool encoded = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (open.isEmpty()) {
                if (xml.name() != QLatin1String("Configuration")) {
                    xml.raiseError(QStringLiteral("het hoofdelement is niet \"Configuration\""));
                    break;
                }
                sawRoot = true;
            }
            open.append(xml.name().toString());
            text.clear();
            hadChild = false;
            encoded = xml.attributes().value(kEncodingAttribute) == kUtf16Base64;
        } else if (xml.isCharacters()) {
            text += xml.text();
        } else if (xml.isEndElement()) {
            if (open.size() >= 3 && open.at(1) == formElement && !hadChild)
                result.entries.insert(open.mid(2).join(QLatin1Char('.')), encoded ? decodeUtf16(text) : text);
            encoded = false;
            open.removeLast();
            text.clear();
            hadChild = true;   // the parent of a closed element is not a value
        }
    }
    if (xml.hasError() || !sawRoot) {
        result.entries.clear();
        result.error = QStringLiteral("Het instellingenbestand %1 is beschadigd: %2")
                           .arg(QDir::toNativeSeparators(path),
                                xml.hasError() ? xml.errorString() : QStringLiteral("geen XML inhoud"));
        return result;
    }
    result.ok = true;
    return result;
}

QString writeSettingsFile(const QString &path, const QString &formName, const QMap<QString, QString> &entries)
{
    QByteArray data;
    {
        QXmlStreamWriter xml(&data);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("Configuration"));
        xml.writeStartElement(xmlElementName(formName));
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            if (xmlCarries(it.value())) {
                xml.writeTextElement(xmlElementName(it.key()), it.value());
                continue;
            }
            xml.writeStartElement(xmlElementName(it.key()));
            xml.writeAttribute(kEncodingAttribute, kUtf16Base64);
            xml.writeCharacters(encodeUtf16(it.value()));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndDocument();
    }
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray temp = target + ".tmp";
    // Made 0600 from the start: the file holds the database password.
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return QStringLiteral("Het instellingenbestand %1 kan niet worden geschreven: %2")
            .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(errno)));
    ::fchmod(fd, 0600);
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + written, size_t(data.size() - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const QString why = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            ::unlink(temp.constData());
            return QStringLiteral("Het instellingenbestand %1 kan niet worden geschreven: %2")
                .arg(QDir::toNativeSeparators(path), why);
        }
        written += n;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || ::rename(temp.constData(), target.constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        ::unlink(temp.constData());
        return QStringLiteral("Het instellingenbestand %1 kan niet worden geschreven: %2")
            .arg(QDir::toNativeSeparators(path), why);
    }
    return {};
}

} // namespace shell

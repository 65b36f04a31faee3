#include "rememberedlogin.h"

#include <platform/atomicfile.h>
#include <platform/log.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace login {

namespace {
const QString kRoot = QStringLiteral("Configuration");
const QString kChecked = QStringLiteral("edtOnthouden.Checked");
const QString kLoginName = QStringLiteral("edtInlognaam.Text");

// Element names keep letters, digits, '_', '-' and '.'; anything else becomes '_'.
QString xmlName(const QString &name)
{
    QString out = name;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        const bool ok = (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('_') ||
                        (i > 0 && (c == QLatin1Char('-') || c == QLatin1Char('.')));
        if (!ok || (i == 0 && c.isDigit()))
            out[i] = QLatin1Char('_');
    }
    return out.isEmpty() ? QStringLiteral("_") : out;
}
} // namespace

QString rememberedLoginFile(const QString &programFolder)
{
    const QString folder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    return QDir(folder).filePath(QStringLiteral("Z2009_USERS.xml"));
}

RememberedLogin readRememberedLogin(const QString &file, const QString &formName)
{
    RememberedLogin values;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return values;
    const QString form = xmlName(formName);
    QXmlStreamReader xml(&f);
    // Only direct children of <Configuration><form> count.
    QStringList path;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            path.append(xml.name().toString());
            if (path.size() == 3 && path[0] == kRoot && path[1] == form) {
                const QString name = path[2];
                const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
                path.removeLast();
                if (name == kChecked)
                    values.edtOnthouden = parseStoredBoolean(text).value_or(false);
                else if (name == kLoginName)
                    values.edtInlognaam = text;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (!path.isEmpty())
                path.removeLast();
        }
    }
    if (xml.hasError()) {
        platform::logLine(
            QStringLiteral("Onthouden inloggegevens onleesbaar (%1): %2").arg(file, xml.errorString()));
        return {};
    }
    return values;
}

bool writeRememberedLogin(const QString &file, const QString &formName, const RememberedLogin &values)
{
    // The login name tells who works here: the file is for its owner's eyes only.
    platform::AtomicFile f(file);
    f.setOwnerOnly();
    if (const QString failure = f.begin(); !failure.isEmpty()) {
        platform::logLine(QStringLiteral("Onthouden inloggegevens niet opgeslagen: %1").arg(failure));
        return false;
    }
    QXmlStreamWriter xml(&f);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(kRoot);
    xml.writeStartElement(xmlName(formName));
    xml.writeTextElement(kChecked, platform::storedBooleanText(values.edtOnthouden));
    xml.writeTextElement(kLoginName, values.edtInlognaam);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    const QString failure = xml.hasError() ? QStringLiteral("%1 kon niet worden geschreven").arg(file) : f.commit();
    if (!failure.isEmpty()) {
        platform::logLine(QStringLiteral("Onthouden inloggegevens niet opgeslagen: %1").arg(failure));
        return false;
    }
    return true;
}

} // namespace login

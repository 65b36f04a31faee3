#include "sharedchecks.h"

#include <shell/host/session.h>

#include <platform/atomicfile.h>
#include <platform/db.h>

#include <QDir>
#include <QFile>
#include <QXmlStreamWriter>

#include <cstdlib>

namespace shell {

namespace {

QString safeNamePart(QString s)
{
    for (QChar &c : s)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return s;
}

// The receiving program picks the file up as soon as its name appears: it appears whole.
void writeFile(const QString &path, const QByteArray &data)
{
    if (const QString failure = platform::writeFileAtomically(path, data); !failure.isEmpty())
        throw TaskEventFileError(failure.toStdString());
}

} // namespace

bool CheckPeriode(platform::Db &db, int company, const QDate &Datum)
{
    const QVariant status = db.scalar(QStringLiteral("select per_status from periodes where per_bdr_id = :bedrijf"
                                                     " and per_jaar = :jaar and per_maand = :maand"),
                                      {{QStringLiteral(":bedrijf"), company},
                                       {QStringLiteral(":jaar"), Datum.year()},
                                       {QStringLiteral(":maand"), Datum.month()}});
    return status.isValid() && status.toInt() == 0;
}

bool periodExists(platform::Db &db, int company, const QDate &date)
{
    return db.scalar(QStringLiteral("select count(*) from periodes where per_bdr_id = :bedrijf"
                                    " and per_jaar = :jaar and per_maand = :maand"),
                     {{QStringLiteral(":bedrijf"), company},
                      {QStringLiteral(":jaar"), date.year()},
                      {QStringLiteral(":maand"), date.month()}})
               .toInt()
           > 0;
}

bool CheckPeriode(const QDateTime &Datum)
{
    Session &s = session();
    return CheckPeriode(s.db(), s.company(), Datum.date());
}

QByteArray taskEventXml(const QString &trip, const QString &code, const QString &wagen, const QString &lat,
                        const QString &lon, const QDateTime &now)
{
    QString body;
    QXmlStreamWriter w(&body);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(0);
    w.writeStartElement(QStringLiteral("exchanges"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("3.0"));
    w.writeStartElement(QStringLiteral("order_exchange"));
    w.writeTextElement(QStringLiteral("actor"), QStringLiteral("KAVRI"));
    w.writeTextElement(QStringLiteral("orderId"), trip);
    w.writeStartElement(QStringLiteral("taskevents"));
    w.writeStartElement(QStringLiteral("taskevent"));
    w.writeTextElement(QStringLiteral("taskevent_DateTime"),
                       now.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T')
                           + now.toString(QStringLiteral("HH:mm:ss")));
    w.writeTextElement(QStringLiteral("TaskEventKindCode"), code);
    w.writeTextElement(QStringLiteral("comment"), wagen);
    w.writeStartElement(QStringLiteral("coordinates"));
    w.writeTextElement(QStringLiteral("x_coord"), lat);
    w.writeTextElement(QStringLiteral("y_coord"), lon);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    // The file is declared ISO 8859-1: characters beyond it become character references.
    QByteArray out = "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>";
    out += '\n';
    for (QChar c : body.trimmed()) {
        if (c.unicode() < 256)
            out += char(c.unicode());
        else
            out += "&#" + QByteArray::number(c.unicode()) + ';';
    }
    out += '\n';
    return out;
}

QString taskEventFileName(const QString &code, const QString &trip, const QDateTime &now)
{
    const QString s = QString::number(now.time().second());
    return QStringLiteral("Kavri_") + safeNamePart(code) + QLatin1Char('_') + safeNamePart(trip) + QLatin1Char('_')
           + s + QString::number(now.date().month()) + s + QStringLiteral(".xml");
}

bool StatusXMLPZN(const PznSettings &settings, const QString &trip, const QString &code, const QString &wagen,
                  const QString &lat, const QString &lon, const QDateTime &now)
{
    if (!settings.PZNXML)
        return false;
    const QString name = taskEventFileName(code, trip, now);
    const QByteArray data = taskEventXml(trip, code, wagen, lat, lon, now);
    if (settings.PZNFolder.isEmpty() || !QDir(settings.PZNFolder).exists())
        throw TaskEventFileError(
            QStringLiteral("De map voor uitgaande XML berichten bestaat niet: %1").arg(settings.PZNFolder).toStdString());
    writeFile(QDir(settings.PZNFolder).filePath(name), data);
    if (settings.PZNBackup) {
        const QString backup = QDir(settings.programFolder).filePath(QStringLiteral("PZNXML/BACKUPS/UIT"));
        if (!QDir().mkpath(backup))
            throw TaskEventFileError(QStringLiteral("Kan map %1 niet maken").arg(backup).toStdString());
        writeFile(QDir(backup).filePath(name), data);
    }
    return true;
}

bool StatusXMLPZN(const QString &trip, const QString &code, const QString &wagen, const QString &lat,
                  const QString &lon)
{
    const WorkstationSettings &w = session().settings();
    PznSettings s;
    s.PZNXML = w.isOn(QStringLiteral("PZNXML"));
    s.PZNFolder = w.text(QStringLiteral("PZNFolder"));
    s.PZNBackup = w.isOn(QStringLiteral("PZNBackup"));
    s.programFolder = session().programFolder();
    return StatusXMLPZN(s, trip, code, wagen, lat, lon);
}

QList<PrintedLine> printLayout(int lineCount, int lineHeight, int pageHeight)
{
    QList<PrintedLine> lines;
    const int step = std::abs(lineHeight);
    int page = 0;
    int y = 0;
    for (int i = 0; i < lineCount; ++i) {
        if (y >= pageHeight && y > 0) {
            ++page;
            y = 0;
        }
        lines.append({page, y});
        y += step;
    }
    return lines;
}

} // namespace shell

#include "sharedchecks.h"
#include "conversionerror.h"

#include "errorhandler.h"

#include <platform/db.h>
#include <platform/procedures.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QWebEngineView>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdlib>

namespace shell {

bool PuntenSaldo(platform::Db &db, int rit, int punten, int chauffeur, const QString &omschrijving)
{
    try {
        db.exec(QStringLiteral("insert into chauffeurspunten (chp_rit, chp_waarde, chp_omschrijving, chp_chf_id)"
                               " values (:rit, :punten, :oms, :chf)"),
                {{QStringLiteral(":rit"), rit}, {QStringLiteral(":punten"), punten},
                 {QStringLiteral(":oms"), omschrijving}, {QStringLiteral(":chf"), chauffeur}});
        return true;
    } catch (...) {
        handleException();
        return false;
    }
}

bool MupperControle(platform::Db &db, int Nummer)
{
    const QVariant type = db.scalar(QStringLiteral("select chf_type_contract from chauffeurs where chf_id = :id"),
                                    {{QStringLiteral(":id"), Nummer}});
    return type.isValid() && type.toInt() == 2;
}

QString CheckKenmerkenPerReiziger(platform::Db &db, int reiziger)
{
    QStringList lines;
    const QVariantMap binds{{QStringLiteral(":reiziger"), reiziger}};
    QSqlQuery ind = db.exec(QStringLiteral("select ind_omschrijving from indicatiesperdebiteur"
                                           " inner join indicaties on ind_id = ipd_ind_id"
                                           " where ipd_rei_id = :reiziger order by ind_omschrijving"),
                            binds);
    while (ind.next())
        lines << ind.value(0).toString();
    QSqlQuery hul = db.exec(QStringLiteral("select hul_omschrijving from hulpstukkenperdebiteur"
                                           " inner join hulpstukken on hul_id = hpd_hul_id"
                                           " where hpd_rei_id = :reiziger order by hul_omschrijving"),
                            binds);
    while (hul.next())
        lines << hul.value(0).toString();
    if (!lines.isEmpty())
        lines.prepend(QStringLiteral("Indicaties / kenmerken reiziger:"));
    return lines.join(QLatin1Char('\n'));
}

QString ZoekWagen(platform::Db &db, const QString &y)
{
    bool ok = false;
    const int id = y.trimmed().toInt(&ok);
    if (!ok)
        return QStringLiteral("Onbekende wagen");
    const QVariant kavri = db.scalar(QStringLiteral("select wag_kavri from wagens where wag_id = :id"),
                                     {{QStringLiteral(":id"), id}});
    return kavri.isValid() ? kavri.toString() : QStringLiteral("Onbekende wagen");
}

void SignalenPersoneel(platform::Db &db, const std::function<void(const QString &, const QString &)> &popup)
{
    const QString kop = QStringLiteral("Signalen");
    if (popup)
        popup(kop, QStringLiteral("Huidige signalen voor chauffeurs worden bijgewerkt"));
    try {
        platform::callProcedure(db, QStringLiteral("PROC_SIGNALEN"));
    } catch (...) {
        if (popup)
            popup(kop, QStringLiteral("Signalen werden gecontroleerd"));
        throw;
    }
    if (popup)
        popup(kop, QStringLiteral("Signalen werden gecontroleerd"));
}

void Uitschakelen(const MainWindowSwitches &w)
{
    if (w.LaatsteBericht)
        w.LaatsteBericht->clear();
    if (w.Startbrowser)
        w.Startbrowser->setUrl(QUrl(QStringLiteral("about:blank")));
    if (w.Hoofdschermknoppenbalk)
        w.Hoofdschermknoppenbalk->hide();
    if (w.myLog)
        w.myLog->clear();
    for (QAction *a : w.beheerActions)
        if (a)
            a->setEnabled(false);
    if (w.actSysteemscripts)
        w.actSysteemscripts->setEnabled(false);
    if (w.Beheer) {
        w.Beheer->setEnabled(false);
        w.Beheer->menuAction()->setVisible(false);
    }
}

void Inschakelen(const MainWindowSwitches &w, bool ingelogd)
{
    if (!ingelogd)
        return;
    for (QMenu *m : w.mainMenus)
        if (m)
            m->menuAction()->setVisible(true);
    if (w.Datacommunicatie)
        w.Datacommunicatie->setEnabled(true);
    for (QAction *a : w.beheerActions)
        if (a)
            a->setEnabled(true);
    if (w.myLog)
        w.myLog->clear();
    QCoreApplication::processEvents();
}

bool CheckPeriode(platform::Db &db, int company, const QDate &Datum)
{
    const QVariant status = db.scalar(QStringLiteral("select per_status from periodes where per_bdr_id = :bedrijf"
                                                     " and per_jaar = :jaar and per_maand = :maand"),
                                      {{QStringLiteral(":bedrijf"), company},
                                       {QStringLiteral(":jaar"), Datum.year()},
                                       {QStringLiteral(":maand"), Datum.month()}});
    return status.isValid() && status.toInt() == 0;
}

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

QString safeNamePart(QString s)
{
    for (QChar &c : s)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return s;
}

// The conversion error of MasterHexToInt, with its own message.
class HexValueError final : public ConversionError {
public:
    using ConversionError::ConversionError;
    const char *what() const noexcept override { return "Geen HEX waarde"; }
};

void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
        throw TaskEventFileError(QStringLiteral("Kan bestand %1 niet schrijven: %2").arg(path, f.errorString()).toStdString());
}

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

void loadStringHtml(QWebEngineView *WebBrowser, const QString &HTMLCode)
{
    if (!WebBrowser)
        return;
    WebBrowser->setHtml(HTMLCode);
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

void PrintTStrings(const QStringList &Lst)
{
    QPrinter printer;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const int height = painter.fontMetrics().height();
    const QList<PrintedLine> layout = printLayout(int(Lst.size()), height, printer.pageLayout().paintRectPixels(printer.resolution()).height());
    int page = 0;
    for (qsizetype i = 0; i < Lst.size(); ++i) {
        if (layout[i].page != page) {
            printer.newPage();
            page = layout[i].page;
        }
        painter.drawText(0, layout[i].y + painter.fontMetrics().ascent(), Lst[i]);
    }
    painter.end();
}

} // namespace shell

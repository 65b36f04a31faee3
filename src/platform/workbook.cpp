#include "workbook.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <freexl.h>
#include <zlib.h>

#include <cstring>

namespace platform {

namespace {

// ---- the zip container of an .xlsx ------------------------------------------------------------

quint32 le32(const QByteArray &b, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 le16(const QByteArray &b, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

// The entries of a zip archive by name, unpacked; nothing when it is no zip archive.
std::optional<QHash<QString, QByteArray>> unzip(const QByteArray &zip)
{
    qsizetype eocd = -1;
    for (qsizetype i = zip.size() - 22; i >= 0 && i >= zip.size() - 22 - 65535; --i)
        if (le32(zip, i) == 0x06054b50) {
            eocd = i;
            break;
        }
    if (eocd < 0)
        return std::nullopt;
    const int count = le16(zip, eocd + 10);
    qsizetype at = le32(zip, eocd + 16);
    QHash<QString, QByteArray> entries;
    for (int n = 0; n < count; ++n) {
        if (at + 46 > zip.size() || le32(zip, at) != 0x02014b50)
            return std::nullopt;
        const int method = le16(zip, at + 10);
        const quint32 packed = le32(zip, at + 20), size = le32(zip, at + 24);
        const int nameLen = le16(zip, at + 28), extraLen = le16(zip, at + 30), commentLen = le16(zip, at + 32);
        const qsizetype local = le32(zip, at + 42);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLen));
        at += 46 + nameLen + extraLen + commentLen;
        if (local + 30 > zip.size() || le32(zip, local) != 0x04034b50)
            return std::nullopt;
        const qsizetype data = local + 30 + le16(zip, local + 26) + le16(zip, local + 28);
        if (data + packed > zip.size())
            return std::nullopt;
        if (method == 0) {
            entries.insert(name, zip.mid(data, packed));
        } else if (method == 8) {
            QByteArray out(qsizetype(size), Qt::Uninitialized);
            z_stream z;
            std::memset(&z, 0, sizeof z);
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
                return std::nullopt;
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zip.constData() + data));
            z.avail_in = packed;
            z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.avail_out = size;
            const int rc = inflate(&z, Z_FINISH);
            inflateEnd(&z);
            if (rc != Z_STREAM_END)
                return std::nullopt;
            entries.insert(name, out);
        }
    }
    return entries;
}

// ---- the worksheets of an .xlsx ----------------------------------------------------------------

int columnOfReference(QStringView ref)
{
    int col = 0;
    for (QChar c : ref) {
        if (!c.isLetter())
            break;
        col = col * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return col - 1;
}

bool isDateFormat(int id, const QString &code)
{
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    if (code.isEmpty())
        return false;
    QString c = code;
    c.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]")));
    return c.contains(QRegularExpression(QStringLiteral("[dmyhs]"), QRegularExpression::CaseInsensitiveOption));
}

QString serialToText(double serial)
{
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
    const qint64 ms = qRound64(serial * 86400.0) * 1000;
    const QDateTime t = base.addMSecs(ms);
    return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString numberText(double v)
{
    return QString::number(v, 'g', 15);
}

std::optional<Workbook> readXlsx(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    const auto entries = unzip(f.readAll());
    if (!entries || !entries->contains(QStringLiteral("xl/workbook.xml"))) {
        if (error)
            *error = QStringLiteral("Het bestand is geen Excel werkmap");
        return std::nullopt;
    }
    // Shared strings.
    QStringList shared;
    {
        QXmlStreamReader x(entries->value(QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        bool inSi = false, inRun = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                inSi = true;
                current.clear();
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                inSi = false;
                shared << current;
            } else if (x.isStartElement() && x.name() == QLatin1String("rPh")) {
                inRun = true;   // phonetic hints are no part of the text
            } else if (x.isEndElement() && x.name() == QLatin1String("rPh")) {
                inRun = false;
            } else if (inSi && !inRun && x.isStartElement() && x.name() == QLatin1String("t")) {
                current += x.readElementText();
            }
        }
    }
    // Which cell styles show dates.
    QList<bool> dateStyles;
    {
        QHash<int, QString> formats;
        QXmlStreamReader x(entries->value(QStringLiteral("xl/styles.xml")));
        bool inXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
                formats.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                               x.attributes().value(QLatin1String("formatCode")).toString());
            else if (x.isStartElement() && x.name() == QLatin1String("cellXfs"))
                inXfs = true;
            else if (x.isEndElement() && x.name() == QLatin1String("cellXfs"))
                inXfs = false;
            else if (inXfs && x.isStartElement() && x.name() == QLatin1String("xf")) {
                const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
                dateStyles << isDateFormat(id, formats.value(id));
            }
        }
    }
    // The sheets in the workbook's order, with their parts.
    QHash<QString, QString> targets;
    {
        QXmlStreamReader x(entries->value(QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("Relationship")) {
                QString t = x.attributes().value(QLatin1String("Target")).toString();
                if (t.startsWith(QLatin1Char('/')))
                    t = t.mid(1);
                else
                    t = QStringLiteral("xl/") + t;
                targets.insert(x.attributes().value(QLatin1String("Id")).toString(), t);
            }
        }
    }
    Workbook book;
    QXmlStreamReader wb(entries->value(QStringLiteral("xl/workbook.xml")));
    while (!wb.atEnd()) {
        wb.readNext();
        if (!wb.isStartElement() || wb.name() != QLatin1String("sheet"))
            continue;
        Worksheet sheet;
        sheet.name = wb.attributes().value(QLatin1String("name")).toString();
        QString rid;
        for (const QXmlStreamAttribute &a : wb.attributes())
            if (a.name() == QLatin1String("id"))
                rid = a.value().toString();
        QXmlStreamReader x(entries->value(targets.value(rid)));
        QList<QStringList> grid;
        QStringList row;
        int col = 0;
        QString type;
        int style = 0;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("row")) {
                row.clear();
                col = 0;
                const int r = x.attributes().value(QLatin1String("r")).toInt();
                while (r > 0 && grid.size() < r - 1)
                    grid << QStringList();
            } else if (x.isEndElement() && x.name() == QLatin1String("row")) {
                grid << row;
            } else if (x.isStartElement() && x.name() == QLatin1String("c")) {
                const QStringView ref = x.attributes().value(QLatin1String("r"));
                if (!ref.isEmpty())
                    col = columnOfReference(ref);
                type = x.attributes().value(QLatin1String("t")).toString();
                style = x.attributes().value(QLatin1String("s")).toInt();
                while (row.size() <= col)
                    row << QString();
            } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
                ++col;
            } else if (x.isStartElement() && (x.name() == QLatin1String("v") || x.name() == QLatin1String("t"))) {
                const QString v = x.readElementText();
                QString text = v;
                if (type == QLatin1String("s"))
                    text = shared.value(v.toInt());
                else if (type == QLatin1String("b"))
                    text = v == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
                else if (type.isEmpty() || type == QLatin1String("n"))
                    text = dateStyles.value(style) ? serialToText(v.toDouble()) : numberText(v.toDouble());
                row[col] += text;
            }
        }
        if (!grid.isEmpty()) {
            for (const QString &c : grid.takeFirst())
                sheet.columns << c.trimmed();
            for (QStringList &r : grid) {
                while (r.size() < sheet.columns.size())
                    r << QString();
                r = r.mid(0, sheet.columns.size());
                sheet.rows << r;
            }
        }
        book.sheets << sheet;
    }
    return book;
}

// ---- the worksheets of an .xls -----------------------------------------------------------------

std::optional<Workbook> readXls(const QString &path, QString *error)
{
    const void *handle = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK) {
        if (error)
            *error = QStringLiteral("Het bestand is geen leesbare Excel werkmap");
        if (handle)
            freexl_close(handle);
        return std::nullopt;
    }
    Workbook book;
    unsigned int count = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    for (unsigned short s = 0; s < count; ++s) {
        Worksheet sheet;
        const char *name = nullptr;
        freexl_get_worksheet_name(handle, s, &name);
        sheet.name = QString::fromUtf8(name ? name : "");
        freexl_select_active_worksheet(handle, s);
        unsigned int rows = 0;
        unsigned short cols = 0;
        freexl_worksheet_dimensions(handle, &rows, &cols);
        for (unsigned int r = 0; r < rows; ++r) {
            QStringList row;
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                QString text;
                if (freexl_get_cell_value(handle, r, c, &v) == FREEXL_OK) {
                    switch (v.type) {
                    case FREEXL_CELL_INT: text = QString::number(v.value.int_value); break;
                    case FREEXL_CELL_DOUBLE: text = numberText(v.value.double_value); break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME:
                    case FREEXL_CELL_TIME: text = QString::fromUtf8(v.value.text_value); break;
                    default: break;
                    }
                }
                row << text;
            }
            if (r == 0) {
                for (const QString &c : row)
                    sheet.columns << c.trimmed();
            } else {
                sheet.rows << row;
            }
        }
        book.sheets << sheet;
    }
    freexl_close(handle);
    return book;
}

} // namespace

std::optional<Workbook> readWorkbook(const QString &path, QString *error)
{
    if (!QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("Het bestand bestaat niet");
        return std::nullopt;
    }
    QFile f(path);
    QByteArray magic;
    if (f.open(QIODevice::ReadOnly))
        magic = f.read(4);
    // The newer format is a zip archive; the older one a compound document.
    if (magic.startsWith("PK"))
        return readXlsx(path, error);
    return readXls(path, error);
}

} // namespace platform

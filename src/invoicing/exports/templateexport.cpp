#include "templateexport.h"

#include "paradoxfile.h"

#include <platform/exportfile.h>
#include <platform/utils/codepage.h>
#include <platform/xlsx.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMetaType>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <minizip/zip.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

namespace invoicing::exports {

namespace {

QString t(const char *text) { return QString::fromUtf8(text); }

bool isNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isWhole(const QVariant &value)
{
    return isNumber(value) && value.metaType().id() != QMetaType::Double && value.metaType().id() != QMetaType::Float;
}

// A character the export code page holds.
bool inCodePage(char32_t c)
{
    if (c < 0x80)
        return true;
    const QString s = QString::fromUcs4(&c, 1);
    return platform::toSingleByte(s) != "?";
}

// Text for HTML and XML: markup characters as entities, characters the code page lacks as
// character references.
QString markup(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
        case U'&': out += t("&amp;"); break;
        case U'<': out += t("&lt;"); break;
        case U'>': out += t("&gt;"); break;
        case U'"': out += t("&quot;"); break;
        default:
            if (inCodePage(c))
                out += QString::fromUcs4(&c, 1);
            else
                out += t("&#%1;").arg(uint(c));
        }
    }
    return out;
}

QStringList valuesOf(const QVariantList &row)
{
    QStringList values;
    values.reserve(row.size());
    for (const QVariant &v : row)
        values << templateValue(v);
    return values;
}

// One line of a format that cannot hold a line break.
QString oneLine(QString text)
{
    text.replace(t("\r\n"), t(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QStringList htmlLines(const QStringList &columns, const QList<QVariantList> &rows, const TemplateOptions &options,
             const QString &name)
{
    QStringList lines{t("<html>"), t("<head>"),
                      t("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"),
                      t("<title>") + markup(name) + t("</title>"), t("</head>"), t("<body>"), t("<table border=\"1\">")};
    const auto row = [](const QStringList &values, const char *cell) {
        QString line = t("<tr>");
        for (const QString &v : values)
            line += t("<%1>%2</%1>").arg(QString::fromLatin1(cell), markup(v));
        return line + t("</tr>");
    };
    if (options.titleLine)
        lines << row(columns, "th");
    for (const QVariantList &r : rows)
        lines << row(valuesOf(r), "td");
    lines << t("</table>") << t("</body>") << t("</html>");
    return lines;
}

QStringList xmlLines(const QStringList &columns, const QList<QVariantList> &rows, const QString &name)
{
    QStringList lines{t("<?xml version=\"1.0\" encoding=\"windows-1252\"?>"), t("<gegevens naam=\"%1\">").arg(markup(name))};
    for (const QVariantList &r : rows) {
        lines << t("<rij>");
        for (int c = 0; c < r.size() && c < columns.size(); ++c)
            lines << t("<veld naam=\"%1\">%2</veld>").arg(markup(columns[c]), markup(templateValue(r[c])));
        lines << t("</rij>");
    }
    lines << t("</gegevens>");
    return lines;
}

// RTF text: control characters escaped, the code page's upper half as \'xx, other characters
// as \uN with "?" for readers without Unicode.
QString rtfText(const QString &text)
{
    QString out;
    for (const char32_t c : oneLine(text).toUcs4()) {
        if (c == U'\\' || c == U'{' || c == U'}') {
            out += QLatin1Char('\\');
            out += QChar(char16_t(c));
        } else if (c < 0x80) {
            out += QChar(char16_t(c));
        } else if (inCodePage(c)) {
            const QByteArray b = platform::toSingleByte(QString::fromUcs4(&c, 1));
            out += t("\\'%1").arg(uint(uchar(b.at(0))), 2, 16, QLatin1Char('0'));
        } else {
            const QString units = QString::fromUcs4(&c, 1);
            for (const QChar u : units)
                out += t("\\u%1?").arg(int(qint16(u.unicode())));
        }
    }
    return out;
}

QStringList rtfLines(const QStringList &columns, const QList<QVariantList> &rows, const TemplateOptions &options)
{
    QString rowStart = t("\\trowd\\trgaph70");
    for (int c = 1; c <= columns.size(); ++c)
        rowStart += t("\\cellx%1").arg(c * 2268);   // 4 cm a column
    QStringList lines{t("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs18")};
    const auto row = [&](const QStringList &values) {
        QString line;
        for (const QString &v : values)
            line += t("\\intbl ") + rtfText(v) + t("\\cell");
        lines << rowStart << line + t("\\row");
    };
    if (options.titleLine)
        row(columns);
    for (const QVariantList &r : rows)
        row(valuesOf(r));
    lines << t("}");
    return lines;
}

QString sqlName(const QString &name)
{
    static const QRegularExpression plain(t("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (plain.match(name).hasMatch())
        return name;
    QString quoted = name;
    return QLatin1Char('"') + quoted.replace(QLatin1Char('"'), t("\"\"")) + QLatin1Char('"');
}

QStringList sqlLines(const QStringList &columns, const QList<QVariantList> &rows, const QString &name)
{
    QStringList names;
    for (const QString &c : columns)
        names << sqlName(c);
    const QString head = t("INSERT INTO %1 (%2) VALUES (").arg(sqlName(name.isEmpty() ? t("gegevens") : name), names.join(t(", ")));
    QStringList lines;
    for (const QVariantList &r : rows) {
        QStringList values;
        for (const QVariant &v : r) {
            if (v.isNull())
                values << t("NULL");
            else if (isNumber(v))
                values << templateValue(v);
            else
                values << QLatin1Char('\'') + templateValue(v).replace(QLatin1Char('\''), t("''")) + QLatin1Char('\'');
        }
        lines << head + values.join(t(", ")) + t(");");
    }
    return lines;
}

QString quotedText(const QString &text)
{
    QString q = oneLine(text);
    return QLatin1Char('"') + q.replace(QLatin1Char('"'), t("\"\"")) + QLatin1Char('"');
}

QStringList difLines(const QStringList &columns, const QList<QVariantList> &rows, const TemplateOptions &options,
                     const QString &name)
{
    const qsizetype tuples = rows.size() + (options.titleLine ? 1 : 0);
    QStringList lines{t("TABLE"), t("0,1"), quotedText(name), t("VECTORS"), t("0,%1").arg(columns.size()), t("\"\""),
                      t("TUPLES"), t("0,%1").arg(tuples), t("\"\""), t("DATA"), t("0,0"), t("\"\"")};
    const auto text = [&lines](const QString &v) { lines << t("1,0") << quotedText(v); };
    if (options.titleLine) {
        lines << t("-1,0") << t("BOT");
        for (const QString &c : columns)
            text(c);
    }
    for (const QVariantList &r : rows) {
        lines << t("-1,0") << t("BOT");
        for (const QVariant &v : r) {
            if (!v.isNull() && isNumber(v))
                lines << t("0,") + templateValue(v) << t("V");
            else
                text(templateValue(v));
        }
    }
    lines << t("-1,0") << t("EOD");
    return lines;
}

QStringList sylkLines(const QStringList &columns, const QList<QVariantList> &rows, const TemplateOptions &options)
{
    QStringList lines{t("ID;PKavri Zorvan")};
    int y = 0;
    const auto text = [&lines](int y, int x, const QString &v) {
        QString s = oneLine(v);
        lines << t("C;Y%1;X%2;K\"%3\"").arg(y).arg(x).arg(s.replace(QLatin1Char(';'), t(";;")));
    };
    if (options.titleLine) {
        ++y;
        for (int c = 0; c < columns.size(); ++c)
            text(y, c + 1, columns[c]);
    }
    for (const QVariantList &r : rows) {
        ++y;
        for (int c = 0; c < r.size(); ++c) {
            if (r[c].isNull())
                continue;
            if (isNumber(r[c]))
                lines << t("C;Y%1;X%2;K%3").arg(y).arg(c + 1).arg(templateValue(r[c]));
            else
                text(y, c + 1, templateValue(r[c]));
        }
    }
    lines << t("E");
    return lines;
}

// An LDIF attribute line: the value as it stands when it is a safe string, else base64 of
// its UTF-8 bytes.
QString ldifLine(const QString &attribute, const QString &value)
{
    bool safe = !value.startsWith(QLatin1Char(' ')) && !value.startsWith(QLatin1Char(':'))
                && !value.startsWith(QLatin1Char('<')) && !value.endsWith(QLatin1Char(' '));
    for (const QChar c : value)
        if (c.unicode() >= 0x80 || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0)
            safe = false;
    if (safe)
        return attribute + t(": ") + value;
    return attribute + t(":: ") + QString::fromLatin1(value.toUtf8().toBase64());
}

QString ldifAttribute(const QString &column)
{
    QString a;
    for (const QChar c : column)
        a += (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == QLatin1Char('_') || c == QLatin1Char('-') ? c : QLatin1Char('-');
    return a.isEmpty() ? t("veld") : a;
}

QStringList ldifLines(const QStringList &columns, const QList<QVariantList> &rows)
{
    QStringList attributes;
    for (const QString &c : columns)
        attributes << ldifAttribute(c);
    QStringList lines;
    for (const QVariantList &r : rows) {
        if (r.isEmpty() || attributes.isEmpty())
            continue;
        lines << ldifLine(t("dn"), attributes[0] + QLatin1Char('=') + templateValue(r[0]));
        for (int c = 0; c < r.size() && c < attributes.size(); ++c) {
            const QString v = templateValue(r[c]);
            if (!v.isEmpty())
                lines << ldifLine(attributes[c], v);
        }
        lines << QString();
    }
    return lines;
}

// --- dBase III ---------------------------------------------------------------------------

struct DbfField {
    QByteArray name;
    char type = 'C';
    int width = 1;
    int decimals = 0;
};

int decimalsOf(const QString &number)
{
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : int(number.size() - point - 1);
}

QString dbfNumber(const QVariant &v, int decimals)
{
    if (isWhole(v))
        return QString::number(v.toLongLong());
    return QString::number(v.toDouble(), 'f', decimals);
}

// Column names as the short, unique, upper-case names of dBase and SPSS: letters, digits and
// "_" only, at most `width` long, starting with a letter; a name taken already ends in "_1", ...
QList<QByteArray> shortNames(const QStringList &columns, int width)
{
    QList<QByteArray> names;
    QSet<QByteArray> taken;
    for (const QString &column : columns) {
        QByteArray name;
        for (const QChar ch : column.toUpper())
            name += ch.unicode() < 0x80 && (ch.isLetterOrNumber() || ch == QLatin1Char('_')) ? char(ch.unicode()) : '_';
        if (name.isEmpty() || !std::isalpha(uchar(name.at(0))))
            name.prepend('V');
        name = name.left(width);
        for (int n = 1; taken.contains(name); ++n) {
            const QByteArray suffix = QByteArray::number(n);
            name = name.left(width - suffix.size() - 1) + '_' + suffix;
        }
        taken.insert(name);
        names << name;
    }
    return names;
}

QList<DbfField> dbfFields(const QStringList &columns, const QList<QVariantList> &rows)
{
    QList<DbfField> fields;
    const QList<QByteArray> names = shortNames(columns, 10);
    for (int c = 0; c < columns.size(); ++c) {
        DbfField f;
        f.name = names[c];

        bool any = false, numbers = true, whole = true, dates = true, booleans = true;
        for (const QVariantList &r : rows) {
            const QVariant v = r.value(c);
            if (v.isNull())
                continue;
            any = true;
            numbers = numbers && isNumber(v);
            whole = whole && isWhole(v);
            dates = dates && v.metaType().id() == QMetaType::QDate;
            booleans = booleans && v.metaType().id() == QMetaType::Bool;
        }
        if (any && booleans) {
            f.type = 'L';
        } else if (any && dates) {
            f.type = 'D';
            f.width = 8;
        } else if (any && numbers) {
            f.type = 'N';
            if (!whole)
                for (const QVariantList &r : rows)
                    if (!r.value(c).isNull())
                        f.decimals = std::max(f.decimals, decimalsOf(templateValue(r.value(c))));
            f.decimals = std::min(f.decimals, 15);
            for (const QVariantList &r : rows)
                if (!r.value(c).isNull())
                    f.width = std::max(f.width, int(dbfNumber(r.value(c), f.decimals).size()));
            if (f.width > 20) {   // wider than dBase numbers hold: written as text
                f.type = 'C';
                f.decimals = 0;
            }
        }
        if (f.type == 'C') {
            f.width = 1;
            for (const QVariantList &r : rows)
                f.width = std::max(f.width, int(platform::toSingleByte(templateValue(r.value(c))).size()));
            f.width = std::min(f.width, 254);
        }
        fields << f;
    }
    return fields;
}

void appendLittleEndian(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

QByteArray dbfBytes(const QStringList &columns, const QList<QVariantList> &rows, const QDate &today)
{
    const QList<DbfField> fields = dbfFields(columns, rows);
    int recordLength = 1;
    for (const DbfField &f : fields)
        recordLength += f.width;
    QByteArray out;
    out += char(0x03);
    out += char(today.year() - 1900);
    out += char(today.month());
    out += char(today.day());
    appendLittleEndian(out, quint32(rows.size()), 4);
    appendLittleEndian(out, quint32(32 * (fields.size() + 1) + 1), 2);
    appendLittleEndian(out, quint32(recordLength), 2);
    out += QByteArray(20, '\0');
    for (const DbfField &f : fields) {
        out += f.name + QByteArray(11 - f.name.size(), '\0');
        out += f.type;
        out += QByteArray(4, '\0');
        out += char(f.width);
        out += char(f.decimals);
        out += QByteArray(14, '\0');
    }
    out += char(0x0D);
    for (const QVariantList &r : rows) {
        out += ' ';
        for (int c = 0; c < fields.size(); ++c) {
            const DbfField &f = fields[c];
            const QVariant v = r.value(c);
            QByteArray value;
            if (v.isNull())
                value = f.type == 'L' ? QByteArray("?") : QByteArray();
            else if (f.type == 'L')
                value = v.toBool() ? "T" : "F";
            else if (f.type == 'D')
                value = v.toDate().toString(t("yyyyMMdd")).toLatin1();
            else if (f.type == 'N')
                value = dbfNumber(v, f.decimals).toLatin1();
            else
                value = platform::toSingleByte(templateValue(v)).left(f.width);
            const QByteArray fill(f.width - value.size(), ' ');
            out += f.type == 'N' ? fill + value : value + fill;
        }
    }
    out += char(0x1A);
    return out;
}

// --- binary spreadsheets -----------------------------------------------------------------

void appendDouble(QByteArray &out, double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        out += char((bits >> (8 * i)) & 0xFF);
}

QByteArray record16(quint16 type, const QByteArray &data)
{
    QByteArray r;
    appendLittleEndian(r, type, 2);
    appendLittleEndian(r, quint32(data.size()), 2);
    return r + data;
}

// The cells of a spreadsheet, row by row from 0: the title line when asked, then the rows.
// A number is a number cell, every other value a text cell as templateValue writes it; a null
// leaves its cell empty.
template<typename Cell>
void eachCell(const QStringList &columns, const QList<QVariantList> &rows, const TemplateOptions &options, Cell cell)
{
    int y = 0;
    if (options.titleLine) {
        for (int c = 0; c < columns.size(); ++c)
            cell(y, c, QVariant(columns[c]));
        ++y;
    }
    for (const QVariantList &r : rows) {
        for (int c = 0; c < r.size(); ++c)
            if (!r[c].isNull())
                cell(y, c, r[c]);
        ++y;
    }
}

// A compound document (the container of Excel 97 workbooks) holding one stream: sectors of 512
// bytes, a stream under 4096 bytes in 64-byte mini sectors, the sector table in as many sectors
// as it needs (listed in the header and, past 109 of them, in chained list sectors).
QByteArray compoundDocument(const QString &streamName, const QByteArray &stream)
{
    constexpr quint32 kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSector = 0xFFFFFFFD, kListSector = 0xFFFFFFFC;
    constexpr int kSector = 512, kPerSector = kSector / 4;
    const auto sectorsFor = [](qsizetype bytes, int size) { return int((bytes + size - 1) / size); };
    const bool mini = stream.size() < 4096;
    const int miniSectors = mini ? sectorsFor(stream.size(), 64) : 0;
    // Sector layout: the stream (or the mini stream's container), the mini table, the directory,
    // then the sector table and its list.
    const int dataSectors = mini ? sectorsFor(qsizetype(miniSectors) * 64, kSector) : sectorsFor(stream.size(), kSector);
    const int miniTableSectors = mini ? sectorsFor(qsizetype(miniSectors) * 4, kSector) : 0;
    const int firstMiniTable = dataSectors, directory = dataSectors + miniTableSectors;
    const int used = directory + 1;
    int fatSectors = 1, listSectors = 0;
    for (;;) {
        listSectors = fatSectors > 109 ? sectorsFor(fatSectors - 109, kPerSector - 1) : 0;
        if (qsizetype(fatSectors) * kPerSector >= used + fatSectors + listSectors)
            break;
        ++fatSectors;
    }
    const int firstFat = used, firstList = used + fatSectors;
    const int total = used + fatSectors + listSectors;

    QList<quint32> fat(qsizetype(fatSectors) * kPerSector, kFree);
    const auto chain = [&fat](int first, int count) {
        for (int i = 0; i < count; ++i)
            fat[first + i] = i + 1 < count ? quint32(first + i + 1) : kEnd;
    };
    chain(0, dataSectors);
    chain(firstMiniTable, miniTableSectors);
    chain(directory, 1);
    for (int i = 0; i < fatSectors; ++i)
        fat[firstFat + i] = kFatSector;
    for (int i = 0; i < listSectors; ++i)
        fat[firstList + i] = kListSector;

    QByteArray out;
    out += QByteArray::fromHex("D0CF11E0A1B11AE1");
    out += QByteArray(16, '\0');
    appendLittleEndian(out, 0x003E, 2);   // minor version
    appendLittleEndian(out, 0x0003, 2);   // major version 3: 512-byte sectors
    appendLittleEndian(out, 0xFFFE, 2);   // little-endian
    appendLittleEndian(out, 9, 2);        // sector size 2^9
    appendLittleEndian(out, 6, 2);        // mini sector size 2^6
    out += QByteArray(6, '\0');
    appendLittleEndian(out, 0, 4);        // directory sectors (0 in version 3)
    appendLittleEndian(out, quint32(fatSectors), 4);
    appendLittleEndian(out, quint32(directory), 4);
    appendLittleEndian(out, 0, 4);        // transaction signature
    appendLittleEndian(out, 4096, 4);     // mini stream cutoff
    appendLittleEndian(out, mini ? quint32(firstMiniTable) : kEnd, 4);
    appendLittleEndian(out, quint32(miniTableSectors), 4);
    appendLittleEndian(out, listSectors ? quint32(firstList) : kEnd, 4);
    appendLittleEndian(out, quint32(listSectors), 4);
    for (int i = 0; i < 109; ++i)
        appendLittleEndian(out, i < fatSectors ? quint32(firstFat + i) : kFree, 4);

    QByteArray data = stream;
    data.append(QByteArray(qsizetype(dataSectors) * kSector - data.size(), '\0'));
    out += data;
    if (mini) {
        QByteArray table;
        for (int i = 0; i < miniTableSectors * kPerSector; ++i)
            appendLittleEndian(table, i < miniSectors ? (i + 1 < miniSectors ? quint32(i + 1) : kEnd) : kFree, 4);
        out += table;
    }
    const auto entry = [](const QString &name, int type, quint32 child, quint32 start, quint32 size) {
        QByteArray e;
        const QString n = name.left(31);
        for (const QChar c : n)
            appendLittleEndian(e, c.unicode(), 2);
        e += QByteArray(64 - e.size(), '\0');
        appendLittleEndian(e, quint32((n.size() + 1) * 2), 2);
        e += char(type);
        e += char(1);                          // black
        appendLittleEndian(e, kFree, 4);       // left sibling
        appendLittleEndian(e, kFree, 4);       // right sibling
        appendLittleEndian(e, child, 4);
        e += QByteArray(16 + 4 + 16, '\0');    // class, state bits, times
        appendLittleEndian(e, start, 4);
        appendLittleEndian(e, size, 4);
        appendLittleEndian(e, 0, 4);
        return e;
    };
    QByteArray dir = entry(t("Root Entry"), 5, 1, mini ? 0 : kEnd, mini ? quint32(miniSectors * 64) : 0);
    dir += entry(streamName, 2, kFree, 0, quint32(stream.size()));
    dir += QByteArray(kSector - dir.size(), '\0');
    // The two unused entries of the sector.
    for (int i = 2; i < 4; ++i) {
        const int at = i * 128;
        for (int b = 0; b < 12; ++b)
            dir[at + 68 + b] = char(0xFF);     // no left, right or child
    }
    out += dir;
    for (const quint32 f : fat)
        appendLittleEndian(out, f, 4);
    for (int l = 0; l < listSectors; ++l) {
        for (int i = 0; i < kPerSector - 1; ++i) {
            const int index = 109 + l * (kPerSector - 1) + i;
            appendLittleEndian(out, index < fatSectors ? quint32(firstFat + index) : kFree, 4);
        }
        appendLittleEndian(out, l + 1 < listSectors ? quint32(firstList + l + 1) : kEnd, 4);
    }
    Q_ASSERT(out.size() == 512 + qsizetype(total) * kSector);
    return out;
}

// An Excel 97 workbook (BIFF8) of one worksheet "Blad1": the fonts, cell formats and window
// the workbook needs, then NUMBER cells and LABEL cells in UTF-16 (at most 255 characters).
QByteArray xlsBytes(const QStringList &columns, const QList<QVariantList> &rows, const TemplateOptions &options)
{
    const auto bof = [](int type) {
        QByteArray b;
        appendLittleEndian(b, 0x0600, 2);
        appendLittleEndian(b, quint32(type), 2);
        appendLittleEndian(b, 0x0DBB, 2);   // build
        appendLittleEndian(b, 0x07CC, 2);   // year
        appendLittleEndian(b, 0x00000041, 4);
        appendLittleEndian(b, 0x00000006, 4);
        return record16(0x0809, b);
    };
    QByteArray globals = bof(0x0005);
    globals += record16(0x0042, QByteArray::fromHex("B004"));   // code page: UTF-16
    globals += record16(0x003D, QByteArray::fromHex("000000000040002338000000000001005802"));
    const QByteArray font = QByteArray::fromHex("C8000000FF7F9001000000000000") + QByteArray::fromHex("0500") + "Arial";
    for (int i = 0; i < 5; ++i)
        globals += record16(0x0031, font);
    for (int i = 0; i < 15; ++i)
        globals += record16(0x00E0, QByteArray::fromHex("00000000F5FF200000F40000000000000000C020"));
    globals += record16(0x00E0, QByteArray::fromHex("000000000100200000000000000000000000C020"));
    globals += record16(0x0293, QByteArray::fromHex("008000FF"));   // the built-in style "Normal"
    const QByteArray sheetName = "Blad1";
    const int boundSheetSize = 4 + 4 + 2 + 2 + int(sheetName.size());
    const quint32 sheetStart = quint32(globals.size() + boundSheetSize + 4);   // + EOF
    QByteArray boundSheet;
    appendLittleEndian(boundSheet, sheetStart, 4);
    appendLittleEndian(boundSheet, 0, 2);
    boundSheet += char(sheetName.size());
    boundSheet += char(0);
    boundSheet += sheetName;
    globals += record16(0x0085, boundSheet);
    globals += record16(0x000A, {});
    Q_ASSERT(quint32(globals.size()) == sheetStart);

    QByteArray sheet = bof(0x0010);
    QByteArray dimensions;
    appendLittleEndian(dimensions, 0, 4);
    appendLittleEndian(dimensions, quint32(rows.size() + (options.titleLine ? 1 : 0)), 4);
    appendLittleEndian(dimensions, 0, 2);
    appendLittleEndian(dimensions, quint32(columns.size()), 2);
    appendLittleEndian(dimensions, 0, 2);
    sheet += record16(0x0200, dimensions);
    eachCell(columns, rows, options, [&sheet](int y, int x, const QVariant &v) {
        QByteArray cell;
        appendLittleEndian(cell, quint32(y), 2);
        appendLittleEndian(cell, quint32(x), 2);
        appendLittleEndian(cell, 15, 2);   // the cell format
        if (isNumber(v)) {
            appendDouble(cell, v.toDouble());
            sheet += record16(0x0203, cell);
            return;
        }
        const QString text = oneLine(templateValue(v)).left(255);
        appendLittleEndian(cell, quint32(text.size()), 2);
        cell += char(1);   // UTF-16
        for (const QChar c : text)
            appendLittleEndian(cell, c.unicode(), 2);
        sheet += record16(0x0204, cell);
    });
    sheet += record16(0x023E, QByteArray::fromHex("B60600000000400000000000000000000000"));
    sheet += record16(0x000A, {});
    return compoundDocument(t("Workbook"), globals + sheet);
}

// A Lotus 1-2-3 worksheet (.wks, version 0x0404) or a Quattro one (.wq1, 0x5120): BOF, RANGE,
// INTEGER, NUMBER and LABEL records, EOF. A label holds at most 240 characters.
QByteArray lotusBytes(quint16 version, const QStringList &columns, const QList<QVariantList> &rows,
                      const TemplateOptions &options)
{
    QByteArray bof;
    appendLittleEndian(bof, version, 2);
    QByteArray out = record16(0x0000, bof);
    QByteArray range;
    const int lastRow = int(rows.size()) + (options.titleLine ? 1 : 0) - 1;
    appendLittleEndian(range, 0, 2);
    appendLittleEndian(range, 0, 2);
    appendLittleEndian(range, quint32(std::max<qsizetype>(columns.size() - 1, 0)), 2);
    appendLittleEndian(range, quint32(std::max(lastRow, 0)), 2);
    out += record16(0x0006, range);
    eachCell(columns, rows, options, [&out](int y, int x, const QVariant &v) {
        QByteArray cell(1, char(0xFF));   // protected, default format
        appendLittleEndian(cell, quint32(x), 2);
        appendLittleEndian(cell, quint32(y), 2);
        if (isWhole(v) && v.toLongLong() >= -32768 && v.toLongLong() <= 32767) {
            appendLittleEndian(cell, quint32(quint16(qint16(v.toLongLong()))), 2);
            out += record16(0x000D, cell);
        } else if (isNumber(v)) {
            appendDouble(cell, v.toDouble());
            out += record16(0x000E, cell);
        } else {
            out += record16(0x000F, cell + '\'' + platform::toSingleByte(oneLine(templateValue(v))).left(239) + '\0');
        }
    });
    return out + record16(0x0001, {});
}

// --- ADO ---------------------------------------------------------------------------------

bool isXmlName(const QString &name)
{
    static const QRegularExpression plain(t("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    return plain.match(name).hasMatch() && !name.startsWith(t("xml"), Qt::CaseInsensitive);
}

// A persisted ADO recordset (XML): the row schema with each column's type, then one z:row per
// row with its values in the XML data types' own forms; a null is left out.
QStringList adoLines(const QStringList &columns, const QList<QVariantList> &rows)
{
    QStringList lines{t("<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'"),
                      t("\txmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'"),
                      t("\txmlns:rs='urn:schemas-microsoft-com:rowset'"), t("\txmlns:z='#RowsetSchema'>"),
                      t("<s:Schema id='RowsetSchema'>"),
                      t("\t<s:ElementType name='row' content='eltOnly' rs:updatable='true'>")};
    QStringList names;
    QList<char> kinds;   // i whole, f number, d date, t date and time, b boolean, s text
    for (int c = 0; c < columns.size(); ++c) {
        names << (isXmlName(columns[c]) ? columns[c] : t("c%1").arg(c + 1));
        char kind = 0;
        bool nullable = false;
        int length = 1;
        for (const QVariantList &r : rows) {
            const QVariant v = r.value(c);
            if (v.isNull()) {
                nullable = true;
                continue;
            }
            const char k = isWhole(v) ? 'i' : isNumber(v) ? 'f'
                         : v.metaType().id() == QMetaType::QDate ? 'd'
                         : v.metaType().id() == QMetaType::QDateTime ? 't'
                         : v.metaType().id() == QMetaType::Bool ? 'b' : 's';
            kind = kind == 0 || kind == k ? k : (kind == 'i' && k == 'f') || (kind == 'f' && k == 'i') ? 'f' : 's';
            length = std::max(length, int(templateValue(v).size()));
        }
        kinds << (kind ? kind : 's');
        QString head = t("\t\t<s:AttributeType name='%1' rs:number='%2'").arg(names[c]).arg(c + 1);
        if (names[c] != columns[c])
            head += t(" rs:name='%1'").arg(markup(columns[c]).replace(QLatin1Char('\''), t("&apos;")));
        if (nullable)
            head += t(" rs:nullable='true'");
        lines << head + QLatin1Char('>');
        switch (kinds.back()) {
        case 'i': lines << t("\t\t\t<s:datatype dt:type='int' dt:maxLength='4' rs:precision='10' rs:fixedlength='true'/>"); break;
        case 'f': lines << t("\t\t\t<s:datatype dt:type='float' dt:maxLength='8' rs:precision='15' rs:fixedlength='true'/>"); break;
        case 'd':
        case 't': lines << t("\t\t\t<s:datatype dt:type='dateTime' rs:dbtype='timestamp' dt:maxLength='16' rs:fixedlength='true'/>"); break;
        case 'b': lines << t("\t\t\t<s:datatype dt:type='boolean' dt:maxLength='2' rs:fixedlength='true'/>"); break;
        default: lines << t("\t\t\t<s:datatype dt:type='string' dt:maxLength='%1'/>").arg(length);
        }
        lines << t("\t\t</s:AttributeType>");
    }
    lines << t("\t\t<s:extends type='rs:rowbase'/>") << t("\t</s:ElementType>") << t("</s:Schema>") << t("<rs:data>");
    for (const QVariantList &r : rows) {
        QString row = t("\t<z:row");
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant v = r.value(c);
            if (v.isNull())
                continue;
            QString value;
            switch (kinds[c]) {
            case 'd':
            case 't': value = (v.metaType().id() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime())
                                  .toString(t("yyyy-MM-ddTHH:mm:ss")); break;
            case 'b': value = v.toBool() ? t("True") : t("False"); break;
            default: value = templateValue(v);
            }
            row += t(" %1='%2'").arg(names[c], markup(value).replace(QLatin1Char('\''), t("&apos;")));
        }
        lines << row + t("/>");
    }
    lines << t("</rs:data>") << t("</xml>");
    return lines;
}

// --- SPSS --------------------------------------------------------------------------------

QByteArray padded(const QByteArray &text, int width, char fill = ' ')
{
    return text.left(width) + QByteArray(std::max<qsizetype>(width - text.size(), 0), fill);
}

// An SPSS system file (.sav), uncompressed: numbers as F, dates as DATE and DATETIME (seconds
// since 14 October 1582), everything else as text (A) in the code page; the column's own name is
// the variable's label. A null number is the system-missing value.
QByteArray spssBytes(const QStringList &columns, const QList<QVariantList> &rows, const QString &name,
                     const QDateTime &stamp)
{
    struct Variable {
        char kind = 'A';   // N number, D date, T date and time, A text
        int width = 1;     // text bytes; numbers: print width
        int decimals = 0;
    };
    QList<Variable> variables;
    int caseSize = 0;
    for (int c = 0; c < columns.size(); ++c) {
        Variable v;
        bool any = false, numbers = true, dates = true, times = true;
        for (const QVariantList &r : rows) {
            const QVariant value = r.value(c);
            if (value.isNull())
                continue;
            any = true;
            numbers = numbers && isNumber(value);
            dates = dates && value.metaType().id() == QMetaType::QDate;
            times = times && (value.metaType().id() == QMetaType::QDate || value.metaType().id() == QMetaType::QDateTime);
        }
        v.kind = !any ? 'A' : numbers ? 'N' : dates ? 'D' : times ? 'T' : 'A';
        if (v.kind == 'N') {
            v.width = 8;
            for (const QVariantList &r : rows)
                if (!r.value(c).isNull()) {
                    const QString text = templateValue(r.value(c));
                    v.decimals = std::min(std::max(v.decimals, decimalsOf(text)), 16);
                    v.width = std::min(std::max(v.width, int(text.size())), 40);
                }
        } else if (v.kind == 'A') {
            for (const QVariantList &r : rows)
                v.width = std::max(v.width, int(platform::toSingleByte(templateValue(r.value(c))).size()));
            v.width = std::min(v.width, 255);
        }
        caseSize += v.kind == 'A' ? (v.width + 7) / 8 : 1;
        variables << v;
    }
    // SPSS keeps its keywords from being variable names: those get "_" after them.
    static const QSet<QByteArray> keywords{"ALL", "AND", "BY", "EQ", "GE", "GT", "LE", "LT", "NE", "NOT", "OR", "TO", "WITH"};
    QStringList named = columns;
    for (QString &c : named)
        if (keywords.contains(c.toUpper().toLatin1()))
            c += QLatin1Char('_');
    const QList<QByteArray> names = shortNames(named, 8);
    const auto int32 = [](QByteArray &out, qint32 value) { appendLittleEndian(out, quint32(value), 4); };
    const auto format = [](int type, int width, int decimals) { return qint32((type << 16) | (width << 8) | decimals); };

    static const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QByteArray out("$FL2");
    out += padded("@(#) SPSS DATA FILE Kavri Zorvan", 60);
    int32(out, 2);
    int32(out, caseSize);
    int32(out, 0);   // not compressed
    int32(out, 0);   // no weight
    int32(out, qint32(rows.size()));
    appendDouble(out, 100.0);
    out += QStringLiteral("%1 %2 %3").arg(stamp.date().day(), 2, 10, QLatin1Char('0'))
               .arg(QString::fromLatin1(months[stamp.date().month() - 1]))
               .arg(stamp.date().year() % 100, 2, 10, QLatin1Char('0')).toLatin1();
    out += stamp.time().toString(t("HH:mm:ss")).toLatin1();
    out += padded(platform::toSingleByte(name), 64);
    out += QByteArray(3, '\0');

    for (int c = 0; c < variables.size(); ++c) {
        const Variable &v = variables[c];
        const qint32 f = v.kind == 'N' ? format(5, v.width, v.decimals)
                       : v.kind == 'D' ? format(20, 11, 0)
                       : v.kind == 'T' ? format(22, 20, 0)
                                       : format(1, v.width, 0);
        int32(out, 2);
        int32(out, v.kind == 'A' ? v.width : 0);
        int32(out, 1);   // labelled with the column's own name
        int32(out, 0);
        int32(out, f);
        int32(out, f);
        out += padded(names[c], 8);
        const QByteArray label = platform::toSingleByte(columns[c]).left(255);
        int32(out, qint32(label.size()));
        out += padded(label, int((label.size() + 3) / 4 * 4));
        for (int extra = 1; v.kind == 'A' && extra < (v.width + 7) / 8; ++extra) {
            int32(out, 2);
            int32(out, -1);
            for (int i = 0; i < 4; ++i)
                int32(out, 0);
            out += QByteArray(8, ' ');
        }
    }
    int32(out, 999);
    int32(out, 0);

    const QDateTime epoch(QDate(1582, 10, 14), QTime(0, 0), Qt::UTC);
    for (const QVariantList &r : rows)
        for (int c = 0; c < variables.size(); ++c) {
            const Variable &v = variables[c];
            const QVariant value = r.value(c);
            if (v.kind == 'A') {
                out += padded(platform::toSingleByte(templateValue(value)), (v.width + 7) / 8 * 8);
            } else if (value.isNull()) {
                appendDouble(out, -std::numeric_limits<double>::max());
            } else if (v.kind == 'N') {
                appendDouble(out, value.toDouble());
            } else {
                const QDateTime at = value.metaType().id() == QMetaType::QDate
                                         ? QDateTime(value.toDate(), QTime(0, 0), Qt::UTC)
                                         : QDateTime(value.toDateTime().date(), value.toDateTime().time(), Qt::UTC);
                appendDouble(out, double(epoch.secsTo(at)));
            }
        }
    return out;
}

// --- OpenDocument spreadsheet ------------------------------------------------------------

QString odsCell(const QVariant &v)
{
    if (v.isNull())
        return t("<table:table-cell/>");
    const QString text = t("<text:p>%1</text:p></table:table-cell>").arg(markup(templateValue(v)));
    if (isNumber(v))
        return t("<table:table-cell office:value-type=\"float\" office:value=\"%1\">").arg(templateValue(v)) + text;
    if (v.metaType().id() == QMetaType::QDate)
        return t("<table:table-cell office:value-type=\"date\" office:date-value=\"%1\">")
                   .arg(v.toDate().toString(Qt::ISODate)) + text;
    if (v.metaType().id() == QMetaType::QDateTime)
        return t("<table:table-cell office:value-type=\"date\" office:date-value=\"%1\">")
                   .arg(v.toDateTime().toString(t("yyyy-MM-ddTHH:mm:ss"))) + text;
    return t("<table:table-cell office:value-type=\"string\">") + text;
}

// A zip file of the given entries in order, the first stored and the others deflated; an empty
// text on success, else the reason.
QString writeZip(const QString &path, const QList<std::pair<QByteArray, QByteArray>> &entries)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return t("Het bestand %1 kan niet worden gemaakt.").arg(path);
    bool ok = true;
    for (int i = 0; i < entries.size() && ok; ++i) {
        zip_fileinfo info{};
        ok = zipOpenNewFileInZip(zip, entries[i].first.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                 i == 0 ? 0 : Z_DEFLATED, i == 0 ? 0 : Z_DEFAULT_COMPRESSION) == ZIP_OK
             && zipWriteInFileInZip(zip, entries[i].second.constData(), unsigned(entries[i].second.size())) == ZIP_OK
             && zipCloseFileInZip(zip) == ZIP_OK;
    }
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    return ok ? QString() : t("Het bestand %1 kan niet worden geschreven.").arg(path);
}

QString writeOds(const QString &path, const QStringList &columns, const QList<QVariantList> &rows,
                 const TemplateOptions &options)
{
    QTemporaryDir work;
    if (!work.isValid())
        return t("Er kan geen tijdelijke map worden gemaakt voor %1.").arg(path);
    const QString zipped = work.filePath(t("export.ods"));
    const QByteArray manifest =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">\n"
        "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\""
        " manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>\n"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
        "</manifest:manifest>\n";
    const QString failure = writeZip(zipped, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                                              {"META-INF/manifest.xml", manifest},
                                              {"content.xml", templateOdsContent(columns, rows, options,
                                                                                 QFileInfo(path).completeBaseName())
                                                                  .toUtf8()}});
    if (!failure.isEmpty())
        return failure;
    QFile f(zipped);
    if (!f.open(QIODevice::ReadOnly))
        return f.errorString();
    return platform::writeFileAtomically(path, f.readAll());
}

} // namespace

QString templateOdsContent(const QStringList &columns, const QList<QVariantList> &rows, const TemplateOptions &options,
                           const QString &name)
{
    QStringList lines{
        t("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        t("<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
          " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
          " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"),
        t("<office:body>"), t("<office:spreadsheet>"), t("<table:table table:name=\"%1\">").arg(markup(name))};
    if (options.titleLine) {
        QString row = t("<table:table-row>");
        for (const QString &c : columns)
            row += odsCell(c);
        lines << row + t("</table:table-row>");
    }
    for (const QVariantList &r : rows) {
        QString row = t("<table:table-row>");
        for (const QVariant &v : r)
            row += odsCell(v);
        lines << row + t("</table:table-row>");
    }
    lines << t("</table:table>") << t("</office:spreadsheet>") << t("</office:body>") << t("</office:document-content>");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

const QList<TemplateFormatInfo> &templateFormats()
{
    static const QList<TemplateFormatInfo> formats{
        {TemplateFormat::Text, t("Tekst"), t("Documenten"), t(".txt")},
        {TemplateFormat::Html, t("HTML"), t("Documenten"), t(".htm")},
        {TemplateFormat::Rtf, t("RTF"), t("Documenten"), t(".rtf")},
        {TemplateFormat::Word, t("Word"), t("Documenten"), t(".doc")},
        {TemplateFormat::Xml, t("XML"), t("Documenten"), t(".xml")},
        {TemplateFormat::Pdf, t("PDF"), t("Documenten"), t(".pdf")},
        {TemplateFormat::Clipboard, t("Klembord"), t("Documenten"), QString()},
        {TemplateFormat::Paradox, t("Paradox"), t("Databases"), t(".db")},
        {TemplateFormat::Dbase, t("dBase"), t("Databases"), t(".dbf")},
        {TemplateFormat::Ldif, t("LDIF"), t("Databases"), t(".ldif")},
        {TemplateFormat::Ado, t("ADO"), t("Databases"), t(".xml")},
        {TemplateFormat::Spss, t("SPSS"), t("Databases"), t(".sav")},
        {TemplateFormat::Sql, t("SQL"), t("Databases"), t(".sql")},
        {TemplateFormat::Excel, t("Excel"), t("Spreadsheets"), t(".xlsx")},
        {TemplateFormat::Xls, t("XLS"), t("Spreadsheets"), t(".xls")},
        {TemplateFormat::Ods, t("OpenOffice"), t("Spreadsheets"), t(".ods")},
        {TemplateFormat::Dif, t("DIF"), t("Spreadsheets"), t(".dif")},
        {TemplateFormat::Sylk, t("SYLK"), t("Spreadsheets"), t(".slk")},
        {TemplateFormat::Wks, t("WKS"), t("Spreadsheets"), t(".wks")},
        {TemplateFormat::Quattro, t("Quattro"), t("Spreadsheets"), t(".wq1")},
    };
    return formats;
}

const TemplateFormatInfo &templateFormatInfo(TemplateFormat format)
{
    for (const TemplateFormatInfo &info : templateFormats())
        if (info.format == format)
            return info;
    return templateFormats().first();
}

QString templateValue(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nee");
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("d-M-yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("d-M-yyyy"))
                                        : dt.toString(QStringLiteral("d-M-yyyy H:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float: return QLocale::c().toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    default: return value.toString();
    }
}

QStringList templateTextLines(const QStringList &columns, const QList<QVariantList> &rows,
                              const TemplateOptions &options)
{
    QList<QStringList> table;
    if (options.titleLine)
        table << columns;
    for (const QVariantList &row : rows)
        table << valuesOf(row);
    QStringList lines;
    lines.reserve(table.size());
    if (!options.fixedWidth) {
        for (const QStringList &values : table)
            lines << platform::csvLine(values, options.separator, options.quoteAll);
        return lines;
    }
    QList<int> widths(columns.size(), 0);
    int total = 0;
    for (const QStringList &values : table)
        for (int c = 0; c < values.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], int(platform::codePageField(values[c]).size()));
    for (const int w : widths)
        total += w;
    for (const QStringList &values : table) {
        platform::FixedRecord record(total);
        for (int c = 0; c < widths.size(); ++c)
            record.text(values.value(c), widths[c]);
        lines << record.text();
    }
    return lines;
}

QByteArray templateFileBytes(TemplateFormat format, const QStringList &columns, const QList<QVariantList> &rows,
                             const TemplateOptions &options, const QString &name, const QDateTime &stamp)
{
    platform::ExportFile file;
    switch (format) {
    case TemplateFormat::Text: file.addLines(templateTextLines(columns, rows, options)); break;
    case TemplateFormat::Html: file.addLines(htmlLines(columns, rows, options, name)); break;
    case TemplateFormat::Rtf:
    case TemplateFormat::Word: file.addLines(rtfLines(columns, rows, options)); break;
    case TemplateFormat::Xml: file.addLines(xmlLines(columns, rows, name)); break;
    case TemplateFormat::Sql: file.addLines(sqlLines(columns, rows, name)); break;
    case TemplateFormat::Dif: file.addLines(difLines(columns, rows, options, name)); break;
    case TemplateFormat::Sylk: file.addLines(sylkLines(columns, rows, options)); break;
    case TemplateFormat::Ldif: file.addLines(ldifLines(columns, rows)); break;
    case TemplateFormat::Dbase: return dbfBytes(columns, rows, stamp.date());
    case TemplateFormat::Xls: return xlsBytes(columns, rows, options);
    case TemplateFormat::Wks: return lotusBytes(0x0404, columns, rows, options);
    case TemplateFormat::Quattro: return lotusBytes(0x5120, columns, rows, options);
    case TemplateFormat::Spss: return spssBytes(columns, rows, name, stamp);
    case TemplateFormat::Ado: {
        platform::ExportFile utf8({platform::ExportFile::Encoding::Utf8});
        utf8.addLines(adoLines(columns, rows));
        return utf8.bytes();
    }
    case TemplateFormat::Pdf:
    case TemplateFormat::Clipboard:
    case TemplateFormat::Excel:
    case TemplateFormat::Ods:
    case TemplateFormat::Paradox: return {};
    }
    return file.bytes();
}

QString templateHtml(const QStringList &columns, const QList<QVariantList> &rows, const TemplateOptions &options,
                     const QString &name)
{
    return htmlLines(columns, rows, options, name).join(QLatin1Char('\n'));
}

QString writeTemplateExport(const QString &path, TemplateFormat format, const QStringList &columns,
                            const QList<QVariantList> &rows, const TemplateOptions &options)
{
    if (const QString refusal = platform::targetRefusal(path); !refusal.isEmpty())
        return refusal;
    if (format == TemplateFormat::Excel)
        return platform::writeXlsx(path, {columns, rows, {}});
    if (format == TemplateFormat::Ods)
        return writeOds(path, columns, rows, options);
    if (format == TemplateFormat::Paradox)
        return writeParadox(path, QFileInfo(path).completeBaseName(), columns, rows);
    if (format == TemplateFormat::Dbase && columns.size() > 128)
        return t("Een dBase-bestand bevat ten hoogste 128 kolommen; kies minder kolommen.");
    // The older worksheets hold a fixed number of rows and columns.
    const qsizetype lines = rows.size() + (options.titleLine ? 1 : 0);
    const struct { TemplateFormat format; qsizetype rows; qsizetype columns; const char *name; } limits[] = {
        {TemplateFormat::Xls, 65536, 256, "Een Excel 97-werkblad"},
        {TemplateFormat::Wks, 2048, 256, "Een Lotus-werkblad"},
        {TemplateFormat::Quattro, 8192, 256, "Een Quattro-werkblad"},
    };
    for (const auto &limit : limits)
        if (format == limit.format && (lines > limit.rows || columns.size() > limit.columns))
            return t("%1 bevat ten hoogste %2 rijen en %3 kolommen; kies een ander formaat.")
                .arg(QString::fromUtf8(limit.name)).arg(limit.rows).arg(limit.columns);
    return platform::writeFileAtomically(
        path, templateFileBytes(format, columns, rows, options, QFileInfo(path).completeBaseName(),
                                QDateTime::currentDateTime()));
}

QString readTemplate(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return {};
    }
    return QString::fromUtf8(f.readAll());
}

} // namespace invoicing::exports

#include "templateexport.h"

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

#include <algorithm>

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

QList<DbfField> dbfFields(const QStringList &columns, const QList<QVariantList> &rows)
{
    QList<DbfField> fields;
    QSet<QByteArray> taken;
    for (int c = 0; c < columns.size(); ++c) {
        DbfField f;
        QByteArray name;
        for (const QChar ch : columns[c].toUpper())
            name += ch.unicode() < 0x80 && (ch.isLetterOrNumber() || ch == QLatin1Char('_')) ? char(ch.unicode()) : '_';
        name = name.left(10);
        if (name.isEmpty())
            name = "VELD";
        for (int n = 1; taken.contains(name); ++n) {
            const QByteArray suffix = QByteArray::number(n);
            name = name.left(10 - suffix.size() - 1) + '_' + suffix;
        }
        taken.insert(name);
        f.name = name;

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

} // namespace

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
        {TemplateFormat::Dbase, t("dBase"), t("Databases"), t(".dbf")},
        {TemplateFormat::Ldif, t("LDIF"), t("Databases"), t(".ldif")},
        {TemplateFormat::Sql, t("SQL"), t("Databases"), t(".sql")},
        {TemplateFormat::Excel, t("Excel"), t("Spreadsheets"), t(".xlsx")},
        {TemplateFormat::Dif, t("DIF"), t("Spreadsheets"), t(".dif")},
        {TemplateFormat::Sylk, t("SYLK"), t("Spreadsheets"), t(".slk")},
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
            widths[c] = std::max(widths[c], int(oneLine(values[c]).size()));
    for (const int w : widths)
        total += w;
    for (const QStringList &values : table) {
        platform::FixedRecord record(total);
        for (int c = 0; c < widths.size(); ++c)
            record.text(oneLine(values.value(c)), widths[c]);
        lines << record.text();
    }
    return lines;
}

QByteArray templateFileBytes(TemplateFormat format, const QStringList &columns, const QList<QVariantList> &rows,
                             const TemplateOptions &options, const QString &name, const QDate &today)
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
    case TemplateFormat::Dbase: return dbfBytes(columns, rows, today);
    case TemplateFormat::Pdf:
    case TemplateFormat::Clipboard:
    case TemplateFormat::Excel: return {};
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
    if (format == TemplateFormat::Excel)
        return platform::writeXlsx(path, {columns, rows, {}});
    if (format == TemplateFormat::Dbase && columns.size() > 128)
        return t("Een dBase-bestand bevat ten hoogste 128 kolommen; kies minder kolommen.");
    return platform::writeFileAtomically(
        path, templateFileBytes(format, columns, rows, options, QFileInfo(path).completeBaseName(), QDate::currentDate()));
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

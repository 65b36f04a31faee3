#include "exportfile.h"

#include "utils/codepage.h"
#include "utils/padding.h"

namespace platform {

QByteArray ExportFile::bytes() const
{
    // Sized once: the code page writes at most a byte for each UTF-16 unit, and a file of many
    // lines grown by appending copied itself again and again.
    qsizetype size = 3 + m_lines.size() * m_format.lineEnd.size();
    for (const QString &line : m_lines)
        size += line.size();
    QByteArray out;
    out.reserve(size);
    if (m_format.encoding == Encoding::Utf8 && m_format.byteOrderMark)
        out += "\xEF\xBB\xBF";
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_format.encoding == Encoding::Windows1252)
            appendSingleByte(out, m_lines[i]);
        else
            out += m_lines[i].toUtf8();
        if (m_format.endWithLineEnd || i + 1 < m_lines.size())
            out += m_format.lineEnd;
    }
    return out;
}

QString ExportFile::write(const QString &path) const
{
    return writeFileAtomically(path, bytes());
}

FixedRecord &FixedRecord::number(qint64 value, int width)
{
    return number(QString::number(value), width);
}

FixedRecord &FixedRecord::number(const QString &digits, int width)
{
    m_text += ZorvanFillZero(codePageField(digits), width);
    return *this;
}

FixedRecord &FixedRecord::text(const QString &value, int width)
{
    m_text += fixedText(value, width);
    return *this;
}

FixedRecord &FixedRecord::zeroText(const QString &value, int width)
{
    m_text += ZorvanFillZeroString(codePageField(value), width);
    return *this;
}

FixedRecord &FixedRecord::rightText(const QString &value, int width)
{
    m_text += fixedRightText(value, width);
    return *this;
}

FixedRecord &FixedRecord::date(const QDate &value, const QString &format)
{
    const QString text = value.isValid() ? value.toString(format) : QString(format.size(), u'0');
    m_text += text;
    return *this;
}

FixedRecord &FixedRecord::code(const QString &value)
{
    m_text += codePageField(value);
    return *this;
}

FixedRecord &FixedRecord::blanks(int width)
{
    if (width > 0)
        m_text += QString(width, u' ');
    return *this;
}

FixedRecord &FixedRecord::cents(Decimal amount, int width, Rounding rounding)
{
    const qint64 c = amount.cents(rounding);
    return number(c < 0 ? -c : c, width);
}

QString FixedRecord::text() const
{
    Q_ASSERT(complete());
    if (m_text.size() == m_length)
        return m_text;
    return ZorvanFillSpaceRight(m_text, m_length);
}

QString fixedText(const QString &value, int width)
{
    return ZorvanFillSpaceRight(codePageField(value), width);
}

QString fixedRightText(const QString &value, int width)
{
    if (width <= 0)
        return {};
    const QString field = codePageField(value);
    return field.size() > width ? field.right(width) : field.rightJustified(width, u' ');
}

QString FixedLine::text(int position, int width) const
{
    return m_line.mid(position - 1, width);
}

qint64 FixedLine::number(int position, int width) const
{
    return leadingNumber(text(position, width));
}

std::optional<qint64> FixedLine::number(int position, int width, qint64 maximum) const
{
    const QString field = text(position, width);
    qsizetype i = 0;
    while (i < field.size() && field[i] == u' ')
        ++i;
    qint64 value = 0;
    for (; i < field.size() && field[i].isDigit(); ++i) {
        const int digit = field[i].digitValue();
        if (maximum - digit < 0 || value > (maximum - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

QDate FixedLine::date(int position, const QString &format) const
{
    return QDate::fromString(text(position, int(format.size())), format);
}

qint64 leadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    qint64 value = 0;
    for (int digits = 0; i < text.size() && text[i].isDigit() && digits < 18; ++i, ++digits)
        value = value * 10 + text[i].digitValue();
    return value;
}

QString formatAmount(Decimal amount, int decimals, QChar decimalSeparator, QChar thousandsSeparator,
                     Rounding rounding)
{
    const Decimal r = amount.rounded(decimals, rounding);
    QString plain = r.toString(decimals, decimalSeparator);
    if (thousandsSeparator.isNull())
        return plain;
    const bool negative = plain.startsWith(u'-');
    if (negative)
        plain.remove(0, 1);
    const qsizetype sep = decimals > 0 ? plain.indexOf(decimalSeparator) : plain.size();
    QString whole = plain.left(sep);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, thousandsSeparator);
    return (negative ? QStringLiteral("-") : QString()) + whole + plain.mid(sep);
}

QString csvField(const QString &value, QChar separator, bool alwaysQuote)
{
    const bool quote = alwaysQuote || value.contains(separator) || value.contains(u'"') || value.contains(u'\n') ||
                       value.contains(u'\r');
    if (!quote)
        return value;
    QString out;
    out.reserve(value.size() + 2);
    out += u'"';
    if (value.contains(u'"'))
        out += QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\""));
    else
        out += value;
    out += u'"';
    return out;
}

QString csvLine(const QStringList &fields, QChar separator, bool alwaysQuote)
{
    // Written in one text sized once: an export builds a line for each of its rows.
    qsizetype size = fields.size();
    for (const QString &f : fields)
        size += f.size() + (alwaysQuote ? 2 : 0);
    QString line;
    line.reserve(size);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += separator;
        line += csvField(fields.at(i), separator, alwaysQuote);
    }
    return line;
}

} // namespace platform

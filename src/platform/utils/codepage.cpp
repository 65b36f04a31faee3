#include "codepage.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

// Bytes 0x80 to 0x9F; the five bytes the code page leaves undefined map to the control
// character of the same number, as Windows reads them.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char encodeOne(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

QByteArray toSingleByte(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    appendSingleByte(out, text);
    return out;
}

void appendSingleByte(QByteArray &out, QStringView text)
{
    // Written straight into the buffer (at most one byte a UTF-16 unit, cut to what was
    // written): an export file is millions of bytes, each appended on its own cost a check of
    // the buffer every time.
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *to = out.data() + start;
    // By code point, as QString::toUcs4 reads the text: a surrogate pair is one character
    // (outside the code page), a lone surrogate one invalid character; either becomes one "?".
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            *to++ = '?';
        } else if (QChar::isSurrogate(u)) {
            *to++ = '?';
        } else {
            *to++ = encodeOne(u);
        }
    }
    out.truncate(to - out.constData());
}

QString codePageField(const QString &text)
{
    // Printable Latin-1 is its own normal form, and the code page holds every character of it
    // as it stands: the usual field is returned as it came, without composing it first.
    const bool plain = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x20 && u <= 0x7E) || (u >= 0xA0 && u <= 0xFF);
    });
    if (plain)
        return text;
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            out.append(u' ');
            continue;
        }
        out.append(encodeOne(c) != '?' ? QChar(char16_t(c)) : QChar(u'?'));
    }
    return out;
}

QString fromSingleByte(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        out.append(u >= 0x80 && u <= 0x9F ? QChar(kHighControls[u - 0x80]) : QChar(u));
    }
    return out;
}

} // namespace platform

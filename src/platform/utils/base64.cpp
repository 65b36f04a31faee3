#include "base64.h"

#include "codepage.h"

#include <QIODevice>

namespace platform {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr qsizetype kEncodeBlock = 510; // 680 characters, no padding inside the stream

int valueOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

bool isBase64Char(char c)
{
    return c == '=' || valueOf(c) >= 0;
}

QByteArray encodeBytes(QByteArrayView bytes)
{
    QByteArray out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (qsizetype i = 0; i < bytes.size(); i += 3)
        out.append(EncodePacket(bytes.sliced(i, qMin<qsizetype>(3, bytes.size() - i))));
    return out;
}

// Decodes the whole groups of `pending` and keeps the characters of an unfinished group.
void decodeGroups(QByteArray &pending, QByteArray &out)
{
    const qsizetype whole = pending.size() / 4 * 4;
    for (qsizetype i = 0; i < whole; i += 4)
        out.append(DecodePacket(QByteArrayView(pending).sliced(i, 4)));
    pending.remove(0, whole);
}

void keepBase64Chars(QByteArrayView in, QByteArray &pending)
{
    for (const char c : in) {
        if (isBase64Char(c))
            pending.append(c);
    }
}

} // namespace

QByteArray EncodePacket(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    const auto byte = [&](qsizetype i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
    };
    const unsigned group = (byte(0) << 16) | (byte(1) << 8) | byte(2);
    QByteArray out(4, '=');
    out[0] = kAlphabet[(group >> 18) & 63];
    out[1] = kAlphabet[(group >> 12) & 63];
    if (bytes.size() > 1)
        out[2] = kAlphabet[(group >> 6) & 63];
    if (bytes.size() > 2)
        out[3] = kAlphabet[group & 63];
    return out;
}

QByteArray DecodePacket(QByteArrayView chars)
{
    if (chars.size() < 2)
        return {};
    const int a = valueOf(chars[0]);
    const int b = valueOf(chars[1]);
    if (a < 0 || b < 0)
        return {};
    const int c = chars.size() > 2 ? valueOf(chars[2]) : -1;
    const int d = chars.size() > 3 ? valueOf(chars[3]) : -1;
    const unsigned group =
        (unsigned(a) << 18) | (unsigned(b) << 12) | (unsigned(qMax(c, 0)) << 6) | unsigned(qMax(d, 0));
    QByteArray out;
    out.append(char((group >> 16) & 0xFF));
    if (c >= 0) {
        out.append(char((group >> 8) & 0xFF));
        if (d >= 0)
            out.append(char(group & 0xFF));
    }
    return out;
}

QString EncodeString(const QString &input)
{
    return QString::fromLatin1(encodeBytes(toSingleByte(input)));
}

QString DecodeString(const QString &input)
{
    QByteArray pending;
    keepBase64Chars(input.toLatin1(), pending);
    QByteArray out;
    decodeGroups(pending, out);
    if (!pending.isEmpty())
        out.append(DecodePacket(pending));
    return fromSingleByte(out);
}

void EncodeStream(QIODevice &Input, QIODevice &Output)
{
    for (;;) {
        // A device may hand out less than asked before its end; only the last block is short,
        // so padding never lands inside the stream.
        QByteArray block;
        while (block.size() < kEncodeBlock) {
            const QByteArray part = Input.read(kEncodeBlock - block.size());
            if (part.isEmpty())
                break;
            block.append(part);
        }
        if (block.isEmpty())
            break;
        Output.write(encodeBytes(block));
        if (block.size() < kEncodeBlock)
            break;
    }
}

void DecodeStream(QIODevice &Input, QIODevice &Output)
{
    QByteArray pending;
    for (;;) {
        const QByteArray chunk = Input.read(4096);
        if (chunk.isEmpty())
            break;
        keepBase64Chars(chunk, pending);
        QByteArray out;
        decodeGroups(pending, out);
        Output.write(out);
    }
    if (!pending.isEmpty())
        Output.write(DecodePacket(pending));
}

} // namespace platform

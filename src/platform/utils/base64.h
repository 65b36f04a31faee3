#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

namespace platform {

// Base64 with the standard alphabet ("A"-"Z", "a"-"z", "0"-"9", "+", "/") and "=" padding,
// never broken into lines. Texts travel as their bytes in the single-byte code page.
QString EncodeString(const QString &input);
// Characters outside the alphabet and "=" are skipped.
QString DecodeString(const QString &input);

// From the input's current position to its end: 510 bytes at a time, 680 characters for each
// full block, the last block padded.
void EncodeStream(QIODevice &Input, QIODevice &Output);
// Characters outside the alphabet and "=" are dropped; every four characters give three
// bytes, a group ending in "=" or "==" two or one.
void DecodeStream(QIODevice &Input, QIODevice &Output);

// One to three bytes to four characters (padded with "=" for fewer than three).
QByteArray EncodePacket(QByteArrayView bytes);
// Four characters (a shorter group counts as padded) to one to three bytes; nothing when the
// first two are not both in the alphabet.
QByteArray DecodePacket(QByteArrayView chars);

} // namespace platform

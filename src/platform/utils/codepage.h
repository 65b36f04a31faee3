#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

// The single-byte code page of the workstations (Windows-1252, Western European): the bytes that
// files, peers and Base64 texts of the system carry. A character the code page cannot hold
// becomes "?", as the Windows conversion does.
QByteArray toSingleByte(const QString &text);
// The same appended to `out`: a file of many lines is encoded into one buffer.
void appendSingleByte(QByteArray &out, QStringView text);
QString fromSingleByte(QByteArrayView bytes);

// A field of a record in the code page, as text with one character for every byte the code
// page writes, so a width counted in characters is a width in bytes: composed characters are
// joined first ("e" and a combining accent become one "é"); every character the code page
// cannot hold becomes one "?", also one outside the Basic Multilingual Plane (an emoji, two
// UTF-16 units); CR, LF, tab and every other control character become a blank, so a line break
// typed into a name never splits a record.
QString codePageField(const QString &text);

} // namespace platform

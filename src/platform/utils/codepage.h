#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

// The single-byte code page of the workstations (Windows-1252, Western European): the bytes that
// files, peers and Base64 texts of the system carry. A character the code page cannot hold
// becomes "?", as the Windows conversion does.
QByteArray toSingleByte(const QString &text);
QString fromSingleByte(QByteArrayView bytes);

} // namespace platform

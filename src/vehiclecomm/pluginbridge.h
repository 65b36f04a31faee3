#pragma once

#include "pluginrecords.h"

#include <QString>

namespace platform { struct DbSettings; }

namespace vehiclecomm {

// The plug-in libraries, loaded by name at each call: from the program folder first, then the
// system's library search.
inline constexpr const char *kZ2011Library = "libZ2011_ZorvanSoap.so";
inline constexpr const char *kZ2013Library = "libZ2013_ZorvanSoap.so";

// Text into a counted string: Latin-1, cut to the field's maximum.
template <int Max>
void setCounted(CountedString<Max> &field, const QString &text)
{
    const QByteArray bytes = text.toLatin1().left(Max);
    field.length = std::uint8_t(bytes.size());
    std::fill(std::begin(field.text), std::end(field.text), '\0');
    std::copy(bytes.begin(), bytes.end(), field.text);
}
template <int Max>
QString counted(const CountedString<Max> &field)
{
    return QString::fromLatin1(field.text, qMin<int>(field.length, Max));
}

// The connection string handed to a plug-in: where the database is and who connects, never
// the password (the libraries have no business with it and may log what they get).
QString pluginConnectionString(const platform::DbSettings &settings);

// Cleared records; DataConnection holds the workstation's connection string.
ZorvanSoapExtension InitZorvanSoapExtension();
ZorvanSoapExtensionLink InitZorvanSoapExtensionLink();

// Writes ZorvanSoap.evi in the program folder for the libraries, replacing any older one: the
// one line "ZorvanSoapServer=" and the server in the workstation's code page, ended by CR LF.
// Every caller writes it through here. `folder` is the program folder when left empty (the
// session's, else the installation's). Gives
// why it could not be written (also logged), empty when it was.
QString writeSoapServerFile(const QString &server, const QString &folder = {});

// The whole record as the library left it; a missing library or entry, or an error, is told in
// ResultaatBericht. Never throws.
ZorvanSoapExtensionLink dll_CheckZorvanSoapLinkMessage(const ZorvanSoapExtensionLink &record);

// The library folder searched first (the program folder unless a test says otherwise).
void setPluginFolder(const QString &folder);

} // namespace vehiclecomm

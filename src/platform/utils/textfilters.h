#pragma once

#include <QString>

namespace platform {

// Drops every character with code 32 to 47 and 58 to 126, so the digits remain (control
// characters and characters beyond ASCII stay as well). Cleans typed house numbers.
QString ZorvanNummer_Check(const QString &str);

// Drops every double quote, single quote, comma and back quote from typed text (street and
// city boxes, search keys). Statements never rely on it: their values are bound parameters.
QString ZorvanFilter_string(const QString &str);

// A telephone number in international form: separators (space - / _ ( )) removed; a number
// with "+" stays as it is; otherwise "+31" (land "NL") or "+32" (any other land) goes in
// front, in place of a leading zero. An empty number stays empty.
QString ZorvanTelefoonNummercheck(const QString &nummer, const QString &land);

} // namespace platform

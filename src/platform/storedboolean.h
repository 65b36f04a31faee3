#pragma once

#include <QString>

#include <optional>

namespace platform {

// Yes/no values in the program's XML files (the workstation settings, the remembered
// log-in): written "TRUE"/"FALSE", read as "TRUE", "YES", "Y" and "FALSE", "NO", "N" in
// any case; anything else is no value.
inline std::optional<bool> parseStoredBoolean(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("TRUE") || t == QLatin1String("YES") || t == QLatin1String("Y"))
        return true;
    if (t == QLatin1String("FALSE") || t == QLatin1String("NO") || t == QLatin1String("N"))
        return false;
    return std::nullopt;
}

inline QString storedBooleanText(bool value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

} // namespace platform

#pragma once

#include <QString>
#include <QVariant>

namespace platform::report {

// Formats a value for print. Numbers take a mask such as "#,##0.00" or "€ 0.0" (text
// before and after the pattern is kept; "," asks for thousands separators, the digits
// after "." are the decimals, "0" forced and "#" optional); dates and times take a Qt
// date format such as "dd-MM-yyyy HH:mm". Output follows Dutch conventions
// (1.234,56 and 31-03-2026), as the printed documents always did.
QString formatValue(const QVariant &value, const QString &mask = {});

// Formats a number with a numeric mask as above.
QString formatNumber(double value, const QString &mask);

} // namespace platform::report

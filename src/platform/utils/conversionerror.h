#pragma once

#include <QString>
#include <QStringView>

#include <stdexcept>

namespace platform {

// Thrown where a text that must be a number is not one (a VAT number with a letter where a
// digit belongs, a colour text that is no hexadecimal). Callers that accept free input catch it
// or check the text first; the routines never guess a value.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString &text);
    QString text; // the offending text
};

// The value of a text of decimal digits only ("0" to "9", at least one, at most nine).
int decimalToInt(QStringView text);
// The value of a text of hexadecimal digits only (either case, at least one, at most seven).
int hexToInt(QStringView text);

// The value of a number text as QString::toDouble reads it, with `ok` as it sets it. A plain
// decimal ("-12.345") is read directly, which costs a fraction of the general reading; engines
// that trade positions as text read thousands a run.
double textToDouble(QStringView text, bool *ok = nullptr);

} // namespace platform

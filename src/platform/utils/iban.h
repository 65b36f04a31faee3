#pragma once

#include <QString>

namespace platform {

// The check of an IBAN (ISO 13616, mod 97). An empty text passes; otherwise Msg holds the
// reason of a refusal and is empty when the IBAN is valid.
bool ValidateIBAN(const QString &iban, QString &Msg);

// A BIC has 8 or 11 characters; otherwise Msg holds the refusal.
bool ValidateBIC(const QString &bic, QString &Msg);

// The Dutch IBAN of an account number at the bank of the BIC. False, with an empty iban, when
// the account has fewer than 4 or more than 10 digits or the BIC's country is not "NL".
bool CalculateIBAN(const QString &Banknumber, const QString &bic, QString &iban);

// The last l characters of l zeros followed by s.
QString PadZero(const QString &s, int l);

// Only the characters "0" to "9" of s.
QString NumbersOnly(const QString &s);

// Digits stay, "A" to "Z" become 10 to 35, every other character is dropped.
QString AlphaToNum(const QString &CheckStr);

// The remainder of a long decimal number by Divider, taken a few digits at a time. A character
// other than a digit throws ConversionError; Divider 0 throws std::invalid_argument.
int BigMod(const QString &Number, quint16 Divider);

} // namespace platform

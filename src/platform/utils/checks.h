#pragma once

#include <QString>

namespace platform {

// The Luhn sum of a card number typed with or without spaces: digits from the right,
// every second one doubled and a two-digit double counted as the sum of its digits.
// A number passes when the sum is a multiple of 10.
int CalCulateLuhn(const QString &CCNo);
bool CheckLuhn(const QString &CCNo);      // the complete test; spaces are not removed
bool CBnum_Verif(const QString &Numero);  // the same test, for at least one character

// Hexadecimal helpers. HexToAsc and MasterHexToInt throw ConversionError on a character
// that is no hexadecimal digit ("Geen HEX waarde" for MasterHexToInt).
QString HexToAsc(const QString &strData);
QString MasterStringToHex(const QString &S);
int MasterHexToInt(const QString &s);
int MasterT2_SYS_HEX2DEC(const QString &Hex);
QString MasterT2_SYS_HEX2STR(const QString &str);

// True when the system's default locale (not the user's) writes "." as decimal separator.
bool DecimalIsPunt();

} // namespace platform

#pragma once

#include <QString>

namespace platform {

// The eleven test of a Dutch citizen service number: the digits before the last one, weighted
// 2, 3, 4, ... from the right, summed; valid when the last digit equals that sum mod 11.
bool CheckBSN(int bsn);

// A VAT number with its country prefix "NL", "DE" or "BE"; an empty text passes, any other
// prefix fails.
bool ZorvanBTWcheck(const QString &VATnr);

// The Dutch number without "NL" (nine digits, "B", two digits). Empty passes; a tenth character
// other than "B" fails; so does a non-digit among the first nine characters.
bool ZorvanNLcheck(const QString &VATnr);

// The German number without "DE": nine digits, ISO 7064 MOD 11,10. Empty passes; another length
// fails; a non-digit throws ConversionError.
bool ZorvanDEcheck(const QString &VATnr);

// The Belgian number without "BE": nine digits, the last two 97 - (first seven mod 97). Empty
// passes; another length or a first digit 0, 1 or 8 fails; a non-digit throws ConversionError.
bool ZorvanBEcheck(const QString &VATnr);

} // namespace platform

#pragma once

#include <QList>
#include <QString>

namespace intake {

// The company's correction percentage p as a factor: 1 + the fractional part of p / 100
// for p above 0 (10 gives 1.10, 100 gives 1.00, 150 gives 1.50), else 1. Only the
// fraction counts: the companies' stored percentages are calibrated against that.
long double correctionFactor(long double percentage);
double correctDistance(double km, long double cor_afstand);
int correctMinutes(int minutes, long double cor_tijd);

// Kilometres as the cache columns keep them: two decimals, halves away from zero, so
// every engine stores the same value.
double cacheKilometers(double km);

// Whole kilometres, halves to the even number; a result below 1 becomes 1.
double roundKilometers(double km);

// Great-circle distance in statute miles times `Correctie`; units 1 kilometres and 2
// nautical miles, where the correction is applied a second time.
long double gpsdistance(int Units, long double lat1, long double lon1, long double lat2, long double lon2,
                        long double Correctie);

// A coordinate as the caches store it: at most 15 significant digits, decimal point.
QString coordinateText(long double value);
// "latitude,longitude" in that form.
QString positionText(long double latitude, long double longitude);

// Key of the distance cache: both postcodes without spaces, run together.
QString distanceCacheKey(const QString &postcodeVan, const QString &postcodeNaar);

// The text between the first "<tag>" and the first "</tag>" after it; empty when either
// is missing. Case-sensitive, no attributes, no nesting.
QString readXmlTag(const QString &text, const QString &tag);
// Every block from "<tag>" to "</tag>", in order, without the tags.
QList<QString> xmlBlocks(const QString &text, const QString &tag);

// A number of a service answer, always with a decimal point; nullopt-like `ok` false
// when it is not a number.
double serviceNumber(const QString &text, bool *ok);

// A position text made safe for a URL: each part percent-encoded, the comma kept.
QString encodePosition(const QString &position);

} // namespace intake

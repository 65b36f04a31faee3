#pragma once

#include <QColor>
#include <QString>
#include <QVariantMap>

namespace platform { class Db; }

namespace shell {

// The company's row of `constanten` exists exactly once; a company that has none gets
// one with the new-row defaults (the table's column defaults). Safe to call from two
// workstations at once.
void ensureConstantsRow(platform::Db &db, int company);

// The company's row of `constanten`, every column by its lower-case name; empty when the
// company has none.
QVariantMap constantsRow(platform::Db &db, int company);

// The numbers counted per company in `constanten`.
enum class Counter { Order, Invoice, Quote, FuneralOrder };

// Takes the next number of a counter in one statement, so two workstations never
// receive the same number. A company without a constants row gets one first. With a
// `count`, the next that many numbers are taken at once: the last of them is given.
int nextNumber(platform::Db &db, int company, Counter counter, int count = 1);

// A complaint category of the complaint portal (`klachtenportaal`).
struct ComplaintCategory {
    int klp_id = 0;
    QString klp_omschrijving;
    int klp_bdr_id = 0;
    QString klp_link;
    int klp_actief = 1;
    int klp_ontvanger = 0;
};

ComplaintCategory newComplaintCategory(int company);

// Empty when the category may be stored, otherwise the refusal shown to the user.
QString checkComplaintCategory(const ComplaintCategory &category);

// Stores a category (insert, or update of the row with the same company and id).
void storeComplaintCategory(platform::Db &db, const ComplaintCategory &category);

// The colour a stored hex RRGGBB text stands for; a colour not chosen yet (an empty text)
// starts the colour dialog at white.
QColor colourOf(const QString &hex);

// `con_map_center`: latitude and longitude with a point as decimal separator,
// whatever the workstation's locale.
QString mapCentreText(double latitude, double longitude);

// A postcode and house number of the garage address as the postcode look-up takes
// them: four digits, two letters and a house number above 0.
struct GaragePostcode {
    QString digits;
    QString letters;
    int number = 0;
    bool valid() const { return number != 0 && !digits.isEmpty() && !letters.isEmpty(); }
    bool even() const { return number % 2 == 0; }
    QString postcode() const { return digits + QLatin1Char(' ') + letters; }
};

GaragePostcode parseGaragePostcode(const QString &postcode, const QString &houseNumber);

inline const QString kInvalidPostcodeCombination = QStringLiteral("Ongeldige combinatie postcode / huisnummer");

} // namespace shell

#pragma once

// The rules of the debtor master file: what a new debtor and its child rows start with, what
// is checked before they are stored, and the texts and numbers made from a debtor's data. No
// database, no widgets: the forms and stores call these.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace invoicing {

namespace literals {
// The texts of the debtor code are UTF-8 literals.
inline QString s(const char *text) { return QString::fromUtf8(text); }
} // namespace literals

// The genders of debtors and their contacts: 0 "Onbekend", 1 "Man", 2 "Vrouw".
QList<QPair<QVariant, QString>> debtorGenders();

// ---- the debtor ----------------------------------------------------------------------------------

// What a new debtor takes from the company and the workstation.
struct DebtorDefaults {
    int company = 0;
    QVariant con_aanrijtijd_s;     // boarding and alighting minutes
    QVariant con_grootboek_deb;    // the debtors' ledger account
    int vervaldagen = 0;           // the main window's payment term
    QDateTime now;
};
// The columns a new debtor starts with. The debtor number is not among them: it is taken when
// the debtor is stored (takeDebtorNumber).
QVariantMap newDebtorRow(const DebtorDefaults &d);

// The checks before a debtor is stored, in their order; `addressPhone` is the telephone of the
// current row of the debtor's address list. The refusal's text, shown as information with the
// caption "Controle gegevens".
std::optional<QString> debtorRefusal(const QVariantMap &row, const QString &addressPhone);

// Which debtors the list shows, and the condition that says so (constant text).
enum class ActiveFilter { Active, Inactive, All };
QString activeCondition(ActiveFilter filter);

// The alphabet tabs of the list: "ABC" ... "VWXYZ", "0-9" and "Alles" (index 9, no range).
// The range of names a tab shows, compared without regard to case; nothing for "Alles".
struct NameRange {
    QString from, to;   // from <= name < to
};
QStringList alphabetTabs();
std::optional<NameRange> alphabetRange(int tab);

// Leaving the name editor: while the debtor is new or changed and its search code is empty,
// the search code becomes the first five characters of the name and an empty salutation name
// the whole name. The columns to set.
QVariantMap namesFromName(const QString &name, const QString &zoekcode, const QString &aanhefnaam);

// "Genereer" beside the salutation name: title, initials, prefix and name.
QString salutationName(int gender, const QString &initials, const QString &prefix, const QString &name);

// "GENEREER" on the savings-card page: the debtor number in twelve digits.
QString savingsCardNumber(int kavri);

// The card code stored beside a savings-card number, built as the workstation's settings say.
struct CardCodeSettings {
    bool leadingDigits = false;   // Luhnvoorloopcijfers
    QString leading;              // Luhnvoorloop
    bool luhn = false;            // Lunhcode
    bool ascii = false;           // LuhnASC: the Luhn sum as one character of that code
    bool separator = false;       // Luhnscheidingsteken: "="
    bool expiry = false;          // Luhnvervaldatumtoevoegen
    QString dateFormat;           // Luhndatumformaat ("yymmdd": mm is the month, nn the minute)
    QDate expiryDate;             // Luhnvervaldatum
};
QString cardCode(const QString &cardNumber, const CardCodeSettings &settings);
// A date in the settings' date format: yyyy, yy, mm, m, dd, d, hh, nn, ss; other characters stay.
QString formatSettingsDate(const QDateTime &moment, const QString &format);

// A hospitality PIN: five digits from the system's cryptographic source.
int randomHospitalityPin();

// ---- addresses -----------------------------------------------------------------------------------

QVariantMap newAddressRow(int reiId, const QString &con_land);
// The checks before an address is stored (street, then description): the warning's text.
std::optional<QString> addressRefusal(const QString &street, const QString &description);

// What the postcode look-up asks for. A postcode of four characters as typed looks up the city
// only; otherwise the postcode without blanks in capitals splits into four digits and two
// letters, with the house number read as a whole number.
struct PostcodeLookup {
    bool cityOnly = false;
    QString postcode;             // cityOnly: the four characters in capitals
    QString digits, letters;
    int number = 0;
    bool valid = false;           // false: "Ongeldige combinatie postcode / huisnummer"
};
PostcodeLookup postcodeLookup(const QString &typedPostcode, const QString &typedNumber);
inline const QString kInvalidPostcode = QStringLiteral("Ongeldige combinatie postcode / huisnummer");

// The postcode a chosen street gives: digits and letters for a Dutch address, the digits alone
// elsewhere.
QString streetPostcode(const QString &country, const QString &digits, const QString &letters);

// ---- contacts, departments -----------------------------------------------------------------------

QVariantMap newContactRow(int reiId, int debtorGender);
QVariantMap newDepartmentRow(int reiId);

// ---- transport modes and authorisations ---------------------------------------------------------

QVariantMap newTransportModeRow(int reiId);
// A mode is one of the transport forms; mode "Z" is health care and needs the debtor's insurer.
std::optional<QString> transportModeRefusal(const QString &vpd_vor_id, int rei_uzovi);
inline const QString kNoTransportMode = QStringLiteral(
    "Kies een vervoersvorm; de vervoerssoorten maakt u in Tabellen > Vervoersinstellingen > Vervoerssoorten");
inline const QString kWrongTransportMode = QStringLiteral("Foutieve vervoersvorm, geen geldige zorgverzekeraar aanwezig");

// Where the office fills the lists that a debtor's and a declaration's choices offer, shown
// while such a list is empty.
inline const QString kNoTransportForms =
    QStringLiteral("Geen vervoerssoorten: maak ze in Tabellen > Vervoersinstellingen > Vervoerssoorten");
inline const QString kNoInsurers =
    QStringLiteral("Geen zorgverzekeraars: voer ze in bij Tabellen > Declaraties zorgverzekeringen > Zorgverzekeraars");
QVariantMap newAuthorisationRow(int reiId, const QDate &today);
std::optional<QString> authorisationRefusal(const QVariantMap &row);

// ---- dossiers ---------------------------------------------------------------------------------------

QVariantMap newDossierRow(int company, int debtor, int payer, const QDateTime &now);
std::optional<QString> dossierRefusal(const QVariantMap &row);

// ---- the child rows of an unsaved debtor ------------------------------------------------------

// The task dialog shown when a child row is started while the debtor itself is new or changed.
struct UnsavedMasterWarning {
    QString mainText, content, expandedText, expandButtonText;
};
UnsavedMasterWarning unsavedMasterWarning();

// ---- a new ride for the debtor ----------------------------------------------------------------------

// The first values of a new ride booked from the debtor screen: the debtor, its address row
// chosen on the addresses page, its first transport mode and whether it has aids and
// indications.
struct NewRideSource {
    QVariantMap debtor;       // rei_ columns
    QVariantMap address;      // adr_ columns; empty without an address
    QVariantMap firstMode;    // vpd_ columns; empty without a transport mode
    bool hasAids = false;
    bool hasIndications = false;
};
QVariantMap newRideForDebtor(const NewRideSource &source);

} // namespace invoicing

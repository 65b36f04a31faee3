#pragma once

// The debtor master file in the database: numbers, inserts, the home and invoice addresses, the
// paying body, the searches of the debtor screen, the hospitality PIN, the customer portal
// account and the link codes. Every value is bound; every read and write keeps to the company.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace invoicing {

// The company's next debtor number, from its counter row; it stays above the highest number the
// company's debtors hold, whoever gave those. Runs in the caller's transaction.
int takeDebtorNumber(platform::Db &db, int company);

// Inserts a debtor of the company with the next debtor number, in one transaction; the row's
// rei_kavri is replaced by that number. Gives the new rei_id.
int insertDebtor(platform::Db &db, int company, QVariantMap row);

// Deletes the debtor row of the company, and only that row, unless rides or invoices still name
// the debtor: they would lose their customer, and the books the debtor they were booked on. False,
// and nothing deleted, then.
bool deleteDebtor(platform::Db &db, int company, int reiId);
inline const QString kDebtorInUse =
    QStringLiteral("Deze debiteur heeft ritten of facturen en kan niet verwijderd worden. Zet de debiteur op niet actief.");

// The first address of a debtor becomes its home and its invoice address: each that is still
// empty points to the first of its addresses. True when the debtor changed.
bool linkFirstAddress(platform::Db &db, int company, int reiId);

// Deletes an address of the debtor; the debtor's home or invoice address that pointed to it
// becomes empty, so that linkFirstAddress gives it the first address left.
void deleteAddress(platform::Db &db, int company, int reiId, int adrId);

// A residence of the debtor's locations, for "SELECTEER WOONHUIS ALS PRIMAIR ADRES".
struct Residence {
    QString text;   // loc_omschrijving - los_omschrijving
    QVariantMap location;
};
// Nothing when the group-transport locations are not part of this database.
std::optional<QList<Residence>> debtorResidences(platform::Db &db, int reiId);
// Copies the residence into a new address of the debtor, which becomes its home address; gives
// the new adr_id.
int takeResidenceAsHome(platform::Db &db, int company, int reiId, const QVariantMap &location);

// The paying body panel: its search name, company name and invoice address.
struct PayingBody {
    QString rei_zoeknaam, rei_bedrijfsnaam, adr_straat, adr_stad, adr_telefoon;
};
std::optional<PayingBody> payingBody(platform::Db &db, int company, int reiBetalende);
// The company's debtors that can pay for another, with the text the look-up shows.
QList<std::pair<int, QString>> payingBodyCandidates(platform::Db &db, int company);

// The active debtors whose paying body is the debtor, by name.
struct SubDebtor {
    int rei_id = 0, rei_kavri = 0;
    QString rei_naam, rei_zoeknaam, rei_spaarpas;
};
QList<SubDebtor> subDebtors(platform::Db &db, int company, int reiId);

// ---- the search menu of the debtor screen --------------------------------------------------------

// A column the search menu looks in (the address entries look in the home or the invoice
// address text and ask for a part of it).
enum class SearchColumn { Number, Reference, HomeAddress, InvoiceAddress, Bsn, BirthDate, CompanyName, SearchCode,
                          Salutation, CareNumber, External };
struct SearchHit {
    int rei_id = 0;
    QString key;       // the searched column as text
    QString naam;      // the name, cut to 50
    QString adresregel;
};
// Every debtor of the company, whatever the screen's filters, ordered by the column; the address
// entries list only the debtors whose home or invoice address text holds `text` (compared
// without regard to case; % and _ match themselves).
QList<SearchHit> searchDebtors(platform::Db &db, int company, SearchColumn column, const QString &text = {});

// ---- the hospitality PIN ---------------------------------------------------------------------------

// A PIN of five digits that no debtor of the company holds.
int newHospitalityPin(platform::Db &db, int company);

// ---- the customer portal account ---------------------------------------------------------------

struct PortalAccount {
    enum class Outcome { Made, NoEmail, Exists };
    Outcome outcome = Outcome::Made;
    QString login, password;   // shown once, when made
};
// Makes the portal account of a debtor of the company, as every portal account is made
// (shell::createPortalAccount). One account per debtor.
PortalAccount createPortalAccount(platform::Db &db, int company, int reiId);

// ---- link codes --------------------------------------------------------------------------------------

// The free link codes of debtors: code and name, by code.
QList<std::pair<int, QString>> freeLinkCodes(platform::Db &db);
// A link code as the debtor holds it: a number, or nothing for an empty or other text.
std::optional<int> linkCodeOf(const QString &text);
// Binds a free code (or the one already his) to the debtor of the company, and the debtor keeps
// it; one transaction. False, with nothing changed, when the debtor is not the company's or the
// code is no longer free.
bool bindLinkCode(platform::Db &db, int company, int reiId, int code);
inline constexpr int kDebtorLinkKind = 2;
inline const QString kLinkCodeTaken = QStringLiteral("Deze Kavri Zorvan Link code is niet meer vrij");
// Sends the debtor's key, name and e-mail to the row of its code. False, with nothing written,
// when the debtor holds no code or a code that another holder has.
bool updateLinkRow(platform::Db &db, int company, int reiId);
// Frees the debtor's code and clears it on the debtor; one transaction, so a failed release
// leaves the debtor's code as it was. A code that another holder has stays his.
void releaseLinkCode(platform::Db &db, int company, int reiId);

} // namespace invoicing

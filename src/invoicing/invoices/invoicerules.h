#pragma once

// The rules of the invoice screen: the list and its filters, what a new invoice and a chosen
// debtor put into the header, which actions an invoice offers, the invoice discount and the
// VAT exemption of a line, the texts made from a ride, the letter of a digital invoice, the
// layout an invoice prints with and the address label. No database, no widgets.
#include <shell/host/ownerservices.h>

#include <platform/money.h>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace platform { class Dialect; }

namespace invoicing {

using platform::Decimal;

// ---- the list ----------------------------------------------------------------------------------

// The menu "Filteren".
enum class InvoiceFilter {
    None, Printed, NotPrinted, Final, Open, OrderClosed, OrderOpen, Mailed, NotMailed, Digital, NotDigital
};
// The text searches of the menu "Zoeken", a text looked for anywhere in a header column.
enum class InvoiceSearch { None, Reference, Subject, Name, CompanyName };
// The order of the list: "opd_factuur_mut desc, opd_factuur desc", or by debtor after
// "Zoeken op debiteur".
enum class InvoiceSort { Default, ByDebtor };

struct InvoiceListState {
    int company = 0;
    std::optional<int> subcentral;   // "Filteren op subcentrale:" ticked, with the sub-central
    int month = 0;                   // 1-12; 0 is "Alles"
    int year = 0;                    // 0 is "Alles"
    InvoiceFilter filter = InvoiceFilter::None;
    InvoiceSearch search = InvoiceSearch::None;
    QString searchText;
    InvoiceSort sort = InvoiceSort::Default;
};

struct InvoiceListQuery {
    QString sql;         // every column of the headers, in the list's order
    QString condition;   // the rows of the list, after "where"
    QString order;       // " order by ..."
    QVariantMap binds;
};
// The company's headers for the screen's state (month and year of the invoice date); typed
// text is a bound value that matches as it stands.
InvoiceListQuery invoiceListQuery(const platform::Dialect &dialect, const InvoiceListState &state);

// ---- a new invoice and its debtor ------------------------------------------------------------------

// The date of a new invoice: today while "Alles" or today's month is chosen, otherwise the
// last day of the chosen month in the current year.
QDate newInvoiceDate(const QDate &today, int monthTab);
// The values a new invoice starts with: a closed order whose invoice is open, not printed,
// sent or made digital, due after the company's payment term.
QVariantMap newInvoiceValues(const QDate &today, int monthTab, int company, int payTermDays);

// What the invoice takes of a debtor and its invoice address.
struct InvoiceDebtor {
    int rei_id = 0, rei_kavri = 0, rei_incasso = 0, rei_vrijstelling_btw = 0, rei_factuurmail = 0,
        rei_subcentrale = 0, rei_actief = 0;
    std::optional<int> rei_vervaldagen;   // empty counts as 0
    Decimal rei_korting;
    QString rei_naam, rei_zoeknaam, rei_bedrijfsnaam, rei_aanhefnaam, rei_voorletters, rei_tussenvoegsel;
    QString rei_btwnummer, rei_email, rei_email_2, rei_financieel, rei_factuurlayout;
    QString adr_straat, adr_huisnummer, adr_toevoeging, adr_postcode, adr_stad, adr_land;
};
// The name an invoice is addressed to: the salutation name, or initials, infix and surname.
QString invoiceName(const InvoiceDebtor &debtor);
// What choosing the debtor copies into the header; the due date follows the invoice date.
QVariantMap debtorInvoiceValues(const InvoiceDebtor &debtor, const QDate &invoiceDate);

// ---- what an invoice offers ------------------------------------------------------------------------

struct InvoiceState {
    bool exists = false;
    bool open = false;            // opd_factuur_mut = 1
    int factuur = 0;
    int korting = 0;              // opd_korting
    Decimal betaald;
    bool hasLine = false;         // a current line
    bool lineHasRide = false;     // the current line has reg_rit > 0
    int lineCount = 0;
    Decimal debtorDiscount;       // rei_korting of the invoice's debtor
    bool exemptionOffered = false;   // con_btw_vrijstelling = 1
};
struct InvoiceActions {
    bool editHeader = false, deleteInvoice = false, split = false, reopen = false, credit = false;
    bool newLine = false, lineActions = false, rideTexts = false, makeFinal = false;
    bool discount = false, pdf = false, digital = false, paymentConfirmation = false, exemption = false;
};
InvoiceActions invoiceActions(const InvoiceState &state);
// Why "Definitief maken van deze factuur" is greyed out, shown on the entry; empty when it can be
// chosen. `storedLines` counts the invoice's lines in the table: a line without its article, VAT
// code or ledgers is kept there but not listed.
QString makeFinalHint(const InvoiceState &state, int storedLines);
// Crediting asked of an invoice that is not final: only a final invoice has a number that a
// credit invoice can take back.
inline const QString kCreditOnlyFinal =
    QStringLiteral("Alleen een definitieve factuur kan worden gecrediteerd. Een proeffactuur wijzigt of verwijdert u.");

// ---- discounts and VAT exemption -------------------------------------------------------------------

// The unit price less `percent` percent, to four decimals (half to even).
Decimal discountedPrice(Decimal price, Decimal percent);
// The line text after the discount: the old text, " inclusief ", the percentage with two
// decimals and " % korting".
QString discountedText(const QString &text, Decimal percent, QChar decimalSeparator);
// "Wenst u eerst de factuurkorting van 10,00 % voor deze klant te boeken?"
QString discountQuestion(Decimal percent, QChar decimalSeparator);
// The unit price of an exempted line: the line's VAT per unit added; nothing for a quantity 0.
std::optional<Decimal> exemptedPrice(Decimal price, Decimal vat, Decimal quantity);

// ---- line texts from a ride ---------------------------------------------------------------------

enum class RideTextKind { Route, PassengerAndRoute, PassengerAndReference, RideAndTime };
QString rideLineText(RideTextKind kind, const shell::InvoiceRide &ride);

// ---- documents -------------------------------------------------------------------------------------

// Where an invoice's layout came from; the pop-ups after printing depend on it.
enum class LayoutSource { Debtor, Subcentral, Company };
struct ChosenLayout {
    QString file;
    LayoutSource source = LayoutSource::Company;
};
// The layout of an invoice: the debtor's own when usable (not empty and an existing file),
// else with numbering per sub-central the sub-central's when usable, else the company's as it
// stands. `usable` tests a file.
ChosenLayout chooseInvoiceLayout(const QString &debtorLayout, bool multiInvoice, const std::optional<QString> &subLayout,
                                 const QString &companyLayout, const std::function<bool(const QString &)> &usable);

// The letter of a digital invoice, one line each.
struct DigitalLetter {
    QDate factuurdatum, vervaldatum;
    int factuur = 0;
    Decimal totaal;
    QString bdr_telefoon, bdr_bedrijfsnaam, bdr_stad;
};
QStringList digitalInvoiceLetter(const DigitalLetter &letter);

// The address label: company, attention line, street with house number and addition, postcode
// and city, and the country's name when the country is not the Netherlands.
struct LabelAddress {
    QString bedrijf, naam, straat, huisnummer, toevoeging, postcode, stad, land;
};
QStringList labelLines(const LabelAddress &address, const std::function<QString(const QString &)> &countryName);

// The pop-up after a document was printed.
QString printedPopup(int number);

} // namespace invoicing

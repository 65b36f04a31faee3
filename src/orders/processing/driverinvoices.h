#pragma once

// Invoices made from a driver's own paperwork: the credit note of a closed trip sheet for a
// driver who is paid a percentage of his sheets, and the internal invoice of a week statement.
// Each is written whole in one transaction, under the company's next order number.
#include <platform/money.h>

#include <QDate>
#include <QString>

namespace platform { class Db; }

namespace orders {

// What the trip sheet hands over of the sheet just closed and its driver.
struct TripSheetCredit {
    int lsn_id = 0;
    int chf_crediteur = 0;          // the debtor that stands for the driver
    QString lsn_omschrijving;
    platform::Decimal price;        // the sheet's total times the driver's percentage
    QString opd_naam;               // the driver's name as the order carries it
    QString chf_straat, chf_huisnummer, chf_postcode, chf_stad;
};

struct DriverInvoice {
    int order = 0;       // opd_id; 0 when nothing was written
    int line = 0;        // the first line's reg_id
    QString refusal;     // why nothing was written
};

// The credit note: an order still to be invoiced, for the driver's debtor and address, dated
// today and due after the payment term, with one line of quantity 1 at the given price.
DriverInvoice writeTripSheetCredit(platform::Db &db, int company, const TripSheetCredit &credit, const QDate &today,
                                   int payTermDays);

// The internal invoice of an open week statement of the company: an open invoice for the
// debtor of the statement's driver, one line per turnover of the week that is not zero
// ("Contant", "Rek 1", "Rek 2", "Uber"). The statement is closed (no longer changed or
// deleted) and, when it has no invoice number yet, gets the invoice's order number.
DriverInvoice invoiceWeekStatement(platform::Db &db, int company, int wksId, const QDate &today, int payTermDays);

inline const QString kWeekStatementNotOpen =
    QStringLiteral("Deze weekstaat is niet (meer) open, de factuur werd niet aangemaakt");
inline const QString kDriverWithoutDebtor =
    QStringLiteral("Voor de chauffeur van deze weekstaat is geen crediteur ingesteld, de factuur werd niet aangemaakt");
inline const QString kWeekStatementWithoutTurnover =
    QStringLiteral("Deze weekstaat heeft geen omzet, de factuur werd niet aangemaakt");

} // namespace orders

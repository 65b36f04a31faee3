#pragma once

// Open payments: the company's final invoices not fully paid, a payment booked on one, its
// notes, and the reminder letter ("HERINNERING") that lists a debtor's open invoices.
#include <platform/report/layout.h>

#include <QDate>
#include <QString>

namespace invoicing {

// The condition of the list beside the company: final, and the total not what was paid. An
// invoice without a paid amount counts as nothing paid.
QString openPaymentCondition();

// The heading of a column of the invoice table in the list: the names the invoice and payment
// pages give the fields; a column without one is named after the column without its prefix.
QString paymentColumnTitle(const QString &column);

// The payment notes after the date stamp of an entry: the date alone in an empty memo, else
// the old text, a line break and the date.
QString stampedNotes(const QString &notes, const QDate &today);

// The list's colour of an invoice's state cell (yellow nothing paid, red nothing paid and due,
// blue partly or over paid, lime paid); invalid for an open invoice.
enum class PaymentColour { None, Yellow, Red, Blue, Lime };
PaymentColour paymentColour(int factuurMut, const QVariant &betaald, const QVariant &totaal, const QDate &vervaldatum,
                            const QDate &today);

// The reminder letter over the datasets "Bedrijf" (parameter Bedrijf) and "Opdrachten" (the
// debtor's open final invoices by date, parameters Debiteur and Bedrijf): with the company's
// letterhead, or for pre-printed paper without it; dated `today`.
platform::report::Layout reminderLetterLayout(bool letterhead, const QDate &today);

} // namespace invoicing

#pragma once

// Making an invoice final and reopening it, and the changes of an open invoice's lines that
// come with it: the booked extra costs of its rides, the invoice discount and the VAT
// exemption. Each is one transaction: an invoice is numbered, logged and booked in the
// journal together or not at all, so a failure leaves no number taken and no half-final
// invoice, and two workstations never give out the same number.
#include "invoicerules.h"

#include <shell/host/ownerservices.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace invoicing {

// ---- making final ---------------------------------------------------------------------------------

inline const QString kAlreadyFinal = QStringLiteral("Factuur werd reeds definitief gemaakt, afsluiten geweigerd.");

struct FinaliseRequest {
    int company = 0;
    int opd_id = 0;
    int user = 0;                  // opd_por_id: who made it final
    QDate today;
    bool dateToToday = false;      // an invoice date before today becomes today
    QList<QVariantMap> extraLines; // lines to write first (the booked extra costs), reg_ columns
    // Whether the company numbers per sub-central (bdr_multi_factuur), when a series run read it
    // once; read from the company otherwise.
    std::optional<bool> perSubcentral;
};
struct FinaliseResult {
    enum class Outcome { Final, AlreadyFinal, Gone, LineRefused, NoLedger };
    Outcome outcome = Outcome::Gone;
    int number = 0;
    QString refusal;   // the line writer's reason (LineRefused), what to couple (NoLedger)
};
// Numbers the open invoice from the company's counter, or from its debtor's sub-central when
// the company numbers per sub-central and the sub-central has a row; marks it final for the
// user with its due date after the debtor's payment term; writes the system log row and the
// journal. Refused, with nothing changed, when a journal row would book on no ledger account.
FinaliseResult finaliseInvoice(platform::Db &db, const FinaliseRequest &request);

// The booked extra costs of the rides of an invoice's lines as new lines of the invoice: per
// line with a ride, in the lines' order, one line per extra cost of that ride by date.
QList<QVariantMap> extraCostLines(platform::Db &db, int company, int opd_id);

// ---- reopening ------------------------------------------------------------------------------------

inline const QString kReopenExported = QStringLiteral("Heropenen niet mogelijk, export boekhouding definitief.");
enum class ReopenOutcome { Reopened, Exported, NotFinal };
// The final invoice becomes open again without number or user; its journal rows go. Refused
// while one of its journal rows is final. The counters stay: the number is never given again.
ReopenOutcome reopenInvoice(platform::Db &db, int company, int opd_id);

// ---- discounts and VAT ----------------------------------------------------------------------------

inline const QString kDiscountBooked = QStringLiteral("Factuurkorting werd geboekt voor deze factuur");
// The debtor's invoice discount on every line that takes it, the text of each line telling
// so, and the invoice marked as discounted; once: an invoice marked meanwhile changes nothing.
// False when nothing changed.
bool applyInvoiceDiscount(platform::Db &db, int company, int opd_id, Decimal percent, QChar decimalSeparator);

inline const QString kNoExemption = QStringLiteral("Geen vrijwaring toegestaan voor deze klant");
// The VAT of every line with a quantity moves into its unit price; the line gets the
// exemption code at 0 %. The lines changed.
int applyVatExemption(platform::Db &db, int company, int opd_id, const QString &exemptionCode);

// "?" on the page "BTW": the invoice takes its debtor's VAT calculation.
bool takeDebtorVatCalculation(platform::Db &db, int company, int opd_id);

} // namespace invoicing

#pragma once

#include "mailservice.h"
#include "placeholders.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class Db;
}

namespace messaging {

// The two twins of the bulk confirmation dialog: the ride's planned driver or its customer.
enum class ConfirmTarget { Drivers, Customers };

// The template kinds of the bulk confirmations.
inline constexpr int kCustomerBulkKind = 14;
inline constexpr int kDriverBulkKind = 15;
int bulkTemplateKind(ConfirmTarget target);

struct BulkFilter {
    ConfirmTarget target = ConfirmTarget::Customers;
    bool marked = false;       // the rides already confirmed instead of those still waiting for it
    QDateTime until;           // rides up to this moment (minutes)
    std::optional<QString> transportKind; // vor_id
    std::optional<QString> filterLetter;  // pla_filter
};

struct BulkRide {
    SourceRow row;      // the ride with its vehicle and driver columns
    QDateTime sendFrom; // the ride's moment less the company's advance
    int id() const { return row.integer(QStringLiteral("pla_id")); }
    QString recipient(ConfirmTarget target) const;
};

// The company's advance in hours (con_com_chauffeur_minuten / con_com_klant_minuten, which
// count hours whatever their name says).
int bulkAdvanceHours(platform::Db &db, int company, ConfirmTarget target);

// The active company's waiting normal rides to confirm, in time order. Nothing when the
// company's advance is 0 or less. Drivers: only rides whose planned driver is active and has
// an address; customers: only rides with an address.
QList<BulkRide> listBulkRides(platform::Db &db, int company, const BulkFilter &filter);

// The mail of one ride: the template's text with the ride's columns, line breaks for "<br>"
// and the sender, date and time.
QString bulkPreview(const QString &templateText, const BulkRide &ride, const FillContext &context);

// What the queueing reports back: the rides queued, those another workstation had queued
// meanwhile and, on a failure, why the rest stayed unqueued.
struct BulkOutcome {
    int queued = 0;
    int skipped = 0;
    int failed = 0;
    QString error;
    bool complete() const { return failed == 0 && error.isEmpty(); }
};

// Queues one mail per ride, each ride claimed in the same transaction as its queue row
// (only a ride still unconfirmed is claimed), so two workstations never queue a ride twice
// and a ride is marked only with its mail queued. Stops at the first failure. `progress`
// is called after each ride; returning false stops the run.
BulkOutcome queueBulkConfirmations(platform::Db &db, int company, ConfirmTarget target,
                                   const MailSettings &settings, const QString &subject,
                                   const QString &templateText, const QList<BulkRide> &rides,
                                   const FillContext &context,
                                   const std::function<void(int done)> &progress = {});

// The closing message of a run.
QString bulkOutcomeText(const BulkOutcome &outcome);

} // namespace messaging

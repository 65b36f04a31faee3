#pragma once

// The funeral orders (`uitvaartorder`): a new order's values and number, the client's values,
// the first save with its order header, first task and priced line in one transaction, the
// changes carried into the order header, and the overview's list and state changes.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace orders::funeral {

// Takes the company's next funeral order number (one statement, so two workstations never get
// the same one). A number taken for an order that is never saved stays unused.
int takeOrderNumber(platform::Db &db, int company);

// The values a new funeral order starts with.
QVariantMap newOrderValues(int number, int user, const QDateTime &now);

// One funeral order (every column); empty when there is none.
QVariantMap readOrder(platform::Db &db, int uitId);

// What choosing a client gives the order: the client, its sub-central, e-mail address and
// salutation name as contact, and its remark when it has one; and the caption of the client
// button (the company name, else the name). Nothing when the company has no such debtor with a
// main address.
struct ClientValues {
    QVariantMap order;
    QString caption;
};
std::optional<ClientValues> clientValues(platform::Db &db, int company, int debtor);
// The caption of the client button for a stored order.
QString clientCaption(platform::Db &db, int company, int debtor);

// The first ride of a new order: from the company's departure address to the location of the
// deceased, for the client, under the order's number. `departure` holds the constants'
// con_vertrek... columns.
QVariantMap firstRideValues(const QVariantMap &order, const QVariantMap &departure, const QString &marker);

// What the first save needs beside the order.
struct FirstSaveContext {
    int company = 0, user = 0;
    int payTermDays = 0;        // the company's payment term
    bool autoTariff = false;    // "Automatisch afwijkend tarief klanten overnemen in orders"
    int defaultAction = 0;      // con_rouw_handeling
    QDate today;
    QDateTime now;
};
// The keys the first save wrote; task and line are 0 when none was made.
struct FirstSave {
    int uit_id = 0, opd_id = 0, pla_id = 0, uiw_id = 0, reg_id = 0;
};
// Stores a new funeral order in one transaction: its order header (numbered by the company's
// order counter) for the client, its first ride as the ride request form completed it (empty:
// the user saved no ride), the order itself with the header and the ride, and, when there is a
// ride and the company's default action has an article, the first task and its priced line,
// linked both ways. A failure leaves none of them, the ride included.
FirstSave storeNewOrder(platform::Db &db, const FirstSaveContext &context, QVariantMap order, const QVariantMap &ride);

// Stores a changed order. A new client rewrites the order header's debtor, address, VAT number,
// direct debit, due date and name; a changed name of the deceased its subject; an invoiced
// header stays as it is. One transaction; false when the order is gone.
bool storeChangedOrder(platform::Db &db, int company, int uitId, const QVariantMap &before, const QVariantMap &after);

// ---- the overview -------------------------------------------------------------------------------

// "Selecteer de orders".
enum class OrderSelection { Active, Closed, Deleted, All };

// The search of the overview: a text in the name of the deceased or the dossier, or a client.
struct OrderSearch {
    enum Kind { None, Name, Dossier, Client } kind = None;
    QString text;
    int client = 0;
};

struct OverviewState {
    int company = 0;
    OrderSelection selection = OrderSelection::Active;
    std::optional<int> subcentral;   // "Filter op subcentrale" ticked with a sub-central chosen
    OrderSearch search;
};

// The company's funeral orders (those of its clients) with the client's search and company
// name, the entering user, the order number and the sub-central; by state, then the latest
// start first. An order whose client or entering user is gone is not listed.
QList<QVariantMap> overviewRows(platform::Db &db, const OverviewState &state);

// "Afsluiten", "Heropenen", "Verwijderen": the order moves only from the state the action
// starts from; false when it was not in that state (any more).
bool closeOrder(platform::Db &db, int uitId);
bool reopenOrder(platform::Db &db, int uitId);
bool deleteOrder(platform::Db &db, int uitId);

} // namespace orders::funeral

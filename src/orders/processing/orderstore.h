#pragma once

// The headers of orders and quotes: the list, a new header and its number, the debtor's
// values, making final, copying, deleting, packages, the discount run and turning a quote
// into an order. Each change is one transaction.
#include <orders/lines/documentkind.h>
#include <orders/lines/linestore.h>

#include <platform/rowchange.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace platform {
class Db;
class Dialect;
} // namespace platform
namespace invoicing { struct OrderDebtor; }

namespace orders {

// The filter menu: "Afgesloten orders", "Niet afgesloten orders", "Filters uitschakelen".
enum class StatusFilter { None, Closed, Open };

// The search menu's filter: a text looked for anywhere in a column of the header, or a
// request state of an order ("Status in aanvraag" ...). None when both are empty.
struct SearchFilter {
    QString column;      // "ref_klant", "betreft", "naam" or "bedrijf", without the prefix
    QString text;
    std::optional<int> status;
};

// The order of the list: as it starts, after "Actualiseren" or a sub-central choice, and
// after "Zoeken op debiteur".
enum class SortKey { Initial, Refreshed, ByDebtor };

struct HeaderListState {
    int company = 0;
    std::optional<int> subcentral;   // "Filteren op subcentrale:" ticked, with the sub-central
    int month = 0;                   // 1-12; 0 is "Alles"
    int year = 0;                    // 0 is "Alles"
    StatusFilter status = StatusFilter::None;
    SearchFilter search;
    SortKey sort = SortKey::Initial;
};

struct ListQuery {
    QString sql;
    QVariantMap binds;
};

// The list of the company's headers for the screen's state; typed text is a bound value.
ListQuery headerListQuery(const DocumentKind &kind, const platform::Dialect &dialect, const HeaderListState &state);
// The ORDER BY of a sort key.
QString sortClause(const DocumentKind &kind, SortKey sort);
// The rows of the list (every column, lower-case names).
QList<QVariantMap> readHeaders(platform::Db &db, const DocumentKind &kind, const HeaderListState &state);
// One header of the company; empty when there is none.
QVariantMap readHeader(platform::Db &db, const DocumentKind &kind, int company, int id);

// The date of a new header: today while no month or the current month is chosen, otherwise
// the last day of the chosen month in the current year.
QDate newHeaderDate(const QDate &today, int monthTab);
// The values a new header starts with (an order also its invoice and due date, the company
// in opd_xmltag, open, not discounted, "Aanvraag").
QVariantMap newHeaderValues(const DocumentKind &kind, const QDate &today, int monthTab, int company, int payTermDays);
// What choosing a debtor copies into the header: the invoice address, the names, the VAT
// number and (an order) the direct-debit choice.
QVariantMap debtorHeaderValues(const DocumentKind &kind, const invoicing::OrderDebtor &debtor);

// Stores a new header with the next number of the company's counter, taken in the same
// transaction; gives its key.
int insertHeader(platform::Db &db, const DocumentKind &kind, int company, int user, QVariantMap values);
// Orders of one line each, stored together: numbered from the company's counter in the same
// transaction, each header's totals those of its line, as insertHeader and storeLine store them
// one at a time. The headers' keys, in the order given. A line that the database refuses (a
// ride already charged by a line of its own) throws, and nothing is stored.
struct OneLineOrders {
    QStringList headerColumns;   // opd_ columns the headers' values give; the number, company and totals are set here
    struct Order {
        QVariantList header;     // in the order of headerColumns
        OrderLine line;          // its header is set here
    };
    QList<Order> orders;
};
QList<int> insertOneLineOrders(platform::Db &db, int company, OneLineOrders batch);
// Changes an open header of the company; false when it is gone or final meanwhile.
bool updateHeader(platform::Db &db, const DocumentKind &kind, int company, int id, const QVariantMap &values);
// The same while each column it writes still holds what the screen read of it (`read`, the
// header as listed): Changed, and nothing written, when another workstation changed one
// meanwhile; Gone when the header is gone or final.
platform::RowCheck updateHeader(platform::Db &db, const DocumentKind &kind, int company, int id,
                                const QVariantMap &values, const QVariantMap &read);

// "Maak definitief": an open header becomes final (an order becomes an invoice to make, with
// a row in the system log); false when it was not open (any more).
bool makeFinal(platform::Db &db, const DocumentKind &kind, int company, int id);

// "Dupliceren": the copy made by PROC_KOPIE_ORDER or PROC_KOPIE_OFFERTE; its key.
int copyHeader(platform::Db &db, const DocumentKind &kind, int company, int id);

// "Verwijder order": the lines, then the header, of an open header; false (and nothing
// deleted) when it is final or gone.
bool deleteHeader(platform::Db &db, const DocumentKind &kind, int company, int id);

// "Nieuw pakket invoeren": a head line of the package at price 0 and a line per component
// with its quantity and price, dated today, unpriced. The lines written.
int addPackage(platform::Db &db, const DocumentKind &kind, int company, int header, int package, const QDate &today);

// "Kortingen": every line of the header priced again by the debtor's current tariff list and
// own prices, in one transaction. `progress` hears (done, total). The lines looked at.
int applyDiscounts(platform::Db &db, const DocumentKind &kind, int company, int header,
                   const std::function<void(int, int)> &progress = {});

// The package articles of the company (art_soort 1), by description: art_id and text.
QList<QPair<int, QString>> packages(platform::Db &db, int company);

} // namespace orders

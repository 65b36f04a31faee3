#pragma once

// The lines of orders, invoices and quotes: reading and writing one line, its amounts, the
// stock of its article and the totals of its header, each write in one transaction.
#include "documentkind.h"

#include <orders/pricing/pricing.h>

#include <platform/lookup.h>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace orders {

// One line, its columns without their prefix (reg_ or ofr_). Quote lines have no company,
// task, warehouse or purchase price.
struct OrderLine {
    int id = 0, header = 0;
    int bdr_id = 0, xmltag = 0, reiziger = 0;
    QDateTime datum;
    QString ref_klant;
    Decimal aantal;
    LinePrice price;
    int rit = 0, rou_sub = 0, mag_id = 0;
    Decimal inkoopprijs;
    int niveau = 0, automaat = 0, basis = 0;
    LineAmounts amounts;   // written by the store, read back
    // A line of an order made from a ride: what the ride charged as the line was made from it
    // (reg_rit_netto, reg_rit_btw_perc, reg_rit_reiziger). Written with a new line only.
    struct RideNote {
        Decimal netto, btw_perc;
        int reiziger = 0;
    };
    std::optional<RideNote> ritNote;
};

// A new line of a header for its debtor, dated today, quantity 1, with the defaults of a new
// line (discount allowed, no deviation, order 0, no task, warehouse or purchase price).
OrderLine newLine(const DocumentKind &kind, int header, int debtor, int company, const QDate &today);

// The line of the company (through its header); nothing when there is none.
std::optional<OrderLine> readLine(platform::Db &db, const DocumentKind &kind, int company, int lineId);
// A line of an order or invoice of the company given by its reg_ columns (QVariantMap, as the
// owner services take it), over the stored line when it has a key.
OrderLine lineFromColumns(platform::Db &db, int company, const QVariantMap &columns);

// Why a line was not written.
inline const QString kHeaderFinal = QStringLiteral("Niet toegestaan: de order is reeds definitief");

struct LineWrite {
    int id = 0;          // the line's key; 0 when nothing was written
    QString refusal;     // the reason when nothing was written
};

// Writes a line (new when its id is 0) with its amounts, in one transaction: the header must
// be the company's and still take lines (an open order or open invoice, an open quote); the
// sold quantity of a stock-kept article follows the change of quantity (an order line only);
// the header's totals follow the lines.
LineWrite storeLine(platform::Db &db, const DocumentKind &kind, int company, OrderLine line);
// New lines each of a header of its own that the caller wrote in its transaction with the
// line's amounts as its totals (insertOneLineOrders): written together, in as few statements as
// the engine takes, with their amounts, their rides' notes and the sold quantity of their
// stock-kept articles, as storeLine writes one. The lines' keys by their header.
QHash<int, int> storeFirstLines(platform::Db &db, const DocumentKind &kind, QList<OrderLine> lines);
// Deletes a line the same way; the sold quantity of its article goes back. False when the line
// is not there or its header no longer takes changes.
bool deleteLine(platform::Db &db, const DocumentKind &kind, int company, int lineId);
// "Kopieer regel": a new line with the copied columns; the others take their defaults.
LineWrite copyLine(platform::Db &db, const DocumentKind &kind, int company, int lineId);
// Moves lines of one header to another of the company, both still taking lines, keeping the
// lines' keys; both headers' totals follow. False, and nothing moved, when a header does not
// take lines or a line is not the first header's.
bool moveLines(platform::Db &db, const DocumentKind &kind, int company, int from, int to, const QList<int> &lineIds);

// Sets the header's net, VAT and gross totals to the sums of its lines.
void refreshTotals(platform::Db &db, const DocumentKind &kind, int header);

// Whether the header is the company's and still takes lines.
bool headerTakesLines(platform::Db &db, const DocumentKind &kind, int company, int header);

// One line as the lines grid lists it: the line's columns (prefix kept) and, joined, the
// article (art_nummer, art_omschrijving, art_soort, art_pakket), the VAT code
// (btw_omschrijving) and the two ledger accounts (grootboek, btw_rekening). An order line is
// listed only when its article has a revenue account and its VAT code an account for the
// line's company; ordered by print order, then the newest date first.
QList<QVariantMap> listedLines(platform::Db &db, const DocumentKind &kind, int header);

// The lines of a header, in key order.
QList<OrderLine> linesOf(platform::Db &db, const DocumentKind &kind, int header);

// What the line editor shows of an article's stock: whether it is kept, and the current stock.
struct ArticleStock {
    bool kept = false;
    Decimal current;
};
ArticleStock articleStock(platform::Db &db, int articleId);

// The look-ups of the line editor: the company's articles (ordinary ones only, or packages as
// well), the VAT codes (active ones only, or all), every warehouse, and the funeral tasks of
// the order by their start ("dd-MM-yyyy hh:mm").
QList<platform::LookupItem> editorArticles(platform::Db &db, int company, bool withPackages);
struct VatChoice {
    QString btw_id, btw_omschrijving;
    Decimal btw_perc;
};
QList<VatChoice> vatChoices(platform::Db &db, bool activeOnly);
QList<platform::LookupItem> warehouses(platform::Db &db);
QList<platform::LookupItem> orderTasks(platform::Db &db, int header);

// Adds `delta` to the sold quantity of a stock-kept article (one statement, so two
// workstations both count); an article without stock keeping stays as it is.
void addSold(platform::Db &db, int articleId, Decimal delta);

} // namespace orders

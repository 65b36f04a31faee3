#pragma once

// The tariff lists: a new list, its check, the articles of a list, the import of the company's
// articles and the discount and surcharge runs over a list's prices.
#include <platform/money.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace platform { class Db; }

namespace orders {

using platform::Decimal;

QVariantMap newTariffListValues(const QDate &today);
inline const QString kTariffListNameMissing = QStringLiteral("Voer een geldige omschrijving in voor deze lijst");
std::optional<QString> checkTariffList(const QVariantMap &row);

// One article row of a list, joined with its article (rows of deleted articles drop out).
struct ListArticle {
    int apt_id = 0, apt_art_id = 0, apt_std_minuten = 0, apt_std_km = 0;
    QString art_nummer, art_omschrijving;
    Decimal apt_bedrag;
};
QList<ListArticle> listArticles(platform::Db &db, int list);

// Puts an article on a list with its price and standard minutes and kilometres; the row's key.
int addListArticle(platform::Db &db, int list, int article, Decimal price, int minutes, int km);
void updateListArticle(platform::Db &db, int list, const ListArticle &row);
void deleteListArticle(platform::Db &db, int rowId);

// "Importeren": every active ordinary article of the company that the list does not hold yet,
// at its own price; the number of rows added.
int importArticles(platform::Db &db, int company, int list);

// The percentage typed for a run: the whole number at the start of the text ("10%" is 10,
// "7,5" is 7, "abc" is 0).
int typedPercentage(const QString &text);
// The new price of a run: the price less (discount) or plus (surcharge) the percentage of it,
// at four decimals.
Decimal adjustedPrice(Decimal price, int percentage, bool surcharge);
// The run over every article row of the list, in the list's order, as one change: all rows or
// none. `progress` hears (done, total). The rows changed.
int adjustListPrices(platform::Db &db, int list, int percentage, bool surcharge,
                     const std::function<void(int, int)> &progress = {});

} // namespace orders

#pragma once

// The article catalogue's own rules: what purchases make of an article's purchase prices and
// stock value, the prices of a composite package, deleting an article, and the values new rows
// of the catalogue's lists start with.
#include <platform/lookup.h>
#include <platform/money.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace orders {

using platform::Decimal;

// One purchase as the totals read it.
struct Purchase {
    Decimal ari_aantal, ari_inkoopprijs;
    QDateTime ari_inkoopdatum;
};

// What the purchases give an article: the delivered quantity, the last purchase price (of the
// newest purchase; 0 without purchases), the average purchase price (the plain mean of the
// prices, 0 unless the quantities sum to more than 0) and the stock value.
struct PurchaseTotals {
    Decimal art_besteld_aantal, art_inkoopprijs, art_gem_inkoop, art_voorraad_waarde;
};
PurchaseTotals purchaseTotals(QList<Purchase> purchases);

// One component of a package as its prices read it; no VAT percentage when its VAT code has no
// row (such a component counts nowhere).
struct PackageComponent {
    Decimal aon_aantal, aon_prijs, art_prijs, art_inkoopprijs;
    std::optional<Decimal> btw_perc;
};
struct PackagePrices {
    Decimal art_pakket, art_pakket_inkoop, art_pakket_bruto;
};
// After a component is stored: net, purchase and gross (with the fractional part of the VAT
// percentage / 100) over the components.
PackagePrices packagePrices(const QList<PackageComponent> &components);
// After a component is deleted: the package price from the components' current sales prices.
Decimal packagePriceFromSalesPrices(const QList<PackageComponent> &components);

// Reads the purchases of the article and writes what they give, with the moment of the
// computation (one transaction).
PurchaseTotals refreshPurchaseTotals(platform::Db &db, int company, int article);
// Reads the components of the package and writes its three prices (or, after a delete, its
// package price alone).
PackagePrices refreshPackagePrices(platform::Db &db, int company, int package);
Decimal refreshPackagePriceAfterDelete(platform::Db &db, int company, int package);
QList<PackageComponent> packageComponents(platform::Db &db, int package);

// "VERWIJDEREN ARTIKEL": refused while an order or invoice line uses the article; otherwise the
// customer prices, the purchases and the article go, in one transaction.
inline const QString kArticleInUse = QStringLiteral("Niet mogelijk, artikel werd eerder gebruikt in facturen of orders");
bool articleInUse(platform::Db &db, int article);
std::optional<QString> deleteArticle(platform::Db &db, int company, int article);

// The values new rows start with.
QVariantMap newArticleValues(int company, const QDateTime &now);
QVariantMap newPurchaseValues(const QVariantMap &article, const QDateTime &now);
QVariantMap newCustomerPriceValues(const QVariantMap &article, const QDate &today);
QVariantMap newWarehouseSettingValues(const QVariantMap &article);
// "Wagenverhuur": an article for renting out a vehicle of the company.
QVariantMap rentalArticleValues(int company, const QDateTime &now, int wag_id, int wag_bdr_id, const QString &wag_zoeker,
                                const QString &wag_kenteken);

// The store checks of the catalogue, in the order the form runs them; nothing when it may be
// stored.
struct ArticleRefusal {
    QString text, caption;
    bool error = true;   // an error box; false: a warning
};
std::optional<ArticleRefusal> checkArticle(const QVariantMap &row);
std::optional<ArticleRefusal> checkComponent(const QVariantMap &row);
std::optional<QString> checkPurchase(const QVariantMap &row);

// The active articles of the company whose code, description or standard text holds the text
// (compared without regard to case), of one main group when given, by description.
struct FoundArticle {
    int art_id = 0, art_std_km = 0, art_std_minuten = 0;
    QString art_nummer, art_omschrijving, art_tekst;
    Decimal art_prijs, art_voorraad;
};
QList<FoundArticle> searchArticles(platform::Db &db, int company, std::optional<int> group, const QString &text);

// The rows of the article form's detail lists, every column by its lower-case name: the
// customer prices (by the debtor's search name), the purchases (newest first), the per-warehouse settings with the
// warehouse's name and code, and the package components with their article.
QList<QVariantMap> customerPrices(platform::Db &db, int article);
QList<QVariantMap> purchases(platform::Db &db, int article);
QList<QVariantMap> warehouseSettings(platform::Db &db, int article);
QList<QVariantMap> components(platform::Db &db, int package);

// The look-ups of the article form: the company's groups of a kind, its articles (ordinary ones
// only when asked), its suppliers and the active warehouses, each by description.
QList<platform::LookupItem> groupsOfKind(platform::Db &db, int company, int kind);
QList<platform::LookupItem> companyArticles(platform::Db &db, int company, bool ordinaryOnly);
QList<platform::LookupItem> suppliers(platform::Db &db, int company);
QList<platform::LookupItem> activeWarehouses(platform::Db &db);

// The groups of the company, main and sub alike, by description (arg_id and text).
QList<QPair<int, QString>> articleGroups(platform::Db &db, int company);

} // namespace orders

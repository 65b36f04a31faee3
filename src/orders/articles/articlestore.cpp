#include "articlestore.h"

#include <orders/queryrows.h>

#include <platform/db.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace orders {

PurchaseTotals purchaseTotals(QList<Purchase> purchases)
{
    std::stable_sort(purchases.begin(), purchases.end(),
                     [](const Purchase &a, const Purchase &b) { return a.ari_inkoopdatum > b.ari_inkoopdatum; });
    PurchaseTotals t;
    Decimal prices;
    for (const Purchase &p : purchases) {
        t.art_besteld_aantal += p.ari_aantal;
        prices += p.ari_inkoopprijs;
    }
    t.art_inkoopprijs = purchases.isEmpty() ? Decimal() : purchases.first().ari_inkoopprijs;
    if (t.art_besteld_aantal > Decimal())
        t.art_gem_inkoop = prices.divided(Decimal::fromInt(purchases.size())).value_or(Decimal());
    t.art_voorraad_waarde = t.art_besteld_aantal * t.art_gem_inkoop;
    return t;
}

PackagePrices packagePrices(const QList<PackageComponent> &components)
{
    PackagePrices p;
    for (const PackageComponent &c : components) {
        if (!c.btw_perc)
            continue;
        const Decimal net = c.aon_prijs * c.aon_aantal;
        p.art_pakket += net;
        p.art_pakket_inkoop += c.art_inkoopprijs * c.aon_aantal;
        // The gross factor takes the fractional part of percentage / 100: 21 gives 1.21.
        const Decimal share = c.btw_perc->divided(Decimal::fromInt(100)).value_or(Decimal());
        const Decimal fraction = share - share.rounded(0, platform::Rounding::TowardZero);
        p.art_pakket_bruto += net * (Decimal::fromInt(1) + fraction);
    }
    return p;
}

Decimal packagePriceFromSalesPrices(const QList<PackageComponent> &components)
{
    Decimal total;
    for (const PackageComponent &c : components)
        total += c.art_prijs * c.aon_aantal;
    return total;
}

namespace {

bool articleOfCompany(platform::Db &db, int company, int article)
{
    return db.scalar(QStringLiteral("select count(*) from artikelen where art_id = :art and art_bdr_id = :company"),
                     {{QStringLiteral(":art"), article}, {QStringLiteral(":company"), company}})
               .toInt()
           == 1;
}

} // namespace

PurchaseTotals refreshPurchaseTotals(platform::Db &db, int company, int article)
{
    platform::Transaction tx(db);
    if (!articleOfCompany(db, company, article))
        return {};
    QSqlQuery q = db.exec(QStringLiteral("select ari_aantal, ari_inkoopprijs, ari_inkoopdatum from artikelinkopen"
                                         " where ari_art_id = :art order by ari_inkoopdatum desc, ari_id desc"),
                          {{QStringLiteral(":art"), article}});
    QList<Purchase> purchases;
    while (q.next())
        purchases.append({Decimal::fromVariant(q.value(0)), Decimal::fromVariant(q.value(1)), q.value(2).toDateTime()});
    const PurchaseTotals t = purchaseTotals(purchases);
    db.exec(QStringLiteral("update artikelen set art_besteld_aantal = :aantal, art_inkoopprijs = :laatste,"
                           " art_gem_inkoop = :gemiddeld, art_gem_inkoop_datum = :nu, art_voorraad_waarde = :waarde"
                           " where art_id = :art"),
            {{QStringLiteral(":aantal"), t.art_besteld_aantal.toVariant()},
             {QStringLiteral(":laatste"), t.art_inkoopprijs.toVariant()},
             {QStringLiteral(":gemiddeld"), t.art_gem_inkoop.toVariant()},
             {QStringLiteral(":nu"), QDateTime::currentDateTime()},
             {QStringLiteral(":waarde"), t.art_voorraad_waarde.toVariant()},
             {QStringLiteral(":art"), article}});
    tx.commit();
    return t;
}

QList<PackageComponent> packageComponents(platform::Db &db, int package)
{
    QSqlQuery q = db.exec(QStringLiteral("select aon_aantal, aon_prijs, art_prijs, art_inkoopprijs, btw_perc, btw_id"
                                         " from artikelenonderdelen inner join artikelen on art_id = aon_sub_art"
                                         " left join btw on btw_id = art_btw_id where aon_art_id = :pack order by aon_id"),
                          {{QStringLiteral(":pack"), package}});
    QList<PackageComponent> rows;
    while (q.next()) {
        PackageComponent c{Decimal::fromVariant(q.value(0)), Decimal::fromVariant(q.value(1)),
                           Decimal::fromVariant(q.value(2)), Decimal::fromVariant(q.value(3)), std::nullopt};
        if (!q.value(5).isNull())
            c.btw_perc = Decimal::fromVariant(q.value(4));
        rows << c;
    }
    return rows;
}

PackagePrices refreshPackagePrices(platform::Db &db, int company, int package)
{
    if (!articleOfCompany(db, company, package))
        return {};
    const PackagePrices p = packagePrices(packageComponents(db, package));
    db.exec(QStringLiteral("update artikelen set art_pakket = :net, art_pakket_inkoop = :inkoop, art_pakket_bruto = :bruto"
                           " where art_id = :art"),
            {{QStringLiteral(":net"), p.art_pakket.toVariant()},
             {QStringLiteral(":inkoop"), p.art_pakket_inkoop.toVariant()},
             {QStringLiteral(":bruto"), p.art_pakket_bruto.toVariant()},
             {QStringLiteral(":art"), package}});
    return p;
}

Decimal refreshPackagePriceAfterDelete(platform::Db &db, int company, int package)
{
    if (!articleOfCompany(db, company, package))
        return {};
    const Decimal price = packagePriceFromSalesPrices(packageComponents(db, package));
    db.exec(QStringLiteral("update artikelen set art_pakket = :net where art_id = :art"),
            {{QStringLiteral(":net"), price.toVariant()}, {QStringLiteral(":art"), package}});
    return price;
}

bool articleInUse(platform::Db &db, int article)
{
    return db.scalar(QStringLiteral("select reg_id from opdrachtregels where reg_code = :art") + db.dialect().limit(1),
                     {{QStringLiteral(":art"), article}})
        .isValid();
}

std::optional<QString> deleteArticle(platform::Db &db, int company, int article)
{
    platform::Transaction tx(db);
    if (articleInUse(db, article))
        return kArticleInUse;
    if (!articleOfCompany(db, company, article))
        return std::nullopt;
    const QVariantMap id{{QStringLiteral(":art"), article}};
    db.exec(QStringLiteral("delete from artikelenperklant where ard_art_id = :art"), id);
    db.exec(QStringLiteral("delete from artikelinkopen where ari_art_id = :art"), id);
    db.exec(QStringLiteral("delete from artikelen where art_id = :art"), id);
    tx.commit();
    return std::nullopt;
}

QVariantMap newArticleValues(int company, const QDateTime &now)
{
    return {{QStringLiteral("art_bdr_id"), company},       {QStringLiteral("art_nummer"), QString()},
            {QStringLiteral("art_omschrijving"), QString()}, {QStringLiteral("art_tekst"), QString()},
            {QStringLiteral("art_prijs"), 0},               {QStringLiteral("art_grootboek_verkoop"), QString()},
            {QStringLiteral("art_grootboek_inkoop"), QString()}, {QStringLiteral("art_grootboek_voorraad"), QString()},
            {QStringLiteral("art_actief"), 1},              {QStringLiteral("art_korting"), 1},
            {QStringLiteral("art_soort"), 0},               {QStringLiteral("art_type"), 0},
            {QStringLiteral("art_eenheid"), 0},             {QStringLiteral("art_gem_inkoop_datum"), now},
            {QStringLiteral("art_voorraad_minimum"), 1},    {QStringLiteral("art_std_magazijn"), 1},
            {QStringLiteral("art_bestelnummer"), QString()}};
}

QVariantMap newPurchaseValues(const QVariantMap &article, const QDateTime &now)
{
    return {{QStringLiteral("ari_art_id"), article.value(QStringLiteral("art_id"))},
            {QStringLiteral("ari_lev_id"), article.value(QStringLiteral("art_leverancier")).toInt()},
            {QStringLiteral("ari_registratie"), now},
            {QStringLiteral("ari_inkoopdatum"), now},
            {QStringLiteral("ari_inkoopprijs"), Decimal::fromVariant(article.value(QStringLiteral("art_inkoopprijs"))).toVariant()},
            {QStringLiteral("ari_aantal"), article.value(QStringLiteral("art_bestel_aantal")).toInt()},
            {QStringLiteral("ari_omschrijving"), QStringLiteral("Levering ") + now.date().toString(QStringLiteral("dd-MM-yyyy"))},
            {QStringLiteral("ari_mag_id"), article.value(QStringLiteral("art_std_magazijn")).toInt()}};
}

QVariantMap newCustomerPriceValues(const QVariantMap &article, const QDate &today)
{
    return {{QStringLiteral("ard_art_id"), article.value(QStringLiteral("art_id"))},
            {QStringLiteral("ard_rei_id"), 0},
            {QStringLiteral("ard_netto"), Decimal::fromVariant(article.value(QStringLiteral("art_prijs"))).toVariant()},
            {QStringLiteral("ard_startdatum"), QDateTime(today, QTime(0, 0))},
            {QStringLiteral("ard_einddatum"), QDateTime(today.addDays(365), QTime(0, 0))},
            {QStringLiteral("ard_actief"), 1},
            {QStringLiteral("ard_std_minuten"), article.value(QStringLiteral("art_std_minuten")).toInt()},
            {QStringLiteral("ard_std_km"), article.value(QStringLiteral("art_std_km")).toInt()}};
}

QVariantMap newWarehouseSettingValues(const QVariantMap &article)
{
    return {{QStringLiteral("apm_voorraad_minimum"), Decimal::fromVariant(article.value(QStringLiteral("art_voorraad_minimum"))).toVariant()},
            {QStringLiteral("apm_mag_id"), article.value(QStringLiteral("art_std_magazijn")).toInt()},
            {QStringLiteral("apm_art_id"), article.value(QStringLiteral("art_id"))},
            {QStringLiteral("apm_grootboek_voorraad"), article.value(QStringLiteral("art_grootboek_voorraad")).toString()},
            {QStringLiteral("apm_grootboek_inkoop"), article.value(QStringLiteral("art_grootboek_inkoop")).toString()},
            {QStringLiteral("apm_bestel_aantal"), article.value(QStringLiteral("art_bestel_aantal")).toInt()},
            {QStringLiteral("apm_besteld_aantal"), Decimal::fromVariant(article.value(QStringLiteral("art_besteld_aantal"))).toVariant()}};
}

QVariantMap rentalArticleValues(int company, const QDateTime &now, int wag_id, int wag_bdr_id, const QString &wag_zoeker,
                                const QString &wag_kenteken)
{
    QVariantMap v = newArticleValues(company, now);
    v.insert(QStringLiteral("art_wgn_id"), wag_id);
    v.insert(QStringLiteral("art_bdr_id"), wag_bdr_id);
    v.insert(QStringLiteral("art_tekst"), QStringLiteral("Verhuur ") + wag_zoeker);
    v.insert(QStringLiteral("art_nummer"), wag_kenteken);
    v.insert(QStringLiteral("art_omschrijving"), wag_zoeker);
    v.insert(QStringLiteral("art_verhuur"), 1);
    return v;
}

std::optional<ArticleRefusal> checkArticle(const QVariantMap &row)
{
    if (row.value(QStringLiteral("art_gro_id")).toInt() == 0)
        return ArticleRefusal{QStringLiteral("Selecteer eerst een grootboekrekening"), QStringLiteral("Controle")};
    if (row.value(QStringLiteral("art_nummer")).toString().isEmpty())
        return ArticleRefusal{QStringLiteral("Voer een geldig artikelnummer in"), QStringLiteral("Controle")};
    if (row.value(QStringLiteral("art_omschrijving")).toString().isEmpty())
        return ArticleRefusal{QStringLiteral("Voer een geldige omschrijving in"), QStringLiteral("Controle")};
    return std::nullopt;
}

std::optional<ArticleRefusal> checkComponent(const QVariantMap &row)
{
    if (row.value(QStringLiteral("aon_sub_art")).toInt() == 0)
        return ArticleRefusal{QStringLiteral("Selecteer een subartikel voor dit pakket"),
                              QStringLiteral("Controle gegevens"), false};
    return std::nullopt;
}

std::optional<QString> checkPurchase(const QVariantMap &row)
{
    if (row.value(QStringLiteral("ari_lev_id")).isNull())
        return QStringLiteral("Selecteer een leverancier voor deze inkoop");
    if (row.value(QStringLiteral("ari_mag_id")).isNull())
        return QStringLiteral("Selecteer een magazijn voor deze inkoop");
    return std::nullopt;
}

QList<FoundArticle> searchArticles(platform::Db &db, int company, std::optional<int> group, const QString &text)
{
    const platform::Dialect &d = db.dialect();
    QVariantMap binds{{QStringLiteral(":company"), company}, {QStringLiteral(":text"), platform::likeContains(text)}};
    QString sql = QStringLiteral("select art_id, art_std_km, art_std_minuten, art_nummer, art_omschrijving, art_tekst,"
                                 " art_prijs, art_voorraad from artikelen where art_actief = 1 and art_bdr_id = :company");
    if (group) {
        sql += QStringLiteral(" and art_groep = :group");
        binds.insert(QStringLiteral(":group"), *group);
    }
    sql += QStringLiteral(" and (%1 or %2 or %3) order by art_omschrijving, art_id")
               .arg(d.ciLike(QStringLiteral("art_nummer"), QStringLiteral(":text")),
                    d.ciLike(QStringLiteral("art_omschrijving"), QStringLiteral(":text")),
                    d.ciLike(QStringLiteral("coalesce(art_tekst, '')"), QStringLiteral(":text")));
    QSqlQuery q = db.exec(sql, binds);
    QList<FoundArticle> rows;
    while (q.next()) {
        FoundArticle a;
        a.art_id = q.value(0).toInt();
        a.art_std_km = q.value(1).toInt();
        a.art_std_minuten = q.value(2).toInt();
        a.art_nummer = q.value(3).toString();
        a.art_omschrijving = q.value(4).toString();
        a.art_tekst = q.value(5).toString();
        a.art_prijs = Decimal::fromVariant(q.value(6));
        a.art_voorraad = Decimal::fromVariant(q.value(7));
        rows << a;
    }
    return rows;
}

QList<QVariantMap> customerPrices(platform::Db &db, int article)
{
    // By the debtor's search name; a row whose debtor is not chosen yet stays listed, first.
    return rowsOf(db, QStringLiteral("select artikelenperklant.* from artikelenperklant left join reizigers on rei_id = ard_rei_id"
                                     " where ard_art_id = :art order by coalesce(rei_zoeknaam, ''), ard_id"),
                  {{QStringLiteral(":art"), article}});
}

QList<QVariantMap> purchases(platform::Db &db, int article)
{
    return rowsOf(db, QStringLiteral("select * from artikelinkopen where ari_art_id = :art"
                                     " order by ari_inkoopdatum desc, ari_id desc"),
                  {{QStringLiteral(":art"), article}});
}

QList<QVariantMap> warehouseSettings(platform::Db &db, int article)
{
    return rowsOf(db, QStringLiteral("select artikelbeheerpermagazijn.*, mag_omschrijving, mag_code from artikelbeheerpermagazijn"
                                     " inner join magazijnen on mag_id = apm_mag_id where apm_art_id = :art order by apm_id"),
                  {{QStringLiteral(":art"), article}});
}

QList<QVariantMap> components(platform::Db &db, int package)
{
    return rowsOf(db, QStringLiteral("select artikelenonderdelen.*, art_nummer, art_omschrijving, art_inkoopprijs"
                                     " from artikelenonderdelen inner join artikelen on art_id = aon_sub_art"
                                     " where aon_art_id = :art order by aon_id"),
                  {{QStringLiteral(":art"), package}});
}

QList<platform::LookupItem> groupsOfKind(platform::Db &db, int company, int kind)
{
    return platform::readLookup(db,
                                QStringLiteral("select arg_id, arg_omschrijving from artikelgroepen where arg_soort = :kind"
                                               " and arg_bdr_id = :company order by arg_omschrijving, arg_id"),
                                {{QStringLiteral(":kind"), kind}, {QStringLiteral(":company"), company}});
}

QList<platform::LookupItem> companyArticles(platform::Db &db, int company, bool ordinaryOnly)
{
    return platform::readLookup(db,
                                QStringLiteral("select art_id, art_omschrijving from artikelen where art_bdr_id = :company")
                                    + (ordinaryOnly ? QStringLiteral(" and art_soort = 0") : QString())
                                    + QStringLiteral(" order by art_omschrijving, art_id"),
                                {{QStringLiteral(":company"), company}});
}

QList<platform::LookupItem> suppliers(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select lev_id, lev_omschrijving from leveranciers where lev_bdr_id = :company"
                                               " order by lev_omschrijving, lev_id"),
                                {{QStringLiteral(":company"), company}});
}

QList<platform::LookupItem> activeWarehouses(platform::Db &db)
{
    return platform::readLookup(db, QStringLiteral("select mag_id, mag_omschrijving from magazijnen where mag_actief = 1"
                                                   " order by mag_omschrijving, mag_id"));
}

QList<QPair<int, QString>> articleGroups(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(QStringLiteral("select arg_id, arg_omschrijving from artikelgroepen where arg_bdr_id = :company"
                                         " order by arg_omschrijving, arg_id"),
                          {{QStringLiteral(":company"), company}});
    QList<QPair<int, QString>> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString()});
    return rows;
}

} // namespace orders

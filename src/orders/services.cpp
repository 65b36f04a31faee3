#include "services.h"

#include "lines/linestore.h"
#include "procedures.h"
#include "processing/orderstore.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/log.h>

#include <QSqlQuery>

QList<platform::SchemaFile> ordersSchemaFiles();
QList<platform::SchemaFile> ordersStockFiles();
QList<platform::SchemaFile> ordersSalesFiles();
QList<platform::SchemaFile> ordersLineUpgradeFiles();
QList<platform::SchemaFile> ordersRideLineFiles();
QList<platform::SchemaFile> ordersFuneralFiles();
QList<platform::SchemaFile> ordersFuneralFormFiles();

namespace orders {

platform::SchemaComponent schema()
{
    // Version 2: the current stock of an article is computed by the database.
    platform::Migration v2;
    v2.version = 2;
    for (const platform::SchemaFile &f : ordersStockFiles())
        v2.sql += f.sql + QStringLiteral("\n");
    return {QStringLiteral("orders"), ordersSchemaFiles() + ordersStockFiles(), {v2}};
}

platform::SchemaComponent salesSchema()
{
    // Version 2: a ride is charged by one line at most. Where a ride had several lines marked as
    // made from it, the first keeps the mark and the daily log says which lost it.
    platform::Migration v2;
    v2.version = 2;
    v2.code = [](platform::Db &db) {
        QSqlQuery q = db.exec(QStringLiteral("select reg_rit, reg_id from opdrachtregels o where reg_automaat = 1"
                                             " and reg_rit > 0 and reg_id > (select min(f.reg_id) from opdrachtregels f"
                                             " where f.reg_rit = o.reg_rit and f.reg_automaat = 1) order by reg_rit, reg_id"));
        QStringList unmarked;
        while (q.next())
            unmarked << QStringLiteral("rit %1 regel %2").arg(q.value(0).toInt()).arg(q.value(1).toInt());
        if (!unmarked.isEmpty()) {
            db.exec(QStringLiteral("update opdrachtregels set reg_automaat = 0 where reg_automaat = 1 and reg_rit > 0"
                                   " and reg_id > (select min(f.reg_id) from opdrachtregels f"
                                   " where f.reg_rit = opdrachtregels.reg_rit and f.reg_automaat = 1)"));
            platform::logLine(QStringLiteral("Orderregels: %1 regels van een rit met meer dan een ritregel zijn niet"
                                             " langer als ritregel gemarkeerd (%2)")
                                  .arg(unmarked.size())
                                  .arg(unmarked.join(QLatin1String(", "))));
        }
        for (const platform::SchemaFile &f : ordersRideLineFiles())
            db.execScript(f.sql);
    };
    // Version 3: a line made from a ride notes what it charges, so a ride corrected afterwards
    // is told from a line changed by the office. The lines made before note the ride as it stands.
    platform::Migration v3;
    v3.version = 3;
    v3.sql = QStringLiteral("alter table opdrachtregels add column reg_rit_netto ${MONEY};\n"
                            "alter table opdrachtregels add column reg_rit_btw_perc ${MONEY};\n"
                            "alter table opdrachtregels add column reg_rit_reiziger integer;");
    v3.code = noteChargedRides;
    platform::SchemaComponent c{QStringLiteral("ordersales"), ordersSalesFiles(), {v2, v3}};
    // The order lines may stand from before with the collecting columns only: those rows stay
    // and the table is completed in place. A table that has its company column is complete.
    c.afterApply = [](platform::Db &db) {
        if (db.columnExists(QStringLiteral("opdrachtregels"), QStringLiteral("reg_bdr_id")))
            return;
        for (const platform::SchemaFile &f : ordersLineUpgradeFiles())
            db.execScript(f.sql);
    };
    return c;
}

platform::SchemaComponent funeralSchema()
{
    // Version 2: the forms of the funeral actions and the funeral directors per debtor.
    platform::Migration v2;
    v2.version = 2;
    for (const platform::SchemaFile &f : ordersFuneralFormFiles())
        v2.sql += f.sql + QStringLiteral("\n");
    return {QStringLiteral("funeral"), ordersFuneralFiles() + ordersFuneralFormFiles(), {v2}};
}

QList<platform::LookupItem> articles(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select art_id, art_omschrijving from artikelen where art_bdr_id = :company"
                                               " and art_soort = 0 order by art_omschrijving"),
                                {{QStringLiteral(":company"), company}});
}

QList<platform::LookupItem> funeralActions(platform::Db &db)
{
    return platform::readLookup(
        db, QStringLiteral("select rac_id, rac_omschrijving from rouwdienstenacties order by rac_omschrijving"));
}

int collectFinalOrders(platform::Db &db, int company, int debtor)
{
    platform::Transaction tx(db);
    QList<int> final;
    // A funeral order's invoice stays as it is: its dossier points at it.
    QSqlQuery q = db.exec(QStringLiteral("select opd_id from opdrachten where opd_reiziger = :rei and opd_bdr_id = :company"
                                         " and opd_order_mut = 0 and opd_factuur_mut = 1"
                                         " and not exists (select 1 from uitvaartorder where uit_opd_id = opd_id)"
                                         " order by opd_id"),
                          {{QStringLiteral(":rei"), debtor}, {QStringLiteral(":company"), company}});
    while (q.next())
        final << q.value(0).toInt();
    // Each header is held in its state for the transaction, so another workstation cannot make
    // one final while its lines move; one that changed meanwhile is left out.
    const auto hold = [&](int id) {
        return db.exec(QStringLiteral("update opdrachten set opd_mut = opd_mut where opd_id = :id and opd_order_mut = 0"
                                      " and opd_factuur_mut = 1"),
                       {{QStringLiteral(":id"), id}})
                   .numRowsAffected()
               == 1;
    };
    final.removeIf([&](int id) { return !hold(id); });
    if (final.size() < 2)
        return 0;
    const int target = final.takeFirst();
    int emptied = 0;
    for (int source : final) {
        db.exec(QStringLiteral("update opdrachtregels set reg_opd_id = :doel where reg_opd_id = :bron"),
                {{QStringLiteral(":doel"), target}, {QStringLiteral(":bron"), source}});
        // Deleted only once nothing refers to it any more: no line (a ride's line included) and
        // no funeral order.
        emptied += db.exec(QStringLiteral("delete from opdrachten where opd_id = :bron and opd_factuur_mut = 1"
                                          " and not exists (select 1 from opdrachtregels where reg_opd_id = :bron)"
                                          " and not exists (select 1 from uitvaartorder where uit_opd_id = :bron)"),
                           {{QStringLiteral(":bron"), source}})
                       .numRowsAffected();
    }
    refreshTotals(db, orderKind(), target);
    tx.commit();
    return emptied;
}

namespace {

LinePrice linePriceOf(const shell::ArticlePriceRequest &r)
{
    LinePrice l;
    l.eenheidsprijs = r.eenheidsprijs;
    l.btw_perc = r.btw_perc;
    l.tekst = r.tekst;
    l.btw_id = r.btw_id;
    l.korting = r.korting;
    return l;
}

shell::ArticlePrice articlePriceOf(const PricingResult &r)
{
    shell::ArticlePrice p;
    p.code = r.line.code;
    p.korting = r.line.korting;
    p.afwijkend = r.line.afwijkend;
    p.volgorde = r.line.volgorde;
    p.eenheidsprijs = r.line.eenheidsprijs;
    p.btw_perc = r.line.btw_perc;
    p.tekst = r.line.tekst;
    p.btw_id = r.line.btw_id;
    p.customerPrice = r.customerPrice;
    return p;
}

} // namespace

void registerServices(shell::OwnerServices &o)
{
    registerProcedures();
    o.articles = articles;
    o.funeralActions = [](platform::Db &db, int) { return funeralActions(db); };
    o.priceArticle = [](platform::Db &db, const shell::ArticlePriceRequest &r) -> std::optional<shell::ArticlePrice> {
        PricingOptions options;
        options.wijzigen = r.wijzigen;
        options.autoTariff = r.autoTariff;
        const std::optional<PricingResult> priced =
            priceChosenArticle(db, r.company, r.debtor, r.day, r.article, linePriceOf(r), options);
        if (!priced)
            return std::nullopt;
        return articlePriceOf(*priced);
    };
    o.storeOrderLine = [](platform::Db &db, int company, const QVariantMap &line) {
        const LineWrite w = storeLine(db, orderKind(), company, lineFromColumns(db, company, line));
        return shell::OrderLineWrite{w.id, w.refusal};
    };
    o.deleteOrderLine = [](platform::Db &db, int company, int id) { return deleteLine(db, orderKind(), company, id); };
    o.copyOrderLine = [](platform::Db &db, int company, int id) {
        const LineWrite w = copyLine(db, orderKind(), company, id);
        return shell::OrderLineWrite{w.id, w.refusal};
    };
    o.orderLines = [](platform::Db &db, int header) { return listedLines(db, orderKind(), header); };
    o.addPackageLines = [](platform::Db &db, int company, int header, int package) {
        return addPackage(db, orderKind(), company, header, package, QDate::currentDate());
    };
    o.applyOrderDiscounts = [](platform::Db &db, int company, int header) {
        return applyDiscounts(db, orderKind(), company, header);
    };
    o.storeOrderHeader = [](platform::Db &db, int company, int user, const QVariantMap &header) {
        QVariantMap values = header;
        values.insert(QStringLiteral("opd_order_mut"), 1);
        return insertHeader(db, orderKind(), company, user, values);
    };
    o.updateOrderHeader = [](platform::Db &db, int company, int id, const QVariantMap &values) {
        return updateHeader(db, orderKind(), company, id, values);
    };
    o.deleteOrder = [](platform::Db &db, int company, int id) { return deleteHeader(db, orderKind(), company, id); };
    o.moveOrderLines = [](platform::Db &db, int company, int from, int to, const QList<int> &lines) {
        return moveLines(db, orderKind(), company, from, to, lines);
    };
    o.ridesAwaitingBilling = [](platform::Db &db, int company) {
        return ridesAwaitingBilling(db, company, QDate::currentDate());
    };
    o.rideOnFinalInvoice = rideOnFinalInvoice;
}

} // namespace orders

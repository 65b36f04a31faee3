#include "services.h"

#include "debtors/debtorsearchmodel.h"
#include "debtors/debtorstore.h"
#include "debtors/dossierstore.h"
#include "invoices/invoiceprocedures.h"

#include <platform/db.h>
#include <platform/log.h>

#include <QSqlQuery>

#include <tuple>

QList<platform::SchemaFile> invoicingSchemaFiles();
QList<platform::SchemaFile> invoicingSchemaFilesDebtors();
QList<platform::SchemaFile> invoicingSchemaFilesLinks();
QList<platform::SchemaFile> invoicingSchemaFilesCouplings();
QList<platform::SchemaFile> invoicingCostCentreFiles();
QList<platform::SchemaFile> invoicingSchemaFilesNames();
QList<platform::SchemaFile> invoicingSchemaFilesNameIndex();
QList<platform::SchemaFile> invoicingSchemaFilesListIndex();
QList<platform::SchemaFile> invoicingSchemaFilesListColumns();
QList<platform::SchemaFile> invoicingDebtorFiles();
QList<platform::SchemaFile> invoicingJournalFiles();
QList<platform::SchemaFile> invoicingCardPrintFiles();

namespace invoicing {

namespace {

// Before every writer took its debtor number from the counter, two debtors of one company could
// share a number. The oldest keeps it; each later one gets the company's next number, and the
// log says which debtor got which. Then the number is made unique per company.
void renumberSharedDebtorNumbers(platform::Db &db)
{
    QSqlQuery shared = db.exec(QStringLiteral(
        "select rei_id, rei_bdr_id, rei_kavri from reizigers r where rei_kavri is not null and exists"
        " (select 1 from reizigers o where o.rei_bdr_id = r.rei_bdr_id and o.rei_kavri = r.rei_kavri"
        " and o.rei_id < r.rei_id) order by rei_bdr_id, rei_id"));
    QList<std::tuple<int, int, int>> rows;
    while (shared.next())
        rows.append({shared.value(0).toInt(), shared.value(1).toInt(), shared.value(2).toInt()});
    // The counter's table comes with the debtors' component, which an old database may not have
    // yet; the counter never gives less than the highest number, so without it that is the next.
    const bool counter = db.tableExists(QStringLiteral("debiteurnummers"));
    for (const auto &[rei, company, old] : rows) {
        const int next = counter ? takeDebtorNumber(db, company)
                                 : db.scalar(QStringLiteral("select coalesce(max(rei_kavri), 0) + 1 from reizigers"
                                                            " where rei_bdr_id = :b"),
                                             {{QStringLiteral(":b"), company}})
                                       .toInt();
        db.exec(QStringLiteral("update reizigers set rei_kavri = :n where rei_id = :r"),
                {{QStringLiteral(":n"), next}, {QStringLiteral(":r"), rei}});
        platform::logLine(QStringLiteral("Debiteurnummer %1 van bedrijf %2 was dubbel: debiteur %3 kreeg nummer %4")
                              .arg(old)
                              .arg(company)
                              .arg(rei)
                              .arg(next));
    }
    db.execScript(QStringLiteral("drop index if exists reizigers_bedrijf;\n"
                                 "create unique index reizigers_bedrijf on reizigers (rei_bdr_id, rei_kavri);"));
}

} // namespace

platform::SchemaComponent schema()
{
    // Version 2: the debtors, their addresses and the ledger accounts, for databases that
    // so far held only the VAT codes.
    platform::Migration v2;
    v2.version = 2;
    for (const platform::SchemaFile &f : invoicingSchemaFilesDebtors())
        v2.sql += f.sql + QStringLiteral("\n");
    // Version 3: the debtors' transport forms and the insurer's authorisations.
    platform::Migration v3;
    v3.version = 3;
    for (const platform::SchemaFile &f : invoicingSchemaFilesLinks())
        v3.sql += f.sql + QStringLiteral("\n");
    // Version 4: the VAT codes' ledger accounts per company.
    platform::Migration v4;
    v4.version = 4;
    for (const platform::SchemaFile &f : invoicingSchemaFilesCouplings())
        v4.sql += f.sql + QStringLiteral("\n");
    // Version 5: the debtors' search names and address texts kept by the database.
    platform::Migration v5;
    v5.version = 5;
    for (const platform::SchemaFile &f : invoicingSchemaFilesNames())
        v5.sql += f.sql + QStringLiteral("\n");
    // Version 6: the name index serves the debtor search on its own.
    platform::Migration v6;
    v6.version = 6;
    for (const platform::SchemaFile &f : invoicingSchemaFilesNameIndex())
        v6.sql += f.sql + QStringLiteral("\n");
    // Version 7: a debtor number is unique within its company.
    platform::Migration v7;
    v7.version = 7;
    v7.code = renumberSharedDebtorNumbers;
    // Version 8: the debtor screen's list comes in its order from an index.
    platform::Migration v8;
    v8.version = 8;
    for (const platform::SchemaFile &f : invoicingSchemaFilesListIndex())
        v8.sql += f.sql + QStringLiteral("\n");
    // Version 9: that index holds the columns the list shows.
    platform::Migration v9;
    v9.version = 9;
    for (const platform::SchemaFile &f : invoicingSchemaFilesListColumns())
        v9.sql += f.sql + QStringLiteral("\n");
    return {QStringLiteral("invoicing"),
            invoicingSchemaFiles() + invoicingSchemaFilesDebtors() + invoicingSchemaFilesLinks()
                + invoicingSchemaFilesCouplings() + invoicingSchemaFilesNames() + invoicingSchemaFilesNameIndex()
                + invoicingSchemaFilesListIndex() + invoicingSchemaFilesListColumns(),
            {v2, v3, v4, v5, v6, v7, v8, v9}};
}

platform::SchemaComponent journalSchema()
{
    registerInvoiceProcedures();
    return {QStringLiteral("journal"), invoicingJournalFiles(), {}};
}

platform::SchemaComponent debtorsSchema()
{
    registerDebtorProcedures();
    // Version 2: a dossier number is its company's once.
    platform::Migration v2;
    v2.version = 2;
    v2.code = renumberSharedDossierNumbers;
    platform::SchemaComponent c{QStringLiteral("debtors"), invoicingDebtorFiles(), {v2}};
    c.afterApply = ensureDebtorNameIndex;
    return c;
}

std::optional<TravellerCollective> collectiveTraveller(platform::Db &db, int reiId)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select rei_col_tariefletter, rei_col_rekenregel, rei_col_gezinspas, rei_col_vervoersoort, rei_col_hoofd"
        " from reizigers inner join adressen on adr_id = rei_primair where rei_id = :id"),
        {{QStringLiteral(":id"), reiId}});
    if (!q.next())
        return std::nullopt;
    TravellerCollective t;
    t.rei_col_tariefletter = q.value(0).toString();
    t.rei_col_rekenregel = q.value(1).toInt();
    t.rei_col_gezinspas = q.value(2).toInt();
    t.rei_col_vervoersoort = q.value(3).toString();
    t.rei_col_hoofd = q.value(4).toInt();
    return t;
}

QList<platform::LookupItem> debtorsBySearchName(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select rei_id, rei_zoeknaam from reizigers where rei_bdr_id = :company"
                                               " order by rei_zoeknaam"),
                                {{QStringLiteral(":company"), company}});
}

QList<platform::LookupItem> debtorsByName(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select rei_id, rei_naam from reizigers where rei_bdr_id = :company"
                                               " order by rei_naam"),
                                {{QStringLiteral(":company"), company}});
}

QList<platform::LookupItem> ledgers(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select gro_id, gro_omschrijving from grootboeken where gro_bdr_id = :company"
                                               " order by gro_omschrijving"),
                                {{QStringLiteral(":company"), company}});
}

QList<platform::LookupItem> activeVatCodes(platform::Db &db)
{
    return platform::readLookup(
        db, QStringLiteral("select btw_id, btw_omschrijving from btw where btw_actief = 1 order by btw_omschrijving"));
}

QString activeVatCodeOfRate(platform::Db &db, int percentage)
{
    return db.scalar(QStringLiteral("select min(btw_id) from btw where btw_actief = 1 and btw_perc = :perc"),
                     {{QStringLiteral(":perc"), percentage}})
        .toString();
}

QString debtorRemarks(platform::Db &db, int company, int debtor)
{
    return db.scalar(QStringLiteral("select rei_toelichting from reizigers where rei_id = :debiteur and rei_bdr_id = :bedrijf"),
                     {{QStringLiteral(":debiteur"), debtor}, {QStringLiteral(":bedrijf"), company}})
        .toString();
}

std::optional<CallerMatch> debtorByPhone(platform::Db &db, int company, const QString &number)
{
    QSqlQuery q = db.exec(QStringLiteral("select rei_id, rei_aanhefnaam from reizigers"
                                         " inner join adressen on adr_id = rei_primair"
                                         " where rei_bdr_id = :bedrijf and (adr_telefoon = :telefoon1 or adr_gsm = :telefoon2)"
                                         " order by rei_id"),
                          {{QStringLiteral(":bedrijf"), company}, {QStringLiteral(":telefoon1"), number},
                           {QStringLiteral(":telefoon2"), number}});
    if (!q.next())
        return std::nullopt;
    return CallerMatch{q.value(0).toInt(), q.value(1).toString()};
}

platform::SchemaComponent cardPrintSchema()
{
    return {QStringLiteral("cardprint"), invoicingCardPrintFiles(), {}};
}

platform::SchemaComponent costCentreSchema()
{
    return {QStringLiteral("costcentres"), invoicingCostCentreFiles(), {}};
}

QList<platform::LookupItem> activeCostCentres(platform::Db &db)
{
    return platform::readLookup(db, QStringLiteral("select kos_id, kos_omschrijving from kostenplaatsen where kos_actief = 1"
                                                   " order by kos_omschrijving"));
}

} // namespace invoicing

#include "orderheaders.h"

#include <platform/db.h>

#include <QSqlQuery>

#include <iterator>

QList<platform::SchemaFile> invoicingOrderHeaderFiles();
QList<platform::SchemaFile> invoicingOrderHeaderUpgradeFiles();
QList<platform::SchemaFile> invoicingOrderHeaderRestantFiles();

namespace invoicing {

platform::SchemaComponent orderHeadersSchema()
{
    // Version 2: the unpaid remainder follows the total and the amount paid. Version 3: on
    // SQLite the remainder is exact to the ten-thousandth. Version 4: the invoice list reads a
    // month through an index on the company and invoice date. Version 5: that index holds the
    // list's order too, so the month's keys are read and sorted from the index alone, without
    // a visit to each header (a month is some 17,000 headers at an office's size). Version 6: a
    // credit invoice keeps the number of the invoice it takes back.
    const QString listIndex = QStringLiteral("create index if not exists opdrachten_factuurlijst on opdrachten"
                                             " (opd_bdr_id, opd_factuurdatum, opd_factuur_mut, opd_factuur, opd_id);");
    platform::Migration v2, v3, v4, v5, v6;
    v2.version = 2;
    v3.version = 3;
    v4.version = 4;
    v4.sql = listIndex;
    v5.version = 5;
    v5.sql = QStringLiteral("drop index if exists opdrachten_factuurdatum;\n") + listIndex;
    v6.version = 6;
    // A table completed in place from its first columns has it already.
    v6.code = [](platform::Db &db) {
        if (!db.columnExists(QStringLiteral("opdrachten"), QStringLiteral("opd_credit_factuur")))
            db.execScript(QStringLiteral("alter table opdrachten add column opd_credit_factuur integer default 0;"));
    };
    for (const platform::SchemaFile &f : invoicingOrderHeaderRestantFiles())
        (f.name.contains(QLatin1String("restantexact")) ? v3 : v2).sql += f.sql + QStringLiteral("\n");
    platform::SchemaComponent c{QStringLiteral("orderheaders"), invoicingOrderHeaderFiles(), {v2, v3, v4, v5, v6}};
    // The table may stand from before with the collecting columns only: those rows stay and
    // the table is completed in place. A table that has its company column is complete.
    c.afterApply = [](platform::Db &db) {
        if (db.columnExists(QStringLiteral("opdrachten"), QStringLiteral("opd_bdr_id")))
            return;
        for (const platform::SchemaFile &f : invoicingOrderHeaderUpgradeFiles())
            db.execScript(f.sql);
    };
    return c;
}

namespace {

const QString kDebtorColumns = QStringLiteral(
    "select rei_id, rei_kavri, rei_incasso, rei_vrijstelling_btw, rei_vervaldagen, rei_naam, rei_zoeknaam,"
    " rei_bedrijfsnaam, rei_aanhefnaam, rei_voorletters, rei_tussenvoegsel, rei_btwnummer, rei_email,"
    " rei_financieel, adr_straat, adr_huisnummer, adr_toevoeging, adr_postcode, adr_stad, adr_land from reizigers");

OrderDebtor readDebtor(const QSqlQuery &q)
{
    OrderDebtor d;
    d.rei_id = q.value(0).toInt();
    d.rei_kavri = q.value(1).toInt();
    d.rei_incasso = q.value(2).toInt();
    d.rei_vrijstelling_btw = q.value(3).toInt();
    d.rei_vervaldagen = q.value(4).toInt();
    QString *texts[] = {&d.rei_naam,       &d.rei_zoeknaam,   &d.rei_bedrijfsnaam, &d.rei_aanhefnaam,
                        &d.rei_voorletters, &d.rei_tussenvoegsel, &d.rei_btwnummer, &d.rei_email,
                        &d.rei_financieel, &d.adr_straat,     &d.adr_huisnummer,  &d.adr_toevoeging,
                        &d.adr_postcode,   &d.adr_stad,       &d.adr_land};
    for (int i = 0; i < int(std::size(texts)); ++i)
        *texts[i] = q.value(5 + i).toString();
    return d;
}

} // namespace

QList<OrderDebtor> debtorsWithInvoiceAddress(platform::Db &db, int company, std::optional<int> subcentral)
{
    QVariantMap binds{{QStringLiteral(":company"), company}};
    QString sql = kDebtorColumns + QStringLiteral(" inner join adressen on adr_id = rei_secundair"
                                                  " where rei_bdr_id = :company");
    if (subcentral) {
        sql += QStringLiteral(" and rei_subcentrale = :sub");
        binds.insert(QStringLiteral(":sub"), *subcentral);
    }
    QSqlQuery q = db.exec(sql + QStringLiteral(" order by rei_naam, rei_id"), binds);
    QList<OrderDebtor> rows;
    while (q.next())
        rows << readDebtor(q);
    return rows;
}

std::optional<OrderDebtor> orderDebtor(platform::Db &db, int company, int debtor)
{
    QSqlQuery q = db.exec(kDebtorColumns + QStringLiteral(" left join adressen on adr_id = rei_secundair"
                                                          " where rei_bdr_id = :company and rei_id = :id"),
                          {{QStringLiteral(":company"), company}, {QStringLiteral(":id"), debtor}});
    if (!q.next())
        return std::nullopt;
    return readDebtor(q);
}

QHash<int, OrderDebtor> orderDebtors(platform::Db &db, int company, const QList<int> &debtors)
{
    QHash<int, OrderDebtor> found;
    QVariantMap binds{{QStringLiteral(":company"), company}};
    QStringList params;
    for (int i = 0; i < debtors.size(); ++i) {
        const QString param = QStringLiteral(":d%1").arg(i);
        params << param;
        binds.insert(param, debtors[i]);
    }
    if (params.isEmpty())
        return found;
    QSqlQuery q = db.exec(kDebtorColumns + QStringLiteral(" left join adressen on adr_id = rei_secundair"
                                                          " where rei_bdr_id = :company and rei_id in (%1)")
                                               .arg(params.join(QLatin1String(", "))),
                          binds);
    while (q.next()) {
        const OrderDebtor d = readDebtor(q);
        found.insert(d.rei_id, d);
    }
    return found;
}

QHash<int, int> debtorNumbers(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(QStringLiteral("select rei_id, rei_kavri from reizigers where rei_bdr_id = :company"),
                          {{QStringLiteral(":company"), company}});
    QHash<int, int> numbers;
    while (q.next())
        numbers.insert(q.value(0).toInt(), q.value(1).toInt());
    return numbers;
}

std::optional<DebtorTariffLists> activeDebtorTariffLists(platform::Db &db, int debtor)
{
    QSqlQuery q = db.exec(QStringLiteral("select rei_tal_id, rei_tal_id_volgend, rei_tal_datum from reizigers"
                                         " where rei_id = :id and rei_actief = 1"),
                          {{QStringLiteral(":id"), debtor}});
    if (!q.next())
        return std::nullopt;
    return DebtorTariffLists{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDateTime()};
}

QList<platform::LookupItem> ledgerAccountsByNumber(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select gro_grootboek, gro_zoeker from grootboeken where gro_bdr_id = :company"
                                               " order by gro_omschrijving, gro_id"),
                                {{QStringLiteral(":company"), company}});
}

} // namespace invoicing

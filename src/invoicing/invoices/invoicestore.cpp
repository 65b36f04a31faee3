#include "invoicestore.h"

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/rowwriter.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <stdexcept>

namespace invoicing {

namespace {

QVariantMap rowOf(const QSqlQuery &q)
{
    QVariantMap row;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        row.insert(record.fieldName(i).toLower(), q.value(i));
    return row;
}

int mark(platform::Db &db, const QString &set, int company, int from, int to)
{
    return db.exec(QStringLiteral("update opdrachten set %1 where opd_factuur_mut = 0 and opd_bdr_id = :company"
                                  " and opd_factuur >= :from and opd_factuur <= :to")
                       .arg(set),
                   {{QStringLiteral(":company"), company}, {QStringLiteral(":from"), from}, {QStringLiteral(":to"), to}})
        .numRowsAffected();
}

} // namespace

QList<QVariantMap> readInvoices(platform::Db &db, const InvoiceListState &state)
{
    const InvoiceListQuery lq = invoiceListQuery(db.dialect(), state);
    QSqlQuery q = db.exec(lq.sql, lq.binds);
    QList<QVariantMap> rows;
    while (q.next())
        rows << rowOf(q);
    return rows;
}

QVariantMap readInvoice(platform::Db &db, int company, int id)
{
    QSqlQuery q = db.exec(QStringLiteral("select * from opdrachten where opd_id = :id and opd_bdr_id = :company"),
                          {{QStringLiteral(":id"), id}, {QStringLiteral(":company"), company}});
    return q.next() ? rowOf(q) : QVariantMap();
}

std::optional<InvoiceDebtor> invoiceDebtor(platform::Db &db, int company, int debtor)
{
    QSqlQuery q = db.exec(
        QStringLiteral("select rei_id, rei_kavri, rei_incasso, rei_vrijstelling_btw, rei_factuurmail, rei_subcentrale,"
                       " rei_actief, rei_vervaldagen, rei_korting, rei_naam, rei_zoeknaam, rei_bedrijfsnaam, rei_aanhefnaam,"
                       " rei_voorletters, rei_tussenvoegsel, rei_btwnummer, rei_email, rei_email_2, rei_financieel,"
                       " rei_factuurlayout, adr_straat, adr_huisnummer, adr_toevoeging, adr_postcode, adr_stad, adr_land"
                       " from reizigers left join adressen on adr_id = rei_secundair"
                       " where rei_id = :id and rei_bdr_id = :company"),
        {{QStringLiteral(":id"), debtor}, {QStringLiteral(":company"), company}});
    if (!q.next())
        return std::nullopt;
    InvoiceDebtor d;
    int *numbers[] = {&d.rei_id, &d.rei_kavri, &d.rei_incasso, &d.rei_vrijstelling_btw, &d.rei_factuurmail,
                      &d.rei_subcentrale, &d.rei_actief};
    for (int i = 0; i < 7; ++i)
        *numbers[i] = q.value(i).toInt();
    if (!q.value(7).isNull())
        d.rei_vervaldagen = q.value(7).toInt();
    d.rei_korting = Decimal::fromVariant(q.value(8));
    QString *texts[] = {&d.rei_naam,       &d.rei_zoeknaam,    &d.rei_bedrijfsnaam, &d.rei_aanhefnaam,
                        &d.rei_voorletters, &d.rei_tussenvoegsel, &d.rei_btwnummer,  &d.rei_email,
                        &d.rei_email_2,    &d.rei_financieel,  &d.rei_factuurlayout, &d.adr_straat,
                        &d.adr_huisnummer, &d.adr_toevoeging,  &d.adr_postcode,     &d.adr_stad,
                        &d.adr_land};
    for (int i = 0; i < 17; ++i)
        *texts[i] = q.value(9 + i).toString();
    return d;
}

int insertInvoice(platform::Db &db, int company, QVariantMap values)
{
    values.insert(QStringLiteral("opd_bdr_id"), company);
    values.remove(QStringLiteral("opd_id"));
    return platform::RowWriter(db, QStringLiteral("opdrachten"), QStringLiteral("opd_id")).insert(values).toInt();
}

bool updateInvoice(platform::Db &db, int company, int id, const QVariantMap &values)
{
    QVariantMap changed = values;
    // The number, the states, the user who made it final, the totals and the invoice a credit
    // invoice takes back are never typed over.
    for (const char *kept : {"opd_id", "opd_bdr_id", "opd_factuur", "opd_factuur_mut", "opd_order_mut", "opd_por_id",
                             "opd_netto", "opd_btw", "opd_totaal", "opd_opdracht", "opd_credit_factuur"})
        changed.remove(QLatin1String(kept));
    return platform::RowWriter(db, QStringLiteral("opdrachten"), QStringLiteral("opd_id"))
        .update(id, changed, {{QStringLiteral("opd_bdr_id"), company}, {QStringLiteral("opd_factuur_mut"), 1}});
}

bool deleteInvoice(platform::Db &db, int company, int id)
{
    const shell::OwnerServices &lines = lineServices();
    platform::Transaction tx(db);
    // Held open for the transaction, so nobody makes it final while its lines go.
    if (db.exec(QStringLiteral("update opdrachten set opd_mut = opd_mut where opd_id = :id and opd_bdr_id = :company"
                               " and opd_factuur_mut = 1"),
                {{QStringLiteral(":id"), id}, {QStringLiteral(":company"), company}})
            .numRowsAffected()
        != 1)
        return false;
    for (const QVariantMap &line : invoiceLineRows(db, id))
        if (!lines.deleteOrderLine(db, company, line.value(QStringLiteral("reg_id")).toInt()))
            return false;
    db.exec(QStringLiteral("delete from opdrachten where opd_id = :id"), {{QStringLiteral(":id"), id}});
    tx.commit();
    return true;
}

InvoiceCompany invoiceCompany(platform::Db &db, int company)
{
    InvoiceCompany c;
    QSqlQuery q = db.exec(QStringLiteral("select bdr_factuur_layout, bdr_voorwaarden, bdr_bedrijfsnaam, bdr_stad,"
                                         " bdr_telefoon, bdr_multi_factuur, bdr_voorwaarden_sturen,"
                                         " con_btw_vrijstelling, con_btw_vrijstelling_code"
                                         " from bedrijven left join constanten on con_bdr_id = bdr_id where bdr_id = :company"),
                          {{QStringLiteral(":company"), company}});
    if (!q.next())
        return c;
    c.exists = true;
    c.bdr_factuur_layout = q.value(0).toString();
    c.bdr_voorwaarden = q.value(1).toString();
    c.bdr_bedrijfsnaam = q.value(2).toString();
    c.bdr_stad = q.value(3).toString();
    c.bdr_telefoon = q.value(4).toString();
    c.bdr_multi_factuur = q.value(5).toInt() == 1;
    c.bdr_voorwaarden_sturen = q.value(6).toInt() == 1;
    c.con_btw_vrijstelling = q.value(7).toInt() == 1;
    c.con_btw_vrijstelling_code = q.value(8).toString();
    return c;
}

std::optional<QString> subcentralLayout(platform::Db &db, int company, int debtor)
{
    QSqlQuery q = db.exec(QStringLiteral("select sub_faktuur_layout from subcentrales inner join reizigers"
                                         " on rei_subcentrale = sub_id where rei_id = :rei and rei_bdr_id = :company"),
                          {{QStringLiteral(":rei"), debtor}, {QStringLiteral(":company"), company}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

int storedLineCount(platform::Db &db, int opd_id)
{
    return db.scalar(QStringLiteral("select count(*) from opdrachtregels where reg_opd_id = :opd"),
                     {{QStringLiteral(":opd"), opd_id}})
        .toInt();
}

QList<QVariantMap> invoiceLineRows(platform::Db &db, int opd_id)
{
    QSqlQuery q = db.exec(QStringLiteral("select * from opdrachtregels where reg_opd_id = :opd order by reg_id"),
                          {{QStringLiteral(":opd"), opd_id}});
    QList<QVariantMap> rows;
    while (q.next())
        rows << rowOf(q);
    return rows;
}

int markPrinted(platform::Db &db, int company, int from, int to)
{
    return mark(db, QStringLiteral("opd_afdruk = 1"), company, from, to);
}

int markDigital(platform::Db &db, int company, int from, int to)
{
    return mark(db, QStringLiteral("opd_digitaal = 1"), company, from, to);
}

int markSent(platform::Db &db, int company, int from, int to)
{
    return mark(db, QStringLiteral("opd_digitaal = 1, opd_afdruk = 1, opd_email = 1"), company, from, to);
}

const shell::OwnerServices &lineServices()
{
    const shell::OwnerServices &o = shell::owners();
    if (!o.storeOrderLine || !o.deleteOrderLine || !o.moveOrderLines)
        throw std::runtime_error(platform::serviceNotAvailableText(QStringLiteral("Orderregels")).toStdString());
    return o;
}

} // namespace invoicing

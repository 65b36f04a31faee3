#pragma once

// A company's invoicing data as the invoice tests need it: debtors with an invoice address,
// VAT codes with their ledger accounts, articles, rides and their extra costs, open invoices
// and their lines (written through the order lines' owner, as the program writes them).
#include "../orders/orders_support.h"

#include <intake/services.h>
#include <invoicing/invoices/finalise.h>
#include <invoicing/invoices/invoicestore.h>
#include <invoicing/services.h>
#include <shell/services.h>

#include <programfixture.h>

#include <platform/db.h>
#include <platform/rowwriter.h>

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

namespace invoicestest {

using orderstest::money;
using platform::Decimal;

// The order tests' company data (debtors from number 101, VAT codes with their accounts "1500"
// and the code, articles on the revenue account "8000"), with invoices on top.
class InvoicesTest : public orderstest::OrdersTest {
protected:
    // A debtor with an invoice address and an address for invoices by e-mail.
    int debtor(const QString &name, const QVariantMap &extra = {})
    {
        QVariantMap v{{"rei_email_2", name.toLower() + "@klant.nl"}};
        v.insert(extra);
        return OrdersTest::debtor(name, v);
    }

    int ledger(const QString &number, const QString &text)
    {
        return insert("grootboeken", "gro_id", {{"gro_bdr_id", company()}, {"gro_grootboek", number}, {"gro_omschrijving", text}});
    }

    // The VAT codes high "H" (21 %) and low "L" (9 %), the debtors' account 130000, a ride
    // article at low VAT and an extra article at high VAT.
    void chart()
    {
        vat("H", "21");
        vat("L", "9");
        const int debtors = ledger("130000", "Debiteuren");
        db().exec("update constanten set con_grootboek_deb = :g where con_bdr_id = :c", {{":g", debtors}, {":c", company()}});
        m_ride = article("RIT", "0", "L");
        m_extra = article("WACHT", "5", "H");
    }

    // An open invoice for the debtor, dated `day`.
    int invoice(int rei, const QDate &day = QDate::currentDate(), const QVariantMap &extra = {})
    {
        QVariantMap v = invoicing::newInvoiceValues(day, 0, company(), 0);
        v.insert(invoicing::debtorInvoiceValues(*invoicing::invoiceDebtor(db(), company(), rei), day));
        v.insert(extra);
        return invoicing::insertInvoice(db(), company(), v);
    }

    int line(int opd, int art, const char *quantity, const char *price, const QVariantMap &extra = {})
    {
        const QVariantMap header = invoicing::readInvoice(db(), company(), opd);
        const QVariantMap a = rowOf("select art_btw_id, btw_perc from artikelen inner join btw on btw_id = art_btw_id"
                                    " where art_id = :a",
                                    {{":a", art}});
        QVariantMap v{{"reg_opd_id", opd},
                      {"reg_reiziger", header.value("opd_reiziger")},
                      {"reg_datum", QDateTime(QDate::currentDate(), QTime(0, 0))},
                      {"reg_aantal", money(quantity).toVariant()},
                      {"reg_eenheidsprijs", money(price).toVariant()},
                      {"reg_code", art},
                      {"reg_btw_id", a.value("art_btw_id")},
                      {"reg_btw_perc", a.value("btw_perc")},
                      {"reg_tekst", "Regel"},
                      {"reg_korting", 1}};
        v.insert(extra);
        const shell::OrderLineWrite w = shell::owners().storeOrderLine(db(), company(), v);
        EXPECT_GT(w.reg_id, 0) << w.refusal.toStdString();
        return w.reg_id;
    }

    // A ride of the debtor with its price.
    int ride(int rei, const char *amount)
    {
        return intake::insertRide(db(), {{"pla_bdr_id", company()},
                                        {"pla_reiziger", rei},
                                        {"pla_bedrag", money(amount).toVariant()},
                                        {"pla_datum", QDateTime(QDate::currentDate(), QTime(0, 0))},
                                        {"pla_tijdstip", QDateTime(QDate(1899, 12, 30), QTime(10, 15))},
                                        {"pla_naam_reiziger", "Piet Reiziger"},
                                        {"pla_ophstraat", "Markt"},
                                        {"pla_ophstad", "Zwolle"},
                                        {"pla_besstraat", "Stationsweg"},
                                        {"pla_beststad", "Deventer"}});
    }

    invoicing::FinaliseResult finalise(int opd, const QList<QVariantMap> &extraLines = {})
    {
        invoicing::FinaliseRequest r;
        r.company = company();
        r.opd_id = opd;
        r.user = program.user();
        r.today = QDate::currentDate();
        r.extraLines = extraLines;
        return invoicing::finaliseInvoice(db(), r);
    }

    QVariantMap rowOf(const QString &sql, const QVariantMap &binds = {})
    {
        QSqlQuery q = db().exec(sql, binds);
        QVariantMap row;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                row.insert(q.record().fieldName(i).toLower(), q.value(i));
        return row;
    }

    Decimal total(int opd) { return Decimal::fromVariant(invoicing::readInvoice(db(), company(), opd).value("opd_totaal")); }
    int number(int opd) { return invoicing::readInvoice(db(), company(), opd).value("opd_factuur").toInt(); }
    int counter()
    {
        return db().scalar("select coalesce(con_factuurnummer, 0) from constanten where con_bdr_id = :c", {{":c", company()}}).toInt();
    }

    int m_ride = 0, m_extra = 0;
};

} // namespace invoicestest

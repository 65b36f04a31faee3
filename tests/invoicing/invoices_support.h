#pragma once

// A company's invoicing data as the invoice tests need it: debtors with an invoice address,
// VAT codes with their ledger accounts, articles, rides and their extra costs, open invoices
// and their lines (written through the order lines' owner, as the program writes them).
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

#include <ostream>

namespace platform {
inline void PrintTo(const Decimal &d, std::ostream *os) { *os << d.toString(4).toStdString(); }
} // namespace platform

namespace invoicestest {

using platform::Decimal;

inline Decimal money(const char *text) { return *Decimal::parse(QString::fromLatin1(text)); }

class InvoicesTest : public testsupport::ProgramTest {
protected:
    int company() const { return program.company(); }

    int insert(const char *table, const char *key, const QVariantMap &values)
    {
        return platform::RowWriter(db(), QString::fromLatin1(table), QString::fromLatin1(key)).insert(values).toInt();
    }

    // A debtor of the company with an invoice address.
    int debtor(const QString &name, const QVariantMap &extra = {}, int companyId = 0)
    {
        QVariantMap v{{"rei_bdr_id", companyId ? companyId : company()}, {"rei_naam", name}, {"rei_actief", 1},
                      {"rei_kavri", ++m_debtorNumber}, {"rei_email_2", name.toLower() + "@klant.nl"}};
        v.insert(extra);
        const int id = insert("reizigers", "rei_id", v);
        const int adr = insert("adressen", "adr_id",
                               {{"adr_rei_id", id}, {"adr_straat", "Factuurweg"}, {"adr_huisnummer", "12"},
                                {"adr_toevoeging", "b"}, {"adr_postcode", "8011 AB"}, {"adr_stad", "Zwolle"},
                                {"adr_land", "NL"}});
        db().exec("update reizigers set rei_primair = :a, rei_secundair = :a where rei_id = :id", {{":a", adr}, {":id", id}});
        return id;
    }

    int ledger(const QString &number, const QString &text)
    {
        return insert("grootboeken", "gro_id", {{"gro_bdr_id", company()}, {"gro_grootboek", number}, {"gro_omschrijving", text}});
    }

    // A VAT code with a ledger account for the company.
    void vat(const QString &code, const char *percent, const QString &ledgerNumber)
    {
        db().exec("insert into btw (btw_id, btw_omschrijving, btw_perc, btw_actief) values (:id, :o, :p, 1)",
                  {{":id", code}, {":o", "BTW " + code}, {":p", money(percent).toVariant()}});
        insert("btwgrootboeken", "bgr_id",
               {{"bgr_bdr_id", company()}, {"bgr_btw_id", code}, {"bgr_gro_id", ledger(ledgerNumber, "Af te dragen " + code)}});
    }

    int article(const QString &code, const char *price, const QString &vatCode, int revenueLedger)
    {
        return insert("artikelen", "art_id",
                      {{"art_bdr_id", company()}, {"art_nummer", code}, {"art_omschrijving", "Artikel " + code},
                       {"art_tekst", "Tekst " + code}, {"art_prijs", money(price).toVariant()}, {"art_btw_id", vatCode},
                       {"art_gro_id", revenueLedger}, {"art_korting", 1}});
    }

    // The usual chart: revenue 800100, VAT high 152100 (21 %) and low 151100 (9 %), debtors 130000.
    void chart()
    {
        m_revenue = ledger("800100", "Omzet op rekening");
        vat("H", "21", "152100");
        vat("L", "9", "151100");
        const int debtors = ledger("130000", "Debiteuren");
        db().exec("update constanten set con_grootboek_deb = :g where con_bdr_id = :c", {{":g", debtors}, {":c", company()}});
        m_ride = article("RIT", "0", "L", m_revenue);
        m_extra = article("WACHT", "5", "H", m_revenue);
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

    int m_revenue = 0, m_ride = 0, m_extra = 0;

private:
    int m_debtorNumber = 0;
};

} // namespace invoicestest

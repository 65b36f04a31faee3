#pragma once

// A company's sales data as the order tests need it: debtors with an invoice address, VAT
// codes with their ledger accounts, articles, tariff lists, customer prices and orders.
#include <orders/lines/linestore.h>
#include <orders/processing/orderstore.h>

#include <programfixture.h>

#include <platform/db.h>
#include <platform/rowwriter.h>

#include <QDate>
#include <QVariantMap>

#include <ostream>

namespace platform {
inline void PrintTo(const Decimal &d, std::ostream *os) { *os << d.toString(4).toStdString(); }
} // namespace platform

namespace orderstest {

using platform::Decimal;

inline Decimal money(const char *text) { return *Decimal::parse(QString::fromLatin1(text)); }

class OrdersTest : public testsupport::ProgramTest {
protected:
    int company() const { return program.company(); }

    int insert(const char *table, const char *key, const QVariantMap &values)
    {
        return platform::RowWriter(db(), QString::fromLatin1(table), QString::fromLatin1(key)).insert(values).toInt();
    }

    // A debtor of the company with an invoice address.
    int debtor(const QString &name, const QVariantMap &extra = {})
    {
        QVariantMap v{{"rei_bdr_id", company()}, {"rei_naam", name}, {"rei_zoeknaam", name}, {"rei_actief", 1},
                      {"rei_kavri", ++m_debtorNumber}};
        v.insert(extra);
        const int id = insert("reizigers", "rei_id", v);
        const int adr = insert("adressen", "adr_id",
                               {{"adr_rei_id", id}, {"adr_straat", "Factuurweg"}, {"adr_huisnummer", "12"},
                                {"adr_toevoeging", "b"}, {"adr_postcode", "8011 AB"}, {"adr_stad", "Zwolle"},
                                {"adr_land", "NL"}});
        db().exec("update reizigers set rei_primair = :a, rei_secundair = :a where rei_id = :id", {{":a", adr}, {":id", id}});
        return id;
    }

    // A VAT code with a ledger account for the company.
    void vat(const QString &code, const char *percent)
    {
        db().exec("insert into btw (btw_id, btw_omschrijving, btw_perc, btw_actief) values (:id, :o, :p, 1)",
                  {{":id", code}, {":o", "BTW " + code}, {":p", money(percent).toVariant()}});
        const int ledger = insert("grootboeken", "gro_id",
                                  {{"gro_bdr_id", company()}, {"gro_grootboek", "1500" + code}, {"gro_omschrijving", "Af te dragen"}});
        insert("btwgrootboeken", "bgr_id", {{"bgr_bdr_id", company()}, {"bgr_btw_id", code}, {"bgr_gro_id", ledger}});
    }

    int revenueLedger()
    {
        if (m_revenue == 0)
            m_revenue = insert("grootboeken", "gro_id",
                               {{"gro_bdr_id", company()}, {"gro_grootboek", "8000"}, {"gro_omschrijving", "Omzet"}});
        return m_revenue;
    }

    // An ordinary article of the company with a revenue ledger.
    int article(const QString &code, const char *price, const QString &vatCode, const QVariantMap &extra = {})
    {
        QVariantMap v{{"art_bdr_id", company()}, {"art_nummer", code}, {"art_omschrijving", "Artikel " + code},
                      {"art_tekst", "Tekst " + code}, {"art_prijs", money(price).toVariant()}, {"art_btw_id", vatCode},
                      {"art_gro_id", revenueLedger()}, {"art_korting", 1}};
        v.insert(extra);
        return insert("artikelen", "art_id", v);
    }

    int tariffList(const QDate &start, const QDate &end, int active = 1)
    {
        return insert("tarieflijst", "tal_id",
                      {{"tal_omschrijving", "Lijst"}, {"tal_start", QDateTime(start, QTime(0, 0))},
                       {"tal_einde", QDateTime(end, QTime(0, 0))}, {"tal_actief", active}});
    }

    void listPrice(int list, int art, const char *price)
    {
        insert("artikelenpertarieflijst", "apt_id", {{"apt_tal_id", list}, {"apt_art_id", art}, {"apt_bedrag", money(price).toVariant()}});
    }

    void ownPrice(int rei, int art, const char *price, const QDate &start, const QDate &end)
    {
        insert("artikelenperklant", "ard_id",
               {{"ard_art_id", art}, {"ard_rei_id", rei}, {"ard_netto", money(price).toVariant()},
                {"ard_startdatum", QDateTime(start, QTime(0, 0))}, {"ard_einddatum", QDateTime(end, QTime(0, 0))}});
    }

    // An open order (or quote) of the company for the debtor, dated `day`.
    int header(int rei, const QDate &day = QDate(2026, 3, 15), const orders::DocumentKind &kind = orders::orderKind())
    {
        QVariantMap v = orders::newHeaderValues(kind, day, 0, company(), 14);
        v.insert(kind.debtor, rei);
        return orders::insertHeader(db(), kind, company(), program.user(), v);
    }

    // A line of `quantity` of the article at `price`, with the article's VAT code.
    int line(int header, int art, const char *quantity, const char *price,
             const orders::DocumentKind &kind = orders::orderKind())
    {
        const QVariantMap h = orders::readHeader(db(), kind, company(), header);
        orders::OrderLine l = orders::newLine(kind, header, h.value(kind.debtor).toInt(), company(), QDate(2026, 3, 15));
        l.aantal = money(quantity);
        l.price.code = art;
        l.price.eenheidsprijs = money(price);
        l.price.btw_id = db().scalar("select art_btw_id from artikelen where art_id = :a", {{":a", art}}).toString();
        l.price.btw_perc = Decimal::fromVariant(
            db().scalar("select btw_perc from btw where btw_id = :b", {{":b", l.price.btw_id}}));
        return orders::storeLine(db(), kind, company(), l).id;
    }

    Decimal value(const QString &sql, const QVariantMap &binds = {})
    {
        return Decimal::fromVariant(db().scalar(sql, binds));
    }

private:
    int m_debtorNumber = 100;
    int m_revenue = 0;
};

} // namespace orderstest

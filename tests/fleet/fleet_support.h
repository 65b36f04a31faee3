#pragma once

// A company's fleet data as the fleet tests need it: vehicles, staff, debtors with an invoice
// address, VAT codes with their ledgers and rental articles.
#include <programfixture.h>

#include <platform/db.h>
#include <platform/money.h>
#include <platform/report/run.h>
#include <platform/rowwriter.h>

#include <QApplication>
#include <QDate>
#include <QTimer>
#include <QVariantMap>

#include <functional>

namespace fleettest {

using platform::Decimal;

inline Decimal money(const char *text) { return *Decimal::parse(QString::fromLatin1(text)); }

// Runs `step` on the modal dialog the next statement opens, once it is shown.
inline void whenModal(std::function<void(QWidget *)> step)
{
    QTimer::singleShot(0, [step = std::move(step)] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        step(modal);
    });
}

// Every text a report's pages hold, in page order.
inline QStringList reportTexts(platform::report::ReportRun &run)
{
    QStringList texts;
    for (int p = 0; run.ensurePage(p); ++p)
        for (const platform::report::PageItem &item : run.page(p).items)
            if (item.kind == platform::report::PageItem::Kind::Text)
                texts << item.text;
    return texts;
}

class FleetTest : public testsupport::ProgramTest {
protected:
    int company() const { return program.company(); }

    int insert(const char *table, const char *key, const QVariantMap &values)
    {
        return platform::RowWriter(db(), QString::fromLatin1(table), QString::fromLatin1(key)).insert(values).toInt();
    }

    int vehicle(int kavri, QVariantMap more = {})
    {
        more.insert("wag_bdr_id", company());
        more.insert("wag_kavri", kavri);
        if (!more.contains("wag_zoeker"))
            more.insert("wag_zoeker", QString::number(kavri) + " Wagen");
        return insert("wagens", "wag_id", more);
    }

    int staff(const QString &name, int kavri, QVariantMap more = {})
    {
        more.insert("chf_bdr_id", company());
        more.insert("chf_naam", name);
        more.insert("chf_zoeknaam", name);
        more.insert("chf_kavri", kavri);
        more.insert("chf_actief", 1);
        return insert("chauffeurs", "chf_id", more);
    }

    // A debtor of the company whose main and invoice addresses differ.
    int debtor(const QString &name, const QVariantMap &extra = {})
    {
        QVariantMap v{{"rei_bdr_id", company()}, {"rei_naam", name}, {"rei_zoeknaam", name}, {"rei_actief", 1},
                      {"rei_kavri", ++m_debtorNumber}, {"rei_voorletters", "J."}, {"rei_tussenvoegsel", "van"}};
        v.insert(extra);
        const int id = insert("reizigers", "rei_id", v);
        const int home = insert("adressen", "adr_id",
                                {{"adr_rei_id", id}, {"adr_straat", "Thuisweg"}, {"adr_huisnummer", "1"},
                                 {"adr_postcode", "1234 AB"}, {"adr_stad", "Utrecht"}, {"adr_land", "NL"}});
        const int invoice = insert("adressen", "adr_id",
                                   {{"adr_rei_id", id}, {"adr_straat", "Factuurweg"}, {"adr_huisnummer", "12"},
                                    {"adr_toevoeging", "b"}, {"adr_postcode", "8011 AB"}, {"adr_stad", "Zwolle"},
                                    {"adr_land", "NL"}});
        db().exec("update reizigers set rei_primair = :h, rei_secundair = :i where rei_id = :id",
                  {{":h", home}, {":i", invoice}, {":id", id}});
        return id;
    }

    // A VAT code with a ledger account for the company (so its lines are listed).
    void vat(const QString &code, const char *percent)
    {
        db().exec("insert into btw (btw_id, btw_omschrijving, btw_perc, btw_actief) values (:id, :o, :p, 1)",
                  {{":id", code}, {":o", "BTW " + code}, {":p", money(percent).toVariant()}});
        const int ledger = insert("grootboeken", "gro_id",
                                  {{"gro_bdr_id", company()}, {"gro_grootboek", "1500" + code}, {"gro_omschrijving", "Af te dragen"}});
        insert("btwgrootboeken", "bgr_id", {{"bgr_bdr_id", company()}, {"bgr_btw_id", code}, {"bgr_gro_id", ledger}});
    }

    int article(const QString &code, const char *price, const QString &vatCode, const QVariantMap &extra = {})
    {
        if (m_revenue == 0)
            m_revenue = insert("grootboeken", "gro_id", {{"gro_bdr_id", company()}, {"gro_grootboek", "8000"}, {"gro_omschrijving", "Omzet"}});
        QVariantMap v{{"art_bdr_id", company()}, {"art_nummer", code}, {"art_omschrijving", "Artikel " + code},
                      {"art_tekst", "Tekst " + code}, {"art_prijs", money(price).toVariant()}, {"art_btw_id", vatCode},
                      {"art_gro_id", m_revenue}, {"art_korting", 1}};
        v.insert(extra);
        return insert("artikelen", "art_id", v);
    }

    QVariant scalar(const QString &sql, const QVariantMap &binds = {}) { return db().scalar(sql, binds); }

private:
    int m_debtorNumber = 100;
    int m_revenue = 0;
};

} // namespace fleettest

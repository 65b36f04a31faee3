#pragma once

// One journal for every accounting export: two invoices of March 2026 of the active company
// (one of a private debtor without accounting number, one of a company whose name holds quotes),
// beside rows that no export of that month takes: another month, a row already final, and a row
// of another company.
#include <programfixture.h>

#include <platform/db.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace exportstest {

class JournalFixture : public testsupport::ProgramTest {
protected:
    const QDate from{2026, 3, 1}, to{2026, 3, 31};
    QList<int> marchRows;   // the five rows the March exports take, in jou_id order
    QTemporaryDir out;

    void SetUp() override
    {
        db().exec("insert into btw (btw_id, btw_omschrijving, btw_perc, btw_actief) values ('L', 'BTW laag', 9, 1)");
        db().exec("insert into btw (btw_id, btw_omschrijving, btw_perc, btw_actief) values ('H', 'BTW hoog', 21, 1)");
        const int jan = debtor({{"rei_kavri", 101}, {"rei_voornaam", "Jan"}, {"rei_tussenvoegsel", "van"},
                                {"rei_naam", "Dijkstra"}, {"rei_aanhefnaam", "Dhr. J. van Dijkstra"}, {"re_geslacht", 1}},
                               {{"adr_straat", "Factuurweg"}, {"adr_huisnummer", "12"}, {"adr_postcode", "8011 AB"},
                                {"adr_stad", "Zwolle"}, {"adr_land", "NL"}, {"adr_telefoon", "038-1234567"}});
        const int snel = debtor({{"rei_kavri", 102}, {"rei_boekhouding", "K2040"}, {"rei_bedrijfsnaam", "Taxi \"Snel\" BV"},
                                 {"rei_naam", "Snel"}, {"rei_aanhefnaam", QString::fromUtf8("Daniëlle Snel")}},
                                {{"adr_straat", "Stationsweg"}, {"adr_huisnummer", "1"}, {"adr_postcode", "7411 HJ"},
                                 {"adr_stad", "Deventer"}, {"adr_land", "NL"}, {"adr_telefoon", "0570-7654321"},
                                 {"adr_fax", "0570-1111111"}});
        insert("grootboeken", "gro_id", {{"gro_bdr_id", program.company()}, {"gro_grootboek", "8000"},
                                         {"gro_omschrijving", "Omzet vervoer"}});
        const int one = order(jan, "REF-1", 20260001, QDate(2026, 3, 5), "109.00", "9.00");
        const int two = order(snel, "Order, 7", 20260002, QDate(2026, 3, 31), "-5.00", "0.00");
        const QDateTime d1(QDate(2026, 3, 5), QTime(0, 0)), v1(QDate(2026, 3, 19), QTime(0, 0));
        const QDateTime d2(QDate(2026, 3, 31), QTime(23, 0)), v2(QDate(2026, 4, 14), QTime(0, 0));
        journal(program.company(), one, 20260000, QDateTime(QDate(2026, 3, 2), QTime(0, 0)), v1, "K", "50.00", "130000", "", jan, 1);
        marchRows << journal(program.company(), one, 20260001, d1, v1, "K", "109.00", "130000", "", jan)
                  << journal(program.company(), one, 20260001, d1, v1, "O", "100.00", "8000", "L", jan)
                  << journal(program.company(), one, 20260001, d1, v1, "B", "9.00", "1500L", "L", jan)
                  << journal(program.company(), two, 20260002, d2, v2, "K", "-5.00", "130000", "", snel)
                  << journal(program.company(), two, 20260002, d2, v2, "O", "-5.00", "8000", "H", snel);
        journal(program.company(), two, 20260003, QDateTime(QDate(2026, 4, 1), QTime(0, 0)), v2, "K", "10.00", "130000", "", snel);
        const int other = program.addCompany("Ander bedrijf");
        journal(other, one, 20260001, d1, v1, "K", "77.00", "130000", "", jan);
        db().exec("update journaalposten set jou_debiteur_kavri = (select rei_kavri from reizigers where rei_id = jou_debiteur)");
        db().exec("update bedrijven set bdr_vervaldagen = 14 where bdr_id = :c", {{":c", program.company()}});
    }

    int debtor(const QVariantMap &values, const QVariantMap &address)
    {
        QVariantMap v = values;
        v.insert("rei_bdr_id", program.company());
        v.insert("rei_actief", 1);
        const int id = insert("reizigers", "rei_id", v);
        QVariantMap a = address;
        a.insert("adr_rei_id", id);
        const int adr = insert("adressen", "adr_id", a);
        db().exec("update reizigers set rei_primair = :a, rei_secundair = :a where rei_id = :id", {{":a", adr}, {":id", id}});
        return id;
    }

    int order(int rei, const QString &reference, int invoice, const QDate &day, const char *total, const char *vat)
    {
        return insert("opdrachten", "opd_id",
                      {{"opd_bdr_id", program.company()}, {"opd_reiziger", rei}, {"opd_ref_klant", reference},
                       {"opd_factuur_mut", 0}, {"opd_factuur", invoice}, {"opd_factuurdatum", QDateTime(day, QTime(0, 0))},
                       {"opd_totaal", platform::Decimal::parse(QString::fromLatin1(total))->toVariant()},
                       {"opd_btw", platform::Decimal::parse(QString::fromLatin1(vat))->toVariant()}});
    }

    int journal(int company, int opd, int invoice, const QDateTime &date, const QDateTime &due, const char *kind,
                const char *amount, const char *ledger, const char *vat, int rei, int definitief = 0)
    {
        return insert("journaalposten", "jou_id",
                      {{"jou_bdr_id", company}, {"jou_opd_id", opd}, {"jou_factuur", invoice}, {"jou_datum_factuur", date},
                       {"jou_datum_verval", due}, {"jou_soort", kind},
                       {"jou_bedrag", platform::Decimal::parse(QString::fromLatin1(amount))->toVariant()}, {"jou_grootboek", ledger},
                       {"jou_btw_code", vat}, {"jou_debiteur", rei}, {"jou_definitief", definitief}});
    }

    int insert(const QString &table, const QString &key, const QVariantMap &values)
    {
        QStringList names, params;
        QVariantMap binds;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            names << it.key();
            params << ":" + it.key();
            binds.insert(":" + it.key(), it.value());
        }
        return int(db().insert(QStringLiteral("insert into %1 (%2) values (%3) returning %4")
                                   .arg(table, names.join(", "), params.join(", "), key),
                               binds));
    }

    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing " + path.toUtf8() + ">");
    }
    static QByteArray golden(const char *name) { return bytesOf(QStringLiteral(INVOICING_GOLDEN "/") + name); }
    QString path(const char *name) const { return out.filePath(QString::fromLatin1(name)); }
    QList<int> finalIds(const QString &pakket)
    {
        QList<int> ids;
        QSqlQuery q = db().exec("select jou_id from journaalposten where jou_definitief = 1 and jou_pakket = :p order by jou_id",
                                {{":p", pakket}});
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    }
};

} // namespace exportstest

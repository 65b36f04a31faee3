#include <app/programschema.h>
#include <invoicing/services.h>

#include <platform/db.h>
#include <platform/log.h>
#include <platform/schema.h>

#include <platform/rowwriter.h>

#include <programfixture.h>
#include <testsupport.h>

#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Db;
using platform::Engine;

namespace {

int count(Db &db, const QString &table)
{
    return db.scalar(QStringLiteral("select count(*) from ") + table).toInt();
}

// The component as released first: the VAT codes only.
platform::SchemaComponent firstRelease()
{
    platform::SchemaComponent c = invoicing::schema();
    c.migrations.clear();
    c.files.removeIf([](const platform::SchemaFile &f) { return f.name != QStringLiteral("btw.sql"); });
    return c;
}

// The columns of an index, in its order.
QStringList indexColumns(Db &db, const QString &index)
{
    QSqlQuery q = db.exec(db.engine() == Engine::SQLite
                              ? QStringLiteral("select name from pragma_index_info(:index) order by seqno")
                              : QStringLiteral("select a.attname from pg_index i"
                                               " cross join lateral unnest(i.indkey) with ordinality k(attnum, n)"
                                               " join pg_attribute a on a.attrelid = i.indrelid and a.attnum = k.attnum"
                                               " where i.indexrelid = cast(cast(:index as text) as regclass) order by k.n"),
                          {{QStringLiteral(":index"), index}});
    QStringList columns;
    while (q.next())
        columns << q.value(0).toString();
    return columns;
}

} // namespace

class InvoicingSchemaTest : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    Db db = platform::openTestDatabase(GetParam(), dir.path());

    // One debtor with its home address and a ledger account; the debtor's key.
    qint64 addDebtor()
    {
        const qint64 rei = db.insert(QStringLiteral(
            "insert into reizigers (rei_bdr_id, rei_kavri, rei_naam, re_geslacht, rei_col_tariefletter, rei_col_hoofd)"
            " values (1, 1, 'Jansen', 2, 'B', 900) returning rei_id"));
        const qint64 adr = db.insert(
            QStringLiteral("insert into adressen (adr_rei_id, adr_straat) values (:rei, 'Markt') returning adr_id"),
            {{":rei", rei}});
        db.exec(QStringLiteral("update reizigers set rei_primair = :adr, rei_secundair = :adr where rei_id = :rei"),
                {{":adr", adr}, {":rei", rei}});
        db.exec(QStringLiteral("insert into grootboeken (gro_bdr_id, gro_grootboek, gro_omschrijving)"
                               " values (1, '130000', 'Debiteuren')"));
        return rei;
    }
};

TEST_P(InvoicingSchemaTest, FreshDatabaseGetsTheTablesWithTheDefaultsOfANewRow)
{
    platform::applySchema(db, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("invoicing")), 9);
    addDebtor();

    platform::expectColumns(db, QStringLiteral("reizigers"), QStringLiteral("1 = 1"), {},
                            {{"rei_actief", 1},
                             {"rei_p", 1},
                             {"rei_z", 0},
                             {"rei_geenbus", 1},
                             {"rei_verzamelen", 1},
                             {"rei_naamgebruik", 1},
                             {"rei_naamgebruik2", 1},
                             {"rei_naamgebruik3", 1},
                             {"rei_col_vervoersoort", QStringLiteral("A")},
                             {"rei_col_rekenregel", 0},
                             {"rei_subcentrale", 0},
                             {"rei_uzovi", 0},
                             {"rei_tussenvoegsel", QString()},
                             {"rei_korting", 0}});
    platform::expectColumns(db, QStringLiteral("adressen"), QStringLiteral("1 = 1"), {},
                            {{"adr_omschrijving", QStringLiteral("Standaard adres")},
                             {"adr_actief", 1},
                             {"adr_online", 1},
                             {"adr_kavri", 0}});
    platform::expectColumns(db, QStringLiteral("grootboeken"), QStringLiteral("1 = 1"), {},
                            {{"gro_actief", 1}});
    // Columns without a constant default stay empty; the gender column keeps its spelling.
    EXPECT_TRUE(db.scalar(QStringLiteral("select rei_wmo_einde from reizigers")).isNull());
    EXPECT_EQ(db.scalar(QStringLiteral("select re_geslacht from reizigers")).toInt(), 2);

    // Applying again changes nothing.
    platform::applySchema(db, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("invoicing")), 9);
    EXPECT_EQ(count(db, QStringLiteral("reizigers")), 1);
    EXPECT_EQ(count(db, QStringLiteral("adressen")), 1);
    EXPECT_EQ(count(db, QStringLiteral("grootboeken")), 1);
}

TEST_P(InvoicingSchemaTest, RequiredTextsRefuseNull)
{
    platform::applySchema(db, app::programSchema());
    EXPECT_THROW(db.exec(QStringLiteral("insert into reizigers (rei_bdr_id, rei_naam) values (1, null)")),
                 platform::DbError);
    EXPECT_THROW(db.exec(QStringLiteral("insert into adressen (adr_rei_id, adr_straat) values (1, null)")),
                 platform::DbError);
    EXPECT_THROW(db.exec(QStringLiteral("insert into grootboeken (gro_bdr_id, gro_grootboek) values (1, null)")),
                 platform::DbError);
}

TEST_P(InvoicingSchemaTest, FirstReleaseDatabaseGetsTheTablesAndKeepsItsVatCodes)
{
    platform::applySchema(db, {firstRelease()});
    ASSERT_EQ(platform::schemaVersion(db, QStringLiteral("invoicing")), 1);
    ASSERT_FALSE(db.tableExists(QStringLiteral("reizigers")));
    db.exec(QStringLiteral("insert into btw (btw_id, btw_omschrijving, btw_perc) values ('H', 'Hoog', 21)"));

    platform::applySchema(db, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("invoicing")), 9);
    EXPECT_EQ(db.scalar(QStringLiteral("select btw_omschrijving from btw where btw_id = 'H'")).toString(),
              QStringLiteral("Hoog"));
    EXPECT_EQ(count(db, QStringLiteral("btw")), 1);

    // The upgraded database is the same as a fresh one.
    testsupport::expectUpgradedEqualsFresh(db, GetParam());
}

TEST_P(InvoicingSchemaTest, HeadersOfTheFirstReleaseGetTheirRemainderKeptByTheDatabase)
{
    // The headers as first released: the remainder a plain column nobody filled.
    QList<platform::SchemaComponent> before = app::programSchema();
    for (platform::SchemaComponent &c : before) {
        if (c.name != QStringLiteral("orderheaders"))
            continue;
        c.migrations.clear();
        for (platform::SchemaFile &f : c.files) {
            QStringList lines = f.sql.split(QLatin1Char('\n'));
            lines.removeIf([](const QString &l) { return l.contains(QStringLiteral("opd_restant")); });
            lines.insert(int(lines.indexOf(QStringLiteral("    op_zoeksleutel varchar(50) default '',"))),
                         QStringLiteral("    opd_restant ${MONEY} default 0,"));
            f.sql = lines.join(QLatin1Char('\n'));
        }
    }
    platform::applySchema(db, before);
    ASSERT_EQ(platform::schemaVersion(db, QStringLiteral("orderheaders")), 1);
    db.exec(QStringLiteral("insert into opdrachten (opd_bdr_id, opd_totaal, opd_betaald) values (1, 60.55, 20)"));

    platform::applySchema(db, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("orderheaders")), 6);
    EXPECT_EQ(platform::Decimal::fromVariant(db.scalar(QStringLiteral("select opd_restant from opdrachten"))),
              *platform::Decimal::parse(u"40.55"));
    db.exec(QStringLiteral("update opdrachten set opd_betaald = null"));
    EXPECT_EQ(platform::Decimal::fromVariant(db.scalar(QStringLiteral("select opd_restant from opdrachten"))),
              *platform::Decimal::parse(u"60.55"));
    testsupport::expectUpgradedEqualsFresh(db, GetParam());
}

TEST_P(InvoicingSchemaTest, RemaindersAndTheirSumsAreExactOnBothEngines)
{
    platform::applySchema(db, app::programSchema());
    // Amounts whose binary fractions do not add up: 100.10 - 100.00 and 0.10 + 0.20 + 0.70.
    for (const auto &[total, paid] : {std::pair{"100.1000", "100.0000"}, std::pair{"0.2000", "0.0000"}, std::pair{"0.7000", "0.0000"}})
        db.exec(QStringLiteral("insert into opdrachten (opd_bdr_id, opd_totaal, opd_betaald) values (1, :t, :p)"),
                {{QStringLiteral(":t"), QString::fromLatin1(total)}, {QStringLiteral(":p"), QString::fromLatin1(paid)}});
    // The remainder is the amount itself, as a stored 0.10 is, so the database compares it exactly.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from opdrachten where opd_restant = 0.1")).toInt(), 1);
    const QString sum = db.dialect().sumMoney(QStringLiteral("opd_restant"));
    EXPECT_EQ(db.scalar(QStringLiteral("select ") + sum + QStringLiteral(" from opdrachten")).toDouble(), 1.0);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from opdrachten having ") + sum + QStringLiteral(" = 1")).toInt(), 3);
    EXPECT_TRUE(db.scalar(QStringLiteral("select ") + sum + QStringLiteral(" from opdrachten where opd_id < 0")).isNull());
}

// A database of the release before: two debtors of one company may share a number. The upgrade
// renumbers every later one through the company's counter, says so in the log, and from then on
// the database refuses a second debtor with a number of the same company.
TEST_P(InvoicingSchemaTest, SharedDebtorNumbersAreRenumberedAndAreUniqueFromThenOn)
{
    QList<platform::SchemaComponent> before = app::programSchema();
    for (platform::SchemaComponent &c : before) {
        if (c.name != QStringLiteral("invoicing"))
            continue;
        c.migrations.removeIf([](const platform::Migration &m) { return m.version >= 7; });
        for (platform::SchemaFile &f : c.files)
            f.sql.replace(QStringLiteral("create unique index reizigers_bedrijf"), QStringLiteral("create index reizigers_bedrijf"));
    }
    platform::applySchema(db, before);
    ASSERT_EQ(platform::schemaVersion(db, QStringLiteral("invoicing")), 6);
    const auto debtor = [this](int company, const QVariant &number, const char *name) {
        return int(db.insert(QStringLiteral("insert into reizigers (rei_bdr_id, rei_kavri, rei_naam) values (:b, :n, :naam)"
                                            " returning rei_id"),
                             {{":b", company}, {":n", number}, {":naam", QString::fromLatin1(name)}}));
    };
    const int first = debtor(1, 5, "Eerste");
    const int second = debtor(1, 5, "Tweede");      // the insurer's client number, say
    const int third = debtor(1, 5, "Derde");
    const int highest = debtor(1, 9, "Hoogste");
    const int elsewhere = debtor(2, 5, "Elders");   // another company may hold the same number
    debtor(1, QVariant(QMetaType(QMetaType::Int)), "Zonder");
    debtor(1, QVariant(QMetaType(QMetaType::Int)), "Ook zonder");
    db.exec(QStringLiteral("insert into debiteurnummers (dnr_bdr_id, dnr_laatste) values (1, 12)"));

    QStringList logged;
    const platform::LogSink previous = platform::setLogSink([&logged](const QString &line) { logged << line; });
    platform::applySchema(db, app::programSchema());
    platform::setLogSink(previous);
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("invoicing")), 9);
    const auto number = [this](int rei) {
        return db.scalar(QStringLiteral("select rei_kavri from reizigers where rei_id = :r"), {{":r", rei}}).toInt();
    };
    EXPECT_EQ(number(first), 5);
    EXPECT_EQ(number(second), 13);
    EXPECT_EQ(number(third), 14);
    EXPECT_EQ(number(highest), 9);
    EXPECT_EQ(number(elsewhere), 5);
    EXPECT_TRUE(logged.contains(QStringLiteral("Debiteurnummer 5 van bedrijf 1 was dubbel: debiteur %1 kreeg nummer 13").arg(second)))
        << logged.join('\n').toStdString();
    EXPECT_TRUE(logged.contains(QStringLiteral("Debiteurnummer 5 van bedrijf 1 was dubbel: debiteur %1 kreeg nummer 14").arg(third)));
    EXPECT_THROW(debtor(1, 9, "Nog een"), platform::DbError);
    EXPECT_NO_THROW(debtor(2, 9, "Ander bedrijf"));
    testsupport::expectUpgradedEqualsFresh(db, GetParam());
}

TEST_P(InvoicingSchemaTest, CollectiveSettingsOfATravellerAreReadThroughItsHomeAddress)
{
    platform::applySchema(db, app::programSchema());
    const qint64 rei = addDebtor();
    const auto t = invoicing::collectiveTraveller(db, int(rei));
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->rei_col_tariefletter, QStringLiteral("B"));
    EXPECT_EQ(t->rei_col_vervoersoort, QStringLiteral("A"));
    EXPECT_EQ(t->rei_col_rekenregel, 0);
    EXPECT_EQ(t->rei_col_gezinspas, 0);
    EXPECT_EQ(t->rei_col_hoofd, 900);
}

// A database whose declarations were installed before the rides' link index took the columns of
// their ordered read: the upgrade rebuilds the index with them and adds the referrers' code index.
TEST_P(InvoicingSchemaTest, DeclarationsOfTheFirstReleaseGetTheIndexOfTheirOrderedRead)
{
    platform::applySchema(db, app::programSchema());
    db.execScript(QStringLiteral("drop index planning_vektis;\ndrop index verwijzers_code;\n"
                                 "create index planning_vektis on planning (pla_vektis, pla_bdr_id);\n"
                                 "update zorvan_schema set version = 1 where component = 'declarations';"));

    platform::applySchema(db, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("declarations")), 2);
    QStringList columns;
    QSqlQuery q = db.exec(GetParam() == Engine::SQLite
                              ? QStringLiteral("select name from pragma_index_info('planning_vektis') order by seqno")
                              : QStringLiteral("select a.attname from pg_index i"
                                               " cross join lateral unnest(i.indkey) with ordinality k(attnum, n)"
                                               " join pg_attribute a on a.attrelid = i.indrelid and a.attnum = k.attnum"
                                               " where i.indexrelid = cast('planning_vektis' as regclass) order by k.n"));
    while (q.next())
        columns << q.value(0).toString();
    EXPECT_EQ(columns, (QStringList{QStringLiteral("pla_vektis"), QStringLiteral("pla_bdr_id"), QStringLiteral("pla_reiziger"),
                                    QStringLiteral("pla_datumtijd"), QStringLiteral("pla_id")}));
    testsupport::expectUpgradedEqualsFresh(db, GetParam());
}

// A database whose invoice list was read through the index on the company and invoice date
// alone: the upgrade replaces it by one that holds the list's order, and drops the old one.
TEST_P(InvoicingSchemaTest, HeadersIndexedOnTheirInvoiceDateGetTheIndexOfTheListsOrder)
{
    platform::applySchema(db, app::programSchema());
    db.execScript(QStringLiteral("drop index opdrachten_factuurlijst;\n"
                                 "create index opdrachten_factuurdatum on opdrachten (opd_bdr_id, opd_factuurdatum);\n"
                                 "update zorvan_schema set version = 4 where component = 'orderheaders';"));

    platform::applySchema(db, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("orderheaders")), 6);
    EXPECT_EQ(indexColumns(db, QStringLiteral("opdrachten_factuurlijst")), (QStringList{QStringLiteral("opd_bdr_id"), QStringLiteral("opd_factuurdatum"),
                                    QStringLiteral("opd_factuur_mut"), QStringLiteral("opd_factuur"), QStringLiteral("opd_id")}));
    testsupport::expectUpgradedEqualsFresh(db, GetParam());
}

// A database whose debtor list was sorted at every opening, or read each debtor's row beside
// its index, gets the index in the list's order that holds the columns the list shows.
TEST_P(InvoicingSchemaTest, DebtorsOfAnEarlierReleaseGetTheIndexOfTheirListsOrder)
{
    const QStringList listIndex{QStringLiteral("rei_bdr_id"),    QStringLiteral("rei_actief"),   QStringLiteral("rei_zoeknaam"),
                                QStringLiteral("rei_id"),        QStringLiteral("rei_kavri"),    QStringLiteral("rei_naam"),
                                QStringLiteral("rei_latitude"),  QStringLiteral("rei_longitude"), QStringLiteral("rei_gps_datum")};
    for (const QString &earlier :
         {QStringLiteral("drop index reizigers_zoeknaam;\nupdate zorvan_schema set version = 7 where component = 'invoicing';"),
          QStringLiteral("drop index reizigers_zoeknaam;\n"
                         "create index reizigers_zoeknaam on reizigers (rei_bdr_id, rei_actief, rei_zoeknaam, rei_id);\n"
                         "update zorvan_schema set version = 8 where component = 'invoicing';")}) {
        SCOPED_TRACE(earlier.toStdString());
        platform::applySchema(db, app::programSchema());
        db.execScript(earlier);

        platform::applySchema(db, app::programSchema());
        EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("invoicing")), 9);
        EXPECT_EQ(indexColumns(db, QStringLiteral("reizigers_zoeknaam")), listIndex);
        testsupport::expectUpgradedEqualsFresh(db, GetParam());
    }
}

// Headers from before credit invoices named the invoice they take back: the column comes with
// the upgrade, and the headers stay as they were.
TEST_P(InvoicingSchemaTest, HeadersGetTheCreditedInvoiceNumberOnUpgrade)
{
    platform::applySchema(db, app::programSchema());
    db.execScript(QStringLiteral("alter table opdrachten drop column opd_credit_factuur;\n"
                                 "update zorvan_schema set version = 5 where component = 'orderheaders';"));
    db.exec(QStringLiteral("insert into opdrachten (opd_bdr_id, opd_factuur, opd_totaal) values (1, 12, 60.50)"));

    platform::applySchema(db, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("orderheaders")), 6);
    EXPECT_EQ(db.scalar(QStringLiteral("select opd_credit_factuur from opdrachten where opd_factuur = 12")).toInt(), 0);
    testsupport::expectUpgradedEqualsFresh(db, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Engines, InvoicingSchemaTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

namespace {

TEST(InvoicingReferenceRows, DeclarationParametersStartOnTheLastThirtyDays)
{
    const QVariantMap vektis = invoicing::newDeclarationParametersRow(3, QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    EXPECT_EQ(vektis.value("vek_begin").toDate(), QDate(2026, 2, 3));
    EXPECT_EQ(vektis.value("vek_einde").toDate(), QDate(2026, 3, 5));
    EXPECT_EQ(vektis.value("vek_omschrijving").toString(), "Standaard declaratie 05032026");
    EXPECT_EQ(vektis.value("vek_bdr_id").toInt(), 3);
    EXPECT_EQ(vektis.value("vek_zorgverlener").toString(), "0000");
}

class InvoicingServicesTest : public testsupport::ProgramTest {};

TEST_P(InvoicingServicesTest, NewLedgerIsActiveForTheCompany)
{
    platform::RowWriter ledgers(db(), QStringLiteral("grootboeken"), QStringLiteral("gro_id"));
    const QVariantMap row = invoicing::newLedgerRow(program.company());
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        EXPECT_TRUE(ledgers.hasColumn(it.key())) << it.key().toStdString();
    const QVariant id = ledgers.insert(row);
    platform::expectColumns(db(), QStringLiteral("grootboeken"), QStringLiteral("gro_id = :id"), {{":id", id}},
                            {{"gro_actief", 1}, {"gro_bdr_id", program.company()}});
}

INSTANTIATE_TEST_SUITE_P(Engines, InvoicingServicesTest, testsupport::engines(), testsupport::engineName);

} // namespace

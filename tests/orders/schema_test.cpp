#include <app/programschema.h>
#include <orders/services.h>

#include <platform/db.h>
#include <platform/log.h>
#include <platform/schema.h>

#include <platform/rowwriter.h>

#include <programfixture.h>
#include <testsupport.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Db;
using platform::DbError;
using platform::Engine;

namespace {

// What an article stored with only its revenue ledger account holds.
const QList<platform::ColumnValue> kNewArticle = {
    {"art_nummer", QString()}, {"art_omschrijving", QString()}, {"art_btw_id", QString()},
    {"art_grootboek_inkoop", QString()}, {"art_actief", 1}, {"art_korting", 1}, {"art_soort", 0},
    {"art_prijs", 0.0}, {"art_id_v5", 0}, {"art_wgn_id", 0}, {"art_verhuur", 0}, {"art_pakket_bruto", 0.0},
    {"art_voorraad_minimum", 1.0}, {"art_std_magazijn", 1}, {"art_besteld_aantal", 0.0},
    {"art_gem_inkoop_datum", QVariant()}, {"art_voorraad_actueel", 0.0},
};

// What a funeral action stored with no values at all holds.
const QList<platform::ColumnValue> kNewAction = {
    {"rac_omschrijving", QStringLiteral("Standaard handeling")}, {"rac_actief", 1}, {"rac_type", 0},
    {"rac_artikel", 0}, {"rac_minuten", 0}, {"rac_koppel_3", QVariant()}, {"rac_artikel_5", QVariant()},
};

} // namespace

class OrdersSchema : public testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    Db db = platform::openTestDatabase(GetParam(), dir.path());

    void SetUp() override { platform::applySchema(db, app::programSchema()); }
};

TEST_P(OrdersSchema, NewRowsGetTheirDefaults)
{
    const qint64 article = db.insert(QStringLiteral("insert into artikelen (art_gro_id) values (3) returning art_id"));
    platform::expectColumns(db, QStringLiteral("artikelen"), QStringLiteral("art_id = :id"), {{QStringLiteral(":id"), article}},
                            kNewArticle);

    const qint64 action = db.insert(QStringLiteral("insert into rouwdienstenacties default values returning rac_id"));
    platform::expectColumns(db, QStringLiteral("rouwdienstenacties"), QStringLiteral("rac_id = :id"),
                            {{QStringLiteral(":id"), action}}, kNewAction);
}

TEST_P(OrdersSchema, RequiredValuesAreRefused)
{
    const char *const statements[] = {
        "insert into artikelen (art_nummer, art_omschrijving) values ('A1', 'Koffie')",
        "insert into artikelen (art_gro_id, art_nummer) values (3, null)",
        "insert into artikelen (art_gro_id, art_omschrijving) values (3, null)",
        "insert into rouwdienstenacties (rac_omschrijving) values (null)",
    };
    for (const char *sql : statements)
        EXPECT_THROW(db.exec(QString::fromLatin1(sql)), DbError) << sql;
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from artikelen")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from rouwdienstenacties")).toInt(), 0);
}

TEST_P(OrdersSchema, ApplyingAgainKeepsTablesAndRows)
{
    db.exec(QStringLiteral("insert into artikelen (art_gro_id, art_nummer) values (3, 'A1')"));
    db.exec(QStringLiteral("insert into rouwdienstenacties (rac_omschrijving) values ('Rouwauto')"));
    platform::applySchema(db, app::programSchema());
    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("orders")), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("select art_nummer from artikelen")).toString(), QStringLiteral("A1"));
    EXPECT_EQ(db.scalar(QStringLiteral("select rac_omschrijving from rouwdienstenacties")).toString(),
              QStringLiteral("Rouwauto"));
}

// The database as it stood before orders had tables of its own: the collecting of orders per
// debtor kept the order headers and lines with the few columns it used, and had filled them.
TEST_P(OrdersSchema, CollectingTablesAreCompletedInPlaceKeepingTheirRows)
{
    QList<platform::SchemaComponent> before = app::programSchema();
    before.removeIf([](const platform::SchemaComponent &c) {
        return c.name == QStringLiteral("orderheaders") || c.name == QStringLiteral("ordersales")
               || c.name == QStringLiteral("funeral");
    });
    for (platform::SchemaComponent &c : before) {
        if (c.name != QStringLiteral("rideadmin"))
            continue;
        const QString placeholders = QStringLiteral(
            "create table opdrachten (opd_id ${ID}, opd_reiziger integer not null default 0,"
            " opd_opdracht integer default 0, opd_factuur integer default 0,"
            " opd_order_mut integer not null default 1, opd_factuur_mut integer not null default 1);\n"
            "create index ix_opdrachten_reiziger on opdrachten (opd_reiziger, opd_order_mut, opd_factuur_mut);\n"
            "create table opdrachtregels (reg_id ${ID}, reg_opd_id integer not null default 0, reg_rit integer default 0);\n"
            "create index ix_opdrachtregels_opd on opdrachtregels (reg_opd_id);\n");
        c.files.append({QStringLiteral("placeholders.sql"), db.dialect().expand(placeholders)});
    }
    platform::applySchema(db, before);
    const qint64 order = db.insert(QStringLiteral("insert into opdrachten (opd_reiziger, opd_order_mut, opd_factuur_mut)"
                                                  " values (7, 0, 1) returning opd_id"));
    db.exec(QStringLiteral("insert into opdrachtregels (reg_opd_id, reg_rit) values (:o, 42)"), {{":o", order}});

    platform::applySchema(db, app::programSchema());
    platform::expectColumns(db, QStringLiteral("opdrachten"), QStringLiteral("opd_id = :id"), {{":id", order}},
                            {{"opd_reiziger", 7}, {"opd_order_mut", 0}, {"opd_totaal", 0.0}, {"opd_email", 0}});
    platform::expectColumns(db, QStringLiteral("opdrachtregels"), QStringLiteral("reg_opd_id = :id"), {{":id", order}},
                            {{"reg_rit", 42}, {"reg_korting", 1}, {"reg_netto", 0.0}});
    testsupport::expectUpgradedEqualsFresh(db, GetParam());
}

// A database from before a ride was charged by one line at most, whose lines marked two lines
// of one ride as made from it: the first keeps the mark, the daily log says which lost it, and
// the database refuses a second one from then on.
TEST_P(OrdersSchema, TheUpgradeKeepsOneLineMadeFromARideAndSaysWhichLostTheMark)
{
    db.execScript(QStringLiteral("drop index opdrachtregels_ritregel;\n"
                                 "alter table opdrachtregels drop column reg_rit_netto;\n"
                                 "alter table opdrachtregels drop column reg_rit_btw_perc;\n"
                                 "alter table opdrachtregels drop column reg_rit_reiziger;"));
    db.exec(QStringLiteral("update zorvan_schema set version = 1 where component = 'ordersales'"));
    QList<qint64> lines;
    for (int ride : {42, 42, 43})
        lines << db.insert(QStringLiteral("insert into opdrachtregels (reg_opd_id, reg_rit, reg_automaat) values (1, :r, 1)"
                                          " returning reg_id"),
                           {{QStringLiteral(":r"), ride}});
    QStringList logged;
    const platform::LogSink previous = platform::setLogSink([&logged](const QString &line) { logged << line; });
    platform::applySchema(db, app::programSchema());
    platform::setLogSink(previous);

    EXPECT_EQ(platform::schemaVersion(db, QStringLiteral("ordersales")), 4);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from opdrachtregels where reg_automaat = 1")).toInt(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("select reg_automaat from opdrachtregels where reg_id = :id"), {{":id", lines[1]}})
                  .toInt(),
              0);
    EXPECT_TRUE(logged.contains(QStringLiteral("Orderregels: 1 regels van een rit met meer dan een ritregel zijn niet"
                                               " langer als ritregel gemarkeerd (rit 42 regel %1)")
                                    .arg(lines[1])))
        << logged.join('\n').toStdString();
    EXPECT_THROW(db.exec(QStringLiteral("insert into opdrachtregels (reg_opd_id, reg_rit, reg_automaat) values (2, 43, 1)")),
                 DbError);
    testsupport::expectUpgradedEqualsFresh(db, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Engines, OrdersSchema, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

namespace {

class OrdersServicesTest : public testsupport::ProgramTest {};

TEST_P(OrdersServicesTest, NewArticleIsActiveForTheCompany)
{
    platform::RowWriter articles(db(), QStringLiteral("artikelen"), QStringLiteral("art_id"));
    QVariantMap row = orders::newArticleRow(program.company());
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        EXPECT_TRUE(articles.hasColumn(it.key())) << it.key().toStdString();
    row.insert(QStringLiteral("art_gro_id"), 1);
    const QVariant id = articles.insert(row);
    platform::expectColumns(db(), QStringLiteral("artikelen"), QStringLiteral("art_id = :id"), {{":id", id}},
                            {{"art_actief", 1}, {"art_bdr_id", program.company()}});
}

INSTANTIATE_TEST_SUITE_P(Engines, OrdersServicesTest, testsupport::engines(), testsupport::engineName);

} // namespace

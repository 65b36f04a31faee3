#include <tripsheets/services.h>
#include <vehiclecomm/shiftimport/shiftimport.h>

#include <platform/db.h>

#include <programfixture.h>
#include <stubhttpserver.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace vehiclecomm::shiftimport;

namespace {

// Two services of one package: one with two time blocks and pauses, one of a vehicle that
// does not exist here (so the second package fails).
const char *kGoodPackage = R"(<diensten><dienst><ritstaat>77'1</ritstaat><wagennr>5</wagennr><BSN>0123456789</BSN>
<chauffeur>P1</chauffeur><kenteken>AB-12</kenteken><contant>1250</contant><treintaxi>1</treintaxi>
<km1>1,5</km1><km2>2</km2><km3>3</km3><tol1>4</tol1><tol2>5</tol2><tanken>40</tanken><regio>R9</regio>
<tijden>
<tijd><start_tijd>202612140800</start_tijd><eind_tijd>202612141000</eind_tijd><start_km>123456</start_km>
<eind_km>150000</eind_km><start_lat>51,44</start_lat><start_lon>5.49</start_lon><eind_lat>51.5</eind_lat>
<eind_lon>5.5</eind_lon><pauzes><pauze><start>202612140900</start><einde>202612140915</einde></pauze></pauzes></tijd>
<tijd><start_tijd>202612141100</start_tijd><eind_tijd>202612141130</eind_tijd><start_km>150000</start_km>
<eind_km>160000</eind_km><start_lat>51.5</start_lat><start_lon>5.5</start_lon><eind_lat>51.6</eind_lat>
<eind_lon>5.6</eind_lon><pauzes><pauze><start>202612141110</start><einde>202612141115</einde></pauze>
<pauze><start>202612141120</start><einde>202612141125</einde></pauze></pauzes></tijd>
</tijden></dienst></diensten>)";
const char *kFailedPackage = R"(<diensten><dienst><ritstaat>88</ritstaat><wagennr>999</wagennr><BSN>123456789</BSN>
<chauffeur>P1</chauffeur><tijden><tijd><start_tijd>202612140800</start_tijd><eind_tijd>202612141000</eind_tijd>
</tijd></tijden></dienst></diensten>)";

class ShiftImportTest : public testsupport::ProgramTest {
protected:
    testsupport::StubHttpServer server;
    ImportLog log;
    Folders folders{program.folder()};

    void SetUp() override
    {
        tripsheets::registerProcedures();
        db().exec(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_actief, wag_type) values (:c, 5, 1, 'T')"),
                  {{QStringLiteral(":c"), program.company()}});
        db().exec(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_naam, chf_kavri, chf_actief, chf_bsn, chf_pasnummer) values (:c, 'n', 1, 1, '', 'X')"),
                  {{QStringLiteral(":c"), program.company()}});
        db().exec(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_naam, chf_kavri, chf_actief, chf_bsn, chf_pasnummer) values (:c, 'n', 2, 1, '123456789', 'P1')"),
                  {{QStringLiteral(":c"), program.company()}});
        db().exec(QStringLiteral("update constanten set con_regio_server = :a, con_regio_inlognaam = 'jan',"
                                 " con_regio_wachtwoord = 'geheim', con_regio_debiteurb = 41, con_regio_tariefb = 42,"
                                 " con_regio_debiteur = 31, con_regio_tarief = 32 where con_bdr_id = :c"),
                  {{QStringLiteral(":a"), server.baseUrl() + QStringLiteral("/diensten")}, {QStringLiteral(":c"), program.company()}});
        folders.create();
    }
    ShiftProcessor processor(ImportOptions options = {})
    {
        return ShiftProcessor(db(), program.company(), options, {}, [](const QString &pos) {
            return Address{QStringLiteral("Straat ") + pos, QStringLiteral("1"), QStringLiteral("1234AB"), QStringLiteral("Stad")};
        }, log);
    }
    void incoming(const QString &name, const QByteArray &text)
    {
        QFile f(QDir(folders.incoming).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    int count(const QString &sql) { return db().scalar(sql).toInt(); }
};

TEST_P(ShiftImportTest, DownloadLogsInWhenAskedAndStoresTheAnswer)
{
    server.setHandler([](const testsupport::StubRequest &r) {
        if (r.headers.value("authorization") != "Basic " + QByteArray("jan:geheim").toBase64())
            return testsupport::StubResponse::xml("nee", 401);
        return testsupport::StubResponse::xml(kGoodPackage);
    });
    QString stored;
    const QString text = download(regionServer(db(), program.company(), 1), {}, folders, &stored);
    EXPECT_TRUE(text.contains(QStringLiteral("<diensten>")));
    ASSERT_EQ(server.requestCount(), 2);   // asked, then with the log-in
    EXPECT_EQ(server.requests().first().headers.value("referer"), "ZORVAN");
    EXPECT_TRUE(stored.startsWith(QStringLiteral("IN_1_")));
    EXPECT_TRUE(QFile::exists(QDir(folders.incoming).filePath(stored)));
    EXPECT_EQ(QDir(folders.backup).entryList(QDir::Files).size(), 1);

    server.clearRequests();
    ImportOptions secure;
    secure.secure = true;
    secure.backup = false;
    download(regionServer(db(), program.company(), 1), secure, folders);
    EXPECT_EQ(server.requestCount(), 1);   // the log-in goes with the first request

    db().exec(QStringLiteral("update constanten set con_regio_wachtwoord = 'fout'"));
    const int files = int(QDir(folders.incoming).entryList(QDir::Files).size());
    EXPECT_THROW(download(regionServer(db(), program.company(), 1), {}, folders), ImportError);
    EXPECT_EQ(QDir(folders.incoming).entryList(QDir::Files).size(), files);
}

TEST_P(ShiftImportTest, FileOfServerBWithAFailedPackageKeepsItsCopyAndBooksUnderB)
{
    incoming(QStringLiteral("IN_2_2612140800001.XML"), QByteArray(kGoodPackage) + "\n" + kFailedPackage);
    processor().processIncoming(folders);

    EXPECT_TRUE(QDir(folders.incoming).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QFile::exists(QDir(folders.errors).filePath(QStringLiteral("IN_2_2612140800001.XML"))));
    EXPECT_EQ(log.cfLog, QStringList{QStringLiteral("Wagen 999 bestaat niet")});

    // Each time block has a sheet of its own under the B key; the quote in the number is data.
    QSqlQuery q = db().read(QStringLiteral("select lsn_id, lsn_kilometerstand_aanvang, lsn_actie, lsn_status from ritstaten"
                                           " where lsn_omschrijving = :k order by lsn_id"),
                            {{QStringLiteral(":k"), QStringLiteral("TER-2_77'1")}});
    QList<int> sheets;
    while (q.next()) {
        sheets << q.value(0).toInt();
        EXPECT_EQ(q.value(2).toString(), QStringLiteral("E"));
        EXPECT_EQ(q.value(3).toInt(), 1);
    }
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select lsn_kilometerstand_aanvang from ritstaten where lsn_id = :id"),
                                 {{QStringLiteral(":id"), sheets[0]}}).toDouble(), 123.456);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from pauzes where pau_lsn_id = :id"),
                              {{QStringLiteral(":id"), sheets[i]}}).toInt(), i + 1);
        QSqlQuery ride = db().read(QStringLiteral("select pla_bedrag, pla_reiziger, pla_tarief_bedrijf, pla_filter, pla_status,"
                                                  " pla_ophstraat, pla_minuten from planning where pla_lsn = :id"),
                                   {{QStringLiteral(":id"), sheets[i]}});
        ASSERT_TRUE(ride.next());
        EXPECT_DOUBLE_EQ(ride.value(0).toDouble(), 12.50);
        EXPECT_EQ(ride.value(1).toInt(), 41);
        EXPECT_EQ(ride.value(2).toInt(), 42);
        EXPECT_EQ(ride.value(3).toString(), QStringLiteral("2"));
        EXPECT_EQ(ride.value(4).toString(), QStringLiteral("V"));
        EXPECT_EQ(ride.value(6).toInt(), i == 0 ? 120 : 30);
        if (i == 0) {
            EXPECT_EQ(ride.value(5).toString(), QStringLiteral("Straat 51.44,5.49"));
        }
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from brandstof where bra_liters = 40 and bra_odometer_vorig > 123.4 and bra_odometer_huidig > 149.9")), 1);
}

TEST_P(ShiftImportTest, BothServersEndToEnd)
{
    // Server A sends one good package; server B a good one and one of an unknown vehicle.
    server.route(QStringLiteral("/a"), testsupport::StubResponse::xml(QByteArray(kGoodPackage).replace("77'1", "A1")));
    server.route(QStringLiteral("/b"), testsupport::StubResponse::xml(QByteArray(kGoodPackage).replace("77'1", "B1") + kFailedPackage));
    db().exec(QStringLiteral("update constanten set con_regio_server = :a, con_regio_serverb = :b where con_bdr_id = :c"),
              {{QStringLiteral(":a"), server.baseUrl() + QStringLiteral("/a")}, {QStringLiteral(":b"), server.baseUrl() + QStringLiteral("/b")},
               {QStringLiteral(":c"), program.company()}});
    QString a, b;
    download(regionServer(db(), program.company(), 1), {}, folders, &a);
    download(regionServer(db(), program.company(), 2), {}, folders, &b);
    processor().processIncoming(folders);

    EXPECT_EQ(count(QStringLiteral("select count(*) from ritstaten where lsn_omschrijving = 'TER-1_A1'")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ritstaten where lsn_omschrijving = 'TER-2_B1'")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from planning where pla_reiziger = 31")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from planning where pla_reiziger = 41")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from pauzes")), 6);
    // Only B's file failed in part: its copy is kept, A's is gone.
    EXPECT_EQ(QDir(folders.errors).entryList(QDir::Files), QStringList{b});
}

TEST_P(ShiftImportTest, ASecondPackageForTheSameServiceUpdatesItsSheetsAndAGoodFileLeavesNoCopy)
{
    incoming(QStringLiteral("IN_1_1.XML"), kGoodPackage);
    processor().processIncoming(folders);
    incoming(QStringLiteral("IN_1_2.XML"), kGoodPackage);
    processor().processIncoming(folders);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ritstaten where lsn_omschrijving = 'TER-1_77''1'")), 2);
    EXPECT_TRUE(QDir(folders.errors).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from planning where pla_reiziger = 31")), 4);
}

TEST_P(ShiftImportTest, DriverChecksAndBrokenPackages)
{
    // No BSN in the service: no driver, rather than the first one without a number.
    const QString noBsn = QString::fromLatin1(kGoodPackage).replace(QStringLiteral("<BSN>0123456789</BSN>"), QString());
    EXPECT_FALSE(processor().processPackage(noBsn, QStringLiteral("IN_1_3.XML")));
    EXPECT_EQ(log.cfLog.last(), QStringLiteral("Chauffeur P1 bestaat niet"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from ritstaten")), 0);

    ImportOptions byPass;
    byPass.useBsn = false;
    EXPECT_TRUE(processor(byPass).processPackage(noBsn, QStringLiteral("IN_1_3.XML")));

    const QString badTime = QString::fromLatin1(kGoodPackage).replace(QStringLiteral("202612141130"), QStringLiteral("2026-12-14"));
    const int before = count(QStringLiteral("select count(*) from planning"));
    EXPECT_THROW(processor().processPackage(badTime, QStringLiteral("IN_1_4.XML")), ImportError);
    EXPECT_EQ(count(QStringLiteral("select count(*) from planning")), before);   // the package is undone

    bool incomplete = false;
    EXPECT_EQ(splitPackages(QStringLiteral("<diensten>a</diensten><diensten>b"), &incomplete).size(), 1);
    EXPECT_TRUE(incomplete);
    EXPECT_EQ(serverOfFile(QStringLiteral("/x/IN_2_99.XML")), 2);
    EXPECT_EQ(serverOfFile(QStringLiteral("OTHER.XML")), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ShiftImportTest, testsupport::engines(), testsupport::engineName);

} // namespace

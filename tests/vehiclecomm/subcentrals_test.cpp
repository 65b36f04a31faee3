#include <vehiclecomm/services.h>
#include <vehiclecomm/subcentrals/subcentralrides.h>

#include <platform/db.h>

#include <programfixture.h>

#include <gtest/gtest.h>

namespace {

// The sub-central rides overview and the queue hand-over.
class SubcentralRidesTest : public testsupport::ProgramTest {
protected:
    int sub = 0, subB = 0;

    void SetUp() override
    {
        sub = int(db().insert(QStringLiteral("insert into subcentrales (sub_bdr_id, sub_omschrijving) values (:c, 'Alfa') returning sub_id"),
                              {{QStringLiteral(":c"), program.company()}}));
        subB = int(db().insert(QStringLiteral("insert into subcentrales (sub_bdr_id, sub_omschrijving) values (:c, 'Beta') returning sub_id"),
                               {{QStringLiteral(":c"), program.company()}}));
    }
    int ride(const QString &street, int route = 0, int van = 0, int wagen = 0)
    {
        return int(db().insert(QStringLiteral("insert into planning (pla_bdr_id, pla_subcentrale, pla_ophstraat, pla_datum, pla_tijdstip,"
                                              " pla_route, pla_van, pla_planning, pla_status, pla_mirelta_status, pla_soortrit)"
                                              " values (:c, :s, :st, :d, :d, :r, :v, :w, 'T', 1, 'S') returning pla_id"),
                               {{QStringLiteral(":c"), program.company()}, {QStringLiteral(":s"), sub},
                                {QStringLiteral(":st"), street}, {QStringLiteral(":d"), QDateTime(QDate::currentDate(), QTime(10, 0))},
                                {QStringLiteral(":r"), route}, {QStringLiteral(":v"), van}, {QStringLiteral(":w"), wagen}}));
    }
    QList<int> listed(const vehiclecomm::RidesFilter &f)
    {
        const vehiclecomm::Statement s = vehiclecomm::subcentralRidesStatement(f, program.company());
        QSqlQuery q = db().read(s.sql, s.binds);
        QList<int> ids;
        while (q.next())
            ids << q.value(QStringLiteral("pla_id")).toInt();
        return ids;
    }
    QVariant value(const QString &column, int id)
    {
        return db().scalar(QStringLiteral("select ") + column + QStringLiteral(" from planning where pla_id = :id"),
                           {{QStringLiteral(":id"), id}});
    }
};

TEST_P(SubcentralRidesTest, SearchTextIsBoundAndThePeriodCoversTheNextMidnight)
{
    const int quoted = ride(QStringLiteral("'t Hoogt"));
    const int plain = ride(QStringLiteral("Markt"));
    const int other = int(db().insert(QStringLiteral("insert into planning (pla_bdr_id, pla_subcentrale, pla_datum, pla_tijdstip)"
                                                     " values (:c, 0, :d, :d) returning pla_id"),
                                      {{QStringLiteral(":c"), program.company()}, {QStringLiteral(":d"), QDateTime::currentDateTime()}}));
    vehiclecomm::RidesFilter f;
    f.minDatum = f.maxDatum = QDate::currentDate();
    EXPECT_EQ(listed(f), (QList<int>{quoted, plain}));   // not the ride without sub-central
    Q_UNUSED(other);

    f.kind = vehiclecomm::RidesFilter::Kind::Search;
    f.text = QStringLiteral("'T HOO");
    EXPECT_EQ(listed(f), QList<int>{quoted});
    // "%" and "_" typed are searched for, not wildcards.
    for (const char *typed : {"%", "'t_hoo", "mark_"}) {
        f.text = QString::fromLatin1(typed);
        EXPECT_TRUE(listed(f).isEmpty()) << typed;
    }
    f.text = QStringLiteral("'T HOO");
    f.minDatum = f.maxDatum = QDate::currentDate().addDays(-1);   // the period last taken counts
    EXPECT_TRUE(listed(f).isEmpty());

    db().exec(QStringLiteral("update planning set pla_datum = :d, pla_tijdstip = :d where pla_id = :id"),
              {{QStringLiteral(":d"), QDateTime(QDate::currentDate(), QTime(0, 0))}, {QStringLiteral(":id"), quoted}});
    f.kind = vehiclecomm::RidesFilter::Kind::Period;
    EXPECT_EQ(listed(f), QList<int>{quoted});   // D-1 up to and including D 00:00

    f.kind = vehiclecomm::RidesFilter::Kind::InternalRide;
    f.number = plain;
    f.statusIndex = 2;   // "Bevestigd"
    EXPECT_EQ(listed(f), QList<int>{plain});
    f.unconfirmedByCustomers = true;
    db().exec(QStringLiteral("update planning set pla_klant_email = 1"));
    EXPECT_TRUE(listed(f).isEmpty());
}

TEST_P(SubcentralRidesTest, TakeBackQueuesDeletesForTheRouteAndAStaleListIsRefused)
{
    const int vehicle = int(db().insert(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_actief, wag_dat_id)"
                                                       " values (:c, 7, 1, 22) returning wag_id"),
                                        {{QStringLiteral(":c"), program.company()}}));
    const int head = ride(QStringLiteral("A"), 9, 1, vehicle);
    ride(QStringLiteral("B"), 9, 2, vehicle);
    ride(QStringLiteral("C"), 9, 3, 0);

    EXPECT_FALSE(vehiclecomm::takeBack(db(), program.company(), {head, 9}));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from berichtenbox where bbo_soort = 22 and bbo_actie = 2"
                                         " and bbo_bdr_id = :c"), {{QStringLiteral(":c"), program.company()}}).toInt(), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from planning where pla_route = 9 and pla_status = 'W'"
                                         " and pla_subcentrale = 0")).toInt(), 3);
    // A second workstation's list still shows the route: nothing is queued again.
    EXPECT_EQ(vehiclecomm::takeBack(db(), program.company(), {head, 9}).value_or(QString()).left(24),
              QStringLiteral("De rit is niet meer bij "));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from berichtenbox")).toInt(), 2);
}

TEST_P(SubcentralRidesTest, MoveSplitAndDissolve)
{
    const int vehicle = int(db().insert(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_actief) values (:c, 12, 1)"
                                                       " returning wag_id"), {{QStringLiteral(":c"), program.company()}}));
    const int head = ride(QStringLiteral("A"), 4, 1);
    const int second = ride(QStringLiteral("B"), 4, 2);
    db().exec(QStringLiteral("insert into planningroutes (pro_id, pro_pla_id) values (4, :a), (4, :b)"),
              {{QStringLiteral(":a"), head}, {QStringLiteral(":b"), second}});

    EXPECT_EQ(vehiclecomm::moveToSubcentral(db(), program.company(), {head, 4}, subB),
              std::optional<QString>(QStringLiteral("De subcentrale heeft geen terminal account")));
    db().exec(QStringLiteral("insert into terminals (ter_bdr_id, ter_sub_id, ter_wagen) values (:c, :s, :w)"),
              {{QStringLiteral(":c"), program.company()}, {QStringLiteral(":s"), subB}, {QStringLiteral(":w"), vehicle}});
    EXPECT_FALSE(vehiclecomm::moveToSubcentral(db(), program.company(), {head, 4}, subB));
    EXPECT_EQ(value(QStringLiteral("pla_planning_kavri"), second).toInt(), 12);
    EXPECT_EQ(value(QStringLiteral("pla_subcentrale"), second).toInt(), subB);

    const std::optional<int> copy = vehiclecomm::splitRide(db(), program.company(), second);
    ASSERT_TRUE(copy);
    EXPECT_EQ(value(QStringLiteral("pla_route"), *copy).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("pla_ophstraat"), *copy).toString(), QStringLiteral("B"));
    EXPECT_EQ(value(QStringLiteral("pla_route"), second).toInt(), 4);
    // The split ride stays in its route, membership and all, so the route grid still lists it;
    // the copy joins no route.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from planningroutes where pro_id = 4 and pro_pla_id in (:a, :b)"),
                          {{QStringLiteral(":a"), head}, {QStringLiteral(":b"), second}})
                  .toInt(),
              2);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from planningroutes where pro_pla_id = :c"),
                          {{QStringLiteral(":c"), *copy}})
                  .toInt(),
              0);

    EXPECT_FALSE(vehiclecomm::takeBackAndDissolve(db(), program.company(), {head, 4}));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from planning where pla_route = 4")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from berichtenbox")).toInt(), 0);
}

TEST_P(SubcentralRidesTest, QueueHandOverAndItsStatusWindowRows)
{
    const int r = ride(QStringLiteral("A"));
    EXPECT_FALSE(vehiclecomm::queueHandOver(db(), r, 0));
    EXPECT_TRUE(vehiclecomm::queueHandOver(db(), r, sub));
    const auto rows = vehiclecomm::subcentralStatusRows(db(), program.company(), r);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(vehiclecomm::subcentralStatusTypeText(rows[0].sus_type), QStringLiteral("Nieuwe ritopdracht"));
    EXPECT_EQ(vehiclecomm::subcentralStatusText(rows[0].sus_status), QStringLiteral("Aangeboden"));
    db().exec(QStringLiteral("update subcentralestatus set sus_status = -1"));
    EXPECT_TRUE(vehiclecomm::resetSubcentralStatus(db(), program.company(), rows[0].sus_id));
    EXPECT_FALSE(vehiclecomm::resetSubcentralStatus(db(), program.company(), 0));
    EXPECT_EQ(db().scalar(QStringLiteral("select sus_status from subcentralestatus")).toInt(), 0);

    // A kind-18 vehicle without sub-central: the warning, once for the route, and no row.
    EXPECT_EQ(vehiclecomm::handOverRides(nullptr, db(), program.company(), {r, r}, 18, {}, 0, program.folder()), 0);
    EXPECT_EQ(program.prompts.messages.size(), 1u);
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Wagen is niet gekoppeld aan een subcentrale"));
    EXPECT_EQ(vehiclecomm::handOverRides(nullptr, db(), program.company(), {r}, 18, {}, sub, program.folder()), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from subcentralestatus where sus_type = 1")).toInt(), 2);

    QString refusal;
    EXPECT_FALSE(vehiclecomm::soapHandOver(db(), program.company(), r, QStringLiteral("ABC"), program.folder(), &refusal));
    EXPECT_EQ(refusal, QStringLiteral("Geen informatie gevonden voor de soap dienst of niet actief"));

    // Taken by the partner: the main window's bottom bar says so.
    vehiclecomm::setPluginFolder(QStringLiteral(FAKE_PLUGIN_DIR));
    db().exec(QStringLiteral("insert into webservices (web_bdr_id, web_code, web_omschrijving, web_inlognaam, web_terminalcode)"
                             " values (:c, 'S', 'Partner', 'INSERTED', 'ABC')"),
              {{QStringLiteral(":c"), program.company()}});
    EXPECT_EQ(vehiclecomm::soapHandOver(db(), program.company(), r, QStringLiteral("ABC"), program.folder(), &refusal),
              std::optional<QString>(QStringLiteral("INSERTED")));
    EXPECT_EQ(program.host.lastMessage(), QStringLiteral("Ritopdracht %1 werd verstuurd naar onderaannemer").arg(r));
    vehiclecomm::setPluginFolder(QString());
}

INSTANTIATE_TEST_SUITE_P(Engines, SubcentralRidesTest, testsupport::engines(), testsupport::engineName);

} // namespace

#include "dispatchfixture.h"

#include <dispatch/periphery/services.h>

#include <vehiclecomm/services.h>

using namespace dispatch;

namespace {

QVariantMap sampleRide()
{
    return {{"pla_id", 12345}, {"pla_route", 7}, {"pla_ophstraat", " Stationsplein "}, {"pla_ophnummer", "1"},
            {"pla_ophnummertoe", "a"}, {"pla_ophpostcode", "3511 ED"}, {"pla_ophstad", "Utrecht"},
            {"pla_besstraat", "Dorpsstraat"}, {"pla_bestnummer", "12"}, {"pla_bestnummertoe", ""},
            {"pla_bestpostcode", "1234 AB"}, {"pla_beststad", "Zeist"}, {"pla_opmerking", "Bel aan "},
            {"pla_datum", QDateTime(QDate(2024, 3, 12), QTime(0, 0))}, {"pla_tijdstip", QDateTime(QDate(2024, 3, 12), QTime(8, 5))},
            {"pla_bedrag", 12.5}, {"pla_naam_reiziger", "Jansen"}, {"pla_lopers", 1}, {"pla_rollers", 1},
            {"pla_extern_ritnummer", 99}};
}

TEST(PeripheryTexts, PlaceholdersOfBothKinds)
{
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    const QVariantMap r = sampleRide();
    struct Case {
        const char *text, *named, *numbered;
    };
    for (const Case &c : {Case{"[PIN]", "345", "[PIN]"}, Case{"[C]", "[C]", "345"},
                          Case{"[OPHNUMMER] [OPHSTRAAT]", "1a Stationsplein", "[OPHNUMMER] [OPHSTRAAT]"},
                          Case{"[BEDRAG]/[6]", "12,5/[6]", "[BEDRAG]/12,5"}, Case{"[1] [2] [3]", "[1] [2] [3]", "12345 7 Jansen"},
                          Case{"[4] > [5]", "[4] > [5]", "Stationsplein  1a Utrecht > Dorpsstraat 12 Zeist"},
                          Case{"[TIJDSTIP] [9] [B] [A]", "08:05 [9] [B] [A]", "[TIJDSTIP] 08:05 12-03-2024 99"}}) {
        EXPECT_EQ(fillNamedPlaceholders(c.text, r, false, nl), c.named) << c.text;
        EXPECT_EQ(fillNumberedPlaceholders(c.text, r, nl), c.numbered) << c.text;
    }
    EXPECT_EQ(fillNamedPlaceholders("[NAAMKLANT]", r, false, nl), "[NAAMKLANT]");
    EXPECT_EQ(fillNamedPlaceholders("[NAAMKLANT]", r, true, nl), "Jansen");
    EXPECT_EQ(pinOf(42), "42");
}

TEST(PeripheryTexts, BuiltInCustomerTextGoesOutInLowerCaseOnOneLine)
{
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    const QStringList lines = customerSmsLines(sampleRide(), nl);
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines.at(6), "op 12-03-2024 ");
    EXPECT_EQ(lines.at(7), "om 08:05 ");
    EXPECT_EQ(lines.at(8), "voor Jansen ");
    EXPECT_EQ(lines.at(9), "- bedrag: 12,50 ");
    EXPECT_EQ(lines.at(10), "- personen: 2");
    const QString sent = smsForGateway(lines.join('\n') + "\r\nÉÉN");
    EXPECT_FALSE(sent.contains('\n'));
    EXPECT_FALSE(sent.contains('\r'));
    EXPECT_TRUE(sent.startsWith("bevestiging ritopdracht van stationsplein 1 a 3511 ed utrecht  naar "));
    EXPECT_TRUE(sent.endsWith("- personen: 2ÉÉn"));   // only A to Z are lowered
    EXPECT_EQ(driverSmsLines(sampleRide(), nl),
              QStringList({"Rit:12345-", "Stationsplein 1 a ", "3511 ED Utrecht- EUR: 12,5 NM:Jansen"}));
}

TEST(PeripheryTexts, CalendarItemParsesBackAsOneEventWithItsReminder)
{
    QVariantMap r = sampleRide();
    r.insert("pla_datumtijd", QDateTime(QDate(2024, 3, 12), QTime(23, 30)));
    r.insert("pla_tijdstip_locatie", QDateTime(QDate(1899, 12, 30), QTime(0, 15)));
    r.insert("pla_opmerking", "Rolstoel, achterin; graag");
    CalendarItem item = calendarItemOf(r, QLocale(QLocale::Dutch));
    EXPECT_EQ(item.importance, 1);
    EXPECT_TRUE(item.recipient.isEmpty());
    const QString ics = QString::fromUtf8(toICalendar(item, QDateTime::currentDateTime()));
    // Unfold the folded lines, then read the properties back.
    QString unfolded = ics;
    unfolded.replace("\r\n ", "");
    QMap<QString, QString> props;
    for (const QString &line : unfolded.split("\r\n", Qt::SkipEmptyParts))
        if (!props.contains(line.section(':', 0, 0)))   // the event's own, not its alarm's
            props.insert(line.section(':', 0, 0), line.section(':', 1, -1));
    EXPECT_EQ(unfolded.count("BEGIN:VEVENT"), 1);
    EXPECT_EQ(props.value("SUMMARY"), "RIT 12345 Jansen");
    EXPECT_EQ(props.value("DTSTART"), "20240312T233000");
    EXPECT_EQ(props.value("DTEND"), "20240313T001500");   // past midnight: the next day
    EXPECT_EQ(props.value("TRIGGER"), "-PT10M");
    EXPECT_EQ(props.value("PRIORITY"), "5");
    EXPECT_TRUE(props.value("DESCRIPTION").contains("Rolstoel\\, achterin\\; graag"));
    EXPECT_TRUE(props.value("DESCRIPTION").contains("Bedrag: 12\\,50"));
    EXPECT_FALSE(props.contains("ATTENDEE;ROLE=REQ-PARTICIPANT;RSVP=TRUE"));
    for (const QString &line : ics.split("\r\n"))
        EXPECT_LE(line.toUtf8().size(), 75);

    r.insert("pla_vip", 1);
    r.insert("pla_email", "klant@example.nl");
    item = calendarItemOf(r, QLocale(QLocale::Dutch));
    EXPECT_EQ(item.importance, 2);
    EXPECT_TRUE(QString::fromUtf8(toICalendar(item, QDateTime::currentDateTime())).contains("mailto:klant@example.nl"));
}

TEST(PeripheryTexts, MapTextsAndOverviewBlocks)
{
    QList<QVariantMap> route;
    for (int i = 1; i <= 3; ++i)
        route << QVariantMap{{"pla_ophstraat", QString("Van%1").arg(i)}, {"pla_ophnummer", i}, {"pla_ophstad", "A"},
                             {"pla_besstraat", QString("Naar%1").arg(i)}, {"pla_bestnummer", i}, {"pla_beststad", "B"}};
    EXPECT_EQ(waypointText(route), "wp.0=Van1 1 A&wp.1=Naar1 1 B&wp.2=Van2 2 A&wp.3=Naar2 2 B&wp.4=Van3 3 A&wp.5=Naar3 3 B");
    EXPECT_EQ(waypointText({route.first()}), "wp.0=Van1 1 A&wp.1=Naar1 1 B");
    EXPECT_DOUBLE_EQ(mapCoordinate("52,0907"), 52.0907);
    EXPECT_DOUBLE_EQ(mapCoordinate(" 5.1214"), 5.1214);

    const QDateTime day(QDate(2024, 3, 12), QTime(0, 0));
    const OverviewItem late = overviewItem(1, "x", "T", day, QDateTime(QDate(1899, 12, 30), QTime(23, 30)),
                                           QDateTime(QDate(1899, 12, 30), QTime(0, 15)));
    EXPECT_EQ(late.start, QDateTime(QDate(2024, 3, 12), QTime(23, 30)));
    EXPECT_EQ(late.stop, QDateTime(QDate(2024, 3, 13), QTime(0, 15)));
    const OverviewItem zero = overviewItem(2, "y", "B", day, QDateTime(QDate(2024, 3, 12), QTime(9, 0)),
                                           QDateTime(QDate(2024, 3, 12), QTime(9, 0)));
    EXPECT_EQ(zero.start, zero.stop);
}

class PeripheryTest : public DispatchTest {
protected:
    int count(const QString &sql, const QVariantMap &binds = {}) { return db().scalar(sql, binds).toInt(); }
    QVariant ride(int id, const char *column)
    {
        return db().scalar(QStringLiteral("select %1 from planning where pla_id = :r").arg(QLatin1String(column)), {{":r", id}});
    }
    int transactions(int code, int rit)
    {
        return count("select count(*) from transacties where tra_code = :c and tra_rit = :r", {{":c", code}, {":r", rit}});
    }
    QString remark(int code, int rit)
    {
        return db().scalar("select tra_opmerking from transacties where tra_code = :c and tra_rit = :r", {{":c", code}, {":r", rit}})
            .toString();
    }
    int waiting(const QVariantMap &extra = {})
    {
        QVariantMap v{{"pla_status", "W"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v.insert(it.key(), it.value());
        return addRide(QDateTime::currentDateTime().addSecs(3600), v);
    }
};

TEST_P(PeripheryTest, SickAndBetterReportsKeepOneOpenReportAndMarkFutureRosters)
{
    const int chf = addDriver(5, "Pietersen");
    db().exec("update chauffeurs set chf_actief = 1, chf_werktelefoon = '0301234567' where chf_id = :c", {{":c", chf}});
    const QDateTime now = QDateTime::currentDateTime();
    for (const int hours : {-5, 5})
        db().exec("insert into uurroosters (uur_chf_id, uur_bdr_id, uur_aanvang, uur_isziek) values (:c, :b, :a, 0)",
                  {{":c", chf}, {":b", company()}, {":a", now.addSecs(hours * 3600)}});
    const auto rosterMarks = [&] {
        return db().scalar("select coalesce(sum(uur_isziek), 0) from uurroosters where uur_chf_id = :c and uur_aanvang >= :n",
                           {{":c", chf}, {":n", now}}).toInt()
               * 10
               + db().scalar("select coalesce(sum(uur_isziek), 0) from uurroosters where uur_chf_id = :c and uur_aanvang < :n",
                             {{":c", chf}, {":n", now}}).toInt();
    };

    SickReport first = registerSickness(db(), company(), program.user(), "Planner", chf, true, now);
    EXPECT_TRUE(first.found);
    EXPECT_FALSE(first.hadOpenReport);
    EXPECT_EQ(sicknessMailBody(first), "Naam: Pietersen<BR>Datum: " + now.toString("dd-MM-yyyy HH:mm")
                                           + " - melding Planner<BR>Telefoon: 0301234567<BR><BR>");
    EXPECT_TRUE(registerSickness(db(), company(), program.user(), "Planner", chf, true, now).hadOpenReport);
    EXPECT_EQ(count("select count(*) from ziekmeldingen where zie_chf_id = :c and zie_status = 0", {{":c", chf}}), 1);
    EXPECT_EQ(count("select chf_isziek from chauffeurs where chf_id = :c", {{":c", chf}}), 1);
    EXPECT_EQ(rosterMarks(), 10);   // the roster that started before now keeps its mark
    EXPECT_EQ(db().scalar("select zie_opmerking from ziekmeldingen where zie_chf_id = :c", {{":c", chf}}).toString(),
              "Ziekmelding via agenda");

    // A second open report (entered elsewhere): only the first is ended.
    db().exec("insert into ziekmeldingen (zie_chf_id, zie_status, zie_toelichting) values (:c, 0, 'later')", {{":c", chf}});
    const SickReport better = registerSickness(db(), company(), program.user(), "Planner", chf, false, now.addSecs(60));
    EXPECT_TRUE(better.hadOpenReport);
    EXPECT_EQ(count("select count(*) from ziekmeldingen where zie_chf_id = :c and zie_status = 3", {{":c", chf}}), 1);
    EXPECT_TRUE(db().scalar("select zie_toelichting from ziekmeldingen where zie_chf_id = :c and zie_status = 3", {{":c", chf}})
                    .toString()
                    .endsWith("\r\n" + better.stamp));
    EXPECT_EQ(count("select chf_isziek from chauffeurs where chf_id = :c", {{":c", chf}}), 0);
    EXPECT_EQ(rosterMarks(), 0);

    // Another company's staff member is not found and nothing of him changes.
    const int other = program.addCompany("Ander");
    const int stranger = int(db().insert("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_actief) values (:b, 6, 'X', 1)"
                                         " returning chf_id",
                                         {{":b", other}}));
    EXPECT_FALSE(registerSickness(db(), company(), program.user(), "Planner", stranger, true, now).found);
    EXPECT_EQ(count("select count(*) from ziekmeldingen where zie_chf_id = :c", {{":c", stranger}}), 0);
}

TEST_P(PeripheryTest, PlanningOnASubcontractorVehicle)
{
    const int wag = addVehicle(31, {{"wag_subcentrale", 4}});
    const int rit = waiting({{"pla_tekst", "Klant heeft een hond"}, {"pla_cloud", 0}, {"pla_bedrag_onder", 40}});
    EXPECT_EQ(planOnSubcontractor(db(), company(), program.user(), rit, 31), PlanResult::Planned);
    EXPECT_EQ(ride(rit, "pla_planning").toInt(), wag);
    EXPECT_EQ(ride(rit, "pla_planning_kavri").toInt(), 31);
    EXPECT_EQ(ride(rit, "pla_subcentrale").toInt(), 4);
    EXPECT_EQ(ride(rit, "pla_nooitplannen").toInt(), 1);
    EXPECT_EQ(ride(rit, "pla_bedrag_onder").toDouble(), 0.0);
    EXPECT_EQ(ride(rit, "pla_tekst").toString(), "Klant heeft een hond");   // the long text stays
    EXPECT_EQ(ride(rit, "pla_cloud").toInt(), 0);
    EXPECT_EQ(remark(201, rit), "W: 31");

    EXPECT_EQ(planOnSubcontractor(db(), company(), program.user(), rit, 0), PlanResult::Removed);
    EXPECT_EQ(ride(rit, "pla_planning").toInt(), 0);
    EXPECT_EQ(ride(rit, "pla_cloud").toInt(), 2);
    EXPECT_EQ(transactions(201, rit), 2);

    EXPECT_EQ(planOnSubcontractor(db(), company(), program.user(), rit, 99), PlanResult::UnknownVehicle);
    // A ride another workstation assigned meanwhile is left alone.
    db().exec("update planning set pla_status = 'T' where pla_id = :r", {{":r", rit}});
    EXPECT_EQ(planOnSubcontractor(db(), company(), program.user(), rit, 31), PlanResult::NotWaiting);
    EXPECT_EQ(ride(rit, "pla_planning").toInt(), 0);

    // A route: every waiting ride of it, no transaction.
    const int a = waiting({{"pla_route", 70}}), b = waiting({{"pla_route", 70}});
    EXPECT_EQ(planOnSubcontractor(db(), company(), program.user(), a, 31), PlanResult::Planned);
    EXPECT_EQ(ride(b, "pla_planning").toInt(), wag);
    EXPECT_EQ(transactions(201, a) + transactions(201, b), 0);
}

TEST_P(PeripheryTest, PlanningByTheOutboundRide)
{
    addVehicle(8);
    const int out = waiting({{"pla_opmerking", "H555"}, {"pla_planning_kavri", 8}, {"pla_planning", 77},
                             {"pla_planning_chauffeur", 3}, {"pla_subcentrale", 2}});
    const int back = waiting({{"pla_extern", 555}});
    const int bystander = waiting({{"pla_extern", 555}});
    EXPECT_TRUE(planByOutboundRide(db(), company(), back));
    EXPECT_EQ(ride(back, "pla_planning_kavri").toInt(), 8);
    EXPECT_EQ(ride(back, "pla_planning_chauffeur").toInt(), 3);
    EXPECT_EQ(ride(back, "pla_subcentrale").toInt(), 2);
    EXPECT_EQ(ride(bystander, "pla_planning_kavri").toInt(), 0);
    EXPECT_FALSE(planByOutboundRide(db(), company(), out));   // "H0" is nobody's
}

TEST_P(PeripheryTest, SubcontractorChangeAndWithdrawalQueueOneRowPerRide)
{
    const int rbs = addVehicle(22, {{"wag_dat_id", 22}, {"wag_subcentrale", 9}});
    const int qim = addVehicle(23, {{"wag_dat_id", 6}});
    QList<int> route;
    for (int i = 1; i <= 3; ++i)
        route << waiting({{"pla_route", 500}, {"pla_van", i}, {"pla_planning", rbs}});
    EXPECT_EQ(notifySubcontractor(db(), company(), route.at(1), true), 3);
    EXPECT_EQ(count("select count(*) from berichtenbox where bbo_soort = 22 and bbo_actie = 2 and bbo_wag_id = :w", {{":w", rbs}}), 3);
    for (const int r : route) {
        EXPECT_EQ(ride(r, "pla_mirelta_status").toInt(), 5);
        EXPECT_EQ(ride(r, "pla_subcentrale").toInt(), 9);
    }
    const int single = waiting({{"pla_planning", rbs}, {"pla_mirelta_status", 1}});
    EXPECT_EQ(notifySubcontractor(db(), company(), single, false), 1);
    EXPECT_EQ(count("select count(*) from berichtenbox where bbo_actie = 3 and bbo_pla_id = :r", {{":r", single}}), 1);
    EXPECT_EQ(ride(single, "pla_mirelta_status").toInt(), 1);

    EXPECT_EQ(notifySubcontractor(db(), company(), waiting({{"pla_route", -1}, {"pla_planning", rbs}}), true), 0);
    EXPECT_EQ(notifySubcontractor(db(), company(), waiting({{"pla_planning", qim}}), true), 0);
    EXPECT_EQ(count("select count(*) from berichtenbox"), 4);
}

TEST_P(PeripheryTest, VehicleAssistantPlansTheWholeRouteFromItsNeeds)
{
    const QDate today = QDate::currentDate();
    const int wag = addVehicle(12, {{"wag_apk", QDateTime(today.addDays(30), QTime(0, 0))}});
    addVehicle(13, {{"wag_apk", QDateTime(today.addDays(-1), QTime(0, 0))}});
    const int head = waiting({{"pla_route", 88}, {"pla_is_koprit", 1}, {"pla_lopers", 9}});
    const int a = waiting({{"pla_route", 88}, {"pla_lopers", 2}}), b = waiting({{"pla_route", 88}, {"pla_lopers", 3}, {"pla_rolstoel", 1}});
    const AssistantNeed need = assistantNeed(db(), company(), a);
    EXPECT_EQ(need.lopers, 5);
    EXPECT_TRUE(need.rolstoel);

    EXPECT_EQ(planFromAssistant(db(), company(), program.user(), a, 13, today), std::nullopt);   // inspection passed
    EXPECT_EQ(ride(a, "pla_planning").toInt(), 0);
    EXPECT_EQ(planFromAssistant(db(), company(), program.user(), a, 77, today), PlanResult::UnknownVehicle);
    EXPECT_EQ(planFromAssistant(db(), company(), program.user(), a, 12, today), PlanResult::Planned);
    for (const int r : {head, a, b}) {
        EXPECT_EQ(ride(r, "pla_planning").toInt(), wag);
        EXPECT_EQ(ride(r, "pla_nooitplannen").toInt(), 1);
        EXPECT_EQ(ride(r, "pla_auto_wagen").toInt(), 0);
    }
    EXPECT_EQ(transactions(201, a), 0);

    const int single = waiting({{"pla_lopers", 2}});
    EXPECT_EQ(planFromAssistant(db(), company(), program.user(), single, 12, today), PlanResult::Planned);
    EXPECT_EQ(remark(201, single), "W: 12");
}

TEST_P(PeripheryTest, ChatLineCarriesTheVehiclesTerminalKind)
{
    const int with = addVehicle(40, {{"wag_dat_id", 5}});
    const int without = addVehicle(41, {{"wag_dat_id", QVariant()}});
    EXPECT_GT(queueChatLine(db(), company(), with, "Kom naar de centrale"), 0);
    EXPECT_GT(queueChatLine(db(), company(), without, "Hallo"), 0);
    QSqlQuery q = db().exec("select bbo_wag_id, bbo_soort, bbo_actie, bbo_pakket, bbo_pla_id, bbo_bdr_id from berichtenbox order by bbo_id");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toInt(), 5);
    EXPECT_EQ(q.value(2).toInt(), 99);
    EXPECT_EQ(q.value(3).toString(), "Kom naar de centrale");
    EXPECT_EQ(q.value(4).toInt(), 0);
    EXPECT_EQ(q.value(5).toInt(), company());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toInt(), 0);
    const int other = program.addCompany("Ander");
    const int foreign = int(db().insert("insert into wagens (wag_bdr_id, wag_kavri) values (:b, 40) returning wag_id", {{":b", other}}));
    EXPECT_EQ(queueChatLine(db(), company(), foreign, "x"), 0);
}

TEST_P(PeripheryTest, QualityFiguresCountOnlyTodaysCompletedRidesWithANorm)
{
    EXPECT_EQ(qualityFigures(db(), company(), QDate::currentDate()).rides, 0);
    db().exec("insert into externebronnenkwaliteit (ebk_eigenaar, ebk_vor_id, ebk_tb_min, ebk_tb_plus) values ('ABC', 'Z', 10, 20)");
    const QDateTime at(QDate::currentDate(), QTime(12, 0));
    auto done = [&](const QString &owner, int assignedMinutes, int arrivedMinutes) {
        return addRide(at, {{"pla_status", "V"}, {"pla_eigenaar", owner}, {"pla_soortvervoer", "Z"},
                            {"pla_tijdstip_toewijzen", at.addSecs(assignedMinutes * 60)},
                            {"pla_tijdstip_bestemmen", at.addSecs(arrivedMinutes * 60)}});
    };
    done("ABC", -30, 0);     // on time
    done("ABC", 5, -15);     // assigned late, arrived too early
    done("ABC", -30, 25);    // arrived too late
    done("ABC", -30, 15);    // within the norm
    done("XYZ", 5, 60);      // no norm: not counted
    const QualityFigures f = qualityFigures(db(), company(), QDate::currentDate());
    EXPECT_EQ(f.rides, 4);
    EXPECT_EQ(f.lateAssigned, 1);
    EXPECT_EQ(f.earlyArrived, 1);
    EXPECT_EQ(f.lateArrived, 1);
    EXPECT_EQ(qualityFigures(db(), company(), QDate::currentDate().addDays(1)).rides, 0);
}

TEST_P(PeripheryTest, OverviewHoldsWaitingRidesUpToTomorrowOfTheCompany)
{
    const QDate today = QDate::currentDate();
    const int now = addRide(QDateTime(today, QTime(23, 30)), {{"pla_status", "W"}, {"pla_tijdstip_locatie", QDateTime(today, QTime(0, 15))}});
    const int tomorrow = addRide(QDateTime(today.addDays(1), QTime(8, 0)), {{"pla_status", "W"}});
    addRide(QDateTime(today.addDays(2), QTime(8, 0)), {{"pla_status", "W"}});
    addRide(QDateTime(today, QTime(9, 0)), {{"pla_status", "V"}});
    addRide(QDateTime(today, QTime(9, 0)), {{"pla_status", "W"}}, program.addCompany("Ander"));
    const QList<OverviewItem> items = overviewItems(db(), company(), today);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0).pla_id, now);
    EXPECT_EQ(items.at(0).stop, QDateTime(today.addDays(1), QTime(0, 15)));
    EXPECT_EQ(items.at(1).pla_id, tomorrow);
}

INSTANTIATE_TEST_SUITE_P(Engines, PeripheryTest, testsupport::engines(), testsupport::engineName);

} // namespace

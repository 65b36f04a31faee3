// The rostering run on the program's tables: a four-week run over two staff groups with
// holidays, sick staff, week numbers and a night shift, compared with the rosters worked out by
// hand; what a run deletes; the entries the planner and the entry dialog write; the prints.
#include <personnel/hourrosters/rosterprints.h>
#include <personnel/rosters/rosterlinks.h>
#include <personnel/rosters/rosterstore.h>

#include <programfixture.h>

#include <platform/db.h>
#include <platform/report/run.h>

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using namespace personnel;

QDateTime at(int y, int m, int d, int hour, int minute = 0) { return QDateTime(QDate(y, m, d), QTime(hour, minute)); }

class RosterStore : public testsupport::ProgramTest {
protected:
    int insert(const char *sql, const QVariantMap &binds) { return int(db().insert(QString::fromLatin1(sql), binds)); }
    int staff(const char *name, int number, int sick = 0, int active = 1, int company = 0)
    {
        return insert("insert into chauffeurs (chf_bdr_id, chf_naam, chf_zoeknaam, chf_kavri, chf_isziek, chf_actief)"
                      " values (:b, :n, :n, :k, :s, :a) returning chf_id",
                      {{":b", company ? company : program.company()}, {":n", name}, {":k", number}, {":s", sick},
                       {":a", active}});
    }
    int group(const char *name)
    {
        return insert("insert into basisuurroostergroepen (bug_omschrijving) values (:n) returning bug_id", {{":n", name}});
    }
    int activity(const char *name)
    {
        return insert("insert into activiteiten (act_omschrijving, act_actief) values (:n, 1) returning act_id",
                      {{":n", name}});
    }
    int baseRoster(const char *subject, int bug, int act, QTime from, QTime to, std::array<int, 7> days)
    {
        QVariantMap b{{":b", program.company()}, {":o", subject}, {":g", bug}, {":a", act},
                      {":van", QDateTime(QDate(2026, 1, 1), from)}, {":tot", QDateTime(QDate(2026, 1, 1), to)}};
        for (int d = 0; d < 7; ++d)
            b.insert(QStringLiteral(":d%1").arg(d + 1), days[d]);
        return insert("insert into basisuurroosters (bas_bdr_id, bas_onderwerp, bas_bug_id, bas_act_id, bas_aanvang,"
                      " bas_einde, bas_actief, bas_kleur, bas_afbeelding, bas_1, bas_2, bas_3, bas_4, bas_5, bas_6, bas_7)"
                      " values (:b, :o, :g, :a, :van, :tot, 1, 255, 2, :d1, :d2, :d3, :d4, :d5, :d6, :d7) returning bas_id",
                      b);
    }
    int link(int chf, int bas, int method, int vehicle = 0, int active = 1, const char *name = "Koppeling")
    {
        return insert("insert into basisuurroostersperpersoon (bup_chf_id, bup_bas_id, bup_methode, bup_wagen, bup_actief,"
                      " bup_omschrijving) values (:c, :b, :m, :w, :a, :o) returning bup_id",
                      {{":c", chf}, {":b", bas}, {":m", method}, {":w", vehicle}, {":a", active}, {":o", name}});
    }
    int vehicle(int number, int active = 1)
    {
        return insert("insert into wagens (wag_bdr_id, wag_kavri, wag_zoeker, wag_actief) values (:b, :k, :z, :a)"
                      " returning wag_id",
                      {{":b", program.company()}, {":k", number}, {":z", QString("Wagen %1").arg(number)}, {":a", active}});
    }
    int entry(int chf, const QDateTime &from, const QDateTime &to, int method = 0, int bug = 0, int company = 0)
    {
        return insert("insert into uurroosters (uur_chf_id, uur_bdr_id, uur_aanvang, uur_einde, uur_methode, uur_basisgroep,"
                      " uur_onderwerp, uur_act_id, uur_isziek) values (:c, :b, :a, :e, :m, :g, 'Hand', 1, 0) returning uur_id",
                      {{":c", chf}, {":b", company ? company : program.company()}, {":a", from}, {":e", to}, {":m", method},
                       {":g", bug}});
    }
    int duty(int chf, const QDateTime &from, const QDateTime &to)
    {
        return insert("insert into dienstoverzicht (die_chf_id, die_aanvang, die_einde) values (:c, :a, :e) returning die_id",
                      {{":c", chf}, {":a", from}, {":e", to}});
    }
    int preplanning(int chf, int wag, int act, const QDateTime &from, const QDateTime &to)
    {
        return insert("insert into voorplanningwagens (vpw_chauffeur, vpw_wag_id, vpw_dienstsoort, vpw_aanvang, vpw_einde)"
                      " values (:c, :w, :a, :van, :tot) returning vpw_id",
                      {{":c", chf}, {":w", wag}, {":a", act}, {":van", from}, {":tot", to}});
    }
    int count(const char *sql, const QVariantMap &binds = {}) { return db().scalar(QString::fromLatin1(sql), binds).toInt(); }
    // The start and end of a row, as "yyyy-MM-dd hh:mm hh:mm".
    QString times(const char *table, const char *prefix, const char *key, int id)
    {
        QSqlQuery q = db().exec(QString("select %2_aanvang, %2_einde from %1 where %3 = :id").arg(table, prefix, key),
                                {{":id", id}});
        return q.next() ? q.value(0).toDateTime().toString("yyyy-MM-dd hh:mm ") + q.value(1).toDateTime().toString("hh:mm")
                        : QString();
    }
    // A member's automatic entries as "dd-MM hh:mm-hh:mm", with "*" before a holiday entry.
    QStringList rostered(int chf)
    {
        QStringList out;
        QSqlQuery q = db().exec("select uur_aanvang, uur_einde, uur_onderwerp, uur_act_id from uurroosters"
                                " where uur_chf_id = :c and uur_methode = 1 and uur_bdr_id = :b and uur_aanvang >= :from"
                                " order by uur_aanvang",
                                {{":c", chf}, {":b", program.company()}, {":from", at(2026, 12, 21, 0)}});
        while (q.next()) {
            const bool holiday = q.value(2).toString().startsWith("* ") && q.value(3).toInt() == m_holiday;
            out << (holiday ? "*" : "") + q.value(0).toDateTime().toString("dd-MM hh:mm") + "-"
                       + q.value(1).toDateTime().toString("hh:mm");
        }
        return out;
    }
    int m_holiday = 0;
};

QStringList weekdays(const QList<QDate> &mondays, const QSet<QDate> &holidays = {})
{
    QStringList out;
    for (const QDate &monday : mondays)
        for (int d = 0; d < 5; ++d) {
            const QDate day = monday.addDays(d);
            out << (holidays.contains(day) ? "*" : "") + day.toString("dd-MM") + " 07:00-15:00";
        }
    return out;
}

// Four weeks over the turn of 2026, whose ISO weeks are 52, 53, 1 and 2, for staff numbers 1 to 4
// of the group "Chauffeurs":
// - Jan (1): every weekday 07:00-15:00 with vehicle 7, on holiday from 28 to 30 December (both at
//   midnight), so 28 and 29 December are holiday entries and 30 December is not;
// - Piet (2): the night shift of Saturdays (22:00-06:00) in odd weeks, so 2 and 9 January (weeks
//   53 and 1, both odd), and a link to the other group's base roster;
// - Klaas (3): reported sick, not rostered;
// - Henk (4): weekdays in the listed weeks 52 and 2, and an inactive link;
// - Kees (9): outside the range; his automatic entry of the group after the period goes.
TEST_P(RosterStore, AFourWeekRunOverGroupsAndHolidaysGivesTheHandComputedRosters)
{
    const int company = program.company();
    const int drivers = group("Chauffeurs"), office = group("Kantoor");
    const int work = activity("Rijden");
    m_holiday = activity("Vakantie");
    db().exec("update constanten set con_rooster_vakantie = :v where con_bdr_id = :b", {{":v", m_holiday}, {":b", company}});
    const int early = baseRoster("Vroege dienst", drivers, work, QTime(7, 0), QTime(15, 0), {1, 1, 1, 1, 1, 0, 0});
    const int night = baseRoster("Nachtdienst", drivers, work, QTime(22, 0), QTime(6, 0), {0, 0, 0, 0, 0, 1, 0});
    const int desk = baseRoster("Kantoor", office, work, QTime(9, 0), QTime(17, 0), {1, 1, 1, 1, 1, 0, 0});
    const int jan = staff("Jan", 1), piet = staff("Piet", 2), klaas = staff("Klaas", 3, 1), henk = staff("Henk", 4),
              kees = staff("Kees", 9);
    const int car = vehicle(7);
    link(jan, early, MethodAltijd, car);
    link(piet, night, MethodOnevenWeken);
    link(piet, desk, MethodAltijd);
    link(klaas, early, MethodAltijd);
    link(henk, early, MethodWeeknummers);
    link(henk, night, MethodAltijd, 0, 0);
    link(kees, early, MethodAltijd);
    storeRosterWeeks(db(), henk, early, {52, 2});
    db().exec("insert into roostervakanties (vak_chf_id, vak_start, vak_einde) values (:c, :a, :e)",
              {{":c", jan}, {":a", at(2026, 12, 28, 0)}, {":e", at(2026, 12, 30, 0)}});
    // What stands before the run.
    const int handMade = entry(jan, at(2026, 12, 22, 18), at(2026, 12, 22, 20));
    const int before = entry(jan, at(2026, 12, 20, 7), at(2026, 12, 20, 15), 1, drivers);
    const int otherGroup = entry(piet, at(2026, 12, 22, 9), at(2026, 12, 22, 17), 1, office);
    const int outsideRange = entry(kees, at(2027, 2, 1, 7), at(2027, 2, 1, 15), 1, drivers);
    const int otherCompany = entry(jan, at(2027, 1, 5, 7), at(2027, 1, 5, 15), 1, drivers, program.addCompany("Ander"));
    const int inside = duty(jan, at(2026, 12, 22, 8), at(2026, 12, 22, 12));
    const int overlapping = duty(jan, at(2026, 12, 23, 6), at(2026, 12, 23, 9));
    const int onHoliday = duty(jan, at(2026, 12, 28, 8), at(2026, 12, 28, 10));
    const int stretched = preplanning(jan, car, work, at(2026, 12, 21, 6), at(2026, 12, 21, 12));

    EXPECT_EQ(times("voorplanningwagens", "vpw", "vpw_id", stretched), "2026-12-21 06:00 12:00");

    rostering::Request r;
    r.Startdatum = QDate(2026, 12, 21);
    r.Einddatum = QDate(2027, 1, 17);
    r.Vanaf = "1";
    r.tm = "4";
    r.bug_id = drivers;
    r.bug_omschrijving = "Chauffeurs";
    QStringList statuses;
    int members = 0;
    RunProgress progress;
    progress.started = [&](int n) { members = n; };
    progress.status = [&](const QString &s) { statuses << s; };
    runRostering(db(), company, r, progress);

    const QList<QDate> allMondays{QDate(2026, 12, 21), QDate(2026, 12, 28), QDate(2027, 1, 4), QDate(2027, 1, 11)};
    const QStringList janExpected = weekdays(allMondays, {QDate(2026, 12, 28), QDate(2026, 12, 29)});
    const auto check = [&] {
        EXPECT_EQ(rostered(jan), janExpected);
        EXPECT_EQ(rostered(piet), (QStringList{"22-12 09:00-17:00", "02-01 22:00-06:00", "09-01 22:00-06:00"}))
            << "the other group's entry stays; week 53 and week 1 are both odd";
        EXPECT_TRUE(rostered(klaas).isEmpty());
        EXPECT_EQ(rostered(henk), weekdays({QDate(2026, 12, 21), QDate(2027, 1, 11)}));
        EXPECT_TRUE(rostered(kees).isEmpty()) << "the group's automatic entries go from the first day on, for everyone";
        EXPECT_EQ(count("select count(*) from uurroosters where uur_id in (:a, :b, :c)",
                        {{":a", handMade}, {":b", before}, {":c", otherCompany}}),
                  3)
            << "made by hand, before the first day or another company's: they stay";
        // The working times: one per entry outside the holiday; the one that only overlaps stays.
        EXPECT_EQ(count("select count(*) from dienstoverzicht where die_chf_id = :c", {{":c", jan}}), 18 + 1);
        EXPECT_EQ(count("select count(*) from dienstoverzicht where die_id in (:a, :b, :c)",
                        {{":a", inside}, {":b", overlapping}, {":c", onHoliday}}),
                  1);
        EXPECT_EQ(count("select count(*) from dienstoverzicht where die_chf_id = :c and die_rooster > 0", {{":c", henk}}), 10);
        EXPECT_EQ(count("select count(*) from dienstoverzicht where die_chf_id = :c", {{":c", piet}}), 2);
        // The pre-planning: one row per working day of Jan, each tied to the entry of its times.
        EXPECT_EQ(count("select count(*) from voorplanningwagens where vpw_chauffeur = :c", {{":c", jan}}), 18);
        EXPECT_EQ(count("select count(*) from voorplanningwagens inner join uurroosters on uur_id = vpw_rooster"
                        " where vpw_chauffeur = :c and uur_aanvang = vpw_aanvang and uur_einde = vpw_einde"
                        " and vpw_soortvervoer = 'P' and vpw_wag_id = :w",
                        {{":c", jan}, {":w", car}}),
                  18);
        EXPECT_EQ(times("voorplanningwagens", "vpw", "vpw_id", stretched), "2026-12-21 07:00 15:00");
        platform::expectColumns(db(), "voorplanningwagens", "vpw_id = :id", {{":id", stretched}},
                                {{"vpw_omschrijving", "Vroege dienst"},
                                 {"vpw_toelichting", "Jan - Chauffeurs - Koppeling"}});
    };
    check();
    EXPECT_EQ(count("select count(*) from uurroosters where uur_id = :id", {{":id", otherGroup}}), 1);
    EXPECT_EQ(count("select count(*) from uurroosters where uur_id = :id", {{":id", outsideRange}}), 0);
    EXPECT_EQ(members, 4);
    EXPECT_TRUE(statuses.contains("GEEN VERWERKING ZIEKENROOSTER VOOR: KLAAS"));
    EXPECT_EQ(statuses.mid(0, 2), (QStringList{"Verwijderen bestaande roosters...", "Openen bestanden..."}));

    // Once more with the deletion: the same rosters, working times and pre-planning.
    runRostering(db(), company, r);
    check();

    // Without it every entry is written a second time.
    r.AllesVerwijderen = false;
    runRostering(db(), company, r);
    EXPECT_EQ(rostered(henk).size(), 20);
    EXPECT_EQ(rostered(jan).size(), 40);
}

TEST_P(RosterStore, AFailingRunLeavesNothingWritten)
{
    const int drivers = group("Chauffeurs"), work = activity("Rijden");
    const int jan = staff("Jan", 1);
    link(jan, baseRoster("Vroeg", drivers, work, QTime(7, 0), QTime(15, 0), {1, 1, 1, 1, 1, 1, 1}), MethodAltijd);
    const int kept = entry(jan, at(2026, 5, 2, 7), at(2026, 5, 2, 15), 1, drivers);
    rostering::Request r;
    r.Startdatum = QDate(2026, 5, 1);
    r.Einddatum = QDate(2026, 5, 7);
    r.Vanaf = "1";
    r.tm = "1";
    r.bug_id = drivers;
    RunProgress progress;
    progress.advanced = [](int) {
        throw platform::DbError(platform::DbFailure::ConnectionBroken, QStringLiteral("verbinding verbroken"));
    };
    EXPECT_THROW(runRostering(db(), program.company(), r, progress), platform::DbError);
    EXPECT_EQ(count("select count(*) from uurroosters"), 1);
    EXPECT_EQ(count("select count(*) from uurroosters where uur_id = :id", {{":id", kept}}), 1);
    EXPECT_EQ(count("select count(*) from dienstoverzicht"), 0);
}

// ---- entries by hand ---------------------------------------------------------------------------------

TEST_P(RosterStore, ANewEntryStretchesOrMakesThePreplanningAndAChangedOneLeavesIt)
{
    const int work = activity("Rijden"), other = activity("Overig");
    const int jan = staff("Jan", 1), car = vehicle(7);
    const int row = preplanning(jan, car, work, at(2026, 3, 9, 6), at(2026, 3, 9, 12));
    const int foreign = preplanning(jan, car, other, at(2026, 3, 9, 6), at(2026, 3, 9, 12));
    QVariantMap e = newEntryRow({}, program.company(), at(2026, 3, 9, 7));
    e.insert("uur_chf_id", jan);
    e.insert("uur_act_id", work);
    e.insert("uur_einde", at(2026, 3, 9, 15));
    e.insert("uur_wagen", car);
    e.insert("uur_onderwerp", "Vroeg");
    const int made = storeEntry(db(), program.company(), e, true);
    ASSERT_GT(made, 0);
    EXPECT_EQ(times("voorplanningwagens", "vpw", "vpw_id", row), "2026-03-09 07:00 15:00");
    platform::expectColumns(db(), "voorplanningwagens", "vpw_id = :id", {{":id", row}},
                            {{"vpw_rooster", made}, {"vpw_omschrijving", "Vroeg"}});
    EXPECT_EQ(times("voorplanningwagens", "vpw", "vpw_id", foreign), "2026-03-09 06:00 12:00");
    platform::expectColumns(db(), "voorplanningwagens", "vpw_id = :id", {{":id", foreign}}, {{"vpw_rooster", 0}});
    EXPECT_EQ(count("select count(*) from dienstoverzicht"), 0) << "a hand-made entry writes no working time";

    // Changing its times leaves the row as it was.
    e.insert("uur_id", made);
    e.insert("uur_einde", at(2026, 3, 9, 18));
    EXPECT_EQ(storeEntry(db(), program.company(), e, true), made);
    EXPECT_EQ(times("voorplanningwagens", "vpw", "vpw_id", row), "2026-03-09 07:00 15:00");

    // Without a vehicle, or without `dp`, nothing is planned; another vehicle gets a row of its own.
    e.remove("uur_id");
    e.insert("uur_wagen", 0);
    storeEntry(db(), program.company(), e, true);
    e.insert("uur_wagen", car);
    e.insert("uur_aanvang", at(2026, 3, 10, 7));
    e.insert("uur_einde", at(2026, 3, 10, 15));
    storeEntry(db(), program.company(), e, false);
    EXPECT_EQ(count("select count(*) from voorplanningwagens"), 2);
    const int second = vehicle(8);
    e.insert("uur_wagen", second);
    const int third = storeEntry(db(), program.company(), e, true);
    platform::expectColumns(db(), "voorplanningwagens", "vpw_wag_id = :w", {{":w", second}},
                            {{"vpw_chauffeur", jan}, {"vpw_rooster", third}});

    // An entry of another company is not changed through this one.
    const int foreignEntry = entry(jan, at(2026, 3, 9, 7), at(2026, 3, 9, 8), 0, 0, program.addCompany("Ander"));
    e.insert("uur_id", foreignEntry);
    EXPECT_EQ(storeEntry(db(), program.company(), e, true), 0);
}

TEST_P(RosterStore, DeletingAnEntryLeavesItsPreplanningWithoutDriver)
{
    const int jan = staff("Jan", 1), car = vehicle(7);
    const int e = entry(jan, at(2026, 3, 9, 7), at(2026, 3, 9, 15));
    const int row = preplanning(jan, car, 1, at(2026, 3, 9, 7), at(2026, 3, 9, 15));
    db().exec("update voorplanningwagens set vpw_rooster = :e where vpw_id = :id", {{":e", e}, {":id", row}});
    const int foreign = entry(jan, at(2026, 3, 9, 7), at(2026, 3, 9, 15), 0, 0, program.addCompany("Ander"));
    deleteEntry(db(), program.company(), e);
    deleteEntry(db(), program.company(), foreign);
    EXPECT_EQ(count("select count(*) from uurroosters"), 1) << "another company's entry stays";
    platform::expectColumns(db(), "voorplanningwagens", "vpw_id = :id", {{":id", row}}, {{"vpw_chauffeur", 0}, {"vpw_wag_id", car}});
}

TEST_P(RosterStore, ACopyOfAnAutomaticEntryStaysAutomaticInItsGroup)
{
    const int jan = staff("Jan", 1), drivers = group("Chauffeurs");
    const int e = entry(jan, at(2026, 3, 9, 22), at(2026, 3, 10, 6), 1, drivers);
    db().exec("update uurroosters set uur_basisrooster = 5, uur_kleur = 255 where uur_id = :id", {{":id", e}});
    const int copy = copyEntry(db(), program.company(), e, 5);
    EXPECT_EQ(times("uurroosters", "uur", "uur_id", copy), "2026-03-14 22:00 06:00");
    platform::expectColumns(db(), "uurroosters", "uur_id = :id", {{":id", copy}},
                            {{"uur_methode", 1},
                             {"uur_basisgroep", drivers}, {"uur_basisrooster", QVariant()}, {"uur_kleur", 255},
                             {"uur_chf_id", jan}});
    EXPECT_EQ(copyEntry(db(), program.company(), 999999, 1), 0);
}

TEST_P(RosterStore, AMoveIsWrittenOnlyWhileTheEntryIsAsThePlannerReadIt)
{
    const int jan = staff("Jan", 1), piet = staff("Piet", 2);
    const int e = entry(jan, at(2026, 3, 9, 7), at(2026, 3, 9, 15));
    EXPECT_TRUE(moveEntry(db(), program.company(), e, jan, at(2026, 3, 9, 7), at(2026, 3, 9, 15), at(2026, 3, 9, 8),
                          at(2026, 3, 9, 16)));
    EXPECT_EQ(times("uurroosters", "uur", "uur_id", e), "2026-03-09 08:00 16:00");
    // The planner still thinks 07:00-15:00: refused, nothing written.
    EXPECT_FALSE(moveEntry(db(), program.company(), e, jan, at(2026, 3, 9, 7), at(2026, 3, 9, 15), at(2026, 3, 9, 9),
                           at(2026, 3, 9, 17)));
    // Given to another staff member meanwhile: refused as well.
    db().exec("update uurroosters set uur_chf_id = :p where uur_id = :id", {{":p", piet}, {":id", e}});
    EXPECT_FALSE(moveEntry(db(), program.company(), e, jan, at(2026, 3, 9, 8), at(2026, 3, 9, 16), at(2026, 3, 9, 9),
                           at(2026, 3, 9, 17)));
    EXPECT_EQ(times("uurroosters", "uur", "uur_id", e), "2026-03-09 08:00 16:00");
    EXPECT_TRUE(storeEntryLook(db(), program.company(), e, 0x00ff00, 0, 6));
    platform::expectColumns(db(), "uurroosters", "uur_id = :id", {{":id", e}},
                            {{"uur_kleur", 0x00ff00}, {"uur_actief", 0}, {"uur_afbeelding", 6}});
}

TEST_P(RosterStore, ThePlannerListsEntriesFromItsDayOnThroughItsFilters)
{
    const int drivers = group("Chauffeurs");
    const int jan = staff("Jan", 1), piet = staff("Piet", 2, 1), gone = staff("Weg", 3, 0, 0);
    const int sub = insert("insert into subcentrales (sub_bdr_id, sub_omschrijving) values (:b, 'Noord') returning sub_id",
                           {{":b", program.company()}});
    db().exec("update chauffeurs set chf_subcentrale = :s where chf_id = :c", {{":s", sub}, {":c", piet}});
    entry(jan, at(2026, 3, 9, 22), at(2026, 3, 10, 6));            // starts before the day: not listed
    const int a = entry(jan, at(2026, 3, 10, 7), at(2026, 3, 10, 15), 1, drivers);
    const int b = entry(piet, at(2026, 3, 12, 7), at(2026, 3, 12, 15));
    entry(gone, at(2026, 3, 11, 7), at(2026, 3, 11, 15));
    entry(jan, at(2026, 3, 11, 7), at(2026, 3, 11, 15), 0, 0, program.addCompany("Ander"));
    const auto listed = [&](PlannerFilter f) {
        f.from = QDate(2026, 3, 10);
        QList<int> keys;
        const platform::RecordSet rows = plannerEntries(db(), program.company(), f);
        for (int r = 0; r < rows.rows.size(); ++r)
            keys << rows.value(r, "uur_id").toInt();
        return keys;
    };
    EXPECT_EQ(listed({}), (QList<int>{a, b}));
    EXPECT_EQ(listed({.myGroep = drivers}), QList<int>{a});
    EXPECT_EQ(listed({.myChauffeur = piet}), QList<int>{b});
    EXPECT_EQ(listed({.mySubcentrale = sub}), QList<int>{b});
    EXPECT_EQ(listed({.Zieken = true}), QList<int>{b});
    EXPECT_TRUE(listed({.myChauffeur = gone}).isEmpty()) << "staff who left are never listed";
}

TEST_P(RosterStore, ACopiedBaseRosterKeepsItsPatternUnderACutName)
{
    const int drivers = group("Chauffeurs"), work = activity("Rijden");
    const int bas = baseRoster("Een naam van precies zesendertig tek", drivers, work, QTime(22, 0), QTime(6, 0),
                               {0, 1, 0, 1, 0, 1, 0});
    db().exec("update basisuurroosters set bas_informatie = 'Met ''quotes'', en komma''s' where bas_id = :id", {{":id", bas}});
    const int copy = copyBaseRoster(db(), program.company(), bas);
    ASSERT_GT(copy, 0);
    platform::expectColumns(db(), "basisuurroosters", "bas_id = :id", {{":id", copy}},
                            {{"bas_onderwerp", "Een naam van precies zesendertig tek (ko"},
                             {"bas_informatie", "Met 'quotes', en komma's"},
                             {"bas_bug_id", drivers}, {"bas_act_id", work}, {"bas_bdr_id", program.company()},
                             {"bas_2", 1}, {"bas_3", 0}, {"bas_6", 1}, {"bas_kleur", 255}});
    EXPECT_EQ(copyBaseRoster(db(), program.addCompany("Ander"), bas), 0) << "only the company's own";
}

// ---- the prints --------------------------------------------------------------------------------------

TEST_P(RosterStore, PrintsCountHoursAndPutEntriesWithoutGroupUnderOverig)
{
    const int drivers = group("Chauffeurs"), work = activity("Rijden");
    const int jan = staff("Jan", 1), piet = staff("Piet", 2, 1);
    const auto addEntry = [&](int chf, const QDateTime &from, const QDateTime &to, int bug, int act) {
        const int e = entry(chf, from, to, 0, bug);
        db().exec("update uurroosters set uur_act_id = :a where uur_id = :id", {{":a", act}, {":id", e}});
    };
    addEntry(jan, at(2026, 3, 9, 22), at(2026, 3, 10, 6), drivers, work);
    addEntry(jan, at(2026, 3, 10, 0), at(2026, 3, 10, 2), 0, work);   // 00:00 of the next day still counts
    addEntry(piet, at(2026, 3, 9, 7), at(2026, 3, 9, 8, 30), 0, work);
    addEntry(piet, at(2026, 3, 9, 9), at(2026, 3, 9, 10), 0, 999);     // an activity that is gone: not printed
    addEntry(jan, at(2026, 3, 10, 7), at(2026, 3, 10, 8), 0, work);    // after the period
    // A company without a house number still prints its street and place at the right of every page.
    db().exec("update bedrijven set bdr_bedrijfsnaam = 'Taxi Centrum', bdr_straat = 'Stationsplein', bdr_huisnummer = '',"
              " bdr_postcode = '3511 AA', bdr_stad = 'Utrecht' where bdr_id = :b",
              {{":b", program.company()}});
    const auto pages = [&](const platform::report::Layout &layout) {
        platform::report::ReportRun run(layout, db(), [&](platform::report::DatasetParameters &p) {
            p.setParameter("Startpersoneel", 1);
            p.setParameter("Eindpersoneel", 5);
            p.setParameter("Aanvang", at(2026, 3, 9, 0));
            p.setParameter("Einde", at(2026, 3, 10, 0));
            p.setParameter("Bedrijf", program.company());
        });
        QList<QStringList> texts;
        for (int i = 0; i < run.pageCount(); ++i) {
            QStringList page;
            for (const platform::report::PageItem &item : run.page(i).items)
                if (item.kind == platform::report::PageItem::Kind::Text)
                    page << item.text;
            texts << page;
        }
        return texts;
    };
    const QList<QStringList> staffPages = pages(staffRosterLayout(db()));
    ASSERT_EQ(staffPages.size(), 2) << "a page per employee";
    EXPECT_TRUE(staffPages[0].contains("PERSONEELSROOSTER"));
    EXPECT_TRUE(staffPages[0].contains("Stationsplein")) << staffPages[0].join('|').toStdString();
    EXPECT_TRUE(staffPages[0].contains("3511 AA Utrecht"));
    EXPECT_TRUE(staffPages[0].contains("8,00")) << staffPages[0].join('|').toStdString();
    EXPECT_TRUE(staffPages[0].contains("10,00")) << "Ingeroosterd: 8 + 2 hours";
    EXPECT_FALSE(staffPages[0].contains("ZIEK"));
    EXPECT_TRUE(staffPages[1].contains("1,50"));
    EXPECT_TRUE(staffPages[1].contains("ZIEK")) << "Piet is reported sick";
    EXPECT_EQ(staffPages[1].count("1,50"), 2) << "the entry of a missing activity is left out";

    const QList<QStringList> groupPages = pages(rosterOverviewLayout(db()));
    ASSERT_EQ(groupPages.size(), 2) << "a page per group";
    EXPECT_TRUE(groupPages[0].contains("Overig")) << groupPages[0].join('|').toStdString();
    EXPECT_TRUE(groupPages[0].contains("Stationsplein"));
    EXPECT_TRUE(groupPages[0].contains("#ZIEK#"));
    EXPECT_TRUE(groupPages[1].contains("Chauffeurs"));
    EXPECT_TRUE(groupPages[1].contains("11,50")) << "the total of all entries";
    EXPECT_TRUE(groupPages[1].contains("3")) << "and their number";
}

INSTANTIATE_TEST_SUITE_P(Engines, RosterStore, testsupport::engines(), testsupport::engineName);

} // namespace

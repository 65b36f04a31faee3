#include "rosterstore.h"

#include <platform/failuretext.h>
#include <platform/db.h>
#include <platform/log.h>
#include <platform/rowwriter.h>

#include <QSqlQuery>

namespace personnel {

namespace {

using rostering::Preplanning;

// The staff a run covers: the company's active staff in the range of staff numbers.
const QString kRunStaff = QStringLiteral(
    "select chf_id from chauffeurs where chf_bdr_id = :c and chf_kavri between :van and :tm and chf_actief = 1");

QTime timeOfDay(const QVariant &value)
{
    const QTime t = value.toDateTime().time();
    return t.isValid() ? t : QTime(0, 0);
}

// The entry columns the forms write; the company is always the active one.
const QStringList kEntryColumns = {
    QStringLiteral("uur_chf_id"),     QStringLiteral("uur_aanvang"),     QStringLiteral("uur_einde"),
    QStringLiteral("uur_actief"),     QStringLiteral("uur_act_id"),      QStringLiteral("uur_informatie"),
    QStringLiteral("uur_onderwerp"),  QStringLiteral("uur_kleur"),       QStringLiteral("uur_afbeelding"),
    QStringLiteral("uur_isziek"),     QStringLiteral("uur_methode"),     QStringLiteral("uur_wagen"),
    QStringLiteral("uur_basisgroep"), QStringLiteral("uur_basisrooster")};

QVariantMap entryValues(const QVariantMap &entry, int company)
{
    QVariantMap values;
    for (const QString &c : kEntryColumns)
        if (entry.contains(c))
            values.insert(c, entry.value(c));
    values.insert(QStringLiteral("uur_bdr_id"), company);
    return values;
}

// The pre-planning step of a new entry made by hand: the row of the vehicle, driver and activity
// whose start or end lies within the entry (to the minute) keeps the later start and the later
// end and takes the entry's subject and activity; without one a row is made. Either way the row
// is tied to the entry.
void preplanEntry(platform::Db &db, int uurId, const QVariantMap &entry)
{
    const int chf = entry.value(QStringLiteral("uur_chf_id")).toInt();
    const int wag = entry.value(QStringLiteral("uur_wagen")).toInt();
    const int act = entry.value(QStringLiteral("uur_act_id")).toInt();
    const QDateTime start = entry.value(QStringLiteral("uur_aanvang")).toDateTime();
    const QDateTime end = entry.value(QStringLiteral("uur_einde")).toDateTime();
    const QString subject = entry.value(QStringLiteral("uur_onderwerp")).toString().left(50);
    QSqlQuery q = db.exec(
        QStringLiteral("select vpw_id, vpw_wag_id, vpw_chauffeur, vpw_dienstsoort, vpw_aanvang, vpw_einde"
                       " from voorplanningwagens where vpw_chauffeur = :chf and vpw_wag_id = :wag"
                       " and vpw_dienstsoort = :act and ((vpw_aanvang between :van and :tot)"
                       " or (vpw_einde between :van and :tot)) order by vpw_id"),
        {{QStringLiteral(":chf"), chf},
         {QStringLiteral(":wag"), wag},
         {QStringLiteral(":act"), act},
         {QStringLiteral(":van"), toWholeMinute(start)},
         {QStringLiteral(":tot"), toWholeMinute(end)}});
    if (q.next()) {
        Preplanning row;
        row.vpw_id = q.value(0).toInt();
        row.vpw_aanvang = q.value(4).toDateTime();
        row.vpw_einde = q.value(5).toDateTime();
        q.finish();
        rostering::stretchPreplanning(row, start, end);
        db.exec(QStringLiteral("update voorplanningwagens set vpw_aanvang = :a, vpw_einde = :e, vpw_omschrijving = :o,"
                               " vpw_dienstsoort = :act, vpw_rooster = :uur where vpw_id = :id"),
                {{QStringLiteral(":a"), row.vpw_aanvang},
                 {QStringLiteral(":e"), row.vpw_einde},
                 {QStringLiteral(":o"), subject},
                 {QStringLiteral(":act"), act},
                 {QStringLiteral(":uur"), uurId},
                 {QStringLiteral(":id"), row.vpw_id}});
        return;
    }
    db.insert(QStringLiteral("insert into voorplanningwagens (vpw_wag_id, vpw_aanvang, vpw_einde, vpw_chauffeur,"
                             " vpw_omschrijving, vpw_dienstsoort, vpw_rooster)"
                             " values (:wag, :a, :e, :chf, :o, :act, :uur) returning vpw_id"),
              {{QStringLiteral(":wag"), wag},
               {QStringLiteral(":a"), start},
               {QStringLiteral(":e"), end},
               {QStringLiteral(":chf"), chf},
               {QStringLiteral(":o"), subject},
               {QStringLiteral(":act"), act},
               {QStringLiteral(":uur"), uurId}});
}

} // namespace

RosterDefaults rosterDefaults(platform::Db &db, int company)
{
    RosterDefaults d;
    QSqlQuery q = db.exec(QStringLiteral("select con_rooster_vakantie, con_standaard_activiteit, con_standaard_uren,"
                                         " con_standaard_icoon, con_standaard_kleur, con_standaard_kleurziek"
                                         " from constanten where con_bdr_id = :c"),
                          {{QStringLiteral(":c"), company}});
    if (q.next()) {
        d.con_rooster_vakantie = q.value(0).toInt();
        d.con_standaard_activiteit = q.value(1).toInt();
        d.con_standaard_uren = q.value(2).toInt();
        d.con_standaard_icoon = q.value(3).toInt();
        d.con_standaard_kleur = q.value(4).toInt();
        d.con_standaard_kleurziek = q.value(5).toInt();
    }
    return d;
}

// ---- the rostering run -----------------------------------------------------------------------

rostering::Input readRunInput(platform::Db &db, int company, const rostering::Request &r)
{
    rostering::Input in;
    in.vakantie = rosterDefaults(db, company).con_rooster_vakantie;
    const QVariantMap scope{{QStringLiteral(":c"), company},
                            {QStringLiteral(":van"), rostering::staffNumber(r.Vanaf)},
                            {QStringLiteral(":tm"), rostering::staffNumber(r.tm)}};
    QVariantMap period = scope;
    period.insert(QStringLiteral(":from"), rostering::periodFrom(r));
    period.insert(QStringLiteral(":to"), rostering::periodTo(r));

    QSqlQuery q = db.exec(QStringLiteral("select chf_id, chf_bdr_id, chf_kavri, chf_zoeknaam, chf_isziek from chauffeurs"
                                         " where chf_id in (") + kRunStaff + QStringLiteral(") order by chf_naam, chf_id"),
                          scope);
    while (q.next())
        in.staff.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(),
                         q.value(4).toInt()});

    q = db.exec(QStringLiteral("select bup_id, bup_chf_id, bup_bas_id, bup_methode, bup_wagen, bup_omschrijving"
                               " from basisuurroostersperpersoon where bup_actief = 1 and bup_chf_id in (")
                    + kRunStaff + QStringLiteral(") order by bup_chf_id, bup_id"),
                scope);
    while (q.next())
        in.links.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                         q.value(4).toInt(), q.value(5).toString()});

    q = db.exec(QStringLiteral("select bas_id, bas_bug_id, bas_act_id, bas_actief, bas_kleur, bas_afbeelding, bas_aanvang,"
                               " bas_einde, bas_onderwerp, bas_1, bas_2, bas_3, bas_4, bas_5, bas_6, bas_7"
                               " from basisuurroosters where bas_bdr_id = :c and bas_bug_id = :g"),
                {{QStringLiteral(":c"), company}, {QStringLiteral(":g"), r.bug_id}});
    while (q.next()) {
        rostering::BaseRoster b;
        b.bas_id = q.value(0).toInt();
        b.bas_bug_id = q.value(1).toInt();
        b.bas_act_id = q.value(2).toInt();
        b.bas_actief = q.value(3).toInt();
        b.bas_kleur = q.value(4).toInt();
        b.bas_afbeelding = q.value(5).toInt();
        b.bas_aanvang = timeOfDay(q.value(6));
        b.bas_einde = timeOfDay(q.value(7));
        b.bas_onderwerp = q.value(8).toString();
        for (int day = 0; day < 7; ++day)
            b.days[day] = q.value(9 + day).toInt();
        in.baseRosters.insert(b.bas_id, b);
    }

    q = db.exec(QStringLiteral("select wee_chf_id, wee_basisrooster, wee_id from weeknummersperrooster where wee_chf_id in (")
                    + kRunStaff + QLatin1Char(')'),
                scope);
    while (q.next())
        in.weeks.insert({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()});

    q = db.exec(QStringLiteral("select vak_chf_id, vak_start, vak_einde from roostervakanties where vak_chf_id in (")
                    + kRunStaff + QLatin1Char(')'),
                scope);
    while (q.next())
        in.holidays.append({q.value(0).toInt(), q.value(1).toDateTime(), q.value(2).toDateTime()});

    q = db.exec(QStringLiteral("select die_id, die_chf_id, die_aanvang, die_einde from dienstoverzicht where die_chf_id in (")
                    + kRunStaff + QStringLiteral(") and die_aanvang >= :from and die_einde <= :to"),
                period);
    while (q.next()) {
        rostering::Duty d;
        d.die_id = q.value(0).toInt();
        d.die_chf_id = q.value(1).toInt();
        d.die_aanvang = q.value(2).toDateTime();
        d.die_einde = q.value(3).toDateTime();
        in.duties.append(d);
    }

    q = db.exec(QStringLiteral("select vpw_id, vpw_wag_id, vpw_chauffeur, vpw_dienstsoort, vpw_aanvang, vpw_einde,"
                               " vpw_omschrijving, vpw_toelichting, vpw_kleur, vpw_afbeelding, vpw_rooster"
                               " from voorplanningwagens where vpw_chauffeur in (")
                    + kRunStaff
                    + QStringLiteral(") and ((vpw_aanvang between :from and :to) or (vpw_einde between :from and :to))"),
                period);
    while (q.next()) {
        Preplanning p;
        p.vpw_id = q.value(0).toInt();
        p.vpw_wag_id = q.value(1).toInt();
        p.vpw_chauffeur = q.value(2).toInt();
        p.vpw_dienstsoort = q.value(3).toInt();
        p.vpw_aanvang = q.value(4).toDateTime();
        p.vpw_einde = q.value(5).toDateTime();
        p.vpw_omschrijving = q.value(6).toString();
        p.vpw_toelichting = q.value(7).toString();
        p.vpw_kleur = q.value(8).toInt();
        p.vpw_afbeelding = q.value(9).toInt();
        p.vpw_rooster = q.value(10).toInt();
        in.preplannings.append(p);
    }

    q = db.exec(QStringLiteral("select wag_id from wagens where wag_actief = 1 and wag_bdr_id = :c"),
                {{QStringLiteral(":c"), company}});
    while (q.next())
        in.activeVehicles.insert(q.value(0).toInt());
    return in;
}

void writePlan(platform::Db &db, const rostering::Plan &plan, const RunProgress &progress)
{
    const QString deleteDuty = QStringLiteral("delete from dienstoverzicht where die_id = :id");
    const QString insertDuty = QStringLiteral(
        "insert into dienstoverzicht (die_chf_id, die_aanvang, die_einde, die_opmerking, die_wagen, die_activiteit,"
        " die_rooster) values (:chf, :a, :e, :o, :w, :act, :r)");
    const QString insertEntry = QStringLiteral(
        "insert into uurroosters (uur_chf_id, uur_bdr_id, uur_aanvang, uur_einde, uur_actief, uur_act_id, uur_informatie,"
        " uur_onderwerp, uur_kleur, uur_afbeelding, uur_isziek, uur_methode, uur_wagen, uur_basisrooster, uur_basisgroep)"
        " values (:chf, :bdr, :a, :e, :actief, :act, :info, :o, :kleur, :afb, :ziek, :methode, :wagen, :bas, :bug)"
        " returning uur_id");
    const QString updatePreplanning = QStringLiteral(
        "update voorplanningwagens set vpw_aanvang = :a, vpw_einde = :e, vpw_omschrijving = :o, vpw_dienstsoort = :act,"
        " vpw_toelichting = :t, vpw_kleur = :kleur, vpw_afbeelding = :afb, vpw_rooster = :r where vpw_id = :id");
    const QString insertPreplanning = QStringLiteral(
        "insert into voorplanningwagens (vpw_wag_id, vpw_aanvang, vpw_einde, vpw_opdrachtgever, vpw_chauffeur,"
        " vpw_stalling_vertrek, vpw_stalling_einde, vpw_ritnummer, vpw_tarief, vpw_omschrijving, vpw_toelichting,"
        " vpw_dienstsoort, vpw_subcentrale, vpw_soortvervoer, vpw_kleur, vpw_afbeelding, vpw_referentie, vpw_rooster,"
        " vpw_werktijden) values (:w, :a, :e, 0, :chf, 0, 0, 0, 0, :o, :t, :act, 0, 'P', :kleur, :afb, '', :r, 0)");

    int done = 0;
    for (const rostering::MemberPlan &m : plan.members) {
        if (progress.status)
            for (const QString &s : m.statuses)
                progress.status(s);
        for (const int id : m.deletedDuties)
            db.exec(deleteDuty, {{QStringLiteral(":id"), id}});
        for (const rostering::Duty &d : m.newDuties)
            db.exec(insertDuty, {{QStringLiteral(":chf"), d.die_chf_id},
                                 {QStringLiteral(":a"), d.die_aanvang},
                                 {QStringLiteral(":e"), d.die_einde},
                                 {QStringLiteral(":o"), d.die_opmerking},
                                 {QStringLiteral(":w"), d.die_wagen},
                                 {QStringLiteral(":act"), d.die_activiteit},
                                 {QStringLiteral(":r"), d.die_rooster}});
        QList<qint64> keys;
        keys.reserve(m.entries.size());
        for (const rostering::Entry &e : m.entries)
            keys.append(db.insert(insertEntry, {{QStringLiteral(":chf"), e.uur_chf_id},
                                                {QStringLiteral(":bdr"), e.uur_bdr_id},
                                                {QStringLiteral(":a"), e.uur_aanvang},
                                                {QStringLiteral(":e"), e.uur_einde},
                                                {QStringLiteral(":actief"), e.uur_actief},
                                                {QStringLiteral(":act"), e.uur_act_id},
                                                {QStringLiteral(":info"), e.uur_informatie},
                                                {QStringLiteral(":o"), e.uur_onderwerp},
                                                {QStringLiteral(":kleur"), e.uur_kleur},
                                                {QStringLiteral(":afb"), e.uur_afbeelding},
                                                {QStringLiteral(":ziek"), e.uur_isziek},
                                                {QStringLiteral(":methode"), e.uur_methode},
                                                {QStringLiteral(":wagen"), e.uur_wagen},
                                                {QStringLiteral(":bas"), e.uur_basisrooster},
                                                {QStringLiteral(":bug"), e.uur_basisgroep}}));
        // The vehicles' pre-planning follows the roster where it can: a failure there is logged
        // and leaves the member's entries and working times written.
        if (!m.preplannings.isEmpty()) {
            try {
                platform::Transaction step(db);
                for (const Preplanning &p : m.preplannings) {
                    const QVariantMap values{{QStringLiteral(":a"), p.vpw_aanvang},
                                             {QStringLiteral(":e"), p.vpw_einde},
                                             {QStringLiteral(":o"), p.vpw_omschrijving},
                                             {QStringLiteral(":act"), p.vpw_dienstsoort},
                                             {QStringLiteral(":t"), p.vpw_toelichting},
                                             {QStringLiteral(":kleur"), p.vpw_kleur},
                                             {QStringLiteral(":afb"), p.vpw_afbeelding},
                                             {QStringLiteral(":r"), keys.value(p.entry)},
                                             {QStringLiteral(":id"), p.vpw_id},
                                             {QStringLiteral(":w"), p.vpw_wag_id},
                                             {QStringLiteral(":chf"), p.vpw_chauffeur}};
                    if (p.vpw_id > 0) {
                        QVariantMap update = values;
                        update.remove(QStringLiteral(":w"));
                        update.remove(QStringLiteral(":chf"));
                        db.exec(updatePreplanning, update);
                    } else {
                        QVariantMap insert = values;
                        insert.remove(QStringLiteral(":id"));
                        db.exec(insertPreplanning, insert);
                    }
                }
                step.commit();
            } catch (const platform::DbError &e) {
                platform::logLine(QStringLiteral("Voorplanning wagens niet bijgewerkt: ") + platform::failureText(e));
            }
        }
        if (progress.advanced)
            progress.advanced(++done);
    }
}

rostering::Plan runRostering(platform::Db &db, int company, const rostering::Request &r, const RunProgress &progress)
{
    platform::Transaction tx(db);
    if (r.AllesVerwijderen) {
        if (progress.status)
            progress.status(QStringLiteral("Verwijderen bestaande roosters..."));
        db.exec(QStringLiteral("delete from uurroosters where uur_methode = 1 and uur_basisgroep = :g"
                               " and uur_aanvang >= :from and uur_bdr_id = :c"),
                {{QStringLiteral(":g"), r.bug_id},
                 {QStringLiteral(":from"), rostering::periodFrom(r)},
                 {QStringLiteral(":c"), company}});
    }
    if (progress.status)
        progress.status(QStringLiteral("Openen bestanden..."));
    const rostering::Input input = readRunInput(db, company, r);
    if (progress.started)
        progress.started(int(input.staff.size()));
    const rostering::Plan plan = rostering::plan(r, input);
    writePlan(db, plan, progress);
    tx.commit();
    return plan;
}

std::pair<int, int> activeStaffNumbers(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(QStringLiteral("select min(chf_kavri), max(chf_kavri) from chauffeurs"
                                         " where chf_bdr_id = :c and chf_actief = 1"),
                          {{QStringLiteral(":c"), company}});
    return q.next() ? std::pair{q.value(0).toInt(), q.value(1).toInt()} : std::pair{0, 0};
}

platform::RecordSet activeStaff(platform::Db &db, int company)
{
    return platform::readRecords(db,
                                 QStringLiteral("select chf_id, chf_naam, chf_zoeknaam, chf_kavri from chauffeurs"
                                                " where chf_bdr_id = :c and chf_actief = 1 order by chf_naam, chf_id"),
                                 {{QStringLiteral(":c"), company}});
}

QList<platform::LookupItem> staffGroups(platform::Db &db)
{
    return platform::readLookup(
        db, QStringLiteral("select bug_id, bug_omschrijving from basisuurroostergroepen order by bug_omschrijving, bug_id"));
}

// ---- hour-roster entries ---------------------------------------------------------------------

platform::RecordSet plannerEntries(platform::Db &db, int company, const PlannerFilter &f)
{
    QString sql = QStringLiteral(
        "select uur_id, uur_chf_id, uur_aanvang, uur_einde, uur_actief, uur_act_id, uur_informatie, uur_onderwerp,"
        " uur_kleur, uur_afbeelding, uur_isziek, uur_methode, uur_wagen, uur_basisgroep, chf_naam, chf_zoeknaam,"
        " chf_kavri, chf_werktelefoon, chf_mobiel, wag_zoeker, wag_kenteken"
        " from uurroosters inner join chauffeurs on chf_id = uur_chf_id and chf_actief = 1");
    QVariantMap binds{{QStringLiteral(":c"), company}, {QStringLiteral(":from"), QDateTime(f.from, QTime(0, 0))}};
    if (f.mySubcentrale > 0) {
        sql += QStringLiteral(" and chf_subcentrale = :sub");
        binds.insert(QStringLiteral(":sub"), f.mySubcentrale);
    }
    if (f.Zieken)
        sql += QStringLiteral(" and chf_isziek = 1");
    sql += QStringLiteral(" left join wagens on wag_id = uur_wagen where uur_bdr_id = :c");
    if (f.myGroep > 0) {
        sql += QStringLiteral(" and uur_basisgroep = :g");
        binds.insert(QStringLiteral(":g"), f.myGroep);
    }
    if (f.myChauffeur > 0) {
        sql += QStringLiteral(" and uur_chf_id = :chf");
        binds.insert(QStringLiteral(":chf"), f.myChauffeur);
    }
    sql += QStringLiteral(" and uur_aanvang >= :from order by uur_aanvang, uur_id");
    return platform::readRecords(db, sql, binds);
}

QVariantMap entryRow(platform::Db &db, int company, int uurId)
{
    const platform::RecordSet set = platform::readRecords(
        db,
        QStringLiteral("select uur_id, uur_chf_id, uur_bdr_id, uur_aanvang, uur_einde, uur_actief, uur_act_id,"
                       " uur_informatie, uur_onderwerp, uur_kleur, uur_afbeelding, uur_isziek, uur_methode, uur_wagen,"
                       " uur_basisrooster, uur_basisgroep from uurroosters where uur_id = :id and uur_bdr_id = :c"),
        {{QStringLiteral(":id"), uurId}, {QStringLiteral(":c"), company}});
    return set.rows.isEmpty() ? QVariantMap() : set.map(0);
}

int storeEntry(platform::Db &db, int company, const QVariantMap &entry, bool preplanning)
{
    platform::RowWriter writer(db, QStringLiteral("uurroosters"), QStringLiteral("uur_id"));
    const QVariantMap values = entryValues(entry, company);
    const int key = entry.value(QStringLiteral("uur_id")).toInt();
    platform::Transaction tx(db);
    if (key > 0) {
        if (!writer.update(key, values, {{QStringLiteral("uur_bdr_id"), company}}))
            return 0;
        tx.commit();
        return key;
    }
    const int made = writer.insert(values).toInt();
    if (preplanning && values.value(QStringLiteral("uur_wagen")).toInt() > 0
        && values.value(QStringLiteral("uur_chf_id")).toInt() > 0) {
        try {
            platform::Transaction step(db);
            preplanEntry(db, made, values);
            step.commit();
        } catch (const platform::DbError &e) {
            platform::logLine(QStringLiteral("Voorplanning wagens niet bijgewerkt: ") + platform::failureText(e));
        }
    }
    tx.commit();
    return made;
}

void deleteEntry(platform::Db &db, int company, int uurId)
{
    platform::Transaction tx(db);
    const QVariantMap binds{{QStringLiteral(":id"), uurId}, {QStringLiteral(":c"), company}};
    if (db.scalar(QStringLiteral("select count(*) from uurroosters where uur_id = :id and uur_bdr_id = :c"), binds)
            .toInt()
        == 0)
        return;
    db.exec(QStringLiteral("update voorplanningwagens set vpw_chauffeur = 0 where vpw_rooster = :id"),
            {{QStringLiteral(":id"), uurId}});
    db.exec(QStringLiteral("delete from uurroosters where uur_id = :id and uur_bdr_id = :c"), binds);
    tx.commit();
}

int copyEntry(platform::Db &db, int company, int uurId, int days)
{
    const QVariantMap source = entryRow(db, company, uurId);
    if (source.isEmpty())
        return 0;
    platform::RowWriter writer(db, QStringLiteral("uurroosters"), QStringLiteral("uur_id"));
    return writer.insert(entryValues(copiedEntry(source, days), company)).toInt();
}

bool moveEntry(platform::Db &db, int company, int uurId, int chfId, const QDateTime &wasStart, const QDateTime &wasEnd,
               const QDateTime &start, const QDateTime &end)
{
    platform::Transaction tx(db);
    const QSqlQuery q = db.exec(QStringLiteral("update uurroosters set uur_aanvang = :a, uur_einde = :e"
                                               " where uur_id = :id and uur_bdr_id = :c and uur_chf_id = :chf"
                                               " and uur_aanvang = :wasA and uur_einde = :wasE"),
                                {{QStringLiteral(":a"), start},
                                 {QStringLiteral(":e"), end},
                                 {QStringLiteral(":id"), uurId},
                                 {QStringLiteral(":c"), company},
                                 {QStringLiteral(":chf"), chfId},
                                 {QStringLiteral(":wasA"), wasStart},
                                 {QStringLiteral(":wasE"), wasEnd}});
    if (q.numRowsAffected() != 1)
        return false;
    tx.commit();
    return true;
}

bool storeEntryLook(platform::Db &db, int company, int uurId, int kleur, int actief, int afbeelding)
{
    const QSqlQuery q = db.exec(QStringLiteral("update uurroosters set uur_kleur = :k, uur_actief = :a, uur_afbeelding = :p"
                                               " where uur_id = :id and uur_bdr_id = :c"),
                                {{QStringLiteral(":k"), kleur},
                                 {QStringLiteral(":a"), actief},
                                 {QStringLiteral(":p"), afbeelding},
                                 {QStringLiteral(":id"), uurId},
                                 {QStringLiteral(":c"), company}});
    return q.numRowsAffected() == 1;
}

QList<platform::LookupItem> entryStaff(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select chf_id, chf_zoeknaam from chauffeurs where chf_bdr_id = :c"
                                               " and chf_actief = 1 order by chf_naam, chf_id"),
                                {{QStringLiteral(":c"), company}});
}

QString staffSearchName(platform::Db &db, int company, int chfId)
{
    return db.scalar(QStringLiteral("select chf_zoeknaam from chauffeurs where chf_id = :id and chf_bdr_id = :c"),
                     {{QStringLiteral(":id"), chfId}, {QStringLiteral(":c"), company}})
        .toString();
}

// ---- base rosters ----------------------------------------------------------------------------

int copyBaseRoster(platform::Db &db, int company, int basId)
{
    const platform::RecordSet source = platform::readRecords(
        db,
        QStringLiteral("select bas_bdr_id, bas_aanvang, bas_einde, bas_actief, bas_informatie, bas_onderwerp, bas_kleur,"
                       " bas_afbeelding, bas_bug_id, bas_act_id, bas_1, bas_2, bas_3, bas_4, bas_5, bas_6, bas_7"
                       " from basisuurroosters where bas_id = :id and bas_bdr_id = :c"),
        {{QStringLiteral(":id"), basId}, {QStringLiteral(":c"), company}});
    if (source.rows.isEmpty())
        return 0;
    QVariantMap copy = source.map(0);
    copy.insert(QStringLiteral("bas_onderwerp"), copiedSubject(copy.value(QStringLiteral("bas_onderwerp")).toString()));
    platform::RowWriter writer(db, QStringLiteral("basisuurroosters"), QStringLiteral("bas_id"));
    return writer.insert(copy).toInt();
}

} // namespace personnel

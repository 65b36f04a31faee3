#include "rostering.h"

#include "rosterlinks.h"

#include <algorithm>

namespace personnel::rostering {

namespace {

// The run's working-time and pre-planning statements name their moments to the second and to the
// minute, so the comparisons here drop what those texts leave out.
QDateTime toSecond(const QDateTime &t)
{
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

QDateTime toMinute(const QDateTime &t)
{
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
}

bool onHoliday(const QList<const Holiday *> &holidays, const QDateTime &start)
{
    return std::any_of(holidays.begin(), holidays.end(),
                       [&](const Holiday *h) { return h->vak_start <= start && start <= h->vak_einde; });
}

// The working-time rows of the member that lie wholly inside the entry go; rows that only
// overlap it stay. Rows the run added earlier are simply dropped again.
void deleteDutiesInside(MemberPlan &member, QList<Duty> &stored, const QDateTime &start, const QDateTime &end)
{
    const QDateTime from = toSecond(start), to = toSecond(end);
    const auto inside = [&](const Duty &d) { return d.die_aanvang >= from && d.die_einde <= to; };
    for (qsizetype i = stored.size() - 1; i >= 0; --i)
        if (inside(stored[i])) {
            member.deletedDuties.append(stored[i].die_id);
            stored.removeAt(i);
        }
    member.newDuties.removeIf(inside);
}

// The vehicle pre-planning step of one entry: a matching row of the member's is stretched to the
// entry, or a new one is made. Stored rows are searched by key, then the rows made in this run.
void planPreplanning(QList<Preplanning> &rows, const Link &link, const BaseRoster &roster,
                     const Entry &entry, int entryIndex)
{
    Preplanning *row = nullptr;
    for (Preplanning &candidate : rows)
        if (preplanningMatches(candidate, entry.uur_chf_id, link.bup_wagen, roster.bas_act_id, entry.uur_aanvang,
                               entry.uur_einde)) {
            row = &candidate;
            break;
        }
    if (!row) {
        Preplanning made;
        made.vpw_wag_id = link.bup_wagen;
        made.vpw_chauffeur = entry.uur_chf_id;
        made.vpw_aanvang = entry.uur_aanvang;
        made.vpw_einde = entry.uur_einde;
        rows.append(made);
        row = &rows.last();
    } else {
        stretchPreplanning(*row, entry.uur_aanvang, entry.uur_einde);
    }
    row->vpw_omschrijving = roster.bas_onderwerp.left(50);
    row->vpw_dienstsoort = roster.bas_act_id;
    row->vpw_toelichting = entry.uur_informatie;
    row->vpw_kleur = entry.uur_kleur;
    row->vpw_afbeelding = entry.uur_afbeelding;
    row->entry = entryIndex;
}

} // namespace

int staffNumber(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

RequestCheck checkRequest(const Request &r, const QDate &today)
{
    RequestCheck check;
    if (staffNumber(r.tm) < staffNumber(r.Vanaf)) {
        check.refusal = QStringLiteral("Hoogste waarde personeelsnummer is kleiner dan de laagste waarde");
        return check;
    }
    if (r.Startdatum <= today)
        check.warnings << QStringLiteral("Aandacht: startdatum ligt niet in de toekomst");
    if (r.Startdatum >= r.Einddatum)
        check.refusal = QStringLiteral("Aandacht: einddatum ligt voor of op de startdatum");
    return check;
}

QString runQuestion(const QString &group)
{
    return QStringLiteral("Wenst u iedereen voor ") + group.toLower() + QStringLiteral(" in te roosteren?");
}

QString runDoneMessage(const QString &group)
{
    return QStringLiteral("De roosters werden aangemaakt voor de groep ") + group.toLower();
}

int Plan::entryCount() const
{
    int n = 0;
    for (const MemberPlan &m : members)
        n += int(m.entries.size());
    return n;
}

QDateTime periodFrom(const Request &r) { return QDateTime(r.Startdatum, QTime(0, 0)); }

QDateTime periodTo(const Request &r) { return QDateTime(r.Einddatum.addDays(2), QTime(0, 0)); }

bool linkApplies(const Link &link, int week, const std::set<std::tuple<int, int, int>> &weeks)
{
    switch (link.bup_methode) {
    case MethodAltijd:
        return true;
    case MethodEvenWeken:
        return week % 2 == 0;
    case MethodOnevenWeken:
        return week % 2 == 1;
    case MethodWeeknummers:
        return weeks.count({link.bup_chf_id, link.bup_bas_id, week}) > 0;
    default:
        return false;
    }
}

std::pair<QDateTime, QDateTime> shiftTimes(const BaseRoster &roster, const QDate &day)
{
    const QTime from(roster.bas_aanvang.hour(), roster.bas_aanvang.minute(), roster.bas_aanvang.second());
    const QTime to(roster.bas_einde.hour(), roster.bas_einde.minute(), roster.bas_einde.second());
    return {QDateTime(day, from), QDateTime(to < from ? day.addDays(1) : day, to)};
}

bool preplanningMatches(const Preplanning &row, int chfId, int wagId, int activity, const QDateTime &start,
                        const QDateTime &end)
{
    if (row.vpw_chauffeur != chfId || row.vpw_wag_id != wagId || row.vpw_dienstsoort != activity)
        return false;
    const QDateTime from = toMinute(start), to = toMinute(end);
    const auto within = [&](const QDateTime &t) { return t.isValid() && from <= t && t <= to; };
    return within(row.vpw_aanvang) || within(row.vpw_einde);
}

void stretchPreplanning(Preplanning &row, const QDateTime &start, const QDateTime &end)
{
    if (!row.vpw_aanvang.isValid() || row.vpw_aanvang < start)
        row.vpw_aanvang = start;
    if (!row.vpw_einde.isValid() || row.vpw_einde < end)
        row.vpw_einde = end;
}

Plan plan(const Request &r, const Input &in)
{
    // The inputs by staff member, so each member is planned from his own rows only.
    QHash<int, QList<const Link *>> links;
    for (const Link &l : in.links)
        links[l.bup_chf_id].append(&l);
    QHash<int, QList<const Holiday *>> holidays;
    for (const Holiday &h : in.holidays)
        holidays[h.vak_chf_id].append(&h);
    QHash<int, QList<Duty>> duties;
    for (const Duty &d : in.duties)
        duties[d.die_chf_id].append(d);
    QHash<int, QList<Preplanning>> preplannings;
    for (const Preplanning &p : in.preplannings)
        preplannings[p.vpw_chauffeur].append(p);
    for (QList<Preplanning> &rows : preplannings)
        std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.vpw_id < b.vpw_id; });

    Plan result;
    for (const Staff &s : in.staff) {
        MemberPlan member;
        member.chf_id = s.chf_id;
        const QString name = s.chf_zoeknaam.toUpper();
        if (s.chf_isziek == 1) {
            member.statuses << QStringLiteral("VERWERKING ZIEKENROOSTER VOOR: ") + name;
            if (!r.Zieken) {
                member.statuses << QStringLiteral("GEEN VERWERKING ZIEKENROOSTER VOOR: ") + name;
                result.members.append(member);
                continue;
            }
        } else {
            member.statuses << QStringLiteral("VERWERKING VAN: ") + name;
        }
        QList<Duty> &storedDuties = duties[s.chf_id];
        QList<Preplanning> &rows = preplannings[s.chf_id];
        const QList<const Holiday *> &ownHolidays = holidays[s.chf_id];
        for (const Link *link : links.value(s.chf_id)) {
            const auto found = in.baseRosters.constFind(link->bup_bas_id);
            if (found == in.baseRosters.constEnd() || found->bas_bug_id != r.bug_id)
                continue;
            const BaseRoster &roster = *found;
            member.statuses << QStringLiteral("CONTROLE VOOR: ") + link->bup_omschrijving.toUpper();
            const bool withVehicle = r.dp && link->bup_wagen > 0 && in.activeVehicles.contains(link->bup_wagen);
            for (QDate d = r.Startdatum; d <= r.Einddatum; d = d.addDays(1)) {
                if (!linkApplies(*link, d.weekNumber(), in.weeks) || roster.days[d.dayOfWeek() - 1] != 1)
                    continue;
                const auto [start, end] = shiftTimes(roster, d);
                Entry e;
                e.uur_chf_id = s.chf_id;
                e.uur_bdr_id = s.chf_bdr_id;
                e.uur_aanvang = start;
                e.uur_einde = end;
                e.uur_actief = roster.bas_actief;
                e.uur_act_id = roster.bas_act_id;
                e.uur_onderwerp = roster.bas_onderwerp;
                e.uur_informatie = s.chf_zoeknaam + QStringLiteral(" - ") + r.bug_omschrijving + QStringLiteral(" - ")
                                   + link->bup_omschrijving;
                e.uur_afbeelding = roster.bas_afbeelding;
                e.uur_kleur = roster.bas_kleur;
                e.uur_isziek = s.chf_isziek;
                e.uur_methode = 1;
                e.uur_basisrooster = roster.bas_id;
                e.uur_basisgroep = r.bug_id;
                e.uur_wagen = link->bup_wagen;
                if (r.wt)
                    deleteDutiesInside(member, storedDuties, start, end);
                if (onHoliday(ownHolidays, start)) {
                    // A holiday day keeps its entry, marked, with the holiday activity.
                    e.uur_onderwerp = (QStringLiteral("* ") + roster.bas_onderwerp).left(40);
                    e.uur_act_id = in.vakantie;
                } else {
                    if (r.wt) {
                        Duty duty;
                        duty.die_chf_id = s.chf_id;
                        duty.die_aanvang = start;
                        duty.die_einde = end;
                        duty.die_opmerking = roster.bas_onderwerp.left(50);
                        duty.die_wagen = link->bup_wagen;
                        duty.die_activiteit = roster.bas_act_id;
                        duty.die_rooster = link->bup_id;
                        member.newDuties.append(duty);
                    }
                    if (withVehicle)
                        planPreplanning(rows, *link, roster, e, int(member.entries.size()));
                }
                member.entries.append(e);
            }
        }
        for (const Preplanning &p : rows)
            if (p.entry >= 0)
                member.preplannings.append(p);
        result.members.append(member);
    }
    return result;
}

} // namespace personnel::rostering

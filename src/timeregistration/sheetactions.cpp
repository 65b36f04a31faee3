#include "sheetactions.h"

#include <tripsheets/services.h>
#include <shell/services.h>

#include <platform/db.h>

namespace timeregistration {

namespace {

using platform::Db;

struct SheetKeys {
    int lsnId = 0, chfId = 0, wagId = 0;
};

std::optional<SheetKeys> keysOf(Db &db, int company, int lsnId)
{
    QSqlQuery q = db.exec(QStringLiteral("select lsn_id, lsn_chf_id, lsn_wag_id from ritstaten"
                                         " where lsn_id = :id and lsn_bdr_id = :c"),
                          {{":id", lsnId}, {":c", company}});
    if (!q.next())
        return std::nullopt;
    return SheetKeys{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
}

void message(Db &db, int company, const QString &subject, const QString &text)
{
    db.exec(QStringLiteral("insert into berichten (ber_bedrijf, ber_omschrijving, ber_tekst) values (:c, :o, :t)"),
            {{":c", company}, {":o", subject}, {":t", text}});
}

void log(Db &db, int user, const SheetKeys &k, int code, const QString &remark = {})
{
    shell::LogTransactie(db, user, k.lsnId, 0, k.wagId, k.chfId, code, remark);
}

int affected(QSqlQuery q) { return q.numRowsAffected(); }

QString closedText(int lsnId)
{
    return QStringLiteral("De tijdsverantwoording van ritstaat %1 is afgesloten of bestaat niet meer; er is niets gewijzigd.")
        .arg(lsnId);
}

QString notOpenText(int lsnId)
{
    return QStringLiteral("De tijdsverantwoording van ritstaat %1 is niet open of de dienst is nog niet beëindigd;"
                          " vernieuw de lijst.")
        .arg(lsnId);
}

// The approval itself, inside the caller's transaction: false when the sheet was not an open
// registration of an ended service at the moment of the change.
bool approveInside(Db &db, int company, int user, const SheetKeys &k, const QDate &today)
{
    const int n = affected(db.exec(
        QStringLiteral("update ritstaten set lsn_tijd_stempel = 0, lsn_online = 1, lsn_online_start = :today"
                       " where lsn_id = :id and lsn_bdr_id = :c and lsn_tijd_stempel = 1 and lsn_actie = 'E'"),
        {{":today", QDateTime(today, QTime(0, 0))}, {":id", k.lsnId}, {":c", company}}));
    if (n != 1)
        return false;
    // The change of the sheet itself (45), then the approval (30).
    log(db, user, k, 45);
    message(db, company, QStringLiteral("Afsluiten tijdsverantwoording"),
            QStringLiteral("Afsluiten tijdsverantwoording afgewerkt voor ") + QString::number(k.lsnId));
    tripsheets::recomputeSheet(db, k.lsnId, company);
    log(db, user, k, 30);
    return true;
}

bool keepGoing(const Progress &progress, int done, int total) { return !progress || progress(done, total); }

} // namespace

std::optional<GridInput> gridInput(Db &db, int company, int lsnId)
{
    QSqlQuery s = db.exec(QStringLiteral("select lsn_aanvang, lsn_einde from ritstaten where lsn_id = :id and lsn_bdr_id = :c"),
                          {{":id", lsnId}, {":c", company}});
    if (!s.next())
        return std::nullopt;
    GridInput in;
    in.lsn_aanvang = s.value(0).toDateTime();
    in.lsn_einde = s.value(1).toDateTime();
    QSqlQuery b = db.exec(QStringLiteral("select pau_start, pau_einde from pauzes where pau_lsn_id = :id order by pau_start desc"),
                          {{":id", lsnId}});
    while (b.next())
        in.breaks.append({b.value(0).toDateTime(), b.value(1).toDateTime()});
    QSqlQuery r = db.exec(QStringLiteral(
        "select pla_status, pla_datumtijd, pla_tijdstip_locatie, pla_tijdstip_bestemmen, pla_tijdstip_vrijmelden,"
        " coalesce(pla_van, 0), coalesce(pla_is_materiaal, 0), coalesce(pla_lopers, 0), coalesce(pla_rollers, 0),"
        " coalesce(pla_bedrag, 0) from planning where pla_lsn = :id and pla_bdr_id = :c order by pla_datumtijd, pla_van"),
        {{":id", lsnId}, {":c", company}});
    while (r.next()) {
        GridRide ride;
        ride.pla_status = r.value(0).toString();
        ride.planned = r.value(1).toDateTime();
        ride.arrival = r.value(2).toDateTime();
        ride.boarded = r.value(3).toDateTime();
        ride.released = r.value(4).toDateTime();
        ride.pla_van = r.value(5).toInt();
        ride.pla_is_materiaal = r.value(6).toInt();
        ride.pla_lopers = r.value(7).toInt();
        ride.pla_rollers = r.value(8).toInt();
        ride.pla_bedrag = platform::Decimal::fromVariant(r.value(9));
        in.rides.append(ride);
    }
    return in;
}

std::optional<MinuteAnalysis> analyseSheet(Db &db, int company, int lsnId, AnalysisKind kind)
{
    const std::optional<GridInput> in = gridInput(db, company, lsnId);
    if (!in)
        return std::nullopt;
    const MinuteAnalysis a = analyseMinutes(*in, kind);
    const auto cents = [](platform::Decimal v) { return v.rounded(2, platform::Rounding::HalfAwayFromZero).toVariant(); };
    db.exec(QStringLiteral(
        "update ritstaten set lsn_ana = :code, lsn_ana_onbeladen = :r, lsn_ana_beladen = :b, lsn_ana_binnen_pauze = :y,"
        " lsn_ana_buiten_werk = :x, lsn_ana_werktijd = :werk, lsn_ana_pauze = :p, lsn_ana_prestatie = :prest,"
        " lsn_ana_stilstand = :w, lsn_ana_pu_opbrengst = :pu, lsn_ana_pu_beladen_opbrengst = :pub,"
        " lsn_ana_opbrengst = :opb where lsn_id = :id and lsn_bdr_id = :c"),
        {{":code", a.code}, {":r", a.R}, {":b", a.B}, {":y", a.Y}, {":x", a.X}, {":werk", a.serviceMinutes},
         {":p", a.P}, {":prest", a.performance()}, {":w", a.W}, {":pu", cents(a.revenuePerHour)},
         {":pub", cents(a.revenuePerLoadedHour)}, {":opb", cents(a.revenue)}, {":id", lsnId}, {":c", company}});
    return a;
}

bool analyseSheets(Db &db, int company, const QList<int> &lsnIds, AnalysisKind kind, const Progress &progress)
{
    platform::Transaction tx(db);
    for (int i = 0; i < lsnIds.size(); ++i) {
        if (!keepGoing(progress, i, lsnIds.size()))
            return false;
        analyseSheet(db, company, lsnIds[i], kind);
    }
    tx.commit();
    return true;
}

Outcome approveSheet(Db &db, int company, int user, int lsnId, const QDate &today)
{
    const std::optional<SheetKeys> k = keysOf(db, company, lsnId);
    if (!k)
        return {notOpenText(lsnId)};
    platform::Transaction tx(db);
    if (!approveInside(db, company, user, *k, today))
        return {notOpenText(lsnId)};
    tx.commit();
    return {};
}

int approveSheets(Db &db, int company, int user, const QList<int> &lsnIds, const QDate &today, const Progress &progress)
{
    platform::Transaction tx(db);
    int approved = 0;
    for (int i = 0; i < lsnIds.size(); ++i) {
        if (!keepGoing(progress, i, lsnIds.size()))
            return 0;
        if (const std::optional<SheetKeys> k = keysOf(db, company, lsnIds[i]))
            approved += approveInside(db, company, user, *k, today) ? 1 : 0;
    }
    tx.commit();
    return approved;
}

Outcome reopenSheet(Db &db, int company, int user, int lsnId)
{
    const std::optional<SheetKeys> k = keysOf(db, company, lsnId);
    if (!k)
        return {QStringLiteral("Ritstaat %1 bestaat niet (meer).").arg(lsnId)};
    const platform::Dialect &d = db.dialect();
    platform::Transaction tx(db);
    // The booking period is checked in the same statement, so a period closed meanwhile on
    // another workstation keeps the registration approved.
    const int n = affected(db.exec(
        QStringLiteral("update ritstaten set lsn_tijd_stempel = 1 where lsn_id = :id and lsn_bdr_id = :c"
                       " and lsn_tijd_stempel = 0 and lsn_actie = 'E' and exists (select 1 from periodes"
                       " where per_bdr_id = :c and per_status = 0 and per_jaar = %1 and per_maand = %2)")
            .arg(d.datePart(platform::Dialect::Part::Year, QStringLiteral("lsn_aanvang")),
                 d.datePart(platform::Dialect::Part::Month, QStringLiteral("lsn_aanvang"))),
        {{":id", lsnId}, {":c", company}}));
    if (n != 1)
        return {QStringLiteral("De tijdsverantwoording van ritstaat %1 kan niet heropend worden: zij is niet afgesloten"
                               " of de periode is afgesloten.")
                    .arg(lsnId)};
    message(db, company, QStringLiteral("Heropenen tijdsverantwoording"),
            QStringLiteral("Heropenen tijdsverantwoording afgewerkt voor ") + QString::number(lsnId));
    log(db, user, *k, 33);
    tx.commit();
    return {};
}

Outcome toggleOnline(Db &db, int company, int lsnId, const QDateTime &now)
{
    // Each statement checks the state it changes, so two workstations never both switch it on.
    const QVariantMap binds{{":id", lsnId}, {":c", company}, {":at", now.addDays(-31)}};
    if (affected(db.exec(QStringLiteral("update ritstaten set lsn_online = 0, lsn_online_start = :at"
                                        " where lsn_id = :id and lsn_bdr_id = :c and lsn_online = 1"),
                         binds))
        == 1)
        return {};
    QVariantMap on = binds;
    on.insert(QStringLiteral(":at"), now);
    if (affected(db.exec(QStringLiteral("update ritstaten set lsn_online = 1, lsn_online_start = :at"
                                        " where lsn_id = :id and lsn_bdr_id = :c and coalesce(lsn_online, 0) <> 1"),
                         on))
        == 1)
        return {};
    return {QStringLiteral("Ritstaat %1 bestaat niet (meer).").arg(lsnId)};
}

int copyNormTimes(Db &db, int company, int user, const QList<int> &lsnIds, const Progress &progress)
{
    const QString limit = db.dialect().limit(1);
    platform::Transaction tx(db);
    int changed = 0;
    for (int i = 0; i < lsnIds.size(); ++i) {
        if (!keepGoing(progress, i, lsnIds.size()))
            return 0;
        const std::optional<SheetKeys> k = keysOf(db, company, lsnIds[i]);
        if (!k)
            continue;
        const QVariantMap binds{{":id", k->lsnId}, {":c", company}};
        const int n = affected(db.exec(
            QStringLiteral("update ritstaten set lsn_aanvang_norm = (select pla_datumtijd from planning where pla_lsn = lsn_id"
                           " order by pla_datumtijd %1) where lsn_status = 1 and lsn_id = :id and lsn_bdr_id = :c")
                .arg(limit),
            binds));
        if (n != 1)
            continue;
        db.exec(QStringLiteral("update ritstaten set lsn_einde_norm = (select pla_tijdstip_locatie from planning"
                               " where pla_lsn = lsn_id order by pla_tijdstip_locatie desc %1)"
                               " where lsn_status = 1 and lsn_id = :id and lsn_bdr_id = :c")
                    .arg(limit),
                binds);
        log(db, user, *k, 705);
        ++changed;
    }
    tx.commit();
    return changed;
}

QList<RosterTimes> rosterTimesOfDay(Db &db, int company, int chfId, const QDate &day)
{
    QList<RosterTimes> out;
    QSqlQuery q = db.exec(QStringLiteral("select uur_aanvang, uur_einde, uur_onderwerp from uurroosters"
                                         " where uur_chf_id = :d and uur_bdr_id = :c and uur_aanvang >= :from"
                                         " and uur_aanvang < :to order by uur_aanvang"),
                          {{":d", chfId}, {":c", company}, {":from", QDateTime(day, QTime(0, 0))},
                           {":to", QDateTime(day.addDays(1), QTime(0, 0))}});
    while (q.next())
        out.append({q.value(0).toDateTime(), q.value(1).toDateTime(), q.value(2).toString()});
    return out;
}

Outcome setServiceTimes(Db &db, int company, int lsnId, const QDateTime &start, const QDateTime &end,
                        std::optional<int> activity)
{
    platform::Transaction tx(db);
    QVariantMap binds{{":a", start}, {":e", end}, {":id", lsnId}, {":c", company}};
    QString set = QStringLiteral("lsn_aanvang = :a, lsn_einde = :e");
    if (activity) {
        set += QStringLiteral(", lsn_activiteit = :act");
        binds.insert(QStringLiteral(":act"), *activity);
    }
    const int n = affected(db.exec(QStringLiteral("update ritstaten set %1 where lsn_id = :id and lsn_bdr_id = :c"
                                                  " and lsn_tijd_stempel = 1").arg(set),
                                   binds));
    if (n != 1)
        return {closedText(lsnId)};
    tripsheets::refreshDerivedColumns(db, lsnId);
    tx.commit();
    return {};
}

int addBreak(Db &db, int company, int lsnId)
{
    platform::Transaction tx(db);
    QSqlQuery q = db.exec(QStringLiteral("select lsn_aanvang from ritstaten where lsn_id = :id and lsn_bdr_id = :c"
                                         " and lsn_tijd_stempel = 1"),
                          {{":id", lsnId}, {":c", company}});
    if (!q.next())
        return 0;
    const QVariant start = q.value(0);
    const int id = int(db.insert(QStringLiteral("insert into pauzes (pau_lsn_id, pau_start, pau_einde) values (:id, :a, :a)"
                                                " returning pau_id"),
                                 {{":id", lsnId}, {":a", start}}));
    tripsheets::refreshDerivedColumns(db, lsnId);
    tx.commit();
    return id;
}

Outcome saveBreak(Db &db, int company, int lsnId, int pauId, const GridBreak &times)
{
    platform::Transaction tx(db);
    QSqlQuery q = db.exec(QStringLiteral("select lsn_aanvang, lsn_einde from ritstaten where lsn_id = :id and lsn_bdr_id = :c"
                                         " and lsn_tijd_stempel = 1"),
                          {{":id", lsnId}, {":c", company}});
    if (!q.next())
        return {closedText(lsnId)};
    const GridBreak b = clampBreak(times, q.value(0).toDateTime(), q.value(1).toDateTime());
    // The registration's state is checked again by the statement itself.
    const int n = affected(db.exec(
        QStringLiteral("update pauzes set pau_start = :a, pau_einde = :e where pau_id = :p and pau_lsn_id = :id"
                       " and exists (select 1 from ritstaten where lsn_id = :id and lsn_bdr_id = :c and lsn_tijd_stempel = 1)"),
        {{":a", b.pau_start}, {":e", b.pau_einde}, {":p", pauId}, {":id", lsnId}, {":c", company}}));
    if (n != 1)
        return {closedText(lsnId)};
    tripsheets::refreshDerivedColumns(db, lsnId);
    tx.commit();
    return {};
}

Outcome deleteBreak(Db &db, int company, int lsnId, int pauId)
{
    platform::Transaction tx(db);
    const int n = affected(db.exec(
        QStringLiteral("delete from pauzes where pau_id = :p and pau_lsn_id = :id and exists (select 1 from ritstaten"
                       " where lsn_id = :id and lsn_bdr_id = :c and lsn_tijd_stempel = 1)"),
        {{":p", pauId}, {":id", lsnId}, {":c", company}}));
    if (n != 1)
        return {closedText(lsnId)};
    tripsheets::refreshDerivedColumns(db, lsnId);
    tx.commit();
    return {};
}

void afterRegistrationChange(Db &db, int company, int user, int lsnId)
{
    const std::optional<SheetKeys> k = keysOf(db, company, lsnId);
    if (!k)
        return;
    platform::Transaction tx(db);
    log(db, user, *k, 45);
    tripsheets::recomputeSheet(db, lsnId, company);
    tx.commit();
}

bool recalculateSheets(Db &db, int company, int user, const QList<int> &lsnIds, bool withLog, const Progress &progress)
{
    platform::Transaction tx(db);
    for (int i = 0; i < lsnIds.size(); ++i) {
        if (!keepGoing(progress, i, lsnIds.size()))
            return false;
        const std::optional<SheetKeys> k = keysOf(db, company, lsnIds[i]);
        if (!k)
            continue;
        if (withLog)
            log(db, user, *k, 47);
        tripsheets::recomputeSheet(db, k->lsnId, company);
    }
    tx.commit();
    return true;
}

bool mupWarning(int chf_type_contract, const QDateTime &start, const QDateTime &end)
{
    return chf_type_contract == 2 && start.secsTo(end) / 60 < 180;
}

GridBreak clampBreak(const GridBreak &b, const QDateTime &serviceStart, const QDateTime &serviceEnd)
{
    GridBreak out = b;
    if (serviceEnd.isValid() && out.pau_einde.isValid() && out.pau_einde > serviceEnd)
        out.pau_einde = serviceEnd;
    if (serviceStart.isValid() && out.pau_start.isValid() && out.pau_start < serviceStart)
        out.pau_start = serviceStart;
    return out;
}

} // namespace timeregistration

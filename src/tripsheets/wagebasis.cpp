#include "wagebasis.h"

#include "sheetstore.h"

#include <personnel/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/utils/timeutils.h>

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace tripsheets {

namespace {

const QDateTime kWageZeroDate(QDate(1899, 12, 30), QTime(0, 0));
constexpr int kDescriptionWidth = 50;

struct WageLine {
    int lba_bron = 0;
    int lba_lsn_id = 0;
    int lba_act_id = 0;
    QDateTime lba_aanvang, lba_einde;
    QString lba_omschrijving;
    int lba_soort = kWageCounts;
};

// A line the system made before, as stored.
struct StoredLine {
    int lba_id = 0;
    WageLine line;
    int lba_minuten = 0;
    bool exported = false;
    bool used = false;
};

bool sameSource(const WageLine &a, const WageLine &b)
{
    return a.lba_bron == b.lba_bron && a.lba_lsn_id == b.lba_lsn_id && a.lba_aanvang == b.lba_aanvang;
}

bool sameLine(const WageLine &a, const WageLine &b)
{
    return sameSource(a, b) && a.lba_act_id == b.lba_act_id && a.lba_einde == b.lba_einde
        && a.lba_omschrijving == b.lba_omschrijving && a.lba_soort == b.lba_soort;
}

// What a recomputation would do: the lines to add, the stored lines to remove, and the sheets
// it could not take.
struct WagePlan {
    QList<WageLine> add;
    QList<int> remove;
    int kept = 0;
    QStringList refused;
    bool upToDate() const { return add.isEmpty() && remove.isEmpty(); }
};

QString described(const QString &text) { return text.left(kDescriptionWidth); }

// The staff member's ended sheets that reach into the period, with their payroll times: a
// line per sheet that starts in it, and its breaks.
void sheetLines(platform::Db &db, int company, int chfId, const QDateTime &from, int breakActivity,
                QList<WageLine> &lines, QStringList &refused)
{
    const PayrollTimesSql payroll = payrollTimesSql(db.engine());
    const QVariantMap binds{{QStringLiteral(":chf"), chfId}, {QStringLiteral(":c"), company},
                            {QStringLiteral(":from"), from}};
    const QString sheets = QStringLiteral(
        "lsn_chf_id = :chf and lsn_bdr_id = :c and lsn_status <> 0"
        " and (lsn_einde >= :from or (lsn_einde is null and lsn_aanvang >= :from))");
    QSqlQuery q = db.exec(QStringLiteral("select lsn_id, %1, %2, coalesce(lsn_activiteit, 0) from ritstaten where %3"
                                         " order by lsn_aanvang, lsn_id")
                              .arg(payroll.aanvang, payroll.einde, sheets),
                          binds);
    while (q.next()) {
        const int lsnId = q.value(0).toInt();
        const QDateTime aanvang = q.value(1).toDateTime(), einde = q.value(2).toDateTime();
        if (!aanvang.isValid() || !einde.isValid() || einde < aanvang) {
            if (!aanvang.isValid() || aanvang >= from)
                refused << QStringLiteral("Ritstaat %1 heeft geen geldige aanvang en einde en telt niet mee in de loonbasis")
                               .arg(lsnId);
            continue;
        }
        if (aanvang >= from && einde > aanvang)
            lines.append({kWageFromSheet, lsnId, q.value(3).toInt(), aanvang, einde,
                          described(QStringLiteral("Ritstaat %1").arg(lsnId)), kWageCounts});
    }
    q = db.exec(QStringLiteral("select pau_lsn_id, pau_start, pau_einde from pauzes inner join ritstaten on lsn_id = pau_lsn_id"
                               " where %1 and pau_start >= :from and pau_einde > pau_start order by pau_start, pau_id")
                    .arg(sheets),
                binds);
    while (q.next()) {
        const int lsnId = q.value(0).toInt();
        lines.append({kWageFromBreak, lsnId, breakActivity, q.value(1).toDateTime(), q.value(2).toDateTime(),
                      described(QStringLiteral("Pauze ritstaat %1").arg(lsnId)), kWageDeducted});
    }
}

// An interruption counts per day: the part of it on that day, and for a whole day off the
// contract hours of its weekday from midnight.
void interruptionLines(const personnel::WageInterruption &w, const std::array<platform::Decimal, 7> &hours,
                       const QDateTime &from, QList<WageLine> &lines)
{
    if (!w.aanvang.isValid() || !w.einde.isValid())
        return;
    for (QDate day = w.aanvang.date(); day.isValid() && QDateTime(day, QTime(0, 0)) < w.einde; day = day.addDays(1)) {
        const QDateTime midnight(day, QTime(0, 0));
        const QDateTime start = std::max(w.aanvang, midnight);
        QDateTime end = std::min(w.einde, QDateTime(day.addDays(1), QTime(0, 0)));
        if (end <= start || start < from)
            continue;
        // "|" on the interruption screen makes a day end at 23:59:59.
        if (start == midnight && end >= QDateTime(day, QTime(23, 59))) {
            const std::int64_t minutes = hours[std::size_t(day.dayOfWeek() - 1)].units() * 60 / platform::Decimal::kScale;
            if (minutes <= 0)
                continue;
            end = midnight.addSecs(minutes * 60);
        }
        lines.append({kWageFromInterruption, 0, w.act_id, start, end, described(w.omschrijving),
                      w.act_telling == 0 ? kWageCounts : kWageDeducted});
    }
}

QList<StoredLine> storedLines(platform::Db &db, int chfId, const QDateTime &from)
{
    QSqlQuery q = db.exec(QStringLiteral(
        "select lba_id, coalesce(lba_bron, 0), coalesce(lba_lsn_id, 0), coalesce(lba_act_id, 0), lba_aanvang, lba_einde,"
        " coalesce(lba_omschrijving, ''), coalesce(lba_soort, 0), coalesce(lba_minuten, 0), coalesce(lba_export, 0)"
        " from loonbasis where lba_chf_id = :chf and lba_aanvang >= :from and coalesce(lba_gebruiker, 0) = 0"
        " order by lba_aanvang, lba_id"),
        {{QStringLiteral(":chf"), chfId}, {QStringLiteral(":from"), from}});
    QList<StoredLine> out;
    while (q.next()) {
        StoredLine s;
        s.lba_id = q.value(0).toInt();
        s.line = {q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toDateTime(),
                  q.value(5).toDateTime(), q.value(6).toString(), q.value(7).toInt()};
        s.lba_minuten = q.value(8).toInt();
        s.exported = q.value(9).toInt() != 0;
        out.append(s);
    }
    return out;
}

// Nothing when the staff member is not the company's.
std::optional<WagePlan> planWageBasis(platform::Db &db, int company, int chfId, const QDateTime &from)
{
    const std::optional<std::array<platform::Decimal, 7>> hours = personnel::weekdayContractHours(db, company, chfId);
    if (!hours)
        return std::nullopt;
    WagePlan plan;
    QList<WageLine> wanted;
    const int breakActivity = shell::constantsRow(db, company).value(QStringLiteral("con_standaard_pauze")).toInt();
    sheetLines(db, company, chfId, from, breakActivity, wanted, plan.refused);
    for (const personnel::WageInterruption &w : personnel::wageInterruptions(db, company, chfId, from))
        interruptionLines(w, *hours, from, wanted);

    QList<StoredLine> stored = storedLines(db, chfId, from);
    for (const WageLine &line : wanted) {
        const auto found = std::find_if(stored.begin(), stored.end(), [&](const StoredLine &s) {
            if (s.used)
                return false;
            // A line marked for payroll stands for its source as it was; it is not made again.
            if (s.exported)
                return sameSource(s.line, line);
            return sameLine(s.line, line) && s.lba_minuten == wageLength(line.lba_aanvang, line.lba_einde).minutes;
        });
        if (found == stored.end()) {
            plan.add.append(line);
        } else {
            found->used = true;
            ++plan.kept;
        }
    }
    for (const StoredLine &s : stored)
        if (!s.used && !s.exported)
            plan.remove.append(s.lba_id);
    return plan;
}

void applyPlan(platform::Db &db, int chfId, const WagePlan &plan)
{
    for (int id : plan.remove)
        db.exec(QStringLiteral("delete from loonbasis where lba_id = :id and coalesce(lba_gebruiker, 0) = 0"
                               " and coalesce(lba_export, 0) = 0"),
                {{QStringLiteral(":id"), id}});
    for (const WageLine &l : plan.add) {
        const WageLength length = wageLength(l.lba_aanvang, l.lba_einde);
        db.exec(QStringLiteral("insert into loonbasis (lba_act_id, lba_aanvang, lba_einde, lba_minuten, lba_uren,"
                               " lba_omschrijving, lba_gebruiker, lba_lsn_id, lba_chf_id, lba_export, lba_soort, lba_bron)"
                               " values (:act, :aanvang, :einde, :minuten, :uren, :oms, 0, :lsn, :chf, 0, :soort, :bron)"),
                {{QStringLiteral(":act"), l.lba_act_id},
                 {QStringLiteral(":aanvang"), l.lba_aanvang},
                 {QStringLiteral(":einde"), l.lba_einde},
                 {QStringLiteral(":minuten"), length.minutes},
                 {QStringLiteral(":uren"), length.hours},
                 {QStringLiteral(":oms"), l.lba_omschrijving},
                 {QStringLiteral(":lsn"), l.lba_lsn_id},
                 {QStringLiteral(":chf"), chfId},
                 {QStringLiteral(":soort"), l.lba_soort},
                 {QStringLiteral(":bron"), l.lba_bron}});
    }
}

} // namespace

WageLength wageLength(const QDateTime &aanvang, const QDateTime &einde)
{
    if (!aanvang.isValid() || !einde.isValid())
        return {0, kWageZeroDate};
    // The time that passed: a night over the change of the clocks counts its real hours.
    qint64 minutes = platform::elapsedMinutes(aanvang, einde);
    if (einde < aanvang)
        minutes = -minutes;
    return {int(minutes), kWageZeroDate.addSecs(minutes * 60)};
}

std::optional<WageBasisResult> recomputeWageBasis(platform::Db &db, int company, int chfId, const QDate &from)
{
    platform::Transaction tx(db);
    // Two workstations recomputing the same staff member run one after the other; the second
    // finds the first one's lines right.
    if (!personnel::lockStaffMember(db, company, chfId))
        return std::nullopt;
    const std::optional<WagePlan> plan = planWageBasis(db, company, chfId, QDateTime(from, QTime(0, 0)));
    if (!plan)
        return std::nullopt;
    applyPlan(db, chfId, *plan);
    tx.commit();
    return WageBasisResult{int(plan->add.size()), int(plan->remove.size()), plan->kept};
}

platform::JobReport wageBasisJob(platform::Db &db, int company, const QDateTime &now,
                                 const platform::JobProgress &progress)
{
    const QDate from(now.date().year(), now.date().month(), 1);
    platform::JobReport report;
    const QList<int> staff = personnel::staffMemberIds(db, company);
    for (int i = 0; i < staff.size(); ++i) {
        const int chfId = staff.at(i);
        // Looking first writes nothing, so a run that finds everything right leaves the
        // database as it was.
        const std::optional<WagePlan> plan = planWageBasis(db, company, chfId, QDateTime(from, QTime(0, 0)));
        if (plan) {
            report.refused += plan->refused;
            const std::optional<WageBasisResult> result =
                plan->upToDate() ? std::nullopt : recomputeWageBasis(db, company, chfId, from);
            if (result && result->changed())
                ++report.made;
            else
                ++report.skipped;
        }
        if (progress && !progress(i + 1, int(staff.size())))
            break;
    }
    return report;
}

} // namespace tripsheets

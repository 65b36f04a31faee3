#include "systemscripts.h"

#include "statementlimit.h"

#include <shell/admin/systemscripts.h>

#include <platform/db.h>
#include <platform/failuretext.h>

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace databaseside {

namespace {

struct DueScript {
    int sys_id = 0, sys_soort = 0, sys_por_id = 0, sys_tijdslimiet = 0;
    QString sys_omschrijving, sys_opdracht;
    QDateTime sys_volgende;
};

QList<DueScript> dueScripts(platform::Db &db, int company, const QDateTime &now)
{
    QSqlQuery q = db.exec(QStringLiteral("select sys_id, sys_soort, sys_por_id, sys_omschrijving, sys_opdracht,"
                                         " sys_volgende, sys_tijdslimiet from systeemscripts where sys_bdr_id = :c"
                                         " and sys_actief = 1 and sys_volgende <= :now"
                                         " and (sys_startdatum is null or sys_startdatum <= :now)"
                                         " and (sys_einddatum is null or sys_einddatum >= :now)"
                                         " order by sys_volgende, sys_id"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":now"), now}});
    QList<DueScript> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(6).toInt(),
                    q.value(3).toString(), q.value(4).toString(), q.value(5).toDateTime()});
    return out;
}

// Takes the script for this run: its last run is now and its next one moved on, in one
// statement that holds only while the script is due and stored as it was read (so neither
// another runner nor a storer meanwhile is overlooked). False when that no longer holds. Taken
// inside the transaction of the run, it holds the script's row until that transaction ends: a
// run cut off takes nothing, and the script is due again.
bool takeScript(platform::Db &db, const DueScript &s, const QDateTime &now)
{
    const QDateTime next = nextScriptRun(s.sys_soort, s.sys_volgende, now);
    return db.exec(QStringLiteral("update systeemscripts set sys_laatste = :now, sys_volgende = :next"
                                  " where sys_id = :id and sys_actief = 1 and sys_volgende <= :now"
                                  " and sys_por_id = :por and coalesce(sys_opdracht, '') = :text"),
                   {{QStringLiteral(":now"), now}, {QStringLiteral(":next"), next}, {QStringLiteral(":id"), s.sys_id},
                    {QStringLiteral(":por"), s.sys_por_id}, {QStringLiteral(":text"), s.sys_opdracht}})
               .numRowsAffected()
        == 1;
}

void appendToLog(platform::Db &db, int scriptId, const QString &line)
{
    QStringList lines = db.scalar(QStringLiteral("select sys_logboek from systeemscripts where sys_id = :id"),
                                  {{QStringLiteral(":id"), scriptId}})
                            .toString()
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines << line;
    if (lines.size() > kScriptLogLines)
        lines = lines.mid(lines.size() - kScriptLogLines);
    db.exec(QStringLiteral("update systeemscripts set sys_logboek = :log where sys_id = :id"),
            {{QStringLiteral(":log"), lines.join(QLatin1Char('\n'))}, {QStringLiteral(":id"), scriptId}});
}

QString whatFor(const DueScript &s)
{
    const QString description = s.sys_omschrijving.trimmed();
    return description.isEmpty() ? QStringLiteral("Systeemscript %1").arg(s.sys_id)
                                 : QStringLiteral("Systeemscript %1 (%2)").arg(s.sys_id).arg(description);
}

int limitSeconds(const DueScript &s)
{
    return s.sys_tijdslimiet > 0 ? std::min(s.sys_tijdslimiet, shell::admin::kMaxScriptSeconds)
                                 : shell::admin::kDefaultScriptSeconds;
}

enum class Outcome { Ran, NotTaken, Failed };

// Carries the script out in one transaction with the run that takes it: its statements, within
// its time limit, and its log line are committed together. A failure undoes both and throws.
Outcome runScript(platform::Db &db, const DueScript &s, const QStringList &statements, const QDateTime &now)
{
    platform::Transaction tx(db);
    if (!takeScript(db, s, now))
        return Outcome::NotTaken;
    runWithin(db, statements, QDeadlineTimer(qint64(limitSeconds(s)) * 1000));
    appendToLog(db, s.sys_id, QStringLiteral("%1 Uitgevoerd").arg(now.toString(QStringLiteral("dd-MM-yyyy hh:mm"))));
    tx.commit();
    return Outcome::Ran;
}

// A script that did not run (refused, failed, past its time limit) is recorded in a transaction of
// its own: taken for this run and its reason in its log, its own work undone already.
Outcome recordFailure(platform::Db &db, const DueScript &s, const QDateTime &now, const QString &why)
{
    platform::Transaction tx(db);
    if (!takeScript(db, s, now))
        return Outcome::NotTaken;
    appendToLog(db, s.sys_id, QStringLiteral("%1 Mislukt: %2").arg(now.toString(QStringLiteral("dd-MM-yyyy hh:mm")), why));
    tx.commit();
    return Outcome::Failed;
}

} // namespace

QDateTime nextScriptRun(int sys_soort, const QDateTime &due, const QDateTime &now)
{
    if (!due.isValid())
        return {};
    // The interval choices of the scripts window (shell::admin::scriptIntervals); 8 runs once.
    int minutes = 0, days = 0, months = 0;
    switch (sys_soort) {
    case 0: minutes = 1; break;
    case 1: minutes = 5; break;
    case 2: minutes = 15; break;
    case 3: minutes = 30; break;
    case 4: minutes = 60; break;
    case 5: minutes = 120; break;
    case 6: days = 1; break;
    case 7: days = 7; break;
    case 9: days = 14; break;
    case 10: months = 1; break;
    default: return {};
    }
    if (minutes > 0) {
        const qint64 step = qint64(minutes) * 60;
        return due.addSecs((std::max<qint64>(due.secsTo(now), 0) / step + 1) * step);
    }
    if (days > 0) {
        QDateTime next = due.addDays(std::max<qint64>(due.daysTo(now), 0) / days * days);
        while (next <= now)
            next = next.addDays(days);
        return next;
    }
    // Counted from the first due time, so the 31st stays the last day of each month.
    int n = 1;
    while (due.addMonths(n * months) <= now)
        ++n;
    return due.addMonths(n * months);
}

platform::JobReport runDueScripts(platform::Db &db, int company, const QDateTime &now,
                                  const platform::JobProgress &progress)
{
    platform::JobReport report;
    const QList<DueScript> scripts = dueScripts(db, company, now);
    QHash<int, bool> mayMaintain;
    for (int i = 0; i < scripts.size(); ++i) {
        if (progress && !progress(i, int(scripts.size())))
            return report;
        const DueScript &s = scripts.at(i);
        if (!mayMaintain.contains(s.sys_por_id))
            mayMaintain.insert(s.sys_por_id,
                               s.sys_por_id > 0 && shell::admin::mayMaintainScripts(db, s.sys_por_id));
        if (!mayMaintain.value(s.sys_por_id)) {
            report.refused << QStringLiteral("%1 niet uitgevoerd: niet opgeslagen door een gebruiker met het recht om"
                                             " systeemscripts te beheren")
                                  .arg(whatFor(s));
            continue;
        }
        const QString script = shell::admin::decodeScript(s.sys_opdracht);
        // Checked again before it runs: a script stored before the check, or past the window.
        const shell::admin::ScriptStatements checked = shell::admin::scriptStatements(script, db.engine());
        QString failure = script.trimmed().isEmpty() ? QStringLiteral("leeg script") : checked.refusal;
        if (failure.isEmpty()) {
            try {
                const Outcome ran = runScript(db, s, checked.statements, now);
                if (ran == Outcome::Ran)
                    ++report.made;
                else
                    ++report.skipped;
                continue;
            } catch (const platform::DbError &e) {
                if (e.kind() == platform::DbFailure::ConnectionBroken)
                    throw;
                // Stopped from outside (the service told to stop, "Annuleren"): the script is
                // undone and due again; the run ends here.
                if (progress && !progress(i, int(scripts.size())))
                    return report;
                failure = dynamic_cast<const TimeLimitPassed *>(&e)
                              ? QStringLiteral("afgebroken na de tijdslimiet van %1, niets ervan is bewaard")
                                    .arg(limitSeconds(s) == 1 ? QStringLiteral("1 seconde")
                                                              : QStringLiteral("%1 seconden").arg(limitSeconds(s)))
                              : platform::failureText(e);
            }
        }
        if (recordFailure(db, s, now, failure) == Outcome::NotTaken) {
            ++report.skipped;
            continue;
        }
        report.refused << QStringLiteral("%1 mislukt: %2").arg(whatFor(s), failure);
    }
    if (progress)
        progress(int(scripts.size()), int(scripts.size()));
    return report;
}

} // namespace databaseside

#include "jobrunner.h"

#include "holder.h"

#include <shell/company/companies.h>

#include <platform/db.h>
#include <platform/failuretext.h>
#include <platform/log.h>

#include <QElapsedTimer>
#include <QSysInfo>
#include <QUuid>

#include <algorithm>

namespace databaseside {

namespace {

QString advisoryKey(const QString &job) { return QStringLiteral("databasetaak:") + job; }

} // namespace

JobLock::JobLock(platform::Db &db, const QString &job, int company, const QString &owner, const QDateTime &now)
    : m_db(db), m_job(job), m_owner(owner), m_company(company), m_renewed(now)
{
    if (db.engine() == platform::Engine::PostgreSQL) {
        m_held = db.scalar(QStringLiteral("select pg_try_advisory_lock(hashtext(:k), :c)"),
                           {{QStringLiteral(":k"), advisoryKey(job)}, {QStringLiteral(":c"), company}})
                     .toBool();
        return;
    }
    // A row whose holder is a process of this machine that no longer runs is free at once (the
    // only workstation crashed); one whose time ran out belongs to a runner elsewhere that stopped
    // without giving it back.
    QSqlQuery found = db.exec(QStringLiteral("select dts_eigenaar, dts_houder from databasetaaksloten"
                                             " where dts_taak = :t and dts_bdr_id = :c"),
                              {{QStringLiteral(":t"), job}, {QStringLiteral(":c"), company}});
    if (found.next() && holderGone(db, found.value(1).toString()))
        db.exec(QStringLiteral("delete from databasetaaksloten where dts_taak = :t and dts_bdr_id = :c and dts_eigenaar = :o"),
                {{QStringLiteral(":t"), job}, {QStringLiteral(":c"), company}, {QStringLiteral(":o"), found.value(0)}});
    found = QSqlQuery();
    QSqlQuery q = db.exec(QStringLiteral("insert into databasetaaksloten (dts_taak, dts_bdr_id, dts_eigenaar, dts_tot, dts_houder)"
                                         " values (:t, :c, :o, :tot, :h) on conflict (dts_taak, dts_bdr_id) do update"
                                         " set dts_eigenaar = excluded.dts_eigenaar, dts_tot = excluded.dts_tot,"
                                         " dts_houder = excluded.dts_houder"
                                         " where databasetaaksloten.dts_tot < :now returning dts_eigenaar"),
                          {{QStringLiteral(":t"), job}, {QStringLiteral(":c"), company}, {QStringLiteral(":o"), owner},
                           {QStringLiteral(":tot"), now.addSecs(kLeaseMinutes * 60)}, {QStringLiteral(":now"), now},
                           {QStringLiteral(":h"), holderOf(db)}});
    m_held = q.next() && q.value(0).toString() == owner;
}

JobLock::~JobLock()
{
    if (!m_held)
        return;
    try {
        if (m_db.engine() == platform::Engine::PostgreSQL)
            m_db.scalar(QStringLiteral("select pg_advisory_unlock(hashtext(:k), :c)"),
                        {{QStringLiteral(":k"), advisoryKey(m_job)}, {QStringLiteral(":c"), m_company}});
        else
            m_db.exec(QStringLiteral("delete from databasetaaksloten where dts_taak = :t and dts_bdr_id = :c"
                                     " and dts_eigenaar = :o"),
                      {{QStringLiteral(":t"), m_job}, {QStringLiteral(":c"), m_company}, {QStringLiteral(":o"), m_owner}});
    } catch (const platform::DbError &e) {
        // The lock goes with the connection, or its time runs out: nothing else to do here.
        platform::logLine(QStringLiteral("Databasetaak %1: vergrendeling niet vrijgegeven, %2")
                              .arg(m_job, platform::failureText(e)));
    }
}

void JobLock::renew(const QDateTime &now)
{
    if (!m_held || m_db.engine() == platform::Engine::PostgreSQL || m_renewed.secsTo(now) < 60)
        return;
    m_renewed = now;
    m_db.exec(QStringLiteral("update databasetaaksloten set dts_tot = :tot where dts_taak = :t and dts_bdr_id = :c"
                             " and dts_eigenaar = :o"),
              {{QStringLiteral(":tot"), now.addSecs(kLeaseMinutes * 60)}, {QStringLiteral(":t"), m_job},
               {QStringLiteral(":c"), m_company}, {QStringLiteral(":o"), m_owner}});
}

QString statusText(RunStatus status)
{
    switch (status) {
    case RunStatus::Running: return QStringLiteral("Bezig");
    case RunStatus::Done: return QStringLiteral("Klaar");
    case RunStatus::Failed: return QStringLiteral("Mislukt");
    case RunStatus::Cancelled: return QStringLiteral("Afgebroken");
    }
    return {};
}

namespace {

// What a run whose runner went away half-way (stopped, killed, or its connection lost) says.
const QString kBrokenOff = QStringLiteral("Afgebroken: de uitvoerder stopte voordat de taak klaar was (programma of"
                                          " service gestopt, of de verbinding met de databaseserver verbroken)");

// Whether a runner holds the job of the company at this moment: on a server a session's advisory
// lock (pg_locks shows the two keys of pg_try_advisory_lock(int, int) as classid and objid, with
// objsubid 2), on an embedded database a lock row whose time has not run out and whose holder is
// not gone.
bool lockHeld(platform::Db &db, const QString &job, int company)
{
    if (db.engine() == platform::Engine::PostgreSQL)
        return db.scalar(QStringLiteral("select count(*) from pg_locks where locktype = 'advisory' and granted"
                                        " and database = (select oid from pg_database where datname = current_database())"
                                        " and classid = cast(hashtext(:k) as oid) and objid = cast(:c as oid)"
                                        " and objsubid = 2"),
                         {{QStringLiteral(":k"), advisoryKey(job)}, {QStringLiteral(":c"), company}})
                   .toInt()
            > 0;
    QSqlQuery q = db.exec(QStringLiteral("select dts_houder from databasetaaksloten where dts_taak = :t and dts_bdr_id = :c"
                                         " and dts_tot >= :now"),
                          {{QStringLiteral(":t"), job}, {QStringLiteral(":c"), company},
                           {QStringLiteral(":now"), QDateTime::currentDateTime()}});
    return q.next() && !holderGone(db, q.value(0).toString());
}

// Whether the log makes the job due: it never ended a run, or the last run that ended started at
// least its interval ago. A run without an end is either at work (its runner holds the lock) or
// broken off; neither counts here.
bool dueByLog(platform::Db &db, const Job &job, int company, const QDateTime &now)
{
    const QVariant last = db.scalar(QStringLiteral("select max(dtr_start) from databasetaakruns"
                                                   " where dtr_taak = :t and dtr_bdr_id = :c and dtr_einde is not null"),
                                    {{QStringLiteral(":t"), job.name}, {QStringLiteral(":c"), company}});
    const QDateTime started = last.toDateTime();
    return !started.isValid() || started.addSecs(qint64(job.intervalMinutes) * 60) <= now;
}

// runJob; with `whenDue` the job runs only when the log still makes it due once the lock is
// held, since another runner may have run it between the caller's look and the lock.
RunOutcome runUnderLock(platform::Db &db, const Job &job, int company, const QDateTime &now, const QString &runner,
                        const platform::JobProgress &progress, const std::atomic<bool> *cancel, bool whenDue)
{
    RunOutcome out;
    QElapsedTimer clock;
    clock.start();
    const QString owner = runner + QLatin1Char(' ') + QUuid::createUuid().toString(QUuid::WithoutBraces);
    JobLock lock(db, job.name, company, owner.left(100), QDateTime::currentDateTime());
    if (!lock.held())
        return out;
    // With the lock held no other run of the job is at work: one still marked running was cut off.
    db.exec(QStringLiteral("update databasetaakruns set dtr_status = :s, dtr_meldingen = :m"
                           " where dtr_taak = :t and dtr_bdr_id = :c and dtr_status = :running"),
            {{QStringLiteral(":s"), int(RunStatus::Cancelled)}, {QStringLiteral(":m"), kBrokenOff},
             {QStringLiteral(":t"), job.name}, {QStringLiteral(":c"), company},
             {QStringLiteral(":running"), int(RunStatus::Running)}});
    if (whenDue && !dueByLog(db, job, company, now))
        return out;
    out.ran = true;
    JobRun &r = out.run;
    r.dtr_taak = job.name;
    r.dtr_bdr_id = company;
    r.dtr_start = now;
    r.dtr_uitvoerder = runner.left(100);
    r.dtr_id = db.insert(QStringLiteral("insert into databasetaakruns (dtr_taak, dtr_bdr_id, dtr_start, dtr_status,"
                                        " dtr_uitvoerder) values (:t, :c, :s, 0, :u) returning dtr_id"),
                         {{QStringLiteral(":t"), job.name}, {QStringLiteral(":c"), company},
                          {QStringLiteral(":s"), now}, {QStringLiteral(":u"), r.dtr_uitvoerder}});

    bool cancelled = false;
    const platform::JobProgress reported = [&](int done, int total) {
        lock.renew(QDateTime::currentDateTime());
        if ((progress && !progress(done, total)) || (cancel && cancel->load()))
            cancelled = true;
        return !cancelled;
    };
    platform::JobReport report;
    QString error;
    try {
        report = job.run(db, company, now, reported);
    } catch (const std::exception &e) {
        error = platform::failureText(e);
    }
    r.dtr_einde = now.addMSecs(clock.elapsed());
    // A stop breaks off the statement at work: what that statement then says is no failure.
    const bool stopped = cancelled || (cancel && cancel->load());
    r.dtr_status = stopped ? RunStatus::Cancelled : !error.isEmpty() ? RunStatus::Failed : RunStatus::Done;
    r.dtr_gemaakt = report.made;
    r.dtr_overgeslagen = report.skipped;
    r.dtr_geweigerd = int(report.refused.size());
    QStringList lines = report.refused;
    if (!error.isEmpty() && !stopped)
        lines.prepend(QStringLiteral("Fout: ") + error);
    r.dtr_meldingen = lines.join(QLatin1Char('\n'));
    // The daily log tells what a run made, refused or failed; a run that found nothing to do
    // (most runs of a job due every minute) is kept in the jobs' own log only.
    if (r.dtr_gemaakt > 0 || !lines.isEmpty() || r.dtr_status != RunStatus::Done) {
        platform::logLine(QStringLiteral("Databasetaak \"%1\" bedrijf %2: %3, %4 gemaakt, %5 al gedaan, %6 geweigerd")
                              .arg(job.caption)
                              .arg(company)
                              .arg(statusText(r.dtr_status).toLower())
                              .arg(r.dtr_gemaakt)
                              .arg(r.dtr_overgeslagen)
                              .arg(r.dtr_geweigerd));
        for (const QString &line : std::as_const(lines))
            platform::logLine(QStringLiteral("Databasetaak \"%1\": %2").arg(job.caption, line));
    }
    try {
        db.exec(QStringLiteral("update databasetaakruns set dtr_einde = :e, dtr_status = :s, dtr_gemaakt = :m,"
                               " dtr_overgeslagen = :o, dtr_geweigerd = :g, dtr_meldingen = :l where dtr_id = :id"),
                {{QStringLiteral(":e"), r.dtr_einde}, {QStringLiteral(":s"), int(r.dtr_status)},
                 {QStringLiteral(":m"), r.dtr_gemaakt}, {QStringLiteral(":o"), r.dtr_overgeslagen},
                 {QStringLiteral(":g"), r.dtr_geweigerd}, {QStringLiteral(":l"), r.dtr_meldingen},
                 {QStringLiteral(":id"), r.dtr_id}});
        // A job that runs every minute would fill the log: what is older than its keeping goes.
        db.exec(QStringLiteral("delete from databasetaakruns where dtr_taak = :t and dtr_bdr_id = :c and dtr_start < :old"),
                {{QStringLiteral(":t"), job.name}, {QStringLiteral(":c"), company},
                 {QStringLiteral(":old"), now.addDays(-kKeepRunsDays)}});
    } catch (const platform::DbError &e) {
        // The run's own work is committed or undone already. Its row keeps saying "Bezig" until
        // its lock is gone; then it reads as broken off.
        platform::logLine(QStringLiteral("Databasetaak \"%1\": logregel niet bijgewerkt, %2")
                              .arg(job.caption, platform::failureText(e)));
    }
    return out;
}

} // namespace

RunOutcome runJob(platform::Db &db, const Job &job, int company, const QDateTime &now, const QString &runner,
                  const platform::JobProgress &progress, const std::atomic<bool> *cancel)
{
    return runUnderLock(db, job, company, now, runner, progress, cancel, false);
}

QList<JobRun> recentRuns(platform::Db &db, const QString &job, int company, int count)
{
    QList<JobRun> out;
    QSqlQuery q = db.exec(QStringLiteral("select dtr_id, dtr_start, dtr_einde, dtr_status, dtr_gemaakt, dtr_overgeslagen,"
                                         " dtr_geweigerd, dtr_meldingen, dtr_uitvoerder from databasetaakruns"
                                         " where dtr_taak = :t and dtr_bdr_id = :c order by dtr_start desc, dtr_id desc")
                              + db.dialect().limit(count),
                          {{QStringLiteral(":t"), job}, {QStringLiteral(":c"), company}});
    while (q.next()) {
        JobRun r;
        r.dtr_id = q.value(0).toLongLong();
        r.dtr_taak = job;
        r.dtr_bdr_id = company;
        r.dtr_start = q.value(1).toDateTime();
        r.dtr_einde = q.value(2).toDateTime();
        const int status = q.value(3).toInt();
        r.dtr_status = status >= 0 && status <= 3 ? RunStatus(status) : RunStatus::Failed;
        r.dtr_gemaakt = q.value(4).toInt();
        r.dtr_overgeslagen = q.value(5).toInt();
        r.dtr_geweigerd = q.value(6).toInt();
        r.dtr_meldingen = q.value(7).toString();
        r.dtr_uitvoerder = q.value(8).toString();
        out << r;
    }
    q.finish();
    // A run still marked running whose runner no longer holds the job was cut off.
    const bool running =
        std::any_of(out.cbegin(), out.cend(), [](const JobRun &r) { return r.dtr_status == RunStatus::Running; });
    if (running && !lockHeld(db, job, company))
        for (JobRun &r : out)
            if (r.dtr_status == RunStatus::Running) {
                r.dtr_status = RunStatus::Cancelled;
                r.dtr_meldingen = kBrokenOff;
            }
    return out;
}

bool isDue(platform::Db &db, const Job &job, int company, const QDateTime &now)
{
    // The lock first: a run that ends meanwhile has written its end before it gives the lock back.
    return !lockHeld(db, job.name, company) && dueByLog(db, job, company, now);
}

QList<int> companiesRunBy(platform::Db &db, RunnerKind kind)
{
    QList<int> out;
    for (const shell::CompanyRow &c : shell::activeCompanies(db))
        if (runsJobs(jobSettings(db, int(c.bdr_id)), kind, db.engine()))
            out << int(c.bdr_id);
    std::sort(out.begin(), out.end());
    return out;
}

QList<RunOutcome> runDueJobs(platform::Db &db, const QList<Job> &jobs, RunnerKind kind, const QDateTime &now,
                             const QString &runner, const std::atomic<bool> *cancel, const platform::JobProgress &progress)
{
    QList<RunOutcome> out;
    for (const int company : companiesRunBy(db, kind)) {
        for (const Job &job : jobs) {
            if (cancel && cancel->load())
                return out;
            if (!isDue(db, job, company, now))
                continue;
            RunOutcome o = runUnderLock(db, job, company, now, runner, progress, cancel, true);
            if (o.ran)
                out << o;
        }
    }
    return out;
}

QString runnerName(RunnerKind kind)
{
    return QSysInfo::machineHostName()
           + (kind == RunnerKind::Service ? QStringLiteral(" (service)") : QStringLiteral(" (programma)"));
}

} // namespace databaseside

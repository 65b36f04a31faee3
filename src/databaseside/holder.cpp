#include "holder.h"

#include <platform/db.h>

#include <QFile>
#include <QSysInfo>

#include <unistd.h>

namespace databaseside {

namespace {

QString firstLine(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readLine()).trimmed() : QString();
}

// The machine: systemd's machine id, else the host's name.
QString machine()
{
    static const QString id = [] {
        const QString m = firstLine(QStringLiteral("/etc/machine-id"));
        return m.isEmpty() ? QSysInfo::machineHostName() : m;
    }();
    return id;
}

// This start of the machine: process ids and start times count from it.
QString boot()
{
    static const QString id = firstLine(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return id;
}

// When the process started, in clock ticks since the boot (field 22 of /proc/<pid>/stat, counted
// after the name, which may hold blanks and brackets); empty when no such process runs, or only
// its exit status is left for its parent to collect (a killed process not yet waited for).
QString processStart(qint64 pid)
{
    const QString stat = firstLine(QStringLiteral("/proc/%1/stat").arg(pid));
    const int nameEnd = stat.lastIndexOf(QLatin1Char(')'));
    if (nameEnd < 0)
        return {};
    const QStringList fields = stat.mid(nameEnd + 2).split(QLatin1Char(' '));
    if (fields.size() < 20 || fields.at(0) == QLatin1String("Z") || fields.at(0) == QLatin1String("X"))
        return {};
    return fields.at(19);
}

// Holders: "pg <server process> <session start in microseconds>" and
// "proces <machine> <boot> <process id> <process start>".
const QString kSession = QStringLiteral("pg");
const QString kProcess = QStringLiteral("proces");

} // namespace

QString holderOf(platform::Db &db)
{
    if (db.engine() == platform::Engine::PostgreSQL) {
        QSqlQuery q = db.exec(QStringLiteral("select pid, cast(extract(epoch from backend_start) * 1000000 as bigint)"
                                             " from pg_stat_activity where pid = pg_backend_pid()"));
        return q.next() ? QStringLiteral("%1 %2 %3").arg(kSession, q.value(0).toString(), q.value(1).toString()) : QString();
    }
    return processHolder(::getpid());
}

QString processHolder(qint64 pid)
{
    const QString start = processStart(pid);
    return start.isEmpty() ? QString() : QStringLiteral("%1 %2 %3 %4 %5").arg(kProcess, machine(), boot()).arg(pid).arg(start);
}

bool holderGone(platform::Db &db, const QString &holder)
{
    const QStringList parts = holder.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() == 3 && parts.at(0) == kSession && db.engine() == platform::Engine::PostgreSQL)
        return db.scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = :pid"
                                        " and cast(extract(epoch from backend_start) * 1000000 as bigint) = :start"),
                         {{QStringLiteral(":pid"), parts.at(1).toLongLong()},
                          {QStringLiteral(":start"), parts.at(2).toLongLong()}})
                   .toInt()
            == 0;
    if (parts.size() != 5 || parts.at(0) != kProcess || parts.at(1) != machine())
        return false;
    bool number = false;
    const qint64 pid = parts.at(3).toLongLong(&number);
    return parts.at(2) != boot() || !number || processStart(pid) != parts.at(4);
}

} // namespace databaseside

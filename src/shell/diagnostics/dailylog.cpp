#include "dailylog.h"

#include <platform/log.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace shell {

DailyLog::DailyLog(QString programFolder, UserId userId, Clock clock)
    : m_folder(std::move(programFolder)), m_userId(std::move(userId)), m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTime(); };
    refresh();
}

DailyLog::~DailyLog()
{
    if (m_installed)
        platform::setLogSink({});
    // A last try for lines kept back; they went to the standard error already.
    QMutexLocker lock(&m_mutex);
    QString error;
    flushPending(&error);
}

QString DailyLog::fileFor(const QDate &day) const
{
    return QDir(m_folder).filePath(QStringLiteral("Logboeken/P_") + day.toString(QStringLiteral("yyyyMMdd"))
                                   + QStringLiteral(".log"));
}

QString DailyLog::ZorvanLogboek() const
{
    QMutexLocker lock(&m_mutex);
    return m_current;
}

void DailyLog::refresh()
{
    const QString path = fileFor(m_clock().date());
    QMutexLocker lock(&m_mutex);
    m_current = path;
}

QString DailyLog::formatLine(int userId, const QDateTime &moment, const QString &text)
{
    // Four digits: a longer id keeps its last four, nobody logged in gives "0000".
    const QString id = QString::number(userId).rightJustified(4, QLatin1Char('0')).right(4);
    return id + QLatin1Char(' ') + moment.toString(QStringLiteral("dd-MM HH:mm:ss")) + QStringLiteral(": ") + text;
}

bool DailyLog::appendLines(const QString &path, const QStringList &lines, QString *error)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("map %1 kan niet worden aangemaakt").arg(folder);
        return false;
    }
    // Written straight to the file, never through a buffer: after a failed write (a full
    // disk) the partly written tail is cut off again, so the lines kept for later are neither
    // torn nor doubled; a buffer that cannot flush would block the cut. The log tells who did
    // what: it is the user's alone, like the settings and the database.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        *error = file.errorString();
        return false;
    }
    const qint64 before = file.size();
    if (before == 0)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    if (file.write(bytes) != bytes.size()) {
        *error = file.errorString();
        file.resize(before);
        return false;
    }
    return true;
}

bool DailyLog::flushPending(QString *error)
{
    while (!m_pending.empty()) {
        // One file at a time, in order: lines of one day stay together.
        const QString path = m_pending.front().path;
        QStringList lines;
        size_t n = 0;
        while (n < m_pending.size() && m_pending[n].path == path)
            lines << m_pending[n++].line;
        if (!appendLines(path, lines, error))
            return false;
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return true;
}

bool DailyLog::Loggen(const QString &tekst)
{
    const QDateTime moment = m_clock();
    const int user = m_userId ? m_userId() : 0;
    const QString line = formatLine(user, moment, tekst);
    const QString path = fileFor(moment.date());

    FailureNotice notice;
    QString noticeText;
    bool written = false;
    {
        QMutexLocker lock(&m_mutex);
        m_current = path;
        QString error;
        if (m_dropped > 0 && flushPending(&error)) {
            m_pending.push_back({path, formatLine(user, moment,
                                                  QStringLiteral("%1 regels van het logboek konden niet worden bewaard")
                                                      .arg(m_dropped))});
            m_dropped = 0;
        }
        m_pending.push_back({path, line});
        written = flushPending(&error);
        if (written) {
            m_failing = false;
        } else {
            std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
            if (static_cast<int>(m_pending.size()) > kMaxPending) {
                m_pending.erase(m_pending.begin());
                ++m_dropped;
            }
            if (!m_failing) {
                m_failing = true;
                notice = m_notice;
                noticeText = QStringLiteral("Het logboek %1 kan niet worden geschreven (%2). De regels worden bewaard"
                                            " en later alsnog weggeschreven.")
                                 .arg(QDir::toNativeSeparators(path), error);
            }
        }
    }
    if (!noticeText.isEmpty()) {
        if (notice)
            notice(noticeText);
        else
            std::fprintf(stderr, "%s\n", noticeText.toLocal8Bit().constData());
    }
    return written;
}

int DailyLog::pendingLines() const
{
    QMutexLocker lock(&m_mutex);
    return static_cast<int>(m_pending.size());
}

void DailyLog::setFailureNotice(FailureNotice notice)
{
    QMutexLocker lock(&m_mutex);
    m_notice = std::move(notice);
}

void DailyLog::installAsPlatformSink()
{
    platform::setLogSink([this](const QString &line) { Loggen(line); });
    m_installed = true;
}

} // namespace shell

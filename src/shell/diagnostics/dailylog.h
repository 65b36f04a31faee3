#pragma once

#include <QDate>
#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace shell {

// The daily log file: "Logboeken/P_yyyymmdd.log" under the program folder, one line per
// event: the user id in four digits, the moment "dd-mm hh:nn:ss", ": " and the text.
//
// The file is chosen from the moment of each line, so a line written after midnight
// always lands in the next day's file, whatever the heartbeat did. A line that cannot be
// written (folder not writable, disk full) is kept in memory and written ahead of the
// next line that can be, and is echoed to the standard error at once, so nothing is lost
// while the problem lasts and the first failure of a streak is reported plainly.
class DailyLog {
public:
    using Clock = std::function<QDateTime()>;
    using UserId = std::function<int()>;
    using FailureNotice = std::function<void(const QString &text)>;

    explicit DailyLog(QString programFolder, UserId userId = {}, Clock clock = {});
    ~DailyLog();
    DailyLog(const DailyLog &) = delete;
    DailyLog &operator=(const DailyLog &) = delete;

    // The full path of a day's file ("P_" + yyyymmdd + ".log" in "Logboeken").
    QString fileFor(const QDate &day) const;
    // `ZorvanLogboek`: the file of today; set again by the heartbeat through refresh().
    QString ZorvanLogboek() const;
    void refresh();

    // Appends one line; true when it reached the file. A line that did not is kept and
    // written before the next one that does.
    bool Loggen(const QString &tekst);

    // Lines kept in memory because the file could not be written.
    int pendingLines() const;
    // Told once per streak of failures, with a Dutch explanation (default: standard error).
    void setFailureNotice(FailureNotice notice);

    // Makes this log the sink of platform::logLine until it is destroyed or replaced.
    void installAsPlatformSink();

    // The line as it is written, without line end.
    static QString formatLine(int userId, const QDateTime &moment, const QString &text);

    // At most this many unwritten lines are kept; older ones are counted and reported.
    static constexpr int kMaxPending = 10000;

private:
    struct Pending {
        QString path;
        QString line;
    };
    bool appendLines(const QString &path, const QStringList &lines, QString *error);
    bool flushPending(QString *error);

    QString m_folder;
    UserId m_userId;
    Clock m_clock;
    FailureNotice m_notice;
    mutable QMutex m_mutex;
    QString m_current;
    std::vector<Pending> m_pending;
    qint64 m_dropped = 0;
    bool m_failing = false;
    bool m_installed = false;
};

} // namespace shell

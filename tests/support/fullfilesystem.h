#pragma once

// A small file system of its own for one test (a tmpfs of 64 KiB mounted on a temporary folder),
// to see what a full disk does to a written file, and the other kinds of path a file can be
// asked to go to: a pipe, a device, a folder. Mounting needs root (as the tests run here and in
// CI); where it cannot be done, `mounted()` is false and `why()` says why, and the test skips
// with that message, or fails with it in a complete run (platform::completeTestRun).
#include <testsupport.h>

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class FullFileSystem {
public:
    FullFileSystem();
    ~FullFileSystem();
    FullFileSystem(const FullFileSystem &) = delete;
    FullFileSystem &operator=(const FullFileSystem &) = delete;

    bool mounted() const { return m_mounted; }
    const QString &why() const { return m_why; }
    QString path(const QString &name) const;

    // Puts a file there while there is still room (an earlier export, say).
    void put(const QString &name, const QByteArray &bytes);
    // Fills the file system to its last byte.
    void fill();
    // The names in it beside the filler: what a failed write left behind.
    QStringList names() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};

// A named pipe in `dir`, made for the test; empty when it cannot be made.
QString makePipe(const QString &dir, const QString &name);

} // namespace testsupport

// Skips the test, with the reason, where the small file system cannot be mounted; a complete
// run fails it instead.
#define SKIP_WITHOUT_SMALL_FILE_SYSTEM(fs)                                                                     \
    if ((fs).mounted()) {                                                                                      \
    } else if (platform::completeTestRun())                                                                    \
        FAIL() << (fs).why().toStdString();                                                                    \
    else                                                                                                       \
        GTEST_SKIP() << (fs).why().toStdString()

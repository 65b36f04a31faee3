#include "atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString failureSentence(const QString &path, const QString &reason)
{
    return QStringLiteral("Het bestand %1 kon niet worden geschreven: %2.").arg(QDir::toNativeSeparators(path), reason);
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// What the process's umask leaves of a new file's rights, read without changing the umask
// (umask(2) can only be read by setting it, which would race with other threads).
mode_t newFileMode()
{
    mode_t mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = mode_t(value);
                break;
            }
        }
    }
    return 0666 & ~mask;
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("het is een map");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("het is een apparaat, geen gewoon bestand");
    if (S_ISFIFO(mode))
        return QStringLiteral("het is een pijp (FIFO), geen gewoon bestand");
    if (S_ISSOCK(mode))
        return QStringLiteral("het is een socket, geen gewoon bestand");
    return QStringLiteral("het is geen gewoon bestand");
}

bool writeAll(int fd, const char *data, qint64 size, off_t offset, int *error)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size_t(size - done), offset + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            return false;
        }
        if (n == 0) {
            *error = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// The rename of a file lives in its folder's entry: only a synced folder keeps it after a
// power cut. Some shares cannot sync a folder; the file itself is already on the disk then.
void syncFolderOf(const QString &path)
{
    const int dir = ::open(encoded(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    ::fsync(dir);
    ::close(dir);
}

bool pathExists(const QString &path)
{
    struct stat st {};
    return ::lstat(encoded(path).constData(), &st) == 0;
}

// Where the bytes for `path` go: a link keeps pointing where it pointed, so the file it names
// is the one replaced.
QString resolvedTarget(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

} // namespace

QString systemReason(int error)
{
    switch (error) {
    case ENOSPC: return QStringLiteral("er is geen ruimte meer op de schijf");
    case EDQUOT: return QStringLiteral("de schijfruimte die u mag gebruiken is op");
    case EFBIG: return QStringLiteral("het bestand wordt te groot voor deze schijf");
    case EACCES:
    case EPERM: return QStringLiteral("u hebt geen rechten om daar te schrijven");
    case EROFS: return QStringLiteral("de schijf is alleen-lezen");
    case ENOENT: return QStringLiteral("de map bestaat niet");
    case ENOTDIR: return QStringLiteral("een deel van het pad is geen map");
    case EISDIR: return QStringLiteral("het is een map");
    case ENAMETOOLONG: return QStringLiteral("de naam is te lang");
    case EIO: return QStringLiteral("de schijf meldt een lees- of schrijffout");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("het bestand is in gebruik");
    case ENOMEM: return QStringLiteral("er is onvoldoende geheugen");
    case EMFILE:
    case ENFILE: return QStringLiteral("er staan te veel bestanden open");
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ECONNRESET:
    case ESTALE: return QStringLiteral("de verbinding met de netwerkschijf is verbroken");
    case EXDEV: return QStringLiteral("het bestand kan niet naar een andere schijf worden verplaatst");
    default:
        return QStringLiteral("onbekende systeemfout %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString targetRefusal(const QString &path)
{
    if (path.trimmed().isEmpty())
        return QStringLiteral("Er is geen bestandsnaam opgegeven.");
    struct stat st {};
    if (::stat(encoded(path).constData(), &st) != 0)
        return {};   // a new file, or a link to nothing that the new file replaces
    return S_ISREG(st.st_mode) ? QString() : failureSentence(path, kindOf(st.st_mode));
}

AtomicFile::AtomicFile(const QString &path) : m_path(path) {}

AtomicFile::~AtomicFile()
{
    discard();
}

QString AtomicFile::failed(const QString &reason)
{
    discard();
    m_failure = failureSentence(m_path, reason);
    setErrorString(m_failure);
    return m_failure;
}

QString AtomicFile::begin(Start start)
{
    Q_ASSERT(m_fd < 0 && m_temporary.isEmpty());
    if (!m_failure.isEmpty())
        return m_failure;
    if (const QString refusal = targetRefusal(m_path); !refusal.isEmpty()) {
        m_failure = refusal;
        setErrorString(refusal);
        return refusal;
    }
    m_target = resolvedTarget(m_path);
    const QFileInfo target(m_target);
    QByteArray pattern = encoded(target.dir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0) {
        const int error = errno;
        return failed(error == ENOENT ? QStringLiteral("de map %1 bestaat niet")
                                            .arg(QDir::toNativeSeparators(target.absolutePath()))
                                      : systemReason(error));
    }
    m_temporary = QFile::decodeName(pattern);

    struct stat current {};
    const bool hasCurrent = ::stat(encoded(m_target).constData(), &current) == 0;
    // The export keeps the rights an earlier file of that name had; a new one gets the usual ones.
    const mode_t mode = m_ownerOnly ? mode_t(0600) : hasCurrent ? (current.st_mode & 07777) : newFileMode();
    if (::fchmod(m_fd, mode) != 0)
        return failed(systemReason(errno));

    m_end = 0;
    if (start == Start::WithCurrentContent && hasCurrent) {
        // Without blocking and checked again once open: a pipe put in the file's place since the
        // check above is refused, not waited on or read without end.
        const int in = ::open(encoded(m_target).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (in < 0)
            return failed(systemReason(errno));
        struct stat opened {};
        if (::fstat(in, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            const mode_t mode = opened.st_mode;
            ::close(in);
            return failed(kindOf(mode));
        }
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(in, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                const int error = errno;
                ::close(in);
                return failed(systemReason(error));
            }
            if (n == 0)
                break;
            int error = 0;
            if (!writeAll(m_fd, buffer, n, off_t(m_end), &error)) {
                ::close(in);
                return failed(systemReason(error));
            }
            m_end += n;
        }
        ::close(in);
    }
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    QIODevice::seek(m_end);
    return {};
}

qint64 AtomicFile::readData(char *, qint64)
{
    return -1;
}

qint64 AtomicFile::writeData(const char *data, qint64 size)
{
    if (m_fd < 0 || m_writeError != 0)
        return -1;
    const qint64 at = pos();
    int error = 0;
    if (!writeAll(m_fd, data, size, off_t(at), &error)) {
        m_writeError = error;
        setErrorString(failureSentence(m_path, systemReason(error)));
        return -1;
    }
    m_end = std::max(m_end, at + size);
    return size;
}

QString AtomicFile::finish()
{
    if (!m_failure.isEmpty())
        return m_failure;
    if (m_finished)
        return {};
    if (m_fd < 0)
        return failed(QStringLiteral("het bestand werd niet geopend"));
    if (m_writeError != 0)
        return failed(systemReason(m_writeError));
    // Many file systems only find out at the flush that the disk is full.
    if (::fsync(m_fd) != 0)
        return failed(systemReason(errno));
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        return failed(systemReason(errno));
    if (qint64(st.st_size) != m_end)
        return failed(QStringLiteral("er staan %1 van de %2 bytes op de schijf").arg(qint64(st.st_size)).arg(m_end));
    const int fd = m_fd;
    m_fd = -1;
    // A share may report a failed write only when the file is closed.
    if (::close(fd) != 0 && errno != EINTR)
        return failed(systemReason(errno));
    QIODevice::close();
    m_finished = true;
    return {};
}

QString AtomicFile::commit()
{
    if (const QString failure = finish(); !failure.isEmpty())
        return failure;
    if (m_temporary.isEmpty())
        return {};   // committed before
    if (::rename(encoded(m_temporary).constData(), encoded(m_target).constData()) != 0)
        return failed(systemReason(errno));
    m_temporary.clear();
    syncFolderOf(m_target);
    return {};
}

void AtomicFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(encoded(m_temporary).constData());
        m_temporary.clear();
    }
    if (isOpen())
        QIODevice::close();
}

QString commitTogether(const QList<AtomicFile *> &files)
{
    const auto discardAll = [&] {
        for (AtomicFile *f : files)
            f->discard();
    };
    for (AtomicFile *f : files) {
        if (const QString failure = f->finish(); !failure.isEmpty()) {
            discardAll();
            return failure;
        }
    }
    if (files.size() == 1)
        return files.first()->commit();

    struct Placed {
        AtomicFile *file;
        QString earlier;   // where the target's earlier file waits; empty when there was none
    };
    QList<Placed> placed;
    const auto undo = [&] {
        for (auto it = placed.crbegin(); it != placed.crend(); ++it) {
            const QByteArray target = encoded(it->file->m_target);
            if (it->earlier.isEmpty())
                ::unlink(target.constData());
            else
                ::rename(encoded(it->earlier).constData(), target.constData());
        }
    };
    for (AtomicFile *f : files) {
        const QByteArray target = encoded(f->m_target);
        QString earlier;
        if (pathExists(f->m_target)) {
            earlier = f->m_temporary + QStringLiteral(".vorige");
            const QByteArray aside = encoded(earlier);
            // A second name keeps the earlier file in place while the new one replaces it; where
            // the share has no such names the earlier file is moved aside instead.
            if (::link(target.constData(), aside.constData()) != 0 &&
                ::rename(target.constData(), aside.constData()) != 0) {
                const int error = errno;
                undo();
                discardAll();
                return f->failed(systemReason(error));
            }
        }
        if (::rename(encoded(f->m_temporary).constData(), target.constData()) != 0) {
            const int error = errno;
            // The earlier file keeps its name: it is still there beside its second name, or it
            // moves back from aside.
            if (!earlier.isEmpty()) {
                if (pathExists(f->m_target))
                    ::unlink(encoded(earlier).constData());
                else
                    ::rename(encoded(earlier).constData(), target.constData());
            }
            undo();
            discardAll();
            return f->failed(systemReason(error));
        }
        f->m_temporary.clear();
        placed << Placed{f, earlier};
    }
    for (const Placed &p : placed) {
        if (!p.earlier.isEmpty())
            ::unlink(encoded(p.earlier).constData());
        syncFolderOf(p.file->m_target);
    }
    return {};
}

QString moveIntoPlace(const QString &temporary, const QString &path)
{
    const QByteArray from = encoded(temporary);
    const auto failure = [&](const QString &reason) {
        ::unlink(from.constData());
        return failureSentence(path, reason);
    };
    if (const QString refusal = targetRefusal(path); !refusal.isEmpty()) {
        ::unlink(from.constData());
        return refusal;
    }
    const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failure(systemReason(errno));
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!synced)
        return failure(systemReason(error));
    const QString target = resolvedTarget(path);
    if (::rename(from.constData(), encoded(target).constData()) != 0)
        return failure(systemReason(errno));
    syncFolderOf(target);
    return {};
}

namespace {

QString writeWhole(AtomicFile &file, const QByteArray &bytes)
{
    if (QString failure = file.begin(); !failure.isEmpty())
        return failure;
    file.write(bytes);
    return file.commit();
}

} // namespace

QString writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    AtomicFile file(path);
    return writeWhole(file, bytes);
}

QString writeOwnerOnlyFileAtomically(const QString &path, const QByteArray &bytes)
{
    AtomicFile file(path);
    file.setOwnerOnly();
    return writeWhole(file, bytes);
}

} // namespace platform

#include "fullfilesystem.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>

namespace testsupport {

namespace {

const QString kFiller = QStringLiteral("vulling");

} // namespace

FullFileSystem::FullFileSystem()
{
    if (!m_dir.isValid()) {
        m_why = QStringLiteral("no temporary folder for the small file system");
        return;
    }
    const QByteArray where = QFile::encodeName(m_dir.path());
    if (::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0700") != 0) {
        m_why = QStringLiteral("cannot mount a small tmpfs here (%1); the full-disk cases are not run")
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
}

FullFileSystem::~FullFileSystem()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

QString FullFileSystem::path(const QString &name) const
{
    return QDir(m_dir.path()).filePath(name);
}

void FullFileSystem::put(const QString &name, const QByteArray &bytes)
{
    QFile f(path(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
        qFatal("the small file system cannot take %s", qPrintable(name));
}

void FullFileSystem::fill()
{
    QFile filler(path(kFiller));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    const QByteArray block(512, 'x');
    while (filler.write(block) == block.size()) {
    }
    // The last bytes of the last page.
    while (filler.write("x", 1) == 1) {
    }
}

QStringList FullFileSystem::names() const
{
    QStringList all = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                   QDir::Name);
    all.removeAll(kFiller);
    return all;
}

QString makePipe(const QString &dir, const QString &name)
{
    const QString path = QDir(dir).filePath(name);
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
}

} // namespace testsupport

#include "programupdate.h"

#include <shell/schema.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace shell {

namespace {

const QByteArray kMark = QByteArray(kProgramVersionMark);

bool isPlainFile(const QFileInfo &info) { return info.isFile() && !info.isSymLink(); }

QString temporaryName(const QString &installFolder, const QString &name)
{
    return QDir(installFolder).filePath(QLatin1Char('.') + name + QStringLiteral(".update"));
}

void removeAll(const QStringList &files)
{
    for (const QString &file : files)
        QFile::remove(file);
}

QString notCopied(const QString &name, const QString &reason)
{
    return QStringLiteral("De update kon niet worden geïnstalleerd: ") + name + QStringLiteral(" werd niet gekopieerd (")
        + reason + QStringLiteral("). De geïnstalleerde software is niet gewijzigd.");
}

} // namespace

bool programFileIsWhole(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(64);
    if (!head.startsWith("\x7f" "ELF"))
        return true;
    if (head.size() < 52)
        return false;
    const bool wide = head[4] == 2;          // 64-bit
    const bool little = head[5] == 1;
    const auto number = [&](int at, int bytes) {
        quint64 v = 0;
        for (int i = 0; i < bytes; ++i) {
            const quint64 byte = static_cast<unsigned char>(head[little ? at + i : at + bytes - 1 - i]);
            v |= byte << (8 * i);
        }
        return v;
    };
    if (wide && head.size() < 64)
        return false;
    const quint64 tableOffset = wide ? number(0x28, 8) : number(0x20, 4);
    const quint64 entrySize = wide ? number(0x3A, 2) : number(0x2E, 2);
    const quint64 entries = wide ? number(0x3C, 2) : number(0x30, 2);
    // The linker writes the section table last: a file that ends before it is still being copied.
    return quint64(f.size()) >= tableOffset + entrySize * entries;
}

QString versionInProgramData(const QByteArray &data)
{
    for (qsizetype at = data.indexOf(kMark); at >= 0; at = data.indexOf(kMark, at + 1)) {
        qsizetype end = at + kMark.size();
        while (end < data.size() && (std::isdigit(static_cast<unsigned char>(data[end])) || data[end] == '.'))
            ++end;
        // The mark is a C string in the program's data: the version ends at its terminator.
        const QByteArray version = data.mid(at + kMark.size(), end - at - kMark.size());
        if (!version.isEmpty() && std::isdigit(static_cast<unsigned char>(version[0])) && end < data.size()
            && data[end] == '\0')
            return QString::fromLatin1(version);
    }
    return {};
}

QString versionInProgramFile(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Pieces overlap by more than a mark with its version, so none is cut in two.
    constexpr qint64 kPiece = 1 << 20;
    constexpr qsizetype kOverlap = 64;
    QByteArray tail;
    while (!f.atEnd()) {
        const QByteArray piece = f.read(kPiece);
        if (piece.isEmpty())
            break;
        const QByteArray data = tail + piece;
        const QString version = versionInProgramData(data);
        if (!version.isEmpty())
            return version;
        tail = data.right(kOverlap);
    }
    return {};
}

std::optional<OfferedUpdate> offeredUpdate(const QString &updateFolder, const QString &programName,
                                           const QString &installedVersion)
{
    if (updateFolder.trimmed().isEmpty() || programName.isEmpty())
        return std::nullopt;
    const QDir folder(updateFolder);
    const QFileInfo program(folder.filePath(programName));
    if (!isPlainFile(program))
        return std::nullopt;
    OfferedUpdate update;
    update.version = versionInProgramFile(program.filePath());
    // A file without a version is not this program; the same or an older version is no update.
    if (update.version.isEmpty() || compareVersions(update.version, installedVersion) <= 0)
        return std::nullopt;
    const QString canonicalFolder = QFileInfo(updateFolder).canonicalFilePath();
    for (const QFileInfo &info : folder.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        if (!isPlainFile(info) || info.canonicalPath() != canonicalFolder)
            continue;
        // A program or library still being put in the folder is offered at a later log-in.
        if (!programFileIsWhole(info.filePath()))
            return std::nullopt;
        update.files << info.fileName();
    }
    return update;
}

QString installUpdate(const QString &updateFolder, const OfferedUpdate &update, const QString &installFolder)
{
    const QFileInfo install(installFolder);
    if (!install.isDir() || !install.isWritable())
        return QStringLiteral("De update kan niet worden geïnstalleerd: in de programmamap ")
            + QDir::toNativeSeparators(installFolder)
            + QStringLiteral(" kan niet worden geschreven (alleen-lezen). Vraag uw systeembeheerder de update te plaatsen.");

    const QDir from(updateFolder);
    const QDir to(installFolder);
    QStringList staged;
    for (const QString &name : update.files) {
        const QFileInfo source(from.filePath(name));
        if (!isPlainFile(source)) {
            removeAll(staged);
            return notCopied(name, QStringLiteral("geen gewoon bestand"));
        }
        const QFileInfo target(to.filePath(name));
        if (target.exists() && !target.isFile()) {
            removeAll(staged);
            return notCopied(name, QStringLiteral("in de programmamap staat een map met die naam"));
        }
        const QString temporary = temporaryName(installFolder, name);
        QFile::remove(temporary);
        QFile in(source.filePath());
        if (!in.copy(temporary)) {
            const QString reason = in.errorString();
            QFile::remove(temporary);
            removeAll(staged);
            return notCopied(name, reason);
        }
        staged << temporary;
        QFile::setPermissions(temporary, source.permissions());
    }

    // Everything is in place: the renames replace the installed files one by one, each at once.
    for (qsizetype i = 0; i < update.files.size(); ++i) {
        const QString target = to.filePath(update.files[i]);
        if (std::rename(QFile::encodeName(staged[i]).constData(), QFile::encodeName(target).constData()) != 0) {
            const QString reason = QString::fromLocal8Bit(std::strerror(errno));
            removeAll(staged.mid(i));
            return QStringLiteral("De update werd niet volledig geïnstalleerd: ") + update.files[i]
                + QStringLiteral(" kon niet worden vervangen (") + reason
                + QStringLiteral("). Plaats de update opnieuw.");
        }
    }
    return {};
}

} // namespace shell

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace shell {

// A new version of the program left in a folder of the office network (the workstation
// setting UpdateLocatie) is installed at log-in by copying the folder's files over the
// installed ones. The offered program is never run to learn its version: every build carries
// the text kProgramVersionMark followed by its version, and the offered file is searched for
// it.
inline constexpr char kProgramVersionMark[] = "KavriZorvanVersie=";

// The version that follows the mark in `data`, or empty when no mark carries one.
QString versionInProgramData(const QByteArray &data);
// The version that the program file carries, read in pieces; empty when the file cannot be
// read or carries none.
QString versionInProgramFile(const QString &file);

// False for an executable or library (ELF) that ends before its section table: a file still
// being copied into the folder. Other files count as whole.
bool programFileIsWhole(const QString &file);

// What the update folder offers the installed program.
struct OfferedUpdate {
    QString version;    // the offered program's version
    QStringList files;  // the regular files of the folder, the program among them, by name
};
// An update only when the folder holds a regular file with the program's name whose version
// is newer than `installedVersion`, and none of its programs and libraries is half copied.
// Links, folders and other files that are not plain files are never taken.
std::optional<OfferedUpdate> offeredUpdate(const QString &updateFolder, const QString &programName,
                                           const QString &installedVersion);

// Copies the offered files into the install folder. Each file is first copied to a temporary
// name beside its target; only when every copy is complete are they renamed over the
// installed files, so a failed copy leaves the installed program whole. Empty when done,
// else the Dutch reason.
QString installUpdate(const QString &updateFolder, const OfferedUpdate &update, const QString &installFolder);

} // namespace shell

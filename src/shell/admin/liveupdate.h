#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QUrl;

namespace shell::admin {

// The update description the update server publishes for the program: an ini text with a
// section named after the program. Besides the program's version and the database script
// version it needs, it names the setup file and its SHA-256 digest: without a digest
// nothing is installed.
struct UpdateDescription {
    QString Version, SQLVersion, DownloadFileURL, ReadmeFileURL, UpdatePageURL, SHA256Hash;
};
UpdateDescription parseUpdateDescription(const QByteArray &ini, const QString &section);

enum class FileSizeUnit { Auto, Bytes, KiloBytes, MegaBytes, GigaBytes };
QString FormatFileSize(qint64 size, FileSizeUnit unit = FileSizeUnit::Auto);
// The text after the last "/".
QString ExtractURLName(const QString &url);

// The update server is reached over HTTPS; plain HTTP only on this machine itself (a local
// mirror), since the transfer then never leaves it.
bool isAllowedUpdateUrl(const QUrl &url);

// A text fetched from the update server, or why not ("Mislukt: " and the status).
struct Fetched {
    bool ok = false;
    QByteArray body;
    QString error;
};
Fetched fetchUpdateText(const QString &url);

// What the description offers the running program with the database's script version;
// versions compare part by part as numbers ("9.0.10" after "9.0.9").
enum class Offer { NoNewVersion, NeedsScripts, Available };
Offer judgeUpdate(const UpdateDescription &d, const QString &runningVersion, const QString &sqlVersion);
QString scriptsWarning(const QString &requiredSqlVersion);

// Downloads the setup file into `folder` under its own name. The file is written under a
// temporary name and takes its own name only after its SHA-256 digest matched the
// description, so an interrupted, cancelled or damaged download never lies where the
// install would take it. `progress` (received, total) returns false to cancel.
struct Downloaded {
    enum Status { Done, Failed, Cancelled, Damaged, NoSize, NoHash, BadName };
    Status status = Failed;
    QString file;  // the downloaded file (Done)
    QString error; // "Mislukt: ..." (Failed)
};
Downloaded downloadUpdate(const UpdateDescription &d, const QString &folder,
                          const std::function<bool(qint64 received, qint64 total)> &progress = {});

// The command that installs a downloaded setup file; the program never starts it itself.
QString installCommand(const QString &file);

} // namespace shell::admin

#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QUrl;

namespace shell::admin {

// The update description the update server publishes for the program: an ini text with a
// section named after the program. Besides the program's version and the database script
// version it needs, it names the setup file and its published digests (hexadecimal).
struct UpdateDescription {
    QString Version, SQLVersion, DownloadFileURL, ReadmeFileURL, UpdatePageURL;
    QString CRC32Hash, MD5Hash, SHA1Hash, SHA256Hash;
};
UpdateDescription parseUpdateDescription(const QByteArray &ini, const QString &section);

enum class FileSizeUnit { Auto, Bytes, KiloBytes, MegaBytes, GigaBytes };
QString FormatFileSize(qint64 size, FileSizeUnit unit = FileSizeUnit::Auto);
// The text after the last "/".
QString ExtractURLName(const QString &url);

// The update server is reached over HTTPS; plain HTTP only on this machine itself (a local
// mirror), since the transfer then never leaves it.
bool isAllowedUpdateUrl(const QUrl &url);

// The proxy the transfers go through: its address and port; without an address none.
struct UpdateProxy {
    QString address;
    QString port = QStringLiteral("80");
};

// A text fetched from the update server, or why not ("Mislukt: " and the status).
struct Fetched {
    bool ok = false;
    QByteArray body;
    QString error;
};
Fetched fetchUpdateText(const QString &url, const UpdateProxy &proxy = {});

// What the description offers the running program with the database's script version;
// versions compare part by part as numbers ("9.0.10" after "9.0.9").
enum class Offer { NoNewVersion, NeedsScripts, Available };
Offer judgeUpdate(const UpdateDescription &d, const QString &runningVersion, const QString &sqlVersion);
QString scriptsWarning(const QString &requiredSqlVersion);

// A setup file against the description's digests. Every digest the description publishes must
// match; a CRC-32 proves no more than that the transfer was whole, so without an SHA-256,
// SHA-1 or MD5 digest there is no proof of the file at all: no hash, no install.
enum class HashCheck { Intact, Damaged, NoHash };
HashCheck checkHashes(const QByteArray &file, const UpdateDescription &d);
// The CRC-32 of the bytes as eight upper-case hexadecimal digits.
QString crc32Hex(const QByteArray &bytes);

// The size the server gives for the file at `url` (a HEAD request); 0 when the request fails or
// the answer names no size.
qint64 GetRemoteFileSize(const QString &url, const UpdateProxy &proxy = {});

// A server that gives no size for the setup file: nothing is downloaded.
inline const QString kNoFileSize = QStringLiteral("Mislukt: de server geeft de grootte van het bestand niet op");
// The download's status texts: while the size is asked, then while the file comes in.
inline const QString kLookingForFileInformation = QStringLiteral("Zoek naar bestandsinformatie");
QString downloadStatus(const UpdateProxy &proxy);

// Downloads the setup file into `folder` under its own name. The size is asked first: a server
// that names none downloads nothing. The file is kept only when it came in whole and matched
// the description's digests, so a cancelled or damaged download never lies where the updater
// would take it. `progress` (received, total) returns false to cancel; `status` hears the
// status texts.
struct Downloaded {
    enum Status { Done, Failed, Cancelled, Damaged, NoSize, NoHash, BadName };
    Status status = Failed;
    QString file;  // the downloaded file (Done)
    QString error; // "Mislukt: ..." (Failed)
};
Downloaded downloadUpdate(const UpdateDescription &d, const QString &folder, const UpdateProxy &proxy = {},
                          const std::function<bool(qint64 received, qint64 total)> &progress = {},
                          const std::function<void(const QString &status)> &status = {});

// Starts the updater "ZorvanUpdater" of `programFolder` on a downloaded setup file: its one
// argument is the file's full path between single quotes. Empty when it started, else why not.
QString startUpdater(const QString &programFolder, const QString &file);

} // namespace shell::admin

#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {
class Db;
}

namespace webservices {

// The maker's report server and how to reach it.
struct FtpAccount {
    QString host;     // "host" or "host:port"
    QString user;
    QString password;
    bool passive = true;
};

// The account is the company's service account of this code (Webdiensten): the server in its
// address ("host" or "host:port", an "ftp://" before it and a "/" after it are dropped), its
// log-in name and password. So the password is kept where the program keeps every account of
// an outside service, out of any file and out of the SQL data wizard's reach.
inline constexpr const char *kReportCentreCode = "F";
std::optional<FtpAccount> reportCentreAccount(platform::Db &db, int company);
// What the report centre says when the company has no such account.
QString noReportAccountText();
// An account that an older version kept in the report centre's settings file (Server.Host,
// Server.User, Server.Password) becomes the company's service account when it has none yet;
// the settings file is written without it from then on.
void adoptSavedReportAccount(platform::Db &db, int company, const QMap<QString, QString> &entries);

struct FtpResult {
    bool ok = false;
    QString error; // why not, for the status line
    QStringList names;
};

// The names in a remote folder ("/" or "/sub/"): of each line of the long listing the text
// behind its last space, without the summary line.
FtpResult ftpList(const FtpAccount &account, const QString &folder);
// Downloads a remote file into `localFile`, replacing it only when the whole file arrived.
FtpResult ftpDownload(const FtpAccount &account, const QString &remotePath, const QString &localFile,
                      const std::function<void(qint64, qint64)> &progress = {});

// A remote name as a local file name: only its last part, and nothing that could leave the
// folder; empty when no safe name remains.
QString safeLocalName(const QString &remoteName);

// A report layout's name "zrv_<group>_<name>": its kind (rap_soort) and description; nothing
// when the name does not follow that form.
struct LayoutName {
    int kind = 10;
    QString description;
};
std::optional<LayoutName> parseLayoutName(const QString &baseName);
// The description a list shows for a layout file (name from the 9th character, "_" as spaces).
QString layoutDescription(const QString &fileName);

// The layouts (*.QR3 without spaces in the name) of the reports folder, as full paths.
QStringList layoutFiles(const QString &folder);
// Removes the active company's registrations of the maker's layouts ("zrv_" in the path).
void removeMakerLayouts(platform::Db &db, int company);
// Registers one layout file for the active company: a path it has already keeps its kind and
// gets the description again; a new path is added. False when the name is no layout name.
bool registerLayout(platform::Db &db, int company, const QString &path);

} // namespace webservices

#include "liveupdate.h"

#include <shell/schema.h>

#include <platform/atomicfile.h>
#include <platform/http.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <array>

namespace shell::admin {

UpdateDescription parseUpdateDescription(const QByteArray &ini, const QString &section)
{
    // QSettings reads ini files only from disk.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("update.ini"));
    QFile f(path);
    if (!dir.isValid() || !f.open(QIODevice::WriteOnly) || f.write(ini) != ini.size())
        return {};
    f.close();
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(section);
    const auto key = [&s](const char *name) { return s.value(QLatin1String(name)).toString().trimmed(); };
    return {key("Version"),   key("SQLVersion"), key("DownloadFileURL"), key("ReadmeFileURL"), key("UpdatePageURL"),
            key("CRC32Hash"), key("MD5Hash"),    key("SHA1Hash"),        key("SHA256Hash")};
}

QString FormatFileSize(qint64 size, FileSizeUnit unit)
{
    constexpr qint64 KiB = 1024, MiB = KiB * 1024, GiB = MiB * 1024;
    QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    const auto grouped = [&](qint64 v, const char *suffix) {
        return dutch.toString(v) + QLatin1Char(' ') + QLatin1String(suffix);
    };
    const auto fixed = [&](qint64 per, const char *suffix) {
        if (size == 0)
            return QStringLiteral("0 ") + QLatin1String(suffix);
        if (size < per)
            return QStringLiteral("1 ") + QLatin1String(suffix);
        return grouped(size / per, suffix);
    };
    switch (unit) {
    case FileSizeUnit::Bytes: return size == 0 ? QStringLiteral("0 B") : grouped(size, "B");
    case FileSizeUnit::KiloBytes: return fixed(KiB, "KB");
    case FileSizeUnit::MegaBytes: return fixed(MiB, "MB");
    case FileSizeUnit::GigaBytes: return fixed(GiB, "GB");
    case FileSizeUnit::Auto: break;
    }
    if (size > GiB)
        return grouped(size / GiB, "GB");
    if (size > MiB)
        return grouped(size / MiB, "MB");
    if (size > KiB)
        return grouped(size / KiB, "KB");
    return size == 0 ? QStringLiteral("0 B") : grouped(size, "B");
}

QString ExtractURLName(const QString &url)
{
    return url.mid(url.lastIndexOf(u'/') + 1);
}

bool isAllowedUpdateUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == u"https")
        return true;
    if (url.scheme() != u"http")
        return false;
    const QString host = url.host();
    static const QRegularExpression loopbackV4(QStringLiteral("^127(\\.[0-9]{1,3}){3}$"));
    return host == u"localhost" || host == u"::1" || loopbackV4.match(host).hasMatch();
}

namespace {

QString failed(const platform::HttpResponse &r)
{
    return QStringLiteral("Mislukt: ") + (r.ok ? QString::number(r.status) : r.error);
}

QString proxyOf(const UpdateProxy &p)
{
    return p.address.trimmed().isEmpty() ? QString() : p.address.trimmed() + u':' + p.port.trimmed();
}

QString notSecure(const QString &url)
{
    return QStringLiteral("Mislukt: geen beveiligde verbinding (https) met ") + url;
}

// A digest that a changed file cannot be made to match: SHA-256, SHA-1 or MD5. A CRC-32 only
// shows that the transfer was whole.
bool publishesProof(const UpdateDescription &d)
{
    return !d.SHA256Hash.trimmed().isEmpty() || !d.SHA1Hash.trimmed().isEmpty() || !d.MD5Hash.trimmed().isEmpty();
}

platform::HttpResponse askSize(const QString &url, const UpdateProxy &proxy)
{
    platform::HttpRequest head;
    head.method = "HEAD";
    head.url = url;
    head.proxy = proxyOf(proxy);
    return platform::httpRequest(head);
}

} // namespace

Fetched fetchUpdateText(const QString &url, const UpdateProxy &proxy)
{
    if (!isAllowedUpdateUrl(QUrl(url)))
        return {false, {}, notSecure(url)};
    platform::HttpRequest request;
    request.url = url;
    request.proxy = proxyOf(proxy);
    request.maxBodyBytes = 4 * 1024 * 1024;
    const platform::HttpResponse r = platform::httpRequest(request);
    if (!r.success())
        return {false, {}, failed(r)};
    return {true, r.body, {}};
}

Offer judgeUpdate(const UpdateDescription &d, const QString &runningVersion, const QString &sqlVersion)
{
    if (d.Version.isEmpty() || compareVersions(runningVersion, d.Version) >= 0)
        return Offer::NoNewVersion;
    if (compareVersions(sqlVersion, d.SQLVersion) < 0)
        return Offer::NeedsScripts;
    return Offer::Available;
}

QString scriptsWarning(const QString &requiredSqlVersion)
{
    return QStringLiteral(
               "U kunt de beschikbare update momenteel niet installeren.\n\n"
               "Kavri Zorvan  beschikt niet over de juiste database versie en u moet vooraf de SQL scripts "
               "uitvoeren.\n\nNoodzakelijke versie SQL scripts: ") +
           requiredSqlVersion;
}

QString crc32Hex(const QByteArray &bytes)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char b : bytes)
        crc = table[(crc ^ quint8(b)) & 0xFF] ^ (crc >> 8);
    return QStringLiteral("%1").arg(crc ^ 0xFFFFFFFFu, 8, 16, QLatin1Char('0')).toUpper();
}

HashCheck checkHashes(const QByteArray &file, const UpdateDescription &d)
{
    const auto digest = [&file](QCryptographicHash::Algorithm a) {
        return QString::fromLatin1(QCryptographicHash::hash(file, a).toHex());
    };
    const std::pair<QString, std::function<QString()>> published[] = {
        {d.SHA256Hash, [&] { return digest(QCryptographicHash::Sha256); }},
        {d.SHA1Hash, [&] { return digest(QCryptographicHash::Sha1); }},
        {d.MD5Hash, [&] { return digest(QCryptographicHash::Md5); }},
        {d.CRC32Hash, [&] { return crc32Hex(file); }},
    };
    for (const auto &[expected, actual] : published)
        if (!expected.trimmed().isEmpty() && actual().compare(expected.trimmed(), Qt::CaseInsensitive) != 0)
            return HashCheck::Damaged;
    return publishesProof(d) ? HashCheck::Intact : HashCheck::NoHash;
}

qint64 GetRemoteFileSize(const QString &url, const UpdateProxy &proxy)
{
    if (!isAllowedUpdateUrl(QUrl(url)))
        return 0;
    const platform::HttpResponse r = askSize(url, proxy);
    return r.success() && r.contentLength > 0 ? r.contentLength : 0;
}

QString downloadStatus(const UpdateProxy &proxy)
{
    const QString via = proxyOf(proxy);
    return via.isEmpty() ? QStringLiteral("Download bestand")
                         : QStringLiteral("Download bestand via proxy server (") + via + u')';
}

Downloaded downloadUpdate(const UpdateDescription &d, const QString &folder, const UpdateProxy &proxy,
                          const std::function<bool(qint64, qint64)> &progress,
                          const std::function<void(const QString &)> &status)
{
    Downloaded out;
    const QString name = ExtractURLName(d.DownloadFileURL);
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'\\')) {
        out.status = Downloaded::BadName;
        return out;
    }
    // Without a digest that proves the file nothing is downloaded, so nothing can be installed.
    if (!publishesProof(d)) {
        out.status = Downloaded::NoHash;
        return out;
    }
    if (!isAllowedUpdateUrl(QUrl(d.DownloadFileURL))) {
        out.error = notSecure(d.DownloadFileURL);
        return out;
    }

    if (status)
        status(kLookingForFileInformation);
    const platform::HttpResponse asked = askSize(d.DownloadFileURL, proxy);
    if (!asked.success()) {
        out.error = failed(asked);
        return out;
    }
    const qint64 size = asked.contentLength;
    if (size <= 0) {
        out.status = Downloaded::NoSize;
        return out;
    }
    if (status)
        status(downloadStatus(proxy));
    platform::HttpRequest get;
    get.url = d.DownloadFileURL;
    get.proxy = proxyOf(proxy);
    get.timeoutMs = 60 * 60 * 1000;
    get.maxBodyBytes = 2ll * 1024 * 1024 * 1024;
    bool cancelled = false;
    get.progress = [&](qint64 received, qint64) {
        if (progress && !progress(received, size)) {
            cancelled = true;
            return false;
        }
        return true;
    };
    const platform::HttpResponse r = platform::httpRequest(get);
    if (cancelled || r.cancelled) {
        out.status = Downloaded::Cancelled;
        return out;
    }
    if (!r.success()) {
        out.error = failed(r);
        return out;
    }
    // The last report: a short transfer may end before the first one; a cancel at the last
    // moment still counts.
    if (progress && !progress(r.body.size(), size)) {
        out.status = Downloaded::Cancelled;
        return out;
    }
    if (checkHashes(r.body, d) != HashCheck::Intact) {
        out.status = Downloaded::Damaged;
        return out;
    }
    QDir().mkpath(folder);
    const QString target = QDir(folder).filePath(name);
    // Whole and checked on the disk before it takes the name the installer is started on; an
    // earlier file of that name stays as it was otherwise.
    if (const QString refused = platform::writeFileAtomically(target, r.body); !refused.isEmpty()) {
        out.error = QStringLiteral("Mislukt: ") + refused;
        return out;
    }
    out.status = Downloaded::Done;
    out.file = target;
    return out;
}

QString startUpdater(const QString &programFolder, const QString &file)
{
    const QString updater = QDir(programFolder).filePath(QStringLiteral("ZorvanUpdater"));
    if (!QFileInfo(updater).isExecutable())
        return QStringLiteral("Het updateprogramma %1 is niet gevonden").arg(updater);
    // An argument list: the path reaches the updater as it is, quotes included, and no shell
    // reads it.
    if (!QProcess::startDetached(updater, {u'\'' + file + u'\''}, programFolder))
        return QStringLiteral("Het updateprogramma %1 kon niet worden gestart").arg(updater);
    return {};
}

} // namespace shell::admin

#include "liveupdate.h"

#include <shell/schema.h>

#include <platform/atomicfile.h>
#include <platform/http.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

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
    return {key("Version"),       key("SQLVersion"),    key("DownloadFileURL"),
            key("ReadmeFileURL"), key("UpdatePageURL"), key("SHA256Hash")};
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

} // namespace

Fetched fetchUpdateText(const QString &url)
{
    if (!isAllowedUpdateUrl(QUrl(url)))
        return {false, {}, QStringLiteral("Mislukt: geen beveiligde verbinding (https) met ") + url};
    platform::HttpRequest request;
    request.url = url;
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

Downloaded downloadUpdate(const UpdateDescription &d, const QString &folder,
                          const std::function<bool(qint64, qint64)> &progress)
{
    Downloaded out;
    const QString name = ExtractURLName(d.DownloadFileURL);
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'\\')) {
        out.status = Downloaded::BadName;
        return out;
    }
    const QByteArray expected = d.SHA256Hash.trimmed().toLower().toLatin1();
    if (expected.size() != 64) {
        out.status = Downloaded::NoHash; // no published digest, no install
        return out;
    }
    if (!isAllowedUpdateUrl(QUrl(d.DownloadFileURL))) {
        out.error = QStringLiteral("Mislukt: geen beveiligde verbinding (https) met ") + d.DownloadFileURL;
        return out;
    }

    QDir().mkpath(folder);
    const QString target = QDir(folder).filePath(name);
    platform::HttpRequest get;
    get.url = d.DownloadFileURL;
    get.timeoutMs = 60 * 60 * 1000;
    get.maxBodyBytes = 2ll * 1024 * 1024 * 1024;
    // The size comes from the answer's content length: an answer without one downloads nothing.
    bool cancelled = false, sizeless = false;
    get.progress = [&](qint64 received, qint64 total) {
        if (total <= 0) {
            if (received == 0)
                return true;
            sizeless = true;
            return false;
        }
        if (progress && !progress(received, total)) {
            cancelled = true;
            return false;
        }
        return true;
    };
    const platform::HttpResponse r = platform::httpRequest(get);
    if (sizeless || (r.success() && r.body.isEmpty())) {
        out.status = Downloaded::NoSize;
        return out;
    }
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
    if (progress && !progress(r.body.size(), r.body.size())) {
        out.status = Downloaded::Cancelled;
        return out;
    }
    if (QCryptographicHash::hash(r.body, QCryptographicHash::Sha256).toHex() != expected) {
        out.status = Downloaded::Damaged;
        return out;
    }
    // Whole and checked on the disk before it takes the name the installer is started on; an
    // earlier file of that name stays as it was otherwise.
    if (const QString failure = platform::writeFileAtomically(target, r.body); !failure.isEmpty()) {
        out.error = QStringLiteral("Mislukt: ") + failure;
        return out;
    }
    out.status = Downloaded::Done;
    out.file = target;
    return out;
}

QString installCommand(const QString &file)
{
    const QString quoted = u'\'' + QString(file).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
    if (file.endsWith(QStringLiteral(".deb"), Qt::CaseInsensitive))
        return QStringLiteral("sudo apt install ") + quoted;
    if (file.endsWith(QStringLiteral(".rpm"), Qt::CaseInsensitive))
        return QStringLiteral("sudo dnf install ") + quoted;
    return QStringLiteral("sh ") + quoted;
}

} // namespace shell::admin

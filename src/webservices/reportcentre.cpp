#include "reportcentre.h"

#include "services.h"

#include <platform/atomicfile.h>
#include <platform/curltransfer.h>
#include <platform/db.h>
#include <platform/log.h>
#include <platform/outside.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QUrl>

#include <curl/curl.h>

namespace webservices {

namespace {

struct Transfer {
    QByteArray buffer;
    platform::AtomicFile *file = nullptr;
    bool failed = false;
};

size_t receive(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const qint64 n = qint64(size * count);
    if (t->file) {
        if (t->file->write(data, n) != n) {
            t->failed = true;
            return 0;
        }
    } else {
        t->buffer.append(data, n);
    }
    return size_t(n);
}

int progressOf(void *user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    static_cast<platform::OutsideCall *>(user)->setProgress(qint64(now), qint64(total));
    return 0;
}

FtpResult transfer(const FtpAccount &account, const QString &path, Transfer &t, platform::OutsideCall &call)
{
    FtpResult r;
    CURL *curl = curl_easy_init();
    if (!curl) {
        r.error = QStringLiteral("FTP niet beschikbaar");
        return r;
    }
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    const QString host = account.host.section(QLatin1Char(':'), 0, 0);
    url.setHost(host);
    if (account.host.contains(QLatin1Char(':')))
        url.setPort(account.host.section(QLatin1Char(':'), 1).toInt());
    url.setPath(path);
    const QByteArray urlText = url.toEncoded();
    const QByteArray user = account.user.toUtf8(), password = account.password.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, urlText.constData());
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl, CURLOPT_IPRESOLVE, long(CURL_IPRESOLVE_V4));
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    // The account goes over TLS where the server offers it.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    if (!account.passive)
        curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 15000L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 300000L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &progressOf);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &call);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    if (path.endsWith(QLatin1Char('/')))
        curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 1L); // the listing in ASCII mode
    const CURLcode code = platform::performTransfer(curl, &call);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK || t.failed) {
        if (t.failed) {
            r.error = QStringLiteral("het bestand kon niet worden geschreven");
        } else if (code == CURLE_ABORTED_BY_CALLBACK) {
            r.error = QStringLiteral("overdracht afgebroken");
        } else {
            const platform::TransferFailure failure = platform::transferFailure(code, host, nullptr);
            r.error = failure.text;
            platform::logLine(QStringLiteral("Online rapportcentrum: %1 (%2)").arg(failure.text, failure.code));
        }
        return r;
    }
    r.ok = true;
    return r;
}

// The transfer as an outside call: the dialog stays responsive and the user may cancel it;
// `progress` is told on the calling thread.
FtpResult perform(const FtpAccount &account, const QString &path, Transfer &t,
                  const std::function<void(qint64, qint64)> *progress = nullptr)
{
    FtpResult r;
    const bool ran = platform::runOutside(
        platform::waitingFor(QStringLiteral("ftp://") + account.host.section(QLatin1Char(':'), 0, 0)),
        [&](platform::OutsideCall &call) { r = transfer(account, path, t, call); },
        [progress](platform::OutsideCall &call) {
            if (progress && *progress)
                (*progress)(call.done(), call.total());
        });
    if (!ran)
        r.error = QStringLiteral("Er loopt al een netwerkaanvraag");
    return r;
}

} // namespace

std::optional<FtpAccount> reportCentreAccount(platform::Db &db, int company)
{
    const std::optional<WebserviceAccount> a = webserviceAccount(db, company, QString::fromLatin1(kReportCentreCode));
    if (!a)
        return std::nullopt;
    QString host = a->web_soapadres.trimmed();
    if (host.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive))
        host = host.mid(6);
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return FtpAccount{host, a->web_inlognaam, a->web_paswoord, true};
}

QString noReportAccountText()
{
    return QStringLiteral("FTP->Geen account voor het online rapportcentrum ingesteld; leg het vast bij Webdiensten"
                          " (dienst \"Online rapportcentrum (FTP)\")");
}

void adoptSavedReportAccount(platform::Db &db, int company, const QMap<QString, QString> &entries)
{
    const QString host = entries.value(QStringLiteral("Server.Host"));
    if (host.isEmpty() || webserviceAccount(db, company, QString::fromLatin1(kReportCentreCode)))
        return;
    db.insert(QStringLiteral("insert into webservices (web_bdr_id, web_code, web_omschrijving, web_inlognaam, web_paswoord,"
                             " web_actief, web_insert_data, web_update_data, web_soapadres, web_soap_bedrijf, web_soap_debiteur)"
                             " values (:b, :code, 'Online rapportcentrum', :user, :password, 1, 0, 0, :host, 1, 1)"
                             " returning web_id"),
              {{QStringLiteral(":b"), company},
               {QStringLiteral(":code"), QString::fromLatin1(kReportCentreCode)},
               {QStringLiteral(":user"), entries.value(QStringLiteral("Server.User")).left(40)},
               {QStringLiteral(":password"), entries.value(QStringLiteral("Server.Password")).left(40)},
               {QStringLiteral(":host"), host.left(254)}});
}

FtpResult ftpList(const FtpAccount &account, const QString &folder)
{
    Transfer t;
    QString path = folder.isEmpty() ? QStringLiteral("/") : folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    FtpResult r = perform(account, path, t);
    if (!r.ok)
        return r;
    for (const QString &line : QString::fromUtf8(t.buffer).split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1String("total")))
            continue;
        r.names.append(l.mid(l.lastIndexOf(QLatin1Char(' ')) + 1));
    }
    return r;
}

QString safeLocalName(const QString &remoteName)
{
    QString name = remoteName.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1).trimmed();
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c == QLatin1Char(':'))
            return {};
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name;
}

FtpResult ftpDownload(const FtpAccount &account, const QString &remotePath, const QString &localFile,
                      const std::function<void(qint64, qint64)> &progress)
{
    // Whole on the disk, or an earlier report of that name stays as it was.
    platform::AtomicFile file(localFile);
    if (const QString failure = file.begin(); !failure.isEmpty()) {
        FtpResult r;
        r.error = failure;
        return r;
    }
    Transfer t;
    t.file = &file;
    FtpResult r = perform(account, remotePath, t, &progress);
    if (!r.ok) {
        // A write that failed (a full disk) is told as the file tells it.
        if (t.failed)
            r.error = file.errorString();
        file.discard();
        return r;
    }
    if (const QString failure = file.commit(); !failure.isEmpty()) {
        r.ok = false;
        r.error = failure;
    }
    return r;
}

std::optional<LayoutName> parseLayoutName(const QString &baseName)
{
    if (baseName.left(3).compare(QLatin1String("zrv"), Qt::CaseInsensitive) != 0 || baseName.mid(7, 1) != QLatin1String("_"))
        return std::nullopt;
    static const QStringList groups = {QStringLiteral("rei"), QStringLiteral("chf"), QStringLiteral("wag"),
                                       QStringLiteral("lsn"), QStringLiteral("uur"), QStringLiteral("pla"),
                                       QStringLiteral("his"), QStringLiteral("ord"), QStringLiteral("roo"),
                                       QStringLiteral("other"), QStringLiteral("exp"), QStringLiteral("tra"),
                                       QStringLiteral("rou"), QStringLiteral("koe"), QStringLiteral("lev")};
    const int index = groups.indexOf(baseName.mid(4, 3));
    LayoutName n;
    n.kind = index < 0 || index == 9 ? 10 : index + 1;
    n.description = baseName.mid(8).replace(QLatin1Char('_'), QLatin1Char(' '));
    return n;
}

QString layoutDescription(const QString &fileName)
{
    return QFileInfo(fileName).completeBaseName().replace(QLatin1Char('_'), QLatin1Char(' ')).mid(8, 150);
}

QStringList layoutFiles(const QString &folder)
{
    QStringList files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.QR3")}, QDir::Files | QDir::Hidden | QDir::System))
        if (!name.contains(QLatin1Char(' ')))
            files.append(dir.filePath(name));
    return files;
}

void removeMakerLayouts(platform::Db &db, int company)
{
    platform::Transaction tx(db);
    QSqlQuery rows = db.exec(QStringLiteral("select rap_id, rap_locatie from rapportenbeheer where rap_bdr_id = :b"),
                             {{QStringLiteral(":b"), company}});
    QVariantList ids;
    while (rows.next())
        if (rows.value(1).toString().contains(QLatin1String("zrv_"), Qt::CaseSensitive))
            ids.append(rows.value(0));
    for (const QVariant &id : ids)
        db.exec(QStringLiteral("delete from rapportenbeheer where rap_id = :id and rap_bdr_id = :b"),
                {{QStringLiteral(":id"), id}, {QStringLiteral(":b"), company}});
    tx.commit();
}

bool registerLayout(platform::Db &db, int company, const QString &path)
{
    const std::optional<LayoutName> name = parseLayoutName(QFileInfo(path).completeBaseName());
    if (!name)
        return false;
    const QVariantMap binds = {{QStringLiteral(":b"), company},
                               {QStringLiteral(":locatie"), path},
                               {QStringLiteral(":omschrijving"), name->description}};
    platform::Transaction tx(db);
    const QVariant id = db.scalar(QStringLiteral("select min(rap_id) from rapportenbeheer where rap_bdr_id = :b"
                                                 " and rap_locatie = :locatie"),
                                  {{QStringLiteral(":b"), company}, {QStringLiteral(":locatie"), path}});
    if (!id.isNull() && id.isValid()) {
        db.exec(QStringLiteral("update rapportenbeheer set rap_omschrijving = :omschrijving where rap_id = :id"),
                {{QStringLiteral(":omschrijving"), name->description}, {QStringLiteral(":id"), id}});
    } else {
        QVariantMap values = binds;
        values.insert(QStringLiteral(":soort"), name->kind);
        db.insert(QStringLiteral("insert into rapportenbeheer (rap_omschrijving, rap_locatie, rap_bdr_id, rap_soort)"
                                 " values (:omschrijving, :locatie, :b, :soort) returning rap_id"),
                  values);
    }
    tx.commit();
    return true;
}

} // namespace webservices

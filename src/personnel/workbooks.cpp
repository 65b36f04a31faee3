#include "workbooks.h"

#include "services.h"

#include <platform/db.h>
#include <platform/http.h>
#include <platform/log.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSqlQuery>
#include <QUrl>

namespace personnel {

QString innameText(const QDateTime &innamedatum, const QDate &today)
{
    if (!innamedatum.isValid() || innamedatum.date() <= today.addDays(-3650))
        return {};
    return innamedatum.toString(QStringLiteral("dd-MM-yyyy"));
}

QList<WorkbookRow> workbooksOf(platform::Db &db, int company, int chfId, const QDate &today)
{
    QSqlQuery q = db.exec(
        QStringLiteral("select wer_mapnummer, wer_mapnummer_vorig, wer_map_omschrijving, wer_toelichting,"
                       " wer_registratie, wer_uitgiftedatum, wer_innamedatum from werkmappen"
                       " where wer_bdr_id = :bedrijf and wer_chf_id = :chf order by wer_mapnummer"),
        {{QStringLiteral(":bedrijf"), company}, {QStringLiteral(":chf"), chfId}});
    QList<WorkbookRow> rows;
    while (q.next()) {
        WorkbookRow r;
        r.wer_mapnummer = q.value(0).toString();
        r.wer_mapnummer_vorig = q.value(1).toString();
        r.wer_map_omschrijving = q.value(2).toString();
        r.wer_toelichting = q.value(3).toString();
        r.wer_registratie = q.value(4).toDateTime();
        r.wer_uitgiftedatum = q.value(5).toDateTime();
        r.wer_innamedatum = q.value(6).toDateTime();
        r.calcInnameDatum = innameText(r.wer_innamedatum, today);
        rows.append(r);
    }
    return rows;
}

QImage thumbnailPicture(const QString &base, const QString &name)
{
    const QString file = name.trimmed();
    // The name comes from the record: a folder part or ".." would reach outside the base.
    if (base.trimmed().isEmpty() || file.isEmpty() || file.contains(u'/') || file.contains(u'\\') ||
        file == u".." || file == u".")
        return {};
    const QString thumb = QStringLiteral("th_") + file;
    const QUrl url(base.trimmed());
    if (url.scheme() == u"http" || url.scheme() == u"https") {
        platform::HttpRequest request;
        request.url = base.trimmed() + QString::fromUtf8(QUrl::toPercentEncoding(thumb));
        request.timeoutMs = 10000;
        request.maxBodyBytes = 16ll * 1024 * 1024;
        const platform::HttpResponse answer = platform::httpRequest(request);
        if (!answer.success()) {
            platform::logLine(QStringLiteral("Foto %1: %2").arg(thumb, answer.describe()));
            return {};
        }
        return QImage::fromData(answer.body);
    }
    const QFileInfo folder(base.trimmed());
    const QString path = folder.isDir() ? QDir(folder.filePath()).filePath(thumb) : base.trimmed() + thumb;
    return QImage(path);
}

QList<platform::LookupItem> employers(platform::Db &db, int company)
{
    return platform::readLookup(
        db,
        QStringLiteral("select wer_id, wer_omschrijving from werkgevers where wer_bdr_id = :bedrijf"
                       " order by wer_omschrijving"),
        {{QStringLiteral(":bedrijf"), company}});
}

} // namespace personnel

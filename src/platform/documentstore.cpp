#include "documentstore.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QMimeDatabase>

namespace platform {

QString scanBaseName(const QString &scanFolder, const QString &prefix, int record, int documentId)
{
    return QDir(scanFolder)
        .filePath(prefix + QLatin1Char('/') + prefix + QLatin1Char('_') + QString::number(record) +
                  QStringLiteral("_scan_") + QString::number(documentId));
}

bool showsAsPicture(const QString &location)
{
    const QFileInfo file(location);
    return !location.isEmpty() && file.isFile() && file.suffix().toLower() == QLatin1String("jpg");
}

bool isOpenableDocument(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || info.isExecutable())
        return false;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    for (const char *running : {"application/x-executable", "application/x-sharedlib", "application/x-shellscript",
                                "application/x-desktop", "application/x-msdownload", "application/x-ms-dos-executable",
                                "application/x-python", "text/x-python", "application/x-perl", "application/x-java-archive",
                                "application/x-ms-shortcut", "application/vnd.microsoft.portable-executable"})
        if (type.inherits(QLatin1String(running)))
            return false;
    return true;
}

static DocumentOpener &documentOpenerSlot()
{
    static DocumentOpener opener;
    return opener;
}

DocumentOpener setDocumentOpener(DocumentOpener opener)
{
    DocumentOpener previous = std::move(documentOpenerSlot());
    documentOpenerSlot() = std::move(opener);
    return previous;
}

int openDocument(const QString &path)
{
    if (documentOpenerSlot())
        return documentOpenerSlot()(path);
    if (!QFileInfo(path).isFile())
        return 2;   // the file is not there
    if (!isOpenableDocument(path))
        return 31;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path)) ? 0 : 31;   // no program for this kind of file
}

} // namespace platform

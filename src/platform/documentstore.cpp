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

namespace {

// The file a document path leads to, once every link on the way is followed: empty when the
// path leads nowhere, or when the file it names by its kind is another kind of file. Paths
// stored in the shared database come from every workstation, and a "contract.pdf" that links
// to a program, a key or the password file is no document of the record.
QString documentTarget(const QString &path)
{
    const QFileInfo given(path);
    const QString target = given.canonicalFilePath();
    if (target.isEmpty())
        return {};
    const QFileInfo file(target);
    if (file.suffix().compare(given.suffix(), Qt::CaseInsensitive) != 0)
        return {};
    return target;
}

} // namespace

bool isOpenableDocument(const QString &path)
{
    const QString target = documentTarget(path);
    if (target.isEmpty())
        return false;
    const QFileInfo info(target);
    if (!info.isFile() || info.isExecutable())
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
    if (!QFileInfo(path).isFile())
        return 2;   // the file is not there
    if (!isOpenableDocument(path))
        return 31;
    // The desktop gets the file that was judged, not a link that may be pointed elsewhere since.
    const QString target = documentTarget(path);
    if (documentOpenerSlot())
        return documentOpenerSlot()(target);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(target)) ? 0 : 31;   // no program for this kind of file
}

} // namespace platform

#include "documentstore.h"

#include <QDir>
#include <QFileInfo>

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

} // namespace platform

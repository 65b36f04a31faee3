#include "printshown.h"

#include "frmPreview.h"
#include "run.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace platform::report {

Layout shownPageLayout(const QString &pictureFile, const QSize &pictureSize, const QString &title)
{
    Layout layout;
    layout.fileName = QFileInfo(pictureFile).absoluteDir().filePath(QStringLiteral("weergave.qr3"));
    layout.title = title;
    layout.page.size = QStringLiteral("A4");
    layout.page.landscape = true;
    layout.page.sizeMm = QSizeF(297, 210);
    const double width = layout.page.sizeMm.width() - layout.page.left - layout.page.right;
    const double height = layout.page.sizeMm.height() - layout.page.top - layout.page.bottom - 10;
    double w = width, h = height;
    if (pictureSize.width() > 0 && pictureSize.height() > 0) {
        const double ratio = double(pictureSize.height()) / pictureSize.width();
        h = w * ratio;
        if (h > height) {
            h = height;
            w = h / ratio;
        }
    }
    Band band;
    band.kind = BandKind::Title;
    band.height = h + 10;
    Element caption;
    caption.kind = ElementKind::Text;
    caption.text = title;
    caption.width = width;
    caption.height = 7;
    caption.font.bold = true;
    band.elements.append(caption);
    Element image;
    image.kind = ElementKind::Image;
    image.file = QFileInfo(pictureFile).fileName();
    image.top = 9;
    image.width = w;
    image.height = h;
    image.keepRatio = true;
    band.elements.append(image);
    layout.bands.append(band);
    return layout;
}

void printAsShown(Db &db, const QImage &picture, const QString &title, QWidget *parent)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("weergave.png"));
    if (!dir.isValid() || !picture.save(file))
        throw ReportError(QStringLiteral("De weergave kon niet voor het afdrukken bewaard worden"));
    ReportRun run(shownPageLayout(file, picture.size(), title), db);
    run.pageCount();   // every page is made while the picture's folder still exists
    showPreview(run, parent);
}

} // namespace platform::report

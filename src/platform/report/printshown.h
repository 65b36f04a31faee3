#pragma once

// Printing a window "as shown": its picture on one landscape page of the report layer, so
// preview, printer and PDF are the report layer's own.
#include <QImage>
#include <QString>

class QWidget;

namespace platform {
class Db;
}

namespace platform::report {

struct Layout;

// The layout of one landscape A4 page holding the picture (kept in proportion) under a title.
Layout shownPageLayout(const QString &pictureFile, const QSize &pictureSize, const QString &title);
// Shows the print preview of the picture on a landscape page (from there it is printed or
// saved as PDF).
void printAsShown(Db &db, const QImage &picture, const QString &title, QWidget *parent);

} // namespace platform::report

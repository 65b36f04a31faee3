// A style's standard icon made when first used looks and measures as the style's own.
#include <platform/ui/standardicon.h>

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

QImage painted(const QIcon &icon, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    icon.paint(&p, QRect(QPoint(0, 0), size));
    return image;
}

TEST(StandardIconOnUse, DrawsAndMeasuresAsTheStylesOwnIcon)
{
    for (const QStyle::StandardPixmap which : {QStyle::SP_DialogCancelButton, QStyle::SP_MessageBoxWarning}) {
        const QIcon own = QApplication::style()->standardIcon(which);
        const QIcon later = platform::standardIconOnUse(which);
        EXPECT_FALSE(later.isNull());
        for (const QSize size : {QSize(16, 16), QSize(24, 24), QSize(40, 30)}) {
            for (const qreal ratio : {1.0, 2.0}) {
                const QPixmap expected = own.pixmap(size, ratio);
                const QPixmap got = later.pixmap(size, ratio);
                EXPECT_EQ(got.toImage(), expected.toImage()) << which << " " << size.width() << " x" << ratio;
                EXPECT_EQ(got.devicePixelRatio(), expected.devicePixelRatio());
            }
            EXPECT_EQ(later.actualSize(size), own.actualSize(size));
            EXPECT_EQ(painted(later, size), painted(own, size));
        }
    }
}

} // namespace

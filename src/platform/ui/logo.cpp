#include "logo.h"

#include <QLabel>
#include <QPointer>

namespace platform {

namespace {
QPointer<QLabel> &basislogo()
{
    static QPointer<QLabel> logo;
    return logo;
}
} // namespace

void setBasislogo(QLabel *logo) { basislogo() = logo; }

QLabel *copyBasislogo(QWidget *parent)
{
    auto *logo = new QLabel(parent);
    logo->setObjectName(QStringLiteral("Logo"));
    if (const QLabel *source = basislogo()) {
        logo->setText(source->text());
        logo->setStyleSheet(source->styleSheet());
        if (!source->pixmap().isNull())
            logo->setPixmap(source->pixmap());
    } else {
        logo->setText(QStringLiteral("Kavri Zorvan"));
    }
    return logo;
}

} // namespace platform

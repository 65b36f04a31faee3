#include "logo.h"

#include "frmInstellingen.h"

#include <QLabel>

namespace shell {

QLabel *copyBasislogo(QWidget *parent)
{
    auto *logo = new QLabel(parent);
    logo->setObjectName(QStringLiteral("Logo"));
    if (FInstellingen && FInstellingen->Basislogo) {
        logo->setText(FInstellingen->Basislogo->text());
        logo->setStyleSheet(FInstellingen->Basislogo->styleSheet());
        if (!FInstellingen->Basislogo->pixmap().isNull())
            logo->setPixmap(FInstellingen->Basislogo->pixmap());
    } else {
        logo->setText(QStringLiteral("Kavri Zorvan"));
    }
    return logo;
}

} // namespace shell

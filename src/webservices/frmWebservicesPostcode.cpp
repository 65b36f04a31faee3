#include "frmWebservicesPostcode.h"

#include "postcode.h"

#include <platform/ui/screenfit.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<webservices::TFWebservicesPostcode> FWebservicesPostcode;

namespace webservices {

TFWebservicesPostcode::TFWebservicesPostcode(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FWebservicesPostcode"));
    setWindowTitle(QStringLiteral("Postcode opzoeken in postcode register"));
    platform::keepTitleWhole(this);
    auto *layout = new QVBoxLayout(this);
    auto *pages = new QTabWidget(this);
    auto *page = new QWidget(pages);
    auto *form = new QFormLayout(page);
    pages->addTab(page, QStringLiteral("Postcode"));
    layout->addWidget(pages);

    const auto edit = [&](QLineEdit *&field, const char *name, const char *caption, const char *hint = nullptr) {
        field = new QLineEdit(page);
        field->setObjectName(QString::fromLatin1(name));
        if (hint)
            field->setToolTip(QString::fromUtf8(hint));
        form->addRow(QString::fromUtf8(caption), field);
    };
    edit(rPostcode, "rPostcode", "Postcode /  Huisnummer");
    Zoeken = new QPushButton(QStringLiteral("Zoeken"), page);
    Zoeken->setObjectName(QStringLiteral("Zoeken"));
    Zoeken->setToolTip(QStringLiteral("Start zoeken via de webdiensten"));
    form->addRow(QString(), Zoeken);
    edit(rProvincienaam, "rProvincienaam", "Provincienaam");
    edit(rPlaatsnaam, "rPlaatsnaam", "Plaatsnaam", "Plaatsnaam");
    edit(rGemeentenaam, "rGemeentenaam", "Gemeentenaam", "Gemeentenaam");
    edit(rStraatnaam, "rStraatnaam", "Straatnaam", "Straatnaam");
    edit(rHuisnr_van, "rHuisnr_van", "Huisnummer van");
    edit(rHuisnr_tm, "rHuisnr_tm", "Huisnummer tot", "Huisnummer t/m");
    myComStatus = new QLabel(QStringLiteral("..."), page);
    myComStatus->setObjectName(QStringLiteral("myComStatus"));
    myComStatus->setStyleSheet(QStringLiteral("color: maroon"));
    form->addRow(QStringLiteral("Communicatie"), myComStatus);
    edit(rLatitude, "rLatitude", "Latitude");
    edit(rLongitude, "rLongitude", "Longitude");
    edit(rX, "rX", "X sector");
    edit(rY, "rY", "Y sector");
    edit(rWijkcode, "rWijkcode", "Wijkcode");
    edit(rLetters, "rLetters", "Letters");

    auto *tools = new QHBoxLayout;
    tools->addStretch();
    BtnSluit = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnSluit->setObjectName(QStringLiteral("BtnSluit"));
    BtnSluit->setToolTip(QStringLiteral("Sluit venster"));
    tools->addWidget(BtnSluit);
    layout->addLayout(tools);
    connect(Zoeken, &QPushButton::clicked, this, &TFWebservicesPostcode::ZoekenClick);
    connect(BtnSluit, &QPushButton::clicked, this, &QDialog::reject);
}

void TFWebservicesPostcode::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    rPostcode->setFocus();
}

void TFWebservicesPostcode::ZoekenClick()
{
    myComStatus->setText(QStringLiteral("..."));
    const PostcodeRequest r = requestPostcode(rPostcode->text());
    rPostcode->setText(r.postcode);
    myComStatus->setText(r.status);
    if (r.status != QLatin1String("ok"))
        return;
    rProvincienaam->setText(r.provincienaam);
    rPlaatsnaam->setText(r.plaatsnaam);
    rGemeentenaam->setText(r.gemeentenaam);
    rStraatnaam->setText(r.straatnaam);
    rWijkcode->setText(r.wijkcode);
    rLetters->setText(r.letters);
    rHuisnr_van->setText(QString::number(r.huisnr));
    rHuisnr_tm->setText(QString::number(r.huisnr));
    rLatitude->setText(r.latitude);
    rLongitude->setText(r.longitude);
    rX->setText(r.x);
    rY->setText(r.y);
}

} // namespace webservices

#include "frmDatumSelectie.h"

#include "logo.h"
#include "screenfit.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

platform::TFDatumSelectie *FDatumSelectie = nullptr;
platform::TFDatumSelectieDubbel *FDatumSelectieDubbel = nullptr;

namespace platform {

TFDatumSelectie::TFDatumSelectie(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    FDatumSelectie = this;
    setObjectName(QStringLiteral("FDatumSelectie"));
    setWindowTitle(QStringLiteral("Selecteer een datum"));
    keepTitleWhole(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(copyBasislogo(this));
    Kalender = new QCalendarWidget(this);
    Kalender->setSelectedDate(QDate::currentDate());
    layout->addWidget(Kalender);
    auto *select = new QPushButton(QStringLiteral("SELECTEER"), this);
    connect(select, &QPushButton::clicked, this, &TFDatumSelectie::BtnSelecteerClick);
    layout->addWidget(select);
}

TFDatumSelectie::~TFDatumSelectie()
{
    if (FDatumSelectie == this)
        FDatumSelectie = nullptr;
}

void TFDatumSelectie::BtnSelecteerClick()
{
    accept();
}

TFDatumSelectieDubbel::TFDatumSelectieDubbel(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    FDatumSelectieDubbel = this;
    setObjectName(QStringLiteral("FDatumSelectieDubbel"));
    setWindowTitle(QStringLiteral("Selecteer datum vanaf / tot"));
    auto *layout = new QGridLayout(this);
    layout->addWidget(copyBasislogo(this), 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Datum vanaf"), this), 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Datum tot"), this), 1, 1);
    DatumVanaf = new QCalendarWidget(this);
    DatumTot = new QCalendarWidget(this);
    DatumVanaf->setSelectedDate(QDate::currentDate());
    DatumTot->setSelectedDate(QDate::currentDate());
    layout->addWidget(DatumVanaf, 2, 0);
    layout->addWidget(DatumTot, 2, 1);
    auto *select = new QPushButton(QStringLiteral("SELECTEER"), this);
    connect(select, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(select, 3, 0, 1, 2);
}

TFDatumSelectieDubbel::~TFDatumSelectieDubbel()
{
    if (FDatumSelectieDubbel == this)
        FDatumSelectieDubbel = nullptr;
}

} // namespace platform

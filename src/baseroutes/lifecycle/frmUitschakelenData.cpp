#include "frmUitschakelenData.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QPointer<baseroutes::TFUitschakelenData> FUitschakelenData;

namespace baseroutes {

TFUitschakelenData::TFUitschakelenData(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FUitschakelenData"));
    setWindowTitle(QStringLiteral("Uitschakelen van de route"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Uitschakelen van de route"), this);
    group->setToolTip(QStringLiteral("Methode van uitschakelen van de route"));
    auto *groupLayout = new QVBoxLayout(group);
    RadioGroup1 = new QButtonGroup(this);
    const char *const items[] = {"Met onmiddellijke ingang alle routes in groen uitschakelen",
                                 "Alle routes in groen uitschakelen vanaf onderstaande datum"};
    for (int i = 0; i < 2; ++i) {
        auto *b = new QRadioButton(QString::fromUtf8(items[i]), group);
        RadioGroup1->addButton(b, i);
        groupLayout->addWidget(b);
    }
    RadioGroup1->button(0)->setChecked(true);
    layout->addWidget(group);
    auto *from = new QLabel(QStringLiteral("Routes uitschakelen vanaf"), this);
    QFont bold = from->font();
    bold.setBold(true);
    from->setFont(bold);
    layout->addWidget(from);
    RzDateTimeEdit1 = new QDateEdit(QDate::currentDate(), this);
    RzDateTimeEdit1->setCalendarPopup(true);
    RzDateTimeEdit1->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    layout->addWidget(RzDateTimeEdit1);
    Bewaren = new QCheckBox(QStringLiteral("Planning chauffeurs groene planning bewaren"), this);
    Bewaren->setChecked(true);
    layout->addWidget(Bewaren);
    SpeedButton1 = new QPushButton(QStringLiteral("DOORGAAN"), this);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        Afbreken = false;
        accept();
    });
    layout->addWidget(SpeedButton1);
    BtnSluit = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnSluit->setToolTip(QStringLiteral("Sluit venster"));
    connect(BtnSluit, &QPushButton::clicked, this, [this] {
        Afbreken = true;
        reject();
    });
    layout->addWidget(BtnSluit);
}

int TFUitschakelenData::method() const { return RadioGroup1->checkedId(); }

void TFUitschakelenData::showEvent(QShowEvent *event)
{
    if (Datum.isValid())
        RzDateTimeEdit1->setDate(Datum.date());
    QDialog::showEvent(event);
}

} // namespace baseroutes

#include "zerururepanel.h"

#include "services.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace intake {

ZeruRurerePanel::ZeruRurerePanel(std::function<GeoServices &()> geo, QWidget *parent)
    : QWidget(parent), m_geo(std::move(geo))
{
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    Vanaf = new QLineEdit(this);
    Naar = new QLineEdit(this);
    EasySoortWeg = new QComboBox(this);
    EasySoortWeg->addItems({QStringLiteral("Goedkoopste route"), QStringLiteral("Snelste route"),
                            QStringLiteral("Kortste route")});
    EasySoortWeg->setCurrentIndex(1);
    EasyDetail = new QComboBox(this);
    EasyDetail->addItems({QStringLiteral("Geen detail"), QStringLiteral("Minimale beschrijving"),
                          QStringLiteral("Uitgebreide beschrijving")});
    EasyDetail->setCurrentIndex(0);
    form->addRow(QStringLiteral("Postcode vanaf"), Vanaf);
    form->addRow(QStringLiteral("Postcode naar"), Naar);
    form->addRow(EasySoortWeg);
    form->addRow(EasyDetail);
    layout->addLayout(form);
    BtnZeruRurere = new QPushButton(QStringLiteral("BEREKEN DE AFSTAND EN REISTIJD"), this);
    layout->addWidget(BtnZeruRurere);
    labAfstand = new QLabel(this);
    labReistijd = new QLabel(this);
    layout->addWidget(labAfstand);
    layout->addWidget(labReistijd);
    labRoutebeschrijving = new QLabel(QStringLiteral("Routebeschrijving"), this);
    RouteBeschrijving = new QListWidget(this);
    layout->addWidget(labRoutebeschrijving);
    layout->addWidget(RouteBeschrijving, 1);
    connect(BtnZeruRurere, &QPushButton::clicked, this, [this] {
        PlannerPanel &p = m_geo().panel();
        p.Vanaf = Vanaf->text();
        p.Naar = Naar->text();
        p.EasySoortWeg = EasySoortWeg->currentIndex();
        p.EasyDetail = EasyDetail->currentIndex();
        m_geo().BtnZeruRurereClick();
        refresh();
    });
    // Nothing was planned yet: the route list shows once the planner gave one.
    RouteBeschrijving->setVisible(false);
    labRoutebeschrijving->setVisible(false);
}

void ZeruRurerePanel::refresh()
{
    const PlannerPanel &p = m_geo().panel();
    labAfstand->setText(p.labAfstand);
    labReistijd->setText(p.labReistijd);
    RouteBeschrijving->clear();
    RouteBeschrijving->addItems(p.RouteBeschrijving);
    if (p.routeSelected >= 0 && p.routeSelected < RouteBeschrijving->count())
        RouteBeschrijving->setCurrentRow(p.routeSelected);
    RouteBeschrijving->setVisible(p.routeVisible);
    labRoutebeschrijving->setVisible(p.routeVisible);
}

} // namespace intake

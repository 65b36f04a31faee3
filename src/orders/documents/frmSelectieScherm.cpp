#include "frmSelectieScherm.h"

#include "documents.h"

#include <platform/prompts.h>
#include <platform/ui/logo.h>

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

QPointer<orders::TFSelectieScherm> FSelectieScherm;

namespace orders {

TFSelectieScherm::TFSelectieScherm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FSelectieScherm"));
    setWindowTitle(QApplication::applicationName());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(platform::copyBasislogo(this));
    layout->addWidget(new QLabel(QStringLiteral("Selecteer de afdrukreeks"), this));
    auto *form = new QFormLayout;
    const auto number = [this](const char *name) {
        auto *spin = new QSpinBox(this);
        spin->setObjectName(QLatin1String(name));
        spin->setRange(0, 9999999);
        return spin;
    };
    ReeksStart = number("ReeksStart");
    ReeksEinde = number("ReeksEinde");
    form->addRow(QStringLiteral("Nummer vanaf"), ReeksStart);
    form->addRow(QStringLiteral("Nummer t/m"), ReeksEinde);
    layout->addLayout(form);
    ReeksStandaard = new QCheckBox(QStringLiteral("Gebruik de standaard layout"), this);
    ReeksStandaard->setObjectName(QStringLiteral("ReeksStandaard"));
    ReeksStandaard->setChecked(true);
    layout->addWidget(ReeksStandaard);
    auto *buttons = new QHBoxLayout;
    BtnDoorgaan = new QPushButton(QStringLiteral("DOORGAAN"), this);
    BtnStoppen = new QPushButton(QStringLiteral("STOPPEN"), this);
    buttons->addWidget(BtnDoorgaan);
    buttons->addWidget(BtnStoppen);
    layout->addLayout(buttons);
    connect(BtnDoorgaan, &QPushButton::clicked, this, &TFSelectieScherm::DoorgaanClick);
    connect(BtnStoppen, &QPushButton::clicked, this, &TFSelectieScherm::StoppenClick);
}

void TFSelectieScherm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ReeksStart->setFocus();
}

void TFSelectieScherm::DoorgaanClick()
{
    if (const std::optional<QString> refusal = checkRange(ReeksStart->value(), ReeksEinde->value())) {
        platform::warning(this, *refusal);
        return;
    }
    accept();
}

void TFSelectieScherm::StoppenClick()
{
    ReeksStart->setValue(0);
    ReeksEinde->setValue(0);
    reject();
}

PrintRange askPrintRange(QWidget *parent, int start, int end)
{
    delete FSelectieScherm.data();
    FSelectieScherm = new TFSelectieScherm(parent);
    FSelectieScherm->ReeksStart->setValue(start);
    FSelectieScherm->ReeksEinde->setValue(end);
    FSelectieScherm->exec();
    PrintRange range;
    if (FSelectieScherm) {
        // Closed by its window button the dialog keeps its numbers, and they print.
        range = {FSelectieScherm->ReeksStart->value(), FSelectieScherm->ReeksEinde->value(),
                 FSelectieScherm->ReeksStandaard->isChecked()};
        delete FSelectieScherm.data();
    }
    return range;
}

} // namespace orders

#include "frmOptimaliserenVanRoute.h"

#include <platform/ui/logo.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

QPointer<dispatch::TFOptimaliserenVanRoute> FOptimaliserenVanRoute;

namespace dispatch {

TFOptimaliserenVanRoute::TFOptimaliserenVanRoute(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FOptimaliserenVanRoute"));
    setWindowTitle(QStringLiteral("Optimaliseren van een route"));
    auto *layout = new QHBoxLayout(this);
    auto *work = new QVBoxLayout;
    auto *label = new QLabel(QStringLiteral("Verwerken van de gegevens"), this);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    work->addWidget(label);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar2 = new QProgressBar(this);
    for (QProgressBar *bar : {ProgressBar1, ProgressBar2}) {
        bar->setValue(0);
        work->addWidget(bar);
    }
    layout->addLayout(work, 1);
    layout->addWidget(platform::copyBasislogo(this), 0, Qt::AlignRight | Qt::AlignTop);
    resize(460, 120);
    FOptimaliserenVanRoute = this;
}

TFOptimaliserenVanRoute::~TFOptimaliserenVanRoute()
{
    if (FOptimaliserenVanRoute == this)
        FOptimaliserenVanRoute = nullptr;
}

routes::Geocoder TFOptimaliserenVanRoute::following(const routes::Geocoder &geocode, int rides)
{
    ProgressBar1->setRange(0, qMax(1, 2 * rides));
    ProgressBar1->setValue(0);
    ProgressBar2->setValue(0);
    return [this, geocode](const routes::RouteRide &ride, bool pickup) {
        const auto found = geocode(ride, pickup);
        ProgressBar1->setValue(qMin(ProgressBar1->value() + 1, ProgressBar1->maximum()));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return found;
    };
}

void TFOptimaliserenVanRoute::written()
{
    ProgressBar2->setRange(0, 1);
    ProgressBar2->setValue(1);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace dispatch

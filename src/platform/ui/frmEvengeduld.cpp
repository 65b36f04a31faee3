#include "frmEvengeduld.h"

#include "logo.h"

#include <QLabel>
#include <QVBoxLayout>

platform::TFEvengeduld *FEvengeduld = nullptr;

namespace platform {

TFEvengeduld::TFEvengeduld(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    FEvengeduld = this;
    setObjectName(QStringLiteral("FEvengeduld"));
    setWindowTitle(QStringLiteral("Kavri Zorvan\u00ae Business Suite"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(copyBasislogo(this));
    layout->addWidget(new QLabel(QStringLiteral("Even geduld"), this));
    Status = new QLabel(QStringLiteral("..."), this);
    layout->addWidget(Status);
}

TFEvengeduld::~TFEvengeduld()
{
    if (FEvengeduld == this)
        FEvengeduld = nullptr;
}

} // namespace platform

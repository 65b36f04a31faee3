#include "frmAdministratie.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

shell::TFAdministratie *FAdministratie = nullptr;

namespace shell {

TFAdministratie::TFAdministratie(const QList<Administration> &administrations, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    FAdministratie = this;
    setWindowTitle(QStringLiteral("Selecteer uw administratie"));
    setObjectName(QStringLiteral("FAdministratie"));
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    auto *layout = new QVBoxLayout(this);
    auto *picture = new QLabel(QStringLiteral("Kavri Zorvan"), this);
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold; color: #1f4e79;"));
    layout->addWidget(picture);
    layout->addWidget(new QLabel(QStringLiteral("Selecteer uw administratie"), this));
    for (int n = 1; n <= 5; ++n) {
        auto *button = new QPushButton(QStringLiteral("BEDRIJF %1").arg(n), this);
        button->setObjectName(QStringLiteral("BEDRIJF%1").arg(n));
        button->setVisible(false);
        layout->addWidget(button);
        buttons.append(button);
    }
    for (const Administration &a : administrations) {
        if (a.number < 1 || a.number > 5)
            continue;
        QPushButton *button = buttons.at(a.number - 1);
        button->setText(a.caption);
        button->setVisible(true);
        const QString path = a.path;
        connect(button, &QPushButton::clicked, this, [this, path] {
            Instellingenpath = path;
            accept();
        });
    }
}

TFAdministratie::~TFAdministratie()
{
    if (FAdministratie == this)
        FAdministratie = nullptr;
}

QString chooseAdministration(const QList<Administration> &administrations)
{
    if (!FAdministratie)
        FAdministratie = new TFAdministratie(administrations);
    FAdministratie->Instellingenpath.clear();
    FAdministratie->exec();
    const QString chosen = FAdministratie->Instellingenpath;
    delete FAdministratie;
    return chosen;
}

} // namespace shell

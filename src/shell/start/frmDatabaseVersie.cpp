#include "frmDatabaseVersie.h"

#include <platform/ui/logo.h>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

shell::TFDatabaseVersie *FDatabaseVersie = nullptr;

namespace shell {

TFDatabaseVersie::TFDatabaseVersie(QWidget *parent) : QDialog(parent)
{
    FDatabaseVersie = this;
    setObjectName(QStringLiteral("FDatabaseVersie"));
    setWindowTitle(QStringLiteral("Kavri Zorvan database controle"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(platform::copyBasislogo(this));
    VersieMelding = new QLabel(QStringLiteral("A A N D A C H T\n\n"
                                              "Er is een probleem opgetreden met uw software versie.\n\n"
                                              "De software die u gebruikt kan problemen opleveren met\n"
                                              "uw huidige database versie. Het is noodzakelijk dat u de optie\n"
                                              "CONTROLEREN SQL SCRIPTS uitvoert in de Kavri Zorvan SQL beheerder.\n\n"
                                              "Raadpleeg uw systeembeheerder voor meer informatie."),
                               this);
    BackupMelding = new QLabel(QStringLiteral("A A N D A C H T\n\n"
                                              "Uw Kavri Zorvan database back-up is ouder dan een week\n\n"
                                              "Op zich geeft dit geen problemen tijdens het werken met de software\n"
                                              "maar deze situatie is uiterst onveilig bij stroomstoring of\n"
                                              "problemen met uw harde schijf of computer.\n\n"
                                              "Raadpleeg uw systeembeheerder of \n"
                                              "start de Kavri Zorvan Backup Beheerder."),
                               this);
    VersieMelding->setVisible(false);
    BackupMelding->setVisible(false);
    layout->addWidget(VersieMelding);
    layout->addWidget(BackupMelding);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(close);
}

TFDatabaseVersie::~TFDatabaseVersie()
{
    if (FDatabaseVersie == this)
        FDatabaseVersie = nullptr;
}

void TFDatabaseVersie::hideEvent(QHideEvent *event)
{
    VersieMelding->setVisible(false);
    BackupMelding->setVisible(false);
    QDialog::hideEvent(event);
}

} // namespace shell

#pragma once

#include "workstationsettings.h"

#include <QDialog>

class QPushButton;

namespace shell {

// The administration chooser ("Selecteer uw administratie"): buttons "BEDRIJF 1" to
// "BEDRIJF 5", visible for the administrations of the list file; a click chooses its
// settings file and closes the window.
class TFAdministratie final : public QDialog {
    Q_OBJECT
public:
    explicit TFAdministratie(const QList<Administration> &administrations, QWidget *parent = nullptr);
    ~TFAdministratie() override;

    QString Instellingenpath;
    QList<QPushButton *> buttons;   // BEDRIJF 1 .. BEDRIJF 5
};

// Shows the chooser modally and gives the chosen settings file, or an empty text.
QString chooseAdministration(const QList<Administration> &administrations);

} // namespace shell

extern shell::TFAdministratie *FAdministratie;

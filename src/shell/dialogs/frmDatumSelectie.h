#pragma once

#include <QDialog>

class QCalendarWidget;

namespace shell {

// "Selecteer een datum": "SELECTEER" writes the chosen date into the main window's fields
// SpecifiekedatumJaar, SpecifiekedatumMaand and SpecifiekedatumDag.
class TFDatumSelectie final : public QDialog {
    Q_OBJECT
public:
    explicit TFDatumSelectie(QWidget *parent = nullptr);
    ~TFDatumSelectie() override;
    QCalendarWidget *Kalender = nullptr;
    void BtnSelecteerClick();
};

// "Selecteer datum vanaf / tot": two calendars the caller reads after "SELECTEER".
class TFDatumSelectieDubbel final : public QDialog {
    Q_OBJECT
public:
    explicit TFDatumSelectieDubbel(QWidget *parent = nullptr);
    ~TFDatumSelectieDubbel() override;
    QCalendarWidget *DatumVanaf = nullptr;
    QCalendarWidget *DatumTot = nullptr;
};

} // namespace shell

extern shell::TFDatumSelectie *FDatumSelectie;
extern shell::TFDatumSelectieDubbel *FDatumSelectieDubbel;

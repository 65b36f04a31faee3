#pragma once

#include <QDialog>

class QCalendarWidget;

namespace platform {

// "Selecteer een datum": "SELECTEER" accepts the dialog; the caller reads the calendar's date.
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

} // namespace platform

extern platform::TFDatumSelectie *FDatumSelectie;
extern platform::TFDatumSelectieDubbel *FDatumSelectieDubbel;

#pragma once

#include <QDateTime>
#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QPushButton;

namespace baseroutes {

// "Uitschakelen van de route": how and from when the current route is switched off.
class TFUitschakelenData final : public QDialog {
    Q_OBJECT
public:
    explicit TFUitschakelenData(QWidget *parent = nullptr);

    QDateTime Datum;        // the proposed date, shown on showing
    bool Afbreken = false;  // left with "Sluiten"

    QButtonGroup *RadioGroup1 = nullptr;   // "Uitschakelen van de route": 0 at once, 1 from the date
    QDateEdit *RzDateTimeEdit1 = nullptr;
    QCheckBox *Bewaren = nullptr;
    QPushButton *SpeedButton1 = nullptr;   // "DOORGAAN"
    QPushButton *BtnSluit = nullptr;

    int method() const;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace baseroutes

extern QPointer<baseroutes::TFUitschakelenData> FUitschakelenData;

#pragma once

// The print range dialog: "Selecteer de afdrukreeks", a first and a last number and whether the
// company's standard layout is used.
#include <QDialog>
#include <QPointer>

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace orders {

class TFSelectieScherm final : public QDialog {
    Q_OBJECT
public:
    explicit TFSelectieScherm(QWidget *parent = nullptr);

    // "DOORGAAN": closes when the end is not below the start, else warns and stays.
    // "STOPPEN": both numbers 0, closed.
    void DoorgaanClick();
    void StoppenClick();

    QSpinBox *ReeksStart = nullptr;   // "Nummer vanaf"
    QSpinBox *ReeksEinde = nullptr;   // "Nummer t/m"
    QCheckBox *ReeksStandaard = nullptr;
    QPushButton *BtnDoorgaan = nullptr, *BtnStoppen = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

// The dialog with both numbers preset, shown modally and freed: the numbers as the dialog
// left them (0 and 0: stopped) and the standard-layout choice.
struct PrintRange {
    int start = 0, end = 0;
    bool standard = true;
};
PrintRange askPrintRange(QWidget *parent, int start, int end);

} // namespace orders

extern QPointer<orders::TFSelectieScherm> FSelectieScherm;

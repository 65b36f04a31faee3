#pragma once

#include <QDialog>

class QDateEdit;
class QLabel;
class QSpinBox;
class QWidget;

namespace shell {

// "Selecteer gegevens": a range of debtor (or staff) numbers and, when the caller shows its
// date panel, a period. "DOORGAAN" closes it; the caller reads the values afterwards.
class TFSelecteerDebiteuren final : public QDialog {
    Q_OBJECT
public:
    explicit TFSelecteerDebiteuren(QWidget *parent = nullptr);
    ~TFSelecteerDebiteuren() override;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QSpinBox *van = nullptr;
    QSpinBox *tot = nullptr;
    QWidget *DatumPanel = nullptr;
    QDateEdit *dvan = nullptr;
    QDateEdit *dtot = nullptr;
};

} // namespace shell

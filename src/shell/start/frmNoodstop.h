#pragma once

#include <QDialog>

#include <functional>

class QPushButton;

namespace shell {

// "Kavri Zorvan noodstop": ends the program at once, without the shutdown question.
class TFNoodstop final : public QDialog {
    Q_OBJECT
public:
    explicit TFNoodstop(QWidget *parent = nullptr);
    ~TFNoodstop() override;

    QPushButton *BtnNoodstop = nullptr;
    void BtnNoodstopClick();
    // Tests replace the end of the program.
    std::function<void()> terminate;
};

} // namespace shell

extern shell::TFNoodstop *FNoodstop;

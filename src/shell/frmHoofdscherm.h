#pragma once

#include <QMainWindow>

namespace shell {

// The main window of the program.
class THoofdscherm final : public QMainWindow {
    Q_OBJECT
public:
    explicit THoofdscherm(QWidget *parent = nullptr);
    ~THoofdscherm() override;
};

} // namespace shell

extern shell::THoofdscherm *Hoofdscherm;

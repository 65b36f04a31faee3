#pragma once

#include <QDialog>

class QLabel;

namespace platform {

// "Even geduld" with a status label that the caller updates; shown non-modally, freed on close.
class TFEvengeduld final : public QDialog {
    Q_OBJECT
public:
    explicit TFEvengeduld(QWidget *parent = nullptr);
    ~TFEvengeduld() override;
    QLabel *Status = nullptr;
};

} // namespace platform

extern platform::TFEvengeduld *FEvengeduld;

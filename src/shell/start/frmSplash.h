#pragma once

#include <QWidget>

class QLabel;

namespace shell {

// The splash window of the start: borderless, on top, centred, white, 607 by 368.
// The first-time tick of the main window hides it; a double click on a picture closes it.
class TFSplash final : public QWidget {
    Q_OBJECT
public:
    explicit TFSplash(QWidget *parent = nullptr);
    ~TFSplash() override;

    QLabel *Label = nullptr;
    QLabel *Picture = nullptr;
    QLabel *Picture2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Hides the splash window when there is one (the first-time tick, and a dialog of the start).
void hideSplash();

} // namespace shell

extern shell::TFSplash *FSplash;

#pragma once

#include <QApplication>

class QWidget;

namespace shell {

// Closes every top-level window but the main one; a modal dialog is cancelled.
void closeOtherWindows(QWidget *mainWindow);

// The application object: an exception escaping an event handler goes to the
// application's exception handling instead of ending the program.
class ZorvanApplication final : public QApplication {
    Q_OBJECT
public:
    ZorvanApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace shell

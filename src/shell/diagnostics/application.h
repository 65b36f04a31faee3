#pragma once

#include <QApplication>

namespace shell {

// What the embedded web pages need before the application object exists: a program run as
// root (as on a fresh office machine) would otherwise be ended by the browser engine, which
// refuses to start its sandbox for root. A sandbox setting given from outside is kept.
void prepareWebEngine();

// The application object: an exception escaping an event handler goes to the
// application's exception handling instead of ending the program.
class ZorvanApplication final : public QApplication {
    Q_OBJECT
public:
    ZorvanApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace shell

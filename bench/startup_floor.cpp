// The floor of the start-time benchmark: a bare Qt main window on the same platform plugin,
// ended as the program is, as soon as its event loop first waits for input.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMainWindow>

#include <cstdlib>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1024, 768);
    window.show();
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &app,
                     [] { std::_Exit(0); });
    return app.exec();
}

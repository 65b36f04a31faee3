#include <shell/frmHoofdscherm.h>

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KavriZorvan"));
    QApplication::setOrganizationName(QStringLiteral("Kavri Zorvan"));
    Hoofdscherm = new shell::THoofdscherm;
    Hoofdscherm->show();
    const int result = app.exec();
    delete Hoofdscherm;
    return result;
}

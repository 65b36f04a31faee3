#include "frmHoofdscherm.h"

shell::THoofdscherm *Hoofdscherm = nullptr;

namespace shell {

THoofdscherm::THoofdscherm(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Kavri Zorvan"));
    resize(1200, 800);
}

THoofdscherm::~THoofdscherm()
{
    if (Hoofdscherm == this)
        Hoofdscherm = nullptr;
}

} // namespace shell

#pragma once

class QLabel;
class QWidget;

namespace platform {

// The settings form's shared logo (Basislogo): the form names its label here when it makes
// it, and small windows show a copy of it.
void setBasislogo(QLabel *logo);
// A copy of the shared logo for a small window; the program's name while there is none.
QLabel *copyBasislogo(QWidget *parent);

} // namespace platform

#pragma once

class QLabel;
class QWidget;

namespace shell {

// A copy of the settings form's shared logo (Basislogo) for a small window.
QLabel *copyBasislogo(QWidget *parent);

} // namespace shell

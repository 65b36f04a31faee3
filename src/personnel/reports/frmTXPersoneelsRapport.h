#pragma once

// "TX rapport personeel": the printed personnel file ("Medewerkersdossier") of one staff member
// or of every active staff member of the company, one page each (parameters Bedrijf and
// Chauffeur).
#include <platform/report/layout.h>

class QWidget;
namespace platform {
class Db;
}

namespace personnel {

platform::report::Layout txPersonnelLayout(bool allStaff);
// Shows the print preview; false when it could not be made (the user was told why).
bool previewTxPersonnel(QWidget *parent, platform::Db &db, int company, bool allStaff, int chfId);

} // namespace personnel

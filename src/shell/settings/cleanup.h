#pragma once

#include <QString>

namespace platform { class Db; }

namespace shell {

// The clean-up commands of the settings form. The log and message tables are cleared for
// the active company only; each clearing that is logged writes its row in the system log
// in the same transaction.
void deleteLogbook(platform::Db &db, int company);           // berichten of the company
void deleteMessageBox(platform::Db &db, int company);        // berichtenbox of the company
// Status messages and inactive dispatchers carry no company: they are cleared whole; the
// dispatchers only where their outside program made its table.
void deleteStatusMessages(platform::Db &db);
// Messages marked deleted whose sender belongs to the company.
void deleteUserMessages(platform::Db &db, int company);

} // namespace shell

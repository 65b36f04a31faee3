#pragma once

#include <login/zorvanuser.h>

#include <QString>

namespace shell {

// The log-in state of the workstation (the main window's field Zorvan).
struct ZorvanSecurity {
    bool Ingelogd = false;
    bool Online = false;
    QString PubliekIP;
    QString YOSID;          // installation id of the chosen company; "FFFFFFFFFF" until then
    int Bedrijf = 0;        // bdr_id the connection chose; 0 until then
};

// The cleared record.
ZorvanSecurity ZorvanInit(const ZorvanSecurity &record);

// The logged-in user (the main window's field Gebruiker) is the record the log-in library
// fills; the four connection fields come from the workstation settings.
using ::ZorvanUser;

// Clears the user's own fields; the id and the connection fields stay.
ZorvanUser GebruikerInit(const ZorvanUser &record);

} // namespace shell

#pragma once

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

// The logged-in user (the main window's field Gebruiker). The four connection fields
// come from the workstation settings.
struct ZorvanUser {
    int Gebruiker = 0;
    QString Inlognaam;
    QString Paswoord;
    QString Gebruikersnaam;
    int Groep = 0;
    QString DatabaseVerbinding;
    QString Database;
    QString DatabaseInlognaam;
    QString DatabaseWachtwoord;
    bool Actief = false;
};

// Clears the user's own fields; the id and the connection fields stay.
ZorvanUser GebruikerInit(const ZorvanUser &record);

} // namespace shell

#include "session.h"

namespace shell {

ZorvanSecurity ZorvanInit(const ZorvanSecurity &)
{
    return ZorvanSecurity{};
}

ZorvanUser GebruikerInit(const ZorvanUser &record)
{
    ZorvanUser r = record;
    r.Inlognaam.clear();
    r.Paswoord.clear();
    r.Gebruikersnaam.clear();
    r.Groep = 0;
    r.Actief = false;
    return r;
}

} // namespace shell

#include "jobhost.h"

#include <shell/diagnostics/activitylog.h>

#include <platform/log.h>

namespace databaseside {

bool JobHost::Loggen(const QString &tekst)
{
    m_lastLine = tekst;
    platform::logLine(tekst);
    return true;
}

void JobHost::InvoegenLogboek(const QString &Bericht)
{
    m_lastLine = Bericht;
    platform::logLine(Bericht);
}

bool JobHost::ZorvanPOPUP(const QString &kop, const QString &bericht)
{
    m_lastPopup = bericht;
    platform::logLine(kop + QStringLiteral(": ") + bericht);
    return true;
}

bool JobHost::LogTransactie(int ritstaat, int rit, int wagen, int chauffeur, int code, const QString &opmerking)
{
    // Done by the database side itself: no user.
    return shell::LogTransactie(m_db, 0, ritstaat, rit, wagen, chauffeur, code, opmerking);
}

} // namespace databaseside

#pragma once

#include "notices.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <exception>
#include <functional>

namespace platform {
class Db;
}
namespace shell {
class ConstantsRow;
class Session;
} // namespace shell

namespace messaging {

// The user's switches of the checks (portaal.por_con_*).
struct CheckSwitches {
    bool wag_apk = false, wag_vergunning = false, wag_taxameter = false, wag_onderhoud = false,
         per_vergunning = false, per_opleiding = false, per_contract = false, klachten = false,
         per_documenten = false;
    static CheckSwitches fromSession(const shell::Session &session);
};

// How far ahead the checks look, from the company's constants.
struct LeadTimes {
    int apk = 0, onderhoud = 0, taxameters = 0, opleidingen = 0, chauffeurspas = 0, contract = 0,
        werkboekje = 0;
    static LeadTimes fromConstants(const shell::ConstantsRow &constants);
};

// Where the checks report: pop-ups, lines of the on-screen log, the notice lists and the
// application's error handling.
struct CheckOutput {
    std::function<void(const QString &kop, const QString &bericht)> popup;
    std::function<void(const QString &line)> log;
    NoticeBoard *board = nullptr;
    std::function<void(std::exception_ptr)> report;
    // Tells once that a check needs a part of the program that is not there yet.
    std::function<void(const QString &what)> notAvailable;
};

// The unread mailbox messages: the pop-up and the log line when there are any; the count.
int GebruikersBerichten(platform::Db &db, int user, const CheckOutput &out,
                        const QDateTime &now = QDateTime::currentDateTime());
// Vehicles whose inspection, licence, maintenance or taximeter inspection is due.
void CheckKeuringen(platform::Db &db, int company, const CheckSwitches &on, const LeadTimes &lead,
                    const CheckOutput &out, const QDateTime &now = QDateTime::currentDateTime());
// Staff: birthdays, driver pass, contract, driving licence, identity document, workbook, training.
void CheckOpleidingen(platform::Db &db, int company, const CheckSwitches &on, const LeadTimes &lead,
                      const CheckOutput &out, const QDateTime &now = QDateTime::currentDateTime());
// The open complaints the user is responsible for.
void CheckKlachten(platform::Db &db, int company, int user, const CheckOutput &out,
                   const QDateTime &now = QDateTime::currentDateTime());

} // namespace messaging

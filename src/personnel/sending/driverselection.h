#pragma once

// The drivers offered for sending plannings or worked times: active drivers of the company with
// an e-mail address who have vehicle pre-planning in a period, or trip sheets of a month whose
// time registration is not stamped.
#include <QDate>
#include <QList>
#include <QString>

namespace platform {
class Db;
}

namespace personnel {

struct DriverCandidate {
    int chd_id = 0; // chf_id
    QString chf_naam;
    int chf_kavri = 0;
    int chf_actief = 0; // the mark: 1 send to him
    QString chf_email, chf_zoeknaam;
};

struct DriverSelection {
    int soort = 0;           // 0 pre-planning in a period, 1 trip sheets of a month
    QDate start, tot;        // soort 0
    int jaar = 0, maand = 0; // soort 1
    int subcentrale = 0;     // 0: every sub-central
};

// Each driver once, by surname, unmarked. Pre-planning counts when it starts on or after the
// first day and ends before the day after the last.
QList<DriverCandidate> driverCandidates(platform::Db &db, int company, const DriverSelection &selection);

} // namespace personnel

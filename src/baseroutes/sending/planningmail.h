#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace baseroutes {

// A driver or escort to whom the planning may be sent, and whether the user marked him.
struct PlanningPerson {
    int chd_id = 0;      // chf_id
    int chf_kavri = 0;   // the person's number
    QString chf_naam, chf_zoeknaam, chf_email;
    bool marked = false;
};

// The company's active drivers (or escorts) with an e-mail address and a waiting ride of the
// company between `start` and midnight after `tot`: drivers by their planned number on a ride
// with a planned vehicle, escorts as the ride's escort. Only those of `subcentral` when given.
// By name.
QList<PlanningPerson> planningPersons(platform::Db &db, int company, bool escorts, const QDate &start, const QDate &tot,
                                      std::optional<int> subcentral);

// The waiting rides of the company that the planning report of the person lists on `day`.
int plannedRidesOfDay(platform::Db &db, int company, bool escorts, const PlanningPerson &person, const QDate &day);

// "Planning_12_Maandag_20130902.pdf".
QString planningFileName(int chfKavri, const QDate &day);
// "Rooster en rittenstaat maandag 02-09-2013".
QString planningSubject(const QDate &day);
// The mail's lines: the chosen text, a blank line and the note on reading the attachment.
QStringList planningBody(const QString &text);

// The parameters of the planning report of one person on one day (the person's number for a
// driver, his key for an escort), by the names the layouts' queries use.
QVariantMap planningReportParameters(int company, const QDate &day, int person);

// The planning report layouts the sending prints from.
inline const QString kDriverPlanningLayout = QStringLiteral("zrv_grp_Planning_chauffeur.qr3");
inline const QString kEscortPlanningLayout = QStringLiteral("zrv_grp_Planning_begeleider.qr3");

} // namespace baseroutes

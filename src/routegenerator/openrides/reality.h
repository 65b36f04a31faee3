#pragma once

// The reality fields of a trip sheet's finished rides (the times and odometer readings an
// outside ordering party is told), and the queue `koppelingen` through which a ride is offered
// to the link that reports it back.

#include <platform/money.h>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform {
class Db;
}

namespace routegenerator {

// The feedback states of `pla_retour_rbs`: value, radio item, status text.
struct FeedbackState {
    int value;
    const char *item;
    const char *status;
};
inline constexpr FeedbackState kFeedbackStates[] = {
    {0, "Niet terugkoppelen aan de opdrachtgever", "Niet verwerkt"},
    {1, "Aangeboden voor terugkoppeling naar de opdrachtgever", "Aanbieden"},
    {2, "Terugkoppeling werd verwerkt door de opdrachtgever", "Verzonden"},
    {3, "Aangeboden voor terugkoppeling, wacht op bevestiging", "Niet aangenomen"},
    {999, "Terugkoppeling werd afgewezen door de opdrachtgever", "Geweigerd"},
    {-1, "Handmatig aangeboden aan de koppeling", "Handmatig"},
};

// The status column: the state's text; "Geblokkeerd" for a ride past the feedback term that
// was never offered; "Interne rit" for a ride without an outside ride number.
QString feedbackStatusText(int retourRbs, const QDate &rideDate, int maxKoppelen, int externRitnummer, const QDate &today);
// A ride may be offered while its date lies within the term (the day itself counts) and it has
// an outside ride number.
bool feedbackAllowed(const QDate &rideDate, int maxKoppelen, int externRitnummer, const QDate &today);

// The completed and no-show rides of the company's trip sheet that have a quality norm for
// their ordering party and transport form, by moment: the planning columns the window shows
// and edits, plus `ebk_max_koppelen`.
QList<QVariantMap> realityRides(platform::Db &db, int company, int sheet);

// What the window edits of one ride.
struct RealityEdit {
    int pla_id = 0;
    QDate pla_datum;
    QTime pla_tijdstip;
    QDateTime pla_tijdstip_toewijzen, pla_tijdstip_bestemmen, pla_tijdstip_vrijmelden;
    QString pla_pasnummer;
    platform::Decimal pla_odo_start, pla_odo_stop;
    int pla_zone_aantal = 0;
    int pla_retour_rbs = 0;
};

inline const QString kRealityRideChanged =
    QStringLiteral("De rit is intussen gewijzigd of staat niet meer op deze ritstaat; ververs het overzicht.");
inline const QString kFeedbackNotAllowed =
    QStringLiteral("Deze rit kan niet meer aan de opdrachtgever worden teruggekoppeld.");

// Saves the ride's reality fields while it is still a completed or no-show ride of the sheet;
// the requested moment goes into both `pla_datum` and `pla_tijdstip`. The refusal when not.
std::optional<QString> saveReality(platform::Db &db, int company, int sheet, const RealityEdit &edit);
// "Opslaan en verzenden": one event of kind 0 for the ride's ordering party in `koppelingen`
// and the ride saved with state 1, together or not at all. The refusal when the ride may not
// be offered (checked on the stored ride) or changed meanwhile.
std::optional<QString> queueFeedback(platform::Db &db, int company, int sheet, RealityEdit edit);

} // namespace routegenerator

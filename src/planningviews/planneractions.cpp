#include "planneractions.h"

#include "rideactions.h"
#include "rules.h"

#include <intake/services.h>
#include <messaging/services.h>
#include <personnel/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>

namespace planningviews {

namespace {
void inform(QWidget *parent, const QString &text, const QString &caption)
{
    platform::showMessage(parent, {platform::MessageKind::Information, caption, text, platform::Button::Ok});
}
} // namespace

void openRideOrRoute(QWidget *parent, platform::Db &db, int company, int rideId, const QDateTime &minDatum,
                     const QDateTime &maxDatum)
{
    if (rideId <= 0)
        return;
    const auto ride = intake::plannerRide(db, company, rideId);
    if (!ride)
        return;
    if (ride->pla_route <= 0)
        shell::openWindow(shell::WindowIds::Ritaanvraag, QStringLiteral("ritaanvraag"), parent, rideId);
    else
        shell::openWindow(shell::WindowIds::RouteInformatie, QStringLiteral("Route informatie"), parent,
                          QVariantList{ride->pla_route, minDatum, maxDatum});
}

void sendSmsToPlannedDriver(QWidget *parent, platform::Db &db, int company, int rideId, bool withLastDigits)
{
    const auto ride = intake::plannerRide(db, company, rideId);
    if (!ride)
        return inform(parent, QStringLiteral("Ritnummer niet gevonden in de lijst"), QStringLiteral("Ritcontrole"));
    const auto driver = personnel::staffMemberByNumber(db, company, ride->pla_planning_chauffeur);
    if (!driver)
        return inform(parent, QStringLiteral("Chauffeur niet gevonden in chauffeurslijst"),
                      QStringLiteral("Chauffeurscontrole"));
    const QString number = driver->chf_werktelefoon.isEmpty() ? driver->chf_mobiel : driver->chf_werktelefoon;
    if (number.isEmpty())
        return inform(parent, QStringLiteral("Geen werktelefoon gevonden bij de chauffeur"),
                      QStringLiteral("Chauffeurscontrole"));
    const messaging::SmsDraft draft = messaging::editSms(parent, smsProposal(*ride), number);
    const QString text = fillSmsPlaceholders(draft.text, *ride, withLastDigits);
    if (text.isEmpty())
        return;
    // The transaction says the SMS went out, so it is written only when the gateway took it.
    if (messaging::VerzendenSMSViaGateway(smsAsSent(text), draft.number))
        shell::host().LogTransactie(0, ride->pla_id, 0, driver->chf_id, 81, draft.number);
}

std::optional<personnel::PlannerDriver> chooseDriver(QWidget *parent, platform::Db &db, int company,
                                                     std::optional<int> department)
{
    QList<personnel::PlannerDriver> drivers = personnel::plannerDrivers(db, company, department);
    std::stable_sort(drivers.begin(), drivers.end(),
                     [](const auto &a, const auto &b) { return a.chf_naam.localeAwareCompare(b.chf_naam) < 0; });
    QStringList names;
    for (const personnel::PlannerDriver &d : drivers)
        names << QStringLiteral("%1 (%2)").arg(d.chf_naam).arg(d.chf_kavri);
    const auto i = platform::askItemRow(parent, {QStringLiteral("Zoeken"), QStringLiteral("Selecteer chauffeur"), names});
    if (!i)
        return std::nullopt;
    return drivers[*i];
}

bool moveRideToOtherDriver(QWidget *parent, platform::Db &db, int company, int rideId, std::optional<int> department)
{
    if (rideId <= 0)
        return false;
    const platform::Button answer = platform::showMessage(
        parent, {platform::MessageKind::Warning, QString(), QStringLiteral("Wenst u deze route op andere chauffeur te plaatsen?"),
                 platform::Button::Yes | platform::Button::No, platform::Button::No});
    if (answer != platform::Button::Yes)
        return false;
    if (!intake::plannerRide(db, company, rideId))
        return false;
    const auto driver = chooseDriver(parent, db, company, department);
    if (!driver)
        return false;
    if (const auto refused = moveToDriver(db, company, rideId, driver->chf_kavri, driver->chf_naam)) {
        platform::warning(parent, *refused, QStringLiteral("Controle gegevens"));
        return false;
    }
    return true;
}

bool askSignalRefresh(QWidget *parent, platform::Db &db)
{
    const platform::Button answer = platform::showMessage(
        parent, {platform::MessageKind::Question, QStringLiteral("Controle signalen"),
                 QStringLiteral("Wenst u vooraf de signaallijsten bij te werken?"),
                 platform::Button::Yes | platform::Button::No, platform::Button::No});
    if (answer != platform::Button::Yes)
        return false;
    personnel::SignalenPersoneel(db, [](const QString &kop, const QString &bericht) { shell::host().ZorvanPOPUP(kop, bericht); });
    return true;
}

} // namespace planningviews

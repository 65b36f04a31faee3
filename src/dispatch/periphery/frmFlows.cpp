// The periphery commands of the dispatch screen: what they ask, write and tell.
#include "frmFlows.h"
#include "services.h"

#include <dispatch/assign/frmProposals.h>
#include <messaging/services.h>
#include <shell/services.h>

#include <platform/atomicfile.h>
#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/mappage.h>

#include <QDesktopServices>
#include <QDialog>
#include <QVBoxLayout>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

namespace dispatch {

namespace {

platform::Db &db() { return shell::session().db(); }
int company() { return shell::session().company(); }
int user() { return shell::session().userId(); }
QLocale workstationLocale() { return QLocale(); }

// A ride of the company, or a message when another workstation removed it meanwhile.
QVariantMap rideOrSay(QWidget *parent, int ride)
{
    QVariantMap r = readRide(db(), company(), ride);
    if (r.isEmpty())
        platform::information(parent, QStringLiteral("Ritnummer werd niet gevonden in de administratie"),
                              QStringLiteral("Controle gegevens"));
    return r;
}

// The driver list "Zoeken" over the company's active staff; the chosen chf_id, 0 when cancelled.
int chooseDriver(QWidget *parent, int plannedNumber)
{
    QSqlQuery q = db().exec(QStringLiteral("select chf_id, chf_kavri, chf_naam from chauffeurs where chf_bdr_id = :c"
                                           " and chf_actief = 1 order by chf_naam, chf_id"),
                            {{QStringLiteral(":c"), company()}});
    QList<QPair<QString, QVariantMap>> rows;
    QString start;
    while (q.next()) {
        rows.append({q.value(2).toString(), {{QStringLiteral("chf_id"), q.value(0)}}});
        if (plannedNumber != 0 && q.value(1).toInt() == plannedNumber && start.isEmpty())
            start = q.value(2).toString();
    }
    return platform::pickFromList(parent, QStringLiteral("Zoeken"), rows, start).value(QStringLiteral("chf_id")).toInt();
}

QString readTemplate(const QString &file)
{
    QFile f(QDir(templateFolder(shell::session().programFolder())).filePath(file));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

bool templatePresent(const QString &file)
{
    return QFile::exists(QDir(templateFolder(shell::session().programFolder())).filePath(file));
}

// The last step of every SMS: nothing for an empty text (cancelled), else the gateway and,
// when it took the message, transaction 81.
bool sendSms(const QString &text, const QString &number, int ride, int chfId)
{
    if (text.trimmed().isEmpty())
        return false;
    if (!messaging::VerzendenSMSViaGateway(smsForGateway(text), number))
        return false;
    shell::LogTransactie(db(), user(), 0, ride, 0, chfId, 81, number);
    return true;
}

bool mailRide(QWidget *parent, const QVariantMap &ride, const QString &address, const QString &name,
              const std::optional<DriverContact> &driver)
{
    const int id = ride.value(QStringLiteral("pla_id")).toInt();
    messaging::ComposeRequest request;
    if (driver)
        request.RitnummerChauffeur = id;
    else
        request.Ritnummer = id;
    const messaging::ComposedMail mail = messaging::composeEmail(parent, request, address);
    if (!mail.Verzenden)
        return false;
    if (mail.address.trimmed().isEmpty()) {
        platform::information(parent, QStringLiteral("Geen emailadres bekend in deze ritaanvraag"));
        return false;
    }
    // Only a mail that left is logged and marked: a declined or failed one is told by the
    // mail service and leaves the ride as it was.
    if (!messaging::mailService(parent).StuurEmailTrip(mail.subject, mail.body, mail.address, name, id, mail.sender))
        return false;
    markRideMailed(db(), company(), user(), id, driver.has_value(), mail.address);
    return true;
}

} // namespace

bool smsToCustomer(QWidget *parent, int ride)
{
    const QVariantMap r = rideOrSay(parent, ride);
    if (r.isEmpty() || !QDir(templateFolder(shell::session().programFolder())).exists())
        return false;
    const QString phone = r.value(QStringLiteral("pla_telefoon")).toString();
    const QLocale locale = workstationLocale();
    const QString file = QStringLiteral("StandaardKLANTSMS.txt");
    if (templatePresent(file)) {
        const messaging::SmsDraft draft =
            messaging::editSms(parent, fillNamedPlaceholders(readTemplate(file), r, false, locale), phone);
        return sendSms(draft.text, draft.number, ride, 0);
    }
    if (phone.isEmpty()) {
        platform::information(parent, QStringLiteral("Geen telefoonnummer bekend bij deze ritaanvraag"));
        return false;
    }
    const messaging::SmsDraft draft = messaging::editSms(parent, customerSmsLines(r, locale).join(QLatin1Char('\n')), phone);
    return sendSms(fillNumberedPlaceholders(draft.text, r, locale), draft.number, ride, 0);
}

bool smsToDriver(QWidget *parent, int ride)
{
    const QVariantMap r = rideOrSay(parent, ride);
    if (r.isEmpty())
        return false;
    const int chfId = chooseDriver(parent, r.value(QStringLiteral("pla_planning_chauffeur")).toInt());
    if (chfId <= 0 || !QDir(templateFolder(shell::session().programFolder())).exists())
        return false;
    const std::optional<DriverContact> driver = driverContact(db(), company(), chfId);
    if (!driver)
        return false;
    const QLocale locale = workstationLocale();
    const QString file = QStringLiteral("StandaardSMS.txt");
    QString text;
    if (templatePresent(file)) {
        text = fillNamedPlaceholders(readTemplate(file), r, true, locale);
    } else {
        if (driver->phone.isEmpty()) {
            platform::information(parent, QStringLiteral("Geen telefoonnummer bekend bij deze chauffeur"));
            return false;
        }
        text = driverSmsLines(r, locale).join(QLatin1Char('\n'));
    }
    const messaging::SmsDraft draft = messaging::editSms(parent, text, driver->phone);
    return sendSms(fillNumberedPlaceholders(draft.text, r, locale), draft.number, ride, driver->chf_id);
}

bool emailToCustomer(QWidget *parent, int ride)
{
    const QVariantMap r = rideOrSay(parent, ride);
    if (r.isEmpty())
        return false;
    return mailRide(parent, r, r.value(QStringLiteral("pla_email")).toString(),
                    r.value(QStringLiteral("pla_naam_reiziger")).toString(), std::nullopt);
}

bool emailToDriver(QWidget *parent, int ride)
{
    const QVariantMap r = rideOrSay(parent, ride);
    if (r.isEmpty())
        return false;
    const int chfId = chooseDriver(parent, 0);
    if (chfId <= 0)
        return false;
    const std::optional<DriverContact> driver = driverContact(db(), company(), chfId);
    return driver && mailRide(parent, r, driver->email, driver->name, driver);
}

void reportSickness(QWidget *parent, bool sick)
{
    QSqlQuery q = db().exec(QStringLiteral("select chf_id, chf_naam, chf_zoeknaam from chauffeurs where chf_bdr_id = :c"
                                           " and chf_actief = 1 order by chf_naam, chf_id"),
                            {{QStringLiteral(":c"), company()}});
    QList<QPair<QString, QVariantMap>> rows;
    while (q.next())
        rows.append({q.value(1).toString(), {{QStringLiteral("chf_id"), q.value(0)}, {QStringLiteral("name"), q.value(2)}}});
    const QVariantMap chosen = platform::pickFromList(parent, QStringLiteral("Zoeken"), rows);
    if (chosen.isEmpty())
        return;
    const QString name = chosen.value(QStringLiteral("name")).toString();
    if (!platform::askYesNo(parent, name + (sick ? QStringLiteral(" ziek melden in de administratie?")
                                                 : QStringLiteral(" beter melden in de administratie?")),
                            QStringLiteral("Controle gegevens")))
        return;
    shell::Session &s = shell::session();
    const SickReport report = registerSickness(db(), company(), user(), s.Gebruiker.Gebruikersnaam,
                                               chosen.value(QStringLiteral("chf_id")).toInt(), sick,
                                               QDateTime::currentDateTime());
    if (!report.found)
        return;
    if (sick && report.hadOpenReport)
        platform::information(parent, QStringLiteral("Deze persoon staat reeds ziek gemeld in het systeem"),
                              QStringLiteral("Controle gegevens"));
    if (!sick && !report.hadOpenReport)
        platform::information(parent, QStringLiteral("Deze persoon staat niet ziek gemeld in het systeem"),
                              QStringLiteral("Controle gegevens"));
    s.reloadConstants();
    const shell::ConstantsRow &k = s.constants();
    if (k.integer(sick ? QStringLiteral("con_ziek_email") : QStringLiteral("con_beter_email")) == 1)
        messaging::mailService(parent).StuurEmailNaMelding(
            sicknessMailBody(report), (sick ? QStringLiteral("Ziekmelding - ") : QStringLiteral("Beter melden - ")) + name,
            k.text(sick ? QStringLiteral("con_ziek_email_adressen") : QStringLiteral("con_beter_email_adressen")));
}

bool sendChatLine(QWidget *parent, int wagId, const QString &text)
{
    if (wagId <= 0) {
        platform::information(parent, QStringLiteral("Selecteer rechts geldig wagennummer voor dit bericht"));
        return false;
    }
    if (text.isEmpty()) {
        platform::information(parent, QStringLiteral("Voer meer tekst in voor dit chatbericht"));
        return false;
    }
    return queueChatLine(db(), company(), wagId, text) > 0;
}

bool planOnSubcontractorAsked(QWidget *parent, int ride)
{
    const std::optional<QString> entry = platform::askText(parent, QStringLiteral("Rit inplannen op wagen"),
                                                           QStringLiteral("Wagennummer"));
    if (!entry)
        return false;
    switch (planOnSubcontractor(db(), company(), user(), ride, entry->trimmed().toInt())) {
    case PlanResult::UnknownVehicle:
        platform::warning(parent, QStringLiteral("Ongeldig wagennummer voor dit bedrijf"));
        return false;
    case PlanResult::NotWaiting:
        platform::warning(parent, QStringLiteral("De rit wacht niet meer op een wagen: de planning werd niet gewijzigd"),
                          QStringLiteral("Controle gegevens"));
        return false;
    default:
        return true;
    }
}

void notifySubcontractorAsked(QWidget *parent, int ride, bool withdraw)
{
    platform::MessageRequest m;
    m.kind = platform::MessageKind::Question;
    m.caption = withdraw ? QStringLiteral("Verwijderen opdracht") : QStringLiteral("Wijzigen opdracht");
    m.text = withdraw ? QStringLiteral("Ritopdracht verwijderen bij onderaannemer?")
                      : QStringLiteral("Ritopdracht wijzigen bij onderaannemer?");
    m.buttons = platform::Button::Yes | platform::Button::No;
    if (platform::showMessage(parent, m) != platform::Button::Yes)
        return;
    notifySubcontractor(db(), company(), ride, withdraw);
}

bool vehicleAssistant(QWidget *parent, int ride)
{
    const AssistantNeed need = assistantNeed(db(), company(), ride);
    const ChosenVehicle chosen = TFDichtWagen(parent, ride, need.lopers, need.rolstoel);
    if (chosen.kavri <= 0)
        return false;
    const std::optional<PlanResult> result = planFromAssistant(db(), company(), user(), ride, chosen.kavri, QDate::currentDate());
    if (result == PlanResult::UnknownVehicle)
        platform::warning(parent, QStringLiteral("Ongeldig wagennummer voor dit bedrijf"));
    else if (result == PlanResult::NotWaiting)
        platform::warning(parent, QStringLiteral("De rit wacht niet meer op een wagen: de planning werd niet gewijzigd"),
                          QStringLiteral("Controle gegevens"));
    return result == PlanResult::Planned;
}

void showRideMap(QWidget *parent, int ride, RideMap view)
{
    shell::Session &s = shell::session();
    if (!s.Zorvan.Online)
        return;
    const QVariantMap r = readRide(db(), company(), ride);
    if (r.isEmpty())
        return;
    auto joined = [&r](std::initializer_list<const char *> columns) {
        QStringList parts;
        for (const char *c : columns)
            parts << r.value(QLatin1String(c)).toString();
        return parts.join(QLatin1Char(' '));
    };
    const QString centre = s.constants().text(QStringLiteral("con_map_center"));
    if (view == RideMap::Pickup || view == RideMap::Destination) {
        const QString address = view == RideMap::Pickup ? joined({"pla_ophstraat", "pla_ophstad"}) : joined({"pla_besstraat", "pla_beststad"});
        shell::openWindow(shell::WindowIds::LocatieKaart, QStringLiteral("locatie op de kaart"), parent,
                          QStringList{QStringLiteral("Locatie ") + address.toLower(), centre, QLatin1Char('\'') + address + QLatin1Char('\'')});
        return;
    }
    const bool bing = s.constants().integer(QStringLiteral("con_google_bing")) == 1;
    if (view == RideMap::Traffic && !bing)
        return;
    if (view == RideMap::RouteDescription || !bing) {
        const QString from = joined({"pla_ophstraat", "pla_ophnummer", "pla_ophpostcode", "pla_ophstad"});
        const QString to = joined({"pla_besstraat", "pla_bestnummer", "pla_bestpostcode", "pla_beststad"});
        shell::openWindow(shell::WindowIds::Routebeschrijving, QStringLiteral("routebeschrijving"), parent,
                          QStringList{QStringLiteral("Routebeschrijving van ") + from.toLower() + QStringLiteral(" naar ") + to.toLower(),
                                      centre, from, to});
        return;
    }
    QList<QVariantMap> stops{r};
    if (const int route = r.value(QStringLiteral("pla_route")).toInt(); route >= 1) {
        stops.clear();
        QSqlQuery q = db().exec(QStringLiteral("select pla_ophstraat, pla_ophnummer, pla_ophstad, pla_besstraat, pla_bestnummer,"
                                               " pla_beststad from planning where pla_route = :k and pla_bdr_id = :c"
                                               " order by pla_van, pla_naar, pla_id"),
                                {{QStringLiteral(":k"), route}, {QStringLiteral(":c"), company()}});
        while (q.next()) {
            QVariantMap stop;
            for (const char *c : {"pla_ophstraat", "pla_ophnummer", "pla_ophstad", "pla_besstraat", "pla_bestnummer", "pla_beststad"})
                stop.insert(QLatin1String(c), q.value(QLatin1String(c)));
            stops << stop;
        }
    }
    shell::openWindow(shell::WindowIds::RouteOverzicht, QStringLiteral("overzicht route"), parent,
                      QVariantList{joined({"pla_ophstraat", "pla_ophnummer"}), r.value(QStringLiteral("pla_ophpostcode")),
                                   r.value(QStringLiteral("pla_ophstad")), r.value(QStringLiteral("pla_oph_land")),
                                   joined({"pla_besstraat", "pla_bestnummer"}), r.value(QStringLiteral("pla_bestpostcode")),
                                   r.value(QStringLiteral("pla_beststad")), r.value(QStringLiteral("pla_best_land")),
                                   view == RideMap::Traffic, waypointText(stops)});
}

void showVehiclePosition(QWidget *parent, int wagKavri)
{
    QSqlQuery q = db().exec(QStringLiteral("select wag_latitude, wag_longitude, wag_zoeker from wagens where wag_latitude <> 0"
                                           " and wag_longitude <> 0 and wag_actief = 1 and wag_kavri = :n and wag_bdr_id = :c"),
                            {{QStringLiteral(":n"), wagKavri}, {QStringLiteral(":c"), company()}});
    if (!q.next()) {
        platform::information(parent, QStringLiteral("Van deze wagen zijn geen GPS gegevens bekend"),
                              QStringLiteral("GPS locatie per wagen"));
        return;
    }
    // The vehicle's last position on the offline map, centred on it.
    platform::ui::showPointOnMap(parent, QStringLiteral("LOCATIE WAGEN ") + q.value(2).toString(),
                                 {.id = wagKavri, .lat = mapCoordinate(q.value(0).toString()),
                                  .lon = mapCoordinate(q.value(1).toString()), .popup = q.value(2).toString(),
                                  .tooltip = q.value(2).toString()});
}

QString createCalendarItem(QWidget *parent, int ride)
{
    const QVariantMap r = rideOrSay(parent, ride);
    if (r.isEmpty())
        return {};
    const CalendarItem item = calendarItemOf(r, workstationLocale());
    QDir folder(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    folder.mkpath(QStringLiteral("kavri-zorvan-agenda"));
    folder.cd(QStringLiteral("kavri-zorvan-agenda"));
    const QString path = folder.filePath(QStringLiteral("Rit %1.ics").arg(ride));
    // The item may go out by mail: it is sent whole or not at all.
    if (const QString failure = platform::writeFileAtomically(path, toICalendar(item, QDateTime::currentDateTime()));
        !failure.isEmpty()) {
        platform::error(parent, failure);
        return {};
    }
    shell::WorkstationSettings &settings = shell::session().settings();
    if (!item.recipient.isEmpty() && settings.isOn(QStringLiteral("OutlookVerzenden")))
        messaging::mailService(parent).StuurEmailPlanning(item.subject, item.body.split(QStringLiteral("\r\n")), item.recipient,
                                                          r.value(QStringLiteral("pla_naam_reiziger")).toString(), path, {});
    shell::host().ZorvanPOPUP(QStringLiteral("Outlook item"), QStringLiteral("Agenda item werd aangemaakt voor ")
                                                                 + item.start.toString(QStringLiteral("dd-MM-yyyy HH:mm")));
    if (settings.isOn(QStringLiteral("OutlookTonen")))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return path;
}

} // namespace dispatch

#include "delivery.h"

#include <intake/services.h>
#include <messaging/services.h>
#include <shell/company/sharedchecks.h>
#include <shell/diagnostics/activitylog.h>
#include <shell/services.h>
#include <vehiclecomm/services.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <QDir>
#include <QFile>
#include <QLocale>

namespace dispatch {

namespace {

QString generalNumber(double v)
{
    QString text = QString::number(v, 'g', 15);
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

QString tr(const QString &s) { return s.trimmed(); }

void reportFailure(DeliveryResult &result, const QString &what)
{
    result.failures.append(what);
    shell::host().InvoegenLogboek(QDateTime::currentDateTime().toString(QStringLiteral("dd-MM hh:mm"))
                                  + QStringLiteral(" - ") + what);
}

QString standardSmsFile()
{
    const QString folder = QDir(shell::session().programFolder()).filePath(QStringLiteral("Standaard"));
    if (!QDir(folder).exists())
        return {};
    QFile f(QDir(folder).filePath(QStringLiteral("StandaardSMS.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

bool standardFolderExists()
{
    return QDir(QDir(shell::session().programFolder()).filePath(QStringLiteral("Standaard"))).exists();
}

bool sendRideMail(platform::Db &db, const AssignVehicle &v, const AssignRide &ride, const QStringList &body,
                  DeliveryResult &result)
{
    const int company = shell::session().company();
    QSqlQuery q = db.exec(QStringLiteral("select ema_tekst, ema_omschrijving from constanten inner join email"
                                         " on ema_id = con_email_ritopdracht and con_bdr_id = :c"),
                          {{QStringLiteral(":c"), company}});
    if (!q.next())
        return false;   // no template for assignments: nothing is sent
    const QString text = fillRideEmailTemplate(q.value(0).toString(), body.join(QString()), ride.pla_id,
                                               QDateTime::currentDateTime(), shell::session().Gebruiker.Gebruikersnaam);
    const messaging::MailService service = messaging::mailService(nullptr);
    const messaging::MailSettings &settings = service.settings();
    messaging::MailMessage m;
    m.from = {settings.profile1.postmaster, settings.profile1.postnaam};
    m.to = {{v.wag_imei, v.wag_zoeker}};
    if (settings.postmasterKopie)
        m.bcc = {{settings.profile1.postmaster, settings.profile1.postnaam}};
    m.subject = rideEmailSubject(q.value(1).toString(), ride.pla_id);
    m.htmlBody = text;
    const messaging::SendResult sent = messaging::sendMail(messaging::accountOf(settings.profile1, settings.caFile), m);
    if (!sent.sent) {
        reportFailure(result, QStringLiteral("Email rit %1 aan wagen niet verzonden: %2").arg(ride.pla_id).arg(sent.error));
        return false;
    }
    shell::LogTransactie(db, shell::session().userId(), 0, ride.pla_id, 0, 0, 112, v.wag_imei);
    return true;
}

} // namespace

QStringList rideEmailBody(const AssignRide &r, bool partOfRoute, const QString &characteristics)
{
    QStringList b;
    b << QStringLiteral("<BR><b>Ophaaladres: </b><BR>")
      << tr(r.pla_ophstraat) + QStringLiteral(" ") + tr(r.pla_ophnummer) + QStringLiteral(" ") + tr(r.pla_ophnummertoe)
             + QStringLiteral("<BR>")
      << tr(r.pla_ophpostcode) + QStringLiteral(" ") + tr(r.pla_ophstad) + QStringLiteral("<BR>")
      << QStringLiteral("<BR><b>Bestemming: </b><BR>")
      << tr(r.pla_besstraat) + QStringLiteral(" ") + tr(r.pla_bestnummer) + QStringLiteral(" ")
             + tr(r.pla_bestnummertoe) + QStringLiteral("<BR>")
      << tr(r.pla_bestpostcode) + QStringLiteral(" ") + tr(r.pla_beststad) + QStringLiteral("<BR>")
      << (partOfRoute ? QStringLiteral("<BR><b>Informatie (ritgegevens): </b><BR><BR>")
                      : QStringLiteral("<BR><b>Informatie (ritgegevens): </b><BR>"))
      << QStringLiteral("Ritnummer: %1<BR>").arg(r.pla_id)
      << QStringLiteral("Datum rit: ") + r.pla_datum.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral("<BR>")
      << QStringLiteral("Tijdstip ophalen: ") + r.pla_tijdstip.toString(QStringLiteral("hh:mm")) + QStringLiteral("<BR>")
      << QStringLiteral("Naam reiziger: ") + r.pla_naam_reiziger + QStringLiteral("<BR>")
      << QStringLiteral("Telefoon klant: ") + r.pla_telefoon + QStringLiteral("<BR>")
      << (r.pla_combineren == 1 ? QStringLiteral("Combineren: toegestaan<BR>")
                                : QStringLiteral("Combineren: niet toegestaan<BR>"));
    if (r.pla_rc == 1) {
        b << QStringLiteral("Betaalwijze: op rekening<BR>");
    } else {
        b << QStringLiteral("Bedrag: ") + QString::number(r.pla_bedrag, 'f', 2) + QStringLiteral("<BR>")
          << QStringLiteral("Betaalwijze: afrekenen chauffeur<BR>");
    }
    b << QStringLiteral("Personen: %1<BR>").arg(r.pla_lopers);
    if (r.pla_rollers > 0)
        b << QStringLiteral("Rolstoelen: %1<BR>").arg(r.pla_rollers);
    b << QStringLiteral("Soort vervoer: ") + r.pla_soortvervoer + QStringLiteral("<BR>");
    if (r.pla_soortvervoer == QStringLiteral("L")) {
        b << QStringLiteral("Luchthaven: ") + r.pla_iata + QStringLiteral("<BR>")
          << QStringLiteral("Vluchttijd: ") + r.pla_vluchttijd.toString(QStringLiteral("hh:mm")) + QStringLiteral("<BR>")
          << QStringLiteral("Vlucht: ") + r.pla_vlucht + QStringLiteral("<BR>");
    }
    b << QStringLiteral("Soort wagen: ") + r.pla_soortwagen + QStringLiteral("<BR>")
      << QStringLiteral("Opmerking: ") + r.pla_opmerking + QStringLiteral("<BR>")
      << QStringLiteral("<br><b>Toelichting: </b><br>") + r.pla_tekst + QStringLiteral("<BR>");
    QString c = characteristics;
    b << c.replace(QLatin1Char('\r'), QStringLiteral("<BR>"));
    return b;
}

QString fillRideEmailTemplate(QString text, const QString &body, int ride, const QDateTime &now, const QString &user)
{
    text.replace(QStringLiteral("[ZORVANBLOK]"), body);
    text.replace(QStringLiteral("[ZORVANDATUM]"), now.toString(QStringLiteral("dd-MM-yyyy")));
    text.replace(QStringLiteral("[RITNUMMER]"), QString::number(ride));
    text.replace(QStringLiteral("[ZORVANDATUMTIJD]"), now.toString(QStringLiteral("dd-MM-yyyy hh:mm")));
    text.replace(QStringLiteral("[ZORVANTIJD]"), now.toString(QStringLiteral("hh:mm")));
    text.replace(QStringLiteral("[ZORVANVERZENDER]"), user);
    const QString stars(76, QLatin1Char('*'));
    text += QStringLiteral("<BR><BR><SMALL>") + stars + QStringLiteral("<BR>");
    text += QStringLiteral("De inhoud van dit bericht en de eventueel daarbij behorende bijlagen zijn persoonlijk gericht"
                           " aan en derhalve uitsluitend bestemd voor de geadresseerde. Zij kunnen gegevens met"
                           " betrekking tot een derde bevatten.");
    text += QStringLiteral("De ontvanger die niet de geadresseerde is, noch bevoegd is dit bericht namens geadresseerde te"
                           " ontvangen, wordt verzocht de afzender onmiddellijk op de hoogte te stellen van de ontvangst. ");
    text += QStringLiteral("Elk gebruik van de inhoud van dit bericht en/of van de daarbij behorende bijlagen door een"
                           " ander dan de geadresseerde is onrechtmatig jegens afzender respectievelijk de hiervoor"
                           " bedoelde derde.<BR>");
    text += stars + QStringLiteral("</SMALL><BR><BR>");
    return text;
}

QString rideEmailSubject(QString subject, int ride)
{
    subject.replace(QStringLiteral("[RITNUMMER]"), QString::number(ride));
    subject.replace(QStringLiteral("[1]"), QString::number(ride));
    return subject;
}

QString rideSmsText(const AssignRide &r, const QString &standardText, bool skype)
{
    if (standardText.isEmpty()) {
        return QStringLiteral("Rit:%1-\n").arg(r.pla_id) + tr(r.pla_ophstraat) + QStringLiteral(" ")
               + tr(r.pla_ophnummer) + QStringLiteral(" ") + tr(r.pla_ophnummertoe) + QStringLiteral(" \n")
               + tr(r.pla_ophpostcode) + QStringLiteral(" ") + tr(r.pla_ophstad) + QStringLiteral("- EUR: ")
               + generalNumber(r.pla_bedrag) + QStringLiteral(" NM:") + r.pla_naam_reiziger;
    }
    QString t = standardText;
    t.replace(QStringLiteral("[OPHSTRAAT]"), tr(r.pla_ophstraat));
    t.replace(QStringLiteral("[OPHNUMMER]"), skype ? tr(r.pla_ophnummer + r.pla_ophnummertoe) : tr(r.pla_ophnummer));
    t.replace(QStringLiteral("[OPHSTAD]"), tr(r.pla_ophstad));
    t.replace(QStringLiteral("[OPHPOSTCODE]"), tr(r.pla_ophpostcode));
    t.replace(QStringLiteral("[BESTSTRAAT]"), tr(r.pla_besstraat));
    t.replace(QStringLiteral("[BESTNUMMER]"), skype ? tr(r.pla_bestnummer + r.pla_bestnummertoe) : tr(r.pla_bestnummer));
    t.replace(QStringLiteral("[BESTSTAD]"), tr(r.pla_beststad));
    t.replace(QStringLiteral("[BESTPOSTCODE]"), tr(r.pla_bestpostcode));
    t.replace(QStringLiteral("[OPMERKING]"), tr(r.pla_opmerking));
    t.replace(QStringLiteral("[TIJDSTIP]"), r.pla_tijdstip.toString(QStringLiteral("hh:mm")));
    t.replace(QStringLiteral("[BEDRAG]"), generalNumber(r.pla_bedrag));
    t.replace(QStringLiteral("[RIT]"), QString::number(r.pla_id));
    if (skype) {
        t.replace(QStringLiteral("[PIN]"), QString::number(r.pla_id).right(3));
    } else {
        t.replace(QStringLiteral("[REIZIGER]"), r.pla_naam_reiziger);
        t.replace(QStringLiteral("[OPH_SYN]"), r.pla_oph_syn);
        t.replace(QStringLiteral("[BES_SYN]"), r.pla_bes_syn);
    }
    return t;
}

QString customerNoticeText(const AssignRide &r)
{
    return QStringLiteral("Beste klant, uw taxi is nu onderweg naar ") + tr(r.pla_ophstraat) + QStringLiteral(" ")
           + tr(r.pla_ophnummer) + QStringLiteral(" ") + tr(r.pla_ophnummertoe) + QStringLiteral(" \n")
           + tr(r.pla_ophpostcode) + QStringLiteral(" ") + tr(r.pla_ophstad) + QStringLiteral(", gelieve klaar te staan.");
}

namespace {

bool sendSmsWith(const DeliveryUi &ui, const QString &text, const QString &number)
{
    if (ui.sendSms)
        return ui.sendSms(text, number);
    QString line = text;
    line.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    return messaging::VerzendenSMSViaGateway(line.toLower(), number);
}

} // namespace

DeliveryResult deliverAssignment(platform::Db &db, const AssignVehicle &v, const QList<AssignRide> &rides, bool route,
                                 bool sendAllowed, const DeliveryUi &ui)
{
    DeliveryResult result;
    const int user = shell::session().userId();

    for (const AssignRide &r : rides) {
        if (r.pla_eigenaar != QStringLiteral("004"))
            continue;
        try {
            shell::StatusXMLPZN(QString::number(r.pla_extern.toInt()), QStringLiteral("5"), v.wag_kenteken, {}, {});
        } catch (const std::exception &e) {
            reportFailure(result, QStringLiteral("Status rit %1 niet doorgegeven: %2").arg(r.pla_id).arg(QString::fromUtf8(e.what())));
        }
    }

    const int k = v.wag_dat_id;
    if (k == vehiclecomm::kind::SkypeSms) {
        // The text is composed and confirmed, but no transport carries SMS through this link.
        if (route || rides.isEmpty())
            return result;
        if (!platform::askYesNo(ui.parent, QStringLiteral("Rit via Skype SMS aan wagen verzenden?"),
                                QStringLiteral("Toewijzen van een wagen")))
            return result;
        platform::noteServiceNotAvailable(QStringLiteral("SMS via Skype"));
        reportFailure(result, QStringLiteral("SMS rit %1 via Skype niet verzonden: %2")
                                  .arg(rides.first().pla_id)
                                  .arg(platform::serviceNotAvailableText(QStringLiteral("SMS via Skype"))));
        return result;
    }
    if (!sendAllowed)
        return result;

    if (const int queueKind = vehiclecomm::assignmentQueueKind(k)) {
        for (const AssignRide &r : rides) {
            vehiclecomm::CommandRow row;
            row.bbo_bdr_id = r.pla_bdr_id;
            row.bbo_soort = queueKind;
            row.bbo_wag_id = v.wag_id;
            row.bbo_pla_id = r.pla_id;
            row.bbo_actie = vehiclecomm::action::NewRide;
            vehiclecomm::queueCommand(db, row);
            ++result.queueRows;
            if (k == vehiclecomm::kind::RbsLink) {
                db.exec(QStringLiteral("update planning set pla_subcentrale = :s where pla_id = :id"),
                        {{QStringLiteral(":s"), v.wag_subcentrale}, {QStringLiteral(":id"), r.pla_id}});
            }
        }
        if (vehiclecomm::isPhoneApp(k)) {
            vehiclecomm::AppAccount account{v.ter_id, v.ter_soort, v.ter_token, v.ter_android_token};
            const vehiclecomm::PushTarget target = vehiclecomm::assignmentTarget(k, account);
            if (!target.isEmpty() && shell::session().settings().isOn(QStringLiteral("psh"))) {
                result.pushSent = vehiclecomm::pushAndReport(
                    QString::fromLatin1(route ? kPushNewRoute : kPushNewRide), target);
                if (!result.pushSent)
                    result.failures.append(QString::fromLatin1(vehiclecomm::kPushFailed));
            }
        }
        return result;
    }

    switch (k) {
    case vehiclecomm::kind::Email:
        for (const AssignRide &r : rides) {
            if (v.wag_imei.isEmpty()) {
                platform::information(ui.parent, QStringLiteral("Geen emailadres van de wagen bekend in deze toewijzing"));
                continue;
            }
            const QStringList body = rideEmailBody(r, route, intake::CheckKenmerkenPerReiziger(db, r.pla_reiziger));
            if (sendRideMail(db, v, r, body, result))
                ++result.mailsSent;
        }
        break;
    case vehiclecomm::kind::SmsGateway: {
        if (route || rides.isEmpty() || !standardFolderExists())
            break;
        const AssignRide &r = rides.first();
        const QString standard = standardSmsFile();
        if (standard.isEmpty() && v.wag_sms.isEmpty()) {
            platform::information(ui.parent, QStringLiteral("Geen telefoonnummer bekend bij deze wagen"));
            break;
        }
        if (sendSmsWith(ui, rideSmsText(r, standard, false), v.wag_sms))
            shell::LogTransactie(db, user, 0, r.pla_id, v.wag_id, 0, 81, v.wag_sms);
        else
            reportFailure(result, QStringLiteral("SMS rit %1 aan wagen niet verzonden").arg(r.pla_id));
        break;
    }
    case vehiclecomm::kind::SoapCentral:
    case vehiclecomm::kind::SubCentral: {
        // The ride goes to the central the vehicle stands for, a route's rides in their order.
        QList<int> ids;
        for (const AssignRide &r : rides)
            ids << r.pla_id;
        vehiclecomm::handOverRides(ui.parent, db, shell::session().company(), ids, k, v.wag_imei, v.wag_subcentrale,
                                   shell::session().programFolder());
        break;
    }
    default:
        break;
    }
    return result;
}

bool informCustomer(platform::Db &db, const AssignRide &ride, const AssignResult &assigned, int vehicle,
                    const DeliveryUi &ui)
{
    if (ride.pla_telefoon.trimmed().isEmpty()) {
        platform::information(ui.parent, QStringLiteral("Geen telefoonnummer bekend in deze ritaanvraag"));
        return false;
    }
    if (!sendSmsWith(ui, customerNoticeText(ride), ride.pla_telefoon.trimmed())) {
        shell::host().InvoegenLogboek(QDateTime::currentDateTime().toString(QStringLiteral("dd-MM hh:mm"))
                                      + QStringLiteral(" - Klant rit %1 niet geinformeerd per SMS").arg(ride.pla_id));
        return false;
    }
    shell::LogTransactie(db, shell::session().userId(), assigned.lsn_id, ride.pla_id, vehicle, assigned.lsn_chf_id, 80,
                         ride.pla_telefoon);
    return true;
}

} // namespace dispatch

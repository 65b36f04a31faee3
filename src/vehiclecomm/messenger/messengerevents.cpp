#include "messengerevents.h"

#include <messaging/services.h>

#include <shell/services.h>

namespace vehiclecomm {

namespace {

struct Payload {
    QString text;
    QString field(const char *tag) const { return ReadXMLTag(text, QString::fromLatin1(tag)); }
};

void popup(const QString &kop, const QString &text)
{
    if (shell::session().settings().isOn(QStringLiteral("PopupVoorWagens")))
        shell::host().ZorvanPOPUP(kop, text);
}

void vehiclePopup(const QString &text) { popup(QStringLiteral("Wagenbericht"), text); }

// Appends a row to a message list; the row's vehicle column (<w> in the texts).
QString addRow(const char *list, const Payload &p, const QString &tekst)
{
    messaging::Notice n;
    n.Datum = p.field("Datum");
    n.Wagen = p.field("Wagennummer");
    n.Chauffeur = p.field("Chauffeursnaam");
    n.Rit = p.field("Rit");
    n.Bron = p.field("Soort");
    n.Tekst = tekst;
    messaging::noticeBoard().append(QString::fromLatin1(list), n);
    return n.Wagen;
}

void play(const char *sound) { shell::host().KavriPlay(QString::fromLatin1(sound)); }

} // namespace

void MessengerEvents::handle(const MessengerPacket &packet)
{
    const Payload p{packet.payload};
    const int status = packet.status;
    const QString opmerking = p.field("Opmerking");
    const QString n = p.field("Wagennummer");
    const int wagenId = p.field("WagenID").trimmed().toInt();
    const char *messenger = "JvMessenger";

    // A simple vehicle event: its row text, whether the pop-up repeats it, and the pop-up's
    // own text when it differs (<w> stands for the row's vehicle).
    struct Simple {
        int status;
        const char *before, *after;
        const char *popupBefore, *popupAfter; // null: the row's text; both empty: no pop-up
    };
    static const Simple simple[] = {
        {4, "Chauffeur heeft vertraging in wagen ", "", nullptr, nullptr},
        {15, "Betrokken in ongeval wagen ", "", "Wagen ", " is betrokken in ongeval"},
        {16, "Bel een ambulance voor wagen ", "", nullptr, nullptr},
        {17, "Vertrek naar wasstraat in wagen ", "", "", ""},
        {18, "Wagen ", " is klaar met de wasstraat", nullptr, nullptr},
        {95, "Chauffeur in wagen ", " antwoord met NEE", "Chauffeur in wagen ", ", antwoord met NEE"},
        {96, "Chauffeur in wagen ", " antwoord met JA", "Chauffeur in wagen ", ", antwoord met JA"},
        {97, "Chauffeur in wagen ", " heeft het bericht gelezen", "Chauffeur in wagen ", " heeft bericht gelezen"},
    };
    for (const Simple &s : simple) {
        if (s.status != status)
            continue;
        const QString w = p.field("Wagennummer");
        const QString tekst = QString::fromLatin1(s.before) + w + QString::fromLatin1(s.after);
        addRow(messenger, p, tekst);
        play("BUDDYON");
        if (!s.popupBefore)
            vehiclePopup(tekst);
        else if (*s.popupBefore)
            vehiclePopup(QString::fromLatin1(s.popupBefore) + w + QString::fromLatin1(s.popupAfter));
        return;
    }

    switch (status) {
    case 1:
        play("RING");
        if (m_dispatch.open && m_dispatch.spraak) {
            emit vehicleButtonRequested(VehicleButton::Spraak, wagenId, n);
        } else {
            const QString tekst = QStringLiteral("Chauffeur verzoekt om spraak in wagen ") + n;
            addRow(messenger, p, tekst);
            vehiclePopup(tekst);
        }
        return;
    case 102:
        if (m_dispatch.open && m_dispatch.pauze) {
            play("PAS");
            emit vehicleButtonRequested(VehicleButton::Pauze, wagenId, n);
            vehiclePopup(QStringLiteral("Wagen ") + n + QStringLiteral(" verzoekt om pauze"));
        } else {
            const QString w = addRow(messenger, p, opmerking);
            play(m_dispatch.open ? "PAS" : "BUDDYON");
            vehiclePopup(QStringLiteral("Wagen ") + w + QStringLiteral(" ") + opmerking);
        }
        return;
    case 112:
        if (m_dispatch.open && m_dispatch.loos) {
            play("SWITCH");
            emit vehicleButtonRequested(VehicleButton::Loos, wagenId, n);
            vehiclePopup(QStringLiteral("Loosmelding in wagen ") + n);
        } else {
            const QString w = addRow(messenger, p, opmerking);
            play(m_dispatch.open ? "SWITCH" : "BUDDYON");
            vehiclePopup(QStringLiteral("Wagen ") + w + QStringLiteral(" heeft een loze ritopdracht"));
        }
        return;
    case 998:
    case 999:
        addRow(status == 998 ? "JvChat" : "JvMeldingen", p, opmerking);
        play("BUDDYON");
        popup(QStringLiteral("Aandacht"), opmerking);
        return;
    case 1000:
        return;
    case 1099:
        if (m_dispatch.open && shell::host().userIdle()
            && shell::session().settings().isOn(QStringLiteral("GeenActiviteit")))
            emit dispatchRefreshRequested();
        return;
    case 3000:
        play("BUDDYON");
        // Shown whatever the vehicle pop-up setting says: the office must know.
        shell::host().ZorvanPOPUP(QStringLiteral("Systeembericht"), QStringLiteral("Skype terugbel service is niet actief"));
        return;
    default:
        break;
    }
    if (status >= 100 && status <= 199) {
        addRow(messenger, p, opmerking);
        play("BUDDYON");
    } else if ((status >= 3001 && status <= 3022) || (status >= 4000 && status <= 4008)) {
        addRow("JvMeldingen", p, opmerking);
        play("BUDDYON");
    } else {
        shell::host().InvoegenLogboek(packet.payload);
    }
}

MessengerEvents &messengerEvents()
{
    static auto *events = new MessengerEvents;
    return *events;
}

} // namespace vehiclecomm

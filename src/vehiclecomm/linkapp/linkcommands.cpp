// The link app's commands and the message dialog other parts open.
#include "linkcommands.h"

#include "frmZorvanLinkBericht.h"
#include "frmesvgebruikers.h"

#include <shell/services.h>

#include <QVariantMap>

namespace vehiclecomm {

namespace {
const QString kOwner = QStringLiteral("vehiclecomm");
} // namespace

void registerLinkCommands(shell::CommandRegistry &r)
{
    using shell::Show;
    r.add({.objectName = QStringLiteral("KavriZorvanLink1"),
           .menu = QStringLiteral("&Communicatie"),
           .caption = QStringLiteral("Kavri Zorvan Link"),
           .category = QStringLiteral("Communicatie"),
           .show = Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FZuzGebruikers = new TFZuzGebruikers(c.db(), c.parent);
               return FZuzGebruikers;
           },
           .owner = kOwner});
    r.add({.objectName = QStringLiteral("BtnLink"),
           .menu = QStringLiteral("&Communicatie"),
           .caption = QStringLiteral("Kavri Zorvan Link bericht"),
           .category = QStringLiteral("Communicatie"),
           .show = Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FZorvanLinkBericht = new TFZorvanLinkBericht(c.db(), c.company(), c.parent);
               FZorvanLinkBericht->Actie = 1;
               FZorvanLinkBericht->MessageKind = 0;
               FZorvanLinkBericht->Silent = true;
               return FZorvanLinkBericht;
           },
           .owner = kOwner});
    // The dispatch screen and the assignment: the value holds the dialog's fields Bestemming
    // (the recipient's link account), Subject, Body, Latitude, Longitude, Actie, MessageKind and
    // Silent; with "show" false the message goes at once. The answer tells whether it was sent
    // (when sent at once) or shown.
    r.addWindow({.id = shell::WindowIds::ZorvanLinkBericht,
                 .open = [](QWidget *parent, const QVariant &value) -> QVariant {
                     shell::Session &s = shell::session();
                     if (!s.connected())
                         return false;
                     const QVariantMap v = value.toMap();
                     TFZorvanLinkBericht dialog(s.db(), s.company(), parent);
                     dialog.Bestemming->setText(v.value(QStringLiteral("Bestemming")).toString());
                     dialog.Subject->setText(v.value(QStringLiteral("Subject")).toString());
                     dialog.Body->setText(v.value(QStringLiteral("Body")).toString());
                     dialog.Latitude = v.value(QStringLiteral("Latitude")).toDouble();
                     dialog.Longitude = v.value(QStringLiteral("Longitude")).toDouble();
                     dialog.Actie = v.value(QStringLiteral("Actie"), 1).toInt();
                     dialog.MessageKind = v.value(QStringLiteral("MessageKind")).toInt();
                     dialog.Silent = v.value(QStringLiteral("Silent"), true).toBool();
                     if (!v.value(QStringLiteral("show"), true).toBool())
                         return dialog.Verzenden();
                     dialog.exec();
                     return true;
                 },
                 .owner = kOwner, .command = QStringLiteral("BtnLink")});
}

} // namespace vehiclecomm

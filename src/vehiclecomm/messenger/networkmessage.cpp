#include "networkmessage.h"

#include <shell/services.h>

#include <platform/prompts.h>

namespace vehiclecomm {

bool ActNetwerkbericht(QWidget *parent)
{
    const std::optional<QString> text =
        platform::askText(parent, QStringLiteral("Verzenden van een netwerkbericht"),
                          QStringLiteral("Voer de tekst in die u wenst te verzenden"));
    if (!text || text->isEmpty())
        return false;
    shell::Session &s = shell::session();
    return shell::host().Berichtmaken(4004, 1, QStringLiteral("Bericht van ") + s.Gebruiker.Gebruikersnaam
                                                   + QStringLiteral(": ") + *text);
}

} // namespace vehiclecomm

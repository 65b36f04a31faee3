#include "networkmessage.h"

#include <shell/services.h>

#include <platform/prompts.h>

namespace vehiclecomm {

bool ActNetwerkbericht(QWidget *parent)
{
    platform::TextRequest ask;
    ask.caption = QStringLiteral("Verzenden van een netwerkbericht");
    ask.prompt = QStringLiteral("Voer de tekst in die u wenst te verzenden");
    ask.content = QStringLiteral("Uw bericht");
    ask.expandedText = QStringLiteral("Via deze optie kunt u een netwerkbericht verzenden aan alle actieve gebruikers"
                                      " binnen uw netwerk");
    ask.multiLine = true;
    ask.acceptText = QStringLiteral("Verzenden");
    ask.rejectText = QStringLiteral("Afbreken");
    const std::optional<QString> text = platform::askText(parent, ask);
    if (!text || text->trimmed().isEmpty())
        return false;
    shell::Session &s = shell::session();
    return shell::host().Berichtmaken(4004, 1, QStringLiteral("Bericht van ") + s.Gebruiker.Gebruikersnaam
                                                   + QStringLiteral(": ") + *text);
}

} // namespace vehiclecomm

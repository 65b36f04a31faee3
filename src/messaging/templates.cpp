#include "templates.h"

namespace messaging {

namespace {

const QStringList kChoices{QStringLiteral("Ritopdracht (klant)"),
                           QStringLiteral("Route opdracht (klant)"),
                           QStringLiteral("Account gegevens"),
                           QStringLiteral("Taxibon"),
                           QStringLiteral("Toewijzing rit"),
                           QStringLiteral("Toewijzing route"),
                           QStringLiteral("Planning chauffeur"),
                           QStringLiteral("Planning wagen"),
                           QStringLiteral("Electronische factuur"),
                           QStringLiteral("Betaling van een factuur"),
                           QStringLiteral("Diversen"),
                           QStringLiteral("Subcentrale"),
                           QStringLiteral("Documenten"),
                           QStringLiteral("Electronische order"),
                           QStringLiteral("Bevestigingen klanten (bulk)"),
                           QStringLiteral("Bevestigingen chauffeurs (bulk)"),
                           QStringLiteral("Terminals / Mirelta"),
                           QStringLiteral("Kavri Zorvan Communicatie Center"),
                           QStringLiteral("Rooster- en groepsvervoerplanning personeel"),
                           QStringLiteral("Werktijden definitief"),
                           QStringLiteral("Offertes"),
                           QStringLiteral("Transparantie berichtgeving")};

QString lines(const QStringList &l)
{
    QString out;
    for (const QString &line : l)
        out += line + QLatin1Char('\n');
    return out;
}

} // namespace

QStringList templateKindChoices()
{
    return kChoices;
}

QString templateKindListCaption(int kind)
{
    switch (kind) {
    case 4: return QStringLiteral("Toewijzing rit (chauffeur)");
    case 5: return QStringLiteral("Toewijzing route (chauffeur)");
    case 18: return QStringLiteral("Roosters en groepsvervoerplanning");
    case 19: return QStringLiteral("Afgewerkte werktijden");
    case 21: return QStringLiteral("Transparantie bericht");
    default: return kChoices.value(kind).left(30);
    }
}

QList<ExampleTemplate> exampleTemplates()
{
    const QString G = QStringLiteral("Geachte heer, mevrouw,");
    const QString Q =
        QStringLiteral("Mocht u naar aanleiding van deze e-mail vragen hebben, dan kunt u bellen met ons"
                       " telefoonnummer.");
    const QString W = QStringLiteral("Wij danken u voor uw vertrouwen.");
    const QString E;
    const QStringList S{QStringLiteral("Met vriendelijke groet,"),
                        E,
                        QStringLiteral("De Taxicentrale"),
                        QStringLiteral("[ZORVANVERZENDER]"),
                        E,
                        QStringLiteral("Verzonden op [ZORVANDATUM] om [ZORVANTIJD]"),
                        E};
    const QString ride =
        QStringLiteral("Middels deze e-mail bevestigen wij de ontvangst van de door u geboekte ritaanvraag"
                       " met volgende gegevens.");
    const auto account = [&](const QString &tag) {
        return QStringList{G,
                           E,
                           QStringLiteral("Wij hebben voor u een account aangemaakt voor het gebruik van onze"
                                          " bedrijfstoepassingen of portaal."),
                           E,
                           tag,
                           E,
                           QStringLiteral(
                               "Bewaar deze informatie op een veilige plaats, de gegevens zijn persoonlijk en"
                               " worden gebruikt voor de registratie van uw diensten."),
                           E,
                           Q,
                           E,
                           W,
                           E} +
               S;
    };
    return {
        {QStringLiteral("VOORBEELD TAXIBON"), QStringLiteral("Elektronische Taxibon [TAXIBON]"), 3,
         lines(QStringList{G, E,
                           QStringLiteral(
                               "Middels deze email sturen wij u in de bijlage de Taxibon die u kunt gebruiken"
                               " tijdens het afrekenen van uw volgende ritopdracht."),
                           E, QStringLiteral("[TAXIBON]"), E, Q, W, E} +
               S)},
        {QStringLiteral("VOORBEELD RITAANVRAAG"), QStringLiteral("Elektronische bevestiging ritaanvraag"), 0,
         lines(QStringList{G, E, ride, E, QStringLiteral("[ZORVANBLOK]"), E, Q, E} + S)},
        {QStringLiteral("VOORBEELD ACCOUNT GEBRUIKERS"),
         QStringLiteral("Uw persoonlijke gegevens taxi-portaal"), 2,
         lines(account(QStringLiteral("[ACCOUNT]")))},
        {QStringLiteral("VOORBEELD RITOPDRACHT WAGEN"),
         QStringLiteral("Elektronische toewijzing ritopdracht - [1]"), 4,
         lines(QStringList{
                   G, E,
                   QStringLiteral("Onderstaande ritopdracht werd aan u toegewezen voor verdere uitvoering."),
                   E, QStringLiteral("[ZORVANBLOK]"), E,
                   QStringLiteral(
                       "Indien er vragen of problemen zijn over deze uitvoering gelieve zo snel mogelijk"
                       " contact op te nemen met onze centrale."),
                   E} +
               S)},
        {QStringLiteral("VOORBEELD BETALING"),
         QStringLiteral("Elektronische bevestiging betaling [BETALING]"), 9,
         lines(QStringList{G, E,
                           QStringLiteral("Middels deze email bevestigen wij ontvangst van uw betaling."), E,
                           QStringLiteral("[BETALING]"), E, Q, E, W, E} +
               S)},
        {QStringLiteral("VOORBEELD GEBRUIK TAGS RITOPDRACHT"),
         QStringLiteral("Elektronische bevestiging ritaanvraag [1]"), 0,
         lines(QStringList{G,
                           E,
                           ride,
                           E,
                           QStringLiteral("-- Ritinformatie --"),
                           E,
                           QStringLiteral("Ritnummer: [pla_id]"),
                           QStringLiteral("Passagier: [pla_naam_reiziger]"),
                           QStringLiteral("Ophaaldres: "),
                           QStringLiteral("[pla_ophstraat] [pla_ophnummer] [pla_ophnummertoe]"),
                           QStringLiteral("[pla_ophpostcode] [pla_ophstad]"),
                           QStringLiteral("Bestemming: "),
                           QStringLiteral("[pla_besstraat] [pla_bestnummer] [pla_bestnummertoe]"),
                           QStringLiteral("[pla_bestpostcode] [pla_beststad]"),
                           QStringLiteral("Aantal personen: [pla_lopers]"),
                           QStringLiteral("Rolstoelgebruikers: [pla_rollers]"),
                           QStringLiteral("Datum ophalen: [pla_datumtijd]"),
                           QStringLiteral("Opmerkingen: [pla_opmerking]"),
                           E,
                           Q,
                           E,
                           W,
                           E} +
               S)},
        {QStringLiteral("VOORBEELD SUBCENTRALE"), QStringLiteral("Uw persoonlijke subcentrale gegevens"), 11,
         lines(account(QStringLiteral("[SUBCENTRALE]")))},
        {QStringLiteral("VOORBEELD ROOSTERPLANNING"), QStringLiteral("Uw persoonlijke rooster"), 18,
         lines(QStringList{QStringLiteral("Beste collega,"), E,
                           QStringLiteral("In de bijlage sturen wij het rooster voor de komende periode."), E,
                           Q, E} +
               S)},
    };
}

} // namespace messaging

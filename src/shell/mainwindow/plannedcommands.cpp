// The main window's commands whose forms come with parts of the program that are not built
// yet. Each keeps its place, caption, shortcut, guards and rights in the table, and says
// plainly which module is missing; when the part comes, its registration replaces the row.
#include "plannedcommands.h"

namespace shell {

namespace {
constexpr Show D = Show::Docked, F = Show::Floating, M = Show::Modal,
               MC = Show::ModalCloseFirst, X = Show::Run;
} // namespace

void registerPlannedCommands(CommandRegistry &r)
{
    // Dispatch: the screens beside the dispatch screen.
    addPlanned(r, QStringLiteral("dispatch"),
               {
               });

    // Vehicle communication and sub-centrals.
    addPlanned(r, QStringLiteral("vehiclecomm"),
               {
                   {"actChatbox", "&Communicatie", "Chatbericht wagen", "Communicatie", "", M,
                    "Verzenden van een chatbericht"},
               });

    // Group transport base routes.
    addPlanned(r, QStringLiteral("baseroutes"),
               {
                   {"actInplannen", "&Groepsvervoer", "Inplannen reizigers", "Groepsvervoer", "", D},
                   {"actOpdrachtgevers", "&Groepsvervoer", "Opdrachtgevers", "Groepsvervoer", "", D},
                   {"actOpnemenRoute", "&Groepsvervoer", "Reizigers bewerken", "Groepsvervoer", "", M},
                   {"actScholen", "&Groepsvervoer", "Locaties / scholen", "Groepsvervoer", "", D},
                   {"actVakanties", "&Groepsvervoer", "Vakanties", "Groepsvervoer", "", D, "", "", false, false, "",
                    false, "", "Beheer vakanties per locatie"},
                   {"Accomodaties1", "&Tabellen > Locaties / Straten / Adressen", "Accomodaties", "Basisbestanden", "",
                    D},
                   {"Visualisatiegroepsvervoer1", "&Groepsvervoer > Visualisatie", "Visualisatie groepsvervoer per dag",
                    "Groepsvervoer", "", X},
                   {"Visualisatiegroepsvervoersimulatie1", "&Groepsvervoer > Visualisatie",
                    "Visualisatie groepsvervoer (simulatie)", "Groepsvervoer", "", X,
                    "Visualisatie groepsvervoer per dag (simulatie)"},
               });

    // Route engine, route generator and transport analysis.
    addPlanned(r, QStringLiteral("routes"),
               {
                   {"actDynamisch", "&Groepsvervoer > Route generator", "Verzamelen", "Agenda", "", M,
                    "Route generator"},
                   {"actSamenstellen", "&Groepsvervoer > Route generator", "Samenstellen", "Groepsvervoer", "", M},
                   {"Analyseafstandsberekening1", "&Diensten > Analyses",
                    "Analyse en afstandsberekening vervoersbewegingen (van A naar B)", "Diensten", "", M,
                    "Export van vervoersbewegingen per route / per betalende instantie"},
                   {"Exportvervoersbewegingen1", "&Diensten > Analyses",
                    "Export van vervoersbewegingen per route / per betalende instantie", "Diensten", "", M,
                    "Analyse van gereden routes"},
                   {"Exportvervoersanalysegroepsvervoer1", "&Diensten > Analyses",
                    "Export vervoersanalyse groepsvervoer per betalende instantie", "Diensten", "", M,
                    "Export van vervoersbewegingen per route / per betalende instantie"},
                   {"Vervoersanalyse1", "&Koppelingen > Exporteren", "Vervoersanalyse", "SQL", "", M},
                   {"Routesmuteren1", "Knoppenbalk > Planning", "Routes muteren - reizigers verplaatsen", "Agenda", "", M,
                    "Samenstellen van routes"},
               });

    // Rental, day planning of vehicles and the workshop.
    addPlanned(r, QStringLiteral("fleet"),
               {
                   {"actBrandstof", "&Stamgegevens", "Brandstof", "Basisbestanden", "", D},
                   {"actVoorplanningWagens", "&Planning", "Voorplanning wagens", "Diensten", "", D},
                   {"actBoekingen", "&Verhuur", "Boekingen", "Verhuur", "", D},
                   {"actPlanbord", "&Verhuur", "Planbord", "Verhuur", "", D, "Planbord verhuur"},
                   {"actReserveringWagen", "&Verhuur", "Verhuurbon", "Verhuur", "", MC},
                   {"Onlineboekingen1", "&Verhuur", "Online boekingen", "Verhuur", "", M, "Online verhuuropdrachten"},
                   {"actWerkplaatsen", "&Werkplaatsen", "Werkplaatsen", "Werkplaats", "", D},
                   {"actWPplanning", "&Werkplaatsen", "Planning", "Werkplaats", "", D, "Planning werkplaats"},
                   {"actWPOnderhoud", "&Werkplaatsen", "Werkzaamheden", "Werkplaats", "", D},
                   {"actWPSchades", "&Werkplaatsen", "Schades", "Werkplaats", "", D},
                   {"actStoringen", "&Werkplaatsen", "Storingen", "Werkplaats", "", D},
                   {"actOnderdelen", "&Werkplaatsen", "Onderdelen", "Werkplaats", "", D},
                   {"actSchema", "&Werkplaatsen", "Schema", "Werkplaats", "", D, "Onderhoudsschema"},
                   {"actDymo", "Rapporte&n", "Etiketten", "Overig", "", M},
               });

    // Links with outside programs: exports, imports, the mailing link.
    addPlanned(r, QStringLiteral("koppelingen"),
               {
                   {"actExportgegevens", "&Koppelingen > Exporteren", "Exporteren", "SQL", "", M},
                   {"actMailPlus", "&Koppelingen", "Mailplus", "SQL", "", M},
               });
}

} // namespace shell

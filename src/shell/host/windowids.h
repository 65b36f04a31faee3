#pragma once

#include <QString>

#include <string_view>
#include <vector>

namespace shell {

// The id of a window that one part of the program opens for another (see WindowSpec). Ids are
// made only by the list below, so an opener cannot name a window nobody can register: a
// misspelt id does not compile, and the registry test walks the whole list.
class WindowId {
public:
    constexpr const char *name() const { return m_name; }
    QString toString() const { return QString::fromLatin1(m_name); }
    friend constexpr bool operator==(WindowId a, WindowId b)
    {
        return std::string_view(a.m_name) == std::string_view(b.m_name);
    }

private:
    friend struct WindowIds;
    constexpr explicit WindowId(const char *name) : m_name(name) {}
    const char *m_name;
};

// Every window id, grouped by the part that registers the window (or will, once it is built).
// A new window gets its line here, its registration and its opener in the same change.
#define ZORVAN_WINDOW_IDS(X)                                                                          \
    /* shell */                                                                                       \
    X(AfdrukRitHistorie)                                                                              \
    X(GroepsvervoerNormeringRapport)                                                                  \
    /* ride intake */                                                                                 \
    X(AdressenPerMachtiging)                                                                          \
    X(ArchiefPerKlant)                                                                                \
    X(DistributieInstellingen)                                                                        \
    X(DistributieRitten)                                                                              \
    X(ExtraKosten)                                                                                    \
    X(HulpstukDebiteur)                                                                               \
    X(IndicatieDebiteur)                                                                              \
    X(Licentievoorwaarden)                                                                            \
    X(LocatieKaart)                                                                                   \
    X(NieuweRitaanvraag)                                                                              \
    X(Ritaanvraag)                                                                                    \
    X(Routebeschrijving)                                                                              \
    X(ZoekVastAdres)                                                                                  \
    X(RouteOverzicht)                                                                                 \
    X(VerwijderenRitopdracht)                                                                         \
    X(VPNPasInfo)                                                                                     \
    /* dispatch */                                                                                    \
    X(AfdrukkenKoeriers)                                                                              \
    X(Chatbericht)                                                                                    \
    X(DichtWagen)                                                                                     \
    X(DichtChauffeur)                                                                                 \
    X(KopieRitOpdracht)                                                                               \
    X(NormeerDeTijden)                                                                                \
    X(RouteOptimalisering)                                                                            \
    X(ToonRitopdracht)                                                                                \
    X(TransactiesPerRit)                                                                              \
    /* vehicle communication */                                                                       \
    X(IMEIKoppelingen)                                                                                \
    X(KoppelChauffeurAanTelefoon)                                                                     \
    X(KoppelTelefoonAanWagen)                                                                         \
    X(MapGegevens)                                                                                    \
    X(Mapkaart)                                                                                       \
    X(RapportGPS)                                                                                     \
    X(Statusdataterminal)                                                                             \
    X(SubcentraleTransacties)                                                                         \
    X(ZorvanLinkBericht)                                                                              \
    /* messaging */                                                                                   \
    X(BellenViaSkype)                                                                                 \
    X(EmailOpstellen)                                                                                 \
    X(SmsBewerken)                                                                                    \
    X(SmsOpstellen)                                                                                   \
    X(VerzendenDocument)                                                                              \
    /* external data services */                                                                      \
    X(AchmeaKoppeling)                                                                                \
    X(WebdienstKenteken)                                                                              \
    X(WebdienstKVK)                                                                                   \
    /* ride administration */                                                                         \
    X(KlachtOpRit)                                                                                    \
    X(NTRTijdstippen)                                                                                 \
    X(Onderbrekingen)                                                                                 \
    X(OnderhoudRitopdrachten)                                                                         \
    X(Overleden)                                                                                      \
    X(RittenPerDebiteur)                                                                              \
    X(RittenVerwijderen)                                                                              \
    X(SelecteerBasisReizigers)                                                                        \
    /* graphical planning views */                                                                    \
    X(BezettingWagensRapport)                                                                         \
    X(VisualisatiePlanningRitstaat)                                                                   \
    /* trip sheets and time registration */                                                           \
    X(AnalyseTijden)                                                                                  \
    X(AnalyseTijdenPeriode)                                                                           \
    X(BoekenRit)                                                                                      \
    X(ExtraActiviteiten)                                                                              \
    X(GrafiefPerMaand)                                                                                \
    X(Indienstnemen)                                                                                  \
    X(LoonActiviteiten)                                                                               \
    X(OpenRitstaat)                                                                                   \
    X(OpenstaandeRitstaten)                                                                           \
    X(RapportAnalyse)                                                                                 \
    X(RapportRitstaten)                                                                               \
    X(RitstaatToelichtingen)                                                                          \
    X(RitstatenSheet)                                                                                 \
    X(RitstaatVektis)                                                                                 \
    X(RouteTijden)                                                                                    \
    X(TransactiesPerRitstaat)                                                                         \
    X(Weekstaat)                                                                                      \
    /* personnel */                                                                                   \
    X(VerzendenGewerkteTijden)                                                                        \
    X(verzendenPlanningWagens)                                                                        \
    X(VrijeVelden)                                                                                    \
    X(InvoerenRooster)                                                                                \
    X(SelectieRoostersAfdrukken)                                                                      \
    X(Vakanties)                                                                                      \
    /* softphone */                                                                                   \
    X(SoftphoneBellen)                                                                                \
    /* group transport base routes */                                                                 \
    X(Dagbestedingen)                                                                                 \
    X(PaarsInfo)                                                                                      \
    X(VervoerPerReiziger)                                                                             \
    X(DebiteurMemo)                                                                                   \
    X(DetailsNormering)                                                                               \
    X(InstellingenPerReiziger)                                                                        \
    X(RichttijdenWijzigen)                                                                            \
    X(RouteKaart)                                                                                     \
    X(VerzendenPlanningBegeleiders)                                                                   \
    X(VerzendenPlanningChauffeurs)                                                                    \
    X(AdrukkenGroepsvervoer)                                                                          \
    /* planning routes and the route engine */                                                        \
    X(Hernormeren)                                                                                    \
    X(OnderhoudRoute)                                                                                 \
    X(OptimaliserenVanRoute)                                                                          \
    X(PlanningRoutesPerChauffeur)                                                                     \
    X(Realiteit)                                                                                      \
    X(RouteInformatie)                                                                                \
    X(RouteInstappers)                                                                                \
    X(RoutesMaken)                                                                                    \
    X(RoutesOpzoeken)                                                                                 \
    /* debtors and invoicing */                                                                       \
    X(CreditnotaRitstaat)                                                                             \
    X(DebiteurenLijst)                                                                                \
    X(Dossiers)                                                                                       \
    X(ZoekenDebiteur)                                                                                 \
    /* orders, articles and suppliers */                                                              \
    X(OnderhoudOrderRegels)                                                                           \
    X(SelectieScherm)                                                                                 \
    /* fleet, rental and pre-planning */                                                              \
    X(AfdrukkenGewerkteTijden)                                                                        \
    X(BrotherEtiket)                                                                                  \
    X(DymoEtiket)                                                                                     \
    X(DymoMain)                                                                                       \
    X(ToonAdobe)                                                                                      \
    X(ZorvanScanner)

struct WindowIds {
#define ZORVAN_WINDOW_ID(id) static constexpr WindowId id{#id};
    ZORVAN_WINDOW_IDS(ZORVAN_WINDOW_ID)
#undef ZORVAN_WINDOW_ID
    // Every id of the list, in its order.
    static const std::vector<WindowId> &all();
};

} // namespace shell

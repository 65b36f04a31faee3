#pragma once

#include <QString>

namespace shell {

// The values one part of the program hands to another right before it opens it: the ride
// just changed in the intake, the vehicle chosen for an assignment, the debtor of a caller,
// the ride an undo works on... A form sets the fields it hands over, then opens the other
// form, which reads them. They live in the session (handOver()) for the whole run.
struct HandOver {
    bool isHistorieRit = false, isRouwRit = false, isInstapritRit = false, isVerplaatsing = false;
    int isInstapritSleutel = 0, isVerplaatsingRit = 0, DoorstuurRit = 0;
    int OvergenomenRit = 0;
    int SipDebiteur = 0;
    int ZoekDebiteurResultaat = 0, ZoekDebiteurAdresResultaat = 0;
    QString ZoekDebiteurNaamResultaat;
    int Toewijswagen = 0;
    int SubcentraleRitnummer = 0;
    bool isSubCentrale = false, isSubCentraleMutatie = false;
    int isSubCentraleNummer = 0;
    bool RouteActief = false;
    int RoutenummerActief = 0, RitnummerActief = 0;
    int OngedaanMakenRit = 0, OngedaanMakenRoute = 0, OngedaanMakenRitstaat = 0, OngedaanMakenWagen = 0,
        OngedaanMakenbedrijf = 0;
    bool Single = false;
    int OvergenomenIndienstnemen = 0, OvergenomenIndienstnemenChauffeur = 0;
    bool RoosterOvernemen = false;
    int TransactiesRit = 0, TransactiesRitstaat = 0;
    int OpenstaandeRitstaat = 0, OpenstaandeRitstaatWagen = 0, OpenstaandeRitstaatChauffeur = 0;
    bool VektisRitstaat = false;
    int VektisRitstaatNummer = 0;
    int ExtraKosten = 0;
    int SpecifiekedatumJaar = 0, SpecifiekedatumMaand = 0, SpecifiekedatumDag = 0;
    QString redenloosmelden;
    bool isWeekoptimalisatie = false;
    bool Dagplanningverwijderen = false;
    // Straight-line estimates for coordinate requests during bulk imports.
    bool ShortGPS = false;
};

} // namespace shell

#pragma once

#include <platform/money.h>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace invoicing::declarations {

// A parameter set of `vektis`, as the files read it.
struct ParameterSet {
    int vek_id = 0;
    int vek_uzovi = 0;
    int vek_eenheid = 1;          // 1 kilometre, 4 ride
    int vek_wagennummer = 0;      // 1: the licence plate in the vehicle field
    int vek_zorgverlenerscode = 85;
    int vek_indicbetalingaan = 2;
    int vek_codeservicebureau = 0;
    int vek_faktuur = 0;
    QString vek_zorgverlener;
    QString vek_btw;
    QString vek_muntcode;
    QString vek_doelbestand;
    QString vek_omschrijving;
};

// A row of `vektisvoorloop`, as the screen and the files use it.
struct Declaration {
    int vk1_id = 0;
    int vk1_bdr_id = 0;
    int vk1_vek_id = 0;
    int vk1_def = 0;
    int vk1_export = 0;
    int vk1_uzovinummer = 0;
    int vk1_codeservicebureau = 0;
    int vk1_zorgverlenerscode = 0;
    int vk1_indicbetalingaan = 0;
    QDateTime vk1_begindatum, vk1_einddatum, vk1_dagtekening, vk1_exportdatum;
    QString vk1_factuurnummer, vk1_btw, vk1_valuta, vk1_omschrijving, vk1_doelbestand;
    int vk1_aantal_records = 0, vk1_aantal_debiteuren = 0, vk1_aantal_prestaties = 0;
    platform::Decimal vk1_declaratiebedrag;
};

// The ride's debtor (the insured person) with its primary address; the address fields are empty
// when the debtor has none.
struct DeclaredDebtor {
    int rei_id = 0;
    int rei_kavri = 0;
    QString rei_bsn, rei_zf_nummer, rei_naam, rei_tussenvoegsel, rei_voorletters;
    int rei_uzovi = 0;
    QDate rei_gebdatum;
    int re_geslacht = 0, rei_naamgebruik = 0, rei_naamgebruik2 = 0, rei_naamgebruik3 = 0;
    QString adr_postcode, adr_huisnummer, adr_toevoeging;
};

// A ride of a declaration with what the files read of it.
struct DeclaredRide {
    int pla_id = 0;
    int pla_bdr_id = 0;
    int pla_reiziger = 0;
    QDate pla_datum;
    QDateTime pla_datumtijd, pla_tijdstip_bestemmen, pla_tijdstip_vrijmelden;
    QString pla_ophstraat, pla_ophnummer, pla_ophnummertoe, pla_ophpostcode, pla_ophstad, pla_oph_land;
    QString pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode, pla_beststad, pla_best_land;
    platform::Decimal pla_km_sqr, pla_bedrag_2, pla_btw_perc;
    QString pla_machtiging;
    int pla_verwijzer = 0, pla_reden = 0, pla_begeleiding = 0, pla_route = 0, pla_wagen = 0, pla_lsn = 0;
    QString pla_soortwagen;
    int pla_wachtrit = 0;
    QDateTime pla_start_wacht, pla_eind_wacht, pla_start_retour, pla_eind_retour;
    // Shown in the ride list only.
    QString pla_soortrit, pla_soortvervoer, pla_opmerking;
    platform::Decimal pla_netto, pla_btw, pla_totaal, pla_km_map;
    int pla_lopers = 0, pla_rollers = 0, pla_chauffeur = 0, pla_rolstoel = 0;
    QDateTime pla_tijdstip_toewijzen;
    // The vehicle's licence plate and number.
    QString wag_kenteken;
    int wag_kavri = 0;
    // The referrer's treatment kind; absent when no referrer has the ride's code.
    std::optional<int> ver_behandelingssoort;
    // Absent only for a ride without a debtor.
    std::optional<DeclaredDebtor> debtor;
};

// The price per kilometre the ride list shows ("Km/Prijs"): the care amount over the distance,
// two decimals; none for a ride without a distance (its price is 0 in the file).
std::optional<platform::Decimal> pricePerKilometre(const DeclaredRide &ride);

// The checks the ride list shows: the message of the last failing check, empty when all pass.
QString rideRemark(const DeclaredRide &ride);
// The Dutch citizen service number check (the "elfproef").
bool CheckBSN(const QString &bsn);

// What the writers were given beyond the declaration's rows.
struct FileSettings {
    QString vendorCode;        // the information system's code issued by Vektis
    QString softwareVersion;   // the program's version text
    bool geenNL = true;        // "Landcode niet vullen indien Nederland tijdens aanmaken exportbestand"
    QString companyName;       // the Achmea header
};

// A declaration file built in memory: its lines and what the declaration stores of it, or the
// reason it was refused (then no file is written and the declaration stays as it was).
struct BuiltFile {
    QStringList lines;
    int services = 0;
    int insured = 0;
    platform::Decimal total;   // the net amount (credits subtract)
    QString refusal;
    bool ok() const { return refusal.isEmpty(); }
};

// The Vektis file of the declaration's rides in list order (debtor, then date and time).
BuiltFile buildVektisFile(const Declaration &declaration, const ParameterSet &parameters,
                          const QList<DeclaredRide> &rides, const FileSettings &settings);

// The insurer's CSV file of the same rides.
BuiltFile buildAchmeaFile(const Declaration &declaration, const QList<DeclaredRide> &rides,
                          const FileSettings &settings);

// A date as the screens and lists show it (dd-mm-yyyy); empty when there is none.
QString shownDate(const QDateTime &moment);

// The stamp of the proposed file names: yyyymmddhhnnss, then the month and the second without
// a leading zero.
QString fileStamp(const QDateTime &moment);

} // namespace invoicing::declarations

// Every member moves as its bytes: a declaration's list of many rides grows by reallocating
// its buffer instead of moving each ride.
Q_DECLARE_TYPEINFO(invoicing::declarations::DeclaredDebtor, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(invoicing::declarations::DeclaredRide, Q_RELOCATABLE_TYPE);

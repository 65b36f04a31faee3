#pragma once

// The rental contract ("verhuurbon"): a row of `reserveringen` with its own order. The rules
// here take and give plain values: the defaults of a new contract, the age of a driver, the
// checks of a save, the text of the rental line and the periods of a chain rental.
#include <platform/money.h>

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace fleet {

// The states of a contract (res_status).
enum RentalStatus {
    kOfferte = 0, kOptie = 1, kDefinitief = 2, kVerhuurActief = 3, kIngeleverd = 4, kNogAftanken = 5,
    kAfgetankt = 6, kAfgesloten = 7, kVerwijderd = 8, kPlanbord = 9
};
// The captions of the contract form's radio group, by state.
QStringList rentalStatusCaptions();
// The texts of the rental slips list, by state (5 and 6 differ from the radio group).
QString rentalListStatus(int status);

// The creation key of a contract: "R", the moment as yyyymmddhhnnsszzz and a number 0..999.
QString rentalCreationKey(const QDateTime &moment, int random);

// What a new contract starts with: made now by the user, for the company's cash debtor,
// tomorrow 08:00 to 17:00, active, fuelled, its chain key its own creation key.
QVariantMap newRentalContract(const QDateTime &now, int company, int user, int cashDebtor, int random);

// The age rule: 21 or older today. A birth date of today is no age at all; an empty birth
// date passes.
bool leeftijd_controle(const QDate &birth, const QDate &today);

// A rental article with what a contract takes of it.
struct RentalArticle {
    int art_id = 0, art_wgn_id = 0;
    QString art_omschrijving, art_tekst, art_btw_id;
    platform::Decimal art_prijs, art_borg, art_boete, btw_perc;
    int followUps[5] = {0, 0, 0, 0, 0};   // art_id_v1 .. art_id_v5
};

// Choosing the article: the description, price, one unit and the deposit; the vehicle's id
// and odometer when the article has a vehicle (`vehicleKm`: its wag_kmstand, nothing when it
// has none).
QVariantMap chooseRentalArticle(const RentalArticle &article, std::optional<int> vehicleKm);

// The text of the rental line: the description, the period, the driver, the free kilometres
// and the odometer at departure, CR LF separated.
struct RentalLineText {
    QString toelichting, naam_chauffeur, rijbewijs, legitimatie;
    QDateTime start, einde;
    QDate gebdat_chauffeur;
    platform::Decimal vrije_km, km_vertrek;
};
QString rentalLineText(const RentalLineText &t);

// Why a save stops: the message, the page brought forward and the field given the focus.
struct RentalRefusal {
    QString text;
    QString page;     // "Verhuurcontract", "Gegevens bestuurder", "Gegevens wagen"
    QString focus;    // the res_ column
};
// The checks of a save in their order: the period, the article (a new contract) and the
// driver's name. `checkDriver`: a vehicle is rented (the article has a vehicle) and the form is
// not in object rental. The driver's age follows as a question (driverTooYoung), then for a
// new contract the papers: licence, identity, their copies and the departure odometer.
std::optional<RentalRefusal> checkRentalSave(const QVariantMap &contract, bool checkDriver, bool isNew);
std::optional<RentalRefusal> checkRentalPapers(const QVariantMap &contract, bool checkDriver);
// The driver's age asks "Let op: chauffeur is geen 21 jaar, doorgaan?".
bool driverTooYoung(const QVariantMap &contract, bool checkDriver, const QDate &today);
// "Maak definitief" of a rented vehicle needs the odometer on return.
std::optional<RentalRefusal> checkRentalClose(const QVariantMap &contract, bool checkDriver);

// The messages of the contract form.
namespace rentaltext {
inline const QString kPeriode = QStringLiteral("Opslaan afgebroken: controleer de periode");
inline const QString kArtikel = QStringLiteral("Opslaan afgebroken: controleer artikel of dienst");
inline const QString kNaam = QStringLiteral("Opslaan afgebroken: geen naam chauffeur bekend");
inline const QString kRijbewijs = QStringLiteral("Opslaan afgebroken: geen rijbewijs bekend");
inline const QString kLegitimatie = QStringLiteral("Opslaan afgebroken: geen legitimatie bekend");
inline const QString kKopieRijbewijs = QStringLiteral("Opslaan afgebroken: geen kopie rijbewijs ontvangen");
inline const QString kKopieLegitimatie = QStringLiteral("Opslaan afgebroken: geen kopie legitimatie ontvangen");
inline const QString kKmVertrek = QStringLiteral("Opslaan afgebroken: geen kilometerstand vertrek ingevoerd");
inline const QString kKmAankomst = QStringLiteral("Opslaan afgebroken: geen kilometerstand aankomst ingevoerd");
inline const QString kNietVrij = QStringLiteral("Let op: wagen of object niet vrij in deze periode");
inline const QString kTeJong = QStringLiteral("Let op: chauffeur is geen 21 jaar, doorgaan?");
inline const QString kTeJongLabel = QStringLiteral("*** bestuurder is geen 21 jaar ***");
inline const QString kGeenLayout = QStringLiteral("Standaard layout verhuurbonnen niet gevonden (bedrijven)");
inline const QString kGeenVoorwaarden = QStringLiteral("Layout verhuur voorwaarden niet gevonden (bedrijven)");
inline const QString kCheckCaption = QStringLiteral("Controle gegevens");
inline const QString kFileCaption = QStringLiteral("Controle bestand");
} // namespace rentaltext

// The body of the mail that sends a contract as PDF: the order's date, number and gross amount
// and the company's signature, one line each.
QStringList rentalMailBody(const QVariantMap &slip, const QString &phone, const QString &companyName,
                           const QString &city);

// The periods of a chain rental: each day from `first` up to (not including) `last` whose
// weekday is ticked (Monday first), from the contract's start time to its end time.
QList<QPair<QDateTime, QDateTime>> chainPeriods(const QDate &first, const QDate &last, const bool weekdays[7],
                                                const QTime &startTime, const QTime &endTime);

} // namespace fleet

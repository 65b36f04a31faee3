#pragma once

#include <shell/settings/softphonesettings.h>

#include <platform/lookup.h>
#include <platform/money.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <stdexcept>
#include <string>
#include <optional>

class QWidget;
namespace platform { class Db; }

namespace shell {

// What the shell's own forms use of the parts of the program that own the data: look-ups
// of their tables, their searches and dialogs. The shell links none of those parts; each
// fills its entries in its registration function when the program starts, so the shell
// only ever sees these plain records. An entry nobody filled means the part is not there:
// callers tell the user so (serviceNotAvailable) and go on. An entry whose owner is built is
// taken through `required`, which reports an empty one as a fault of the program's assembly.

// One row of a look-up list: the stored key and the text shown. A look-up of a table with a
// company column lists the given company's rows only.
using LookupItem = platform::LookupItem;
using Lookup = std::function<QList<LookupItem>(platform::Db &db, int company)>;

// A street segment of the street register.
struct StreetFound {
    QString straatnaam, plaatsnaam;
};

// A city of the city register; `land` is its two-letter country, empty when the row holds none.
struct CityFound {
    QString postcode, stad, land;
};

// The address the map service gives for a position.
struct PositionAddress {
    QString street, number, postcode, place, province;
};

// A segment of a street in the street register, as the street lists show it.
struct StreetSegment {
    QString straatnaam, wijkcode, lettercombinatie, plaatsnaam;
    int huisnr_van = 0, huisnr_tm = 0;
};

// The answer of the postcode register service.
struct PostcodeAnswer {
    bool found = false;
    QString straatnaam, gemeentenaam;
    QString plaatsnaam;   // the place, which some callers take as the city instead of the municipality
};

// A ride-search account requested at the central server.
struct SubcentralAccountRequest {
    QString creator, company, email, phone, yosid;
};
struct SubcentralAccount {
    bool issued = false;
    QString login, password;
};

// A place chosen in the address search of the map service; `land` is its two-letter country,
// empty when the search could not tell it.
struct CompanyAddress {
    QString naam, straat, huisnummer, postcode, stad, land;
};

// A driver of a trip sheet whose service covers a day.
struct SheetDriver {
    QString chf_naam, chf_zoeknaam;
    QDateTime lsn_aanvang, lsn_einde;
};

// The article pricing rule of a line (orders): the article chosen for a line of `debtor` dated
// `day`, with the line's values as they stand. `wijzigen`: price, text, VAT and discount come
// from the article; `autoTariff`: the workstation setting that writes the tariff-list price
// and the debtor's own price into the line.
struct ArticlePriceRequest {
    int company = 0, debtor = 0, article = 0;
    QDate day;
    bool wijzigen = true, autoTariff = false;
    platform::Decimal eenheidsprijs, btw_perc;
    QString tekst, btw_id;
    int korting = 1;
};
// The line's values after the rule, and the debtor's own price offered beside it.
struct ArticlePrice {
    int code = 0, korting = 1, afwijkend = 0, volgorde = 0;
    platform::Decimal eenheidsprijs, btw_perc;
    QString tekst, btw_id;
    std::optional<platform::Decimal> customerPrice;
};
// What writing an order or invoice line gave: its reg_id, or 0 and the reason.
struct OrderLineWrite {
    int reg_id = 0;
    QString refusal;
};

// A ride as an invoice line reads it (intake): the texts made from it, its amount (VAT
// included) and that amount's part without VAT, which a line charging the ride has as its price.
struct InvoiceRide {
    int pla_id = 0;
    QDateTime pla_datum, pla_tijdstip;
    QString pla_naam_reiziger, pla_referentie;
    QString pla_ophstraat, pla_ophnummer, pla_ophpostcode, pla_ophstad;
    QString pla_besstraat, pla_bestnummer, pla_bestpostcode, pla_beststad;
    platform::Decimal pla_bedrag, pla_netto;
};
// An extra cost line booked on a ride (planningkosten).
struct RideExtraCost {
    QDateTime pko_datum;
    int pko_art_id = 0, pko_korting = 0;
    QString pko_tekst, pko_btw_id;
    platform::Decimal pko_aantal, pko_bedrag_eenheid, pko_btw_perc;
};

// The rides of a company that the database side bills and has not billed yet, and why those
// it cannot bill as they stand wait: one line per cause, as the job's log tells it.
struct RidesAwaitingBilling {
    int rides = 0;
    QStringList refusals;
};

// A ride that a line of a final invoice names, with that invoice's number.
struct RideOnInvoice {
    int ride = 0;
    int invoice = 0;
};

struct OwnerServices {
    // ---- look-ups, by the table they list ---------------------------------------------------------
    Lookup companyTariffs;        // bedrijfstarieven of the company
    Lookup debtors;               // reizigers of the company, by search name
    Lookup debtorsByName;         // reizigers of the company, by name
    Lookup emailTemplates;        // email of the company
    Lookup reportEmailTemplates;  // email of the company of kind 21, the mails of the reports
    Lookup cities;                // active steden, the name as key and text
    Lookup countries;             // landen
    Lookup soapTransferAccounts;  // active webservices of the company for the SOAP transfer (code S)
    Lookup activeVehicles;        // active wagens of the company
    Lookup activities;            // activiteiten
    Lookup baseRosters;           // basisuurroosters of the company
    Lookup transportForms;        // vervoersvormen
    Lookup stations;              // active stations of the company
    Lookup articles;              // artikelen of the company (kind 0)
    Lookup ledgers;               // grootboeken of the company
    Lookup funeralActions;        // rouwdienstenacties
    Lookup vatCodes;              // active btw codes
    Lookup subcentrals;           // subcentrales of the company
    Lookup activeSubcentrals;     // active subcentrales of the company
    Lookup activeDrivers;         // active chauffeurs of the company
    Lookup employers;             // werkgevers of the company
    Lookup costCentres;           // active kostenplaatsen
    Lookup vehicleKinds;          // wagensoorten, the kind (wso_id) as key
    Lookup vehicleGroups;         // active wagengroepen
    // Why a stored condition on rides (a ride filter) cannot go into the dispatch screen's ride
    // list; nothing when it can.
    std::function<std::optional<QString>(platform::Db &db, const QString &condition)> checkRideCondition;
    // The rides of the dispatch screen's current list, in its order; nothing while it is closed.
    std::function<std::optional<QList<int>>()> dispatchRides;
    // The remarks of a debtor of the company (rei_toelichting); empty when there is none.
    std::function<QString(platform::Db &db, int company, int debtor)> debtorRemarks;
    // The company's next debtor number (rei_kavri), taken from its counter inside the caller's
    // transaction: every writer of a debtor number takes it here, so no two debtors share one.
    std::function<int(platform::Db &db, int company)> takeDebtorNumber;
    // The street register's segments of one city (compared without regard to case), by street.
    std::function<QList<StreetSegment>(platform::Db &db, const QString &city)> streetsInCity;

    // ---- searches and dialogs -------------------------------------------------------------------------
    // The street register segment of a postcode and house number.
    std::function<std::optional<StreetFound>(platform::Db &db, const QString &digits, const QString &letters,
                                             int number)>
        streetByPostcode;
    // The active city of a four-character postcode in the city register (compared in capitals).
    std::function<std::optional<CityFound>(platform::Db &db, const QString &postcode)> cityByPostcode;
    // The postcode register service (digits, letters and number run together; `odd` house number).
    std::function<PostcodeAnswer(QWidget *parent, const QString &postcode, bool odd)> postcodeService;
    std::function<SubcentralAccount(QWidget *parent, const SubcentralAccountRequest &request)>
        requestSubcentralAccount;
    // The map service's position of an address text; nothing when it found none.
    std::function<std::optional<std::pair<double, double>>(const QString &address)> geocode;
    // The address of a position text "lat,lng" by the map service and its cache (`older`: the
    // older service, whose place is the dependent locality); nothing when the service gave none
    // or the look-up was aborted (the service told the user).
    std::function<std::optional<PositionAddress>(const QString &position, bool older)> reverseGeocode;
    // The address search window of the map service.
    std::function<std::optional<CompanyAddress>(QWidget *parent, bool online, const QString &mapAddress)>
        searchCompanyAddress;
    // The dialog "SIP account"; the edited account, nothing when cancelled.
    std::function<std::optional<SipAccountSettings>(QWidget *parent, const SipAccountSettings &account)>
        editSipAccount;
    // The softphone: registers the account in use (starting its client when needed), and
    // ends the registration. Absent while the softphone is not part of the program.
    std::function<void(const SipAccountSettings &account)> softphoneOnline;
    std::function<void()> softphoneOffline;
    // Stops the softphone's client when the user logs out: its calls end and it is no
    // longer registered.
    std::function<void()> softphoneLogOut;
    // Closes the messenger client's connection when the user logs out; with `programEnds` its
    // reconnect tick stops as well. Absent while vehicle communication is not part of the program.
    std::function<void(bool programEnds)> closeMessenger;

    // ---- order and invoice lines (orders) ----------------------------------------------------------
    // Every writer of `opdrachtregels` goes through these, so the line amounts, the order's
    // totals and the sold quantity of stock-kept articles always follow the lines.
    std::function<std::optional<ArticlePrice>(platform::Db &db, const ArticlePriceRequest &request)> priceArticle;
    // Writes a line given by its reg_ columns (new when reg_id is 0 or absent) of an order or
    // invoice of the company that is not final.
    std::function<OrderLineWrite(platform::Db &db, int company, const QVariantMap &line)> storeOrderLine;
    std::function<bool(platform::Db &db, int company, int reg_id)> deleteOrderLine;
    std::function<OrderLineWrite(platform::Db &db, int company, int reg_id)> copyOrderLine;
    // The lines of an order or invoice as its lines grid lists them: the reg_ columns with the
    // article (art_nummer, art_omschrijving, art_soort, art_pakket), the VAT text
    // (btw_omschrijving) and the ledger accounts (grootboek, btw_rekening).
    std::function<QList<QVariantMap>(platform::Db &db, int opd_id)> orderLines;
    // "Nieuw pakket invoeren" and "Kortingen" on an order or invoice; the lines written or priced.
    std::function<int(platform::Db &db, int company, int opd_id, int package)> addPackageLines;
    std::function<int(platform::Db &db, int company, int opd_id)> applyOrderDiscounts;
    // Stores a new open order of the company (opd_order_mut 1, to be invoiced later) from the
    // given opd_ columns, its order number taken from the company's counter in the same
    // transaction (a savepoint of the caller's transaction when there is one); gives its opd_id.
    std::function<int(platform::Db &db, int company, int user, const QVariantMap &header)> storeOrderHeader;
    // Changes the given opd_ columns of an open order of the company; false when it is gone or
    // final meanwhile.
    std::function<bool(platform::Db &db, int company, int opd_id, const QVariantMap &values)> updateOrderHeader;
    // Deletes an open order of the company with its lines; false (nothing deleted) when it is
    // final or gone.
    std::function<bool(platform::Db &db, int company, int opd_id)> deleteOrder;
    // Moves lines (reg_id) of one order or invoice of the company to another, both not final,
    // keeping the lines' keys; both totals follow. False (nothing moved) when a header is final
    // or gone, or a line is not the first header's.
    std::function<bool(platform::Db &db, int company, int from, int to, const QList<int> &lines)> moveOrderLines;
    // The rides waiting for their order (the job "Orders uit ritten"), for the invoice screen.
    std::function<RidesAwaitingBilling(platform::Db &db, int company)> ridesAwaitingBilling;
    // The first of the rides that a line of a final invoice of the company names; such a ride is
    // booked revenue and is not deleted. Nothing when none is.
    std::function<std::optional<RideOnInvoice>(platform::Db &db, int company, const QList<int> &rides)>
        rideOnFinalInvoice;

    // ---- the rides of invoice lines (intake) -------------------------------------------------------
    // A ride of the company; nothing when there is none.
    std::function<std::optional<InvoiceRide>(platform::Db &db, int company, int ride)> invoiceRide;
    // The extra costs booked on a ride of the company, by date.
    std::function<QList<RideExtraCost>(platform::Db &db, int company, int ride)> rideExtraCosts;

    // ---- clean-ups of the settings window ------------------------------------------------------------
    // Both run inside the caller's transaction.
    std::function<void(platform::Db &db, int company)> purgeCommandQueue;   // berichtenbox of the company
    // Personal messages marked deleted whose sender is a user of the company.
    std::function<void(platform::Db &db, int company)> purgeDeletedMessages;
    // ---- the clean-up and re-offer system tasks ------------------------------------------------------
    // Each runs inside the caller's transaction.
    std::function<void(platform::Db &db, int company)> purgeSavingsPasses;   // zebra of the company
    std::function<void(platform::Db &db)> purgeOldPositions;                  // gps older than seven days
    // zrxemail rows sent from these addresses (the queue is shared by the companies).
    std::function<void(platform::Db &db, const QStringList &senders)> purgeMailQueue;
    // Rides of the company from the outside sources whose hand-back mark is `mark` are offered
    // again (mark 1); the number of rides.
    std::function<int(platform::Db &db, int company, int mark)> reofferHandBacks;

    // ---- staff ---------------------------------------------------------------------------------------
    // Rebuilds the drivers' current signals, telling the user through the pop-up (title, text).
    std::function<void(platform::Db &db, const std::function<void(const QString &, const QString &)> &popup)>
        staffSignals;

    // ---- a new company ------------------------------------------------------------------------------
    // The records a part needs before a new office can work (the VAT codes a tariff points
    // to); runs inside the caller's transaction of the first start.
    std::function<void(platform::Db &db, int company)> newCompanyDefaults;
    // The tariff a new company prices its first rides with (intake), made after the records
    // above when the company has no tariff; its bta_id, or 0 when none was made. The shell
    // makes it the company's default tariff.
    std::function<int(platform::Db &db, int company)> newCompanyTariff;

    // ---- the accounting periods ----------------------------------------------------------------------
    // How many of the company's trip sheets that started in the month or earlier are not closed.
    std::function<int(platform::Db &db, int company, int year, int month)> openTripSheetsUpTo;

    // ---- the services of the trip sheets -----------------------------------------------------------
    // The company's sheets of a vehicle whose service covers the day, with their drivers.
    std::function<QList<SheetDriver>(platform::Db &db, int company, int wagId, const QDate &day)> driversOfVehicleOnDay;
    // The drivers (chf_id) now in service for the company.
    std::function<QList<int>(platform::Db &db, int company)> driversInService;
    // Puts the company's ride onto an open sheet with the sheet's vehicle and driver, both sheets
    // recomputed in the same transaction; the Dutch refusal, or empty when it was moved.
    std::function<QString(platform::Db &db, int company, int user, int plaId, int lsnId, int wagId, int chfId)>
        linkRideToSheet;
};

OwnerServices &owners();

// An entry of a part that is built: the entry itself, or, when the program was put together
// without its owner, an error naming it (the caller's exception handler shows it).
template <typename Entry>
const Entry &required(const Entry &entry, const char *name)
{
    if (!entry)
        throw std::logic_error(std::string("Het programma is samengesteld zonder de dienst ") + name);
    return entry;
}

// The list of a look-up, empty (and the reason logged once) when its owner is not there.
QList<LookupItem> lookupList(const Lookup &lookup, platform::Db &db, int company, const char *name);

// A look-up as a field of a form takes it: the owner's list for the active company on the
// session's connection, read from the entry when the field is made.
std::function<QList<LookupItem>()> sessionLookup(Lookup OwnerServices::*entry, const char *name);

} // namespace shell

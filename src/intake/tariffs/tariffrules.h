#pragma once

#include <intake/ride.h>

#include <platform/schema.h>
#include <platform/tablestore.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <array>
#include <functional>
#include <optional>

namespace platform { class Db; }

namespace intake::tariffs {

// The tables of the tariff and code-table windows.
platform::SchemaComponent schema();

// The program folder of the running session (its Export, Rapporten and settings files).
QString programFolder();

// How the tariff window shows one kind: its name in the kind group and the captions of the
// four amounts (empty: the amount is hidden). Kinds 6 and 20 hide the whole amount panel.
struct TariffKind {
    int kind = 0;
    QString name;
    std::array<QString, 4> captions;   // bta_bedrag, bta_extra, bta_km_grens, bta_wachttarief
    bool amountsShown() const { return kind != 6 && kind != 20; }
};
const QList<TariffKind> &tariffKinds();
const TariffKind &tariffKind(int kind);   // an unknown kind shows as kind 0
// The eighteen kinds of the principal's and the subcontractor's calculation.
const QList<QPair<int, QString>> &secondaryTariffKinds();

// The store checks of a tariff (the row as the window holds it).
std::optional<platform::StoreRefusal> checkTariff(const QVariantMap &row);
// The description of a copy: the source's followed by " (kopie)", cut to 50 characters.
QString copiedTariffDescription(const QString &source);
// Copies a tariff of the company, every column but its key and bta_xmltag, with the copy's
// description; periods, bands, location prices and admitted postcodes stay behind. The new key.
int copyTariff(platform::Db &db, int company, int tariffId);
// The defaults of a new tariff and of a new company-wide period of `tariff` (its current amounts).
QVariantMap newTariffValues(int company, const QDate &today);
QVariantMap newPeriodValues(const QVariantMap &tariff, const QDate &today);
// The tariff a new office takes its first rides with, until it makes its own: "Standaard
// kilometertarief" (kind 9: 4,00 to start and 2,50 a kilometre) at the low VAT rate. Made only
// while the company has no tariff at all; its bta_id, or 0 when it had one.
int makeFirstTariff(platform::Db &db, int company, const QDate &today);

// The store checks of the reference code tables beside the intake's own (referencerows.h);
// each may complete the row.
std::optional<platform::StoreRefusal> checkRegionRow(QVariantMap &row);
std::optional<platform::StoreRefusal> checkStation(QVariantMap &row);
std::optional<platform::StoreRefusal> checkCallBus(QVariantMap &row);
std::optional<platform::StoreRefusal> checkExtraCost(QVariantMap &row);
std::optional<platform::StoreRefusal> checkTravelPass(QVariantMap &row);
std::optional<platform::StoreRefusal> checkDistributionSetting(QVariantMap &row);

// A typed postcode and house number of the look-ups: digits, letters and number; the
// text of the refusal when they do not make an address.
struct PostcodeInput {
    QString digits, letters;
    int number = 0;
    bool valid() const { return number != 0 && !digits.isEmpty() && !letters.isEmpty(); }
};
PostcodeInput parsePostcode(const QString &postcode, const QString &number);
QString invalidPostcodeText();

// The calculator's price of a distance by one of the company's tariffs: computed by the
// ride intake's price calculation, split in the parts the calculator shows.
struct CalculatorPrice {
    bool priced = false;       // false: nothing to show (kind not offered, travellers not given)
    double toeslag = 0;        // "Toeslag"
    double ritPrijs = 0;       // "Basis:"
    std::optional<double> uurTarief;   // "Uurtarief" (kinds 17 and 22 show it)
    std::optional<double> teBetalen;   // "Ritprijs"; empty when kind 1 had no travellers
};
// The kinds the calculator offers.
const QList<int> &calculatorKinds();
// km below one whole kilometre counts as 0. `travellers` is asked for kind 1 (empty: cancelled).
CalculatorPrice calculatorPrice(platform::Db &db, const TariffRow &tariff, double km, int minutes,
                                std::optional<int> travellers);
// The calculator's tariffs of the company.
QList<TariffRow> calculatorTariffs(platform::Db &db, int company);
QList<QPair<int, QString>> calculatorTariffNames(platform::Db &db, int company);

// Vouchers.
// The next reference of a company's voucher, from the company's counter in one statement.
QString nextCouponReference(platform::Db &db, int company);
// The value line of a voucher's label: "Waarde: 15,00%" for a percentage voucher.
QString couponValueLine(double value, int kind);
QVariantMap newCouponValues(const QDate &today);
// A series of `count` vouchers like the model; each gets its own reference. The keys made.
// `progress` hears the number made after each voucher.
QList<int> createCouponSeries(platform::Db &db, int company, int modelId, int count, bool withDebtor,
                              bool withExtraLines, const std::function<void(int)> &progress = {});

} // namespace intake::tariffs

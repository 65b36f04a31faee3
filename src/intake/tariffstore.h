#pragma once

#include "ride.h"

#include <QDateTime>

#include <map>
#include <optional>
#include <tuple>

namespace platform { class Db; }

namespace intake {

// Reads of the tariffs, their periods, bands and fixed position prices, through the
// connection's reused statements. A store lives for one pricing call or one run: it remembers each tariff it read for a
// day, so a run over many rides of few tariffs asks for each only once.
class TariffStore {
public:
    explicit TariffStore(platform::Db &db);

    struct TariffAtMoment {
        TariffRow tariff;
        std::optional<TariffPeriod> period;
    };
    // The company's tariff joined with its VAT code, with the company-wide period
    // deviation whose days hold the moment's day (the first and the last day both count;
    // the first period by key when several do). Empty when the code does not exist for
    // the company or its VAT code is unknown.
    std::optional<TariffAtMoment> tariff(int companyId, int tariffId, const QDateTime &moment);
    // sta_bedrag of the first band (lowest start) holding the kilometres, written with
    // two decimals.
    std::optional<double> bandAmount(int tariffId, double km);
    // ttp_bedrag of the first row of the tariff whose search value equals the ride's,
    // as written or with every space removed.
    std::optional<double> positionAmount(int tariffId, const QString &searchValue);

private:
    std::optional<TariffAtMoment> readTariff(int companyId, int tariffId, const QDateTime &moment);

    platform::Db &m_db;
    std::map<std::tuple<int, int, QDate>, std::optional<TariffAtMoment>> m_tariffs;
};

// Writes a fixed price between two positions, keeping its search value.
int saveLocationTariff(platform::Db &db, int tariffId, const QString &fromPostcode, const QString &fromNumber,
                       const QString &toPostcode, const QString &toNumber, double amount);

} // namespace intake

#pragma once

// The work table of the drivers' performance report (`productiechauffeurs`): per closed trip
// sheet of a driver in a number range and a date range his worked minutes, breaks,
// performance, revenue and the travel and waiting minutes of the sheet's completed rides.
// Each user has rows of his own; a new build replaces them.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace platform {
class Db;
}

namespace personnel {

struct ProductionRequest {
    int reeksStart = 0, reeksEinde = 9999999; // staff numbers
    QDate vanaf, tot;
};

// "Fout: eindwaarde is lager dan de startwaarde" when the range runs backwards.
std::optional<QString> productionRangeRefusal(const ProductionRequest &request);
// Whether the range asks for a build at all: an end above 0 and a start of 0 or more.
bool productionWanted(const ProductionRequest &request);

// The whole minutes of a span kept as a moment after the zero date 30-12-1899 (a sheet's worked
// time): whole days count, so 25 hours are 1500 minutes. Nothing set is 0.
int spanMinutes(const QVariant &span);
// The minutes a ride took from arrival to release; 0 when either is missing or they run
// backwards.
int rideMinutes(const QVariant &arrived, const QVariant &released);

// Progress of a build: the sheet and the ride of it being done.
struct ProductionProgress {
    std::function<void(int sheet, int sheets)> sheet;
    std::function<void(int ride, int rides)> ride;
};

// Replaces the user's rows by those of the company's closed sheets in the request, in one
// transaction; the number of sheets written.
int buildProduction(platform::Db &db, int company, int user, const ProductionRequest &request,
                    const ProductionProgress &progress = {});

} // namespace personnel

#pragma once

// "Overzicht gewerkte tijden": the company's trip sheets of a month per driver in a range of
// drivers, with their base hours and the night hours (those after midnight up to 06:00, at most
// six) of each sheet and of its pauses.
#include <platform/report/layout.h>
#include <platform/report/run.h>

class QWidget;

namespace fleet::preplan {

// The night hours of the interval from `start` to `end`, as an SQL expression of the engine
// (a number of minutes).
QString nightMinutesSql(const platform::Db &db, const QString &start, const QString &end);

struct WorkedTimesRequest {
    int chauffeurVan = 0, chauffeurTot = 0;
    int jaar = 0, maand = 0;
};
platform::report::Layout workedTimesLayout(const platform::Db &db);
platform::report::BeforeOpenDataset workedTimesParameters(int company, const WorkedTimesRequest &request);
bool previewWorkedTimes(QWidget *parent, platform::Db &db, int company, const WorkedTimesRequest &request);

} // namespace fleet::preplan

#pragma once

// What a company decides about its jobs: who runs them and how far ahead rides are made.
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class Db;
enum class Engine;
}

namespace databaseside {

// Who carries out a company's jobs.
enum class Runner { Automatic = 0, Program = 1, Service = 2 };
// The choices as the window offers them, in the order of Runner.
const QStringList &runnerCaptions();

// Which kind of runner is asking.
enum class RunnerKind { Program, Service };

struct JobSettings {
    int company = 0;
    Runner runner = Runner::Automatic;
    int horizonDays = 14;
};

inline constexpr int kMinHorizonDays = 1;
inline constexpr int kMaxHorizonDays = 366;

// The company's settings; the defaults when it has none stored.
JobSettings jobSettings(platform::Db &db, int company);
// Stores them (one row per company); the horizon is kept within its bounds.
void storeJobSettings(platform::Db &db, const JobSettings &settings);

// Whether a runner of this kind runs the company's jobs on its own: "Automatisch" leaves them to
// the program on an embedded database and to the service on a shared server.
bool runsJobs(const JobSettings &settings, RunnerKind kind, platform::Engine engine);

} // namespace databaseside

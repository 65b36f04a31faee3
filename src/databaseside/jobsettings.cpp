#include "jobsettings.h"

#include <platform/db.h>

#include <algorithm>

namespace databaseside {

const QStringList &runnerCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Automatisch (het programma bij een lokale database, de service bij een databaseserver)"),
        QStringLiteral("Het programma op de werkplekken"), QStringLiteral("De databaseservice")};
    return captions;
}

JobSettings jobSettings(platform::Db &db, int company)
{
    JobSettings s;
    s.company = company;
    QSqlQuery q = db.exec(QStringLiteral("select dti_uitvoerder, dti_horizon from databasetaakinstellingen"
                                         " where dti_bdr_id = :c"),
                          {{QStringLiteral(":c"), company}});
    if (q.next()) {
        const int runner = q.value(0).toInt();
        s.runner = runner >= 0 && runner <= 2 ? Runner(runner) : Runner::Automatic;
        s.horizonDays = std::clamp(q.value(1).toInt(), kMinHorizonDays, kMaxHorizonDays);
    }
    return s;
}

void storeJobSettings(platform::Db &db, const JobSettings &settings)
{
    db.exec(db.dialect().upsert(QStringLiteral("databasetaakinstellingen"), {QStringLiteral("dti_bdr_id")},
                                {QStringLiteral("dti_uitvoerder"), QStringLiteral("dti_horizon")}),
            {{QStringLiteral(":dti_bdr_id"), settings.company},
             {QStringLiteral(":dti_uitvoerder"), int(settings.runner)},
             {QStringLiteral(":dti_horizon"), std::clamp(settings.horizonDays, kMinHorizonDays, kMaxHorizonDays)}});
}

bool runsJobs(const JobSettings &settings, RunnerKind kind, platform::Engine engine)
{
    switch (settings.runner) {
    case Runner::Program:
        return kind == RunnerKind::Program;
    case Runner::Service:
        return kind == RunnerKind::Service;
    case Runner::Automatic:
        break;
    }
    return kind == (engine == platform::Engine::SQLite ? RunnerKind::Program : RunnerKind::Service);
}

} // namespace databaseside

#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Db;
}

namespace intake {

// One departure of the railway service's answer.
struct Departure {
    QString RitNummer, VertrekTijd, VertrekVertraging, VertrekVertragingTekst, EindBestemming, TreinSoort, Vervoerder,
        Spoor, RouteTekst;
};
// "2014-03-02T14:05:00+0100" as "02-03-2014 14:05"; empty when year, month or day is 0.
QString departureTime(const QString &iso);
QList<Departure> parseDepartures(const QString &xml);

// One station of the service's station list.
struct StationRow {
    QString nss_code, nss_alias, nss_omschrijving, nss_land;
    double nss_latitude = 0, nss_longitude = 0;
    int nss_actief = 0;
};
QList<StationRow> parseStations(const QString &xml);

// The railway service: its address and the account it is reached with (workstation
// settings; never in the program).
struct RailwayAccount {
    QString address, user, password;
    int timeoutMs = 30000;
};
RailwayAccount railwayAccount();

// One request of the service. A refused login (401) is asked once more, as the service's
// client would; `message` then holds the text for the user when it still fails.
struct RailwayAnswer {
    bool ok = false;   // status 200
    int status = 0;
    QString body;
    QString message;   // why it failed, for the user
};
RailwayAnswer railwayGet(const RailwayAccount &account, const QString &pathAndQuery);

// The company's stations replaced by the service's list in one step: a station already
// known by its alias keeps its code, so rides and settings that name it still find it; a new
// one gets the service's code with a random number. Returns the number stored.
int replaceStations(platform::Db &db, int company, const QList<StationRow> &stations,
                    const std::function<int()> &random);

struct StationChoice {
    QString nss_code, nss_alias, nss_omschrijving;
};
// The company's active stations, by name.
QList<StationChoice> activeStationList(platform::Db &db, int company);

} // namespace intake

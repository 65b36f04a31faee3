#include "ridemap.h"

#include <platform/db.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QHash>
#include <QSqlQuery>
#include <QDateTime>

// The page's template is a resource of this static library.
static void initMapResources()
{
    Q_INIT_RESOURCE(ridemap);
}

namespace shell {

namespace {

QString withoutQuotes(QString text)
{
    return text.remove(QLatin1Char('\''));
}

// The pages are secure pages: the map service's scripts always come over HTTPS.
QString scriptBase(QString address)
{
    address = address.trimmed();
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    if (address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        address = QStringLiteral("https://") + address.mid(7);
    else if (!address.isEmpty() && !address.contains(QLatin1String("://")))
        address = QStringLiteral("https://") + address;
    return address.toHtmlEscaped();
}

QString cell(const QString &text)
{
    return QStringLiteral("<td>") + text.toHtmlEscaped() + QStringLiteral("</td>");
}

} // namespace

namespace {

const QString kMapColumns = QStringLiteral(
    "select pla_id, pla_naam_reiziger, pla_rolstoel, pla_ophstraat, pla_ophnummer, pla_ophpostcode,"
    " pla_ophstad, pla_oph_land, pla_besstraat, pla_bestnummer, pla_bestpostcode, pla_beststad,"
    " pla_best_land from planning");

MapRide mapRide(const QSqlQuery &q, int number)
{
    MapRide r;
    r.pla_id = q.value(0).toInt();
    r.volgnummer = number;
    r.rei_naam = q.value(1).toString();
    r.rei_rolstoel = q.value(2).toInt();
    r.rei_ophstraat = withoutQuotes(q.value(3).toString());
    r.rei_ophhuisnummer = q.value(4).toString();
    r.rei_ophpostcode = q.value(5).toString();
    r.rei_ophstad = withoutQuotes(q.value(6).toString());
    r.rei_ophland = q.value(7).toString();
    r.rei_beststraat = withoutQuotes(q.value(8).toString());
    r.rei_besthuisnummer = q.value(9).toString();
    r.rei_bestpostcode = q.value(10).toString();
    r.rei_beststad = withoutQuotes(q.value(11).toString());
    r.rei_bestland = q.value(12).toString();
    return r;
}

} // namespace

QList<MapRide> currentRideRequests(platform::Db &db, int company)
{
    const platform::Dialect &d = db.dialect();
    QSqlQuery q = db.exec(
        kMapColumns
            + QStringLiteral(" where pla_status = 'W' and pla_soortrit = 'S' and pla_van <= 1 and pla_bdr_id = :bedrijf"
                             " and pla_datumtijd > %1 and pla_datumtijd < %2 order by pla_datumtijd, pla_id")
                  .arg(d.addDays(d.now(), QStringLiteral("-1")), d.addDays(d.now(), QStringLiteral("1")))
            + d.limit(20),
        {{":bedrijf", company}});
    QList<MapRide> rides;
    while (q.next())
        rides.append(mapRide(q, int(rides.size()) + 1));
    return rides;
}

QList<MapRide> listedRideRequests(platform::Db &db, int company, const QList<int> &rideIds)
{
    QHash<int, MapRide> found;
    constexpr qsizetype kChunk = 500;
    for (qsizetype from = 0; from < rideIds.size(); from += kChunk) {
        QStringList marks;
        QVariantMap binds{{QStringLiteral(":bedrijf"), company}};
        for (qsizetype i = from; i < std::min(from + kChunk, rideIds.size()); ++i) {
            marks.append(QStringLiteral(":r%1").arg(i - from));
            binds.insert(marks.last(), rideIds.at(i));
        }
        QSqlQuery q = db.exec(kMapColumns
                                  + QStringLiteral(" where pla_bdr_id = :bedrijf and pla_id in (%1)")
                                        .arg(marks.join(QLatin1String(", "))),
                              binds);
        while (q.next()) {
            const MapRide r = mapRide(q, 0);
            found.insert(r.pla_id, r);
        }
    }
    QList<MapRide> rides;
    for (const int id : rideIds)
        if (found.contains(id)) {
            rides.append(found.value(id));
            rides.last().volgnummer = int(rides.size());
        }
    return rides;
}

QString mapAddressText(const QString &street, const QString &number, const QString &postcode, const QString &city)
{
    return QStringList{street, number, postcode, city}.join(QLatin1Char(' '));
}

void geocodeRides(QList<MapRide> &rides, const Geocoder &geocode, const std::function<void(int)> &progress)
{
    int done = 0;
    for (MapRide &r : rides) {
        if (geocode) {
            r.oph = geocode(mapAddressText(r.rei_ophstraat, r.rei_ophhuisnummer, r.rei_ophpostcode, r.rei_ophstad));
            r.best = geocode(mapAddressText(r.rei_beststraat, r.rei_besthuisnummer, r.rei_bestpostcode, r.rei_beststad));
        }
        if (progress)
            progress(++done);
    }
}

QString rideMapPage(const QList<MapRide> &rides, const QString &mapAddress, bool online)
{
    initMapResources();
    QFile file(QStringLiteral(":/kaart/ritaanvragen.html"));
    QString page = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();

    QString rows;
    QJsonArray markers;
    for (const MapRide &r : rides) {
        const QString from = mapAddressText(r.rei_ophstraat, r.rei_ophhuisnummer, r.rei_ophpostcode, r.rei_ophstad);
        const QString to = mapAddressText(r.rei_beststraat, r.rei_besthuisnummer, r.rei_bestpostcode, r.rei_beststad);
        rows += QStringLiteral("<tr>") + cell(QString::number(r.volgnummer)) + cell(QString::number(r.pla_id)) +
                cell(r.rei_naam) + cell(r.rei_rolstoel ? QStringLiteral("Rolstoel") : QString()) + cell(from) +
                cell(to) + QStringLiteral("</tr>\n");
        const auto marker = [&](const std::optional<std::pair<double, double>> &at, const QString &kind,
                                const QString &address) {
            if (!at)
                return;
            markers.append(QJsonObject{{QStringLiteral("lat"), at->first},
                                       {QStringLiteral("lng"), at->second},
                                       {QStringLiteral("label"), QString::number(r.volgnummer)},
                                       {QStringLiteral("kind"), kind},
                                       {QStringLiteral("title"), QStringLiteral("%1 %2: %3 - %4")
                                                                     .arg(r.pla_id)
                                                                     .arg(r.rei_naam, kind, address)},
                                       {QStringLiteral("rolstoel"), r.rei_rolstoel != 0}});
        };
        marker(r.oph, QStringLiteral("Ophalen"), from);
        marker(r.best, QStringLiteral("Bestemming"), to);
    }
    // The markers go into a script: "</" must not end it early.
    QString json = QString::fromUtf8(QJsonDocument(markers).toJson(QJsonDocument::Compact));
    json.replace(QLatin1String("</"), QLatin1String("<\\/"));
    const QString base = scriptBase(mapAddress);
    page.replace(QStringLiteral("[ZorvanOnline]"), online && !base.isEmpty() ? QStringLiteral("true") : QStringLiteral("false"));
    page.replace(QStringLiteral("[ZorvanMapScript]"), base.isEmpty() ? QStringLiteral("about:blank") : base);
    page.replace(QStringLiteral("[ZorvanRitten]"), rows);
    page.replace(QStringLiteral("[ZorvanAantal]"), QString::number(rides.size()));
    page.replace(QStringLiteral("[ZorvanMarkers]"), json);
    return page;
}

} // namespace shell

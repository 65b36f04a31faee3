#include "railway.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/http.h>
#include <platform/utils/xmltag.h>

#include <QSqlQuery>

namespace intake {

QString departureTime(const QString &iso)
{
    const int year = iso.mid(0, 4).toInt(), month = iso.mid(5, 2).toInt(), day = iso.mid(8, 2).toInt();
    if (year == 0 || month == 0 || day == 0)
        return {};
    return iso.mid(8, 2) + QLatin1Char('-') + iso.mid(5, 2) + QLatin1Char('-') + iso.mid(0, 4) + QLatin1Char(' ') +
           iso.mid(11, 2) + QLatin1Char(':') + iso.mid(14, 2);
}

namespace {
QString between(const QString &text, const QString &open, const QString &close)
{
    const int a = text.indexOf(open);
    if (a < 0)
        return {};
    const int b = text.indexOf(close, a + open.size());
    return b < 0 ? QString() : text.mid(a + open.size(), b - a - open.size());
}
} // namespace

QList<Departure> parseDepartures(const QString &xml)
{
    QList<Departure> out;
    QString rest = platform::ReadXMLTag(xml, QStringLiteral("ActueleVertrekTijden"));
    const QString end = QStringLiteral("</VertrekkendeTrein>");
    while (!rest.isEmpty()) {
        if (!rest.contains(QLatin1String("<VertrekkendeTrein>")))
            break;
        const auto tag = [&](const char *name) { return platform::ReadXMLTag(rest, QLatin1String(name)); };
        Departure d;
        d.RitNummer = tag("RitNummer").left(10);
        d.VertrekTijd = departureTime(tag("VertrekTijd"));
        d.VertrekVertraging = tag("VertrekVertraging").left(10);
        d.VertrekVertragingTekst = tag("VertrekVertragingTekst").left(50);
        d.EindBestemming = tag("EindBestemming").left(50);
        d.TreinSoort = tag("TreinSoort");
        d.Vervoerder = tag("Vervoerder").left(10);
        const QString changed = between(rest, QStringLiteral("<VertrekSpoor wijziging=\"true\">"),
                                        QStringLiteral("</VertrekSpoor>"));
        const int nextTrain = rest.indexOf(end);
        const int changedAt = rest.indexOf(QLatin1String("<VertrekSpoor wijziging=\"true\">"));
        // The changed track counts only when it belongs to this train.
        if (changedAt >= 0 && (nextTrain < 0 || changedAt < nextTrain))
            d.Spoor = changed + QStringLiteral(" *");
        else
            d.Spoor = between(rest, QStringLiteral("<VertrekSpoor wijziging=\"false\">"), QStringLiteral("</VertrekSpoor>"));
        d.RouteTekst = tag("RouteTekst").left(50);
        out.append(d);
        const int e = rest.indexOf(end);
        if (e < 0)
            break;
        rest = rest.mid(e + end.size());
    }
    return out;
}

QList<StationRow> parseStations(const QString &xml)
{
    QList<StationRow> out;
    QString rest = platform::ReadXMLTag(xml, QStringLiteral("stations"));
    const QString end = QStringLiteral("</station>");
    while (rest.contains(QLatin1String("<station>"))) {
        const int e = rest.indexOf(end);
        const QString block = e < 0 ? rest : rest.left(e);
        const auto tag = [&](const char *name) { return platform::ReadXMLTag(block, QLatin1String(name)); };
        StationRow s;
        s.nss_alias = tag("code").left(10);
        s.nss_omschrijving = tag("name").remove(QLatin1Char('\'')).left(50);
        s.nss_land = tag("country").left(10);
        s.nss_latitude = tag("lat").toDouble();
        s.nss_longitude = tag("long").toDouble();
        s.nss_actief = s.nss_land.toUpper() == QLatin1String("NL") ? 1 : 0;
        out.append(s);
        if (e < 0)
            break;
        rest = rest.mid(e + end.size());
    }
    return out;
}

RailwayAccount railwayAccount()
{
    const shell::WorkstationSettings &s = shell::session().settings();
    RailwayAccount a;
    a.address = s.text(QStringLiteral("nsAdres"));
    a.user = s.text(QStringLiteral("nsGebruiker"));
    a.password = s.text(QStringLiteral("nsWachtwoord"));
    return a;
}

RailwayAnswer railwayGet(const RailwayAccount &account, const QString &pathAndQuery)
{
    RailwayAnswer a;
    if (account.address.trimmed().isEmpty()) {
        a.message = QStringLiteral("Het adres van de NS reisinformatie is niet ingesteld (Instellingen, Netwerk).");
        return a;
    }
    platform::HttpRequest request;
    request.url = platform::joinUrl(account.address, pathAndQuery);
    request.timeoutMs = account.timeoutMs;
    request.headers.append({"Authorization",
                            "Basic " + (account.user + QLatin1Char(':') + account.password).toUtf8().toBase64()});
    for (int attempt = 0; attempt < 2; ++attempt) {
        const platform::HttpResponse r = platform::httpRequest(request);
        a.status = r.status;
        if (!r.ok) {
            a.message = QStringLiteral("De NS reisinformatie is niet bereikbaar: ") + r.error;
            return a;
        }
        if (r.status == 401)
            continue;
        a.body = QString::fromUtf8(r.body);
        a.ok = r.status == 200;
        if (!a.ok)
            a.message = QString::number(r.status);
        return a;
    }
    a.message = QStringLiteral("Inloggen NS reisinformatie is mislukt: controleer de gebruikersnaam en het wachtwoord"
                               " in de instellingen (HTTP 401).");
    return a;
}

int replaceStations(platform::Db &db, int company, const QList<StationRow> &stations, const std::function<int()> &random)
{
    platform::Transaction tx(db);
    QMap<QString, QString> known;   // alias -> code
    QSqlQuery q = db.exec(QStringLiteral("select nss_alias, nss_code from stations where nss_bdr_id = :c"),
                          {{QStringLiteral(":c"), company}});
    while (q.next())
        known.insert(q.value(0).toString(), q.value(1).toString());
    db.exec(QStringLiteral("delete from stations where nss_bdr_id = :c"), {{QStringLiteral(":c"), company}});
    int stored = 0;
    for (const StationRow &s : stations) {
        const QString code = known.contains(s.nss_alias) && !s.nss_alias.isEmpty()
                                 ? known.value(s.nss_alias)
                                 : (s.nss_alias + QString::number(random())).left(10);
        db.exec(QStringLiteral("insert into stations (nss_bdr_id, nss_omschrijving, nss_code, nss_alias, nss_land,"
                               " nss_latitude, nss_longitude, nss_actief) values (:c, :oms, :code, :alias, :land, :lat,"
                               " :lng, :actief)"),
                {{QStringLiteral(":c"), company},
                 {QStringLiteral(":oms"), s.nss_omschrijving},
                 {QStringLiteral(":code"), code},
                 {QStringLiteral(":alias"), s.nss_alias},
                 {QStringLiteral(":land"), s.nss_land},
                 {QStringLiteral(":lat"), s.nss_latitude},
                 {QStringLiteral(":lng"), s.nss_longitude},
                 {QStringLiteral(":actief"), s.nss_actief}});
        ++stored;
    }
    tx.commit();
    return stored;
}

QList<StationChoice> activeStationList(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(QStringLiteral("select nss_code, nss_alias, nss_omschrijving from stations where nss_actief = 1"
                                         " and nss_bdr_id = :c order by nss_omschrijving, nss_code"),
                          {{QStringLiteral(":c"), company}});
    QList<StationChoice> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

} // namespace intake

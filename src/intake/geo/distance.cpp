#include "georules.h"
#include "services.h"

#include <intake/address/addressrules.h>
#include <intake/pricing.h>
#include <webservices/services.h>

#include <platform/failuretext.h>
#include <platform/db.h>
#include <platform/http.h>
#include <platform/log.h>
#include <platform/prompts.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

QList<platform::SchemaFile> intakeGeoSchemaFiles();

namespace intake {

namespace {

// Lets the windows paint before a web query blocks the program.
void paintBeforeQuery()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

platform::SchemaComponent geoSchema()
{
    return {QStringLiteral("intake_geo"), intakeGeoSchemaFiles(), {}};
}

GeoServices::GeoServices(platform::Db &db, GeoSettings settings, GeoHooks hooks)
    : m_db(db), m_settings(std::move(settings)), m_hooks(std::move(hooks))
{
}

void GeoServices::popup(const QString &kop, const QString &bericht)
{
    if (m_hooks.popup)
        m_hooks.popup(kop, bericht);
    else
        platform::logLine(kop + QStringLiteral(": ") + bericht);
}

// A line of the on-screen log: "dd-mm hh:nn - <what>: <status>".
void GeoServices::logboek(const QString &what, const QString &status)
{
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("dd-MM hh:mm")) +
                         QStringLiteral(" - ") + what + QStringLiteral(": ") + status;
    platform::logLine(line);
    if (m_hooks.logboek)
        m_hooks.logboek(line);
}

void GeoServices::pause(int ms)
{
    if (m_hooks.pause) {
        m_hooks.pause(ms);
        return;
    }
    if (!QCoreApplication::instance())
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QString GeoServices::serviceUrl(const QString &base, const QString &pathAndQuery, const char *service)
{
    if (base.trimmed().isEmpty()) {
        platform::logLine(
            QStringLiteral("%1: geen adres van de dienst ingesteld").arg(QLatin1String(service)));
        return {};
    }
    return platform::joinUrl(base, pathAndQuery);
}

void GeoServices::activityStart()
{
    m_animated = !m_animated;
    m_image = (m_image == 1 || m_image == 3) ? 0 : 1;
    if (m_hooks.activity)
        m_hooks.activity(m_animated, m_image);
}

// Only a web query blocks long enough for the status bar to need painting first: a cache hit
// runs no events, so a run over many rides is not re-entered from the event loop.
void GeoServices::activityQuery()
{
    m_image = 2;
    if (m_hooks.activity)
        m_hooks.activity(m_animated, m_image);
    beforeOutsideQuery();
}

void GeoServices::beforeOutsideQuery()
{
    if (m_outsideQueryNotice)
        m_outsideQueryNotice();
    paintBeforeQuery();
}


void GeoServices::activityEnd()
{
    m_animated = !m_animated;
    if (m_hooks.activity)
        m_hooks.activity(m_animated, m_image);
}

void GeoServices::GoogleXMLError(const platform::HttpResponse &http)
{
    // The user reads why in Dutch; the request logged the service's own words.
    platform::logLine(QStringLiteral("Netwerkdiensten: ") + http.describe());
    if (m_settings.P_POPUP)
        popup(QStringLiteral("Kavri Zorvan netwerkdiensten"),
              http.ok ? QStringLiteral("De kaartdienst gaf een fout (HTTP %1)").arg(http.status) : http.error);
}

void GeoServices::offlineMessage()
{
    platform::warning(m_hooks.parent,
                      QStringLiteral("Kavri Zorvan is niet online ingelogd op dit ogenblik..."),
                      QStringLiteral("Controle afstandberekening"));
}

myKilometers GeoServices::OpvragenAfstand(const QString &Van, const QString &Naar)
{
    m_aborted = false;
    myKilometers k;
    k.Afstand = -1;
    k.Reistijd = 0;
    if (Van.isEmpty() || Naar.isEmpty()) {
        popup(QStringLiteral("Kavri Zorvan afstandsberekening"), QStringLiteral("Controleer de adressen"));
        m_aborted = true;
        return k;
    }
    const QString url =
        serviceUrl(m_settings.googleMapsAdres,
                   QStringLiteral("/maps/api/distancematrix/xml?origins=") + platform::urlEncode(Van) +
                       QStringLiteral("&destinations=") + platform::urlEncode(Naar) +
                       QStringLiteral("&mode=driving&language=nl-NL&sensor=false&units=metric"),
                   "Afstandsberekening");
    if (url.isEmpty())
        return k;
    platform::HttpRequest request;
    request.url = url;
    request.userAgent = "Zorvan";
    request.timeoutMs = m_settings.timeoutMs;
    const platform::HttpResponse http = platform::httpRequest(request);
    if (!http.ok) {
        GoogleXMLError(http);
        return k;
    }
    if (!http.success()) {
        logboek(QStringLiteral("Afstand fout"), http.describe());
        return k;
    }
    const QString reply = QString::fromUtf8(http.body);
    const QString status =
        readXmlTag(readXmlTag(reply, QStringLiteral("DistanceMatrixResponse")), QStringLiteral("status"));
    if (status == QLatin1String("OK")) {
        GoogleLocatieA = readXmlTag(reply, QStringLiteral("origin_address"));
        GoogleLocatieB = readXmlTag(reply, QStringLiteral("destination_address"));
        const qint64 metres =
            readXmlTag(readXmlTag(reply, QStringLiteral("distance")), QStringLiteral("value"))
                .trimmed()
                .toLongLong();
        const qint64 seconds =
            readXmlTag(readXmlTag(reply, QStringLiteral("duration")), QStringLiteral("value"))
                .trimmed()
                .toLongLong();
        k.Afstand = correctDistance(double(metres) / 1000.0, m_settings.cor_afstand);
        k.Reistijd = correctMinutes(int(seconds / 60), m_settings.cor_tijd);
    } else if (!status.isEmpty()) {
        logboek(QStringLiteral("Afstand fout"), status);
    } else {
        platform::logLine(QStringLiteral("Afstandsberekening: antwoord zonder status"));
    }
    return k;
}

myKilometers GeoServices::ZoekKilometers(const QString &zoeksleutel)
{
    myKilometers k;
    try {
        QSqlQuery q =
            m_db.exec(QStringLiteral("select vki_kilometers, vki_minuten, vki_postcode_van, vki_postcode_naar"
                                     " from vastekilometers where vki_bdr_id = :b and vki_zoeksleutel = :k"
                                     " order by vki_id"),
                      {{QStringLiteral(":b"), m_settings.StandaardBedrijf},
                       {QStringLiteral(":k"), zoeksleutel.toUpper()}});
        if (q.next()) {
            k.Afstand = q.value(0).toDouble();
            k.Reistijd = q.value(1).toInt();
            k.Postcodevan = q.value(2).toString();
            k.Postcodenaar = q.value(3).toString();
        }
    } catch (const platform::DbError &e) {
        platform::logLine(QStringLiteral("Afstandstabel: ") + platform::failureText(e));
        return {};
    }
    return k;
}

myKilometers GeoServices::ZoekGPSKilometers(const ZorvanAfstandVia &r)
{
    myKilometers k;
    try {
        QSqlQuery q = m_db.exec(
            QStringLiteral("select vgk_kilometers, vgk_minuten from vastegpskilometers"
                           " where vgk_oph_latitude = :a and vgk_oph_longitude = :b"
                           " and vgk_best_latitude = :c and vgk_best_longitude = :d order by vgk_id"),
            {{QStringLiteral(":a"), coordinateText(r.oph_latitude)},
             {QStringLiteral(":b"), coordinateText(r.oph_longitude)},
             {QStringLiteral(":c"), coordinateText(r.best_latitude)},
             {QStringLiteral(":d"), coordinateText(r.best_longitude)}});
        if (q.next()) {
            k.Afstand = q.value(0).toDouble();
            k.Reistijd = q.value(1).toInt();
        }
    } catch (const platform::DbError &e) {
        platform::logLine(QStringLiteral("GPS-afstandstabel: ") + platform::failureText(e));
        return {};
    }
    return k;
}

bool GeoServices::ZoekKilometersInvoegen(const myKilometers &k)
{
    try {
        m_db.exec(QStringLiteral("insert into vastekilometers (vki_kilometers, vki_minuten, vki_postcode_van,"
                                 " vki_postcode_naar, vki_bdr_id) values (:km, :min, :van, :naar, :b)"),
                  {{QStringLiteral(":km"), cacheKilometers(k.Afstand)},
                   {QStringLiteral(":min"), k.Reistijd},
                   {QStringLiteral(":van"), QString(k.Postcodevan).remove(QLatin1Char(' ')).left(10)},
                   {QStringLiteral(":naar"), QString(k.Postcodenaar).remove(QLatin1Char(' ')).left(10)},
                   {QStringLiteral(":b"), m_settings.StandaardBedrijf}});
    } catch (const platform::DbError &e) {
        platform::logLine(QStringLiteral("Afstandstabel: ") + platform::failureText(e));
    }
    return true;
}

ZorvanAfstandVia GeoServices::AfstandsberekeningVia(ZorvanAfstandVia r, bool GPS)
{
    m_aborted = false;
    if (GPS && m_settings.ShortGPS) {
        const long double d =
            gpsdistance(1, r.oph_latitude, r.oph_longitude, r.best_latitude, r.best_longitude, 1.25L);
        r.Afstand = double(d);
        r.Minuten = int(std::trunc(d * 3));
    } else if (m_settings.isZeruRurere) {
        if (m_settings.Online) {
            activityStart();
            beforeOutsideQuery();
            r = EasyCalculatorDistance(r);
            activityEnd();
            if (m_aborted)
                return r;
        }
    } else {
        activityStart();
        // One leg or the whole ride: the cache first, then the routing service.
        auto leg = [&](const QString &key, const QString &van, const QString &naar, bool &found) {
            myKilometers k = ZoekKilometers(key);
            found = true;
            if (k.Afstand > 0)
                return k;
            if (!m_settings.Online) {
                offlineMessage();
                found = false;
                return myKilometers{};
            }
            activityQuery();
            return OpvragenAfstand(van, naar);
        };
        if (r.ViaPunt) {
            bool foundA = false, foundB = false;
            const myKilometers a =
                leg(distanceCacheKey(r.oph_postcode, r.via_postcode),
                    addressText(r.oph_straat, r.oph_nummer, r.oph_postcode, r.oph_stad),
                    addressText(r.via_straat, r.via_nummer, r.via_postcode, r.via_stad), foundA);
            if (m_aborted) {
                activityEnd();
                return r;
            }
            const myKilometers b =
                leg(distanceCacheKey(r.via_postcode, r.best_postcode),
                    addressText(r.via_straat, r.via_nummer, r.via_postcode, r.via_stad),
                    addressText(r.best_straat, r.best_nummer, r.best_postcode, r.best_stad), foundB);
            if (m_aborted) {
                activityEnd();
                return r;
            }
            if (foundA) {
                r.Afstand_A = a.Afstand;
                r.Minuten_A = a.Reistijd;
            }
            if (foundB) {
                r.Afstand_B = b.Afstand;
                r.Minuten_B = b.Reistijd;
            }
            // A leg without a distance leaves the ride without one: adding a failed leg's
            // -1 to the other leg would pass for a real, too short distance.
            if (foundA && foundB && a.Afstand > 0 && b.Afstand > 0) {
                r.Afstand = a.Afstand + b.Afstand;
                if (r.Afronden)
                    r.Afstand = roundKilometers(r.Afstand);
                r.Minuten = a.Reistijd + b.Reistijd;
            } else if (foundA && foundB) {
                r.Afstand = -1;
                r.Minuten = 0;
            }
        } else {
            const myKilometers cached =
                GPS ? ZoekGPSKilometers(r)
                    : ZoekKilometers(distanceCacheKey(r.oph_postcode, r.best_postcode));
            if (cached.Afstand > 0) {
                r.Afstand = r.Afronden ? roundKilometers(cached.Afstand) : cached.Afstand;
                r.Minuten = cached.Reistijd;
            } else if (m_settings.Online) {
                activityQuery();
                const QString van = GPS ? positionText(r.oph_latitude, r.oph_longitude)
                                        : addressText(r.oph_straat, r.oph_nummer, r.oph_postcode, r.oph_stad);
                const QString naar =
                    GPS ? positionText(r.best_latitude, r.best_longitude)
                        : addressText(r.best_straat, r.best_nummer, r.best_postcode, r.best_stad);
                const myKilometers k = OpvragenAfstand(van, naar);
                if (m_aborted) {
                    activityEnd();
                    return r;
                }
                r.Minuten = k.Reistijd;
                if (k.Afstand > 0) {
                    if (GPS) {
                        try {
                            m_db.exec(
                                QStringLiteral(
                                    "insert into vastegpskilometers (vgk_oph_latitude, vgk_oph_longitude,"
                                    " vgk_best_latitude, vgk_best_longitude, vgk_kilometers, vgk_minuten)"
                                    " values (:a, :b, :c, :d, :km, :min)"),
                                {{QStringLiteral(":a"), coordinateText(r.oph_latitude).left(20)},
                                 {QStringLiteral(":b"), coordinateText(r.oph_longitude).left(20)},
                                 {QStringLiteral(":c"), coordinateText(r.best_latitude).left(20)},
                                 {QStringLiteral(":d"), coordinateText(r.best_longitude).left(20)},
                                 {QStringLiteral(":km"), cacheKilometers(k.Afstand)},
                                 {QStringLiteral(":min"), k.Reistijd}});
                        } catch (const platform::DbError &e) {
                            platform::logLine(QStringLiteral("GPS-afstandstabel: ") + platform::failureText(e));
                        }
                    } else if (!r.oph_postcode.isEmpty() && !r.best_postcode.isEmpty()) {
                        myKilometers row = k;
                        row.Postcodevan = r.oph_postcode;
                        row.Postcodenaar = r.best_postcode;
                        ZoekKilometersInvoegen(row);
                    }
                    r.Afstand = r.Afronden ? roundKilometers(k.Afstand) : k.Afstand;
                } else {
                    r.Afstand = -1;
                }
                GoogleDistance = 0;
                GoogleSeconds = 0;
            } else {
                offlineMessage();
            }
        }
        activityEnd();
    }
    // -1 is no distance but the mark of one to compute again (the save asks again for exactly
    // -1): only a distance found is corrected.
    if (r.Afstand > 0)
        r.Afstand = correctDistance(r.Afstand, m_settings.cor_afstand);
    r.Minuten = correctMinutes(r.Minuten, m_settings.cor_tijd);
    return r;
}

GeoServices::PlannerAnswer GeoServices::runPlanner(const QString &van, const QString &naar)
{
    PlannerAnswer answer;
    std::optional<webservices::WebserviceAccount> account;
    try {
        account = webservices::webserviceAccount(m_db, m_settings.StandaardBedrijf, QStringLiteral("E"));
    } catch (const platform::DbError &e) {
        platform::logLine(QStringLiteral("Routeplanner: ") + platform::failureText(e));
    }
    if (!account) {
        platform::error(m_hooks.parent,
                        QStringLiteral("U heeft onvoldoende toegangsrechten voor deze functie"),
                        QStringLiteral("Controle gebruikersrechten"));
        m_aborted = true;
        return answer;
    }
    m_panel.RouteBeschrijving.clear();
    m_panel.routeVisible = false;
    m_panel.routeSelected = -1;
    if (m_hooks.panelChanged)
        m_hooks.panelChanged();
    if (van.isEmpty() || naar.isEmpty()) {
        platform::checkFailed(m_hooks.parent,
                              QStringLiteral("Controleer de beide postcodes en probeer opnieuw"));
        m_aborted = true;
        return answer;
    }
    QString failure;
    const auto port =
        webservices::GetPlannerRittenSoap(true, account->web_soapadres, &failure, m_settings.timeoutMs);
    webservices::PlannerCall call;
    if (port) {
        const webservices::SpeedElement speed{webservices::EnumBasicRoadType::bs_Autosnelweg, 60};
        call = port->PlanPC({van, naar}, webservices::PlanMode(std::clamp(m_panel.EasySoortWeg, 0, 2)),
                            webservices::RouteDescriptionStyle(std::clamp(m_panel.EasyDetail, 0, 2)), false,
                            {speed, speed});
        failure = call.failure;
    }
    if (!port || !call.ok) {
        platform::showMessage(m_hooks.parent,
                              {platform::MessageKind::Information, QStringLiteral("Kavri Zorvan"), failure,
                               platform::Button::Ok, platform::Button::Ok});
        return answer;
    }
    const webservices::RitPlannerResult &res = call.result;
    if (!res.error.value_or(QString()).isEmpty()) {
        platform::checkFailed(m_hooks.parent, *res.error);
        return answer;
    }
    answer.ok = true;
    answer.km = res.Distance / 1000.0;
    answer.minutes = res.Time / 100;
    m_panel.labAfstand = QString::number(answer.km, 'f', 2);
    m_panel.labReistijd = QStringLiteral("%1:%2")
                              .arg(answer.minutes / 60, 2, 10, QLatin1Char('0'))
                              .arg(answer.minutes % 60, 2, 10, QLatin1Char('0'));
    for (const webservices::Route &partial : res.Partials.value_or(QList<webservices::Route>())) {
        webservices::Route walk;
        walk.SetRouteDescription(partial);
        for (const webservices::DescriptionElement &line : *walk.RouteDescription)
            m_panel.RouteBeschrijving.append(line.Advice.value_or(QString()));
    }
    if (!m_panel.RouteBeschrijving.isEmpty()) {
        m_panel.routeVisible = true;
        m_panel.routeSelected = 0;
    }
    if (m_hooks.panelChanged)
        m_hooks.panelChanged();
    return answer;
}

ZorvanAfstandVia GeoServices::EasyCalculatorDistance(ZorvanAfstandVia r)
{
    m_aborted = false;
    const bool postcodes = !r.oph_postcode.isEmpty() && !r.best_postcode.isEmpty();
    const PlannerAnswer a =
        runPlanner(postcodes ? r.oph_postcode + QLatin1Char(' ') + r.oph_nummer : QString(),
                   postcodes ? r.best_postcode + QLatin1Char(' ') + r.best_nummer : QString());
    if (a.ok) {
        r.Afstand = a.km;
        r.Minuten = a.minutes;
    }
    return r;
}

void GeoServices::BtnZeruRurereClick()
{
    m_aborted = false;
    runPlanner(m_panel.Vanaf, m_panel.Naar);
}

bool findStreetByPostcode(platform::Db &db, const QString &digits, const QString &letters, int number,
                          StreetRow &row)
{
    QSqlQuery q = db.exec(
        QStringLiteral("select str_id, str_wijkcode, str_lettercombinatie, str_straatnaam, str_plaatsnaam,"
                       " str_taxizone from straten where str_wijkcode = :d and str_lettercombinatie = :l and %1"
                       " order by %2")
            .arg(segmentHoldsNumber(QStringLiteral(":n"), QStringLiteral(":s")), segmentOrder()),
        {{QStringLiteral(":s"), houseNumberSeries(number)},
         {QStringLiteral(":d"), digits},
         {QStringLiteral(":l"), letters},
         {QStringLiteral(":n"), number}});
    if (!q.next())
        return false;
    row.str_id = q.value(0).toInt();
    row.str_wijkcode = q.value(1).toString();
    row.str_lettercombinatie = q.value(2).toString();
    row.str_straatnaam = q.value(3).toString();
    row.str_plaatsnaam = q.value(4).toString();
    row.str_taxizone = q.value(5).toInt();
    return true;
}

RoadLeg roadLegBetween(const AddressParts &from, const AddressParts &to)
{
    ZorvanAfstandVia r;
    r.oph_straat = from.straat;
    r.oph_nummer = from.nummer;
    r.oph_postcode = from.postcode;
    r.oph_stad = from.stad;
    r.oph_land = from.land;
    r.best_straat = to.straat;
    r.best_nummer = to.nummer;
    r.best_postcode = to.postcode;
    r.best_stad = to.stad;
    r.best_land = to.land;
    const ZorvanAfstandVia answer = geo().AfstandsberekeningVia(r, false);
    return answer.Afstand > 0 ? RoadLeg{answer.Afstand, answer.Minuten} : RoadLeg{};
}

} // namespace intake

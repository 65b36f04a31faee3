#include "georules.h"
#include "services.h"

#include <platform/failuretext.h>
#include <platform/db.h>
#include <platform/http.h>
#include <platform/log.h>
#include <platform/prompts.h>

namespace intake {

namespace {

constexpr int kPauseAfterAnswerMs = 2000;

platform::HttpResponse fetch(const QString &url, int timeoutMs)
{
    platform::HttpRequest request;
    request.url = url;
    request.userAgent = "Zorvan";
    request.timeoutMs = timeoutMs;
    return platform::httpRequest(request);
}

} // namespace

void GeoServices::addGeocode(const QString &key, double latitude, double longitude)
{
    try {
        m_db.exec(
            QStringLiteral(
                "insert into geocode (geo_zoeksleutel, geo_latitude, geo_longitude) values (:k, :a, :b)"),
            {{QStringLiteral(":k"), key.left(150)},
             {QStringLiteral(":a"), latitude},
             {QStringLiteral(":b"), longitude}});
    } catch (const platform::DbError &e) {
        platform::logLine(QStringLiteral("Geocodeertabel: ") + platform::failureText(e));
    }
}

namespace {

bool findGeocode(platform::Db &db, const QString &key, myLatLong &out)
{
    try {
        QSqlQuery q = db.exec(
            QStringLiteral("select geo_latitude, geo_longitude from geocode where geo_zoeksleutel = :k"
                           " order by geo_id"),
            {{QStringLiteral(":k"), key.left(150)}});
        if (!q.next())
            return false;
        out.Latitude = q.value(0).toDouble();
        out.Longitude = q.value(1).toDouble();
        return true;
    } catch (const platform::DbError &e) {
        platform::logLine(QStringLiteral("Geocodeertabel: ") + platform::failureText(e));
        return false;
    }
}

} // namespace

bool GeoServices::geocodeInputMissing(const QString &address)
{
    if (address.isEmpty()) {
        popup(QStringLiteral("Kavri Zorvan afstandsberekening"), QStringLiteral("Controleer het adres"));
        m_aborted = true;
        return true;
    }
    return address.trimmed().isEmpty();
}

std::optional<platform::HttpResponse> GeoServices::geocodeAnswer(const QString &url)
{
    if (url.isEmpty())
        return std::nullopt;
    platform::HttpResponse http = fetch(url, m_settings.timeoutMs);
    if (!http.ok) {
        GoogleXMLError(http);
        return std::nullopt;
    }
    return http;
}

myLatLong GeoServices::geocodedPosition(const QString &key, const QString &latText, const QString &lngText)
{
    myLatLong result;
    bool okLat = false, okLng = false;
    const double lat = serviceNumber(latText, &okLat);
    const double lng = serviceNumber(lngText, &okLng);
    if (okLat && okLng) {
        addGeocode(key, lat, lng);
        result.Latitude = lat;
        result.Longitude = lng;
    } else {
        logboek(QStringLiteral("Geocodeer fout"), QStringLiteral("geen positie in het antwoord"));
    }
    return result;
}

myLatLong GeoServices::OpvragenLatLong(QString Van)
{
    m_aborted = false;
    Van.remove(QLatin1Char('/'));
    Van.replace(QLatin1Char('\''), QLatin1Char(' '));
    if (geocodeInputMissing(Van))
        return {};
    const QString key = Van.toLower();
    myLatLong found;
    if (findGeocode(m_db, key, found))
        return found;

    const std::optional<platform::HttpResponse> http = geocodeAnswer(
        serviceUrl(m_settings.googleMapsAdres,
                   QStringLiteral("/maps/api/geocode/xml?address=") + platform::urlEncode(Van) +
                       QStringLiteral("&sensor=false&units=metric"),
                   "Geocodering"));
    if (!http)
        return {};
    myLatLong result;
    const QString reply = QString::fromUtf8(http->body);
    const QString status = http->success() ? readXmlTag(reply, QStringLiteral("status")) : http->describe();
    if (status == QLatin1String("OK")) {
        const QString location = readXmlTag(reply, QStringLiteral("location"));
        result = geocodedPosition(key, readXmlTag(location, QStringLiteral("lat")),
                                  readXmlTag(location, QStringLiteral("lng")));
    } else if (!status.isEmpty()) {
        logboek(QStringLiteral("Geocodeer fout"), status);
        popup(QStringLiteral("Locatie bepaling"), QStringLiteral("Fout bij ophalen van de locatie ") + key);
    } else {
        platform::logLine(QStringLiteral("Geocodering: antwoord zonder status"));
    }
    pause(kPauseAfterAnswerMs);
    return result;
}

myLatLong GeoServices::OpvragenLatLongBing(QString Straat, QString postcode, QString stad, QString land)
{
    m_aborted = false;
    Straat.remove(QLatin1Char('/'));
    for (QString *s : {&Straat, &postcode, &stad, &land})
        s->replace(QLatin1Char('\''), QLatin1Char(' '));
    if (geocodeInputMissing(Straat))
        return {};
    const QString key = (Straat + postcode + stad + land).toLower().remove(QLatin1Char(' '));
    myLatLong found;
    if (findGeocode(m_db, key, found))
        return found;

    const std::optional<platform::HttpResponse> http = geocodeAnswer(serviceUrl(
        m_settings.bingMapsAdres,
        QStringLiteral("/REST/v1/Locations/?locality=") + platform::urlEncode(stad) +
            QStringLiteral("&addressLine=") + platform::urlEncode(Straat) + QStringLiteral("&postalCode=") +
            platform::urlEncode(postcode) + QStringLiteral("&countryRegion=") + platform::urlEncode(land) +
            QStringLiteral("&maxResults=10&c=nl&o=xml&key=") + platform::urlEncode(m_settings.bingmapsKey),
        "Geocodering (Bing)"));
    if (!http)
        return {};
    myLatLong result;
    const QString reply = QString::fromUtf8(http->body);
    const QString status = readXmlTag(reply, QStringLiteral("StatusCode"));
    if (status == QLatin1String("200")) {
        const QString point = readXmlTag(reply, QStringLiteral("Point"));
        const QString latText = readXmlTag(point, QStringLiteral("Latitude"));
        const QString lngText = readXmlTag(point, QStringLiteral("Longitude"));
        if (!latText.isEmpty() && !lngText.isEmpty())
            result = geocodedPosition(key, latText, lngText);
    } else {
        const QString shown = status.isEmpty() && !http->success() ? http->describe() : status;
        if (!shown.isEmpty()) {
            logboek(QStringLiteral("Geocodeer fout"), shown);
            popup(QStringLiteral("Locatie bepaling"), QStringLiteral("Fout bij ophalen van de locatie ") +
                                                          Straat.toLower() + QLatin1Char(' ') +
                                                          stad.toLower());
        } else {
            platform::logLine(QStringLiteral("Geocodering (Bing): antwoord zonder status"));
        }
    }
    pause(kPauseAfterAnswerMs);
    return result;
}

bool GeoServices::findGpsLocatie(const QString &input, TmyGoogleAddressRecord &r)
{
    try {
        QSqlQuery q = m_db.exec(
            QStringLiteral("select glo_countrynamecode, glo_countryname, glo_postalcodenumber,"
                           " glo_thoroughfarename, glo_dependentlocalityname, glo_administrativeareaname,"
                           " glo_address, glo_code, glo_coordinates from gpslocaties"
                           " where glo_addressinput = :a order by glo_id"),
            {{QStringLiteral(":a"), input.left(100)}});
        if (!q.next())
            return false;
        r.CountryNameCode = q.value(0).toString();
        r.CountryName = q.value(1).toString();
        r.PostalCodeNumber = q.value(2).toString();
        r.ThoroughfareName = q.value(3).toString();
        r.DependentLocalityName = q.value(4).toString();
        r.AdministrativeAreaName = q.value(5).toString();
        r.address = q.value(6).toString();
        r.code = q.value(7).toString();
        r.coordinates = q.value(8).toString();
        return true;
    } catch (const platform::DbError &e) {
        platform::logLine(QStringLiteral("GPS-locaties: ") + platform::failureText(e));
        return false;
    }
}

void GeoServices::addGpsLocatie(const TmyGoogleAddressRecord &r, const QString &input)
{
    const auto cut = [](const QString &s) { return s.left(100); };
    try {
        m_db.exec(
            QStringLiteral(
                "insert into gpslocaties (glo_thoroughfarename, glo_dependentlocalityname,"
                " glo_postalcodenumber, glo_countryname, glo_administrativeareaname, glo_address, glo_code,"
                " glo_coordinates, glo_countrynamecode, glo_addressinput)"
                " values (:t, :d, :p, :cn, :aa, :ad, :co, :coo, :cc, :in)"),
            {{QStringLiteral(":t"), cut(r.ThoroughfareName)},
             {QStringLiteral(":d"), cut(r.DependentLocalityName)},
             {QStringLiteral(":p"), cut(r.PostalCodeNumber)},
             {QStringLiteral(":cn"), cut(r.CountryName)},
             {QStringLiteral(":aa"), cut(r.AdministrativeAreaName)},
             {QStringLiteral(":ad"), cut(r.address)},
             {QStringLiteral(":co"), cut(r.code)},
             {QStringLiteral(":coo"), cut(r.coordinates)},
             {QStringLiteral(":cc"), cut(r.CountryNameCode)},
             {QStringLiteral(":in"), cut(input)}});
    } catch (const platform::DbError &e) {
        platform::logLine(QStringLiteral("GPS-locaties: ") + platform::failureText(e));
    }
}

TmyGoogleAddressRecordV3 GeoServices::GoogleLatLongToORAddressXMLV3(const QString &Address, const QString &)
{
    m_aborted = false;
    TmyGoogleAddressRecordV3 r;
    TmyGoogleAddressRecord cached;
    if (findGpsLocatie(Address, cached)) {
        r.CountryNameCode = cached.CountryNameCode;
        r.CountryName = cached.CountryName;
        r.PostalCodeNumber = cached.PostalCodeNumber;
        r.ThoroughfareName = cached.ThoroughfareName;
        r.LocalityName = cached.DependentLocalityName;
        r.AdministrativeAreaName = cached.AdministrativeAreaName;
        r.Address = cached.address;
        r.Code = cached.code;
        r.Coordinates = cached.coordinates;
        return r;
    }
    if (m_settings.isBing) {
        const QString url = serviceUrl(m_settings.bingMapsAdres,
                                       QStringLiteral("/REST/v1/Locations/") + encodePosition(Address) +
                                           QStringLiteral("?maxResults=10&c=nl&o=xml&key=") +
                                           platform::urlEncode(m_settings.bingmapsKey),
                                       "Adres bij positie (Bing)");
        const std::optional<QString> reply = reverseAnswer(url);
        if (!reply)
            return r;
        for (const QString &block : xmlBlocks(*reply, QStringLiteral("Resources"))) {
            r.Address = readXmlTag(block, QStringLiteral("Name"));
            r.ThoroughfareName = readXmlTag(block, QStringLiteral("AddressLine"));
            r.PostalCodeNumber = readXmlTag(block, QStringLiteral("PostalCode"));
            r.CountryNameCode = readXmlTag(block, QStringLiteral("CountryRegion"));
            r.AdministrativeAreaName = readXmlTag(block, QStringLiteral("Locality"));
            r.Coordinates = readXmlTag(block, QStringLiteral("Latitude")) +
                            readXmlTag(block, QStringLiteral("Longitude"));
        }
        return r;
    }
    const QString url = serviceUrl(m_settings.googleMapsAdres,
                                   QStringLiteral("/maps/api/geocode/xml?latlng=") + encodePosition(Address) +
                                       QStringLiteral("&oe=utf8&sensor=false"),
                                   "Adres bij positie");
    const std::optional<QString> answer = reverseAnswer(url);
    if (!answer)
        return r;
    const QString &reply = *answer;
    if (reply.contains(QLatin1String("OVER_QUERY_LIMIT"))) {
        r.Request = QStringLiteral("OVER_QUERY_LIMIT");
        platform::warning(
            m_hooks.parent,
            QStringLiteral("U heeft het maximaal aantal opvragingen (GOOGLE) per dag bereikt, probeer het "
                           "morgen opnieuw om van deze dienst gebruik te maken."),
            QString());
        m_aborted = true;
        return r;
    }
    for (const QString &block : xmlBlocks(reply, QStringLiteral("address_component"))) {
        const QString type = readXmlTag(block, QStringLiteral("type"));
        if (type == QLatin1String("street_number"))
            r.StreetNumber = readXmlTag(block, QStringLiteral("short_name"));
        else if (type == QLatin1String("route"))
            r.ThoroughfareName = readXmlTag(block, QStringLiteral("long_name"));
        else if (type == QLatin1String("postal_code"))
            r.PostalCodeNumber = readXmlTag(block, QStringLiteral("short_name"));
        else if (type == QLatin1String("locality"))
            r.LocalityName = readXmlTag(block, QStringLiteral("long_name"));
        else if (type == QLatin1String("administrative_area_level_1"))
            r.AdministrativeAreaName = readXmlTag(block, QStringLiteral("long_name"));
        else if (type == QLatin1String("country")) {
            r.CountryNameCode = readXmlTag(block, QStringLiteral("short_name"));
            r.CountryName = readXmlTag(block, QStringLiteral("long_name"));
        }
    }
    r.Address = r.ThoroughfareName + QLatin1Char(' ') + r.StreetNumber + QLatin1Char(',') +
                r.PostalCodeNumber + QLatin1Char(' ') + r.LocalityName + QLatin1Char(',') + r.CountryName;
    if (!r.ThoroughfareName.isEmpty()) {
        TmyGoogleAddressRecord row;
        row.ThoroughfareName = r.ThoroughfareName;
        row.PostalCodeNumber = r.PostalCodeNumber;
        row.CountryName = r.CountryName;
        row.AdministrativeAreaName = r.AdministrativeAreaName;
        row.address = r.Address;
        row.CountryNameCode = r.CountryNameCode;
        row.DependentLocalityName = r.LocalityName;
        addGpsLocatie(row, Address);
    }
    return r;
}

TmyGoogleAddressRecord GeoServices::GoogleLatLongToORAddressXML(const QString &Address, const QString &)
{
    m_aborted = false;
    TmyGoogleAddressRecord r;
    if (findGpsLocatie(Address, r))
        return r;
    const QString url = serviceUrl(m_settings.googleMapsAdres,
                                   QStringLiteral("/maps/geo?q=") + encodePosition(Address) +
                                       QStringLiteral("&output=xml&oe=utf8&sensor=true&key=") +
                                       platform::urlEncode(m_settings.oudeGeocoderSleutel),
                                   "Adres bij positie (oud)");
    const std::optional<QString> answer = reverseAnswer(url);
    if (!answer)
        return r;
    const QString &reply = *answer;
    r.CountryNameCode = readXmlTag(reply, QStringLiteral("CountryNameCode"));
    r.CountryName = readXmlTag(reply, QStringLiteral("CountryName"));
    r.PostalCodeNumber = readXmlTag(reply, QStringLiteral("PostalCodeNumber"));
    r.ThoroughfareName = readXmlTag(reply, QStringLiteral("ThoroughfareName"));
    r.DependentLocalityName = readXmlTag(reply, QStringLiteral("DependentLocalityName"));
    r.AdministrativeAreaName = readXmlTag(reply, QStringLiteral("AdministrativeAreaName"));
    r.address = readXmlTag(reply, QStringLiteral("address"));
    r.code = readXmlTag(reply, QStringLiteral("code"));
    r.request = readXmlTag(reply, QStringLiteral("request"));
    r.coordinates = readXmlTag(reply, QStringLiteral("coordinates"));
    // Only a successful answer is kept: a refusal stored here would be returned forever.
    if (r.code == QLatin1String("200"))
        addGpsLocatie(r, Address);
    else
        platform::logLine(QStringLiteral("Adres bij positie (oud): status ") +
                          (r.code.isEmpty() ? QStringLiteral("leeg") : r.code));
    return r;
}

// The body of a reverse look-up's answer; nothing (after the error report) when no address
// is set for the service or the request failed.
std::optional<QString> GeoServices::reverseAnswer(const QString &url)
{
    if (url.isEmpty())
        return std::nullopt;
    const platform::HttpResponse http = fetch(url, m_settings.timeoutMs);
    if (!http.success()) {
        GoogleXMLError(http);
        return std::nullopt;
    }
    return QString::fromUtf8(http.body);
}

} // namespace intake

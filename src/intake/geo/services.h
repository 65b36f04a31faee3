#pragma once

#include <optional>

#include "records.h"
#include "../ride.h"

#include <platform/http.h>
#include <platform/schema.h>

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
namespace platform {
class Db;
}

namespace intake {

// The tables of the geo services: distance and geocoding caches, fixed addresses and
// the street, city and country registers.
platform::SchemaComponent geoSchema();

// What the geo services need to know, filled by the main window at log-in and from the
// workstation settings.
struct GeoSettings {
    int StandaardBedrijf = 0;    // the active company
    bool Online = true;          // the workstation works online
    long double cor_afstand = 0; // company: con_cor_perc_km
    long double cor_tijd = 0;    // company: con_cor_perc_minuten
    bool isBing = true;          // company: con_google_bing = 1 (true until the first log-in)
    bool isZeruRurere = false;   // company: con_google_bing = 2
    QString bingmapsKey;         // company: con_bing_key
    bool ShortGPS = false;       // straight-line estimates for coordinate requests (bulk imports)
    bool P_POPUP = true;         // workstation: pop-up messages shown
    QString googleMapsAdres; // workstation: base address of the map web services (distance matrix, geocoding)
    QString bingMapsAdres;   // workstation: base address of the Bing Maps REST services
    QString oudeGeocoderSleutel; // workstation: key sent to the older geocoding service
    int timeoutMs = 30000;       // per web request
};

// The main window's side panel "ZeruRurere" (route planner): its choices and what the
// planner showed.
struct PlannerPanel {
    QString Vanaf;        // "Postcode vanaf"
    QString Naar;         // "Postcode naar"
    int EasySoortWeg = 1; // 0 "Goedkoopste route", 1 "Snelste route", 2 "Kortste route"
    int EasyDetail = 0;   // 0 "Geen detail", 1 "Minimale beschrijving", 2 "Uitgebreide beschrijving"
    QString labAfstand;
    QString labReistijd;
    QStringList RouteBeschrijving;
    bool routeVisible = false; // the list RouteBeschrijving and its label labRoutebeschrijving
    int routeSelected = -1;
};

// Where the geo services reach the main window.
struct GeoHooks {
    QWidget *parent = nullptr;                                             // owner of message boxes
    std::function<void(const QString &kop, const QString &bericht)> popup; // the host's ZorvanPOPUP
    std::function<void(const QString &regel)> logboek;                     // the host's InvoegenLogboek
    std::function<void(bool animated, int imageIndex)> activity;           // status bar, distance panel
    std::function<void(int ms)> pause;                                     // waits while the windows paint
    std::function<void()> panelChanged;                                    // the planner panel changed
};

// The road distance, travel time and geocoding services of the main window, with their
// caches. Every call blocks until it is done and never throws: a distance not above 0
// or a position (0, 0) means nothing was found. A call that the user must mend first
// (an empty address, a missing planner account) tells the user and sets aborted(): the
// caller's operation then ends without a further message.
class GeoServices {
public:
    GeoServices(platform::Db &db, GeoSettings settings, GeoHooks hooks = {});

    GeoSettings &settings() { return m_settings; }
    PlannerPanel &panel() { return m_panel; }
    bool aborted() const { return m_aborted; }

    // The main window's results of the last queries.
    double GoogleDistance = 0;
    int GoogleSeconds = 0;
    QString GoogleLocatieA;
    QString GoogleLocatieB;

    ZorvanAfstandVia AfstandsberekeningVia(ZorvanAfstandVia myrecord, bool GPS);
    myKilometers OpvragenAfstand(const QString &Van, const QString &Naar);
    ZorvanAfstandVia EasyCalculatorDistance(ZorvanAfstandVia myrecord);
    void BtnZeruRurereClick();
    myKilometers ZoekKilometers(const QString &zoeksleutel);
    myKilometers ZoekGPSKilometers(const ZorvanAfstandVia &myRecord);
    bool ZoekKilometersInvoegen(const myKilometers &zoeksleutel);
    void GoogleXMLError(const platform::HttpResponse &http);

    myLatLong OpvragenLatLong(QString Van);
    myLatLong OpvragenLatLongBing(QString Straat, QString postcode, QString stad, QString land);
    TmyGoogleAddressRecordV3 GoogleLatLongToORAddressXMLV3(const QString &Address, const QString &key);
    TmyGoogleAddressRecord GoogleLatLongToORAddressXML(const QString &Address, const QString &key);

    // Status-bar activity of the distance panel: animation flag and image index.
    bool activityAnimated() const { return m_animated; }
    int activityImage() const { return m_image; }

    // Runs before a distance query leaves the machine, so a caller shows that it waits only
    // when it will; an answer from the cache runs nothing. Empty: nothing runs.
    void setOutsideQueryNotice(std::function<void()> notice) { m_outsideQueryNotice = std::move(notice); }

private:
    struct PlannerAnswer {
        bool ok = false;
        double km = 0;
        int minutes = 0;
    };
    PlannerAnswer runPlanner(const QString &van, const QString &naar);
    void activityStart();
    void activityQuery();
    void activityEnd();
    void beforeOutsideQuery();
    void popup(const QString &kop, const QString &bericht);
    void logboek(const QString &what, const QString &status);
    void pause(int ms);
    QString serviceUrl(const QString &base, const QString &pathAndQuery, const char *service);
    std::optional<QString> reverseAnswer(const QString &url);
    // The steps both geocoders share: an empty address stops the look-up (with the pop-up when
    // nothing was given at all); the service's answer (nothing after a transport failure, which
    // was reported); a position read from the answer and kept in the cache.
    bool geocodeInputMissing(const QString &address);
    std::optional<platform::HttpResponse> geocodeAnswer(const QString &url);
    myLatLong geocodedPosition(const QString &key, const QString &latText, const QString &lngText);
    void addGeocode(const QString &key, double latitude, double longitude);
    void addGpsLocatie(const TmyGoogleAddressRecord &r, const QString &input);
    bool findGpsLocatie(const QString &input, TmyGoogleAddressRecord &r);
    void offlineMessage();

    platform::Db &m_db;
    GeoSettings m_settings;
    GeoHooks m_hooks;
    PlannerPanel m_panel;
    bool m_aborted = false;
    bool m_animated = false;
    int m_image = 0;
    std::function<void()> m_outsideQueryNotice;
};

// The geo services of the running program, over the session's connection; their settings
// are read again from the session (the active company's constants and the workstation
// settings) on every call. Throws the db layer's error when there is no connection.
GeoServices &geo();

// The road leg between two addresses by the distance service; a zero leg when it has no answer.
RoadLeg roadLegBetween(const AddressParts &from, const AddressParts &to);
GeoSettings geoSettings();

// Looks up the street register: the segment of a Dutch postcode whose house-number
// range holds the number, on the side of the street of the number's parity.
struct StreetRow {
    int str_id = 0;
    QString str_wijkcode, str_lettercombinatie, str_straatnaam, str_plaatsnaam;
    int str_taxizone = 0;
};
bool findStreetByPostcode(platform::Db &db, const QString &digits, const QString &letters, int number,
                          StreetRow &row);

} // namespace intake

namespace intake {

// The maintenance forms of the geo services, opened from the main window's menu: each
// is created through its global when that is empty, opened for the company and shown;
// it frees itself and clears its global when closed.
void showKilometers(platform::Db &db, int company, QWidget *parent = nullptr);
void showStraten(platform::Db &db, const QString &con_stad, QWidget *parent = nullptr);
void showSteden(platform::Db &db, QWidget *parent = nullptr);
void showLanden(platform::Db &db, QWidget *parent = nullptr);
void showVasteAdressen(platform::Db &db, GeoServices &geo, int company, const QString &con_stad,
                       const QString &con_land, const QString &con_map_center, QWidget *parent = nullptr);

} // namespace intake

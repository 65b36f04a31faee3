#pragma once

#include "addresswindows.h"
#include "railway.h"
#include "traffic.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QTableWidget;
namespace platform::ui { class WebView; }

namespace intake {

// "Locatie van een adres": one address on the map page.
class TFLocatiebepaling final : public QDialog {
    Q_OBJECT
public:
    explicit TFLocatiebepaling(QWidget *parent = nullptr);
    ~TFLocatiebepaling() override;

    // The page of the address, from the window's template.
    static QString pageFor(const QString &centerPoint, const QString &address);
    void load(const QString &html);
    QString html() const { return m_html; }
    void Afdrukken();

    platform::ui::WebView *WebBrowser1 = nullptr;

private:
    QString m_html;
};

// "Overzicht route": the static route image, the incidents between the two addresses and the
// traffic map.
class TFBingRoute final : public QDialog {
    Q_OBJECT
public:
    explicit TFBingRoute(QWidget *parent = nullptr);
    ~TFBingRoute() override;

    QString bingURL;
    bool TrafficFlow = false;
    int ZoomLevel = 10;
    double CenterPointLatitude = 0, CenterPointLongitude = 0;
    QString xStraat, xpostcode, xstad, xland;
    QString yStraat, ypostcode, ystad, yland;
    double xlatitude = 0, xlongitude = 0, ylatitude = 0, ylongitude = 0;

    void UPDATE();
    void fetchIncidents();
    void incidentChosen(int index);
    const QList<TrafficIncident> &incidents() const { return m_incidents; }
    QString routeRequest() const;

    QComboBox *SoortKaart = nullptr;
    QCheckBox *Verkeersinformatie = nullptr;
    QCheckBox *GeenSnelwegen = nullptr;
    QCheckBox *GeenTolwegen = nullptr;
    QComboBox *SoortHinder = nullptr;
    QComboBox *SoortInformatie = nullptr;
    QSlider *Zoom = nullptr;
    QLabel *LabIncidenten = nullptr;
    QComboBox *Incidenten = nullptr;
    QTableWidget *Grid = nullptr;
    platform::ui::WebView *RouteBrowser = nullptr;
    platform::ui::WebView *TrafficBrowser = nullptr;
    QString trafficHtml;

    // The geocoder; tests replace it.
    std::function<std::pair<double, double>(const QString &straat, const QString &postcode, const QString &stad,
                                            const QString &land)>
        geocode;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void drawTraffic(double latitude, double longitude);
    QList<TrafficIncident> m_incidents;
    bool m_shown = false;
};

// "Kavri Zorvan Business Suite - Nederlandse Spoorwegen": departures and the station list.
class TFNS final : public QDialog {
    Q_OBJECT
public:
    TFNS(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFNS() override;

    QString con_nss_code;
    void Openen();
    // "Raadpleeg tijden vertrekkende treinen".
    void VertrekTijden();
    // "Stationslijst bijwerken".
    void StationsBijwerken();
    const QList<Departure> &departures() const { return m_departures; }

    QComboBox *Stations = nullptr;
    QTableWidget *Grid = nullptr;
    QLabel *Bezig = nullptr;
    QString rawLog;
    RailwayAccount account;

private:
    void fillStations(const QString &select);
    platform::Db &m_db;
    int m_company = 0;
    QList<StationChoice> m_stations;
    QList<Departure> m_departures;
    bool m_filling = false;
};

// Shows the location window with its caption, the map's centre ("lat,lng") and the address
// it geocodes and marks.
void openLocationWindow(QWidget *opener, const QString &caption, const QString &centerPoint, const QString &address);

} // namespace intake

extern QPointer<intake::TFLocatiebepaling> FLocatiebepaling;
extern QPointer<intake::TFBingRoute> FBingRoute;
extern QPointer<intake::TFNS> FNS;

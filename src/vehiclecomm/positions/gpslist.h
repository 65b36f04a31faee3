#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace platform { class Db; }

namespace vehiclecomm {

// The choices of the GPS screen that select its vehicles.
struct GpsFilter {
    bool openServicesOnly = true;   // "Dienst": "Open diensten" (else "Alle diensten")
    QString status;                 // "Status" list; empty: "-- geen filter --"
    bool hideStopped = true;        // "Wagens met status GESTOPT niet tonen"
    int subcentrale = 0;
    QString wagensoort;
};

// One vehicle with its last position, as the GPS screen and the maps show it.
struct GpsVehicle {
    int wag_id = 0, wag_kavri = 0, wag_gps = 0, lsn_id = 0;
    QString wag_zoeker, wag_kenteken, wag_statuscode, lsn_actie, chf_zoeknaam, Richting;
    QString wag_locatie1, wag_locatie2, wag_locatie3;
    double wag_latitude = 0, wag_longitude = 0;
    QDateTime wag_gps_datum;

    QString FakeGPS() const { return wag_gps == 1 ? QStringLiteral("Ja") : QStringLiteral("Nee"); }
    QString FakeTripMode() const;
    QString FakeDienst() const { return lsn_actie + QStringLiteral(" - ") + QString::number(lsn_id); }
    // "lat,lng" with decimal points.
    QString positionText() const;
};

// The company's vehicles with a position, by vehicle number. `withRoute` adds the current
// ride's route text (the list; the zone screen's map goes without).
QList<GpsVehicle> readGpsVehicles(platform::Db &db, int company, const GpsFilter &filter, bool withRoute = true);
// The distinct device status codes of the company's vehicles, for the "Status" list.
QStringList gpsStatusCodes(platform::Db &db, int company);

// The live map's pin colour of a vehicle state (RGB hex, no "#").
QString mapColour(const QString &lsn_actie);
// The colours of a list cell ("Status", "Update", "Type", "Wagen"); invalid colours: as usual.
struct CellColours {
    QColor background, text;
};
CellColours gpsCellColours(const GpsVehicle &v, const QString &column, const QDateTime &now);

// "Selectie omkeren ..." and "Alle wagens in-/uitschakelen": the map switch of the company's
// vehicles (one vehicle when `wagId` > 0); rows changed.
int toggleGpsSwitch(platform::Db &db, int company, int wagId = 0);
int setGpsSwitch(platform::Db &db, int company, bool on);

// Writes the reverse-geocoded location texts of the listed vehicles whose status does not
// begin with "TT". `reverse` answers for a position text with street, number, place,
// postcode and province; a vehicle without an answer keeps its texts. `progress` gets the rows done.
using PositionGeocoder = std::function<std::optional<QStringList>(const QString &position)>;
int geocodeVehicles(platform::Db &db, int company, const QList<GpsVehicle> &vehicles, const PositionGeocoder &reverse,
                    const std::function<void(int)> &progress = {});

// The vehicle list of the GPS screen. A refresh with the same vehicles changes cells in
// place, so the view keeps its selection and scroll position.
class GpsListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setVehicles(QList<GpsVehicle> vehicles, const QDateTime &now = QDateTime::currentDateTime());
    const QList<GpsVehicle> &vehicles() const { return m_rows; }
    int rowOf(int wagId) const;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<GpsVehicle> m_rows;
    QDateTime m_now;
};

} // namespace vehiclecomm

#pragma once

#include <QMap>
#include <QTabWidget>
#include <QVariantMap>

class QLabel;
class QPushButton;

namespace platform { class Db; }

namespace baseroutes {

// The pages of one traveller row of a route (`vervoer`): "Instellingen" (period, active mark,
// deviation; with the route and tariff where the row's route can change), "Dagen" (weekdays and
// times), "Adressen" (per weekday the traveller's address and the route's location, each with a
// map button and a lamp that is lit where the day deviates from the primary address or the
// route's location), "Details" (kilometres, minutes and positions) and "Toelichting".
class TravellerPages final : public QTabWidget {
    Q_OBJECT
public:
    struct Options {
        bool routeAndTariff = false;   // "Route" and "Tarief route / reiziger" on "Instellingen"
        bool details = false;          // the page "Details"
    };
    TravellerPages(platform::Db &db, int company, Options options, QWidget *parent = nullptr);

    // Shows a row; `primaryAddress` and `routeLocation` are what the lamps compare with.
    void setRow(const QVariantMap &row, int primaryAddress, int routeLocation);
    // The row as the editors hold it (the columns shown here only, with ver_id).
    QVariantMap row() const;
    bool edited() const { return m_edited; }
    void setEdited(bool edited) { m_edited = edited; }
    // The lamps follow the row as it stands (the planning screen's page after every change).
    void updateLamps();
    QWidget *editor(const QString &column) const { return m_editors.value(column); }

    // The choices of one weekday (0 Monday): the traveller's address, the route's location, and
    // their maps.
    void chooseAddress(int day);
    void chooseLocation(int day);
    void showAddress(int day);
    void showLocation(int day);

    QMap<int, QLabel *> AddressLamps, LocationLamps;
    QMap<int, QPushButton *> AddressMaps, LocationMaps;

signals:
    void edits();

private:
    QWidget *add(const QString &column, QWidget *editor);
    void setDayValue(const QString &column, int value);

    platform::Db &m_db;
    int m_company;
    QMap<QString, QWidget *> m_editors;
    QVariantMap m_row;   // the weekday addresses and locations (no editors of their own)
    int m_primary = 0, m_location = 0;
    bool m_edited = false, m_loading = false;
};

} // namespace baseroutes

#pragma once

#include "candidates.h"

#include <intake/services.h>

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace platform {
class Db;
}

namespace dispatch {

// "Route informatie": the rides of one route with the planned vehicle and driver; a ride is
// added to the route, taken out of it, or taken out of the planning.
class TFRouteInformatie final : public QDialog {
    Q_OBJECT
public:
    TFRouteInformatie(platform::Db &db, int company, int route, QWidget *parent = nullptr);
    ~TFRouteInformatie() override;

    QDateTime MinDatum, MaxDatum;
    bool gewijzigd = false;

    QTableWidget *grid = nullptr;
    QPushButton *Button1 = nullptr, *but_verwijderen = nullptr, *Button2 = nullptr, *Button3 = nullptr;
    QLabel *info = nullptr;
    QList<planningroutes::RouteInfoRow> rows;

    void reopen();
    void Button2Click();
    void but_verwijderenClick();
    void Button3Click();

private:
    void currentChanged();
    // Runs one write of the route's rules: a refusal is shown, a change marks the route changed,
    // and the list is read again. True when it was written.
    bool applyRouteWrite(const std::function<intake::RouteWrite()> &write);
    const planningroutes::RouteInfoRow *current() const;
    platform::Db &m_db;
    int m_company;
    int m_route;
};

// "Overzicht ritten": picks a ride to add to a route; `ritnummer` is 0 when none was chosen.
class TFOverzichtRitten final : public QDialog {
    Q_OBJECT
public:
    TFOverzichtRitten(const QList<planningroutes::RouteInfoRow> &rides, QWidget *parent = nullptr);

    int ritnummer = 0;
    QTableWidget *grid = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;

private:
    QList<planningroutes::RouteInfoRow> m_rides;
};

extern QPointer<TFRouteInformatie> FRouteInformatie;

} // namespace dispatch

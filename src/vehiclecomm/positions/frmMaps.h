#pragma once

// The small map windows: the stops of a route or a set of rides, the position picker and
// the live-traffic page.
#include "livemap.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>

class QSpinBox;
namespace platform::ui { class WebView; }
namespace platform {
class Db;
class DockButtons;
} // namespace platform

namespace vehiclecomm {

class TFMapkaart final : public QDialog {
    Q_OBJECT
public:
    TFMapkaart(const QList<MapStop> &stops, int richting, bool geen50, const QString &caption, QWidget *parent = nullptr);
    void build();
    platform::ui::MapPage *Kaart = nullptr;
    QSpinBox *Zoomniveau = nullptr;
    QList<MapStop> JvBDERitten;
    int richting = 0;
    bool geen50 = false;
};

class TFMapGegevens final : public QDialog {
    Q_OBJECT
public:
    TFMapGegevens(const QString &center, QWidget *parent = nullptr);
    // "Overnemen": reads the clicked point from the page.
    void OvernemenClick();
    // The values the page held, as numbers; nothing when no point was clicked.
    static std::optional<std::pair<double, double>> pickedPosition(const QVariant &fields);

    platform::ui::MapPage *Kaart = nullptr;
    double GoogleLatTo = 0, GoogleLongTo = 0;
};

class TFVerkeersinfo final : public QWidget {
    Q_OBJECT
public:
    TFVerkeersinfo(platform::Db &db, int company, std::function<void(QWidget *)> dock, QWidget *parent = nullptr);
    // The traffic page of the company's country.
    static QString address(const QString &con_land, const QString &general, const QString &belgian);
    platform::ui::WebView *Browser = nullptr;
    platform::DockButtons *docking = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
};

} // namespace vehiclecomm

extern QPointer<vehiclecomm::TFMapkaart> FMapkaart;
extern QPointer<vehiclecomm::TFMapGegevens> FMapGegevens;
extern QPointer<vehiclecomm::TFVerkeersinfo> FVerkeersinfo;

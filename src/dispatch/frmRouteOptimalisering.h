#pragma once

#include "routeoptimise.h"

#include <platform/ui/mappage.h>

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class QTimer;

namespace dispatch {

// "Optimaliseren route": the optimised route on the map, its totals, legs and itinerary. The
// page carries the result block; the dialog reads it from the page every five seconds until the
// route has been computed, and "Gegevens opslaan" accepts it for the caller.
class TFRouteOptimalisering final : public QDialog {
    Q_OBJECT
public:
    explicit TFRouteOptimalisering(QWidget *parent = nullptr);

    int Richting = 0;
    bool Verwerken = false;

    // Only the map and its print: no totals, legs or itinerary, nothing to save.
    void viewOnly();
    // Shows the stops and, when the route was computed, the result block in the page.
    void showRoute(const QList<platform::ui::MapMarker> &stops, const platform::ui::MapLine &line, const QString &block);
    // Reads the page text as the timer does; true when the route was computed ("STATUS" OK).
    bool readResult(const QString &pageText);

    QStringList order() const;
    QList<routes::Leg> rows() const;

    platform::ui::MapPage *WebBrowser1 = nullptr;
    QTabWidget *tabs = nullptr;
    QWidget *Panel1 = nullptr;   // the totals and the status
    QLineEdit *TotaalKM = nullptr, *TotaalMinuten = nullptr;
    QLabel *Statuslabel = nullptr, *WayPointOrder = nullptr;
    QLineEdit *km[20] = {}, *minuten[20] = {};
    QTimeEdit *tijd[20] = {};
    QTimeEdit *Aanvang = nullptr;
    QPlainTextEdit *Traject = nullptr;
    QTimer *CheckTimer = nullptr;
    QPushButton *BtnPrint = nullptr, *BtnPost = nullptr, *BtnSluit = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CheckTimerTimer();
    double m_km[20] = {};
    double m_minutes[20] = {};
};

} // namespace dispatch

#pragma once

#include "stoporder.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

namespace platform {
class Db;
}

namespace dispatch {

// "Onderhoud van een route": the route's stops in position order; dragging a row onto another
// swaps the two stops, "Aanpassingen opslaan" writes the new positions.
class TFOnderhoudRoute final : public QDialog {
    Q_OBJECT
public:
    TFOnderhoudRoute(platform::Db &db, int company, int route, QWidget *parent = nullptr);
    ~TFOnderhoudRoute() override;

    int route = 0;
    QList<planningroutes::StopRow> rows;

    QPushButton *BtnOK = nullptr, *BtnSluit = nullptr;
    QProgressBar *progress = nullptr;
    QTableWidget *DBAdvGrid1 = nullptr;
    QLabel *AlertPaneel = nullptr;
    QTimer *alertTimer = nullptr;

    // The grid's drag of row `from` onto row `to`.
    void moveRow(int from, int to);
    void BtnOKClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showRows();
    platform::Db &m_db;
    int m_company;
    int DragStart = -1;
};

extern QPointer<TFOnderhoudRoute> FOnderhoudRoute;

} // namespace dispatch

#pragma once

#include "routetariffs.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QPointer>

class QMenu;
class QPushButton;
namespace platform {
class Db;
class TDBGridObj;
}

namespace baseroutes {

// The routes of "Onderhoud tarieven en acties van de routes", the current one as edited.
class TariffRouteModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRoutes(QList<TariffRoute> routes);
    QList<TariffRoute> &routes() { return m_routes; }
    void changed(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<TariffRoute> m_routes;
};

// "Onderhoud tarieven en acties van de routes": for every route of the company with both its
// tariffs, where it starts and ends, its two tariffs and the automatic action of its rides,
// chosen with the buttons in the current row's cells and stored with the navigator.
class TFonderhoudRoutes final : public QDialog {
    Q_OBJECT
public:
    TFonderhoudRoutes(platform::Db &db, int company, QWidget *parent = nullptr);

    void Openen();
    void Sluiten();
    int current() const;
    void moveTo(int row);
    bool editing() const { return m_editing; }
    void edit();
    void post();       // stores the current route and goes back to it after reloading
    void cancel();
    // The menus' items and the tariff buttons.
    void setStart(int code);
    void setEnd(int code);
    void setAlarm(int code);
    void chooseTariff(bool traveller);

    TariffRouteModel *model = nullptr;
    platform::TDBGridObj *ButtonDBGrid1 = nullptr;
    QPushButton *Start = nullptr, *Einde = nullptr, *Tarief1 = nullptr, *Tarief2 = nullptr, *Alarm = nullptr;
    QMenu *StartRoute = nullptr, *EindeRoute = nullptr, *PopupAlarm = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeCellButtons();

    platform::Db &m_db;
    int m_company;
    bool m_editing = false;
    TariffRoute m_saved;
};

} // namespace baseroutes

extern QPointer<baseroutes::TFonderhoudRoutes> FonderhoudRoutes;

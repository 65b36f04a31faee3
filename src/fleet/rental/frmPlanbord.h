#pragma once

#include "../fleetui.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QSpinBox;

namespace platform {
class Db;
class PlannerCalendar;
class PlannerView;
} // namespace platform

namespace fleet {

// "Planbord": the contracts that start on a day, as bars on the planner; a bar dragged to
// another time or stretched writes its new period into the contract.
class TFPlanbord final : public ModuleWindow {
    Q_OBJECT
public:
    TFPlanbord(platform::Db &db, int company, const QString &exportFolder, QWidget *parent = nullptr);

    void Openen();
    void Sluiten();
    void chooseDay(const QDate &day);
    QDate day() const { return m_day; }
    int currentContract() const { return m_current; }
    void setCurrent(int resId);
    const QList<QVariantMap> &contracts() const { return m_rows; }

    void Wijzigen();
    void Verwijderen();
    void Afdrukken();
    // "Bewaren": the board as an HTML page in the export folder; its path.
    QString Bewaren();
    // A bar dropped at new times.
    void moveContract(int resId, const QDateTime &start, const QDateTime &end);

    platform::PlannerCalendar *calendar = nullptr;
    platform::PlannerView *planner = nullptr;
    QSpinBox *AantalDagen = nullptr;
    QComboBox *Tijdsblokken = nullptr;
    QLabel *Details = nullptr;
    QPushButton *BtnWijzigen = nullptr, *BtnVerwijderen = nullptr, *BtnAfdrukken = nullptr;

private:
    void showBars();
    void updateButtons();

    platform::Db &m_db;
    int m_company;
    QString m_exportFolder;
    QDate m_day;
    int m_current = 0;
    QList<QVariantMap> m_rows;
};

} // namespace fleet

extern QPointer<fleet::TFPlanbord> FPlanbord;

#pragma once

#include "dashboards.h"

#include <QDialog>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QTimer;
QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace platform { class Db; }

namespace shell {

// "Grafieken": twelve bar charts of one day (the top lists of its month) for the company.
class TFBasisGrafieken final : public QWidget {
    Q_OBJECT
public:
    TFBasisGrafieken(platform::Db &db, int company, QWidget *parent = nullptr);

    void Openen();
    // "UPDATE GRAFIEKEN": fills every chart again; only while a user is logged in.
    void UpdateGrafiekenClick();

    QDateEdit *Datum = nullptr;
    QCheckBox *GeenGroepsvervoer = nullptr;
    QWidget *panels = nullptr;
    std::array<QChartView *, dashboards::kDayCharts> charts{};
    QTimer *dagTimer = nullptr;

private:
    platform::Db &m_db;
    int m_company;
};

// "Bedrijfsbarometer": the company's figures per month of one year.
class TFBedrijfsBarometer final : public QDialog {
    Q_OBJECT
public:
    TFBedrijfsBarometer(platform::Db &db, int company, QWidget *parent = nullptr);

    void Openen();
    // "Gegevens actualiseren": asks, then rebuilds the year.
    void Bijwerken();
    // "Afdrukken rapport": the year's figures in the print preview.
    void AfdrukkenRapport();
    // "Afdrukken volledige analyse": the report, then the five charts, on the printer.
    void AfdrukkenVolledig();

    QSpinBox *Jaartal = nullptr;
    int actieveMaand = 0;
    QTableWidget *Data = nullptr;
    QTabWidget *tabs = nullptr;
    QProgressBar *voortgang = nullptr;
    std::array<QChartView *, 5> charts{};

private:
    void fillCharts();

    platform::Db &m_db;
    int m_company;
};

// "Dashboard": gauges of what the company did in the last hour to month.
class TFDashboardAdministratie final : public QWidget {
    Q_OBJECT
public:
    TFDashboardAdministratie(platform::Db &db, int company, QWidget *parent = nullptr);

    void Openen();
    // Reads the gauges again for the chosen period.
    void Bijwerken();

    struct Gauge {
        QLabel *value = nullptr;
        QProgressBar *bar = nullptr;
        double maximum = 0;
    };
    QComboBox *Periode = nullptr;
    std::array<Gauge, 8> gauges{};
    QTimer *Aanpasser = nullptr;

private:
    void setGauge(int index, double value, bool money);

    platform::Db &m_db;
    int m_company;
};

// The tablet start window: the logo and four large buttons for the main window's actions.
class TFKavriZorvanDashboard final : public QDialog {
    Q_OBJECT
public:
    explicit TFKavriZorvanDashboard(QWidget *mainWindow);
};

void registerDashboardCommands(class CommandRegistry &registry);

} // namespace shell

#pragma once

// The funeral dashboards: each sub-central's share of a year as a dial, eight at most, refreshed
// every 30 seconds while shown. "Overzicht omzet per subcentrale" shows the invoiced revenue,
// "Overzicht opdrachten per subcentrale" the funeral orders.
#include "funeralrules.h"
#include "planningboard.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <functional>

class QComboBox;
class QDial;
class QLabel;

namespace platform { class Db; }

namespace orders::funeral {

class TFDashboardRouw : public QDialog {
    Q_OBJECT
public:
    using Figures = std::function<YearFigures(platform::Db &db, int company, int year)>;

    // Runs the year's query and draws the dials; true.
    bool Openen();
    bool Sluiten();
    void chooseYear(int year);
    int year() const;
    const QList<Dial> &dials() const { return m_shown; }

    QComboBox *Jaar = nullptr;
    QList<QDial *> Meters;
    QList<QLabel *> Teksten;
    QTimer Aanpasser;

protected:
    TFDashboardRouw(platform::Db &db, int company, const QString &caption, Figures figures, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    platform::Db &m_db;
    int m_company;
    Figures m_figures;
    QList<Dial> m_shown;
};

class TFDashboardOmzetRouw final : public TFDashboardRouw {
    Q_OBJECT
public:
    TFDashboardOmzetRouw(platform::Db &db, int company, QWidget *parent = nullptr);
};

class TFDashboardAdministratieRouw final : public TFDashboardRouw {
    Q_OBJECT
public:
    TFDashboardAdministratieRouw(platform::Db &db, int company, QWidget *parent = nullptr);
};

} // namespace orders::funeral

extern QPointer<orders::funeral::TFDashboardOmzetRouw> FDashboardOmzetRouw;
extern QPointer<orders::funeral::TFDashboardAdministratieRouw> FDashboardAdministratieRouw;

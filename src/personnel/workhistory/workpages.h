#pragma once

#include "worklists.h"

#include "../listpage.h"

#include <platform/db.h>
#include <platform/report/layout.h>

class QTabBar;

namespace personnel {

// The year and month tabs of a page: "2008" up to next year and "Alles", "Januari" to
// "December" and "Alles"; both start on today's year and month.
class PeriodTabs final : public QObject {
    Q_OBJECT
public:
    PeriodTabs(QWidget *parent, QLayout *into);
    WorkPeriod period() const;
    void setPeriod(const WorkPeriod &period);
    QTabBar *Jaartal = nullptr;
    QTabBar *Maand = nullptr;

signals:
    void changed();
};

// The page "Ritstaten": the staff member's trip sheets of the chosen month and year.
class TripSheetPage final : public ListPage {
    Q_OBJECT
public:
    TripSheetPage(platform::Db &db, int company, const QString &programFolder, QWidget *parent = nullptr);
    void showStaff(int chfId);
    void formateerRitstaatSQL();
    // A double click: prints the sheet with the office's trip-sheet layout.
    void Details();
    PeriodTabs *tabs = nullptr;

private:
    platform::Db &m_db;
    int m_company;
    QString m_programFolder;
    int m_chfId = 0;
};

// The page "Verloning": the staff member's wage basis of the chosen month and year.
class WagePage final : public ListPage {
    Q_OBJECT
public:
    WagePage(platform::Db &db, int company, QWidget *parent = nullptr);
    void showStaff(int chfId, const QString &zoeknaam, const QString &werktelefoon);
    void formateerLoonSQL(const QVariant &keep = {});
    void Toevoegen();
    void Wijzigen();
    void Actualiseren();
    void Overzicht();
    PeriodTabs *tabs = nullptr;

private:
    platform::Db &m_db;
    int m_company;
    int m_chfId = 0;
    QString m_zoeknaam, m_werktelefoon;
};

// "Verloningsoverzicht": the wage lines of a staff member in a period, per day, with the total
// of their values in hours (parameters Chauffeur, Bedrijf and the period's bounds).
platform::report::Layout wageOverviewLayout(const platform::Dialect &dialect, const WorkPeriod &period,
                                            const QString &naam, const QString &telefoon);

} // namespace personnel

#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace platform { class Dialect; }

namespace timeregistration {

// What the time-registration list shows: the period of the tabs, one filter of the filter
// menu, a sub-central, one search and the sort order. Every value reaches the statement as a
// bound parameter.
struct ListState {
    enum class Filter { None, Open, Approved, Day, DriverRemarks };
    enum class Search { None, Vehicle, Driver };

    int year = 0;                 // 0: every year ("Alles")
    int month = 0;                // 0: every month
    Filter filter = Filter::Open;
    int day = 0;                  // the day number of Filter::Day
    int subcentral = 0;           // wag_subcentrale, 0: none
    Search search = Search::None;
    int searchId = 0;             // lsn_wag_id or lsn_chf_id
    QString orderBy = QStringLiteral("lsn_aanvang");
    bool descending = true;

    // A click on a column title: another column sorts ascending, the same one turns round.
    // False for a column that is not in the list (a calculated one).
    bool sortOn(const QString &column);
    // A search: the sheets of one vehicle or driver, ordered by the search's key column and
    // then by start, in the list's direction.
    void searchFor(Search kind, int id, const QString &keyColumn);
};

struct ListQuery {
    QString sql;
    QVariantMap binds;
};

// The columns of the list, in the order the statement gives them.
const QStringList &listColumns();
// The list of the company's sheets.
ListQuery listQuery(const ListState &state, int company, const platform::Dialect &dialect);
// The sheets of the analysis overview: the list's period, filter and sub-central (not its
// search), every column of the sheet, its vehicle and driver, by driver.
ListQuery analysisReportQuery(const ListState &state, int company, const platform::Dialect &dialect);

// The same columns for the listed sheets of the company.
ListQuery analysisReportQueryOf(int company, const QList<int> &lsnIds, const platform::Dialect &dialect);

// The hour report of worked time versus norm time per driver (parameters :Bedrijf, :Jaar,
// :Maand, :chf_van, :chf_tot), with each driver's and the overall totals as hours.minutes.
ListQuery hourReportQuery(const platform::Dialect &dialect);
// SQL text of a minute count from midnight as "hh:nn".
QString clockExpression(const QString &minutes);
// SQL text of a minute sum S as one number int(S/60) + (S mod 60)/100: 450 minutes read 7.30.
QString hoursMinutesExpression(const QString &minutes);

// The year tabs: from the first year with sheets (at most ten back) up to this year.
QList<int> yearTabs(int firstYearWithSheets, int thisYear);

} // namespace timeregistration

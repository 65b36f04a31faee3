#pragma once

// The month calendar beside a planner: a day, several days (Ctrl+click) or a run of days
// (Shift+click, or a click on a week number) are selected; marked days carry a triangle
// and their name as hint; "Vandaag" goes back to today.
#include <QColor>
#include <QDate>
#include <QList>
#include <QWidget>

class QCalendarWidget;
class QLabel;

namespace platform {

struct MarkedDay {
    QDate date;
    QString name;
    bool holiday = false;   // holidays yellow with a blue font, other days green with white
};

// The notable days the planners' calendars mark: a fixed list of dated days, each with its
// name (the dates are not moved to the current year).
const QList<MarkedDay> &notableDays();
// The same notable days as they fall in `year`: the fixed dates, the days that follow Easter, the
// Sundays of the clock changes, Mother's and Father's day and the third Tuesday of September.
QList<MarkedDay> notableDaysOf(int year);

class PlannerCalendar final : public QWidget {
    Q_OBJECT
public:
    explicit PlannerCalendar(QWidget *parent = nullptr);

    void setMarkedDays(const QList<MarkedDay> &days);
    const QList<MarkedDay> &markedDays() const { return m_marked; }
    // Shows a date (and makes it the only selected one) without announcing a selection.
    void setDate(const QDate &date);
    // The selected dates in the order they were selected.
    const QList<QDate> &selectedDates() const { return m_selected; }
    // Selects as the user would: `add` as with Ctrl, `run` as with Shift.
    void select(const QDate &date, bool add = false, bool run = false);
    void selectWeek(const QDate &anyDay);
    QCalendarWidget *calendar() const { return m_calendar; }
    // The line under the calendar that names today ("Vandaag" and the date).
    QLabel *todayLine() const { return m_today; }

signals:
    // A day (daySelected) or a week (weekSelected) was chosen; the dates are selectedDates().
    void daySelected();
    void weekSelected();

private:
    void repaintMarks();
    QCalendarWidget *m_calendar = nullptr;
    QLabel *m_today = nullptr;
    QList<MarkedDay> m_marked;
    QList<QDate> m_selected;
};

} // namespace platform

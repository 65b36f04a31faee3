#include "plannercalendar.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace platform {

const QList<MarkedDay> &notableDays()
{
    static const QList<MarkedDay> days{
        {{2013, 12, 25}, "1e Kerstdag", true},      {{2013, 12, 26}, "2e Kerstdag", true},
        {{2013, 12, 31}, "Oudejaarsdag", false},    {{2011, 10, 30}, "Wintertijd", false},
        {{2011, 9, 20}, "Prinsjesdag", false},      {{2013, 1, 1}, "Nieuwjaarsdag", true},
        {{2014, 1, 1}, "Nieuwjaarsdag", true},      {{2013, 3, 31}, "1e Paasdag", true},
        {{2012, 4, 1}, "2e Paasdag", true},         {{2013, 4, 28}, "Koningsdag", true},
        {{2013, 5, 9}, "Hemelvaartsdag", true},     {{2013, 5, 19}, "1e Pinksterdag", true},
        {{2013, 5, 20}, "2e Pinksterdag", true},    {{2013, 12, 25}, "1e Kerstdag", true},
        {{2013, 12, 26}, "2e Kerstdag", true},      {{2013, 3, 31}, "Zomertijd", false},
        {{2013, 10, 27}, "Wintertijd", false},      {{2013, 5, 1}, "Dag van de arbeid", false},
        {{2013, 5, 4}, "Dodenherdenking", false},   {{2013, 5, 12}, "Moederdag", false},
        {{2013, 6, 16}, "Vaderdag", false},         {{2013, 10, 4}, "Dierendag", false},
    };
    return days;
}

namespace {
// Easter Sunday of a Gregorian year (the anonymous Gregorian computus).
QDate easterSunday(int year)
{
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

// The `n`th given weekday (1 Monday .. 7 Sunday) of a month; n = -1 the last one.
QDate nthWeekday(int year, int month, int weekday, int n)
{
    if (n < 0) {
        const QDate last = QDate(year, month, 1).addMonths(1).addDays(-1);
        return last.addDays(-((last.dayOfWeek() - weekday + 7) % 7));
    }
    const QDate first(year, month, 1);
    return first.addDays((weekday - first.dayOfWeek() + 7) % 7 + 7 * (n - 1));
}
} // namespace

QList<MarkedDay> notableDaysOf(int year)
{
    const QDate easter = easterSunday(year);
    // The king's birthday, moved to the Saturday before when it falls on a Sunday; before 2014
    // the queen's, on 30 April.
    QDate kingsDay(year, 4, year >= 2014 ? 27 : 30);
    if (kingsDay.dayOfWeek() == 7)
        kingsDay = kingsDay.addDays(-1);
    return {
        {{year, 12, 25}, "1e Kerstdag", true},
        {{year, 12, 26}, "2e Kerstdag", true},
        {{year, 12, 31}, "Oudejaarsdag", false},
        {nthWeekday(year, 10, 7, -1), "Wintertijd", false},
        {nthWeekday(year, 9, 2, 3), "Prinsjesdag", false},
        {{year, 1, 1}, "Nieuwjaarsdag", true},
        {easter, "1e Paasdag", true},
        {easter.addDays(1), "2e Paasdag", true},
        {kingsDay, "Koningsdag", true},
        {easter.addDays(39), "Hemelvaartsdag", true},
        {easter.addDays(49), "1e Pinksterdag", true},
        {easter.addDays(50), "2e Pinksterdag", true},
        {nthWeekday(year, 3, 7, -1), "Zomertijd", false},
        {{year, 5, 1}, "Dag van de arbeid", false},
        {{year, 5, 4}, "Dodenherdenking", false},
        {nthWeekday(year, 5, 7, 2), "Moederdag", false},
        {nthWeekday(year, 6, 7, 3), "Vaderdag", false},
        {{year, 10, 4}, "Dierendag", false},
    };
}

namespace {
// A calendar that draws the selection of several days and a triangle on marked days.
class MarkingCalendar final : public QCalendarWidget {
public:
    explicit MarkingCalendar(PlannerCalendar *owner) : QCalendarWidget(owner), m_owner(owner) {}

protected:
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override
    {
        const bool chosen = m_owner->selectedDates().contains(date);
        if (chosen) {
            painter->fillRect(rect, palette().highlight());
            painter->setPen(palette().highlightedText().color());
            painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
        } else {
            QCalendarWidget::paintCell(painter, rect, date);
        }
        for (const MarkedDay &m : m_owner->markedDays()) {
            if (m.date != date)
                continue;
            painter->setBrush(m.holiday ? QColor(Qt::yellow) : QColor(Qt::green));
            painter->setPen(Qt::NoPen);
            const QPoint tr = rect.topRight();
            painter->drawPolygon(QPolygon({tr, tr + QPoint(-7, 0), tr + QPoint(0, 7)}));
            break;
        }
    }

private:
    PlannerCalendar *m_owner;
};
} // namespace

PlannerCalendar::PlannerCalendar(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_calendar = new MarkingCalendar(this);
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    m_calendar->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
    layout->addWidget(m_calendar);
    auto *todayButton = new QPushButton(QStringLiteral("Vandaag"), this);
    layout->addWidget(todayButton);
    m_today = new QLabel(this);
    const QDate today = QDate::currentDate();
    m_today->setText(QStringLiteral("Vandaag ") + QLocale(QLocale::Dutch).toString(today, QStringLiteral("ddd/MM, yyyy")));
    layout->addWidget(m_today);
    m_selected = {today};
    connect(todayButton, &QPushButton::clicked, this, [this] {
        select(QDate::currentDate());
    });
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate date) {
        const Qt::KeyboardModifiers mods = QApplication::keyboardModifiers();
        select(date, mods & Qt::ControlModifier, mods & Qt::ShiftModifier);
    });
    // A click on a week number selects the week.
    if (auto *table = m_calendar->findChild<QTableView *>()) {
        connect(table, &QTableView::clicked, this, [this, table](const QModelIndex &index) {
            if (index.column() == 0 && index.row() > 0) {
                const QDate firstOfMonth(m_calendar->yearShown(), m_calendar->monthShown(), 1);
                const int lead = (firstOfMonth.dayOfWeek() + 6) % 7;
                selectWeek(firstOfMonth.addDays(-lead + 7 * (index.row() - 1)));
            }
        });
    }
}

void PlannerCalendar::setMarkedDays(const QList<MarkedDay> &days)
{
    m_marked = days;
    for (const MarkedDay &m : days) {
        QTextCharFormat fmt;
        fmt.setToolTip(m.name);
        fmt.setForeground(m.holiday ? QColor(Qt::blue) : QColor(Qt::white));
        fmt.setBackground(m.holiday ? QColor(Qt::yellow) : QColor(Qt::darkGreen));
        m_calendar->setDateTextFormat(m.date, fmt);
    }
    repaintMarks();
}

void PlannerCalendar::setDate(const QDate &date)
{
    // Owners pass a date of selectedDates() back in, which the new selection replaces.
    const QDate day = date;
    m_selected = {day};
    m_calendar->setSelectedDate(day);
    repaintMarks();
}

void PlannerCalendar::select(const QDate &date, bool add, bool run)
{
    if (run && !m_selected.isEmpty()) {
        const QDate from = m_selected.first();
        m_selected.clear();
        const int step = from <= date ? 1 : -1;
        for (QDate d = from;; d = d.addDays(step)) {
            m_selected.append(d);
            if (d == date)
                break;
        }
    } else if (add) {
        if (!m_selected.removeOne(date))
            m_selected.append(date);
    } else {
        m_selected = {date};
    }
    m_calendar->setSelectedDate(date);
    repaintMarks();
    emit daySelected();
}

void PlannerCalendar::selectWeek(const QDate &anyDay)
{
    const QDate monday = anyDay.addDays(1 - anyDay.dayOfWeek());
    m_selected.clear();
    for (int i = 0; i < 7; ++i)
        m_selected.append(monday.addDays(i));
    repaintMarks();
    emit weekSelected();
}

void PlannerCalendar::repaintMarks()
{
    if (auto *table = m_calendar->findChild<QTableView *>())
        table->viewport()->update();
}

} // namespace platform

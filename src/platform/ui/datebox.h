#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QDateEdit;
class QFrame;
class QPushButton;
class QToolButton;

namespace platform {

// A date box that may be empty: the date typed as digits, or chosen in its calendar, which
// holds the buttons "Vandaag" (today), "Wissen" (empty the box) and "OK" (the day chosen in
// the calendar). An empty box gives a null date.
class DateBox final : public QWidget {
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);

    QDate date() const;
    void setDate(const QDate &date);   // a null date empties the box

    void openCalendar();
    void Vandaag();
    void Wissen();
    void OK();

    QDateEdit *edit = nullptr;
    QToolButton *calendarButton = nullptr;
    QFrame *popup = nullptr;
    QCalendarWidget *calendar = nullptr;
    QPushButton *BtnVandaag = nullptr, *BtnWissen = nullptr, *BtnOK = nullptr;

signals:
    void dateChanged();
};

} // namespace platform

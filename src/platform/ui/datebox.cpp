#include "datebox.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform {

namespace {

// The lowest date of the box stands for an empty box; it is shown as nothing.
const QDate kEmpty(1753, 1, 1);

} // namespace

DateBox::DateBox(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    edit = new QDateEdit(this);
    edit->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    edit->setMinimumDate(kEmpty);
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDate(kEmpty);
    row->addWidget(edit, 1);
    calendarButton = new QToolButton(this);
    calendarButton->setText(QStringLiteral("..."));
    calendarButton->setToolTip(QStringLiteral("Kalender"));
    row->addWidget(calendarButton);
    connect(calendarButton, &QToolButton::clicked, this, &DateBox::openCalendar);
    connect(edit, &QDateEdit::dateChanged, this, &DateBox::dateChanged);

    popup = new QFrame(this, Qt::Popup);
    popup->setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(popup);
    calendar = new QCalendarWidget(popup);
    calendar->setGridVisible(true);
    column->addWidget(calendar);
    auto *buttons = new QHBoxLayout;
    BtnVandaag = new QPushButton(QStringLiteral("Vandaag"), popup);
    BtnWissen = new QPushButton(QStringLiteral("Wissen"), popup);
    BtnOK = new QPushButton(QStringLiteral("OK"), popup);
    for (QPushButton *b : {BtnVandaag, BtnWissen, BtnOK})
        buttons->addWidget(b);
    column->addLayout(buttons);
    connect(BtnVandaag, &QPushButton::clicked, this, &DateBox::Vandaag);
    connect(BtnWissen, &QPushButton::clicked, this, &DateBox::Wissen);
    connect(BtnOK, &QPushButton::clicked, this, &DateBox::OK);
    connect(calendar, &QCalendarWidget::activated, this, &DateBox::OK);
}

QDate DateBox::date() const { return edit->date() == kEmpty ? QDate() : edit->date(); }

void DateBox::setDate(const QDate &date) { edit->setDate(date.isValid() && date > kEmpty ? date : kEmpty); }

void DateBox::openCalendar()
{
    calendar->setSelectedDate(date().isValid() ? date() : QDate::currentDate());
    popup->adjustSize();
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    calendar->setFocus();
}

void DateBox::Vandaag()
{
    setDate(QDate::currentDate());
    popup->hide();
}

void DateBox::Wissen()
{
    setDate({});
    popup->hide();
}

void DateBox::OK()
{
    setDate(calendar->selectedDate());
    popup->hide();
}

} // namespace platform

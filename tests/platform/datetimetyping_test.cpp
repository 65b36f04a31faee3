// Dates and times typed as digits into the program's date and time editors, as a user types
// them: wherever the caret stands, after a click anywhere in the box.
#include <platform/ui/datetimetyping.h>
#include <platform/ui/formkit.h>

#include <testsupport.h>

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QDateTime kStart(QDate(2026, 12, 14), QTime(9, 14, 36, 525));

struct TypingCase {
    const char *name;
    const char *format;
    QDateTimeEdit::Section caret;   // where the caret stands when the typing begins
    const char *keys;               // typed, then Tab
    QDateTime expected;             // a typed time without the seconds it had
};

const TypingCase kCases[] = {
    {"time_from_the_minutes", "HH:mm", QDateTimeEdit::MinuteSection, "1430", {kStart.date(), QTime(14, 30)}},
    {"time_from_the_hour", "HH:mm", QDateTimeEdit::HourSection, "1545", {kStart.date(), QTime(15, 45)}},
    {"a_first_digit_past_two_is_the_hour", "HH:mm", QDateTimeEdit::MinuteSection, "930", {kStart.date(), QTime(9, 30)}},
    {"a_separator_ends_a_field", "HH:mm", QDateTimeEdit::HourSection, "7:5", {kStart.date(), QTime(7, 5)}},
    {"an_impossible_digit_is_refused", "HH:mm", QDateTimeEdit::HourSection, "2730", {kStart.date(), QTime(23, 0)}},
    {"date_from_the_year", "dd-MM-yyyy", QDateTimeEdit::YearSection, "15122028", {QDate(2028, 12, 15), kStart.time()}},
    {"date_with_a_short_year", "dd-MM-yyyy", QDateTimeEdit::MonthSection, "151228", {QDate(2028, 12, 15), kStart.time()}},
    {"typing_again_starts_over", "dd-MM-yyyy", QDateTimeEdit::DaySection, "1512202801012027", {QDate(2027, 1, 1), kStart.time()}},
    {"an_impossible_date_leaves_the_value", "dd-MM-yyyy", QDateTimeEdit::DaySection, "31042028", kStart},
    {"date_and_time_from_the_date", "dd-MM-yyyy HH:mm", QDateTimeEdit::MonthSection, "150120271430", {QDate(2027, 1, 15), QTime(14, 30)}},
    {"only_the_time_from_the_time", "dd-MM-yyyy HH:mm", QDateTimeEdit::MinuteSection, "0815", {kStart.date(), QTime(8, 15)}},
    {"names_of_days_and_months_are_typed_as_numbers", "dddd d MMMM yyyy", QDateTimeEdit::YearSection, "03022027", {QDate(2027, 2, 3), kStart.time()}},
};

class TypingDigits : public testing::TestWithParam<TypingCase> {};

TEST_P(TypingDigits, GiveExactlyTheTypedValue)
{
    const TypingCase &c = GetParam();
    QDateTimeEdit edit;
    edit.setDisplayFormat(QString::fromLatin1(c.format));
    edit.setDateTime(kStart);
    edit.show();
    edit.setFocus();
    edit.setCurrentSection(c.caret);
    QTest::keyClicks(&edit, QString::fromLatin1(c.keys));
    QTest::keyClick(&edit, Qt::Key_Tab);
    EXPECT_EQ(edit.dateTime(), c.expected) << edit.text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Editors, TypingDigits, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A click in the empty part of a time box puts the caret after the minutes.
TEST(DateTimeTyping, AClickAnywhereInTheBoxThenDigitsGivesTheTypedTime)
{
    QTimeEdit edit;
    edit.setDisplayFormat(QStringLiteral("HH:mm"));
    edit.setTime(QTime(9, 14));
    edit.resize(200, edit.sizeHint().height());
    edit.show();
    QLineEdit *text = edit.findChild<QLineEdit *>();
    ASSERT_NE(text, nullptr);
    for (const char *typed : {"1430", "1545"}) {
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 5, text->height() / 2));
        QTest::keyClicks(&edit, QString::fromLatin1(typed));
        EXPECT_EQ(edit.time().toString(QStringLiteral("HHmm")), QString::fromLatin1(typed));
    }
}

// The form kit's editors: an empty date starts from today; dates show as digits.
TEST(DateTimeTyping, TheFormKitsEditorsTakeTheTypedValueWhenEmpty)
{
    std::unique_ptr<QWidget> time(platform::createEditor(platform::field(platform::FieldSpec::Time, "tijd", "Tijd")));
    platform::setEditorValue(time.get(), QVariant());
    time->show();
    QTest::keyClicks(time.get(), QStringLiteral("1430"));
    // A time of day alone is stored on the zero date, not on a day the user cannot see.
    EXPECT_EQ(platform::editorValue(time.get()).toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(14, 30)));

    std::unique_ptr<QWidget> date(platform::createEditor(platform::field(platform::FieldSpec::DateTime, "datum", "Datum")));
    platform::setEditorValue(date.get(), QVariant());
    date->show();
    QTest::keyClicks(date.get(), QStringLiteral("15122028"));
    QTest::keyClick(date.get(), Qt::Key_Tab);
    EXPECT_EQ(platform::editorValue(date.get()).toDateTime(), QDateTime(QDate(2028, 12, 15), QTime(0, 0)));
    EXPECT_EQ(qobject_cast<QDateTimeEdit *>(date.get())->text(), QStringLiteral("15-12-2028 00:00"));
}

// A time field of the kit shows no day: it stores its time on the zero date, whatever day the
// value it showed had.
TEST(DateTimeField, ATimeFieldStoresATimeOfDayAlone)
{
    std::unique_ptr<QWidget> editor(platform::createEditor(platform::field(platform::FieldSpec::Time, "tijd", "Tijd")));
    auto *field = qobject_cast<platform::DateTimeField *>(editor.get());
    ASSERT_NE(field, nullptr);
    field->setFieldValue(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
    EXPECT_EQ(field->fieldValue().toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(9, 30)));
    field->setFieldValue(QVariant());
    EXPECT_TRUE(field->fieldValue().isNull());
}

// Typed inside the hour the clocks skip, a moment becomes the first minute after the change
// (here 28 March 2027 in Amsterdam), in a box of the date and the time and in a box of the time.
TEST(DateTimeTyping, ATimeTheClocksSkipBecomesTheFirstMinuteAfter)
{
    const platform::ScopedTimeZones zone("Europe/Amsterdam", "UTC");
    for (const char *format : {"dd-MM-yyyy HH:mm", "HH:mm"}) {
        SCOPED_TRACE(format);
        QDateTimeEdit edit;
        edit.setDisplayFormat(QString::fromLatin1(format));
        edit.setDateTime(QDateTime(QDate(2027, 3, 28), QTime(1, 0)));
        edit.show();
        edit.setFocus();
        edit.setCurrentSection(QDateTimeEdit::HourSection);
        QTest::keyClicks(&edit, QStringLiteral("0230"));
        QTest::keyClick(&edit, Qt::Key_Tab);
        EXPECT_EQ(edit.dateTime(), QDateTime(QDate(2027, 3, 28), QTime(3, 0))) << edit.text().toStdString();
    }
}

// A date box left to the locale's own format (the program's is Dutch).
TEST(DateTimeTyping, ADateBoxInTheDutchFormatTakesTheTypedDate)
{
    QDateEdit edit;
    edit.setLocale(platform::dutchLocale());
    edit.setDisplayFormat(platform::dutchLocale().dateFormat(QLocale::ShortFormat));
    edit.setDate(QDate(2026, 12, 14));
    edit.show();
    QTest::keyClicks(&edit, QStringLiteral("15122028"));
    EXPECT_EQ(edit.date(), QDate(2028, 12, 15)) << edit.displayFormat().toStdString();
}

// The calendar of a date field is made when the user first pops it up, and an empty field's
// calendar opens on the current month.
TEST(DateTimeField, TheCalendarIsMadeWhenItPopsUpAndAnEmptyFieldsOpensOnToday)
{
    platform::DateTimeField field;
    field.setFieldValue(QVariant());
    field.resize(200, 30);
    field.show();
    EXPECT_EQ(field.findChild<QCalendarWidget *>(), nullptr);

    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(field.width() - 5, field.height() / 2));
    auto *calendar = field.findChild<QCalendarWidget *>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->yearShown(), QDate::currentDate().year());
    EXPECT_EQ(calendar->monthShown(), QDate::currentDate().month());
}

} // namespace

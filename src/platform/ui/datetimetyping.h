#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class QDateTimeEdit;

namespace platform {

// Typing a date or a time as digits, in every date and time editor of the program.
//
// Digits fill the editor's fields in their order, whichever field the caret or a click chose:
// "1430" is 14:30 and "15122028" the 15th of December 2028. A digit that cannot begin a
// two-digit field ends it ("930" is 09:30), a separator ends a field begun with one digit
// ("9:5" is 09:05), and the next digit after the last field starts over at the first. In an
// editor of both a date and a time the digits begin with the date, or with the time when the
// caret stood in it. A digit that would make the value impossible is refused.
// Arrows, the mouse wheel and the calendar work as before.
void installDateTimeTyping();

// The rules of the typing, without widgets.
struct TypedField {
    enum Kind { Day, Month, Year, Hour, Minute, Second, Millisecond };
    Kind kind;
    int digits;   // 2, or 4 for a year shown with four digits, 3 for milliseconds
};

// The fields of a display format ("dd-MM-yyyy HH:mm"), in their order; names of days and
// am/pm are not typed.
QList<TypedField> typedFields(const QString &displayFormat);
bool isTimeField(TypedField::Kind kind);

// The outcome of one more digit or separator typed into a group of fields.
struct DigitTyping {
    QString typed;          // what the group holds after the key, field by field without gaps
    QDateTime value;        // the editor's new value; invalid when it stays as it is
    bool refused = false;   // the key was not taken; an impossible date ends the typing with
                            // an empty `typed` and the value from before it
    bool complete = false;  // every field of the group was typed
    int nextField = 0;      // the field the next digit goes into
};

// `typed` are the digits typed so far into `fields` (fields ended early hold a leading zero),
// `base` the value before the typing began; `key` a digit or a separator.
DigitTyping typeIntoFields(const QList<TypedField> &fields, const QString &typed, QChar key, const QDateTime &base);

} // namespace platform

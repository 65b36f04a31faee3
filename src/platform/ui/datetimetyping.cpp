#include "datetimetyping.h"

#include <platform/utils/timeutils.h>

#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace platform {

namespace {

struct Range {
    int low, high;
};

Range rangeOf(TypedField::Kind kind, int digits)
{
    switch (kind) {
    case TypedField::Day: return {1, 31};
    case TypedField::Month: return {1, 12};
    case TypedField::Year: return digits == 4 ? Range{1, 9999} : Range{0, 99};
    case TypedField::Hour: return {0, 23};
    case TypedField::Minute:
    case TypedField::Second: return {0, 59};
    case TypedField::Millisecond: return {0, 999};
    }
    return {0, 0};
}

QDateTimeEdit::Section sectionOf(TypedField::Kind kind)
{
    switch (kind) {
    case TypedField::Day: return QDateTimeEdit::DaySection;
    case TypedField::Month: return QDateTimeEdit::MonthSection;
    case TypedField::Year: return QDateTimeEdit::YearSection;
    case TypedField::Hour: return QDateTimeEdit::HourSection;
    case TypedField::Minute: return QDateTimeEdit::MinuteSection;
    case TypedField::Second: return QDateTimeEdit::SecondSection;
    case TypedField::Millisecond: return QDateTimeEdit::MSecSection;
    }
    return QDateTimeEdit::NoSection;
}

int totalDigits(const QList<TypedField> &fields)
{
    int total = 0;
    for (const TypedField &f : fields)
        total += f.digits;
    return total;
}

// The value with every field typed in full; invalid while the typed fields make no date.
QDateTime valueOf(const QList<TypedField> &fields, const QString &typed, const QDateTime &base)
{
    QDate date = base.date();
    QTime time = base.time();
    int day = date.day(), month = date.month(), year = date.year();
    int hour = time.hour(), minute = time.minute(), second = time.second(), msec = time.msec();
    int at = 0;
    for (const TypedField &f : fields) {
        if (at + f.digits > typed.size())
            break;
        const int v = typed.mid(at, f.digits).toInt();
        at += f.digits;
        switch (f.kind) {
        case TypedField::Day: day = v; break;
        case TypedField::Month: month = v; break;
        case TypedField::Year: year = f.digits == 4 ? v : 2000 + v; break;
        case TypedField::Hour: hour = v; break;
        case TypedField::Minute: minute = v; break;
        case TypedField::Second: second = v; break;
        case TypedField::Millisecond: msec = v; break;
        }
    }
    // A typed time has no seconds the box does not show.
    const auto has = [&fields](TypedField::Kind kind) {
        return std::any_of(fields.begin(), fields.end(), [kind](const TypedField &f) { return f.kind == kind; });
    };
    if (has(TypedField::Hour) || has(TypedField::Minute)) {
        second = has(TypedField::Second) ? second : 0;
        msec = has(TypedField::Millisecond) ? msec : 0;
    }
    date = QDate(year, month, day);
    if (!date.isValid())
        return {};
    // A time the clocks skip that day is the first minute after the change.
    return localMoment(date, QTime(hour, minute, second, msec));
}

} // namespace

bool isTimeField(TypedField::Kind kind) { return kind >= TypedField::Hour; }

QList<TypedField> typedFields(const QString &format)
{
    QList<TypedField> fields;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {   // quoted text
            i = format.indexOf(QLatin1Char('\''), i + 1);
            i = i < 0 ? format.size() : i + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        i += run;
        switch (c.unicode()) {
        case 'd':
            if (run <= 2)   // "ddd" and "dddd" are the day's name
                fields.append({TypedField::Day, 2});
            break;
        case 'M': fields.append({TypedField::Month, 2}); break;
        case 'y': fields.append({TypedField::Year, run >= 4 ? 4 : 2}); break;
        case 'h':
        case 'H': fields.append({TypedField::Hour, 2}); break;
        case 'm': fields.append({TypedField::Minute, 2}); break;
        case 's': fields.append({TypedField::Second, 2}); break;
        case 'z': fields.append({TypedField::Millisecond, 3}); break;
        default: break;
        }
    }
    return fields;
}

DigitTyping typeIntoFields(const QList<TypedField> &fields, const QString &typed, QChar key, const QDateTime &base)
{
    DigitTyping r;
    r.typed = typed;
    // The field the key goes into and what it holds of it.
    int index = 0, start = 0;
    while (index < fields.size() && start + fields[index].digits <= typed.size())
        start += fields[index++].digits;
    if (index >= fields.size()) {
        r.refused = true;
        return r;
    }
    const TypedField field = fields[index];
    const QString part = typed.mid(start);
    const Range range = rangeOf(field.kind, field.digits);
    QString text;
    if (key.isDigit()) {
        text = part + key;
        // A digit that no two-digit value of the field begins with is the whole field.
        if (part.isEmpty() && field.digits == 2 && key.digitValue() * 10 > range.high)
            text = QLatin1Char('0') + text;
    } else if (part.size() == 1 && field.digits == 2) {
        text = QLatin1Char('0') + part;   // "9:" is nine
    } else if (part.size() == 2 && field.digits == 4) {
        text = QStringLiteral("20") + part;   // a year of two digits is this century's
    } else {
        r.nextField = index;
        return r;   // a separator between fields changes nothing
    }
    if (text.size() == field.digits) {
        const int v = text.toInt();
        if (v < range.low || v > range.high) {
            r.refused = true;
            return r;
        }
    }
    r.typed = typed.left(start) + text;
    r.complete = r.typed.size() == totalDigits(fields);
    r.value = valueOf(fields, r.typed, base);
    if (r.complete && !r.value.isValid()) {   // the 31st of a month of 30 days: as before the typing
        r.refused = true;
        r.typed.clear();
        r.value = base;
        return r;
    }
    r.nextField = text.size() == field.digits ? index + 1 : index;
    return r;
}

namespace {

const char *const kTyped = "zorvanTypedDigits";
const char *const kTypedGroup = "zorvanTypedGroup";
const char *const kTypedBase = "zorvanTypedBase";

class DateTimeTyping final : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (auto *edit = qobject_cast<QDateTimeEdit *>(watched))
                return keyPressed(edit, static_cast<QKeyEvent *>(event));
            break;
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
            if (QDateTimeEdit *edit = editorOf(watched))
                forget(edit);
            break;
        case QEvent::FocusOut:
            if (auto *edit = qobject_cast<QDateTimeEdit *>(watched))
                finish(edit);
            break;
        default: break;
        }
        return false;
    }

private:
    static QDateTimeEdit *editorOf(QObject *o)
    {
        if (auto *edit = qobject_cast<QDateTimeEdit *>(o))
            return edit;
        return qobject_cast<QLineEdit *>(o) ? qobject_cast<QDateTimeEdit *>(o->parent()) : nullptr;
    }

    static void forget(QDateTimeEdit *edit) { edit->setProperty(kTyped, QVariant()); }

    // The fields the typing goes into: all of them, or the time's alone when the caret stood
    // in the time.
    static QList<TypedField> groupOf(QDateTimeEdit *edit, bool time)
    {
        QList<TypedField> group;
        for (const TypedField &f : typedFields(edit->displayFormat()))
            if (!time || isTimeField(f.kind))
                group.append(f);
        return group;
    }

    static bool startsInTime(QDateTimeEdit *edit)
    {
        bool hasDate = false, hasTime = false;
        for (const TypedField &f : typedFields(edit->displayFormat()))
            (isTimeField(f.kind) ? hasTime : hasDate) = true;
        if (!hasDate || !hasTime)
            return hasTime;
        return edit->currentSection() & QDateTimeEdit::TimeSections_Mask;
    }

    // The value the typing starts from: an empty editor (shown blank at its smallest value)
    // starts from today.
    static QDateTime startValue(QDateTimeEdit *edit)
    {
        if (edit->specialValueText().isEmpty() || edit->dateTime() != edit->minimumDateTime())
            return edit->dateTime();
        // A box of a time alone keeps its own date.
        const QDate today = QDate::currentDate();
        const bool todayFits = today >= edit->minimumDate() && today <= edit->maximumDate();
        return QDateTime(todayFits ? today : edit->date(), QTime(0, 0));
    }

    bool apply(QDateTimeEdit *edit, QChar key)
    {
        const bool started = edit->property(kTyped).isValid();
        const bool time = started ? edit->property(kTypedGroup).toBool() : startsInTime(edit);
        const QDateTime base = started ? edit->property(kTypedBase).toDateTime() : startValue(edit);
        const QList<TypedField> group = groupOf(edit, time);
        if (group.isEmpty())
            return false;
        const DigitTyping r = typeIntoFields(group, edit->property(kTyped).toString(), key, base);
        const bool outside = r.value.isValid() && (r.value < edit->minimumDateTime() || r.value > edit->maximumDateTime());
        if (r.refused || outside)
            QApplication::beep();
        if (outside || (r.refused && !r.typed.isEmpty()))
            return true;
        if (r.value.isValid())
            edit->setDateTime(r.value);
        if (r.complete || r.refused) {
            forget(edit);
            edit->setSelectedSection(sectionOf(group.last().kind));
            return true;
        }
        edit->setProperty(kTyped, r.typed);
        edit->setProperty(kTypedGroup, time);
        edit->setProperty(kTypedBase, base);
        edit->setSelectedSection(sectionOf(group.at(qMin(r.nextField, int(group.size()) - 1)).kind));
        return true;
    }

    bool keyPressed(QDateTimeEdit *edit, QKeyEvent *key)
    {
        if (edit->isReadOnly() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            forget(edit);
            return false;
        }
        const QString text = key->text();
        const QChar c = text.size() == 1 ? text.at(0) : QChar();
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool separator = !c.isNull() && QStringLiteral(":-./, ").contains(c);
        if (digit)
            return apply(edit, c);
        if (separator && edit->property(kTyped).isValid())
            return apply(edit, c);
        // Any other key ends the typing; Enter and Tab keep what was typed so far.
        finish(edit);
        return false;
    }

    // A field begun with one digit counts as that digit when the typing ends.
    void finish(QDateTimeEdit *edit)
    {
        if (edit->property(kTyped).isValid())
            apply(edit, QLatin1Char(':'));
        forget(edit);
    }
};

} // namespace

void installDateTimeTyping()
{
    static DateTimeTyping *typing = nullptr;
    if (typing || !qApp)
        return;
    typing = new DateTimeTyping;
    typing->setParent(qApp);
    qApp->installEventFilter(typing);
}

} // namespace platform

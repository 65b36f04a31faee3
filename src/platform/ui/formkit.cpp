#include "formkit.h"

#include <QCalendarWidget>
#include <QKeyEvent>

#include "columnlimit.h"

#include <platform/textlimits.h>

#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/utils/colorutils.h>
#include <platform/utils/timeutils.h>

#include <QCalendarWidget>
#include <QChildEvent>
#include <QDataWidgetMapper>
#include <QKeyEvent>
#include <QLocale>
#include <QFormLayout>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSqlTableModel>

#include <algorithm>

namespace platform {

ValueCombo::ValueCombo(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &ValueCombo::valueChanged);
}

void ValueCombo::showPopup()
{
    if (m_refill) {
        const std::function<void()> refill = m_refill;   // the refill may set a new one
        refill();
    }
    QComboBox::showPopup();
}

void ValueCombo::showEvent(QShowEvent *event)
{
    if (m_refill && !m_refillOnlyOnOpen) {
        const std::function<void()> refill = m_refill;
        refill();
    }
    QComboBox::showEvent(event);
}

QString typedLookupCode(const QComboBox *combo)
{
    const QString shown = combo->currentText();
    int at = combo->currentIndex();
    if (at < 0 || combo->itemText(at) != shown)
        at = combo->findText(shown);
    const QVariant code = at >= 0 ? combo->itemData(at) : QVariant();
    return code.isValid() ? code.toString() : shown;
}

QVariant ValueCombo::value() const { return currentIndex() < 0 ? m_unchosen : currentData(); }

void ValueCombo::setValue(const QVariant &value)
{
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toString() == value.toString()) {
            setCurrentIndex(i);
            return;
        }
    // Nothing chosen: no blank entry among the choices, and an empty text stays empty text.
    if (value.isNull() || value.toString().isEmpty()) {
        m_unchosen = value;
        setCurrentIndex(-1);
        return;
    }
    // A stored code the list does not hold (any more) is shown as it is and kept.
    addChoice(value, value.toString());
    setCurrentIndex(count() - 1);
}

IntField::IntField(QWidget *parent) : QSpinBox(parent)
{
    setRange(-2147483647, 2147483647);
    connect(this, &QSpinBox::valueChanged, this, [this] { m_empty.changed(); });
}
QVariant IntField::fieldValue() const { return m_empty.value(value()); }
void IntField::setFieldValue(const QVariant &v) { m_empty.load(v, [&] { setValue(v.toInt()); }); }

QLocale dutchLocale()
{
    QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    dutch.setNumberOptions(QLocale::OmitGroupSeparator);
    return dutch;
}

namespace {

// With `decimals` given, a lone point followed by more digits than that groups thousands.
QString normaliseDecimal(const QString &text, const QLocale &locale, int decimals)
{
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    const qsizetype point = text.lastIndexOf(QLatin1Char('.'));
    if (comma < 0 && point < 0)
        return text;
    qsizetype decimal = std::max(comma, point);
    // Several points and no comma ("1.234.567") group thousands only, and so does a lone point
    // with more digits behind it than the field has decimals ("1.234" on the way to "1.234,5").
    if (comma < 0 && text.count(QLatin1Char('.')) > 1)
        decimal = -1;
    else if (point < 0 && text.count(QLatin1Char(',')) > 1)
        decimal = -1;
    else if (comma < 0 && decimals >= 0 && text.size() - point - 1 > decimals)
        decimal = -1;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (i == decimal)
                out += locale.decimalPoint();
            continue;   // a thousands separator
        }
        out += c;
    }
    return out;
}

} // namespace

QString normaliseDecimalText(const QString &text, const QLocale &locale) { return normaliseDecimal(text, locale, -1); }

DecimalField::DecimalField(QWidget *parent) : QDoubleSpinBox(parent)
{
    setLocale(dutchLocale());
    setRange(-1e9, 1e9);
    setDecimals(2);
    connect(this, &QDoubleSpinBox::valueChanged, this, [this] { m_empty.changed(); });
}
QVariant DecimalField::fieldValue() const { return m_empty.value(value()); }
void DecimalField::setFieldValue(const QVariant &v) { m_empty.load(v, [&] { setValue(v.toDouble()); }); }

QValidator::State DecimalField::validate(QString &input, int &pos) const
{
    QString normal = normaliseDecimal(input, locale(), decimals());
    int normalPos = int(std::min<qsizetype>(pos, normal.size()));
    return QDoubleSpinBox::validate(normal, normalPos);
}

double DecimalField::valueFromText(const QString &text) const
{
    return QDoubleSpinBox::valueFromText(normaliseDecimal(text, locale(), decimals()));
}

namespace {

// The decimals a Decimal keeps.
constexpr int kKeptDecimals = 4;

// Digits, a leading sign and separators, and no more decimals than are kept, so that nothing
// typed is rounded away.
class DecimalTextValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        static const QRegularExpression shape(QStringLiteral("^-?[0-9.,]*$"));
        if (!shape.match(input).hasMatch())
            return Invalid;
        const qsizetype last = std::max(input.lastIndexOf(u','), input.lastIndexOf(u'.'));
        if (last >= 0 && input.size() - last - 1 > kKeptDecimals)
            return Invalid;
        return Decimal::parse(input) ? Acceptable : Intermediate;
    }
};

} // namespace

DecimalEdit::DecimalEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new DecimalTextValidator(this));
}

void DecimalEdit::setDecimals(int decimals) { m_decimals = std::clamp(decimals, 0, kKeptDecimals); }

std::optional<Decimal> DecimalEdit::decimal() const
{
    const QString typed = text().trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    return Decimal::parse(typed);
}

QVariant DecimalEdit::fieldValue() const
{
    const std::optional<Decimal> d = decimal();
    return d ? d->toVariant() : QVariant();
}

void DecimalEdit::setFieldValue(const QVariant &v)
{
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        clear();
    else
        setDecimal(Decimal::fromVariant(v));
}

void DecimalEdit::setDecimal(Decimal value)
{
    // As many decimals as the field shows, more when the value has them.
    int shown = kKeptDecimals;
    while (shown > m_decimals && value.rounded(shown - 1, Rounding::TowardZero) == value)
        --shown;
    setText(value.toString(shown, QLatin1Char(',')));
}

namespace {
// An empty date shows as an empty field, not as a date that would not be stored: the earliest
// moment the field takes stands for "empty" and is shown blank.
const QDateTime kEmptyMoment(QDate(100, 1, 1), QTime(0, 0));

// The calendar of an empty field opens on the current month.
class CalendarOnToday final : public QObject {
public:
    CalendarOnToday(DateTimeField *field) : QObject(field), m_field(field) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && m_field->dateTime() == kEmptyMoment)
            if (auto *calendar = qobject_cast<QCalendarWidget *>(watched)) {
                const QDate today = QDate::currentDate();
                calendar->setCurrentPage(today.year(), today.month());
            }
        return false;
    }

private:
    DateTimeField *m_field;
};
} // namespace

DateTimeField::DateTimeField(QWidget *parent) : QDateTimeEdit(parent)
{
    setLocale(dutchLocale());
    setDisplayFormat(QStringLiteral("dd-MM-yyyy HH:mm"));
    setCalendarPopup(true);
    setMinimumDateTime(kEmptyMoment);
    setSpecialValueText(QStringLiteral(" "));
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] { m_empty.changed(); });
}

void DateTimeField::childEvent(QChildEvent *event)
{
    // The calendar is made by the edit when it first pops up (asking for it here would make
    // its month grid and menus for every date field of every screen, most never opened); it
    // is watched from then on, before it first shows.
    if (event->type() == QEvent::ChildPolished && !m_calendarWatched && event->child()->isWidgetType())
        if (auto *calendar = event->child()->findChild<QCalendarWidget *>()) {
            calendar->installEventFilter(new CalendarOnToday(this));
            m_calendarWatched = true;
        }
    QDateTimeEdit::childEvent(event);
}
QVariant DateTimeField::fieldValue() const
{
    const QVariant shown = dateTime() == kEmptyMoment ? QVariant() : m_empty.value(dateTime());
    if (shown.isNull() || (displayedSections() & DateSections_Mask))
        return shown;
    return storedTimeOfDay(time());
}
void DateTimeField::setFieldValue(const QVariant &v)
{
    m_empty.load(v, [&] { setDateTime(v.isNull() ? kEmptyMoment : v.toDateTime()); });
}

CheckField::CheckField(const QString &text, QWidget *parent) : QCheckBox(text, parent) {}

ColourField::ColourField(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    connect(this, &QPushButton::clicked, this, &ColourField::choose);
}

void ColourField::setValue(const QVariant &value)
{
    const QVariant now = value.isNull() ? QVariant() : QVariant(value.toInt());
    const bool changed = now != m_value;
    m_value = now;
    setStyleSheet(m_value.isNull()
                      ? QString()
                      : QStringLiteral("background-color: %1").arg(colourFromWindowsValue(m_value.toInt()).name()));
    if (changed)
        emit valueChanged();
}

void ColourField::choose()
{
    if (const std::optional<QColor> c = askColour(this, colourFromWindowsValue(m_value.toInt())))
        setValue(windowsColourValue(*c));
}

FieldSpec yesNo(const QString &column, const QString &caption)
{
    return choice(column, caption, {{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}});
}

FieldSpec choice(const QString &column, const QString &caption, QList<QPair<QVariant, QString>> choices)
{
    return {column, caption, FieldSpec::Choice, std::move(choices), {}, 0};
}

FieldSpec lookupField(const QString &column, const QString &caption, LookupSource lookup)
{
    return {column, caption, FieldSpec::Lookup, {}, std::move(lookup), 0};
}

FieldSpec lookupField(const QString &column, const QString &caption, LookupSource lookup, const QString &whenEmpty)
{
    return {column, caption, FieldSpec::Lookup, {}, std::move(lookup), 0, whenEmpty};
}

FieldSpec textField(const QString &column, const QString &caption, int width)
{
    return {column, caption, FieldSpec::Text, {}, {}, width};
}

void fillLookup(ValueCombo *combo, const LookupSource &lookup, const QString &whenEmpty)
{
    const QVariant shown = combo->value();
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addChoice(0, QString());
    try {
        if (lookup)
            for (const LookupItem &item : lookup())
                combo->addChoice(item.key, item.text);
    } catch (...) {
        handleException();
    }
    // Shown whether the row holds no value yet (no choice current) or the empty choice.
    const bool empty = combo->count() == 1 && !whenEmpty.isEmpty();
    if (empty) {
        // The hint is read whole in its bubble and the open list; it does not widen the form.
        combo->setMinimumWidth(combo->fontMetrics().averageCharWidth() * 24);
        combo->setItemText(0, whenEmpty);
        combo->setPlaceholderText(whenEmpty);
        combo->setToolTip(whenEmpty);
        combo->setRefillOnOpen([combo, lookup, whenEmpty] { fillLookup(combo, lookup, whenEmpty); });
    } else if (!whenEmpty.isEmpty()) {
        combo->setMinimumWidth(0);
        combo->setPlaceholderText(QString());
        combo->setToolTip(QString());
        combo->setRefillOnOpen({});
    }
    combo->setValue(shown);
}

QWidget *createEditor(const FieldSpec &f, QWidget *parent)
{
    QWidget *editor = nullptr;
    switch (f.kind) {
    case FieldSpec::Integer:
        editor = new IntField(parent);
        break;
    case FieldSpec::Decimal: {
        auto *edit = new DecimalField(parent);
        if (f.width > 0)
            edit->setDecimals(f.width);
        editor = edit;
        break;
    }
    case FieldSpec::Text:
    case FieldSpec::ReadOnly:
    case FieldSpec::Secret: {
        auto *edit = new QLineEdit(parent);
        if (f.width > 0)
            edit->setMaxLength(f.width);
        edit->setReadOnly(f.kind == FieldSpec::ReadOnly);
        // Service passwords and keys are stored for the program to present, never shown in
        // clear: a column that holds a secret is masked whatever kind of field shows it.
        if (f.kind == FieldSpec::Secret || isSecretColumn(f.column))
            edit->setEchoMode(QLineEdit::Password);
        editor = edit;
        break;
    }
    case FieldSpec::DateTime:
        editor = new DateTimeField(parent);
        break;
    case FieldSpec::Time: {
        auto *edit = new DateTimeField(parent);
        edit->setDisplayFormat(QStringLiteral("HH:mm"));
        editor = edit;
        break;
    }
    case FieldSpec::Choice: {
        auto *combo = new ValueCombo(parent);
        for (const auto &[value, text] : f.choices)
            combo->addChoice(value, text);
        editor = combo;
        break;
    }
    case FieldSpec::Lookup: {
        auto *combo = new ValueCombo(parent);
        fillLookup(combo, f.lookup, f.whenEmpty);
        editor = combo;
        break;
    }
    case FieldSpec::Check:
        editor = new CheckField(f.caption, parent);
        break;
    case FieldSpec::Memo:
        editor = new QPlainTextEdit(parent);
        break;
    }
    editor->setObjectName(f.column);
    return editor;
}

QVariant editorValue(const QWidget *editor)
{
    const QMetaProperty user = editor->metaObject()->userProperty();
    if (!user.isValid())
        return {};
    const QVariant value = user.read(editor);
    // An empty text editor gives a null text; text columns take an empty one.
    if (user.metaType().id() == QMetaType::QString && value.toString().isNull())
        return QStringLiteral("");
    return value;
}

void setEditorValue(QWidget *editor, const QVariant &value)
{
    const QMetaProperty user = editor->metaObject()->userProperty();
    if (!user.isValid())
        return;
    // A text editor shows an empty column as an empty text.
    if (user.metaType().id() == QMetaType::QString)
        user.write(editor, value.toString());
    else
        user.write(editor, value);
}

void whenEdited(QWidget *editor, QObject *context, const std::function<void()> &changed)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        QObject::connect(line, &QLineEdit::textChanged, context, changed);
    else if (auto *combo = qobject_cast<QComboBox *>(editor))
        QObject::connect(combo, &QComboBox::currentIndexChanged, context, changed);
    else if (auto *spin = qobject_cast<QSpinBox *>(editor))
        QObject::connect(spin, &QSpinBox::valueChanged, context, changed);
    else if (auto *decimal = qobject_cast<QDoubleSpinBox *>(editor))
        QObject::connect(decimal, &QDoubleSpinBox::valueChanged, context, changed);
    else if (auto *date = qobject_cast<QDateTimeEdit *>(editor))
        QObject::connect(date, &QDateTimeEdit::dateTimeChanged, context, changed);
    else if (auto *check = qobject_cast<QCheckBox *>(editor))
        QObject::connect(check, &QCheckBox::toggled, context, changed);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor))
        QObject::connect(memo, &QPlainTextEdit::textChanged, context, changed);
    else if (auto *colour = qobject_cast<ColourField *>(editor))
        QObject::connect(colour, &ColourField::valueChanged, context, changed);
}

QMap<QString, QWidget *> addFields(QFormLayout *layout, QDataWidgetMapper *mapper, QSqlTableModel *model,
                                   const QList<FieldSpec> &fields)
{
    QMap<QString, QWidget *> editors;
    const QHash<QString, int> limits = textColumnLimits(model->database(), model->tableName());
    for (const FieldSpec &f : fields) {
        QWidget *editor = createEditor(f);
        limitToColumn(editor, limits.value(f.column.toLower()));
        layout->addRow(f.kind == FieldSpec::Check ? QString() : f.caption, editor);
        const int section = model->fieldIndex(f.column);
        Q_ASSERT(section >= 0);
        if (section >= 0)
            mapper->addMapping(editor, section);
        editors.insert(f.column, editor);
    }
    return editors;
}

QVariantMap pickFromList(QWidget *parent, const QString &title, const QList<QPair<QString, QVariantMap>> &rows,
                         const QString &startText, const QString &prompt)
{
    ItemRequest request;
    request.caption = title;
    request.prompt = prompt;
    for (const auto &row : rows)
        request.items << row.first;
    if (!startText.isEmpty())
        for (int i = 0; i < request.items.size(); ++i)
            if (request.items[i].contains(startText, Qt::CaseInsensitive)) {
                request.current = i;
                break;
            }
    const std::optional<qsizetype> at = askItemRow(parent, request);
    return at ? rows.at(*at).second : QVariantMap();
}

std::optional<LookupItem> pickLookup(QWidget *parent, const QString &title, const QList<LookupItem> &items,
                                     const QString &prompt)
{
    QList<QPair<QString, QVariantMap>> rows;
    for (int i = 0; i < items.size(); ++i)
        rows.append({items[i].text, {{QStringLiteral("index"), i}}});
    const QVariantMap chosen = pickFromList(parent, title, rows, {}, prompt);
    if (chosen.isEmpty())
        return std::nullopt;
    return items.at(chosen.value(QStringLiteral("index")).toInt());
}

} // namespace platform

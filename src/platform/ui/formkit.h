#pragma once

#include <platform/lookup.h>
#include <platform/money.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QSpinBox>
#include <QString>
#include <QValidator>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

class QDataWidgetMapper;
class QFormLayout;
class QLayout;
class QSqlTableModel;
class QWidget;

namespace platform {

// The form kit: how one column of a record is edited (field specs and their editors), the
// record pages of a data widget mapper, and the pick-from-list dialog. The maintenance form
// (maintenanceform.h) builds its detail from the same field specs.

// A combo box whose value is the item's data (a code), not its index.
class ValueCombo final : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged USER true)
public:
    explicit ValueCombo(QWidget *parent = nullptr);
    QVariant value() const;
    void setValue(const QVariant &value);
    void addChoice(const QVariant &value, const QString &text) { addItem(text, value); }
    // Run before the list opens; an empty look-up uses it to look again, so a list filled
    // in another window meanwhile is offered without closing this one.
    // Unless `onlyOnOpen`, it runs as well when the combo is shown again (its page or window
    // chosen anew); a long list read only for its choices asks for `onlyOnOpen`.
    void setRefillOnOpen(std::function<void()> refill, bool onlyOnOpen = false)
    {
        m_refill = std::move(refill);
        m_refillOnlyOnOpen = onlyOnOpen;
    }
    void showPopup() override;
signals:
    void valueChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<void()> m_refill;
    bool m_refillOnlyOnOpen = false;
    QVariant m_unchosen;   // the empty value set while nothing is chosen
};

// The code an editable look-up combo stands for (its items' data are the codes): the chosen
// item's own code while the combo shows its text, since items may read the same; else the code
// of the first item that reads as typed; else the typed text itself.
QString typedLookupCode(const QComboBox *combo);

// Whether an editor's column is empty: set when the stored value is loaded, cleared by the
// user's first change.
class EmptyTracker {
public:
    void changed()
    {
        if (!m_loading)
            m_null = false;
    }
    template <typename Show>
    void load(const QVariant &stored, Show show)
    {
        m_loading = true;
        m_null = stored.isNull();
        show();
        m_loading = false;
    }
    QVariant value(const QVariant &shown) const { return m_null ? QVariant() : shown; }

private:
    bool m_null = false, m_loading = false;
};

// Number and date editors that leave an empty column empty unless the user changes it, so
// saving a row never writes values the user did not give.
class IntField final : public QSpinBox {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ fieldValue WRITE setFieldValue USER true)
public:
    explicit IntField(QWidget *parent = nullptr);
    QVariant fieldValue() const;
    void setFieldValue(const QVariant &v);
private:
    EmptyTracker m_empty;
};

// Amounts, percentages and kilometres: shown in the Dutch format ("2,50"); typed with the
// decimal comma or the decimal point alike, whatever the workstation's locale, so "2.5" and
// "2,5" are both two and a half and never twenty-five.
class DecimalField final : public QDoubleSpinBox {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ fieldValue WRITE setFieldValue USER true)
public:
    explicit DecimalField(QWidget *parent = nullptr);
    QVariant fieldValue() const;
    void setFieldValue(const QVariant &v);
    QValidator::State validate(QString &input, int &pos) const override;
    double valueFromText(const QString &text) const override;
private:
    EmptyTracker m_empty;
};

// An exact decimal, typed and shown as text in the Dutch format ("2,50", "1.234,5"; a decimal
// point is taken as well): the value is read from the text with the decimal type, never through
// a binary fraction, so quantities, unit prices and odometer readings keep every digit typed.
// Its value is the decimal's database text (four decimals), null while the field is empty.
class DecimalEdit final : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ fieldValue WRITE setFieldValue USER true)
public:
    explicit DecimalEdit(QWidget *parent = nullptr);
    // The decimals shown (0-4, default 2); a value with more shows all of its own.
    void setDecimals(int decimals);
    int decimals() const { return m_decimals; }
    QVariant fieldValue() const;
    void setFieldValue(const QVariant &v);
    // The value typed; nothing while the field is empty or holds no number yet ("-").
    std::optional<Decimal> decimal() const;
    void setDecimal(Decimal value);

private:
    int m_decimals = 2;
};

// The typed text of a decimal with the locale's own decimal separator: a lone comma or point
// is the decimal separator; where both occur the last one is, and the others group thousands.
QString normaliseDecimalText(const QString &text, const QLocale &locale);

// The locale the program shows numbers and dates in.
QLocale dutchLocale();

// Dates and times as digits: "14-12-2026 09:30" (typed so as well, see datetimetyping.h).
// A field that shows only the time (a time field of the kit) holds a time of day alone and
// stores it as such columns are stored, on the zero date 1899-12-30: never on a day the user
// cannot see (the day the field was made, or today).
class DateTimeField final : public QDateTimeEdit {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ fieldValue WRITE setFieldValue USER true)
public:
    explicit DateTimeField(QWidget *parent = nullptr);
    QVariant fieldValue() const;
    void setFieldValue(const QVariant &v);

protected:
    void childEvent(QChildEvent *event) override;

private:
    EmptyTracker m_empty;
    bool m_calendarWatched = false;
};

// A check box over an integer column: 1 when checked, 0 when not.
class CheckField final : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ fieldValue WRITE setFieldValue USER true)
public:
    explicit CheckField(const QString &text, QWidget *parent = nullptr);
    QVariant fieldValue() const { return isChecked() ? 1 : 0; }
    void setFieldValue(const QVariant &v) { setChecked(v.toInt() == 1); }
};

// A colour kept as a number, the Windows colour value (red in the lowest byte): a button shown
// in the colour that asks for another one through the prompt service when clicked. Empty (null)
// until a colour is given.
class ColourField final : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged USER true)
public:
    explicit ColourField(const QString &text, QWidget *parent = nullptr);
    QVariant value() const { return m_value; }
    void setValue(const QVariant &value);
    // Asks for a colour; a chosen one becomes the value.
    void choose();
signals:
    void valueChanged();

private:
    QVariant m_value;
};

// A look-up list: the items of a table of this or another part of the program.
using LookupSource = std::function<QList<LookupItem>()>;

// How one column of a record is edited.
struct FieldSpec {
    enum Kind { Integer, Text, Secret, Decimal, DateTime, Time, Choice, Lookup, ReadOnly, Check, Memo };
    QString column;
    QString caption;
    Kind kind = Integer;
    QList<QPair<QVariant, QString>> choices;   // Choice: value and text
    LookupSource lookup;                        // Lookup: the items, read when the editor is made
    int width = 0;                              // Text: the longest text; Decimal: decimals (0: two)
    QString whenEmpty;                          // Lookup: shown when the list is empty, where it is filled
};

FieldSpec yesNo(const QString &column, const QString &caption);
FieldSpec choice(const QString &column, const QString &caption, QList<QPair<QVariant, QString>> choices);
FieldSpec lookupField(const QString &column, const QString &caption, LookupSource lookup);
// A look-up whose list the office fills elsewhere: while it is empty its empty choice says where.
FieldSpec lookupField(const QString &column, const QString &caption, LookupSource lookup, const QString &whenEmpty);
FieldSpec textField(const QString &column, const QString &caption, int width = 0);
// A field of `kind` whose column and caption are literals, as the forms list them;
// `width` as FieldSpec::width.
inline FieldSpec field(FieldSpec::Kind kind, const char *column, const char *caption, int width = 0)
{
    return {QLatin1String(column), QString::fromUtf8(caption), kind, {}, {}, width};
}

// Fills a look-up's choice box: an empty choice (0), then the items; the value shown stays.
// A look-up that fails is reported to the exception handler and leaves the box empty. With
// no items the empty choice reads `whenEmpty`, so an empty list says where it is filled, and
// the list is looked up again when the user opens it.
void fillLookup(ValueCombo *combo, const LookupSource &lookup, const QString &whenEmpty = {});

// The editor of a field, named after its column. Secrets are masked. A look-up is filled once
// (fillLookup); a stored code that no choice holds is still shown and kept.
QWidget *createEditor(const FieldSpec &field, QWidget *parent = nullptr);
// The value an editor of the kit holds (its user property) and showing a value in it.
QVariant editorValue(const QWidget *editor);
void setEditorValue(QWidget *editor, const QVariant &value);
// Calls `changed` whenever the editor's value changes (by the user or by the program).
void whenEdited(QWidget *editor, QObject *context, const std::function<void()> &changed);

// Adds an editor per field to the layout and maps it to the model's column. Returns the
// editors by column.
QMap<QString, QWidget *> addFields(QFormLayout *layout, QDataWidgetMapper *mapper, QSqlTableModel *model,
                                   const QList<FieldSpec> &fields);

// A list to pick a row from, with a search box over it; `rows` holds the shown text and the
// row's values. The row whose text holds `startText` is chosen first; `prompt`, when given, is the
// line shown above the search box. Asked through the prompt service (a row question): of rows
// that read the same, the one the user chose. Returns the chosen row's values, empty when
// cancelled.
QVariantMap pickFromList(QWidget *parent, const QString &title, const QList<QPair<QString, QVariantMap>> &rows,
                         const QString &startText = {}, const QString &prompt = {});
// The same over the items of a look-up; nothing when cancelled.
std::optional<LookupItem> pickLookup(QWidget *parent, const QString &title, const QList<LookupItem> &items,
                                     const QString &prompt = {});

} // namespace platform

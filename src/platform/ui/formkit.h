#pragma once

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QDataWidgetMapper;
class QFormLayout;
class QSqlTableModel;
class QWidget;

namespace platform { class Db; }

namespace platform {

// A combo box whose mapped value is the item's data (a code), not its index.
class ValueCombo final : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged USER true)
public:
    explicit ValueCombo(QWidget *parent = nullptr);
    QVariant value() const;
    void setValue(const QVariant &value);
    void addChoice(const QVariant &value, const QString &text) { addItem(text, value); }
signals:
    void valueChanged();
};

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

class DecimalField final : public QDoubleSpinBox {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ fieldValue WRITE setFieldValue USER true)
public:
    explicit DecimalField(QWidget *parent = nullptr);
    QVariant fieldValue() const;
    void setFieldValue(const QVariant &v);
private:
    EmptyTracker m_empty;
};

class DateTimeField final : public QDateTimeEdit {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ fieldValue WRITE setFieldValue USER true)
public:
    explicit DateTimeField(QWidget *parent = nullptr);
    QVariant fieldValue() const;
    void setFieldValue(const QVariant &v);
private:
    EmptyTracker m_empty;
};

// How one column of a record is edited.
struct FieldSpec {
    enum Kind { Integer, Text, Secret, Decimal, DateTime, Time, Choice, Lookup, ReadOnly };
    QString column;
    QString caption;
    Kind kind = Integer;
    QList<QPair<QVariant, QString>> choices;   // Choice: value and text
    QString lookupSql;                          // Lookup: "select key, text ..." with :bedrijf
};

FieldSpec yesNo(const QString &column, const QString &caption);

// Adds an editor per field to the layout and maps it to the model's column. Secrets are
// masked. Look-ups fill from their statement with the company bound; a failing look-up is
// reported to the error handler and the others go on. Returns the editors by column.
QMap<QString, QWidget *> addFields(QFormLayout *layout, QDataWidgetMapper *mapper, QSqlTableModel *model,
                                   platform::Db &db, int company, const QList<FieldSpec> &fields);

// A modal list to pick a row from; `rows` holds the shown text and the row's values.
// Returns the chosen row's values, empty when cancelled.
QVariantMap pickFromList(QWidget *parent, const QString &title, const QList<QPair<QString, QVariantMap>> &rows,
                         const QString &startText = {});

} // namespace platform

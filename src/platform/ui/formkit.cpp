#include "formkit.h"
#include <platform/exceptions.h>

#include <platform/db.h>

#include <QDataWidgetMapper>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QVBoxLayout>

namespace platform {

ValueCombo::ValueCombo(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &ValueCombo::valueChanged);
}

QVariant ValueCombo::value() const { return currentIndex() < 0 ? QVariant() : currentData(); }

void ValueCombo::setValue(const QVariant &value)
{
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toString() == value.toString()) {
            setCurrentIndex(i);
            return;
        }
    setCurrentIndex(-1);
}

IntField::IntField(QWidget *parent) : QSpinBox(parent)
{
    setRange(-2147483647, 2147483647);
    connect(this, &QSpinBox::valueChanged, this, [this] { m_empty.changed(); });
}
QVariant IntField::fieldValue() const { return m_empty.value(value()); }
void IntField::setFieldValue(const QVariant &v) { m_empty.load(v, [&] { setValue(v.toInt()); }); }

DecimalField::DecimalField(QWidget *parent) : QDoubleSpinBox(parent)
{
    setRange(-1e9, 1e9);
    setDecimals(2);
    connect(this, &QDoubleSpinBox::valueChanged, this, [this] { m_empty.changed(); });
}
QVariant DecimalField::fieldValue() const { return m_empty.value(value()); }
void DecimalField::setFieldValue(const QVariant &v) { m_empty.load(v, [&] { setValue(v.toDouble()); }); }

DateTimeField::DateTimeField(QWidget *parent) : QDateTimeEdit(parent)
{
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] { m_empty.changed(); });
}
QVariant DateTimeField::fieldValue() const { return m_empty.value(dateTime()); }
void DateTimeField::setFieldValue(const QVariant &v)
{
    m_empty.load(v, [&] { setDateTime(v.isNull() ? QDateTime(QDate::currentDate(), QTime(0, 0)) : v.toDateTime()); });
}

FieldSpec yesNo(const QString &column, const QString &caption)
{
    return {column, caption, FieldSpec::Choice, {{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}}, {}};
}

QMap<QString, QWidget *> addFields(QFormLayout *layout, QDataWidgetMapper *mapper, QSqlTableModel *model,
                                   platform::Db &db, int company, const QList<FieldSpec> &fields)
{
    QMap<QString, QWidget *> editors;
    for (const FieldSpec &f : fields) {
        QWidget *editor = nullptr;
        switch (f.kind) {
        case FieldSpec::Integer:
            editor = new IntField;
            break;
        case FieldSpec::Decimal:
            editor = new DecimalField;
            break;
        case FieldSpec::Text:
            editor = new QLineEdit;
            break;
        case FieldSpec::ReadOnly: {
            auto *edit = new QLineEdit;
            edit->setReadOnly(true);
            editor = edit;
            break;
        }
        case FieldSpec::Secret: {
            // Service passwords are stored for the program to present, never shown in clear.
            auto *edit = new QLineEdit;
            edit->setEchoMode(QLineEdit::Password);
            editor = edit;
            break;
        }
        case FieldSpec::DateTime:
            editor = new DateTimeField;
            break;
        case FieldSpec::Time: {
            auto *edit = new DateTimeField;
            edit->setDisplayFormat(QStringLiteral("HH:mm"));
            editor = edit;
            break;
        }
        case FieldSpec::Choice: {
            auto *combo = new ValueCombo;
            for (const auto &[value, text] : f.choices)
                combo->addChoice(value, text);
            editor = combo;
            break;
        }
        case FieldSpec::Lookup: {
            auto *combo = new ValueCombo;
            combo->addChoice(0, QString());
            try {
                // The look-ups of subsystems whose tables this database does not hold yet
                // stay empty; the stored code is still shown and kept.
                const QString table = f.lookupSql.section(QLatin1String(" from "), 1).section(QLatin1Char(' '), 0, 0);
                if (!db.tableExists(table)) {
                    editor = combo;
                    break;
                }
                QSqlQuery q = db.prepare(f.lookupSql);
                if (f.lookupSql.contains(QLatin1String(":bedrijf")))
                    q.bindValue(QStringLiteral(":bedrijf"), company);
                db.exec(q);
                while (q.next())
                    combo->addChoice(q.value(0), q.value(1).toString());
            } catch (...) {
                handleException();
            }
            editor = combo;
            break;
        }
        }
        editor->setObjectName(f.column);
        layout->addRow(f.caption, editor);
        const int section = model->fieldIndex(f.column);
        Q_ASSERT(section >= 0);
        if (section >= 0)
            mapper->addMapping(editor, section);
        editors.insert(f.column, editor);
    }
    return editors;
}

QVariantMap pickFromList(QWidget *parent, const QString &title, const QList<QPair<QString, QVariantMap>> &rows,
                         const QString &startText)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&dialog);
    auto *search = new QLineEdit(startText);
    auto *list = new QListWidget;
    for (const auto &row : rows)
        list->addItem(row.first);
    auto filter = [&](const QString &text) {
        bool chosen = false;
        for (int i = 0; i < list->count(); ++i) {
            const bool show = list->item(i)->text().contains(text, Qt::CaseInsensitive);
            list->item(i)->setHidden(!show);
            if (show && !chosen) {
                list->setCurrentRow(i);
                chosen = true;
            }
        }
    };
    QObject::connect(search, &QLineEdit::textChanged, &dialog, filter);
    filter(startText);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(search);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0 || list->currentItem()->isHidden())
        return {};
    return rows.at(list->currentRow()).second;
}

} // namespace platform

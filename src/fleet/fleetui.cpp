#include "fleetui.h"

#include <shell/services.h>

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace fleet {

QWidget *RecordEditors::add(const platform::FieldSpec &field, QFormLayout *into)
{
    return add(field.column, field.caption, platform::createEditor(field, m_owner), into);
}

QWidget *RecordEditors::add(const QString &name, const QString &caption, QWidget *e, QFormLayout *into)
{
    const QString column = name.toLower();
    if (e->objectName().isEmpty())
        e->setObjectName(column);
    m_editors.insert(column, e);
    platform::whenEdited(e, this, [this, column] {
        if (!m_loading)
            emit edited(column);
    });
    if (into)
        into->addRow(caption, e);
    return e;
}

QVariant RecordEditors::value(const QString &column) const
{
    const QWidget *e = m_editors.value(column);
    return e ? platform::editorValue(e) : QVariant();
}

void RecordEditors::setValue(const QString &column, const QVariant &value)
{
    if (QWidget *e = m_editors.value(column))
        platform::setEditorValue(e, value);
}

void RecordEditors::load(const QVariantMap &row)
{
    m_loading = true;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
        platform::setEditorValue(it.value(), row.value(it.key()));
    m_loading = false;
}

void RecordEditors::set(const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        setValue(it.key(), it.value());
}

QVariantMap RecordEditors::values() const
{
    QVariantMap row;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
        row.insert(it.key(), platform::editorValue(it.value()));
    return row;
}

void RecordEditors::setEnabled(const QStringList &columns, bool enabled)
{
    for (const QString &c : columns)
        if (QWidget *e = m_editors.value(c))
            e->setEnabled(enabled);
}

platform::DecimalEdit *odometerEditor(QWidget *parent)
{
    auto *e = new platform::DecimalEdit(parent);
    e->setDecimals(0);
    return e;
}

QVariantMap lookupRow(QWidget *parent, const QString &caption, const QString &prompt,
                      const QList<QPair<QString, QVariantMap>> &rows)
{
    return platform::pickFromList(parent, caption, rows, {}, prompt);
}

QString choiceText(const QStringList &columns)
{
    QStringList shown;
    for (const QString &c : columns)
        if (!c.trimmed().isEmpty())
            shown << c.trimmed();
    return shown.join(QStringLiteral("  -  "));
}

namespace {
const char *const kMonthNames[12] = {"Januari", "Februari", "Maart",     "April",   "Mei",      "Juni",
                                     "Juli",    "Augustus", "September", "Oktober", "November", "December"};
} // namespace

YearMonthTabs::YearMonthTabs(int firstYear, QWidget *parent) : QWidget(parent), m_firstYear(firstYear)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    years = new QTabBar(this);
    years->setObjectName(QStringLiteral("Jaren"));
    const int last = QDate::currentDate().year() + 1;
    for (int y = firstYear; y <= last; ++y)
        years->addTab(QString::number(y));
    years->addTab(QStringLiteral("Alles"));
    months = new QTabBar(this);
    months->setObjectName(QStringLiteral("Maanden"));
    for (const char *m : kMonthNames)
        months->addTab(QString::fromLatin1(m));
    months->addTab(QStringLiteral("Alles"));
    layout->addWidget(years);
    layout->addWidget(months);
    choose(QDate::currentDate().year(), QDate::currentDate().month());
    connect(years, &QTabBar::currentChanged, this, &YearMonthTabs::changed);
    connect(months, &QTabBar::currentChanged, this, &YearMonthTabs::changed);
}

int YearMonthTabs::year() const
{
    return years->currentIndex() == years->count() - 1 ? 0 : years->tabText(years->currentIndex()).toInt();
}

int YearMonthTabs::month() const { return months->currentIndex() == 12 ? 0 : months->currentIndex() + 1; }

void YearMonthTabs::choose(int year, int month)
{
    const QSignalBlocker a(years), b(months);
    years->setCurrentIndex(year == 0 ? years->count() - 1 : std::clamp(year - m_firstYear, 0, years->count() - 2));
    months->setCurrentIndex(month == 0 ? 12 : std::clamp(month - 1, 0, 11));
}

ModuleWindow::ModuleWindow(const QString &caption, QWidget *parent) : QWidget(parent)
{
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    m_body = new QVBoxLayout;
    outer->addLayout(m_body, 1);
    m_docking = new platform::DockButtons(this, [](QWidget *w) { shell::host().dockForm(w); });
    BtnDock = m_docking->BtnDock;
    BtnUnDock = m_docking->BtnUnDock;
    auto *row = new QHBoxLayout;
    row->addWidget(BtnDock);
    row->addWidget(BtnUnDock);
    row->addStretch();
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnSluiten->setObjectName(QStringLiteral("BtnSluiten"));
    connect(BtnSluiten, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(BtnSluiten);
    outer->addLayout(row);
}

} // namespace fleet

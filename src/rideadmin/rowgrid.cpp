#include "rowgrid.h"

#include <platform/ui/formkit.h>
#include <platform/ui/gridkit.h>
#include <platform/ui/maintenanceform.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFormLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>

namespace rideadmin {

QTableWidget *makeGrid(QWidget *parent, const ListColumns &columns)
{
    auto *grid = new QTableWidget(parent);
    grid->setColumnCount(int(columns.size()));
    QStringList titles;
    for (const ListColumn &c : columns)
        titles << QString::fromUtf8(c.title);
    grid->setHorizontalHeaderLabels(titles);
    platform::keepColumnTitlesWhole(grid->horizontalHeader());
    for (int i = 0; i < columns.size(); ++i)
        grid->setColumnHidden(i, !columns[i].shown);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->verticalHeader()->hide();
    return grid;
}

QString cellText(const QString &field, const QVariant &v)
{
    if (v.isNull())
        return {};
    if (field == QLatin1String("pla_datum") || field == QLatin1String("ntr_vanaf") ||
        field == QLatin1String("ntr_tot") || field == QLatin1String("ntr_laatste"))
        return v.toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
    if (field.startsWith(QLatin1String("pla_tijdstip")) || field.endsWith(QLatin1String("_tijd")))
        return v.toDateTime().toString(QStringLiteral("HH:mm"));
    if (field == QLatin1String("pla_datumtijd"))
        return v.toDateTime().toString(QStringLiteral("dd-MM HH:mm"));
    if (field.startsWith(QLatin1String("pla_bedrag")) || field == QLatin1String("pla_netto") ||
        field == QLatin1String("pla_btw") || field == QLatin1String("pla_btw_perc") ||
        field == QLatin1String("pla_totaal"))
        return platform::dutchLocale().toString(v.toDouble(), 'f', 2);
    return v.toString();
}

void fillGrid(QTableWidget *grid, const ListColumns &columns, const QList<QVariantList> &rows, int keepRide)
{
    const QSignalBlocker block(grid);
    grid->setRowCount(0);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(cellText(QString::fromUtf8(columns[c].field), rows[r][c])));
    if (!rows.isEmpty() && !locateRide(grid, columns, rows, keepRide))
        grid->setCurrentCell(0, 0);
}

QVariant currentValue(const QTableWidget *grid, const ListColumns &columns, const QList<QVariantList> &rows,
                      const char *field)
{
    const int r = grid->currentRow(), c = columnIndex(columns, QString::fromUtf8(field));
    if (r < 0 || r >= rows.size() || c < 0)
        return {};
    return rows[r][c];
}

bool locateRide(QTableWidget *grid, const ListColumns &columns, const QList<QVariantList> &rows, int rideId)
{
    const int c = columnIndex(columns, QStringLiteral("pla_id"));
    if (rideId <= 0 || c < 0)
        return false;
    for (int r = 0; r < rows.size(); ++r)
        if (rows[r][c].toInt() == rideId) {
            grid->setCurrentCell(r, c);
            return true;
        }
    return false;
}

QPushButton *addDockBar(QWidget *form, QBoxLayout *outer, platform::DockButtons *&docking,
                        std::function<void(QWidget *)> dock)
{
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    docking = new platform::DockButtons(form, std::move(dock));
    bottom->addWidget(docking->BtnUnDock);
    bottom->addWidget(docking->BtnDock);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), form);
    QObject::connect(close, &QPushButton::clicked, form, &QWidget::close);
    bottom->addWidget(close);
    outer->addLayout(bottom);
    return close;
}

QString joinNonEmpty(const QStringList &values)
{
    QStringList parts;
    for (const QString &v : values)
        if (const QString t = v.trimmed(); !t.isEmpty())
            parts << t;
    return parts.join(QLatin1Char(' '));
}

QVariantMap pickRow(QWidget *parent, const QString &caption, const QString &prompt,
                    const QList<QPair<QString, QVariantMap>> &rows)
{
    return platform::pickFromList(parent, caption, rows, {}, prompt);
}

InfoPages::InfoPages(QWidget *parent) : QTabWidget(parent) {}

int InfoPages::addPage(const QString &title, const QStringList &captions)
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    QMap<QString, QLabel *> values;
    for (const QString &caption : captions) {
        auto *value = new QLabel(page);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(caption, value);
        values.insert(caption, value);
    }
    m_values.append(values);
    return addTab(page, title);
}

int InfoPages::addTextPage(const QString &title)
{
    auto *text = new QTextEdit(this);
    text->setReadOnly(true);
    m_values.append(QMap<QString, QLabel *>());
    const int page = addTab(text, title);
    m_texts.insert(page, text);
    return page;
}

void InfoPages::set(int page, const QString &caption, const QString &value)
{
    if (QLabel *label = m_values.value(page).value(caption))
        label->setText(value);
}

void InfoPages::setText(int page, const QString &text)
{
    if (QTextEdit *edit = m_texts.value(page))
        edit->setPlainText(text);
}

QString InfoPages::value(int page, const QString &caption) const
{
    if (const QLabel *label = m_values.value(page).value(caption))
        return label->text();
    if (const QTextEdit *edit = m_texts.value(page))
        return edit->toPlainText();
    return {};
}

void InfoPages::clearAll()
{
    for (const auto &page : std::as_const(m_values))
        for (QLabel *label : page)
            label->clear();
    for (QTextEdit *edit : std::as_const(m_texts))
        edit->clear();
}

WalkProgress::WalkProgress(QWidget *parent) : QObject(parent)
{
    bar = new QProgressBar(parent);
    bar->setValue(0);
    cancel = new QPushButton(QStringLiteral("Afbreken"), parent);
    cancel->setEnabled(false);
    connect(cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
}

Progress WalkProgress::progress()
{
    m_cancelled = false;
    cancel->setEnabled(true);
    return [this](int done, int total) {
        bar->setMaximum(total);
        bar->setValue(done);
        QCoreApplication::processEvents();
        return !m_cancelled;
    };
}

void WalkProgress::reset()
{
    bar->setValue(0);
    cancel->setEnabled(false);
}

} // namespace rideadmin

#include "gridkit.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>

#include <algorithm>

namespace platform {

namespace {

// Widens the columns of a header that are narrower than their titles (keepColumnTitlesWhole).
class TitleWidthKeeper final : public QObject {
public:
    explicit TitleWidthKeeper(QHeaderView *header) : QObject(header), m_header(header)
    {
        header->installEventFilter(this);
        connect(header, &QHeaderView::sectionCountChanged, this, &TitleWidthKeeper::follow);
        follow();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_header && event->type() == QEvent::Show)
            widen();
        return false;
    }

private:
    // The header's model may be another one now: its titles are followed instead.
    void follow()
    {
        if (m_header->model() != m_model) {
            if (m_model)
                disconnect(m_model, nullptr, this, nullptr);
            m_model = m_header->model();
            if (m_model) {
                connect(m_model, &QAbstractItemModel::headerDataChanged, this, &TitleWidthKeeper::widen);
                connect(m_model, &QAbstractItemModel::modelReset, this, &TitleWidthKeeper::widen);
            }
        }
        widen();
    }

    void widen()
    {
        for (int section = 0; section < m_header->count(); ++section) {
            const QHeaderView::ResizeMode mode = m_header->sectionResizeMode(section);
            const int size = m_header->sectionSize(section);
            if (size == 0 || m_header->isSectionHidden(section)
                || (mode != QHeaderView::Interactive && mode != QHeaderView::Fixed))
                continue;
            if (const int title = m_header->sectionSizeHint(section); size < title)
                m_header->resizeSection(section, title);
        }
    }

    QHeaderView *m_header;
    QPointer<QAbstractItemModel> m_model;
};

} // namespace

void keepColumnTitlesWhole(QHeaderView *header)
{
    if (!header || header->property("zorvanTitlesWhole").toBool())
        return;
    header->setProperty("zorvanTitlesWhole", true);
    new TitleWidthKeeper(header);
}

void setupListGrid(QTableWidget *grid, const QStringList &titles)
{
    grid->setColumnCount(int(titles.size()));
    grid->setHorizontalHeaderLabels(titles);
    keepColumnTitlesWhole(grid->horizontalHeader());
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->setStyleSheet(QStringLiteral("QTableWidget { background: white; alternate-background-color: #FFFBF0; }"
                                       " QTableWidget::item:selected { background: yellow; color: black; }"));
    grid->verticalHeader()->hide();
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
}

void setupListView(QTableView *view)
{
    keepColumnTitlesWhole(view->horizontalHeader());
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setAlternatingRowColors(true);
    view->setStyleSheet(QStringLiteral("QTableView { background: white; alternate-background-color: #FFFBF0; }"
                                       " QTableView::item:selected { background: yellow; color: black; }"));
    view->verticalHeader()->hide();
    // Rows of one height, so a long list is laid out without measuring each row.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
}

QTableWidgetItem *gridCell(const QString &text, Qt::Alignment align)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    return item;
}

QTableWidgetItem *amountCell(const QVariant &amount)
{
    return gridCell(shownAmount(Decimal::fromVariant(amount)), Qt::AlignRight | Qt::AlignVCenter);
}

QString dayText(const QVariant &value) { return value.toDateTime().toString(QStringLiteral("dd-MM-yyyy")); }

ListMoves addListMoves(QWidget *owner, QHBoxLayout *row, QTableWidget *grid)
{
    const auto move = [&](const char *caption, const char *name, std::function<int()> to) {
        auto *b = new QPushButton(QLatin1String(caption), owner);
        b->setObjectName(QLatin1String(name));
        QObject::connect(b, &QPushButton::clicked, grid, [grid, to] {
            if (grid->rowCount() > 0)
                grid->setCurrentCell(std::clamp(to(), 0, grid->rowCount() - 1), 0);
        });
        row->addWidget(b);
        return b;
    };
    ListMoves m;
    m.first = move("|<", "BtnEerste", [] { return 0; });
    m.previous = move("<", "BtnVorige", [grid] { return grid->currentRow() - 1; });
    m.next = move(">", "BtnVolgende", [grid] { return grid->currentRow() + 1; });
    m.last = move(">|", "BtnLaatste", [grid] { return grid->rowCount() - 1; });
    return m;
}

ListMoves addListMoves(QWidget *owner, QHBoxLayout *row, QTableView *view)
{
    const auto move = [&](const char *caption, const char *name, std::function<int()> to) {
        auto *b = new QPushButton(QLatin1String(caption), owner);
        b->setObjectName(QLatin1String(name));
        QObject::connect(b, &QPushButton::clicked, view, [view, to] {
            QAbstractItemModel *model = view->model();
            if (model && model->rowCount() > 0)
                view->setCurrentIndex(model->index(std::clamp(to(), 0, model->rowCount() - 1), 0));
        });
        row->addWidget(b);
        return b;
    };
    const auto current = [view] { return view->currentIndex().isValid() ? view->currentIndex().row() : -1; };
    ListMoves m;
    m.first = move("|<", "BtnEerste", [] { return 0; });
    m.previous = move("<", "BtnVorige", [current] { return current() - 1; });
    m.next = move(">", "BtnVolgende", [current] { return current() + 1; });
    m.last = move(">|", "BtnLaatste", [view] { return view->model() ? view->model()->rowCount() - 1 : 0; });
    return m;
}

void ColourBlockDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QColor colour = m_colour(index.row());
    if (!colour.isValid())
        return QStyledItemDelegate::paint(painter, option, index);
    painter->fillRect(option.rect, colour);
}

QButtonGroup *radioRow(QWidget *parent, QFormLayout *form, const QString &caption, const QStringList &choices)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto *group = new QButtonGroup(parent);
    for (int i = 0; i < choices.size(); ++i) {
        auto *radio = new QRadioButton(choices[i], box);
        group->addButton(radio, i);
        row->addWidget(radio);
    }
    row->addStretch();
    form->addRow(caption, box);
    return group;
}

void checkRadio(QButtonGroup *group, const QVariant &value)
{
    if (QAbstractButton *b = group->button(value.toInt()))
        b->setChecked(true);
}

QTabBar *monthTabs(QWidget *parent)
{
    auto *tabs = new QTabBar(parent);
    tabs->setObjectName(QStringLiteral("Maand"));
    for (const char *m : {"Januari", "Februari", "Maart", "April", "Mei", "Juni", "Juli", "Augustus", "September",
                          "Oktober", "November", "December", "Alles"})
        tabs->addTab(QString::fromLatin1(m));
    return tabs;
}

QTabBar *yearTabs(QWidget *parent, int firstYear)
{
    auto *tabs = new QTabBar(parent);
    tabs->setObjectName(QStringLiteral("Jaartal"));
    for (int year = firstYear; year <= QDate::currentDate().year() + 1; ++year)
        tabs->addTab(QString::number(year));
    tabs->addTab(QStringLiteral("Alles"));
    return tabs;
}

int chosenMonth(const QTabBar *months)
{
    const int index = months->currentIndex();
    return index >= 0 && index < 12 ? index + 1 : 0;
}

int chosenYear(const QTabBar *years, int firstYear)
{
    const int index = years->currentIndex();
    return index >= 0 && index < years->count() - 1 ? firstYear + index : 0;
}

void chooseMonthAndYear(QTabBar *months, QTabBar *years, int firstYear, const QDate &day)
{
    if (day.year() >= firstYear && day.year() - firstYear < years->count() - 1)
        years->setCurrentIndex(day.year() - firstYear);
    months->setCurrentIndex(day.month() - 1);
}

} // namespace platform

#pragma once

// The pieces the document screens (orders, invoices) build their lists and pages from: a
// read-only list grid, its cells, a row of buttons that scrolls sideways and a row of radio
// buttons on a form.
#include <platform/money.h>

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVariant>

#include <functional>

class QButtonGroup;
class QFormLayout;
class QHBoxLayout;
class QHeaderView;
class QPushButton;
class QTabBar;
class QTableView;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace platform {

// Keeps every column of `header` at least as wide as its title, now, when the header first shows
// (after the form gave its columns their widths) and whenever its model, titles or columns
// change: a title is read whole, not cut. A column of no width stays hidden, one that stretches
// or follows its contents keeps doing so, and the user may still narrow a column by hand. The
// list grids below and TDBGridObj keep their titles whole from the start.
void keepColumnTitlesWhole(QHeaderView *header);

// A list grid: read-only, whole rows selected one at a time, white and cream rows, the selected
// cell yellow with black text, no row numbers, a pop-up menu asked for by customContextMenuRequested.
void setupListGrid(QTableWidget *grid, const QStringList &titles);
// The same look and behaviour for a list over a model of its own, which gives the titles.
void setupListView(QTableView *view);
QTableWidgetItem *gridCell(const QString &text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// An amount as the lists show it (shownAmount: "1.234,50"), right aligned.
QTableWidgetItem *amountCell(const QVariant &amount);
// A day as the lists show it, "dd-MM-yyyy".
QString dayText(const QVariant &value);

// The four moves of a list grid ("|<", "<", ">", ">|", named BtnEerste ... BtnLaatste), added to
// `row`.
struct ListMoves {
    QPushButton *first = nullptr, *previous = nullptr, *next = nullptr, *last = nullptr;
};
ListMoves addListMoves(QWidget *owner, QHBoxLayout *row, QTableWidget *grid);
ListMoves addListMoves(QWidget *owner, QHBoxLayout *row, QTableView *view);

// A cell painted as a plain block in the colour its row gives (an invalid colour: the cell as
// usual), as the lists show a row's state.
class ColourBlockDelegate final : public QStyledItemDelegate {
public:
    ColourBlockDelegate(std::function<QColor(int row)> colour, QObject *parent)
        : QStyledItemDelegate(parent), m_colour(std::move(colour))
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    std::function<QColor(int row)> m_colour;
};

// A row of radio buttons added to a form under `caption`; button i stands for the value i.
QButtonGroup *radioRow(QWidget *parent, QFormLayout *form, const QString &caption, const QStringList &choices);
void checkRadio(QButtonGroup *group, const QVariant &value);

// The month tabs "Januari" ... "December" and "Alles", and the year tabs from `firstYear` to the
// year after the current one and "Alles"; the chosen month (1-12) and year, 0 for "Alles".
QTabBar *monthTabs(QWidget *parent);
QTabBar *yearTabs(QWidget *parent, int firstYear);
int chosenMonth(const QTabBar *months);
int chosenYear(const QTabBar *years, int firstYear);
// Chooses the tabs of a day's month and year (a year before the first leaves the tab as it is).
void chooseMonthAndYear(QTabBar *months, QTabBar *years, int firstYear, const QDate &day);

} // namespace platform

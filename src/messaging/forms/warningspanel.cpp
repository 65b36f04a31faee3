#include "warningspanel.h"

#include <messaging/notices.h>

#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace messaging {

WarningsPanel::WarningsPanel(NoticeBoard &board, QWidget *parent) : QWidget(parent), m_board(board)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Lijsten = new QTabWidget(this);
    layout->addWidget(Lijsten);
    for (const QString &name : NoticeBoard::warningLists()) {
        auto *t = new QTableWidget(0, 4, Lijsten);
        t->setObjectName(name);
        t->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Tekst"),
                                      QStringLiteral("Wagen"), QStringLiteral("Chauffeur")});
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->verticalHeader()->hide();
        t->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        Lijsten->addTab(t, NoticeBoard::caption(name));
        fill(name);
    }
    connect(&board, &NoticeBoard::changed, this, &WarningsPanel::fill);
}

QTableWidget *WarningsPanel::table(const QString &list) const
{
    return findChild<QTableWidget *>(list);
}

void WarningsPanel::fill(const QString &list)
{
    QTableWidget *t = table(list);
    if (!t)
        return;
    const QList<Notice> &notices = m_board.list(list);
    t->setRowCount(int(notices.size()));
    for (int i = 0; i < notices.size(); ++i) {
        const Notice &n = notices.at(i);
        const QStringList cells{n.Datum, n.Tekst, n.Wagen, n.Chauffeur};
        for (int c = 0; c < cells.size(); ++c)
            t->setItem(i, c, new QTableWidgetItem(cells.at(c)));
    }
    const int index = Lijsten->indexOf(t);
    Lijsten->setTabText(index,
                        notices.isEmpty()
                            ? NoticeBoard::caption(list)
                            : QStringLiteral("%1 (%2)").arg(NoticeBoard::caption(list)).arg(notices.size()));
}

} // namespace messaging

#include "frmStatusGebruikers.h"

#include "users.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

shell::TFStatusGebruikers *FStatusGebruikers = nullptr;

namespace shell {

TFStatusGebruikers::TFStatusGebruikers(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    FStatusGebruikers = this;
    setObjectName(QStringLiteral("FStatusGebruikers"));
    setWindowTitle(QStringLiteral("Status gebruikers Kavri Zorvan"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    Grid = new QTableWidget(0, 4, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Status"), QStringLiteral("Naam"), QStringLiteral("Computer"),
                                     QStringLiteral("Sinds")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Grid);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    close->setObjectName(QStringLiteral("BtnSluiten"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close);
}

TFStatusGebruikers::~TFStatusGebruikers()
{
    if (FStatusGebruikers == this)
        FStatusGebruikers = nullptr;
}

void TFStatusGebruikers::showEvent(QShowEvent *event)
{
    const QList<SessionRow> rows = sessionRows(m_db, m_company);
    Grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const SessionRow &row = rows[r];
        const QStringList cells = {row.status, row.naam, row.computer, row.sinds};
        for (int c = 0; c < cells.size(); ++c)
            Grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    QDialog::showEvent(event);
}

} // namespace shell

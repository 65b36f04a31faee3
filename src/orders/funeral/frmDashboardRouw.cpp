#include "frmDashboardRouw.h"

#include <platform/exceptions.h>

#include <QComboBox>
#include <QDate>
#include <QDial>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<orders::funeral::TFDashboardOmzetRouw> FDashboardOmzetRouw;
QPointer<orders::funeral::TFDashboardAdministratieRouw> FDashboardAdministratieRouw;

namespace orders::funeral {

namespace {
// The first year the dashboards offer; they run to the year after the current one.
constexpr int kFirstYear = 2013;
} // namespace

TFDashboardRouw::TFDashboardRouw(platform::Db &db, int company, const QString &caption, Figures figures, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_figures(std::move(figures))
{
    setWindowTitle(caption);
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    Jaar = new QComboBox(this);
    Jaar->setObjectName(QStringLiteral("Jaar"));
    const int current = QDate::currentDate().year();
    for (int y = kFirstYear; y <= current + 1; ++y)
        Jaar->addItem(QString::number(y), y);
    Jaar->setCurrentIndex(current - kFirstYear);
    connect(Jaar, &QComboBox::activated, this, [this](int) { chooseYear(year()); });
    top->addWidget(new QLabel(QStringLiteral("Jaar"), this));
    top->addWidget(Jaar);
    top->addStretch();
    outer->addLayout(top);
    auto *grid = new QGridLayout;
    for (int i = 0; i < kDials; ++i) {
        auto *cell = new QVBoxLayout;
        auto *meter = new QDial(this);
        meter->setObjectName(QStringLiteral("Meter%1").arg(i + 1));
        meter->setRange(0, 100);
        meter->setNotchesVisible(true);
        meter->setEnabled(false);
        auto *text = new QLabel(this);
        text->setAlignment(Qt::AlignCenter);
        cell->addWidget(meter);
        cell->addWidget(text);
        grid->addLayout(cell, i / 4, i % 4);
        Meters << meter;
        Teksten << text;
    }
    outer->addLayout(grid, 1);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    close->setObjectName(QStringLiteral("BtnSluit"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    outer->addWidget(close, 0, Qt::AlignRight);
    Aanpasser.setInterval(30000);
    connect(&Aanpasser, &QTimer::timeout, this, [this] { chooseYear(year()); });
}

int TFDashboardRouw::year() const { return Jaar->currentData().toInt(); }

bool TFDashboardRouw::Openen()
{
    for (int i = 0; i < kDials; ++i) {
        Meters[i]->setValue(0);
        Meters[i]->hide();
        Teksten[i]->clear();
        Teksten[i]->hide();
    }
    const YearFigures f = m_figures(m_db, m_company, year());
    m_shown = dashboardDials(f.rows, f.total);
    for (int i = 0; i < m_shown.size(); ++i) {
        Meters[i]->setValue(int(m_shown[i].value.rounded(0).toDouble()));
        Meters[i]->show();
        Teksten[i]->setText(m_shown[i].caption + QStringLiteral(": ") + m_shown[i].value.toString(1, QLatin1Char(',')) + QLatin1Char('%'));
        Teksten[i]->show();
    }
    return true;
}

bool TFDashboardRouw::Sluiten()
{
    m_shown.clear();
    return true;
}

void TFDashboardRouw::chooseYear(int chosen)
{
    const int at = Jaar->findData(chosen);
    if (at >= 0)
        Jaar->setCurrentIndex(at);
    // The timer waits while the dials are redrawn, and runs again whatever happened.
    Aanpasser.stop();
    try {
        Openen();
    } catch (...) {
        platform::handleException(this);
    }
    Aanpasser.start();
}

void TFDashboardRouw::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    chooseYear(year());
}

void TFDashboardRouw::closeEvent(QCloseEvent *event)
{
    Aanpasser.stop();
    Sluiten();
    QDialog::closeEvent(event);
}

TFDashboardOmzetRouw::TFDashboardOmzetRouw(platform::Db &db, int company, QWidget *parent)
    : TFDashboardRouw(db, company, QStringLiteral("Overzicht omzet per subcentrale"), revenueBySubcentral, parent)
{
    setObjectName(QStringLiteral("FDashboardOmzetRouw"));
    FDashboardOmzetRouw = this;
}

TFDashboardAdministratieRouw::TFDashboardAdministratieRouw(platform::Db &db, int company, QWidget *parent)
    : TFDashboardRouw(db, company, QStringLiteral("Overzicht opdrachten per subcentrale"), ordersBySubcentral, parent)
{
    setObjectName(QStringLiteral("FDashboardAdministratieRouw"));
    FDashboardAdministratieRouw = this;
}

} // namespace orders::funeral

#include "frmGrafiefPerMaandWeigeren.h"

#include "refusals.h"

#include <platform/exceptions.h>

#include <QBarCategoryAxis>
#include <QStackedBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace rideadmin {

QPointer<TFGrafiefPerMaandWeigeren> FGrafiefPerMaandWeigeren;

namespace {
const QList<QColor> kBarColours = {QColor(0xE0, 0x40, 0x40), QColor(0x40, 0x80, 0xE0), QColor(0x40, 0xB0, 0x50),
                                   QColor(0xF0, 0xA0, 0x20), QColor(0x90, 0x50, 0xC0), QColor(0x20, 0xB0, 0xB0),
                                   QColor(0xD0, 0x60, 0xA0), QColor(0x80, 0x80, 0x30), QColor(0x60, 0x60, 0x60),
                                   QColor(0xB0, 0x70, 0x40), QColor(0x30, 0x50, 0x90), QColor(0x90, 0xC0, 0x40)};
}

TFGrafiefPerMaandWeigeren::TFGrafiefPerMaandWeigeren(platform::Db &db, QWidget *parent)
    : QDialog(parent), m_db(db)
{
    setWindowTitle(QStringLiteral("Overzicht per maand"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QToolBar(this);
    actAfdrukken = tools->addAction(QStringLiteral("Afdrukken"), this, &TFGrafiefPerMaandWeigeren::Afdrukken);
    actAfdrukken->setToolTip(QStringLiteral("Afdrukken grafiek"));
    actSluiten = tools->addAction(QStringLiteral("Sluiten"), this, &QDialog::close);
    actSluiten->setToolTip(QStringLiteral("Sluit venster"));
    layout->addWidget(tools);
    m_view = new QChartView(this);
    m_view->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(m_view);
    resize(760, 480);
}

QChart *TFGrafiefPerMaandWeigeren::chart() const { return m_view->chart(); }

void TFGrafiefPerMaandWeigeren::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Openen();
}

void TFGrafiefPerMaandWeigeren::Openen()
{
    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("Overzicht geweigerde aanvragen per maand<br><small>Kavri Zorvan Business Suite</small>"));
    chart->legend()->hide();
    try {
        const QList<MonthCount> months = refusalsPerMonth(m_db, QDate::currentDate().year());
        auto *series = new QStackedBarSeries(chart);
        auto *axis = new QBarCategoryAxis(chart);
        // One set per month so that each bar carries its own colour; the sets stack on their
        // own month only and hold nothing on the others.
        series->setBarWidth(0.8);
        QStringList categories;
        for (const MonthCount &m : months)
            categories << QString::number(m.maand);
        for (int i = 0; i < months.size(); ++i) {
            auto *set = new QBarSet(QString::number(months[i].maand));
            set->setColor(kBarColours[(months[i].maand - 1 + kBarColours.size()) % kBarColours.size()]);
            for (int j = 0; j < months.size(); ++j)
                *set << (i == j ? months[i].aantal : 0);
            series->append(set);
        }
        series->setLabelsVisible(true);
        series->setLabelsFormat(QStringLiteral("@value"));
        series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        chart->addSeries(series);
        axis->append(categories);
        chart->addAxis(axis, Qt::AlignBottom);
        series->attachAxis(axis);
    } catch (...) {
        platform::handleException(this);
    }
    QChart *old = m_view->chart();
    m_view->setChart(chart);
    delete old;
}

void TFGrafiefPerMaandWeigeren::Afdrukken()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    // Margins in percent of the page: left 15, top 20, right 15, bottom 20.
    const QRect area(page.x() + page.width() * 15 / 100, page.y() + page.height() * 20 / 100,
                     page.width() * 70 / 100, page.height() * 60 / 100);
    QSize size = m_view->size();
    size.scale(area.size(), Qt::KeepAspectRatio);
    m_view->render(&painter, QRect(area.topLeft(), size));
}

} // namespace rideadmin

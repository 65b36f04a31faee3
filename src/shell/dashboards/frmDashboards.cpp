#include "frmDashboards.h"

#include <shell/host/commands.h>
#include <shell/host/host.h>
#include <shell/host/session.h>

#include <platform/failuretext.h>
#include <platform/db.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/report/layout.h>
#include <platform/report/frmPreview.h>
#include <platform/report/render.h>
#include <platform/report/run.h>
#include <platform/ui/formkit.h>
#include <platform/ui/logo.h>

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

namespace shell {

using dashboards::DayChart;

namespace {

QChartView *newChart(const QString &title, QWidget *parent)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->legend()->hide();
    auto *view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(320, 220);
    return view;
}

void showBars(QChartView *view, const QList<dashboards::Bar> &bars)
{
    QChart *chart = view->chart();
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis);
    auto *set = new QBarSet(chart->title());
    QStringList labels;
    double top = 0;
    for (const dashboards::Bar &b : bars) {
        *set << b.value;
        labels << b.label;
        top = std::max(top, b.value);
    }
    auto *series = new QBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto *x = new QBarCategoryAxis;
    x->append(labels);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto *y = new QValueAxis;
    y->setRange(0, top > 0 ? top * 1.1 : 1);
    y->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
}

} // namespace

// ---- TFBasisGrafieken ---------------------------------------------------------------------------

TFBasisGrafieken::TFBasisGrafieken(platform::Db &db, int company, QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FBasisGrafieken"));
    setWindowTitle(QStringLiteral("Grafieken"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    Datum = new QDateEdit(QDate::currentDate(), this);
    Datum->setCalendarPopup(true);
    Datum->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    bar->addWidget(Datum);
    GeenGroepsvervoer = new QCheckBox(QStringLiteral("Geen groepsvervoer in grafieken weergeven"), this);
    bar->addWidget(GeenGroepsvervoer);
    auto *update = new QPushButton(QStringLiteral("UPDATE GRAFIEKEN"), this);
    bar->addWidget(update);
    bar->addStretch();
    layout->addLayout(bar);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    panels = new QWidget(scroll);
    auto *grid = new QGridLayout(panels);
    for (int i = 0; i < dashboards::kDayCharts; ++i) {
        charts[size_t(i)] = newChart(dashboards::dayChartTitle(DayChart(i)), panels);
        grid->addWidget(charts[size_t(i)], i / 3, i % 3);
    }
    scroll->setWidget(panels);
    layout->addWidget(scroll);
    connect(update, &QPushButton::clicked, this, &TFBasisGrafieken::UpdateGrafiekenClick);
    // Closing the date picker draws the charts of the new day.
    connect(Datum, &QDateEdit::editingFinished, this, &TFBasisGrafieken::UpdateGrafiekenClick);
    // Every ten minutes the picker goes back to today; the charts wait for the next refresh.
    dagTimer = new QTimer(this);
    dagTimer->setInterval(600000);
    connect(dagTimer, &QTimer::timeout, this, [this] { Datum->setDate(QDate::currentDate()); });
    dagTimer->start();
}

void TFBasisGrafieken::Openen() { UpdateGrafiekenClick(); }

void TFBasisGrafieken::UpdateGrafiekenClick()
{
    const bool loggedIn = session().loggedIn();
    panels->setVisible(loggedIn);
    GeenGroepsvervoer->setVisible(loggedIn);
    if (!loggedIn)
        return;
    const bool noGroup = GeenGroepsvervoer->isChecked();
    try {
        for (int i = 0; i < dashboards::kDayCharts; ++i) {
            const auto chart = DayChart(i);
            showBars(charts[size_t(i)], dashboards::dayChart(m_db, m_company, chart, Datum->date(), noGroup));
            charts[size_t(i)]->setToolTip(dashboards::dayChartHint(chart, noGroup));
        }
    } catch (const platform::DbError &e) {
        platform::logLine(platform::failureText(e));
        platform::error(this, e.message());
    }
}

// ---- TFBedrijfsBarometer ------------------------------------------------------------------------

namespace {

struct BarometerColumn {
    const char *column;
    const char *caption;
};
// The columns of the grid and of the printed report, in their order.
const BarometerColumn kColumns[] = {
    {"bar_maand", "Maand"},
    {"bar_ritstaten", "Ritstaten"},
    {"bar_ritstaten_open", "Open"},
    {"bar_ritstaten_afgesloten", "Gesloten"},
    {"bar_tijd_afgesloten", "Tijd controle"},
    {"bar_planning_personen", "Reizigers"},
    {"bar_planning_gereden", "Ritten"},
    {"bar_planning_loos", "Loos"},
    {"bar_planning_bedrag", "Omzet"},
    {"bar_planning_bedrag_rekening", "Rekening"},
    {"bar_planning_bedrag_contant", "Contant"},
    {"bar_lsn_afgedragen", "Afgedragen"},
    {"FakeWerktijd", "Werktijd"},
    {"FakePrestaties", "Prestatie"},
};

struct ChartSpec {
    const char *title;
    QList<const char *> columns;
};
const ChartSpec kBarometerCharts[] = {
    {"Prestatie overzicht ritstaatverwerking", {"bar_ritstaten", "bar_ritstaten_afgesloten", "bar_tijd_afgesloten"}},
    {"Financieel overzicht ritstaatverwerking",
     {"bar_planning_bedrag", "bar_planning_bedrag_rekening", "bar_planning_bedrag_contant"}},
    {"Overzicht kas  afdrachten", {"bar_planning_bedrag_contant", "bar_lsn_afgedragen"}},
    {"Overzicht ritopdrachten", {"bar_planning_gereden", "bar_planning_loos"}},
    {"Overzicht reizigers", {"bar_planning_personen"}},
};

// The printed analysis of one year, on the barometer's rows.
const char *const kBarometerReport = R"(<report title="Bedrijfsanalyse - administratie">
  <page size="A4" orientation="landscape" left="10" top="10" right="10" bottom="10"/>
  <font family="DejaVu Sans" size="8"/>
  <datasets>
    <dataset name="Barometer">
      <sql>select bar_maand, bar_ritstaten, bar_ritstaten_open, bar_ritstaten_afgesloten, bar_tijd_afgesloten,
                  bar_planning_personen, bar_planning_gereden, bar_planning_loos, bar_planning_bedrag,
                  bar_planning_bedrag_rekening, bar_planning_bedrag_contant, bar_lsn_afgedragen,
                  bar_tijd_gewerkt / 60.0 as fakewerktijd, bar_tijd_prestaties / 60.0 as fakeprestaties
           from barometer where bar_bedrijf = :Bedrijf and bar_jaar = :Jaar order by bar_maand</sql>
      <param name="Bedrijf" type="integer">0</param>
      <param name="Jaar" type="integer">0</param>
    </dataset>
    <dataset name="Totalen">
      <sql>select case when sum(bar_ritstaten) &gt; 0 then 100.0 * sum(bar_ritstaten_afgesloten) / sum(bar_ritstaten)
                       else 0 end as pct_ritstaten,
                  case when sum(bar_ritstaten) &gt; 0 then 100.0 * sum(bar_tijd_afgesloten) / sum(bar_ritstaten)
                       else 0 end as pct_tijd,
                  case when sum(bar_planning_bedrag_contant) &gt; 0
                       then 100.0 * sum(bar_lsn_afgedragen) / sum(bar_planning_bedrag_contant) else 0 end as pct_afgedragen
           from barometer where bar_bedrijf = :Bedrijf and bar_jaar = :Jaar</sql>
      <param name="Bedrijf" type="integer">0</param>
      <param name="Jaar" type="integer">0</param>
    </dataset>
  </datasets>
  <band kind="pageheader" height="16">
    <sysdata kind="title" left="0" top="0" width="200" height="7" size="13" bold="true"/>
    %HEADERS%
    <line x1="0" y1="15" x2="277" y2="15" pen="0.3"/>
  </band>
  <band kind="detail" height="5" dataset="Barometer">
    %FIELDS%
  </band>
  <band kind="summary" height="30">
    <line x1="0" y1="1" x2="277" y2="1" pen="0.3"/>
    %SUMS%
    <text left="0" top="9" width="80" height="5">Controle ritstaten %</text>
    <field column="pct_ritstaten" dataset="Totalen" mask="#,##0.00" left="80" top="9" width="25" height="5" align="right"/>
    <text left="0" top="15" width="80" height="5">Controle  tijdsverantwoording %</text>
    <field column="pct_tijd" dataset="Totalen" mask="#,##0.00" left="80" top="15" width="25" height="5" align="right"/>
    <text left="0" top="21" width="80" height="5">Afgedragen contanten %</text>
    <field column="pct_afgedragen" dataset="Totalen" mask="#,##0.00" left="80" top="21" width="25" height="5" align="right"/>
  </band>
  <band kind="pagefooter" height="8">
    <line x1="0" y1="1" x2="277" y2="1" pen="0.2"/>
    <text left="0" top="2" width="100" height="5">Kavri Zorvan Business Suite</text>
    <sysdata kind="datetime" prefix="Afgedrukt op: " mask="dd-MM-yyyy HH:mm" left="177" top="2" width="100" height="5" align="right"/>
  </band>
</report>)";

QString barometerReport()
{
    QString headers, fields, sums;
    const double width = 277.0 / std::size(kColumns);
    int i = 0;
    for (const BarometerColumn &c : kColumns) {
        const QString column = QString::fromLatin1(c.column).toLower();
        const bool money = column.contains(QLatin1String("bedrag")) || column.contains(QLatin1String("afgedragen"));
        const bool hours = column.startsWith(QLatin1String("fake"));
        const QString mask = money || hours ? QStringLiteral(" mask=\"#,##0.00\"") : QString();
        const QString left = QString::number(i * width, 'f', 1), w = QString::number(width - 1, 'f', 1);
        headers += QStringLiteral("<text left=\"%1\" top=\"9\" width=\"%2\" height=\"5\" size=\"7\" bold=\"true\" align=\"right\">%3</text>\n")
                       .arg(left, w, QString::fromUtf8(c.caption));
        fields += QStringLiteral("<field column=\"%1\"%2 left=\"%3\" top=\"0\" width=\"%4\" height=\"4.5\" align=\"right\"/>\n")
                      .arg(column, mask, left, w);
        if (i > 0)
            sums += QStringLiteral("<calc func=\"sum\" column=\"%1\"%2 left=\"%3\" top=\"2\" width=\"%4\" height=\"5\" align=\"right\" bold=\"true\"/>\n")
                        .arg(column, mask, left, w);
        ++i;
    }
    return QString::fromUtf8(kBarometerReport)
        .replace(QLatin1String("%HEADERS%"), headers)
        .replace(QLatin1String("%FIELDS%"), fields)
        .replace(QLatin1String("%SUMS%"), sums);
}

} // namespace

TFBedrijfsBarometer::TFBedrijfsBarometer(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FBedrijfsBarometer"));
    setWindowTitle(QStringLiteral("Bedrijfsbarometer"));
    resize(1100, 700);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Jaartal"), this));
    Jaartal = new QSpinBox(this);
    Jaartal->setRange(1990, 2100);
    Jaartal->setValue(QDate::currentDate().year());
    actieveMaand = QDate::currentDate().month();
    bar->addWidget(Jaartal);
    auto *open = new QPushButton(QStringLiteral("Openen"), this);
    auto *refresh = new QPushButton(QStringLiteral("Gegevens actualiseren"), this);
    auto *report = new QPushButton(QStringLiteral("Afdrukken rapport"), this);
    auto *full = new QPushButton(QStringLiteral("Afdrukken volledige analyse"), this);
    for (QPushButton *b : {open, refresh, report, full})
        bar->addWidget(b);
    bar->addStretch();
    layout->addLayout(bar);
    voortgang = new QProgressBar(this);
    voortgang->setRange(0, 12);
    voortgang->setValue(0);
    layout->addWidget(voortgang);
    tabs = new QTabWidget(this);
    auto *chartPage = new QWidget(tabs);
    auto *grid = new QGridLayout(chartPage);
    for (size_t i = 0; i < charts.size(); ++i) {
        charts[i] = newChart(QString::fromUtf8(kBarometerCharts[i].title), chartPage);
        grid->addWidget(charts[i], int(i) / 3, int(i) % 3);
        // Each chart prints on its own from its pop-up menu.
        charts[i]->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto *print = new QAction(QStringLiteral("Afdrukken"), charts[i]);
        charts[i]->addAction(print);
        connect(print, &QAction::triggered, this, [this, i] {
            QPrinter printer(QPrinter::HighResolution);
            printer.setPageOrientation(QPageLayout::Landscape);
            QPrintDialog dialog(&printer, this);
            if (dialog.exec() != QDialog::Accepted)
                return;
            QPainter painter(&printer);
            charts[i]->render(&painter);
        });
    }
    tabs->addTab(chartPage, QStringLiteral("Grafieken"));
    Data = new QTableWidget(tabs);
    Data->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Data->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabs->addTab(Data, QStringLiteral("Data"));
    layout->addWidget(tabs);
    connect(open, &QPushButton::clicked, this, &TFBedrijfsBarometer::Openen);
    connect(refresh, &QPushButton::clicked, this, &TFBedrijfsBarometer::Bijwerken);
    connect(report, &QPushButton::clicked, this, &TFBedrijfsBarometer::AfdrukkenRapport);
    connect(full, &QPushButton::clicked, this, &TFBedrijfsBarometer::AfdrukkenVolledig);
    Openen();
}

void TFBedrijfsBarometer::Openen()
{
    try {
        QSqlQuery q = m_db.exec(QStringLiteral("select * from barometer where bar_bedrijf = :company and bar_jaar = :year"
                                               " order by bar_maand"),
                                {{QStringLiteral(":company"), m_company}, {QStringLiteral(":year"), Jaartal->value()}});
        Data->clear();
        Data->setRowCount(0);
        QStringList captions;
        for (const BarometerColumn &c : kColumns)
            captions << QString::fromUtf8(c.caption);
        Data->setColumnCount(int(captions.size()));
        Data->setHorizontalHeaderLabels(captions);
        int row = 0;
        while (q.next()) {
            Data->insertRow(row);
            int col = 0;
            for (const BarometerColumn &c : kColumns) {
                const QString name = QString::fromLatin1(c.column);
                QVariant v;
                if (name == QLatin1String("FakeWerktijd"))
                    v = QString::number(q.value(QStringLiteral("bar_tijd_gewerkt")).toDouble() / 60, 'f', 2);
                else if (name == QLatin1String("FakePrestaties"))
                    v = QString::number(q.value(QStringLiteral("bar_tijd_prestaties")).toDouble() / 60, 'f', 2);
                else if (name.contains(QLatin1String("bedrag")) || name.contains(QLatin1String("afgedragen")))
                    v = QString::number(q.value(name).toDouble(), 'f', 2);
                else
                    v = q.value(name);
                auto *item = new QTableWidgetItem(v.toString());
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                Data->setItem(row, col++, item);
            }
            ++row;
        }
        if (actieveMaand >= 1 && actieveMaand <= Data->rowCount())
            Data->selectRow(actieveMaand - 1);
        fillCharts();
    } catch (const platform::DbError &e) {
        platform::logLine(platform::failureText(e));
        platform::error(this, e.message());
    }
}

void TFBedrijfsBarometer::fillCharts()
{
    for (size_t i = 0; i < charts.size(); ++i) {
        QChart *chart = charts[i]->chart();
        chart->removeAllSeries();
        for (QAbstractAxis *axis : chart->axes())
            chart->removeAxis(axis);
        chart->legend()->show();
        double top = 0;
        for (const char *column : kBarometerCharts[i].columns) {
            auto *series = new QLineSeries;
            int col = 0;
            for (const BarometerColumn &c : kColumns) {
                if (QLatin1String(c.column) == QLatin1String(column))
                    break;
                ++col;
            }
            series->setName(QString::fromUtf8(kColumns[col].caption));
            for (int row = 0; row < Data->rowCount(); ++row) {
                const double v = Data->item(row, col) ? Data->item(row, col)->text().toDouble() : 0;
                series->append(Data->item(row, 0)->text().toDouble(), v);
                top = std::max(top, v);
            }
            chart->addSeries(series);
        }
        chart->createDefaultAxes();
        for (QAbstractAxis *axis : chart->axes(Qt::Vertical))
            axis->setRange(0, top > 0 ? top * 1.1 : 1);
        for (QAbstractAxis *axis : chart->axes(Qt::Horizontal)) {
            axis->setRange(1, 12);
            if (auto *months = qobject_cast<QValueAxis *>(axis)) {
                months->setTickCount(12);
                months->setLabelFormat(QStringLiteral("%d"));
            }
        }
    }
}

void TFBedrijfsBarometer::Bijwerken()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de gegevens de actualiseren?"),
                            QStringLiteral("Controle gegevens"))) {
        Openen();
        return;
    }
    try {
        dashboards::rebuildBarometer(m_db, m_company, Jaartal->value(), [this](int month) {
            voortgang->setValue(month);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const platform::DbError &e) {
        // Nothing of the year was changed: the rebuild is one transaction.
        platform::logLine(platform::failureText(e));
        platform::error(this, e.message());
    }
    voortgang->setValue(0);
    Openen();
}

void TFBedrijfsBarometer::AfdrukkenRapport()
{
    try {
        platform::report::ReportRun run(platform::report::parseLayout(barometerReport()), m_db,
                                        [this](platform::report::DatasetParameters &d) {
                                            d.setParameter(QStringLiteral("Bedrijf"), m_company);
                                            d.setParameter(QStringLiteral("Jaar"), Jaartal->value());
                                        });
        platform::report::showPreview(run, this);
    } catch (const std::exception &e) {
        platform::logLine(platform::failureText(e));
        platform::error(this, QString::fromUtf8(e.what()));
    }
}

void TFBedrijfsBarometer::AfdrukkenVolledig()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    voortgang->setRange(0, 6);
    voortgang->setValue(1);
    try {
        platform::report::ReportRun run(platform::report::parseLayout(barometerReport()), m_db,
                                        [this](platform::report::DatasetParameters &d) {
                                            d.setParameter(QStringLiteral("Bedrijf"), m_company);
                                            d.setParameter(QStringLiteral("Jaar"), Jaartal->value());
                                        });
        platform::report::printReport(run, printer);
        printer.setPageOrientation(QPageLayout::Landscape);
        QPainter painter(&printer);
        for (size_t i = 0; i < charts.size(); ++i) {
            if (i > 0)
                printer.newPage();
            charts[i]->render(&painter);
            voortgang->setValue(int(i) + 2);
        }
    } catch (const std::exception &e) {
        platform::logLine(platform::failureText(e));
        platform::error(this, QString::fromUtf8(e.what()));
    }
    voortgang->setRange(0, 12);
    voortgang->setValue(0);
}

// ---- TFDashboardAdministratie -------------------------------------------------------------------

namespace {
const char *const kGauges[] = {"Te vervoeren personen",  "Aantal te vervoeren rolstoelen", "Aantal uit te voeren ritten",
                               "Aantal ritten voor wagens", "Aantal ritten voor bussen", "Aantal ritten voor rolstoelbussen",
                               "Contant omzet",          "Totale omzet"};
} // namespace

TFDashboardAdministratie::TFDashboardAdministratie(platform::Db &db, int company, QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FDashboardAdministratie"));
    setWindowTitle(QStringLiteral("Dashboard"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    Periode = new QComboBox(this);
    Periode->addItems(dashboards::gaugePeriods());
    layout->addWidget(Periode);
    auto *grid = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        auto *box = new QVBoxLayout;
        box->addWidget(new QLabel(QString::fromUtf8(kGauges[i]), this));
        Gauge &g = gauges[size_t(i)];
        g.bar = new QProgressBar(this);
        g.bar->setTextVisible(false);
        g.value = new QLabel(QStringLiteral("0"), this);
        g.value->setAlignment(Qt::AlignCenter);
        QFont f = g.value->font();
        f.setPointSize(f.pointSize() * 2);
        g.value->setFont(f);
        // The amounts start at 1,000; a gauge's scale only grows.
        g.maximum = i >= 6 ? 1000 : 0;
        g.bar->setRange(0, int(std::max(1.0, g.maximum)));
        box->addWidget(g.value);
        box->addWidget(g.bar);
        grid->addLayout(box, i / 4, i % 4);
    }
    layout->addLayout(grid);
    layout->addStretch();
    Aanpasser = new QTimer(this);
    Aanpasser->setInterval(30000);
    connect(Aanpasser, &QTimer::timeout, this, &TFDashboardAdministratie::Bijwerken);
    connect(Periode, &QComboBox::currentIndexChanged, this, &TFDashboardAdministratie::Bijwerken);
}

void TFDashboardAdministratie::Openen()
{
    Bijwerken();
}

void TFDashboardAdministratie::setGauge(int index, double value, bool money)
{
    Gauge &g = gauges[size_t(index)];
    g.maximum = dashboards::raisedMaximum(g.maximum, value);
    g.bar->setRange(0, int(std::max(1.0, g.maximum)));
    g.bar->setValue(int(value));
    g.value->setText(money ? platform::dutchLocale().toString(value, 'f', 2) : QString::number(int(value)));
}

void TFDashboardAdministratie::Bijwerken()
{
    // The timer waits while the figures are read, and runs again afterwards, also after an error.
    Aanpasser->stop();
    try {
        const dashboards::GaugeValues v = dashboards::gaugeValues(
            m_db, m_company, dashboards::gaugePeriodMinutes(Periode->currentIndex()), QDateTime::currentDateTime());
        const double values[] = {double(v.personen), double(v.rolstoelen), double(v.ritten), double(v.wagens),
                                 double(v.bussen),   double(v.rolstoelbussen), v.contant, v.omzet};
        for (int i = 0; i < 8; ++i)
            setGauge(i, values[i], i >= 6);
    } catch (const platform::DbError &e) {
        platform::logLine(platform::failureText(e));
    }
    Aanpasser->start();
}

// ---- TFKavriZorvanDashboard ----------------------------------------------------------------------

TFKavriZorvanDashboard::TFKavriZorvanDashboard(QWidget *mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FKavriZorvanDashboard"));
    setWindowTitle(QStringLiteral("Kavri Zorvan"));
    auto *layout = new QHBoxLayout(this);
    auto *buttons = new QVBoxLayout;
    const QList<QPair<QString, QString>> actions{{QStringLiteral("actRittenscherm"), QStringLiteral("Planbord")},
                                                 {QStringLiteral("actRitaanvraag"), QStringLiteral("Ritaanvraag")},
                                                 {QStringLiteral("actGPSLocaties"), QStringLiteral("GPS Locaties")},
                                                 {QStringLiteral("actDienstgegevens"), QStringLiteral("Dienstgegevens")}};
    for (const auto &[name, caption] : actions) {
        auto *button = new QPushButton(caption, this);
        button->setMinimumSize(260, 80);
        QFont f = button->font();
        f.setPointSize(f.pointSize() + 6);
        button->setFont(f);
        QAction *action = mainWindow ? mainWindow->findChild<QAction *>(name) : nullptr;
        button->setEnabled(action && action->isEnabled());
        if (action)
            connect(button, &QPushButton::clicked, action, &QAction::trigger);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    QLabel *logo = platform::copyBasislogo(this);
    logo->setCursor(Qt::PointingHandCursor);
    layout->addWidget(logo);
    // Clicking the logo closes the window.
    struct LogoClick : QObject {
        using QObject::QObject;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::MouseButtonRelease)
                static_cast<QDialog *>(parent())->accept();
            return false;
        }
    };
    logo->installEventFilter(new LogoClick(this));
}

// ---- the commands --------------------------------------------------------------------------------

void registerDashboardCommands(CommandRegistry &r)
{
    const QString owner = QStringLiteral("shell");
    const QString charts = QStringLiteral("Gra&fieken");
    r.add({.objectName = QStringLiteral("ActBasisGrafieken"), .menu = charts, .caption = QStringLiteral("Vervoersgrafieken"),
           .category = QStringLiteral("Grafieken"), .show = Show::Docked,
           .open =
               [](ModuleContext &c) -> QWidget * {
                   auto *form = new TFBasisGrafieken(c.db(), c.company(), c.parent);
                   form->setWindowFlag(Qt::Window);
                   form->Openen();
                   return form;
               },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actDashboardAdministratie"), .menu = charts,
           .caption = QStringLiteral("Dashboard"), .category = QStringLiteral("Grafieken"), .show = Show::Docked,
           .open =
               [](ModuleContext &c) -> QWidget * {
                   auto *form = new TFDashboardAdministratie(c.db(), c.company(), c.parent);
                   form->setWindowFlag(Qt::Window);
                   form->Openen();
                   return form;
               },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actBarometer"), .menu = charts, .caption = QStringLiteral("Barometer"),
           .category = QStringLiteral("Grafieken"), .show = Show::Run,
           .open =
               [](ModuleContext &c) {
                   TFBedrijfsBarometer form(c.db(), c.company(), c.parent);
                   form.exec();
               },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actiZorvan"), .menu = QStringLiteral("Bestand"),
           .caption = QStringLiteral("Dashboard"), .category = QStringLiteral("Overig"),
           .hint = QStringLiteral("Kavri Zorvan dashboard"), .show = Show::Run,
           .open =
               [](ModuleContext &c) {
                   TFKavriZorvanDashboard form(c.parent);
                   form.exec();
               },
           .owner = owner});
}

} // namespace shell

#include "frmReserveringen.h"

#include "debtorpick.h"

#include <dispatch/services.h>
#include <intake/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/ui/formkit.h>
#include <platform/ui/maintenanceform.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace rideadmin {

QPointer<TFReserveringen> FReserveringen;

namespace {

const char *const kMonths[] = {"Januari", "Februari", "Maart",     "April",   "Mei",      "Juni",
                               "Juli",    "Augustus", "September", "Oktober", "November", "December"};

int column(const char *name) { return int(agendaColumns().indexOf(QLatin1String(name))); }

QString shown(const QString &columnName, const QVariant &v)
{
    if (v.isNull())
        return {};
    if (columnName == QLatin1String("pla_datum"))
        return v.toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
    if (columnName.startsWith(QLatin1String("pla_tijdstip")))
        return v.toDateTime().toString(QStringLiteral("HH:mm"));
    if (columnName == QLatin1String("pla_netto") || columnName == QLatin1String("pla_btw_perc") ||
        columnName == QLatin1String("pla_btw") || columnName == QLatin1String("pla_totaal"))
        return platform::dutchLocale().toString(v.toDouble(), 'f', 2);
    if (columnName == QLatin1String("pla_rolstoel"))
        return v.toInt() == 1 ? QStringLiteral("Ja") : QStringLiteral("Nee");
    if (columnName == QLatin1String("pla_status"))
        return agendaStatusText(v.toString());
    return v.toString();
}

} // namespace

TFReserveringen::TFReserveringen(platform::Db &db, int company, int subCentral, std::function<void(QWidget *)> dock,
                                 QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company), m_subCentral(subCentral)
{
    setWindowTitle(QStringLiteral("Reserveringen"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    connect(MonthCalendar1, &QCalendarWidget::clicked, this, &TFReserveringen::MonthCalendar1Click);
    left->addWidget(MonthCalendar1);
    const auto button = [&](const QString &text, void (TFReserveringen::*slot)()) {
        auto *b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, slot);
        left->addWidget(b);
        return b;
    };
    Button1 = button(QStringLiteral("ZOEKEN"), &TFReserveringen::Button1Click);
    Button2 = button(QStringLiteral("INFO"), &TFReserveringen::Button2Click);
    Button3 = button(QStringLiteral("WIJZIGEN"), &TFReserveringen::Button3Click);
    Button4 = button(QStringLiteral("VERWIJDEREN"), &TFReserveringen::Button4Click);
    FilterDebiteur = button(QStringLiteral("FILTER DEBITEUR"), &TFReserveringen::FilterDebiteurClick);
    FilterDebiteur->setToolTip(QStringLiteral("Filter dagplanning per debiteur"));
    AutomatischZoeken = new QCheckBox(QStringLiteral("Automatisch zoeken"), this);
    left->addWidget(AutomatischZoeken);
    left->addStretch();
    body->addLayout(left);

    auto *right = new QVBoxLayout;
    auto *tabs = new QHBoxLayout;
    Maand = new QTabBar(this);
    for (const char *m : kMonths)
        Maand->addTab(QString::fromLatin1(m));
    Maand->addTab(QStringLiteral("Alles"));
    Jaartal = new QTabBar(this);
    // The years run up to next year, so the agenda never runs out of year tabs.
    for (int y = kAgendaFirstYear; y <= QDate::currentDate().year() + 1; ++y)
        Jaartal->addTab(QString::number(y));
    Jaartal->addTab(QStringLiteral("Alles"));
    const auto tabChanged = [this] {
        if (m_settingTabs)
            return;
        formateerOrdersSQL();
        Sluiten();
        Openen();
    };
    connect(Maand, &QTabBar::tabBarClicked, this, [this, tabChanged](int index) {
        Maand->setCurrentIndex(index);
        tabChanged();
    });
    connect(Jaartal, &QTabBar::tabBarClicked, this, [this, tabChanged](int index) {
        Jaartal->setCurrentIndex(index);
        tabChanged();
    });
    tabs->addWidget(Maand, 1);
    tabs->addWidget(Jaartal);
    right->addLayout(tabs);
    DBGrid2 = new QTableWidget(this);
    DBGrid2->setColumnCount(int(agendaTitles().size()));
    DBGrid2->setHorizontalHeaderLabels(agendaTitles());
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(DBGrid2, &QTableWidget::currentCellChanged, this, [this] { DADOPlanningDataChange(); });
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this] { Button2Click(); });
    right->addWidget(DBGrid2, 1);
    body->addLayout(right, 1);
    outer->addLayout(body, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    docking = new platform::DockButtons(this, std::move(dock));
    bottom->addWidget(docking->BtnUnDock);
    bottom->addWidget(docking->BtnDock);
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(BtnSluiten, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(BtnSluiten);
    outer->addLayout(bottom);
    DADOPlanningDataChange();
}

void TFReserveringen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_open)
        return;
    const QDate today = QDate::currentDate();
    MonthCalendar1->setSelectedDate(today);
    m_settingTabs = true;
    Jaartal->setCurrentIndex(today.year() - kAgendaFirstYear);
    Maand->setCurrentIndex(today.month() - 1);
    m_settingTabs = false;
    m_filter = AgendaFilter::ofDay(today);
    Openen();
}

void TFReserveringen::closeEvent(QCloseEvent *event)
{
    Sluiten();
    QWidget::closeEvent(event);
}

void TFReserveringen::Openen()
{
    if (m_open)
        return;
    try {
        m_rows = readAgenda(m_db, m_company, m_filter, m_subCentral);
        m_open = true;
    } catch (...) {
        m_rows = {};
        platform::handleException(this);
    }
    fill();
}

void TFReserveringen::Sluiten()
{
    m_open = false;
    m_rows = {};
    fill();
}

void TFReserveringen::fill()
{
    DBGrid2->setRowCount(0);
    DBGrid2->setRowCount(int(m_rows.rows.size()));
    const QStringList &columns = agendaColumns();
    for (int r = 0; r < m_rows.rows.size(); ++r)
        for (int c = 0; c < columns.size(); ++c)
            DBGrid2->setItem(r, c, new QTableWidgetItem(shown(columns[c], m_rows.rows[r][c])));
    if (!m_rows.rows.isEmpty())
        DBGrid2->setCurrentCell(0, 0);
    DADOPlanningDataChange();
}

int TFReserveringen::currentRide() const
{
    const int r = DBGrid2->currentRow();
    return r >= 0 && r < m_rows.rows.size() ? m_rows.rows[r][column("pla_id")].toInt() : 0;
}

QString TFReserveringen::currentStatus() const
{
    const int r = DBGrid2->currentRow();
    return r >= 0 && r < m_rows.rows.size() ? m_rows.rows[r][column("pla_status")].toString() : QString();
}

void TFReserveringen::DADOPlanningDataChange()
{
    const bool ride = currentRide() > 0;
    const bool waiting = ride && currentStatus() == QLatin1String("W");
    Button2->setEnabled(ride);
    Button3->setEnabled(waiting);
    Button4->setEnabled(waiting);
}

void TFReserveringen::locate(int rideId)
{
    for (int r = 0; r < m_rows.rows.size(); ++r)
        if (m_rows.rows[r][column("pla_id")].toInt() == rideId) {
            DBGrid2->setCurrentCell(r, 0);
            return;
        }
}

void TFReserveringen::formateerOrdersSQL()
{
    const int year = Jaartal->currentIndex() == Jaartal->count() - 1 ? 0 : kAgendaFirstYear + Jaartal->currentIndex();
    const int month = Maand->currentIndex() == Maand->count() - 1 ? 0 : Maand->currentIndex() + 1;
    FilterPerDebiteur = 0;
    m_filter = {year, year > 0 ? month : 0, 0, 0};
}

void TFReserveringen::Button1Click()
{
    FilterPerDebiteur = 0;
    m_filter = AgendaFilter::ofDay(MonthCalendar1->selectedDate());
    Sluiten();
    Openen();
}

void TFReserveringen::MonthCalendar1Click()
{
    if (AutomatischZoeken->isChecked())
        Button1Click();
}

void TFReserveringen::FilterDebiteurClick()
{
    FilterPerDebiteur = 0;
    const int debtor = pickDebtor(this, m_db, m_company, "Zoeken debiteur");
    if (debtor <= 0)
        return;
    FilterPerDebiteur = debtor;
    m_filter = AgendaFilter::ofDay(MonthCalendar1->selectedDate());
    m_filter.debtor = debtor;
    Sluiten();
    Openen();
}

void TFReserveringen::Button2Click()
{
    if (const int ride = currentRide())
        dispatch::ToonRitopdracht(ride);
}

void TFReserveringen::Button3Click()
{
    const int ride = currentRide();
    if (ride <= 0 || currentStatus() != QLatin1String("W"))
        return;
    try {
        shell::openWindow(shell::WindowIds::Ritaanvraag, QStringLiteral("ritaanvraag"), this, ride);
    } catch (...) {
        platform::handleException(this);
    }
    Sluiten();
    Openen();
    locate(ride);
}

void TFReserveringen::Button4Click()
{
    const int ride = currentRide();
    if (ride <= 0 || currentStatus() != QLatin1String("W"))
        return;
    try {
        shell::openWindow(shell::WindowIds::VerwijderenRitopdracht, QStringLiteral("verwijderen ritopdracht"), this, ride);
    } catch (...) {
        platform::handleException(this);
    }
    Sluiten();
    Openen();
}

} // namespace rideadmin

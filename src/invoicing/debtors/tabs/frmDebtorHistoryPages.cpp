#include "frmDebtorHistoryPages.h"

#include "../debtorreports.h"
#include "../debtorrules.h"
#include "../../invoices/invoicestore.h"

#include <shell/host/commands.h>
#include <shell/host/ownerservices.h>
#include <shell/company/companies.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/documentstore.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/gridkit.h>
#include <platform/ui/wraprow.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace invoicing {

namespace {

using literals::s;

const QStringList kPeriodMonths = {s("Januari"), s("Februari"), s("Maart"), s("April"), s("Mei"), s("Juni"), s("Juli"),
                             s("Augustus"), s("September"), s("Oktober"), s("November"), s("December")};
const QStringList kScheduleDays = {s("Maandag"), s("Dinsdag"), s("Woensdag"), s("Donderdag"), s("Vrijdag"), s("Zaterdag"),
                               s("Zondag")};
const QStringList kScheduleColumns = {s("ma"), s("di"), s("wo"), s("do"), s("vr"), s("za"), s("zo")};
constexpr int kPeriodFirstYear = 2008;

QString pageDate(const QVariant &v, const char *format = "dd-MM-yyyy")
{
    const QDateTime d = v.toDateTime();
    return d.isValid() ? d.toString(QString::fromLatin1(format)) : QString();
}

QString pageTime(const QVariant &v)
{
    const QDateTime d = v.toDateTime();
    if (d.isValid())
        return d.toString(s("HH:mm"));
    const QTime t = v.toTime();
    return t.isValid() ? t.toString(s("HH:mm")) : QString();
}

QString pageMoney(const QVariant &v) { return platform::Decimal::fromVariant(v).toString(2, ','); }

QString pageYesNo(const QVariant &v) { return v.toInt() == 1 ? s("Ja") : s("Nee"); }

void fillPageGrid(QTableWidget *grid, const QList<QStringList> &cells)
{
    const QSignalBlocker quiet(grid);
    const int current = grid->currentRow();
    grid->setRowCount(int(cells.size()));
    for (int r = 0; r < cells.size(); ++r)
        for (int c = 0; c < cells[r].size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(cells[r][c]));
    grid->setCurrentCell(cells.isEmpty() ? -1 : std::clamp(current, 0, int(cells.size()) - 1), 0);
}

// The row of the page's list under the grid's current line (empty when there is none).
QVariantMap currentPageRow(const QTableWidget *grid, const QList<QVariantMap> &rows)
{
    const int r = grid->currentRow();
    return r >= 0 && r < rows.size() ? rows[r] : QVariantMap();
}

// Makes the line of the ride `plaId` current; false when the list does not hold it.
bool selectPageRide(QTableWidget *grid, const QList<QVariantMap> &rows, int plaId)
{
    for (int r = 0; r < rows.size(); ++r)
        if (rows[r].value(s("pla_id")).toInt() == plaId) {
            grid->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

QPushButton *pageButton(QWidget *parent, const QString &caption, const QString &hint, std::function<void()> action)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(caption);
    b->setToolTip(hint);
    QObject::connect(b, &QPushButton::clicked, parent, std::move(action));
    return b;
}

// Whether the main window offers a command to this user now (its action is enabled); without a
// main window (a test) only the rights layers would tell, and they let it pass.
bool mainCommandEnabled(const char *objectName)
{
    QWidget *main = shell::host().mainWidget();
    const QAction *action = main ? main->findChild<QAction *>(QString::fromLatin1(objectName)) : nullptr;
    return !action || action->isEnabled();
}

} // namespace

// ---- the period tabs -----------------------------------------------------------------------------

PeriodTabs::PeriodTabs(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Jaren = new QTabBar(this);
    Jaren->setObjectName(s("Jaren"));
    Jaren->setShape(QTabBar::RoundedWest);
    for (int y = kPeriodFirstYear; y <= QDate::currentDate().year() + 1; ++y) {
        m_years.append(y);
        Jaren->addTab(QString::number(y));
    }
    Jaren->addTab(s("Alles"));
    Maanden = new QTabBar(this);
    Maanden->setObjectName(s("Maanden"));
    for (const QString &m : kPeriodMonths)
        Maanden->addTab(m);
    Maanden->addTab(s("Alles"));
    // The years scroll within the page's height rather than stretching it.
    Jaren->setUsesScrollButtons(true);
    Jaren->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    layout->addWidget(Jaren);
    m_content = new QVBoxLayout;
    m_content->addWidget(Maanden);
    layout->addLayout(m_content, 1);
    setPeriod({QDate::currentDate().year(), QDate::currentDate().month()});
    connect(Jaren, &QTabBar::currentChanged, this, &PeriodTabs::changed);
    connect(Maanden, &QTabBar::currentChanged, this, &PeriodTabs::changed);
}

Period PeriodTabs::period() const
{
    const int y = Jaren->currentIndex(), m = Maanden->currentIndex();
    return {y >= 0 && y < m_years.size() ? m_years[y] : 0, m >= 0 && m < 12 ? m + 1 : 0};
}

void PeriodTabs::setPeriod(Period p)
{
    const QSignalBlocker quietYears(Jaren), quietMonths(Maanden);
    const qsizetype y = m_years.indexOf(p.year);
    Jaren->setCurrentIndex(y >= 0 ? int(y) : Jaren->count() - 1);
    Maanden->setCurrentIndex(p.month >= 1 && p.month <= 12 ? p.month - 1 : 12);
}

// ---- a page of the debtor --------------------------------------------------------------------------

DebtorPage::DebtorPage(platform::Db &db, int company, QWidget *parent) : QWidget(parent), m_db(db), m_company(company) {}

void DebtorPage::showDebtor(const PageDebtor &debtor)
{
    m_debtor = debtor;
    if (isVisible())
        reload();
}

void DebtorPage::reload()
{
    try {
        fill();
    } catch (...) {
        platform::handleException(this);
    }
}

void DebtorPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    reload();
}

QTableWidget *DebtorPage::makeGrid(const QStringList &titles)
{
    auto *grid = new QTableWidget(0, int(titles.size()), this);
    grid->setHorizontalHeaderLabels(titles);
    platform::keepColumnTitlesWhole(grid->horizontalHeader());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    return grid;
}

// ---- "Ritten" -----------------------------------------------------------------------------------------

RidesPage::RidesPage(platform::Db &db, int company, int user, std::function<void()> newRide, QWidget *parent)
    : DebtorPage(db, company, parent), m_user(user)
{
    setObjectName(s("Ritten"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    periode = new PeriodTabs(this);
    page->addWidget(periode);
    QVBoxLayout *layout = periode->content();
    grid = makeGrid({s("Datum"), s("Tijd"), s("S"), s("Soort"), s("Reiziger"), s("Ophaaladres"), s("Plaats"),
                     s("Bestemming"), s("Plaats"), s("Totaal"), s("Wagen"), s("Chauffeur"), s("Ritstaat"), s("Ritnummer")});
    grid->setObjectName(s("ADORITTEN"));
    layout->addWidget(grid, 1);
    auto *buttons = new platform::WrapRow;
    BtnNieuw = pageButton(this, s("Nieuw"), s("Invoeren nieuwe ritopdracht"), std::move(newRide));
    BtnWijzigen = pageButton(this, s("Wijzigen"), s("Wijzigen ritopdracht"), [this] { Wijzigen(); });
    BtnOpenRitstaat = pageButton(this, s("Open ritstaat"), s("Openen van de ritstaat van deze rit"), [this] { OpenRitstaat(); });
    BtnAfdrukken = pageButton(this, s("Afdrukken"), s("Afdrukken ritten van deze debiteur"), [this] { Afdrukken(); });
    for (QPushButton *b : {BtnNieuw, BtnWijzigen, BtnOpenRitstaat, BtnAfdrukken})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    menu = new QMenu(this);
    actTransacties = menu->addAction(s("Transacties van de rit"), this, [this] { Transacties(); });
    actVerwijderen = menu->addAction(s("Verwijderen van de rit"), this, [this] { Verwijderen(); });
    actKoppelen = menu->addAction(s("Koppel aan een ritstaat"), this, [this] { Koppelen(); });
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
    connect(grid, &QTableWidget::currentCellChanged, this, [this] { enableActions(); });
    connect(periode, &PeriodTabs::changed, this, [this] { reload(); });
    enableActions();
}

void RidesPage::fill()
{
    m_rows = m_debtor.rei_id > 0 ? debtorRides(m_db, m_company, m_debtor.rei_id, periode->period()) : QList<QVariantMap>();
    QList<QStringList> cells;
    for (const QVariantMap &r : std::as_const(m_rows))
        cells.append({pageDate(r.value(s("pla_datum"))), pageTime(r.value(s("pla_tijdstip"))), r.value(s("pla_status")).toString(),
                      r.value(s("pla_soortrit")).toString(), r.value(s("pla_naam_reiziger")).toString(),
                      (r.value(s("pla_ophstraat")).toString() + QLatin1Char(' ') + r.value(s("pla_ophnummer")).toString()).trimmed(),
                      r.value(s("pla_ophstad")).toString(),
                      (r.value(s("pla_besstraat")).toString() + QLatin1Char(' ') + r.value(s("pla_bestnummer")).toString()).trimmed(),
                      r.value(s("pla_beststad")).toString(), pageMoney(r.value(s("pla_totaal"))),
                      r.value(s("wag_kavri")).toString(), r.value(s("chf_zoeknaam")).toString(),
                      r.value(s("pla_lsn")).toString(), r.value(s("pla_id")).toString()});
    fillPageGrid(grid, cells);
    enableActions();
    emit reloaded();
}

QVariantMap RidesPage::currentRide() const
{
    return currentPageRow(grid, m_rows);
}

bool RidesPage::selectRide(int plaId)
{
    return selectPageRide(grid, m_rows, plaId);
}

void RidesPage::enableActions()
{
    const QVariantMap r = currentRide();
    const QString status = r.value(s("pla_status")).toString();
    BtnWijzigen->setEnabled(r.value(s("pla_mut")).toInt() == 1 && r.value(s("pla_soortrit")).toString() == s("S")
                            && status == s("W"));
    BtnOpenRitstaat->setEnabled(r.value(s("pla_lsn")).toInt() > 0 && mainCommandEnabled("actRitstaten"));
    actVerwijderen->setEnabled(status == s("W"));
    actTransacties->setEnabled(!r.isEmpty());
    actKoppelen->setEnabled(!r.isEmpty());
}

void RidesPage::Wijzigen()
{
    const int ride = currentRide().value(s("pla_id")).toInt();
    if (ride <= 0 || !BtnWijzigen->isEnabled())
        return;
    shell::HandOver &h = shell::session().handOver;
    h.isHistorieRit = false;
    shell::openWindow(shell::WindowIds::Ritaanvraag, s("Ritaanvraag"), this, ride);
    reload();
    selectRide(ride);
}

void RidesPage::OpenRitstaat()
{
    const QVariantMap r = currentRide();
    if (r.value(s("pla_lsn")).toInt() <= 0 || !mainCommandEnabled("actRitstaten"))
        return;
    const Period p = periode->period();
    shell::openWindow(shell::WindowIds::OpenRitstaat, s("Ritstaatverwerking"), this,
                      QVariantMap{{s("ritstaat"), r.value(s("pla_lsn"))}, {s("rit"), r.value(s("pla_id"))},
                                  {s("maand"), p.month}, {s("jaar"), p.year}});
}

void RidesPage::Afdrukken()
{
    if (m_debtor.rei_kavri > 0)
        shell::openWindow(shell::WindowIds::RittenPerDebiteur, s("Afdrukken ritten per debiteur"), this, m_debtor.rei_kavri);
}

void RidesPage::Transacties()
{
    const int ride = currentRide().value(s("pla_id")).toInt();
    if (ride <= 0)
        return;
    shell::session().handOver.TransactiesRit = ride;
    shell::openWindow(shell::WindowIds::TransactiesPerRit, s("Transacties per rit"), this, ride);
}

void RidesPage::Verwijderen()
{
    const QVariantMap r = currentRide();
    if (r.value(s("pla_status")).toString() != s("W"))
        return;
    shell::openWindow(shell::WindowIds::VerwijderenRitopdracht, s("Verwijderen ritopdracht"), this, r.value(s("pla_id")));
    emit debtorScreenChanged(m_debtor.rei_id);
    reload();
}

void RidesPage::Koppelen()
{
    const QVariantMap r = currentRide();
    const int ride = r.value(s("pla_id")).toInt();
    if (ride <= 0)
        return;
    if (platform::showMessage(this, {platform::MessageKind::Warning, s("Koppelen ritstaat"),
                                     s("Wenst u deze rit te koppelen aan een ritstaat?"),
                                     platform::Button::Yes | platform::Button::No, platform::Button::No})
        != platform::Button::Yes)
        return;
    const QVariantList sheet =
        shell::openWindow(shell::WindowIds::OpenstaandeRitstaten, s("Selecteer openstaande ritstaat"), this).toList();
    if (sheet.size() != 3)
        return;
    const int lsn = sheet[0].toInt(), wag = sheet[1].toInt(), chf = sheet[2].toInt();
    try {
        const QString refusal =
            shell::required(shell::owners().linkRideToSheet, "linkRideToSheet")(m_db, m_company, m_user, ride, lsn, wag, chf);
        if (!refusal.isEmpty())
            platform::warning(this, refusal, s("Koppelen ritstaat"));
        else
            shell::session().sheetChanged(lsn);
    } catch (...) {
        platform::handleException(this);
    }
    reload();
    selectRide(ride);
}

// ---- "Facturen" ---------------------------------------------------------------------------------------

InvoicesPage::InvoicesPage(platform::Db &db, int company, QWidget *parent) : DebtorPage(db, company, parent)
{
    setObjectName(s("Facturen"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    periode = new PeriodTabs(this);
    page->addWidget(periode);
    QVBoxLayout *layout = periode->content();
    grid = makeGrid({s("M"), s("Factuur"), s("Order"), s("Factuurdatum"), s("Naam"), s("Betreft"), s("Netto"), s("BTW"),
                     s("Totaal"), s("Betaald"), s("Digitaal")});
    grid->setObjectName(s("ADOOpdrachten"));
    layout->addWidget(grid, 1);
    auto *buttons = new platform::WrapRow;
    BtnFactuurAfdruk = pageButton(this, s("Factuur afdruk"), s("Afdrukken van de factuur"), [this] { FactuurAfdruk(); });
    buttons->addWidget(BtnFactuurAfdruk);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { OpenDigitaleFactuur(); });
    connect(grid, &QTableWidget::currentCellChanged, this,
            [this] { BtnFactuurAfdruk->setEnabled(currentInvoice().value(s("opd_factuur")).toInt() > 0); });
    connect(periode, &PeriodTabs::changed, this, [this] { reload(); });
    BtnFactuurAfdruk->setEnabled(false);
}

void InvoicesPage::fill()
{
    m_rows = m_debtor.rei_id > 0 ? debtorInvoices(m_db, m_company, m_debtor.rei_id, periode->period()) : QList<QVariantMap>();
    QList<QStringList> cells;
    for (const QVariantMap &r : std::as_const(m_rows))
        cells.append({QString(), r.value(s("opd_factuur")).toString(), r.value(s("opd_opdracht")).toString(),
                      pageDate(r.value(s("opd_factuurdatum"))), r.value(s("opd_naam")).toString(),
                      r.value(s("opd_betreft")).toString(), pageMoney(r.value(s("opd_netto"))),
                      pageMoney(r.value(s("opd_btw"))), pageMoney(r.value(s("opd_totaal"))),
                      pageMoney(r.value(s("opd_betaald"))), pageYesNo(r.value(s("opd_digitaal")))});
    fillPageGrid(grid, cells);
    // Rows alternate white and cream; the first cell is a block of the invoice's state: blue when
    // final, lime when open.
    const QColor cream(0xff, 0xfb, 0xf0);
    for (int row = 0; row < m_rows.size(); ++row) {
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->item(row, c)->setBackground(row % 2 == 0 ? QColor(Qt::white) : cream);
        const QVariant mut = m_rows[row].value(s("opd_factuur_mut"));
        if (!mut.isNull())
            grid->item(row, 0)->setBackground(mut.toInt() == 0 ? QColor(Qt::blue) : QColor(0x00, 0xff, 0x00));
    }
    BtnFactuurAfdruk->setEnabled(currentInvoice().value(s("opd_factuur")).toInt() > 0);
}

QVariantMap InvoicesPage::currentInvoice() const
{
    return currentPageRow(grid, m_rows);
}

bool InvoicesPage::OpenDigitaleFactuur()
{
    const QVariantMap r = currentInvoice();
    if (r.isEmpty() || r.value(s("opd_digitaal")).toInt() != 1)
        return false;
    const QString file = shell::pdfPath(shell::host().reportContext(), shell::PdfDocument::Invoice,
                                        r.value(s("opd_reiziger")).toInt(), r.value(s("opd_factuur")).toInt());
    if (!QFileInfo(file).isFile())
        return false;
    platform::openDocument(file);
    return true;
}

void InvoicesPage::FactuurAfdruk()
{
    const int number = currentInvoice().value(s("opd_factuur")).toInt();
    if (number <= 0)
        return;
    try {
        const QVariantMap range = shell::openWindow(shell::WindowIds::SelectieScherm, s("Afdrukreeks"), this,
                                                    QVariantList{number, number})
                                      .toMap();
        const int start = range.value(s("ReeksStart")).toInt(), end = range.value(s("ReeksEinde")).toInt();
        // "STOPPEN" answers the range 0 to 0: nothing is shown then.
        if (start <= 0 || end <= 0)
            return;
        shell::ReportFields &f = shell::host().reportFields();
        f.rap_type = shell::TZorvanRapport::Facturen;
        f.rap_factuur_vanaf = start;
        f.rap_factuur_tm = end;
        const QString reports = QDir(shell::session().programFolder()).filePath(s("Rapporten"));
        if (range.value(s("ReeksStandaard"), true).toBool()) {
            const InvoiceCompany company = invoiceCompany(m_db, m_company);
            if (company.exists && company.bdr_factuur_layout.trimmed().isEmpty()) {
                platform::warning(this, shell::noLayoutRefusal(s("Factuur layout")));
                return;
            }
            const QString layout = company.bdr_factuur_layout.trimmed();
            shell::host().DoShowInvoice(QFileInfo(layout).isAbsolute() ? layout : QDir(reports).filePath(layout));
        } else {
            const QString file = platform::askOpenFile(this, s("Afdrukken"), reports, s("Kavri Zorvan® rapporten (*.qr3)"));
            if (!file.isEmpty())
                shell::host().DoShowInvoice(file);
        }
    } catch (...) {
        platform::handleException(this);
    }
}

// ---- "Noteerritten" ----------------------------------------------------------------------------------

NotedRidesPage::NotedRidesPage(platform::Db &db, int company, QWidget *parent) : DebtorPage(db, company, parent)
{
    setObjectName(s("Noteerritten"));
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    grid = makeGrid({s("V"), s("S"), s("F"), s("W"), s("L"), s("R"), s("Start"), s("Einde"), s("M"), s("D"), s("W"),
                     s("D"), s("V"), s("Z"), s("Z"), s("Passagier"), s("Postcode"), s("Stad"), s("Ophaaladres"), s("Hnr."),
                     s("Postcode"), s("Stad"), s("Bestemmingsadres"), s("Hnr."), s("Opmerking"), s("Naam reiziger"),
                     s("Ritnummer")});
    grid->setObjectName(s("ADONTR"));
    left->addWidget(grid, 1);
    BtnTijdstippen = pageButton(this, s("Tijdstippen"), s("Onderhoud tijdstippen"), [this] { Tijdstippen(); });
    left->addWidget(BtnTijdstippen, 0, Qt::AlignLeft);
    layout->addLayout(left, 3);

    details = new QTabWidget(this);
    auto *times = new QWidget(details);
    auto *timesForm = new QFormLayout(times);
    timesForm->addRow(new QLabel(s("Weekschema"), times));
    for (const QString &day : kScheduleDays) {
        auto *value = new QLabel(times);
        value->setObjectName(day);
        weekdays.append(value);
        timesForm->addRow(day, value);
    }
    Status = new QLabel(times);
    timesForm->addRow(s("Status"), Status);
    details->addTab(times, s("Tijdstip"));
    Info = new QLabel(details);
    Info->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    details->addTab(Info, s("Info"));
    Opmerkingen = new QTextEdit(details);
    Opmerkingen->setReadOnly(true);
    details->addTab(Opmerkingen, s("Opmerkingen"));
    Bedragen = new QLabel(details);
    Bedragen->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    details->addTab(Bedragen, s("Bedragen"));
    layout->addWidget(details, 1);

    menu = new QMenu(this);
    actWijzigen = menu->addAction(s("Wijzigen huidige noteerrit"), this, [this] { WijzigenNoteerrit(); });
    actTijdstippen = menu->addAction(s("Wijzigen tijdstippen"), this, [this] { Tijdstippen(); });
    actInformatie = menu->addAction(s("Informatie huidige noteerrit"), this, [this] { Informatie(); });
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
    connect(grid, &QTableWidget::currentCellChanged, this, [this] { showCurrent(); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (BtnTijdstippen->isEnabled())
            WijzigenNoteerrit();
    });
    showCurrent();
}

void NotedRidesPage::fill()
{
    m_rows = m_debtor.rei_id > 0 ? debtorNotedRides(m_db, m_company, m_debtor.rei_id) : QList<QVariantMap>();
    QList<QStringList> cells;
    for (const QVariantMap &r : std::as_const(m_rows)) {
        QStringList row;
        for (const char *c : {"pla_soortvervoer", "pla_status", "pla_filter", "pla_soortwagen", "pla_lopers", "pla_rollers"})
            row << r.value(QString::fromLatin1(c)).toString();
        row << pageDate(r.value(s("ntr_vanaf"))) << pageDate(r.value(s("ntr_tot")));
        for (int d = 0; d < 7; ++d)
            row << QString();   // a block of colour, no text
        for (const char *c : {"pla_naam_reiziger", "pla_ophpostcode", "pla_ophstad", "pla_ophstraat", "pla_ophnummer",
                              "pla_bestpostcode", "pla_beststad", "pla_besstraat", "pla_bestnummer", "pla_opmerking",
                              "pla_naam_reiziger", "pla_id"})
            row << r.value(QString::fromLatin1(c)).toString();
        cells.append(row);
    }
    fillPageGrid(grid, cells);
    const QDate today = QDate::currentDate();
    for (int row = 0; row < m_rows.size(); ++row) {
        const QVariantMap &r = m_rows[row];
        for (int d = 0; d < 7; ++d) {
            QColor colour;
            switch (weekdayColour(r.value(s("ntr_") + kScheduleColumns[d]), r.value(s("ntr_actief")).toInt(),
                                  r.value(s("ntr_vanaf")).toDateTime(), r.value(s("ntr_tot")).toDateTime(), today)) {
            case WeekdayColour::Runs: colour = QColor(0x00, 0xff, 0x00); break;
            case WeekdayColour::Idle: colour = QColor(Qt::yellow); break;
            case WeekdayColour::Inactive: colour = QColor(Qt::cyan); break;
            case WeekdayColour::Ended: colour = QColor(Qt::red); break;
            }
            grid->item(row, 8 + d)->setBackground(colour);
        }
    }
    showCurrent();
}

QVariantMap NotedRidesPage::currentNotedRide() const
{
    return currentPageRow(grid, m_rows);
}

bool NotedRidesPage::selectRide(int plaId)
{
    return selectPageRide(grid, m_rows, plaId);
}

void NotedRidesPage::showCurrent()
{
    const QVariantMap r = currentNotedRide();
    const bool changeable = r.value(s("ntr_id")).toInt() > 0 && mainCommandEnabled("actNoteerritten")
                            && r.value(s("pla_status")).toString() == s("W");
    BtnTijdstippen->setEnabled(changeable);
    actWijzigen->setEnabled(changeable);
    actTijdstippen->setEnabled(changeable);
    actInformatie->setEnabled(!r.isEmpty());
    for (int d = 0; d < 7; ++d)
        weekdays[d]->setText(r.isEmpty() ? QString()
                                         : pageYesNo(r.value(s("ntr_") + kScheduleColumns[d])) + s("  ")
                                               + pageTime(r.value(s("ntr_") + kScheduleColumns[d] + s("_tijd"))));
    Status->setText(r.isEmpty() ? QString() : r.value(s("ntr_actief")).toInt() == 1 ? s("Actief") : s("Niet actief"));
    const auto address = [&r](const char *street, const char *number, const char *addition, const char *postcode,
                              const char *city) {
        return QStringList{r.value(QString::fromLatin1(street)).toString(), r.value(QString::fromLatin1(number)).toString(),
                           r.value(QString::fromLatin1(addition)).toString(), r.value(QString::fromLatin1(postcode)).toString(),
                           r.value(QString::fromLatin1(city)).toString()}
            .join(QLatin1Char(' '))
            .simplified();
    };
    Info->setText(r.isEmpty() ? QString()
                              : s("Noteerritnummer: ") + r.value(s("pla_id")).toString() + s("\nOphaaladres: ")
                                    + address("pla_ophstraat", "pla_ophnummer", "pla_ophnummertoe", "pla_ophpostcode", "pla_ophstad")
                                    + s("\nBestemming: ")
                                    + address("pla_besstraat", "pla_bestnummer", "pla_bestnummertoe", "pla_bestpostcode", "pla_beststad")
                                    + s("\nTelefoonnummer: ") + r.value(s("pla_telefoon")).toString());
    Opmerkingen->setPlainText(r.value(s("pla_tekst")).toString());
    QStringList amounts;
    if (!r.isEmpty()) {
        amounts << s("Bedrag: ") + pageMoney(r.value(s("pla_bedrag")));
        for (int i = 1; i <= 5; ++i)
            amounts << s("Bedrag %1: ").arg(i) + pageMoney(r.value(s("pla_bedrag_%1").arg(i)));
        amounts << s("Netto: ") + pageMoney(r.value(s("pla_netto"))) << s("BTW %: ") + pageMoney(r.value(s("pla_btw_perc")))
                << s("BTW : ") + pageMoney(r.value(s("pla_btw"))) << s("Totaal: ") + pageMoney(r.value(s("pla_totaal")));
    }
    Bedragen->setText(amounts.join(QLatin1Char('\n')));
}

void NotedRidesPage::Tijdstippen()
{
    const int ride = currentNotedRide().value(s("pla_id")).toInt();
    if (ride <= 0 || !BtnTijdstippen->isEnabled())
        return;
    shell::openWindow(shell::WindowIds::NTRTijdstippen, s("Onderhoud tijdstippen"), this, ride);
    reload();
    selectRide(ride);
}

void NotedRidesPage::WijzigenNoteerrit()
{
    const int ride = currentNotedRide().value(s("pla_id")).toInt();
    if (ride <= 0 || !BtnTijdstippen->isEnabled())
        return;
    shell::session().handOver.isHistorieRit = false;
    shell::openWindow(shell::WindowIds::Ritaanvraag, s("Ritaanvraag"), this, ride);
    reload();
    selectRide(ride);
}

void NotedRidesPage::Informatie()
{
    const int ride = currentNotedRide().value(s("pla_id")).toInt();
    if (ride > 0)
        shell::openWindow(shell::WindowIds::ToonRitopdracht, s("details van de ritopdracht"), this, ride);
}

// ---- "Groepsvervoer" ----------------------------------------------------------------------------------

GroupTransportPage::GroupTransportPage(platform::Db &db, int company, QWidget *parent) : DebtorPage(db, company, parent)
{
    setObjectName(s("Groepsvervoer"));
    auto *layout = new QVBoxLayout(this);
    QStringList titles{s("Route"), s("Locatie"), s("Actief"), s("Afwijking")};
    for (const QString &day : kScheduleDays)
        titles << day << s("Tijdstip");
    titles << s("Start");
    grid = makeGrid(titles);
    grid->setObjectName(s("ADOGroepsvervoer"));
    layout->addWidget(grid, 1);
    Openingstijden = new QLabel(this);
    Openingstijden->setObjectName(s("Openingstijden"));
    layout->addWidget(Openingstijden);
    menu = new QMenu(this);
    actZiek = menu->addAction(s("Ziek melden"), this, [this] { change(GroupChange::Sick); });
    actBeter = menu->addAction(s("Beter melden"), this, [this] { change(GroupChange::Well); });
    actUit = menu->addAction(s("Uitschakelen"), this, [this] { change(GroupChange::Off); });
    actIn = menu->addAction(s("Inschakelen"), this, [this] { change(GroupChange::On); });
    menu->addSeparator();
    actAfdrukken = menu->addAction(s("Afdrukken groepsvervoer"), this, [this] { Afdrukken(); });
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
    connect(grid, &QTableWidget::currentCellChanged, this, [this] { enableActions(); });
    enableActions();
}

void GroupTransportPage::fill()
{
    m_rows = m_debtor.rei_id > 0 ? debtorParticipations(m_db, m_company, m_debtor.rei_id) : QList<QVariantMap>();
    QList<QStringList> cells;
    for (const QVariantMap &r : std::as_const(m_rows)) {
        QStringList row{r.value(s("roo_omschrijving")).toString(), r.value(s("sch_naam")).toString(),
                        pageYesNo(r.value(s("ver_actief"))),
                        r.value(s("ver_afwijking")).toInt() == 2 ? s("Ziek") : s("Geen")};
        for (const QString &d : kScheduleColumns)
            row << pageYesNo(r.value(s("ver_") + d)) << pageTime(r.value(s("ver_") + d + s("_tijd")));
        row << pageDate(r.value(s("ver_start")));
        cells.append(row);
    }
    fillPageGrid(grid, cells);
    enableActions();
}

QVariantMap GroupTransportPage::currentParticipation() const
{
    return currentPageRow(grid, m_rows);
}

void GroupTransportPage::enableActions()
{
    const QVariantMap r = currentParticipation();
    const QVariant deviation = r.value(s("ver_afwijking")), active = r.value(s("ver_actief"));
    actZiek->setEnabled(!r.isEmpty() && deviation.toInt() == 1);
    actBeter->setEnabled(!r.isEmpty() && deviation.toInt() == 2);
    actUit->setEnabled(!r.isEmpty() && active.toInt() == 1);
    actIn->setEnabled(!r.isEmpty() && !active.isNull() && active.toInt() == 0);
    QStringList hours;
    if (!r.isEmpty())
        for (int d = 0; d < 7; ++d)
            hours << kScheduleDays[d] + s(": Aanvang ") + pageTime(r.value(s("sch_aanvang_") + kScheduleColumns[d])) + s(" Einde ")
                         + pageTime(r.value(s("sch_einde_") + kScheduleColumns[d]));
    Openingstijden->setText(hours.join(s("   ")));
}

void GroupTransportPage::change(GroupChange change)
{
    const QVariantMap r = currentParticipation();
    QAction *action = change == GroupChange::Sick ? actZiek
                      : change == GroupChange::Well ? actBeter
                      : change == GroupChange::Off  ? actUit
                                                    : actIn;
    if (r.isEmpty() || !action->isEnabled())
        return;
    const GroupChangeText t = groupChangeText(change, m_debtor.rei_aanhefnaam);
    if (platform::showMessage(this, {platform::MessageKind::Question, t.caption, t.question,
                                     platform::Button::Yes | platform::Button::No, platform::Button::No})
        != platform::Button::Yes)
        return;
    try {
        if (!changeParticipation(m_db, m_company, m_debtor.rei_id, r.value(s("ver_id")).toInt(), change,
                                 QDateTime::currentDateTime()))
            platform::warning(this, s("Het vervoer werd intussen gewijzigd op een andere werkplek; vernieuw de lijst."),
                              t.caption);
        else
            shell::session().ridesChanged(0);
    } catch (...) {
        platform::handleException(this);
    }
    emit debtorScreenChanged(m_debtor.rei_id);
    reload();
}

void GroupTransportPage::Afdrukken()
{
    if (m_debtor.rei_id > 0)
        showDebtorList(this, m_db, m_company, DebtorList::GroupTransport, m_debtor.rei_id, m_debtor.rei_id);
}

} // namespace invoicing

#include "workpages.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/money.h>
#include <platform/procedures.h>
#include <platform/prompts.h>
#include <platform/report/frmPreview.h>

#include <QDir>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace personnel {

namespace {

constexpr int kFirstYear = 2008;
const QString kAlles = QStringLiteral("Alles");

QString hhmm(const QVariant &moment)
{
    const QDateTime t = moment.toDateTime();
    return t.isValid() ? t.toString(QStringLiteral("hh:mm")) : QString();
}

QString dateTime(const QVariant &moment)
{
    return moment.toDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm"));
}

QString money(const QVariant &v)
{
    return platform::Decimal::fromVariant(v).toString(2, QLatin1Char(','));
}

// The wage list's colours: white and cream rows, and the cells its rules mark.
class WageColours final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::BackgroundRole && role != Qt::ForegroundRole)
            return QIdentityProxyModel::data(index, role);
        auto *records = qobject_cast<platform::RecordModel *>(sourceModel());
        if (!records)
            return {};
        const QString field = records->columns().value(index.column()).field;
        if (const std::optional<CellColours> c = wageCellColours(field, records->record(index.row())))
            return role == Qt::BackgroundRole ? QVariant(c->background) : QVariant(c->text);
        if (role == Qt::BackgroundRole)
            return index.row() % 2 == 0 ? QColor(Qt::white) : QColor(0xff, 0xfb, 0xf0);
        return {};
    }
};

// The first day of the period and the day after it; no bounds for "Alles".
std::pair<QDateTime, QDateTime> bounds(const WorkPeriod &p)
{
    if (p.year == 0)
        return {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), QDateTime(QDate(9999, 1, 1), QTime(0, 0))};
    const QDate first(p.year, p.month > 0 ? p.month : 1, 1);
    return {QDateTime(first, QTime(0, 0)),
            QDateTime(p.month > 0 ? first.addMonths(1) : first.addYears(1), QTime(0, 0))};
}

} // namespace

// ---- PeriodTabs ----------------------------------------------------------------------------------

PeriodTabs::PeriodTabs(QWidget *parent, QLayout *into) : QObject(parent)
{
    Jaartal = new QTabBar(parent);
    const int now = QDate::currentDate().year();
    for (int y = kFirstYear; y <= now + 1; ++y)
        Jaartal->addTab(QString::number(y));
    Jaartal->addTab(kAlles);
    Maand = new QTabBar(parent);
    for (const char *m : {"Januari", "Februari", "Maart", "April", "Mei", "Juni", "Juli", "Augustus",
                          "September", "Oktober", "November", "December", "Alles"})
        Maand->addTab(QLatin1String(m));
    setPeriod({now, QDate::currentDate().month()});
    into->addWidget(Jaartal);
    into->addWidget(Maand);
    connect(Jaartal, &QTabBar::currentChanged, this, &PeriodTabs::changed);
    connect(Maand, &QTabBar::currentChanged, this, &PeriodTabs::changed);
}

WorkPeriod PeriodTabs::period() const
{
    const QString year = Jaartal->tabText(Jaartal->currentIndex());
    const int month = Maand->currentIndex() + 1;
    return {year == kAlles ? 0 : year.toInt(), month > 12 ? 0 : month};
}

void PeriodTabs::setPeriod(const WorkPeriod &p)
{
    const QSignalBlocker a(Jaartal), b(Maand);
    Jaartal->setCurrentIndex(p.year == 0 ? Jaartal->count() - 1
                                         : std::clamp(p.year - kFirstYear, 0, Jaartal->count() - 2));
    Maand->setCurrentIndex(p.month == 0 ? 12 : p.month - 1);
}

// ---- TripSheetPage -------------------------------------------------------------------------------

TripSheetPage::TripSheetPage(platform::Db &db, int company, const QString &programFolder, QWidget *parent)
    : ListPage(parent), m_db(db), m_company(company), m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("Ritstaten"));
    auto *periods = new QVBoxLayout;
    tabs = new PeriodTabs(this, periods);
    qobject_cast<QVBoxLayout *>(layout())->insertLayout(0, periods);
    grid->setToolTip(QStringLiteral("Klik 2 maal voor details van de ritstaat"));
    const auto text = [](const char *column, QString (*shown)(const QVariant &)) {
        return
            [column, shown](const platform::RecordView &r) { return shown(r.value(QLatin1String(column))); };
    };
    setColumns(
        {{QStringLiteral("lsn_id"), QStringLiteral("Ritstaat"), {}},
         {QStringLiteral("lsn_status"), QStringLiteral("Status"), text("lsn_status", tripSheetStatus)},
         {QStringLiteral("lsn_aanvang"), QStringLiteral("Aanvang"), text("lsn_aanvang", dateTime)},
         {QStringLiteral("lsn_einde"), QStringLiteral("Einde"), text("lsn_einde", dateTime)},
         {QStringLiteral("lsn_gewerkt"), QStringLiteral("Gewerkt"), text("lsn_gewerkt", hhmm)},
         {QStringLiteral("lsn_pauze"), QStringLiteral("Pauze"), {}},
         {QStringLiteral("wag_kavri"), QStringLiteral("Wagen"), {}},
         {QStringLiteral("lsn_ritten"), QStringLiteral("Ritten"), {}},
         {QStringLiteral("lsn_loos"), QStringLiteral("Loos"), {}},
         {QStringLiteral("lsn_kilometers"), QStringLiteral("Kilometers"), text("lsn_kilometers", money)},
         {QStringLiteral("lsn_km_loos"), QStringLiteral("Loos"), text("lsn_km_loos", money)},
         {QStringLiteral("lsn_bedrag_totaal"), QStringLiteral("Totaal"), text("lsn_bedrag_totaal", money)},
         {QStringLiteral("lsn_bedrag_rc"), QStringLiteral("Op rekening"), text("lsn_bedrag_rc", money)},
         {QStringLiteral("lsn_bedrag_contant"), QStringLiteral("Contant"), text("lsn_bedrag_contant", money)},
         {QStringLiteral("lsn_bedrag_afgedragen"), QStringLiteral("Afgedragen"),
          text("lsn_bedrag_afgedragen", money)},
         {QStringLiteral("lsn_bedrag_verschil"), QStringLiteral("Verschil"),
          text("lsn_bedrag_verschil", money)},
         {QStringLiteral("wag_zoeker"), QStringLiteral("Wagen omschrijving"), {}},
         {QStringLiteral("lsn_omschrijving"), QStringLiteral("Referentie"), {}}});
    connect(tabs, &PeriodTabs::changed, this, &TripSheetPage::formateerRitstaatSQL);
    connect(this, &ListPage::activated, this, &TripSheetPage::Details);
}

void TripSheetPage::showStaff(int chfId)
{
    m_chfId = chfId;
    formateerRitstaatSQL();
}

void TripSheetPage::formateerRitstaatSQL()
{
    try {
        setRecords(m_chfId ? staffTripSheets(m_db, m_company, m_chfId, tabs->period())
                           : platform::RecordSet{});
    } catch (...) {
        setRecords({});
        platform::handleException(this);
    }
}

void TripSheetPage::Details()
{
    const int lsnId = value(QStringLiteral("lsn_id")).toInt();
    if (lsnId == 0)
        return;
    shell::ReportFields &fields = shell::host().reportFields();
    fields.rap_lsn_vanaf = lsnId;
    fields.rap_lsn_tm = lsnId;
    fields.rap_type = shell::TZorvanRapport::Ritstaten;
    shell::host().DoShowInvoice(
        QDir(m_programFolder).filePath(QStringLiteral("Rapporten/ZorvanRitstaatVoorbeeld.qr3")));
}

// ---- WagePage ------------------------------------------------------------------------------------

WagePage::WagePage(platform::Db &db, int company, QWidget *parent)
    : ListPage(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("Verloning"));
    auto *periods = new QVBoxLayout;
    tabs = new PeriodTabs(this, periods);
    qobject_cast<QVBoxLayout *>(layout())->insertLayout(0, periods);
    setColumns(
        {{QStringLiteral("fakeexport"), QString(), [](const platform::RecordView &) { return QString(); }},
         {QStringLiteral("lba_aanvang"), QStringLiteral("Aanvang"),
          [](const platform::RecordView &r) { return dateTime(r.value(QStringLiteral("lba_aanvang"))); }},
         {QStringLiteral("lba_einde"), QStringLiteral("Einde"),
          [](const platform::RecordView &r) { return dateTime(r.value(QStringLiteral("lba_einde"))); }},
         {QStringLiteral("lba_omschrijving"), QStringLiteral("Omschrijving"), {}},
         {QStringLiteral("lba_minuten"), QStringLiteral("Minuten"), {}},
         {QStringLiteral("lba_act_id"), QStringLiteral("Activiteit"), {}},
         {QStringLiteral("act_normtijd"), QStringLiteral("Normtijd"), {}},
         {QStringLiteral("behandelaar"), QStringLiteral("Behandelaar"), {}},
         {QStringLiteral("lba_uren"), QStringLiteral("Uren"),
          [](const platform::RecordView &r) { return hhmm(r.value(QStringLiteral("lba_uren"))); }},
         {QStringLiteral("lba_soort"), QStringLiteral("Type"),
          [](const platform::RecordView &r) { return wageKind(r.value(QStringLiteral("lba_soort"))); }},
         {QStringLiteral("lba_bron"), QStringLiteral("Bron"),
          [](const platform::RecordView &r) { return wageSource(r.value(QStringLiteral("lba_bron"))); }}});
    auto *colours = new WageColours(grid);
    colours->setSourceModel(model);
    grid->setModel(colours);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { emit currentChanged(); });
    addButton(QStringLiteral("Toevoegen"), QStringLiteral("Toevoegen activiteit"), [this] { Toevoegen(); });
    addButton(QStringLiteral("Wijzigen"), {}, [this] { Wijzigen(); });
    addButton(QStringLiteral("Actualiseren"), QStringLiteral("Actualiseren"), [this] { Actualiseren(); });
    addButton(QStringLiteral("Overzicht"), {}, [this] { Overzicht(); });
    connect(tabs, &PeriodTabs::changed, this, [this] { formateerLoonSQL(); });
    connect(this, &ListPage::activated, this, &WagePage::Wijzigen);
}

void WagePage::showStaff(int chfId, const QString &zoeknaam, const QString &werktelefoon)
{
    m_chfId = chfId;
    m_zoeknaam = zoeknaam;
    m_werktelefoon = werktelefoon;
    formateerLoonSQL();
}

void WagePage::formateerLoonSQL(const QVariant &keep)
{
    try {
        setRecords(m_chfId ? staffWageLines(m_db, m_company, m_chfId, tabs->period()) : platform::RecordSet{},
                   QStringLiteral("lba_id"), keep);
    } catch (...) {
        setRecords({});
        platform::handleException(this);
    }
}

void WagePage::Toevoegen()
{
    if (m_chfId == 0)
        return;
    const QVariant made =
        shell::openWindow(shell::WindowIds::LoonActiviteiten, QStringLiteral("Loonactiviteiten"), this,
                          QVariantList{0, m_chfId});
    formateerLoonSQL(made.toInt() > 0 ? made : QVariant());
}

void WagePage::Wijzigen()
{
    const int id = value(QStringLiteral("lba_id")).toInt();
    if (id == 0)
        return;
    shell::openWindow(shell::WindowIds::LoonActiviteiten, QStringLiteral("Loonactiviteiten"), this,
                      QVariantList{id, m_chfId});
    formateerLoonSQL(id);
}

void WagePage::Actualiseren()
{
    const int id = value(QStringLiteral("lba_id")).toInt();
    if (id == 0)
        return;
    if (!platform::askYesNo(this, QStringLiteral("Loonbasis bijwerken voor de selectie periode?"),
                            QStringLiteral("Tijdsverantwoording")))
        return;
    // The wage basis is the trip sheets' table, recomputed by their procedure.
    if (!platform::hasProcedure(QStringLiteral("loonverwerkingchf"))) {
        platform::serviceNotAvailable(this, QStringLiteral("Loonverwerking per chauffeur"));
        return;
    }
    try {
        platform::callProcedure(m_db, QStringLiteral("loonverwerkingchf"),
                                {{QStringLiteral("chf_id"), value(QStringLiteral("lba_chf_id"))},
                                 {QStringLiteral("datum"), wageRecalcDate(tabs->period())},
                                 {QStringLiteral("chf_bdr_id"), m_company}});
    } catch (...) {
        platform::handleException(this);
    }
    formateerLoonSQL(id);
}

void WagePage::Overzicht()
{
    if (m_chfId == 0)
        return;
    const WorkPeriod period = tabs->period();
    const std::pair<QDateTime, QDateTime> range = bounds(period);
    const QDateTime from = range.first, to = range.second;
    const int chfId = m_chfId, company = m_company;
    platform::report::previewOrTell(
        this, m_db, [&] { return wageOverviewLayout(m_db.dialect(), period, m_zoeknaam, m_werktelefoon); },
        [from, to, chfId, company](platform::report::DatasetParameters &p) {
            p.setParameter(QStringLiteral("Chauffeur"), chfId);
            p.setParameter(QStringLiteral("Bedrijf"), company);
            p.setParameter(QStringLiteral("Vanaf"), from);
            p.setParameter(QStringLiteral("Tot"), to);
        });
}

platform::report::Layout wageOverviewLayout(const platform::Dialect &dialect, const WorkPeriod &period,
                                            const QString &naam, const QString &telefoon)
{
    using namespace platform::report;
    Layout l;
    l.title = QStringLiteral("Verloningsoverzicht");
    const double w = l.page.sizeMm.width() - l.page.left - l.page.right;
    Dataset lines;
    lines.name = QStringLiteral("ADOLoonbasis");
    QString monthCondition;
    if (period.month > 0)
        monthCondition =
            QStringLiteral(" and %1 = %2")
                .arg(dialect.datePart(platform::Dialect::Part::Month, QStringLiteral("lba_aanvang")))
                .arg(period.month);
    lines.sql = QStringLiteral(
                    "select %1 as dag, lba_aanvang, lba_einde, lba_omschrijving, lba_uren, act_omschrijving,"
                    " case lba_soort when 0 then '+' else '-' end as fakesoort, lba_minuten / 60.0 as uren,"
                    " (case lba_soort when 0 then lba_minuten else lba_minuten * -1 end) / 60.0 as waarde"
                    " from loonbasis inner join chauffeurs on chf_id = lba_chf_id"
                    " left join activiteiten on act_id = lba_act_id"
                    " where lba_chf_id = :Chauffeur and chf_bdr_id = :Bedrijf and lba_aanvang >= :Vanaf"
                    " and lba_aanvang < :Tot%2 order by lba_aanvang, lba_id")
                    .arg(dialect.dateOf(QStringLiteral("lba_aanvang")), monthCondition);
    lines.parameters = {{QStringLiteral("Chauffeur"), QStringLiteral("integer"), 0},
                        {QStringLiteral("Bedrijf"), QStringLiteral("integer"), 0},
                        {QStringLiteral("Vanaf"), QStringLiteral("datetime"), QDateTime()},
                        {QStringLiteral("Tot"), QStringLiteral("datetime"), QDateTime()}};
    l.datasets = {lines};
    Band header;
    header.kind = BandKind::PageHeader;
    header.height = 20;
    header.elements = {textElement(0, 0, 100, QStringLiteral("Verloningsoverzicht"), true),
                       textElement(w - 100, 0, 100, naam, true, Align::Right),
                       textElement(w - 100, 6, 100, telefoon, false, Align::Right), lineElement(18, w)};
    Group day;
    day.name = QStringLiteral("Dag");
    day.column = QStringLiteral("dag");
    day.hasHeader = true;
    day.header.kind = BandKind::GroupHeader;
    day.header.height = 7;
    day.header.elements = {fieldElement(0, 1, 40, QStringLiteral("dag"), QStringLiteral("dd-MM-yyyy"))};
    day.header.elements.first().font.bold = true;
    Band detail;
    detail.kind = BandKind::Detail;
    detail.dataset = lines.name;
    detail.height = 6;
    detail.elements = {
        fieldElement(4, 0.5, 14, QStringLiteral("lba_aanvang"), QStringLiteral("hh:mm")),
        fieldElement(20, 0.5, 14, QStringLiteral("lba_einde"), QStringLiteral("hh:mm")),
        fieldElement(36, 0.5, 70, QStringLiteral("lba_omschrijving")),
        fieldElement(108, 0.5, 14, QStringLiteral("lba_uren"), QStringLiteral("hh:mm")),
        fieldElement(124, 0.5, 40, QStringLiteral("act_omschrijving")),
        fieldElement(166, 0.5, 6, QStringLiteral("fakesoort")),
        fieldElement(174, 0.5, w - 174, QStringLiteral("uren"), QStringLiteral("##0.00"), {}, Align::Right)};
    Band summary;
    summary.kind = BandKind::Summary;
    summary.height = 10;
    summary.elements = {lineElement(0, w), textElement(124, 2, 40, QStringLiteral("Totaal"), true),
                        calcElement(174, 2, w - 174, QStringLiteral("waarde"), CalcFunc::Sum,
                                    QStringLiteral("##0.00"), lines.name)};
    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.height = 8;
    footer.elements = {
        lineElement(0, w), textElement(0, 2, 70, QStringLiteral("Kavri Zorvan Business Suite")),
        sysDataElement(w - 70, 2, 70, SysDataKind::DateTime, QStringLiteral("Afgedrukt op: "), Align::Right)};
    l.bands = {header, detail, summary, footer};
    l.groups = {day};
    return l;
}

} // namespace personnel

#include "frmRitstaatRapporten.h"

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/report/frmPreview.h>

#include <QHBoxLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tripsheets {

QPointer<TFGrafiefPerMaand> FGrafiefPerMaand;

using namespace platform::report;

Element reportField(double left, double top, double width, const QString &column, const QString &mask, const QString &dataset)
{
    const bool leftAligned = mask.isEmpty() || mask.startsWith(QLatin1String("dd")) || mask.startsWith(QLatin1String("hh"));
    return fieldElement(left, top, width, column, mask, dataset, leftAligned ? Align::Left : Align::Right);
}

Element reportSum(double left, double top, double width, const QString &column)
{
    Element e = reportField(left, top, width, column, QStringLiteral("#,##0.00"));
    e.kind = ElementKind::Calc;
    e.func = CalcFunc::Sum;
    return e;
}


Layout printedSheetLayout()
{
    Layout l;
    l.title = QStringLiteral("Afdrukken ritstaat");
    l.page.landscape = true;
    l.page.sizeMm = QSizeF(297, 210);
    const double w = 297 - l.page.left - l.page.right;
    Dataset rides;
    rides.name = QStringLiteral("ADORitstaat");
    rides.sql = QStringLiteral(
        "select planning.*, lsn_id, lsn_omschrijving, lsn_aanvang, lsn_einde, lsn_gewerkt, lsn_prestatie, lsn_minuten_act,"
        " lsn_minuten_act_min, lsn_bedrag_contant, lsn_bedrag_rc, lsn_kosten, lsn_bedrag_afgedragen, lsn_afstortbedrag,"
        " lsn_bedrag_verschil_kosten, lsn_kilometerstand_aanvang, lsn_kilometerstand_einde, wag_zoeker, chf_zoeknaam,"
        " bdr_bedrijfsnaam, bdr_straat, bdr_stad,"
        " case when coalesce(pla_lopers, 0) + coalesce(pla_rollers, 0) = 0 then pla_minuten else 0 end as OnBeladen,"
        " case when coalesce(pla_lopers, 0) + coalesce(pla_rollers, 0) = 0 then 0 else pla_minuten end as Beladen,"
        " case when pla_rc = 0 then 'C' else 'R' end as Rekening"
        " from planning inner join ritstaten on lsn_id = pla_lsn inner join wagens on wag_id = lsn_wag_id"
        " inner join chauffeurs on chf_id = lsn_chf_id inner join bedrijven on bdr_id = lsn_bdr_id"
        " where pla_lsn = :Ritstaat and lsn_bdr_id = :Bedrijf order by pla_datumtijd, pla_id");
    rides.parameters = {{QStringLiteral("Ritstaat"), QStringLiteral("integer"), 0},
                        {QStringLiteral("Bedrijf"), QStringLiteral("integer"), 0}};
    l.datasets.append(rides);
    Band title;
    title.kind = BandKind::Title;
    title.height = 40;
    title.elements = {reportField(0, 0, 120, QStringLiteral("bdr_bedrijfsnaam")), reportField(0, 5, 120, QStringLiteral("bdr_straat")),
                      reportField(0, 10, 120, QStringLiteral("bdr_stad")),
                      textElement(140, 0, 30, QStringLiteral("Ritstaat:"), true), reportField(172, 0, 40, QStringLiteral("lsn_id")),
                      reportField(215, 0, 60, QStringLiteral("lsn_omschrijving")),
                      textElement(140, 6, 30, QStringLiteral("Wagen:")), reportField(172, 6, 60, QStringLiteral("wag_zoeker")),
                      textElement(140, 12, 30, QStringLiteral("Chauffeur:")), reportField(172, 12, 60, QStringLiteral("chf_zoeknaam")),
                      textElement(140, 18, 30, QStringLiteral("Aanvang:")),
                      reportField(172, 18, 40, QStringLiteral("lsn_aanvang"), QStringLiteral("dd-MM-yyyy hh:mm")),
                      textElement(215, 18, 20, QStringLiteral("Einde:")),
                      reportField(235, 18, 40, QStringLiteral("lsn_einde"), QStringLiteral("dd-MM-yyyy hh:mm")),
                      textElement(140, 24, 30, QStringLiteral("Uren:")), reportField(172, 24, 30, QStringLiteral("lsn_gewerkt"), QStringLiteral("hh:mm")),
                      textElement(205, 24, 25, QStringLiteral("Prestatie:")),
                      reportField(230, 24, 20, QStringLiteral("lsn_prestatie"), QStringLiteral("hh:mm")),
                      textElement(140, 30, 30, QStringLiteral("Overig")), reportField(172, 30, 20, QStringLiteral("lsn_minuten_act")),
                      textElement(205, 30, 25, QStringLiteral("Verrekenen:")), reportField(230, 30, 20, QStringLiteral("lsn_minuten_act_min")),
                      lineElement(38, w)};
    Band header;
    header.kind = BandKind::PageHeader;
    header.height = 8;
    const QStringList heads = {QStringLiteral("Rit"), QStringLiteral("Datum"), QStringLiteral("Ophaaladres"),
                               QStringLiteral("Bestemming"), QStringLiteral("V"), QStringLiteral("L"), QStringLiteral("R"),
                               QStringLiteral("Bedrag"), QStringLiteral("KM"), QStringLiteral("TT"), QStringLiteral("TB"),
                               QStringLiteral("VT"), QStringLiteral("S"), QStringLiteral("Passagier"), QStringLiteral("Min"),
                               QStringLiteral("OPD"), QStringLiteral("C/R")};
    const double x[] = {0, 14, 40, 80, 120, 125, 131, 137, 155, 167, 178, 189, 200, 205, 240, 252, 270};
    const double width[] = {13, 25, 39, 39, 4, 5, 5, 17, 11, 10, 10, 10, 4, 34, 11, 17, 8};
    for (int i = 0; i < heads.size(); ++i)
        header.elements.append(textElement(x[i], 1, width[i], heads[i], true));
    header.elements.append(lineElement(7, w));
    Band detail;
    detail.kind = BandKind::Detail;
    detail.dataset = rides.name;
    detail.height = 6;
    const char *const columns[] = {"pla_id", "pla_tijdstip", "pla_ophstraat", "pla_besstraat", "pla_soortvervoer",
                                   "pla_lopers", "pla_rollers", "pla_bedrag", "pla_km_sqr", "pla_tijdstip_toewijzen",
                                   "pla_tijdstip_bestemmen", "pla_tijdstip_vrijmelden", "pla_status", "pla_naam_reiziger",
                                   "pla_minuten", "pla_bedrag_opd", "Rekening"};
    const char *const masks[] = {"", "dd-MM-yyyy hh:mm", "", "", "", "", "", "#,##0.00", "#0.0", "hh:mm", "hh:mm", "hh:mm",
                                 "", "", "", "#,##0.00", ""};
    for (int i = 0; i < heads.size(); ++i)
        detail.elements.append(reportField(x[i], 0.5, width[i], QLatin1String(columns[i]), QLatin1String(masks[i])));
    Band summary;
    summary.kind = BandKind::Summary;
    summary.height = 26;
    summary.elements = {lineElement(1, w), textElement(80, 3, 40, QStringLiteral("Totalen:"), true), reportSum(137, 3, 17, QStringLiteral("pla_bedrag")),
                        reportSum(155, 3, 11, QStringLiteral("pla_km_sqr")), reportSum(125, 3, 5, QStringLiteral("pla_lopers")),
                        reportSum(131, 3, 5, QStringLiteral("pla_rollers"))};
    // The sheet's cash and odometer, two to a column.
    const struct {
        const char *caption, *column, *mask;
    } cash[] = {{"Contant:", "lsn_bedrag_contant", "#,##0.00"},         {"Rekening:", "lsn_bedrag_rc", "#,##0.00"},
                {"Kosten:", "lsn_kosten", "#,##0.00"},                  {"Afgedragen:", "lsn_bedrag_afgedragen", "#,##0.00"},
                {"Afgestort:", "lsn_afstortbedrag", "#,##0.00"},        {"Verschil:", "lsn_bedrag_verschil_kosten", "#,##0.00"},
                {"KM start:", "lsn_kilometerstand_aanvang", "#0"},      {"KM einde:", "lsn_kilometerstand_einde", "#0"}};
    for (int i = 0; i < 8; ++i) {
        const double left = (i / 2) * 70, top = i % 2 == 0 ? 10 : 16;
        summary.elements.append(textElement(left, top, 30, QLatin1String(cash[i].caption)));
        summary.elements.append(reportField(left + 30, top, 30, QLatin1String(cash[i].column), QLatin1String(cash[i].mask)));
    }
    l.bands = {header, title, detail, summary};
    return l;
}

void previewPrintedSheet(QWidget *parent, platform::Db &db, int company, int lsnId)
{
    ReportRun run(printedSheetLayout(), db, [company, lsnId](DatasetParameters &p) {
        p.setParameter(QStringLiteral("Ritstaat"), lsnId);
        p.setParameter(QStringLiteral("Bedrijf"), company);
    });
    showPreview(run, parent);
}

Layout monthOverviewLayout()
{
    Layout l;
    l.title = QStringLiteral("Overzicht ritstaten per maand");
    l.page.landscape = true;
    l.page.sizeMm = QSizeF(297, 210);
    const double w = 297 - l.page.left - l.page.right;
    Dataset sheets;
    sheets.name = QStringLiteral("ADODienstgegevens");
    sheets.sql = QStringLiteral(
        "select ritstaten.*, wag_kavri, chf_kavri,"
        " coalesce(lsn_bedrag_afgedragen, 0) + coalesce(lsn_afstortbedrag, 0) as storting"
        " from ritstaten left join planning on lsn_rit = pla_id inner join wagens on wag_id = lsn_wag_id"
        " inner join chauffeurs on chf_id = lsn_chf_id where lsn_bdr_id = :Bedrijf"
        " and lsn_chf_id between :ChauffeurVan and :ChauffeurTot and lsn_wag_id between :WagenVan and :WagenTot"
        " and lsn_aanvang >= :Van and lsn_aanvang < :Tot order by lsn_aanvang");
    sheets.parameters = {{QStringLiteral("Bedrijf"), QStringLiteral("integer"), 0},
                         {QStringLiteral("ChauffeurVan"), QStringLiteral("integer"), 1},
                         {QStringLiteral("ChauffeurTot"), QStringLiteral("integer"), 999999},
                         {QStringLiteral("WagenVan"), QStringLiteral("integer"), 1},
                         {QStringLiteral("WagenTot"), QStringLiteral("integer"), 999999},
                         {QStringLiteral("Van"), QStringLiteral("datetime"), QDateTime()},
                         {QStringLiteral("Tot"), QStringLiteral("datetime"), QDateTime()}};
    Dataset company;
    company.name = QStringLiteral("ADOBedrijf");
    company.sql = QStringLiteral("select bdr_bedrijfsnaam, bdr_stad from bedrijven where bdr_id = :Bedrijf");
    company.parameters = {{QStringLiteral("Bedrijf"), QStringLiteral("integer"), 0}};
    l.datasets = {sheets, company};
    Band header;
    header.kind = BandKind::PageHeader;
    header.height = 22;
    header.elements = {textElement(0, 0, 150, QStringLiteral("Overzicht ritstaten per maand"), true),
                       reportField(160, 0, 80, QStringLiteral("bdr_bedrijfsnaam"), {}, company.name),
                       reportField(160, 5, 80, QStringLiteral("bdr_stad"), {}, company.name)};
    const QStringList heads = {QStringLiteral("Aanvang"), QStringLiteral("Einde"), QStringLiteral("Totaal"),
                               QStringLiteral("Contant"), QStringLiteral("Rekening"), QStringLiteral("KM loos"),
                               QStringLiteral("Totaal KM"), QStringLiteral("Afdracht"), QStringLiteral("Wagen"),
                               QStringLiteral("Chauffeur")};
    const char *const columns[] = {"lsn_aanvang", "lsn_einde", "lsn_bedrag_totaal", "lsn_bedrag_contant", "lsn_bedrag_rc",
                                   "lsn_km_loos", "lsn_kilometers", "storting", "wag_kavri", "chf_kavri"};
    const char *const masks[] = {"dd-MM-yyyy hh:mm", "dd-MM-yyyy hh:mm", "#,##0.00", "#,##0.00", "#,##0.00", "#0.0", "#0.0",
                                 "#,##0.00", "", ""};
    Band detail;
    detail.kind = BandKind::Detail;
    detail.dataset = sheets.name;
    detail.height = 6;
    for (int i = 0; i < heads.size(); ++i) {
        header.elements.append(textElement(i * 26, 15, 25, heads[i], true));
        detail.elements.append(reportField(i * 26, 0.5, 25, QLatin1String(columns[i]), QLatin1String(masks[i])));
    }
    header.elements.append(lineElement(21, w));
    Band summary;
    summary.kind = BandKind::Summary;
    summary.height = 22;
    summary.elements = {lineElement(1, w), textElement(0, 3, 50, QStringLiteral("Totalen:"), true),
                        textElement(0, 9, 50, QStringLiteral("Afdrachtverschil:")),
                        reportSum(2 * 26, 9, 25, QStringLiteral("lsn_bedrag_verschil_kosten")),
                        textElement(0, 15, 50, QStringLiteral("Kosten:")), reportSum(2 * 26, 15, 25, QStringLiteral("lsn_kosten"))};
    for (int i = 2; i <= 7; ++i)
        summary.elements.append(reportSum(i * 26, 3, 25, QLatin1String(columns[i])));
    l.bands = {header, detail, summary};
    return l;
}

void previewMonthOverview(QWidget *parent, platform::Db &db, int company, int month, int year, const OverviewRange &r)
{
    const QDate first(year, month, 1);
    previewSheetOverview(parent, db, company, first, first.addMonths(1), r);
}

void previewSheetOverview(QWidget *parent, platform::Db &db, int company, const QDate &from, const QDate &to,
                          const OverviewRange &r)
{
    ReportRun run(monthOverviewLayout(), db, [&](DatasetParameters &p) {
        p.setParameter(QStringLiteral("Bedrijf"), company);
        p.setParameter(QStringLiteral("ChauffeurVan"), r.chauffeurVan);
        p.setParameter(QStringLiteral("ChauffeurTot"), r.chauffeurTot);
        p.setParameter(QStringLiteral("WagenVan"), r.wagenVan);
        p.setParameter(QStringLiteral("WagenTot"), r.wagenTot);
        p.setParameter(QStringLiteral("Van"), QDateTime(from, QTime(0, 0)));
        p.setParameter(QStringLiteral("Tot"), QDateTime(to, QTime(0, 0)));
    });
    showPreview(run, parent);
}

namespace {

// Bars per day of the month, each in its own colour, the value above the bar.
class BarChart final : public QWidget {
public:
    BarChart(const QStringList &title, const QList<ChartBar> &bars, QWidget *parent) : QWidget(parent), m_title(title), m_bars(bars)
    {
        setMinimumSize(640, 360);
    }
    void paintTo(QPainter &p, const QRect &area) const
    {
        p.fillRect(area, Qt::white);
        QFont f = p.font();
        f.setBold(true);
        p.setFont(f);
        const int lineHeight = p.fontMetrics().height();
        for (int i = 0; i < m_title.size(); ++i)
            p.drawText(QRect(area.left(), area.top() + i * lineHeight, area.width(), lineHeight), Qt::AlignCenter, m_title[i]);
        f.setBold(false);
        p.setFont(f);
        const QRect plot = area.adjusted(20, lineHeight * (int(m_title.size()) + 1), -20, -2 * lineHeight);
        p.drawText(QRect(area.left(), area.bottom() - lineHeight, area.width(), lineHeight), Qt::AlignCenter,
                   QStringLiteral("Kavri Zorvan Business Suite"));
        if (m_bars.isEmpty())
            return;
        int top = 1;
        for (const ChartBar &b : m_bars)
            top = std::max(top, b.uren);
        const double slot = double(plot.width()) / double(m_bars.size());
        for (int i = 0; i < m_bars.size(); ++i) {
            const ChartBar &b = m_bars[i];
            const int h = int(double(plot.height() - lineHeight) * std::max(0, b.uren) / top);
            const QRect bar(int(plot.left() + i * slot + slot * 0.15), plot.bottom() - h, int(slot * 0.7), h);
            p.fillRect(bar, QColor::fromHsv((i * 47) % 360, 160, 230));
            p.drawText(QRect(bar.left() - 10, bar.top() - lineHeight, bar.width() + 20, lineHeight), Qt::AlignCenter,
                       QString::number(b.uren));
            p.drawText(QRect(bar.left() - 10, plot.bottom() + 2, bar.width() + 20, lineHeight), Qt::AlignCenter,
                       QString::number(b.dag));
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintTo(p, rect());
    }

private:
    QStringList m_title;
    QList<ChartBar> m_bars;
};

} // namespace

TFGrafiefPerMaand::TFGrafiefPerMaand(const QStringList &title_, const QList<ChartBar> &bars_, QWidget *parent)
    : QDialog(parent), bars(bars_), title(title_)
{
    setWindowTitle(QStringLiteral("Overzicht per maand"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    auto *print = new QPushButton(QStringLiteral("Afdrukken"), this);
    print->setToolTip(QStringLiteral("Afdrukken grafiek"));
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    tools->addWidget(print);
    tools->addStretch();
    tools->addWidget(close);
    layout->addLayout(tools);
    Chart = new BarChart(title, bars, this);
    layout->addWidget(Chart, 1);
    connect(print, &QPushButton::clicked, this, &TFGrafiefPerMaand::Afdrukken);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 560);
}

void TFGrafiefPerMaand::Afdrukken()
{
    QPrinter printer;
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter p(&printer);
    static_cast<BarChart *>(Chart)->paintTo(p, printer.pageLayout().paintRectPixels(printer.resolution()));
}

} // namespace tripsheets

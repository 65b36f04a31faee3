#include "routereport.h"

namespace dispatch::routes {

using namespace platform::report;

namespace {

Element text(double left, double top, double width, const QString &t, bool bold = false, Align align = Align::Left)
{
    return textElement(left, top, width, t, bold, align);
}

Element field(double left, double top, double width, const QString &column, const QString &mask = {},
              const QString &dataset = {}, Align align = Align::Left)
{
    return fieldElement(left, top, width, column, mask, dataset, align);
}

Element line(double top, double width) { return lineElement(top, width); }

} // namespace

Layout normReportLayout()
{
    Layout l;
    l.title = QStringLiteral("Optimaliseren route");
    l.previewFitsPage = true;
    l.page.landscape = true;
    l.page.sizeMm = QSizeF(297, 210);
    const double w = l.page.sizeMm.width() - l.page.left - l.page.right;
    const QList<Parameter> parameters{{QStringLiteral("Routenummer"), QStringLiteral("integer"), 0},
                                      {QStringLiteral("c"), QStringLiteral("integer"), 0}};
    Dataset rides;
    rides.name = QStringLiteral("ADOPRoutes");
    rides.sql = QStringLiteral(
        "select pla_id, pla_datumtijd, pla_van, pla_naar, pla_ophstraat, pla_ophnummer, pla_ophnummertoe, pla_ophstad,"
        " pla_ophpostcode, pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_beststad, pla_bestpostcode,"
        " pla_norm_aanrijkm, pla_norm_aanrijtijd, pla_norm_segmentkm, pla_norm_segmenttijd, pla_naam_reiziger, pla_route"
        " from planning where pla_route = :Routenummer and pla_bdr_id = :c order by pla_van, pla_naar");
    rides.parameters = parameters;
    // A route without km or minutes yet has no revenue per km or per hour rather than a division by zero.
    Dataset totals;
    totals.name = QStringLiteral("Totalen");
    totals.sql = QStringLiteral(
        "select coalesce(sum(pla_norm_aanrijkm), 0) as aanrijkm, coalesce(sum(pla_norm_aanrijtijd), 0) as aanrijtijd,"
        " coalesce(sum(pla_norm_segmentkm), 0) as segmentkm, coalesce(sum(pla_norm_segmenttijd), 0) as segmenttijd,"
        " coalesce(sum(pla_bedrag), 0) as opbrengst,"
        " case when coalesce(sum(pla_norm_segmentkm), 0) + coalesce(sum(pla_norm_aanrijkm), 0) = 0 then 0"
        " else sum(pla_bedrag) * 1.0 / (coalesce(sum(pla_norm_segmentkm), 0) + coalesce(sum(pla_norm_aanrijkm), 0)) end as perkm,"
        " case when coalesce(sum(pla_norm_aanrijtijd), 0) + coalesce(sum(pla_norm_segmenttijd), 0) = 0 then 0"
        " else sum(pla_bedrag) * 60.0 / (coalesce(sum(pla_norm_aanrijtijd), 0) + coalesce(sum(pla_norm_segmenttijd), 0))"
        " end as peruur, count(*) as bezetting"
        " from planning where pla_route = :Routenummer and pla_bdr_id = :c");
    totals.parameters = parameters;
    l.datasets = {rides, totals};

    Band header;
    header.kind = BandKind::PageHeader;
    header.height = 24;
    header.elements = {text(0, 2, 150, QStringLiteral("Overzicht route (na optimalisatie)"), true),
                       field(w - 60, 2, 60, QStringLiteral("pla_route"), {}, rides.name, Align::Right),
                       text(0, 12, 30, QStringLiteral("Tijd / Rit")), text(32, 12, 18, QStringLiteral("In / Uit")),
                       text(52, 12, 70, QStringLiteral("Ophaaladres")), text(124, 12, 70, QStringLiteral("Bestemming")),
                       text(196, 8, 30, QStringLiteral("Aanrijden")), text(196, 14, 14, QStringLiteral("KM")),
                       text(212, 14, 14, QStringLiteral("Min.")), text(228, 8, 30, QStringLiteral("Afrijden")),
                       text(228, 14, 14, QStringLiteral("KM")), text(244, 14, 14, QStringLiteral("Min.")),
                       text(260, 12, w - 260, QStringLiteral("Reiziger")), line(22, w)};
    Band detail;
    detail.kind = BandKind::Detail;
    detail.dataset = rides.name;
    detail.height = 13;
    detail.elements = {field(0, 1, 30, QStringLiteral("pla_datumtijd"), QStringLiteral("dd-MM-yyyy HH:mm")),
                       field(0, 6, 30, QStringLiteral("pla_id")),
                       field(32, 1, 8, QStringLiteral("pla_van")), field(42, 1, 8, QStringLiteral("pla_naar")),
                       field(52, 1, 45, QStringLiteral("pla_ophstraat")), field(98, 1, 12, QStringLiteral("pla_ophnummer")),
                       field(111, 1, 10, QStringLiteral("pla_ophnummertoe")), field(52, 6, 45, QStringLiteral("pla_ophstad")),
                       field(98, 6, 22, QStringLiteral("pla_ophpostcode")),
                       field(124, 1, 45, QStringLiteral("pla_besstraat")), field(170, 1, 12, QStringLiteral("pla_bestnummer")),
                       field(183, 1, 10, QStringLiteral("pla_bestnummertoe")), field(124, 6, 45, QStringLiteral("pla_beststad")),
                       field(170, 6, 22, QStringLiteral("pla_bestpostcode")),
                       field(196, 1, 14, QStringLiteral("pla_norm_aanrijkm"), QStringLiteral("0.00"), {}, Align::Right),
                       field(212, 1, 14, QStringLiteral("pla_norm_aanrijtijd"), {}, {}, Align::Right),
                       field(228, 1, 14, QStringLiteral("pla_norm_segmentkm"), QStringLiteral("0.00"), {}, Align::Right),
                       field(244, 1, 14, QStringLiteral("pla_norm_segmenttijd"), {}, {}, Align::Right),
                       field(260, 1, w - 260, QStringLiteral("pla_naam_reiziger")), line(12, w)};
    Band summary;
    summary.kind = BandKind::Summary;
    summary.height = 34;
    const QString t = totals.name, money = QStringLiteral("###,##0.00");
    summary.elements = {field(196, 1, 14, QStringLiteral("aanrijkm"), QStringLiteral("0.00"), t, Align::Right),
                        field(212, 1, 14, QStringLiteral("aanrijtijd"), {}, t, Align::Right),
                        field(228, 1, 14, QStringLiteral("segmentkm"), QStringLiteral("0.00"), t, Align::Right),
                        field(244, 1, 14, QStringLiteral("segmenttijd"), {}, t, Align::Right),
                        text(124, 8, 60, QStringLiteral("Opbrengst segmenten")),
                        field(196, 8, 30, QStringLiteral("opbrengst"), money, t, Align::Right),
                        text(124, 14, 60, QStringLiteral("Opbrengst route per km")),
                        field(196, 14, 30, QStringLiteral("perkm"), money, t, Align::Right),
                        text(124, 20, 60, QStringLiteral("Opbrengst route per uur")),
                        field(196, 20, 30, QStringLiteral("peruur"), money, t, Align::Right),
                        text(124, 26, 30, QStringLiteral("Bezetting:")),
                        field(196, 26, 30, QStringLiteral("bezetting"), {}, t, Align::Right)};
    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.height = 10;
    Element printed;
    printed.kind = ElementKind::SysData;
    printed.sys = SysDataKind::DateTime;
    printed.left = w - 70;
    printed.top = 2;
    printed.width = 70;
    printed.height = 5;
    printed.align = Align::Right;
    footer.elements = {line(0, w), text(0, 2, 80, QStringLiteral("Kavri Zorvan Business Suite")), printed};
    l.bands = {header, detail, summary, footer};
    return l;
}

} // namespace dispatch::routes

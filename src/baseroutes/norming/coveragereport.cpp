#include "coveragereport.h"

#include "../weekdays.h"

#include <platform/db.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>

namespace baseroutes {

using namespace platform::report;

Layout coverageReportLayout(const QString &condition, const QVariantMap &binds)
{
    Layout l;
    l.title = QStringLiteral("Dekkingsbijdrage per route");
    l.previewFitsPage = true;
    l.page.landscape = true;
    l.page.sizeMm = QSizeF(297, 210);
    const double w = l.page.sizeMm.width() - l.page.left - l.page.right;
    QStringList columns{QStringLiteral("roo_omschrijving")};
    for (int d = 0; d < 5; ++d)
        columns << routeColumn("roo_norm_omzet_", d);
    static const char *const costs[] = {"a", "b", "c", "d", "e"};
    for (int d = 0; d < 5; ++d)
        columns << QStringLiteral("%1 + %2 as %3")
                       .arg(routeColumn("roo_norm_kost_wgn_", d), routeColumn("roo_norm_kost_chf_", d), QLatin1String(costs[d]));
    for (int d = 0; d < 5; ++d)
        columns << routeColumn("roo_norm_dekking_", d);
    Dataset data;
    data.name = QStringLiteral("ADODekking");
    data.sql = QStringLiteral("select %1 from roosters where roo_xmltag = :c%2 order by roo_omschrijving")
                   .arg(columns.join(QLatin1String(", ")), condition);
    data.parameters.append({QStringLiteral("c"), QStringLiteral("integer"), 0});
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        data.parameters.append({it.key().mid(1), it.value().typeId() == QMetaType::Int ? QStringLiteral("integer")
                                                                                      : QStringLiteral("string"),
                                it.value()});
    l.datasets.append(data);

    const double nameWidth = 60, cell = 13;
    const auto x = [&](int group, int day) { return nameWidth + (group * 5 + day) * cell; };
    const QStringList days{QStringLiteral("Ma"), QStringLiteral("Di"), QStringLiteral("Wo"), QStringLiteral("Do"), QStringLiteral("Vr")};
    Band header;
    header.kind = BandKind::PageHeader;
    header.height = 24;
    header.elements = {textElement(0, 2, w, QStringLiteral("Dekkingsbijdrage per route"), true),
                       textElement(0, 16, nameWidth, QStringLiteral("Route"), true),
                       textElement(x(0, 0), 10, 5 * cell, QStringLiteral("Omzet"), true),
                       textElement(x(1, 0), 10, 5 * cell, QStringLiteral("Wagen / chauffeur kosten"), true),
                       textElement(x(2, 0), 10, 5 * cell, QStringLiteral("Dekkingsbijdrage"), true)};
    for (int g = 0; g < 3; ++g)
        for (int d = 0; d < 5; ++d)
            header.elements << textElement(x(g, d), 16, cell, days.at(d), true, Align::Right);
    header.elements << lineElement(22, w);
    Band detail;
    detail.kind = BandKind::Detail;
    detail.dataset = data.name;
    detail.height = 6;
    detail.elements << fieldElement(0, 0, nameWidth, QStringLiteral("roo_omschrijving"));
    Band summary;
    summary.kind = BandKind::Summary;
    summary.height = 8;
    summary.elements << lineElement(0, w);
    for (int g = 0; g < 3; ++g)
        for (int d = 0; d < 5; ++d) {
            const QString column = g == 0 ? routeColumn("roo_norm_omzet_", d)
                                   : g == 1 ? QLatin1String(costs[d])
                                            : routeColumn("roo_norm_dekking_", d);
            detail.elements << fieldElement(x(g, d), 0, cell, column, QStringLiteral("##0.00"), {}, Align::Right);
            Element sum = fieldElement(x(g, d), 2, cell, column, QStringLiteral("##0.00"), data.name, Align::Right);
            sum.kind = ElementKind::Calc;
            sum.func = CalcFunc::Sum;
            summary.elements << sum;
        }
    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.height = 10;
    Element printed;
    printed.kind = ElementKind::SysData;
    printed.sys = SysDataKind::DateTime;
    printed.text = QStringLiteral("Afgedrukt op: ");
    printed.left = w - 80;
    printed.top = 2;
    printed.width = 80;
    printed.height = 5;
    printed.align = Align::Right;
    footer.elements = {lineElement(0, w), textElement(0, 2, 80, QStringLiteral("Kavri Zorvan Business Suite")), printed};
    l.bands = {header, detail, summary, footer};
    return l;
}

void showCoverageReport(QWidget *parent, platform::Db &db, int company, const QString &condition, const QVariantMap &binds)
{
    previewOrTell(parent, db, [&] { return coverageReportLayout(condition, binds); },
                  [company, binds](DatasetParameters &p) {
                      p.setParameter(QStringLiteral("c"), company);
                      for (auto it = binds.cbegin(); it != binds.cend(); ++it)
                          p.setParameter(it.key().mid(1), it.value());
                  });
}

} // namespace baseroutes

#include "routesheetreport.h"

#include <platform/db.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>

namespace baseroutes {

using namespace platform::report;

Layout routeSheetLayout(const RouteSheetHead &h, int day)
{
    Layout l;
    l.title = QStringLiteral("Overzicht route");
    l.previewFitsPage = true;
    const double w = l.page.sizeMm.width() - l.page.left - l.page.right;
    Dataset data;
    data.name = QStringLiteral("ADOMede");
    data.sql = routeSheetTravellersSql(day, h.roo_richting != 0);
    data.parameters = {{QStringLiteral("c"), QStringLiteral("integer"), 0}, {QStringLiteral("r"), QStringLiteral("integer"), 0},
                       {QStringLiteral("locatie"), QStringLiteral("string"), QString()}};
    l.datasets.append(data);

    const auto pair = [](double left, double top, const QString &caption, const QString &value, double width = 60) {
        return QList<Element>{textElement(left, top, 25, caption, true), textElement(left + 25, top, width, value)};
    };
    Band header = band(BandKind::PageHeader, 62, {});
    header.elements << textElement(0, 0, 60, QStringLiteral("Overzicht route"), true)
                    << textElement(60, 0, 90, h.roo_omschrijving, true)
                    << textElement(w - 40, 0, 40, QString::number(h.roo_id), true, Align::Right)
                    << textElement(60, 6, 90, h.roo_synoniem);
    header.elements << pair(0, 14, QStringLiteral("Naam"), h.roo_omschrijving)
                    << pair(0, 20, QStringLiteral("Locatie"), h.sch_naam)
                    << pair(0, 26, QStringLiteral("Telefoon"), h.sch_telefoon)
                    << pair(0, 32, QStringLiteral("Adres: "), h.locatieAdres) << textElement(25, 38, 60, h.locatieStad)
                    << textElement(100, 14, 40, h.Richting, true) << textElement(140, 14, 50, h.Plaats, true)
                    << textElement(100, 20, 40, h.LocTijd, true)
                    << pair(100, 26, QStringLiteral("Aanvang:"), h.aLocTijd, 20) << pair(140, 26, QStringLiteral("Einde:"), h.bLocTijd, 20)
                    << pair(100, 32, QStringLiteral("Wagen"), h.Wagen) << pair(100, 38, QStringLiteral("Chauffeur"), h.Chauffeur)
                    << pair(100, 44, QStringLiteral("Begeleiding"), h.Begeleiding);
    header.elements << textElement(0, 54, 45, QStringLiteral("Reiziger"), true) << textElement(45, 54, 15, QStringLiteral("Tijdstip"), true)
                    << textElement(60, 54, 50, QStringLiteral("Telefoon / Opmerking"), true)
                    << textElement(110, 54, 60, QStringLiteral("Adres reiziger"), true)
                    << textElement(170, 54, 20, QStringLiteral("In- uitstap"), true) << lineElement(60, w);

    Band detail = band(BandKind::Detail, 22, {}, data.name);
    Element wrapped = fieldElement(60, 5, 50, QStringLiteral("rei_toelichting"));
    wrapped.wrap = true;
    wrapped.height = 10;
    detail.elements << fieldElement(0, 0, 45, QStringLiteral("rei_zoeknaam")) << fieldElement(45, 0, 15, QStringLiteral("faketijd"), QStringLiteral("HH:mm"))
                    << fieldElement(60, 0, 30, QStringLiteral("adr_telefoon")) << fieldElement(90, 0, 20, QStringLiteral("ziek"))
                    << fieldElement(0, 5, 45, QStringLiteral("rolstoel")) << wrapped
                    << fieldElement(110, 0, 60, QStringLiteral("adres1")) << fieldElement(110, 5, 60, QStringLiteral("adres2"))
                    << fieldElement(110, 10, 80, QStringLiteral("qrlocatie")) << fieldElement(170, 0, 20, QStringLiteral("fakevoorin"))
                    << fieldElement(0, 15, w, QStringLiteral("ver_opmerking")) << lineElement(21, w);

    Band summary = band(BandKind::Summary, 150, {});
    summary.elements << textElement(0, 2, 45, QStringLiteral("Aantal reizigers:"), true)
                     << calcElement(45, 2, 15, QStringLiteral("rei_zoeknaam"), CalcFunc::Count, {}, data.name)
                     << pair(0, 8, QStringLiteral("Kilometers totaal:"), h.NormKM, 20)
                     << pair(0, 14, QStringLiteral("Reistijd totaal:"), h.NormTijd, 20)
                     << textElement(60, 8, 50, QStringLiteral("Kilometers aan/af rijden:"), true) << textElement(110, 8, 20, h.NormKMaanaf)
                     << textElement(60, 14, 50, QStringLiteral("Reistijd aan/af rijden"), true) << textElement(110, 14, 20, h.NormReistijdaanaf);
    Element code;
    code.kind = ElementKind::Barcode;
    code.barcodeType = QStringLiteral("code39");
    code.text = h.BarCode;
    code.left = 140, code.top = 6, code.width = 50, code.height = 14;
    summary.elements << code << textElement(0, 24, 40, QStringLiteral("Extra ritten:"), true);
    const QStringList extra{QStringLiteral("Klant / passagier:"), QStringLiteral("Opdrachtgever:"), QStringLiteral("Begintijd:"),
                            QStringLiteral("Eindtijd:"), QStringLiteral("Van:"), QStringLiteral("Naar:")};
    for (int i = 0; i < extra.size(); ++i)
        summary.elements << textElement(i * w / extra.size(), 30, w / extra.size(), extra.at(i), true);
    for (int row = 0; row < 4; ++row)
        summary.elements << lineElement(42 + row * 8, w);
    summary.elements << textElement(0, 76, 60, QStringLiteral("KM beginstand route:"), true)
                     << textElement(100, 76, 60, QStringLiteral("KM eindstand route:"), true)
                     << textElement(0, 84, 60, QStringLiteral("Opmerkingen:"), true) << lineElement(100, w)
                     << textElement(0, 104, 60, QStringLiteral("Voor akkoord chauffeur:"), true)
                     << textElement(60, 104, 40, QStringLiteral("datum:"), true) << textElement(110, 104, 40, QStringLiteral("handtekening:"), true)
                     << textElement(0, 116, w, QStringLiteral("Ritstaat inleveren binnen de 5 werkdagen, bij groepsvervoer ritstaten voorgaande week inleveren"))
                     << textElement(0, 124, 60, QStringLiteral("Voorbehouden administratie: "), true)
                     << textElement(0, 130, 60, QStringLiteral("Datum verwerking:"), true);

    Band footer = band(BandKind::PageFooter, 10, {});
    footer.elements << lineElement(0, w) << textElement(0, 2, 60, QStringLiteral("Kavri Zorvan Business Suite"))
                    << sysDataElement(60, 2, 60, SysDataKind::DateTime, QStringLiteral("Afgedrukt op: "))
                    << textElement(120, 2, 50, h.bdr_bedrijfsnaam) << sysDataElement(w - 20, 2, 20, SysDataKind::PageNumber, {}, Align::Right);
    l.bands = {header, detail, summary, footer};
    return l;
}

bool printRouteSheet(QWidget *parent, platform::Db &db, int company, int rooId, int day, bool direct)
{
    const RouteSheetHead head = routeSheetHead(db, company, rooId, day);
    if (head.roo_id == 0)
        return false;
    const BeforeOpenDataset parameters = [&](DatasetParameters &p) {
        p.setParameter(QStringLiteral("c"), company);
        p.setParameter(QStringLiteral("r"), rooId);
        p.setParameter(QStringLiteral("locatie"), head.sch_naam);
    };
    if (!direct)
        return previewOrTell(parent, db, [&] { return routeSheetLayout(head, day); }, parameters);
    ReportRun run(routeSheetLayout(head, day), db, parameters);
    return printDirect(run);
}

} // namespace baseroutes

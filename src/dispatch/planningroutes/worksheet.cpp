#include "worksheet.h"

#include <dispatch/services.h>

#include <platform/db.h>
#include <platform/report/frmPreview.h>
#include <platform/report/render.h>

#include <QDateTime>
#include <QPointF>

namespace dispatch::planningroutes {

using namespace platform::report;

namespace {

const QString kRides = QStringLiteral("ADOQuery1");
const QString kCompany = QStringLiteral("ADOBedrijven");

// The rides of the sheet: planned on an active vehicle and an active driver (or escort) of the
// company, in the period, in the state asked for. Only the company's own rides: a staff number
// is a number of one company, and the sheet is mailed to the driver.
QString rideSelection(bool escort)
{
    return QStringLiteral(" from planning")
        + (escort ? QStringLiteral(" join chauffeurs on chf_id = pla_begeleider and chf_bdr_id = pla_bdr_id and chf_actief = 1")
                  : QStringLiteral(" join chauffeurs on chf_kavri = pla_planning_chauffeur and chf_bdr_id = pla_bdr_id"
                                   " and chf_actief = 1"))
        + QStringLiteral(" join wagens on wag_kavri = pla_planning_kavri and wag_bdr_id = pla_bdr_id and wag_actief = 1"
                         " where pla_bdr_id = :Bedrijf and pla_datumtijd >= :DatumVanaf and pla_datumtijd <= :DatumTot"
                         " and pla_planning_kavri <> 0 and pla_status = :Status")
        + (escort ? QStringLiteral(" and pla_begeleider <> 0 and pla_begeleider between :ChauffeurVanaf and :ChauffeurTot")
                  : QStringLiteral(" and pla_planning_chauffeur <> 0"
                                   " and pla_planning_chauffeur between :ChauffeurVanaf and :ChauffeurTot"
                                   " and pla_soortrit = 'S'"));
}

QList<Parameter> rideParameters()
{
    return {{QStringLiteral("Bedrijf"), QStringLiteral("integer"), 0},
            {QStringLiteral("DatumVanaf"), QStringLiteral("datetime"), QVariant()},
            {QStringLiteral("DatumTot"), QStringLiteral("datetime"), QVariant()},
            {QStringLiteral("Status"), QStringLiteral("string"), QStringLiteral("W")},
            {QStringLiteral("ChauffeurVanaf"), QStringLiteral("integer"), 0},
            {QStringLiteral("ChauffeurTot"), QStringLiteral("integer"), 0}};
}

// An address of a ride as the sheet shows it: street, number and suffix, then city and postcode.
QString addressLines(const char *street, const char *number, const char *suffix, const char *city, const char *postcode,
                     const char *as)
{
    const auto c = [](const char *column) { return QStringLiteral("coalesce(%1, '')").arg(QLatin1String(column)); };
    return QStringLiteral(", trim(%1 || ' ' || %2 || ' ' || %3) as %6_1, trim(%4 || ' ' || %5) as %6_2")
        .arg(c(street), c(number), c(suffix), c(city), c(postcode), QLatin1String(as));
}

// The active location of the company at a ride's address, whose name stands above it.
QString locationAt(const char *street, const char *number, const char *postcode, const char *city, const char *as)
{
    return QStringLiteral(", (select min(sch_naam) from locaties where sch_actief = 1 and sch_xmltag = pla_bdr_id"
                          " and sch_adres = %1 and sch_huisnummer = %2 and sch_postcode = %3 and sch_stad = %4) as %5")
        .arg(QLatin1String(street), QLatin1String(number), QLatin1String(postcode), QLatin1String(city), QLatin1String(as));
}

Element styled(Element e, bool bold, bool italic = false, double size = 0)
{
    e.font.bold = bold;
    e.font.italic = italic;
    e.font.size = size;
    return e;
}

Element text(double left, double top, double width, const QString &t, bool bold = false, Align align = Align::Left)
{
    return textElement(left, top, width, t, bold, align);
}

Element field(double left, double top, double width, const char *column, const QString &mask = {},
              Align align = Align::Left)
{
    return fieldElement(left, top, width, QLatin1String(column), mask, {}, align);
}

Element line(double x1, double y1, double x2, double y2, double pen = 0.2)
{
    return lineElement(x1, y1, x2, y2, pen);
}

Element box(double left, double top, double width, double height) { return boxElement(left, top, width, height); }

// A car seen from the left at (x, y), 60 by 18 millimetres; mirrored, from the right.
QList<Element> carSide(double x, double y, bool mirrored)
{
    const QList<QPointF> outline{{0, 14}, {0, 9}, {3, 7}, {14, 6}, {19, 1}, {40, 1}, {46, 6}, {57, 7}, {60, 9}, {60, 14}};
    const auto at = [&](const QPointF &p) { return QPointF(x + (mirrored ? 60 - p.x() : p.x()), y + p.y()); };
    QList<Element> e;
    for (int i = 0; i + 1 < outline.size(); ++i)
        e << line(at(outline[i]).x(), at(outline[i]).y(), at(outline[i + 1]).x(), at(outline[i + 1]).y(), 0.4);
    // The sill between the wheels, the windows and the door.
    for (const auto &[a, b] : {std::pair{QPointF(0, 14), QPointF(7, 14)}, std::pair{QPointF(17, 14), QPointF(43, 14)},
                               std::pair{QPointF(53, 14), QPointF(60, 14)}, std::pair{QPointF(17, 6), QPointF(44, 6)},
                               std::pair{QPointF(30, 1), QPointF(30, 14)}, std::pair{QPointF(19, 1), QPointF(17, 6)}})
        e << line(at(a).x(), at(a).y(), at(b).x(), at(b).y(), 0.4);
    for (const double wheel : {7.0, 43.0}) {
        const double left = mirrored ? x + 60 - wheel - 10 : x + wheel;
        e << box(left, y + 11, 10, 7);
    }
    return e;
}

// The car from above at (x, y), 60 by 26 millimetres, its nose to the right.
QList<Element> carTop(double x, double y)
{
    QList<Element> e{box(x, y, 60, 26), line(x + 15, y + 2, x + 19, y + 24, 0.3), line(x + 44, y + 2, x + 40, y + 24, 0.3),
                     box(x + 19, y + 3, 21, 20), line(x + 30, y, x + 30, y + 3, 0.3), line(x + 30, y + 23, x + 30, y + 26, 0.3)};
    for (const double wheel : {6.0, 44.0})
        e << box(x + wheel, y - 2, 10, 2) << box(x + wheel, y + 26, 10, 2);
    return e;
}

// The car from the front (or the back) at (x, y), 30 by 24 millimetres.
QList<Element> carEnd(double x, double y)
{
    return {box(x, y + 8, 30, 11), line(x + 4, y + 8, x + 7, y, 0.4), line(x + 7, y, x + 23, y, 0.4),
            line(x + 23, y, x + 26, y + 8, 0.4), box(x + 2, y + 19, 6, 5), box(x + 22, y + 19, 6, 5),
            box(x + 3, y + 11, 5, 3), box(x + 22, y + 11, 5, 3)};
}

} // namespace

WorkSheetRequest workSheetRequest(const QVariantMap &value)
{
    WorkSheetRequest r;
    r.escort = value.value(QStringLiteral("escort")).toBool();
    r.status = value.value(QStringLiteral("status"), QStringLiteral("W")).toString();
    r.from = value.value(QStringLiteral("from")).toDate();
    r.to = value.value(QStringLiteral("to")).toDate();
    r.rangeFrom = value.value(QStringLiteral("rangeFrom")).toInt();
    r.rangeTo = value.value(QStringLiteral("rangeTo")).toInt();
    return r;
}

QVariantMap workSheetValue(const WorkSheetRequest &request, const QString &pdf)
{
    QVariantMap v{{QStringLiteral("escort"), request.escort}, {QStringLiteral("status"), request.status},
                  {QStringLiteral("from"), request.from},     {QStringLiteral("to"), request.to},
                  {QStringLiteral("rangeFrom"), request.rangeFrom}, {QStringLiteral("rangeTo"), request.rangeTo}};
    if (!pdf.isEmpty())
        v.insert(QStringLiteral("pdf"), pdf);
    return v;
}

Layout workSheetLayout(const platform::Dialect &dialect, bool escort)
{
    Layout l;
    l.title = QStringLiteral("Overzicht planning routes");
    l.previewFitsPage = true;
    l.page.landscape = true;
    l.page.sizeMm = QSizeF(297, 210);
    l.font.size = 8;
    const double w = l.page.sizeMm.width() - l.page.left - l.page.right;
    const QString staff = escort ? QStringLiteral("pla_begeleider") : QStringLiteral("pla_planning_chauffeur");
    const QString day = dialect.dateOf(QStringLiteral("pla_datumtijd"));

    Dataset rides;
    rides.name = kRides;
    // A sheet per planning route of a day (and of a driver): the rides in no route form one sheet
    // per day and driver. The period is ordered by its dates, so a period over New Year keeps its order.
    rides.sql = QStringLiteral("select pla_id, pla_datumtijd, pla_route, pla_van, pla_naar, pla_naam_reiziger, pla_opmerking,"
                               " pla_tijdstip_locatie, pla_telefoon, pla_tekst, chf_zoeknaam, chf_pasnummer_tx_nr, wag_zoeker,"
                               " cast(%1 as varchar(10)) || '/' || cast(pla_route as varchar(12)) || '/'"
                               "   || cast(%2 as varchar(12)) as groep,"
                               " case when pla_route = 0 then 'Losse ritten'"
                               "   else 'GRP-NUMMER: ' || cast(pla_route as varchar(12)) end as groepkop,"
                               " case when pla_route = 0 then 'Losse ritten' else cast(pla_route as varchar(12)) end as groepvoet,"
                               " case when pla_route = 0 then 'Los werk' else coalesce(pla_opmerking, '') end as omschrijving,"
                               " trim(coalesce(wag_vertrekstraat, '') || ' ' || coalesce(wag_vertrekhuisnummer, '') || ' '"
                               "   || coalesce(wag_vertrekstad, '')) as stalling,"
                               " coalesce(pla_soortvervoer, '') || '/' || coalesce(pla_filter, '') as soortfilter,"
                               " case when pla_is_koprit = 1 and pla_route > 0 then '* ROUTE' else 'RIT' end as ritsoort,"
                               " case when pla_rolstoel = 1 then '(ROLSTOEL)' else ' ' end as rolstoel")
                    .arg(day, staff)
        + addressLines("pla_ophstraat", "pla_ophnummer", "pla_ophnummertoe", "pla_ophstad", "pla_ophpostcode", "van")
        + addressLines("pla_besstraat", "pla_bestnummer", "pla_bestnummertoe", "pla_beststad", "pla_bestpostcode", "naar")
        + locationAt("pla_ophstraat", "pla_ophnummer", "pla_ophpostcode", "pla_ophstad", "locatie_van")
        + locationAt("pla_besstraat", "pla_bestnummer", "pla_bestpostcode", "pla_beststad", "locatie_naar")
        + rideSelection(escort)
        + QStringLiteral(" order by %1, pla_route, %2, pla_van, pla_naar, chf_zoeknaam, wag_zoeker, pla_id").arg(day, staff);
    rides.parameters = rideParameters();
    Dataset company;
    company.name = kCompany;
    company.sql = QStringLiteral("select bdr_bedrijfsnaam, coalesce(bdr_straat, '') || ' ' || coalesce(bdr_huisnummer, '') || ' - '"
                                 " || coalesce(bdr_postcode, '') || ' ' || coalesce(bdr_stad, '') as bdr_adres"
                                 " from bedrijven where bdr_id = :Bedrijf");
    company.parameters = {{QStringLiteral("Bedrijf"), QStringLiteral("integer"), 0}};
    l.datasets = {rides, company};

    // The head of a route's sheet: who drives what, the vehicle check and the column titles.
    Group route;
    route.name = QStringLiteral("Route");
    route.column = QStringLiteral("groep");
    route.hasHeader = route.hasFooter = true;
    route.header.kind = BandKind::GroupHeader;
    route.header.newPage = true;
    route.header.height = 42;
    const QStringList checks{QStringLiteral("Afgetankt"), QStringLiteral("KM stand"), QStringLiteral("Schade"),
                             QStringLiteral("Schoon"), QStringLiteral("Rolstoel"), QStringLiteral("Verlichting")};
    QList<Element> head{
        styled(text(0, 0, 120, escort ? QStringLiteral("PLANNING BEGELEIDER") : QStringLiteral("Overzicht planning chauffeur")),
               true, false, 12),
        styled(field(125, 0, 80, "chf_zoeknaam"), true, false, 12),
        styled(field(w - 70, 0, 70, "groepkop", {}, Align::Right), false, true, 11),
        text(0, 8, 25, QStringLiteral("Omschrijving")), field(26, 8, 100, "omschrijving"),
        text(130, 8, 15, QStringLiteral("Wagen")), field(146, 8, 50, "wag_zoeker"),
        text(200, 8, 22, QStringLiteral("Pasnummer")), field(223, 8, 54, "chf_pasnummer_tx_nr"),
        styled(field(0, 14, 40, "pla_datumtijd", QStringLiteral("dd-MM-yy HH:mm")), true),
        text(130, 14, 30, QStringLiteral("Stalling wagen")), field(161, 14, 116, "stalling")};
    for (int i = 0; i < checks.size(); ++i)
        head << text(i * 46, 21, 45, checks[i] + (i == 1 ? QStringLiteral("  ........") : QStringLiteral("  JA / NEE")));
    const struct {
        double left, width;
        const char *title;
    } columns[] = {{0, 20, "Start"},        {21, 16, "Werkelijk"}, {38, 44, "Passagier"}, {83, 58, "Adres van"},
                   {142, 58, "Adres naar"}, {201, 14, "Einde"},    {216, 16, "Werkelijk"}, {233, 16, "KM-stand"},
                   {250, 27, "Niet gereden"}};
    for (const auto &c : columns)
        head << text(c.left, 30, c.width, QString::fromLatin1(c.title), true);
    head << lineElement(36, w) << line(0, 37, w, 37);
    route.header.elements = head;

    // What the driver writes at the end of the route.
    route.footer.kind = BandKind::GroupFooter;
    route.footer.height = 24;
    route.footer.elements = {lineElement(1, w),
                             text(0, 4, 40, QStringLiteral("KM beginstand route:")), line(41, 8.5, 100, 8.5),
                             text(0, 11, 40, QStringLiteral("KM eindstand route:")), line(41, 15.5, 100, 15.5),
                             text(110, 4, 30, QStringLiteral("Opmerkingen:")), line(141, 8.5, 240, 8.5),
                             line(141, 15.5, 240, 15.5), line(141, 22.5, 240, 22.5),
                             styled(field(w - 35, 4, 35, "groepvoet", {}, Align::Right), true)};
    l.groups = {route};

    // A ride: planned times and stops, boxes for what really happened, and its instructions.
    Band detail;
    detail.kind = BandKind::Detail;
    detail.dataset = kRides;
    detail.height = 20;
    detail.elements = {
        field(0, 0.5, 20, "pla_datumtijd", QStringLiteral("dd-MM HH:mm")), box(22, 0.5, 14, 7),
        styled(field(38, 0.5, 44, "pla_naam_reiziger"), true), styled(field(38, 5, 44, "pla_opmerking"), false, false, 7),
        field(83, 0.5, 6, "pla_van", {}, Align::Right), styled(field(90, 0.5, 51, "locatie_van"), false, true),
        field(90, 5, 51, "van_1"), field(90, 9.5, 51, "van_2"),
        field(142, 0.5, 6, "pla_naar", {}, Align::Right), styled(field(149, 0.5, 51, "locatie_naar"), false, true),
        field(149, 5, 51, "naar_1"), field(149, 9.5, 51, "naar_2"),
        field(201, 0.5, 14, "pla_tijdstip_locatie", QStringLiteral("HH:mm")), field(201, 5, 14, "soortfilter"),
        box(217, 0.5, 14, 7), box(234, 0.5, 14, 7),
        text(250, 0.5, 27, QStringLiteral("[ ]  vandaag niet")), text(250, 5, 27, QStringLiteral("[ ]  uit route halen")),
        field(0, 9.5, 20, "pla_id"), styled(field(21, 9.5, 16, "ritsoort"), false, true),
        styled(field(38, 9.5, 20, "rolstoel"), true), field(59, 9.5, 23, "pla_telefoon"),
        text(0, 14, 25, QStringLiteral("Extra instructie:")), field(26, 14, w - 26, "pla_tekst"),
        line(0, 19.5, w, 19.5, 0.1)};

    // The page's foot: when it was printed and for which company.
    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.height = 10;
    Element printed = sysDataElement(0, 2, 70, SysDataKind::DateTime, QStringLiteral("Afgedrukt op: "));
    printed.mask = QStringLiteral("dd-MM-yyyy HH:mm");
    footer.elements = {lineElement(0, w), printed,
                       fieldElement(75, 2, 127, QStringLiteral("bdr_bedrijfsnaam"), {}, kCompany, Align::Center),
                       fieldElement(75, 6, 127, QStringLiteral("bdr_adres"), {}, kCompany, Align::Center),
                       text(w - 70, 2, 70, QStringLiteral("Kavri Zorvan Business Suite"), false, Align::Right)};

    // The closing page: the extra rides, the damage drawing and the signature.
    Band summary;
    summary.kind = BandKind::Summary;
    summary.newPage = true;
    summary.height = 178;
    QList<Element> closing{
        text(0, 0, w, QStringLiteral("Extra ritten (geef aan op welke route de ritten betrekking hebben gehad onder GRP-NUMMER):"),
             true)};
    const struct {
        double left, width;
        const char *title;
    } extra[] = {{0, 60, "Klant / passagier:"}, {61, 50, "Opdrachtgever:"}, {112, 22, "Begintijd:"}, {135, 22, "Eindtijd:"},
                 {158, 38, "Van:"},             {197, 38, "Naar:"},          {236, 14, "PIN:"},       {251, 26, "GRP-NUMMER:"}};
    for (const auto &c : extra)
        closing << text(c.left, 7, c.width, QString::fromLatin1(c.title), true);
    for (int r = 0; r < 7; ++r)
        closing << line(0, 19 + r * 7, w, 19 + r * 7);
    Element notice = styled(text(0, 72, w,
                                 QStringLiteral("Onderstaande afbeelding van de auto moet u zien als het voertuig waarmee u deze "
                                                "dienst rijdt (ook als u een bus rijdt) - S C H A D E M E L D I N G waar u in "
                                                "betrokken was  tijdens uw dienst")),
                            true);
    notice.wrap = true;
    notice.height = 9;
    closing << notice << carSide(0, 86, false) << carSide(68, 86, true) << carTop(136, 84) << carEnd(204, 85)
            << carEnd(242, 85);
    closing << text(0, 118, 150, QStringLiteral("Door mij naar waarheid ingevuld, datum en handtekening."), true)
            << text(0, 127, 20, QStringLiteral("datum:")) << text(21, 127, 60, QStringLiteral("........./........./........."))
            << text(100, 127, 30, QStringLiteral("handtekening:")) << line(131, 131.5, 230, 131.5)
            << text(0, 142, 60, QStringLiteral("Voorbehouden administratie:"), true)
            << text(0, 150, 35, QStringLiteral("datum verwerking:"))
            << text(36, 150, 60, QStringLiteral("........./........./........."));
    summary.elements = closing;
    l.bands = {detail, footer, summary};
    return l;
}

BeforeOpenDataset workSheetParameters(const WorkSheetRequest &request, int company)
{
    return [request, company](DatasetParameters &p) {
        p.setParameter(QStringLiteral("Bedrijf"), company);
        p.setParameter(QStringLiteral("DatumVanaf"), QDateTime(request.from, QTime(0, 0)));
        p.setParameter(QStringLiteral("DatumTot"), QDateTime(request.to, QTime(23, 59)));
        p.setParameter(QStringLiteral("Status"), request.status);
        p.setParameter(QStringLiteral("ChauffeurVanaf"), request.rangeFrom);
        p.setParameter(QStringLiteral("ChauffeurTot"), request.rangeTo);
    };
}

int workSheetRides(platform::Db &db, int company, const WorkSheetRequest &request)
{
    return db.scalar(QStringLiteral("select count(*)") + rideSelection(request.escort),
                     {{QStringLiteral(":Bedrijf"), company},
                      {QStringLiteral(":DatumVanaf"), QDateTime(request.from, QTime(0, 0))},
                      {QStringLiteral(":DatumTot"), QDateTime(request.to, QTime(23, 59))},
                      {QStringLiteral(":Status"), request.status},
                      {QStringLiteral(":ChauffeurVanaf"), request.rangeFrom},
                      {QStringLiteral(":ChauffeurTot"), request.rangeTo}})
        .toInt();
}

bool previewWorkSheet(QWidget *parent, platform::Db &db, int company, const WorkSheetRequest &request)
{
    const platform::Dialect dialect = db.dialect();
    return previewOrTell(parent, db, [&] { return workSheetLayout(dialect, request.escort); },
                         workSheetParameters(request, company));
}

bool writeWorkSheetPdf(platform::Db &db, int company, const WorkSheetRequest &request, const QString &path)
{
    if (workSheetRides(db, company, request) == 0)
        return false;
    ReportRun run(workSheetLayout(db.dialect(), request.escort), db, workSheetParameters(request, company));
    writePdf(run, path);
    return true;
}

} // namespace dispatch::planningroutes

bool dispatch::writeDayWorkSheetPdf(platform::Db &db, int company, bool escort, const QDate &day, int person,
                                    const QString &path)
{
    planningroutes::WorkSheetRequest request;
    request.escort = escort;
    request.from = request.to = day;
    request.rangeFrom = request.rangeTo = person;
    return planningroutes::writeWorkSheetPdf(db, company, request, path);
}

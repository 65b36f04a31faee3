// The generator's printed reports.
#include "printouts.h"

#include <shell/host/session.h>

#include <QCoreApplication>

namespace routegenerator {

using namespace platform::report;

namespace {

const QString kDistance = QStringLiteral("###,##0.00");
const QString kMinutes = QStringLiteral("##0");
const QString kTime = QStringLiteral("HH:mm");

Layout landscape(const QString &title)
{
    Layout l;
    l.title = title;
    l.previewFitsPage = true;
    l.page.landscape = true;
    l.page.sizeMm = QSizeF(297, 210);
    l.font.size = 7;
    return l;
}

double contentWidth(const Layout &l)
{
    return l.page.sizeMm.width() - l.page.left - l.page.right;
}

// The footer of the generator's reports: program, version and the installation's owner.
Band footer(double w, const QString &legend = {})
{
    const double top = legend.isEmpty() ? 2 : 7;
    Band b = band(BandKind::PageFooter, top + 6,
                  {lineElement(0, w),
                   textElement(0, top, 140,
                               QStringLiteral("Kavri Zorvan Business Suite - ") + QCoreApplication::applicationVersion()
                                   + QStringLiteral(" - ") + shell::session().licCompany),
                   sysDataElement(150, top, 70, SysDataKind::DateTime, QStringLiteral("Afgedrukt op: ")),
                   sysDataElement(w - 20, top, 20, SysDataKind::PageNumber, {}, Align::Right)});
    if (!legend.isEmpty())
        b.elements.append(textElement(0, 1.5, w, legend));
    return b;
}

Element right(Element e)
{
    e.align = Align::Right;
    return e;
}

Element withSuffix(Element e, const QString &suffix)
{
    e.suffix = suffix;
    return e;
}

// A derived table of rows computed here, every value bound: the first column is the integer
// key to join on, the others are texts as they are printed.
QString valuesTable(const QString &prefix, const QStringList &columns, const QList<QStringList> &rows, QList<Parameter> &parameters)
{
    QStringList names;
    for (int c = 0; c < columns.size(); ++c)
        names << QStringLiteral("%1 as %2").arg(rows.isEmpty() ? (c == 0 ? QStringLiteral("cast(null as integer)")
                                                                            : QStringLiteral("cast(null as varchar(60))"))
                                                               : QStringLiteral("column%1").arg(c + 1),
                                                  columns.at(c));
    if (rows.isEmpty())
        return QStringLiteral("select %1 where 1 = 0").arg(names.join(QStringLiteral(", ")));
    QStringList tuples;
    for (int r = 0; r < rows.size(); ++r) {
        QStringList values;
        for (int c = 0; c < columns.size(); ++c) {
            const QString name = QStringLiteral("%1%2_%3").arg(prefix).arg(r).arg(c);
            values << QStringLiteral("cast(:%1 as %2)").arg(name, c == 0 ? QStringLiteral("integer") : QStringLiteral("varchar(60)"));
            parameters.append({name, c == 0 ? QStringLiteral("integer") : QStringLiteral("string"),
                               c == 0 ? QVariant(rows.at(r).at(c).toInt()) : QVariant(rows.at(r).at(c))});
        }
        tuples << u'(' + values.join(QStringLiteral(", ")) + u')';
    }
    // A VALUES list, not a chain of unions, so a batch of any size stays one statement.
    return QStringLiteral("select %1 from (values %2) v").arg(names.join(QStringLiteral(", ")), tuples.join(QStringLiteral(", ")));
}

QString amount(Decimal d)
{
    return platform::shownAmount(d);
}

// Money as the reports show it: "€ 1.234,50".
QString currency(Decimal d)
{
    return QStringLiteral("€ ") + platform::shownAmount(d);
}

QString whole(Decimal d)
{
    return d.toString(0);
}

// Column positions of the detail lines, in millimetres.
struct Col {
    double left, width;
};
const Col kNaam{0, 30}, kReferentie{30, 18}, kTijdIn{48, 10}, kOphaal{58, 38}, kTijdUit{96, 10}, kBestemming{106, 38},
    kKvA{144, 11}, kTvA{155, 9}, kKMd{164, 12}, kTIJDd{176, 10}, kKMr{186, 12}, kTIJDr{198, 10}, kKMv{208, 12}, kTIJDv{220, 10},
    kAandeel{230, 18}, kInUit{248, 12}, kPers{260, 10};

Element at(const Col &c, double top, const QString &column, const QString &mask = {})
{
    Element e = fieldElement(c.left, top, c.width, column, mask);
    if (!mask.isEmpty() && mask != kTime)
        e.align = Align::Right;
    return e;
}

Element label(const Col &c, double top, const QString &text)
{
    // The figures from "KvA" on stand right-aligned under their captions.
    return textElement(c.left, top, c.width, text, true, c.left >= kKvA.left ? Align::Right : Align::Left);
}

// A caption and its value beside it.
void pair(QList<Element> &into, double left, double top, double labelWidth, const QString &caption, const QString &column,
          const QString &suffix = {}, bool bold = false)
{
    into << textElement(left, top, labelWidth, caption, bold);
    Element v = right(fieldElement(left + labelWidth, top, 20, column));
    v.suffix = suffix;
    v.font.bold = bold;
    into << v;
}

void fixedPair(QList<Element> &into, double left, double top, double labelWidth, const QString &caption, const QString &value)
{
    into << textElement(left, top, labelWidth, caption) << textElement(left + labelWidth, top, 22, value, false, Align::Right);
}

} // namespace

Layout vehiclesLayout(int company, int batch, const QString &title)
{
    Layout l = landscape(title);
    const double w = contentWidth(l);
    Dataset d;
    d.name = QStringLiteral("Wagens");
    d.sql = QStringLiteral(
        "select wil_alias, wil_rollers, wil_lopers, wil_rolstoel_lopers, wil_latitude, wil_longitude,"
        " lower(replace(coalesce(wil_straat, ''), '''', '') || ' ' || coalesce(wil_huisnummer, '') || ' '"
        " || coalesce(wil_postcode, '') || ' ' || replace(coalesce(wil_stad, ''), '''', '')) as fakeadres"
        " from wagenelementenimport where wil_latitude > 0 and wil_longitude > 0 and wil_bedrijf = :c and wil_gebruiker = :b"
        " order by wil_alias, wil_id");
    d.parameters = {{QStringLiteral("c"), QStringLiteral("integer"), company}, {QStringLiteral("b"), QStringLiteral("integer"), batch}};
    l.datasets.append(d);
    const QString coordinate = QStringLiteral("##0.00000");
    l.bands = {band(BandKind::PageHeader, 16,
                    {textElement(0, 0, w, title, true), textElement(0, 9, 40, QStringLiteral("Wagen"), true),
                     textElement(40, 9, 20, QStringLiteral("Rolstoelen"), true, Align::Right),
                     textElement(60, 9, 20, QStringLiteral("Zitplaatsen"), true, Align::Right),
                     textElement(85, 9, 100, QStringLiteral("Stalling"), true),
                     textElement(185, 9, 15, QStringLiteral("Lp/rol"), true, Align::Right), lineElement(15, w)}),
               band(BandKind::Detail, 5,
                    {fieldElement(0, 0, 40, QStringLiteral("wil_alias")), right(fieldElement(40, 0, 20, QStringLiteral("wil_rollers"))),
                     right(fieldElement(60, 0, 20, QStringLiteral("wil_lopers"))), fieldElement(85, 0, 100, QStringLiteral("fakeadres")),
                     right(fieldElement(185, 0, 15, QStringLiteral("wil_rolstoel_lopers"))),
                     right(fieldElement(205, 0, 25, QStringLiteral("wil_latitude"), coordinate)),
                     right(fieldElement(232, 0, 25, QStringLiteral("wil_longitude"), coordinate))},
                    QStringLiteral("Wagens")),
               footer(w)};
    return l;
}

Layout productionLayout(const ProductionReportRequest &request)
{
    Layout l = landscape(request.title);
    const double w = contentWidth(l);
    const Production &p = request.production;

    Dataset d;
    d.name = QStringLiteral("Productie");
    d.parameters = {{QStringLiteral("c"), QStringLiteral("integer"), request.company},
                    {QStringLiteral("b"), QStringLiteral("integer"), request.batch}};
    if (request.route >= 0)
        d.parameters.append({QStringLiteral("r"), QStringLiteral("integer"), request.route});

    const QStringList routeColumns{"fr_route",      "fr_rolstoelen",   "fr_lopers",       "fr_aanrij_km",    "fr_afrij_km",
                                   "fr_route_km",   "fr_aanrij_min",   "fr_afrij_min",    "fr_route_min",    "fr_gem_kmd",
                                   "fr_gem_tijdd",  "fr_gem_kmr",      "fr_gem_tijdr",    "fr_gem_kmv",      "fr_gem_tijdv",
                                   "fr_aandelen",   "fr_wacht",        "fr_personen",     "fr_onbeladen_km", "fr_beladen_km",
                                   "fr_onbeladen_tijd", "fr_beladen_tijd", "fr_lopers_bedrag", "fr_rollers_bedrag",
                                   "fr_wacht_bedrag", "fr_wagen_bedrag", "fr_totaal"};
    QList<QStringList> routeRows;
    for (const RouteFigures &r : p.routes) {
        QStringList row{QString::number(r.routenummer), QString::number(r.rolstoelen), QString::number(r.lopers),
                        amount(r.aanrij_km), amount(r.afrij_km), amount(r.route_km), QString::number(r.aanrij_minuten),
                        QString::number(r.afrij_minuten), QString::number(r.route_minuten), amount(r.gemAfstandDirect),
                        whole(r.gemReistijdDirect), amount(r.gemAfstandTotaal), whole(r.gemReistijdTotaal),
                        amount(r.gemAfstandVerschil), whole(r.gemReistijdVerschil), amount(r.somAandelen) + u'%',
                        QString::number(r.wachtminuten), QString::number(r.personen)};
        const CostAmounts &a = r.bedragen;
        for (const Decimal v : {a.onbeladenKm, a.beladenKm, a.onbeladenTijd, a.beladenTijd, a.toeslagLopers, a.toeslagRollers,
                                a.toeslagWachturen, a.toeslagWagen, a.totaal})
            row << (r.routenummer > 0 ? currency(v) : QString());
        routeRows << row;
    }
    QList<QStringList> shareRows;
    for (auto it = p.shares.cbegin(); it != p.shares.cend(); ++it)
        shareRows << QStringList{QString::number(it.key()), it->percentage ? amount(*it->percentage) + u'%' : QString(),
                                 it->kosten ? currency(*it->kosten) : QString()};

    const auto trimmed = [](const QString &c) { return QStringLiteral("trim(coalesce(r1.%1, ''))").arg(c); };
    const auto address = [&](const QString &end) {
        return trimmed(QStringLiteral("iel_%1straat").arg(end)) + QStringLiteral(" || ' ' || ")
               + trimmed(QStringLiteral("iel_%1nummer").arg(end)) + QStringLiteral(" || ' ' || ")
               + trimmed(QStringLiteral("iel_%1toevoeging").arg(end));
    };
    const auto city = [](const QString &end) {
        return QStringLiteral("coalesce(r1.iel_%1postcode, '') || ' ' || coalesce(r1.iel_%1stad, '')").arg(end);
    };
    d.sql = QStringLiteral(
                "select r1.iel_id, r1.iel_routenummer, r1.iel_wagen, r1.iel_naam_reiziger, r1.iel_ref_deb, r1.iel_instap_tijdstip,"
                " r1.iel_uitstap_tijdstip, r1.iel_type_tijd, r1.iel_afstand_volgend_adres, r1.iel_reistijd_volgend_adres,"
                " r1.iel_afstand_direct, r1.iel_reistijd_direct, r1.iel_afstand_totaal, r1.iel_reistijd_totaal,"
                " r1.iel_afstand_verschil, r1.iel_reistijd_verschil,"
                " coalesce(r1.iel_instap_minuten, 0) + coalesce(r1.iel_uitstap_minuten, 0) as wachtminuten,"
                " coalesce(r1.iel_loper, 0) + coalesce(r1.iel_roller, 0) + coalesce(r1.iel_begeleiders, 0) as personen,"
                " cast(coalesce(r1.iel_pla_instap, 0) as varchar(10)) || ' / ' || cast(coalesce(r1.iel_pla_uitstap, 0) as varchar(10))"
                " as inuit,"
                " %1 as fakeophaaladres, %2 as fakeophaalstad, %3 as fakebestemming, %4 as fakebestemmingsstad,"
                " case when r1.iel_roller = 1 then 'Rolstoel' else 'Loper' end as fakesoort,"
                " coalesce(w.wil_alias, '') || ' - ' || coalesce(w.wil_straat, '') || ' ' || coalesce(w.wil_huisnummer, '') || ' '"
                " || coalesce(w.wil_postcode, '') || ' ' || coalesce(w.wil_stad, '') as fakewagen,"
                " coalesce(r1.iel_aanrij_km, 0) + coalesce(r1.iel_afrij_km, 0) + coalesce(r1.iel_route_km, 0) as wagenkm,"
                " f.*, s.*"
                " from routeelementenimport r1"
                " left join wagenelementenimport w on w.wil_nummer = r1.iel_wagen and w.wil_gebruiker = r1.iel_gebruiker"
                " and w.wil_bedrijf = r1.iel_bedrijf"
                " left join (%5) f on f.fr_route = r1.iel_routenummer"
                " left join (%6) s on s.fs_id = r1.iel_id"
                " where r1.iel_bedrijf = :c and r1.iel_gebruiker = :b%7"
                " order by r1.iel_routenummer, r1.iel_wagen, r1.iel_pla_instap, r1.iel_pla_uitstap, r1.iel_id")
                .arg(address(QStringLiteral("oph")), city(QStringLiteral("oph")), address(QStringLiteral("best")),
                     city(QStringLiteral("best")), valuesTable(QStringLiteral("f"), routeColumns, routeRows, d.parameters),
                     valuesTable(QStringLiteral("s"), {"fs_id", "fs_aandeel", "fs_kosten"}, shareRows, d.parameters),
                     request.route >= 0 ? QStringLiteral(" and r1.iel_routenummer = :r") : QString());
    l.datasets.append(d);

    Group wagen;
    wagen.name = QStringLiteral("Wagen");
    wagen.column = QStringLiteral("iel_wagen");
    wagen.hasHeader = true;
    wagen.header = band(BandKind::GroupHeader, 7,
                        {textElement(0, 1, 12, QStringLiteral("Wagen:"), true), fieldElement(12, 1, 140, QStringLiteral("fakewagen")),
                         textElement(160, 1, 10, QStringLiteral("KM:"), true),
                         right(fieldElement(170, 1, 20, QStringLiteral("wagenkm"), kDistance))});
    Group route;
    route.name = QStringLiteral("Route");
    route.column = QStringLiteral("iel_routenummer");
    route.hasHeader = true;
    route.header = band(BandKind::GroupHeader, 6,
                        {textElement(0, 0.5, 12, QStringLiteral("Route:"), true), fieldElement(12, 0.5, 20, QStringLiteral("iel_routenummer"))});
    route.hasFooter = true;
    QList<Element> rf;
    pair(rf, 0, 1, 22, QStringLiteral("Rolstoelen"), QStringLiteral("fr_rolstoelen"));
    pair(rf, 45, 1, 18, QStringLiteral("Lopers:"), QStringLiteral("fr_lopers"));
    rf << textElement(140, 1, 22, QStringLiteral("Subtotaal:"), true);
    const QList<std::pair<Col, const char *>> averages{{kKMd, "fr_gem_kmd"}, {kTIJDd, "fr_gem_tijdd"}, {kKMr, "fr_gem_kmr"},
                                                       {kTIJDr, "fr_gem_tijdr"}, {kKMv, "fr_gem_kmv"}, {kTIJDv, "fr_gem_tijdv"}};
    for (const auto &[c, column] : averages)
        rf << withSuffix(right(fieldElement(c.left, 1, c.width, QLatin1String(column))), QStringLiteral("*"));
    rf << right(fieldElement(kAandeel.left, 1, kAandeel.width, QStringLiteral("fr_aandelen")))
       << withSuffix(right(fieldElement(kInUit.left, 1, kInUit.width, QStringLiteral("fr_wacht"))), QStringLiteral("'"))
       << right(fieldElement(kPers.left, 1, kPers.width, QStringLiteral("fr_personen")));
    pair(rf, 0, 7, 25, QStringLiteral("KM aanrijden:"), QStringLiteral("fr_aanrij_km"));
    pair(rf, 50, 7, 25, QStringLiteral("KM afrijden:"), QStringLiteral("fr_afrij_km"));
    pair(rf, 100, 7, 25, QStringLiteral("KM beladen:"), QStringLiteral("fr_route_km"));
    pair(rf, 0, 12, 25, QStringLiteral("Tijd aanrijden:"), QStringLiteral("fr_aanrij_min"), QStringLiteral("'"));
    pair(rf, 50, 12, 25, QStringLiteral("Tijd afrijden:"), QStringLiteral("fr_afrij_min"), QStringLiteral("'"));
    pair(rf, 100, 12, 25, QStringLiteral("Tijd beladen:"), QStringLiteral("fr_route_min"), QStringLiteral("'"));
    pair(rf, 0, 18, 38, QStringLiteral("Bedrag onbeladen km:"), QStringLiteral("fr_onbeladen_km"));
    pair(rf, 65, 18, 38, QStringLiteral("Bedrag beladen km:"), QStringLiteral("fr_beladen_km"));
    pair(rf, 130, 18, 38, QStringLiteral("Bedrag onbeladen tijd:"), QStringLiteral("fr_onbeladen_tijd"));
    pair(rf, 195, 18, 38, QStringLiteral("Bedrag beladen tijd:"), QStringLiteral("fr_beladen_tijd"));
    pair(rf, 0, 23, 38, QStringLiteral("Toeslag lopers:"), QStringLiteral("fr_lopers_bedrag"));
    pair(rf, 65, 23, 38, QStringLiteral("Toeslag rolstoelen:"), QStringLiteral("fr_rollers_bedrag"));
    pair(rf, 130, 23, 38, QStringLiteral("Toeslag wachturen:"), QStringLiteral("fr_wacht_bedrag"));
    pair(rf, 195, 23, 38, QStringLiteral("Toeslag wagen:"), QStringLiteral("fr_wagen_bedrag"));
    pair(rf, 195, 28, 38, QStringLiteral("Totaal bedrag route:"), QStringLiteral("fr_totaal"), {}, true);
    rf << lineElement(34, w);
    route.footer = band(BandKind::GroupFooter, 36, rf);
    l.groups = {wagen, route};

    QList<Element> header{textElement(0, 0, w, request.title, true)};
    const QList<std::pair<Col, const char *>> captions{
        {kNaam, "Naam reiziger"}, {kReferentie, "Referentie"}, {kTijdIn, "Tijd"},   {kOphaal, "Ophaaladres"}, {kTijdUit, "Tijd"},
        {kBestemming, "Bestemming"}, {kKvA, "KvA"},           {kTvA, "TvA"},       {kKMd, "KMd"},            {kTIJDd, "TIJDd"},
        {kKMr, "KMr"},            {kTIJDr, "TIJDr"},         {kKMv, "KMv"},       {kTIJDv, "TIJDv"},        {kAandeel, "% / €"},
        {kInUit, "In/uit"},       {kPers, "Pers"}};
    for (const auto &[c, caption] : captions)
        header << label(c, 8, QString::fromUtf8(caption));
    header << lineElement(14, w);

    const QList<Element> detail{
        at(kNaam, 0, QStringLiteral("iel_naam_reiziger")), at(kReferentie, 0, QStringLiteral("iel_ref_deb")),
        at(kTijdIn, 0, QStringLiteral("iel_instap_tijdstip"), kTime), at(kOphaal, 0, QStringLiteral("fakeophaaladres")),
        at(kTijdUit, 0, QStringLiteral("iel_uitstap_tijdstip"), kTime), at(kBestemming, 0, QStringLiteral("fakebestemming")),
        at(kKvA, 0, QStringLiteral("iel_afstand_volgend_adres"), kDistance),
        at(kTvA, 0, QStringLiteral("iel_reistijd_volgend_adres"), kMinutes),
        at(kKMd, 0, QStringLiteral("iel_afstand_direct"), kDistance), at(kTIJDd, 0, QStringLiteral("iel_reistijd_direct"), kMinutes),
        at(kKMr, 0, QStringLiteral("iel_afstand_totaal"), kDistance), at(kTIJDr, 0, QStringLiteral("iel_reistijd_totaal"), kMinutes),
        at(kKMv, 0, QStringLiteral("iel_afstand_verschil"), kDistance),
        at(kTIJDv, 0, QStringLiteral("iel_reistijd_verschil"), kMinutes), right(at(kAandeel, 0, QStringLiteral("fs_aandeel"))),
        right(at(kInUit, 0, QStringLiteral("wachtminuten"))), right(at(kPers, 0, QStringLiteral("personen"))),
        at(kNaam, 4.5, QStringLiteral("inuit")), at(kReferentie, 4.5, QStringLiteral("fakesoort")),
        at(kTijdIn, 4.5, QStringLiteral("iel_type_tijd"), kTime), at(kOphaal, 4.5, QStringLiteral("fakeophaalstad")),
        at(kBestemming, 4.5, QStringLiteral("fakebestemmingsstad")), right(at(kAandeel, 4.5, QStringLiteral("fs_kosten")))};

    const ProductionSummary &s = p.summary;
    QList<Element> sum{lineElement(0, w), textElement(0, 1, 100, QStringLiteral("Productie rapport / samenvatting"), true),
                       textElement(0, 8, 30, QStringLiteral("Totalen:"), true)};
    const QList<std::tuple<Col, const char *, QString>> totals{
        {kKMd, "KMd", amount(s.gemAfstandDirect)},     {kTIJDd, "TIJDd", whole(s.gemReistijdDirect)},
        {kKMr, "KMr", amount(s.gemAfstandTotaal)},     {kTIJDr, "TIJDr", whole(s.gemReistijdTotaal)},
        {kKMv, "KMv", amount(s.gemAfstandVerschil)},   {kTIJDv, "TIJDv", whole(s.gemReistijdVerschil)},
        {Col{kPers.left - 8, kPers.width + 8}, "Personen", QString::number(s.personen)}};
    for (const auto &[c, caption, value] : totals)
        sum << label(c, 8, QLatin1String(caption)) << textElement(c.left, 13, c.width, value, false, Align::Right);
    sum << textElement(kAandeel.left + 3, 13, 20, QStringLiteral("* gemiddeld"));
    const QList<std::pair<const char *, QString>> counts{
        {"Rolstoelen:", QString::number(s.rolstoelen)},     {"Lopers:", QString::number(s.lopers)},
        {"Volwassenen:", QString::number(s.volwassenen)},   {"Kinderen:", QString::number(s.kinderen)},
        {"Begeleiders:", QString::number(s.begeleiders)},   {"Ingepland:", QString::number(s.ingepland)},
        {"Niet gepland:", QString::number(s.nietGepland)}, {"Aantal routes:", QString::number(s.aantalRoutes)}};
    const QList<std::pair<const char *, QString>> legs{
        {"KM aanrijden:", amount(s.kmAanrijden)},     {"KM afrijden:", amount(s.kmAfrijden)},
        {"KM beladen:", amount(s.kmBeladen)},         {"KM totaal:", amount(s.kmTotaal)},
        {"Tijd aanrijden:", amount(s.tijdAanrijden)}, {"Tijd afrijden:", amount(s.tijdAfrijden)},
        {"Tijd beladen:", amount(s.tijdBeladen)},     {"Tijd totaal:", amount(s.tijdTotaal)},
        {"Wachturen (in- uit):", amount(s.wachturen)}, {"Rolstoelbussen:", QString::number(s.rolstoelbussen)},
        {"Bussen:", QString::number(s.bussen)}};
    const CostAmounts &a = s.bedragen;
    const QList<std::pair<const char *, QString>> money{
        {"Tarief beladen km:", currency(a.beladenKm)},         {"Tarief onbeladen km:", currency(a.onbeladenKm)},
        {"Tarief beladen tijd:", currency(a.beladenTijd)},     {"Tarief onbeladen tijd:", currency(a.onbeladenTijd)},
        {"Toeslag lopers:", currency(a.toeslagLopers)},        {"Toeslag rolstoelen:", currency(a.toeslagRollers)},
        {"Toeslag wachturen:", currency(a.toeslagWachturen)},  {"Toeslag wagen:", currency(a.toeslagWagen)},
        {"Totaal bedrag routes:", currency(a.totaal)},
        {"Gem. kost per reiziger:", s.gemKostPerReiziger ? currency(*s.gemKostPerReiziger) : QString()}};
    const auto column = [&](const QList<std::pair<const char *, QString>> &rows, double left) {
        for (int i = 0; i < rows.size(); ++i)
            fixedPair(sum, left, 21 + 5 * i, 35, QLatin1String(rows.at(i).first), rows.at(i).second);
    };
    column(counts, 0);
    column(legs, 75);
    column(money, 150);

    l.bands = {band(BandKind::PageHeader, 16, header), band(BandKind::Detail, 10, detail, d.name),
               band(BandKind::Summary, 21 + 5 * 11 + 2, sum),
               footer(w, QStringLiteral("KvA=KM volgende adres / TvA=Tijd volgende adres / KMd= Kilometers direct / TIJDd=Tijd direct"
                                        " / KMr= KM in route / TIJDr= Tijd in route / TIJDv= Tijdsverschil / %=Percentage kosten"
                                        " route / * gemiddeld"))};
    return l;
}

} // namespace routegenerator

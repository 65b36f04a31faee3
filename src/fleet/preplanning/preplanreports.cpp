#include "preplanreports.h"

#include "reportparts.h"

#include <platform/db.h>
#include <platform/report/frmPreview.h>

namespace fleet::preplan {

namespace {

using namespace platform::report;
using namespace reportparts;

const char *const kDays[7] = {"Maandag", "Dinsdag", "Woensdag", "Donderdag", "Vrijdag", "Zaterdag", "Zondag"};
const char *const kPauseDays[7] = {"PMa", "PDi", "PWo", "PDo", "PVr", "PZa", "PZo"};
const QString kDataset = QStringLiteral("ADOQ");

bool isWeekPrint(PrintKind kind)
{
    return kind == PrintKind::WagensPerWeek || kind == PrintKind::ChauffeursPerWeek || kind == PrintKind::NogInTePlannen
           || kind == PrintKind::VoorChauffeur;
}

// The vehicle conditions of the board's filters, on the join of `wagens`.
QString vehicleConditions(const BoardFilter &f)
{
    QString sql = QStringLiteral(" and wag_actief = 1 and wag_bdr_id = :c");
    if (!f.wagensoort.isEmpty())
        sql += QStringLiteral(" and wag_type = :soort");
    if (f.wagen > 0)
        sql += QStringLiteral(" and vpw_wag_id = :wagen");
    if (f.sub > 0)
        sql += QStringLiteral(" and wag_subcentrale = :sub");
    return sql;
}

QString periodCondition(const BoardFilter &f, bool driverFilter)
{
    QString sql = QStringLiteral(" where vpw_aanvang >= :van and vpw_einde <= :tot");
    if (driverFilter && f.chauffeur > 0)
        sql += QStringLiteral(" and vpw_chauffeur = :chf");
    return sql;
}

QString listSql(PrintKind kind, const BoardFilter &f)
{
    const bool telefoon = kind == PrintKind::PerWagen;
    QString sql = QStringLiteral("select vpw_aanvang, vpw_einde, vpw_omschrijving, vpw_toelichting, wag_zoeker, chf_zoeknaam, ")
                  + (telefoon ? QStringLiteral("chf_telefoon") : QStringLiteral("'' as chf_telefoon"))
                  + QStringLiteral(" from voorplanningwagens inner join wagens on wag_id = vpw_wag_id") + vehicleConditions(f);
    const bool inner = kind == PrintKind::PerChauffeur || f.zieken;
    sql += inner ? QStringLiteral(" inner join chauffeurs on chf_id = vpw_chauffeur")
                 : QStringLiteral(" left join chauffeurs on chf_id = vpw_chauffeur");
    if (f.zieken)
        sql += QStringLiteral(" and chf_isziek = 1");
    if (kind == PrintKind::TePlannenChauffeurs)
        return sql + periodCondition(f, false) + QStringLiteral(" and vpw_chauffeur = 0 order by wag_zoeker, vpw_aanvang, vpw_id");
    sql += periodCondition(f, true);
    return sql + (kind == PrintKind::PerChauffeur ? QStringLiteral(" order by chf_zoeknaam, vpw_aanvang, vpw_id")
                                                  : QStringLiteral(" order by wag_zoeker, vpw_aanvang, vpw_id"));
}

QString dayColumns(const platform::Dialect &d, const QString &active, const QString &start, const QString &end,
                   const char *const names[7], const QString &suffix)
{
    const QString weekday = d.isoWeekday(QStringLiteral("vpw_aanvang"));
    QString sql;
    for (int day = 1; day <= 7; ++day)
        sql += QStringLiteral(", case when %1 and %2 = %3 then %4 || '-' || %5 else '' end as %6")
                   .arg(active, weekday)
                   .arg(day)
                   .arg(d.clockText(start), d.clockText(end), QLatin1String(names[day - 1]) + suffix);
    return sql;
}

QString weekSql(const platform::Db &db, PrintKind kind, const BoardFilter &f)
{
    const platform::Dialect &d = db.dialect();
    const QString minutes = d.minutesBetween(QStringLiteral("vpw_aanvang"), QStringLiteral("vpw_einde"));
    const QString p1 = QStringLiteral("case when vpw_pauze = 1 then %1 else 0 end")
                           .arg(d.minutesBetween(QStringLiteral("vpw_aanvang_pauze"), QStringLiteral("vpw_einde_pauze")));
    const QString p2 = QStringLiteral("case when vpw_pauze_2 = 1 then %1 else 0 end")
                           .arg(d.minutesBetween(QStringLiteral("vpw_aanvang_pauze_2"), QStringLiteral("vpw_einde_pauze_2")));
    QString sql = QStringLiteral("select coalesce(chf_zoeknaam, '') as Chauffeur, vpw_weeknummer as Week, wag_kavri as Wagen,"
                                 " chf_aantal_uren_week as Contract, vpw_aanvang as Datum")
                  + dayColumns(d, QStringLiteral("1 = 1"), QStringLiteral("vpw_aanvang"), QStringLiteral("vpw_einde"), kDays, {})
                  + dayColumns(d, QStringLiteral("vpw_pauze = 1"), QStringLiteral("vpw_aanvang_pauze"),
                               QStringLiteral("vpw_einde_pauze"), kPauseDays, {})
                  + dayColumns(d, QStringLiteral("vpw_pauze_2 = 1"), QStringLiteral("vpw_aanvang_pauze_2"),
                               QStringLiteral("vpw_einde_pauze_2"), kPauseDays, QStringLiteral("2"))
                  + QStringLiteral(", %1 as Uren").arg(d.minutesClock(minutes))
                  + QStringLiteral(", case when vpw_pauze = 1 then %1 else '' end as P1Uren").arg(d.minutesClock(p1))
                  + QStringLiteral(", case when vpw_pauze_2 = 1 then %1 else '' end as P2Uren").arg(d.minutesClock(p2))
                  + QStringLiteral(", %1 as Minuten, %2 as P1Minuten, %3 as P2Minuten").arg(minutes, p1, p2)
                  + QStringLiteral(", %1 / 60.0 as planning, (%2 + %3) / 60.0 as pauze, (%1 - (%2 + %3)) / 60.0 as prestatie")
                        .arg(minutes, p1, p2);
    switch (kind) {
    case PrintKind::WagensPerWeek:
        sql += QStringLiteral(" from voorplanningwagens inner join wagens on wag_id = vpw_wag_id") + vehicleConditions(f)
               + QStringLiteral(" inner join chauffeurs on chf_id = vpw_chauffeur")
               + (f.zieken ? QStringLiteral(" and chf_isziek = 1") : QString()) + periodCondition(f, true)
               + QStringLiteral(" order by wag_kavri, vpw_weeknummer, vpw_aanvang, vpw_id");
        break;
    case PrintKind::NogInTePlannen:
        sql += QStringLiteral(" from voorplanningwagens inner join wagens on wag_id = vpw_wag_id") + vehicleConditions(f)
               + QStringLiteral(" left join chauffeurs on chf_id = vpw_chauffeur") + periodCondition(f, false)
               + QStringLiteral(" and vpw_chauffeur = 0")
               + (f.zieken ? QStringLiteral(" and chf_isziek = 1") : QString())
               + QStringLiteral(" order by wag_kavri, vpw_weeknummer, vpw_aanvang, vpw_id");
        break;
    default:
        sql += QStringLiteral(" from voorplanningwagens inner join wagens on wag_id = vpw_wag_id") + vehicleConditions(f)
               + QStringLiteral(" inner join chauffeurs on chf_id = vpw_chauffeur")
               + (f.zieken ? QStringLiteral(" and chf_isziek = 1") : QString()) + periodCondition(f, true)
               + QStringLiteral(" order by chf_zoeknaam, vpw_weeknummer, vpw_aanvang, vpw_id");
        break;
    }
    return sql;
}

QList<Parameter> parametersOf(const BoardFilter &f)
{
    QList<Parameter> p{{QStringLiteral("c"), QStringLiteral("integer"), 0},
                       {QStringLiteral("van"), QStringLiteral("datetime"), QDateTime()},
                       {QStringLiteral("tot"), QStringLiteral("datetime"), QDateTime()}};
    if (!f.wagensoort.isEmpty())
        p << Parameter{QStringLiteral("soort"), QStringLiteral("string"), QString()};
    if (f.wagen > 0)
        p << Parameter{QStringLiteral("wagen"), QStringLiteral("integer"), 0};
    if (f.sub > 0)
        p << Parameter{QStringLiteral("sub"), QStringLiteral("integer"), 0};
    if (f.chauffeur > 0)
        p << Parameter{QStringLiteral("chf"), QStringLiteral("integer"), 0};
    return p;
}

Element big(Element e)
{
    e.font.bold = true;
    e.font.size = 14;
    e.height = 7;
    return e;
}

void listBands(Layout &l, PrintKind kind, double width)
{
    const bool perDriver = kind == PrintKind::PerChauffeur;
    l.title = perDriver ? QStringLiteral("Overzicht planning chauffeurs")
              : kind == PrintKind::TePlannenChauffeurs ? QStringLiteral("Overzicht planning wagens - zonder chauffeur")
                                                       : QStringLiteral("Overzicht planning wagens");
    l.bands << band(BandKind::PageHeader, 16,
                    {big(textElement(0, 0, width, l.title)), caption(0, 10, 30, QStringLiteral("Aanvang")),
                     caption(32, 10, 30, QStringLiteral("Einde")), caption(64, 10, 70, QStringLiteral("Omschrijving")),
                     caption(136, 10, 54, perDriver ? QStringLiteral("Wagen") : QStringLiteral("Chauffeur")),
                     lineElement(15, width)});
    Group g;
    g.name = perDriver ? QStringLiteral("Chauffeur") : QStringLiteral("Wagen");
    g.column = perDriver ? QStringLiteral("chf_zoeknaam") : QStringLiteral("wag_zoeker");
    g.hasHeader = true;
    Element name = fieldElement(0, 1, width, g.column);
    name.font.bold = true;
    g.header = band(BandKind::GroupHeader, 8, {name, lineElement(7, width)});
    l.groups << g;
    QList<Element> detail{fieldElement(0, 0, 30, QStringLiteral("vpw_aanvang"), kMoment),
                          fieldElement(32, 0, 30, QStringLiteral("vpw_einde"), kMoment),
                          fieldElement(64, 0, 70, QStringLiteral("vpw_omschrijving")),
                          fieldElement(64, 5, 70, QStringLiteral("vpw_toelichting"))};
    if (perDriver) {
        detail << fieldElement(136, 0, 54, QStringLiteral("wag_zoeker"));
    } else if (kind != PrintKind::TePlannenChauffeurs) {
        detail << fieldElement(136, 0, 54, QStringLiteral("chf_zoeknaam"))
               << fieldElement(136, 5, 54, QStringLiteral("chf_telefoon"));
    }
    if (kind == PrintKind::TePlannenChauffeurs) {
        Element dotted = lineElement(10.5, width);   // the thin grey rule under each row
        dotted.penWidth = 0.1;
        dotted.color = Qt::gray;
        detail << dotted;
    }
    l.bands << band(BandKind::Detail, 11, detail, kDataset);
}

QList<Element> totals(const QString &label, double top)
{
    return {caption(0, top, 30, label), caption(32, top, 18, QStringLiteral("planning")),
            calcElement(50, top, 16, QStringLiteral("planning"), CalcFunc::Sum, kHours),
            caption(70, top, 14, QStringLiteral("pauze")), calcElement(84, top, 16, QStringLiteral("pauze"), CalcFunc::Sum, kHours),
            caption(104, top, 18, QStringLiteral("prestatie")),
            calcElement(122, top, 16, QStringLiteral("prestatie"), CalcFunc::Sum, kHours)};
}

void weekBands(Layout &l, PrintKind kind, double width)
{
    const bool perVehicle = kind == PrintKind::WagensPerWeek || kind == PrintKind::NogInTePlannen;
    const bool pauses = kind == PrintKind::ChauffeursPerWeek || kind == PrintKind::WagensPerWeek;
    l.title = kind == PrintKind::ChauffeursPerWeek ? QStringLiteral("Overzicht rooster en pauzes per chauffeur")
              : kind == PrintKind::WagensPerWeek   ? QStringLiteral("Overzicht rooster per wagen")
              : kind == PrintKind::NogInTePlannen  ? QStringLiteral("Overzicht nog in te plannen diensten")
                                                   : QStringLiteral("Overzicht rooster per chauffeur");
    QList<Element> head{big(textElement(0, 0, width, l.title)), caption(0, 10, 18, QStringLiteral("Datum"))};
    for (int d = 0; d < 7; ++d)
        head << caption(19 + d * 17, 10, 17, QString::fromLatin1(kDays[d]));
    head << caption(139, 10, 11, QStringLiteral("Uren")) << caption(151, 10, 11, QStringLiteral("Totaal"));
    if (kind != PrintKind::NogInTePlannen)
        head << caption(163, 10, 27, perVehicle ? QStringLiteral("Chauffeur") : QStringLiteral("Wagen"));
    head << lineElement(15, width);
    l.bands << band(BandKind::PageHeader, 16, head);

    Group outer;
    outer.name = perVehicle ? QStringLiteral("Wagen") : QStringLiteral("Chauffeur");
    outer.column = outer.name;
    outer.hasHeader = outer.hasFooter = true;
    Element name = fieldElement(0, 1, 100, outer.column);
    name.font.bold = true;
    QList<Element> outerHead{name};
    if (!perVehicle)
        outerHead << caption(110, 1, 30, QStringLiteral("Contract")) << fieldElement(140, 1, 20, QStringLiteral("Contract"), kHours);
    outer.header = band(BandKind::GroupHeader, 7, outerHead);
    QList<Element> outerFoot = totals(QStringLiteral("Subtotaal:"), 1);
    if (!perVehicle)
        outerFoot << caption(142, 1, 26, QStringLiteral("contracturen")) << fieldElement(168, 1, 20, QStringLiteral("Contract"), kHours);
    outer.footer = band(BandKind::GroupFooter, 8, QList<Element>{lineElement(0, width)} + outerFoot);
    Group week;
    week.name = QStringLiteral("Week");
    week.column = QStringLiteral("Week");
    week.hasHeader = week.hasFooter = true;
    week.header = band(BandKind::GroupHeader, 6, {caption(0, 0, 14, QStringLiteral("Week:")), fieldElement(15, 0, 20, QStringLiteral("Week"))});
    week.footer = band(BandKind::GroupFooter, 7, totals(QStringLiteral("Weektotaal:"), 1));
    l.groups << outer << week;

    QList<Element> detail{fieldElement(0, 0, 18, QStringLiteral("Datum"), QStringLiteral("dd-MM-yyyy"))};
    for (int d = 0; d < 7; ++d)
        detail << fieldElement(19 + d * 17, 0, 17, QString::fromLatin1(kDays[d]));
    detail << fieldElement(139, 0, 11, QStringLiteral("Uren"))
           << fieldElement(151, 0, 11, QStringLiteral("prestatie"), kHours, {}, Align::Right);
    if (kind != PrintKind::NogInTePlannen)
        detail << fieldElement(163, 0, 27, perVehicle ? QStringLiteral("Chauffeur") : QStringLiteral("Wagen"));
    double height = 5;
    if (pauses) {
        detail << caption(0, 5, 18, QStringLiteral("Pauze"));
        for (int d = 0; d < 7; ++d) {
            detail << fieldElement(19 + d * 17, 5, 17, QString::fromLatin1(kPauseDays[d]));
            detail << fieldElement(19 + d * 17, 10, 17, QString::fromLatin1(kPauseDays[d]) + QStringLiteral("2"));
        }
        detail << fieldElement(139, 5, 11, QStringLiteral("P1Uren")) << fieldElement(139, 10, 11, QStringLiteral("P2Uren"));
        height = 15;
    }
    l.bands << band(BandKind::Detail, height, detail, kDataset);
    l.bands << band(BandKind::Summary, 8,
                    QList<Element>{lineElement(0, width)}
                        + totals(kind == PrintKind::NogInTePlannen ? QStringLiteral("Totaal uren periode:")
                                                                   : QStringLiteral("Totaal uren:"),
                                 1));
}

} // namespace

QString printCaption(PrintKind kind)
{
    switch (kind) {
    case PrintKind::PerWagen: return QStringLiteral("Overzicht planning per wagen");
    case PrintKind::PerWagenPublicatie: return QStringLiteral("Overzicht planning per wagen (publicatie)");
    case PrintKind::PerChauffeur: return QStringLiteral("Overzicht planning per chauffeur");
    case PrintKind::TePlannenChauffeurs: return QStringLiteral("Overzicht te plannen chauffeurs");
    case PrintKind::WagensPerWeek: return QStringLiteral("Overzicht planning wagens per week");
    case PrintKind::ChauffeursPerWeek: return QStringLiteral("Overzicht planning chauffeurs per week");
    case PrintKind::NogInTePlannen: return QStringLiteral("Overzicht nog in te plannen diensten");
    case PrintKind::VoorChauffeur: return QStringLiteral("Overzicht planning voor chauffeur");
    }
    return {};
}

Layout printLayout(const platform::Db &db, PrintKind kind, const PrintRequest &request)
{
    Layout l;
    const double width = l.page.sizeMm.width() - l.page.left - l.page.right;
    Dataset d;
    d.name = kDataset;
    d.sql = isWeekPrint(kind) ? weekSql(db, kind, request.filter) : listSql(kind, request.filter);
    d.parameters = parametersOf(request.filter);
    l.datasets << d;
    if (isWeekPrint(kind))
        weekBands(l, kind, width);
    else
        listBands(l, kind, width);
    l.bands << pageFooter(width);
    return l;
}

BeforeOpenDataset printParameters(int company, const PrintRequest &r)
{
    return [company, r](DatasetParameters &p) {
        p.setParameter(QStringLiteral("c"), company);
        p.setParameter(QStringLiteral("van"), r.period.from());
        p.setParameter(QStringLiteral("tot"), r.period.until());
        p.setParameter(QStringLiteral("soort"), r.filter.wagensoort);
        p.setParameter(QStringLiteral("wagen"), r.filter.wagen);
        p.setParameter(QStringLiteral("sub"), r.filter.sub);
        p.setParameter(QStringLiteral("chf"), r.filter.chauffeur);
    };
}

bool previewPrint(QWidget *parent, platform::Db &db, int company, PrintKind kind, const PrintRequest &request)
{
    return previewOrTell(parent, db, [&] { return printLayout(db, kind, request); }, printParameters(company, request));
}

} // namespace fleet::preplan

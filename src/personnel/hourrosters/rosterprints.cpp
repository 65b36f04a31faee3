#include "rosterprints.h"

#include <platform/db.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>

namespace personnel {

namespace {

using namespace platform::report;

const QString kHours = QStringLiteral("###,##0.00");
const QString kMoment = QStringLiteral("dd-MM-yyyy HH:mm");

Element red(Element e)
{
    e.color = Qt::red;
    e.font.bold = true;
    return e;
}

Element big(Element e)
{
    e.font.bold = true;
    e.font.size = 14;
    e.height = 7;
    return e;
}

// The entries both prints list: those of the company's active staff in the range of numbers that
// start in the period and whose activity exists, with their hours.
QString entriesSql(const platform::Db &db, const QString &columns, const QString &joins, const QString &order)
{
    return QStringLiteral("select uur_aanvang, uur_einde, uur_onderwerp, uur_informatie, uur_isziek, chf_zoeknaam,"
                          " act_omschrijving, ")
           + db.dialect().minutesBetween(QStringLiteral("uur_aanvang"), QStringLiteral("uur_einde"))
           + QStringLiteral(" / 60.0 as werktijd, ") + columns
           + QStringLiteral(" from uurroosters inner join chauffeurs on chf_id = uur_chf_id"
                            " inner join activiteiten on act_id = uur_act_id")
           + joins
           + QStringLiteral(" where chf_kavri between :Startpersoneel and :Eindpersoneel"
                            " and uur_aanvang >= :Aanvang and uur_aanvang <= :Einde"
                            " and chf_bdr_id = :Bedrijf and chf_actief = 1 order by ")
           + order;
}

QList<Parameter> parameters()
{
    return {{QStringLiteral("Startpersoneel"), QStringLiteral("integer"), 1},
            {QStringLiteral("Eindpersoneel"), QStringLiteral("integer"), 99999},
            {QStringLiteral("Aanvang"), QStringLiteral("datetime"), QDateTime()},
            {QStringLiteral("Einde"), QStringLiteral("datetime"), QDateTime()},
            {QStringLiteral("Bedrijf"), QStringLiteral("integer"), 0}};
}

// The company of the print, read once and shown at the right of every page.
Dataset companyDataset()
{
    Dataset d;
    d.name = QStringLiteral("Bedrijf");
    d.sql = QStringLiteral("select bdr_bedrijfsnaam, trim(bdr_straat || ' ' || bdr_huisnummer) as bdr_adres,"
                           " trim(bdr_postcode || ' ' || bdr_stad) as bdr_plaats from bedrijven where bdr_id = :Bedrijf");
    d.parameters = {{QStringLiteral("Bedrijf"), QStringLiteral("integer"), 0}};
    return d;
}

QList<Element> companyAtRight(double width)
{
    const QString set = QStringLiteral("Bedrijf");
    return {fieldElement(width - 90, 0, 90, QStringLiteral("bdr_bedrijfsnaam"), {}, set, Align::Right),
            fieldElement(width - 90, 5, 90, QStringLiteral("bdr_adres"), {}, set, Align::Right),
            fieldElement(width - 90, 10, 90, QStringLiteral("bdr_plaats"), {}, set, Align::Right)};
}

Element caption(double left, double top, double width, const QString &text, Align align = Align::Left)
{
    return textElement(left, top, width, text, true, align);
}

} // namespace

Layout staffRosterLayout(const platform::Db &db)
{
    Layout l;
    l.title = QStringLiteral("Overzicht planning uurrooster");
    const double width = l.page.sizeMm.width() - l.page.left - l.page.right;
    Dataset d;
    d.name = QStringLiteral("ADORoosters");
    d.sql = entriesSql(db,
                       QStringLiteral("uur_chf_id, chf_werktelefoon, chf_mobiel, chf_salarisnummer,"
                                      " case when chf_isziek = 1 then 'ZIEK' else '' end as ziek_werknemer,"
                                      " case when uur_isziek = 1 then 'ZIEK' else '' end as ziek_rooster"),
                       {}, QStringLiteral("uur_chf_id, uur_aanvang, uur_id"));
    d.parameters = parameters();
    l.datasets << d << companyDataset();

    l.bands << band(BandKind::PageHeader, 18, QList<Element>{big(textElement(0, 0, 100, QStringLiteral("PERSONEELSROOSTER")))}
                                                   + companyAtRight(width));
    Group g;
    g.name = QStringLiteral("Werknemer");
    g.column = QStringLiteral("uur_chf_id");
    g.hasHeader = g.hasFooter = true;
    g.header = band(BandKind::GroupHeader, 30,
                    {caption(0, 0, 30, QStringLiteral("Werknemer")), fieldElement(32, 0, 80, QStringLiteral("chf_zoeknaam")),
                     caption(0, 5, 30, QStringLiteral("Werktelefoon")), fieldElement(32, 5, 80, QStringLiteral("chf_werktelefoon")),
                     caption(0, 10, 30, QStringLiteral("GSM nummer")), fieldElement(32, 10, 80, QStringLiteral("chf_mobiel")),
                     caption(0, 15, 30, QStringLiteral("Salarisnummer")),
                     fieldElement(32, 15, 80, QStringLiteral("chf_salarisnummer")),
                     red(fieldElement(120, 0, 30, QStringLiteral("ziek_werknemer"))),
                     caption(0, 23, 30, QStringLiteral("Aanvang")), caption(32, 23, 30, QStringLiteral("Einde")),
                     caption(64, 23, 14, QStringLiteral("Uren"), Align::Right),
                     caption(82, 23, 68, QStringLiteral("Informatie")), caption(152, 23, 38, QStringLiteral("Activiteit")),
                     lineElement(28.5, width)});
    g.header.newPage = true;
    Element total = calcElement(64, 1, 14, QStringLiteral("werktijd"), CalcFunc::Sum, kHours);
    g.footer = band(BandKind::GroupFooter, 8, {lineElement(0, width), caption(32, 1, 30, QStringLiteral("Ingeroosterd")), total});
    l.groups << g;

    l.bands << band(BandKind::Detail, 10,
                    {fieldElement(0, 0, 30, QStringLiteral("uur_aanvang"), kMoment),
                     fieldElement(32, 0, 30, QStringLiteral("uur_einde"), kMoment),
                     fieldElement(64, 0, 14, QStringLiteral("werktijd"), kHours, {}, Align::Right),
                     fieldElement(82, 0, 68, QStringLiteral("uur_onderwerp")),
                     fieldElement(82, 5, 68, QStringLiteral("uur_informatie")),
                     fieldElement(152, 0, 38, QStringLiteral("act_omschrijving")),
                     red(fieldElement(152, 5, 38, QStringLiteral("ziek_rooster")))},
                    d.name);
    l.bands << band(BandKind::PageFooter, 7,
                    {lineElement(0, width),
                     sysDataElement(0, 1, 90, SysDataKind::DateTime, QStringLiteral("Afgedrukt op: "))});
    return l;
}

Layout rosterOverviewLayout(const platform::Db &db)
{
    Layout l;
    l.title = QStringLiteral("Overzicht planning uurrooster");
    l.page.landscape = true;
    l.page.sizeMm = QSizeF(297, 210);
    const double width = l.page.sizeMm.width() - l.page.left - l.page.right;
    Dataset d;
    d.name = QStringLiteral("ADOOverzicht");
    d.sql = entriesSql(db,
                       QStringLiteral("coalesce(bug_omschrijving, 'Overig') as groep, wag_kavri,"
                                      " case when uur_isziek = 1 or chf_isziek = 1 then '#ZIEK#' else '' end as ziekmerk"),
                       QStringLiteral(" left join basisuurroostergroepen on bug_id = uur_basisgroep"
                                      " left join wagens on wag_id = uur_wagen"),
                       QStringLiteral("coalesce(uur_basisgroep, 0), uur_aanvang, chf_zoeknaam, uur_id"));
    d.parameters = parameters();
    l.datasets << d << companyDataset();

    l.bands << band(BandKind::PageHeader, 24,
                    QList<Element>{big(textElement(0, 0, 100, QStringLiteral("ROOSTEROVERZICHT"))),
                                   caption(0, 17, 30, QStringLiteral("Aanvang")), caption(32, 17, 30, QStringLiteral("Einde")),
                                   caption(64, 17, 14, QStringLiteral("Uren"), Align::Right),
                                   caption(82, 17, 70, QStringLiteral("Informatie")),
                                   caption(154, 17, 40, QStringLiteral("Activiteit")),
                                   caption(212, 17, 45, QStringLiteral("Naam")), caption(259, 17, 18, QStringLiteral("Wagen")),
                                   lineElement(22.5, width)}
                        + companyAtRight(width));
    Group g;
    g.name = QStringLiteral("Groep");
    g.column = QStringLiteral("groep");
    g.hasHeader = g.hasFooter = true;
    Element name = fieldElement(0, 1, 120, QStringLiteral("groep"));
    name.font.bold = true;
    g.header = band(BandKind::GroupHeader, 8, {name});
    g.header.newPage = true;
    g.footer = band(BandKind::GroupFooter, 8,
                    {lineElement(0, width), caption(32, 1, 30, QStringLiteral("Uren:")),
                     calcElement(64, 1, 14, QStringLiteral("werktijd"), CalcFunc::Sum, kHours),
                     caption(82, 1, 20, QStringLiteral("Aantal:")),
                     calcElement(102, 1, 20, QString(), CalcFunc::Count, QStringLiteral("###,##0"))});
    l.groups << g;

    l.bands << band(BandKind::Detail, 5,
                    {fieldElement(0, 0, 30, QStringLiteral("uur_aanvang"), kMoment),
                     fieldElement(32, 0, 30, QStringLiteral("uur_einde"), kMoment),
                     fieldElement(64, 0, 14, QStringLiteral("werktijd"), kHours, {}, Align::Right),
                     fieldElement(82, 0, 70, QStringLiteral("uur_onderwerp")),
                     fieldElement(154, 0, 40, QStringLiteral("act_omschrijving")),
                     red(fieldElement(196, 0, 15, QStringLiteral("ziekmerk"))),
                     fieldElement(212, 0, 45, QStringLiteral("chf_zoeknaam")),
                     fieldElement(259, 0, 18, QStringLiteral("wag_kavri"))},
                    d.name);
    l.bands << band(BandKind::Summary, 8,
                    {lineElement(0, width), caption(32, 1, 30, QStringLiteral("Totaal uren:")),
                     calcElement(64, 1, 14, QStringLiteral("werktijd"), CalcFunc::Sum, kHours),
                     caption(82, 1, 20, QStringLiteral("Aantal:")),
                     calcElement(102, 1, 20, QString(), CalcFunc::Count, QStringLiteral("###,##0"))});
    l.bands << band(BandKind::PageFooter, 7,
                    {lineElement(0, width),
                     sysDataElement(0, 1, 90, SysDataKind::DateTime, QStringLiteral("Afgedrukt op: ")),
                     sysDataElement(width - 40, 1, 40, SysDataKind::PageNumber, QStringLiteral("Pagina "), Align::Right)});
    return l;
}

std::optional<QString> rosterPrintRefusal(const RosterPrintRequest &r)
{
    if (r.Einddatum < r.Startdatum)
        return QStringLiteral("Startdatum ligt na einddatum");
    if (r.fromNumber == 0 || r.toNumber == 0)
        return QStringLiteral("Controleer de ingevoerde waarden werknemers");
    return std::nullopt;
}

bool previewRosterPrint(QWidget *parent, platform::Db &db, int company, const RosterPrintRequest &r)
{
    const Layout layout = r.Globaal ? rosterOverviewLayout(db) : staffRosterLayout(db);
    const QVariantMap values{{QStringLiteral("Startpersoneel"), r.fromNumber},
                             {QStringLiteral("Eindpersoneel"), r.toNumber},
                             {QStringLiteral("Aanvang"), QDateTime(r.Startdatum, QTime(0, 0))},
                             {QStringLiteral("Einde"), QDateTime(r.Einddatum.addDays(1), QTime(0, 0))},
                             {QStringLiteral("Bedrijf"), company}};
    return previewOrTell(parent, db, [&layout] { return layout; }, [&values](DatasetParameters &p) {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            p.setParameter(it.key(), it.value());
    });
}

} // namespace personnel

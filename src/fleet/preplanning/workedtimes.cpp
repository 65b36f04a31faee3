#include "workedtimes.h"

#include "reportparts.h"

#include <platform/db.h>
#include <platform/report/frmPreview.h>

#include <QDateTime>

namespace fleet::preplan {

namespace {

using namespace platform::report;
using namespace reportparts;


// The value columns: left edge, width, column, heading.
struct Column {
    double left, width;
    const char *column, *heading;
};
const Column kColumns[] = {
    {64, 12, "Gewerkt", "Gewerkt"},   {77, 12, "PauzeMinuten", "Pauze"},  {90, 12, "Toeslaguren", "Toeslag"},
    {103, 12, "PrestatieMinuten", "Totaal"}, {116, 12, "Verschil", "Saldo"}, {129, 12, "Act_Plus", "Act +"},
    {142, 12, "Act_Min", "Act. -"},   {194, 12, "Pauze_toeslag", "P. toeslag"}, {207, 12, "BasisPauze", "P. basis"},
    {220, 12, "Basis", "Basis"},      {233, 12, "TotA", "Tot A"},         {246, 12, "TotB", "Tot B"},
};

QList<Element> sums(const QString &label)
{
    QList<Element> e{caption(0, 1, 60, label)};
    for (const Column &c : kColumns)
        e << calcElement(c.left, 1, c.width, QLatin1String(c.column), CalcFunc::Sum, kHours);
    e << calcElement(259, 1, 18, QStringLiteral("Act_Som"), CalcFunc::Sum, kHours);
    return e;
}

} // namespace

QString nightMinutesSql(const platform::Db &db, const QString &s, const QString &e)
{
    if (db.engine() == platform::Engine::SQLite) {
        const QString nextMidnight = QStringLiteral("julianday(date(%1), '+1 day')").arg(s);
        const QString six = QStringLiteral("julianday(date(%1), '+6 hours')").arg(e);
        return QStringLiteral("(case when date(%2) > date(%1)"
                              " then min(360, cast(round(((case when cast(strftime('%H', %2) as integer) > 6 then %4"
                              " else julianday(%2) end) - %3) * 1440) as integer))"
                              " else max(0, cast(round(((case when julianday(%2) <= %4 then julianday(%2) else %4 end)"
                              " - julianday(%1)) * 1440) as integer)) end)")
            .arg(s, e, nextMidnight, six);
    }
    const QString nextMidnight = QStringLiteral("(date_trunc('day', %1) + interval '1 day')").arg(s);
    const QString six = QStringLiteral("(date_trunc('day', %1) + interval '6 hours')").arg(e);
    return QStringLiteral("(case when date_trunc('day', %2) > date_trunc('day', %1)"
                          " then least(360, cast(round(extract(epoch from ((case when extract(hour from %2) > 6 then %4"
                          " else %2 end) - %3)) / 60) as integer))"
                          " else greatest(0, cast(round(extract(epoch from ((case when %2 <= %4 then %2 else %4 end)"
                          " - %1)) / 60) as integer)) end)")
        .arg(s, e, nextMidnight, six);
}

Layout workedTimesLayout(const platform::Db &db)
{
    Layout l;
    l.title = QStringLiteral("Overzicht gewerkte tijden");
    l.page.landscape = true;
    l.page.sizeMm = QSizeF(297, 210);
    const double width = l.page.sizeMm.width() - l.page.left - l.page.right;
    const QString minutes = db.dialect().elapsedMinutes(QStringLiteral("lsn_aanvang"), QStringLiteral("lsn_einde"));
    const QString inner =
        QStringLiteral("select lsn_id as Ritstaat, chf_id, chf_kavri as Nummer, chf_zoeknaam as Chauffeur, lsn_aanvang as Aanvang,"
                       " lsn_einde as Einde, %1 / 60.0 as Gewerkt, coalesce(lsn_pauze, 0) / 60.0 as PauzeMinuten,"
                       " (%1 - coalesce(lsn_pauze, 0)) / 60.0 as PrestatieMinuten, %2 / 60.0 as Toeslaguren,"
                       " coalesce(act_omschrijving, 'Standaard') as Activiteit, lsn_opmerking as Omschrijving,"
                       " -coalesce(lsn_bedrag_verschil, 0) as Verschil, coalesce(lsn_minuten_act, 0) / 60.0 as Act_Plus,"
                       " coalesce(lsn_minuten_act_min, 0) / 60.0 as Act_Min, bdr_bedrijfsnaam, bdr_stad,"
                       " coalesce((select sum(%3) from pauzes where pau_lsn_id = lsn_id), 0) / 60.0 as Pauze_toeslag"
                       " from ritstaten inner join chauffeurs on chf_id = lsn_chf_id"
                       " inner join bedrijven on bdr_id = chf_bdr_id left join activiteiten on act_id = lsn_activiteit"
                       " where lsn_bdr_id = :c and lsn_aanvang >= :van and lsn_aanvang < :tot"
                       " and chf_id between :ChauffeurVan and :ChauffeurTot and lsn_tijd_stempel = 0")
            .arg(minutes, nightMinutesSql(db, QStringLiteral("lsn_aanvang"), QStringLiteral("lsn_einde")),
                 nightMinutesSql(db, QStringLiteral("pau_start"), QStringLiteral("pau_einde")));
    Dataset d;
    d.name = QStringLiteral("ADOGewerkteTijden");
    d.sql = QStringLiteral("select t.*, PauzeMinuten - Pauze_toeslag as BasisPauze,"
                           " PrestatieMinuten - (Toeslaguren - Pauze_toeslag) as Basis,"
                           " PrestatieMinuten - (Toeslaguren - Pauze_toeslag) - (PauzeMinuten - Pauze_toeslag) as TotA,"
                           " Toeslaguren - Pauze_toeslag as TotB, Act_Min + Act_Plus as Act_Som from (")
            + inner + QStringLiteral(") t order by Chauffeur, Aanvang, Ritstaat");
    d.parameters = {{QStringLiteral("c"), QStringLiteral("integer"), 0},
                    {QStringLiteral("van"), QStringLiteral("datetime"), QDateTime()},
                    {QStringLiteral("tot"), QStringLiteral("datetime"), QDateTime()},
                    {QStringLiteral("ChauffeurVan"), QStringLiteral("integer"), 0},
                    {QStringLiteral("ChauffeurTot"), QStringLiteral("integer"), 0}};
    l.datasets << d;

    QList<Element> head{textElement(0, 0, 150, l.title, true), fieldElement(150, 0, 127, QStringLiteral("bdr_bedrijfsnaam")),
                        fieldElement(150, 5, 127, QStringLiteral("bdr_stad")), caption(64, 10, 90, QStringLiteral("Basisuren")),
                        caption(194, 10, 60, QStringLiteral("Toeslaguren")), caption(0, 15, 30, QStringLiteral("Aanvang")),
                        caption(31, 15, 30, QStringLiteral("Einde"))};
    for (const Column &c : kColumns)
        head << caption(c.left, 15, c.width, QLatin1String(c.heading));
    head << caption(155, 15, 25, QStringLiteral("Activiteit")) << caption(181, 15, 12, QStringLiteral("Ritstaat"))
         << lineElement(20, width);
    l.bands << band(BandKind::PageHeader, 21, head, d.name);
    Group g;
    g.name = QStringLiteral("Chauffeur");
    g.column = QStringLiteral("chf_id");
    g.hasHeader = g.hasFooter = true;
    Element name = fieldElement(0, 1, 120, QStringLiteral("Chauffeur"));
    name.font.bold = true;
    g.header = band(BandKind::GroupHeader, 7, {name});
    g.footer = band(BandKind::GroupFooter, 8, QList<Element>{lineElement(0, width)} + sums(QStringLiteral("Periode Totalen:")));
    l.groups << g;
    QList<Element> detail{fieldElement(0, 0, 30, QStringLiteral("Aanvang"), kMoment), fieldElement(31, 0, 30, QStringLiteral("Einde"), kMoment)};
    for (const Column &c : kColumns)
        detail << fieldElement(c.left, 0, c.width, QLatin1String(c.column), kHours, {}, Align::Right);
    detail << fieldElement(155, 0, 25, QStringLiteral("Activiteit")) << fieldElement(181, 0, 12, QStringLiteral("Ritstaat"))
           << fieldElement(31, 5, 120, QStringLiteral("Omschrijving"));
    l.bands << band(BandKind::Detail, 10, detail, d.name);
    l.bands << band(BandKind::Summary, 8, QList<Element>{lineElement(0, width)} + sums(QStringLiteral("Totalen overzicht:")));
    l.bands << pageFooter(width);
    return l;
}

BeforeOpenDataset workedTimesParameters(int company, const WorkedTimesRequest &r)
{
    const QDateTime from(QDate(r.jaar, r.maand, 1), QTime(0, 0));
    return [company, r, from](DatasetParameters &p) {
        p.setParameter(QStringLiteral("c"), company);
        p.setParameter(QStringLiteral("van"), from);
        p.setParameter(QStringLiteral("tot"), from.addMonths(1));
        p.setParameter(QStringLiteral("ChauffeurVan"), r.chauffeurVan);
        p.setParameter(QStringLiteral("ChauffeurTot"), r.chauffeurTot);
    };
}

bool previewWorkedTimes(QWidget *parent, platform::Db &db, int company, const WorkedTimesRequest &request)
{
    return previewOrTell(parent, db, [&db] { return workedTimesLayout(db); }, workedTimesParameters(company, request));
}

} // namespace fleet::preplan

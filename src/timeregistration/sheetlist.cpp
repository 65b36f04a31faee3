#include "sheetlist.h"

#include "minutegrid.h"

#include <platform/db.h>

namespace timeregistration {

namespace {

// Every column that the list may be sorted on; a title outside it is a calculated column.
const QStringList kSortable = [] {
    QStringList c = listColumns();
    c.removeAll(QStringLiteral("OpmChf"));
    return c;
}();

QString conditions(const ListState &s, int company, const platform::Dialect &d, QVariantMap &binds, bool withSearch)
{
    using Part = platform::Dialect::Part;
    QString w = QStringLiteral(" where r.lsn_bdr_id = :c");
    binds.insert(QStringLiteral(":c"), company);
    if (s.month > 0) {
        w += QStringLiteral(" and %1 = :month").arg(d.datePart(Part::Month, QStringLiteral("r.lsn_aanvang")));
        binds.insert(QStringLiteral(":month"), s.month);
    }
    if (s.year > 0) {
        w += QStringLiteral(" and %1 = :year").arg(d.datePart(Part::Year, QStringLiteral("r.lsn_aanvang")));
        binds.insert(QStringLiteral(":year"), s.year);
    }
    switch (s.filter) {
    case ListState::Filter::None: break;
    case ListState::Filter::Open: w += QStringLiteral(" and (r.lsn_tijd_stempel = 1)"); break;
    case ListState::Filter::Approved: w += QStringLiteral(" and (r.lsn_tijd_stempel = 0)"); break;
    case ListState::Filter::Day:
        w += QStringLiteral(" and (%1 = :day)").arg(d.datePart(Part::Day, QStringLiteral("r.lsn_aanvang")));
        binds.insert(QStringLiteral(":day"), s.day);
        break;
    case ListState::Filter::DriverRemarks:
        w += QStringLiteral(" and (length(coalesce(r.lsn_toelichting_online, '')) > 0)");
        break;
    }
    if (s.subcentral > 0) {
        w += QStringLiteral(" and w.wag_subcentrale = :sub");
        binds.insert(QStringLiteral(":sub"), s.subcentral);
    }
    if (withSearch && s.search != ListState::Search::None) {
        w += s.search == ListState::Search::Vehicle ? QStringLiteral(" and (r.lsn_wag_id = :zoek)")
                                                    : QStringLiteral(" and (r.lsn_chf_id = :zoek)");
        binds.insert(QStringLiteral(":zoek"), s.searchId);
    }
    return w;
}

const QString kJoins = QStringLiteral(" from ritstaten r inner join wagens w on r.lsn_wag_id = w.wag_id"
                                      " inner join chauffeurs c on r.lsn_chf_id = c.chf_id");

} // namespace

bool ListState::sortOn(const QString &column)
{
    if (!kSortable.contains(column))
        return false;
    if (orderBy == column) {
        descending = !descending;
    } else {
        orderBy = column;
        descending = false;
    }
    return true;
}

void ListState::searchFor(Search kind, int id, const QString &keyColumn)
{
    search = kind;
    searchId = id;
    orderBy = keyColumn + QStringLiteral(", lsn_aanvang");
}

const QStringList &listColumns()
{
    static const QStringList c = QStringLiteral(
        "lsn_id,lsn_aanvang,lsn_einde,wag_kavri,lsn_bdr_id,lsn_actie,lsn_status,lsn_zorg,lsn_kosten_stempel,lsn_valys,"
        "lsn_wag_id,lsn_chf_id,lsn_toelichting,lsn_ana,lsn_bedrag_totaal,lsn_pauze,lsn_online,lsn_toelichting_online,"
        "lsn_tijd_stempel,lsn_kilometerstand_einde,lsn_kilometerstand_aanvang,lsn_aanvang_norm,lsn_einde_norm,"
        "lsn_bedrag_1,lsn_bedrag_2,lsn_bedrag_3,lsn_bedrag_rc,lsn_bedrag_contant,lsn_bedrag_4,lsn_bedrag_5,"
        "lsn_bedrag_verschil_kosten,wag_zoeker,chf_zoeknaam,lsn_km_loos,lsn_pau_id,chf_kavri,chf_id,wag_id,lsn_rit,"
        "lsn_route,chf_ritstaat_perc,lsn_omschrijving,chf_straat,chf_crediteur,chf_huisnummer,chf_stad,chf_postcode,"
        "chf_percentage,chf_voornaam,chf_tussenvoegsel,chf_naam,lsn_ok,lsn_bedrag_afgedragen,lsn_kilometers,lsn_gewerkt,"
        "lsn_ritten,lsn_loos,lsn_treintaxi,lsn_gewerkt_rud,lsn_einde_rud,lsn_aanvang_rud,lsn_bedrag_verschil,"
        "lsn_xml_tol2,lsn_xml_tol1,lsn_kosten,lsn_xml_km3,lsn_xml_km2,lsn_xml_km1,lsn_minuten_act_min,lsn_minuten_act,"
        "lsn_afstortbedrag,lsn_pauze_verloning,lsn_gewerkt_verloning,lsn_einde_verloning,lsn_aanvang_verloning,"
        "lsn_prestatie,lsn_opmerking,OpmChf")
                                     .split(QLatin1Char(','));
    return c;
}

ListQuery listQuery(const ListState &state, int company, const platform::Dialect &dialect)
{
    ListQuery q;
    QStringList cols = listColumns();
    cols.removeLast();
    q.sql = QStringLiteral("select ") + cols.join(QStringLiteral(", "))
            + QStringLiteral(", case when length(coalesce(r.lsn_toelichting_online, '')) > 0 then 1 else 0 end as OpmChf")
            + kJoins + conditions(state, company, dialect, q.binds, true);
    // The sort column comes from the fixed column list only; the id keeps equal rows in place.
    static const QStringList searchOrders = {QStringLiteral("wag_kavri, lsn_aanvang"), QStringLiteral("chf_naam, lsn_aanvang"),
                                             QStringLiteral("chf_kavri, lsn_aanvang")};
    const QString order = kSortable.contains(state.orderBy) || searchOrders.contains(state.orderBy) ? state.orderBy
                                                                                                   : QStringLiteral("lsn_aanvang");
    q.sql += QStringLiteral(" order by %1 %2, lsn_id").arg(order, state.descending ? QStringLiteral("desc") : QStringLiteral("asc"));
    return q;
}

namespace {

QString analysisColumns()
{
    QString analysis = QStringLiteral("case r.lsn_ana");
    for (int code = 0; code <= 4; ++code)
        analysis += QStringLiteral(" when %1 then '%2'").arg(code).arg(analysisText(code));
    analysis += QStringLiteral(" else '%1' end as FakeStatusOmschrijving").arg(analysisText(-1));
    QString columns = QStringLiteral("r.*, w.wag_kavri, c.chf_zoeknaam, c.chf_salarisnummer, ") + analysis
                      + QStringLiteral(", case when r.lsn_ana >= 2 then '!' else ' ' end as FakeAnalyse");
    for (const char *minutes : {"werktijd", "pauze", "prestatie", "beladen", "onbeladen"}) {
        const QString column = QStringLiteral("r.lsn_ana_") + QLatin1String(minutes);
        columns += QStringLiteral(", %1 as %2_hhnn, coalesce(%3, 0) / 60.0 as %2_uren")
                       .arg(clockExpression(QStringLiteral("coalesce(%1, 0)").arg(column)), QLatin1String(minutes), column);
    }
    return columns;
}

} // namespace

ListQuery analysisReportQuery(const ListState &state, int company, const platform::Dialect &dialect)
{
    ListQuery q;
    q.sql = QStringLiteral("select ") + analysisColumns() + kJoins + conditions(state, company, dialect, q.binds, false)
            + QStringLiteral(" order by c.chf_zoeknaam, r.lsn_aanvang");
    return q;
}

ListQuery analysisReportQueryOf(int company, const QList<int> &lsnIds, const platform::Dialect &)
{
    ListQuery q;
    QStringList marks;
    for (int i = 0; i < lsnIds.size(); ++i) {
        marks << QStringLiteral(":s%1").arg(i);
        q.binds.insert(marks.last(), lsnIds[i]);
    }
    q.binds.insert(QStringLiteral(":c"), company);
    q.sql = QStringLiteral("select ") + analysisColumns() + kJoins + QStringLiteral(" where r.lsn_bdr_id = :c and r.lsn_id in (%1)")
                .arg(marks.isEmpty() ? QStringLiteral("0") : marks.join(QStringLiteral(", ")))
            + QStringLiteral(" order by c.chf_zoeknaam, r.lsn_aanvang");
    return q;
}

QString clockExpression(const QString &minutes)
{
    // Minutes from midnight as hh:nn, the same text on every engine; a day or more wraps.
    const QString m = QStringLiteral("((%1) % 1440)").arg(minutes);
    const QString pad = QStringLiteral("case when %1 < 10 then '0' else '' end || cast(%1 as varchar(4))");
    return QStringLiteral("(%1 || ':' || %2)").arg(pad.arg(QStringLiteral("(%1 / 60)").arg(m)),
                                                 pad.arg(QStringLiteral("(%1 % 60)").arg(m)));
}

QString hoursMinutesExpression(const QString &minutes)
{
    return QStringLiteral("(cast((%1) / 60 as integer) + ((%1) % 60) / 100.0)").arg(minutes);
}

ListQuery hourReportQuery(const platform::Dialect &d)
{
    using Part = platform::Dialect::Part;
    const auto where = [&](const QString &a) {
        return QStringLiteral(" %1.lsn_bdr_id = :Bedrijf and %2 = :Jaar and %3 = :Maand and %1.lsn_chf_id >= :chf_van"
                              " and %1.lsn_chf_id <= :chf_tot")
            .arg(a, d.datePart(Part::Year, a + QStringLiteral(".lsn_aanvang")),
                 d.datePart(Part::Month, a + QStringLiteral(".lsn_aanvang")));
    };
    const auto present = [&](const QString &a) {
        return d.elapsedMinutes(a + QStringLiteral(".lsn_aanvang"), a + QStringLiteral(".lsn_einde"));
    };
    const auto presentNorm = [&](const QString &a) {
        return d.elapsedMinutes(a + QStringLiteral(".lsn_aanvang_norm"), a + QStringLiteral(".lsn_einde_norm"));
    };
    const auto worked = [&](const QString &a) {
        return QStringLiteral("(%1 - coalesce(%2.lsn_pauze, 0))").arg(present(a), a);
    };
    const auto total = [&](const QString &expr, const QString &extra) {
        const QString e = QString(expr).replace(QStringLiteral("r2."), QStringLiteral("r2."));
        return hoursMinutesExpression(QStringLiteral("(select coalesce(sum(%1), 0) from ritstaten r2 where%2%3)")
                                          .arg(e, where(QStringLiteral("r2")), extra));
    };
    const QString sameDriver = QStringLiteral(" and r2.lsn_chf_id = r.lsn_chf_id");
    ListQuery q;
    q.sql = QStringLiteral("select %1 as Aanwezig, %2 as AanwezigN, %3 as GewerktMinPauzeInMinuten,"
                           " %4 as GewerkteTijd, %5 as GewerkteTijdN, r.lsn_aanvang, r.lsn_einde, r.lsn_gewerkt,"
                           " r.lsn_pauze, r.lsn_aanvang_norm, r.lsn_einde_norm, r.lsn_chf_id, c.chf_zoeknaam,"
                           " c.chf_salarisnummer, trim(coalesce(c.chf_straat, '') || ' ' || coalesce(c.chf_huisnummer, '')) as adres,"
                           " trim(coalesce(c.chf_postcode, '') || ' ' || coalesce(c.chf_stad, '')) as plaats,"
                           " %6 as TotGewerkt, %7 as TotPrestatie, %8 as TotNorm, %9 as AllGewerkt, %10 as AllPrestatie,"
                           " %11 as AllNorm"
                           " from ritstaten r inner join chauffeurs c on r.lsn_chf_id = c.chf_id where%12"
                           " order by c.chf_naam, r.lsn_aanvang, r.lsn_id")
                .arg(present(QStringLiteral("r")), presentNorm(QStringLiteral("r")), worked(QStringLiteral("r")),
                     clockExpression(worked(QStringLiteral("r"))),
                     clockExpression(QStringLiteral("(%1 - coalesce(r.lsn_pauze, 0))").arg(presentNorm(QStringLiteral("r")))),
                     total(present(QStringLiteral("r2")), sameDriver), total(worked(QStringLiteral("r2")), sameDriver),
                     total(presentNorm(QStringLiteral("r2")), sameDriver), total(present(QStringLiteral("r2")), {}))
                .arg(total(worked(QStringLiteral("r2")), {}), total(presentNorm(QStringLiteral("r2")), {}),
                     where(QStringLiteral("r")));
    return q;
}

QList<int> yearTabs(int firstYearWithSheets, int thisYear)
{
    const int first = firstYearWithSheets > 0 ? qBound(thisYear - 10, firstYearWithSheets, thisYear) : thisYear;
    QList<int> years;
    for (int y = first; y <= thisYear; ++y)
        years.append(y);
    return years;
}

} // namespace timeregistration

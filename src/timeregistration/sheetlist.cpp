#include "sheetlist.h"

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
    const QString order = kSortable.contains(state.orderBy) ? state.orderBy : QStringLiteral("lsn_aanvang");
    q.sql += QStringLiteral(" order by %1 %2, lsn_id").arg(order, state.descending ? QStringLiteral("desc") : QStringLiteral("asc"));
    return q;
}

ListQuery analysisReportQuery(const ListState &state, int company, const platform::Dialect &dialect)
{
    ListQuery q;
    q.sql = QStringLiteral("select r.*, w.wag_kavri, c.chf_zoeknaam, c.chf_salarisnummer") + kJoins
            + conditions(state, company, dialect, q.binds, false) + QStringLiteral(" order by c.chf_zoeknaam, r.lsn_aanvang");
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

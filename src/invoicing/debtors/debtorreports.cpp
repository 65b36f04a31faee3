#include "debtorreports.h"

#include "debtorrules.h"

#include <platform/db.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>

namespace invoicing {

namespace {

using literals::s;
using namespace platform::report;

const QString kMoney = s("€#,##0.00");

Element calc(double left, double width, const QString &column, const QString &prefix = {})
{
    Element e = fieldElement(left, 0, width, column, kMoney, {}, Align::Right);
    e.kind = ElementKind::Calc;
    e.func = CalcFunc::Sum;
    e.text = prefix;
    return e;
}

Element printedOn(double width)
{
    Element e;
    e.kind = ElementKind::SysData;
    e.sys = SysDataKind::Date;
    e.text = s("Afgedrukt op: ");
    e.left = width - 70;
    e.top = 1;
    e.width = 70;
    e.height = 5;
    e.align = Align::Right;
    return e;
}

struct ListSpec {
    QString title, sql;
    QList<std::pair<QString, double>> titles;    // column titles and their widths
    QList<std::pair<QString, QString>> columns;  // fields and masks, in the same order
};

ListSpec specOf(DebtorList list)
{
    switch (list) {
    case DebtorList::Addresses:
        return {s("Adressenlijst debiteuren"),
                s("select rei_kavri, rei_naam, rei_aanhefnaam, adr_straat,"
                  " trim(trim(coalesce(adr_huisnummer, '')) || ' ' || trim(coalesce(adr_toevoeging, ''))) as huisnummer,"
                  " adr_postcode, adr_stad, adr_land from reizigers left join adressen on rei_id = adr_rei_id"
                  " where rei_bdr_id = :Bedrijf order by rei_naam, rei_id, adr_id"),
                {{s("Nr."), 14}, {s("Naam"), 36}, {s("Straat"), 34}, {s("Huis nr."), 14}, {s("Postcode"), 16},
                 {s("Stad"), 28}, {s("Aanhef naam"), 36}, {s("Land"), 10}},
                {{s("rei_kavri"), {}}, {s("rei_naam"), {}}, {s("adr_straat"), {}}, {s("huisnummer"), {}},
                 {s("adr_postcode"), {}}, {s("adr_stad"), {}}, {s("rei_aanhefnaam"), {}}, {s("adr_land"), {}}}};
    case DebtorList::Phones:
        return {s("Telefoonlijst debiteuren"),
                s("select rei_kavri, rei_naam, rei_aanhefnaam, adr_telefoon, adr_gsm, adr_fax, adr_stad, rei_email"
                  " from reizigers left join adressen on rei_id = adr_rei_id where rei_bdr_id = :Bedrijf"
                  " order by rei_naam, rei_id, adr_id"),
                {{s("Nr."), 14}, {s("Naam"), 36}, {s("Aanhefnaam"), 36}, {s("Telefoon nr."), 26}, {s("GSM"), 24},
                 {s("Fax"), 22}, {s("Stad"), 26}, {s("Email"), 40}},
                {{s("rei_kavri"), {}}, {s("rei_naam"), {}}, {s("rei_aanhefnaam"), {}}, {s("adr_telefoon"), {}},
                 {s("adr_gsm"), {}}, {s("adr_fax"), {}}, {s("adr_stad"), {}}, {s("rei_email"), {}}}};
    case DebtorList::OpenAmounts:
        return {s("Openstaand bedrag per debiteur"),
                s("select opd_reiziger, rei_kavri, rei_naam, rei_aanhefnaam, rei_email, adr_telefoon,"
                  " sum(opd_restant) as restant from opdrachten left join reizigers on opd_reiziger = rei_id"
                  " left join adressen on rei_secundair = adr_id"
                  " where opd_factuur_mut = 0 and opd_restant > 0 and opd_bdr_id = :Bedrijf and rei_kavri between :Van and :Tot"
                  " group by opd_reiziger, rei_kavri, rei_naam, rei_aanhefnaam, rei_email, adr_telefoon"
                  " order by rei_naam, rei_kavri"),
                {{s("Nr."), 16}, {s("Naam"), 50}, {s("Aanhef naam"), 50}, {s("Openstaand bedrag"), 36},
                 {s("Telefoon"), 36}},
                {{s("rei_kavri"), {}}, {s("rei_naam"), {}}, {s("rei_aanhefnaam"), {}}, {s("restant"), kMoney},
                 {s("adr_telefoon"), {}}}};
    case DebtorList::InvoiceHistory:
        return {s("Factuur historie"),
                s("select opd_reiziger, opd_id, rei_kavri, rei_naam, rei_aanhefnaam, rei_email, adr_telefoon, opd_factuur,"
                  " opd_factuurdatum, opd_info, opd_betaald, opd_restant, opd_totaal,"
                  " case when coalesce(opd_betaald, 0) >= coalesce(opd_totaal, 0) then 'Betaald' else 'Niet betaald' end"
                  " as status from opdrachten left join reizigers on opd_reiziger = rei_id"
                  " left join adressen on rei_secundair = adr_id"
                  " where opd_factuur_mut = 0 and opd_bdr_id = :Bedrijf and rei_kavri between :Van and :Tot"
                  " and opd_factuurdatum >= :Vanaf and opd_factuurdatum < :TotDag"
                  " order by rei_naam, rei_kavri, opd_factuurdatum, opd_id"),
                {{s("Factuur nr."), 22}, {s("Datum"), 22}, {s("Status"), 24}, {s("Totaal"), 26},
                 {s("Openstaand bedrag"), 30}, {s("Betaald bedrag"), 28}, {s("Info"), 38}},
                {{s("opd_factuur"), {}}, {s("opd_factuurdatum"), s("dd-MM-yyyy")}, {s("status"), {}},
                 {s("opd_totaal"), kMoney}, {s("opd_restant"), kMoney}, {s("opd_betaald"), kMoney}, {s("opd_info"), {}}}};
    case DebtorList::GroupTransport:
        return {s("Groepsvervoer"),
                s("select ver_id, roo_omschrijving, sch_naam, rei_kavri, rei_naam,"
                  " case when ver_actief = 1 then 'Ja' else 'Nee' end as actief,"
                  " case when ver_afwijking = 2 then 'Ziek' else 'Geen' end as afwijking,"
                  " ver_ma, ver_di, ver_wo, ver_do, ver_vr, ver_za, ver_zo, ver_start from vervoer"
                  " inner join roosters on roo_id = ver_roo_id inner join locaties on sch_id = roo_sch_id"
                  " inner join reizigers on rei_id = ver_rei_id"
                  " where rei_bdr_id = :Bedrijf and ver_rei_id between :Van and :Tot order by roo_omschrijving, ver_id"),
                {{s("Route"), 44}, {s("Locatie"), 40}, {s("Actief"), 12}, {s("Afwijking"), 16}, {s("Ma"), 8}, {s("Di"), 8},
                 {s("Wo"), 8}, {s("Do"), 8}, {s("Vr"), 8}, {s("Za"), 8}, {s("Zo"), 8}, {s("Start"), 20}},
                {{s("roo_omschrijving"), {}}, {s("sch_naam"), {}}, {s("actief"), {}}, {s("afwijking"), {}}, {s("ver_ma"), {}},
                 {s("ver_di"), {}}, {s("ver_wo"), {}}, {s("ver_do"), {}}, {s("ver_vr"), {}}, {s("ver_za"), {}},
                 {s("ver_zo"), {}}, {s("ver_start"), s("dd-MM-yyyy")}}};
    }
    return {};
}

} // namespace

Layout debtorListLayout(DebtorList list, const QDate &from, const QDate &to, int fromDebtor, int toDebtor)
{
    const ListSpec spec = specOf(list);
    Layout l;
    l.title = spec.title;
    l.page.landscape = list == DebtorList::Addresses || list == DebtorList::Phones;
    if (l.page.landscape)
        l.page.sizeMm = QSizeF(297, 210);
    const double width = l.page.sizeMm.width() - l.page.left - l.page.right;
    Dataset d;
    d.name = s("ADODebiteuren");
    d.sql = spec.sql;
    d.parameters = {{s("Bedrijf"), s("integer"), 0}};
    if (list == DebtorList::OpenAmounts || list == DebtorList::InvoiceHistory || list == DebtorList::GroupTransport)
        d.parameters << Parameter{s("Van"), s("integer"), 1} << Parameter{s("Tot"), s("integer"), 99999999};
    if (list == DebtorList::InvoiceHistory)
        d.parameters << Parameter{s("Vanaf"), s("datetime"), QDateTime(from, QTime(0, 0))}
                     << Parameter{s("TotDag"), s("datetime"), QDateTime(to.addDays(1), QTime(0, 0))};
    l.datasets.append(d);

    QList<Element> titles, fields;
    double left = 0;
    for (int i = 0; i < spec.titles.size(); ++i) {
        const auto &[title, w] = spec.titles.at(i);
        const auto &[column, mask] = spec.columns.at(i);
        const Align align = mask == kMoney ? Align::Right : Align::Left;
        titles << textElement(left, 0, w - 1, title, true, align);
        fields << fieldElement(left, 0, w - 1, column, mask, {}, align);
        left += w;
    }
    QList<Element> header{textElement(0, 0, width, spec.title, true)};
    double headerHeight = 9;
    if (list == DebtorList::InvoiceHistory) {
        header << textElement(0, 6, width, s("Periode: ") + from.toString(s("dd-MM-yyyy")) + s(" t/m ") + to.toString(s("dd-MM-yyyy")))
               << textElement(0, 11, width, s("Debiteur: ") + QString::number(fromDebtor) + s(" t/m ") + QString::number(toDebtor));
        headerHeight = 17;
    }
    if (list != DebtorList::InvoiceHistory) {
        for (Element &e : titles)
            e.top = headerHeight;
        header << titles << lineElement(headerHeight + 5.5, width);
        headerHeight += 7;
    }
    l.bands << band(BandKind::PageHeader, headerHeight, header);
    if (list == DebtorList::InvoiceHistory) {
        // One group per debtor, with the debtor above its invoices and their subtotals below.
        Group g;
        g.name = s("Debiteur");
        g.column = s("rei_kavri");
        g.hasHeader = g.hasFooter = true;
        QList<Element> who{fieldElement(0, 1, 40, s("rei_kavri")), fieldElement(40, 1, 60, s("rei_naam")),
                           fieldElement(100, 1, 50, s("rei_aanhefnaam")), fieldElement(150, 1, 40, s("adr_telefoon"))};
        who[0].text = s("Nummer: ");
        who[1].text = s("Naam: ");
        who[2].text = s("Aanhef naam: ");
        who[3].text = s("Telefoon: ");
        for (Element &e : titles)
            e.top = 7;
        who << titles;
        g.header = band(BandKind::GroupHeader, 13, who);
        Element sub = textElement(0, 0, 40, s("Subtotaal:"), true);
        g.footer = band(BandKind::GroupFooter, 7, {sub, calc(68, 25, s("opd_totaal")), calc(94, 29, s("opd_restant")),
                                                   calc(124, 27, s("opd_betaald"))});
        l.groups << g;
    }
    l.bands << band(BandKind::Detail, 5, fields, d.name);
    if (list == DebtorList::OpenAmounts)
        l.bands << band(BandKind::Summary, 8, {textElement(0, 1, 40, s("Totaal: "), true), calc(116, 35, s("restant"))});
    if (list == DebtorList::InvoiceHistory)
        l.bands << band(BandKind::Summary, 8, {textElement(0, 1, 40, s("Totaal: "), true), calc(68, 25, s("opd_totaal"))});
    l.bands << band(BandKind::PageFooter, 7, {lineElement(0, width), printedOn(width)});
    return l;
}

bool showDebtorList(QWidget *parent, platform::Db &db, int company, DebtorList list, int fromDebtor, int toDebtor,
                    const QDate &from, const QDate &to)
{
    const Layout layout = debtorListLayout(list, from, to, fromDebtor, toDebtor);
    const QVariantMap values{{s("Bedrijf"), company},
                             {s("Van"), fromDebtor},
                             {s("Tot"), toDebtor},
                             {s("Vanaf"), QDateTime(from, QTime(0, 0))},
                             {s("TotDag"), QDateTime(to.addDays(1), QTime(0, 0))}};
    try {
        // A list without rows shows nothing.
        QVariantMap binds;
        for (const QString &p : statementParameters(layout.datasets.first().sql))
            binds.insert(QLatin1Char(':') + p, values.value(p));
        if (db.scalar(s("select count(*) from (") + layout.datasets.first().sql + s(") rows_listed"), binds).toInt() == 0)
            return true;
    } catch (const platform::DbError &e) {
        platform::logLine(e.message());
        platform::information(parent, e.message());
        return false;
    }
    return previewOrTell(parent, db, [&layout] { return layout; }, [&values](DatasetParameters &p) {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            p.setParameter(it.key(), it.value());
    });
}

} // namespace invoicing

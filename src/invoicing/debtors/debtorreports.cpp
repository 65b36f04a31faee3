#include "debtorreports.h"

#include "debtorrules.h"

#include <platform/db.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>

#include <algorithm>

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

ListSpec specOf(DebtorList list, const platform::Dialect *dialect)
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
                s("select opd_reiziger, rei_kavri, rei_naam, rei_aanhefnaam, rei_email, adr_telefoon, ")
                    + (dialect ? dialect->sumMoney(s("opd_restant")) : s("sum(opd_restant)"))
                    + s(" as restant from opdrachten left join reizigers on opd_reiziger = rei_id"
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
    case DebtorList::Budget:
    case DebtorList::Realisation: {
        const bool budget = list == DebtorList::Budget;
        const QString sql =
            s("select R.rei_id, R.rei_zoeknaam as reiziger, coalesce(B.rei_zoeknaam, 'Geen betalende instantie') as instantie,"
              " coalesce(R.rei_betalende, 0) as betalende, vor_omschrijving, vpd_budget_huidig,"
              " coalesce(vpd_budget_realisatie, 0) as vpd_budget_realisatie, vpd_budget_vorig, vpd_budget_volgend,"
              " case when coalesce(vpd_budget_huidig, 0) = 0 then null"
              " else 100.0 * coalesce(vpd_budget_realisatie, 0) / vpd_budget_huidig end as percentage,"
              " case when coalesce(vpd_budget_huidig, 0) = 0 then 'Geen budget' else '' end as geenbudget"
              " from vervoersvormenperdebiteur join vervoersvormen on vor_id = vpd_vor_id"
              " join reizigers R on R.rei_id = vpd_rei_id left join reizigers B on B.rei_id = R.rei_betalende where ")
            + (budget ? s("coalesce(vpd_budget_realisatie, 0) <> 0 and ") : QString())
            + s("R.rei_bdr_id = :Bedrijf and ((R.rei_id >= :Van and R.rei_id <= :Tot)"
                " or (R.rei_betalende >= :Van and R.rei_betalende <= :Tot))"
                " order by B.rei_zoeknaam, R.rei_zoeknaam, vpd_vor_id");
        if (!budget)
            return {s("Overzicht realisatie huidig boekjaar"), sql, {{s("Vervoersvorm"), 80}, {s("Realisatie"), 40}},
                    {{s("vor_omschrijving"), {}}, {s("vpd_budget_realisatie"), kMoney}}};
        return {s("Overzicht budget / realisatie huidig boekjaar"), sql,
                {{s("Vervoersvorm"), 50}, {s("Huidig"), 27}, {s("Realisatie"), 27}, {s("Percentage"), 22}, {s("Vorig"), 27},
                 {s("Volgend"), 27}},
                {{s("vor_omschrijving"), {}}, {s("vpd_budget_huidig"), kMoney}, {s("vpd_budget_realisatie"), kMoney},
                 {s("percentage"), s("0.00")}, {s("vpd_budget_vorig"), kMoney}, {s("vpd_budget_volgend"), kMoney}}};
    }
    case DebtorList::NormTimes: {
        // The driver's hours of a day count only when the route runs that day.
        QStringList days, total;
        for (const char *d : {"ma", "di", "wo", "do", "vr", "za", "zo"}) {
            const QString day = QString::fromLatin1(d);
            const QString minutes =
                dialect ? dialect->minutesBetween(s("roo_start_chauffeur_") + day, s("roo_einde_chauffeur_") + day) : s("0");
            const QString expr = s("case when roo_") + day + s(" = 1 then coalesce(") + minutes + s(", 0) else 0 end");
            days << s("(") + expr + s(") / 60.0 as uren_") + day;
            total << expr;
        }
        return {s("Groepsvervoer - richttijden per opdrachtgever / per week"),
                s("select roo_id, roo_omschrijving, opd_naam, wag_kavri, chf_zoeknaam, ") + days.join(s(", ")) + s(", (")
                    + total.join(s(" + ")) + s(") as NormMinuten, (") + total.join(s(" + "))
                    + s(") / 60.0 as uren from roosters inner join chauffeurs on chf_id = roo_chauffeur"
                        " left join wagens on wag_id = roo_wagen inner join locaties on sch_id = roo_sch_id"
                        " inner join opdrachtgevers on opd_id = sch_opd_id"
                        " where roo_actief = 1 and roo_chauffeur > 0 and opd_bdr_id = :Bedrijf"
                        " and opd_rei_id between :Van and :Tot order by opd_naam, roo_omschrijving, roo_id"),
                {{s("Opdrachtgever / routes"), 60}, {s("Maandag"), 18}, {s("Dinsdag"), 18}, {s("Woensdag"), 18},
                 {s("Donderdag"), 18}, {s("Vrijdag"), 18}, {s("Zaterdag"), 18}, {s("Zondag"), 18}, {s("Uren"), 18},
                 {s("Planning"), 18}, {s("Chauffeur"), 40}},
                {{s("roo_omschrijving"), {}}, {s("uren_ma"), s("0.00")}, {s("uren_di"), s("0.00")}, {s("uren_wo"), s("0.00")},
                 {s("uren_do"), s("0.00")}, {s("uren_vr"), s("0.00")}, {s("uren_za"), s("0.00")}, {s("uren_zo"), s("0.00")},
                 {s("uren"), s("0.00")}, {s("wag_kavri"), {}}, {s("chf_zoeknaam"), {}}}};
    }
    }
    return {};
}

// The column positions of a list's money or hour columns, for the sums under them.
QList<std::pair<double, QString>> summedColumns(const ListSpec &spec)
{
    QList<std::pair<double, QString>> out;
    double left = 0;
    for (int i = 0; i < spec.titles.size(); ++i) {
        const auto &[column, mask] = spec.columns.at(i);
        if ((mask == kMoney || mask == s("0.00")) && column != s("percentage"))
            out.append({left, column});
        left += spec.titles.at(i).second;
    }
    return out;
}

// The position of the budget list's percentage column; no column in the other lists.
std::pair<double, QString> percentageColumn(const ListSpec &spec)
{
    double left = 0;
    for (int i = 0; i < spec.titles.size(); ++i) {
        if (spec.columns.at(i).first == s("percentage"))
            return {left, spec.columns.at(i).first};
        left += spec.titles.at(i).second;
    }
    return {};
}

Element sumOf(double left, double width, const QString &column, const QString &mask, CalcFunc func = CalcFunc::Sum)
{
    Element e = fieldElement(left, 1, width, column, mask, {}, Align::Right);
    e.kind = ElementKind::Calc;
    e.func = func;
    return e;
}

// The budget reports group by paying party and traveller; the guide times by client. Each group
// and the report end with the sums of their amounts or hours.
void addSummaries(Layout &l, DebtorList list, const ListSpec &spec, double width)
{
    const auto sums = [&spec](const QString &caption) {
        QList<Element> row{textElement(0, 1, 48, caption, true)};
        for (const auto &[left, column] : summedColumns(spec)) {
            const auto it = std::find_if(spec.columns.cbegin(), spec.columns.cend(),
                                         [&column](const auto &c) { return c.first == column; });
            const double w = spec.titles.at(int(it - spec.columns.cbegin())).second;
            row << sumOf(left, w - 1, column, it->second);
        }
        // The percentage of the sums, not a sum of the rows' percentages.
        if (const auto &[left, column] = percentageColumn(spec); !column.isEmpty())
            row << ratioElement(left, 1, 21, s("vpd_budget_realisatie"), s("vpd_budget_huidig"),
                                platform::Decimal::fromInt(100), s("0.00"), s("Geen budget"));
        return row;
    };
    if (list == DebtorList::NormTimes) {
        Group client;
        client.name = s("Opdrachtgever");
        client.column = s("opd_naam");
        client.hasHeader = client.hasFooter = true;
        client.header = band(BandKind::GroupHeader, 7, {fieldElement(0, 1, width, s("opd_naam"))});
        client.footer = band(BandKind::GroupFooter, 8, sums(s("Totaal richttijd  routes")));
        l.groups << client;
        Element hours = sumOf(80, 30, s("uren"), s("0.00"));
        Element count = sumOf(80, 30, s("roo_id"), s("0"), CalcFunc::Count);
        Element average = sumOf(80, 30, s("uren"), s("0.00"), CalcFunc::Avg);
        hours.top = 7;
        count.top = 13;
        average.top = 19;
        l.bands << band(BandKind::Summary, 26,
                        {textElement(0, 1, 80, s("Samenvatting richttijden per opdrachtgever:"), true),
                         textElement(0, 7, 80, s("Totaal richttijden routes per week")), hours,
                         textElement(0, 13, 80, s("Aantal routes per week in planning")), count,
                         textElement(0, 19, 80, s("Gemiddelde richttijd per route:")), average});
        return;
    }
    Group payer;
    payer.name = s("Instantie");
    payer.column = s("betalende");
    payer.hasHeader = payer.hasFooter = true;
    payer.header = band(BandKind::GroupHeader, 7, {fieldElement(0, 1, width, s("instantie"))});
    payer.footer = band(BandKind::GroupFooter, 8, sums(s("Samenvatting instantie:")));
    Group traveller;
    traveller.name = s("Reiziger");
    traveller.column = s("rei_id");
    traveller.hasHeader = traveller.hasFooter = true;
    traveller.header = band(BandKind::GroupHeader, 6, {fieldElement(4, 1, width - 4, s("reiziger"))});
    traveller.footer = band(BandKind::GroupFooter, 8, sums(s("Samenvatting reiziger:")));
    l.groups << payer << traveller;
    if (list == DebtorList::Budget)
        l.bands << band(BandKind::Summary, 8, sums(s("Samenvatting:")));
}

} // namespace

Layout debtorListLayout(DebtorList list, const QDate &from, const QDate &to, int fromDebtor, int toDebtor,
                        const platform::Dialect *dialect)
{
    const ListSpec spec = specOf(list, dialect);
    Layout l;
    l.title = spec.title;
    l.page.landscape = list == DebtorList::Addresses || list == DebtorList::Phones || list == DebtorList::NormTimes;
    if (l.page.landscape)
        l.page.sizeMm = QSizeF(297, 210);
    const double width = l.page.sizeMm.width() - l.page.left - l.page.right;
    Dataset d;
    d.name = s("ADODebiteuren");
    d.sql = spec.sql;
    d.parameters = {{s("Bedrijf"), s("integer"), 0}};
    if (list != DebtorList::Addresses && list != DebtorList::Phones)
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
        if (column == s("percentage"))
            fields << fieldElement(left, 0, w - 1, s("geenbudget"), {}, {}, Align::Right);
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
    if (list == DebtorList::Budget || list == DebtorList::Realisation || list == DebtorList::NormTimes)
        addSummaries(l, list, spec, width);
    l.bands << band(BandKind::Detail, 5, fields, d.name);
    if (list == DebtorList::OpenAmounts)
        l.bands << band(BandKind::Summary, 8, {textElement(0, 1, 40, s("Totaal: "), true), calc(116, 35, s("restant"))});
    if (list == DebtorList::InvoiceHistory)
        l.bands << band(BandKind::Summary, 8, {textElement(0, 1, 40, s("Totaal: "), true), calc(68, 25, s("opd_totaal"))});
    if (list == DebtorList::Budget || list == DebtorList::Realisation)
        l.bands << band(BandKind::PageFooter, 7,
                        {lineElement(0, width), textElement(0, 1, 80, s("(bedragen zijn  exclusief BTW)")), printedOn(width)});
    else
        l.bands << band(BandKind::PageFooter, 7, {lineElement(0, width), printedOn(width)});
    return l;
}

bool showDebtorList(QWidget *parent, platform::Db &db, int company, DebtorList list, int fromDebtor, int toDebtor,
                    const QDate &from, const QDate &to)
{
    const Layout layout = debtorListLayout(list, from, to, fromDebtor, toDebtor, &db.dialect());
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

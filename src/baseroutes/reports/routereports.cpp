#include "routereports.h"

#include "../routes/routestore.h"
#include "../weekdays.h"

#include <intake/services.h>

#include <platform/db.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>

#include <QSqlQuery>

namespace baseroutes {

using namespace platform::report;

namespace {

double contentWidth(const Layout &l) { return l.page.sizeMm.width() - l.page.left - l.page.right; }

Band footerBand(double w)
{
    return band(BandKind::PageFooter, 10,
                {lineElement(0, w), textElement(0, 2, 70, QStringLiteral("Kavri Zorvan Business Suite")),
                 sysDataElement(70, 2, 70, SysDataKind::DateTime, QStringLiteral("Afgedrukt op: ")),
                 sysDataElement(w - 20, 2, 20, SysDataKind::PageNumber, {}, Align::Right)});
}

Parameter integerParameter(const char *name) { return {QLatin1String(name), QStringLiteral("integer"), 0}; }

// "Ja" / "Nee" of a flag column, for the statements below.
QString yesNo(const QString &column)
{
    return QStringLiteral("case when %1 = 1 then 'Ja' else 'Nee' end").arg(column);
}

QString text(platform::Db &db, const QString &sql, int key, int company)
{
    return key > 0 ? db.scalar(sql, {{QStringLiteral(":k"), key}, {QStringLiteral(":c"), company}}).toString() : QString();
}

BeforeOpenDataset parameters(const QVariantMap &values)
{
    return [values](DatasetParameters &p) {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            p.setParameter(it.key(), it.value());
    };
}

} // namespace

Dataset valuesDataset(const QString &name, const QStringList &columns, const QList<QVariantList> &rows)
{
    Dataset d;
    d.name = name;
    QStringList selects;
    for (int r = 0; r < rows.size(); ++r) {
        QStringList values;
        for (int c = 0; c < columns.size(); ++c) {
            const QString parameter = QStringLiteral("v%1_%2").arg(r).arg(c);
            values << QStringLiteral("cast(:%1 as varchar(4000)) as %2").arg(parameter, columns.at(c));
            d.parameters.append({parameter, QStringLiteral("string"), rows.at(r).value(c).toString()});
        }
        selects << QStringLiteral("select ") + values.join(QStringLiteral(", "));
    }
    if (selects.isEmpty()) {
        QStringList nothing;
        for (const QString &c : columns)
            nothing << QStringLiteral("'' as ") + c;
        selects << QStringLiteral("select %1 where 1 = 0").arg(nothing.join(QStringLiteral(", ")));
    }
    d.sql = selects.join(QStringLiteral(" union all "));
    return d;
}

Layout signalListLayout(platform::Db &db, int company, int rooId)
{
    QStringList anyDay;
    for (int d = 0; d < kWeekdays; ++d)
        anyDay << travellerColumn(d) + QStringLiteral(" = 1");
    QSqlQuery q = db.exec(QStringLiteral("select distinct roo_omschrijving, rei_aanhefnaam, rei_kavri, rei_id from roosters"
                                         " inner join vervoer on ver_roo_id = roo_id and (%1)"
                                         " inner join reizigers on rei_id = ver_rei_id"
                                         " where roo_id = :r and roo_xmltag = :c order by roo_omschrijving, rei_aanhefnaam, rei_kavri")
                              .arg(anyDay.join(QStringLiteral(" or "))),
                          {{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}});
    QList<QVariantList> rows;
    while (q.next()) {
        const QString marks = intake::CheckKenmerkenPerReiziger(db, q.value(3).toInt());
        rows.append({q.value(0), q.value(1), marks.isEmpty() ? QStringLiteral("Geen indicaties / kenmerken") : marks});
    }
    Layout l;
    l.title = QStringLiteral("Indicaties per route");
    const double w = contentWidth(l);
    l.datasets.append(valuesDataset(QStringLiteral("ADOSignaal"),
                                    {QStringLiteral("omschrijving"), QStringLiteral("reiziger"), QStringLiteral("kenmerken")}, rows));
    Group route;
    route.name = QStringLiteral("Route");
    route.column = QStringLiteral("omschrijving");
    route.hasHeader = true;
    route.header = band(BandKind::GroupHeader, 8, {fieldElement(0, 1, w, QStringLiteral("omschrijving"))});
    route.header.elements[0].font.bold = true;
    l.groups.append(route);
    Element marks = fieldElement(70, 0, w - 70, QStringLiteral("kenmerken"));
    marks.wrap = true;
    marks.height = 15;
    l.bands = {band(BandKind::PageHeader, 16,
                    {textElement(0, 0, w, QStringLiteral("Route bijlage indicaties en kenmerken"), true),
                     textElement(0, 9, 70, QStringLiteral("Route"), true),
                     textElement(70, 9, w - 70, QStringLiteral("Indicaties / Kenmerken"), true), lineElement(15, w)}),
               band(BandKind::Detail, 16, {fieldElement(0, 0, 70, QStringLiteral("reiziger")), marks}, QStringLiteral("ADOSignaal")),
               footerBand(w)};
    return l;
}

Layout driverTimeLayout(const platform::Dialect &dialect)
{
    Layout l;
    l.title = QStringLiteral("Overzicht normtijden chauffeurs per route");
    l.page.landscape = true;
    l.page.sizeMm = QSizeF(297, 210);
    const double w = contentWidth(l);
    static const char *const columns[kWeekdays] = {"maandag", "dinsdag", "woensdag", "donderdag", "vrijdag", "zaterdag", "zondag"};
    QStringList days, sum;
    for (int d = 0; d < kWeekdays; ++d) {
        const QString minutes = QStringLiteral("case when %1 = 1 then coalesce(%2, 0) else 0 end")
                                    .arg(routeFlag(d), dialect.minutesBetween(routeColumn("roo_start_chauffeur_", d),
                                                                              routeColumn("roo_einde_chauffeur_", d)));
        days << minutes + QStringLiteral(" as ") + QLatin1String(columns[d])
             << QStringLiteral("(%1) / 60.0 as %2_uren").arg(minutes, QLatin1String(columns[d]));
        sum << minutes;
    }
    Dataset data;
    data.name = QStringLiteral("ADOGRP");
    data.sql = QStringLiteral("select opd_naam as opdrachtgever, roo_omschrijving as omschrijving, %1, %2 as tijd,"
                              " (%2) / 60.0 as uren from roosters inner join locaties on sch_id = roo_sch_id"
                              " inner join opdrachtgevers on opd_id = sch_opd_id"
                              " where roo_actief = 1 and roo_xmltag = :c order by opd_naam, opd_id, roo_omschrijving, roo_id")
                   .arg(days.join(QStringLiteral(", ")), sum.join(QStringLiteral(" + ")));
    data.parameters = {integerParameter("c")};
    l.datasets.append(data);
    const double name = 70, cell = (w - name) / 9;
    const QStringList heads{QStringLiteral("MA"), QStringLiteral("DI"), QStringLiteral("WO"), QStringLiteral("DO"), QStringLiteral("VR"),
                            QStringLiteral("ZA"), QStringLiteral("ZO"), QStringLiteral("Minuten"), QStringLiteral("Tijd")};
    Band header = band(BandKind::PageHeader, 16, {textElement(0, 0, w, QStringLiteral("Overzicht richttijden per actieve route / per dag"), true),
                                                  textElement(0, 9, name, QStringLiteral("Omschrijving"), true), lineElement(15, w)});
    Band detail = band(BandKind::Detail, 6, {fieldElement(0, 0, name, QStringLiteral("omschrijving"))}, data.name);
    Group client;
    client.name = QStringLiteral("Opdrachtgever");
    client.column = QStringLiteral("opdrachtgever");
    client.hasHeader = client.hasFooter = true;
    client.header = band(BandKind::GroupHeader, 8, {fieldElement(0, 1, w, QStringLiteral("opdrachtgever"))});
    client.header.elements[0].font.bold = true;
    client.footer = band(BandKind::GroupFooter, 16, {lineElement(0, w), textElement(0, 2, name, QStringLiteral("Totaal opdrachtgever"), true)});
    const QString mask = QStringLiteral("###,###,##0.00");
    for (int i = 0; i < heads.size(); ++i) {
        const double x = name + i * cell;
        header.elements << textElement(x, 9, cell, heads.at(i), true, Align::Right);
        const QString column = i < kWeekdays ? QLatin1String(columns[i]) : i == kWeekdays ? QStringLiteral("tijd") : QStringLiteral("uren");
        detail.elements << fieldElement(x, 0, cell, column, i == 8 ? QStringLiteral("##0.00") : QString(), {}, Align::Right);
        client.footer.elements << calcElement(x, 2, cell, column, CalcFunc::Sum, i == kWeekdays ? QString() : mask, data.name);
        if (i < kWeekdays)
            client.footer.elements << calcElement(x, 8, cell, column + QStringLiteral("_uren"), CalcFunc::Sum, mask, data.name);
    }
    l.groups.append(client);
    l.bands = {header, detail, footerBand(w)};
    return l;
}

Layout normDetailsLayout(platform::Db &db, int company, int rooId)
{
    const QVariantMap route = readRoute(db, company, rooId).value_or(QVariantMap());
    const auto v = [&](const char *c) { return route.value(QLatin1String(c)); };
    QString vehicle;
    QSqlQuery wagen = db.exec(QStringLiteral("select wag_kavri, wag_omschrijving, wag_kenteken from wagens where wag_id = :k and wag_bdr_id = :c"),
                              {{QStringLiteral(":k"), v("roo_wagen").toInt()}, {QStringLiteral(":c"), company}});
    if (wagen.next())
        vehicle = QStringList{wagen.value(0).toString(), wagen.value(1).toString().toUpper(), wagen.value(2).toString().toUpper()}
                      .join(QStringLiteral(" - "));
    const QString person = QStringLiteral("select chf_zoeknaam from chauffeurs where chf_id = :k and chf_bdr_id = :c");
    const QString tariff = QStringLiteral("select bta_omschrijving from bedrijfstarieven where bta_id = :k and bta_bdr_id = :c");
    const QString location = QStringLiteral("select sch_naam from locaties where sch_id = :k and sch_xmltag = :c");

    Layout l;
    l.title = QStringLiteral("Overzicht normering");
    l.page.landscape = true;
    l.page.sizeMm = QSizeF(297, 210);
    const double w = contentWidth(l);
    QStringList dayName, dayTime;
    for (int d = 0; d < kWeekdays; ++d) {
        dayName << QStringLiteral("when %1 then '%2'").arg(d).arg(baseroutes::dayName(d));
        dayTime << QStringLiteral("when %1 then %2").arg(d).arg(routeTime(d));
    }
    Dataset data;
    data.name = QStringLiteral("ADONormering");
    data.sql = QStringLiteral("select nor_dag, case nor_dag %1 end as fakedag, case nor_dag %2 end as fakedagtijd, rei_zoeknaam,"
                              " nor_rei_instap, nor_rei_uitstap,"
                              " coalesce(nor_rei_ophstraat, '') || ' ' || coalesce(nor_rei_ophnummer, '') || ' ' || coalesce(nor_rei_ophpostcode, '')"
                              " || '  ' || coalesce(nor_rei_ophstad, '') as ophaaladres,"
                              " coalesce(nor_rei_beststraat, '') || ' ' || coalesce(nor_rei_bestnummer, '') || ' ' || coalesce(nor_rei_bestpostcode, '')"
                              " || ' ' || coalesce(nor_rei_beststad, '') as bestemming,"
                              " nor_rei_aankomsttijd_oph, nor_rei_vertrektijd_oph, nor_rei_aankomsttijd_best, nor_rei_vertrektijd_best,"
                              " nor_afstand, nor_minuten, case when rei_rolstoel = 1 then 'J' else ' ' end as fakerolstoel"
                              " from normering inner join reizigers on rei_id = nor_rei_id"
                              " inner join roosters on roo_id = nor_roo_id and roo_xmltag = :c"
                              " where nor_roo_id = :r order by nor_dag, nor_rei_instap, nor_rei_uitstap")
                   .arg(dayName.join(QLatin1Char(' ')), dayTime.join(QLatin1Char(' ')));
    data.parameters = {integerParameter("c"), integerParameter("r")};
    l.datasets.append(data);

    const auto pair = [](double x, double y, const QString &caption, const QString &value) {
        return QList<Element>{textElement(x, y, 30, caption, true), textElement(x + 30, y, 90, value)};
    };
    Band header = band(BandKind::PageHeader, 40, {});
    header.elements << pair(0, 0, QStringLiteral("Route:"), v("roo_omschrijving").toString())
                    << textElement(120, 0, 30, QString::number(rooId))
                    << pair(0, 6, QStringLiteral("Naam:"), v("roo_synoniem").toString())
                    << pair(0, 12, QStringLiteral("Locatie:"), text(db, location, v("roo_sch_id").toInt(), company))
                    << pair(0, 18, QStringLiteral("Wagen:"), vehicle)
                    << pair(140, 0, QStringLiteral("Chauffeur:"), text(db, person, v("roo_chauffeur").toInt(), company).toUpper())
                    << pair(140, 6, QStringLiteral("Begeleiding:"),
                            v("roo_begeleiding").toInt() < 1 ? QString() : text(db, person, v("roo_begeleiding").toInt(), company))
                    << pair(140, 12, QStringLiteral("Route tarief:"), text(db, tariff, v("roo_tarief").toInt(), company))
                    << pair(140, 18, QStringLiteral("Reiziger tarief:"), text(db, tariff, v("roo_tarief_bedrijf").toInt(), company));
    const QList<std::pair<QString, double>> columns{
        {QStringLiteral("Reiziger"), 40}, {QStringLiteral("Instap"), 12}, {QStringLiteral("Uitstap"), 12},
        {QStringLiteral("Ophaaladres"), 55}, {QStringLiteral("Bestemming"), 55}, {QStringLiteral("Tijd OA"), 14},
        {QStringLiteral("Tijd OV"), 14}, {QStringLiteral("Tijd BA"), 14}, {QStringLiteral("Tijd BV"), 14},
        {QStringLiteral("Afstand"), 16}, {QStringLiteral("Reistijd"), 16}, {QStringLiteral("R"), 5}};
    const QStringList fields{QStringLiteral("rei_zoeknaam"), QStringLiteral("nor_rei_instap"), QStringLiteral("nor_rei_uitstap"),
                             QStringLiteral("ophaaladres"), QStringLiteral("bestemming"), QStringLiteral("nor_rei_aankomsttijd_oph"),
                             QStringLiteral("nor_rei_vertrektijd_oph"), QStringLiteral("nor_rei_aankomsttijd_best"),
                             QStringLiteral("nor_rei_vertrektijd_best"), QStringLiteral("nor_afstand"), QStringLiteral("nor_minuten"),
                             QStringLiteral("fakerolstoel")};
    Band detail = band(BandKind::Detail, 6, {}, data.name);
    double x = 0;
    for (int i = 0; i < columns.size(); ++i) {
        header.elements << textElement(x, 32, columns.at(i).second, columns.at(i).first, true);
        const QString mask = i >= 5 && i <= 8 ? QStringLiteral("HH:mm") : i == 9 ? QStringLiteral("##0.00") : QString();
        detail.elements << fieldElement(x, 0, columns.at(i).second, fields.at(i), mask);
        x += columns.at(i).second;
    }
    header.elements << lineElement(38, w);
    Group day;
    day.name = QStringLiteral("Dag");
    day.column = QStringLiteral("nor_dag");
    day.hasHeader = true;
    day.header = band(BandKind::GroupHeader, 8, {fieldElement(0, 1, 40, QStringLiteral("fakedag")),
                                                 textElement(45, 1, 35, QStringLiteral("Tijd op locatie:"), true),
                                                 fieldElement(80, 1, 20, QStringLiteral("fakedagtijd"), QStringLiteral("HH:mm"))});
    day.header.elements[0].font.bold = true;
    l.groups.append(day);
    l.bands = {header, detail, footerBand(w)};
    return l;
}

Layout travellerRoutesLayout(platform::Db &db, int company, int reiId)
{
    QSqlQuery who = db.exec(QStringLiteral("select rei_aanhefnaam, rei_kavri from reizigers where rei_id = :r and rei_bdr_id = :c"),
                            {{QStringLiteral(":r"), reiId}, {QStringLiteral(":c"), company}});
    const bool known = who.next();
    Layout l;
    l.title = QStringLiteral("Overzicht groepsvervoer");
    l.page.landscape = true;
    l.page.sizeMm = QSizeF(297, 210);
    const double w = contentWidth(l);
    QStringList columns;
    for (int d = 0; d < kWeekdays; ++d)
        columns << yesNo(travellerColumn(d)) + QStringLiteral(" as fake") + dayCode(d)
                << travellerColumn(d, "_tijd");
    Dataset data;
    data.name = QStringLiteral("ADOGroepsvervoer");
    data.sql = QStringLiteral("select roo_omschrijving, sch_naam, %1, ver_start, ver_einde,"
                              " case when ver_afwijking = 2 then 'Ziek' else 'Geen' end as fakeafwijking,"
                              " %2 as fakeactief,"
                              " case when roo_richting <> 0 then 'Vanuit de locatie' else 'Naar de locatie' end as fakerichting"
                              " from vervoer inner join roosters on roo_id = ver_roo_id and roo_xmltag = :c"
                              " inner join locaties on sch_id = roo_sch_id"
                              " inner join reizigers on rei_id = ver_rei_id and rei_bdr_id = :c"
                              " where ver_rei_id = :reiziger order by roo_omschrijving, ver_id")
                   .arg(columns.join(QStringLiteral(", ")), yesNo(QStringLiteral("ver_actief")));
    data.parameters = {integerParameter("c"), integerParameter("reiziger")};
    l.datasets.append(data);
    const double first = 60, cell = (w - first) / kWeekdays;
    Band header = band(BandKind::PageHeader, 16,
                       {textElement(0, 0, 60, QStringLiteral("Overzicht groepsvervoer voor "), true),
                        textElement(60, 0, 90, known ? who.value(0).toString() : QString(), true),
                        textElement(150, 0, 40, known ? who.value(1).toString() : QString(), true),
                        textElement(0, 9, first, QStringLiteral("Route / Locatie"), true), lineElement(15, w)});
    Band detail = band(BandKind::Detail, 20,
                       {fieldElement(0, 0, first, QStringLiteral("roo_omschrijving")),
                        textElement(0, 5, 15, QStringLiteral("Locatie:")), fieldElement(15, 5, first - 15, QStringLiteral("sch_naam")),
                        textElement(0, 10, 15, QStringLiteral("Periode:")), fieldElement(15, 10, 22, QStringLiteral("ver_start"), QStringLiteral("dd-MM-yyyy")),
                        fieldElement(38, 10, 22, QStringLiteral("ver_einde"), QStringLiteral("dd-MM-yyyy")),
                        fieldElement(0, 15, 40, QStringLiteral("fakerichting")),
                        textElement(first, 15, 15, QStringLiteral("Actief:")), fieldElement(first + 15, 15, 15, QStringLiteral("fakeactief")),
                        textElement(first + 35, 15, 20, QStringLiteral("Afwijking:")), fieldElement(first + 55, 15, 20, QStringLiteral("fakeafwijking")),
                        lineElement(19.5, w)},
                       data.name);
    for (int d = 0; d < kWeekdays; ++d) {
        header.elements << textElement(first + d * cell, 9, cell, baseroutes::dayName(d), true);
        detail.elements << fieldElement(first + d * cell, 0, cell, QStringLiteral("fake") + dayCode(d))
                        << fieldElement(first + d * cell, 5, cell, travellerColumn(d, "_tijd"), QStringLiteral("HH:mm"));
    }
    l.bands = {header, detail, footerBand(w)};
    return l;
}

bool showSignalList(QWidget *parent, platform::Db &db, int company, int rooId)
{
    return previewOrTell(parent, db, [&] { return signalListLayout(db, company, rooId); });
}

bool showDriverTimes(QWidget *parent, platform::Db &db, int company)
{
    return previewOrTell(parent, db, [&] { return driverTimeLayout(db.dialect()); }, parameters({{QStringLiteral("c"), company}}));
}

bool showNormDetails(QWidget *parent, platform::Db &db, int company, int rooId)
{
    return previewOrTell(parent, db, [&] { return normDetailsLayout(db, company, rooId); },
                         parameters({{QStringLiteral("c"), company}, {QStringLiteral("r"), rooId}}));
}

bool showTravellerRoutes(QWidget *parent, platform::Db &db, int company, int reiId)
{
    return previewOrTell(parent, db, [&] { return travellerRoutesLayout(db, company, reiId); },
                         parameters({{QStringLiteral("c"), company}, {QStringLiteral("reiziger"), reiId}}));
}

} // namespace baseroutes

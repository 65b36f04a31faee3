// The workbook "Verdelingsrapport" of a distribution run.
#include "report.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace routegenerator {

namespace {

// Cells by row and column, both counted from 1.
class Grid {
public:
    void set(int row, int column, const QVariant &value)
    {
        while (m_rows.size() < row)
            m_rows.append(QVariantList());
        QVariantList &r = m_rows[row - 1];
        while (r.size() < column)
            r.append(QVariant());
        r[column - 1] = value;
    }
    QList<QVariantList> rows() const { return m_rows; }

private:
    QList<QVariantList> m_rows;
};

// The spreadsheet name of a column counted from 1: A .. Z, AA, AB, ...
QString columnName(int column)
{
    QString name;
    for (; column > 0; column = (column - 1) / 26)
        name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}

// "=G12-I12": one cell of a row less another, with the value it comes to.
QVariant difference(int row, int column, int less, double result)
{
    return QVariant::fromValue(platform::XlsxFormula{
        QStringLiteral("=%1%2-%3%2").arg(columnName(column), QString::number(row), columnName(less)), result});
}

} // namespace

platform::XlsxTable andesExport(platform::Db &db, int company, int batch)
{
    platform::XlsxTable table;
    table.titles = {"Dag",        "RouteNr",   "Ritsoort",     "Clientnr",     "Instapvolgorde", "Uitstapvolgorde", "VanPostcode",
                    "VanAdres",   "NaarPostcode", "NaarAdres", "TypeVoertuig", "AantalClienten", "BeladenTijd"};
    QSqlQuery q = db.exec(
        QStringLiteral("select r1.*, (select sum(coalesce(r2.iel_loper, 0) + coalesce(r2.iel_roller, 0)) from routeelementenimport r2"
                       " where r2.iel_routenummer = r1.iel_routenummer and r2.iel_gebruiker = r1.iel_gebruiker"
                       " and r2.iel_bedrijf = r1.iel_bedrijf) as kmd from routeelementenimport r1"
                       " where r1.iel_bedrijf = :c and r1.iel_gebruiker = :b"
                       " order by r1.iel_routenummer, r1.iel_wagen, r1.iel_pla_instap, r1.iel_pla_uitstap, r1.iel_id"),
        {{QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}});
    const QSqlRecord rec = q.record();
    while (q.next()) {
        const auto v = [&](const char *c) { return q.value(rec.indexOf(QLatin1String(c))); };
        const QDateTime time = v("iel_type_tijd").toDateTime();
        const QString kind = time.isValid() && time.time().hour() >= 13 ? QStringLiteral("Terugrit") : QStringLiteral("Heenrit");
        // The planning layout keys the vehicle type on the walker count, not on the wheelchairs.
        const QString vehicle = v("iel_loper").toInt() != 0 ? QStringLiteral("Rolstoelbus") : QStringLiteral("Bus");
        for (const bool boarding : {true, false})
            table.rows.append({0, v("iel_routenummer").toInt(), kind, v("iel_rei_id").toInt(),
                               boarding ? v("iel_pla_instap").toInt() : 0, boarding ? 0 : v("iel_pla_uitstap").toInt(),
                               v("iel_ophpostcode").toString(), v("iel_ophstraat").toString() + u' ' + v("iel_ophnummer").toString(),
                               v("iel_bestpostcode").toString(), v("iel_beststraat").toString() + u' ' + v("iel_bestnummer").toString(),
                               vehicle, v("kmd").toInt(), QString()});
    }
    return table;
}

platform::XlsxTable distributionReport(const routeengine::DistributionResult &result)
{
    Grid g;
    int row = 1;
    for (const routeengine::RouteWagen &route : result.routes) {
        g.set(row, 1, QStringLiteral("Wagen:"));
        g.set(row, 2, route.wagen.wagen_id);
        g.set(row, 3, QStringLiteral("Startpositie:"));
        g.set(row, 4, route.wagen.adres);
        ++row;
        const QStringList headers{"reiziger",   "van adres",   "van huisnummer",  "van toevoeging", "van postcode",  "van stad",
                                  QString(),    "naar adres",  "naar huisnummer", "naar toevoeging", "naar postcode", "naar stad",
                                  "Afstand",    "Reistijd",    "Volwassene"};
        for (int i = 0; i < headers.size(); ++i)
            if (!headers.at(i).isEmpty())
                g.set(row, 3 + i, headers.at(i));
        ++row;
        for (const routeengine::Movement &m : route.vervoersbewegingen) {
            const QVariantList cells{m.naam_reiziger, m.van_adres,   m.van_huisnummer,  m.van_toev, m.van_postcode, m.van_stad,
                                     QVariant(),      m.naar_adress, m.naar_huisnummer, m.naar_toev, m.naar_postcode, m.naar_stad,
                                     m.afstand,       m.reistijd,    m.volwassenen};
            for (int i = 0; i < cells.size(); ++i)
                if (cells.at(i).isValid())
                    g.set(row, 3 + i, cells.at(i));
            if (m.rolstoel == QLatin1String("1"))
                g.set(row, 18, QStringLiteral("Rolstoel"));
            ++row;
        }
        ++row;
        if (route.ordered) {
            const QStringList advice{"Rijadvies:", "Reiziger in/uit", "Afstand naar volgend adres", "Reistijd naar volgend adres",
                                     "Totale afstand reiziger", "Totale reistijd reiziger", "Directe afstand reiziger",
                                     "Directe reistijd reiziger", "Afstand verschil", "Reistijd verschil"};
            for (int i = 0; i < advice.size(); ++i)
                g.set(row, 3 + i, advice.at(i));
            ++row;
            for (const routeengine::RouteWagen::Stop &stop : route.normedStops) {
                g.set(row, 3, stop.adres);
                g.set(row, 5, stop.norm_km);
                g.set(row, 6, stop.norm_minuten);
                ++row;
                for (const QString &event : stop.events) {
                    g.set(row, 4, event);
                    if (event.endsWith(QLatin1String(" uit"))) {
                        const QString id = event.chopped(4);
                        const QStringList f = route.normFields(id);
                        for (const routeengine::Movement &m : route.vervoersbewegingen)
                            if (m.ID == id && f.size() >= 18) {
                                const double km = f.at(14).toDouble();
                                const int minutes = f.at(15).toInt();
                                g.set(row, 7, km);
                                g.set(row, 8, minutes);
                                // Numbers, so the differences beside them calculate in the workbook.
                                g.set(row, 9, m.afstand);
                                g.set(row, 10, m.reistijd);
                                g.set(row, 11, difference(row, 7, 9, km - m.afstand));
                                g.set(row, 12, difference(row, 8, 10, double(minutes - m.reistijd)));
                            }
                    }
                    ++row;
                }
            }
        }
        ++row;
    }
    g.set(1, 20, QStringLiteral("Ongebruikte wagens:"));
    g.set(1, 21, int(result.freeVehicles.size()));
    int side = 2;
    for (const routeengine::Vehicle &v : result.freeVehicles)
        g.set(side++, 20, v.wagen_id);
    ++side;
    g.set(side, 20, QStringLiteral("Onvervoerde personen:"));
    g.set(side++, 21, int(result.unplaced.size()));
    for (const routeengine::Movement &m : result.unplaced)
        g.set(side++, 20, m.naam_reiziger);

    platform::XlsxTable table;
    table.sheetName = QStringLiteral("Verdelingsrapport");
    QList<QVariantList> rows = g.rows();
    for (const QVariant &v : rows.takeFirst())
        table.titles << v.toString();
    table.rows = rows;
    return table;
}

} // namespace routegenerator

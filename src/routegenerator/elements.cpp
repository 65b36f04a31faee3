// The route elements and generator vehicles of one batch of a company.
#include "elements.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace routegenerator {

using routeengine::Movement;
using routeengine::Vehicle;

namespace {

QVariantMap rowOf(const QSqlQuery &q)
{
    QVariantMap row;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i).toLower(), q.value(i));
    return row;
}

QList<QVariantMap> rowsOf(QSqlQuery q)
{
    QList<QVariantMap> out;
    while (q.next())
        out << rowOf(q);
    return out;
}

// The engine counts in plain wall-clock minutes: a stored time keeps its date and time of day.
QDateTime engineTime(const QVariant &v)
{
    const QDateTime t = v.toDateTime();
    return t.isValid() ? QDateTime(t.date(), t.time(), Qt::UTC) : routeengine::zeroTime();
}

QDateTime storedTime(const QString &normText)
{
    const QDateTime t = QDateTime::fromString(normText, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return QDateTime(t.date(), t.time());
}

// One row of the sheet, its cells by column name.
class SheetRow {
public:
    SheetRow(const platform::Worksheet &sheet, int index) : m_sheet(sheet), m_index(index) {}

    bool has(const QString &column) const { return col(column) >= 0; }
    QString text(const QString &column) const
    {
        const int c = col(column);
        return c < 0 ? QStringLiteral("") : m_sheet.rows.at(m_index).value(c).trimmed();
    }
    // A whole number; empty gives nullopt; anything else not whole refuses the import.
    std::optional<int> integer(const QString &column) const
    {
        const QString t = text(column);
        if (t.isEmpty())
            return std::nullopt;
        bool ok = false;
        const double v = QString(t).replace(u',', u'.').toDouble(&ok);
        if (!ok || v != std::floor(v) || std::abs(v) > 2e9)
            throw refusal(column, QStringLiteral("geen geheel getal"));
        return int(v);
    }
    double number(const QString &column) const
    {
        const QString t = text(column);
        if (t.isEmpty())
            return 0;
        bool ok = false;
        const double v = QString(t).replace(u',', u'.').toDouble(&ok);
        if (!ok)
            throw refusal(column, QStringLiteral("geen getal"));
        return v;
    }
    QDateTime time(const QString &column) const
    {
        const QString t = text(column);
        if (t.isEmpty())
            return {};
        for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd", "dd-MM-yyyy HH:mm", "dd-MM-yyyy"}) {
            const QDateTime d = QDateTime::fromString(t, QLatin1String(format));
            if (d.isValid())
                return d;
        }
        throw refusal(column, QStringLiteral("geen datum en tijd"));
    }
    QString refusalText(const QString &column, const QString &what) const
    {
        return QStringLiteral("Rij %1 van het werkblad, kolom %2: '%3' is %4. Er is niets ingelezen.")
            .arg(m_index + 2)
            .arg(column, text(column), what);
    }

private:
    struct Refusal {
        QString text;
    };
    Refusal refusal(const QString &column, const QString &what) const { return {refusalText(column, what)}; }
    int col(const QString &column) const
    {
        for (int i = 0; i < m_sheet.columns.size(); ++i)
            if (m_sheet.columns.at(i).trimmed().compare(column, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    const platform::Worksheet &m_sheet;
    int m_index;

public:
    using RefusalType = Refusal;
};

LatLong fromTable(platform::Db &db, int company, Zoekmethode method, const Address &a)
{
    const QString sql = method == Zoekmethode::FixedAddresses
        ? QStringLiteral("select vas_latitude, vas_longitude from vasteadressen where vas_bdr_id = :c and vas_straat = :s"
                         " and vas_stad = :p and vas_nummer = :n and coalesce(vas_toevoeging, '') = :t"
                         " and length(coalesce(vas_latitude, '')) > 0 and length(coalesce(vas_longitude, '')) > 0 order by vas_id")
        : QStringLiteral("select loc_latitude, loc_longitude from woonhuizen where loc_bdr_id = :c and loc_straat = :s"
                         " and loc_stad = :p and loc_huisnummer = :n and coalesce(loc_huisnummertoe, '') = :t"
                         " and length(coalesce(loc_latitude, '')) > 0 and length(coalesce(loc_longitude, '')) > 0 order by loc_id");
    QSqlQuery q = db.exec(sql, {{QStringLiteral(":c"), company}, {QStringLiteral(":s"), a.straat}, {QStringLiteral(":p"), a.stad},
                                {QStringLiteral(":n"), a.nummer}, {QStringLiteral(":t"), a.toevoeging}});
    if (!q.next())
        return {};
    return {QString(q.value(0).toString()).replace(u',', u'.').toDouble(), QString(q.value(1).toString()).replace(u',', u'.').toDouble()};
}

LatLong locate(platform::Db &db, int company, Zoekmethode method, const Geocoder &geocode, const Address &a, LatLong sheet)
{
    switch (method) {
    case Zoekmethode::Sheet:
        if (sheet.lat != 0 && sheet.lon != 0)
            return sheet;
        break;
    case Zoekmethode::FixedAddresses:
    case Zoekmethode::Residences:
        if (const LatLong found = fromTable(db, company, method, a); found.lat != 0)
            return found;
        break;
    case Zoekmethode::Geocode:
        break;
    }
    return geocode ? geocode(a) : LatLong{};
}

const QStringList kIntegerColumns{"iel_rei_id",   "iel_adres_id", "iel_locatie_id", "iel_pla_id",         "iel_loper",
                                  "iel_roller",   "iel_begeleiders", "iel_volwassenen", "iel_instap_minuten", "iel_uitstap_minuten",
                                  "iel_type"};
const QStringList kTextColumns{"iel_naam_reiziger", "iel_ref_deb",    "iel_ophstraat",    "iel_ophnummer",     "iel_ophtoevoeging",
                               "iel_ophpostcode",   "iel_ophstad",    "iel_beststraat",   "iel_bestnummer",    "iel_besttoevoeging",
                               "iel_bestpostcode",  "iel_beststad"};

} // namespace

QDateTime zeroStored()
{
    return QDateTime(routeengine::zeroTime().date(), QTime(0, 0));
}

ImportOutcome importElements(platform::Db &db, int company, int batch, const platform::Worksheet &sheet, int soortData,
                             Zoekmethode method, const Geocoder &geocode,
                             const std::function<void(int, const QString &)> &progress)
{
    ImportOutcome outcome;
    const SheetRow header(sheet, 0);
    if (!header.has(QStringLiteral("iel_naam_reiziger")) || !header.has(QStringLiteral("iel_ophstraat"))) {
        outcome.refusal = kBadSheet;
        return outcome;
    }
    if (method == Zoekmethode::Sheet)
        for (const char *c : {"iel_oph_lat", "iel_oph_long", "iel_best_lat", "iel_best_long"})
            if (!header.has(QLatin1String(c))) {
                outcome.refusal = QStringLiteral("Het werkblad heeft geen kolom %1. Er is niets ingelezen.").arg(QLatin1String(c));
                return outcome;
            }

    // Every row is read, checked and located before the batch is touched.
    std::vector<QVariantMap> rows;
    try {
        for (int i = 0; i < sheet.rows.size(); ++i) {
            const SheetRow r(sheet, i);
            if (soortData > 0 && r.integer(QStringLiteral("iel_gebruiker")).value_or(-1) != soortData)
                continue;
            const QString name = r.text(QStringLiteral("iel_naam_reiziger"));
            if (progress)
                progress(i, name);
            if (name.isEmpty() || r.text(QStringLiteral("iel_ophstraat")).isEmpty()) {
                ++outcome.skipped;
                continue;
            }
            QVariantMap v;
            for (const QString &c : kTextColumns)
                if (r.has(c))
                    v.insert(c, r.text(c));
            for (const QString &c : kIntegerColumns)
                if (const std::optional<int> n = r.integer(c))
                    v.insert(c, *n);
            if (r.has(QStringLiteral("iel_type_tijd")))
                if (const QDateTime t = r.time(QStringLiteral("iel_type_tijd")); t.isValid())
                    v.insert(QStringLiteral("iel_type_tijd"), t);
            const auto end = [&](const QString &p) {
                return Address{r.text(QStringLiteral("iel_%1straat").arg(p)), r.text(QStringLiteral("iel_%1nummer").arg(p)),
                               r.text(QStringLiteral("iel_%1toevoeging").arg(p)), r.text(QStringLiteral("iel_%1postcode").arg(p)),
                               r.text(QStringLiteral("iel_%1stad").arg(p))};
            };
            const LatLong sheetFrom{r.number(QStringLiteral("iel_oph_lat")), r.number(QStringLiteral("iel_oph_long"))};
            const LatLong sheetTo{r.number(QStringLiteral("iel_best_lat")), r.number(QStringLiteral("iel_best_long"))};
            const LatLong from = locate(db, company, method, geocode, end(QStringLiteral("oph")), sheetFrom);
            if (from.lat <= 0) {
                ++outcome.skipped;
                continue;
            }
            LatLong to = locate(db, company, method, geocode, end(QStringLiteral("best")), sheetTo);
            if (to.lat <= 0)
                to = sheetTo;
            if (to.lat <= 0 || to.lon <= 0) {
                ++outcome.skipped;
                continue;
            }
            v.insert(QStringLiteral("iel_oph_lat"), from.lat);
            v.insert(QStringLiteral("iel_oph_long"), from.lon);
            v.insert(QStringLiteral("iel_best_lat"), to.lat);
            v.insert(QStringLiteral("iel_best_long"), to.lon);
            rows.push_back(std::move(v));
        }
    } catch (const SheetRow::RefusalType &refusal) {
        outcome.refusal = refusal.text;
        outcome.skipped = 0;
        return outcome;
    }

    platform::Transaction tx(db);
    db.exec(QStringLiteral("delete from routeelementenimport where iel_bedrijf = :c and iel_gebruiker = :b"),
            {{QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}});
    for (QVariantMap &v : rows) {
        // The company and batch are always the active ones, whatever the sheet says.
        v.insert(QStringLiteral("iel_bedrijf"), company);
        v.insert(QStringLiteral("iel_gebruiker"), batch);
        v.insert(QStringLiteral("iel_instap_tijdstip"), zeroStored());
        v.insert(QStringLiteral("iel_uitstap_tijdstip"), zeroStored());
        QStringList columns, values;
        QVariantMap binds;
        for (auto it = v.cbegin(); it != v.cend(); ++it) {
            columns << it.key();
            values << u':' + it.key();
            binds.insert(u':' + it.key(), it.value());
        }
        db.insert(QStringLiteral("insert into routeelementenimport (%1) values (%2) returning iel_id")
                      .arg(columns.join(u','), values.join(u',')),
                  binds);
        ++outcome.stored;
    }
    tx.commit();
    return outcome;
}

std::vector<Movement> readMovements(platform::Db &db, int company, int batch, routeengine::DistanceProvider &distances,
                                    const std::function<void(int)> &progress)
{
    const QList<QVariantMap> rows = rowsOf(db.exec(
        QStringLiteral("select * from routeelementenimport where iel_oph_long > 0 and iel_oph_lat > 0 and iel_best_long > 0"
                       " and iel_best_lat > 0 and iel_oph_long <> iel_best_long and iel_oph_lat <> iel_best_lat"
                       " and iel_bedrijf = :c and iel_gebruiker = :b order by iel_id"),
        {{QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}}));
    std::vector<Movement> out;
    int n = 0;
    for (const QVariantMap &r : rows) {
        const auto s = [&](const char *c) { return r.value(QLatin1String(c)).toString(); };
        const auto d = [&](const char *c) { return r.value(QLatin1String(c)).toDouble(); };
        const auto i = [&](const char *c) { return r.value(QLatin1String(c)).toInt(); };
        Movement m;
        m.ID = s("iel_id");
        m.van_adres = s("iel_ophstraat");
        m.van_huisnummer = s("iel_ophnummer");
        m.van_toev = s("iel_ophtoevoeging");
        m.van_postcode = s("iel_ophpostcode");
        m.van_stad = s("iel_ophstad");
        m.van_lat = d("iel_oph_lat");
        m.van_long = d("iel_oph_long");
        m.naar_adress = s("iel_beststraat");
        m.naar_huisnummer = s("iel_bestnummer");
        m.naar_toev = s("iel_besttoevoeging");
        m.naar_postcode = s("iel_bestpostcode");
        m.naar_stad = s("iel_beststad");
        m.naar_lat = d("iel_best_lat");
        m.naar_long = d("iel_best_long");
        m.rolstoel = QString::number(i("iel_roller"));
        m.begeleiding = QString::number(i("iel_begeleiders"));
        m.volwassenen = QString::number(i("iel_volwassenen"));
        m.naam_reiziger = s("iel_naam_reiziger");
        m.instap_minuten = i("iel_instap_minuten");
        m.time = engineTime(r.value(QStringLiteral("iel_type_tijd")));
        m.time_type = Movement::timeTypeOf(i("iel_type"));
        m.lopers = i("iel_loper");
        m.rollers = i("iel_roller");
        m.measure(distances);
        out.push_back(std::move(m));
        if (progress)
            progress(++n);
    }
    return out;
}

std::vector<Vehicle> readVehicles(platform::Db &db, int company, int batch)
{
    std::vector<Vehicle> out;
    for (const QVariantMap &r : rowsOf(db.exec(QStringLiteral("select * from wagenelementenimport where wil_actief = 1"
                                                              " and wil_latitude > 0 and wil_longitude > 0"
                                                              " and wil_bedrijf = :c and wil_gebruiker = :b order by wil_id"),
                                               {{QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}}))) {
        Vehicle v;
        v.wagen_id = r.value(QStringLiteral("wil_nummer")).toString();
        v.adres = r.value(QStringLiteral("wil_straat")).toString();
        v.nummer = r.value(QStringLiteral("wil_huisnummer")).toString();
        v.toevoeging = r.value(QStringLiteral("wil_toevoeging")).toString();
        v.postcode = r.value(QStringLiteral("wil_postcode")).toString();
        v.stad = r.value(QStringLiteral("wil_stad")).toString();
        v.lat = r.value(QStringLiteral("wil_latitude")).toDouble();
        v.lon = r.value(QStringLiteral("wil_longitude")).toDouble();
        v.lopers = r.value(QStringLiteral("wil_lopers")).toInt();
        v.rollers = r.value(QStringLiteral("wil_rollers")).toInt();
        v.alias = r.value(QStringLiteral("wil_alias")).toString();
        v.lopervsroller = r.value(QStringLiteral("wil_rolstoel_lopers")).toInt();
        out.push_back(std::move(v));
    }
    return out;
}

void writeDistribution(platform::Db &db, int company, int batch, const routeengine::DistributionResult &result)
{
    const QVariantMap scope{{QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}};
    platform::Transaction tx(db);
    db.exec(QStringLiteral("update routeelementenimport set iel_aanrij_km = 0, iel_aanrij_minuten = 0, iel_afrij_km = 0,"
                           " iel_afrij_minuten = 0, iel_route_km = 0, iel_route_minuten = 0, iel_afstand_totaal = 0,"
                           " iel_reistijd_totaal = 0, iel_wagen = 0, iel_pla_instap = 0, iel_pla_uitstap = 0, iel_routenummer = 0,"
                           " iel_instap_tijdstip = :z, iel_uitstap_tijdstip = :z where iel_bedrijf = :c and iel_gebruiker = :b"),
            {{QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}, {QStringLiteral(":z"), zeroStored()}});
    for (size_t i = 0; i < result.routes.size(); ++i) {
        const routeengine::RouteWagen &route = result.routes[i];
        if (!route.ordered)
            continue;
        const int number = int(i) + 1;
        for (const Movement &m : route.vervoersbewegingen) {
            const QStringList f = route.normFields(m.ID);
            if (f.size() < 18)
                continue;
            const int onBoard = f.at(15).toInt();
            QVariantMap b = scope;
            b.insert(QStringLiteral(":id"), m.ID.toInt());
            b.insert(QStringLiteral(":in"), f.at(0).toInt());
            b.insert(QStringLiteral(":uit"), f.at(8).toInt());
            b.insert(QStringLiteral(":km"), f.at(14).toDouble());
            b.insert(QStringLiteral(":min"), onBoard == 0 ? 1 : onBoard);
            b.insert(QStringLiteral(":dkm"), m.afstand);
            b.insert(QStringLiteral(":dmin"), m.reistijd);
            b.insert(QStringLiteral(":wagen"), route.wagen.wagen_id.toInt());
            b.insert(QStringLiteral(":route"), number);
            b.insert(QStringLiteral(":vkm"), f.at(4).toDouble());
            b.insert(QStringLiteral(":vmin"), f.at(5).toInt());
            b.insert(QStringLiteral(":ukm"), f.at(12).toDouble());
            b.insert(QStringLiteral(":umin"), f.at(13).toInt());
            b.insert(QStringLiteral(":tin"), storedTime(f.at(7)));
            b.insert(QStringLiteral(":tuit"), storedTime(f.at(17)));
            db.exec(QStringLiteral("update routeelementenimport set iel_pla_instap = :in, iel_pla_uitstap = :uit,"
                                   " iel_afstand_totaal = :km, iel_reistijd_totaal = :min, iel_afstand_direct = :dkm,"
                                   " iel_reistijd_direct = :dmin, iel_wagen = :wagen, iel_routenummer = :route,"
                                   " iel_afstand_volgend_adres = :vkm, iel_reistijd_volgend_adres = :vmin,"
                                   " iel_afstand_volgend_adres_uit = :ukm, iel_reistijd_volgend_adres_uit = :umin,"
                                   " iel_instap_tijdstip = :tin, iel_uitstap_tijdstip = :tuit"
                                   " where iel_bedrijf = :c and iel_gebruiker = :b and iel_id = :id"),
                    b);
        }
        QVariantMap b = scope;
        b.insert(QStringLiteral(":route"), number);
        b.insert(QStringLiteral(":akm"), route.aanrij_km);
        b.insert(QStringLiteral(":amin"), route.aanrij_minuten);
        b.insert(QStringLiteral(":rkm"), route.route_km);
        b.insert(QStringLiteral(":rmin"), route.route_minuten);
        b.insert(QStringLiteral(":fkm"), route.afrij_km);
        b.insert(QStringLiteral(":fmin"), route.afrij_minuten);
        db.exec(QStringLiteral("update routeelementenimport set iel_aanrij_km = :akm, iel_aanrij_minuten = :amin,"
                               " iel_route_km = :rkm, iel_route_minuten = :rmin, iel_afrij_km = :fkm, iel_afrij_minuten = :fmin"
                               " where iel_bedrijf = :c and iel_gebruiker = :b and iel_routenummer = :route"),
                b);
    }
    tx.commit();
}

routeengine::DistributionResult runDistribution(platform::Db &db, int company, int batch,
                                                const routeengine::DistributionSettings &settings,
                                                routeengine::DistanceProvider &distances, const routeengine::DistributionTick &tick)
{
    routeengine::DistributionResult result =
        routeengine::distribute(readMovements(db, company, batch, distances), readVehicles(db, company, batch), settings, distances, tick);
    writeDistribution(db, company, batch, result);
    return result;
}

int importFleetVehicles(platform::Db &db, int company, int batch, bool onlyBuses, const Geocoder &geocode)
{
    const QList<QVariantMap> fleet = rowsOf(db.exec(
        QStringLiteral("select * from wagens where (coalesce(wag_lopers, 0) > 0 or coalesce(wag_rollers, 0) > 0) and wag_actief = 1"
                       " and wag_voorplanning = 1 and wag_bdr_id = :c")
            + (onlyBuses ? QStringLiteral(" and wag_type in ('B', 'R')") : QString()) + QStringLiteral(" order by wag_kavri"),
        {{QStringLiteral(":c"), company}}));
    // Geocoded before the batch is touched, so a slow look-up holds no transaction open.
    std::vector<QVariantMap> rows;
    for (const QVariantMap &w : fleet) {
        const Address a{w.value(QStringLiteral("wag_vertrekstraat")).toString(), w.value(QStringLiteral("wag_vertrekhuisnummer")).toString(),
                        {}, w.value(QStringLiteral("wag_vertrekpostcode")).toString(), w.value(QStringLiteral("wag_vertrekstad")).toString()};
        if (a.straat.trimmed().isEmpty())
            continue;
        const LatLong p = geocode ? geocode(a) : LatLong{};
        if (p.lat <= 0)
            continue;
        rows.push_back({{QStringLiteral(":n"), w.value(QStringLiteral("wag_id")).toInt()},
                        {QStringLiteral(":a"), w.value(QStringLiteral("wag_kenteken")).toString()},
                        {QStringLiteral(":l"), w.value(QStringLiteral("wag_lopers")).toInt()},
                        {QStringLiteral(":r"), w.value(QStringLiteral("wag_rollers")).toInt()},
                        {QStringLiteral(":lr"), w.value(QStringLiteral("wag_rol_lopers")).toInt()},
                        {QStringLiteral(":s"), a.straat},
                        {QStringLiteral(":h"), a.nummer},
                        {QStringLiteral(":t"), QString()},
                        {QStringLiteral(":p"), a.postcode},
                        {QStringLiteral(":st"), a.stad},
                        {QStringLiteral(":lat"), p.lat},
                        {QStringLiteral(":lon"), p.lon},
                        {QStringLiteral(":c"), company},
                        {QStringLiteral(":b"), batch}});
    }
    platform::Transaction tx(db);
    db.exec(QStringLiteral("delete from wagenelementenimport where wil_bedrijf = :c and wil_gebruiker = :b"),
            {{QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}});
    for (const QVariantMap &b : rows)
        db.insert(QStringLiteral("insert into wagenelementenimport (wil_nummer, wil_alias, wil_lopers, wil_rollers, wil_rolstoel_lopers,"
                                 " wil_straat, wil_huisnummer, wil_toevoeging, wil_postcode, wil_stad, wil_latitude, wil_longitude,"
                                 " wil_bedrijf, wil_gebruiker) values (:n, :a, :l, :r, :lr, :s, :h, :t, :p, :st, :lat, :lon, :c, :b)"
                                 " returning wil_id"),
                  b);
    tx.commit();
    return int(rows.size());
}

void createVirtualVehicles(platform::Db &db, int company, int batch, const VirtualVehicles &v)
{
    platform::Transaction tx(db);
    db.exec(QStringLiteral("delete from wagenelementenimport where wil_bedrijf = :c and wil_gebruiker = :b"),
            {{QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}});
    for (int i = 0; i < v.count; ++i)
        db.insert(QStringLiteral("insert into wagenelementenimport (wil_alias, wil_nummer, wil_lopers, wil_rollers, wil_latitude,"
                                 " wil_longitude, wil_bedrijf, wil_gebruiker, wil_rolstoel_lopers, wil_stad, wil_postcode, wil_straat,"
                                 " wil_huisnummer, wil_toevoeging) values (:a, :n, :l, :r, :lat, :lon, :c, :b, :lr, :st, :p, :s, :h, :t)"
                                 " returning wil_id"),
                  {{QStringLiteral(":a"), QStringLiteral("VIRT-") + QString::number(10001 + i).right(3)},
                   {QStringLiteral(":n"), 10000 + i},
                   {QStringLiteral(":l"), v.lopers},
                   {QStringLiteral(":r"), v.rollers},
                   {QStringLiteral(":lat"), v.position.lat > 0 ? v.position.lat : 0.0},
                   {QStringLiteral(":lon"), v.position.lat > 0 ? v.position.lon : 0.0},
                   {QStringLiteral(":c"), company},
                   {QStringLiteral(":b"), batch},
                   {QStringLiteral(":lr"), v.lopersPerRoller},
                   {QStringLiteral(":st"), v.address.stad},
                   {QStringLiteral(":p"), v.address.postcode},
                   {QStringLiteral(":s"), v.address.straat},
                   {QStringLiteral(":h"), v.address.nummer},
                   {QStringLiteral(":t"), v.address.toevoeging}});
    tx.commit();
}

QList<QVariantMap> batchVehicles(platform::Db &db, int company, int batch)
{
    return rowsOf(db.exec(QStringLiteral("select * from wagenelementenimport where wil_latitude > 0 and wil_longitude > 0"
                                         " and wil_bedrijf = :c and wil_gebruiker = :b order by wil_alias, wil_id"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}}));
}

bool changeVehicleAddress(platform::Db &db, int company, int wilId, const Address &a)
{
    return db.exec(QStringLiteral("update wagenelementenimport set wil_straat = :s, wil_huisnummer = :h, wil_toevoeging = :t,"
                                  " wil_stad = :st, wil_postcode = :p where wil_id = :i and wil_bedrijf = :c"),
                   {{QStringLiteral(":s"), a.straat}, {QStringLiteral(":h"), a.nummer}, {QStringLiteral(":t"), a.toevoeging},
                    {QStringLiteral(":st"), a.stad}, {QStringLiteral(":p"), a.postcode}, {QStringLiteral(":i"), wilId},
                    {QStringLiteral(":c"), company}})
               .numRowsAffected()
        == 1;
}

void toggleVehicle(platform::Db &db, int company, int wilId)
{
    db.exec(QStringLiteral("update wagenelementenimport set wil_actief = case when coalesce(wil_actief, 0) <> 0 then 0 else 1 end"
                           " where wil_id = :i and wil_bedrijf = :c"),
            {{QStringLiteral(":i"), wilId}, {QStringLiteral(":c"), company}});
}

std::optional<VehicleSeats> parseSeats(const QString &lopers, const QString &rollers, const QString &rolstoelLopers,
                                       const Address &address)
{
    VehicleSeats v;
    v.address = address;
    for (auto [text, into] : {std::pair{&lopers, &v.lopers}, {&rollers, &v.rollers}, {&rolstoelLopers, &v.rolstoelLopers}}) {
        bool ok = false;
        *into = text->trimmed().isEmpty() ? 0 : text->trimmed().toInt(&ok);
        if ((!ok && !text->trimmed().isEmpty()) || *into < 0)
            return std::nullopt;
    }
    return v;
}

bool updateVehicle(platform::Db &db, int company, int wilId, const VehicleSeats &v)
{
    return db.exec(QStringLiteral("update wagenelementenimport set wil_lopers = :l, wil_rollers = :r, wil_rolstoel_lopers = :lr,"
                                  " wil_straat = :s, wil_huisnummer = :h, wil_postcode = :p, wil_stad = :st"
                                  " where wil_id = :i and wil_bedrijf = :c"),
                   {{QStringLiteral(":l"), v.lopers}, {QStringLiteral(":r"), v.rollers}, {QStringLiteral(":lr"), v.rolstoelLopers},
                    {QStringLiteral(":s"), v.address.straat}, {QStringLiteral(":h"), v.address.nummer},
                    {QStringLiteral(":p"), v.address.postcode}, {QStringLiteral(":st"), v.address.stad},
                    {QStringLiteral(":i"), wilId}, {QStringLiteral(":c"), company}})
               .numRowsAffected()
        == 1;
}

int insertVehicle(platform::Db &db, int company, int batch, const VehicleSeats &v, LatLong position)
{
    platform::Transaction tx(db);
    const int number = db.scalar(QStringLiteral("select coalesce(max(wil_nummer), 9999) + 1 from wagenelementenimport"
                                                " where wil_bedrijf = :c and wil_gebruiker = :b and wil_nummer >= 10000"),
                                 {{QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}})
                           .toInt();
    const int id = int(db.insert(QStringLiteral("insert into wagenelementenimport (wil_alias, wil_nummer, wil_lopers, wil_rollers,"
                                                " wil_rolstoel_lopers, wil_straat, wil_huisnummer, wil_postcode, wil_stad, wil_latitude,"
                                                " wil_longitude, wil_bedrijf, wil_gebruiker)"
                                                " values (:a, :n, :l, :r, :lr, :s, :h, :p, :st, :lat, :lon, :c, :b) returning wil_id"),
                                 {{QStringLiteral(":a"), QStringLiteral("VIRT-") + QString::number(number + 1).right(3)},
                                  {QStringLiteral(":n"), number},
                                  {QStringLiteral(":l"), v.lopers},
                                  {QStringLiteral(":r"), v.rollers},
                                  {QStringLiteral(":lr"), v.rolstoelLopers},
                                  {QStringLiteral(":s"), v.address.straat},
                                  {QStringLiteral(":h"), v.address.nummer},
                                  {QStringLiteral(":p"), v.address.postcode},
                                  {QStringLiteral(":st"), v.address.stad},
                                  {QStringLiteral(":lat"), position.lat},
                                  {QStringLiteral(":lon"), position.lon},
                                  {QStringLiteral(":c"), company},
                                  {QStringLiteral(":b"), batch}}));
    tx.commit();
    return id;
}

bool deleteVehicle(platform::Db &db, int company, int wilId)
{
    return db.exec(QStringLiteral("delete from wagenelementenimport where wil_id = :i and wil_bedrijf = :c"),
                   {{QStringLiteral(":i"), wilId}, {QStringLiteral(":c"), company}})
               .numRowsAffected()
        == 1;
}

QList<int> batches(platform::Db &db, int company)
{
    QList<int> out;
    QSqlQuery q = db.exec(QStringLiteral("select distinct iel_gebruiker from routeelementenimport where iel_bedrijf = :c"
                                         " order by iel_gebruiker"),
                          {{QStringLiteral(":c"), company}});
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

int renumberBatch(platform::Db &db, int company, int batch, int newBatch)
{
    platform::Transaction tx(db);
    const int n = db.exec(QStringLiteral("update routeelementenimport set iel_gebruiker = :n where iel_bedrijf = :c and iel_gebruiker = :b"),
                          {{QStringLiteral(":n"), newBatch}, {QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}})
                      .numRowsAffected();
    tx.commit();
    return n;
}

int releaseBatch(platform::Db &db, int company, int batch)
{
    platform::Transaction tx(db);
    const int n = db.exec(QStringLiteral("update routeelementenimport set iel_routenummer = 0, iel_pla_instap = 0, iel_pla_uitstap = 0,"
                                         " iel_wagen = 0 where iel_bedrijf = :c and iel_gebruiker = :b"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}})
                      .numRowsAffected();
    tx.commit();
    return n;
}

namespace {

const QString kElementSelect = QStringLiteral(
    "select e.*, w.wil_alias, w.wil_straat, w.wil_huisnummer, w.wil_postcode, w.wil_stad, g.wag_id, g.wag_kavri,"
    " r.rei_zoeknaam, r.rei_primair, p.vpd_tarief"
    " from routeelementenimport e"
    " left join wagenelementenimport w on w.wil_nummer = e.iel_wagen and w.wil_gebruiker = e.iel_gebruiker and w.wil_bedrijf = e.iel_bedrijf"
    " left join wagens g on g.wag_id = e.iel_wagen and g.wag_bdr_id = e.iel_bedrijf"
    " left join reizigers r on r.rei_id = e.iel_rei_id"
    " left join vervoersvormenperdebiteur p on p.vpd_rei_id = r.rei_id and p.vpd_vor_id = 'S'"
    " where e.iel_bedrijf = :c and e.iel_gebruiker = :b");

} // namespace

QList<QVariantMap> generatedRoutes(platform::Db &db, int company, int batch)
{
    return rowsOf(db.exec(kElementSelect
                              + QStringLiteral(" and e.iel_routenummer > 0 and e.iel_pla_instap = 1 and e.iel_routenummer in"
                                               " (select iel_routenummer from routeelementenimport where iel_bedrijf = :c"
                                               " and iel_gebruiker = :b group by iel_routenummer having count(*) > 1)"
                                               " order by e.iel_routenummer, e.iel_wagen, e.iel_pla_instap, e.iel_pla_uitstap"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}}));
}

QList<QVariantMap> routeElements(platform::Db &db, int company, int batch, int route)
{
    if (route < 0)
        return rowsOf(db.exec(kElementSelect + QStringLiteral(" order by e.iel_naam_reiziger, e.iel_id"),
                              {{QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}}));
    return rowsOf(db.exec(kElementSelect
                              + QStringLiteral(" and e.iel_routenummer = :r order by e.iel_routenummer, e.iel_wagen,"
                                               " e.iel_pla_instap, e.iel_pla_uitstap"),
                          {{QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}, {QStringLiteral(":r"), route}}));
}

bool deleteElement(platform::Db &db, int company, int batch, int ielId)
{
    return db.exec(QStringLiteral("delete from routeelementenimport where iel_id = :i and iel_bedrijf = :c and iel_gebruiker = :b"),
                   {{QStringLiteral(":i"), ielId}, {QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}})
               .numRowsAffected()
        == 1;
}

int deleteGeneratedRoute(platform::Db &db, int company, int batch, int route)
{
    platform::Transaction tx(db);
    const int n = db.exec(QStringLiteral("delete from routeelementenimport where iel_routenummer = :r and iel_bedrijf = :c"
                                         " and iel_gebruiker = :b"),
                          {{QStringLiteral(":r"), route}, {QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}})
                      .numRowsAffected();
    tx.commit();
    return n;
}

bool linkDebtor(platform::Db &db, int company, int ielId, int reiId, int adresId)
{
    return db.exec(QStringLiteral("update routeelementenimport set iel_rei_id = :r, iel_adres_id = :a where iel_id = :i"
                                  " and iel_bedrijf = :c"),
                   {{QStringLiteral(":r"), reiId}, {QStringLiteral(":a"), adresId}, {QStringLiteral(":i"), ielId},
                    {QStringLiteral(":c"), company}})
               .numRowsAffected()
        == 1;
}

bool setElementLocation(platform::Db &db, int company, int ielId, int schId)
{
    return db.exec(QStringLiteral("update routeelementenimport set iel_locatie_id = :s where iel_id = :i and iel_bedrijf = :c"),
                   {{QStringLiteral(":s"), schId}, {QStringLiteral(":i"), ielId}, {QStringLiteral(":c"), company}})
               .numRowsAffected()
        == 1;
}

int insertRouteElement(platform::Db &db, int company, int batch, int route, int location)
{
    platform::Transaction tx(db);
    const int wagen = db.scalar(QStringLiteral("select max(iel_wagen) from routeelementenimport where iel_bedrijf = :c"
                                               " and iel_gebruiker = :b and iel_routenummer = :r"),
                                {{QStringLiteral(":c"), company}, {QStringLiteral(":b"), batch}, {QStringLiteral(":r"), route}})
                          .toInt();
    const int id = int(db.insert(QStringLiteral("insert into routeelementenimport (iel_bedrijf, iel_gebruiker, iel_routenummer, iel_wagen,"
                                                " iel_locatie_id, iel_instap_tijdstip, iel_uitstap_tijdstip)"
                                                " values (:c, :b, :r, :w, :l, :t1, :t2) returning iel_id"),
                                 {{QStringLiteral(":c"), company},
                                  {QStringLiteral(":b"), batch},
                                  {QStringLiteral(":r"), route},
                                  {QStringLiteral(":w"), wagen},
                                  {QStringLiteral(":l"), location},
                                  {QStringLiteral(":t1"), zeroStored()},
                                  {QStringLiteral(":t2"), zeroStored()}}));
    tx.commit();
    return id;
}

QString streetText(const QVariantMap &row, bool pickup)
{
    const QString p = pickup ? QStringLiteral("oph") : QStringLiteral("best");
    QStringList parts;
    for (const QString &c : {QStringLiteral("iel_%1straat"), QStringLiteral("iel_%1nummer"), QStringLiteral("iel_%1toevoeging")})
        parts << row.value(c.arg(p)).toString().trimmed();
    return parts.join(u' ');
}

QString cityText(const QVariantMap &row, bool pickup)
{
    const QString p = pickup ? QStringLiteral("oph") : QStringLiteral("best");
    return row.value(QStringLiteral("iel_%1postcode").arg(p)).toString() + u' ' + row.value(QStringLiteral("iel_%1stad").arg(p)).toString();
}

LatLong locateAddress(platform::Db &db, int company, Zoekmethode method, const Geocoder &geocode, const Address &a,
                      LatLong stored)
{
    return locate(db, company, method, geocode, a, stored);
}

} // namespace routegenerator

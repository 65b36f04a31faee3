#include "viapoints.h"

#include <platform/db.h>

#include <QLocale>
#include <QSqlQuery>

#include <cmath>

namespace intake {

QString viaTypeText(int plv_type)
{
    switch (plv_type) {
    case 0: return QStringLiteral("Via punt");
    case 1: return QStringLiteral("Instap locatie");
    case 2: return QStringLiteral("Uitstap locatie");
    case 3: return QStringLiteral("Via punt/wachttijd");
    default: return {};
    }
}

ViaStop newViaStop(const ViaDefaults &d, int Waarde)
{
    ViaStop s;
    s.plv_volgorde = Waarde + 1;
    s.plv_pla_id = d.Rit;
    s.plv_lopers = d.lopers;
    s.plv_rollers = d.rollers;
    s.plv_telefoon = d.telefoon;
    s.plv_naam_reiziger = d.naam;
    s.plv_tijdstip = d.datum;
    return s;
}

QString ViaTotals::minutesText() const
{
    const int m = ((minutes % 1440) + 1440) % 1440;
    return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

QString ViaTotals::kmText() const
{
    QLocale l(QLocale::English);
    return l.toString(km, 'f', 2);
}

ViaTotals viaTotals(const QList<ViaStop> &stops)
{
    ViaTotals t;
    for (const ViaStop &s : stops) {
        ++t.stops;
        if (s.plv_km < 0) {
            ++t.unknownLegs;
            continue;
        }
        t.minutes += int(std::trunc(s.plv_minuten));
        t.km += s.plv_km;
    }
    return t;
}

void recalculateLegs(QList<ViaStop> &stops, bool afronden, const ViaLeg &leg)
{
    if (stops.size() <= 1)
        return;
    const ViaStop *from = &stops[0];
    for (int i = 1; i < stops.size(); ++i) {
        ZorvanAfstandVia r;
        r.oph_straat = from->plv_straat;
        r.oph_nummer = from->plv_huisnummer;
        r.oph_postcode = from->plv_postcode;
        r.oph_stad = from->plv_stad;
        r.oph_land = from->plv_land;
        r.best_straat = stops[i].plv_straat;
        r.best_nummer = stops[i].plv_huisnummer;
        r.best_postcode = stops[i].plv_postcode;
        r.best_stad = stops[i].plv_stad;
        r.best_land = stops[i].plv_land;
        r.Afronden = afronden;
        r.ViaPunt = false;
        const ZorvanAfstandVia answer = leg(r);
        stops[i].plv_km = answer.Afstand;
        stops[i].plv_minuten = answer.Minuten;
        from = &stops[i];
    }
}

std::optional<QString> takeOverVia(RideValues &ride, const ViaTotals &t)
{
    if (t.unknownLegs > 0)
        return QStringLiteral("Van %1 van de %2 trajecten werd geen afstand gevonden: de afstand en reistijd worden"
                              " niet overgenomen in de ritaanvraag. Controleer de adressen en bereken de afstanden"
                              " opnieuw.")
            .arg(t.unknownLegs)
            .arg(std::max(0, t.stops - 1));
    put(ride, "pla_via", 1);
    put(ride, "pla_bloktijd", 1);
    put(ride, "pla_tussenstops", std::max(0, t.stops - 2));
    put(ride, "pla_km_sqr", t.km);
    put(ride, "pla_minuten", t.minutes);
    return std::nullopt;
}

namespace {
const QString kStopColumns = QStringLiteral(
    "plv_id, plv_pla_id, plv_volgorde, plv_type, plv_straat, plv_huisnummer, plv_toevoeging, plv_postcode, plv_stad,"
    " plv_land, plv_opmerking, plv_naam_reiziger, plv_telefoon, plv_tijdstip, plv_km, plv_minuten, plv_wachtminuten,"
    " plv_toeslag, plv_lopers, plv_rollers, plv_status");

QVariantMap bindsOf(const ViaStop &s)
{
    return {{QStringLiteral(":plv_pla_id"), s.plv_pla_id},
            {QStringLiteral(":plv_volgorde"), s.plv_volgorde},
            {QStringLiteral(":plv_type"), s.plv_type},
            {QStringLiteral(":plv_straat"), s.plv_straat.left(50)},
            {QStringLiteral(":plv_huisnummer"), s.plv_huisnummer.left(10)},
            {QStringLiteral(":plv_toevoeging"), s.plv_toevoeging.left(10)},
            {QStringLiteral(":plv_postcode"), s.plv_postcode.left(10)},
            {QStringLiteral(":plv_stad"), s.plv_stad.left(50)},
            {QStringLiteral(":plv_land"), s.plv_land.left(2)},
            {QStringLiteral(":plv_opmerking"), s.plv_opmerking.left(50)},
            {QStringLiteral(":plv_naam_reiziger"), s.plv_naam_reiziger.left(50)},
            {QStringLiteral(":plv_telefoon"), s.plv_telefoon.left(40)},
            {QStringLiteral(":plv_tijdstip"), s.plv_tijdstip},
            {QStringLiteral(":plv_km"), platform::roundMoney(s.plv_km)},
            {QStringLiteral(":plv_minuten"), platform::roundMoney(s.plv_minuten)},
            {QStringLiteral(":plv_wachtminuten"), s.plv_wachtminuten},
            {QStringLiteral(":plv_toeslag"), platform::roundMoney(s.plv_toeslag)},
            {QStringLiteral(":plv_lopers"), s.plv_lopers},
            {QStringLiteral(":plv_rollers"), s.plv_rollers},
            {QStringLiteral(":plv_status"), s.plv_status.left(2)}};
}
} // namespace

QList<ViaStop> viaStops(platform::Db &db, int ride)
{
    QSqlQuery q = db.exec(QStringLiteral("select ") + kStopColumns +
                              QStringLiteral(" from planningviapunten where plv_pla_id = :r order by plv_pla_id,"
                                             " plv_volgorde, plv_id"),
                          {{QStringLiteral(":r"), ride}});
    QList<ViaStop> out;
    while (q.next()) {
        ViaStop s;
        int i = 0;
        s.plv_id = q.value(i++).toInt();
        s.plv_pla_id = q.value(i++).toInt();
        s.plv_volgorde = q.value(i++).toInt();
        s.plv_type = q.value(i++).toInt();
        s.plv_straat = q.value(i++).toString();
        s.plv_huisnummer = q.value(i++).toString();
        s.plv_toevoeging = q.value(i++).toString();
        s.plv_postcode = q.value(i++).toString();
        s.plv_stad = q.value(i++).toString();
        s.plv_land = q.value(i++).toString();
        s.plv_opmerking = q.value(i++).toString();
        s.plv_naam_reiziger = q.value(i++).toString();
        s.plv_telefoon = q.value(i++).toString();
        s.plv_tijdstip = q.value(i++).toDateTime();
        s.plv_km = q.value(i++).toDouble();
        s.plv_minuten = q.value(i++).toDouble();
        s.plv_wachtminuten = q.value(i++).toInt();
        s.plv_toeslag = q.value(i++).toDouble();
        s.plv_lopers = q.value(i++).toInt();
        s.plv_rollers = q.value(i++).toInt();
        s.plv_status = q.value(i++).toString();
        out.append(s);
    }
    return out;
}

int saveViaStop(platform::Db &db, const ViaStop &s)
{
    QVariantMap binds = bindsOf(s);
    if (s.plv_id == 0)
        return int(db.insert(
            QStringLiteral("insert into planningviapunten (plv_pla_id, plv_volgorde, plv_type, plv_straat,"
                           " plv_huisnummer, plv_toevoeging, plv_postcode, plv_stad, plv_land, plv_opmerking,"
                           " plv_naam_reiziger, plv_telefoon, plv_tijdstip, plv_km, plv_minuten, plv_wachtminuten,"
                           " plv_toeslag, plv_lopers, plv_rollers, plv_status) values (:plv_pla_id, :plv_volgorde,"
                           " :plv_type, :plv_straat, :plv_huisnummer, :plv_toevoeging, :plv_postcode, :plv_stad,"
                           " :plv_land, :plv_opmerking, :plv_naam_reiziger, :plv_telefoon, :plv_tijdstip, :plv_km,"
                           " :plv_minuten, :plv_wachtminuten, :plv_toeslag, :plv_lopers, :plv_rollers, :plv_status)"
                           " returning plv_id"),
            binds));
    binds.insert(QStringLiteral(":plv_id"), s.plv_id);
    db.exec(QStringLiteral("update planningviapunten set plv_volgorde = :plv_volgorde, plv_type = :plv_type,"
                           " plv_straat = :plv_straat, plv_huisnummer = :plv_huisnummer, plv_toevoeging = :plv_toevoeging,"
                           " plv_postcode = :plv_postcode, plv_stad = :plv_stad, plv_land = :plv_land,"
                           " plv_opmerking = :plv_opmerking, plv_naam_reiziger = :plv_naam_reiziger,"
                           " plv_telefoon = :plv_telefoon, plv_tijdstip = :plv_tijdstip, plv_km = :plv_km,"
                           " plv_minuten = :plv_minuten, plv_wachtminuten = :plv_wachtminuten,"
                           " plv_toeslag = :plv_toeslag, plv_lopers = :plv_lopers, plv_rollers = :plv_rollers,"
                           " plv_status = :plv_status where plv_id = :plv_id and plv_pla_id = :plv_pla_id"),
            binds);
    return s.plv_id;
}

void deleteViaStop(platform::Db &db, int plv_id)
{
    db.exec(QStringLiteral("delete from planningviapunten where plv_id = :id"), {{QStringLiteral(":id"), plv_id}});
}

bool ensureViaStartAndEnd(platform::Db &db, const RideValues &ride, const ViaDefaults &d)
{
    platform::Transaction tx(db);
    if (db.scalar(QStringLiteral("select count(*) from planningviapunten where plv_pla_id = :r"),
                  {{QStringLiteral(":r"), d.Rit}})
            .toInt() > 0)
        return false;
    ViaStop start = newViaStop(d, 0);
    start.plv_straat = textOf(ride, "pla_ophstraat");
    start.plv_huisnummer = textOf(ride, "pla_ophnummer");
    start.plv_toevoeging = textOf(ride, "pla_ophnummertoe");
    start.plv_postcode = textOf(ride, "pla_ophpostcode");
    start.plv_stad = textOf(ride, "pla_ophstad");
    start.plv_land = textOf(ride, "pla_oph_land");
    start.plv_tijdstip = pickupMoment(ride);
    start.plv_type = 1;
    start.plv_volgorde = 1;
    saveViaStop(db, start);
    ViaStop end = newViaStop(d, 0);
    end.plv_straat = textOf(ride, "pla_besstraat");
    end.plv_huisnummer = textOf(ride, "pla_bestnummer");
    end.plv_toevoeging = textOf(ride, "pla_bestnummertoe");
    end.plv_postcode = textOf(ride, "pla_bestpostcode");
    end.plv_stad = textOf(ride, "pla_beststad");
    end.plv_land = textOf(ride, "pla_best_land");
    end.plv_tijdstip = momentOf(ride, "pla_tijdstip_locatie");
    end.plv_type = 2;
    end.plv_volgorde = 999;
    saveViaStop(db, end);
    tx.commit();
    return true;
}

} // namespace intake

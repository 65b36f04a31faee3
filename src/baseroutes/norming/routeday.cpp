#include "routeday.h"

#include "../sqlrows.h"
#include "../weekdays.h"

#include <platform/db.h>
#include <platform/utils/conversionerror.h>

#include <QSqlQuery>

namespace baseroutes {

namespace {

const QString kStamp = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QString unquoted(QString text) { return text.remove(QLatin1Char('\'')); }

QString joined(const QStringList &parts)
{
    QStringList kept;
    for (const QString &p : parts)
        if (!p.isEmpty())
            kept << p;
    return kept.join(QLatin1Char(' '));
}

QString lineField(QString text) { return text.replace(QLatin1Char(';'), QLatin1Char(' ')); }

// The engine counts wall-clock minutes; no daylight-saving hour may enter a route.
QDateTime engineClock(const QDateTime &t) { return QDateTime(t.date(), t.time(), Qt::UTC); }

// A time of the engine's answer, to the minute. The engine writes "yyyy-MM-dd hh:mm:ss": its
// digits are read directly, many times cheaper than parsing by a format.
QDateTime answerTime(const QString &text)
{
    const auto number = [&](int at, int length) {
        int value = 0;
        for (int i = at; i < at + length; ++i) {
            if (!text.at(i).isDigit())
                return -1;
            value = value * 10 + text.at(i).digitValue();
        }
        return value;
    };
    if (text.size() >= 19 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-') && text.at(10) == QLatin1Char(' ')
        && text.at(13) == QLatin1Char(':') && text.at(16) == QLatin1Char(':')) {
        const int y = number(0, 4), mo = number(5, 2), d = number(8, 2), h = number(11, 2), mi = number(14, 2), sec = number(17, 2);
        const QDate date(y, mo, d);
        const QTime time(h, mi, sec);
        if (y > 0 && mo > 0 && d > 0 && h >= 0 && mi >= 0 && sec >= 0 && date.isValid() && time.isValid())
            return QDateTime(date, QTime(time.hour(), time.minute()));
    }
    const QDateTime t = QDateTime::fromString(text.left(19), kStamp);
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
}

QVariantMap firstRow(platform::Db &db, const QString &sql, const QVariantMap &binds)
{
    QSqlQuery q = db.exec(sql, binds);
    return q.next() ? rowMap(q) : QVariantMap();
}

QString text(const QVariantMap &row, const char *column) { return row.value(QLatin1String(column)).toString(); }

} // namespace

DayPlaces dayPlaces(platform::Db &db, const QVariantMap &route, int day)
{
    const auto r = [&](const char *column) { return route.value(QLatin1String(column)).toInt(); };
    DayPlaces p{r("roo_stalling"), r("roo_ntr_einde"),  r("roo_wagen"),          r("roo_chauffeur"),
                r("roo_vorige_route"), r("roo_vorige_adres"), r("roo_vast_adres_start"), r("roo_vast_adres_einde")};
    QSqlQuery q = db.exec(QStringLiteral("select rop_roo_stalling, rop_roo_ntr_einde, rop_roo_wagen, rop_roo_chauffeur,"
                                         " rop_roo_vorige_route, rop_roo_vorige_adres, rop_roo_vast_adres_start,"
                                         " rop_roo_vast_adres_einde from roosterparameters where rop_dag = :d and rop_roo_id = :r"),
                          {{QStringLiteral(":d"), day}, {QStringLiteral(":r"), r("roo_id")}});
    if (q.next())
        p = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
             q.value(4).toInt(), q.value(5).toInt(), q.value(6).toInt(), q.value(7).toInt()};
    return p;
}

std::optional<QString> placeRefusal(const DayPlaces &p)
{
    if ((p.stalling == 4 || p.stalling == 5) && p.vorigeRoute < 1)
        return kNoOtherRoute;
    if (p.stalling == 6 && p.vorigeAdres < 1)
        return kNoResidence;
    if (p.stalling == 7 && p.vastStart < 1)
        return kNoFixedAddress;
    if (p.ntrEinde == 4 && p.vastEinde < 1)
        return kNoFixedAddress;
    return std::nullopt;
}

int normTask(int soortLocTijd, int richting)
{
    if (soortLocTijd == 1)
        return 3;
    return richting == 1 ? 2 : 1;
}

QVariantMap routeLocation(platform::Db &db, const QVariantMap &route)
{
    return firstRow(db,
                    QStringLiteral("select sch_adres, sch_huisnummer, sch_huisnummer_toe, sch_postcode, sch_stad"
                                   " from locaties where sch_id = :s"),
                    {{QStringLiteral(":s"), route.value(QStringLiteral("roo_sch_id")).toInt()}});
}

RouteDay::RouteDay(platform::Db &db, int company, QVariantMap route, int day, platform::RecordSet travellers,
                   const NormGeo &geo, const QDate &today, const RouteDayShared &shared)
    : m_db(db), m_company(company), m_route(std::move(route)), m_day(day), m_location(shared.location),
      m_headKind(shared.headKind),
      m_dayLocations(shared.dayLocations ? shared.dayLocations : std::make_shared<QHash<int, QVariantMap>>()), m_geo(geo),
      m_today(today)
{
    for (int i = 0; i < travellers.rows.size(); ++i)
        m_travellers << travellers.map(i);
}

QVariantMap RouteDay::dayLocation(int schId)
{
    auto it = m_dayLocations->constFind(schId);
    if (it == m_dayLocations->cend())
        it = m_dayLocations->insert(schId, firstRow(m_db,
                                                   QStringLiteral("select sch_adres, sch_huisnummer, sch_huisnummer_toe,"
                                                                  " sch_postcode, sch_stad from locaties where sch_id = :s"),
                                                   {{QStringLiteral(":s"), schId}}));
    return *it;
}

GeoPoint RouteDay::geocode(const QString &street, const QString &number, const QString &postcode, const QString &city,
                           bool full)
{
    // A stop without an address (the head row) has no position; asking would stop the norming.
    if (street.isEmpty() && city.isEmpty())
        return {};
    if (m_geo.isBing)
        return m_geo.latLongBing(joined({street, number}), postcode, city);
    if (full)
        return m_geo.latLong(joined({unquoted(street), number, postcode.left(4), unquoted(city)}));
    return m_geo.latLong(joined({unquoted(street), number, unquoted(city)}));
}

void RouteDay::fillTable()
{
    rows.clear();
    direct_km = 0;
    direct_min = 0;
    const QDateTime now = QDateTime::currentDateTime();
    const auto fresh = [&] {
        StopRow r;
        r.pla_dag = m_day;
        r.pla_aankomsttijd = r.pla_vertrektijd = r.pla_tijdstip_locatie = r.pla_datumtijd = r.pla_aankomsttijdB =
            r.pla_vertrektijdB = now;
        return r;
    };
    rows << fresh();
    const bool optimise = m_route.value(QStringLiteral("roo_optimaliseren")).toInt() != 0;
    const int richting = m_route.value(QStringLiteral("roo_richting")).toInt();
    const int headKind = m_headKind;
    const QTime dayTime = m_route.value(routeTime(m_day)).toDateTime().time();
    const QDateTime atTime(m_today, QTime(dayTime.hour(), dayTime.minute())), tomorrow(m_today.addDays(1), QTime(0, 0));
    for (const QVariantMap &t : m_travellers) {
        StopRow r = fresh();
        r.pla_van = r.pla_naar = 999;
        if (!optimise) {
            r.pla_van = t.value(QStringLiteral("fakein")).toInt();
            r.pla_naar = t.value(QStringLiteral("fakeuit")).toInt();
        }
        r.pla_reiziger = t.value(QStringLiteral("ver_rei_id")).toInt();
        r.pla_rei_naam = t.value(QStringLiteral("rei_naam")).toString();
        r.pla_rolstoel = t.value(QStringLiteral("rei_rolstoel")).toInt();
        r.pla_lopers = r.pla_rolstoel == 1 ? 0 : 1;
        r.pla_rollers = r.pla_rolstoel == 1 ? 1 : 0;

        // The traveller's row holds the address of his day (joined on the day's address).
        const QVariantMap &home = t;
        QStringList homeParts{unquoted(text(home, "adr_straat")), text(home, "adr_huisnummer"), text(home, "adr_toevoeging"),
                              text(home, "adr_postcode"), unquoted(text(home, "adr_stad")), text(home, "adr_land")};
        QStringList placeParts{unquoted(text(m_location, "sch_adres")), text(m_location, "sch_huisnummer"),
                               text(m_location, "sch_huisnummer_toe"), text(m_location, "sch_postcode"),
                               unquoted(text(m_location, "sch_stad")), QStringLiteral("NL")};
        const int dayLocation = t.value(travellerColumn(m_day, "_locatie")).toInt();
        if (dayLocation > 0) {
            const QVariantMap l = this->dayLocation(dayLocation);
            placeParts = {text(l, "sch_adres"), text(l, "sch_huisnummer"), text(l, "sch_huisnummer_toe"),
                          text(l, "sch_postcode"), text(l, "sch_stad"), QStringLiteral("NL")};
        }
        const QStringList &from = richting == 1 ? placeParts : homeParts;
        const QStringList &to = richting == 1 ? homeParts : placeParts;
        r.pla_ophstraat = from[0], r.pla_ophnummer = from[1], r.pla_ophtoe = from[2], r.pla_ophpostcode = from[3],
        r.pla_ophstad = from[4], r.pla_ophland = from[5];
        r.pla_besstraat = to[0], r.pla_bestnummer = to[1], r.pla_besttoe = to[2], r.pla_bestpostcode = to[3],
        r.pla_beststad = to[4], r.pla_bestland = to[5];
        if (richting == 1) {
            r.pla_aankomsttijdB = atTime;
            r.pla_vertrektijdB = atTime.addSecs(120);
            r.pla_aankomsttijd = tomorrow;
            r.pla_vertrektijd = tomorrow.addSecs(120);
        } else {
            r.pla_aankomsttijd = atTime;
            r.pla_vertrektijd = atTime.addSecs(120);
            r.pla_aankomsttijdB = tomorrow;
            r.pla_vertrektijdB = tomorrow.addSecs(120);
        }
        if (headKind == 26 || headKind == 27) {
            const intake::RoadLeg d = m_geo.direct({r.pla_ophstraat, r.pla_ophnummer, {}, r.pla_ophpostcode, r.pla_ophstad, {}},
                                                   {r.pla_besstraat, r.pla_bestnummer, {}, r.pla_bestpostcode, r.pla_beststad, {}});
            r.direct_afstand = d.km;
            r.direct_minuten = d.minutes;
            direct_km += d.km;
            direct_min += d.minutes;
        }
        if (r.pla_oph_latitude == 0) {
            const GeoPoint p = geocode(r.pla_ophstraat, r.pla_ophnummer, r.pla_ophpostcode, r.pla_ophstad, true);
            r.pla_oph_latitude = p.lat;
            r.pla_oph_longitude = p.lon;
        }
        if (r.pla_best_latitude == 0) {
            const GeoPoint p = geocode(r.pla_besstraat, r.pla_bestnummer, r.pla_bestpostcode, r.pla_beststad, true);
            r.pla_best_latitude = p.lat;
            r.pla_best_longitude = p.lon;
        }
        r.pla_richting = richting;
        r.pla_ver_id = t.value(QStringLiteral("ver_id")).toInt();
        r.pla_opteltijd = t.value(QStringLiteral("rei_opteltijd")).toInt();
        if (!optimise) {
            r.pla_van = t.value(travellerColumn(m_day, "_pos")).toInt() + 1;
            r.pla_naar = t.value(travellerColumn(m_day, "_pos_uit")).toInt() + 1;
        }
        rows << r;
    }
}

void RouteDay::decidePositions()
{
    if (!m_geo.online)
        return;
    const QString stamp = QDateTime::currentDateTime().toString(kStamp);
    QStringList lines;
    for (const StopRow &r : rows) {
        const GeoPoint from = geocode(r.pla_ophstraat, r.pla_ophnummer, r.pla_ophpostcode, r.pla_ophstad, false);
        const GeoPoint to = geocode(r.pla_besstraat, r.pla_bestnummer, r.pla_bestpostcode, r.pla_beststad, false);
        lines << QStringList{QString::number(r.pla_ver_id), lineField(r.pla_ophstraat), routeengine::numberText(from.lat),
                             routeengine::numberText(from.lon), QStringLiteral("0"), stamp, lineField(r.pla_besstraat),
                             routeengine::numberText(to.lat), routeengine::numberText(to.lon),
                             QString::number(r.pla_wachtenopadres), stamp, QString::number(r.pla_opteltijd),
                             QString::number(r.pla_lopers), QString::number(r.pla_rollers)}
                     .join(QLatin1Char(';'));
    }
    positionRequest = lines.join(QLatin1Char('\n'));
    routeengine::TRoute route(lines);
    route.OptimaliseerRoute();
    positionResult = route.GenerateVanNaar();
    for (const routeengine::ResultLine &l : routeengine::readResultLines(positionResult)) {
        const int id = l.name.toInt();
        const QStringList &f = l.fields;
        if (f.size() < 10)
            continue;
        for (StopRow &r : rows) {
            if (r.pla_ver_id != id)
                continue;
            r.pla_van = f[0].toInt();
            r.pla_naar = f[6].toInt();
            r.pla_oph_latitude = platform::textToDouble(f[2]);
            r.pla_oph_longitude = platform::textToDouble(f[3]);
            r.pla_best_latitude = platform::textToDouble(f[8]);
            r.pla_best_longitude = platform::textToDouble(f[9]);
            break;
        }
    }
}

std::optional<QString> RouteDay::normTimes(int task, const QDateTime &anchor)
{
    if (!m_geo.online)
        return std::nullopt;
    const QString stamp = QDateTime::currentDateTime().toString(kStamp);
    QStringList lines;
    for (const StopRow &r : rows) {
        GeoPoint from{r.pla_oph_latitude, r.pla_oph_longitude}, to{r.pla_best_latitude, r.pla_best_longitude};
        if (from.lat <= 0)
            from = geocode(r.pla_ophstraat, r.pla_ophnummer, r.pla_ophpostcode, r.pla_ophstad, false);
        if (to.lat <= 0)
            to = geocode(r.pla_besstraat, r.pla_bestnummer, r.pla_bestpostcode, r.pla_beststad, false);
        lines << QString::number(r.pla_ver_id) + QLatin1Char('=')
                     + QStringList{QString::number(r.pla_van), lineField(r.pla_ophstraat), routeengine::numberText(from.lat),
                                   routeengine::numberText(from.lon), QStringLiteral("0"), stamp,
                                   QString::number(r.pla_naar), lineField(r.pla_besstraat), routeengine::numberText(to.lat),
                                   routeengine::numberText(to.lon), QStringLiteral("0"), stamp,
                                   QString::number(r.pla_opteltijd), QString::number(r.pla_lopers),
                                   QString::number(r.pla_rollers)}
                           .join(QLatin1Char(';'));
    }
    timeRequest = lines.join(QLatin1Char('\n'));
    // Legs from and to the head row, which has no position, cost nothing: the anchor then falls
    // on the route's first or last real stop.
    const routeengine::DrivingLookup lookup = [this](double a, double b, double c, double d)
        -> std::optional<routeengine::DrivingLeg> {
        if ((a == 0 && b == 0) || (c == 0 && d == 0))
            return routeengine::DrivingLeg{0, 0};
        return m_geo.driving(a, b, c, d);
    };
    routeengine::TNormering norm(lines, {.lookup = lookup});
    try {
        timeResult = norm.GenerateNormering(task, engineClock(anchor), 0);
    } catch (const routeengine::RouteError &e) {
        return kWrongPositions + e.text();
    }
    unknownLegs = norm.onbekende_trajecten;
    for (const routeengine::ResultLine &l : routeengine::readResultLines(timeResult)) {
        const int id = l.name.toInt();
        const QStringList &f = l.fields;
        if (f.size() < 18)
            continue;
        for (StopRow &r : rows) {
            if (r.pla_ver_id != id)
                continue;
            r.pla_van = f[0].toInt();
            r.pla_naar = f[8].toInt();
            r.pla_minuten = f[15].toInt();
            r.pla_afstand = platform::textToDouble(f[14]);
            r.norm_segmentkm = platform::textToDouble(f[4]);
            r.norm_segmenttijd = f[5].toInt();
            if (r.pla_ver_id > 0) {
                r.norm_aanrijkm = platform::textToDouble(f[12]);
                r.norm_aanrijtijd = f[13].toInt();
            }
            r.pla_datumtijd = r.pla_aankomsttijd = answerTime(f[6]);
            r.pla_vertrektijd = answerTime(f[7]);
            r.pla_tijdstip_locatie = r.pla_aankomsttijdB = answerTime(f[16]);
            r.pla_vertrektijdB = answerTime(f[17]);
            break;
        }
    }
    return std::nullopt;
}

QString RouteDay::locationText(bool withPostcode) const
{
    return joined({unquoted(text(m_location, "sch_adres")), text(m_location, "sch_huisnummer"),
                   withPostcode ? text(m_location, "sch_postcode") : QString(), unquoted(text(m_location, "sch_stad"))});
}

QString RouteDay::travellerText(const QVariantMap &t) const
{
    return joined({unquoted(text(t, "adr_straat")), text(t, "adr_huisnummer"), text(t, "adr_postcode"),
                   unquoted(text(t, "adr_stad"))});
}

QString RouteDay::startPlaceText(const DayPlaces &p)
{
    const int richting = m_route.value(QStringLiteral("roo_richting")).toInt();
    const QVariantMap company{{QStringLiteral(":c"), m_company}};
    const auto address = [](const QVariantMap &row, const char *street, const char *number, const char *postcode,
                            const char *city) {
        return joined({unquoted(text(row, street)), text(row, number), postcode ? text(row, postcode) : QString(),
                       unquoted(text(row, city))});
    };
    const auto otherLocation = [&] {
        return address(firstRow(m_db,
                                QStringLiteral("select sch_naam, sch_adres, sch_huisnummer, sch_postcode, sch_stad from roosters"
                                               " inner join locaties on sch_id = roo_sch_id where roo_id = :r and roo_xmltag = :c"),
                                {{QStringLiteral(":r"), p.vorigeRoute}, {QStringLiteral(":c"), m_company}}),
                       "sch_adres", "sch_huisnummer", "sch_postcode", "sch_stad");
    };
    const auto otherStop = [&](bool last) {
        const QVariantMap n = firstRow(m_db,
                                       QStringLiteral("select nor_rei_ophstraat, nor_rei_ophnummer, nor_rei_ophstad,"
                                                      " nor_rei_beststraat, nor_rei_bestnummer, nor_rei_beststad"
                                                      " from normering inner join roosters on roo_id = nor_roo_id"
                                                      " where nor_roo_id = :r and roo_xmltag = :c and nor_dag = :d order by %1")
                                           .arg(last ? QStringLiteral("nor_rei_uitstap desc") : QStringLiteral("nor_rei_instap"))
                                           + m_db.dialect().limit(1),
                                       {{QStringLiteral(":r"), p.vorigeRoute}, {QStringLiteral(":c"), m_company},
                                        {QStringLiteral(":d"), m_day}});
        return last ? address(n, "nor_rei_beststraat", "nor_rei_bestnummer", nullptr, "nor_rei_beststad")
                    : address(n, "nor_rei_ophstraat", "nor_rei_ophnummer", nullptr, "nor_rei_ophstad");
    };
    switch (p.stalling) {
    case 0:
        return address(firstRow(m_db,
                                QStringLiteral("select con_vertrekstraat, con_vertreknummer, con_vertrekpostcode, con_vertrekstad"
                                               " from constanten where con_bdr_id = :c"),
                                company),
                       "con_vertrekstraat", "con_vertreknummer", "con_vertrekpostcode", "con_vertrekstad");
    case 1:
        return address(firstRow(m_db,
                                QStringLiteral("select wag_vertrekstraat, wag_vertrekhuisnummer, wag_vertrekpostcode,"
                                               " wag_vertrekstad from wagens where wag_id = :w and wag_bdr_id = :c"),
                                {{QStringLiteral(":w"), p.wagen}, {QStringLiteral(":c"), m_company}}),
                       "wag_vertrekstraat", "wag_vertrekhuisnummer", "wag_vertrekpostcode", "wag_vertrekstad");
    case 2:
        return address(firstRow(m_db,
                                QStringLiteral("select chf_straat, chf_huisnummer, chf_postcode, chf_stad from chauffeurs"
                                               " where chf_id = :d and chf_bdr_id = :c"),
                                {{QStringLiteral(":d"), p.chauffeur}, {QStringLiteral(":c"), m_company}}),
                       "chf_straat", "chf_huisnummer", "chf_postcode", "chf_stad");
    case 4: return richting == 1 ? otherStop(true) : otherLocation();
    case 5: return richting == 1 ? otherLocation() : otherStop(false);
    case 6:
        return address(firstRow(m_db,
                                QStringLiteral("select loc_straat, loc_huisnummer, loc_postcode, loc_stad from woonhuizen"
                                               " where loc_id = :l and loc_bdr_id = :c"),
                                {{QStringLiteral(":l"), p.vorigeAdres}, {QStringLiteral(":c"), m_company}}),
                       "loc_straat", "loc_huisnummer", "loc_postcode", "loc_stad");
    case 7:
        return address(firstRow(m_db,
                                QStringLiteral("select vas_straat, vas_nummer, vas_postcode, vas_stad from vasteadressen"
                                               " where vas_id = :v and vas_bdr_id = :c"),
                                {{QStringLiteral(":v"), p.vastStart}, {QStringLiteral(":c"), m_company}}),
                       "vas_straat", "vas_nummer", "vas_postcode", "vas_stad");
    default: return {};
    }
}

QString RouteDay::endPlaceText(const DayPlaces &p)
{
    DayPlaces start = p;
    switch (p.ntrEinde) {
    case 0: start.stalling = 0; break;
    case 1: start.stalling = 1; break;
    case 2: start.stalling = 2; break;
    case 4:
        start.stalling = 7;
        start.vastStart = p.vastEinde;
        break;
    default: return {};
    }
    return startPlaceText(start);
}

void RouteDay::approachLeg(const DayPlaces &places)
{
    if (places.stalling == 3)
        return;
    const int richting = m_route.value(QStringLiteral("roo_richting")).toInt();
    const QString start = startPlaceText(places);
    QString destination;
    if (richting == 1)
        destination = locationText(places.stalling != 4);
    else if (!m_travellers.isEmpty())
        destination = travellerText(m_travellers.first());
    const intake::RoadLeg leg = m_geo.roadDistance(start, destination);
    if (leg.km > 0) {
        aanrij_km = leg.km;
        aanrij_minuten = leg.minutes;
    }
}

void RouteDay::returnLeg(const DayPlaces &places)
{
    if (places.ntrEinde == 3)
        return;
    const int richting = m_route.value(QStringLiteral("roo_richting")).toInt();
    QString start = locationText(true);
    if (richting == 1 && !m_travellers.isEmpty()) {
        // The traveller list still holds the positions stored before this norming: the last one
        // to alight by them, else the traveller at the last stop row's boarding position.
        const int count = int(m_travellers.size());
        int p = 0;
        if (!rows.isEmpty() && rows.last().pla_ver_id > 0 && rows.last().pla_van - 1 > 0)
            p = rows.last().pla_van - 1;
        const QVariantMap *current = &m_travellers.first();
        for (const QVariantMap &t : m_travellers)
            if (t.value(travellerColumn(m_day, "_pos")).toInt() == p) {
                current = &t;
                break;
            }
        for (const QVariantMap &t : m_travellers)
            if (t.value(QStringLiteral("fakeuit")).toInt() == 2 * count) {
                current = &t;
                break;
            }
        start = travellerText(*current);
    }
    const intake::RoadLeg leg = m_geo.roadDistance(start, endPlaceText(places));
    if (leg.km > 0) {
        afrij_km = leg.km;
        afrij_minuten = leg.minutes;
    }
}

} // namespace baseroutes

#include "routeday.h"

#include "../sqlrows.h"
#include "../weekdays.h"

#include <platform/db.h>
#include <platform/utils/conversionerror.h>

#include <QSqlQuery>
#include <QVarLengthArray>

namespace baseroutes {

namespace {

const QString kStamp = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QString unquoted(QString text) { return text.remove(QLatin1Char('\'')); }

QString joined(std::initializer_list<QString> parts)
{
    qsizetype size = 0;
    for (const QString &p : parts)
        size += p.size() + 1;
    // An address is put together for every position asked: in one go where it is short.
    QVarLengthArray<QChar, 128> out;
    out.reserve(size);
    for (const QString &p : parts)
        if (!p.isEmpty()) {
            if (!out.isEmpty())
                out.append(QLatin1Char(' '));
            out.append(p.constData(), p.size());
        }
    return out.isEmpty() ? QString() : QString(out.constData(), out.size());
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

// The times of the engine's answer records as their text reads back (answerTime): the years the
// text writes as four digits are read back directly, any other through the text. An answer holds
// few different minutes, and placing one on the workstation's clock costs more than the rest.
class AnswerTimes {
public:
    QDateTime operator()(const QDateTime &t)
    {
        const QDate date = t.date();
        const QTime time = t.time();
        if (!date.isValid() || !time.isValid() || date.year() < 1000 || date.year() > 9999)
            return answerTime(routeengine::timeText(t));
        const qint64 day = date.toJulianDay();
        const int minute = time.hour() * 60 + time.minute();
        for (const Known &k : m_known)
            if (k.day == day && k.minute == minute)
                return k.local;
        return m_known.emplace_back(Known{day, minute, QDateTime(date, QTime(time.hour(), time.minute()))}).local;
    }

private:
    struct Known {
        qint64 day;
        int minute;
        QDateTime local;
    };
    std::vector<Known> m_known;
};

// A number of the engine's answer record as its text reads back.
double answerNumber(double value) { return routeengine::lineNumber(value); }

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
    : m_db(db), m_company(company), m_route(std::move(route)), m_day(day), m_travellers(std::move(travellers)),
      m_location(shared.location), m_headKind(shared.headKind),
      m_dayLocations(shared.dayLocations ? shared.dayLocations : std::make_shared<QHash<int, QVariantMap>>()), m_geo(geo),
      m_today(today)
{
    // The last of equal names, as a row turned into a map by name would hold it.
    const auto at = [this](const QString &name) { return int(m_travellers.fields.lastIndexOf(name)); };
    const auto named = [&](const char *name) { return at(QLatin1String(name)); };
    m_col = {named("ver_id"),         named("ver_rei_id"),     named("rei_naam"),       named("rei_rolstoel"),
             named("rei_opteltijd"),  named("adr_straat"),     named("adr_huisnummer"), named("adr_toevoeging"),
             named("adr_postcode"),   named("adr_stad"),       named("adr_land"),       at(travellerColumn(m_day, "_locatie")),
             at(travellerColumn(m_day, "_pos")), at(travellerColumn(m_day, "_pos_uit")), named("fakein"), named("fakeuit")};
}

QVariant RouteDay::traveller(int row, int column) const
{
    return column < 0 ? QVariant() : m_travellers.rows.at(row).value(column);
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
    rows.reserve(m_travellers.rows.size() + 1);
    rows << fresh();
    const bool optimise = m_route.value(QStringLiteral("roo_optimaliseren")).toInt() != 0;
    const int richting = m_route.value(QStringLiteral("roo_richting")).toInt();
    const int headKind = m_headKind;
    const QTime dayTime = m_route.value(routeTime(m_day)).toDateTime().time();
    const QDateTime atTime(m_today, QTime(dayTime.hour(), dayTime.minute())), tomorrow(m_today.addDays(1), QTime(0, 0));
    const QDateTime atTimeLeaving = atTime.addSecs(120), tomorrowLeaving = tomorrow.addSecs(120);
    const QStringList routePlace{unquoted(text(m_location, "sch_adres")), text(m_location, "sch_huisnummer"),
                                 text(m_location, "sch_huisnummer_toe"), text(m_location, "sch_postcode"),
                                 unquoted(text(m_location, "sch_stad")), QStringLiteral("NL")};
    // The travellers of a day mostly go to one location: its address is read once in a row.
    int lastDayLocation = 0;
    QStringList lastDayPlace;
    for (int i = 0; i < m_travellers.rows.size(); ++i) {
        const auto value = [&](int column) { return traveller(i, column); };
        StopRow r = fresh();
        r.pla_van = r.pla_naar = 999;
        if (!optimise) {
            r.pla_van = value(m_col.fakein).toInt();
            r.pla_naar = value(m_col.fakeuit).toInt();
        }
        r.pla_reiziger = value(m_col.ver_rei_id).toInt();
        r.pla_rei_naam = value(m_col.rei_naam).toString();
        r.pla_rolstoel = value(m_col.rei_rolstoel).toInt();
        r.pla_lopers = r.pla_rolstoel == 1 ? 0 : 1;
        r.pla_rollers = r.pla_rolstoel == 1 ? 1 : 0;

        // The traveller's row holds the address of his day (joined on the day's address).
        const QStringList homeParts{unquoted(value(m_col.adr_straat).toString()), value(m_col.adr_huisnummer).toString(),
                                    value(m_col.adr_toevoeging).toString(),       value(m_col.adr_postcode).toString(),
                                    unquoted(value(m_col.adr_stad).toString()),   value(m_col.adr_land).toString()};
        const int dayLocation = value(m_col.locatie).toInt();
        if (dayLocation > 0 && dayLocation != lastDayLocation) {
            const QVariantMap l = this->dayLocation(dayLocation);
            lastDayLocation = dayLocation;
            lastDayPlace = {text(l, "sch_adres"), text(l, "sch_huisnummer"), text(l, "sch_huisnummer_toe"),
                            text(l, "sch_postcode"), text(l, "sch_stad"), QStringLiteral("NL")};
        }
        const QStringList &placeParts = dayLocation > 0 ? lastDayPlace : routePlace;
        const QStringList &from = richting == 1 ? placeParts : homeParts;
        const QStringList &to = richting == 1 ? homeParts : placeParts;
        r.pla_ophstraat = from[0], r.pla_ophnummer = from[1], r.pla_ophtoe = from[2], r.pla_ophpostcode = from[3],
        r.pla_ophstad = from[4], r.pla_ophland = from[5];
        r.pla_besstraat = to[0], r.pla_bestnummer = to[1], r.pla_besttoe = to[2], r.pla_bestpostcode = to[3],
        r.pla_beststad = to[4], r.pla_bestland = to[5];
        if (richting == 1) {
            r.pla_aankomsttijdB = atTime;
            r.pla_vertrektijdB = atTimeLeaving;
            r.pla_aankomsttijd = tomorrow;
            r.pla_vertrektijd = tomorrowLeaving;
        } else {
            r.pla_aankomsttijd = atTime;
            r.pla_vertrektijd = atTimeLeaving;
            r.pla_aankomsttijdB = tomorrow;
            r.pla_vertrektijdB = tomorrowLeaving;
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
        r.pla_ver_id = value(m_col.ver_id).toInt();
        r.pla_opteltijd = value(m_col.rei_opteltijd).toInt();
        if (!optimise) {
            r.pla_van = value(m_col.pos).toInt() + 1;
            r.pla_naar = value(m_col.pos_uit).toInt() + 1;
        }
        rows << r;
    }
}

namespace {

// The engine reads a route line's time of a stop only when the stop is timed; a request text
// carries it for every stop.
routeengine::StopEntry engineStop(const QString &street, const GeoPoint &at, bool timed, const QDateTime &time)
{
    return {lineField(street), at.lat, at.lon, timed, timed ? time : QDateTime()};
}

} // namespace

void RouteDay::decidePositions()
{
    if (!m_geo.online)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime stampTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()), Qt::UTC);
    const QString stamp = keepTexts ? now.toString(kStamp) : QString();
    std::vector<routeengine::RouteLine> lines;
    lines.reserve(size_t(rows.size()));
    QStringList texts;
    for (const StopRow &r : rows) {
        const GeoPoint from = geocode(r.pla_ophstraat, r.pla_ophnummer, r.pla_ophpostcode, r.pla_ophstad, false);
        const GeoPoint to = geocode(r.pla_besstraat, r.pla_bestnummer, r.pla_bestpostcode, r.pla_beststad, false);
        lines.push_back({.id = QString::number(r.pla_ver_id),
                         .van = engineStop(r.pla_ophstraat, from, false, {}),
                         .naar = engineStop(r.pla_besstraat, to, r.pla_wachtenopadres == 1, stampTime),
                         .instap_minuten = r.pla_opteltijd,
                         .aantal_lopers = r.pla_lopers,
                         .aantal_rollers = r.pla_rollers});
        if (keepTexts)
            texts << QStringList{QString::number(r.pla_ver_id), lineField(r.pla_ophstraat), routeengine::numberText(from.lat),
                                 routeengine::numberText(from.lon), QStringLiteral("0"), stamp, lineField(r.pla_besstraat),
                                 routeengine::numberText(to.lat), routeengine::numberText(to.lon),
                                 QString::number(r.pla_wachtenopadres), stamp, QString::number(r.pla_opteltijd),
                                 QString::number(r.pla_lopers), QString::number(r.pla_rollers)}
                         .join(QLatin1Char(';'));
    }
    if (keepTexts)
        positionRequest = texts.join(QLatin1Char('\n'));
    routeengine::TRoute route(lines);
    route.OptimaliseerRoute();
    const std::vector<routeengine::OrderLine> answer = route.orderLines();
    if (keepTexts)
        positionResult = routeengine::answerText(answer);
    // A line with its alighting; the stops' positions are those the answer's text carries.
    for (const routeengine::OrderLine &l : answer) {
        if (l.parts.size() < 2)
            continue;
        const int id = l.name.toInt();
        const routeengine::OrderPart &in = l.parts[0], &out = l.parts[1];
        for (StopRow &r : rows) {
            if (r.pla_ver_id != id)
                continue;
            r.pla_van = in.number;
            r.pla_naar = out.number;
            r.pla_oph_latitude = double(in.stop->lat);
            r.pla_oph_longitude = double(in.stop->lon);
            r.pla_best_latitude = double(out.stop->lat);
            r.pla_best_longitude = double(out.stop->lon);
            break;
        }
    }
}

std::optional<QString> RouteDay::normTimes(int task, const QDateTime &anchor)
{
    if (!m_geo.online)
        return std::nullopt;
    const QString stamp = keepTexts ? QDateTime::currentDateTime().toString(kStamp) : QString();
    std::vector<routeengine::RouteLine> lines;
    lines.reserve(size_t(rows.size()));
    QStringList texts;
    for (const StopRow &r : rows) {
        GeoPoint from{r.pla_oph_latitude, r.pla_oph_longitude}, to{r.pla_best_latitude, r.pla_best_longitude};
        if (from.lat <= 0)
            from = geocode(r.pla_ophstraat, r.pla_ophnummer, r.pla_ophpostcode, r.pla_ophstad, false);
        if (to.lat <= 0)
            to = geocode(r.pla_besstraat, r.pla_bestnummer, r.pla_bestpostcode, r.pla_beststad, false);
        lines.push_back({.id = QString::number(r.pla_ver_id),
                         .van = engineStop(r.pla_ophstraat, from, false, {}),
                         .naar = engineStop(r.pla_besstraat, to, false, {}),
                         .van_nr = r.pla_van,
                         .naar_nr = r.pla_naar,
                         .instap_minuten = r.pla_opteltijd,
                         .aantal_lopers = r.pla_lopers,
                         .aantal_rollers = r.pla_rollers});
        if (keepTexts)
            texts << QString::number(r.pla_ver_id) + QLatin1Char('=')
                         + QStringList{QString::number(r.pla_van), lineField(r.pla_ophstraat), routeengine::numberText(from.lat),
                                       routeengine::numberText(from.lon), QStringLiteral("0"), stamp,
                                       QString::number(r.pla_naar), lineField(r.pla_besstraat), routeengine::numberText(to.lat),
                                       routeengine::numberText(to.lon), QStringLiteral("0"), stamp,
                                       QString::number(r.pla_opteltijd), QString::number(r.pla_lopers),
                                       QString::number(r.pla_rollers)}
                               .join(QLatin1Char(';'));
    }
    if (keepTexts)
        timeRequest = texts.join(QLatin1Char('\n'));
    // Legs from and to the head row, which has no position, cost nothing: the anchor then falls
    // on the route's first or last real stop.
    const routeengine::DrivingLookup lookup = [this](double a, double b, double c, double d)
        -> std::optional<routeengine::DrivingLeg> {
        if ((a == 0 && b == 0) || (c == 0 && d == 0))
            return routeengine::DrivingLeg{0, 0};
        return m_geo.driving(a, b, c, d);
    };
    routeengine::TNormering norm(lines, {.lookup = lookup});
    std::vector<routeengine::NormLine> answer;
    try {
        answer = norm.normLines(task, engineClock(anchor), 0);
    } catch (const routeengine::RouteError &e) {
        return kWrongPositions + e.text();
    }
    if (keepTexts)
        timeResult = routeengine::answerText(answer);
    unknownLegs = norm.onbekende_trajecten;
    // A line with its alighting; numbers and times are those the answer's text carries.
    AnswerTimes answerTimes;
    for (const routeengine::NormLine &l : answer) {
        if (l.parts.size() < 2)
            continue;
        const int id = l.name.toInt();
        const routeengine::NormPart &in = l.parts[0], &out = l.parts[1];
        for (StopRow &r : rows) {
            if (r.pla_ver_id != id)
                continue;
            r.pla_van = in.number;
            r.pla_naar = out.number;
            r.pla_minuten = out.ridden_minutes;
            r.pla_afstand = answerNumber(out.ridden_km);
            r.norm_segmentkm = answerNumber(in.km);
            r.norm_segmenttijd = in.minutes;
            if (r.pla_ver_id > 0) {
                r.norm_aanrijkm = answerNumber(out.km);
                r.norm_aanrijtijd = out.minutes;
            }
            r.pla_datumtijd = r.pla_aankomsttijd = answerTimes(in.arrival);
            r.pla_vertrektijd = answerTimes(in.departure);
            r.pla_tijdstip_locatie = r.pla_aankomsttijdB = answerTimes(out.arrival);
            r.pla_vertrektijdB = answerTimes(out.departure);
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

QString RouteDay::travellerText(int row) const
{
    return joined({unquoted(traveller(row, m_col.adr_straat).toString()), traveller(row, m_col.adr_huisnummer).toString(),
                   traveller(row, m_col.adr_postcode).toString(), unquoted(traveller(row, m_col.adr_stad).toString())});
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
    else if (!m_travellers.rows.isEmpty())
        destination = travellerText(0);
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
    if (richting == 1 && !m_travellers.rows.isEmpty()) {
        // The traveller list still holds the positions stored before this norming: the last one
        // to alight by them, else the traveller at the last stop row's boarding position.
        const int count = int(m_travellers.rows.size());
        int p = 0;
        if (!rows.isEmpty() && rows.last().pla_ver_id > 0 && rows.last().pla_van - 1 > 0)
            p = rows.last().pla_van - 1;
        int current = 0;
        for (int t = 0; t < count; ++t)
            if (traveller(t, m_col.pos).toInt() == p) {
                current = t;
                break;
            }
        for (int t = 0; t < count; ++t)
            if (traveller(t, m_col.fakeuit).toInt() == 2 * count) {
                current = t;
                break;
            }
        start = travellerText(current);
    }
    const intake::RoadLeg leg = m_geo.roadDistance(start, endPlaceText(places));
    if (leg.km > 0) {
        afrij_km = leg.km;
        afrij_minuten = leg.minutes;
    }
}

} // namespace baseroutes

// Stops, travellers and legs shared by the stop order and the norm times.
#include "services.h"
#include "stopbuilder.h"

#include <platform/utils/conversionerror.h>
#include <platform/utils/timeutils.h>

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace routeengine {

QDateTime zeroTime()
{
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return zero;
}

QString numberText(double value)
{
    return QString::number(value, 'g', 15);
}

double lineNumber(double value, bool *ok)
{
    const auto done = [ok](double read) {
        if (ok)
            *ok = true;
        return read;
    };
    // The text of -0 is "0"; numbers that round beyond the largest one are no number.
    if (std::isfinite(value) && !(value == 0 && std::signbit(value))) {
        // The nearest double to a number of at most 8 decimals and 15 digits (as positions and
        // km usually are) reads back as itself.
        if (std::fabs(value) < 1e7) {
            const double hundredMillionths = std::round(value * 1e8);
            if (hundredMillionths / 1e8 == value)
                return done(value);
        }
        // Otherwise it is rounded to 15 digits. Exactly halfway between two such numbers the
        // ways of rounding differ (to even, or up as the text does): those few take the text.
        char text[40];
        const char *end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 15).ptr;
        if (const char *e = std::find(static_cast<const char *>(text), end, 'e'); e != end && e[-1] != '5') {
            end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14).ptr;
            double rounded = 0;
            if (std::from_chars(text, end, rounded).ec == std::errc())
                return done(rounded);
        }
    }
    return platform::textToDouble(numberText(value), ok);
}

QString timeText(const QDateTime &t)
{
    return detail::stampText(t);
}

long double distance(long double lat1, long double lon1, long double lat2, long double lon2, int unit)
{
    return detail::distance(detail::Position(lat1, lon1), detail::Position(lat2, lon2), unit);
}

TLocatie::TLocatie(const QString &a, long double la, long double lo, const QString &indicatie, const QString &tijd)
    : adres(a), lat(la), lon(lo), tijd_vanaf(zeroTime())
{
    if (indicatie == QLatin1String("1")) {
        tijd_vanaf_controleren = true;
        tijd_vanaf = detail::readTime(tijd);
    }
}

namespace {

// A position as its line's text is read, with that reading's refusal.
double positionOnLine(double value)
{
    bool ok = false;
    const double read = lineNumber(value, &ok);
    if (!ok)
        throw RouteError(QStringLiteral("'%1' is geen geldig getal").arg(numberText(value)));
    return read;
}

} // namespace

TLocatie::TLocatie(const StopEntry &e)
    : adres(e.adres), lat(positionOnLine(e.lat)), lon(positionOnLine(e.lon)), tijd_vanaf_controleren(e.timed),
      tijd_vanaf(e.timed ? e.tijd : zeroTime())
{
}

void TLocatie::AddReiziger(const TReiziger &entry)
{
    ++(entry.inuit ? aantal_instappen : aantal_uitstappen);
    reizigers.push_back(entry);
}

QString TLocatie::GetLatLong() const
{
    return numberText(double(lat)) + u';' + numberText(double(lon));
}

int TLocatie::boardingMinutes() const
{
    return reizigers.empty() ? 0 : reizigers.front().instap_minuten;
}

TAfstand::TAfstand(const TLocatie *v, const TLocatie *n) : van(v), naar(n)
{
    afstand = v && n ? distance(v->lat, v->lon, n->lat, n->lon, 1) : 0;
}

void TAfstand::vulEchteAfstand(const DrivingLookup &lookup, double cor_afstand, double cor_tijd)
{
    norm_afstand = 0;
    norm_reistijd = 0;
    known = false;
    const std::optional<DrivingLeg> leg =
        lookup ? lookup(double(van->lat), double(van->lon), double(naar->lat), double(naar->lon)) : std::nullopt;
    if (!leg)
        return;
    known = true;
    norm_afstand = leg->km;
    norm_reistijd = leg->minutes;
    // Only the part below a whole hundred counts: 10 and 110 both add ten per cent.
    auto factor = [](double percent) {
        const double p = percent / 100;
        return 1 + (p - std::floor(p));
    };
    if (cor_afstand > 0)
        norm_afstand *= factor(cor_afstand);
    if (cor_tijd > 0)
        norm_reistijd = int(std::trunc(norm_reistijd * factor(cor_tijd)));
}

void TAfstand::vulEchteAfstand(DistanceProvider &provider)
{
    const DrivingLeg leg = roadLeg(provider, van->adres, double(van->lat), double(van->lon), naar->adres,
                                   double(naar->lat), double(naar->lon));
    norm_afstand = leg.km;
    norm_reistijd = leg.minutes;
    known = true;
}

std::optional<DrivingLeg> CachedDistances::leg(double latFrom, double lonFrom, double latTo, double lonTo)
{
    const std::array<double, 4> key{latFrom, lonFrom, latTo, lonTo};
    if (const auto it = m_known.find(key); it != m_known.end())
        return it->second;
    ++m_lookups;
    const std::optional<DrivingLeg> answer = m_inner.leg(latFrom, lonFrom, latTo, lonTo);
    if (answer)
        m_known.emplace(key, *answer);
    return answer;
}

std::optional<DrivingLeg> FirstAnswer::leg(double latFrom, double lonFrom, double latTo, double lonTo)
{
    for (DistanceProvider *p : m_providers)
        if (const std::optional<DrivingLeg> answer = p->leg(latFrom, lonFrom, latTo, lonTo); answer && answer->km > 0)
            return answer;
    return std::nullopt;
}

std::optional<DrivingLeg> EstimatedDistances::leg(double latFrom, double lonFrom, double latTo, double lonTo)
{
    const double km = double(distance(latFrom, lonFrom, latTo, lonTo, 1)) * m_detour;
    return DrivingLeg{km, int(std::lround(km / m_speed * 60))};
}

DrivingLeg roadLeg(DistanceProvider &provider, const QString &fromName, double latFrom, double lonFrom,
                   const QString &toName, double latTo, double lonTo)
{
    if (const std::optional<DrivingLeg> answer = provider.leg(latFrom, lonFrom, latTo, lonTo); answer && answer->km > 0)
        return *answer;
    if (latFrom == latTo && lonFrom == lonTo)
        return {};
    throw DistanceError(QStringLiteral("De rijafstand van %1 (%2, %3) naar %4 (%5, %6) kon niet worden bepaald.")
                            .arg(fromName, coordinateText(latFrom), coordinateText(lonFrom), toName,
                                 coordinateText(latTo), coordinateText(lonTo)));
}

QString ReadXMLTag(const QString &xml, const QString &tag)
{
    const QString open = u'<' + tag + u'>', close = QStringLiteral("</") + tag + u'>';
    const qsizetype a = xml.indexOf(open), b = xml.indexOf(close);
    if (a < 0 || b < 0 || b < a + open.size())
        return {};
    return xml.mid(a + open.size(), b - a - open.size());
}

std::optional<DrivingLeg> readDistanceMatrix(const QString &xml)
{
    if (ReadXMLTag(ReadXMLTag(xml, QStringLiteral("DistanceMatrixResponse")), QStringLiteral("status")).trimmed()
        != QLatin1String("OK"))
        return std::nullopt;
    // A value that is not a whole number counts as 0.
    const auto value = [&](const char *element) {
        return ReadXMLTag(ReadXMLTag(xml, QString::fromLatin1(element)), QStringLiteral("value")).trimmed().toLongLong();
    };
    return DrivingLeg{double(value("distance")) / 1000, int(value("duration") / 60)};
}

QString distanceMatrixQuery(double latFrom, double lonFrom, double latTo, double lonTo)
{
    const QString origin = coordinateText(latFrom) + u',' + coordinateText(lonFrom);
    const QString destination = coordinateText(latTo) + u',' + coordinateText(lonTo);
    return QStringLiteral("/maps/api/distancematrix/xml?origins=%1&destinations=%2&mode=driving&language=nl-NL&sensor=false&units=metric")
        .arg(origin, destination)
        .replace(u' ', QStringLiteral("%20"));
}

QString coordinateText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool CheckReizigers(const std::vector<const TReiziger *> &reizigers, const std::vector<const TReiziger *> &uitstappers)
{
    QSet<QString> on;
    on.reserve(qsizetype(reizigers.size()));
    for (const TReiziger *r : reizigers)
        on.insert(r->ID);
    for (const TReiziger *u : uitstappers)
        if (!on.contains(u->ID))
            return false;
    return true;
}

std::vector<ResultLine> readResultLines(const QString &text)
{
    std::vector<ResultLine> out;
    // Lines end in "\n" or "\r\n"; empty ones are skipped.
    qsizetype from = 0;
    while (from <= text.size()) {
        qsizetype end = text.indexOf(u'\n', from);
        const bool last = end < 0;
        if (last)
            end = text.size();
        QStringView line = QStringView(text).mid(from, end - from);
        if (!last && line.endsWith(u'\r'))
            line.chop(1);
        from = end + 1;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        out.push_back({line.left(eq).toString(), line.mid(eq + 1).toString().split(u';')});
    }
    return out;
}

namespace detail {

namespace {
constexpr long double kPi = std::numbers::pi_v<long double>;
long double radians(long double degrees) { return degrees * kPi / 180; }
} // namespace

Position::Position(long double la, long double lo)
    : lat(la), lon(lo), sinLat(std::sin(radians(la))), cosLat(std::cos(radians(la)))
{
}

long double distance(const Position &from, const Position &to, int unit)
{
    if (from.lat == to.lat && from.lon == to.lon)
        return 0;
    long double d = from.sinLat * to.sinLat + from.cosLat * to.cosLat * std::cos(radians(from.lon - to.lon));
    // Nearly identical points can round just past 1.
    d = std::acos(std::clamp(d, -1.0L, 1.0L)) * 180 / kPi;
    d = d * 60 * 1.1515L;
    if (unit == 1)
        return d * 1.609344L;
    if (unit == 2)
        return d * 0.8684L;
    return d;
}

QDateTime readTime(const QString &text)
{
    for (const QString format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "dd-MM-yyyy HH:mm:ss", "dd-MM-yyyy HH:mm",
                                 "yyyy-MM-ddTHH:mm:ss"}) {
        QDateTime t = QDateTime::fromString(text.trimmed(), format);
        if (t.isValid()) {
            t.setTimeSpec(Qt::UTC);
            return t;
        }
    }
    // A time of day alone falls on day zero.
    for (const QString format : {"HH:mm:ss", "HH:mm", "H:mm"}) {
        const QTime t = QTime::fromString(text.trimmed(), format);
        if (t.isValid())
            return QDateTime(zeroTime().date(), t, Qt::UTC);
    }
    throw RouteError(QStringLiteral("'%1' is geen geldige datum en tijd").arg(text));
}

QString stampText(const QDateTime &t, bool seconds)
{
    const QString text = platform::clockStamp(t.date(), t.time(), u' ',
                                              seconds ? platform::StampPrecision::Seconds : platform::StampPrecision::Minutes);
    if (!text.isEmpty())
        return text;
    return t.toString(seconds ? QStringLiteral("yyyy-MM-dd hh:mm:ss") : QStringLiteral("yyyy-MM-dd hh:mm"));
}

QString Fields::at(int i) const
{
    if (i >= m_fields.size())
        throw RouteError(QStringLiteral("Regel '%1' heeft te weinig velden").arg(m_line));
    return m_fields.at(i);
}

long double Fields::number(int i) const
{
    bool ok = false;
    const QString text = at(i);
    const double v = platform::textToDouble(QStringView(text).trimmed(), &ok);
    if (!ok)
        throw RouteError(QStringLiteral("'%1' is geen geldig getal").arg(text));
    return v;
}

int Fields::integer(int i) const
{
    bool ok = false;
    const int v = at(i).trimmed().toInt(&ok);
    if (!ok)
        throw RouteError(QStringLiteral("'%1' is geen geldig geheel getal").arg(at(i)));
    return v;
}

std::unique_ptr<TLocatie> Fields::stop(int first) const
{
    return std::make_unique<TLocatie>(at(first), number(first + 1), number(first + 2), at(first + 3), at(first + 4));
}

namespace {

// Stops are one when their positions read alike to 15 digits (GetLatLong). Equal numbers read
// alike, and numbers further apart than a hundredth of those digits' last place never do: only
// between the two are the texts compared.
bool apart(long double a, long double b)
{
    return std::fabs(a - b) > 1e-12L * std::max(std::fabs(a), std::fabs(b));
}

// -0 reads "-0".
bool same(long double a, long double b) { return a == b && std::signbit(a) == std::signbit(b); }

bool samePlace(const TLocatie &a, const TLocatie &b)
{
    if (same(a.lat, b.lat) && same(a.lon, b.lon))
        return true;
    if (apart(a.lat, b.lat) || apart(a.lon, b.lon))
        return false;
    return a.GetLatLong() == b.GetLatLong();
}

} // namespace

bool StopBuilder::contains(TLocatie &stop, const TReiziger &entry)
{
    for (const auto &listed : list) {
        if (!samePlace(*listed, stop))
            continue;
        listed->AddReiziger(entry);
        // The latest of the earliest times wins.
        if (stop.tijd_vanaf_controleren && listed->tijd_vanaf < stop.tijd_vanaf) {
            listed->tijd_vanaf = stop.tijd_vanaf;
            listed->tijd_vanaf_controleren = true;
        }
        return true;
    }
    return false;
}

void StopBuilder::placeBoarding(std::unique_ptr<TLocatie> stop, const TReiziger &entry)
{
    if (!begin) {
        begin = std::move(stop);
        met_kop = false;
        begin->AddReiziger(entry);
        return;
    }
    if (samePlace(*stop, *begin))
        begin->AddReiziger(entry);
    else if (!contains(*stop, entry)) {
        stop->AddReiziger(entry);
        list.push_back(std::move(stop));
    }
}

void StopBuilder::placeAlighting(std::unique_ptr<TLocatie> stop, const TReiziger &entry)
{
    if (end && samePlace(*stop, *end))
        end->AddReiziger(entry);
    else if (!contains(*stop, entry)) {
        stop->AddReiziger(entry);
        list.push_back(std::move(stop));
    }
}

} // namespace detail

} // namespace routeengine

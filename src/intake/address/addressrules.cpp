#include "addressrules.h"

#include <platform/db.h>

namespace intake {

PrefixCode parsePrefixCode(const QString &streetBox, const QString &cityBox)
{
    PrefixCode p;
    if (streetBox.isEmpty())
        return p;
    const QChar first = streetBox.at(0);
    const QString rest = streetBox.mid(1);
    if (first == QLatin1Char('=')) {
        if (streetBox.trimmed().size() <= 1)
            return p;
        p.kind = PrefixCode::Kind::StreetAndCity;
        const int blank = rest.indexOf(QLatin1Char(' '));
        p.street = (blank < 0 ? rest : rest.left(blank)).trimmed();
        p.city = blank < 0 ? QString() : rest.mid(blank + 1).trimmed();
    } else if (first == QLatin1Char('*')) {
        p.kind = PrefixCode::Kind::StreetInCity;
        p.street = rest;
        p.city = cityBox;
    } else if (first == QLatin1Char('+')) {
        p.kind = PrefixCode::Kind::StreetStart;
        p.street = rest;
        p.city = cityBox;
    } else if (first == QLatin1Char('-')) {
        p.kind = PrefixCode::Kind::FixedByCode;
        bool ok = false;
        const int code = rest.trimmed().toInt(&ok);
        p.code = ok ? code : 0;
    } else if (first == QLatin1Char('/')) {
        p.kind = PrefixCode::Kind::FixedByDescription;
        p.text = rest;
    }
    return p;
}

int leadingHouseNumber(const QString &text)
{
    int i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    qint64 n = 0;
    int digits = 0;
    for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i, ++digits) {
        n = n * 10 + (text.at(i).unicode() - '0');
        if (n > 999999999)
            return 0; // no house number this long; refused like a text
    }
    return digits == 0 ? 0 : int(n);
}

DutchPostcode splitDutchPostcode(const QString &postcode)
{
    const QString p = postcode.toUpper().remove(QLatin1Char(' '));
    return {p.left(4), p.mid(4, 2)};
}

QString houseNumberSeries(int number) { return number % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0"); }

QString segmentHoldsNumber(const QString &numberParam, const QString &seriesParam)
{
    return QStringLiteral("((str_reeksindicatie = %1 and %2 between str_huisnr_van and str_huisnr_tm)"
                          " or (coalesce(str_huisnr_van, 0) = 0 and coalesce(str_huisnr_tm, 0) = 0))")
        .arg(seriesParam, numberParam);
}

QString segmentOrder() { return QStringLiteral("case when coalesce(str_huisnr_tm, 0) = 0 then 1 else 0 end, str_id"); }

const RideSide &pickupSide()
{
    static const RideSide s{"pla_ophstraat", "pla_ophnummer", "pla_ophnummertoe", "pla_ophpostcode", "pla_ophstad",
                            "pla_oph_land",  "pla_oph_syn",   "pla_zone_van",     "pla_oph_taxizone"};
    return s;
}

const RideSide &destinationSide()
{
    static const RideSide s{"pla_besstraat", "pla_bestnummer", "pla_bestnummertoe", "pla_bestpostcode", "pla_beststad",
                            "pla_best_land", "pla_bes_syn",    "pla_zone_naar",     "pla_bes_taxizone"};
    return s;
}

QString StreetHit::rangeText() const
{
    return str_wijkcode + QLatin1Char(' ') + str_lettercombinatie + QLatin1Char(' ') + QString::number(str_huisnr_van) +
           QLatin1Char('-') + QString::number(str_huisnr_tm);
}

QString sideCountry(const RideValues &ride, const RideSide &side)
{
    const QString land = textOf(ride, side.land).trimmed().toUpper();
    return land.isEmpty() ? QStringLiteral("NL") : land;
}

void putStreet(RideValues &ride, const RideSide &side, const StreetHit &street)
{
    put(ride, side.straat, street.str_straatnaam);
    put(ride, side.stad, street.str_plaatsnaam);
    put(ride, side.taxizone, street.str_taxizone);
    put(ride, side.zone, street.str_zone);
    put(ride, side.postcode,
        sideCountry(ride, side) == QLatin1String("NL")
            ? street.str_wijkcode + QLatin1Char(' ') + street.str_lettercombinatie
            : street.str_wijkcode);
}

void putPrefixStreet(RideValues &ride, const RideSide &side, const StreetHit &street)
{
    put(ride, side.straat, street.str_straatnaam);
    put(ride, side.stad, street.str_plaatsnaam);
    put(ride, side.postcode, street.str_wijkcode + QLatin1Char(' ') + street.str_lettercombinatie);
    put(ride, side.zone, street.str_zone);
    put(ride, side.taxizone, street.str_taxizone);
}

void putFixedAddress(RideValues &ride, const RideSide &side, const FixedAddress &a)
{
    put(ride, side.straat, a.vas_straat);
    put(ride, side.nummer, a.vas_nummer);
    put(ride, side.toevoeging, a.vas_toevoeging);
    put(ride, side.stad, a.vas_stad);
    put(ride, side.postcode, a.vas_postcode);
    put(ride, side.land, a.vas_land);
    put(ride, side.zone, a.vas_zone);
    put(ride, side.syn, a.vas_opmerking);
    put(ride, side.taxizone, a.vas_taxizone);
    put(ride, "pla_opmerking",
        textOf(ride, "pla_opmerking").trimmed() + QLatin1Char('*') + a.vas_opmerking);
}

QString likeClause(const QString &column, const QString &param)
{
    return QStringLiteral("lower(%1) like lower(%2)").arg(column, param) + platform::Dialect::likeEscape();
}

} // namespace intake

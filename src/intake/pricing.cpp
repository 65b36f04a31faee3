#include "pricing.h"

#include <platform/db.h>

#include <algorithm>
#include <cmath>

namespace intake {

namespace {

double money(double amount) { return platform::roundMoney(amount); }

// Amounts come from four-decimal columns, so their binary form can sit a hair below a
// half (0.285 is 0.28499999...). The scaled value is first taken to nine decimals, so a
// decimal half is rounded as a half and not by the accident of its binary representation.
double snap(double scaled) { return std::round(scaled * 1e9) / 1e9; }

} // namespace

double RoundD(double x, int d)
{
    const double p = std::pow(10.0, d);
    const double scaled = snap(x * p);
    const double whole = std::trunc(scaled);
    const double frac = scaled - whole;
    return (whole + std::trunc(frac * 2)) / p;
}

double round5(double x, int d) { return RoundD(x / 5.0, d) * 5.0; }

bool kindNeedsBand(int kind) { return kind == 22; }
bool kindNeedsPosition(int kind) { return kind == 20; }
bool kindNeedsRoadLegs(int kind) { return kind == 21; }

QString positionSearchValue(const QString &fromPostcode, const QString &fromNumber, const QString &toPostcode,
                            const QString &toNumber)
{
    return fromPostcode + fromNumber + toPostcode + toNumber;
}

QString addressText(const QString &street, const QString &number, const QString &postcode, const QString &city)
{
    return street + QLatin1Char(' ') + number + QLatin1Char(' ') + postcode.left(4) + QLatin1Char(' ') + city;
}

QString unknownTariffText(int tariffId)
{
    if (tariffId == 0)
        return QStringLiteral("Kies eerst een tariefcode, de prijs is niet berekend");
    return QStringLiteral("Tariefcode %1 bestaat niet voor dit bedrijf, de prijs is niet berekend").arg(tariffId);
}

QString unknownKindText(int kind, int tariffId)
{
    return QStringLiteral("Tariefsoort %1 van tariefcode %2 is onbekend, de prijs is niet berekend").arg(kind).arg(tariffId);
}

QString invalidPriceText()
{
    return QStringLiteral("De prijs kon niet worden berekend uit deze waarden, het bedrag is niet gewijzigd");
}

PriceResult priceRide(const RideRow &ride, const PricingInputs &inputs)
{
    PriceResult r;
    if (!inputs.tariff) {
        r.message = unknownTariffText(ride.pla_tarief_bedrijf);
        return r;
    }
    const TariffRow &t = *inputs.tariff;
    const int kind = t.bta_soort;
    if (kind < kLowestTariffKind || kind > kHighestTariffKind) {
        r.message = unknownKindText(kind, t.bta_id);
        return r;
    }

    // Columns the kind does not write keep the ride's values.
    r.pla_bedrag_opd = ride.pla_bedrag_opd;
    r.pla_bedrag_onder = ride.pla_bedrag_onder;
    r.pla_km_sqr = ride.pla_km_sqr;
    r.pla_onbeladen_minuten = ride.pla_onbeladen_minuten;
    r.pla_onbeladen_km = ride.pla_onbeladen_km;
    r.pla_belbus = kind == 12 ? ride.pla_belbus : 0;

    // Step 1.
    r.pla_bedrag_4 = 0;
    r.pla_marge = money(t.bta_marge);

    // Steps 2 and 3: start amount, stop price and tariff id always come from the tariff.
    const double startAmount = t.bta_extra;
    const double stopPrice = t.bta_bedrag;
    const TariffValues v = inputs.period ? TariffValues::fromPeriod(*inputs.period) : TariffValues::fromTariff(t);

    // Step 4.
    r.showBelbusButton = kind == 12;
    r.showTimeWindowButton = ride.pla_soortvervoer == QLatin1String("K");

    // The amount standing before this run holds the waiting money an earlier run added;
    // kinds that keep the amount start from it without that money, so running the
    // price again on the same ride gives the same amount.
    const double kept = ride.pla_bedrag - ride.pla_wachttijd_bedrag;
    const double km = ride.pla_km_sqr;
    double bedrag = kept;

    // Step 5: one block per kind.
    switch (kind) {
    case 0: {
        const double k = km - 2;
        bedrag = k <= 0 ? v.extra : v.bedrag * k + v.extra;
        break;
    }
    case 1: bedrag = (ride.pla_lopers + ride.pla_rollers) * v.bedrag + v.extra; break;
    case 2: bedrag = v.bedrag + v.extra; break;
    case 3: bedrag = ride.pla_minuten * v.bedrag / 60 + v.extra; break;
    case 4: bedrag = v.bedrag + v.extra; break;
    case 5: bedrag = ride.pla_lopers * v.bedrag + ride.pla_rollers * v.extra; break;
    case 6: bedrag = ride.isNewRow ? 0 : kept; break;
    case 7: break;
    case 8: bedrag = km <= v.km_grens ? v.extra : (km - v.km_grens) * v.bedrag + v.extra; break;
    case 9: bedrag = km <= 0 ? v.extra : v.bedrag * km + v.extra; break;
    case 10: bedrag = km <= v.km_grens ? v.extra : v.bedrag * km; break;
    case 11:
        if (km > 0) {
            if (km < v.km_grens)
                r.pla_km_sqr = money(v.km_grens);
            bedrag = r.pla_km_sqr * v.bedrag + v.extra;
        }
        break;
    case 12: bedrag = ride.pla_minuten * v.bedrag / 60 + v.extra; break;
    case 13: bedrag = ride.pla_beladen_minuten * v.bedrag / 60 + ride.pla_beladen_km * v.extra; break;
    case 14: bedrag = ride.pla_onbeladen_minuten * v.bedrag / 60 + ride.pla_onbeladen_km * v.extra; break;
    case 15:
        bedrag = v.bedrag + v.extra;
        r.pla_bedrag_opd = money(v.bedrag_opdracht + v.extra_opdracht);
        r.pla_bedrag_onder = money(v.bedrag_onder + v.extra_onder);
        break;
    case 16:
        bedrag = km > v.km_grens ? (km - v.km_grens) * v.bedrag : v.extra;
        r.pla_bedrag_4 = money(std::min(km, v.km_grens_opdracht) * v.bedrag_opdracht + v.extra_opdracht);
        break;
    case 17: bedrag = v.bedrag * km + v.extra + ride.pla_minuten * v.wachttarief / 60; break;
    case 18:
        bedrag = v.extra + (km <= v.km_grens ? v.bedrag * km : v.bedrag * v.km_grens + (km - v.km_grens) * v.wachttarief);
        r.pla_bedrag_4 = money(std::min(km, v.km_grens_opdracht) * v.bedrag_opdracht + v.extra_opdracht);
        break;
    case 19:
        bedrag = ride.pla_minuten * v.wachttarief / 60 + ride.pla_lopers * v.bedrag + ride.pla_rollers * v.km_grens + v.extra;
        break;
    case 20: bedrag = inputs.positionAmount.value_or(0); break;
    case 21: {
        const double driven = money(km <= 0 ? v.extra : v.bedrag * km + v.extra);
        // A leg without an answer (the road service's -1) is no leg: counted, its -1 would
        // lower the price.
        const auto leg = [](const RoadLeg &l) { return l.km < 0 ? RoadLeg{} : l; };
        const RoadLeg approach = leg(inputs.approach), back = leg(inputs.returnLeg);
        r.pla_onbeladen_minuten = approach.minutes + back.minutes;
        r.pla_onbeladen_km = money(approach.km + back.km);
        bedrag = driven + r.pla_onbeladen_km * v.wachttarief;
        break;
    }
    case 22: {
        const double banded = money(km <= 0 ? startAmount : inputs.bandAmount.value_or(0) + startAmount);
        bedrag = banded + ride.pla_tussenstops * stopPrice;
        break;
    }
    case 23: bedrag = ride.pla_basepoint_minuten * v.bedrag / 60 + v.extra; break;
    case 24: bedrag = (ride.pla_beladen_minuten - ride.pla_norm_aanrijtijd) * v.bedrag / 60 + v.extra; break;
    case 25: bedrag = (km - ride.pla_norm_aanrijkm) * v.bedrag + v.extra; break;
    default: break; // 26, 27, 28: the ride request computes no price for them
    }
    r.pla_bedrag = money(bedrag);

    // Step 6.
    r.pla_btw_perc = money(t.btw_perc);

    // Steps 7 and 8: the waiting money, recomputed from the minutes on every run.
    r.pla_wachttijd_bedrag = 0;
    if (v.wachttarief != 0 && ride.pla_wachttijd_minuten != 0)
        r.pla_wachttijd_bedrag = money(ride.pla_wachttijd_minuten * v.wachttarief / 60);
    r.pla_bedrag = money(r.pla_bedrag + r.pla_wachttijd_bedrag);

    for (double value : {r.pla_bedrag, r.pla_bedrag_opd, r.pla_bedrag_onder, r.pla_bedrag_4, r.pla_km_sqr,
                         r.pla_onbeladen_km, r.pla_wachttijd_bedrag}) {
        if (!std::isfinite(value)) {
            PriceResult refused;
            refused.message = invalidPriceText();
            return refused;
        }
    }
    r.priced = true;
    return r;
}

} // namespace intake

#include "sheetchecks.h"

#include <cmath>

namespace tripsheets {

namespace {

bool emptyDate(const QDateTime &m)
{
    // The database's zero date comes back in either of its two forms.
    return !m.isValid() || m.date() == QDate(1899, 12, 30) || m.date() == QDate(1900, 1, 1);
}

bool before(const QDateTime &a, const QDateTime &b) { return a.isValid() && b.isValid() && a < b; }

using platform::Decimal;

// Revenue without VAT at the rate of the sheet's rides; a sheet without a known rate counts
// the usual 6 %.
Decimal withoutVat(Decimal amount, Decimal rate)
{
    const Decimal hundred = Decimal::fromInt(100);
    const Decimal r = rate > Decimal() ? rate : Decimal::fromInt(6);
    return (amount * 100).divided(hundred + r).value_or(Decimal());
}

// A cost per hour over whole minutes, rounded once.
Decimal perMinutes(Decimal hourly, qint64 minutes) { return hourly.mulDiv(minutes, 60).value_or(Decimal()); }

Decimal percentOfRevenue(Decimal part, Decimal omzet)
{
    return omzet.isZero() ? Decimal() : (part * 100).divided(omzet).value_or(Decimal());
}

void fillCosts(Coverage &c, Decimal omzet, Decimal km, const SheetCheck &costs, qint64 minutes, qint64 minutesT)
{
    c.omzet = omzet;
    c.chf = perMinutes(costs.chf_loonkost, minutes);
    c.chfT = perMinutes(costs.chf_loonkost, minutesT);
    const Decimal kmCost = km * costs.wag_kost_per_km;
    c.wgn = kmCost + perMinutes(costs.wag_uurkosten, minutes);
    c.wgnT = kmCost + perMinutes(costs.wag_uurkosten, minutesT);
    c.dekking = omzet - (c.wgn + c.chf);
    c.dekkingT = omzet - (c.wgnT + c.chfT);
    c.dekkingPerc = percentOfRevenue(c.dekking, omzet);
    c.dekkingPercT = percentOfRevenue(c.dekkingT, omzet);
}

CellTint filled(Tint t) { return {t, Tint::None, false}; }

} // namespace

qint64 wholeMinutes(const QDateTime &from, const QDateTime &to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    return from.secsTo(to) / 60;
}

Decimal odometerKilometers(Decimal start, Decimal end) { return (end - start).rounded(0, platform::Rounding::TowardZero); }

QString sheetWarning(const SheetCheck &s)
{
    QString text;
    if (before(s.lsn_einde, s.lsn_einde_norm))
        text = QStringLiteral("Ritten na diensttijd");
    if (before(s.lsn_aanvang_norm, s.lsn_aanvang))
        text = QStringLiteral("Ritten voor diensttijd");
    const qint64 length = std::llabs(wholeMinutes(s.lsn_aanvang, s.lsn_einde));
    if (length > 540 && s.lsn_pauze < 30)
        text = QStringLiteral("Geen pauze aanwezig");
    if (length > 720)
        text = QStringLiteral("Dienst langer dan 12 uur");
    if (before(s.lsn_einde, s.lsn_aanvang))
        text = QStringLiteral("Einde dienst voor aanvang");
    if (emptyDate(s.lsn_einde_norm))
        text = QStringLiteral("Geen ritopdrachten");
    return text;
}

Coverage sheetCoverage(const SheetCheck &s)
{
    Coverage c;
    const qint64 w1 = wholeMinutes(s.lsn_aanvang_rud, s.lsn_einde_rud) - s.lsn_pauze;
    const qint64 w2 = wholeMinutes(s.lsn_aanvang, s.lsn_einde) - s.lsn_pauze;
    fillCosts(c, withoutVat(s.lsn_bedrag_totaal, s.btw_perc), s.calcKilometers, s, w1, w2);
    return c;
}

QString marginMark(const SheetCheck &s)
{
    const qint64 worked = wholeMinutes(s.lsn_aanvang, s.lsn_einde) - s.lsn_pauze;
    if (!before(s.lsn_aanvang, s.lsn_einde) || worked <= 0)
        return {};
    // Revenue per hour (total / worked * 60) against 20.00 and 50.00, compared exactly.
    const __int128 perHour = __int128(s.lsn_bedrag_totaal.units()) * 60;
    const __int128 bound = __int128(Decimal::kScale) * worked;
    if (perHour < 20 * bound)
        return QStringLiteral("-€");
    if (perHour > 50 * bound)
        return QStringLiteral("+€");
    return {};
}

QString analysisText(int lsn_ana)
{
    switch (lsn_ana) {
    case 0: return QStringLiteral("Geen analyse");
    case 1: return QStringLiteral("Analyse uitgevoerd");
    case 2: return QStringLiteral("Ritten buiten werktijd");
    case 3: return QStringLiteral("Ritten binnen pauze");
    case 4: return QStringLiteral("Foutieve rittijden");
    default: return QStringLiteral("Onbekende analyse");
    }
}

AnalysisPicture analysisPicture(int lsn_ana)
{
    if (lsn_ana >= 2)
        return AnalysisPicture::Warning;
    return lsn_ana == 1 ? AnalysisPicture::Analysed : AnalysisPicture::None;
}

QString rideWarning(const RideCheck &r)
{
    if (r.pla_status == QLatin1String("D"))
        return {};
    const QString &k = r.pla_soortvervoer;
    const bool care = k == QLatin1String("Z");
    const bool zone = k == QLatin1String("C");
    const Decimal a = r.pla_bedrag;
    const Decimal zero;
    QString text;
    auto rule = [&text](bool holds, const char *t) {
        if (holds)
            text = QString::fromUtf8(t);
    };
    rule(!care && k != QLatin1String("T") && r.pla_rc == 1 && !(a > zero), "Geen ritbedrag");
    rule(zone && r.pla_zone_aantal < Decimal::fromInt(1), "Geen zone aantal");
    rule(zone && (r.pla_zone_van == 0 || r.pla_zone_naar == 0), "Zone ontbreekt");
    rule(care && a == zero, "Geen zorgbedrag");
    rule(care && r.pla_machtiging.isEmpty(), "Geen machtiging");
    rule(care && r.pla_verwijzer == 0, "Geen verwijzer");
    rule(care && r.pla_rc == 0, "Omzetten op rekening");
    rule(care && !(r.pla_km_sqr > zero), "Negatieve kilometers");
    rule(care && r.pla_reden == 0, "Geen reden vervoer");
    rule(r.pla_rc == 1 && a == zero, "Bedrag foutief");
    rule(care && a < zero, "Negatief bedrag");
    rule(care && r.pla_mut == 0 && r.pla_eigenaar != QLatin1String("018") && r.pla_vektis == 0, "Geen declaratie");
    rule(care && r.pla_eigenaar == QLatin1String("018") && r.pla_extern == 0, "Koppelen Achmea");
    rule(care && r.pla_eigenaar == QLatin1String("001") && r.pla_extern == 0, "Koppelen ZID");
    rule(k == QLatin1String("P") && r.pla_eigenaar == QLatin1String("015") && r.pla_rc == 0, "Arduin rekening");
    rule(zone && r.pla_zone_aantal > Decimal::fromInt(16) && r.pla_eigenaar == QLatin1String("015"), "Controleer zones");
    rule(r.insideBreak, "Binnen pauzeblok");
    rule(r.pla_tarief_bedrijf == 0, "Geen tarief aanwezig");
    return text;
}

Coverage rideCoverage(const RideCheck &r, const SheetCheck &costs)
{
    Coverage c;
    if (r.pla_status != QLatin1String("V") || r.pla_soortvervoer == QLatin1String("s"))
        return c;
    qint64 l = wholeMinutes(r.pla_tijdstip_bestemmen, r.pla_tijdstip_vrijmelden);
    if (l == 0)
        l = r.pla_minuten;
    qint64 t = wholeMinutes(r.pla_datumtijd, r.pla_tijdstip_locatie);
    if (t == 0)
        t = r.pla_minuten;
    fillCosts(c, r.pla_netto, r.pla_km_sqr, costs, l, t);
    return c;
}

CellTint sheetStatusTint(int lsn_status)
{
    switch (lsn_status) {
    case 0: return filled(Tint::Red);
    case 1: return filled(Tint::Yellow);
    case 2: return filled(Tint::Lime);
    default: return {};
    }
}

CellTint stampTint(int flag)
{
    if (flag == 0)
        return filled(Tint::Red);
    if (flag == 1)
        return filled(Tint::Lime);
    return {};
}

CellTint actionTint(const QString &lsn_actie)
{
    static const QList<QPair<QString, Tint>> tints = {
        {"B", Tint::Lime}, {"M", Tint::MoneyGreen}, {"I", Tint::SkyBlue}, {"P", Tint::Purple}, {"p", Tint::Olive},
        {"T", Tint::Blue}, {"K", Tint::Red},        {"E", Tint::Green},   {"L", Tint::Yellow}, {"R", Tint::Black}};
    for (const auto &[letter, tint] : tints)
        if (lsn_actie == letter)
            return filled(tint);
    return {};
}

CellTint onlineTint(int lsn_online, bool driverExplained, int lsn_tijd_stempel)
{
    if (lsn_online != 1)
        return filled(Tint::Yellow);
    if (driverExplained && lsn_tijd_stempel == 1)
        return filled(Tint::Red);
    return filled(lsn_tijd_stempel != 0 ? Tint::Blue : Tint::Lime);
}

CellTint rideStatusTint(const QString &s)
{
    static const QList<std::tuple<QString, Tint, Tint>> tints = {
        {"V", Tint::Lime, Tint::Black},  {"M", Tint::MoneyGreen, Tint::Black}, {"I", Tint::Black, Tint::SkyBlue},
        {"L", Tint::Yellow, Tint::Red},  {"W", Tint::Aqua, Tint::Black},       {"T", Tint::Blue, Tint::White},
        {"R", Tint::Blue, Tint::Yellow}, {"D", Tint::Black, Tint::White},      {"S", Tint::Black, Tint::White},
        {"K", Tint::Red, Tint::White}};
    for (const auto &[letter, fill, text] : tints)
        if (s == letter)
            return {fill, text, true};
    return {};
}

CellTint mutationTint(const QString &pla_status, int pla_mut)
{
    if (pla_status.isEmpty())
        return {};
    return filled(pla_mut != 0 ? Tint::MoneyGreen : Tint::Maroon);
}

CellTint boardingTint(const RideCheck &r, const QualityNorm &n)
{
    if (!n.tbMin || !n.tbPlus)
        return {};
    if (!r.pla_datumtijd.isValid() || !r.pla_tijdstip_bestemmen.isValid())
        return {Tint::Lime, Tint::Black, true};
    // Whole seconds over 60, truncated toward zero: negative when boarded before the ordered time.
    const qint64 d1 = r.pla_datumtijd.secsTo(r.pla_tijdstip_bestemmen) / 60;
    if (d1 > *n.tbPlus || d1 < -*n.tbMin)
        return {Tint::Red, Tint::White, true};
    return {Tint::Lime, Tint::Black, true};
}

CellTint completionTint(const RideCheck &r, const QualityNorm &n)
{
    if (!n.tvExtra || !n.tvExtraDuur)
        return {};
    if (!r.pla_tijdstip_bestemmen.isValid() || !r.pla_tijdstip_vrijmelden.isValid())
        return {Tint::Lime, Tint::Black, true};
    const QDateTime expected = r.pla_tijdstip_bestemmen.addSecs(qint64(r.pla_minuten) * 60);
    const qint64 d2 = std::llabs(expected.secsTo(r.pla_tijdstip_vrijmelden)) / 60;
    const bool late = (*n.tvExtra > 0 && d2 > *n.tvExtra)
                      || (*n.tvExtraDuur > Decimal() && Decimal::fromInt(d2) > *n.tvExtraDuur * r.pla_minuten);
    return late ? CellTint{Tint::Red, Tint::White, true} : CellTint{Tint::Lime, Tint::Black, true};
}

CellTint assignedTint(const RideCheck &r)
{
    if (r.pla_tijdstip_toewijzen.isValid() && r.pla_datumtijd.isValid() && r.pla_tijdstip_toewijzen > r.pla_datumtijd)
        return {Tint::Red, Tint::White, true};
    return {Tint::White, Tint::Black, true};
}

CellTint feedbackTint(const RideCheck &r, const QualityNorm &n, int pla_retour_rbs)
{
    const CellTint blank{Tint::White, Tint::White, false};
    if (!n.tbMin || r.pla_status != QLatin1String("V") || r.pla_eigenaar == QLatin1String("000"))
        return blank;
    switch (pla_retour_rbs) {
    case 0: return filled(Tint::Black);
    case 1: return filled(Tint::Blue);
    case 2: return filled(Tint::Green);
    default: return blank;
    }
}

} // namespace tripsheets

#include "declarationfile.h"

#include <platform/exportfile.h>

#include <algorithm>

namespace invoicing::declarations {

using platform::Decimal;
using platform::FixedRecord;
using platform::Rounding;

namespace {

constexpr int kRecordLength = 330;

QString withoutBlanks(QString text)
{
    return text.remove(u' ');
}

QString digits(qint64 value)
{
    return QString::number(value);
}

// The country of an address: blanks for an empty country and, with GeenNL, for "NL".
QString country(const QString &land, bool geenNL)
{
    const QString l = land.trimmed();
    if (l.isEmpty() || (geenNL && l.compare(QLatin1String("NL"), Qt::CaseInsensitive) == 0))
        return QStringLiteral("  ");
    return l.left(2);
}

bool isDutch(const QString &land)
{
    const QString l = land.trimmed();
    return l.isEmpty() || l.compare(QLatin1String("NL"), Qt::CaseInsensitive) == 0;
}

// A single-digit code field; a value of more digits would shift every later field.
bool singleDigit(int value)
{
    return value >= 0 && value <= 9;
}

struct ServiceAmount {
    qint64 unitPrice = 0;   // cents
    qint64 quantity = 1;
    qint64 amount = 0;      // cents, without sign
};

// Kilometres: the quantity is the whole distance, the amount the distance times the price per
// kilometre with two decimals. A ride: one ride at its care amount.
ServiceAmount serviceAmount(const DeclaredRide &ride, int unit)
{
    ServiceAmount s;
    if (unit == 1) {
        s.quantity = ride.pla_km_sqr.rounded(0, Rounding::TowardZero).units() / 10000;
        const std::optional<Decimal> price = pricePerKilometre(ride);
        if (!price)
            return s;
        const Decimal unitPrice = price->isNegative() ? -*price : *price;
        s.unitPrice = unitPrice.cents(Rounding::TowardZero);
        s.amount = ride.pla_km_sqr.multiplied(unitPrice, Rounding::TowardZero).cents(Rounding::TowardZero);
        if (s.amount < 0)
            s.amount = -s.amount;
        return s;
    }
    const qint64 care = ride.pla_bedrag_2.cents(Rounding::TowardZero);
    s.unitPrice = care < 0 ? -care : care;
    s.amount = s.unitPrice;
    return s;
}

QString timeOf(const QDateTime &moment)
{
    return moment.isValid() ? moment.toString(QStringLiteral("HHmm")) : QStringLiteral("0000");
}

QString headerRecord(const Declaration &d, const ParameterSet &p, const FileSettings &s)
{
    FixedRecord r(kRecordLength);
    r.code(QStringLiteral("01")).code(QStringLiteral("117")).code(QStringLiteral("04")).code(QStringLiteral("02"))
        .code(d.vk1_def == 1 ? QStringLiteral("P") : QStringLiteral("T"))
        .number(s.vendorCode, 6)
        .text(s.softwareVersion.left(10), 10)
        .number(p.vek_uzovi, 4)
        .number(d.vk1_codeservicebureau, 8)
        .code(digits(d.vk1_zorgverlenerscode))
        .number(p.vek_zorgverlener, 6)
        .code(QStringLiteral("00000000")).code(QStringLiteral("00000000"))
        .number(d.vk1_indicbetalingaan, 2)
        .date(d.vk1_begindatum.date()).date(d.vk1_einddatum.date())
        .text(d.vk1_factuurnummer, 12)
        .date(d.vk1_dagtekening.date())
        .text(p.vek_btw, 14)
        .text(d.vk1_valuta, 3)
        .blanks(213);
    return r.text();
}

QString insuredRecord(const DeclaredDebtor &e, qint64 sequence)
{
    FixedRecord r(kRecordLength);
    r.code(QStringLiteral("02")).number(sequence, 12)
        .number(e.rei_bsn, 9).number(e.rei_uzovi, 4)
        .text(e.rei_zf_nummer, 15)
        .text(digits(e.rei_id), 11)
        .date(e.rei_gebdatum)
        .code(digits(e.re_geslacht)).code(digits(e.rei_naamgebruik))
        .text(e.rei_naam, 25).text(e.rei_tussenvoegsel, 10)
        .code(digits(e.rei_naamgebruik2))
        .text(e.rei_naam, 25).blanks(10)
        .text(e.rei_voorletters, 6)
        .code(digits(e.rei_naamgebruik3))
        .text(withoutBlanks(e.adr_postcode), 6).blanks(9)
        .number(e.adr_huisnummer, 5).text(e.adr_toevoeging, 6).blanks(2)
        .text(digits(e.rei_id), 11)
        .code(QStringLiteral("2"))
        .blanks(149);
    return r.text();
}

// The postcode fields of one address: the Dutch one, or the foreign one without "B-".
void addPostcodes(FixedRecord &r, const QString &postcode, const QString &land)
{
    if (isDutch(land))
        r.text(withoutBlanks(postcode), 6).blanks(9);
    else
        r.blanks(6).text(QString(postcode).remove(QStringLiteral("B-")), 9);
}

QString serviceRecord(const Declaration &d, const ParameterSet &p, const FileSettings &s, const DeclaredRide &ride,
                      qint64 sequence, const ServiceAmount &amount)
{
    const DeclaredDebtor &e = *ride.debtor;
    const QString sign = ride.pla_bedrag_2 > Decimal() ? QStringLiteral("D") : QStringLiteral("C");
    const QString vehicle =
        p.vek_wagennummer != 0 ? QString(ride.wag_kenteken).remove(u'-') : digits(ride.wag_kavri);
    FixedRecord r(kRecordLength);
    r.code(QStringLiteral("04")).number(sequence, 12)
        .number(e.rei_bsn, 9).number(e.rei_uzovi, 4)
        .text(e.rei_zf_nummer.trimmed(), 15)
        .text(ride.pla_machtiging.trimmed(), 15)
        .code(QStringLiteral("1")).code(QStringLiteral("N"))
        .number(ride.pla_verwijzer, 4)
        .code(QStringLiteral("039"))
        .number(ride.pla_reden, 6)
        .code(ride.pla_begeleiding == 1 ? QStringLiteral("J") : QStringLiteral("N"))
        .text(digits(ride.pla_id), 20)
        .text(vehicle, 6)
        .code(ride.pla_route != 0 ? QStringLiteral("J") : QStringLiteral("N"))
        .code(digits(d.vk1_zorgverlenerscode))
        .zeroText(p.vek_zorgverlener, 6)
        .date(ride.pla_datum)
        .code(timeOf(ride.pla_tijdstip_bestemmen))
        .text(ride.pla_ophstraat, 24).number(withoutBlanks(ride.pla_ophnummer), 5).text(ride.pla_ophnummertoe, 6);
    addPostcodes(r, ride.pla_ophpostcode, ride.pla_oph_land);
    r.text(ride.pla_ophstad, 24).text(country(ride.pla_oph_land, s.geenNL), 2)
        .text(ride.pla_besstraat, 24).number(withoutBlanks(ride.pla_bestnummer), 5).text(ride.pla_bestnummertoe, 6);
    addPostcodes(r, ride.pla_bestpostcode, ride.pla_best_land);
    r.text(ride.pla_beststad, 24).text(country(ride.pla_best_land, s.geenNL), 2)
        .code(digits(p.vek_eenheid))
        .number(amount.quantity, 4)
        .number(amount.unitPrice, 8)
        .code(QStringLiteral("00000000"))
        .number(amount.amount, 8)
        .code(sign)
        .number(ride.pla_btw_perc.multiplied(Decimal::fromInt(100)).rounded(0, Rounding::TowardZero).units() / 10000, 4)
        .number(amount.amount, 8)
        .code(sign)
        .blanks(15);
    return r.text();
}

QString closingRecord(int insured, int services, const Decimal &total)
{
    FixedRecord r(kRecordLength);
    r.code(QStringLiteral("99")).number(insured, 6).code(QStringLiteral("000000")).number(services, 6)
        .code(QStringLiteral("000000")).number(insured + services, 7)
        .cents(total, 11, Rounding::TowardZero)
        .code(total > Decimal() ? QStringLiteral("D") : QStringLiteral("C"))
        .blanks(285);
    return r.text();
}

// The insured person's fields that the insurer cannot do without. Empty, they would go into the
// file as zeros and declare the ride for nobody, or for nobody's insurer. The address is not among
// them: an insured person without one is declared with an empty postcode and house number.
QStringList missingInsuredFields(const DeclaredDebtor &e)
{
    QStringList missing;
    const QString bsn = e.rei_bsn.trimmed();
    if (std::none_of(bsn.cbegin(), bsn.cend(), [](QChar c) { return c.isDigit() && c != u'0'; }))
        missing << QStringLiteral("BSN");
    if (e.rei_uzovi <= 0)
        missing << QStringLiteral("UZOVI nummer");
    if (!e.rei_gebdatum.isValid())
        missing << QStringLiteral("geboortedatum");
    return missing;
}

QString refusedInsured(const DeclaredRide &ride, QStringList missing)
{
    const QString last = missing.takeLast();
    const QString fields = missing.isEmpty() ? last : missing.join(QStringLiteral(", ")) + QStringLiteral(" en ") + last;
    return QStringLiteral("Vektis bestand niet aangemaakt: debiteur %1 (%2) van rit %3 heeft geen %4")
        .arg(ride.debtor->rei_kavri)
        .arg(ride.debtor->rei_naam, QString::number(ride.pla_id), fields);
}

QString refusedCodes(const DeclaredRide &ride)
{
    return QStringLiteral("Vektis bestand niet aangemaakt: debiteur %1 van rit %2 heeft een ongeldige code voor "
                          "geslacht of naamgebruik")
        .arg(ride.debtor->rei_kavri)
        .arg(ride.pla_id);
}

} // namespace

std::optional<Decimal> pricePerKilometre(const DeclaredRide &ride)
{
    if (ride.pla_km_sqr <= Decimal())
        return std::nullopt;
    // The list shows the quotient as the database casts it: two decimals, halves away from zero.
    return ride.pla_bedrag_2.divided(ride.pla_km_sqr, Rounding::HalfAwayFromZero)
        .value_or(Decimal())
        .rounded(2, Rounding::HalfAwayFromZero);
}

bool CheckBSN(const QString &bsn)
{
    const QString t = bsn.trimmed();
    if (t.size() < 8 || t.size() > 9)
        return false;
    const QString n = t.size() == 8 ? QLatin1Char('0') + t : t;
    int sum = 0;
    for (int i = 0; i < 9; ++i) {
        if (!n[i].isDigit())
            return false;
        const int d = n[i].digitValue();
        sum += i < 8 ? d * (9 - i) : -d;
    }
    return sum != 0 && sum % 11 == 0;
}

QString rideRemark(const DeclaredRide &ride)
{
    const DeclaredDebtor none;
    const DeclaredDebtor &e = ride.debtor ? *ride.debtor : none;
    QString remark;
    if (e.rei_bsn.trimmed().isEmpty() || !CheckBSN(e.rei_bsn))
        remark = QStringLiteral("BSN NUMMER ONTBREEKT OF IS ONJUIST");
    if (e.re_geslacht == 0)
        remark = QStringLiteral("GESLACHT IS ONBEKEND");
    if (e.rei_naamgebruik == 0)
        remark = QStringLiteral("INDIEN NAAMGEBRUIK ONBEKEND GEEN NAAM INVULLEN");
    if (e.rei_voorletters.trimmed().isEmpty())
        remark = QStringLiteral("VOORLETTERS NIET INGEVULD OF ONJUIST");
    if (ride.pla_ophnummer.trimmed().isEmpty())
        remark = QStringLiteral("HUISNUMMER HERKOMST IS ONJUIST");
    if (ride.pla_bestnummer.trimmed().isEmpty())
        remark = QStringLiteral("HUISNUMMER BESTEMMING IS ONJUIST");
    return remark;
}

BuiltFile buildVektisFile(const Declaration &declaration, const ParameterSet &parameters,
                          const QList<DeclaredRide> &rides, const FileSettings &settings)
{
    BuiltFile f;
    if (!singleDigit(parameters.vek_eenheid)) {
        f.refusal = QStringLiteral("Vektis bestand niet aangemaakt: ongeldige eenheid in de Vektis parameters");
        return f;
    }
    if (declaration.vk1_zorgverlenerscode < 10 || declaration.vk1_zorgverlenerscode > 99) {
        f.refusal = QStringLiteral("Vektis bestand niet aangemaakt: ongeldige zorgverlenerscode in de declaratie");
        return f;
    }
    f.lines.reserve(rides.size() * 2 + 2);
    f.lines.append(headerRecord(declaration, parameters, settings));
    qint64 sequence = 0;
    int lastDebtor = 0;
    for (const DeclaredRide &ride : rides) {
        ++f.services;
        if (!ride.debtor)
            return BuiltFile{.refusal = QStringLiteral("Vektis bestand niet aangemaakt: rit %1 heeft geen debiteur")
                                            .arg(ride.pla_id)};
        const DeclaredDebtor &e = *ride.debtor;
        if (const QStringList missing = missingInsuredFields(e); !missing.isEmpty())
            return BuiltFile{.refusal = refusedInsured(ride, missing)};
        if (!singleDigit(e.re_geslacht) || !singleDigit(e.rei_naamgebruik) || !singleDigit(e.rei_naamgebruik2) ||
            !singleDigit(e.rei_naamgebruik3)) {
            return BuiltFile{.refusal = refusedCodes(ride)};
        }
        if (e.rei_id != lastDebtor) {
            lastDebtor = e.rei_id;
            ++f.insured;
            f.lines.append(insuredRecord(e, ++sequence));
        }
        const ServiceAmount amount = serviceAmount(ride, parameters.vek_eenheid);
        const Decimal cents = Decimal::fromCents(amount.amount);
        f.total += ride.pla_bedrag_2 > Decimal() ? cents : -cents;
        f.lines.append(serviceRecord(declaration, parameters, settings, ride, ++sequence, amount));
    }
    f.lines.append(closingRecord(f.insured, f.services, f.total));
    return f;
}

QString shownDate(const QDateTime &moment)
{
    return moment.isValid() ? moment.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QString fileStamp(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyyMMddHHmmss")) + QString::number(moment.date().month()) +
           QString::number(moment.time().second());
}

} // namespace invoicing::declarations

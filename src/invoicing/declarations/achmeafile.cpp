// The insurer's own declaration layout: comma-separated lines of a header, one line per ride of
// a found debtor and a closing line with hash totals.
#include "declarationfile.h"

#include <platform/exportfile.h>

namespace invoicing::declarations {

using platform::Decimal;
using platform::leadingNumber;

namespace {

QString quoted(const QString &value)
{
    return platform::csvField(value, QLatin1Char(','), true);
}

// A text the layout writes without quotes: as it stands, unless a comma, quote or line break in
// it would break the record; then quoted, inner quotes doubled, as the quoted fields are.
QString bare(const QString &value)
{
    return platform::csvField(value, QLatin1Char(','));
}

QString noCommas(QString value)
{
    return value.replace(u',', u' ');
}

QString day(const QDateTime &moment)
{
    return moment.isValid() ? moment.toString(QStringLiteral("ddMMyyyy")) : QString();
}

QString clock(const QDateTime &moment)
{
    return moment.isValid() ? moment.toString(QStringLiteral("HHmm")) : QString();
}

QString houseNumber(const QString &number, const QString &addition)
{
    return noCommas((number + QLatin1Char(' ') + addition).trimmed().left(10));
}

int vehicleKind(const QString &soort)
{
    if (soort == QLatin1String("T"))
        return 3;
    if (soort == QLatin1String("B"))
        return 2;
    if (soort == QLatin1String("R"))
        return 4;
    return 1;
}

} // namespace

BuiltFile buildAchmeaFile(const Declaration &declaration, const QList<DeclaredRide> &rides,
                          const FileSettings &settings)
{
    BuiltFile f;
    f.lines.append(QStringLiteral("1,2,") + quoted(QStringLiteral("Kavri Zorvan")) + u',' +
                   quoted(settings.companyName.left(20)) + u',' + bare(declaration.vk1_factuurnummer) + u',' +
                   quoted(day(declaration.vk1_dagtekening)));
    qint64 hash = 0, pickupSum = 0, destinationSum = 0, cents = 0;
    int lastDebtor = 0;
    for (const DeclaredRide &ride : rides) {
        ++f.services;
        cents += ride.pla_bedrag_2.cents(platform::Rounding::TowardZero);
        if (!ride.debtor)
            continue;
        const DeclaredDebtor &e = *ride.debtor;
        if (e.rei_id != lastDebtor) {
            ++f.insured;
            lastDebtor = e.rei_id;
        }
        const QString id = QString::number(ride.pla_id);
        const QString pickup = QString(ride.pla_ophpostcode).remove(u' ').left(6);
        const QString destination = QString(ride.pla_bestpostcode).remove(u' ').left(6);
        const qint64 pickupNumber = leadingNumber(ride.pla_ophpostcode.left(4));
        if (pickupNumber == 0)
            return BuiltFile{.refusal = QStringLiteral("Export afgebroken, rit ") + id + QStringLiteral(" heeft geen postcode ophaaladres")};
        pickupSum += pickupNumber;
        const qint64 destinationNumber = leadingNumber(ride.pla_bestpostcode.left(4));
        if (destinationNumber == 0)
            return BuiltFile{.refusal = QStringLiteral("Export afgebroken, rit ") + id + QStringLiteral(" heeft geen postcode bestemming")};
        destinationSum += destinationNumber;
        const qint64 insuredNumber = leadingNumber(e.rei_zf_nummer);
        if (insuredNumber < 1)
            return BuiltFile{.refusal = QStringLiteral("Exporteren afgebroken, debiteur ") + QString::number(e.rei_kavri) +
                                        QStringLiteral(" heeft geen verzekerde nummer")};
        hash += insuredNumber % 1000;
        if (!ride.ver_behandelingssoort)
            return BuiltFile{.refusal = QStringLiteral("Exporteren afgebroken, rit ") + id + QStringLiteral(" heeft geen behandelingscode")};
        if (*ride.ver_behandelingssoort == 0)
            return BuiltFile{.refusal = QStringLiteral("Export afgebroken, rit ") + id + QStringLiteral(" behandelcode onjuist")};
        const bool waiting = ride.pla_wachtrit == 1;
        const qint64 bsn = leadingNumber(e.rei_bsn);
        QStringList fields{QStringLiteral("2"),
                           id,
                           quoted(pickup),
                           quoted(noCommas(ride.pla_ophstraat.left(50))),
                           quoted(houseNumber(ride.pla_ophnummer, ride.pla_ophnummertoe)),
                           quoted(noCommas(ride.pla_ophstad.left(50))),
                           quoted(destination),
                           quoted(noCommas(ride.pla_besstraat.left(50))),
                           quoted(houseNumber(ride.pla_bestnummer, ride.pla_bestnummertoe)),
                           quoted(noCommas(ride.pla_beststad.left(50))),
                           quoted(day(ride.pla_datumtijd)),
                           quoted(clock(ride.pla_datumtijd)),
                           quoted(clock(ride.pla_tijdstip_vrijmelden)),
                           QString::number(insuredNumber),
                           quoted(e.rei_gebdatum.isValid() ? e.rei_gebdatum.toString(QStringLiteral("ddMMyyyy")) : QString()),
                           QString::number(vehicleKind(ride.pla_soortwagen)),
                           quoted(ride.pla_ophpostcode == e.adr_postcode ? QStringLiteral("H") : QStringLiteral("T")),
                           quoted(waiting ? day(ride.pla_start_wacht) : QString()),
                           quoted(waiting ? day(ride.pla_eind_wacht) : QString()),
                           quoted(waiting ? day(ride.pla_start_retour) : QString()),
                           quoted(waiting ? day(ride.pla_eind_retour) : QString()),
                           QString::number(*ride.ver_behandelingssoort),
                           quoted(QStringLiteral("J")),
                           QString::number(leadingNumber(ride.pla_machtiging)),
                           QString::number(bsn == 0 ? 999999999 : bsn)};
        f.lines.append(fields.join(u','));
    }
    f.total = Decimal::fromCents(cents);
    f.lines.append(QStringLiteral("3,%1,%2,%3,%4").arg(f.services).arg(hash).arg(pickupSum).arg(destinationSum));
    return f;
}

} // namespace invoicing::declarations

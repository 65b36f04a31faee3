#include "rental.h"
#include <platform/mailtext.h>

namespace fleet {

static QString resColumn(const char *name) { return QLatin1String(name); }

QStringList rentalStatusCaptions()
{
    return {QStringLiteral("Offerte / Calculatie"),      QStringLiteral("Reservering (optie)"),
            QStringLiteral("Reservering (definitief)"),  QStringLiteral("Verhuur actief"),
            QStringLiteral("Ingeleverd"),                QStringLiteral("Ingeleverd (nog aftanken)"),
            QStringLiteral("Ingeleverd afgetankt)"),     QStringLiteral("Afgesloten"),
            QStringLiteral("Verwijderd"),                QStringLiteral("Planbord")};
}

QString rentalListStatus(int status)
{
    switch (status) {
    case kNogAftanken: return QStringLiteral("Ingeleverd - nog aftanken");
    case kAfgetankt: return QStringLiteral("Ingeleverd afgetankt");
    default: break;
    }
    const QStringList captions = rentalStatusCaptions();
    return status >= 0 && status < captions.size() ? captions[status] : QString();
}

QString rentalCreationKey(const QDateTime &moment, int random)
{
    return QStringLiteral("R") + moment.toString(QStringLiteral("yyyyMMddHHmmsszzz")) + QString::number(random);
}

QVariantMap newRentalContract(const QDateTime &now, int company, int user, int cashDebtor, int random)
{
    const QDate tomorrow = now.date().addDays(1);
    const QString key = rentalCreationKey(now, random);
    return {{resColumn("res_aanmaakgebruiker"), user},
            {resColumn("res_aanmaakdatum"), now},
            {resColumn("res_start"), QDateTime(tomorrow, QTime(8, 0))},
            {resColumn("res_einddatum"), QDateTime(tomorrow, QTime(17, 0))},
            {resColumn("res_bdr_id"), company},
            {resColumn("res_rei_id"), cashDebtor},
            {resColumn("res_status"), kVerhuurActief},
            {resColumn("res_afgetankt"), 1},
            {resColumn("res_voorschot"), platform::Decimal().toVariant()},
            {resColumn("res_borg"), platform::Decimal().toVariant()},
            {resColumn("res_bedrag"), platform::Decimal().toVariant()},
            {resColumn("res_aantal"), platform::Decimal().toVariant()},
            {resColumn("res_kopie_rijbewijs"), 0},
            {resColumn("res_kopie_legitimatie"), 0},
            {resColumn("res_betaalwijze"), 0},
            {resColumn("res_wgn_id"), 0},
            {resColumn("res_art_id"), 0},
            {resColumn("res_naam_chauffeur"), QString()},
            {resColumn("res_opmerking"), QString()},
            {resColumn("res_temp"), key},
            {resColumn("res_ketting"), key}};
}

bool leeftijd_controle(const QDate &birth, const QDate &today)
{
    // An empty birth date reads as the zero date of the date system, long enough ago.
    if (!birth.isValid())
        return true;
    int age = today.year() - birth.year();
    if (birth.month() > today.month() || (birth.month() == today.month() && birth.day() > today.day()))
        --age;
    return age >= 21;
}

QVariantMap chooseRentalArticle(const RentalArticle &a, std::optional<int> vehicleKm)
{
    QVariantMap v{{resColumn("res_toelichting"), a.art_tekst},
                  {resColumn("res_art_id"), a.art_id},
                  {resColumn("res_bedrag"), a.art_prijs.toVariant()},
                  {resColumn("res_aantal"), platform::Decimal::fromInt(1).toVariant()},
                  {resColumn("res_borg"), a.art_borg.toVariant()}};
    if (a.art_wgn_id > 0 && vehicleKm) {
        v.insert(resColumn("res_wgn_id"), a.art_wgn_id);
        v.insert(resColumn("res_kmstand_vertrek"), platform::Decimal::fromInt(*vehicleKm).toVariant());
        v.insert(resColumn("res_kmstand_aankomst"), platform::Decimal::fromInt(*vehicleKm).toVariant());
    }
    return v;
}

QString rentalLineText(const RentalLineText &t)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString moment = QStringLiteral("dd-MM-yyyy HH:mm");
    QString text = t.toelichting + crlf + QStringLiteral("Aanvang: ") + t.start.toString(moment) + crlf
                   + QStringLiteral("Einde: ") + t.einde.toString(moment) + crlf;
    if (!t.naam_chauffeur.isEmpty())
        text += crlf + QStringLiteral("Bestuurder: ") + t.naam_chauffeur + crlf + QStringLiteral("Geboortedatum: ")
                + t.gebdat_chauffeur.toString(QStringLiteral("dd-MM-yyyy")) + crlf + QStringLiteral("Rijbewijs: ")
                + t.rijbewijs + crlf + QStringLiteral("Legitimatie: ") + t.legitimatie + crlf;
    if (t.vrije_km > platform::Decimal())
        text += crlf + QStringLiteral("Gratis kilometers: ") + t.vrije_km.toString(2) + crlf;
    if (t.km_vertrek > platform::Decimal())
        text += crlf + QStringLiteral("KM vertrek: ") + t.km_vertrek.toString(2) + crlf;
    return text;
}

std::optional<RentalRefusal> checkRentalSave(const QVariantMap &c, bool checkDriver, bool isNew)
{
    using namespace rentaltext;
    const auto text = [&c](const char *col) { return c.value(QLatin1String(col)).toString().trimmed(); };
    const QString contract = QStringLiteral("Verhuurcontract"), driver = QStringLiteral("Gegevens bestuurder");
    const QDateTime start = c.value(resColumn("res_start")).toDateTime(), end = c.value(resColumn("res_einddatum")).toDateTime();
    if (!start.isValid() || !end.isValid() || end <= start)
        return RentalRefusal{kPeriode, contract, resColumn("res_start")};
    if (isNew && c.value(resColumn("res_art_id")).toInt() == 0)
        return RentalRefusal{kArtikel, contract, resColumn("res_art_id")};
    if (checkDriver && text("res_naam_chauffeur").isEmpty())
        return RentalRefusal{kNaam, driver, resColumn("res_naam_chauffeur")};
    return std::nullopt;
}

std::optional<RentalRefusal> checkRentalPapers(const QVariantMap &c, bool checkDriver)
{
    using namespace rentaltext;
    const auto text = [&c](const char *col) { return c.value(QLatin1String(col)).toString().trimmed(); };
    const auto number = [&c](const char *col) { return platform::Decimal::fromVariant(c.value(QLatin1String(col))); };
    const QString driver = QStringLiteral("Gegevens bestuurder"), vehicle = QStringLiteral("Gegevens wagen");
    if (!checkDriver)
        return std::nullopt;
    if (text("res_rijbewijs").isEmpty())
        return RentalRefusal{kRijbewijs, driver, resColumn("res_rijbewijs")};
    if (text("res_legitimatie").isEmpty())
        return RentalRefusal{kLegitimatie, driver, resColumn("res_legitimatie")};
    if (c.value(resColumn("res_kopie_rijbewijs")).toInt() == 0)
        return RentalRefusal{kKopieRijbewijs, driver, resColumn("res_kopie_rijbewijs")};
    if (c.value(resColumn("res_kopie_legitimatie")).toInt() == 0)
        return RentalRefusal{kKopieLegitimatie, driver, resColumn("res_kopie_legitimatie")};
    if (number("res_kmstand_vertrek").isZero())
        return RentalRefusal{kKmVertrek, vehicle, resColumn("res_kmstand_vertrek")};
    return std::nullopt;
}

bool driverTooYoung(const QVariantMap &c, bool checkDriver, const QDate &today)
{
    return checkDriver && !leeftijd_controle(c.value(resColumn("res_gebdat_chauffeur")).toDate(), today);
}

std::optional<RentalRefusal> checkRentalClose(const QVariantMap &c, bool checkDriver)
{
    if (checkDriver && platform::Decimal::fromVariant(c.value(resColumn("res_kmstand_aankomst"))).isZero())
        return RentalRefusal{rentaltext::kKmAankomst, QStringLiteral("Gegevens wagen"), resColumn("res_kmstand_aankomst")};
    return std::nullopt;
}

QStringList rentalMailBody(const QVariantMap &slip, const QString &phone, const QString &companyName,
                           const QString &city)
{
    return {QStringLiteral("Geachte klant,"),
            QString(),
            QStringLiteral("In de bijlage zenden wij uw digitale verhuurbon met volgende gegevens:"),
            QString(),
            QStringLiteral("Orderdatum: ") + slip.value(QStringLiteral("opd_datum")).toDate().toString(QStringLiteral("dd-MM-yyyy")),
            QStringLiteral("Ordernummer: ") + slip.value(QStringLiteral("opd_opdracht")).toString(),
            QStringLiteral("Bruto bedrag: ") + platform::Decimal::fromVariant(slip.value(QStringLiteral("opd_totaal"))).toString(2),
            QString(),
            platform::automaticMailNotice(phone, platform::kStillQuestionsCallUs),
            QString(),
            QStringLiteral("Met vriendelijke groet,"),
            QString(),
            companyName,
            city,
            QString(),
            QString()};
}

QList<QPair<QDateTime, QDateTime>> chainPeriods(const QDate &first, const QDate &last, const bool weekdays[7],
                                                const QTime &startTime, const QTime &endTime)
{
    QList<QPair<QDateTime, QDateTime>> periods;
    for (QDate d = first; d.isValid() && d < last; d = d.addDays(1))
        if (weekdays[d.dayOfWeek() - 1])
            periods.append({QDateTime(d, startTime), QDateTime(d, endTime)});
    return periods;
}

} // namespace fleet

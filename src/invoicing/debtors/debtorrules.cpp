#include "debtorrules.h"

#include <platform/utils/checks.h>
#include <platform/utils/padding.h>

#include <QRandomGenerator>
#include <QStringList>

namespace invoicing {

namespace {

using literals::s;
QDateTime midnight(const QDate &day) { return QDateTime(day, QTime(0, 0)); }

} // namespace

QList<QPair<QVariant, QString>> debtorGenders() { return {{0, s("Onbekend")}, {1, s("Man")}, {2, s("Vrouw")}}; }

QVariantMap newDebtorRow(const DebtorDefaults &d)
{
    const QDate today = d.now.date();
    QVariantMap row{{s("rei_bdr_id"), d.company},
                    {s("rei_naam"), QString()},
                    {s("rei_tussenvoegsel"), QString()},
                    {s("rei_voornaam"), QString()},
                    {s("rei_voorletters"), QString()},
                    {s("rei_aanhefnaam"), QString()},
                    {s("rei_bedrijfsnaam"), QString()},
                    {s("rei_email"), QString()},
                    {s("rei_email_2"), QString()},
                    {s("rei_woonhuis"), 0},
                    {s("rei_aandacht"), QString()},
                    {s("rei_financieel"), QString()},
                    {s("rei_foto"), QString()},
                    {s("rei_facebook"), QString()},
                    {s("rei_twitter"), QString()},
                    {s("rei_linkedin"), QString()},
                    {s("rei_bsn"), QString()},
                    {s("rei_actief"), 1},
                    {s("rei_geenbus"), 1},
                    {s("rei_opteltijd"), d.con_aanrijtijd_s},
                    {s("rei_afteltijd"), d.con_aanrijtijd_s},
                    {s("rei_subcentrale"), 0},
                    {s("rei_p"), 1},
                    {s("rei_uzovi"), 0},
                    {s("rei_col_vervoersoort"), s("A")},
                    {s("rei_col_rekenregel"), 0},
                    {s("rei_col_gezinspas"), 0},
                    {s("rei_col_hoofd"), 0},
                    {s("rei_wmo_start"), midnight(today)},
                    {s("rei_wmo_einde"), midnight(today.addDays(365))},
                    {s("rei_bank"), QString()},
                    {s("rei_bank_naam"), QString()},
                    {s("rei_verzamelen"), 1},
                    {s("rei_factuurlayout"), QString()},
                    {s("rei_grootboek"), d.con_grootboek_deb},
                    {s("rei_korting"), 0},
                    {s("rei_vervaldagen"), d.vervaldagen},
                    {s("rei_tal_id"), 0},
                    {s("rei_tal_id_volgend"), 0},
                    {s("rei_tal_datum"), midnight(today.addDays(3650))},
                    {s("rei_mag_id"), 0},
                    {s("rei_vrijstelling_btw"), 0},
                    {s("rei_spaarpas"), QString()},
                    {s("rei_luhnpas"), QString()},
                    {s("rei_spaarsaldo"), 0},
                    {s("rei_horeca"), 0},
                    {s("rei_zorvanlink"), QString()},
                    {s("rei_latitude"), 0},
                    {s("rei_longitude"), 0},
                    {s("rei_locatie1"), QString()},
                    {s("rei_locatie2"), QString()},
                    {s("rei_locatie3"), QString()},
                    {s("rei_statuscode"), QString()},
                    {s("rei_gps_datum"), d.now},
                    {s("rei_kavri_export"), 0},
                    {s("rei_kavri_datum"), midnight(today)}};
    for (const char *zero : {"rei_rolstoel", "rei_voorin", "rei_combineren", "rei_begeleiding", "rei_bellen",
                             "rei_vlag", "rei_electrische_rolstoel", "rei_opvouwbare_rolstoel", "rei_rollator",
                             "rei_scootmobiel", "rei_soho", "rei_inuitassistentie", "rei_blind", "rei_doof", "rei_z",
                             "rei_c", "rei_s", "rei_l", "rei_t", "rei_awbz", "rei_intramuraal", "rei_incasso",
                             "rei_factuurmail"})
        row.insert(QLatin1String(zero), 0);
    for (const char *one : {"rei_naamgebruik", "rei_naamgebruik2", "rei_naamgebruik3"})
        row.insert(QLatin1String(one), 1);
    return row;
}

std::optional<QString> debtorRefusal(const QVariantMap &row, const QString &addressPhone)
{
    if (row.value(s("rei_naam")).toString().trimmed().isEmpty())
        return s("Voer een geldige debiteurnaam in en probeer opnieuw");
    if (row.value(s("rei_bellen")).toInt() == 1 && addressPhone.trimmed().isEmpty())
        return s("Verplicht bellen ingeschakeld maar er is geen telefoonnummer");
    return std::nullopt;
}

QString activeCondition(ActiveFilter filter)
{
    switch (filter) {
    case ActiveFilter::Active: return s("rei_actief = 1");
    case ActiveFilter::Inactive: return s("rei_actief = 0");
    case ActiveFilter::All: return {};
    }
    return {};
}

QStringList alphabetTabs()
{
    return {s("ABC"), s("DEF"), s("GHI"), s("JKL"), s("MNO"), s("PQR"), s("STU"), s("VWXYZ"), s("0-9"), s("Alles")};
}

std::optional<NameRange> alphabetRange(int tab)
{
    static const NameRange ranges[] = {{s("A"), s("D")}, {s("D"), s("G")}, {s("G"), s("J")},
                                       {s("J"), s("M")}, {s("M"), s("P")}, {s("P"), s("S")},
                                       {s("S"), s("V")}, {s("V"), s("ZZZZZZZZZZZZZZZZZ")}, {s("0"), s("A")}};
    if (tab < 0 || tab >= int(std::size(ranges)))
        return std::nullopt;
    return ranges[tab];
}

QVariantMap namesFromName(const QString &name, const QString &zoekcode, const QString &aanhefnaam)
{
    QVariantMap set;
    if (!zoekcode.isEmpty())
        return set;
    set.insert(s("rei_zoekcode"), name.left(5));
    if (aanhefnaam.isEmpty())
        set.insert(s("rei_aanhefnaam"), name);
    return set;
}

QString salutationName(int gender, const QString &initials, const QString &prefix, const QString &name)
{
    QString out = gender == 1 ? s("De heer ") : gender == 2 ? s("Mevrouw ") : QString();
    if (!initials.isEmpty())
        out += initials + QLatin1Char(' ');
    if (!prefix.isEmpty())
        out += prefix + QLatin1Char(' ');
    return out + name;
}

QString savingsCardNumber(int kavri) { return platform::ZorvanFillZeroFromInteger(kavri, 12); }

QString formatSettingsDate(const QDateTime &moment, const QString &format)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    const struct {
        const char *token;
        QString value;
    } tokens[] = {{"yyyy", QString::number(d.year())}, {"yy", two(d.year() % 100)}, {"mm", two(d.month())},
                  {"m", QString::number(d.month())},  {"dd", two(d.day())},          {"d", QString::number(d.day())},
                  {"hh", two(t.hour())},              {"nn", two(t.minute())},       {"ss", two(t.second())}};
    QString out;
    for (int i = 0; i < format.size();) {
        bool matched = false;
        for (const auto &token : tokens) {
            const QLatin1String name(token.token);
            if (format.mid(i, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                out += token.value;
                i += int(name.size());
                matched = true;
                break;
            }
        }
        if (!matched)
            out += format.at(i++);
    }
    return out;
}

QString cardCode(const QString &cardNumber, const CardCodeSettings &settings)
{
    QString code = settings.leadingDigits ? settings.leading : QString();
    code += cardNumber.trimmed();
    if (settings.luhn) {
        const int sum = platform::CalCulateLuhn(code);
        code += settings.ascii ? QString(QChar(sum)) : QString::number(sum);
    }
    if (settings.separator)
        code += QLatin1Char('=');
    if (settings.expiry)
        code += formatSettingsDate(midnight(settings.expiryDate), settings.dateFormat);
    return code;
}

int randomHospitalityPin() { return int(QRandomGenerator::system()->bounded(10000u, 100000u)); }

QVariantMap newAddressRow(int reiId, const QString &con_land)
{
    return {{s("adr_rei_id"), reiId},      {s("adr_omschrijving"), s("Standaard adres")},
            {s("adr_straat"), QString()},  {s("adr_huisnummer"), QString()},
            {s("adr_toevoeging"), QString()}, {s("adr_postcode"), QString()},
            {s("adr_stad"), QString()},    {s("adr_land"), con_land},
            {s("adr_telefoon"), QString()}, {s("adr_latitude"), QString()},
            {s("adr_longitude"), QString()}, {s("adr_actief"), 1},
            {s("adr_online"), 1},          {s("adr_kavri"), 0}};
}

std::optional<QString> addressRefusal(const QString &street, const QString &description)
{
    if (street.isEmpty())
        return s("Voer een geldige straatnaam in voor dit adres");
    if (description.isEmpty())
        return s("Voer een geldige omschrijving in voor dit adres");
    return std::nullopt;
}

PostcodeLookup postcodeLookup(const QString &typedPostcode, const QString &typedNumber)
{
    PostcodeLookup l;
    if (typedPostcode.size() == 4) {
        l.cityOnly = true;
        l.postcode = typedPostcode.toUpper();
        l.valid = true;
        return l;
    }
    const QString postcode = typedPostcode.toUpper().remove(QLatin1Char(' '));
    l.digits = postcode.left(4);
    l.letters = postcode.mid(4, 2);
    // A number typed with its addition ("12a") counts by its leading digits.
    QString digits;
    for (const QChar c : typedNumber.trimmed()) {
        if (!c.isDigit())
            break;
        digits += c;
    }
    l.number = digits.toInt();
    l.valid = l.number != 0 && l.digits.size() == 4 && l.letters.size() == 2;
    return l;
}

QString streetPostcode(const QString &country, const QString &digits, const QString &letters)
{
    return country == QLatin1String("NL") ? digits + QLatin1Char(' ') + letters : digits;
}

QVariantMap newContactRow(int reiId, int debtorGender)
{
    QVariantMap row{{s("cpr_rei_id"), reiId}, {s("cpr_geslacht"), debtorGender}, {s("cpr_afdeling"), 0},
                    {s("cpr_land"), s("NL")}};
    for (const char *c : {"cpr_naam", "cpr_tussenvoegsel", "cpr_voornaam", "cpr_telefoon", "cpr_mobiel", "cpr_email",
                          "cpr_functie", "cpr_vestiging", "cpr_toelichting", "cpr_straat", "cpr_huisnummer",
                          "cpr_toevoeging", "cpr_postcode", "cpr_stad"})
        row.insert(QLatin1String(c), QString());
    return row;
}

QVariantMap newDepartmentRow(int reiId)
{
    return {{s("apd_rei_id"), reiId}, {s("apd_code"), s("000")}, {s("apd_osmchrijving"), s("Standaard afdeling")},
            {s("apd_actief"), 1}};
}

QVariantMap newTransportModeRow(int reiId)
{
    QVariantMap row{{s("vpd_rei_id"), reiId}, {s("vpd_actief"), 1},        {s("vpd_combineren"), 0},
                    {s("vpd_oprekening"), 0}, {s("vpd_begeleiding"), 0},   {s("vpd_wso_id"), s("T")},
                    {s("vpd_grootboek"), 0},  {s("vpd_web_minuten"), 60}};
    for (const char *c : {"vpd_web_aanpassen", "vpd_web_verwijderen", "vpd_web_noteer", "vpd_web_kopie",
                          "vpd_web_retour", "vpd_budget_vorig", "vpd_budget_huidig", "vpd_budget_volgend",
                          "vpd_budget_realisatie"})
        row.insert(QLatin1String(c), 0);
    return row;
}

std::optional<QString> transportModeRefusal(const QString &vpd_vor_id, int rei_uzovi)
{
    if (vpd_vor_id.trimmed().isEmpty())
        return kNoTransportMode;
    if (vpd_vor_id == QLatin1String("Z") && rei_uzovi == 0)
        return kWrongTransportMode;
    return std::nullopt;
}

QVariantMap newAuthorisationRow(int reiId, const QDate &today)
{
    return {{s("mac_rei_id"), reiId},
            {s("mac_omschrijving"), QString()},
            {s("mac_nummer"), QString()},
            {s("mac_start"), midnight(today)},
            {s("mac_einde"), midnight(today.addDays(365))},
            {s("mac_soort"), 0},
            {s("mac_aantal_keren"), 0},
            {s("mac_verbruikt"), 0},
            {s("mac_achmea"), 0}};
}

std::optional<QString> authorisationRefusal(const QVariantMap &row)
{
    if (row.value(s("mac_omschrijving")).toString().isEmpty())
        return s("Voer een geldige omschrijving in voor machtiging");
    if (row.value(s("mac_nummer")).toString().isEmpty())
        return s("Voer een machtigingsnummer in voor machtiging");
    // Periods compare whole days.
    if (row.value(s("mac_start")).toDateTime().date() > row.value(s("mac_einde")).toDateTime().date())
        return s("Voer een geldige periode in voor machtiging");
    if (row.value(s("mac_soort")).toInt() == 1 && row.value(s("mac_aantal_keren")).toInt() == 0)
        return s("Voer geldig aantal ritten in voor machtiging");
    return std::nullopt;
}

QVariantMap newDossierRow(int company, int debtor, int payer, const QDateTime &now)
{
    return {{s("dos_omschrijving"), s("ZRV-") + now.toString(s("yyyyMMddhhmmss"))},
            {s("dos_sub_omschrijving"), QString()},
            {s("dos_bdr_id"), company},
            {s("dos_debiteur"), debtor},
            {s("dos_aanmaakdatum"), midnight(now.date())},
            {s("dos_sluitverwacht"), midnight(now.date().addDays(14))},
            {s("dos_status_adm"), 0},
            {s("dos_status_planning"), 0},
            {s("dos_status"), 0},
            {s("dos_budget"), 0},
            {s("dos_gebruiker_aanmaak"), 0},
            {s("dos_gebruiker_gesloten"), 0},
            {s("dos_betalende"), payer},
            {s("dos_betalende_ref"), QString()}};
}

std::optional<QString> dossierRefusal(const QVariantMap &row)
{
    if (row.value(s("dos_omschrijving")).toString().isEmpty())
        return s("Het invoeren van een dossiernummer is verplicht");
    if (row.value(s("dos_sub_omschrijving")).toString().isEmpty())
        return s("Het invoeren van een omschrijving is verplicht");
    return std::nullopt;
}

UnsavedMasterWarning unsavedMasterWarning()
{
    return {s("Waarschuwing"),
            s("U staat op punt onderliggende informatie toe te voegen aan het systeem maar de basisinformatie is nog"
              " niet opgeslagen. Sla eerst de basisinformatie op en probeer opnieuw."),
            s("Wanneer u onderliggende informatie wenst op te slaan moet de basisinformatie waaraan de onderliggende"
              " informatie werd gekoppeld opgeslagen zijn in de database. Pas wanneer de basisinformatie beschikbaar"
              " is kan deze gebruikt worden voor het aanmaken van onderliggende informatie."),
            s("Meer informatie over deze waarschuwing")};
}

QVariantMap newRideForDebtor(const NewRideSource &source)
{
    const QVariantMap &d = source.debtor;
    const QVariantMap &a = source.address;
    const auto rei = [&d](const char *c) { return d.value(QLatin1String(c)); };
    const bool wheelchair = rei("rei_rolstoel").toInt() == 1;
    QVariantMap ride{{s("pla_soortrit"), s("S")},
                     {s("pla_reiziger"), rei("rei_id")},
                     {s("pla_rolstoel"), rei("rei_rolstoel").toInt()},
                     {s("pla_telefoon"), a.value(s("adr_telefoon"))},
                     {s("pla_ophstraat"), a.value(s("adr_straat"))},
                     {s("pla_ophnummer"), a.value(s("adr_huisnummer"))},
                     {s("pla_ophnummertoe"), a.value(s("adr_toevoeging"))},
                     {s("pla_ophpostcode"), a.value(s("adr_postcode"))},
                     {s("pla_ophstad"), a.value(s("adr_stad"))},
                     {s("pla_oph_land"), a.value(s("adr_land"))},
                     {s("pla_voorin"), rei("rei_voorin")},
                     {s("pla_naam_reiziger"), rei("rei_aanhefnaam")},
                     {s("pla_email"), rei("rei_email")},
                     {s("pla_uzovi"), rei("rei_uzovi")},
                     {s("pla_zone_van"), rei("rei_zone")},
                     {s("pla_subcentrale"), rei("rei_subcentrale")},
                     {s("pla_eigenaar"), rei("rei_eigenaar")},
                     {s("pla_bellen"), rei("rei_bellen")}};
    if (wheelchair) {
        ride.insert(s("pla_rollers"), 1);
        ride.insert(s("pla_lopers"), 0);
        ride.insert(s("pla_soortwagen"), s("R"));
    }
    // The transport mode's settings replace the debtor's own.
    const QVariantMap &m = source.firstMode;
    ride.insert(s("pla_soortvervoer"), m.value(s("vpd_vor_id")).toString());
    ride.insert(s("pla_combineren"), m.value(s("vpd_combineren")).toInt());
    ride.insert(s("pla_begeleiding"), m.value(s("vpd_begeleiding")).toInt());
    ride.insert(s("pla_rc"), m.value(s("vpd_oprekening")).toInt());
    ride.insert(s("pla_hulpstukken"), source.hasAids ? 1 : 0);
    ride.insert(s("pla_indicaties"), source.hasIndications ? 1 : 0);
    if (!rei("rei_toelichting").toString().isEmpty())
        ride.insert(s("pla_tekst"), rei("rei_toelichting"));
    return ride;
}

} // namespace invoicing

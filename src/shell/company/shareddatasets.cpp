#include "shareddatasets.h"

namespace shell {

QVariantMap newRowDefaults(const QString &dataset, qint64 activeCompany, const QDateTime &now)
{
    const QDate today = now.date();
    if (dataset == QLatin1String("ADOBedrijf"))
        return {{"bdr_mailserver", 0}, {"bdr_vervaldagen", 30}};
    if (dataset == QLatin1String("ADOBedrijfsTarieven"))
        return {{"bta_bdr_id", activeCompany}, {"bta_actief", 1}, {"bta_soort", 0}, {"bta_webtarief", 0},
                {"bta_web_koppeling", 0}, {"bta_web_poort", 4333}, {"bta_web_adressen", 0}, {"bta_verwijder", 0},
                {"bta_web_logo", 0}, {"bta_web_soortvervoer", "P"}, {"bta_toelichting_tarief", QString()},
                {"bta_km_grens", 0}};
    if (dataset == QLatin1String("ADOGrootboeken"))
        return {{"gro_actief", 1}, {"gro_bdr_id", activeCompany}};
    if (dataset == QLatin1String("ADOLuchthavens"))
        return {{"air_actief", 1}, {"air_voorkeur", 0}, {"air_omschrijving", QString()},
                {"air_lan_alpha2", QString()}, {"air_icao", QString()}, {"air_straat", QString()},
                {"air_huisnummer", QString()}, {"air_toevoeging", QString()}, {"air_postcode", QString()},
                {"air_stad", QString()}, {"air_synoniem", QString()}};
    if (dataset == QLatin1String("ADOVektisParameters"))
        return {{"vek_machtiging", 0}, {"vek_commentaar", 0}, {"vek_wagen_rit", 0}, {"vek_wagennummer", 0},
                {"vek_eenheid", 1}, {"vek_zorgverlenerscode", 85}, {"vek_btw", "NL"}, {"vek_codeservicebureau", 0},
                {"vek_indicbetalingaan", 2}, {"vek_zorgverlener", "0000"}, {"vek_muntcode", "EUR"},
                {"vek_eindwaarde", 101}, {"vek_startwaarde", 100}, {"vek_doelbestand", "VEKT_"},
                {"vek_dagtekening", today}, {"vek_einde", today}, {"vek_begin", today.addDays(-30)},
                {"vek_omschrijving", QStringLiteral("Standaard declaratie ") + now.toString(QStringLiteral("ddMMyyyy"))},
                {"vek_bdr_id", activeCompany}};
    if (dataset == QLatin1String("ADOVervoerSoorten"))
        return {{"vor_extern_trs", QString()}, {"vor_pseudoniem", QString()}, {"vor_omschrijving", QString()},
                {"vor_wagenplanner", 1}};
    if (dataset == QLatin1String("ADOVerwijzers"))
        return {{"ver_behandelingssoort", 0}, {"ver_omschrijving", QString()}, {"ver_code", 0}};
    if (dataset == QLatin1String("ADOWagensoorten"))
        return {{"wso_id", QString()}, {"wso_lopers", 4}, {"wso_rollers", 0}, {"wso_brandstof", QString()},
                {"wso_daklicht", 1}, {"wso_wifi", 0}, {"wso_koffers", 0}, {"wso_water", 0}, {"wso_krant", 0},
                {"wso_trekhaak", 0}};
    if (dataset == QLatin1String("ADOArtikelen"))
        return {{"art_bdr_id", activeCompany}, {"art_actief", 1}};
    return {};
}

std::optional<StoreRefusal> checkBeforeStore(const QString &dataset, QVariantMap &row)
{
    const auto empty = [&](const char *column) { return row.value(QLatin1String(column)).toString().trimmed().isEmpty(); };
    if (dataset == QLatin1String("ADOBedrijf") && empty("bdr_bedrijfsnaam"))
        return StoreRefusal{platform::MessageKind::Information, QStringLiteral("Informatie"),
                            QStringLiteral("Voer een geldige bedrijfsnaam in")};
    if (dataset == QLatin1String("ADOBedrijfsTarieven") && empty("bta_omschrijving"))
        return StoreRefusal{platform::MessageKind::Information, QStringLiteral("Informatie"),
                            QStringLiteral("Voer een geldige omschrijving in voor het tarief")};
    if (dataset == QLatin1String("ADOWagensoorten") && empty("wso_id"))
        return StoreRefusal{platform::MessageKind::Warning, QStringLiteral("Invoeren wagensoort"),
                            QStringLiteral("Voer een geldige waarde in voor de code wagensoort")};
    if (dataset == QLatin1String("ADOVervoerSoorten") && empty("vor_pseudoniem"))
        row.insert(QStringLiteral("vor_pseudoniem"), row.value(QStringLiteral("vor_omschrijving")));
    return std::nullopt;
}

} // namespace shell

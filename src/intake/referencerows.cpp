#include "referencerows.h"

namespace intake {

namespace {

bool empty(const QVariantMap &row, const char *column) { return row.value(QLatin1String(column)).toString().trimmed().isEmpty(); }

} // namespace

QVariantMap newCompanyTariffRow(int company)
{
    return {{"bta_bdr_id", company}, {"bta_actief", 1}, {"bta_soort", 0}, {"bta_webtarief", 0},
            {"bta_web_koppeling", 0}, {"bta_web_poort", 4333}, {"bta_web_adressen", 0}, {"bta_verwijder", 0},
            {"bta_web_logo", 0}, {"bta_web_soortvervoer", "P"}, {"bta_toelichting_tarief", QString()},
            {"bta_km_grens", 0}};
}

std::optional<platform::StoreRefusal> checkCompanyTariffRow(QVariantMap &row)
{
    if (empty(row, "bta_omschrijving"))
        return platform::StoreRefusal{QStringLiteral("Voer een geldige omschrijving in voor het tarief"),
                                      platform::MessageKind::Information, QStringLiteral("Informatie")};
    return std::nullopt;
}

QVariantMap newAirportRow()
{
    return {{"air_actief", 1}, {"air_voorkeur", 0}, {"air_omschrijving", QString()}, {"air_lan_alpha2", QString()},
            {"air_icao", QString()}, {"air_straat", QString()}, {"air_huisnummer", QString()},
            {"air_toevoeging", QString()}, {"air_postcode", QString()}, {"air_stad", QString()},
            {"air_synoniem", QString()}};
}

QVariantMap newTransportFormRow()
{
    return {{"vor_extern_trs", QString()}, {"vor_pseudoniem", QString()}, {"vor_omschrijving", QString()},
            {"vor_wagenplanner", 1}};
}

std::optional<platform::StoreRefusal> checkTransportFormRow(QVariantMap &row)
{
    if (empty(row, "vor_pseudoniem"))
        row.insert(QStringLiteral("vor_pseudoniem"), row.value(QStringLiteral("vor_omschrijving")));
    return std::nullopt;
}

QVariantMap newReferrerRow() { return {{"ver_behandelingssoort", 0}, {"ver_omschrijving", QString()}, {"ver_code", 0}}; }

QVariantMap newVehicleKindRow()
{
    return {{"wso_id", QString()}, {"wso_lopers", 4}, {"wso_rollers", 0}, {"wso_brandstof", QString()},
            {"wso_daklicht", 1}, {"wso_wifi", 0}, {"wso_koffers", 0}, {"wso_water", 0}, {"wso_krant", 0},
            {"wso_trekhaak", 0}};
}

std::optional<platform::StoreRefusal> checkVehicleKindRow(QVariantMap &row)
{
    if (empty(row, "wso_id"))
        return platform::StoreRefusal{QStringLiteral("Voer een geldige waarde in voor de code wagensoort"),
                                      platform::MessageKind::Warning, QStringLiteral("Invoeren wagensoort")};
    return std::nullopt;
}

} // namespace intake

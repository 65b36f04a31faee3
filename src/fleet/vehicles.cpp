#include "vehicles.h"

#include <platform/db.h>

namespace fleet {

const char *const kTxChecks[11] = {"wag_tx_verlichting", "wag_tx_olie",        "wag_tx_remvloeistof",
                                   "wag_tx_stuurbekrachtiging", "wag_tx_koelwater", "wag_tx_ruitenwisser",
                                   "wag_tx_brandstof",   "wag_tx_banden",      "wag_tx_banden_spanning",
                                   "wag_tx_schadevrij",  "wag_tx_boorddocumenten"};

QString vehicleFilterCondition(VehicleFilter filter, const platform::Dialect &dialect)
{
    const QString tenYearsAgo = dialect.addDays(dialect.now(), QStringLiteral("-3650"));
    switch (filter) {
    case VehicleFilter::Actief:
        return QStringLiteral("wag_actief = 1");
    case VehicleFilter::NietActief:
        return QStringLiteral("wag_actief = 0");
    case VehicleFilter::Alles:
        return {};
    case VehicleFilter::JongerDan10:
        return QStringLiteral("wag_actief = 1 and wag_datum_eerste_gebruik > %1").arg(tenYearsAgo);
    case VehicleFilter::OuderDan10:
        return QStringLiteral("wag_actief = 1 and wag_datum_eerste_gebruik <= %1").arg(tenYearsAgo);
    }
    return {};
}

QVariantMap newVehicleRow(const QDate &today, const QString &conStad, const QString &conLand)
{
    const QDateTime day(today, QTime(0, 0));
    QVariantMap row{{QStringLiteral("wag_kavri"), 0},
                    {QStringLiteral("wag_lopers"), 4},
                    {QStringLiteral("wag_actief"), 1},
                    {QStringLiteral("wag_daklicht"), 1},
                    {QStringLiteral("wag_koffers"), 2},
                    {QStringLiteral("wag_handbagage"), 4},
                    {QStringLiteral("wag_vergunning"), day.addDays(365)},
                    {QStringLiteral("wag_apk"), day.addDays(365)},
                    {QStringLiteral("wag_dat_id"), 1},
                    {QStringLiteral("wag_rud_plus"), 1},
                    {QStringLiteral("wag_tx_laatste"), day},
                    {QStringLiteral("wag_tx_controle1"), day},
                    {QStringLiteral("wag_groep"), 1},
                    {QStringLiteral("wag_co2"), 200},
                    {QStringLiteral("wag_gps"), 1},
                    {QStringLiteral("wag_vervangdatum"), day.addDays(1095)},
                    {QStringLiteral("wag_vertrekstad"), conStad},
                    {QStringLiteral("wag_vertrekland"), conLand},
                    {QStringLiteral("wag_wagenplanner"), 1},
                    {QStringLiteral("wag_voorplanning"), 1},
                    {QStringLiteral("wag_rol_lopers"), 2}};
    for (const char *zero :
         {"wag_krant", "wag_water", "wag_vloer_breedte", "wag_vloer_lengte", "wag_vloer_hoogte", "wag_lageinstap",
          "wag_usb", "wag_waterfles", "wag_wifi", "wag_anywhere_actief", "wag_com_label", "wag_kmstand_dashboard",
          "wag_kostenplaats", "wag_verhuur", "wag_verhuur_km", "wag_km_huidig_jaar", "wag_bpm", "wag_vermogen",
          "wag_subcentrale", "wag_nooitplannen", "wag_transponder", "wag_vlag", "wag_online_verhuur", "wag_europallet",
          "wag_blokpallet", "wag_pallet", "wag_max_hoogte", "wag_max_lengte", "wag_max_breedte", "wag_laadklep",
          "wag_rolstoel_lift", "wag_art_id"})
        row.insert(QLatin1String(zero), 0);
    for (const char *zero : {"wag_kost_per_km", "wag_kost_per_minuut"})
        row.insert(QLatin1String(zero), 0.0);
    for (const char *check : kTxChecks)
        row.insert(QLatin1String(check), 0);
    for (const char *empty :
         {"wag_anywhere", "wag_zorvanlink", "wag_rud_versie", "wag_verzekering", "wag_polisnummer", "wag_tx_sticker",
          "wag_foto", "wag_rijbewijs", "wag_toelichting", "wag_tenaamstellingscode", "wag_lease_maatschappij",
          "wag_lease_contact", "wag_lease_telefoon", "wag_lease_contract", "wag_vergunningsnummer", "wag_tunnelpasje",
          "wag_radiocode", "wag_pseudoniem", "wag_chassisnummer"})
        row.insert(QLatin1String(empty), QString());
    return row;
}

QString vehicleSearchText(const QVariantMap &row)
{
    return (row.value(QStringLiteral("wag_kavri")).toString() + QStringLiteral(" - ")
            + row.value(QStringLiteral("wag_omschrijving")).toString().trimmed() + QStringLiteral(" - ")
            + row.value(QStringLiteral("wag_kenteken")).toString().trimmed())
        .left(67);
}

std::optional<QString> completeVehicle(QVariantMap &row)
{
    row.insert(QStringLiteral("wag_apk_datum"), row.value(QStringLiteral("wag_apk")));
    if (row.value(QStringLiteral("wag_kavri")).toInt() == 0)
        return QStringLiteral("Voer eerst een geldig intern wagennummer in");
    if (row.value(QStringLiteral("wag_pseudoniem")).toString().isEmpty())
        row.insert(QStringLiteral("wag_pseudoniem"),
                   (row.value(QStringLiteral("wag_omschrijving")).toString() + QLatin1Char(' ')
                    + row.value(QStringLiteral("wag_model")).toString())
                       .left(40));
    row.insert(QStringLiteral("wag_zoeker"), vehicleSearchText(row));
    return std::nullopt;
}

void approveTx(QVariantMap &row, const QDate &today)
{
    const QDateTime day(today, QTime(0, 0));
    row.insert(QStringLiteral("wag_tx_laatste"), day);
    row.insert(QStringLiteral("wag_tx_controle1"), day.addDays(30));
    for (const char *check : kTxChecks)
        row.insert(QLatin1String(check), 1);
}

QStringList licenceCategories()
{
    return {QStringLiteral("A"),   QStringLiteral("B"),   QStringLiteral("C"),  QStringLiteral("D"),
            QStringLiteral("E b"), QStringLiteral("E c"), QStringLiteral("E d")};
}

QList<QPair<int, QString>> terminalKinds()
{
    return {{1, QStringLiteral("-- Geen datacommunicatie --")},
            {2, QStringLiteral("Kavri Zorvan boordcomputer")},
            {3, QStringLiteral("Kavri Zorvan app Android")},
            {4, QStringLiteral("Kavri Zorvan app iPhone / iPad")},
            {5, QStringLiteral("Taxitronic GoBox")},
            {6, QStringLiteral("Quipment xGate")},
            {7, QStringLiteral("Cabman CS terminal")},
            {8, QStringLiteral("SMS Gateway Skype")},
            {9, QStringLiteral("Verzenden via SMTP email")},
            {10, QStringLiteral("SMS Gateway Internet (API)")},
            {11, QStringLiteral("Kavri Zorvan SOAP server")},
            {12, QStringLiteral("Taxitronic TIM terminals")},
            {13, QStringLiteral("Next / Comdriver terminals")},
            {14, QStringLiteral("Kavri Zorvan app (alle platformen)")},
            {15, QStringLiteral("Quipment DC50 (geen updates meer)")},
            {16, QStringLiteral("Kavri Zorvan app (alle platformen)")},
            {17, QStringLiteral("TomTom WEBFLEET")},
            {18, QStringLiteral("Subcentrale / onderaannemer")},
            {19, QStringLiteral("Quipment QGate")},
            {20, QStringLiteral("Neone Mobitab")},
            {21, QStringLiteral("Cabman Connect")},
            {22, QStringLiteral("Connexxion RBS koppeling")}};
}

QVariantMap newTerminalKindRow()
{
    return {{QStringLiteral("dat_type"), 1},
            {QStringLiteral("dat_ip"), QStringLiteral("127.0.0.1")},
            {QStringLiteral("dat_poort"), 2000},
            {QStringLiteral("dat_omschrijving"), QStringLiteral("Datacommunicatie")},
            {QStringLiteral("dat_actief"), 1}};
}

QVariantMap newVehicleInterruption(int wagId, int userId, const QDate &today)
{
    return {{QStringLiteral("obw_wag_id"), wagId},
            {QStringLiteral("obw_aanvang"), QDateTime(today, QTime(0, 0))},
            {QStringLiteral("obw_einde"), QDateTime(today.addDays(1), QTime(0, 0))},
            {QStringLiteral("obw_actief"), 1},
            {QStringLiteral("obw_referentie"), QString()},
            {QStringLiteral("obw_reden"), QString()},
            {QStringLiteral("obw_gebruiker"), userId}};
}

QString remarkAfterReason(const QString &remark, const QString &reason)
{
    return remark.isEmpty() ? reason : remark;
}

} // namespace fleet

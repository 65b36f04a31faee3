#include "debtorfill.h"

namespace intake {

namespace {

QVariant of(const invoicing::DebtorValues &d, const char *column) { return d.value(QLatin1String(column)); }

} // namespace

bool hasHomeAddress(const invoicing::DebtorValues &debtor) { return !of(debtor, "adr_id").isNull(); }

void putDebtor(RideValues &ride, const invoicing::DebtorValues &d, bool inserting, bool takeAddress, bool takeRemarks)
{
    const int wheelchair = of(d, "rei_rolstoel").toInt();
    put(ride, "pla_rolstoel", wheelchair);
    if (wheelchair == 1) {
        put(ride, "pla_rollers", 1);
        put(ride, "pla_lopers", 0);
    }
    // A debtor without a home address leaves the ride's pickup as it is.
    if (takeAddress && hasHomeAddress(d)) {
        put(ride, "pla_telefoon", of(d, "adr_telefoon"));
        put(ride, "pla_smsnummer", of(d, "adr_gsm"));
        put(ride, "pla_ophstraat", of(d, "adr_straat"));
        put(ride, "pla_ophnummer", of(d, "adr_huisnummer"));
        put(ride, "pla_ophnummertoe", of(d, "adr_toevoeging"));
        put(ride, "pla_ophpostcode", of(d, "adr_postcode"));
        put(ride, "pla_ophstad", of(d, "adr_stad"));
        put(ride, "pla_oph_land", of(d, "adr_land"));
        put(ride, "pla_oph_syn", of(d, "adr_omschrijving"));
    }
    put(ride, "pla_begeleiding", of(d, "rei_begeleiding").toInt());
    put(ride, "pla_combineren", of(d, "rei_combineren").toInt());
    put(ride, "pla_voorin", of(d, "rei_voorin").toInt());
    put(ride, "pla_naam_reiziger", of(d, "rei_aanhefnaam").toString());
    put(ride, "pla_rc", of(d, "rei_rc").toInt());
    put(ride, "pla_email", of(d, "rei_email").toString());
    if (inserting)
        put(ride, "pla_filter", of(d, "rei_filter").toString());
    put(ride, "pla_uzovi", of(d, "rei_uzovi").toInt());
    put(ride, "pla_reiziger", of(d, "rei_id").toInt());
    put(ride, "pla_zone_van", of(d, "rei_zone").toInt());
    put(ride, "pla_subcentrale", of(d, "rei_subcentrale").toInt());
    put(ride, "pla_eigenaar", of(d, "rei_eigenaar").toString());
    for (const char *need : {"electrische_rolstoel", "opvouwbare_rolstoel", "rollator", "scootmobiel", "soho",
                             "inuitassistentie", "blind", "doof"})
        ride.insert(QStringLiteral("pla_") + QLatin1String(need),
                    d.value(QStringLiteral("rei_") + QLatin1String(need)).toInt());
    const QString remarks = of(d, "rei_toelichting").toString();
    if (inserting) {
        put(ride, "pla_bellen", of(d, "rei_bellen").toInt());
        if (!remarks.isEmpty())
            put(ride, "pla_tekst", remarks);
    } else if (!remarks.isEmpty() && takeRemarks) {
        put(ride, "pla_tekst", remarks);
    }
    if (!of(d, "vpn_pasnummer").toString().isEmpty())
        put(ride, "pla_pasnummer", of(d, "vpn_pasnummer"));
    if (inserting && wheelchair == 1)
        put(ride, "pla_soortwagen", QStringLiteral("R"));
}

void putTransportForm(RideValues &ride, const std::optional<invoicing::DebtorTransportForm> &form,
                      int companyTariff)
{
    const invoicing::DebtorTransportForm f = form.value_or(invoicing::DebtorTransportForm{});
    put(ride, "pla_soortvervoer", f.vpd_vor_id);
    put(ride, "pla_combineren", f.vpd_combineren);
    put(ride, "pla_begeleiding", f.vpd_begeleiding);
    if (f.vpd_begeleiding == 1)
        put(ride, "pla_lopers", 2);
    if (intOf(ride, "pla_begeleiding") == 1 && f.vpd_vor_id == QLatin1String("C"))
        put(ride, "pla_zone_begeleiding_aantal", 1);
    put(ride, "pla_rc", f.vpd_oprekening);
    put(ride, "pla_tarief_bedrijf", f.vpd_tarief > 0 ? f.vpd_tarief : companyTariff);
    put(ride, "pla_soortwagen", intOf(ride, "pla_rolstoel") == 1 ? QStringLiteral("R") : f.vpd_wso_id);
}

AuthorisationWarnings putAuthorisation(RideValues &ride, const invoicing::Authorisation &a)
{
    put(ride, "pla_machtiging", a.mac_nummer);
    put(ride, "pla_reden", a.red_code);
    put(ride, "pla_verwijzer", a.ver_code);
    AuthorisationWarnings w;
    const QDate day = momentOf(ride, "pla_datum").date();
    w.outsidePeriod = (a.mac_start.isValid() && day < a.mac_start.date())
                      || (a.mac_einde.isValid() && day > a.mac_einde.date());
    w.noRidesLeft = a.mac_resterend < 1 && a.mac_soort == 1;
    return w;
}

} // namespace intake

#include "referencerows.h"

namespace invoicing {

QVariantMap newLedgerRow(int company) { return {{"gro_actief", 1}, {"gro_bdr_id", company}}; }

QVariantMap newDeclarationParametersRow(int company, const QDateTime &now)
{
    const QDate today = now.date();
    return {{"vek_machtiging", 0}, {"vek_commentaar", 0}, {"vek_wagen_rit", 0}, {"vek_wagennummer", 0},
            {"vek_eenheid", 1}, {"vek_zorgverlenerscode", 85}, {"vek_btw", "NL"}, {"vek_codeservicebureau", 0},
            {"vek_indicbetalingaan", 2}, {"vek_zorgverlener", "0000"}, {"vek_muntcode", "EUR"},
            {"vek_eindwaarde", 101}, {"vek_startwaarde", 100}, {"vek_doelbestand", "VEKT_"},
            {"vek_dagtekening", today}, {"vek_einde", today}, {"vek_begin", today.addDays(-30)},
            {"vek_omschrijving", QStringLiteral("Standaard declaratie ") + now.toString(QStringLiteral("ddMMyyyy"))},
            {"vek_bdr_id", company}};
}

} // namespace invoicing

#pragma once

// The ended services of one day whose time registration still awaits approval: their times,
// activity and breaks are corrected and the time registration approved.
#include "sheetactions.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace platform { class Db; }

namespace tripsheets {

struct ApprovalFilter {
    int group = 0;            // wag_groep; 0 every group
    int subcentral = 0;       // wag_subcentrale; 0 every one
    bool dataCommunication = false;   // only vehicles with a data terminal
};

struct AwaitingSheet {
    int lsn_id = 0, lsn_status = 0, lsn_ana = 0, lsn_tijd_stempel = 0, lsn_activiteit = 0;
    QString lsn_actie, chf_zoeknaam;
    int wag_kavri = 0, chf_kavri = 0, chf_id = 0;
    QDateTime lsn_aanvang, lsn_einde, lsn_gewerkt, lsn_prestatie;
    int lsn_pauze = 0, lsn_ritten = 0, lsn_loos = 0, lsn_ok = 0;
    int lsn_minuten_act_min = 0, lsn_minuten_act = 0;   // extra activity minutes counted minus and plus
    QDateTime lsn_aanvang_verloning, lsn_einde_verloning, lsn_gewerkt_verloning;
    int lsn_pauze_verloning = 0;
    double lsn_kilometers = 0, lsn_km_loos = 0, lsn_bedrag_contant = 0, lsn_bedrag_rc = 0, lsn_bedrag_totaal = 0,
           lsn_bedrag_afgedragen = 0, lsn_bedrag_verschil = 0, lsn_kosten = 0, lsn_bedrag_verschil_kosten = 0;
};
// The company's ended sheets started on the day with an open time registration, by driver.
QList<AwaitingSheet> awaitingApproval(platform::Db &db, int company, const QDate &day, const ApprovalFilter &filter = {});

// An on-call driver (contract kind 2) must register at least three hours.
bool onCallTooShort(int chf_type_contract, const QDateTime &start, const QDateTime &end);

// The service's times and activity (code 45); the sheet is recomputed. Refused when the
// sheet is no longer an ended sheet with an open time registration.
void saveServiceTimes(SheetActor a, int lsnId, const QDateTime &start, const QDateTime &end, int activity);
// A new break at the sheet's start (code 42), to be edited; gives its pau_id.
int addSheetBreak(SheetActor a, int lsnId);
// A break's times (code 45) and its removal (code 46); both recompute the sheet.
void saveSheetBreak(SheetActor a, int lsnId, int pauId, const QDateTime &start, const QDateTime &end);
void deleteSheetBreak(SheetActor a, int lsnId, int pauId);
// "Tijdsverantwoording goedkeuren": the time registration is closed (codes 45 and 30, a
// system log row) and the sheet recomputed. Refused when it was approved meanwhile.
void approveTimeRegistration(SheetActor a, int lsnId);

} // namespace tripsheets

#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class QWidget;
namespace platform { class Db; }

namespace vehiclecomm {

// Offers a ride to a sub-central through its queue (a subcentralestatus row of kind `action`,
// status 0, picked up by the outside coupling service). Nothing is written for sub-central 0.
bool queueHandOver(platform::Db &db, int rideId, int subId, int action = 1);

// Hands a ride over to the partner central whose SOAP account has the vehicle's terminal code
// (wag_imei), through the plug-in bridge. The bridge's answer; nothing and the refusal in
// `refusal` when the company has no such account.
std::optional<QString> soapHandOver(platform::Db &db, int company, int rideId, const QString &terminalCode,
                                    const QString &programFolder, QString *refusal = nullptr);

// The hand-over of assigned rides (a route's in its order) to the central the vehicle stands
// for: terminal kind 11 through the SOAP bridge with the account of the vehicle's terminal code
// (wag_imei), kind 18 through the queue of the vehicle's sub-central, after a warning when it
// has none. Other kinds hand over nothing. Gives the number of rides handed over.
int handOverRides(QWidget *parent, platform::Db &db, int company, const QList<int> &rides, int wag_dat_id,
                  const QString &wag_imei, int wag_subcentrale, const QString &programFolder);

// The queue rows of one ride, newest first, as the status window lists them.
struct SubcentralStatusRow {
    int sus_id = 0, sus_status = 0, sus_type = 0;
    QDateTime sus_datum_invoer, sus_datum_bevestigd;
    QString sys_opmerking, sub_omschrijving;
};
QList<SubcentralStatusRow> subcentralStatusRows(platform::Db &db, int company, int rideId);
QString subcentralStatusTypeText(int type);   // FakeType
QString subcentralStatusText(int status);     // FakeStatus
// "Reset de status bij subcentrale": the row is offered again; false when it is not the
// company's (or is gone).
bool resetSubcentralStatus(platform::Db &db, int company, int susId);

} // namespace vehiclecomm

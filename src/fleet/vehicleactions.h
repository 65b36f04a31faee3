#pragma once

// What the vehicle form does beyond the vehicle row: remote commands to the vehicle's
// terminal, the vehicle's link-portal code, the departure address looked up by postcode, the
// vehicle's trip sheets and rental contracts, and the day of the board computer.
#include <platform/money.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace fleet {

// ---- terminal commands ---------------------------------------------------------------------------
// The commands of the tab "Datacommunicatie": reset the terminal (3), wipe all rides (7),
// reset the alarm (8), log the driver out (9). Only the terminal kind 6 takes them.
inline constexpr int kRemoteTerminalKind = 6;
struct TerminalCommand {
    int action;
    const char *button, *hint, *question;
};
const QList<TerminalCommand> &terminalCommands();
// Queues a command for the company's vehicle in the terminal server's queue; false when the
// vehicle is not the company's or its terminal takes no commands.
bool queueTerminalCommand(platform::Db &db, int company, int wagId, int action);

// ---- link-portal codes -------------------------------------------------------------------------------
inline constexpr int kVehicleLinkKind = 3;
// The free vehicle codes of the link portal (code and name), by code.
QList<std::pair<int, QString>> freeVehicleLinkCodes(platform::Db &db);
// The code's row names the vehicle as its owner when the code is still free; false when it was
// taken meanwhile. The vehicle keeps the code in its own row (wag_zorvanlink), which the vehicle
// form stores through its checks in the same transaction.
bool claimVehicleLinkCode(platform::Db &db, int wagId, int code);
// "Update sleutel": the vehicle's code names the vehicle (make and model); false, with nothing
// written, without a numeric code or for a code that another holder has.
bool updateVehicleLinkKey(platform::Db &db, int company, int wagId);
// "X": the code the vehicle holds (as stored) is free again, unless another holder has it; nothing
// without a numeric code. The vehicle form empties the vehicle's own code in the same transaction.
void releaseVehicleLinkCode(platform::Db &db, int company, int wagId);

// ---- the departure address ---------------------------------------------------------------------------
// The postcode and house number as the register is searched: four digits, two letters in
// capitals and the number; nothing when one of them is missing ("Ongeldige combinatie postcode
// / huisnummer").
struct PostcodeKey {
    QString digits, letters;
    int number = 0;
};
std::optional<PostcodeKey> postcodeKey(const QString &postcode, const QString &houseNumber);

// ---- trip sheets and rental --------------------------------------------------------------------------
QString tripSheetStatus(int status);
// The company's trip sheets of the vehicle that started in the month and year (0: any),
// newest first.
QList<QVariantMap> vehicleTripSheets(platform::Db &db, int company, int wagId, int year, int month);
// The vehicle's rental contracts (not deleted) with their order numbers.
QList<QVariantMap> vehicleRentals(platform::Db &db, int company, int wagId);

// ---- the board computer ------------------------------------------------------------------------------
// "FakeInfo" of an activity: for the log-on label 562701 the medium and the kind of shift.
QString boardComputerInfo(int labelCode, int logonMedium, int shiftType);
// The odometer range of a day from the activities' start readings (0 ignored), in kilometres.
struct OdometerRange {
    platform::Decimal start, stop, total;
};
OdometerRange odometerRange(const QList<qint64> &odoStarts);
// The speed of a status message: the whole number in its "currentspeed" element, 0 without
// one and 0 for a number above 999 km/h, which is no speed.
int messageSpeed(const QString &xml);
// The highest and average speed and the average delay of the day's messages, as shown.
struct SpeedFigures {
    QString hoogste, gemiddeld, dataverkeer;
};
SpeedFigures speedFigures(const QList<std::pair<QString, int>> &messages);   // (bcm_data, bcm_verschil)
// The supplier whose label texts a vehicle's activities use: 2 for the terminal kind 7.
inline int boardComputerSupplier(int terminalKind) { return terminalKind == 7 ? 2 : 0; }

} // namespace fleet

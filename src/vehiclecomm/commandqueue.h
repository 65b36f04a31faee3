#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace platform { class Db; }

namespace vehiclecomm {

// What a row of the command queue asks of the vehicle (bbo_actie).
namespace action {
inline constexpr int NewRide = 1;
inline constexpr int RemoveRide = 2;
inline constexpr int Reset = 3;          // reset the terminal; change the ride at a sub-contractor
inline constexpr int WipeRides = 7;
inline constexpr int AlarmOff = 8;
inline constexpr int LogOut = 9;
inline constexpr int Pause = 10;
inline constexpr int RefusePause = 12;
inline constexpr int Activity = 13;
inline constexpr int CallCentral = 20;
inline constexpr int HangUp = 21;
inline constexpr int AskOdometer = 23;
inline constexpr int Question = 98;
inline constexpr int Text = 99;
} // namespace action

// The terminal kinds (wagens.wag_dat_id) the program names.
namespace kind {
inline constexpr int None = 1;
inline constexpr int BoardComputer = 2;
inline constexpr int AndroidApp = 3;
inline constexpr int AppleApp = 4;
inline constexpr int GoBox = 5;
inline constexpr int Qim = 6;
inline constexpr int CabmanCs = 7;
inline constexpr int SkypeSms = 8;
inline constexpr int Email = 9;
inline constexpr int SmsGateway = 10;
inline constexpr int SoapCentral = 11;
inline constexpr int Tim = 12;
inline constexpr int Next = 13;
inline constexpr int Dc50 = 15;
inline constexpr int SubCentral = 18;
inline constexpr int QGate = 19;
inline constexpr int Mobitab = 20;
inline constexpr int Connect = 21;
inline constexpr int RbsLink = 22;
} // namespace kind

// The moment that marks a row as not yet processed by the terminal server.
QDateTime notProcessed();

// One command for one vehicle. Columns left empty here stay empty (NULL) in the row, as the
// writers leave them; bbo_datum empty means now.
struct CommandRow {
    int bbo_bdr_id = 0;
    int bbo_soort = 0;
    int bbo_wag_id = 0;
    int bbo_pla_id = 0;
    int bbo_actie = 0;
    QDateTime bbo_datum;
    std::optional<int> bbo_verwerkt;
    std::optional<QString> bbo_pakket;
    std::optional<QDateTime> bbo_starttime, bbo_endtime;
    std::optional<QString> bbo_comment;
    std::optional<int> bbo_secorcode, bbo_canceled, bbo_activitycode;
    std::optional<int> bbo_waarde_1, bbo_waarde_2, bbo_waarde_3;
};

// Appends the row (bbo_verwerking the not-processed moment) and gives its key.
qint64 queueCommand(platform::Db &db, const CommandRow &row);

// The queue kind of a new-ride order for a vehicle of this terminal kind; 0 when the kind
// gets no queue row (the phone apps both get kind 4).
int assignmentQueueKind(int wagDatId);
// The kinds whose rides are withdrawn with a remove command when an assignment is undone.
bool removesRideOnUndo(int wagDatId, bool route);
// A phone app (kinds 3 and 4).
inline bool isPhoneApp(int wagDatId) { return wagDatId == kind::AndroidApp || wagDatId == kind::AppleApp; }

// The text row to a phone app.
CommandRow textCommand(int company, int wagDatId, int wagId, const QString &text);

// A message about a ride for a sub-central (status 0, offered): type 1 a new ride, 3 withdrawn.
qint64 queueSubcentralStatus(platform::Db &db, int ride, int subcentral, int type);

// ---- pauses and activities of board computers ------------------------------------------------------
// Where a pause starts (bbo_secorcode), in the order of the dialog's choices.
QStringList pauseLocations();   // "Thuis", "Zaak", "Huidige locatie", "Anders" = 1..4
inline constexpr int kMinPauseMinutes = 15, kMaxPauseMinutes = 240, kPauseMinutesStep = 5;

struct PauseRequest {
    int company = 0, wagDatId = 0, wagId = 0;
    QDateTime start, end;
    int location = 3;           // bbo_secorcode
    int minutes = kMinPauseMinutes;
    QString remark;
};
CommandRow pauseCommand(const PauseRequest &request);

struct Activity {
    QString caption;
    int code = 0;
};
// The activities in the order of the dialog's choices, with their codes.
const QList<Activity> &activities();
// The row of the activity chosen at `index`; nothing for no (or an unknown) choice.
std::optional<CommandRow> activityCommand(int company, int wagDatId, int wagId, int index, const QDateTime &from,
                                          const QDateTime &to);

// ---- the terminal commands of the dispatch screen's data-communication menu -------------------------
// Each asks a vehicle number (input caption, prompt "Wagennummer"), then the question followed by
// the vehicle's number and "?", and queues one row of its kind and action.
struct TerminalCommand {
    QString submenu, item, inputCaption, question;
    int kind = 0, action = 0;
    bool pauseRequest = false;   // a 15-minute pause from the current location
};
const QList<TerminalCommand> &terminalCommands();
CommandRow terminalCommandRow(const TerminalCommand &command, int company, int wagId, const QDateTime &now);

} // namespace vehiclecomm

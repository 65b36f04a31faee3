#pragma once

#include "placeholders.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace platform {
class Db;
}

namespace messaging {

// The e-mail assistant's settings, kept per workstation in its XML file.
struct AssistantSettings {
    QString email, sms;  // the one recipient of the reports
    bool on = false;     // "Controle op inkomende ritopdrachten inschakelen"
    int method = 0;      // 0 by e-mail, 1 by SMS
    int days = 1;        // 1 to 7
    bool selectKinds = false;
    bool kindP = false, kindZ = false, kindL = false, kindC = false;
};
inline constexpr const char *kAssistantSettingsFile = "ZorvanEmailAssistent.xml";
// Missing or unreadable file: the defaults.
AssistantSettings loadAssistantSettings(const QString &file);
// False when the file could not be written.
bool saveAssistantSettings(const QString &file, const AssistantSettings &settings);

// The transport-kind condition: the ticked kinds, or none (every kind) when none is ticked.
QString assistantKindsCondition(const AssistantSettings &settings);

// The company's waiting rides not yet reported, up to the chosen number of days from now
// (those in the past too), in time order.
QList<SourceRow> assistantRides(platform::Db &db, int company, const AssistantSettings &settings,
                                const QDateTime &now);

// What a ride is reported with.
QString assistantMailBody(const SourceRow &ride, QChar decimalPoint);
QString assistantSmsText(const SourceRow &ride, QChar decimalPoint);

// The channels of a check, so that the check runs without the main window.
struct AssistantChannels {
    std::function<bool(const QString &body, const QString &to, const QString &name)> mail;
    std::function<bool(const QString &text, const QString &number)> sms;
    // Transaction log of a report: ride, remark (the recipient), code.
    std::function<void(int ride, const QString &remark, int code)> log;
    std::function<void(const QString &text)> inform;
    std::function<void(int done, int total)> progress;
};

inline constexpr int kAssistantMailCode = 49;
inline constexpr int kAssistantSmsCode = 81;

struct AssistantRun {
    int reported = 0;
    int skipped = 0;   // taken by another workstation meanwhile
    bool failed = false;
};

// One check. Each ride is claimed (only while still unreported) before its message goes out,
// so two workstations never report a ride twice; a ride whose message did not go out is
// released again and taken at the next check, which ends the check. Without a recipient
// nothing is claimed, and the office is told once per ride: `toldWithoutRecipient` keeps the
// rides it was told of between checks (every check tells when it is null).
AssistantRun runAssistantCheck(platform::Db &db, int company, const AssistantSettings &settings,
                               const AssistantChannels &channels, const QDateTime &now,
                               QSet<int> *toldWithoutRecipient = nullptr);

// "Alle beschikbare ritten omzetten naar verwerkt": the rides marked.
int markAllAssistantRides(platform::Db &db, int company);

} // namespace messaging

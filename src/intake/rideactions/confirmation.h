#pragma once

#include "../request/ridevalues.h"

#include <QString>

#include <functional>
#include <optional>

namespace platform { class Db; }

namespace intake {

// ---- the SMS confirmation to the customer --------------------------------------------------

// The template file under the program folder, and its folder.
inline const QString kStandardFolder = QStringLiteral("Standaard");
inline const QString kSmsTemplateFile = QStringLiteral("StandaardKLANTSMS.txt");
inline const QString kNoSmsNumberText = QStringLiteral("Geen telefoonnummer bekend bij deze wagen");

// The placeholders replaced in the template before the dialog ([OPHSTRAAT], [TIJDSTIP], ...).
QString fillTemplatePlaceholders(QString text, const RideValues &ride);
// The placeholders replaced in the text as edited ([0] to [B], and [C] when asked).
QString fillEditedPlaceholders(QString text, const RideValues &ride, bool withPin);
// The fixed sentence used without a template file.
QString fixedConfirmationText(const RideValues &ride);
// The text as it goes to the gateway: one line, lower case.
QString smsOutgoingText(const QString &text);

// The SMS dialog's answer: the text and number as they stand when it closes.
struct SmsDraft {
    QString text, number;
};

// What the confirmation needs from outside: the dialog, the gateway (true when it accepted
// the message), the log and a message to the user.
struct SmsConfirmationSteps {
    std::function<SmsDraft(const QString &text, const QString &number)> edit;
    std::function<bool(const QString &text, const QString &number)> send;
    std::function<void(int ride, const QString &number)> logSent;   // transaction code 81
    std::function<void(const QString &text)> inform;
};

enum class SmsOutcome { NoFolder, NoNumber, NothingToSend, Refused, Sent };

// The confirmation of a ride by SMS, from the template in `programFolder` or the fixed
// sentence. The log is written only for a message the gateway accepted.
SmsOutcome confirmBySms(const RideValues &ride, const QString &programFolder, const SmsConfirmationSteps &steps);

// ---- the e-mail confirmation ---------------------------------------------------------------

inline const QString kNoEmailText = QStringLiteral("Geen emailadres bekend in deze ritaanvraag");

struct MailDraft {
    bool Verzenden = false;
    QString address, subject, body;
    int sender = 0;
};

struct MailConfirmationSteps {
    std::function<MailDraft(int ride, const QString &address)> compose;
    // StuurEmailTrip: true when the mail server accepted the mail.
    std::function<bool(const MailDraft &mail, const QString &name, int ride)> send;
    std::function<void(const QString &text)> inform;
    std::function<void()> showCommunication;   // brings the tab "Communicatie" forward
    std::function<void(int ride)> markSent;    // the ride's mark of a mail to the customer
};

enum class MailOutcome { NotSent, NoAddress, Refused, Sent };

// The confirmation of a ride by e-mail; a stored ride is marked only for a mail the mail
// server accepted.
MailOutcome confirmByEmail(const RideValues &ride, int rideId, const MailConfirmationSteps &steps);
// The company's ride is marked as confirmed to the customer by e-mail.
void markCustomerMailed(platform::Db &db, int company, int rideId);

} // namespace intake

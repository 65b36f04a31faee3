#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QWidget;

namespace platform {
class Db;
}

namespace webservices {

// The insurer's link settings of a company (its constants row).
struct InsurerSettings {
    QString endpoint, user, password, bookingContractor, executingContractor;
    int uzovi = 0, standardTariff = 0;
};
InsurerSettings insurerSettings(platform::Db &db, int company);

// ---- the insurer's own messages (a `kwp` element); every inserted value is XML-escaped

QString productsRequest(const InsurerSettings &s);
QString searchClientRequest(const InsurerSettings &s, int product, const QString &clientNumber, const QString &bsn);
QString searchAuthorisationRequest(const InsurerSettings &s, int product, const QString &referenceDate,
                                   const QString &clientNumber, const QString &bsn);
// "CreateTrip" or "UpdateTrip" for a ride of the company; empty when the ride (with its
// authorisation) is not the company's.
QString tripRequest(platform::Db &db, int company, const InsurerSettings &s, const QString &name, int ride, int product);
QString cancelTripRequest(const InsurerSettings &s, qint64 insurerTrip, int ride, const QString &reason);

// How an answer to `action` is to be taken: accepted, refused (with the insurer's error), or
// neither (ignored without a word).
enum class InsurerVerdict { Accepted, Refused, Ignored };
InsurerVerdict judgeAnswer(const QString &answer, const QString &action, QString *error = nullptr);

// The items of the first list element of a text, one by one ("<products>" holding "<product>"s),
// each from its start tag to its end tag.
QStringList listItems(const QString &text, const QString &list, const QString &item);
QList<QPair<int, QString>> readProducts(const QString &answer);
// "," and "'" become blanks.
QString CheckString(const QString &value);

// Sends one message through the gateway and gives the answer text; throws with the reason
// when no answer came: no address, the gateway not reached (unreachableText), a SOAP fault.
QString insurerRequest(const QString &endpoint, const QString &xml);
QString unreachableText(const QString &why);

// ---- the tasks of the link dialog; each tells the user what the insurer answered

// The files of the last trip request and its answer (empty when none came), in the program
// folder; the request is kept without the account's password.
inline constexpr const char *kTripRequestFile = "achmea_out.xml";
inline constexpr const char *kTripAnswerFile = "achmea_response.xml";
// Offers (CreateTrip) or changes (UpdateTrip) a ride at the insurer; true when no error came back.
// A ride without an authorisation is not sent, and the user is told why (noAuthorisationText).
bool CalcCreUpdTrip(QWidget *parent, platform::Db &db, int company, const QString &name, int ride, int product);
// Cancels the insurer's trip of a ride; true when no error item came back.
bool CancelTrip(QWidget *parent, platform::Db &db, int company, int ride, const QString &reason);
// The result of fetching clients: the last client processed and whether it was made new.
struct ClientFetch {
    int debiteur = 0;
    bool isnieuw = false;
};
// Fetches the insurer's clients of a client number or citizen number into the company's
// debtors, with their addresses and transport authorisations; asks before a client is added.
ClientFetch SearchClient(QWidget *parent, platform::Db &db, int company, const QString &clientNumber,
                         const QString &civilianNumber, int product, const QString &referenceDate);
// The authorisations of one client; false when the task is to stop (an unknown service code).
// An authorisation whose citizen number finds no debtor of the company is told (noDebtorText)
// and skipped.
bool SearchAuthorisation(QWidget *parent, platform::Db &db, int company, const QString &clientNumber,
                         const QString &civilianNumber, int product, const QString &referenceDate);
QString noAuthorisationText(int ride);
QString noDebtorText(const QString &authorisation, const QString &bsn);

// "yyyymmddhhnn..." as a date-time; invalid when it is no date.
QDateTime CheckdateZorvandate(const QString &text);
// A citizen number as 9 digits: zeros in front, only the last 9 kept.
QString nineDigits(const QString &number);

// Cancels a trip by the insurer's number.
bool CancelTripExtra(QWidget *parent, platform::Db &db, int company, int ride, qint64 insurerTrip, const QString &reason);

} // namespace webservices

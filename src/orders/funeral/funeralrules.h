#pragma once

// The rules of funeral transport that need neither database nor window: the states and kinds
// with their texts, the names of the deceased as each document writes them, the checks before
// an order or a task is stored, the address helpers of the intake, the SMS texts, and what the
// planning board and the dashboards compute.
#include <platform/money.h>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace orders::funeral {

// Funeral order states (uit_status).
inline constexpr int kOrderOpen = 0, kOrderClosed = 1, kOrderDeleted = 3;
// Task kinds (uiw_status, the action's rac_type).
inline constexpr int kAdministrative = 0, kVehicleTask = 1, kStaffTask = 2, kRentalTask = 3, kArticleTask = 4;
// Task states (uiw_toewijzing_status).
inline constexpr int kTaskOpen = 0, kTaskClosed = 1, kTaskDeleted = 2;
// The owner kind of a funeral order's documents in the shared document list.
inline constexpr int kFuneralDocuments = 11;

// A column of a row read as text or as a number.
QString rowText(const QVariantMap &row, const char *column);
int rowInt(const QVariantMap &row, const char *column);

// "Openstaand", "Afgesloten", "Verwijderd", "Onbekend" (the overview's state column).
QString orderStateText(int status);
// The task list's kind text ("Wagenplanning" ...) and state text ("Verwerkt" ...).
QString taskKindText(int kind);
QString taskStateText(int state);
// The action list's kind text: "Administratieve handeling", "Wagenhandeling" ...
QString actionKindText(int kind);

// The name of a deceased as the documents of a funeral order write it.
struct Deceased {
    int geslacht = 0;   // 0 man, 1 woman, 2 unknown
    int aanhef = 1;     // the salutation is printed on labels
    QString voorletters, voorvoegsel, naam, meisjesnaam;
    QDate geboortedatum;
};
Deceased deceasedOf(const QVariantMap &order);

// The subject of the order header: "Dhr." or "Mevr." (nothing for unknown), a blank, the
// prefix, a blank, the surname, " - " and the maiden name, cut to 50 characters.
QString headerSubject(const Deceased &d);
// The overview's name: "de heer " or "mevrouw ", a blank, the surname, a blank, the maiden name.
QString overviewName(const Deceased &d);
// The work order's name: "Dhr. ", "Mevr. " or " ", the initials, two blanks, the prefix, a
// blank, the surname, a blank, " - " and the maiden name.
QString workOrderName(const Deceased &d);
// The label of the label printer: salutation, surname, prefix, initials, " - ", maiden name and
// the date of birth (dd-mm-yyyy).
QString dymoLabel(const Deceased &d);
// The tape label: the salutation when it is printed on labels, the prefix, the surname,
// " - ", the maiden name, a blank and the date of birth as ddmmyyyy (nothing for an empty date).
QString tapeLabel(const Deceased &d);
// The planning board's name: the salutation when printed on labels, the surname, the prefix
// and the initials, each after a blank.
QString boardName(const Deceased &d);

// The name an order header takes of its debtor: the salutation name, else the initials, the
// prefix and the surname separated by blanks.
QString headerNameOf(const QVariantMap &debtor);

// The checks of "Opslaan" on a funeral order, in their order; nothing when it may be stored.
inline const QString kChooseSubcentral = QStringLiteral("Selecteer een subcentrale voor deze order");
inline const QString kChooseClient = QStringLiteral("Selecteer een opdrachtgever voor deze order");
std::optional<QString> orderRefusal(const QVariantMap &order);

// The checks before a task is stored, in their order; nothing when it may be stored.
std::optional<QString> taskRefusal(const QVariantMap &task);

// What choosing an action does to a task: its description as the customer reference and its
// kind; a vehicle action proposes vehicle number 1, planned in the agenda.
void chooseAction(QVariantMap &task, const QString &description, int kind);
// Leaving the start of a task: the departure becomes the start, and the end the start plus the
// action's norm minutes (the start itself without them).
void startChanged(QVariantMap &task, int normMinutes);

// The creation key of a ride made by the funeral forms: the moment as "yyyymmddhhnnss" followed
// by the month and the second without leading zeros.
QString rideMarker(const QDateTime &moment);

// Leaving a field of the place of death: every empty location field among street, house
// number, addition, postcode and city takes the place of death's value (the country stays).
void fillEmptyLocation(QVariantMap &order);
// "Wissel adres": the place of death and the location change places.
void swapAddresses(QVariantMap &order);

// A Dutch postcode and house number as the street register is asked for them.
struct PostcodeQuery {
    QString digits, letters;
    int number = 0;
    bool odd() const { return number % 2 != 0; }
};
inline const QString kBadPostcodeNumber = QStringLiteral("Ongeldige combinatie postcode / huisnummer");
// The postcode in capitals without blanks: four digits and two letters; the house number its
// numeric value (0 when not numeric). Nothing when the number is 0 or a part is empty.
std::optional<PostcodeQuery> dutchPostcode(const QString &postcode, const QString &houseNumber);

// An SMS as it is sent: line ends removed, in lower case.
QString smsText(const QString &text);
// The overview's SMS: "[1]" the order, "[2]" the surname, "[3]" the dossier, then as smsText.
QString orderSmsText(const QString &text, int uitId, const QString &naam, const QString &dossier);

// The planning board's warning for a task due: the moment (hh:nn), the deceased, the action and
// the client.
QString alarmText(const QDateTime &moment, const QString &naam, const QString &handeling, const QString &opdrachtgever);
// A moment is late once it is at or before now.
bool isLate(const QDateTime &moment, const QDateTime &now);
// An acknowledged task whose end lies in the past and differs from its start is done.
bool isDone(const QDateTime &start, const QDateTime &end, bool acknowledged, const QDateTime &now);

// A text shown only on the first of consecutive rows that hold it.
class ShownOnce {
public:
    QString show(const QString &text);
    void reset() { m_last.clear(); }

private:
    QString m_last;
};

// One dial of a dashboard: the share (0-100) of a sub-central in the year's total.
struct Dial {
    QString caption;
    platform::Decimal value;
};
// The dials of the rows (sub-central and amount) in their order, eight at most; none when the
// total is not above 0.
QList<Dial> dashboardDials(const QList<QPair<QString, platform::Decimal>> &rows, platform::Decimal total);
inline constexpr int kDials = 8;

} // namespace orders::funeral

#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <stdexcept>

namespace platform {
class Db;
}

namespace webservices {

// The answer of the vehicle register for one plate.
struct RdwAnswer {
    QString status = QStringLiteral("OK");
    QString message;
    // The register's values by key, in the order the dialog shows them; nothing without a
    // `resource` in the answer.
    std::optional<QList<QPair<QString, QString>>> resource;
    // Why `resource` stops short (a key it lacks); its values up to there are still shown, and
    // nothing is stored.
    QString resourceError;
    QString value(const QString &key) const;
};

// An answer that is JSON but no object: no look-up's own failure, so it is not reported as
// the register's message but passed on as an error of the program.
struct RdwNotAnObject : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The keys of `resource` the dialog shows, in its order.
const QStringList &rdwKeys();

// The open-data service's address ("http://host"); a test points it at a stub.
QString rdwServiceAddress();
void setRdwServiceAddress(const QString &address);

// "12-ab-34 " -> "12ab34".
QString normalisedPlate(const QString &plate);

// Asks the register about a plate: nothing when the request failed. An HTTP error status is a
// failed answer (the register's own error when it sent one, else rdwErrorText) without data.
// An answer that is no JSON text throws with the reason; JSON that is no object throws
// RdwNotAnObject.
std::optional<RdwAnswer> requestPlate(const QString &plate);
QString rdwErrorText(int status);

// Makes or updates the active company's vehicle of the answer's plate; one transaction, so a
// value that cannot be stored (a date that does not exist) leaves the vehicle as it was.
// `overwriteSeats`: an existing vehicle takes the register's seats and standing places.
void storeVehicleFromRegister(platform::Db &db, int company, const RdwAnswer &answer, bool overwriteSeats);

// The plates of the company's active vehicles, in vehicle number order.
QStringList activePlates(platform::Db &db, int company);

} // namespace webservices

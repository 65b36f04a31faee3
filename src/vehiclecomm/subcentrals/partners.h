#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace vehiclecomm {

// A new sub-central of the company: active, "Standaard subcentrale", filtering the waiting
// rides that have no sub-central.
QVariantMap newSubcentralRow(int company);
// "Invoegen van een standaard SQL regel": the vehicles of the company with their last position.
QString standardGpsFilter(int company);

// The network account's portal log-in name: "RAZ", the account (when given), the day, the
// short month name and the second.
QString kavrinetLogin(const QDateTime &now, int accountId = 0);
// An initial portal password, from the system's cryptographic random source.
QString initialPassword();
// A new network account: active, a week's validity from today, an initial log-in.
QVariantMap newKavrinetRow(const QDateTime &now, const QString &soapAddress);
// The store checks of a network account, in their order; nothing when it may be stored.
std::optional<QString> checkKavrinet(const QVariantMap &row);
// The HTML of "Verzenden accountgegevens Kavrinet centrale".
QString kavrinetAccountMail(const QVariantMap &row);

} // namespace vehiclecomm

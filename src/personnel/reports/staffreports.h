#pragma once

// The texts of the staff prints: the personnel file's code texts and the lines of the address
// label.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace personnel {

// The personnel file's texts of the contract type, the function and the civil state; empty
// for a code outside the lists.
QString txContract(const QVariant &chf_type_contract);
QString txFunction(const QVariant &chf_functie);
QString txCivilState(const QVariant &chf_burg_staat);

// The address label of a staff member: name (initials, or the first name without them, the
// prefix and the surname), street and number, postcode and city; each part trimmed and the
// parts joined by single spaces.
QStringList addressLabelLines(const QVariantMap &staff);

} // namespace personnel
